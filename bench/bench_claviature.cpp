// Painting the piano keyboard: the first paint after a relayout (every key picture made
// anew) and a repaint from the picture caches, for the keyboard panel's 88-key vertical
// keyboard 1,080 pixels long with C labels, octave separators and a mark, and for an
// 88-key keyboard linear in frequency (every key its own width, so the caches fill with a
// picture per key and state). Goal: a cached repaint well under 1 ms.
#include "view/Claviature.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLength = 1080;

std::unique_ptr<Claviature> makeKeyboard(bool linearFrq)
{
    auto clav = std::make_unique<Claviature>();
    const int breadth = roundToInt(Claviature::keyLengthF() * kLength / 88);
    if (linearFrq) {
        clav->setLinearFrq(true);
        clav->resize(kLength, breadth);
    } else {
        clav->setOrientation(Qt::Vertical);
        clav->resize(breadth, kLength);
    }
    clav->setCMarker(true);
    clav->setOctSepCol(g_colBlueA200);
    clav->setKeyCol(60, g_colRedA150);
    return clav;
}

void paint(Claviature& clav, QImage& target)
{
    clav.render(&target);
}

// Each iteration changes the breadth by one pixel, so the layout is made again and the
// caches start empty.
void firstPaint(benchmark::State& state, bool linearFrq)
{
    auto clav = makeKeyboard(linearFrq);
    const QSize sizes[2] = {clav->size(),
                            clav->size() + QSize(linearFrq ? 0 : 1, linearFrq ? 1 : 0)};
    QImage target(sizes[1], QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        clav->resize(sizes[++i % 2]);
        paint(*clav, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["pictures"] = clav->getCachedPictureCount();
}

void cachedRepaint(benchmark::State& state, bool linearFrq)
{
    auto clav = makeKeyboard(linearFrq);
    QImage target(clav->size(), QImage::Format_ARGB32_Premultiplied);
    paint(*clav, target);
    for (auto _ : state) {
        paint(*clav, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["pictures"] = clav->getCachedPictureCount();
}

void BM_VerticalFirstPaint(benchmark::State& state)
{
    firstPaint(state, false);
}
void BM_VerticalCachedRepaint(benchmark::State& state)
{
    cachedRepaint(state, false);
}
void BM_LinearFrqFirstPaint(benchmark::State& state)
{
    firstPaint(state, true);
}
void BM_LinearFrqCachedRepaint(benchmark::State& state)
{
    cachedRepaint(state, true);
}

BENCHMARK(BM_VerticalFirstPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticalCachedRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearFrqFirstPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearFrqCachedRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

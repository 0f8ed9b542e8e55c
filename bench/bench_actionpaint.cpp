// The practice plane's paint at 1920 x 1080 pixels on the 10-minute practice document in
// score mode (score, lyrics, bar lines, beats and ratings all on): a full paint zoomed in
// (100 pixels per second) and zoomed out (the whole take in the width), a strip of 64
// columns at the recording edge, a continuous-follow step (the time window moves on by
// 20 ms, then a full paint) and a pitch-follow step (the pitch window moves, so the
// keyboard image is made again). Goal: a full paint within 8 ms in both zooms.
// With QUORILO_BENCH_PICTURES naming a folder, the two full paints are saved there as
// pictures, to compare the plane before and after a change of the painting.
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include "bench/benchkernel.h"
#include "tests/support/practicedoc.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
CKernel* s_kernel = nullptr;

// The plane between its two bars, as the central widget holds it.
struct Host
{
    Host()
    {
        timeBar = new ScrollZoomWidget(&window);
        timeBar->setOrientation(Qt::Horizontal);
        timeBar->setMaxZoomF(500.0, false);
        pitchBar = new ScrollZoomWidget(&window);
        pitchBar->setOrientation(Qt::Vertical);
        pitchBar->setMaxZoomF(100.0, true);
        g_pGui->setXScrZWidget(timeBar);
        g_pGui->setYScrZWidget(pitchBar);
        const CSongDoc& doc = *s_kernel->getSongDoc();
        const CRecogSettings& recog = doc.getRecogSett();
        timeBar->setTotalX(0.0, doc.getDuration(CSongDoc::modeSpec), false);
        pitchBar->setTotalX(recog.pitchMax + 0.5, recog.pitchMin - 0.5, true);
        pitchBar->setCenterZoomF(66.0, 14.0);
        plane = new ActionWidget;
        auto* grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        grid->addWidget(plane, 0, 0);
        grid->addWidget(pitchBar, 0, 1);
        grid->addWidget(timeBar, 1, 0, 1, 2);
        window.resize(kWidth + pitchBar->sizeHint().width(),
                      kHeight + timeBar->sizeHint().height());
        QObject::connect(timeBar, &ScrollZoomWidget::si_update, plane,
                         &ActionWidget::on_scrollZoomUpdate);
        QObject::connect(pitchBar, &ScrollZoomWidget::si_update, plane,
                         &ActionWidget::on_scrollZoomUpdate);
        window.grab(); // lays the hidden widgets out
        plane->on_update();
        image = QImage(plane->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~Host()
    {
        g_pGui->setXScrZWidget(nullptr);
        g_pGui->setYScrZWidget(nullptr);
    }
    // Pixels per second; 0 puts the whole take into the width.
    void zoomTime(double pxPerSec, double start)
    {
        const double duration = s_kernel->getSongDoc()->getDuration(CSongDoc::modeSpec);
        const double zoom = pxPerSec > 0.0 ? pxPerSec : plane->width() / duration;
        timeBar->setStartZoomF(start, zoom);
    }

    QWidget window;
    ScrollZoomWidget* timeBar = nullptr;
    ScrollZoomWidget* pitchBar = nullptr;
    ActionWidget* plane = nullptr;
    QImage image;
};

void settle(Host& host)
{
    host.plane->render(&host.image);
}

void savePicture(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORILO_BENCH_PICTURES");
    if (dir.isEmpty())
        return;
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(dir) || !image.save(file))
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
}

// Arg: pixels per second (0: the whole take).
void BM_FullPaint(benchmark::State& state)
{
    Host host;
    host.zoomTime(double(state.range(0)), 200.0);
    settle(host);
    for (auto _ : state) {
        host.plane->render(&host.image);
        benchmark::DoNotOptimize(host.image.constBits());
    }
    savePicture(host.image, QStringLiteral("actionpaint-%1").arg(state.range(0)));
    state.SetLabel(state.range(0) ? std::to_string(state.range(0)) + " px/s (goal 8 ms)"
                                  : std::string("whole take (goal 8 ms)"));
}
BENCHMARK(BM_FullPaint)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StripPaint(benchmark::State& state)
{
    Host host;
    host.zoomTime(100.0, 200.0);
    settle(host);
    const int x = int(host.plane->timeToX(host.timeBar->x1() + 12.0));
    const QRegion strip(x - 64, 0, 64, host.plane->height());
    for (auto _ : state) {
        host.plane->render(&host.image, QPoint(), strip);
        benchmark::DoNotOptimize(host.image.constBits());
    }
    state.SetLabel("64 columns, 100 px/s");
}
BENCHMARK(BM_StripPaint)->Unit(benchmark::kMicrosecond);

void BM_ContinuousFollow(benchmark::State& state)
{
    Host host;
    host.zoomTime(100.0, 200.0);
    settle(host);
    double start = 200.0;
    for (auto _ : state) {
        start += 0.02;
        if (start > 400.0)
            start = 200.0;
        host.timeBar->setX1(start);
        host.plane->render(&host.image);
        benchmark::DoNotOptimize(host.image.constBits());
    }
    state.SetLabel("setX1 + full paint, 100 px/s");
}
BENCHMARK(BM_ContinuousFollow)->Unit(benchmark::kMillisecond);

void BM_PitchFollow(benchmark::State& state)
{
    Host host;
    host.zoomTime(100.0, 200.0);
    settle(host);
    double centre = 66.0;
    for (auto _ : state) {
        centre = centre > 70.0 ? 62.0 : centre + 0.25;
        host.pitchBar->setCenterZoomF(centre, host.pitchBar->zoomF());
        host.plane->render(&host.image);
        benchmark::DoNotOptimize(host.image.constBits());
    }
    state.SetLabel("pitch scroll + keyboard image + full paint");
}
BENCHMARK(BM_PitchFollow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchkernel::run(argc, argv, &practicedoc::buildLong, [](CKernel& kernel) {
        s_kernel = &kernel;
        kernel.setPractMode(CSongDoc::modeSpec);
        practicedoc::showScoreLayers(kernel);
        const CSongDoc& doc = *kernel.getSongDoc();
        std::printf("document: %d frames, %d target tones, %zu chords\n",
                    doc.getFrameCount(CSongDoc::modeSpec), doc.getSpToneCount(),
                    doc.getPractChords().size());
    });
}

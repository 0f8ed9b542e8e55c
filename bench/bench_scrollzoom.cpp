// The time bar during playback: the play cursor moves 100 times per second across a
// 1,920-pixel bar that shows a 5-minute piece (about 0.16 s per pixel, so only every 16th
// move reaches a new pixel). Time per cursor update, with the repaint it causes, for moves
// that stay on their pixel, moves to a new pixel, and the real mix; and a new background
// picture from a receiver that paints the 1,920 x 30 picture of mini tones.
#include "view/ScrollZoomWidget.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBarPixels = 1920;
constexpr double kPieceSeconds = 300.0;
constexpr double kUpdateSeconds = 0.01; // 100 updates per second

// The receiver's picture: a pale band with one small box per target tone, as the mini
// tones of the time bar show them (a tone every 0.4 s over the piece).
QPixmap* paintMiniTones(int length)
{
    auto* pix = new QPixmap(length, 30);
    pix->fill(QColor(245, 245, 235));
    QPainter p(pix);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0, 80), 1));
    p.setBrush(QColor(70, 120, 200));
    const double perSecond = length / kPieceSeconds;
    for (int i = 0; i * 0.4 < kPieceSeconds; i++) {
        const double x = i * 0.4 * perSecond;
        const double y = 2.0 + (i * 37 % 24);
        p.drawRect(QRectF(x + 0.5, y + 0.5, 0.35 * perSecond, 3.0));
    }
    return pix;
}

// The time bar as the central widget sets it up: shown, with its picture, the play cursor,
// the play start, the mouse cursor and the marked range.
struct TimeBar
{
    std::unique_ptr<ScrollZoomWidget> bar = std::make_unique<ScrollZoomWidget>();
    int playCursor = 0;

    TimeBar()
    {
        QObject::connect(bar.get(), &ScrollZoomWidget::si_getBackgrPixmap, bar.get(),
                         [](int b, QPixmap*& pix) { pix = paintMiniTones(b); });
        bar->setViewStripVisible(true);
        bar->setTotalX(0.0, kPieceSeconds, false);
        bar->setViewPixels(1600, false);
        bar->setStartZoomF(60.0, 40.0);
        bar->resize(kBarPixels, 46);
        bar->show(); // asks for the picture, whose height sets the thickness
        bar->resize(kBarPixels, bar->sizeHint().height());
        playCursor = bar->addCursor(0.0, QPen(QColor(0, 128, 0, 220), 1));
        bar->addCursor(55.0, QPen(QColor(0, 0, 0, 160), 1, Qt::DashLine));
        bar->addCursor(70.0, QPen(QColor(0, 110, 190, 200), 1));
        bar->addMarkArea(55.0, 95.0, QColor(255, 200, 0, 80));
        QCoreApplication::processEvents();
    }
};

// One update: the new position, then the event loop, which paints when the move asked.
void moveCursor(TimeBar& t, double pos)
{
    t.bar->setCursorPos(t.playCursor, pos);
    QCoreApplication::processEvents();
}

// The event loop's pass alone, which every update below includes.
void BM_EventLoopPass(benchmark::State& state)
{
    TimeBar t;
    for (auto _ : state)
        QCoreApplication::processEvents();
}
BENCHMARK(BM_EventLoopPass);

void BM_CursorSamePixel(benchmark::State& state)
{
    TimeBar t;
    const double pixelSeconds = kPieceSeconds / (kBarPixels - 1);
    const double centre = 100.0 * pixelSeconds; // on a pixel centre
    moveCursor(t, centre);
    int i = 0;
    for (auto _ : state)
        moveCursor(t, centre + ((i++ & 1) ? 0.3 : -0.3) * pixelSeconds);
}
BENCHMARK(BM_CursorSamePixel);

void BM_CursorNewPixel(benchmark::State& state)
{
    TimeBar t;
    const double pixelSeconds = kPieceSeconds / (kBarPixels - 1);
    int pix = 0;
    for (auto _ : state) {
        moveCursor(t, pix * pixelSeconds);
        pix = (pix + 1) % kBarPixels;
    }
}
BENCHMARK(BM_CursorNewPixel);

// Playback: 100 updates per second of the piece, from its start to its end and again.
void BM_CursorPlayback(benchmark::State& state)
{
    TimeBar t;
    double pos = 0.0;
    for (auto _ : state) {
        moveCursor(t, pos);
        pos += kUpdateSeconds;
        if (pos > kPieceSeconds)
            pos = 0.0;
    }
    state.counters["pixelsPerUpdate"] = kUpdateSeconds * (kBarPixels - 1) / kPieceSeconds;
}
BENCHMARK(BM_CursorPlayback);

// The receiver alone, for comparison with the bar's whole request.
void BM_PaintPictureOnly(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QPixmap> pix(paintMiniTones(kBarPixels));
        benchmark::DoNotOptimize(pix.get());
    }
}
BENCHMARK(BM_PaintPictureOnly)->Unit(benchmark::kMicrosecond);

// forceNewBackground: drop the old picture, ask the receiver, check the new one; then the
// repaint it asked for.
void BM_ForceNewBackground(benchmark::State& state)
{
    TimeBar t;
    for (auto _ : state) {
        t.bar->forceNewBackground();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ForceNewBackground)->Unit(benchmark::kMicrosecond);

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

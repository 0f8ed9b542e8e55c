// The overtone window at 100 frames per second: the plot's paint of a low fundamental
// (27.5 Hz, 400 harmonics up to 11,025 Hz) at 1,920 x 400 with anti-flicker on, from the
// cached background and with the background built anew; the keyboard's colouring per change
// of the current pitch, with its repaint. Goal: a paint <= 5 ms, so that the window keeps up
// with 100 frames per second beside the practice plane.
//
// Before the benchmarks the program measures the idle CPU load of the window with a resting
// cursor: with anti-flicker its timer repaints the plot ten times per second.
#include "panels/OvertoneClavScale.h"
#include "panels/OvertoneControl.h"
#include "panels/OvertoneView.h"
#include "panels/OvertoneWidget.h"

#include "foundation/clock.h"
#include "tests/support/overtonefixture.h"
#include "view/Claviature.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLayout>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPlotWidth = 1920;
constexpr int kPlotHeight = 400;

struct Setup
{
    CPlainGuiServices gui;
    std::unique_ptr<CKernel> kernel;
    std::unique_ptr<OvertoneWidget> window;
};

Setup* s_setup = nullptr;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// A take of A0 with every harmonic up to 11,025 Hz, two slightly different halves so that
// the anti-flicker blend has something to do; the window sized for a 1,920 x 400 plot on
// the frequency axis over the whole range.
void makeSetup(Setup& s)
{
    s.kernel = std::make_unique<CKernel>();
    s.kernel->setGuiServices(&s.gui);
    if (!s.kernel->init())
        std::fprintf(stderr, "kernel init failed: %s\n", qPrintable(s.kernel->getLastError()));
    std::vector<float> amps = overtonefixture::voiceAmplitudes(400);
    overtonefixture::sing(*s.kernel, CSongDoc::modeFree, 1.0, 2.0, 21.0, amps);
    for (float& a : amps)
        a *= 0.7f;
    overtonefixture::sing(*s.kernel, CSongDoc::modeFree, 2.0, 3.0, 21.0, amps);
    overtonefixture::editViewSett(*s.kernel, [](CViewSettings& v) { v.ovtXZoom[0] = 0.0; });
    s.kernel->setMouseCursorPos(1.5);

    s.window = std::make_unique<OvertoneWidget>();
    OvertoneWidget& w = *s.window;
    w.resize(kPlotWidth + 10, kPlotHeight + 100);
    w.show();
    QCoreApplication::processEvents();
    w.resize(kPlotWidth + 10, w.height() + kPlotHeight - w.view()->height());
    QCoreApplication::processEvents();
    std::printf("plot %d x %d, %d harmonics, keyboard %d keys over %d px\n", w.view()->width(),
                w.view()->height(), int(amps.size()), w.clavScale()->clav()->keyCount(),
                w.clavScale()->clav()->width());
}

void idleLoad(bool antiFlicker)
{
    OvertoneWidget& w = *s_setup->window;
    w.control()->antiFlickerCheck()->setChecked(antiFlicker);
    QCoreApplication::processEvents();
    const double wall0 = elapsedSeconds();
    const double cpu0 = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = elapsedSeconds() - wall0;
    const double cpu = cpuSeconds() - cpu0;
    std::printf("idle, cursor resting, anti-flicker %s: %.2f %% of one core (%.3f s CPU in %.2f "
                "s)\n",
                antiFlicker ? "on " : "off", 100.0 * cpu / wall, cpu, wall);
}

// A paint of the plot as the screen gets it: the cached background, the frame at the cursor
// blended with the one shown before, 400 harmonics.
void plotPaint(benchmark::State& state)
{
    OvertoneWidget& w = *s_setup->window;
    w.control()->antiFlickerCheck()->setChecked(true);
    QImage target(w.view()->size(), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        s_setup->kernel->setMouseCursorPos(++i % 2 ? 1.5 : 2.5);
        w.view()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["harmonics"] = double(w.view()->shownFrame().otAmps.size());
}

// The same with the background built anew (after every scroll, zoom or settings change).
void plotPaintNewBackground(benchmark::State& state)
{
    OvertoneWidget& w = *s_setup->window;
    QImage target(w.view()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.view()->dropBackground();
        w.view()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// A new current pitch: the keyboard's colours and its repaint.
void keyboardColours(benchmark::State& state)
{
    OvertoneWidget& w = *s_setup->window;
    Claviature* clav = w.clavScale()->clav();
    QImage target(w.clavScale()->size(), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        w.on_currDiscretePitchUpdate(45 + (++i % 12), 0, CMusicNote());
        w.clavScale()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["keys"] = clav->keyCount();
}

} // namespace

BENCHMARK(plotPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(plotPaintNewBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(keyboardColours)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The kernel's settings and data go to a folder of their own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    Setup setup;
    makeSetup(setup);
    s_setup = &setup;
    idleLoad(true);
    idleLoad(false);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup.window.reset();
    setup.kernel.reset();
    return 0;
}

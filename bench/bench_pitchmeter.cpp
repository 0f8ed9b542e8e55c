// The pitch meter, which repaints every 50 ms for as long as the program runs: one paint
// of the whole widget (as the timer asks for it) at the dock's default width of 220 pixels
// and at 300 pixels, in score mode on the shared practice document with the needle over a
// sung tone, with the short-tone label fading, and with the control strip shown. Before
// the benchmarks, the idle load: a main window with the meter in its dock, shown and left
// alone for five seconds, prints the paints it made and the processor time it took.
#include "foundation/numtools.h"
#include "kernel/CKernel.h"
#include "panels/PitchControlWidget.h"
#include "panels/PitchWidget.h"
#include "shell/CGui.h"

#include "bench/benchkernel.h"
#include "tests/support/practicedoc.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

CKernel* s_kernel = nullptr;

double processSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The mouse cursor inside a target tone, with the semitone and rating the controller
// would hand out there.
void cursorOn(int tone, double into)
{
    int pitch = 0;
    int rating = 0;
    practicedoc::cursorInTone(*s_kernel, tone, into, pitch, rating);
    g_pGui->setCurrDiscretePitch(pitch, rating, CMusicNote());
}

void idleLoad()
{
    cursorOn(practicedoc::toneSharp, 0.2);
    QMainWindow window;
    auto* dock = new QDockWidget(QStringLiteral("Tonhöhe und Bewertung"), &window);
    auto* meter = new PitchWidget;
    dock->setWidget(meter);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QWidget);
    window.resize(800, 500);
    PaintCounter counter;
    meter->installEventFilter(&counter);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    constexpr int kIdleMs = 5000;
    counter.paints = 0;
    const double cpu0 = processSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(kIdleMs, &window, [] { QApplication::exit(0); });
    QApplication::exec();
    const double secs = wall.elapsed() / 1000.0;
    const double cpu = processSeconds() - cpu0;
    std::printf("idle with the meter's dock shown (%s, %dx%d): %d paints in %.2f s (%.1f per "
                "second), processor time %.3f s = %.2f %% of one core\n",
                qPrintable(QGuiApplication::platformName()), meter->width(), meter->height(),
                counter.paints, secs, counter.paints / secs, cpu, 100.0 * cpu / secs);
}

// Arg 0: width; arg 1: 0 the needle over a sung tone, 1 the short-tone label, 2 the strip.
void BM_MeterPaint(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int kind = int(state.range(1));
    if (kind == 1)
        cursorOn(5, 0.1); // the short B4 "so"
    else
        cursorOn(practicedoc::toneSharp, 0.2);
    PitchWidget meter;
    meter.resize(width, roundToInt(0.62 * width));
    meter.grab(); // lays the hidden widget out
    if (kind == 2)
        meter.getControl()->show();
    QImage image(meter.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        meter.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    static const char* const kinds[] = {"needle", "short-tone label", "control strip"};
    state.SetLabel(std::to_string(width) + " px, " + kinds[kind]);
}
BENCHMARK(BM_MeterPaint)->ArgsProduct({{220, 300}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchkernel::run(argc, argv, &practicedoc::build, [](CKernel& kernel) {
        s_kernel = &kernel;
        idleLoad();
    });
}

// The staff-header column's repaint per cursor update in real-time mode, 1,080 pixels high:
// the mouse cursor moves on by 20 ms over a sung take, the kernel's signal asks the column
// for a repaint, and the event loop repaints it the way a shown window does (into the
// backing store of the offscreen platform): the cached staff (lines, clef, key signature),
// the current note with its live deviation head, and the collapsed strip on top. For
// comparison the same repaint with the staff drawn anew each time (the cache dropped), in
// treble with C major and with six flats.
//
// The kernel writes its settings when it ends: the run points HOME and the XDG folders
// into a temporary folder first.
#include "kernel/CKernel.h"
#include "panels/NoteWidget.h"

#include "tests/support/notefixture.h"
#include "tests/support/practicedoc.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

notefixture::Session* s_session = nullptr;

// Arg 0: fifths of the key; arg 1: 1 keeps the cached staff, 0 drops it before each repaint.
void BM_NoteWidgetCursorUpdate(benchmark::State& state)
{
    const int fifths = int(state.range(0));
    const bool cached = state.range(1) != 0;
    s_session->editNoteSett([fifths](CNoteSettings& s) {
        s.key.set(fifths, false);
        s.realTime = true;
    });
    notefixture::ColumnHost host(1600, 1080);
    host.show();
    QCoreApplication::processEvents();
    host.placeStaff(14.0, 540);
    NoteWidget* column = host.column;
    column->on_currDiscretePitchUpdate(67, 0, CMusicNote());
    QCoreApplication::processEvents(); // the first repaint draws the cached staff

    struct PaintCounter : QObject
    {
        long count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    column->installEventFilter(&paints);
    CKernel& kernel = *s_session->kernel;
    double t = 1.0;
    for (auto _ : state) {
        t += 0.02;
        if (t > 12.0)
            t = 1.0;
        kernel.setMouseCursorPos(t); // reaches the column's on_mouseCursorUpdate
        if (!cached)
            column->on_displaySettUpdate();
        QCoreApplication::processEvents();
    }
    column->removeEventFilter(&paints);
    state.counters["paints"] =
        benchmark::Counter(double(paints.count), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(column->width()) + " x " + std::to_string(column->height())
                   + " px, " + std::to_string(std::abs(fifths))
                   + (fifths < 0 ? " flats" : " sharps")
                   + (cached ? ", cached staff" : ", staff drawn anew"));
}
BENCHMARK(BM_NoteWidgetCursorUpdate)->ArgsProduct({{0, -6}, {1, 0}})->Unit(benchmark::kMicrosecond);

// The offscreen platform warns at every window it sizes; the figures stay readable without.
QtMessageHandler s_defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")))
        s_defaultHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    s_defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    notefixture::Session session;
    if (!session.start()) {
        std::fprintf(stderr, "the kernel or the notation font did not start\n");
        return 1;
    }
    s_session = &session;
    QString error;
    if (!practicedoc::build(*session.kernel, &error)) {
        std::fprintf(stderr, "the practice document: %s\n", qPrintable(error));
        return 1;
    }
    // Free practice: its take is sung from 1 s to about 13 s.
    session.kernel->setPractMode(CSongDoc::modeFree);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

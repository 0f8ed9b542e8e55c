// The pitch-curve painter on the 10-minute practice document (60,000 frames, 1,500 target
// tones): drawCurve and drawSpToneBoxes alone over a 1,920-column view, zoomed in (100
// pixels per second, 19.2 s in view from the middle of the piece) and zoomed out (the
// whole take, about 31 frames per column), in score mode and, for the curve with its own
// boxes, in free practice. Each paint goes into an image the size of the view.
//
// The kernel writes its settings when it ends: the run points HOME and the XDG folders
// into a temporary folder first.
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "view/CSongCurvePainter.h"

#include "tests/support/linearowner.h"
#include "tests/support/practicedoc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kColumns = 1920;
constexpr int kPitchZoom = 12;

CKernel* s_kernel = nullptr;

enum Zoom {
    zoomIn = 0,
    zoomOut = 1
};

LinearOwner makeOwner(int zoom)
{
    LinearOwner o; // C3 to C6 at kPitchZoom pixels per semitone
    o.lowPitch = 48;
    o.topPitch = 84;
    o.zoom = kPitchZoom;
    const double secs = s_kernel->getSongDoc()->getDuration(CSongDoc::modeSpec);
    if (zoom == zoomIn) {
        o.pxPerSec = 100.0;
        o.originX = -0.5 * secs * o.pxPerSec; // the middle of the piece at the left edge
    } else {
        o.pxPerSec = kColumns / secs;
    }
    return o;
}

void setMode(int mode)
{
    s_kernel->setPractMode(mode);
}

template<class Draw>
void runPaint(benchmark::State& state, int mode, Draw draw)
{
    setMode(mode);
    LinearOwner owner = makeOwner(int(state.range(0)));
    CSongCurvePainter<LinearOwner> painter(&owner);
    QImage image(kColumns, owner.height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        draw(painter, p);
    }
    static const char* const parts[] = {"", ", curve passes", ", boxes and centre lines"};
    state.SetLabel(std::string(state.range(0) == zoomIn ? "zoomed in" : "zoomed out")
                   + (state.range(1) >= 0 ? parts[state.range(1)] : ""));
}

void BM_SpToneBoxes(benchmark::State& state)
{
    runPaint(state, CSongDoc::modeSpec, [](CSongCurvePainter<LinearOwner>& painter, QPainter& p) {
        painter.drawSpToneBoxes(p, 0, kColumns - 1, -1.0, 0, 0);
    });
}
BENCHMARK(BM_SpToneBoxes)->ArgsProduct({{zoomIn, zoomOut}, {-1}})->Unit(benchmark::kMillisecond);

// Arg 2: 0 everything, 1 the curve passes alone, 2 the boxes and centre lines alone.
CDisplaySettings curveSettings(int mode, int parts)
{
    CDisplaySettings s = s_kernel->getSongDoc()->getDisplaySett(mode);
    s.songCurve = parts != 2;
    s.discrPitch = parts != 1;
    s.songCurveSmooth = 1; // both passes
    return s;
}

void BM_CurveScore(benchmark::State& state)
{
    const CDisplaySettings s = curveSettings(CSongDoc::modeSpec, int(state.range(1)));
    runPaint(state, CSongDoc::modeSpec, [&s](CSongCurvePainter<LinearOwner>& painter, QPainter& p) {
        painter.drawCurve(p, 0, kColumns - 1, kPitchZoom, false, true, -1.0, 0, 0, &s);
    });
}
BENCHMARK(BM_CurveScore)
    ->ArgsProduct({{zoomIn, zoomOut}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_CurveFree(benchmark::State& state)
{
    const CDisplaySettings s = curveSettings(CSongDoc::modeFree, int(state.range(1)));
    runPaint(state, CSongDoc::modeFree, [&s](CSongCurvePainter<LinearOwner>& painter, QPainter& p) {
        painter.drawCurve(p, 0, kColumns - 1, kPitchZoom, false, true, -1.0, 0, 0, &s);
    });
}
BENCHMARK(BM_CurveFree)->ArgsProduct({{zoomIn, zoomOut}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The repaint of a 40-column strip while recording (the cursor's neighbourhood).
void BM_CurveScoreStrip(benchmark::State& state)
{
    runPaint(state, CSongDoc::modeSpec, [](CSongCurvePainter<LinearOwner>& painter, QPainter& p) {
        painter.drawSpToneBoxes(p, 1000, 1039, -1.0, 0, 0);
        painter.drawCurve(p, 1000, 1039, kPitchZoom, true, true, -1.0, 0, 0);
    });
}
BENCHMARK(BM_CurveScoreStrip)
    ->ArgsProduct({{zoomIn, zoomOut}, {-1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    kernel.init();
    s_kernel = &kernel;
    QString error;
    if (!practicedoc::buildLong(kernel, &error)) {
        std::fprintf(stderr, "the practice document: %s\n", qPrintable(error));
        return 1;
    }
    const CSongDoc& doc = *kernel.getSongDoc();
    std::printf("document: %d frames, %d target tones, %zu notation chords, %zu syllables\n",
                doc.getFrameCount(CSongDoc::modeSpec), doc.getSpToneCount(),
                doc.getPractChords().size(), doc.getLyricTexts().size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

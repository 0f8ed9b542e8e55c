// The magnifier's work per cursor update at 300 x 300 pixels on the 10-minute practice
// document (60,000 frames, 1,500 target tones): the cursor moves on by 20 ms, the centre
// glides, and the whole widget repaints (keyboard rows, staff lines, the take's boxes and
// curve, cursors, pitch dot, lens), in score mode and in free practice, at the default
// zooms and zoomed out in time (40 pixels per second, 7.5 s in view).
#include "kernel/CKernel.h"
#include "kernel/CViewSettings.h"
#include "view/MagnifierWidget.h"

#include "bench/benchkernel.h"
#include "tests/support/practicedoc.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

CKernel* s_kernel = nullptr;

// Arg 0: practice mode; arg 1: time zoom in pixels per second.
void BM_MagnifierUpdate(benchmark::State& state)
{
    const int mode = int(state.range(0));
    s_kernel->setPractMode(mode);
    CSongDoc& doc = *s_kernel->getSongDoc();
    CViewSettings view = doc.getViewSett();
    view.magnTimeZoom = double(state.range(1));
    doc.setViewSett(view);
    MagnifierWidget w;
    w.on_update();
    w.resize(300, 300);
    w.grab(); // lays the hidden widget out and makes the keyboard picture
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    const double duration = doc.getDuration(mode);
    double t = 0.25 * duration;
    for (auto _ : state) {
        t += 0.02;
        if (t > 0.75 * duration)
            t = 0.25 * duration;
        w.on_mouseCursorUpdate(t);
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::string(mode == CSongDoc::modeSpec ? "score mode" : "free practice") + ", "
                   + std::to_string(state.range(1)) + " px/s");
}
BENCHMARK(BM_MagnifierUpdate)
    ->ArgsProduct({{CSongDoc::modeSpec, CSongDoc::modeFree}, {250, 40}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchkernel::run(argc, argv, &practicedoc::buildLong, [](CKernel& kernel) {
        s_kernel = &kernel;
        const CSongDoc& doc = *kernel.getSongDoc();
        std::printf("document: %d frames, %d target tones\n",
                    doc.getFrameCount(CSongDoc::modeSpec), doc.getSpToneCount());
    });
}

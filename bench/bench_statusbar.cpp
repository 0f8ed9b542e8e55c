// The status bar as the mouse moves over the plane of the 10-minute practice document: one
// renewal of time, bar and beat, pitch and tempo per step, in free and score mode, the
// cursor walking through the take in 10 ms steps. It runs for every mouse move and cursor
// step, so it must stay well under a millisecond.
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"

#include "bench/benchkernel.h"
#include "tests/support/practicedoc.h"

#include <benchmark/benchmark.h>

namespace {

CKernel* s_kernel = nullptr;

void BM_StatusBar(benchmark::State& state)
{
    s_kernel->setPractMode(int(state.range(0)));
    MainWindow* window = g_pGui->getMainWindow();
    double secs = 0.0;
    for (auto _ : state) {
        secs = secs < 590.0 ? secs + 0.01 : 0.0;
        s_kernel->setMouseCursorPos(secs);
        window->updateStatusBar();
    }
}
BENCHMARK(BM_StatusBar)->Arg(0)->Arg(1)->ArgName("mode")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchkernel::run(argc, argv, &practicedoc::buildLong, [](CKernel& kernel) {
        s_kernel = &kernel;
        g_pGui->connectAll();
    });
}

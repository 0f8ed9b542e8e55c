// The pictures behind the scroll-and-zoom bars. The time bar's mini tones of the 10-minute
// free-practice take at 1,920 pixels (one frame lookup per pixel), with the share of a
// recording they cost at their limit of ten renewals per second; the score-mode mini tones
// and the time scale at the same width; the pitch bar's keyboard at 1,080 pixels.
#include "kernel/CKernel.h"
#include "shell/CGui.h"

#include "bench/benchkernel.h"
#include "tests/support/practicedoc.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

CKernel* s_kernel = nullptr;

void BM_MiniTones(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const int width = int(state.range(1));
    s_kernel->setPractMode(mode);
    g_pGui->setXScrZState(0);
    for (auto _ : state) {
        std::unique_ptr<QPixmap> pixmap(g_pGui->makeXScrZBackgrPixmap(width));
        benchmark::DoNotOptimize(pixmap.get());
    }
    // Ten renewals a second while recording: the share of each second they take
    // (10 x the time of one picture).
    state.counters["recShare"] = benchmark::Counter(
        double(state.iterations()) / 10.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MiniTones)
    ->ArgsProduct({{0, 1}, {1920}})
    ->ArgNames({"mode", "px"})
    ->Unit(benchmark::kMillisecond);

void BM_TimeScale(benchmark::State& state)
{
    g_pGui->setXScrZState(1);
    for (auto _ : state) {
        std::unique_ptr<QPixmap> pixmap(g_pGui->makeXScrZBackgrPixmap(int(state.range(0))));
        benchmark::DoNotOptimize(pixmap.get());
    }
    g_pGui->setXScrZState(0);
}
BENCHMARK(BM_TimeScale)->Arg(1920)->ArgName("px")->Unit(benchmark::kMillisecond);

void BM_Keyboard(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QPixmap> pixmap(g_pGui->makeYScrZBackgrPixmap(int(state.range(0))));
        benchmark::DoNotOptimize(pixmap.get());
    }
}
BENCHMARK(BM_Keyboard)->Arg(1080)->ArgName("px")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchkernel::run(argc, argv, &practicedoc::buildLong,
                            [](CKernel& kernel) { s_kernel = &kernel; });
}

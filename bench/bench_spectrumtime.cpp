// Frequency refinement of a whole spectrum (513 bins, 200 samples at a hop of 221 samples):
// the per-thread phase-advance table of calcAllRealFrqs against the per-sample arithmetic
// of calcRealFrqs, and the minimum and mean filters over time.
#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/quanttables.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRate = 22050;
constexpr int kBins = 513;
constexpr int kSamples = 200;
constexpr int kHop = 221;

CWaveSpectrum makeSpectrum()
{
    CWaveSpectrum spec;
    spec.init(kSamples, kBins);
    spec.setFFTFrqs(kRate, 2 * kBins - 2);
    spec.setSampleRate(double(kRate) / kHop);
    spec.setWaveRate(kRate);
    spec.setFFT(true);
    for (int n = 0; n < kSamples; ++n) {
        CSpecSample& s = spec.getSample(n);
        s.setTime(double(n) * kHop / kRate);
        for (int k = 0; k < kBins; ++k) {
            s.m_bins[size_t(k)].m_ampl = quint8((n * 31 + k * 17) % 255);
            s.m_bins[size_t(k)].m_phase = quint8((n * k * 7 + k * 3) % 255);
        }
    }
    return spec;
}

void BM_CalcAllRealFrqsTable(benchmark::State& state)
{
    CWaveSpectrum spec = makeSpectrum();
    for (auto _ : state) {
        spec.calcAllRealFrqs();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples * kBins);
}
BENCHMARK(BM_CalcAllRealFrqsTable);

void BM_CalcRealFrqsPerSample(benchmark::State& state)
{
    CWaveSpectrum spec = makeSpectrum();
    for (auto _ : state) {
        for (int n = 0; n < kSamples; ++n)
            spec.calcRealFrqs(n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples * kBins);
}
BENCHMARK(BM_CalcRealFrqsPerSample);

void BM_FilterAmplMinimum(benchmark::State& state)
{
    const CWaveSpectrum source = makeSpectrum();
    for (auto _ : state) {
        state.PauseTiming();
        CWaveSpectrum spec = source;
        state.ResumeTiming();
        spec.filterAmplMinimum(0, kSamples - 1, int(state.range(0)), true);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples * kBins);
}
BENCHMARK(BM_FilterAmplMinimum)->Arg(2)->Arg(20);

void BM_SmoothAmplInTime(benchmark::State& state)
{
    const CWaveSpectrum source = makeSpectrum();
    for (auto _ : state) {
        state.PauseTiming();
        CWaveSpectrum spec = source;
        state.ResumeTiming();
        spec.smoothAmplInTime(0, kSamples - 1, int(state.range(0)), CFilterWindow::Gauss, 2.0,
                              false);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples * kBins);
}
BENCHMARK(BM_SmoothAmplInTime)->Arg(2)->Arg(20);

} // namespace

BENCHMARK_MAIN();

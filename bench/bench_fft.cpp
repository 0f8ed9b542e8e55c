// FFT of 1024 points, forward plus inverse, on one transform object: single-threaded and
// with two threads sharing the object, side by side with FFTW (when found) in the same run.
// At the end the ratios to FFTW are printed.
#include "analysis/CFourierTransform.h"

#include <benchmark/benchmark.h>

#if defined(QUORILO_HAVE_FFTW)
#include <fftw3.h>
#endif

#include <complex>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int N = 1024;

std::vector<std::complex<double>> testSignal(int seed)
{
    std::mt19937 gen(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<std::complex<double>> v(N);
    for (auto& c : v)
        c = {dist(gen), dist(gen)};
    return v;
}

CFourierTransform& sharedTransform()
{
    static CFourierTransform ft(N);
    return ft;
}

void BM_Quorilo_FwdInv1024(benchmark::State& state)
{
    CFourierTransform& ft = sharedTransform();
    auto data = testSignal(state.thread_index());
    for (auto _ : state) {
        ft.fft(data);
        ft.ifft(data);
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Quorilo_FwdInv1024)->UseRealTime();
BENCHMARK(BM_Quorilo_FwdInv1024)->Threads(2)->UseRealTime();

// The same on the 128-bit stages that processors without AVX2/FMA run (for information).
void BM_Quorilo128bit_FwdInv1024(benchmark::State& state)
{
    CFourierTransform::setWideVectorsAllowed(false);
    CFourierTransform ft(N);
    CFourierTransform::setWideVectorsAllowed(true);
    auto data = testSignal(0);
    for (auto _ : state) {
        ft.fft(data);
        ft.ifft(data);
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Quorilo128bit_FwdInv1024)->UseRealTime();

#if defined(QUORILO_HAVE_FFTW)

struct FftwPlans
{
    fftw_plan forward = nullptr;
    fftw_plan backward = nullptr;
    FftwPlans()
    {
        // Planning is not thread-safe: plan once, before any benchmark thread runs, and
        // execute the plans on per-thread arrays of the same alignment.
        fftw_complex* in = fftw_alloc_complex(N);
        fftw_complex* mid = fftw_alloc_complex(N);
        fftw_complex* out = fftw_alloc_complex(N);
        forward = fftw_plan_dft_1d(N, in, mid, FFTW_FORWARD, FFTW_MEASURE);
        backward = fftw_plan_dft_1d(N, mid, out, FFTW_BACKWARD, FFTW_MEASURE);
        fftw_free(in);
        fftw_free(mid);
        fftw_free(out);
    }
};

FftwPlans& fftwPlans()
{
    static FftwPlans plans;
    return plans;
}

void BM_Fftw_FwdInv1024(benchmark::State& state)
{
    const FftwPlans& plans = fftwPlans();
    fftw_complex* in = fftw_alloc_complex(N);
    fftw_complex* mid = fftw_alloc_complex(N);
    fftw_complex* out = fftw_alloc_complex(N);
    const auto src = testSignal(state.thread_index());
    for (int i = 0; i < N; ++i) {
        in[i][0] = src[size_t(i)].real();
        in[i][1] = src[size_t(i)].imag();
    }
    // Out of place from a fixed input, and without the 1/N that the Quorilo transform
    // applies: both choices favour FFTW.
    for (auto _ : state) {
        fftw_execute_dft(plans.forward, in, mid);
        fftw_execute_dft(plans.backward, mid, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_free(in);
    fftw_free(mid);
    fftw_free(out);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Fftw_FwdInv1024)->UseRealTime();
BENCHMARK(BM_Fftw_FwdInv1024)->Threads(2)->UseRealTime();

#endif

// Console output plus a closing table of Quorilo's time over FFTW's for each thread count.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs, or the mean when repetitions are aggregated.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((run.run_type != Run::RT_Iteration && !mean) || run.iterations == 0)
                continue;
            const double ns = run.GetAdjustedRealTime();
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_Quorilo_", 0) == 0)
                quorilo[run.threads] = ns;
            else if (name.rfind("BM_Fftw_", 0) == 0)
                fftw[run.threads] = ns;
        }
    }

    void printSummary() const
    {
        std::printf(
            "\nFFT 1024 points, forward + inverse: wall time per pair (with several threads\n"
            "on one object: wall time over the pairs of all threads together):\n");
        for (const auto& [threads, ns] : quorilo) {
            const auto it = fftw.find(threads);
            if (it == fftw.end()) {
                std::printf("  %d thread(s): Quorilo %.0f ns (FFTW not available)\n", threads, ns);
                continue;
            }
            std::printf("  %d thread(s): Quorilo %.0f ns, FFTW %.0f ns, ratio %.2f (target <= 3)\n",
                        threads, ns, it->second, ns / it->second);
        }
    }

private:
    std::map<int, double> quorilo;
    std::map<int, double> fftw;
};

} // namespace

int main(int argc, char** argv)
{
#if defined(QUORILO_HAVE_FFTW)
    fftwPlans();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary();
    return 0;
}

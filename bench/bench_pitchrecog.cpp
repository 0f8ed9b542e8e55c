// One analysis step of the pitch recogniser with the live settings (22050 Hz, window 0.05 s,
// hop 0.01 s, pitch range 21..108), on a voice-like harmonic tone, a sine, noise and silence,
// with and without the overtone amplitudes the recording asks for (limit 11025 Hz). The
// counter x_real_time is how many times faster than the live rate of 100 analyses per second
// one core runs.
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/pitchtools.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

double sine(double x)
{
    return std::sin(x);
}

enum Signal {
    Voice,
    Sine,
    Noise,
    Silence
};

CWavePool makeSignal(int kind, int samples)
{
    CWavePool pool(samples);
    pool.setSampleRate(22050);
    const double f0 = pitchToFrq(440.0, 62.3);
    switch (kind) {
    case Voice:
        // 20 partials with a formant-like envelope and a slight vibrato
        for (int h = 1; h <= 20; ++h) {
            const double f = f0 * h;
            const double env = 1.0 / h + 0.5 * std::exp(-std::pow((f - 700.0) / 250.0, 2))
                               + 0.3 * std::exp(-std::pow((f - 1200.0) / 300.0, 2));
            pool.addSignal(sine, f, 0.1 * env, 0.3 * h, 0, 0, 0, 0.02 * f, 5.5, 0.0);
        }
        break;
    case Sine:
        pool.addSignal(sine, f0, 0.3, 0, 0, 0, 0, 0, 0, 0);
        break;
    case Noise:
        pool.addNoise(0.2);
        break;
    default:
        break;
    }
    return pool;
}

void BM_PitchRecogAnalyze(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int overtoneLimit = int(state.range(1));
    CPitchRecog recog;
    recog.init(22050, 0.0, 0.05, 0.01, 440.0, 21, 108);
    const int hop = 221;
    const int steps = 200;
    const CWavePool pool = makeSignal(kind, recog.getWaveSize() + steps * hop);
    std::vector<float> ampl;
    int step = 0;
    for (auto _ : state) {
        double level, tone, pitch;
        recog.analyze(pool, (step++ % steps) * hop, level, tone, pitch, overtoneLimit,
                      overtoneLimit ? &ampl : nullptr);
        benchmark::DoNotOptimize(pitch);
    }
    // live rate: one analysis per 10 ms
    state.counters["x_real_time"] =
        benchmark::Counter(0.01 * double(state.iterations()), benchmark::Counter::kIsRate);
    static const char* names[] = {"voice", "sine", "noise", "silence"};
    state.SetLabel(std::string(names[kind]) + (overtoneLimit ? " +overtones" : ""));
}

void BM_PitchRecogInit(benchmark::State& state)
{
    for (auto _ : state) {
        CPitchRecog recog;
        recog.init(22050, 0.0, 0.05, 0.01, 440.0, 21, 108);
        benchmark::DoNotOptimize(recog.getWaveSize());
    }
}

} // namespace

BENCHMARK(BM_PitchRecogAnalyze)
    ->Args({Voice, 0})
    ->Args({Voice, 11025})
    ->Args({Sine, 0})
    ->Args({Noise, 0})
    ->Args({Silence, 0});
BENCHMARK(BM_PitchRecogInit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

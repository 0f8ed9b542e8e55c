// Rhythm quantisation of a dense template: chords of several tones whose onsets are
// spread over a few milliseconds, melodic runs with triplets and syncopations. The
// refinement passes revisit every tone until nothing changes, so the time is measured
// for growing template sizes to show how it scales.
//
//   build-music-bench/bench/bench_quantisation --benchmark_counters_tabular=true

#include "kernel/CTempoMap.h"
#include "kernel/rhythmquant.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Template
{
    std::vector<double> startSecs, endSecs;
    std::vector<int> pitches;
};

// A small deterministic generator, so every run quantises the same template.
class Lcg
{
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed) {}
    std::uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    double unit() { return next() / double(1u << 24); }
    int range(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

// About `tones` tones at 2 s per whole note (120 quarter beats a minute); the tones of
// a chord follow one another by up to `spreadSecs`.
Template makeTemplate(int tones, double spreadSecs)
{
    static const double durations[] = {1.0 / 8,  1.0 / 4, 1.0 / 12, 1.0 / 16,
                                       3.0 / 16, 1.0 / 6, 1.0 / 2};
    Lcg rnd(12345);
    Template t;
    double pos = 0.0; // whole notes
    while (int(t.pitches.size()) < tones) {
        const double dur = durations[rnd.range(7)];
        const int chordSize = rnd.range(4) == 0 ? 1 : 3 + rnd.range(6);
        const int root = 48 + rnd.range(24);
        // Played slightly off the beat, the tones of a chord spread over up to 40 ms.
        const double onset = 2.0 * pos + (rnd.unit() - 0.5) * 0.03;
        for (int k = 0; k < chordSize && int(t.pitches.size()) < tones; ++k) {
            const double start = std::max(0.0, onset + k * rnd.unit() * spreadSecs);
            t.startSecs.push_back(start);
            t.endSecs.push_back(start + 2.0 * dur * (0.7 + 0.3 * rnd.unit()));
            t.pitches.push_back(root + 3 * k + rnd.range(2));
        }
        pos += dur;
    }
    return t;
}

void quantise(benchmark::State& state, const CQuantSettings& quant, double spreadSecs = 0.008)
{
    const Template t = makeTemplate(int(state.range(0)), spreadSecs);
    const CTempoMap tempo(2.0);
    std::vector<double> startR, endR;
    convertToneTimesToRhythmT(t.startSecs, t.endSecs, tempo, startR, endR);
    std::vector<CRational> starts, ends;
    std::vector<CMusicChord> voice;
    for (auto _ : state) {
        quantizeToneRhythmTimes(t.startSecs, t.endSecs, startR, endR, nullptr, CMusicTime(),
                                CRational(), quant, starts, ends);
        createChords(starts, ends, t.pitches, nullptr, CMusicTime(), CRational(), CMusicKey(),
                     CAlteration(), voice);
        benchmark::DoNotOptimize(voice.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["tones"] = double(t.pitches.size());
    state.counters["chords"] = double(voice.size());
}

// Default settings: tones within 10 s count as one chord, no refinement for chords.
void BM_QuantiseDefault(benchmark::State& state)
{
    quantise(state, CQuantSettings());
}

// A chord limit of 5 ms: every spread chord is refined down to the finest raster.
void BM_QuantiseTightChords(benchmark::State& state)
{
    CQuantSettings q;
    q.raster = 8;
    q.chordLimitMs = 5;
    quantise(state, q);
}

// Rolled chords: up to 8 tones each about 12 ms after the one before, with a chord
// limit of 5 ms, so that refinements ripple through every chord.
void BM_QuantiseRolledChords(benchmark::State& state)
{
    CQuantSettings q;
    q.raster = 4;
    q.chordLimitMs = 5;
    quantise(state, q, 0.024);
}

} // namespace

BENCHMARK(BM_QuantiseDefault)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_QuantiseTightChords)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(BM_QuantiseRolledChords)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();

// The practice document with a 10-minute take (60,000 pitch frames with overtone
// amplitudes, 13.23 M samples) and 1000 target tones: heap bytes per pitch frame, the
// time to create a take, to rebuild the frame-to-target-tone map, to look up target tones,
// and to store and load the pitch curve of the take.
#include "foundation/CSerializer.h"
#include "kernel/CSongDoc.h"

#include <QByteArray>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>

namespace {

constexpr double kTakeSecs = 600.0;
constexpr int kToneCount = 1000;

// Heap bytes in use, small blocks and mapped large ones.
size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// A sung-looking frame with n overtone amplitudes.
CPitchFrame makeFrame(int n, std::mt19937& rng)
{
    std::uniform_real_distribution<float> uni(0.0f, 1.0f);
    CPitchFrame f;
    f.level = uni(rng);
    f.toneLevel = f.level * 0.8f;
    f.rawPitch = 55.0f + 10.0f * uni(rng);
    f.corrPitch = f.smoothPitch = f.rawPitch;
    f.discrPitchRaw = f.discrPitch = short(f.rawPitch + 0.5f);
    f.toneAboveThr = f.voiced = true;
    f.otAmps.resize(size_t(n));
    for (float& a : f.otAmps)
        a = uni(rng);
    return f;
}

// 1000 target tones of 0.4 s with 0.2 s rests, spread over the take.
void setTones(CSongDoc& doc)
{
    std::vector<double> starts, ends;
    std::vector<int> pitches;
    const double step = kTakeSecs / kToneCount;
    for (int i = 0; i < kToneCount; ++i) {
        starts.push_back(i * step);
        ends.push_back(i * step + 0.4 * step / 0.6);
        pitches.push_back(60 + i % 12);
    }
    doc.setSpTones(starts, ends, pitches);
}

// Heap bytes of a 10-minute score-mode take whose frames hold the given number of
// overtone amplitudes, reported per frame, for the frames and in all.
void BM_TakeMemory(benchmark::State& state)
{
    const int overtones = int(state.range(0));
    CSongDoc doc;
    doc.setDuration(CSongDoc::modeSpec, kTakeSecs);
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto take = doc.createRec(QString(), CSongDoc::modeSpec);
        std::mt19937 rng(7);
        for (CPitchFrame& f : take->frames)
            f = makeFrame(overtones, rng);
        const size_t after = heapInUse();
        const double frames = double(take->frames.size());
        const double sampleBytes = double(take->samples.getSamples().capacity()) * sizeof(float);
        const double total = double(after - before);
        state.counters["bytes/frame"] = (total - sampleBytes) / frames;
        state.counters["sizeof(frame)"] = double(sizeof(CPitchFrame));
        state.counters["take MB"] = total / 1e6;
        state.counters["samples MB"] = sampleBytes / 1e6;
    }
}
BENCHMARK(BM_TakeMemory)->Arg(0)->Arg(20)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new 10-minute take: 60,000 default frames and 13.23 M silent samples.
void BM_CreateRec(benchmark::State& state)
{
    CSongDoc doc;
    doc.setDuration(CSongDoc::modeSpec, kTakeSecs);
    for (auto _ : state) {
        auto take = doc.createRec(QString(), CSongDoc::modeSpec);
        benchmark::DoNotOptimize(take->samples.getData());
    }
}
BENCHMARK(BM_CreateRec)->Unit(benchmark::kMillisecond);

// The floor of BM_CreateRec: a zeroed float vector of the take's sample count alone.
void BM_ZeroedSamplesAlone(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<float> samples(size_t(kTakeSecs * CSongDoc::samplesPerSec));
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_ZeroedSamplesAlone)->Unit(benchmark::kMillisecond);

// The frame map over 60,000 score-mode frames and 1000 target tones.
void BM_UpdateFrameSpToneMap(benchmark::State& state)
{
    CSongDoc doc;
    doc.resetRecs(CSongDoc::modeSpec);
    doc.setDuration(CSongDoc::modeSpec, kTakeSecs);
    setTones(doc);
    for (auto _ : state)
        doc.updateFrameSpToneMap();
    state.SetItemsProcessed(state.iterations() * doc.getFrameCount(CSongDoc::modeSpec));
}
BENCHMARK(BM_UpdateFrameSpToneMap)->Unit(benchmark::kMicrosecond);

// One lookup among 1000 target tones at random times.
void BM_FindSpTone(benchmark::State& state)
{
    CSongDoc doc;
    setTones(doc);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> uni(0.0, kTakeSecs);
    std::vector<double> times(4096);
    for (double& t : times)
        t = uni(rng);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.findSpTone(times[i]));
        i = (i + 1) & (times.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindSpTone);

// Storing and loading the 60,000 frames (with 20 overtone amplitudes each) of a take as
// the project file holds them; the samples have a benchmark of their own.
std::vector<CPitchFrame> makeFrames()
{
    std::mt19937 rng(3);
    std::vector<CPitchFrame> frames;
    for (int i = 0; i < int(kTakeSecs * CSongDoc::framesPerSec); ++i)
        frames.push_back(makeFrame(20, rng));
    return frames;
}

void BM_StoreFrames(benchmark::State& state)
{
    std::vector<CPitchFrame> frames = makeFrames();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QDataStream ds(&data, QIODevice::WriteOnly);
        CSerializer ar(&ds, true, true);
        serObjVector(ar, frames);
        bytes = data.size();
    }
    state.counters["stored bytes/frame"] = double(bytes) / double(frames.size());
    state.SetItemsProcessed(state.iterations() * qint64(frames.size()));
}
BENCHMARK(BM_StoreFrames)->Unit(benchmark::kMillisecond);

void BM_LoadFrames(benchmark::State& state)
{
    std::vector<CPitchFrame> frames = makeFrames();
    QByteArray data;
    {
        QDataStream ds(&data, QIODevice::WriteOnly);
        CSerializer ar(&ds, true, true);
        serObjVector(ar, frames);
    }
    for (auto _ : state) {
        std::vector<CPitchFrame> back;
        QDataStream ds(data);
        CSerializer ar(&ds, false, true);
        serObjVector(ar, back);
        if (back != frames)
            state.SkipWithError("frames differ after loading");
    }
    state.SetItemsProcessed(state.iterations() * qint64(frames.size()));
}
BENCHMARK(BM_LoadFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Saving and loading a 10-minute take through the run-length form of the sample buffer
// (the form of takes in project files): encode and decode throughput in samples per
// second, and the coded size against raw 16-bit PCM.
#include "analysis/CWavePool.h"
#include "foundation/CSerializer.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int kRate = 22050;
constexpr int kTakeSamples = 13230000; // 10 minutes at 22050 Hz
constexpr int kMinRepeat = 20;

// Mostly silence, with sung phrases of 1.5 to 4 s (about a quarter of the take): a voice-
// like tone with vibrato, three partials, a soft attack and release, and a little breath
// noise. Silence is digital zero, as the input delivers it between phrases.
const CWavePool& getTake()
{
    static const CWavePool take = [] {
        CWavePool pool(kTakeSamples);
        pool.setSampleRate(kRate);
        std::mt19937 rng(20240601);
        std::uniform_real_distribution<double> uni(0.0, 1.0);
        const double twoPi = 6.283185307179586;
        int pos = int(2.0 * kRate);
        while (pos < kTakeSamples) {
            const int len = int((1.5 + 2.5 * uni(rng)) * kRate);
            const double f0 = 180.0 + 300.0 * uni(rng);
            const double ampl = 0.2 + 0.4 * uni(rng);
            double phase = 0.0;
            const int end = std::min(kTakeSamples, pos + len);
            for (int i = pos; i < end; ++i) {
                const double t = double(i - pos) / kRate;
                const double env = std::min({1.0, t / 0.08, double(end - i) / (0.15 * kRate)});
                const double f = f0 * (1.0 + 0.01 * std::sin(twoPi * 5.5 * t));
                phase += twoPi * f / kRate;
                const double v =
                    std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
                pool[i] = float(ampl * env * (v / 1.75 + 0.01 * (2.0 * uni(rng) - 1.0)));
            }
            // A pause of 3 to 12 s before the next phrase.
            pos = end + int((3.0 + 9.0 * uni(rng)) * kRate);
        }
        return pool;
    }();
    return take;
}

QByteArray storeTake(const CWavePool& take)
{
    QByteArray bytes;
    bytes.reserve(kTakeSamples);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream ds(&buffer);
    CSerializer ar(&ds, true, true);
    const_cast<CWavePool&>(take).serializeRunLength(ar, kMinRepeat);
    return bytes;
}

void setTakeCounters(benchmark::State& state, qint64 codedBytes)
{
    const double rawBytes = 2.0 * kTakeSamples;
    state.SetItemsProcessed(int64_t(state.iterations()) * kTakeSamples);
    state.counters["coded_MB"] = double(codedBytes) / 1e6;
    state.counters["raw_pcm_MB"] = rawBytes / 1e6;
    state.counters["coded_vs_raw_%"] = 100.0 * double(codedBytes) / rawBytes;
}

void BM_RunLengthEncodeTake(benchmark::State& state)
{
    const CWavePool& take = getTake();
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray bytes = storeTake(take);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    setTakeCounters(state, size);
}
BENCHMARK(BM_RunLengthEncodeTake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunLengthDecodeTake(benchmark::State& state)
{
    const QByteArray bytes = storeTake(getTake());
    for (auto _ : state) {
        QDataStream ds(bytes);
        CSerializer ar(&ds, false, true);
        CWavePool pool(0);
        pool.serializeRunLength(ar, kMinRepeat);
        if (ds.status() != QDataStream::Ok || pool.getSize() != kTakeSamples)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pool.getData());
    }
    setTakeCounters(state, bytes.size());
}
BENCHMARK(BM_RunLengthDecodeTake)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same decode into a pool that already holds a take of that length: the memory is
// in place, so this shows the decoder itself without the page faults of a fresh pool.
void BM_RunLengthDecodeTakeReusedPool(benchmark::State& state)
{
    const QByteArray bytes = storeTake(getTake());
    CWavePool pool(kTakeSamples);
    for (auto _ : state) {
        QDataStream ds(bytes);
        CSerializer ar(&ds, false, true);
        pool.serializeRunLength(ar, kMinRepeat);
        if (ds.status() != QDataStream::Ok || pool.getSize() != kTakeSamples)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pool.getData());
    }
    setTakeCounters(state, bytes.size());
}
BENCHMARK(BM_RunLengthDecodeTakeReusedPool)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save to a file and load it back, as a project file holds the take.
void BM_RunLengthFileRoundTrip(benchmark::State& state)
{
    const CWavePool& take = getTake();
    qint64 size = 0;
    for (auto _ : state) {
        QTemporaryFile file;
        if (!file.open()) {
            state.SkipWithError("no temporary file");
            break;
        }
        {
            QDataStream ds(&file);
            CSerializer ar(&ds, true, true);
            const_cast<CWavePool&>(take).serializeRunLength(ar, kMinRepeat);
        }
        file.flush();
        size = file.size();
        file.seek(0);
        QDataStream ds(&file);
        CSerializer ar(&ds, false, true);
        CWavePool pool(0);
        pool.serializeRunLength(ar, kMinRepeat);
        if (ds.status() != QDataStream::Ok || pool.getSamples().size() != take.getSamples().size())
            state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(pool.getData());
    }
    setTakeCounters(state, size);
}
BENCHMARK(BM_RunLengthFileRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// The split alone, on the 16-bit codes of the take.
void BM_EncodeRunLengthSplit(benchmark::State& state)
{
    const CWavePool& take = getTake();
    std::vector<short> codes(take.getSamples().size());
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = CWavePool::sampleToCode(take.getSamples()[i]);
    std::vector<CRunLengthBlock> blocks;
    for (auto _ : state) {
        encodeRunLength(codes, kMinRepeat, blocks);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTakeSamples);
    state.counters["blocks"] = double(blocks.size());
}
BENCHMARK(BM_EncodeRunLengthSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain form of the same take, for comparison.
void BM_PlainFormRoundTrip(benchmark::State& state)
{
    const CWavePool& take = getTake();
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream ds(&bytes, QIODevice::WriteOnly);
            CSerializer ar(&ds, true, true);
            const_cast<CWavePool&>(take).serialize(ar);
        }
        QDataStream ds(bytes);
        CSerializer ar(&ds, false, true);
        CWavePool pool(0);
        pool.serialize(ar);
        benchmark::DoNotOptimize(pool.getData());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTakeSamples);
}
BENCHMARK(BM_PlainFormRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the operating system charges for the memory of a fresh 10-minute pool: mapping
// and first touch of 13.2 million floats. On virtual machines this page-fault cost can
// dwarf the coding itself; the benchmarks above run with freed memory kept in the heap
// (see main), as in a program that has loaded takes before.
void BM_FirstTouchOfPoolMemory(benchmark::State& state)
{
    const size_t bytes = size_t(kTakeSamples) * sizeof(float);
    for (auto _ : state) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        std::memset(p, 0, bytes);
        benchmark::DoNotOptimize(p);
        munmap(p, bytes);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTakeSamples);
}
BENCHMARK(BM_FirstTouchOfPoolMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Keep large blocks in the heap after they are freed, so each iteration reuses memory
    // instead of mapping fresh pages (glibc would map and unmap every block over 32 MB).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

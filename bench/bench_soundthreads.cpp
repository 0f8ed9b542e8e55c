// The three sound threads on a real PulseAudio server (bench/run_sound_bench.sh starts one):
// a tone plays into the null sink through CSoundOutput while CSoundCapture records the
// sink's monitor and CPitchCapture analyses it, for a few seconds of real time.
//
// Figures:
// - sound-to-frame delay: from the moment the last sample of an analysed window was taken
//   (on the input's time base) to the moment its frame was queued; median and 99th
//   percentile. Goal: within 50 ms plus the input block (the device buffer). This is the
//   analysis' share only: bench_recordlatency measures the whole road from the sound
//   server to the take.
// - share of interpolated frames;
// - the output's device writes: interval between writes (median, 99th percentile, jitter);
// - play-position error: how far the output's play-position estimate strays from a steady
//   line at the sample rate (the null sink plays on the system clock), after taking off
//   the constant offset: RMS and largest;
// - CPU of the three threads (and of the sound server's client threads) in percent of one
//   core while recording.
// Besides, the cost of the pure logic: one output tick against a device of its own, one
// input block, one analysis step.
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "sound/CPitchCapture.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::lround(p * double(v.size() - 1))));
    return v[i];
}

double stdDev(const std::vector<double>& v)
{
    if (v.size() < 2)
        return 0.0;
    double mean = 0.0;
    for (double x : v)
        mean += x;
    mean /= double(v.size());
    double sq = 0.0;
    for (double x : v)
        sq += (x - mean) * (x - mean);
    return std::sqrt(sq / double(v.size() - 1));
}

// CPU seconds (user + system) per thread name of this process.
std::map<QString, double> threadCpu()
{
    std::map<QString, double> cpu;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tid : tasks) {
        QFile stat("/proc/self/task/" + tid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        const QString name = line.mid(open + 1, close - open - 1);
        const QStringList fields = line.mid(close + 2).split(' ');
        if (fields.size() > 13)
            cpu[name] += (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    return cpu;
}

// The frames as they are queued, with the moment of queuing.
struct FrameLog
{
    std::mutex mutex;
    std::vector<CPitchCaptureFrame> frames;
    std::vector<double> queuedAt;
};

void BM_RecordWhilePlaying(benchmark::State& state)
{
    const double inputBlock = 0.02;
    const double outputBuffer = 0.1;
    const double seconds = double(state.range(0));
    for (auto _ : state) {
        CSoundOutput out;
        out.init(QStringLiteral("nullsink"), false, kRate, 10.0, outputBuffer);
        CSoundCapture cap;
        if (!out.start()
            || !cap.start(QStringLiteral("nullsink.monitor"), false, kRate, inputBlock, 0.05)) {
            state.SkipWithError(qPrintable("no PulseAudio test server: " + out.getLastError()
                                           + cap.getLastError()));
            return;
        }
        CPitchCapture pc;
        FrameLog log;
        // Runs in the analysis thread right after each batch is queued.
        QObject::connect(
            &pc, &CPitchCapture::si_newData, &pc,
            [&pc, &log] {
                const double now = elapsedSeconds();
                std::vector<CPitchCaptureFrame> batch;
                pc.takeFrames(batch);
                std::lock_guard<std::mutex> lock(log.mutex);
                for (CPitchCaptureFrame& f : batch) {
                    log.frames.push_back(std::move(f));
                    log.queuedAt.push_back(now);
                }
            },
            Qt::DirectConnection);
        const std::map<QString, double> cpu0 = threadCpu();
        const double t0 = elapsedSeconds();
        pc.startAnalyse(&cap, CPitchAnalyseSett());
        const int id = out.addProducer();
        out.setProducerActive(id, true);

        std::vector<float> block(256);
        double phase = 0.0;
        std::vector<double> writeTimes;
        std::vector<std::pair<double, qint64>> playPositions;
        qint64 lastWritePos = 0;
        while (elapsedSeconds() - t0 < seconds) {
            while (out.needsProducerData(id)) {
                for (size_t i = 0; i < block.size(); ++i) {
                    // a tone that moves between A3 and A4 every half second
                    const double f = (int(phase / kTwoPi / 110.0) % 2) ? 440.0 : 220.0;
                    phase += kTwoPi * f / kRate;
                    block[i] = float(0.3 * std::sin(phase));
                }
                out.writeBufferData(id, &block, nullptr);
            }
            const double now = elapsedSeconds();
            const qint64 writePos = out.getWritePos();
            if (writePos != lastWritePos) {
                writeTimes.push_back(now);
                lastWritePos = writePos;
            }
            playPositions.emplace_back(now, out.getPlayPos());
            QThread::usleep(300);
        }
        const double t1 = elapsedSeconds();
        const std::map<QString, double> cpu1 = threadCpu();
        pc.stop();
        const double timeBase = cap.getTimeBase();
        cap.stop();
        out.stop();

        // Sound-to-frame delay of the analysed frames.
        std::vector<double> delays;
        int interpolated = 0;
        const double halfWindow = 1245 / 2.0 / kRate;
        for (size_t i = 0; i < log.frames.size(); ++i) {
            if (log.frames[i].flag) {
                ++interpolated;
                continue;
            }
            const double lastSampleTaken = timeBase + log.frames[i].time + halfWindow;
            delays.push_back(log.queuedAt[i] - lastSampleTaken);
        }
        // Device writes.
        std::vector<double> intervals;
        for (size_t i = 1; i < writeTimes.size(); ++i)
            intervals.push_back(writeTimes[i] - writeTimes[i - 1]);
        // Play position against a steady line, once playback runs (after the first second).
        std::vector<double> errors;
        for (const auto& [t, pos] : playPositions)
            if (t > t0 + 1.0 && pos > 0)
                errors.push_back(double(pos) - (t - t0) * kRate);
        double offset = 0.0;
        for (double e : errors)
            offset += e;
        offset /= std::max<size_t>(1, errors.size());
        double rms = 0.0, worst = 0.0;
        for (double e : errors) {
            rms += (e - offset) * (e - offset);
            worst = std::max(worst, std::fabs(e - offset));
        }
        rms = std::sqrt(rms / std::max<size_t>(1, errors.size()));

        const double wall = t1 - t0;
        auto cpuOf = [&](const QString& name) {
            const auto a = cpu1.find(name);
            const auto b = cpu0.find(name);
            return a == cpu1.end()
                       ? 0.0
                       : 100.0 * (a->second - (b == cpu0.end() ? 0.0 : b->second)) / wall;
        };
        double otherCpu = 0.0;
        for (const auto& [name, secs] : cpu1)
            if (name != "CSoundCapture" && name != "CPitchCapture" && name != "CSoundOutput"
                && name != "bench_soundthre")
                otherCpu += cpuOf(name);

        state.counters["frames_per_s"] = double(log.frames.size()) / wall;
        state.counters["delay_median_ms"] = 1000 * percentile(delays, 0.5);
        state.counters["delay_p99_ms"] = 1000 * percentile(delays, 0.99);
        state.counters["interpolated_pct"] =
            100.0 * interpolated / std::max<size_t>(1, log.frames.size());
        state.counters["write_interval_median_ms"] = 1000 * percentile(intervals, 0.5);
        state.counters["write_interval_p99_ms"] = 1000 * percentile(intervals, 0.99);
        state.counters["write_jitter_ms"] = 1000 * stdDev(intervals);
        state.counters["playpos_err_rms_ms"] = 1000 * rms / kRate;
        state.counters["playpos_err_max_ms"] = 1000 * worst / kRate;
        state.counters["cpu_capture_pct"] = cpuOf("CSoundCapture");
        state.counters["cpu_pitch_pct"] = cpuOf("CPitchCapture");
        state.counters["cpu_output_pct"] = cpuOf("CSoundOutput");
        state.counters["cpu_other_threads_pct"] = otherCpu;
        std::printf("sound-to-frame delay: median %.1f ms, 99th percentile %.1f ms (goal: 50 ms "
                    "+ input block %.0f ms = %.0f ms)\n",
                    1000 * percentile(delays, 0.5), 1000 * percentile(delays, 0.99),
                    1000 * inputBlock, 1000 * (0.05 + inputBlock));
        std::printf("frames: %zu in %.2f s (%.1f per s), %.2f %% interpolated\n", log.frames.size(),
                    wall, double(log.frames.size()) / wall,
                    100.0 * interpolated / std::max<size_t>(1, log.frames.size()));
        std::printf("output device writes: interval median %.2f ms, 99th percentile %.2f ms, "
                    "jitter (std. dev.) %.2f ms\n",
                    1000 * percentile(intervals, 0.5), 1000 * percentile(intervals, 0.99),
                    1000 * stdDev(intervals));
        std::printf("play-position error against a steady line: RMS %.2f ms, largest %.2f ms\n",
                    1000 * rms / kRate, 1000 * worst / kRate);
        std::printf("CPU of one core: input %.2f %%, analysis %.2f %%, output %.2f %%, other "
                    "threads (sound server client, bench loop excluded) %.2f %%\n",
                    cpuOf("CSoundCapture"), cpuOf("CPitchCapture"), cpuOf("CSoundOutput"),
                    otherCpu);
    }
}
BENCHMARK(BM_RecordWhilePlaying)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A device that takes every period at once.
class EndlessSink : public CSoundOutputSink
{
public:
    bool isStopped() const override { return false; }
    int getBufferBytes() const override { return 1 << 20; }
    int getFreeBytes() const override { return 1 << 20; }
    int getPeriodBytes() const override { return 441 * 2; }
    void write(const char* data, qint64 bytes) override
    {
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(bytes);
    }
};

// One output tick that mixes and sends 10 ms (one period of 441 samples) from two producers.
void BM_OutputTick(benchmark::State& state)
{
    CSoundOutput out;
    out.init(QString(), false, kRate, 10.0, 0.2);
    EndlessSink sink;
    const int a = out.addProducer();
    const int b = out.addProducer();
    out.setProducerActive(a, true);
    std::vector<float> block(441, 0.25f);
    for (auto _ : state) {
        out.writeBufferData(a, &block, nullptr);
        out.writeBufferData(b, &block, &block);
        out.tick(sink);
    }
    state.SetItemsProcessed(state.iterations() * 441);
}
BENCHMARK(BM_OutputTick);

// One input block of 20 ms with its level report.
void BM_InputBlock(benchmark::State& state)
{
    CSoundCapture cap;
    cap.startFeed(false, kRate, 0.05);
    std::vector<qint16> block(441);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = qint16(8000 * std::sin(0.1 * double(i)));
    for (auto _ : state)
        cap.feedBlock(block.data(), int(block.size()));
    state.SetItemsProcessed(state.iterations() * qint64(block.size()));
}
BENCHMARK(BM_InputBlock);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The whole road of a live recording through the real sound server (bench/run_sound_bench.sh
// starts a private PulseAudio server whose null sink's monitor is the default input): tone
// bursts are played into the null sink by a PulseAudio stream of their own, the program
// records the monitor through its real input and analysis threads into the take, and the
// GUI thread notes when each frame is in the take. Afterwards each burst's first sample is
// found in the take's samples: the frame whose time holds it is the frame of its onset.
//
// Figures, per input buffer (the configured default first):
// - road: from the moment a burst's first sample entered the server (written, plus the
//   playback stream's own latency) to the moment the frame of its onset is in the take, in
//   the GUI thread; median, 5th and 95th percentile; the same up to the burst's first
//   voiced frame (the voicing needs some of the tone in the window);
// - placement: where the recording puts the burst's first sample on the clock (the input's
//   time base minus the configured input latency) against when it entered the server; the
//   input latency that would make it exact;
// - interpolated frames and how many input samples arrived per second of wall time (a
//   buffer the server cannot serve loses samples or comes in bursts).
//
//   bench_recordlatency [--seconds S] [buffer-ms ...]
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "tests/support/fakesoundworkers.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPeriod = 0.5; // a burst every half second
constexpr double kBurst = 0.22; // seconds of tone
constexpr int kChunk = 110;     // samples per write, 5 ms

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

std::unique_ptr<CMidiPlayWorker> fakeMidi()
{
    return std::make_unique<fakesound::Midi>();
}

// Plays bursts into the null sink and notes when each burst's first sample entered it.
class BurstPlayer
{
public:
    bool start(QString& err)
    {
        pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(kRate), 1};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(2 * kRate * 0.02); // 20 ms ahead of the sink
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(2 * kChunk);
        attr.fragsize = uint32_t(-1);
        int error = 0;
        m_pa = pa_simple_new(nullptr, "bench_recordlatency", PA_STREAM_PLAYBACK, "nullsink",
                             "bursts", &spec, nullptr, &attr, &error);
        if (!m_pa) {
            err = QString::fromUtf8(pa_strerror(error));
            return false;
        }
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_pa)
            pa_simple_free(m_pa);
        m_pa = nullptr;
    }
    // The clock times at which the bursts entered the server.
    std::vector<double> onsets()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_onsets;
    }

private:
    void run()
    {
        std::vector<qint16> chunk(kChunk);
        qint64 written = 0;
        double phase = 0.0;
        const qint64 period = qint64(kPeriod * kRate);
        const qint64 burst = qint64(kBurst * kRate);
        while (!m_stop) {
            qint64 onsetInChunk = -1;
            for (int i = 0; i < kChunk; ++i) {
                const qint64 s = written + i;
                const qint64 inPeriod = s % period;
                const int k = int(s / period);
                double v = 0.0;
                if (inPeriod < burst && k > 0) {
                    if (inPeriod == 0)
                        onsetInChunk = i;
                    const double f = 440.0 * std::pow(2.0, ((k % 2) ? -12.0 : -5.0) / 12.0);
                    phase += kTwoPi * f / kRate;
                    const double env = std::min(1.0, double(burst - inPeriod) / 200.0);
                    v = 0.45 * env * (std::sin(phase) + 0.4 * std::sin(2 * phase));
                } else {
                    phase = 0.0;
                }
                chunk[size_t(i)] = qint16(std::lround(v * 32767.0));
            }
            int error = 0;
            if (pa_simple_write(m_pa, chunk.data(), chunk.size() * 2, &error) < 0)
                return;
            written += kChunk;
            const pa_usec_t latency = pa_simple_get_latency(m_pa, &error);
            const double now = elapsedSeconds();
            if (onsetInChunk >= 0) {
                // The last sample written is heard after the stream's latency.
                const double at =
                    now + double(latency) * 1e-6 - double(kChunk - onsetInChunk) / kRate;
                std::lock_guard<std::mutex> lock(m_mutex);
                m_onsets.push_back(at);
            }
        }
    }

    pa_simple* m_pa = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<double> m_onsets;
};

void measure(CKernel& kernel, int bufferMs, double seconds)
{
    CSoundConfig& cfg = *kernel.getSoundConfig();
    cfg.nWaveInBufferMs = bufferMs;
    CSoundManager& mgr = *kernel.getSoundManager();
    QString err;
    if (!mgr.openDevices(err)) {
        std::printf("buffer %d ms: devices do not open: %s\n", bufferMs, qPrintable(err));
        return;
    }
    auto& threads = static_cast<CSoundThreads&>(mgr.getWorkers());
    const double until = elapsedSeconds() + 3.0;
    while (!threads.captureInput()->hasTimeBase() && elapsedSeconds() < until) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    kernel.newDoc();
    kernel.setPlayCursorPos(1.0);
    if (!kernel.setSoundState(CKernel::soundRec)) {
        std::printf("buffer %d ms: recording does not start: %s\n", bufferMs,
                    qPrintable(kernel.getLastError()));
        return;
    }
    BurstPlayer player;
    if (!player.start(err)) {
        std::printf("no PulseAudio test server: %s\n", qPrintable(err));
        kernel.setSoundState(CKernel::soundOff);
        return;
    }
    const qint64 pos0 = threads.captureInput()->getSamplePos();
    const double t0 = elapsedSeconds();

    // The GUI thread: events in, then a look at the take's new frames.
    const CRecording& take = *kernel.getSongDoc()->getCurrRec();
    const int firstFrame = mgr.getLastRecFrame() + 1;
    std::vector<double> appearedAt(take.frames.size(), 0.0);
    int scanned = firstFrame - 1;
    int frames = 0, interpolated = 0;
    while (elapsedSeconds() - t0 < seconds && kernel.getSoundState() == CKernel::soundRec) {
        QCoreApplication::processEvents();
        const int last = mgr.getLastRecFrame();
        const double now = elapsedSeconds();
        for (int a = scanned + 1; a <= last; ++a) {
            ++frames;
            interpolated += take.frames[size_t(a)].interpolated ? 1 : 0;
            appearedAt[size_t(a)] = now;
        }
        scanned = std::max(scanned, last);
        QThread::usleep(500);
    }
    const double wall = elapsedSeconds() - t0;
    const qint64 pos1 = threads.captureInput()->getSamplePos();
    player.stop();
    const double recTimeBase = mgr.getRecTimeBase();
    const qint64 sampleOffset = mgr.getSampleOffset();
    kernel.setSoundState(CKernel::soundOff);
    const std::vector<double> played = player.onsets();

    // The bursts' first samples in the take: loud after at least 0.1 s of quiet.
    std::vector<int> takeOnsets;
    const double samplesPerFrame = double(kRate) / CSongDoc::framesPerSec;
    const int lastSample = std::min(take.samples.getSize(), int((scanned + 1) * samplesPerFrame));
    int quiet = 0;
    for (int s = int(firstFrame * samplesPerFrame); s < lastSample; ++s) {
        if (std::fabs(take.samples[s]) <= 0.05f) {
            ++quiet;
            continue;
        }
        if (quiet > kRate / 10)
            takeOnsets.push_back(s);
        quiet = 0;
    }
    std::vector<double> road, voicedRoad, placement;
    for (int first : takeOnsets) {
        const int frame = int(first / samplesPerFrame);
        int voiced = frame;
        while (voiced <= scanned && voiced < frame + 10
               && !take.frames[size_t(voiced)].toneAboveThr)
            ++voiced;
        const double claimed = recTimeBase + double(first - sampleOffset) / kRate;
        // The burst it is: the played onset nearest to where the recording puts it.
        double best = 1e9;
        for (double p : played)
            if (std::fabs(p - claimed) < std::fabs(best - claimed))
                best = p;
        if (std::fabs(best - claimed) > kPeriod / 2)
            continue;
        road.push_back(appearedAt[size_t(frame)] - best);
        if (voiced <= scanned)
            voicedRoad.push_back(appearedAt[size_t(voiced)] - best);
        placement.push_back(claimed - best);
    }
    std::printf("input buffer %3d ms: road sound -> frame in the take: median %.1f ms "
                "(p5 %.1f, p95 %.1f) over %zu bursts\n",
                bufferMs, 1000 * percentile(road, 0.5), 1000 * percentile(road, 0.05),
                1000 * percentile(road, 0.95), road.size());
    std::printf("                     to its first voiced frame: median %.1f ms (p5 %.1f, p95 "
                "%.1f)\n",
                1000 * percentile(voicedRoad, 0.5), 1000 * percentile(voicedRoad, 0.05),
                1000 * percentile(voicedRoad, 0.95));
    std::printf("                     placement on the clock: median %+.1f ms (p5 %+.1f, p95 "
                "%+.1f) with input latency %d ms; exact with %.0f ms\n",
                1000 * percentile(placement, 0.5), 1000 * percentile(placement, 0.05),
                1000 * percentile(placement, 0.95), cfg.nWaveInLatency,
                cfg.nWaveInLatency + 1000 * percentile(placement, 0.5));
    std::printf("                     frames %d, %.2f %% interpolated; input %.0f samples per "
                "second of wall time\n",
                frames, 100.0 * interpolated / std::max(1, frames),
                double(pos1 - pos0) / std::max(1e-9, wall));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    double seconds = 10.0;
    std::vector<int> buffers;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--seconds" && i + 1 < args.size())
            seconds = args[++i].toDouble();
        else
            buffers.push_back(args[i].toInt());
    }
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("no PulseAudio test server: run through bench/run_sound_bench.sh\n");
        return 1;
    }
    const CSoundConfig defaults;
    if (buffers.empty())
        buffers = {defaults.nWaveInBufferMs, 10, 20, 30, 40, 200};

    CSoundThreads::setMidiWorkerFactory(&fakeMidi);
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    kernel.getSoundConfig()->sWaveInDevice = QStringLiteral("nullsink.monitor");
    if (!kernel.init()) {
        std::printf("kernel does not start: %s\n", qPrintable(kernel.getLastError()));
        return 1;
    }
    std::printf("Whole road of a live recording, %.0f s per buffer; the default input buffer "
                "is %d ms, the default input latency %d ms.\n",
                seconds, defaults.nWaveInBufferMs, defaults.nWaveInLatency);
    for (int b : buffers)
        measure(kernel, b, seconds);
    return 0;
}

// Tempo-changing playback, side by side with Rubber Band's command line on the same voice take
// (a synthetic sung vowel made here, 22050 Hz mono):
// - Google Benchmark: the compute cost of the playback per second of output at tempo 0.5, 1
//   and 2 and in mouse mode (pool and worker driven in one thread, no sleeps);
// - then a real-time session per case: the pool and worker threads against an output that
//   plays in 10 ms periods by the wall clock; it prints the process CPU per second of output
//   (in % of one core), the CPU of the two playback threads without their 1 ms polling, the
//   underruns, the output's peak against the input's and the samples that would clip in
//   16-bit output, and the pitch fidelity of the output (median and 95th percentile cent
//   error of its pitch curve against the input's, at the best alignment), and the same for
//   `rubberband` (R2 and R3 engines) on the same take. The pitch curves come from an
//   independent tracker, Praat (Debian `praat`), when it is installed; otherwise from our
//   own recogniser, which may slip an octave on a weak fundamental.
// The take is played twice: at half full scale, and loud (peak at -0.2 dBFS).
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "sound/CPoolDurSoundSynth.h"
#include "tests/support/fakesoundoutput.h"
#include "tests/support/wavereader.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kTakeSeconds = 3.0;

// --- the voice take ----------------------------------------------------------------------

// Magnitude of a two-pole resonance at f (centre fc, bandwidth bw), 1 at 0 Hz.
double resonance(double f, double fc, double bw)
{
    const double a = fc * fc - f * f;
    return fc * fc / std::sqrt(a * a + bw * bw * f * f);
}

// A sung /a/ of five notes with glides, vibrato, slight jitter and shimmer and breath noise:
// harmonics of the pitch curve up to 5 kHz, shaped by a falling source slope and three
// formants.
CWavePool makeVoiceTake(float peakTo)
{
    const int n = roundToInt(kTakeSeconds * kRate);
    CWavePool wave(n);
    wave.setSampleRate(kRate);
    const double notes[] = {57, 59, 62, 60, 64};
    const double noteDur = kTakeSeconds / 5;
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    double jitter = 0.0, shimmer = 0.0;
    std::vector<double> phase(40, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const int k = std::min(4, int(t / noteDur));
        const double inNote = t - k * noteDur;
        double pitch = notes[k];
        if (k > 0 && inNote < 0.06) // glide from the previous note
            pitch = notes[k - 1]
                    + (notes[k] - notes[k - 1]) * (0.5 - 0.5 * std::cos(M_PI * inNote / 0.06));
        const double vibDepth = std::min(1.0, std::max(0.0, (inNote - 0.15) / 0.2)) * 0.25;
        pitch += vibDepth * std::sin(kTwoPi * 5.5 * t);
        jitter = 0.999 * jitter + 0.001 * noise(gen) * 0.3;
        shimmer = 0.999 * shimmer + 0.001 * noise(gen) * 0.5;
        const double f0 = 440.0 * std::pow(2.0, (pitch + jitter - 69.0) / 12.0);
        const double env = std::min(1.0, t / 0.05) * std::min(1.0, (kTakeSeconds - t) / 0.1)
                           * (1.0 + 0.1 * shimmer)
                           * (0.85 + 0.15 * std::cos(kTwoPi * inNote / noteDur));
        double v = 0.0;
        for (int h = 1; h <= int(phase.size()); ++h) {
            const double f = h * f0;
            phase[size_t(h - 1)] += kTwoPi * f / kRate;
            if (f > 5000.0)
                continue;
            const double gain = std::pow(double(h), -1.0) * resonance(f, 700, 110)
                                * resonance(f, 1220, 120) * resonance(f, 2600, 160) / 12.0;
            v += gain * std::sin(phase[size_t(h - 1)]);
        }
        wave[i] = float(env * v + 0.002 * noise(gen));
    }
    float peak = 0.0f;
    for (float s : wave.getSamples())
        peak = std::max(peak, std::fabs(s));
    for (float& s : wave.getSamples())
        s *= peakTo / peak;
    return wave;
}

const CWavePool& voiceTake(bool loud = false)
{
    static const CWavePool take = makeVoiceTake(0.5f);
    static const CWavePool loudTake = makeVoiceTake(0.977f);
    return loud ? loudTake : take;
}

// --- WAV files for the peer ------------------------------------------------------------

bool writeWav(const QString& path, const std::vector<float>& x)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = quint32(x.size() * 2);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + bytes);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
      << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << bytes;
    for (float v : x)
        s << qint16(std::clamp(roundToInt(v * 32767.0), -32767, 32767));
    return s.status() == QDataStream::Ok;
}

bool readWav(const QString& path, std::vector<float>& x)
{
    CWaveSamples wave;
    QString error;
    if (!readWaveSamples(path, wave, error))
        return false;
    x = std::move(wave.samples);
    return true;
}

// --- measurements ------------------------------------------------------------------------

double processCpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// CPU seconds of this process's threads whose name starts with the prefix (Qt names a
// thread after its QThread class; Linux keeps 15 characters).
double threadCpuSeconds(const QByteArray& prefix)
{
    const double ticks = double(sysconf(_SC_CLK_TCK));
    double sum = 0.0;
    QDir tasks("/proc/self/task");
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t) + "/stat");
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray st = f.readAll();
        const int open = st.indexOf('(');
        const int close = st.lastIndexOf(')');
        if (open < 0 || close < open || !st.mid(open + 1, close - open - 1).startsWith(prefix))
            continue;
        const QList<QByteArray> fields = st.mid(close + 2).split(' ');
        if (fields.size() > 12)
            sum += (fields[11].toDouble() + fields[12].toDouble()) / ticks;
    }
    return sum;
}

// CPU of a thread that does nothing but sleep 1 ms at a time, in % of one core: the floor of
// the worker's polling on this machine.
double sleepLoopCpuPercent(double seconds)
{
    double cpu = 0.0;
    std::thread t([&] {
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        const auto t0 = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()
               < seconds)
            QThread::msleep(1);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        cpu = double(b.tv_sec - a.tv_sec) + 1e-9 * double(b.tv_nsec - a.tv_nsec);
    });
    t.join();
    return 100.0 * cpu / seconds;
}

double loadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1.0;
}

struct PitchFrame
{
    double level;
    double pitch;
};

std::vector<PitchFrame> pitchCurve(const std::vector<float>& x)
{
    static CPitchRecog recog;
    if (!recog.isInit())
        recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 40, 84);
    CWavePool pool(int(x.size()));
    pool.setSampleRate(kRate);
    std::copy(x.begin(), x.end(), pool.getSamples().begin());
    std::vector<PitchFrame> out;
    for (int s = 0; s + recog.getWaveSize() <= int(x.size()); s += kRate / 100) {
        PitchFrame f{0, 0};
        double toneLevel = 0;
        recog.analyze(pool, s, f.level, toneLevel, f.pitch, 0);
        out.push_back(f);
    }
    return out;
}

// The pitch curve by Praat's autocorrelation tracker (10 ms steps, 75..800 Hz): frames on a
// 10 ms raster from 0, level 1 where Praat finds a pitch and 0 elsewhere. Empty when Praat
// is missing or fails.
std::vector<PitchFrame> praatCurve(const QString& dir, const std::vector<float>& x)
{
    static int calls = 0;
    const QString script = dir + "/track.praat";
    if (!QFile::exists(script)) {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("form Track\n  sentence In\n  sentence Out\nendform\n"
                "Read from file: in$\n"
                "To Pitch: 0.01, 75, 800\n"
                "n = Get number of frames\n"
                "t1 = Get time from frame number: 1\n"
                "text$ = fixed$(t1, 6) + newline$\n"
                "for i to n\n"
                "  f = Get value in frame: i, \"Hertz\"\n"
                "  text$ = text$ + fixed$(f, 4) + newline$\n"
                "endfor\n"
                "writeFile: out$, text$\n");
    }
    const QString wav = dir + QString("/praat%1.wav").arg(calls);
    const QString txt = dir + QString("/praat%1.txt").arg(calls++);
    if (!writeWav(wav, x))
        return {};
    QProcess p;
    p.start("praat", {"--run", script, wav, txt});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QFile f(txt);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    if (lines.size() < 2)
        return {};
    // Praat's frame i stands for t1 + i / 100 s: onto the raster from 0, between two voiced
    // frames by interpolation.
    const double t1 = lines[0].toDouble();
    std::vector<PitchFrame> praat;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        bool ok = false;
        const double hz = lines[i].toDouble(&ok);
        praat.push_back(ok && hz > 0 ? PitchFrame{1.0, 69.0 + 12.0 * std::log2(hz / 440.0)}
                                     : PitchFrame{0, 0});
    }
    std::vector<PitchFrame> out;
    for (int k = 0;; ++k) {
        const double x = k - t1 * 100.0;
        const int i = int(std::floor(x));
        if (i + 1 >= int(praat.size()))
            break;
        if (i < 0 || praat[size_t(i)].level == 0 || praat[size_t(i + 1)].level == 0) {
            out.push_back({0, 0});
            continue;
        }
        const double f = x - i;
        out.push_back({1.0, (1 - f) * praat[size_t(i)].pitch + f * praat[size_t(i + 1)].pitch});
    }
    return out;
}

struct Fidelity
{
    double median = -1;
    double p95 = -1;
    int frames = 0;
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Cent errors of the output's curve against the input's, output frame j standing for input
// time (j / 100 - lag) x tempo; the lag (latency of the player) that gives the smallest median
// is searched in 5 ms steps. Frames count where both are loud enough to carry a pitch.
Fidelity fidelity(const std::vector<PitchFrame>& in, const std::vector<PitchFrame>& out,
                  double tempo)
{
    double inPeak = 0, outPeak = 0;
    for (const auto& f : in)
        inPeak = std::max(inPeak, f.level);
    for (const auto& f : out)
        outPeak = std::max(outPeak, f.level);
    auto errorsAt = [&](double lag) {
        std::vector<double> e;
        for (size_t j = 0; j < out.size(); ++j) {
            const double ti = (j / 100.0 - lag) * tempo * 100.0;
            const int i = int(std::floor(ti));
            if (i < 0 || i + 1 >= int(in.size()) || out[j].level < 0.3 * outPeak)
                continue;
            const PitchFrame& a = in[size_t(i)];
            const PitchFrame& b = in[size_t(i + 1)];
            if (a.level < 0.3 * inPeak || b.level < 0.3 * inPeak)
                continue;
            const double ref = a.pitch + (b.pitch - a.pitch) * (ti - i);
            e.push_back(100.0 * std::fabs(out[j].pitch - ref));
        }
        return e;
    };
    Fidelity best;
    double bestMedian = 1e9;
    for (double lag = -0.5; lag <= 0.8; lag += 0.005) {
        const std::vector<double> e = errorsAt(lag);
        if (e.size() < 50)
            continue;
        const double m = percentile(e, 0.5);
        if (m < bestMedian) {
            bestMedian = m;
            best = {m, percentile(e, 0.95), int(e.size())};
        }
    }
    return best;
}

// --- the compute benchmark ---------------------------------------------------------------

std::atomic<double> s_benchNow{1000.0};
double benchNow()
{
    return s_benchNow.load();
}

// Mouse mode: the position swings over the take and rests now and then, a request every
// 20 ms as mouse moves arrive.
int mousePos(double t)
{
    const int n = voiceTake().getSize();
    const double swing = std::sin(kTwoPi * 0.35 * t);
    const double rest = std::fmod(t, 1.0) < 0.3 ? 0.0 : 1.0; // holds 0.3 s of every second
    return std::clamp(int(n * (0.5 + 0.4 * swing * rest)), 0, n - 1);
}

// range(0): tempo x 100, 0 for mouse mode.
void BM_DurPlayback_Compute(benchmark::State& state)
{
    const double tempo = state.range(0) / 100.0;
    const CWavePool& take = voiceTake();
    setElapsedSecondsSource(benchNow);
    CFakeSoundOutput out(kRate, 0.2);
    const int id = out.addProducer();
    CPoolDurSoundSynth pool;
    pool.setManualDrive(true);
    pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, 0, take.getSize() - 1, false, true, false, &take,
              nullptr, nullptr, nullptr, 0.05);
    constexpr double step = 0.005;
    double t = 0.0;
    if (tempo > 0)
        pool.play(0, tempo, 0, take.getSize(), s_benchNow, 0.0, 0.0); // loops over the take
    double outputSeconds = 0.0;
    for (auto _ : state) {
        if (tempo == 0 && std::fmod(t, 0.02) < step / 2)
            pool.queuePos(mousePos(t), s_benchNow, false);
        pool.drivePass();
        out.consume(roundToInt(kRate * step));
        s_benchNow = s_benchNow + step;
        t += step;
        outputSeconds += step;
    }
    pool.stop();
    setElapsedSecondsSource(nullptr);
    state.counters["output_s"] = outputSeconds;
    state.counters["cpu_per_output_s"] = benchmark::Counter(
        outputSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DurPlayback_Compute)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// --- the real-time session ---------------------------------------------------------------

struct Session
{
    double outputSeconds = 0;
    double cpuSeconds = 0;
    qint64 underrunSamples = 0;
    double startSeconds = -1; // from play to the producer's first block
    double poolCpuSeconds = 0;
    double workerCpuSeconds = 0;
    double load = 0;
    std::vector<float> output;
};

// Plays the take at the tempo (0: mouse mode for mouseSeconds) through the threads against an
// output that the wall clock drains in 10 ms periods.
Session runRealTime(double tempo, double mouseSeconds, bool loud = false)
{
    const CWavePool& take = voiceTake(loud);
    CFakeSoundOutput out(kRate, 0.2);
    const int id = out.addProducer();
    CPoolDurSoundSynth pool;
    pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, 0, take.getSize() - 1, false, true, false, &take,
              nullptr, nullptr, nullptr, 0.05);
    bool finished = false;
    QObject receiver; // lives in this thread, so the report arrives queued
    QObject::connect(&pool, &CPoolDurSoundSynth::si_finished, &receiver, [&] { finished = true; });

    double startSeconds = -1;
    std::atomic<bool> draining{true};
    const auto start = std::chrono::steady_clock::now();
    std::thread device([&] {
        qint64 taken = 0;
        auto next = start;
        while (draining) {
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const qint64 due = qint64(s * kRate);
            out.consume(due - taken);
            taken = due;
        }
    });

    const double cpu0 = processCpuSeconds(RUSAGE_SELF);
    const double t0 = elapsedSeconds();
    if (tempo > 0) {
        pool.play(0, tempo, 0, -1, t0, 0.0, 0.0);
        // si_finished reaches us queued through this thread's event loop.
        while (!finished && elapsedSeconds() - t0 < kTakeSeconds / tempo + 2.0) {
            if (startSeconds < 0 && out.isActive(id))
                startSeconds = elapsedSeconds() - t0;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        waitProcessEvents(0.3); // the last frames leave the output buffer
    } else {
        while (elapsedSeconds() - t0 < mouseSeconds) {
            pool.queuePos(mousePos(elapsedSeconds() - t0), elapsedSeconds(), false);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    Session r;
    // The two threads live for this session only.
    r.poolCpuSeconds = threadCpuSeconds("CPoolDurSoundSy");
    r.workerCpuSeconds = threadCpuSeconds("CDurSoundSynth");
    r.load = loadAverage();
    pool.stop();
    r.cpuSeconds = processCpuSeconds(RUSAGE_SELF) - cpu0;
    draining = false;
    device.join();
    r.outputSeconds = elapsedSeconds() - t0;
    r.underrunSamples = out.getUnderrun();
    r.startSeconds = startSeconds;
    r.output = out.samples(0, 0, out.getPlayPos());
    return r;
}

struct PeerRun
{
    bool ok = false;
    double cpuSeconds = 0;
    std::vector<float> output;
};

PeerRun runRubberBand(const QString& dir, const QString& in, const QString& engine, double tempo)
{
    PeerRun r;
    const QString outFile = dir + QString("/rb%1%2.wav").arg(engine).arg(tempo);
    const double cpu0 = processCpuSeconds(RUSAGE_CHILDREN);
    QProcess p;
    p.start("rubberband", {"-q", engine, "--time", QString::number(1.0 / tempo), in, outFile});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return r;
    r.cpuSeconds = processCpuSeconds(RUSAGE_CHILDREN) - cpu0;
    r.ok = readWav(outFile, r.output);
    return r;
}

struct Peak
{
    double db = -200; // dBFS of the largest magnitude
    int clipped = 0;  // samples at or beyond full scale
};

Peak peakOf(const std::vector<float>& x)
{
    Peak p;
    float m = 0.0f;
    for (float v : x) {
        m = std::max(m, std::fabs(v));
        p.clipped += std::fabs(v) >= 1.0f ? 1 : 0;
    }
    p.db = m > 0 ? 20.0 * std::log10(m) : -200;
    return p;
}

void printComparison()
{
    QTemporaryDir dir;
    const bool haveDir = dir.isValid();
    const bool havePeer = !QStandardPaths::findExecutable("rubberband").isEmpty();
    const bool praat = haveDir && !QStandardPaths::findExecutable("praat").isEmpty();
    auto curve = [&](const std::vector<float>& x) {
        return praat ? praatCurve(dir.path(), x) : pitchCurve(x);
    };
    const double floorPct = sleepLoopCpuPercent(2.0);
    std::printf("\nVoice take: %.1f s sung vowel, 22050 Hz mono. CPU in %% of one core per second "
                "of output.\nPitch curves by %s.\n",
                kTakeSeconds,
                praat ? "Praat (To Pitch, 10 ms, 75-800 Hz)"
                      : "our recogniser (praat not found: octave slips possible)");
    std::printf("%-24s %6s %7s %7s %7s %8s %8s %8s %7s %8s %7s %6s %5s\n", "case", "out_s", "cpu_%",
                "thr_%", "work_%", "underrun", "median_c", "p95_c", "start_ms", "peak_dB", "in_dB",
                "clips", "load");
    for (bool loud : {false, true}) {
        const CWavePool& take = voiceTake(loud);
        const std::vector<PitchFrame> inCurve = curve(take.getSamples());
        const Peak inPeak = peakOf(take.getSamples());
        const QString inFile = dir.path() + (loud ? "/loud.wav" : "/take.wav");
        const bool haveTake = haveDir && writeWav(inFile, take.getSamples());
        for (double tempo : {0.5, 1.0, 2.0}) {
            if (loud && tempo != 0.5)
                continue;
            const Session s = runRealTime(tempo, 0, loud);
            const Fidelity f = fidelity(inCurve, curve(s.output), tempo);
            const Peak peak = peakOf(s.output);
            // The two threads, and their own work: their CPU without the 1 ms polling floor.
            const double threads =
                100.0 * (s.poolCpuSeconds + s.workerCpuSeconds) / s.outputSeconds;
            const double work = threads - 2 * floorPct;
            char name[64];
            std::snprintf(name, sizeof name, "ours%s tempo %.1f", loud ? " loud" : "", tempo);
            std::printf("%-24s %6.2f %7.2f %7.2f %7.2f %8lld %8.2f %8.2f %8.1f %7.2f %8.2f %6d "
                        "%5.1f\n",
                        name, s.outputSeconds, 100.0 * s.cpuSeconds / s.outputSeconds, threads,
                        std::max(0.0, work), (long long)s.underrunSamples, f.median, f.p95,
                        1000.0 * s.startSeconds, peak.db, inPeak.db, peak.clipped, s.load);
            std::fflush(stdout);
            if (!haveTake || !havePeer) {
                std::printf("%-24s (rubberband not found or no temporary folder)\n", "rubberband");
                continue;
            }
            for (const QString& engine : {QString("-2"), QString("-3")}) {
                const PeerRun p = runRubberBand(dir.path(), inFile, engine, tempo);
                std::snprintf(name, sizeof name, "rubberband%s %s %.1f", loud ? " loud" : "",
                              engine == "-2" ? "R2" : "R3", tempo);
                if (!p.ok) {
                    std::printf("%-24s failed\n", name);
                    continue;
                }
                const double outS = double(p.output.size()) / kRate;
                const Fidelity pf = fidelity(inCurve, curve(p.output), tempo);
                const Peak pp = peakOf(p.output);
                std::printf("%-24s %6.2f %7.2f %7s %7s %8s %8.2f %8.2f %8s %7.2f %8.2f %6d\n", name,
                            outS, 100.0 * p.cpuSeconds / outS, "-", "-", "-", pf.median, pf.p95,
                            "-", pp.db, inPeak.db, pp.clipped);
            }
            std::fflush(stdout);
        }
    }
    const Session m = runRealTime(0.0, 3.0);
    const double mouseThreads = 100.0 * (m.poolCpuSeconds + m.workerCpuSeconds) / m.outputSeconds;
    std::printf("%-24s %6.2f %7.2f %7.2f %7.2f %8lld\n", "ours mouse mode", m.outputSeconds,
                100.0 * m.cpuSeconds / m.outputSeconds, mouseThreads,
                std::max(0.0, mouseThreads - 2 * floorPct), (long long)m.underrunSamples);
    std::printf("A thread that only sleeps 1 ms at a time: %.2f %% of one core (load %.1f).\n",
                floorPct, loadAverage());
    std::printf("cpu_%% is the whole process during the session (pool, worker, the output's\n"
                "10 ms drain and the waiting main thread); thr_%% is the pool and worker\n"
                "threads, work_%% the same without twice the 1 ms polling floor above; peak_dB and "
                "in_dB are the\n"
                "output's and the input's peaks, clips the output samples at or beyond full\n"
                "scale (rubberband's output is floating point: it may exceed it); load is the\n"
                "system's 1-minute load average. Goal: at most 10 %% of one core at tempo 0.5.\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printComparison();
    return 0;
}

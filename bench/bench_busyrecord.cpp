// A take on a busy computer, through the real sound server (bench/run_busy_bench.sh starts a
// private PulseAudio server: the program plays into the null sink "speakers", its input is
// the monitor of the null sink "mic"). The template is the example "Are You Sleeping (Round)"
// with its count-in; a singer listens to the speakers and comes in on the first click it
// hears, singing the practice voice's target tones into the mic as that click tells. The
// program records the mic through its real threads, with its own General MIDI synth playing.
//
// Before the takes, one take on the quiet machine sets the MIDI output latency as the sound
// set-up's calibration would. Then, for each number of busy loops (processes that spin,
// nice 0, one per loop), a few takes, each row giving:
// - handled: from Record pressed to the return of its handling in the GUI thread;
// - player: from Record pressed to the start the MIDI player reports (it starts late when it
//   is held up);
// - count-in: from Record pressed to the first click heard on the speakers;
// - offset: where the take puts the sung tones against where the singer sang them on the
//   heard template (the first click heard to each tone's onset, measured on the clock,
//   against the same distance on the take's time line): median, the smallest and the
//   largest of the tones;
// - tones: sung tones found in the take / sung; breaks inside tones (the recorded voice
//   falls silent for 5 ms or more where it was sung without a break);
// - the take's rating in stars, and the machine's load average at the end of the take.
//
// The program's sound threads (the synth's render thread among them) ask for real-time
// scheduling; with --normal-priority they do not (as where the system refuses it).
//
//   bench_busyrecord [--takes K] [--normal-priority] [loops ...]
//   (default: 2 takes at 0 4 8 16 loops)
#include "foundation/clock.h"
#include "foundation/realtimeprio.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CRecordRating.h"
#include "kernel/CSoundConfig.h"
#include "kernel/CTempoMap.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "tests/support/practicedoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kChunk = 110; // samples per read or write, 5 ms
constexpr double kTwoPi = 6.283185307179586;
constexpr double kGap = 0.06;   // the singer breathes this long before each next tone
constexpr float kOnset = 0.03f; // a recorded sample this loud is voice

// The singer is no part of the busy computer: its threads ask for real-time scheduling
// whatever the program's threads do.
bool inRealTime()
{
    sched_param param{};
    param.sched_priority = kSoundThreadRtPriority + 1;
    return pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The singer: hears the speakers, and once armed takes the first sound as the count-in's
// first click; then sings the tones (seconds after that click) into the mic.
class Singer
{
public:
    struct Tone
    {
        double start, end; // seconds after the first click
        int pitch;
    };

    bool open(QString& err)
    {
        int error = 0;
        pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(kRate), 1};
        pa_buffer_attr in{};
        in.maxlength = uint32_t(-1);
        in.fragsize = uint32_t(2 * kChunk);
        m_ears = pa_simple_new(nullptr, "bench_busyrecord", PA_STREAM_RECORD, "speakers.monitor",
                               "ears", &spec, nullptr, &in, &error);
        // A tenth of a second ahead: the voice must not break up while the stream's client
        // thread, which is no real-time thread, waits behind the busy loops. (The onsets are
        // timed with the stream's latency, so the buffer does not move them.)
        pa_buffer_attr out{};
        out.maxlength = uint32_t(-1);
        out.tlength = uint32_t(2 * kRate * 0.1);
        out.prebuf = uint32_t(-1);
        out.minreq = uint32_t(2 * kChunk);
        out.fragsize = uint32_t(-1);
        if (m_ears)
            m_voice = pa_simple_new(nullptr, "bench_busyrecord", PA_STREAM_PLAYBACK, "mic", "voice",
                                    &spec, nullptr, &out, &error);
        if (!m_ears || !m_voice) {
            err = QString::fromUtf8(pa_strerror(error));
            return false;
        }
        m_listen = std::thread([this] { listen(); });
        m_sing = std::thread([this] { sing(); });
        return true;
    }
    void close()
    {
        m_stop = true;
        if (m_listen.joinable())
            m_listen.join();
        if (m_sing.joinable())
            m_sing.join();
        if (m_ears)
            pa_simple_free(m_ears);
        if (m_voice)
            pa_simple_free(m_voice);
        m_ears = m_voice = nullptr;
    }
    // Listens for the first click from now on, and sings the tones after it.
    void arm(const std::vector<Tone>& tones)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tones = tones;
        m_sungAt.assign(tones.size(), 0.0);
        m_firstClick = 0.0;
        m_armed = true;
    }
    double firstClick()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_firstClick;
    }
    // The clock times at which the tones' first samples reached the mic (0: not sung).
    std::vector<double> sungAt()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sungAt;
    }
    // Whether the singer hears in real time (else its own timing suffers from the load).
    bool isRealTime() const { return m_realtime; }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
    }

private:
    void listen()
    {
        m_realtime = inRealTime();
        std::vector<qint16> chunk(kChunk);
        int error = 0;
        while (!m_stop) {
            if (pa_simple_read(m_ears, chunk.data(), chunk.size() * 2, &error) < 0)
                return;
            const double latency = double(pa_simple_get_latency(m_ears, &error)) * 1e-6;
            const double now = elapsedSeconds();
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_armed || m_firstClick > 0.0)
                continue;
            for (int i = 0; i < kChunk; ++i)
                if (std::abs(chunk[size_t(i)]) > 600) {
                    m_firstClick = now - latency - double(kChunk - i) / kRate;
                    break;
                }
        }
    }
    void sing()
    {
        inRealTime();
        std::vector<qint16> chunk(kChunk);
        int error = 0;
        double phase = 0.0;
        // The clock at which the next sample written is heard in the mic.
        double nextAt = elapsedSeconds();
        int sounding = -1;
        while (!m_stop) {
            std::vector<std::pair<int, int>> onsets; // tone, sample in the chunk
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                for (int i = 0; i < kChunk; ++i) {
                    const double t = nextAt + double(i) / kRate - m_firstClick;
                    int tone = -1;
                    if (m_armed && m_firstClick > 0.0)
                        for (size_t k = 0; k < m_tones.size(); ++k)
                            if (t >= m_tones[k].start && t < m_tones[k].end - kGap)
                                tone = int(k);
                    double v = 0.0;
                    if (tone >= 0) {
                        if (tone != sounding)
                            onsets.emplace_back(tone, i);
                        const double f =
                            440.0 * std::pow(2.0, (m_tones[size_t(tone)].pitch - 69) / 12.0);
                        phase += kTwoPi * f / kRate;
                        v = 0.3 * std::sin(phase) + 0.1 * std::sin(2.0 * phase);
                    } else {
                        phase = 0.0;
                    }
                    sounding = tone;
                    chunk[size_t(i)] = qint16(std::lround(v * 32767.0));
                }
            }
            if (pa_simple_write(m_voice, chunk.data(), chunk.size() * 2, &error) < 0)
                return;
            // The last sample written is heard after the stream's latency.
            const double latency = double(pa_simple_get_latency(m_voice, &error)) * 1e-6;
            const double now = elapsedSeconds();
            nextAt = now + latency;
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [tone, i] : onsets)
                if (size_t(tone) < m_sungAt.size() && m_sungAt[size_t(tone)] == 0.0)
                    m_sungAt[size_t(tone)] = nextAt - double(kChunk - i) / kRate;
        }
    }

    pa_simple* m_ears = nullptr;
    pa_simple* m_voice = nullptr;
    std::thread m_listen;
    std::thread m_sing;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::atomic<bool> m_realtime{false};
    bool m_armed = false;
    double m_firstClick = 0.0;
    std::vector<Tone> m_tones;
    std::vector<double> m_sungAt;
};

// Processes that spin at nice 0, one per loop.
class BusyLoops
{
public:
    explicit BusyLoops(int n)
    {
        for (int i = 0; i < n; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (volatile unsigned long k = 0;; k = k + 1) {
                }
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyLoops()
    {
        for (pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> m_pids;
};

struct TakeResult
{
    bool ok = false;
    double countIn = 0.0;        // press to the first click heard
    double returned = 0.0;       // press to the return of the press's handling
    double played = 0.0;         // press to when the player says it started
    std::vector<double> offsets; // per tone found
    int sung = 0, found = 0, breaks = 0;
    double stars = -1.0;
};

// The piece time of the count-in's first click for a take from the cursor.
double firstClickPos(const CSongDoc& d, double cursor)
{
    const CSoundSettings& sound = d.getSoundSett();
    const double beat = double(sound.metrNum) / sound.metrDenom;
    const double shift = d.getNoteSett().getBarShift().toDouble();
    const CTempoMap& tempo = d.getTempoMap();
    const double k = std::ceil((tempo.getRhythmT(cursor) - shift) / beat - 1e-9);
    return tempo.getSecs(k * beat + shift);
}

TakeResult recordTake(CKernel& kernel, Singer& singer)
{
    TakeResult r;
    CSongDoc& d = *kernel.getSongDoc();
    kernel.setPlayCursorPos(0.0);
    const double click = firstClickPos(d, 0.0);
    std::vector<Singer::Tone> tones;
    for (int i = 0; i < d.getSpToneCount(); ++i)
        tones.push_back({d.getSpToneStarts()[size_t(i)] - click,
                         d.getSpToneEnds()[size_t(i)] - click, d.getSpTonePitches()[size_t(i)]});
    singer.arm(tones);
    const double press = elapsedSeconds();
    if (!kernel.setSoundState(CKernel::soundRec)) {
        std::printf("recording does not start: %s\n", qPrintable(kernel.getLastError()));
        singer.disarm();
        return r;
    }
    r.returned = elapsedSeconds() - press;
    const CSoundManager& mgr = *kernel.getSoundManager();
    const double until = press + d.getDuration(CSongDoc::modeSpec) + 5.0;
    while (kernel.getSoundState() == CKernel::soundRec && elapsedSeconds() < until) {
        r.played = mgr.getPlayParams().startClock - press;
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    kernel.setSoundState(CKernel::soundOff);
    singer.disarm();
    const double heard = singer.firstClick();
    const std::vector<double> sungAt = singer.sungAt();
    if (heard <= 0.0) {
        std::printf("no count-in heard\n");
        return r;
    }
    r.ok = true;
    r.countIn = heard - press;

    // The voice's onsets in the take: loud after at least kGap / 2 of quiet.
    const CRecording& take = *d.getCurrRec();
    std::vector<double> onsets;
    int quiet = kRate;
    for (int s = 0; s < take.samples.getSize(); ++s) {
        if (std::fabs(take.samples[s]) <= kOnset) {
            ++quiet;
            continue;
        }
        if (quiet >= kRate * kGap / 2)
            onsets.push_back(double(s) / kRate);
        else if (quiet >= kRate / 200)
            ++r.breaks;
        quiet = 0;
    }
    // Each sung tone against the onset nearest to it once the first tones are matched.
    std::vector<double> expected;
    for (double at : sungAt)
        if (at > 0.0)
            expected.push_back(click + (at - heard));
    r.sung = int(expected.size());
    if (expected.empty() || onsets.empty())
        return r;
    const double shift = onsets.front() - expected.front();
    for (double e : expected) {
        double best = 1e9;
        for (double o : onsets)
            if (std::fabs(o - shift - e) < std::fabs(best - shift - e))
                best = o;
        if (std::fabs(best - shift - e) < 0.1)
            r.offsets.push_back(best - e);
    }
    r.found = int(r.offsets.size());
    r.stars = CRecordRating::calcGradeValue(CRecordRating::gradeStars, take.rating.totalError);
    return r;
}

void printRow(const char* label, int loops, const TakeResult& r)
{
    double load[1] = {0.0};
    getloadavg(load, 1);
    if (!r.ok) {
        std::printf("%-12s %5d  (no take)\n", label, loops);
        return;
    }
    const auto [lo, hi] = std::minmax_element(r.offsets.begin(), r.offsets.end());
    std::printf("%-12s %5d %7.0f %7.0f %9.0f %+9.1f %+7.1f %+7.1f %5d/%-3d %6d %6.1f %6.1f\n",
                label, loops, 1000 * r.returned, 1000 * r.played, 1000 * r.countIn,
                1000 * median(r.offsets), r.offsets.empty() ? 0.0 : 1000 * *lo,
                r.offsets.empty() ? 0.0 : 1000 * *hi, r.found, r.sung, r.breaks, r.stars, load[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    int takes = 2;
    bool normalPriority = false;
    std::vector<int> loops;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--takes" && i + 1 < args.size())
            takes = std::max(1, args[++i].toInt());
        else if (args[i] == "--normal-priority")
            normalPriority = true;
        else
            loops.push_back(args[i].toInt());
    }
    if (loops.empty())
        loops = {0, 4, 8, 16};
    setRealtimeSchedulingAllowed(!normalPriority);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("no PulseAudio test server: run through bench/run_busy_bench.sh\n");
        return 1;
    }

    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    CSoundConfig& cfg = *kernel.getSoundConfig();
    cfg.sWaveInDevice = QStringLiteral("mic.monitor");
    if (!kernel.init()) {
        std::printf("kernel does not start: %s\n", qPrintable(kernel.getLastError()));
        return 1;
    }
    QFile example(QStringLiteral(QUORILO_MODULE_DIR "/example/en/Are You Sleeping (Round).mid"));
    QString err;
    if (!example.open(QIODevice::ReadOnly)
        || !practicedoc::importTemplate(kernel, example.readAll(), QStringLiteral("Voice 1"),
                                        &err)) {
        std::printf("the example does not load: %s %s\n", qPrintable(example.fileName()),
                    qPrintable(err));
        return 1;
    }
    Singer singer;
    if (!singer.open(err)) {
        std::printf("no PulseAudio test server: %s\n", qPrintable(err));
        return 1;
    }
    kernel.getSoundManager()->syncDocSett();
    QThread::msleep(100);
    if (!singer.isRealTime())
        std::printf("(the singer does not get real-time scheduling: its timing suffers too)\n");
    std::printf("A take of \"Are You Sleeping (Round)\" sung on the heard count-in, %d cores; "
                "the sound threads %s.\n",
                getIdealThreadCount(),
                normalPriority ? "at normal priority" : "ask for real-time scheduling");

    // The quiet machine's take sets the MIDI output latency, as the set-up's calibration.
    const TakeResult calib = recordTake(kernel, singer);
    if (!calib.ok || calib.offsets.empty()) {
        std::printf("the calibration take failed\n");
        singer.close();
        return 1;
    }
    cfg.nMidiOutLatency += int(std::lround(1000 * median(calib.offsets)));
    std::printf("calibration: offset %+.1f ms on the quiet machine, MIDI output latency now "
                "%d ms\n\n",
                1000 * median(calib.offsets), cfg.nMidiOutLatency);
    std::printf("%-12s %5s %7s %7s %9s %9s %7s %7s %9s %6s %6s %6s\n", "", "loops", "handled",
                "player", "count-in", "offset", "min", "max", "tones", "breaks", "stars", "load");
    std::printf("%-12s %5s %7s %7s %9s %9s %7s %7s %9s %6s %6s %6s\n", "", "", "ms", "ms", "ms",
                "ms", "ms", "ms", "", "", "", "");
    for (int n : loops) {
        BusyLoops busy(n);
        QThread::msleep(1000);
        for (int k = 0; k < takes; ++k)
            printRow(k == 0 ? "take" : "", n, recordTake(kernel, singer));
    }
    singer.close();
    return 0;
}

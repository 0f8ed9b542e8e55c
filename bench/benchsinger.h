#pragma once

// The synthetic singer of the sound benchmarks that take a real take through the private
// PulseAudio server (the program plays into the null sink "speakers", its input is the
// monitor of the null sink "mic"): the singer hears the speakers and, once armed, takes the
// first sound as the count-in's first click and sings the given tones after it into the
// mic. With it: busy loops, where a count-in's first click lies in the piece, and where a
// take puts the sung tones against where they were sung on the heard template.
#include "foundation/clock.h"
#include "foundation/realtimeprio.h"
#include "kernel/CRecording.h"
#include "kernel/CSongDoc.h"
#include "kernel/CTempoMap.h"

#include <QString>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace benchsinger {

constexpr int kRate = 22050;
constexpr int kChunk = 110; // samples per read or write, 5 ms
constexpr double kTwoPi = 6.283185307179586;
constexpr double kGap = 0.06;   // the singer breathes this long before each next tone
constexpr float kOnset = 0.03f; // a recorded sample this loud is voice

// The singer is no part of the busy computer: its threads ask for real-time scheduling
// whatever the program's threads do.
inline bool inRealTime()
{
    sched_param param{};
    param.sched_priority = kSoundThreadRtPriority + 1;
    return pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
}

inline double median(std::vector<double> v)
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
    // Listens for the first click from now on (a sound that passed the speakers before is
    // the tail of what played before), and sings the tones after it.
    void arm(const std::vector<Tone>& tones)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tones = tones;
        m_sungAt.assign(tones.size(), 0.0);
        m_firstClick = 0.0;
        m_armedAt = elapsedSeconds();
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
            for (int i = 0; i < kChunk; ++i) {
                const double at = now - latency - double(kChunk - i) / kRate;
                if (std::abs(chunk[size_t(i)]) > 600 && at > m_armedAt) {
                    m_firstClick = at;
                    break;
                }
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
    double m_armedAt = 0.0;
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

// The piece time of the count-in's first click for a take from the cursor.
inline double firstClickPos(const CSongDoc& d, double cursor)
{
    const CSoundSettings& sound = d.getSoundSett();
    const double beat = double(sound.metrNum) / sound.metrDenom;
    const double shift = d.getNoteSett().getBarShift().toDouble();
    const CTempoMap& tempo = d.getTempoMap();
    const double k = std::ceil((tempo.getRhythmT(cursor) - shift) / beat - 1e-9);
    return tempo.getSecs(k * beat + shift);
}

// The tones of the practice voice from the count-in's first click at the piece time `click`
// on, in seconds after it.
inline std::vector<Singer::Tone> tonesAfter(const CSongDoc& d, double click)
{
    std::vector<Singer::Tone> tones;
    for (int i = 0; i < d.getSpToneCount(); ++i)
        if (d.getSpToneStarts()[size_t(i)] >= click - 1e-9)
            tones.push_back({d.getSpToneStarts()[size_t(i)] - click,
                             d.getSpToneEnds()[size_t(i)] - click,
                             d.getSpTonePitches()[size_t(i)]});
    return tones;
}

// Where the take puts the sung tones: for each tone sung (sungAt, clock times, 0: not sung)
// the take's onset nearest to it against where it was sung on the heard template (the
// first click heard at the clock `heard`, which lies at the piece time `click`); the onsets
// are found in the take's samples (on the piece's time line) from the piece time `from` on,
// where the take began. breaks counts the silences of 5 ms or more inside the voice.
struct Placement
{
    std::vector<double> offsets; // per tone found, s (later in the take: positive)
    int sung = 0;
    int breaks = 0;
};

inline Placement placeTones(const CRecording& take, double from, const std::vector<double>& sungAt,
                            double heard, double click)
{
    Placement r;
    // The voice's onsets in the take: loud after at least kGap / 2 of quiet.
    std::vector<double> onsets;
    int quiet = kRate;
    for (int s = std::max(0, int(std::lround(from * kRate))); s < take.samples.getSize(); ++s) {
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
    return r;
}

} // namespace benchsinger

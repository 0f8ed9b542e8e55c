// The internal General MIDI synth: notes rendered offline and measured with the pitch
// recogniser, and a two-voice template played by the MIDI player thread through the synth
// into a null sink of its own on the PulseAudio server of the test run, recorded back from
// its monitor; and the synth's stream keeping the server's time when its render thread is
// held up, against the sink's clock as the server reports it. The last two fail when no
// sound server is reachable.
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "kernel/CTempoMap.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CMidiSamplePlayer.h"
#include "midi/CMidiSynthPort.h"
#include "midi/CMidiSynthStream.h"
#include "sound/audiodevice.h"

#include "support/audiotest.h"
#include "support/pulseclient.h"
#include "tests/midi/monitorrecording.h"
#include "tests/midi/privatesink.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QSignalSpy>
#include <QtTest>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(CMidiSample)

namespace {

// Waits for the sound server and the render thread, far beyond what a busy machine needs.
constexpr int kSlowMs = 30000;

// The pitch of every voiced frame (every 10 ms) with its time in seconds.
std::vector<std::pair<double, double>> voicedPitches(const CWavePool& pool)
{
    CPitchRecog recog;
    recog.init(pool.getSampleRate(), 0.0, 0.05, 0.01, 440.0, 36, 96);
    std::vector<std::pair<double, double>> frames;
    const int step = pool.getSampleRate() / 100;
    for (int i = 0; i + recog.getWaveSize() <= pool.getSize(); i += step) {
        double level = 0, toneLevel = 0, pitch = 0;
        recog.analyze(pool, i, level, toneLevel, pitch, 0);
        if (level >= 0.02 && pitch > 0)
            frames.push_back({double(i) / pool.getSampleRate() + recog.getAnalyzeOffset(), pitch});
    }
    return frames;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The sink's clock, as the server reports it: a playback stream of the test's own into the
// default sink, filled for longer than a test runs at its start, so that the server takes
// from it exactly as the sink plays, never from an empty stream.
class CSinkClock
{
public:
    bool start(QString* why)
    {
        if (!m_client.start("quorilo-test-clock", why))
            return false;
        constexpr int kFilledSecs = 10;
        const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
        const size_t bytes = kFilledSecs * pa_bytes_per_second(&spec);
        m_stream = m_client.locked([&] {
            pa_stream* s = pa_stream_new(m_client.context(), "quorilo-test-clock", &spec, nullptr);
            pa_buffer_attr attr{};
            attr.maxlength = uint32_t(-1);
            attr.tlength = uint32_t(bytes);
            attr.prebuf = 0;
            attr.minreq = uint32_t(-1);
            attr.fragsize = uint32_t(-1);
            if (s
                && pa_stream_connect_playback(s, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr,
                                              nullptr)
                       != 0) {
                pa_stream_unref(s);
                s = nullptr;
            }
            return s;
        });
        if (!m_stream) {
            *why = "the clock's stream does not open";
            return false;
        }
        if (!m_client.waitUntil(
                [this] {
                    const pa_stream_state_t state = pa_stream_get_state(m_stream);
                    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
                },
                "the clock's stream", why))
            return false;
        const std::vector<char> silence(bytes, 0);
        const bool filled = m_client.locked([&] {
            return pa_stream_get_state(m_stream) == PA_STREAM_READY
                   && pa_stream_write(m_stream, silence.data(), silence.size(), nullptr, 0,
                                      PA_SEEK_RELATIVE)
                          == 0;
        });
        if (!filled)
            *why = "the clock's stream takes no sound";
        return filled;
    }
    ~CSinkClock()
    {
        if (m_stream)
            m_client.locked([this] {
                pa_stream_disconnect(m_stream);
                pa_stream_unref(m_stream);
            });
    }

    // The seconds that the sink has played of the clock's stream; -1 without an answer.
    double seconds()
    {
        QString why;
        if (!m_client.run(
                [this] { return pa_stream_update_timing_info(m_stream, nullptr, nullptr); },
                "the clock's position", &why))
            return -1.0;
        return m_client.locked([this] {
            const pa_timing_info* info = pa_stream_get_timing_info(m_stream);
            return info && !info->read_index_corrupt
                       ? double(info->read_index)
                             / double(pa_bytes_per_second(pa_stream_get_sample_spec(m_stream)))
                       : -1.0;
        });
    }

private:
    CPulseClient m_client;
    pa_stream* m_stream = nullptr;
};

CMidiSample note(int program, int pitch)
{
    CMidiSample s;
    s.program = quint8(program);
    s.notes = {{quint8(pitch), 100, 1}};
    return s;
}

} // namespace

class TestMidiSynth : public QObject
{
    Q_OBJECT

public:
    TestMidiSynth() { audiotest::endAsTheProgram(); }

private slots:
    void offlineNotes_data();
    void offlineNotes();
    void reopenedPortTakesTheLoadedSynth();
    void templateThroughNullSink();
    void streamKeepsTheServersTime();
};

void TestMidiSynth::offlineNotes_data()
{
    QTest::addColumn<CMidiSample>("state");
    QTest::addColumn<double>("pitch");
    QTest::newRow("flute") << note(73, 72) << 72.0;
    QTest::newRow("organ") << note(19, 55) << 55.0;
    QTest::newRow("choir") << note(52, 64) << 64.0;
    CMidiSample tuned = note(73, 69);
    tuned.tuning = 0.5f;
    QTest::newRow("tuned up a quarter tone") << tuned << 69.5;
    CMidiSample bent = note(73, 69);
    bent.bendRange = 4;
    bent.pitchBend = 8192 - 2048; // a quarter of the range down
    QTest::newRow("bent down a semitone") << bent << 68.0;
}

void TestMidiSynth::offlineNotes()
{
    QFETCH(CMidiSample, state);
    QFETCH(double, pitch);
    // One synth for all rows (loading the SoundFont takes a while); every row starts by
    // sending the default state of all channels, all sound off first.
    static CMidiOut out;
    if (!out.isOpen()) {
        CMidiOut::setInternalSynthSound(false);
        QVERIFY2(out.open(), qPrintable(out.getErrorText()));
    }
    CMidiSynthPort* synth = out.getSynthPort();
    QVERIFY(synth);
    CMidiSamplePlayer player;
    player.setOutput(&out);
    player.sendSample(-1);
    player.setCurrSample(0, state);

    const int rate = synth->getSampleRate();
    std::vector<float> left, right;
    synth->render(rate, left, right);
    CWavePool pool(int(left.size()));
    pool.setSampleRate(rate);
    for (size_t i = 0; i < left.size(); ++i)
        pool[int(i)] = 0.5f * (left[i] + right[i]) * 4.0f;
    std::vector<double> pitches;
    for (const auto& f : voicedPitches(pool))
        if (f.first > 0.2 && f.first < 0.9)
            pitches.push_back(f.second);
    QVERIFY2(pitches.size() > 40, qPrintable(QString::number(pitches.size())));
    const double measured = median(pitches);
    QVERIFY2(std::fabs(measured - pitch) < 0.15,
             qPrintable(QString("%1 instead of %2").arg(measured).arg(pitch)));

    // Released, the synth falls silent (but for a faint reverberation).
    float sounding = 0.0f;
    for (float x : left)
        sounding = std::max(sounding, std::fabs(x));
    player.setCurrSample(0, CMidiSample());
    synth->render(2 * rate, left, right);
    float peak = 0.0f;
    for (size_t i = left.size() * 3 / 4; i < left.size(); ++i)
        peak = std::max(peak, std::fabs(left[i]));
    QVERIFY2(peak < 0.05f * sounding, qPrintable(QString("%1 of %2").arg(peak).arg(sounding)));
}

// The program's MIDI output closes for the sound set-up and opens again at its end: a port
// that opens after another closed takes over the closed one's synth, SoundFont loaded
// (loading it takes well over a second), and starts as a new synth would, silent and in the
// default state. A port with another SoundFont loads it.
void TestMidiSynth::reopenedPortTakesTheLoadedSynth()
{
    const auto peak = [](const std::vector<float>& v) {
        float p = 0.0f;
        for (float x : v)
            p = std::max(p, std::fabs(x));
        return p;
    };
    QString err;
    std::vector<float> left, right;
    {
        CMidiSynthPort first;
        QVERIFY2(first.open(false, &err), qPrintable(err));
        first.sendMessage({0xC0, 19});      // an organ on channel 0,
        first.sendMessage({0xB0, 7, 30});   // quiet,
        first.sendMessage({0x90, 60, 100}); // with a note held when the port closes
        first.render(first.getSampleRate() / 4, left, right);
        QVERIFY(peak(left) > 0.001f);
    }
    const int loads = CMidiSynthPort::getSoundFontLoads();
    CMidiSynthPort second;
    QVERIFY2(second.open(false, &err), qPrintable(err));
    QCOMPARE(CMidiSynthPort::getSoundFontLoads(), loads);
    const int rate = second.getSampleRate();
    second.render(rate / 2, left, right);
    QVERIFY2(peak(left) < 1e-4f, qPrintable(QString::number(peak(left))));
    // The default piano at full channel volume, as from a synth just loaded.
    CMidiSynthPort fresh;
    const auto restore = qScopeGuard([] { CMidiSynthPort::setSoundFontPath(QString()); });
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.sf2"));
    QVERIFY(QFile::link(CMidiSynthPort::getSoundFontPath(), other));
    CMidiSynthPort::setSoundFontPath(other);
    QVERIFY2(fresh.open(false, &err), qPrintable(err));
    QCOMPARE(CMidiSynthPort::getSoundFontLoads(), loads + 1);
    std::vector<float> freshLeft, freshRight;
    fresh.render(rate / 2, freshLeft, freshRight); // both at the same time since their start
    for (CMidiSynthPort* port : {&second, &fresh})
        port->sendMessage({0x90, 60, 100});
    second.render(rate / 2, left, right);
    fresh.render(rate / 2, freshLeft, freshRight);
    // (The chorus and the reverberation run on since each synth's start: the two are
    // alike, not equal.)
    const float ratio = peak(left) / peak(freshLeft);
    QVERIFY2(peak(freshLeft) > 0.01f && ratio > 0.9f && ratio < 1.1f,
             qPrintable(QStringLiteral("%1 against %2").arg(peak(left)).arg(peak(freshLeft))));

    // The MIDI player on the internal synth with its sound, stopped for the set-up and
    // started again at its end.
    CMidiSynthPort::setSoundFontPath(QString());
    CMidiOut::setInternalSynthSound(true);
    CAsyncMidiSamplePlayer player;
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));
    player.stop();
    const int playerLoads = CMidiSynthPort::getSoundFontLoads();
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));
    QCOMPARE(CMidiSynthPort::getSoundFontLoads(), playerLoads);
    player.stop();
}

void TestMidiSynth::templateThroughNullSink()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    // A sink of our own: other tests play into the shared one at the same time.
    CPrivateNullSink sink;
    const QAudioDeviceInfo monitor = sink.monitor();
    QVERIFY2(!monitor.isNull(), qPrintable(sink.error()));
    const int rate = 22050;
    const QAudioFormat format = pcm16Format(1, rate);
    QAudioInput input(monitor, format);
    QByteArray recorded;
    QIODevice* in = input.start();
    QVERIFY2(in, "recording from the monitor does not start");
    connect(in, &QIODevice::readyRead, this, [&] { recorded += in->readAll(); });

    // The internal synth is the first port, so an empty name plays through it.
    CMidiOut::setInternalSynthSound(true);
    CAsyncMidiSamplePlayer player;
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));
    QSignalSpy finished(&player, &CAsyncMidiSamplePlayer::si_finished);

    // Two voices one after the other at 2 s per whole note: a flute on G4 for 1 s, then a
    // choir on C5 for 1 s, after half a second of silence.
    CTempoMap tempo;
    CMidiSampleMap flute, choir;
    CMidiSample silentFlute, silentChoir;
    silentFlute.program = 73;
    silentChoir.program = 52;
    flute.addSample(0.0, silentFlute);
    flute.addSample(0.25, note(73, 67));
    flute.addSample(0.75, silentFlute);
    choir.addSample(0.0, silentChoir);
    choir.addSample(0.75, note(52, 72));
    choir.addSample(1.25, silentChoir);
    const double t0 = elapsedSeconds();
    player.startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0, 1}, {&flute, &choir}, t0, 0.0, 0.0, 0,
                         0.05);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kHangGuardMs);
    monitorrecording::recordOn(recorded, 1, rate, 0.8); // the release and the device buffers
    player.stopPlayAuto();
    player.stop();
    recorded += in->readAll();
    input.stop();

    const int n = recorded.size() / 2;
    CWavePool back(n);
    back.setSampleRate(rate);
    const qint16* s = reinterpret_cast<const qint16*>(recorded.constData());
    for (int i = 0; i < n; ++i)
        back[i] = s[i] / 32768.0f * 4.0f;
    // The recording starts before the player: find each tone by its pitch, and check that
    // both come in the template's order. (A busy machine makes the sound server drop
    // blocks, so only a part of each second is asked for, and no exact timing.)
    std::vector<double> first, second, firstTimes, secondTimes;
    for (const auto& f : voicedPitches(back)) {
        if (std::fabs(f.second - 67.0) < 0.5) {
            first.push_back(f.second);
            firstTimes.push_back(f.first);
        } else if (std::fabs(f.second - 72.0) < 0.5) {
            second.push_back(f.second);
            secondTimes.push_back(f.first);
        }
    }
    QVERIFY2(first.size() > 30 && second.size() > 30,
             qPrintable(QString("%1 and %2 frames").arg(first.size()).arg(second.size())));
    QVERIFY(std::fabs(median(first) - 67.0) < 0.15);
    QVERIFY(std::fabs(median(second) - 72.0) < 0.15);
    QVERIFY(median(firstTimes) < median(secondTimes));
}

void TestMidiSynth::streamKeepsTheServersTime()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    CMidiSynthPort synth;
    QString err;
    QVERIFY2(synth.open(true, &err), qPrintable(err));
    CMidiSynthStream* stream = synth.getStream();
    QVERIFY(stream);
    CSinkClock sink;
    QVERIFY2(sink.start(&err), qPrintable(err));
    QVERIFY2(QTest::qWaitFor([&] { return stream->getServerPosition() > 0.2; }, kSlowMs),
             "the stream does not play within 30 s: the machine was too slow");

    // The stream's position against the sink's clock, both as the server reports them: on a
    // busy machine the server itself plays late now and then, which the clock of the
    // computer would count against the stream. A pair is read between two readings of the
    // clock; when the sink played more than kPairSecs meanwhile, it is read again.
    constexpr double kPairSecs = 0.02;
    const auto moment = [&](double* clock, double* position) {
        QElapsedTimer tried;
        tried.start();
        while (tried.elapsed() < kSlowMs) {
            const double before = sink.seconds();
            *position = stream->getServerPosition();
            const double after = sink.seconds();
            *clock = 0.5 * (before + after);
            if (before >= 0 && *position >= 0 && after - before <= kPairSecs)
                return true;
        }
        return false;
    };
    const QString tooSlow =
        QStringLiteral("the sink's clock and the stream's position were never read within %1 ms "
                       "of each other in 30 s: the machine was too slow")
            .arg(1000 * kPairSecs);
    double clock0 = 0, played0 = 0;
    QVERIFY2(moment(&clock0, &played0), qPrintable(tooSlow));

    // The render thread is held up once for 0.3 s, as on a busy machine: the server plays
    // on through the gap, so the stream's position keeps up with the sink's clock instead of
    // falling behind by the gap for good.
    std::atomic<bool> held{false};
    CMidiSynthStream::setRenderHook([&held] {
        if (!held.exchange(true))
            QThread::msleep(300);
    });
    auto unhook = qScopeGuard([] { CMidiSynthStream::setRenderHook({}); });
    QVERIFY2(QTest::qWaitFor([&] { return held.load(); }, kSlowMs),
             "the stream renders no more within 30 s: the machine was too slow");
    QTest::qWait(1000);
    double clock1 = 0, played1 = 0;
    QVERIFY2(moment(&clock1, &played1), qPrintable(tooSlow));
    // A stream that keeps the server's time stays within its own latency of the sink's
    // clock; one that waits to be filled again after the gap falls behind by the gap.
    const double lag = (clock1 - clock0) - (played1 - played0);
    QVERIFY2(std::fabs(lag) < CMidiSynthStream::kTargetLatencySecs,
             qPrintable(QString("the stream fell behind the sink's clock by %1 ms over %2 s, "
                                "more than its latency of %3 ms")
                            .arg(1000 * lag)
                            .arg(clock1 - clock0)
                            .arg(1000 * CMidiSynthStream::kTargetLatencySecs)));
}

QTEST_GUILESS_MAIN(TestMidiSynth)

#include "tst_midisynth.moc"

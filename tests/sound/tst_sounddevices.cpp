// The input, analysis and output threads on a real PulseAudio server (./test.sh starts one
// with a null sink "nullsink" and exports PULSE_SERVER): a melody played into the null
// sink comes back through its monitor as pitch frames; opening failures give their texts;
// a missing server, a server killed while running and a server (PulseAudio or JACK) that
// stops answering end in error texts within their time limits, never in a hang or a
// crash. Those run in a child process of this program, each against a server of its own
// (or none), so the shared servers stay untouched.
#include "analysis/CWavePool.h"
#include "foundation/CSoundLocker.h"
#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "kernel/CTempoMap.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "sound/CPitchCapture.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundOutput.h"

#include "tests/midi/jacksink.h"
#include "tests/support/audiotest.h"
#include "tests/support/privatepulseserver.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22050;
#ifdef QUORILO_TSAN_LOCKS
// Under ThreadSanitizer, Qt's enumeration of the audio devices takes tens of seconds.
constexpr double kSlow = 12.0;
#else
constexpr double kSlow = 1.0;
#endif
constexpr double kTwoPi = 6.283185307179586;
const QString kSink = QStringLiteral("nullsink");
const QString kMonitor = QStringLiteral("nullsink.monitor");

double midiToHz(double pitch)
{
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}

// A melody of harmonic tones (four partials, 5 ms fades) after `lead` seconds of silence.
std::vector<float> makeMelody(const std::vector<int>& notes, double noteDur, double lead,
                              double tail)
{
    const int leadN = int(lead * kRate);
    const int noteN = int(noteDur * kRate);
    const int fade = kRate / 200;
    std::vector<float> out(size_t(leadN + noteN * int(notes.size()) + int(tail * kRate)), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        const double f0 = midiToHz(notes[k]);
        for (int i = 0; i < noteN; ++i) {
            const double t = double(i) / kRate;
            double v = 0.0;
            for (int h = 1; h <= 4; ++h)
                v += 0.25 / h * std::sin(kTwoPi * f0 * h * t);
            const double env = std::min({1.0, double(i) / fade, double(noteN - 1 - i) / fade});
            out[size_t(leadN + int(k) * noteN + i)] = float(v * env);
        }
    }
    return out;
}

void writeLine(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Child case "no-server": everything fails with its text, at once.
int caseNoServer()
{
    CSoundOutput out;
    out.init(QString(), false, kRate, 10.0, 0.2);
    writeLine(QString("OUT %1 %2").arg(out.start()).arg(out.getLastError()));
    out.init(kSink, false, kRate, 10.0, 0.2);
    writeLine(QString("OUTNAMED %1 %2").arg(out.start()).arg(out.getLastError()));
    CSoundCapture cap;
    writeLine(QString("IN %1 %2")
                  .arg(cap.start(QString(), false, kRate, 0.2, 0.05))
                  .arg(cap.getLastError()));
    writeLine(QString("INRUNNING %1 %2").arg(cap.isRunning()).arg(out.isRunning()));
    return 0;
}

// Child case "server-killed <pid>": plays and records, kills the server in the middle,
// then stops everything and tries to open the devices again.
int caseServerKilled(qint64 serverPid)
{
    CSoundOutput out;
    out.init(kSink, false, kRate, 10.0, 0.1);
    if (!out.start()) {
        writeLine("FAIL output " + out.getLastError());
        return 3;
    }
    CSoundCapture cap;
    if (!cap.start(kMonitor, false, kRate, 0.02, 0.05)) {
        writeLine("FAIL input " + cap.getLastError());
        return 3;
    }
    CPitchCapture pc;
    pc.startAnalyse(&cap, CPitchAnalyseSett());
    const int id = out.addProducer();
    out.setProducerActive(id, true);
    std::vector<float> block(256);
    double phase = 0.0;
    // The server dies once the analysis has recorded a while (a busy machine may start it
    // late); the threads then run on for 1.2 s without it.
    const double guard = elapsedSeconds() + 20.0 * kSlow;
    double killedAt = 0.0;
    bool killed = false;
    std::vector<CPitchCaptureFrame> frames;
    size_t framesBefore = 0;
    while (elapsedSeconds() < guard && !(killed && elapsedSeconds() > killedAt + 1.2)) {
        while (out.needsProducerData(id)) {
            for (float& v : block) {
                phase += kTwoPi * 440.0 / kRate;
                v = float(0.3 * std::sin(phase));
            }
            out.writeBufferData(id, &block, nullptr);
        }
        std::vector<CPitchCaptureFrame> batch;
        pc.takeFrames(batch);
        frames.insert(frames.end(), batch.begin(), batch.end());
        if (!killed && frames.size() >= 50) {
            framesBefore = frames.size();
            ::kill(pid_t(serverPid), SIGKILL);
            killed = true;
            killedAt = elapsedSeconds();
        }
        QThread::msleep(2);
    }
    writeLine(QString("FRAMES %1").arg(framesBefore));
    pc.stop();
    cap.stop();
    out.stop();
    writeLine("STOPPED");
    out.init(kSink, false, kRate, 10.0, 0.1);
    writeLine(QString("OUT %1 %2").arg(out.start()).arg(out.getLastError()));
    writeLine(QString("IN %1 %2")
                  .arg(cap.start(kMonitor, false, kRate, 0.02, 0.05))
                  .arg(cap.getLastError()));
    return 0;
}

// Runs f and writes "key <seconds it took>".
void timed(const QString& key, const std::function<void()>& f)
{
    const double t0 = elapsedSeconds();
    f();
    writeLine(QString("%1 %2").arg(key).arg(elapsedSeconds() - t0));
}

// Runs a start and writes "key <result> <seconds it took> <text>".
void timedStart(const QString& key, const std::function<bool()>& start,
                const std::function<QString()>& text)
{
    const double t0 = elapsedSeconds();
    const bool ok = start();
    writeLine(QString("%1 %2 %3 %4").arg(key).arg(ok).arg(elapsedSeconds() - t0).arg(text()));
}

// Waits (at most 20 s) until the threads that were given up have ended and writes
// "KEPT <how many still run>".
void reportKept()
{
    const double until = elapsedSeconds() + 20.0 * kSlow;
    while (CThreadKeeper::getRunningCount() > 0 && elapsedSeconds() < until)
        QThread::msleep(20);
    writeLine(QString("KEPT %1").arg(CThreadKeeper::getRunningCount()));
}

// The start limit of the hung-server cases.
constexpr double kHungStartSecs = 1.0;

// Child case "server-hung <pid>": output and input on a PulseAudio server that stops
// answering (SIGSTOP) while they run. Stopping them, starting them again, setting the
// output up again and deleting both return within their limits; once the server goes on
// (SIGCONT), new devices start normally.
int caseServerHung(qint64 serverPid)
{
    // The devices open under the usual limit (a busy machine may take a while), the
    // server then stops answering and the short limit holds.
    auto out = std::make_unique<CSoundOutput>();
    out->init(kSink, false, kRate, 10.0, 0.1);
    auto cap = std::make_unique<CSoundCapture>();
    if (!out->start() || !cap->start(kMonitor, false, kRate, 0.02, 0.05)) {
        writeLine("FAIL " + out->getLastError() + " " + cap->getLastError());
        out.reset();
        cap.reset();
        reportKept();
        return 3;
    }
    CSoundOutput::setStartTimeout(kHungStartSecs);
    CSoundCapture::setStartTimeout(kHungStartSecs);
    ::kill(pid_t(serverPid), SIGSTOP);
    timed("STOPRUNNING", [&] {
        out->stop();
        cap->stop();
    });
    timedStart(
        "OUTSTART", [&] { return out->start(); }, [&] { return out->getLastError(); });
    timedStart(
        "INSTART", [&] { return cap->start(kMonitor, false, kRate, 0.02, 0.05); },
        [&] { return cap->getLastError(); });
    timed("OUTINIT", [&] { out->init(kSink, false, kRate, 10.0, 0.1); });
    timedStart(
        "INSTART2", [&] { return cap->start(kMonitor, false, kRate, 0.02, 0.05); },
        [&] { return cap->getLastError(); });
    timed("STOP", [&] {
        out->stop();
        cap->stop();
    });
    timedStart(
        "OUTSTART2", [&] { return out->start(); }, [&] { return out->getLastError(); });
    timed("DELETE", [&] {
        out.reset();
        cap.reset();
    });
    ::kill(pid_t(serverPid), SIGCONT);

    CSoundOutput::setStartTimeout(10.0 * kSlow);
    CSoundCapture::setStartTimeout(10.0 * kSlow);
    CSoundOutput out2;
    out2.init(kSink, false, kRate, 10.0, 0.1);
    CSoundCapture cap2;
    timedStart(
        "OUTAGAIN", [&] { return out2.start(); }, [&] { return out2.getLastError(); });
    timedStart(
        "INAGAIN", [&] { return cap2.start(kMonitor, false, kRate, 0.02, 0.05); },
        [&] { return cap2.getLastError(); });
    cap2.stop();
    out2.stop();
    reportKept();
    return 0;
}

// Child case "jack-hung <pid>": the MIDI player on a port of a JACK server that stops
// answering (SIGSTOP) during auto-play. Ending the auto-play, stopping, starting again and
// deleting return within their limits; once the server goes on (SIGCONT), a new player
// opens the port normally.
int caseJackHung(qint64 serverPid)
{
    CMidiOut::setInternalSynthListed(false);
    CJackSink sink(QStringLiteral("hung"));
    const QString port = sink.portName();
    if (port.isEmpty()) {
        writeLine("FAIL no port: " + sink.error());
        return 3;
    }
    CTempoMap tempo;
    CMidiSampleMap map;
    CMidiSample note;
    note.notes.emplace_back(quint8(60), quint8(80));
    map.addSample(0.0, note);
    map.addSample(100.0, CMidiSample());
    auto player = std::make_unique<CAsyncMidiSamplePlayer>();
    player->setDeviceName(port);
    if (!player->start()) {
        writeLine("FAIL " + player->getOpenError());
        player.reset();
        reportKept();
        return 3;
    }
    CAsyncMidiSamplePlayer::setStartTimeout(kHungStartSecs);
    player->startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0}, {&map}, elapsedSeconds(), 0.0, 0.0, 0,
                          0.01);
    QThread::msleep(100);
    ::kill(pid_t(serverPid), SIGSTOP);
    timed("STOPAUTO", [&] { player->stopPlayAuto(); });
    timed("STOP", [&] { player->stop(); });
    writeLine("STOPTEXT " + player->getOpenError());
    timedStart(
        "START", [&] { return player->start(); }, [&] { return player->getOpenError(); });
    timed("DELETE", [&] { player.reset(); });
    ::kill(pid_t(serverPid), SIGCONT);

    CAsyncMidiSamplePlayer::setStartTimeout(10.0 * kSlow);
    CAsyncMidiSamplePlayer again;
    again.setDeviceName(port);
    timedStart(
        "AGAIN", [&] { return again.start(); }, [&] { return again.getOpenError(); });
    again.stop();
    reportKept();
    return 0;
}

// A private JACK server (dummy back end, no real time) under a name of this build tree's
// own, stopped by its PID when destroyed.
class PrivateJack
{
public:
    // Ends the server with SIGTERM: one killed outright keeps its entry in JACK's shared
    // registry of servers, which has room for eight.
    ~PrivateJack()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.terminate();
            // A client that a given-up thread left behind holds the server's end up.
            if (!m_process.waitForFinished(30000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
        // Semaphores of the server and of clients that a given-up thread left open.
        if (m_name.isEmpty())
            return;
        const QDir shm("/dev/shm");
        for (const QString& file : shm.entryList({"jack*_" + m_name + "_*"}, QDir::Files))
            QFile::remove(shm.filePath(file));
    }
    bool start(QString* why)
    {
        // JACK's registry of servers has room for eight, and a server that does not end
        // cleanly (this one often cannot: the hung client's end never comes) keeps its entry
        // until a new server of its name starts. So the names come from a small pool that
        // every run and build tree shares: a name that a server of a parallel run holds is
        // passed over, and at most that many entries are ever taken.
        for (int i = 0; i < kNames; ++i) {
            m_name = QStringLiteral("quorilo-hung-%1").arg(i);
            m_process.setProcessEnvironment(environment());
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_process.start("jackd", {"--no-realtime", "--sync", "-n", m_name, "-d", "dummy", "-r",
                                      "48000", "-p", "256"});
            if (!m_process.waitForStarted(5000)) {
                *why = "jackd does not start: " + m_process.errorString();
                return false;
            }
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000 * kSlow && m_process.state() != QProcess::NotRunning) {
                QProcess lsp;
                lsp.setProcessEnvironment(environment());
                lsp.start("jack_lsp", QStringList());
                if (lsp.waitForFinished(5000) && lsp.exitStatus() == QProcess::NormalExit
                    && lsp.exitCode() == 0)
                    return true;
                m_process.waitForFinished(100);
            }
            if (m_process.state() != QProcess::NotRunning) {
                *why = "the private JACK server does not answer";
                return false;
            }
        }
        m_name.clear();
        *why = QStringLiteral("no private JACK server starts under any of %1 names").arg(kNames);
        return false;
    }
    // The environment under which clients find this server and start none of their own.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("JACK_DEFAULT_SERVER", m_name);
        env.insert("JACK_NO_START_SERVER", "1");
        env.insert("JACK_NO_AUDIO_RESERVATION", "1");
        return env;
    }
    qint64 getPid() const { return m_process.processId(); }

private:
    static constexpr int kNames = 3;
    QString m_name;
    QProcess m_process;
};

// A null sink of this test alone on the shared server (other tests may play into the
// default sink at the same time), with a loopback of its monitor that keeps it rendering
// in small blocks; unloaded again when destroyed.
class OwnSink
{
public:
    ~OwnSink()
    {
        for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it)
            QProcess::execute("pactl", {"unload-module", *it});
    }
    bool load(QString* why)
    {
        m_name = QString("quorilo_test_%1").arg(QCoreApplication::applicationPid());
        if (!loadModule({"module-null-sink", "sink_name=" + m_name}, why)
            || !loadModule(
                {"module-loopback", "source=" + getMonitor(), "sink=discard", "latency_msec=20"},
                why))
            return false;
        // Qt learns about new devices from the server's events.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 * kSlow) {
            std::vector<QString> outputs, inputs;
            CSoundOutput::getDeviceNames(outputs);
            CSoundCapture::getDeviceNames(inputs);
            if (std::count(outputs.begin(), outputs.end(), m_name)
                && std::count(inputs.begin(), inputs.end(), getMonitor()))
                return true;
            QThread::msleep(20);
        }
        *why = "the new sink does not appear among Qt's devices";
        return false;
    }
    QString getName() const { return m_name; }
    QString getMonitor() const { return m_name + ".monitor"; }

private:
    bool loadModule(const QStringList& args, QString* why)
    {
        QProcess pactl;
        pactl.start("pactl", QStringList{"load-module"} + args);
        if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0) {
            *why = "pactl load-module " + args.join(' ')
                   + " failed: " + QString::fromLocal8Bit(pactl.readAllStandardError());
            return false;
        }
        m_modules.append(QString::fromLatin1(pactl.readAllStandardOutput()).trimmed());
        return true;
    }

    QString m_name;
    QStringList m_modules;
};

// Runs this program for a child case in the environment; its output lines.
QStringList runCase(const QStringList& args, const QProcessEnvironment& env, int* exitCode,
                    double* seconds)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--device-case"} + args);
    if (!child.waitForFinished(int(60000 * kSlow))) {
        child.kill();
        child.waitForFinished();
        *exitCode = -1;
    } else {
        *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    }
    *seconds = timer.elapsed() / 1000.0;
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The same under the given PulseAudio server address.
QStringList runCase(const QStringList& args, const QString& pulseServer, int* exitCode,
                    double* seconds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", pulseServer);
    return runCase(args, env, exitCode, seconds);
}

QString lineOf(const QStringList& lines, const QString& key)
{
    for (const QString& l : lines)
        if (l.startsWith(key + ' '))
            return l.mid(key.size() + 1);
    return QString();
}

// Checks the line "key <seconds>" (text empty) or "key 0 <seconds> <text>" of a timed
// step: done within limit seconds (and a second for a loaded machine), with that text.
void checkStep(const QStringList& lines, const char* key, double limit, const QString& text)
{
    QStringList parts = lineOf(lines, key).split(' ');
    if (!text.isEmpty()) {
        QVERIFY2(parts.size() > 2 && parts.takeFirst() == "0",
                 qPrintable(QString("%1: %2").arg(key, lineOf(lines, key))));
    }
    QVERIFY2(!parts.isEmpty(), key);
    const double secs = parts.takeFirst().toDouble();
    QVERIFY2(secs < (limit + 1.0) * kSlow, qPrintable(QString("%1 took %2 s").arg(key).arg(secs)));
    QCOMPARE(parts.join(' '), text);
}

bool contains(const std::vector<QString>& names, const QString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

class TestSoundDevices : public QObject
{
    Q_OBJECT

public:
    TestSoundDevices() { audiotest::endAsTheProgram(); }

private slots:
    // Device tests need the server: without it they fail, they are not skipped.
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
                 "PULSE_SERVER is not set: run the tests through ./test.sh, which starts the "
                 "PulseAudio test server");
        std::vector<QString> outputs, inputs;
        CSoundOutput::getDeviceNames(outputs);
        CSoundCapture::getDeviceNames(inputs);
        QVERIFY2(contains(outputs, kSink) && contains(inputs, kMonitor),
                 qPrintable("the PulseAudio test server at " + qEnvironmentVariable("PULSE_SERVER")
                            + " offers no null sink"));
    }

    void openFailures()
    {
        CSoundOutput out;
        out.init("no such device", false, kRate, 10.0, 0.2);
        QVERIFY(!out.start());
        QCOMPARE(out.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Ausgabe: 'no such device' ist kein gültiges "
                         "Gerät."));
        QVERIFY(!out.isRunning());
        CSoundCapture cap;
        QVERIFY(!cap.start("no such device", false, kRate, 0.2, 0.05));
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Eingabe: 'no such device' ist kein gültiges "
                         "Gerät."));
        QVERIFY(!cap.isRunning());
        QVERIFY(!cap.isThreadRunning());

        // The server takes rates up to its limit; beyond it the format is refused.
        out.init(kSink, false, 1000000, 10.0, 0.2);
        QVERIFY(!out.start());
        QCOMPARE(out.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Ausgabe: Das gewünschte Format (Mono, "
                         "Sample-Rate 1000000) wird nicht unterstützt."));
        QVERIFY(!cap.start(kMonitor, true, 1000000, 0.2, 0.05));
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Eingabe: Das gewünschte Format (Stereo, "
                         "Sample-Rate 1000000) wird nicht unterstützt."));
        QVERIFY(!out.isRunning());
        QVERIFY(!cap.isThreadRunning());
    }

    // A start that gets no answer in time gives up with a text instead of waiting on; the
    // thread it left closes its device by itself, and the next start opens normally.
    void startTimeLimit()
    {
        const double outLimit = CSoundOutput::getStartTimeout();
        const double inLimit = CSoundCapture::getStartTimeout();
        CSoundOutput::setStartTimeout(0.0);
        CSoundCapture::setStartTimeout(0.0);
        CSoundOutput out;
        out.init(kSink, false, kRate, 10.0, 0.1);
        CSoundCapture cap;
        const bool outStarted = out.start();
        const bool inStarted = cap.start(kMonitor, false, kRate, 0.02, 0.05);
        CSoundOutput::setStartTimeout(outLimit);
        CSoundCapture::setStartTimeout(inLimit);
        QVERIFY(!outStarted);
        QCOMPARE(out.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Ausgabe: Das Gerät antwortet nicht."));
        QVERIFY(!inStarted);
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Öffnen von Sound-Eingabe: Das Gerät antwortet nicht."));
        QVERIFY(!cap.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!out.isThreadRunning() && !cap.isThreadRunning(),
                                 int(10000 * kSlow));

        QVERIFY2(out.start(), qPrintable(out.getLastError()));
        QVERIFY2(cap.start(kMonitor, false, kRate, 0.02, 0.05), qPrintable(cap.getLastError()));
        cap.stop();
        out.stop();
    }

    // Opening and closing again and again, by name and as the default device, with the
    // analysis running in between: each start answers, each stop returns.
    void repeatedStartStop()
    {
        CSoundOutput out;
        CSoundCapture cap;
        CPitchCapture pc;
        QElapsedTimer timer;
        timer.start();
        const int rounds = kSlow > 1.0 ? 2 : 8;
        for (int round = 0; round < rounds; ++round) {
            const bool named = round % 2;
            out.init(named ? kSink : QString(), round % 4 < 2, kRate, 10.0, 0.1);
            QVERIFY2(out.start(), qPrintable(out.getLastError()));
            QVERIFY(out.start()); // already running
            QVERIFY2(cap.start(named ? kMonitor : QString(), false, kRate, 0.02, 0.05),
                     qPrintable(cap.getLastError()));
            QVERIFY(cap.isRunning());
            QCOMPARE(cap.getSampleRate(), kRate);
            pc.startAnalyse(&cap, CPitchAnalyseSett());
            QVERIFY(pc.isRunning());
            QThread::msleep(60);
            if (round % 3 == 0)
                cap.stop(); // an input stopped under a running analysis ends nothing
            pc.stop();
            cap.stop();
            out.stop();
            QVERIFY(!out.isRunning());
            QVERIFY(!cap.isRunning());
        }
        QVERIFY(timer.elapsed() < 30000 * kSlow);
    }

    // A melody played into the null sink comes back through its monitor: pitch frames at
    // 100 per second with the melody's pitches, at a loop latency that is measured.
    void melodyRoundTrip()
    {
        const std::vector<int> notes = {60, 64, 67, 72, 69, 65};
        const double noteDur = 0.35;
        const double lead = 0.4;
        const std::vector<float> melody = makeMelody(notes, noteDur, lead, 0.4);
        const qint64 leadN = qint64(lead * kRate);
        // The melody's first and last samples that a recording of it hears as sound.
        constexpr float kHeard = 0.02f;
        const auto isHeard = [](float v) { return std::fabs(v) > kHeard; };
        const qint64 soundFirst =
            std::find_if(melody.begin(), melody.end(), isHeard) - melody.begin();
        const qint64 soundLast =
            qint64(melody.size()) - 1
            - (std::find_if(melody.rbegin(), melody.rend(), isHeard) - melody.rbegin());
        OwnSink sink;
        QString why;
        QVERIFY2(sink.load(&why), qPrintable(why));

        CSoundOutput out;
        out.init(sink.getName(), false, kRate, 10.0, 0.05);
        QVERIFY2(out.start(), qPrintable(out.getLastError()));
        CSoundCapture cap;
        QVERIFY2(cap.start(sink.getMonitor(), false, kRate, 0.01, 0.05),
                 qPrintable(cap.getLastError()));
        CPitchCapture pc;
        pc.startAnalyse(&cap, CPitchAnalyseSett());

        const int id = out.addProducer();
        out.setProducerActive(id, true);
        std::vector<CPitchCaptureFrame> frames, batch;
        // Silence until the analysis delivers (a busy machine may start it late), then the
        // melody.
        bool analysing = false;
        qint64 melodyStart = 0; // the output position of the melody's first sample
        size_t written = 0;
        double onsetWritten = 0.0;
        double onsetPlayed = 0.0;
        double soundEndPlayed = 0.0;
        double endPlayed = 0.0;
        double firstFramesAt = 0.0;
        size_t firstBatch = 0;
        qint64 inputEnd = -1;    // the input's position once the melody has come in whole
        const int window = 1245; // samples of one analysis window at this rate
        // The play position's last look, to time its crossings between two looks.
        double lookedAt = elapsedSeconds();
        qint64 lookedPos = 0;
        const auto crossedAt = [&](double now, qint64 played, qint64 target) {
            if (played <= lookedPos)
                return now;
            return lookedAt
                   + double(target - lookedPos) / double(played - lookedPos) * (now - lookedAt);
        };
        const double guard = elapsedSeconds() + 20.0 * kSlow;
        while (elapsedSeconds() < guard) {
            // Like every producer, it goes on with silence after its sound: the output
            // sends whole device periods only. It keeps a quarter of a second ahead, so
            // that a busy machine that holds this loop back does not make the output run dry.
            while (out.getProducerWritePos(id) - out.getPlayPos() < kRate / 4) {
                std::vector<float> block(256, 0.0f);
                if (!analysing) {
                    out.writeBufferData(id, &block, nullptr);
                    continue;
                }
                for (size_t i = 0; i < block.size() && written + i < melody.size(); ++i)
                    block[i] = melody[written + i];
                out.writeBufferData(id, &block, nullptr);
                written += block.size();
                if (onsetWritten == 0.0 && qint64(written) > leadN)
                    onsetWritten = elapsedSeconds();
            }
            if (!analysing && !frames.empty()) {
                analysing = true;
                melodyStart = out.getProducerWritePos(id);
            }
            const double now = elapsedSeconds();
            const qint64 played = out.getPlayPos() - melodyStart;
            if (analysing && onsetPlayed == 0.0 && played >= soundFirst)
                onsetPlayed = crossedAt(now, played, soundFirst);
            if (analysing && soundEndPlayed == 0.0 && played >= soundLast)
                soundEndPlayed = crossedAt(now, played, soundLast);
            if (analysing && endPlayed == 0.0 && played >= qint64(melody.size()))
                endPlayed = crossedAt(now, played, qint64(melody.size()));
            lookedAt = now;
            lookedPos = played;
            pc.takeFrames(batch);
            if (frames.empty() && !batch.empty()) {
                firstFramesAt = elapsedSeconds();
                firstBatch = batch.size();
            }
            frames.insert(frames.end(), batch.begin(), batch.end());
            if (endPlayed > 0.0 && inputEnd < 0 && elapsedSeconds() > endPlayed + 0.3)
                inputEnd = cap.getSamplePos();
            // The analysis catches up with the input (it lags on a busy machine): its frames
            // reach the last whole window.
            if (inputEnd >= 0 && !frames.empty()
                && frames.back().time >= double(inputEnd - window) / kRate)
                break;
            QThread::msleep(1);
        }
        const double analysisEnd = elapsedSeconds();
        pc.stop();
        const qint64 posEnd = cap.getSamplePos();
        pc.takeFrames(batch);
        frames.insert(frames.end(), batch.begin(), batch.end());
        QVERIFY2(endPlayed > 0.0, "the output did not play the melody out");

        // What came back through the monitor, on the input's time base.
        const double timeBase = cap.getTimeBase();
        QVERIFY(cap.hasTimeBase());
        CWavePool recorded;
        qint64 from = 0;
        const qint64 received = cap.getSamplePos();
        QVERIFY(cap.readSamples(int(received), &recorded, nullptr, &from));
        int onsetSample = -1;
        int lastSample = -1;
        for (int i = 0; i < recorded.getSize(); ++i) {
            if (isHeard(recorded[i])) {
                lastSample = i;
                if (onsetSample < 0)
                    onsetSample = i;
            }
        }
        QVERIFY2(onsetSample >= 0, "nothing came back through the monitor");

        // The play position moves with what the device plays: from the melody's first sound
        // to its last it moves as long as the recording of the sink's monitor lasts between
        // them. A busy machine may hold the output back; the device then plays silence, the
        // position stands still with it, and the recording holds the same gap, so the wall
        // clock is no measure of the melody. The recording holds the whole melody.
        const double playDur = soundEndPlayed - onsetPlayed;
        const double heardDur = double(lastSample - onsetSample) / kRate;
        const double soundDur = double(soundLast - soundFirst) / kRate;
        QVERIFY2(qAbs(playDur - heardDur) < 0.15,
                 qPrintable(QString("the play position moved %1 s from the melody's first sound "
                                    "to its last, the recording of the monitor heard %2 s "
                                    "(%3 s of melody)")
                                .arg(playDur)
                                .arg(heardDur)
                                .arg(soundDur)));
        QVERIFY2(
            heardDur > soundDur - 0.02,
            qPrintable(
                QString("the recording heard %1 s of %2 s of melody").arg(heardDur).arg(soundDur)));

        // The loop latency: from the moment the output's play position passed the first
        // note (and from the moment it was handed to the output) to the moment the input
        // took its first sample, on the input's time base.
        const double onsetRecorded = timeBase + double(onsetSample) / kRate;
        const double latency = onsetRecorded - onsetPlayed;
        const double latencyWritten = onsetRecorded - onsetWritten;
        qInfo("loop latency %.1f ms from the play position, %.1f ms from the producer's write "
              "(output buffer 50 ms, producer 250 ms ahead, input block 10 ms)",
              latency * 1000, latencyWritten * 1000);
        QVERIFY2(latency > -0.05 && latency < 0.5, qPrintable(QString::number(latency)));
        QVERIFY2(latencyWritten > 0.0 && latencyWritten < 0.8,
                 qPrintable(QString::number(latencyWritten)));

        // 100 frames per second of input, without gaps, on the 10 ms raster, up to the last
        // whole window of the input once the melody had come in, and about as many per
        // second of wall time (a busy machine delivers them in bursts). The input may
        // deliver its first stretch at once: frame 0 stands for the newest window when the
        // analysis first finds one, and from there on none is missing.
        QVERIFY2(inputEnd >= 0 && frames.size() > 250
                     && frames.back().time >= double(inputEnd - window) / kRate,
                 "the analysis did not reach the end of the input");
        const double frameRate = double(frames.size() - firstBatch) / (analysisEnd - firstFramesAt);
        qInfo("%d frames over %.2f s of input, %.1f per second of wall time, %d interpolated",
              int(frames.size()), double(posEnd) / kRate - frames.front().time, frameRate,
              int(std::count_if(frames.begin(), frames.end(),
                                [](const CPitchCaptureFrame& f) { return f.flag; })));
        QVERIFY2(frameRate > 80.0 && frameRate < 125.0, qPrintable(QString::number(frameRate)));
        for (size_t k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k].frameIndex, int(k));
            QVERIFY(qAbs(frames[k].time - frames[0].time - 0.01 * double(k)) < 1e-6);
        }

        // Every note's pitch, in the order played, on the analysed frames in the steady middle
        // of each note: those whose whole window lies inside the note, clear of its fades. The
        // recording places the notes on the input: it follows the melody from its first sound
        // on, except where a busy machine held the output back, which leaves a silence longer
        // than the pause between two notes. A busy machine may also make the analysis skip
        // windows, as a live view should rather than fall behind; it fills them in by
        // interpolation, and those frames are not judged. Every analysed frame must show its
        // note's pitch, and at least two notes must have analysed frames.
        struct Stretch
        {
            qint64 recorded; // the input sample where the stretch begins
            qint64 melody;   // the melody's sample there
            qint64 end;      // the input sample after the stretch
        };
        const qint64 gapMin = kRate / 500; // 2 ms
        std::vector<Stretch> stretches{{onsetSample, soundFirst, lastSample + 1}};
        QStringList gaps;
        qint64 quietFrom = -1;
        for (int i = onsetSample; i <= lastSample; ++i) {
            if (!isHeard(recorded[i])) {
                if (quietFrom < 0)
                    quietFrom = i;
                continue;
            }
            if (quietFrom >= 0 && i - quietFrom >= gapMin) {
                Stretch& before = stretches.back();
                before.end = quietFrom;
                gaps << QString("%1 ms at %2 s")
                            .arg((i - quietFrom) * 1000 / kRate)
                            .arg(double(quietFrom) / kRate, 0, 'f', 2);
                stretches.push_back(
                    {i, before.melody + quietFrom - before.recorded, lastSample + 1});
            }
            quietFrom = -1;
        }
        const qint64 noteN = qint64(noteDur * kRate);
        const qint64 half = (window + 1) / 2;
        // The fades, half a window and 10 ms for where the recording places the notes.
        const qint64 edge = kRate / 200 + half + kRate / 100;
        std::vector<int> analysed(notes.size()), interpolated(notes.size());
        QStringList wrong;
        for (const CPitchCaptureFrame& f : frames) {
            const qint64 at = std::llround(f.time * kRate);
            const auto in = std::find_if(stretches.begin(), stretches.end(), [&](const Stretch& s) {
                return at - half >= s.recorded && at + half <= s.end;
            });
            if (in == stretches.end())
                continue;
            const qint64 m = in->melody + at - in->recorded - leadN;
            const size_t k = size_t(m / noteN);
            if (m < 0 || k >= notes.size() || m % noteN < edge || m % noteN > noteN - edge)
                continue;
            if (f.flag) {
                ++interpolated[k];
                continue;
            }
            ++analysed[k];
            if (qAbs(f.pitch - notes[k]) >= 0.25)
                wrong << QString("%1 for %2 at %3 s")
                             .arg(f.pitch, 0, 'f', 2)
                             .arg(notes[k])
                             .arg(f.time, 0, 'f', 2);
        }
        QStringList counts;
        int notesAnalysed = 0;
        int skipped = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            counts << QString("%1: %2 of %3")
                          .arg(notes[k])
                          .arg(analysed[k])
                          .arg(analysed[k] + interpolated[k]);
            notesAnalysed += analysed[k] > 0;
            skipped += interpolated[k];
        }
        const QString summary =
            QString("analysed frames in the notes' middles %1; gaps in the output: %2")
                .arg(counts.join(", "))
                .arg(gaps.isEmpty() ? QString("none") : gaps.join(", "))
            + (skipped > 0
                   ? QString("; the busy machine made the analysis skip %1 of them").arg(skipped)
                   : QString());
        qInfo("%s", qPrintable(summary));
        // The frames span the whole melody as the input heard it.
        QVERIFY2(frames.front().time * kRate < onsetSample
                     && frames.back().time * kRate > lastSample,
                 qPrintable(summary));
        QVERIFY2(wrong.isEmpty(), qPrintable(summary + "; wrong pitches " + wrong.join(", ")));
        QVERIFY2(notesAnalysed >= 2, qPrintable(summary));
        cap.stop();
        out.stop();
    }

    // Without a server both devices fail at once with the texts of the default devices.
    void noServer()
    {
        QTemporaryDir dir;
        int rc = 0;
        double seconds = 0.0;
        const QStringList lines =
            runCase({"no-server"}, "unix:" + dir.filePath("none/native"), &rc, &seconds);
        QCOMPARE(rc, 0);
        QVERIFY2(seconds < 20.0 * kSlow, qPrintable(QString::number(seconds)));
        QCOMPARE(lineOf(lines, "OUT"),
                 QString("0 Fehler beim Öffnen von Standard-Sound-Ausgabe-Gerät."));
        QCOMPARE(
            lineOf(lines, "OUTNAMED"),
            QString("0 Fehler beim Öffnen von Sound-Ausgabe: 'nullsink' ist kein gültiges Gerät."));
        QCOMPARE(lineOf(lines, "IN"),
                 QString("0 Fehler beim Öffnen von Standard-Sound-Eingabe-Gerät."));
        QCOMPARE(lineOf(lines, "INRUNNING"), QString("0 0"));
    }

    // A PulseAudio server that stops answering: every operation on the output and the
    // input returns within its limit, a start with the text of its device; nothing hangs
    // or aborts, and the devices open again once the server goes on.
    void serverHung()
    {
        CPrivatePulseServer server;
        QString why;
        QVERIFY2(server.start(&why), qPrintable(why));
        int rc = 0;
        double seconds = 0.0;
        const QStringList lines = runCase({"server-hung", QString::number(server.getPid())},
                                          "unix:" + server.getSocket(), &rc, &seconds);
        qInfo("%s", qPrintable(lines.join(" | ")));
        QCOMPARE(rc, 0);
        const double stop = CThreadKeeper::kStopSecs;
        const double start = stop + kHungStartSecs;
        const QString outText("Fehler beim Öffnen von Sound-Ausgabe: Das Gerät antwortet nicht.");
        const QString inText("Fehler beim Öffnen von Sound-Eingabe: Das Gerät antwortet nicht.");
        const struct
        {
            const char* key;
            double limit;
            QString text; // empty: a line with the time only
        } steps[] = {{"STOPRUNNING", 2 * stop, {}}, {"OUTSTART", start, outText},
                     {"INSTART", start, inText},    {"OUTINIT", stop, {}},
                     {"INSTART2", start, inText},   {"STOP", stop, {}},
                     {"OUTSTART2", start, outText}, {"DELETE", stop, {}}};
        for (const auto& step : steps)
            checkStep(lines, step.key, step.limit, step.text);
        QVERIFY2(lineOf(lines, "OUTAGAIN").startsWith("1 "), qPrintable(lineOf(lines, "OUTAGAIN")));
        QVERIFY2(lineOf(lines, "INAGAIN").startsWith("1 "), qPrintable(lineOf(lines, "INAGAIN")));
        QCOMPARE(lineOf(lines, "KEPT"), QString("0"));
    }

    // The same for the MIDI player on a JACK server that stops answering.
    void jackHung()
    {
        PrivateJack server;
        QString why;
        QVERIFY2(server.start(&why), qPrintable(why));
        int rc = 0;
        double seconds = 0.0;
        const QStringList lines = runCase({"jack-hung", QString::number(server.getPid())},
                                          server.environment(), &rc, &seconds);
        qInfo("%s", qPrintable(lines.join(" | ")));
        QCOMPARE(rc, 0);
        const double stop = CThreadKeeper::kStopSecs;
        checkStep(lines, "STOPAUTO", stop, {});
        checkStep(lines, "STOP", stop, {});
        checkStep(lines, "START", stop + kHungStartSecs,
                  "Fehler beim Öffnen von Midi-Ausgabegerät: Das Gerät antwortet nicht.");
        checkStep(lines, "DELETE", stop, {});
        QVERIFY2(lineOf(lines, "AGAIN").startsWith("1 "), qPrintable(lineOf(lines, "AGAIN")));
        QCOMPARE(lineOf(lines, "KEPT"), QString("0"));
    }

    // The server dies while all three threads run: they stop when asked, and opening the
    // devices again fails with a text.
    void serverKilled()
    {
        CPrivatePulseServer server;
        QString why;
        QVERIFY2(server.start(&why), qPrintable(why));
        int rc = 0;
        double seconds = 0.0;
        const QStringList lines = runCase({"server-killed", QString::number(server.getPid())},
                                          "unix:" + server.getSocket(), &rc, &seconds);
        qInfo("%s", qPrintable(lines.join(" | ")));
        QCOMPARE(rc, 0);
        QVERIFY2(seconds < 30.0 * kSlow, qPrintable(QString::number(seconds)));
        QVERIFY(lineOf(lines, "FRAMES").toInt() > 20); // it did record before
        QVERIFY(lines.contains("STOPPED"));
        QVERIFY2(lineOf(lines, "OUT").startsWith("0 Fehler beim Öffnen von Sound-Ausgabe"),
                 qPrintable(lineOf(lines, "OUT")));
        QVERIFY2(lineOf(lines, "IN").startsWith("0 Fehler beim Öffnen von Sound-Eingabe"),
                 qPrintable(lineOf(lines, "IN")));
    }
};

int main(int argc, char** argv)
{
    CSoundOutput::setStartTimeout(CSoundOutput::getStartTimeout() * kSlow);
    CSoundCapture::setStartTimeout(CSoundCapture::getStartTimeout() * kSlow);
    if (argc >= 3 && qstrcmp(argv[1], "--device-case") == 0) {
        QCoreApplication app(argc, argv);
        const QString name = QString::fromLocal8Bit(argv[2]);
        if (name == "no-server")
            return caseNoServer();
        if (name == "server-killed" && argc >= 4)
            return caseServerKilled(QByteArray(argv[3]).toLongLong());
        if (name == "server-hung" && argc >= 4)
            return caseServerHung(QByteArray(argv[3]).toLongLong());
        if (name == "jack-hung" && argc >= 4)
            return caseJackHung(QByteArray(argv[3]).toLongLong());
        return 4;
    }
    QCoreApplication app(argc, argv);
    TestSoundDevices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sounddevices.moc"

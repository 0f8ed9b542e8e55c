// Recording on the real servers (./test.sh starts a PulseAudio server whose null sink
// "nullsink" is the default output and whose monitor is the default input, and a JACK
// server with a dummy back end): a sung phrase played into the null sink is recorded by the
// sound manager into the current take; the take's frames carry the phrase's pitches at its
// times and nothing is lost when the recording stops. In score mode the accompaniment goes
// through the MIDI player to a JACK port meanwhile, the play cursor follows it, the target
// tones are rated and the recording ends by itself at the end of the piece.
// A server killed in the middle of a recording (a private one, in a child process of this
// program) ends the recording with a message; the take keeps what came in, nothing hangs.
// Record right after the sound set-up (the real engine) starts the recording with the
// internal synth playing, the synth opened again without loading its SoundFont.
#include "analysis/CPitchRecog.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "kernel/CKernel.h"
#include "midi/CMidiSynthPort.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundOutput.h"
#include "sound/CSoundThreads.h"
#include "sound/CSoundWizard.h"

#include "midi/jacksink.h"
#include "support/audiotest.h"
#include "support/devicecase.h"
#include "support/fakesoundworkers.h"
#include "support/hangguard.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/privatepulseserver.h"

#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/types.h>

using devicecase::fakeMidi;
using devicecase::pumpFor;
using devicecase::writeLine;

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

struct Note
{
    double start; // s into the phrase
    double end;
    double pitch;
};

// A voice-like phrase: harmonic tones with a slight vibrato, silence between them.
std::vector<float> makePhrase(const std::vector<Note>& notes, double secs)
{
    std::vector<float> out(size_t(secs * kRate), 0.0f);
    for (const Note& n : notes) {
        const double f0 = 440.0 * std::pow(2.0, (n.pitch - 69.0) / 12.0);
        double phase = 0.0;
        for (int i = int(n.start * kRate); i < int(n.end * kRate) && i < int(out.size()); ++i) {
            const double t = double(i) / kRate;
            phase += kTwoPi * f0 * (1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t)) / kRate;
            double v = 0.0;
            for (int h = 1; h <= 5; ++h)
                v += 0.5 / h * std::sin(h * phase);
            const double fade = std::min({1.0, (t - n.start) / 0.01, (n.end - t) / 0.01});
            out[size_t(i)] = float(v * fade * 0.4);
        }
    }
    return out;
}

QString s_box;
bool boxHook(MessageBoxKind, const QString& title, const QString& text)
{
    s_box = title + QStringLiteral(": ") + text;
    return true;
}

// Child case: records a tone from the server named by PULSE_SERVER, says "KILL" once it
// runs, and reports how the recording ended after the parent killed the server.
void caseServerVanishes()
{
    int argc = 1;
    char name[] = "child";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    setMessageBoxHook(&boxHook);
    CSoundThreads::setMidiWorkerFactory(&fakeMidi);
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CKernel kernel;
    CSoundThreads::setMidiWorkerFactory(&fakeMidi);
    kernel.getSoundConfig()->sWaveInDevice = QStringLiteral("nullsink.monitor");
    kernel.getSoundConfig()->nWaveInBufferMs = 40;
    if (!kernel.init()) {
        writeLine("FAIL init " + kernel.getLastError());
        return;
    }
    auto& threads = static_cast<CSoundThreads&>(kernel.getSoundManager()->getWorkers());
    const double waitUntil = elapsedSeconds() + 3.0;
    while (!threads.captureInput()->hasTimeBase() && elapsedSeconds() < waitUntil)
        pumpFor(0.02);
    kernel.setPlayCursorPos(5.0);
    if (!kernel.setSoundState(CKernel::soundRec)) {
        writeLine("FAIL rec " + kernel.getLastError());
        return;
    }
    CSoundOutput out;
    out.init(QStringLiteral("nullsink"), false, kRate, 10.0, 0.1);
    out.start();
    const int id = out.addProducer();
    out.setProducerActive(id, true);
    const std::vector<float> tone = makePhrase({{0.0, 30.0, 62.0}}, 30.0);
    std::vector<float> block(441);
    size_t next = 0;
    const double start = elapsedSeconds();
    bool told = false;
    while (kernel.getSoundState() == CKernel::soundRec && elapsedSeconds() - start < 15.0) {
        while (out.needsProducerData(id) && next + block.size() < tone.size()) {
            std::copy(tone.begin() + long(next), tone.begin() + long(next + block.size()),
                      block.begin());
            out.writeBufferData(id, &block, nullptr);
            next += block.size();
        }
        if (!told && elapsedSeconds() - start > 1.5) {
            writeLine("KILL");
            told = true;
        }
        pumpFor(0.005);
    }
    const int last = kernel.getSoundManager()->getLastRecFrame();
    int voiced = 0;
    const CRecording& take = *kernel.getSongDoc()->getCurrRec();
    for (int a = 500; a <= last && a < int(take.frames.size()); ++a)
        voiced += take.frames[size_t(a)].voiced && std::fabs(take.getRawPitch(a) - 62.0) < 0.5;
    writeLine(QStringLiteral("STATE %1").arg(int(kernel.getSoundState())));
    writeLine(QStringLiteral("VOICED %1").arg(voiced));
    writeLine("BOX " + s_box);
    out.stop();
}

fatalcase::Cases deviceCases()
{
    return {{QStringLiteral("server-vanishes"), &caseServerVanishes}};
}

// Feeds a phrase into a producer of an output, block by block as the output needs it, and
// notes the underruns: an output moves a producer that fell behind up to its next unsent
// sample, so that the rest of the phrase plays that much later.
class CPhraseFeed
{
public:
    CPhraseFeed(CSoundOutput& out, int id, const std::vector<float>& phrase)
        : m_out(out), m_id(id), m_phrase(phrase)
    {}
    // Writes what the output needs now; false once the whole phrase is written.
    bool feed()
    {
        std::vector<float> block(441);
        while (m_out.needsProducerData(m_id) && m_next < m_phrase.size()) {
            const qint64 pos = m_out.getProducerWritePos(m_id);
            if (m_expected >= 0 && pos > m_expected)
                m_gaps.emplace_back(m_next, pos - m_expected);
            const size_t n = std::min(block.size(), m_phrase.size() - m_next);
            std::copy(m_phrase.begin() + long(m_next), m_phrase.begin() + long(m_next + n),
                      block.begin());
            std::fill(block.begin() + long(n), block.end(), 0.0f);
            m_out.writeBufferData(m_id, &block, nullptr);
            m_expected = pos + qint64(block.size());
            m_next += n;
        }
        return m_next < m_phrase.size();
    }
    // The silence (in 10 ms frames, rounded) that underruns put between the phrase's
    // samples a and b.
    int gapFrames(double a, double b) const
    {
        qint64 samples = 0;
        for (const auto& [at, length] : m_gaps)
            if (double(at) > a && double(at) <= b)
                samples += length;
        return int(std::lround(double(samples) * 100.0 / kRate));
    }

private:
    CSoundOutput& m_out;
    int m_id;
    const std::vector<float>& m_phrase;
    size_t m_next = 0;
    qint64 m_expected = -1;
    std::vector<std::pair<size_t, qint64>> m_gaps; // phrase sample, samples of silence
};

// Each note's onset in the take's samples, in frames (10 ms) from frame `from` up to frame
// `last`: the first frame from which the recorded sound holds the note's pitch for 10 frames
// (none when a note is missing). The samples are what the recording kept of the stream,
// whatever the pitch analysis managed to look at on a busy machine; every onset has the
// same analysis window ahead of it, so distances between onsets are exact.
std::vector<int> findOnsets(const CRecording& take, const std::vector<Note>& notes, int from,
                            int last)
{
    CPitchRecog recog;
    recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 40, 84);
    const double samplesPerFrame = kRate / 100.0;
    const int frames =
        std::min(last, int((take.samples.getSize() - recog.getWaveSize()) / samplesPerFrame));
    std::vector<double> pitch(size_t(std::max(frames, 0)), 0.0);
    for (int a = std::max(from, 0); a < frames; ++a) {
        double level = 0.0, toneLevel = 0.0, p = 0.0;
        recog.analyze(take.samples, int(std::lround(a * samplesPerFrame)), level, toneLevel, p, 0);
        pitch[size_t(a)] = level < 0.05 ? 0.0 : p;
    }
    std::vector<int> onsets;
    for (const Note& n : notes) {
        int onset = -1;
        for (int a = from; a + 10 < frames && onset < 0; ++a) {
            bool holds = true;
            for (int i = a; i < a + 10 && holds; ++i)
                holds = std::fabs(pitch[size_t(i)] - n.pitch) < 0.5;
            if (holds)
                onset = a;
        }
        if (onset < 0)
            return onsets;
        onsets.push_back(onset);
        from = onset + 10;
    }
    return onsets;
}

// Checks that onset k lies `expected` frames after onset 0, to a frame.
bool keepsDistance(const std::vector<int>& onsets, size_t k, int expected, QString* text)
{
    const int distance = onsets[k] - onsets[0];
    *text = QStringLiteral("onset %1 after %2 frames, not %3").arg(k).arg(distance).arg(expected);
    return std::abs(distance - expected) <= 1;
}

} // namespace

class TestRecordDevices : public QObject
{
    Q_OBJECT

public:
    TestRecordDevices() { audiotest::endAsTheProgram(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sungPhraseIsRecorded();
    void scoreRecordingWithAccompaniment();
    void serverVanishesMidRecording();
    void recordRightAfterTheSetUp();

private:
    std::unique_ptr<CJackSink> m_sink;
    std::unique_ptr<CKernel> m_kernel;
};

void TestRecordDevices::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server: run through ./test.sh");
    QVERIFY2(!qEnvironmentVariableIsEmpty("JACK_DEFAULT_SERVER"),
             "no JACK test server: run through ./test.sh");
    // The accompaniment goes to a JACK port of this test.
    m_sink = std::make_unique<CJackSink>(QStringLiteral("accompaniment"));
    const QString port = m_sink->portName();
    QVERIFY2(!port.isEmpty(), qPrintable("no JACK sink port: " + m_sink->error()));
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    m_kernel = std::make_unique<CKernel>();
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    cfg.sWaveInDevice = QStringLiteral("nullsink.monitor");
    cfg.nWaveInBufferMs = 40;
    cfg.sMidiOutDevice = port;
    QVERIFY2(m_kernel->init(), qPrintable(m_kernel->getLastError()));
}

void TestRecordDevices::cleanupTestCase()
{
    m_kernel.reset();
    m_sink.reset();
    CSoundManager::setWorkersFactory(nullptr);
}

void TestRecordDevices::sungPhraseIsRecorded()
{
    // The input needs its first block for a time base.
    const double until = elapsedSeconds() + 3.0;
    auto& threads = static_cast<CSoundThreads&>(m_kernel->getSoundManager()->getWorkers());
    while (!threads.captureInput()->hasTimeBase() && elapsedSeconds() < until)
        pumpFor(0.02);
    m_kernel->setPlayCursorPos(5.0);
    QVERIFY2(m_kernel->setSoundState(CKernel::soundRec), qPrintable(m_kernel->getLastError()));

    const std::vector<Note> notes = {{0.5, 1.0, 57.0}, {1.2, 1.7, 62.0}, {1.9, 2.6, 66.0}};
    const std::vector<float> phrase = makePhrase(notes, 3.0);
    CSoundOutput out;
    // A stall of the server's stream, unlike an underrun of the output, would put silence
    // into the phrase unseen: a device buffer with slack for a busy machine.
    out.init(QStringLiteral("nullsink"), false, kRate, 10.0, 0.4);
    QVERIFY2(out.start(), qPrintable(out.getLastError()));
    const int id = out.addProducer();
    out.setProducerActive(id, true);
    CPhraseFeed feed(out, id, phrase);
    while (feed.feed())
        pumpFor(0.005);
    pumpFor(1.0);
    const int lastFrame = m_kernel->getSoundManager()->getLastRecFrame();
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    out.stop();
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);

    // Each note at its pitch, and the phrase keeps its timing in the take, to a frame.
    const CRecording& take = *m_kernel->getSongDoc()->getCurrRec();
    const std::vector<int> onsets =
        findOnsets(take, notes, m_kernel->timeToPitchInd(5.0), lastFrame);
    QVERIFY2(onsets.size() == notes.size(), qPrintable(QString::number(onsets.size())));
    // The pitch: every frame analysed in the middle half of a note lies at it. A busy machine
    // may make the live analysis skip windows, which it fills in by interpolation between
    // the frames around them; those tell nothing of the note.
    int analysed = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
        const int quarter = int((notes[k].end - notes[k].start) * 25);
        for (int f = onsets[k] + quarter; f <= onsets[k] + 3 * quarter; ++f) {
            const CPitchFrame& frame = take.frames[size_t(f)];
            if (frame.interpolated)
                continue;
            ++analysed;
            QVERIFY2(frame.voiced && std::fabs(frame.corrPitch - notes[k].pitch) < 0.3,
                     qPrintable(QStringLiteral("frame %1 of note %2 (%3): %4, %5")
                                    .arg(f - onsets[k])
                                    .arg(k)
                                    .arg(notes[k].pitch)
                                    .arg(frame.corrPitch)
                                    .arg(frame.voiced ? "voiced" : "unvoiced")));
        }
        QString text;
        const int expected = int(std::lround((notes[k].start - notes[0].start) * 100))
                             + feed.gapFrames(notes[0].start * kRate, notes[k].start * kRate);
        QVERIFY2(keepsDistance(onsets, k, expected, &text), qPrintable(text));
    }
    QVERIFY2(analysed > 0, "the live analysis skipped every frame in the notes' middles: the "
                           "machine was too busy to judge their pitch");
    // Nothing is lost on stopping: the samples reach the last frame.
    const int lastNoteEnd = onsets.back() + int((notes.back().end - notes.back().start) * 100);
    QVERIFY(lastFrame > lastNoteEnd);
    float peak = 0.0f;
    for (int s = int((lastNoteEnd - 20) * 220.5); s < int(lastNoteEnd * 220.5); ++s)
        peak = std::max(peak, std::fabs(take.samples[s]));
    QVERIFY(peak > 0.05f);
}

void TestRecordDevices::scoreRecordingWithAccompaniment()
{
    // The practice voice on channel 0 holds the target tones, the accompaniment on channel 1
    // a chord per tone; 2 s a whole note.
    const std::vector<kernelfixture::Tone> tones = {{1.0, 2.0, 57}, {2.0, 3.0, 62}, {3.0, 4.0, 66}};
    CSongTemplate t;
    t.voiceNames = {"melody", "piano"};
    t.voiceChannels = {0, 1};
    t.voiceMaps.resize(2);
    for (const kernelfixture::Tone& tone : tones) {
        CMidiSample melody;
        melody.notes.emplace_back(quint8(tone.pitch), quint8(90), 0);
        t.voiceMaps[0].addSample(tone.start / 2.0, melody);
        CMidiSample piano;
        piano.notes.emplace_back(quint8(tone.pitch - 12), quint8(70), 0);
        piano.notes.emplace_back(quint8(tone.pitch - 5), quint8(70), 0);
        t.voiceMaps[1].addSample(tone.start / 2.0, piano);
    }
    t.voiceMaps[0].addSample(2.0, CMidiSample());
    t.voiceMaps[1].addSample(2.0, CMidiSample());
    t.voiceLyrics.resize(2);
    t.voicePartCounts = {1, 2};
    t.voiceStaffIdA = t.voiceStaffIdB = t.voiceStaffTransp = {0, 0};
    m_kernel->getSongDoc()->setTemplate(t, 0, 1);
    kernelfixture::setScore(*m_kernel, 5.0, tones);
    m_kernel->getSoundManager()->syncDocSett();
    m_kernel->getSoundManager()->assignClavChannels();
    m_sink->takeUntilMarker();

    CSoundOutput out;
    out.init(QStringLiteral("nullsink"), false, kRate, 10.0, 0.4); // slack for a busy machine
    QVERIFY2(out.start(), qPrintable(out.getLastError()));
    const int id = out.addProducer();
    out.setProducerActive(id, true);
    QVERIFY2(m_kernel->setSoundState(CKernel::soundRec), qPrintable(m_kernel->getLastError()));
    // The singer follows the accompaniment: each note sounds from its target tone's start,
    // heard when the accompaniment is heard (the MIDI latency after the start). The output's
    // next sample is heard once what is ahead of it has played.
    std::vector<Note> notes;
    for (const kernelfixture::Tone& tone : tones)
        notes.push_back({tone.start, tone.end - 0.02, double(tone.pitch)});
    std::vector<float> phrase = makePhrase(notes, 5.5);
    const double heardAt = m_kernel->getSoundManager()->getPlayParams().startClock
                           + m_kernel->getSoundConfig()->nMidiOutLatency * 0.001;
    const double nextHeard =
        elapsedSeconds() + double(out.getProducerWritePos(id) - out.getPlayPos()) / kRate;
    const long shift = std::lround((heardAt - nextHeard) * kRate);
    if (shift > 0)
        phrase.insert(phrase.begin(), size_t(shift), 0.0f);
    else
        phrase.erase(phrase.begin(), phrase.begin() - shift);
    CPhraseFeed feed(out, id, phrase);
    int rated = 0;
    QObject context;
    connect(m_kernel->getSoundManager(), &CSoundManager::si_spToneRatingUpdate, &context,
            [&rated](int tone) { rated += tone >= 0; });
    size_t messages = 0;
    const double start = elapsedSeconds();
    // The recording ends by itself at the end of the piece.
    while (m_kernel->getSoundState() == CKernel::soundRec && elapsedSeconds() - start < 10.0) {
        feed.feed();
        messages = m_sink->size();
        pumpFor(0.005);
    }
    out.stop();
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    QVERIFY2(elapsedSeconds() - start < 8.0, "the recording did not end at the piece's end");
    QVERIFY2(messages > 6, qPrintable(QString::number(messages)));
    QVERIFY(rated >= int(tones.size()));

    // Where the notes landed against the target tones (the server's latency against the
    // configured one), and that they keep their distances to a frame.
    const CRecording& take = *m_kernel->getSongDoc()->getCurrRec();
    const std::vector<int> onsets = findOnsets(take, notes, 0, int(take.frames.size()));
    QVERIFY2(onsets.size() == notes.size(), qPrintable(QString::number(onsets.size())));
    for (size_t k = 1; k < notes.size(); ++k) {
        QString text;
        const double from = notes[0].start * kRate + double(shift);
        const double to = notes[k].start * kRate + double(shift);
        QVERIFY2(keepsDistance(onsets, k, 100 * int(k) + feed.gapFrames(from, to), &text),
                 qPrintable(text));
    }
    qInfo("sung onset against the accompaniment: %+d ms",
          (onsets[0] - int(std::lround(100 * tones[0].start))) * 10);
    // Every target tone is rated within the tolerance.
    for (int i = 0; i < int(tones.size()); ++i) {
        CSpToneRating r;
        m_kernel->getSpToneRating(i, r);
        QVERIFY2(
            r.rated && r.error < 0.5,
            qPrintable(
                QStringLiteral("tone %1: rated %2, error %3").arg(i).arg(r.rated).arg(r.error)));
    }
}

void TestRecordDevices::serverVanishesMidRecording()
{
    CPrivatePulseServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    const QString socket = server.getSocket();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", "unix:" + socket);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--fatal-case", "server-vanishes"});
    QVERIFY(child.waitForStarted(5000));
    QString output;
    const double deadline = elapsedSeconds() + 30.0;
    bool killed = false;
    while (child.state() != QProcess::NotRunning && elapsedSeconds() < deadline) {
        child.waitForReadyRead(100);
        output += QString::fromUtf8(child.readAllStandardOutput());
        if (!killed && output.contains("KILL\n")) {
            ::kill(pid_t(server.getPid()), SIGKILL);
            killed = true;
        }
    }
    const bool finished = child.state() == QProcess::NotRunning;
    if (!finished)
        child.kill();
    child.waitForFinished(5000);
    output += QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(killed, qPrintable(output));
    QVERIFY2(finished, "the recording hangs after the server went away");
    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains("STATE 0"), qPrintable(output));
    QVERIFY2(lines.filter(QRegularExpression("^BOX Fehler bei Sound: .+")).size() == 1,
             qPrintable(output));
    // The take keeps the tone recorded before the server went away (1.5 s).
    const QStringList voiced = lines.filter(QRegularExpression("^VOICED "));
    QVERIFY2(voiced.size() == 1 && voiced.first().mid(7).toInt() > 50, qPrintable(output));
}

// The sound set-up's end opens the devices again: the internal synth as the MIDI output
// opens without loading its SoundFont again (the synth it left at the set-up's start waited
// for it), and Record right after starts the recording with its count-in.
void TestRecordDevices::recordRightAfterTheSetUp()
{
    CSoundManager& mgr = *m_kernel->getSoundManager();
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    const QString jackPort = cfg.sMidiOutDevice;
    const auto restore = qScopeGuard([&] {
        m_kernel->setSoundState(CKernel::soundOff);
        cfg.sMidiOutDevice = jackPort;
        QString ignored;
        mgr.openDevices(ignored);
    });
    cfg.sMidiOutDevice = CMidiSynthPort::getPortName();
    QString err;
    QVERIFY2(mgr.openDevices(err), qPrintable(err));
    kernelfixture::setScore(*m_kernel, 4.0, {{1.0, 2.0, 60}});
    mgr.syncDocSett();
    m_kernel->setPlayCursorPos(0.0);

    const int loads = CMidiSynthPort::getSoundFontLoads();
    CSoundWizard* engine = m_kernel->createSoundWizard(); // the real one, with its devices
    QVERIFY2(m_kernel->applySoundWizard(engine, false, false, err), qPrintable(err));
    QCOMPARE(CMidiSynthPort::getSoundFontLoads(), loads);

    QVERIFY2(m_kernel->setSoundState(CKernel::soundRec), qPrintable(m_kernel->getLastError()));
    QTRY_VERIFY_WITH_TIMEOUT(!mgr.isAwaitingInput(), kHangGuardMs);
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
    // The template plays: the player moves the play cursor.
    QTRY_VERIFY_WITH_TIMEOUT(m_kernel->getPlayCursorPos() > 0.3, kHangGuardMs);
}

KERNEL_TEST_MAIN(TestRecordDevices, deviceCases())

#include "tst_recorddevices.moc"

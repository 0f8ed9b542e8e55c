#include "analysis/CSpecSample.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "kernel/CKernel.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/hangguard.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>

using fakesound::frame;
using fakesound::state;

namespace {

// The clock the tests drive: it stands still unless a step per reading is set (a wait
// that runs the event loop needs a clock that moves).
double s_now = 1000.0;
double s_step = 0.0;
double fakeClock()
{
    return s_now += s_step;
}

QStringList s_boxes;
bool boxHook(MessageBoxKind, const QString& title, const QString& text)
{
    s_boxes << title + QStringLiteral(": ") + text;
    return true;
}

const char kNoInput[] = "Die Aufnahme kann nicht gestartet werden, weil das "
                        "Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.";
const char kNoTimeBase[] = "Die Aufnahme kann nicht gestartet werden, weil das "
                           "Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert (keine "
                           "Zeitbasis).";

// The input's start limit for a test whose input never gives a time base: the whole
// limit is waited for.
constexpr double kShortStartLimit = 0.2;

} // namespace

class TestSoundManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void stateTable_data();
    void stateTable();
    void stopPhaseOrder();
    void openDevices_data();
    void openDevices();
    void noInputDeviceKeepsPlayback();

    void latencies_data();
    void latencies();
    void playParams_data();
    void playParams();
    void playPosAhead_data();
    void playPosAhead();
    void punchLeadIn_data();
    void punchLeadIn();
    void tempoChangeRestartsAtReachedPos();
    void bothOutputsHeardTogether();
    void freePlaybackSoundsOnlyTheTake();
    void recordingStartsAtTheTemplatesTempo();
    void startAtTheEndStartsFromTheBeginning();
    void playbackStopsAtLastFrame_data();
    void playbackStopsAtLastFrame();

    void recordingWaitsForTheInputsFirstBlock_data();
    void recordingWaitsForTheInputsFirstBlock();
    void freePracticeRingWrap();
    void punchInKeepsTheRest();
    void scoreRecordingIsLatencyAligned();
    void toneRatedWhenItsLastFrameIsFinal();
    void drainTakesFramesUpToTheCursor();
    void drainGivesUpAfterItsTime();
    void levelComesFromFramesWhileRecording();
    void commandDuringDrainIsNotReentrant();
    void inputVanishingEndsRecording_data();
    void inputVanishingEndsRecording();

private:
    CSoundManager& mgr() { return *m_kernel->getSoundManager(); }
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Score mode of that length with one voice on channel 0 and the tones.
    void scoreDoc(double secs, const std::vector<kernelfixture::Tone>& tones);
    void startRecording();
    void logSignals();
    // Frames k0..k1 of the analysis at their times, pitch by k.
    void queueFrames(int k0, int k1, double t0, const std::function<double(int)>& pitch);

    std::unique_ptr<CKernel> m_kernel;
    QStringList m_signals;
    QObject* m_logContext = nullptr;
    double m_startLimit = 0.0;
};

void TestSoundManager::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    setMessageBoxHook(&boxHook);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    QVERIFY(m_kernel->getSoundManager());
    QVERIFY(state().inputRunning);
    m_startLimit = CSoundCapture::getStartTimeout();
}

void TestSoundManager::init()
{
    s_step = 0.05; // a recording left running waits for its frames
    m_kernel->setSoundState(CKernel::soundOff);
    s_step = 0.0;
    s_now = 1000.0;
    CSoundCapture::setStartTimeout(m_startLimit);
    *m_kernel->getSoundConfig() = CSoundConfig(8);
    m_kernel->newDoc();
    fakesound::State& s = state();
    void* owner = s.midiOwner;
    auto callback = s.midiCallback;
    s = fakesound::State();
    s.midiOwner = owner;
    s.midiCallback = callback;
    s.inputRunning = true;
    s_boxes.clear();
    delete m_logContext;
    m_logContext = nullptr;
    m_signals.clear();
}

void TestSoundManager::cleanupTestCase()
{
    delete m_logContext;
    m_kernel.reset();
    CSoundCapture::setStartTimeout(m_startLimit);
    setElapsedSecondsSource(nullptr);
    setMessageBoxHook(nullptr);
}

void TestSoundManager::logSignals()
{
    delete m_logContext;
    m_logContext = new QObject;
    CSoundManager* sm = &mgr();
    QObject* c = m_logContext;
    QStringList* out = &m_signals;
    connect(sm, &CSoundManager::si_docModified, c, [out] { *out << "docModified"; });
    connect(sm, &CSoundManager::si_docSoundSettUpdate, c, [out] { *out << "docSoundSettUpdate"; });
    connect(sm, &CSoundManager::si_docSongSampleUpdate, c, [out](int a, int b) {
        *out << QStringLiteral("docSongSampleUpdate(%1,%2)").arg(a).arg(b);
    });
    connect(sm, &CSoundManager::si_spToneRatingUpdate, c,
            [out](int i) { *out << QStringLiteral("spToneRatingUpdate(%1)").arg(i); });
    connect(sm, &CSoundManager::si_playStartUpdate, c,
            [out](double p) { *out << QStringLiteral("playStartUpdate(%1)").arg(p); });
    connect(sm, &CSoundManager::si_soundStateUpdate, c, [out](CKernel::SoundState s) {
        *out << QStringLiteral("soundStateUpdate(%1)").arg(int(s));
    });
    connect(sm, &CSoundManager::si_waveInLevelUpdate, c,
            [out](double l) { *out << QStringLiteral("waveInLevelUpdate(%1)").arg(l); });
    connect(sm, &CSoundManager::si_recInputWaitUpdate, c,
            [out](bool w) { *out << QStringLiteral("recInputWaitUpdate(%1)").arg(int(w)); });
}

void TestSoundManager::scoreDoc(double secs, const std::vector<kernelfixture::Tone>& tones)
{
    kernelfixture::setScore(*m_kernel, secs, tones);
    mgr().syncDocSett();
}

void TestSoundManager::startRecording()
{
    QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
}

void TestSoundManager::queueFrames(int k0, int k1, double t0,
                                   const std::function<double(int)>& pitch)
{
    for (int k = k0; k <= k1; ++k) {
        const double t = t0 + k * 0.01;
        state().frames.push_back(frame(k, t, pitch(k)));
        state().samplePos = std::max(state().samplePos, qint64(std::lround(t * 22050)) + 10);
    }
}

// --- Sound states -------------------------------------------------------------------------------

void TestSoundManager::stateTable_data()
{
    QTest::addColumn<int>("mode");      // practice mode
    QTest::addColumn<int>("from");      // state entered first
    QTest::addColumn<QString>("fault"); // what fails: output, pool, input, timebase
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("signalList");

    const int off = CKernel::soundOff, play = CKernel::soundPlay, mouse = CKernel::soundMouse,
              rec = CKernel::soundRec;
    const QStringList none;
    QTest::newRow("same state: nothing") << 0 << play << "" << play << true << play << "" << none;
    QTest::newRow("off to play") << 0 << off << "" << play << true << play << ""
                                 << QStringList{"playStartUpdate(0)", "soundStateUpdate(1)"};
    QTest::newRow("play, output fails")
        << 0 << off << "output" << play << false << off << "output error" << none;
    QTest::newRow("play, pool fails")
        << 0 << off << "pool" << play << false << off << "pool error" << none;
    QTest::newRow("off to mouse") << 0 << off << "" << mouse << true << mouse << ""
                                  << QStringList{"soundStateUpdate(2)"};
    QTest::newRow("mouse, output fails")
        << 0 << off << "output" << mouse << false << off << "output error" << none;
    QTest::newRow("rec without input")
        << 0 << off << "input" << rec << false << off << kNoInput << none;
    QTest::newRow("rec before the input's first block waits for it")
        << 0 << off << "timebase" << rec << true << rec << ""
        << QStringList{"recInputWaitUpdate(1)", "playStartUpdate(0)", "soundStateUpdate(3)"};
    QTest::newRow("off to rec") << 0 << off << "" << rec << true << rec << ""
                                << QStringList{"playStartUpdate(0)", "soundStateUpdate(3)"};
    QTest::newRow("play to off") << 0 << play << "" << off << true << off << ""
                                 << QStringList{"soundStateUpdate(0)"};
    QTest::newRow("rec to play finishes the take first")
        << 0 << rec << "" << play << true << play << ""
        << QStringList{"playStartUpdate(0)", "soundStateUpdate(1)", "docModified",
                       "docSongSampleUpdate(0,5999)"};
    QTest::newRow("failed start after a take still reports the take")
        << 0 << rec << "output" << play << false << off << "output error"
        << QStringList{"soundStateUpdate(0)", "docModified", "docSongSampleUpdate(0,5999)"};
    QTest::newRow("score rec to off rates the take")
        << 1 << rec << "" << off << true << off << ""
        << QStringList{"soundStateUpdate(0)", "docModified", "docSongSampleUpdate(0,499)",
                       "spToneRatingUpdate(-1)"};
    QTest::newRow("score play without take: only MIDI")
        << 1 << off << "output" << play << true << play << ""
        << QStringList{"playStartUpdate(0)", "soundStateUpdate(1)"};
}

void TestSoundManager::stateTable()
{
    QFETCH(int, mode);
    QFETCH(int, from);
    QFETCH(QString, fault);
    QFETCH(int, to);
    QFETCH(bool, ok);
    QFETCH(int, after);
    QFETCH(QString, err);
    QFETCH(QStringList, signalList);

    if (mode == CSongDoc::modeSpec)
        scoreDoc(5.0, {{1.0, 2.0, 60}});
    QVERIFY(m_kernel->setSoundState(CKernel::SoundState(from)));
    s_step = 0.05; // a stopped recording with playback waits for its frames
    logSignals();
    fakesound::State& s = state();
    s.outputOpens = fault != "output";
    s.poolInits = fault != "pool";
    s.inputRunning = fault != "input";
    if (fault == "timebase") {
        s.firstBlockAt = 1e9; // no block yet
        CSoundCapture::setStartTimeout(kShortStartLimit);
    }

    QString text = QStringLiteral("untouched");
    QCOMPARE(mgr().setSoundState(CKernel::SoundState(to), text), ok);
    QCOMPARE(int(mgr().getSoundState()), after);
    QCOMPARE(text, err);
    QCOMPARE(m_signals, signalList);
}

void TestSoundManager::stopPhaseOrder()
{
    CSongTemplate t;
    t.voiceNames = {"a", "b"};
    t.voiceChannels = {3, 5};
    t.voiceMaps.resize(2);
    t.voiceLyrics.resize(2);
    t.voicePartCounts = {1, 1};
    t.voiceStaffIdA = t.voiceStaffIdB = t.voiceStaffTransp = {0, 0};
    doc().setTemplate(t, 0, 1);
    scoreDoc(5.0, {{1.0, 2.0, 60}});
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    QCOMPARE(state().autoChannels, (std::vector<int>{3, 5, 9}));
    state().calls.clear();
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    QCOMPARE(state().calls, (QStringList{"wave.stopPool", "wave.stopOutput", "midi.stopPlayAuto",
                                         "midi.queueReset(3,0,0,-1)", "midi.queueReset(5,0,0,-1)",
                                         "midi.queueReset(9,0,0,-1)", "pitch.stop"}));
}

void TestSoundManager::openDevices_data()
{
    QTest::addColumn<bool>("inputOpens");
    QTest::addColumn<bool>("midiOpens");
    QTest::addColumn<QString>("err");
    QTest::newRow("both") << true << true << "";
    QTest::newRow("no input") << false << true << "input error";
    QTest::newRow("no MIDI") << true << false << "midi error";
    QTest::newRow("neither") << false << false << "input error\n\nmidi error";
}

void TestSoundManager::openDevices()
{
    QFETCH(bool, inputOpens);
    QFETCH(bool, midiOpens);
    QFETCH(QString, err);
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    cfg.sWaveInDevice = "mic";
    cfg.sMidiOutDevice = "synth";
    cfg.nWaveInBufferMs = 300;
    cfg.dWaveInGain = 2.0;
    state().inputOpens = inputOpens;
    state().midiOpens = midiOpens;
    state().calls.clear();
    QString text;
    QCOMPARE(mgr().openDevices(text), inputOpens && midiOpens);
    QCOMPARE(text, err);
    QCOMPARE(state().gain, 2.0);
    QCOMPARE(state().calls, (QStringList{"input.start(mic,0,22050,0.3,0.05)", "midi.stop",
                                         "midi.setDeviceName(synth)", "midi.start"}));
    state().inputOpens = state().midiOpens = true;
    QVERIFY(mgr().openDevices(text));
}

void TestSoundManager::noInputDeviceKeepsPlayback()
{
    state().inputOpens = false;
    QString err;
    QVERIFY(!mgr().openDevices(err));
    // The document stays usable: playback runs, only recording is refused.
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    QVERIFY(!m_kernel->setSoundState(CKernel::soundRec));
    QCOMPARE(m_kernel->getLastError(), QString(kNoInput));
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    m_kernel->setPlayCursorPos(12.0);
    QCOMPARE(m_kernel->getPlayCursorPos(), 12.0);
    state().inputOpens = true;
    QVERIFY(mgr().openDevices(err));
}

// --- Playback -----------------------------------------------------------------------------------

void TestSoundManager::latencies_data()
{
    QTest::addColumn<bool>("wave");
    QTest::addColumn<bool>("midi");
    QTest::addColumn<int>("waveMs");
    QTest::addColumn<int>("midiMs");
    QTest::addColumn<double>("waveDelay");
    QTest::addColumn<double>("midiDelay");
    QTest::addColumn<double>("outLatency");
    QTest::newRow("both, MIDI later") << true << true << 150 << 270 << 0.12 << 0.0 << 0.27;
    QTest::newRow("both, wave later") << true << true << 270 << 150 << 0.0 << 0.12 << 0.27;
    QTest::newRow("both equal") << true << true << 150 << 150 << 0.0 << 0.0 << 0.15;
    QTest::newRow("wave only") << true << false << 150 << 270 << 0.0 << 0.0 << 0.15;
    QTest::newRow("MIDI only") << false << true << 150 << 270 << 0.0 << 0.0 << 0.27;
    QTest::newRow("neither") << false << false << 150 << 270 << 0.0 << 0.0 << 0.0;
}

void TestSoundManager::latencies()
{
    QFETCH(bool, wave);
    QFETCH(bool, midi);
    QFETCH(int, waveMs);
    QFETCH(int, midiMs);
    QFETCH(double, waveDelay);
    QFETCH(double, midiDelay);
    QFETCH(double, outLatency);
    CPlayParams p;
    p.playWave = wave;
    p.playMidi = midi;
    p.setLatencies(waveMs, midiMs);
    QVERIFY(std::fabs(p.waveDelay - waveDelay) < 1e-9);
    QVERIFY(std::fabs(p.midiDelay - midiDelay) < 1e-9);
    QVERIFY(std::fabs(p.outLatency - outLatency) < 1e-9);
    // Both outputs are heard together.
    if (wave)
        QVERIFY(std::fabs(p.waveDelay + waveMs * 0.001 - p.outLatency) < 1e-9);
    if (midi)
        QVERIFY(std::fabs(p.midiDelay + midiMs * 0.001 - p.outLatency) < 1e-9);
}

void TestSoundManager::playParams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rec");
    QTest::addColumn<bool>("voiced"); // the take has a voiced frame
    QTest::addColumn<bool>("recOn");  // the take is heard in score mode
    QTest::addColumn<bool>("area");   // a marked area 1..3 s with the loop flag
    QTest::addColumn<bool>("playWave");
    QTest::addColumn<bool>("playMidi");
    QTest::addColumn<bool>("cursorFromMidi");
    QTest::addColumn<bool>("loop");
    QTest::newRow("free playback")
        << 0 << false << false << true << false << true << false << false << false;
    QTest::newRow("free playback in a loop")
        << 0 << false << false << true << true << true << false << false << true;
    QTest::newRow("free recording never loops")
        << 0 << true << true << true << true << false << false << false << false;
    QTest::newRow("score, voiced take")
        << 1 << false << true << true << false << true << true << true << false;
    QTest::newRow("score, take unheard")
        << 1 << false << true << false << false << false << true << true << false;
    QTest::newRow("score, no voiced frame")
        << 1 << false << false << true << false << false << true << true << false;
    QTest::newRow("score recording")
        << 1 << true << true << true << true << false << true << true << false;
}

void TestSoundManager::playParams()
{
    QFETCH(int, mode);
    QFETCH(bool, rec);
    QFETCH(bool, voiced);
    QFETCH(bool, recOn);
    QFETCH(bool, area);
    QFETCH(bool, playWave);
    QFETCH(bool, playMidi);
    QFETCH(bool, cursorFromMidi);
    QFETCH(bool, loop);
    if (mode == CSongDoc::modeSpec)
        scoreDoc(5.0, {{1.0, 2.0, 60}});
    if (voiced)
        doc().getCurrRec()->frames[50].voiced = true;
    CSoundSettings sound = doc().getSoundSett();
    sound.recOn[CSongDoc::modeSpec] = recOn;
    sound.tempo[mode] = 0.8;
    doc().setSoundSett(sound);
    if (area)
        doc().setArea(mode, 1.0, 3.0);
    CPlayParams p;
    QCOMPARE(CSoundManager::calcPlayParams(*m_kernel, rec, p), voiced);
    QCOMPARE(p.playWave, playWave);
    QCOMPARE(p.playMidi, playMidi);
    QCOMPARE(p.cursorFromMidi, cursorFromMidi);
    QCOMPARE(p.hasLoop(), loop);
    if (loop)
        QVERIFY(p.areaStart == 1.0 && p.areaEnd == 3.0);
    QCOMPARE(p.tempo, 0.8);
    QCOMPARE(p.startClock, s_now);
}

void TestSoundManager::playPosAhead_data()
{
    QTest::addColumn<double>("cursor");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("dt");
    QTest::addColumn<bool>("loop"); // loop 10..14 s
    QTest::addColumn<double>("ahead");
    QTest::newRow("loop wraps") << 13.0 << 1.0 << 2.0 << true << 11.0;
    QTest::newRow("loop, inside") << 11.0 << 1.0 << 2.0 << true << 13.0;
    QTest::newRow("no loop") << 13.0 << 1.0 << 2.0 << false << 15.0;
    QTest::newRow("tempo") << 13.0 << 0.5 << 2.0 << false << 14.0;
    QTest::newRow("stops at the end") << 59.0 << 1.0 << 5.0 << false << 60.0;
}

void TestSoundManager::playPosAhead()
{
    QFETCH(double, cursor);
    QFETCH(double, tempo);
    QFETCH(double, dt);
    QFETCH(bool, loop);
    QFETCH(double, ahead);
    CSoundSettings sound = doc().getSoundSett();
    sound.tempo[0] = tempo;
    sound.loop = loop;
    doc().setSoundSett(sound);
    doc().setArea(0, 10.0, 14.0);
    m_kernel->setPlayCursorPos(cursor);
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    QVERIFY(std::fabs(mgr().getPlayPosAhead(dt) - ahead) < 1e-9);
    double a = 0.0, b = 0.0;
    mgr().getPlayArea(a, b);
    QCOMPARE(a, loop ? 10.0 : 0.0);
    QCOMPARE(b, loop ? 14.0 : 60.0);
}

void TestSoundManager::punchLeadIn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("areaStart");
    QTest::addColumn<bool>("punch");
    QTest::addColumn<double>("start"); // where the recording starts
    QTest::newRow("free, 2 s before") << 0 << 10.0 << true << 8.0;
    QTest::newRow("free, clamped to 0") << 0 << 1.0 << true << 0.0;
    QTest::newRow("free, punch off") << 0 << 10.0 << false << 5.0;
    // 2 s a whole note: four quarter beats are 2 s.
    QTest::newRow("score, four beats before") << 1 << 10.0 << true << 8.0;
    QTest::newRow("score, clamped to 0") << 1 << 1.0 << true << 0.0;
}

void TestSoundManager::punchLeadIn()
{
    QFETCH(int, mode);
    QFETCH(double, areaStart);
    QFETCH(bool, punch);
    QFETCH(double, start);
    if (mode == CSongDoc::modeSpec)
        scoreDoc(30.0, {{20.0, 21.0, 60}});
    CSoundSettings sound = doc().getSoundSett();
    sound.punch = punch;
    doc().setSoundSett(sound);
    doc().setArea(mode, areaStart, areaStart + 2.0);
    m_kernel->setPlayCursorPos(5.0);
    startRecording();
    QCOMPARE(m_kernel->getPlayCursorPos(), start);
    double a = 0.0, b = 0.0;
    mgr().getPlayArea(a, b);
    QCOMPARE(a, punch ? start : 0.0);
    QCOMPARE(b, punch ? areaStart + 2.0 : doc().getDuration(mode));
}

void TestSoundManager::tempoChangeRestartsAtReachedPos()
{
    m_kernel->setPlayCursorPos(5.0);
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    s_now += 10.0;
    state().calls.clear();
    CSoundSettings sound = doc().getSoundSett();
    sound.recVol = 50; // a volume alone restarts nothing
    doc().setSoundSett(sound);
    mgr().updateSoundSett();
    QCOMPARE(state().callsOf("wave.play"), QStringList());
    sound.tempo[0] = 0.5;
    doc().setSoundSett(sound);
    mgr().updateSoundSett();
    // 15 s = sample 330750, restarted now at the new tempo.
    QCOMPARE(state().callsOf("wave.play"), QStringList{"wave.play(330750,0.5,0,-1,1010,0,0.15)"});
}

void TestSoundManager::bothOutputsHeardTogether()
{
    scoreDoc(5.0, {{1.0, 2.0, 60}});
    doc().getCurrRec()->frames[150].voiced = true;
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    cfg.nWaveOutLatency = 150;
    cfg.nMidiOutLatency = 270;
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    // The wave output starts 0.12 s later; both report their positions when heard.
    QCOMPARE(state().callsOf("wave.play"), QStringList{"wave.play(0,1,0,-1,1000,0.12,0.27)"});
    QCOMPARE(state().callsOf("midi.startPlayAuto"),
             QStringList{"midi.startPlayAuto(0,1,0,-1,[0,9],1000,0,0.27,0,0.01)"});
    // The cursor follows the MIDI player in score mode, not the pool.
    mgr().on_playPosWave(22050);
    QCOMPARE(m_kernel->getPlayCursorPos(), 0.0);
    mgr().on_playPosMidi(1.0);
    QCOMPARE(m_kernel->getPlayCursorPos(), 1.005);
}

void TestSoundManager::freePlaybackSoundsOnlyTheTake()
{
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    QCOMPARE(state().callsOf("midi.startPlayAuto"), QStringList());
    QCOMPARE(state().callsOf("wave.play").size(), 1);
    // The pool reads the take at the wave and take volumes.
    CRecording& take = *doc().getCurrRec();
    take.samples[100] = 0.5f;
    m_kernel->setWaveOutVol(50);
    auto read = [](int op, int index) {
        return state().waveCallback(state().waveContext, op, 0, index);
    };
    read(0, 0);
    const float v = read(1, 100);
    read(2, 0);
    QVERIFY(std::fabs(v - 0.5 * std::pow(0.5, 2.5)) < 1e-6);
    QCOMPARE(read(1, -1), 0.0f);
    QCOMPARE(read(1, take.samples.getSize()), 0.0f);
}

void TestSoundManager::recordingStartsAtTheTemplatesTempo()
{
    scoreDoc(5.0, {{1.0, 2.0, 60}});
    CSoundSettings sound = doc().getSoundSett();
    sound.tempo[CSongDoc::modeSpec] = 0.8;
    doc().setSoundSett(sound);
    logSignals();
    startRecording();
    QCOMPARE(doc().getSoundSett().tempo[CSongDoc::modeSpec], 1.0);
    QCOMPARE(m_signals, (QStringList{"playStartUpdate(0)", "soundStateUpdate(3)", "docModified",
                                     "docSoundSettUpdate"}));
    QVERIFY(state().callsOf("midi.startPlayAuto").first().startsWith("midi.startPlayAuto(0,1,"));
}

void TestSoundManager::startAtTheEndStartsFromTheBeginning()
{
    m_kernel->setPlayCursorPos(59.98);
    startRecording();
    QCOMPARE(m_kernel->getPlayCursorPos(), 0.0);
    QCOMPARE(doc().getPlayStart(0), 0.0);
}

void TestSoundManager::playbackStopsAtLastFrame_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("no loop: stops") << false;
    QTest::newRow("loop: plays on") << true;
}

void TestSoundManager::playbackStopsAtLastFrame()
{
    QFETCH(bool, loop);
    CSoundSettings sound = doc().getSoundSett();
    sound.loop = loop;
    doc().setSoundSett(sound);
    if (loop)
        doc().setArea(0, 10.0, 60.0);
    m_kernel->setPlayCursorPos(10.0);
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    mgr().on_playPosWave(22050 * 30);
    QCOMPARE(m_kernel->getPlayCursorPos(), 30.005);
    mgr().on_playPosMidi(31.0); // the pool leads in free practice
    QCOMPARE(m_kernel->getPlayCursorPos(), 30.005);
    mgr().on_playPosWave(doc().getSampleCount(0) - 1);
    QCOMPARE(m_kernel->getSoundState(), loop ? CKernel::soundPlay : CKernel::soundOff);
}

// --- Recording ----------------------------------------------------------------------------------

void TestSoundManager::recordingWaitsForTheInputsFirstBlock_data()
{
    QTest::addColumn<double>("firstBlockAt"); // clock time; 0: before Record
    QTest::addColumn<QString>("then");        // block, stop, input stops, limit
    QTest::addColumn<QString>("box");         // the error box's text, if any
    QTest::newRow("first block already in") << 0.0 << ""
                                            << "";
    QTest::newRow("first block a second after Record") << 1001.0 << "block"
                                                       << "";
    QTest::newRow("stopped while waiting") << 1001.0 << "stop"
                                           << "";
    QTest::newRow("input stops while waiting") << 1001.0 << "input stops" << kNoInput;
    QTest::newRow("no first block within the limit")
        << std::numeric_limits<double>::infinity() << "limit" << kNoTimeBase;
}

void TestSoundManager::recordingWaitsForTheInputsFirstBlock()
{
    QFETCH(double, firstBlockAt);
    QFETCH(QString, then);
    QFETCH(QString, box);
    scoreDoc(5.0, {{1.0, 2.0, 60}});
    if (then == "limit")
        CSoundCapture::setStartTimeout(kShortStartLimit);
    // The input has just been opened again (the set-up dialog closed): its first block is
    // still to come. Record does not hold the program meanwhile: it says that it waits,
    // and the user may stop it.
    state().firstBlockAt = firstBlockAt;
    state().calls.clear();
    s_boxes.clear();
    logSignals();

    QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
    const bool waits = firstBlockAt > 0.0;
    QCOMPARE(mgr().isAwaitingInput(), waits);
    QCOMPARE(m_signals.contains("recInputWaitUpdate(1)"), waits);
    QCOMPARE(state().callsOf("midi.startPlayAuto").size(), waits ? 0 : 1);
    // A level report before the first block changes nothing.
    mgr().on_newWaveInData(0.1, 0.0);
    QCOMPARE(mgr().isAwaitingInput(), waits);
    m_signals.clear();

    if (then == "block") {
        s_now = firstBlockAt + 0.02;
        mgr().on_newWaveInData(0.1, 0.0); // the first block's level report
    } else if (then == "stop") {
        QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
        s_now = firstBlockAt + 0.02;
        mgr().on_newWaveInData(0.1, 0.0);
        mgr().on_checkInput();
    } else if (then == "input stops") {
        state().inputRunning = false;
        mgr().on_checkInput();
    } else if (then == "limit") {
        // The limit runs on the system clock: the input watch gives up after it.
        QTRY_VERIFY_WITH_TIMEOUT(!mgr().isAwaitingInput(), kHangGuardMs);
    }
    const bool recording = then.isEmpty() || then == "block";
    QVERIFY(!mgr().isAwaitingInput());
    QCOMPARE(m_kernel->getSoundState(), recording ? CKernel::soundRec : CKernel::soundOff);
    QCOMPARE(s_boxes, box.isEmpty() ? QStringList() : QStringList{"Fehler bei Sound: " + box});
    if (waits) {
        QCOMPARE(m_signals.count("recInputWaitUpdate(0)"), 1);
        // Nothing was recorded: no take is finished.
        QVERIFY2(!m_signals.contains("docModified"), qPrintable(m_signals.join(' ')));
    }
    const QStringList played = state().callsOf("midi.startPlayAuto");
    QCOMPARE(played.size(), recording ? 1 : 0);
    QCOMPARE(state().callsOf("pitch.start").size(), recording ? 1 : 0);
    if (!recording)
        return;
    // The count-in starts once the input delivers, timed from then: a start timed from
    // the press would lie in the past and lose its beginning.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\],([^,]+),")).match(played.first());
    QVERIFY2(m.hasMatch(), qPrintable(played.first()));
    QVERIFY2(m.captured(1).toDouble() >= firstBlockAt, qPrintable(played.first()));
    QVERIFY(mgr().getPlayParams().startClock >= firstBlockAt);
}

void TestSoundManager::freePracticeRingWrap()
{
    const double t0 = 1245.0 / 2 / 22050;
    m_kernel->setPlayCursorPos(50.0);
    startRecording();
    auto pitch = [](int k) { return 50.0 + (k % 7); };
    for (int k0 = 0; k0 < 1500; k0 += 10) {
        queueFrames(k0, k0 + 9, t0, pitch);
        mgr().on_newPitchCaptureData();
    }
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec); // a ring runs until stopped
    const CRecording& take = *doc().getCurrRec();
    for (int k : {0, 1, 999, 1000, 1499}) {
        const int a = (5000 + k) % 6000;
        QVERIFY2(std::fabs(take.getRawPitch(a) - pitch(k)) < 1e-4, qPrintable(QString::number(k)));
    }
    QCOMPARE(m_kernel->getPlayCursorPos(), CKernel::pitchIndToTime(499));
    // The samples follow the frames: the first frame's analysis point lands on the centre
    // of the cursor's frame, and after the end the ring starts again at sample 0.
    const qint64 offset = std::llround(5000.5 * 220.5 - 22050 * t0);
    QCOMPARE(take.samples[1102500], state().sampleAt(1102500 - offset));
    QCOMPARE(take.samples[0], state().sampleAt(1323000 - offset));
    QCOMPARE(mgr().getLastRecFrame(), 499);
}

void TestSoundManager::punchInKeepsTheRest()
{
    CRecording& take = *doc().getCurrRec();
    for (size_t i = 0; i < take.frames.size(); ++i)
        take.setRawPitch(int(i), 40.0);
    for (int i = 0; i < take.samples.getSize(); ++i)
        take.samples[i] = 0.25f;
    doc().setArea(0, 10.0, 12.0);
    startRecording();
    QCOMPARE(m_kernel->getPlayCursorPos(), 8.0);
    state().sampleAt = [](qint64) { return -0.5f; };
    logSignals();
    for (int k0 = 0; k0 < 460 && m_kernel->getSoundState() == CKernel::soundRec; k0 += 10) {
        queueFrames(k0, k0 + 9, 0.03, [](int) { return 67.0; });
        mgr().on_newPitchCaptureData();
    }
    // Frame 1250 (12.5 s) ends the recording by itself.
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    QCOMPARE(mgr().getLastRecFrame(), 1259);
    for (int a : {800, 999, 1201, 1249})
        QVERIFY2(std::fabs(take.getRawPitch(a) - 40.0) < 1e-4, qPrintable(QString::number(a)));
    for (int a : {1000, 1100, 1200})
        QVERIFY2(std::fabs(take.getRawPitch(a) - 67.0) < 1e-4, qPrintable(QString::number(a)));
    for (double secs : {8.5, 9.99, 12.01, 12.4})
        QCOMPARE(take.samples[int(secs * 22050)], 0.25f);
    for (double secs : {10.0, 11.0, 11.99})
        QCOMPARE(take.samples[int(secs * 22050)], -0.5f);
}

void TestSoundManager::scoreRecordingIsLatencyAligned()
{
    scoreDoc(6.0, {{2.0, 3.0, 60}});
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    cfg.nMidiOutLatency = 150;
    cfg.nWaveInLatency = 80;
    state().timeBase = 999.5;
    startRecording();
    QCOMPARE(state().callsOf("midi.startPlayAuto").size(), 1);
    // The singer starts the tone when the note at take time 2.0 s is heard: at clock
    // 1000 + 0.15 + 2.0, on the input's axis that clock minus (999.5 - 0.08).
    const double heard = 1000.0 + 0.15 + 2.0 - (999.5 - 0.08);
    const double t0 = 0.0283;
    queueFrames(0, 300, t0, [&](int k) { return t0 + k * 0.01 >= heard ? 60.0 : 48.0; });
    mgr().on_newPitchCaptureData();
    const CRecording& take = *doc().getCurrRec();
    int onset = -1;
    for (int a = 0; a < 300 && onset < 0; ++a)
        if (std::fabs(take.getRawPitch(a) - 60.0) < 1e-4)
            onset = a;
    QVERIFY2(std::abs(onset - 200) <= 1, qPrintable(QString::number(onset)));
    // The first frames came before anything was heard: they lie before the cursor.
    QVERIFY(mgr().getFrameOffset() < 0);
    QCOMPARE(mgr().getLastRecFrame(), 300 + mgr().getFrameOffset());
}

void TestSoundManager::toneRatedWhenItsLastFrameIsFinal()
{
    scoreDoc(6.0, {{1.0, 2.0, 60}});
    startRecording();
    logSignals();
    const int lag = CKernel::getPitchCorrFrames() + CKernel::getJumpFrames()
                    + m_kernel->getDiscrPitchFrames() + m_kernel->getSmoothFrames();
    // Frame index k lands on take frame k + offset; feed one frame at a time.
    const double t0 = 0.03;
    int k = 0;
    queueFrames(0, 0, t0, [](int) { return 60.0; });
    mgr().on_newPitchCaptureData();
    const int offset = mgr().getFrameOffset();
    const int lastToneFrame = 199;
    for (k = 1; k + offset < lastToneFrame + lag; ++k) {
        queueFrames(k, k, t0, [](int) { return 60.0; });
        mgr().on_newPitchCaptureData();
    }
    QVERIFY(!m_signals.contains("spToneRatingUpdate(0)"));
    queueFrames(k, k, t0, [](int) { return 60.0; });
    mgr().on_newPitchCaptureData();
    QVERIFY(m_signals.contains("spToneRatingUpdate(0)"));
    CSpToneRating r;
    m_kernel->getSpToneRating(0, r);
    QVERIFY(r.rated);
}

void TestSoundManager::drainTakesFramesUpToTheCursor()
{
    scoreDoc(6.0, {{1.0, 2.0, 60}});
    startRecording();
    queueFrames(0, 0, 0.03, [](int) { return 50.0; });
    mgr().on_newPitchCaptureData();
    const int offset = mgr().getFrameOffset();
    mgr().on_playPosMidi(1.0); // the cursor runs ahead: frame 100
    // Frames up to take frame 110 are still queued when the recording stops.
    queueFrames(1, 110 - offset, 0.03, [](int) { return 62.0; });
    QTimer::singleShot(0, &mgr(), &CSoundManager::on_newPitchCaptureData);
    s_step = 0.05;
    const double before = s_now;
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    QVERIFY(s_now - before < 1.0); // the first frame beyond the cursor ended the wait
    const CRecording& take = *doc().getCurrRec();
    QVERIFY(std::fabs(take.getRawPitch(100) - 62.0) < 1e-4);
    QVERIFY(std::fabs(take.getRawPitch(101) - 62.0) > 1.0);
    QVERIFY(!mgr().isDraining());
}

void TestSoundManager::drainGivesUpAfterItsTime()
{
    scoreDoc(6.0, {{1.0, 2.0, 60}});
    startRecording();
    // The program's clock runs 50 ms at each look; the system's clock, on which the wait is
    // limited too, runs as the machine lets the wait's turns go by.
    s_step = 0.05;
    const double before = s_now;
    QElapsedTimer system;
    system.start();
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    const double program = s_now - before;
    // The wait ends once either clock has run 1.5 s: mostly the program's, or the system's
    // when a busy machine held the wait's turns back.
    QVERIFY2(program >= 1.5 || system.elapsed() >= 1500,
             qPrintable(QStringLiteral("the wait ended after %1 s of the program's clock and %2 "
                                       "ms of the system's")
                            .arg(program)
                            .arg(system.elapsed())));
    QVERIFY2(program < 2.0, qPrintable(QString::number(program)));
    QCOMPARE(state().callsOf("pitch.stop").size(), 1);
}

void TestSoundManager::levelComesFromFramesWhileRecording()
{
    logSignals();
    mgr().on_newWaveInData(0.1, 0.0);
    QCOMPARE(m_signals,
             QStringList{QStringLiteral("waveInLevelUpdate(%1)").arg(getLevelFromRMS(0.1))});
    startRecording();
    m_signals.clear();
    mgr().on_newWaveInData(0.1, 0.0);
    QVERIFY(m_signals.isEmpty());
    state().frames.push_back(frame(0, 0.03, 60.0, 0.3));
    state().samplePos = 2000;
    mgr().on_newPitchCaptureData();
    QCOMPARE(m_signals.last(), QStringLiteral("waveInLevelUpdate(%1)").arg(getLevelFromRMS(0.3)));
}

void TestSoundManager::commandDuringDrainIsNotReentrant()
{
    scoreDoc(6.0, {{1.0, 2.0, 60}});
    startRecording();
    queueFrames(0, 5, 0.03, [](int) { return 60.0; });
    logSignals();
    // While the stop waits for frames, the user asks for playback, a frame batch and a
    // new recording arrive: the waiting change ends first, then the last request runs.
    QTimer::singleShot(0, this, [this] { m_kernel->setSoundState(CKernel::soundPlay); });
    QTimer::singleShot(0, &mgr(), &CSoundManager::on_newPitchCaptureData);
    QTimer::singleShot(0, this, [this] { m_kernel->setSoundState(CKernel::soundMouse); });
    s_step = 0.05;
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundMouse);
    QCOMPARE(m_signals.filter("soundStateUpdate"),
             (QStringList{"soundStateUpdate(0)", "soundStateUpdate(2)"}));
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
}

void TestSoundManager::inputVanishingEndsRecording_data()
{
    QTest::addColumn<bool>("stopped"); // the input thread ended, or only its data stalled
    QTest::newRow("input ended") << true;
    QTest::newRow("no more data") << false;
}

void TestSoundManager::inputVanishingEndsRecording()
{
    QFETCH(bool, stopped);
    startRecording();
    queueFrames(0, 99, 0.03, [](int) { return 57.0; });
    mgr().on_newPitchCaptureData();
    mgr().on_checkInput();
    if (stopped) {
        state().inputRunning = false;
    } else {
        s_now += 1.0;
        mgr().on_checkInput();
        QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
        s_now += CSoundManager::kInputStallSecs;
    }
    mgr().on_checkInput();
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    QCOMPARE(s_boxes.size(), 1);
    QVERIFY(s_boxes.first().startsWith("Fehler bei Sound: "));
    // The take keeps what was recorded.
    QVERIFY(std::fabs(doc().getCurrRec()->getRawPitch(50) - 57.0) < 1e-4);
    state().inputRunning = true;
}

KERNEL_TEST_MAIN(TestSoundManager, {})

#include "tst_soundmanager.moc"

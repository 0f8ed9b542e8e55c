#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <cmath>
#include <memory>

using fakesound::state;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

CMidiSample chord(std::vector<int> pitches, int velocity = 80, int volume = 80)
{
    CMidiSample s;
    s.volume = quint8(volume);
    s.expression = 127;
    for (int p : pitches)
        s.notes.emplace_back(quint8(p), quint8(velocity), 0);
    return s;
}

int velocityOf(const CMidiSample& s, int pitch)
{
    for (const CMidiSampleNote& n : s.notes)
        if (n.pitch == pitch)
            return n.velocity;
    return -1;
}

} // namespace

class TestSoundMixing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tuningForEveryKind_data();
    void tuningForEveryKind();
    void previewVolumes();
    void melodyNoteInsideChords();
    void accompanimentOff();
    void practiceVoiceSilentWhileRecording();
    void mutedOutsideTheView();
    void metronome_data();
    void metronome();
    void metronomeOnTheFreeChannel();
    void keyboardKeys();
    void keyboardsOff();
    void keyboardChannels_data();
    void keyboardChannels();
    void keyboardChannelsFollowTheTemplate();

private:
    CSoundManager& mgr() { return *m_kernel->getSoundManager(); }
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Score mode with a practice voice on channel 0 (chords when parts > 1) and an
    // accompaniment on channel 1; one target tone of pitch 64 from 0 to 2 s (rhythm 0..1).
    void twoVoices(int parts);
    CMidiSample mix(int channel, int kind, double pos, CMidiSample s);

    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestSoundMixing::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestSoundMixing::init()
{
    m_kernel->setSoundState(CKernel::soundOff);
    *m_kernel->getSoundConfig() = CSoundConfig(8);
    m_kernel->newDoc();
    state().queued.clear();
    state().calls.clear();
}

void TestSoundMixing::cleanupTestCase()
{
    m_kernel.reset();
}

void TestSoundMixing::twoVoices(int parts)
{
    CSongTemplate t;
    t.voiceNames = {"melody", "piano"};
    t.voiceChannels = {0, 1};
    t.voiceMaps.resize(2);
    t.voiceLyrics.resize(2);
    t.voicePartCounts = {parts, 3};
    t.voiceStaffIdA = t.voiceStaffIdB = t.voiceStaffTransp = {0, 0};
    doc().setTemplate(t, 0, 1);
    kernelfixture::setScore(*m_kernel, 10.0, {{0.0, 2.0, 64}});
    mgr().syncDocSett();
}

CMidiSample TestSoundMixing::mix(int channel, int kind, double pos, CMidiSample s)
{
    state().midiCallback(state().midiOwner, channel, kind, pos, &s);
    return s;
}

void TestSoundMixing::tuningForEveryKind_data()
{
    QTest::addColumn<double>("stdPitch");
    QTest::addColumn<double>("tuning");
    QTest::newRow("446 Hz") << 446.0 << 12.0 * std::log2(446.0 / 440.0);
    QTest::newRow("440 Hz") << 440.0 << 0.0;
    QTest::newRow("415 Hz") << 415.0 << 12.0 * std::log2(415.0 / 440.0);
}

void TestSoundMixing::tuningForEveryKind()
{
    QFETCH(double, stdPitch);
    QFETCH(double, tuning);
    m_kernel->setStdPitch(stdPitch);
    for (int kind = 0; kind < 4; ++kind) {
        CMidiSample s = chord({60});
        s.tuning = 3.0f; // whatever the template carried
        s = mix(2, kind, 0.0, s);
        QVERIFY2(std::fabs(s.tuning - tuning) < 1e-5, qPrintable(QString::number(kind)));
    }
    if (stdPitch == 446.0)
        QVERIFY(std::fabs(tuning - 0.23448) < 1e-5);
}

void TestSoundMixing::previewVolumes()
{
    m_kernel->getSoundConfig()->nMidiOutVol = 50;
    mgr().syncDocSett();
    const double h = std::pow(0.5, 1.5);
    QCOMPARE(int(mix(15, CSoundManager::kindInstrPreview, -1, chord({60})).volume),
             int(std::lround(80 * h)));
    QCOMPARE(int(mix(9, CSoundManager::kindMetrPreview, -1, chord({60})).volume),
             int(std::lround(80 * 2.5 * h)));
    QCOMPARE(int(mix(2, CSoundManager::kindClav, -1, chord({60})).volume), 80);
}

void TestSoundMixing::melodyNoteInsideChords()
{
    twoVoices(2);
    CSoundSettings sound = doc().getSoundSett();
    sound.specVol = 120;
    sound.accVol = 70;
    sound.voiceVol = {100, 100};
    doc().setSoundSett(sound);
    mgr().syncDocSett();
    const CMidiSample s = mix(0, 0, 0.5, chord({60, 64}));
    QCOMPARE(int(s.volume), 105);
    QCOMPARE(int(s.expression), 127);
    QCOMPARE(velocityOf(s, 64), 80);
    QCOMPARE(velocityOf(s, 60), 36);
    // After the target tone no note is the melody: all are accompaniment.
    const CMidiSample after = mix(0, 0, 1.5, chord({60, 64}));
    QCOMPARE(velocityOf(after, 64), 36);
}

void TestSoundMixing::accompanimentOff()
{
    twoVoices(1);
    CSoundSettings sound = doc().getSoundSett();
    sound.accOn = false;
    doc().setSoundSett(sound);
    mgr().syncDocSett();
    const CMidiSample s = mix(1, 0, 0.5, chord({48, 52}));
    QVERIFY(s.notes.empty());
    QVERIFY(s.volume < 80); // the controllers are still scaled
    QCOMPARE(mix(0, 0, 0.5, chord({64})).notes.size(), size_t(1));
}

void TestSoundMixing::practiceVoiceSilentWhileRecording()
{
    twoVoices(1);
    CSoundSettings sound = doc().getSoundSett();
    sound.specOffRec = true;
    doc().setSoundSett(sound);
    mgr().copySoundSett(true);
    QVERIFY(mix(0, 0, 0.5, chord({64})).notes.empty());
    QCOMPARE(mix(1, 0, 0.5, chord({48})).notes.size(), size_t(1));
    mgr().copySoundSett(false);
    QCOMPARE(mix(0, 0, 0.5, chord({64})).notes.size(), size_t(1));
}

void TestSoundMixing::mutedOutsideTheView()
{
    twoVoices(1);
    QVERIFY(m_kernel->setSoundState(CKernel::soundMouse));
    mgr().setMouseOutOfView(true);
    QCOMPARE(int(mix(1, 0, 0.5, chord({48})).volume), 0);
    QVERIFY(int(mix(2, CSoundManager::kindClav, -1, chord({48})).volume) > 0);
    mgr().setMouseOutOfView(false);
    QVERIFY(int(mix(1, 0, 0.5, chord({48})).volume) > 0);
}

void TestSoundMixing::metronome_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("denom");
    QTest::addColumn<bool>("countInOnly");
    QTest::addColumn<bool>("hasTone");    // first target tone at rhythm 1.0
    QTest::addColumn<int>("barShiftNum"); // quarters
    QTest::addColumn<double>("pos");
    QTest::addColumn<int>("key"); // struck key, -1 for none
    QTest::addColumn<int>("onset");

    QTest::newRow("count-in, first beat") << 1 << 4 << true << true << 0 << 0.0 << 76 << 0;
    QTest::newRow("count-in, second beat") << 1 << 4 << true << true << 0 << 0.25 << 77 << 1;
    QTest::newRow("count-in, fourth beat") << 1 << 4 << true << true << 0 << 0.75 << 77 << 3;
    QTest::newRow("count-in over at 0.999") << 1 << 4 << true << true << 0 << 0.999 << -1 << 0;
    QTest::newRow("count-in without tones") << 1 << 4 << true << false << 0 << 0.0 << -1 << 0;
    QTest::newRow("always, next bar") << 1 << 4 << false << true << 0 << 1.0 << 76 << 4;
    QTest::newRow("interval 0/0") << 0 << 0 << false << true << 0 << 0.5 << -1 << 0;
    QTest::newRow("interval 0/4") << 0 << 4 << false << true << 0 << 0.5 << -1 << 0;
    QTest::newRow("interval 1/0") << 1 << 0 << false << true << 0 << 0.5 << -1 << 0;
    QTest::newRow("longer than the bar") << 3 << 1 << false << true << 0 << 3.5 << 76 << 1;
    QTest::newRow("shifted bar lines") << 1 << 4 << false << true << 1 << 0.0 << 77 << -1;
    QTest::newRow("shifted, first beat") << 1 << 4 << false << true << 1 << 0.25 << 76 << 0;
}

void TestSoundMixing::metronome()
{
    QFETCH(int, num);
    QFETCH(int, denom);
    QFETCH(bool, countInOnly);
    QFETCH(bool, hasTone);
    QFETCH(int, barShiftNum);
    QFETCH(double, pos);
    QFETCH(int, key);
    QFETCH(int, onset);
    CSoundSettings sound;
    sound.metrOn = true;
    sound.metrNum = num;
    sound.metrDenom = denom;
    sound.metrCountInOnly = countInOnly;
    sound.metrConfig.percKey[0][0] = 76;
    sound.metrConfig.percKey[1][0] = 77;
    sound.metrConfig.percKey[0][1] = sound.metrConfig.percKey[1][1] = -1;
    sound.metrConfig.percVel[0][0] = sound.metrConfig.percVel[1][0] = 100;
    CNoteSettings notes;
    notes.time = CMusicTime(4, 4);
    notes.barShiftNum = barShiftNum;
    notes.barShiftDen = 4;
    const double firstTone = 1.0;
    CMidiSample s;
    CSoundManager::addMetronome(s, pos, sound, notes, hasTone ? &firstTone : nullptr, 1.0);
    if (key < 0) {
        QVERIFY(s.notes.empty());
        return;
    }
    QCOMPARE(s.notes.size(), size_t(1));
    QCOMPARE(int(s.notes[0].pitch), key);
    QCOMPARE(int(s.notes[0].onsetId), onset);
    QCOMPARE(int(s.notes[0].velocity), std::min(127, int(std::lround(100 * 2.5 * 80 / 127.0))));
}

void TestSoundMixing::metronomeOnTheFreeChannel()
{
    twoVoices(1);
    CSoundSettings sound = doc().getSoundSett();
    sound.metrOn = true;
    sound.metrCountInOnly = false;
    doc().setSoundSett(sound);
    mgr().syncDocSett();
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    QCOMPARE(state().autoChannels, (std::vector<int>{0, 1, 9}));
    const CMidiSample s = mix(9, 0, 0.0, CMidiSample());
    QCOMPARE(int(s.volume), 127);
    QVERIFY(!s.notes.empty());
}

void TestSoundMixing::keyboardKeys()
{
    mgr().clavKeyPressed(0, 127);
    mgr().clavKeyPressed(0, 128);
    mgr().clavKeyPressed(0, -1);
    QCOMPARE(state().queued.size(), size_t(1));
    const auto& q = state().queued.back();
    QCOMPARE(q.channel, mgr().getClavChannel(0));
    QCOMPARE(q.kind, int(CSoundManager::kindClav));
    QCOMPARE(q.sample.notes.size(), size_t(1));
    QCOMPARE(int(q.sample.notes[0].pitch), 127);
    QVERIFY(mgr().isClavKeyDown(0, 127));
    QVERIFY(!mgr().isClavKeyDown(0, 128));
    QVERIFY(!mgr().isAnyClavKeyDown(1));
    mgr().clavKeyReleased(0, 127);
    QVERIFY(state().queued.back().sample.notes.empty()); // the last key silences it
    QVERIFY(!mgr().isAnyClavKeyDown(0));
}

void TestSoundMixing::keyboardsOff()
{
    mgr().clavKeyPressed(0, 60);
    mgr().clavKeyPressed(1, 72);
    state().queued.clear();
    QStringList order;
    QObject context;
    connect(&mgr(), &CSoundManager::si_clavReset, &context, [&order](int clav) {
        order << QStringLiteral("reset(%1,%2)").arg(clav).arg(state().queued.size());
    });
    m_kernel->clavKeysOff(-1);
    // Both keyboards are silenced first, then announced, main keyboard first.
    QCOMPARE(order, (QStringList{"reset(0,2)", "reset(1,2)"}));
    QCOMPARE(state().queued[0].channel, mgr().getClavChannel(0));
    QVERIFY(state().queued[0].sample.notes.empty() && state().queued[1].sample.notes.empty());
    QVERIFY(!mgr().isAnyClavKeyDown(0) && !mgr().isAnyClavKeyDown(1));
}

void TestSoundMixing::keyboardChannels_data()
{
    QTest::addColumn<std::vector<int>>("voices");
    QTest::addColumn<int>("clav0");
    QTest::addColumn<int>("clav1");
    QTest::newRow("one voice") << std::vector<int>{0} << 1 << 2;
    QTest::newRow("percussion voice") << std::vector<int>{9, 0} << 1 << 2;
    QTest::newRow("nine voices") << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << 10 << 11;
    QTest::newRow("13 voices: the preview channel last")
        << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13} << 14 << 15;
    QTest::newRow("14 voices: one keyboard shares")
        << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14} << 15 << 0;
    QTest::newRow("15 voices: both share")
        << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15} << 0 << 1;
}

void TestSoundMixing::keyboardChannels()
{
    QFETCH(std::vector<int>, voices);
    QFETCH(int, clav0);
    QFETCH(int, clav1);
    const std::array<int, 2> c = CSoundManager::chooseClavChannels(voices);
    QCOMPARE(c[0], clav0);
    QCOMPARE(c[1], clav1);
}

void TestSoundMixing::keyboardChannelsFollowTheTemplate()
{
    twoVoices(1);
    mgr().assignClavChannels();
    QCOMPARE(mgr().getClavChannel(0), 2);
    QCOMPARE(mgr().getClavChannel(1), 3);
    m_kernel->newDoc();
    QCOMPARE(mgr().getClavChannel(0), 1);
}

KERNEL_TEST_MAIN(TestSoundMixing, {})

#include "tst_soundmixing.moc"

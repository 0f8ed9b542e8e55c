#include "foundation/clock.h"
#include "foundation/filetools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundWizard.h"

#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using fakesound::state;

namespace {

double s_now = 1000.0;
double fakeClock()
{
    return s_now;
}

// The real engine without devices of its own.
class QuietWizard : public CSoundWizard
{
public:
    QuietWizard() : CSoundWizard(false) {}
};

CSoundWizard* makeQuietWizard()
{
    return new QuietWizard;
}

// An engine that says when its devices close, whose input delivers or waits for its first
// block; holding an input that lets only one reader in, it keeps ours from opening until then.
class HoldingWizard : public CSoundWizard
{
public:
    HoldingWizard(bool delivering, bool exclusiveInput)
        : CSoundWizard(false), m_delivering(delivering), m_exclusive(exclusiveInput)
    {
        if (m_exclusive)
            state().inputOpens = false;
    }
    ~HoldingWizard() override
    {
        state().calls << QStringLiteral("engine.close");
        if (m_exclusive)
            state().inputOpens = true;
    }
    bool isInputDelivering() override { return m_delivering; }

private:
    bool m_delivering;
    bool m_exclusive;
};

// A configuration with every field the set-up edits away from its default.
CSoundConfig editedConfig()
{
    CSoundConfig c(8);
    c.sWaveInDevice = "mic";
    c.dWaveInGain = 2.5;
    c.nWaveInBufferMs = 300;
    c.dWaveInThr = 0.35;
    c.nWaveInLatency = 40;
    c.sWaveOutDevice = "speakers";
    c.nWaveOutBufferMs = 250;
    c.dSynthWindow = 0.06;
    c.dSynthOffset = 0.02;
    c.dSynthRate = 60.0;
    c.nSynthPhaseMode = 2;
    c.nSynthPhaseParam = 3;
    c.nWaveOutVol = 70;
    c.nWaveOutLatency = 220;
    c.sMidiOutDevice = "synth";
    c.nMidiOutVol = 120;
    c.nMidiOutLatency = 90;
    c.bMidiVelocityScale = false;
    return c;
}

} // namespace

// The hand-over between the sound manager and the sound set-up engine: what the engine
// gets, what comes back into the sound configuration, and the devices around it.
class TestSoundSetupHandover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void engineGetsTheConfiguration_data();
    void engineGetsTheConfiguration();
    void resultsComeBack_data();
    void resultsComeBack();
    void failedReopenReportsBothDevices();
    void inputReopensBeforeTheEngineCloses_data();
    void inputReopensBeforeTheEngineCloses();

private:
    CSoundManager& mgr() { return *m_kernel->getSoundManager(); }

    std::unique_ptr<CKernel> m_kernel;
};

void TestSoundSetupHandover::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    CSoundManager::setWizardFactory(&makeQuietWizard);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    QVERIFY(m_kernel->getSoundManager());
}

void TestSoundSetupHandover::init()
{
    m_kernel->setSoundState(CKernel::soundOff);
    m_kernel->newDoc();
    *m_kernel->getSoundConfig() = editedConfig();
    fakesound::State& s = state();
    void* owner = s.midiOwner;
    auto callback = s.midiCallback;
    s = fakesound::State();
    s.midiOwner = owner;
    s.midiCallback = callback;
    s.inputRunning = true;
}

void TestSoundSetupHandover::cleanupTestCase()
{
    m_kernel.reset();
    CSoundManager::setWizardFactory(nullptr);
    CSoundManager::setWorkersFactory(nullptr);
    setElapsedSecondsSource(nullptr);
}

void TestSoundSetupHandover::engineGetsTheConfiguration_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("calibrated");
    QTest::newRow("off, not calibrated") << int(CKernel::soundOff) << false;
    QTest::newRow("playing, calibrated") << int(CKernel::soundPlay) << true;
    QTest::newRow("mouse mode, calibrated") << int(CKernel::soundMouse) << true;
}

void TestSoundSetupHandover::engineGetsTheConfiguration()
{
    QFETCH(int, from);
    QFETCH(bool, calibrated);
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    cfg.bLatencyCalibrated = calibrated;
    QVERIFY(m_kernel->setSoundState(CKernel::SoundState(from)));
    mgr().clavKeyPressed(0, 60);
    state().calls.clear();

    std::unique_ptr<CSoundWizard> wizard(m_kernel->createSoundWizard());
    QVERIFY(wizard);
    QCOMPARE(int(m_kernel->getSoundState()), int(CKernel::soundOff));
    QVERIFY(!mgr().isAnyClavKeyDown(0));
    // Our input and MIDI output are closed so that the engine can open them.
    QVERIFY(!state().inputRunning);
    QVERIFY(state().calls.contains("input.stop"));
    QCOMPARE(state().calls.last(), QStringLiteral("midi.stop"));

    const CSoundWizardConfig c = wizard->getConfig();
    QCOMPARE(c.midiOutDevice, cfg.sMidiOutDevice);
    QCOMPARE(c.midiOutVolume, cfg.nMidiOutVol);
    QVERIFY(c.midiOutVolumeCurve == &volPercentToFactorSoft);
    QCOMPARE(c.midiOutVelocityScale, cfg.bMidiVelocityScale);
    QCOMPARE(c.midiOutLatency, cfg.nMidiOutLatency);
    QCOMPARE(c.waveOutDevice, cfg.sWaveOutDevice);
    QCOMPARE(c.waveOutStereo, false);
    QCOMPARE(c.waveOutRate, 22050);
    QCOMPARE(c.waveOutBufferMs, cfg.nWaveOutBufferMs);
    QCOMPARE(c.synthWindow, cfg.dSynthWindow);
    QCOMPARE(c.synthOffset, cfg.dSynthOffset);
    QCOMPARE(c.synthRate, cfg.dSynthRate);
    QCOMPARE(c.synthPhaseMode, cfg.nSynthPhaseMode);
    QCOMPARE(c.synthPhaseParam, cfg.nSynthPhaseParam);
    QCOMPARE(c.waveOutVolume, cfg.nWaveOutVol);
    QVERIFY(c.waveOutVolumeCurve == &volPercentToFactor);
    QCOMPARE(c.waveOutLatency, cfg.nWaveOutLatency);
    QCOMPARE(c.waveInDevice, cfg.sWaveInDevice);
    QCOMPARE(c.waveInGain, cfg.dWaveInGain);
    QCOMPARE(c.waveInStereo, false);
    QCOMPARE(c.waveInRate, 22050);
    QCOMPARE(c.waveInBufferMs, cfg.nWaveInBufferMs);
    QCOMPARE(c.waveInLatency, cfg.nWaveInLatency);

    // New devices clear calibration flags in the engine: the flags must survive them.
    const CSoundWizard::CalibrState flags = wizard->getCalibrState();
    QCOMPARE(flags.midiOutCalibrated, calibrated);
    QCOMPARE(flags.waveOutCalibrated, calibrated);
    QCOMPARE(flags.waveInCalibrated, calibrated);
    QCOMPARE(flags.calibrRecPresent, false);

    // The calibration sound comes from the module directory (the test's holds none).
    const QString sound = getModuleDir().filePath("sounds/SoundWizardWaveOutCalibr22050.bin");
    QVERIFY(!QFile::exists(sound));
    QVERIFY(!wizard->startWaveOutCalibr());
    QCOMPARE(wizard->getLastError(),
             QStringLiteral("Fehler: Kann Sound-Datei '%1' nicht laden.").arg(sound));

    QString err;
    QVERIFY(m_kernel->applySoundWizard(wizard.release(), false, false, err));
}

void TestSoundSetupHandover::resultsComeBack_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("calibrated");
    QTest::newRow("accepted, calibration accepted") << true << true;
    QTest::newRow("accepted, calibration declined") << true << false;
    QTest::newRow("rejected") << false << true;
}

void TestSoundSetupHandover::resultsComeBack()
{
    QFETCH(bool, accepted);
    QFETCH(bool, calibrated);
    CSoundConfig& cfg = *m_kernel->getSoundConfig();
    const CSoundConfig before = cfg;
    int configUpdates = 0;
    QObject context;
    connect(m_kernel.get(), &CKernel::si_configSoundUpdate, &context,
            [&configUpdates] { ++configUpdates; });

    CSoundWizard* wizard = m_kernel->createSoundWizard();
    QPointer<CSoundWizard> alive(wizard);
    CSoundWizardConfig c = wizard->getConfig();
    c.midiOutDevice = "other synth";
    c.midiOutVolume = 80;
    c.midiOutVelocityScale = true;
    c.midiOutLatency = 310;
    c.waveOutDevice = "headphones";
    c.waveOutStereo = true; // not taken back: the program always plays mono at 22050 Hz
    c.waveOutRate = 44100;
    c.waveOutBufferMs = 400;
    c.synthWindow = 0.04;
    c.synthOffset = 0.015;
    c.synthRate = 80.0;
    c.synthPhaseMode = 0;
    c.synthPhaseParam = 5;
    c.waveOutVolume = 55;
    c.waveOutLatency = 330;
    c.waveInDevice = "headset";
    c.waveInGain = 7.0;
    c.waveInRate = 44100;
    c.waveInBufferMs = 100;
    c.waveInLatency = 25;
    wizard->setConfig(c);
    state().calls.clear();

    QString err = QStringLiteral("untouched");
    QVERIFY(m_kernel->applySoundWizard(wizard, accepted, calibrated, err));
    QCOMPARE(err, QString());
    QVERIFY(!alive); // deleted in any case

    CSoundConfig expected = before;
    if (accepted) {
        expected.sMidiOutDevice = "other synth";
        expected.nMidiOutVol = 80;
        expected.bMidiVelocityScale = true;
        expected.sWaveOutDevice = "headphones";
        expected.nWaveOutBufferMs = 400;
        expected.dSynthWindow = 0.04;
        expected.dSynthOffset = 0.015;
        expected.dSynthRate = 80.0;
        expected.nSynthPhaseMode = 0;
        expected.nSynthPhaseParam = 5;
        expected.nWaveOutVol = 55;
        expected.sWaveInDevice = "headset";
        expected.dWaveInGain = 7.0;
        expected.nWaveInBufferMs = 100;
        const CSoundConfig defaults;
        expected.nMidiOutLatency = calibrated ? 310 : defaults.nMidiOutLatency;
        expected.nWaveOutLatency = calibrated ? 330 : defaults.nWaveOutLatency;
        expected.nWaveInLatency = calibrated ? 25 : defaults.nWaveInLatency;
        expected.bLatencyCalibrated = calibrated;
        expected.bSetupDone = true;
    }
    QVERIFY(cfg == expected);
    QCOMPARE(cfg.nWaveInLatency, expected.nWaveInLatency);
    QCOMPARE(cfg.nWaveOutLatency, expected.nWaveOutLatency);
    QCOMPARE(cfg.nMidiOutLatency, expected.nMidiOutLatency);
    QCOMPARE(cfg.dWaveInThr, before.dWaveInThr);
    QCOMPARE(configUpdates, accepted ? 1 : 0);

    // The devices run again, from the configuration now in force.
    QVERIFY(state().inputRunning);
    QCOMPARE(state().gain, cfg.dWaveInGain);
    const QString bufferSecs = fakesound::num(cfg.nWaveInBufferMs * 0.001);
    QCOMPARE(
        state().callsOf("input.start"),
        QStringList{
            QStringLiteral("input.start(%1,0,22050,%2,0.05)").arg(cfg.sWaveInDevice, bufferSecs)});
    QCOMPARE(state().callsOf("midi.setDeviceName"),
             QStringList{QStringLiteral("midi.setDeviceName(%1)").arg(cfg.sMidiOutDevice)});
    QCOMPARE(state().calls.last(), QStringLiteral("midi.start"));

    // A second set-up starts from what the first left.
    std::unique_ptr<CSoundWizard> again(m_kernel->createSoundWizard());
    QCOMPARE(again->getConfig().waveInDevice, cfg.sWaveInDevice);
    QCOMPARE(again->getCalibrState().waveInCalibrated, cfg.bLatencyCalibrated);
    QVERIFY(m_kernel->applySoundWizard(again.release(), false, false, err));
    QVERIFY(cfg == expected);
}

void TestSoundSetupHandover::failedReopenReportsBothDevices()
{
    CSoundWizard* wizard = m_kernel->createSoundWizard();
    QPointer<CSoundWizard> alive(wizard);
    state().inputOpens = false;
    state().midiOpens = false;
    QString err;
    QVERIFY(!m_kernel->applySoundWizard(wizard, true, true, err));
    QCOMPARE(err, QStringLiteral("input error\n\nmidi error"));
    QVERIFY(!alive);
    // The accepted results are kept though the devices failed: the user can correct them
    // in the next set-up.
    QVERIFY(m_kernel->getSoundConfig()->bSetupDone);
}

void TestSoundSetupHandover::inputReopensBeforeTheEngineCloses_data()
{
    QTest::addColumn<bool>("delivering");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QStringList>("order");
    // A source nobody reads for a moment can keep the next reader waiting up to two seconds
    // for its first block (a null sink's monitor): ours takes over while the engine's still
    // reads.
    QTest::newRow("shared input") << true << false
                                  << QStringList{"input.start", "engine.close", "midi.start"};
    QTest::newRow("input for one reader")
        << true << true << QStringList{"input.start", "engine.close", "input.start", "midi.start"};
    // An engine's input still waiting for its first block: ours waits after Done, with the
    // recording's wait shown, not inside it.
    QTest::newRow("engine's input without a block")
        << false << false << QStringList{"engine.close", "input.start", "midi.start"};
}

void TestSoundSetupHandover::inputReopensBeforeTheEngineCloses()
{
    QFETCH(bool, delivering);
    QFETCH(bool, exclusive);
    QFETCH(QStringList, order);
    for (bool accepted : {true, false}) {
        delete m_kernel->createSoundWizard();
        state().calls.clear();
        QString err;
        QVERIFY2(m_kernel->applySoundWizard(new HoldingWizard(delivering, exclusive), accepted,
                                            true, err),
                 qPrintable(err));
        QStringList seen;
        for (const QString& call : state().calls)
            for (const QString& step : {"input.start", "engine.close", "midi.start"})
                if (call.startsWith(step))
                    seen << step;
        QCOMPARE(seen, order);
        QVERIFY(state().inputRunning);
    }
}

KERNEL_TEST_MAIN(TestSoundSetupHandover, {})

#include "tst_soundsetuphandover.moc"

// The sound set-up engine on the servers that the test run starts: its input reaches the
// PulseAudio default source (the monitor of the null sink it plays into), the MIDI test
// reaches a JACK port and ends by itself, the wave test ends with its sound, the MIDI
// output calibration moves the beat display and restarts in place on a new latency, the
// wave output calibration plays the calibration sound, and the calibration recording
// fills itself from the input and unlocks the input calibration. Fails when a server
// cannot be reached.
#include "sound/CSoundWizard.h"

#include "analysis/CWavePool.h"
#include "foundation/numtools.h"
#include "kernel/CClavSettings.h"

#include "tests/midi/jacksink.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kRate = 22050;

QString calibrSoundPath()
{
    return QStringLiteral(QUORILO_SOURCE_DIR "/resources/sounds/SoundWizardWaveOutCalibr22050.bin");
}

} // namespace

class TestSoundWizardDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void midiOutTestEndsByItself();
    void waveOutTestEndsWithItsSound();
    void midiOutCalibration();
    void waveOutCalibration();
    void recordingAndInputCalibration();

private:
    std::unique_ptr<CJackSink> m_sink;
    std::unique_ptr<CSoundWizard> m_wizard;
};

void TestSoundWizardDevice::initTestCase()
{
    m_sink = std::make_unique<CJackSink>(QStringLiteral("wizard"));
    const QString port = m_sink->portName();
    QVERIFY2(!port.isEmpty(), qPrintable("no JACK test server: " + m_sink->error()));
    m_wizard = std::make_unique<CSoundWizard>();
    QVERIFY2(m_wizard->getInputError().isEmpty(), qPrintable(m_wizard->getInputError()));
    CSoundWizardConfig c = m_wizard->getConfig();
    c.midiOutDevice = port;
    c.midiOutVolumeCurve = &volPercentToFactorSoft;
    c.waveOutVolumeCurve = &volPercentToFactor;
    m_wizard->setConfig(c);
    m_wizard->setCalibrSoundFile(calibrSoundPath());
}

void TestSoundWizardDevice::cleanupTestCase()
{
    m_wizard.reset();
    m_sink.reset();
}

void TestSoundWizardDevice::midiOutTestEndsByItself()
{
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    m_sink->take(0, 0.0);
    QVERIFY2(m_wizard->startMidiOutTest(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 0);
    // The figure lasts 1.65 s.
    QVERIFY(stopped.wait(5000));
    QCOMPARE(stopped.at(0).at(0).toInt(), 0);
    QCOMPARE(m_wizard->getCurrAction(), -1);
    // Eleven note-ons (seven scale notes and the chord of four) reached the port.
    int noteOns = 0;
    for (const CJackSink::Message& m : m_sink->take(11, 2.0))
        if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] > 0)
            ++noteOns;
    QVERIFY2(noteOns >= 11, qPrintable(QString::number(noteOns)));
}

void TestSoundWizardDevice::waveOutTestEndsWithItsSound()
{
    CWavePool sound(kRate / 2);
    sound.setSampleRate(kRate);
    for (int i = 0; i < sound.getSize(); ++i)
        sound[i] = float(0.3 * std::sin(6.283185307179586 * 440.0 * i / kRate));
    QSignalSpy started(m_wizard.get(), &CSoundWizard::si_actionStarted);
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QVERIFY2(m_wizard->startWaveOutTest(false, &sound, nullptr),
             qPrintable(m_wizard->getLastError()));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 1);
    QVERIFY(stopped.wait(8000));
    QCOMPARE(stopped.at(0).at(0).toInt(), 1);
}

void TestSoundWizardDevice::midiOutCalibration()
{
    QSignalSpy notes(m_wizard.get(), &CSoundWizard::si_midiOutCalibrNote);
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QSignalSpy started(m_wizard.get(), &CSoundWizard::si_actionStarted);
    QVERIFY2(m_wizard->startMidiOutCalibr(), qPrintable(m_wizard->getLastError()));
    QVERIFY(m_wizard->getCalibrState().midiOutCalibrated);
    QTest::qWait(1500);
    // A new latency within the slider range restarts the loop in place: no stop, no start.
    int lo = 0;
    int hi = 0;
    CSoundWizard::getLatencyRange(lo, hi);
    CSoundWizardConfig c = m_wizard->getConfig();
    c.midiOutLatency = std::clamp(60, lo, hi);
    m_wizard->setConfig(c);
    QTest::qWait(1500);
    QCOMPARE(m_wizard->getCurrAction(), 2);
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(notes.count() > 10);
    for (const QList<QVariant>& n : notes) {
        const double x = n.at(0).toDouble();
        QVERIFY2(x >= 0.0 && x < 4.0, qPrintable(QString::number(x)));
    }
    m_wizard->stopAction();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(notes.last().at(0).toDouble(), -1.0);
}

void TestSoundWizardDevice::waveOutCalibration()
{
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QVERIFY2(m_wizard->startWaveOutCalibr(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 3);
    QVERIFY(m_wizard->getCalibrState().waveOutCalibrated);
    CSoundWizardConfig c = m_wizard->getConfig();
    c.waveOutLatency = 270;
    m_wizard->setConfig(c);
    // The loop runs on past its 4 s.
    QTest::qWait(4500);
    QCOMPARE(m_wizard->getCurrAction(), 3);
    QCOMPARE(stopped.count(), 0);
    // Starting another action stops this one first.
    QSignalSpy started(m_wizard.get(), &CSoundWizard::si_actionStarted);
    QVERIFY(m_wizard->startMidiOutCalibr());
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.at(0).at(0).toInt(), 3);
    QCOMPARE(started.count(), 1);
    m_wizard->stopAction();
}

void TestSoundWizardDevice::recordingAndInputCalibration()
{
    // The input must have delivered before the recording can be placed on its time line.
    QSignalSpy level(m_wizard.get(), &CSoundWizard::si_waveInLevel);
    QVERIFY(level.wait(3000));
    QVERIFY(!m_wizard->startWaveInCalibrSync());

    QSignalSpy progress(m_wizard.get(), &CSoundWizard::si_waveInCalibrRecProgr);
    QSignalSpy calibr(m_wizard.get(), &CSoundWizard::si_calibrChanged);
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QVERIFY2(m_wizard->startWaveInCalibrRec(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 4);
    QVERIFY(stopped.wait(16000));
    QCOMPARE(stopped.at(0).at(0).toInt(), 4);
    QVERIFY(m_wizard->getCalibrState().calibrRecPresent);
    QVERIFY(calibr.count() >= 1);
    QCOMPARE(m_wizard->getRecording().getSize(), 10 * kRate);
    // Whole beats, rising.
    int last = -1;
    for (const QList<QVariant>& p : progress) {
        const int v = p.at(0).toInt();
        QVERIFY(v >= last && v % 10 == 0);
        last = v;
    }
    QVERIFY(last >= 80);

    QVERIFY2(m_wizard->startWaveInCalibrSync(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 5);
    QVERIFY(m_wizard->getCalibrState().waveInCalibrated);
    CSoundWizardConfig c = m_wizard->getConfig();
    c.waveInLatency = 120;
    m_wizard->setConfig(c);
    QTest::qWait(1000);
    QCOMPARE(m_wizard->getCurrAction(), 5);
    m_wizard->stopAction();
    QCOMPARE(m_wizard->getCurrAction(), -1);
}

QTEST_MAIN(TestSoundWizardDevice)
#include "tst_soundwizarddevice.moc"

// The sound set-up engine on the servers that the test run starts: its input reaches the
// PulseAudio default source (the monitor of the null sink it plays into), the MIDI test
// reaches a JACK port and ends by itself, the wave test ends with its sound, the MIDI
// output calibration moves the beat display and restarts in place on a new latency, the
// wave output calibration plays the calibration sound, and the calibration recording
// fills itself from the input and unlocks the input calibration; a recording that fails to
// start keeps the one before; the engine made for the program's devices opens its input
// once, on its device (as the server's events report it). Fails when a server cannot be
// reached.
#include "sound/CSoundWizard.h"

#include "analysis/CWavePool.h"
#include "foundation/numtools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CRecogSettManager.h"
#include "sound/CSoundCapture.h"
#include "sound/SoundWizardDlg.h"

#include "tests/midi/jacksink.h"
#include "tests/sound/recordstreamevents.h"
#include "tests/support/audiotest.h"
#include "tests/support/hangguard.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

public:
    TestSoundWizardDevice() { audiotest::endAsTheProgram(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void midiOutTestEndsByItself();
    void waveOutTestEndsWithItsSound();
    void midiOutCalibration();
    void waveOutCalibration();
    void recordingAndInputCalibration();
    void failedStartKeepsTheRecording();
    void dialogOnTheServers();
    void inputOpensOnceOnItsDevice();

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
    for (const CJackSink::Message& m : m_sink->take(11))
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
    QVERIFY(stopped.wait(kHangGuardMs));
    QCOMPARE(stopped.at(0).at(0).toInt(), 1);
}

void TestSoundWizardDevice::midiOutCalibration()
{
    QSignalSpy notes(m_wizard.get(), &CSoundWizard::si_midiOutCalibrNote);
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QSignalSpy started(m_wizard.get(), &CSoundWizard::si_actionStarted);
    QVERIFY2(m_wizard->startMidiOutCalibr(), qPrintable(m_wizard->getLastError()));
    QVERIFY(m_wizard->getCalibrState().midiOutCalibrated);
    QTRY_VERIFY_WITH_TIMEOUT(notes.count() > 10, kHangGuardMs);
    // A new latency within the slider range restarts the loop in place: no stop, no start,
    // and the beats go on.
    int lo = 0;
    int hi = 0;
    CSoundWizard::getLatencyRange(lo, hi);
    CSoundWizardConfig c = m_wizard->getConfig();
    c.midiOutLatency = std::clamp(60, lo, hi);
    m_wizard->setConfig(c);
    const int before = notes.count();
    QTRY_VERIFY_WITH_TIMEOUT(notes.count() > before + 10, kHangGuardMs);
    QCOMPARE(m_wizard->getCurrAction(), 2);
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 0);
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
    // The input must have delivered before the recording can be placed on its time line
    // (waited on: a loaded machine may take a while to start the stream).
    QSignalSpy level(m_wizard.get(), &CSoundWizard::si_waveInLevel);
    QVERIFY(level.wait(kHangGuardMs));
    QVERIFY(!m_wizard->startWaveInCalibrSync());

    QSignalSpy progress(m_wizard.get(), &CSoundWizard::si_waveInCalibrRecProgr);
    QSignalSpy calibr(m_wizard.get(), &CSoundWizard::si_calibrChanged);
    QSignalSpy stopped(m_wizard.get(), &CSoundWizard::si_actionStopped);
    QVERIFY2(m_wizard->startWaveInCalibrRec(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 4);
    QVERIFY(stopped.wait(kHangGuardMs));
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

void TestSoundWizardDevice::failedStartKeepsTheRecording()
{
    // A recording of a known sound, fed into the engine's input a little faster than real
    // time; the accompaniment plays on the JACK port.
    CSoundCapture& input = *m_wizard->getCapture();
    input.startFeed(false, kRate, 0.05);
    std::vector<qint16> block(kRate / 10);
    int fed = 0;
    const auto feed = [&] {
        for (qint16& v : block)
            v = qint16(std::lround(8000.0 * std::sin(6.283185307179586 * 440.0 * fed++ / kRate)));
        input.feedBlock(block.data(), int(block.size()));
    };
    feed();
    QVERIFY2(m_wizard->startWaveInCalibrRec(), qPrintable(m_wizard->getLastError()));
    QElapsedTimer timer;
    timer.start();
    while (m_wizard->getCurrAction() == 4 && timer.elapsed() < kHangGuardMs) {
        feed();
        QTest::qWait(20);
    }
    QVERIFY(m_wizard->getCalibrState().calibrRecPresent);
    const std::vector<float> recorded = m_wizard->getRecording().getSamples();
    QVERIFY(*std::max_element(recorded.begin(), recorded.end()) > 0.2f);

    // The input starts anew and has no time base yet: the start fails, and the recording
    // and its flag stay, so that the input calibration still plays it.
    input.startFeed(false, kRate, 0.05);
    QVERIFY(!m_wizard->startWaveInCalibrRec());
    QCOMPARE(m_wizard->getLastError(),
             QStringLiteral("Fehler: Sound-Eingabe läuft noch nicht lange genug."));
    QVERIFY(m_wizard->getCalibrState().calibrRecPresent);
    QVERIFY(m_wizard->getRecording().getSamples() == recorded);
}

void TestSoundWizardDevice::dialogOnTheServers()
{
    CRecogSettManager manager;
    double threshold = 0.3;
    CRecogSettings recogSett;
    bool calibrate = true;
    SoundWizardDlg dlg(nullptr, m_wizard.get(), &manager, false, &threshold, &recogSett,
                       &calibrate);
    dlg.show();
    auto* ports = dlg.findChild<QComboBox*>(QStringLiteral("cbMidiOutDev"));
    QVERIFY(ports);
    QCOMPARE(ports->currentData().toString(), m_wizard->getConfig().midiOutDevice);

    // A port that appears while the dialog is idle is listed (the list is looked at every
    // 2 s; waited on longer, for a loaded machine); the choice stays.
    CJackSink added(QStringLiteral("wizard-new"));
    const QString name = added.portName();
    QVERIFY(!name.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(ports->findData(name) >= 0, kHangGuardMs);
    QCOMPARE(ports->currentData().toString(), m_wizard->getConfig().midiOutDevice);

    // The MIDI output calibration through its page: the slider moves the latency in
    // 10 ms steps while the loop plays on, and the result lies in the slider's range.
    auto* start = dlg.findChild<QPushButton*>(QStringLiteral("buMidiOutCalibr"));
    auto* slider = dlg.findChild<QSlider*>(QStringLiteral("slMidiOutCalibrLat"));
    QVERIFY(start && slider);
    start->click();
    QVERIFY2(start->isChecked(), qPrintable(m_wizard->getLastError()));
    QCOMPARE(m_wizard->getCurrAction(), 2);
    QTest::qWait(500);
    slider->setValue(25);
    QTest::qWait(500);
    QCOMPARE(m_wizard->getCurrAction(), 2);
    start->click();
    QCOMPARE(m_wizard->getCurrAction(), -1);
    int lo = 0;
    int hi = 0;
    CSoundWizard::getLatencyRange(lo, hi);
    const int latency = m_wizard->getConfig().midiOutLatency;
    QCOMPARE(latency, 250);
    QVERIFY(latency >= lo && latency <= hi);
    QVERIFY(m_wizard->getCalibrState().midiOutCalibrated);
}

void TestSoundWizardDevice::inputOpensOnceOnItsDevice()
{
    // The program's input is not the server's default source: an engine that first opened
    // the default and then the configured device kept its level display waiting twice.
    m_wizard.reset();
    CRecordStreamEvents server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    const int before = server.mark(&why);
    QVERIFY2(before >= 0, qPrintable(why));

    CSoundWizardConfig c;
    c.waveInDevice = QStringLiteral("discard.monitor");
    c.waveInRate = kRate;
    c.waveInBufferMs = 50;
    auto wizard = std::make_unique<CSoundWizard>(c);
    wizard->setConfig(c);
    QVERIFY2(wizard->getInputError().isEmpty(), qPrintable(wizard->getInputError()));
    const int after = server.mark(&why);
    QVERIFY2(after >= 0, qPrintable(why));
    const std::vector<uint32_t> opened = server.openedBetween(before, after);
    QCOMPARE(opened.size(), size_t(1));
    QCOMPARE(server.sourceOf(opened.front()), c.waveInDevice);
}

QTEST_MAIN(TestSoundWizardDevice)
#include "tst_soundwizarddevice.moc"

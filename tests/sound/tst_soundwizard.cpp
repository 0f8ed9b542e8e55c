// The sound set-up engine without devices: which configuration changes clear which
// calibration flags, the output gains and the fade, the arithmetic of the calibration
// loops (ball beat, recording progress, delays), and the start operations that fail
// before any device is asked (missing or wrong calibration sound, no recording, rates
// that differ, an input that does not run or has not run long enough).
#include "sound/CSoundWizard.h"

#include "foundation/CSerializer.h"
#include "sound/CSoundCapture.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// The engine without opening its input.
class QuietWizard : public CSoundWizard
{
public:
    QuietWizard() : CSoundWizard(false) {}
};

double halfCurve(int percent)
{
    return percent / 200.0;
}

using Change = std::function<void(CSoundWizardConfig&)>;

void writeSound(const QString& path, int rate, int count)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream ds(&file);
    CSerializer ar(&ds, true, true);
    serInt32(ar, rate);
    serInt32(ar, count);
    for (int i = 0; i < count; ++i) {
        short s = 0;
        serShort16(ar, s);
    }
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestSoundWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void configChangesClearFlags_data();
    void configChangesClearFlags();
    void gains();
    void fade_data();
    void fade();
    void calibrationArithmetic();
    void failingStarts();
};

void TestSoundWizard::initTestCase()
{
    // The input reopens on a changed input device; without a server it fails at once.
    CSoundCapture::setStartTimeout(2.0);
}

void TestSoundWizard::defaults()
{
    QuietWizard w;
    const CSoundWizardConfig c = w.getConfig();
    QCOMPARE(c.midiOutVolume, 100);
    QCOMPARE(c.midiOutLatency, 150);
    QCOMPARE(c.waveOutLatency, 150);
    QCOMPARE(c.waveInLatency, 10);
    QCOMPARE(c.waveOutRate, 22050);
    QCOMPARE(c.waveInRate, 22050);
    QCOMPARE(c.waveInGain, 1.0);
    QCOMPARE(w.getCurrAction(), -1);
    const CSoundWizard::CalibrState s = w.getCalibrState();
    QVERIFY(!s.midiOutCalibrated && !s.waveOutCalibrated && !s.waveInCalibrated
            && !s.calibrRecPresent);
    int lo = 0;
    int hi = 0;
    CSoundWizard::getLatencyRange(lo, hi);
    QCOMPARE(lo, 0);
    QCOMPARE(hi, 700);
    CSoundWizard::getAmplifRange(lo, hi);
    QCOMPARE(lo, 5);
    QCOMPARE(hi, 100);
}

void TestSoundWizard::configChangesClearFlags_data()
{
    // Every flag (and the recording, set through the test's own subclass below) starts
    // set; the columns tell which stay set: MIDI out, wave out, input.
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("midiKept");
    QTest::addColumn<bool>("waveOutKept");
    QTest::addColumn<bool>("waveInKept");

    QTest::newRow("midi latency") << Change([](auto& c) { c.midiOutLatency = 230; }) << true << true
                                  << true;
    QTest::newRow("wave volume") << Change([](auto& c) { c.waveOutVolume = 50; }) << true << true
                                 << true;
    QTest::newRow("input gain") << Change([](auto& c) { c.waveInGain = 7.0; }) << true << true
                                << true;
    QTest::newRow("midi device") << Change([](auto& c) { c.midiOutDevice = "port"; }) << false
                                 << true << true;
    QTest::newRow("wave out buffer")
        << Change([](auto& c) { c.waveOutBufferMs = 100; }) << true << false << true;
    QTest::newRow("synth window") << Change([](auto& c) { c.synthWindow = 0.04; }) << true << false
                                  << true;
    QTest::newRow("wave out device")
        << Change([](auto& c) { c.waveOutDevice = "out"; }) << true << false << true;
    QTest::newRow("input block") << Change([](auto& c) { c.waveInBufferMs = 100; }) << true << true
                                 << false;
}

void TestSoundWizard::configChangesClearFlags()
{
    QFETCH(Change, change);
    QFETCH(bool, midiKept);
    QFETCH(bool, waveOutKept);
    QFETCH(bool, waveInKept);

    QuietWizard w;
    w.setAllCalibrated();
    QSignalSpy config(&w, &CSoundWizard::si_configChanged);
    QSignalSpy calibr(&w, &CSoundWizard::si_calibrChanged);
    CSoundWizardConfig c = w.getConfig();
    change(c);
    w.setConfig(c);

    QCOMPARE(config.count(), 1);
    const CSoundWizard::CalibrState s = w.getCalibrState();
    QCOMPARE(s.midiOutCalibrated, midiKept);
    QCOMPARE(s.waveOutCalibrated, waveOutKept);
    QCOMPARE(s.waveInCalibrated, waveInKept);
    QCOMPARE(calibr.count(), midiKept && waveOutKept && waveInKept ? 0 : 1);
    // The configuration is taken whole.
    const CSoundWizardConfig now = w.getConfig();
    QCOMPARE(now.midiOutLatency, c.midiOutLatency);
    QCOMPARE(now.waveOutDevice, c.waveOutDevice);
    QCOMPARE(now.waveInGain, c.waveInGain);
}

void TestSoundWizard::gains()
{
    QuietWizard w;
    CSoundWizardConfig c = w.getConfig();
    c.midiOutVolume = 150;
    c.waveOutVolume = 40;
    w.setConfig(c);
    QCOMPARE(w.getMidiGain(), 1.5);
    QCOMPARE(w.getWaveGain(), 0.4);

    c.midiOutVolumeCurve = &halfCurve;
    c.waveOutVolumeCurve = &halfCurve;
    w.setConfig(c);
    QCOMPARE(w.getMidiGain(), 0.75);
    QCOMPARE(w.getWaveGain(), 0.2);
}

void TestSoundWizard::fade_data()
{
    QTest::addColumn<double>("fadeStart");
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("factor");
    QTest::newRow("no fade") << -1.0 << 5.0 << 1.0;
    QTest::newRow("at the start") << 10.0 << 10.0 << 0.0;
    QTest::newRow("silent half second") << 10.0 << 10.5 << 0.0;
    QTest::newRow("rising") << 10.0 << 11.0 << 0.5;
    QTest::newRow("full after 1.5 s") << 10.0 << 11.5 << 1.0;
    QTest::newRow("stays full") << 10.0 << 30.0 << 1.0;
}

void TestSoundWizard::fade()
{
    QFETCH(double, fadeStart);
    QFETCH(double, now);
    QFETCH(double, factor);
    QCOMPARE(CSoundWizard::fadeFactor(fadeStart, now), factor);
}

void TestSoundWizard::calibrationArithmetic()
{
    QuietWizard w;
    // The ball of the MIDI output calibration: beats 0 <= x < 4 of the 4 s loop.
    QCOMPARE(w.midiOutCalibrBeat(0.0), 0.0);
    QVERIFY(qAbs(w.midiOutCalibrBeat(3.99) - 3.99) < 1e-9);
    QCOMPARE(w.midiOutCalibrBeat(4.0), 0.0);
    QVERIFY(qAbs(w.midiOutCalibrBeat(2.7) - 2.7) < 1e-9);

    // The recording moves in whole beats: 10 % a beat of the 10 s recording.
    QCOMPARE(w.recordingProgress(0.0), 0);
    QCOMPARE(w.recordingProgress(0.99), 0);
    QCOMPARE(w.recordingProgress(2.7), 20);
    QCOMPARE(w.recordingProgress(9.99), 90);
    QCOMPARE(w.recordingProgress(12.0), 100);
    // Its ball counts from the first accompaniment note, one beat in.
    QVERIFY(qAbs(w.recordingBeat(0.5) - 3.5) < 1e-9);
    QVERIFY(qAbs(w.recordingBeat(1.2) - 0.2) < 1e-9);
    QVERIFY(qAbs(w.recordingBeat(5.25) - 0.25) < 1e-9);

    struct Case
    {
        int a;
        int b;
        double midi;
        double wave;
    };
    // Wave output calibration: wave latency against MIDI latency.
    for (const Case& k :
         std::vector<Case>{{150, 150, 0.0, 0.0}, {270, 150, 0.12, 0.0}, {100, 300, 0.0, 0.2}}) {
        double midi = -1.0;
        double wave = -1.0;
        CSoundWizard::waveOutCalibrDelays(k.a, k.b, midi, wave);
        QVERIFY2(qAbs(midi - k.midi) < 1e-9 && qAbs(wave - k.wave) < 1e-9,
                 qPrintable(QStringLiteral("%1/%2").arg(k.a).arg(k.b)));
    }
    // Input calibration: the recording comes back after output and input latency.
    for (const Case& k : std::vector<Case>{{150, 80, 0.23, 0.0}, {0, 0, 0.0, 0.0}}) {
        double midi = -1.0;
        double wave = -1.0;
        CSoundWizard::waveInCalibrDelays(k.a, k.b, midi, wave);
        QVERIFY(qAbs(midi - k.midi) < 1e-9 && qAbs(wave - k.wave) < 1e-9);
    }
}

void TestSoundWizard::failingStarts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QuietWizard w;
    QSignalSpy started(&w, &CSoundWizard::si_actionStarted);

    // The wave output calibration: no file, a missing one, another rate, too short.
    QVERIFY(!w.startWaveOutCalibr());
    QCOMPARE(w.getLastError(), QStringLiteral("Fehler: Es wurde keine Sound-Datei angegeben."));
    const QString missing = dir.filePath("missing.bin");
    w.setCalibrSoundFile(missing);
    QVERIFY(!w.startWaveOutCalibr());
    QCOMPARE(w.getLastError(),
             QStringLiteral("Fehler: Kann Sound-Datei '%1' nicht laden.").arg(missing));
    const QString wrongRate = dir.filePath("rate.bin");
    writeSound(wrongRate, 44100, 5 * 44100);
    w.setCalibrSoundFile(wrongRate);
    QVERIFY(!w.startWaveOutCalibr());
    QCOMPARE(w.getLastError(),
             QStringLiteral("Fehler: Die Sound-Datei '%1' besitzt eine falsche Sample-Rate.")
                 .arg(wrongRate));
    // The loop plays the first 4 s: a shorter file would play silence or beyond its end.
    const QString shortFile = dir.filePath("short.bin");
    writeSound(shortFile, 22050, 22050);
    w.setCalibrSoundFile(shortFile);
    QVERIFY(!w.startWaveOutCalibr());
    QVERIFY(w.getLastError().contains("zu kurz"));

    // The input calibration playback needs a recording.
    QVERIFY(!w.startWaveInCalibrSync());
    QCOMPARE(w.getLastError(),
             QStringLiteral("Fehler: Es muss zunächst eine Aufnahme angefertigt werden."));

    // The recording: rates that differ, an input that does not run, one that has not
    // delivered yet.
    CSoundWizardConfig c = w.getConfig();
    c.waveInRate = 44100;
    w.setConfig(c);
    QVERIFY(!w.startWaveInCalibrRec());
    QCOMPARE(w.getLastError(),
             QStringLiteral(
                 "Fehler: Sample-Rate von Wave-Eingabe und Wave-Ausgabe sind unterschiedlich."));
    c.waveInRate = 22050;
    w.setConfig(c);
    // Whether the wizard could open the input (a sound server runs) or not, a stopped
    // input is refused with a text.
    w.getCapture()->stop();
    QVERIFY(!w.startWaveInCalibrRec());
    QVERIFY(!w.getLastError().isEmpty());
    w.getCapture()->startFeed(false, 22050, 0.05);
    QVERIFY(!w.startWaveInCalibrRec());
    QCOMPARE(w.getLastError(),
             QStringLiteral("Fehler: Sound-Eingabe läuft noch nicht lange genug."));

    QCOMPARE(started.count(), 0);
    QCOMPARE(w.getCurrAction(), -1);
    QVERIFY(!w.getCalibrState().calibrRecPresent);
}

QTEST_GUILESS_MAIN(TestSoundWizard)
#include "tst_soundwizard.moc"

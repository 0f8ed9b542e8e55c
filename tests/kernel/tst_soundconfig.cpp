#include "kernel/CSoundConfig.h"

#include "support/serbytes.h"

#include <QtTest>

namespace {

// Every field away from its default.
CSoundConfig changedConfig()
{
    CSoundConfig c(4);
    c.sWaveInDevice = QStringLiteral("Mikrofon (USB)");
    c.dWaveInGain = 2.5;
    c.nWaveInBufferMs = 120;
    c.dWaveInThr = 0.35;
    c.nWaveInLatency = 42;
    c.sWaveOutDevice = QStringLiteral("Lautsprecher");
    c.nWaveOutBufferMs = 180;
    c.dSynthWindow = 0.04;
    c.dSynthOffset = 0.005;
    c.dSynthRate = 80.0;
    c.nSynthPhaseMode = 2;
    c.nSynthPhaseParam = 3;
    c.nWaveOutVol = 70;
    c.nWaveOutLatency = 110;
    c.sMidiOutDevice = QStringLiteral("FluidSynth");
    c.nMidiOutVol = 130;
    c.nMidiOutLatency = 90;
    c.bMidiVelocityScale = false;
    c.bLatencyCalibrated = true;
    c.bSetupDone = true;
    return c;
}

// The stored form written field by field in the documented order; version 1 lacks the gain.
QByteArray storedForm(const CSoundConfig& c, int version)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
    ds << qint32(version) << c.sWaveInDevice;
    if (version > 1)
        ds << c.dWaveInGain;
    ds << qint32(c.nWaveInBufferMs) << c.dSynthWindow << c.dSynthOffset << c.dSynthRate
       << qint32(c.nSynthPhaseMode) << qint32(c.nSynthPhaseParam) << c.dWaveInThr
       << qint32(c.nWaveInLatency) << c.sWaveOutDevice << qint32(c.nWaveOutBufferMs)
       << qint32(c.nWaveOutVol) << qint32(c.nWaveOutLatency) << c.sMidiOutDevice
       << qint32(c.nMidiOutVol) << qint32(c.nMidiOutLatency) << quint8(c.bMidiVelocityScale)
       << quint8(c.bLatencyCalibrated) << quint8(c.bSetupDone);
    return bytes;
}

QByteArray withVersion(int version, const QByteArray& rest)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds << qint32(version);
    return bytes + rest;
}

} // namespace

class TestSoundConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void storedForm();
    void versionOne();
    void loadingResets();
    void otherRecordVersions();
    void settingsBlob();
    void newerBlobStaysUntouched();
    void damagedBlob_data();
    void damagedBlob();
};

void TestSoundConfig::defaults_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<int>("inBuffer");
    QTest::addColumn<int>("inLatency");
    QTest::addColumn<int>("outBuffer");
    QTest::addColumn<double>("synthRate");
    QTest::addColumn<int>("outLatency");
    QTest::newRow("one processor") << 1 << 300 << 20 << 250 << 60.0 << 270;
    QTest::newRow("two processors") << 2 << 10 << 10 << 200 << 100.0 << 150;
    QTest::newRow("eight processors") << 8 << 10 << 10 << 200 << 100.0 << 150;
}

void TestSoundConfig::defaults()
{
    QFETCH(int, processors);
    QFETCH(int, inBuffer);
    QFETCH(int, inLatency);
    QFETCH(int, outBuffer);
    QFETCH(double, synthRate);
    QFETCH(int, outLatency);
    const CSoundConfig c(processors);
    QCOMPARE(c.nWaveInBufferMs, inBuffer);
    QCOMPARE(c.nWaveInLatency, inLatency);
    QCOMPARE(c.nWaveOutBufferMs, outBuffer);
    QCOMPARE(c.dSynthRate, synthRate);
    QCOMPARE(c.nWaveOutLatency, outLatency);
    // The rest does not depend on the machine.
    QVERIFY(c.sWaveInDevice.isEmpty() && c.sWaveOutDevice.isEmpty() && c.sMidiOutDevice.isEmpty());
    QCOMPARE(c.dWaveInGain, 1.0);
    QCOMPARE(c.dWaveInThr, 0.2);
    QCOMPARE(c.dSynthWindow, 0.05);
    QCOMPARE(c.dSynthOffset, 0.01);
    QCOMPARE(c.nSynthPhaseMode, 1);
    QCOMPARE(c.nSynthPhaseParam, 0);
    QCOMPARE(c.nWaveOutVol, 100);
    QCOMPARE(c.nMidiOutVol, 100);
    QCOMPARE(c.nMidiOutLatency, 150);
    QVERIFY(c.bMidiVelocityScale);
    QVERIFY(!c.bLatencyCalibrated);
    QVERIFY(!c.bSetupDone);
    QCOMPARE(c.blobState, CSoundConfig::blobNone);
    // The default constructor asks the machine.
    QVERIFY(CSoundConfig() == CSoundConfig(QThread::idealThreadCount()));
}

void TestSoundConfig::storedForm()
{
    // Both a default and a fully changed record are written in the documented field order
    // (synthesis fields before the threshold) and read back field for field.
    for (const CSoundConfig& c : {CSoundConfig(2), changedConfig()}) {
        const QByteArray bytes = serbytes::store(c);
        QCOMPARE(bytes.toHex(), ::storedForm(c, 2).toHex());
        CSoundConfig back = c == changedConfig() ? CSoundConfig(2) : changedConfig();
        QVERIFY(serbytes::load(bytes, back));
        QVERIFY(back == c);
    }
}

void TestSoundConfig::versionOne()
{
    CSoundConfig c = changedConfig();
    CSoundConfig back;
    QVERIFY(serbytes::load(::storedForm(c, 1), back));
    QCOMPARE(back.dWaveInGain, 1.0);
    c.dWaveInGain = 1.0;
    QVERIFY(back == c);
}

void TestSoundConfig::loadingResets()
{
    // Every field is reset to this machine's defaults before reading.
    CSoundConfig c = changedConfig();
    QVERIFY(serbytes::load(serbytes::store(CSoundConfig()), c));
    QVERIFY(c == CSoundConfig());
}

void TestSoundConfig::otherRecordVersions()
{
    const QByteArray body = ::storedForm(changedConfig(), 2).mid(4);
    for (int version : {0, 3}) {
        CSoundConfig c = changedConfig();
        QVERIFY(!serbytes::load(withVersion(version, body), c));
        QVERIFY(c == CSoundConfig());
        QCOMPARE(c.blobState, version > 2 ? CSoundConfig::blobNewer : CSoundConfig::blobNone);
    }
}

void TestSoundConfig::settingsBlob()
{
    const CSoundConfig c = changedConfig();
    const QByteArray blob = c.getConfigBlob();
    QCOMPARE(blob.toHex(), withVersion(2, serbytes::store(c)).toHex());

    CSoundConfig back;
    QCOMPARE(back.readConfigBlob(blob), CSoundConfig::blobLoaded);
    QVERIFY(back == c);
    QCOMPARE(back.blobState, CSoundConfig::blobLoaded);
    QVERIFY(back.mayWriteConfigBlob());

    // A blob of version 1 in front still holds a record the program can read.
    QCOMPARE(back.readConfigBlob(withVersion(1, serbytes::store(c))), CSoundConfig::blobLoaded);
    QVERIFY(back == c);
}

void TestSoundConfig::newerBlobStaysUntouched()
{
    // A later program's blob: the defaults stay and the record says that the stored blob
    // must not be overwritten with an older form.
    const QByteArray body = serbytes::store(changedConfig());
    for (const QByteArray& blob :
         {withVersion(3, body), withVersion(2, withVersion(3, body.mid(4)))}) {
        CSoundConfig c = changedConfig();
        QCOMPARE(c.readConfigBlob(blob), CSoundConfig::blobNewer);
        QVERIFY(c == CSoundConfig());
        QVERIFY(!c.mayWriteConfigBlob());
        // A copy (the sound manager's snapshot) keeps knowing it; equality ignores it.
        const CSoundConfig copy = c;
        QVERIFY(!copy.mayWriteConfigBlob());
        QVERIFY(copy == CSoundConfig());
    }
}

void TestSoundConfig::damagedBlob_data()
{
    QTest::addColumn<QByteArray>("blob");
    const QByteArray good = changedConfig().getConfigBlob();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("version only") << good.left(4);
    QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    QTest::newRow("last flag missing") << good.left(good.size() - 1);
    QTest::newRow("string longer than the blob")
        << withVersion(2, serbytes::hex("02000000 00100000"));
}

void TestSoundConfig::damagedBlob()
{
    QFETCH(QByteArray, blob);
    // No half-read record: values after the break would be zeros (a 0 ms buffer).
    CSoundConfig c = changedConfig();
    QCOMPARE(c.readConfigBlob(blob), CSoundConfig::blobDamaged);
    QVERIFY(c == CSoundConfig());
    QVERIFY(c.mayWriteConfigBlob());
}

QTEST_GUILESS_MAIN(TestSoundConfig)
#include "tst_soundconfig.moc"

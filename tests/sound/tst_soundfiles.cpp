// The sound files of the sound set-up: the generator writes the committed files again
// byte for byte and the build puts them into the module directory; the calibration sound
// has its tones on the beats of the calibration figure, the test sound is a sung melody;
// the checked loader refuses damaged files, other sample rates and absurd counts.
#include "sound/soundfile.h"

#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <set>

namespace {

constexpr int kRate = 22050;
const char* const kTestSound = "forelle22050.bin";
const char* const kCalibrSound = "SoundWizardWaveOutCalibr22050.bin";

QString sourceSound(const char* name)
{
    return QStringLiteral(QUORILO_SOURCE_DIR "/resources/sounds/") + QLatin1String(name);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool loadSound(const QString& path, int minCount, CWavePool& pool, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return false;
    }
    return readSoundFile(file, kRate, minCount, pool, error);
}

// Little-endian header and int16 samples.
QByteArray soundBytes(int rate, int count, const QVector<short>& samples)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds << qint32(rate) << qint32(count);
    for (short s : samples)
        ds << qint16(s);
    return bytes;
}

double rms(const CWavePool& pool, double from, double to)
{
    const int first = int(std::lround(from * kRate));
    const int last = int(std::lround(to * kRate)) - 1;
    return pool.getRMS(first, last);
}

double peak(const CWavePool& pool, double from, double to)
{
    double m = 0.0;
    for (int i = int(std::lround(from * kRate)); i < int(std::lround(to * kRate)); ++i)
        m = std::max(m, double(std::fabs(pool[i])));
    return m;
}

} // namespace

class TestSoundFiles : public QObject
{
    Q_OBJECT

private slots:
    void generatorReproducesCommittedFiles();
    void moduleDirectoryHoldsTheFiles();
    void calibrationSoundOnTheBeats();
    void testSoundIsASungMelody();
    void loaderReadsWhatTheArchiveWrote();
    void loaderRefusesBadFiles_data();
    void loaderRefusesBadFiles();
    void loaderRefusesTooLongFile();
};

void TestSoundFiles::generatorReproducesCommittedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral(QUORILO_SOURCE_DIR "/resources/sounds/make_sounds.py"), dir.path()});
    QVERIFY2(python.waitForFinished(120000), "the generator did not finish");
    QCOMPARE(python.exitStatus(), QProcess::NormalExit);
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    for (const char* name : {kTestSound, kCalibrSound}) {
        const QByteArray committed = readAll(sourceSound(name));
        QVERIFY(!committed.isEmpty());
        QVERIFY2(readAll(dir.filePath(QLatin1String(name))) == committed, name);
    }
}

void TestSoundFiles::moduleDirectoryHoldsTheFiles()
{
    // The program's module directory is the folder of its executable, bin/ in the build.
    const QString moduleDir = QStringLiteral(QUORILO_BINARY_DIR "/bin/");
    const QString files[2][2] = {
        {g_testSoundFile, sourceSound(kTestSound)},
        {QStringLiteral("sounds/") + QLatin1String(kCalibrSound), sourceSound(kCalibrSound)}};
    for (const auto& file : files) {
        QVERIFY2(QFile::exists(moduleDir + file[0]), qPrintable(file[0]));
        QVERIFY(readAll(moduleDir + file[0]) == readAll(file[1]));
    }
}

void TestSoundFiles::calibrationSoundOnTheBeats()
{
    // The wave output calibration loops the first 4 s together with the MIDI figure
    // 60, 62, 64, 62 on the beats 0..3 s: a tone a third above on every beat, with a sharp
    // onset right on the beat and silence just before it (beat 0's "before" is the end of
    // the loop).
    CWavePool pool;
    QString error;
    QVERIFY2(loadSound(sourceSound(kCalibrSound), 4 * kRate, pool, error), qPrintable(error));
    QVERIFY(pool.getSize() >= 4 * kRate);

    CPitchRecog recog;
    recog.init(kRate, CPitchAnalyseSett());
    const int expected[4] = {64, 65, 67, 65};
    for (int beat = 0; beat < 4; ++beat) {
        const double before = beat == 0 ? 4.0 : beat;
        QVERIFY2(peak(pool, before - 0.05, before) < 0.001, qPrintable(QString::number(beat)));
        QVERIFY2(peak(pool, beat, beat + 0.003) > 0.1, qPrintable(QString::number(beat)));
        QVERIFY(rms(pool, beat, beat + 0.1) > 0.1);

        double level = 0.0;
        double toneLevel = 0.0;
        double pitch = 0.0;
        recog.analyze(pool, int((beat + 0.15) * kRate), level, toneLevel, pitch, 0);
        QVERIFY2(std::fabs(pitch - expected[beat]) < 0.2,
                 qPrintable(QStringLiteral("beat %1: pitch %2").arg(beat).arg(pitch)));
    }
}

void TestSoundFiles::testSoundIsASungMelody()
{
    CWavePool pool;
    QString error;
    QVERIFY2(loadSound(sourceSound(kTestSound), 1, pool, error), qPrintable(error));
    QVERIFY(pool.getSize() > 3 * kRate && pool.getSize() < 10 * kRate);

    // Every 50 ms with sound: a pitch within the melody's range D4..E5, and the melody
    // moves over several tones.
    CPitchRecog recog;
    recog.init(kRate, CPitchAnalyseSett());
    int voiced = 0;
    int inRange = 0;
    std::set<int> tones;
    for (int start = 0; start + recog.getWaveSize() < pool.getSize(); start += kRate / 20) {
        double level = 0.0;
        double toneLevel = 0.0;
        double pitch = 0.0;
        recog.analyze(pool, start, level, toneLevel, pitch, 0);
        if (pool.getRMS(start, start + recog.getWaveSize() - 1) < 0.05)
            continue;
        ++voiced;
        if (pitch > 61.5 && pitch < 76.5) {
            ++inRange;
            tones.insert(int(std::lround(pitch)));
        }
    }
    QVERIFY(voiced > 80);
    QVERIFY2(inRange >= voiced * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 in range").arg(inRange).arg(voiced)));
    QVERIFY(tones.size() >= 6);
}

void TestSoundFiles::loaderReadsWhatTheArchiveWrote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.bin"));
    CWavePool written(300);
    written.setSampleRate(kRate);
    for (int i = 0; i < written.getSize(); ++i)
        written[i] = float(std::sin(i * 0.1) * 0.7);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream ds(&file);
        CSerializer ar(&ds, true, true);
        written.serialize(ar);
    }
    CWavePool pool;
    QString error;
    QVERIFY2(loadSound(path, 300, pool, error), qPrintable(error));
    QCOMPARE(pool.getSampleRate(), kRate);
    QCOMPARE(pool.getSize(), 300);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(pool[i], CWavePool::codeToSample(CWavePool::sampleToCode(written[i])));
}

void TestSoundFiles::loaderRefusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("minCount");
    QTest::addColumn<QString>("problem");

    const QVector<short> four{100, -200, 300, -400};
    const QString damaged = QStringLiteral("ist beschädigt");
    QTest::newRow("empty") << QByteArray() << 1 << damaged;
    QTest::newRow("half a header") << soundBytes(kRate, 4, {}).left(6) << 1 << damaged;
    QTest::newRow("cut off") << soundBytes(kRate, 4, four).left(13) << 1 << damaged;
    QTest::newRow("bytes after the samples") << soundBytes(kRate, 3, four) << 1 << damaged;
    QTest::newRow("negative count") << soundBytes(kRate, -4, four) << 1 << damaged;
    QTest::newRow("huge count") << soundBytes(kRate, 0x7fffffff, four) << 1 << damaged;
    QTest::newRow("a WAV file") << QByteArray("RIFF\x2c\0\0\0WAVEfmt ", 16) + QByteArray(36, '\0')
                                << 1 << damaged;
    QTest::newRow("another rate") << soundBytes(44100, 4, four) << 1
                                  << QStringLiteral("besitzt eine falsche Sample-Rate");
    QTest::newRow("no samples") << soundBytes(kRate, 0, {}) << 1 << QStringLiteral("ist zu kurz");
    QTest::newRow("no samples, no minimum")
        << soundBytes(kRate, 0, {}) << 0 << QStringLiteral("ist zu kurz");
    QTest::newRow("shorter than needed")
        << soundBytes(kRate, 4, four) << 5 << QStringLiteral("ist zu kurz");
}

void TestSoundFiles::loaderRefusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, minCount);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    CWavePool pool(7);
    QString error;
    QVERIFY(!loadSound(path, minCount, pool, error));
    QCOMPARE(error, QStringLiteral("Fehler: Die Sound-Datei '%1' %2.").arg(path, problem));
    QCOMPARE(pool.getSize(), 7);
    QCOMPARE(pool.getSampleRate(), 10000);
}

void TestSoundFiles::loaderRefusesTooLongFile()
{
    // One sample more than the limit, as a sparse file of the right size.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.bin"));
    const int count = g_soundFileMaxCount + 1;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(soundBytes(kRate, count, {}));
        QVERIFY(file.resize(8 + 2 * qint64(count)));
    }
    CWavePool pool(7);
    QString error;
    QVERIFY(!loadSound(path, 1, pool, error));
    QCOMPARE(error, QStringLiteral("Fehler: Die Sound-Datei '%1' ist zu lang.").arg(path));
    QCOMPARE(pool.getSize(), 7);
}

QTEST_MAIN(TestSoundFiles)
#include "tst_soundfiles.moc"

// WAV files written from sample pools: every byte of header and data for each format, the
// files as sox reads them, the refused calls, and failed writes that must neither pass for
// success nor cost the previous file of that name.
#include "sound/CWaveFileIO.h"

#include "analysis/CWavePool.h"

#include "support/lebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <vector>

namespace {

CWavePool makePool(const std::vector<float>& values, int rate)
{
    CWavePool pool(int(values.size()));
    pool.setSampleRate(rate);
    for (size_t i = 0; i < values.size(); ++i)
        pool[int(i)] = values[i];
    return pool;
}

// The header of a PCM WAV file as the format lays it out.
QByteArray header(int channels, int rate, int bits, int frames)
{
    const int block = channels * bits / 8;
    const int data = frames * block;
    return "RIFF" + le::i32(data + 36) + "WAVE" + "fmt " + le::i32(16) + le::u16(1)
           + le::u16(channels) + le::i32(rate) + le::i32(rate * block) + le::u16(block)
           + le::u16(bits) + "data" + le::i32(data);
}

QByteArray samples16(const std::vector<int>& codes)
{
    QByteArray bytes;
    for (int c : codes)
        bytes += le::i16(c);
    return bytes;
}

QByteArray samples8(const std::vector<int>& codes)
{
    QByteArray bytes;
    for (int c : codes)
        bytes += le::u8(c);
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device that takes the first `room` bytes and refuses every write after them, the way
// a full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly | Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        if (len > m_room)
            return -1;
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

// Runs sox with the arguments; its standard output, or a failure with its error output.
bool runSox(const QStringList& args, QByteArray& out)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), args);
    if (!sox.waitForFinished(30000) || sox.exitStatus() != QProcess::NormalExit
        || sox.exitCode() != 0) {
        out = sox.readAllStandardError() + sox.errorString().toUtf8();
        return false;
    }
    out = sox.readAllStandardOutput();
    return true;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<float>)

class TestWaveFile : public QObject
{
    Q_OBJECT

private slots:
    void bytes_data();
    void bytes();
    void soxReadsTheFile_data();
    void soxReadsTheFile();
    void refusedCalls_data();
    void refusedCalls();
    void writeErrorsAreReported_data();
    void writeErrorsAreReported();
    void failedWriteKeepsPreviousFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestWaveFile::bytes_data()
{
    QTest::addColumn<std::vector<float>>("left");
    QTest::addColumn<std::vector<float>>("right"); // empty: mono
    QTest::addColumn<bool>("bits16");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArray>("expected");

    const float half16 = 0.5f / 32768.0f; // halfway between two 16-bit codes
    const float half8 = 0.5f / 128.0f;
    QTest::newRow("empty") << std::vector<float>{} << std::vector<float>{} << true << 22050
                           << header(1, 22050, 16, 0);
    // Rounded half away from zero; beyond +-1.0 clamped, never wrapped; NaN silent.
    QTest::newRow("mono 16") << std::vector<float>{0.0f,   0.5f,    -0.5f,      1.0f,
                                                   -1.0f,  1.5f,    -2.0f,      40000.0f,
                                                   half16, -half16, 3 * half16, NAN}
                             << std::vector<float>{} << true << 22050
                             << header(1, 22050, 16, 12)
                                    + samples16({0, 16384, -16384, 32767, -32768, 32767, -32768,
                                                 32767, 1, -1, 2, 0});
    QTest::newRow("stereo 16") << std::vector<float>{0.25f, -0.25f, 0.0f}
                               << std::vector<float>{1.0f, 0.0f, -0.75f} << true << 44100
                               << header(2, 44100, 16, 3)
                                      + samples16({8192, 32767, -8192, 0, 0, -24576});
    QTest::newRow("mono 8") << std::vector<float>{0.0f, 1.0f,  -1.0f,  0.5f, -2.0f,
                                                  3.0f, half8, -half8, 1e12f}
                            << std::vector<float>{} << false << 8000
                            << header(1, 8000, 8, 9)
                                   + samples8({128, 255, 0, 192, 0, 255, 129, 127, 255});
    QTest::newRow("stereo 8") << std::vector<float>{0.25f, -0.25f}
                              << std::vector<float>{-1.0f, 1.0f} << false << 11025
                              << header(2, 11025, 8, 2) + samples8({160, 0, 96, 255});
}

void TestWaveFile::bytes()
{
    QFETCH(std::vector<float>, left);
    QFETCH(std::vector<float>, right);
    QFETCH(bool, bits16);
    QFETCH(int, rate);
    QFETCH(QByteArray, expected);

    const CWavePool pool0 = makePool(left, rate);
    const CWavePool pool1 = makePool(right, 1); // the rate comes from the first pool
    const QString file = path(QStringLiteral("bytes.wav"));
    QString err;
    QVERIFY2(
        CWaveFileIO::writeWaveFile(&pool0, right.empty() ? nullptr : &pool1, file, bits16, err),
        qPrintable(err));
    QCOMPARE(fileBytes(file).toHex(' '), expected.toHex(' '));
}

void TestWaveFile::soxReadsTheFile_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("bits16");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("frames");

    // A take: one second mono at 22050 Hz in 16 bits, as the export writes it.
    QTest::newRow("take") << 1 << true << 22050 << 22050;
    QTest::newRow("stereo 8 bits") << 2 << false << 8000 << 12345;
    QTest::newRow("one frame") << 1 << false << 44100 << 1;
}

void TestWaveFile::soxReadsTheFile()
{
    QFETCH(int, channels);
    QFETCH(bool, bits16);
    QFETCH(int, rate);
    QFETCH(int, frames);

    std::vector<float> left(static_cast<size_t>(frames));
    std::vector<float> right(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[size_t(i)] = float(0.8 * std::sin(2 * M_PI * 440.0 * i / rate));
        right[size_t(i)] = float(-0.5 * std::cos(2 * M_PI * 330.0 * i / rate));
    }
    const CWavePool pool0 = makePool(left, rate);
    const CWavePool pool1 = makePool(right, rate);
    const QString file = path(QStringLiteral("sox.wav"));
    QString err;
    QVERIFY2(
        CWaveFileIO::writeWaveFile(&pool0, channels == 2 ? &pool1 : nullptr, file, bits16, err),
        qPrintable(err));

    // What sox makes of the header.
    const struct
    {
        const char* option;
        QString value;
    } fields[] = {{"-r", QString::number(rate)},
                  {"-c", QString::number(channels)},
                  {"-s", QString::number(frames)},
                  {"-b", bits16 ? QStringLiteral("16") : QStringLiteral("8")},
                  {"-e", bits16 ? QStringLiteral("Signed Integer PCM")
                                : QStringLiteral("Unsigned Integer PCM")},
                  {"-t", QStringLiteral("wav")}};
    for (const auto& field : fields) {
        QByteArray out;
        QVERIFY2(runSox({QStringLiteral("--i"), QLatin1String(field.option), file}, out),
                 out.constData());
        QCOMPARE(QString::fromUtf8(out).trimmed(), field.value);
    }
    // The samples sox decodes are the data part of the file.
    QByteArray raw;
    QVERIFY2(runSox({file, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-")}, raw),
             raw.constData());
    const QByteArray bytes = fileBytes(file);
    QCOMPARE(raw.size(), frames * channels * (bits16 ? 2 : 1));
    QVERIFY(raw == bytes.mid(44));
}

void TestWaveFile::refusedCalls_data()
{
    QTest::addColumn<bool>("withPool0");
    QTest::addColumn<int>("size1"); // -1: no second pool
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // %1: the path

    QTest::newRow("no pool 0") << false << -1 << "a.wav"
                               << "Fehler: Kein Wave-Pool 0 angegeben.";
    QTest::newRow("sizes differ") << true << 99 << "a.wav"
                                  << "Fehler: Größe von Wave-Pool 0 und 1 sind unterschiedlich.";
    QTest::newRow("no such folder") << true << -1 << "missing/a.wav"
                                    << "Fehler: Die Datei '%1' konnte nicht geöffnet werden.";
    QTest::newRow("a folder") << true << -1 << ""
                              << "Fehler: Die Datei '%1' konnte nicht geöffnet "
                                 "werden.";
}

void TestWaveFile::refusedCalls()
{
    QFETCH(bool, withPool0);
    QFETCH(int, size1);
    QFETCH(QString, name);
    QFETCH(QString, error);

    const CWavePool pool0(100);
    const CWavePool pool1(std::max(size1, 0));
    const QString file = name.isEmpty() ? m_dir.path() : path(name);
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    QString err;
    QVERIFY(!CWaveFileIO::writeWaveFile(withPool0 ? &pool0 : nullptr, size1 >= 0 ? &pool1 : nullptr,
                                        file, true, err));
    QCOMPARE(err, error.contains(QLatin1String("%1")) ? error.arg(file) : error);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(QFileInfo(m_dir.path()).isDir());
}

void TestWaveFile::writeErrorsAreReported_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("bits16");

    QTest::newRow("nothing written") << qint64(0) << true;
    QTest::newRow("inside the header") << qint64(20) << true;
    QTest::newRow("header only") << qint64(44) << true;
    QTest::newRow("one byte short, 16 bits") << qint64(44 + 2000 - 1) << true;
    QTest::newRow("one byte short, 8 bits") << qint64(44 + 1000 - 1) << false;
}

void TestWaveFile::writeErrorsAreReported()
{
    QFETCH(qint64, room);
    QFETCH(bool, bits16);

    const CWavePool pool(1000);
    FullDevice full(room);
    QVERIFY(!CWaveFileIO::writeWave(full, pool, nullptr, bits16));
    // With room for every byte the same write succeeds.
    FullDevice enough(44 + (bits16 ? 2000 : 1000));
    QVERIFY(CWaveFileIO::writeWave(enough, pool, nullptr, bits16));
}

void TestWaveFile::failedWriteKeepsPreviousFile()
{
    const QString file = path(QStringLiteral("kept.wav"));
    QString err;
    const CWavePool small = makePool({0.1f, 0.2f, 0.3f}, 22050);
    QVERIFY2(CWaveFileIO::writeWaveFile(&small, nullptr, file, true, err), qPrintable(err));
    const QByteArray previous = fileBytes(file);
    QCOMPARE(previous.size(), 44 + 6);

    // A file-size limit makes the writes fail part-way through the samples, as a full
    // disk does.
    CWavePool take(5 * 22050);
    take.setSampleRate(22050);
    for (int i = 0; i < take.getSize(); ++i)
        take[i] = float(0.5 * std::sin(i * 0.05));
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    rlimit kept{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = kept;
    limit.rlim_cur = rlim_t(44 + take.getSize());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = CWaveFileIO::writeWaveFile(&take, nullptr, file, true, err);
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    // The reason is the system's, also where the disk filled part-way.
    QCOMPARE(err, QString("Kann Datei '%1' nicht speichern:\nDie Datei ist zu groß").arg(file));
    QCOMPARE(fileBytes(file), previous);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    // Without the limit the same take replaces the file.
    QVERIFY2(CWaveFileIO::writeWaveFile(&take, nullptr, file, true, err), qPrintable(err));
    QCOMPARE(fileBytes(file).size(), 44 + 2 * take.getSize());

    // A short take lies wholly in the write buffer until the file is finished: losing only
    // its last bytes fails the export too, and the previous file stays.
    const QByteArray whole = fileBytes(file);
    const CWavePool shortTake = makePool(std::vector<float>(1000, 0.25f), 22050);
    limit.rlim_cur = rlim_t(44 + 2 * shortTake.getSize() - 1);
    std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool writtenShort = CWaveFileIO::writeWaveFile(&shortTake, nullptr, file, true, err);
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!writtenShort);
    QCOMPARE(fileBytes(file), whole);
}

QTEST_GUILESS_MAIN(TestWaveFile)
#include "tst_wavefile.moc"

// Saves that are whole or not at all, and whose failures name the system's reason: a disk
// that fills part-way (a file-size limit of the process, which cuts a write short as a full
// disk does), a device without room ("/dev/full" through the save files' seam), a folder
// that is not there; in German and with the English catalogue.

#include "foundation/CSaveFile.h"
#include "support/fulldisk.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cerrno>

using namespace fulldisk;

namespace {

const QByteArray kOld = QByteArrayLiteral("the previous file");
constexpr qint64 kSize = 300000; // more than Qt's write buffer many times over

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes kSize bytes in small pieces (through the write buffer) or in one (past it).
bool writeAll(CSaveFile& file, bool inPieces)
{
    const QByteArray bytes(int(kSize), 'x');
    if (!inPieces)
        return file.write(bytes) == bytes.size();
    QDataStream stream(&file);
    for (int i = 0; i < bytes.size(); i += 100)
        stream.writeRawData(bytes.constData() + i, 100);
    return stream.status() == QDataStream::Ok;
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wholeSave();
    void failuresNameTheReason_data();
    void failuresNameTheReason();
    void openFailures_data();
    void openFailures();
    void reasonsInEnglish();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestSaveFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("take.wav"));
    QFile old(m_path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
}

void TestSaveFile::wholeSave()
{
    CSaveFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeAll(file, true));
    // Nothing replaced until the commit.
    QCOMPARE(fileBytes(m_path), kOld);
    QVERIFY(file.commit());
    QVERIFY(!file.isOpen());
    QCOMPARE(fileBytes(m_path), QByteArray(int(kSize), 'x'));
    QVERIFY(file.reason().isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("take.wav")});
}

void TestSaveFile::failuresNameTheReason_data()
{
    QTest::addColumn<int>("limit"); // file-size limit; 0: "/dev/full", -1: none
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<bool>("writeFails"); // else only the commit fails
    QTest::addColumn<int>("errorNumber");

    QTest::newRow("disk fills part-way, small writes") << 100000 << true << true << EFBIG;
    QTest::newRow("disk fills part-way, one write") << 100000 << false << true << EFBIG;
    QTest::newRow("disk fills at the last buffered bytes")
        << int(kSize) - 1 << true << false << EFBIG;
    QTest::newRow("no room at all, small writes") << 0 << true << true << ENOSPC;
    QTest::newRow("no room at all, one write") << 0 << false << true << ENOSPC;
}

// The previous file stays, nothing else is left in the folder, and the text names the
// reason in the system's words, where Qt's own text of a short write is "Unknown error".
void TestSaveFile::failuresNameTheReason()
{
    QFETCH(int, limit);
    QFETCH(bool, inPieces);
    QFETCH(bool, writeFails);
    QFETCH(int, errorNumber);

    bool opened = false;
    bool written = false;
    bool committed = true;
    QString text;
    {
        std::unique_ptr<CFullDiskSaves> full;
        std::unique_ptr<CFileSizeLimit> sizeLimit;
        if (limit == 0)
            full = std::make_unique<CFullDiskSaves>();
        else
            sizeLimit = std::make_unique<CFileSizeLimit>(limit);
        QVERIFY(!sizeLimit || sizeLimit->isOk());
        CSaveFile file(m_path);
        opened = file.open(QIODevice::WriteOnly);
        written = opened && writeAll(file, inPieces);
        committed = opened && file.commit();
        text = file.errorText(QStringLiteral("take.wav"));
    }
    QVERIFY(opened);
    QCOMPARE(written, !writeFails);
    QVERIFY(!committed);
    QCOMPARE(text, QStringLiteral("Kann Datei 'take.wav' nicht speichern:\n")
                       + CSaveFile::reasonOf(errorNumber));
    QCOMPARE(fileBytes(m_path), kOld);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("take.wav")});
}

void TestSaveFile::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "missing/take.wav"
                                    << "Datei oder Verzeichnis nicht gefunden";
    QTest::newRow("a folder") << ""
                              << "Filename refers to a directory";
}

void TestSaveFile::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    CSaveFile file(name.isEmpty() ? m_dir->path() : m_dir->filePath(name));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QVERIFY(!file.isOpen());
    QCOMPARE(file.reason(), reason);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

// The English program names the reasons in English, whatever language the system speaks.
void TestSaveFile::reasonsInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("include_en"),
                         QStringLiteral(QUORILO_BINARY_DIR "/bin/translations")));
    QCoreApplication::installTranslator(&english);
    const QString full =
        CSaveFile::errorText(QStringLiteral("take.wav"), CSaveFile::reasonOf(ENOSPC));
    const QString tooLarge = CSaveFile::reasonOf(EFBIG);
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(full, QStringLiteral("Cannot save the file 'take.wav':\nNo space left on device"));
    QCOMPARE(tooLarge, QStringLiteral("File too large"));
}

QTEST_GUILESS_MAIN(TestSaveFile)

#include "tst_savefile.moc"

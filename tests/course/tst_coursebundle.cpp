#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/appconsts.h"

#include "support/coursefixture.h"
#include "support/peakmemory.h"
#include "support/serbytes.h"

#include <QtTest>

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <functional>
#include <map>
#include <memory>

using namespace coursefixture;
using serbytes::hex;

namespace {

QByteArray le32(int value)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    return b;
}

// Qt's string form, little-endian: byte length, then UTF-16 code units.
QByteArray qstr(const QString& s)
{
    QByteArray b = le32(s.size() * 2) + QByteArray(s.size() * 2, '\0');
    qToLittleEndian<quint16>(s.utf16(), s.size(), b.data() + 4);
    return b;
}

QByteArray header(const QString& user, int version = 1, int streamVersion = 12,
                  const QString& courseId = g_courseId)
{
    return hex("02780523") + le32(version) + le32(streamVersion) + qstr(courseId) + qstr(user);
}

QByteArray entry(const QString& name, const QByteArray& bytes)
{
    return qstr(name) + le32(bytes.size()) + bytes;
}

// What an import may add to the memory the program takes, whatever the bundle holds.
constexpr qint64 kMemoryBudget = qint64(16) << 20;

// "content.inf" with one worked state per id, as the course writes it: the state of
// workedState(0.25, 2), its date in the Qt 4.6 form.
QByteArray contentInf(const QStringList& ids)
{
    QByteArray b = le32(1) + le32(12) + le32(1) + le32(ids.size());
    for (const QString& id : ids)
        b += qstr(id);
    b += le32(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        b += le32(1) + hex("01 988A2500 8E88A800 02") + le32(1)
             + hex("000000000000E83F 000000000000D03F 000000000000DC3F");
    return b;
}

// One file of a bundle written by a test: a run of zeros (which takes no room on the
// disk), then bytes.
struct BundleFile
{
    QString name;
    QByteArray bytes;
    qint64 zeros = 0;
};
using BundleFiles = std::vector<BundleFile>;

// Every entry below root with the content of its files: what a run must not change.
std::map<QString, QByteArray> tree(const QString& root)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries[path] = it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(path);
    }
    return entries;
}

// The files of a folder by name.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = readFile(folder + QLatin1Char('/') + name);
    return files;
}

} // namespace

Q_DECLARE_METATYPE(BundleFiles)

class TestCourseBundle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exportAndImport();
    void exportTargetInUserFolder();
    void exportRefused();
    void exportFailsWhole();
    void refusedHeaders_data();
    void refusedHeaders();
    void craftedBundles_data();
    void craftedBundles();
    void importFailsWhole();
    void boundedImports_data();
    void boundedImports();
    void longPathsShortened();

private:
    QString users(const QString& rest = QString()) const
    {
        return m_dir->filePath(g_courseId) + (rest.isEmpty() ? rest : QLatin1Char('/') + rest);
    }
    QString bundle(const QByteArray& bytes) const
    {
        return writeFile(m_dir->filePath(QStringLiteral("in.pemzoc")), bytes);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CCourseList> m_list;
    CCourse* m_course = nullptr;
    QByteArray m_content; // Anna's "content.inf"
    QByteArray m_project; // and her project file of ex_01_01
};

// Anna has worked one exercise: her folder holds "content.inf" and "ex_01_01.prj".
void TestCourseBundle::init()
{
    m_list.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_list = std::make_unique<CCourseList>(m_dir->path(), QStringLiteral("en"), 0x23057802, 1);
    m_course = m_list->getCourse(g_courseId);
    QString error;
    QVERIFY(m_course->addUser(QStringLiteral("Anna"), error));
    QVERIFY(m_course->setExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"),
                                 workedState(0.25, 2), error));
    m_content = readFile(users(QStringLiteral("Anna/content.inf")));
    QCOMPARE(m_content.size(), 82);
    for (int i = 0; i < 300; ++i)
        m_project += char(i * 7);
    writeFile(users(QStringLiteral("Anna/ex_01_01.prj")), m_project);
}

void TestCourseBundle::exportAndImport()
{
    const QString path = m_dir->filePath(QStringLiteral("anna.pemzoc"));
    QString error;
    qint64 size = 0;
    QVERIFY(m_course->getExportSize(QStringLiteral("Anna"), size, error));
    QCOMPARE(size, qint64(m_content.size() + m_project.size()));
    CProgressRecorder exported;
    QVERIFY2(m_course->exportUser(QStringLiteral("Anna"), path, error, &exported),
             qPrintable(error));
    QCOMPARE(exported.fractions, (std::vector<double>{0.5, 1.0}));
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.toHex(' '), (header(QStringLiteral("Anna")) + le32(2)
                                + entry(QStringLiteral("content.inf"), m_content)
                                + entry(QStringLiteral("ex_01_01.prj"), m_project))
                                   .toHex(' '));

    // Imported under another name: the same files byte for byte, the same progress.
    QString stored;
    QVERIFY(m_course->readImportHeader(path, stored, error));
    QCOMPARE(stored, QStringLiteral("Anna"));
    CProgressRecorder imported;
    QVERIFY2(m_course->importUser(QStringLiteral("Berta"), path, error, &imported),
             qPrintable(error));
    QCOMPARE(imported.fractions, (std::vector<double>{0.5, 1.0}));
    QVERIFY(filesOf(users(QStringLiteral("Berta"))) == filesOf(users(QStringLiteral("Anna"))));
    CCourseProgress anna, berta;
    m_course->getProgress(QStringLiteral("Anna"), anna);
    m_course->getProgress(QStringLiteral("Berta"), berta);
    QCOMPARE(idsOf(berta), idsOf(anna));
    QVERIFY(berta.states == anna.states);

    // Berta's bundle differs from Anna's in the stored name only.
    const QString bertaPath = m_dir->filePath(QStringLiteral("berta.pemzoc"));
    QVERIFY(m_course->exportUser(QStringLiteral("Berta"), bertaPath, error));
    QCOMPARE(readFile(bertaPath),
             header(QStringLiteral("Berta")) + bytes.mid(header(QStringLiteral("Anna")).size()));

    // A bundle in the form of a newer stream version that this Qt knows is read.
    QByteArray v13 = bytes;
    v13.replace(8, 4, le32(13));
    QVERIFY(m_course->importUser(QStringLiteral("Carla"), bundle(v13), error));
    QVERIFY(filesOf(users(QStringLiteral("Carla"))) == filesOf(users(QStringLiteral("Anna"))));

    // Hidden files come in and go out again (a user folder from another computer may hold
    // the file manager's notes).
    const QByteArray hidden = le32(1) + entry(QStringLiteral(".x_01_01.prj"), m_project);
    QVERIFY(m_course->importUser(QStringLiteral("Hidden"),
                                 bundle(header(QStringLiteral("Anna")) + hidden), error));
    const QString hiddenPath = m_dir->filePath(QStringLiteral("hidden.pemzoc"));
    QVERIFY2(m_course->exportUser(QStringLiteral("Hidden"), hiddenPath, error), qPrintable(error));
    QCOMPARE(readFile(hiddenPath).toHex(' '),
             (header(QStringLiteral("Hidden")) + hidden).toHex(' '));

    // A bundle without files gives a user without progress.
    QVERIFY(m_course->importUser(QStringLiteral("Dora"),
                                 bundle(header(QStringLiteral("Anna")) + le32(0)), error));
    QVERIFY(filesOf(users(QStringLiteral("Dora"))).empty());
}

void TestCourseBundle::exportTargetInUserFolder()
{
    // The user's own folder as the target: the bundle never holds itself, neither when it
    // is made nor when it is made again over the first one.
    const QString path = users(QStringLiteral("Anna/backup.pemzoc"));
    QString error;
    QVERIFY(m_course->exportUser(QStringLiteral("Anna"), path, error));
    const QByteArray first = readFile(path);
    QVERIFY(m_course->exportUser(QStringLiteral("Anna"), path, error));
    QCOMPARE(readFile(path), first);
    QCOMPARE(first.mid(header(QStringLiteral("Anna")).size(), 4), le32(2));
    QVERIFY(m_course->exportUser(QStringLiteral("Anna"),
                                 users(QStringLiteral("Anna/./backup.pemzoc")), error));
    QCOMPARE(readFile(path), first);
}

void TestCourseBundle::exportRefused()
{
    // Only the user's own files travel: sub-folders and links stay behind, and a user
    // without files of their own has nothing to export.
    QString error;
    QVERIFY(m_course->addUser(QStringLiteral("Empty"), error));
    QVERIFY(QDir().mkpath(users(QStringLiteral("Empty/sub"))));
    writeFile(users(QStringLiteral("Empty/sub/deep.prj")), "x");
    QVERIFY(QFile::link(users(QStringLiteral("Anna/content.inf")),
                        users(QStringLiteral("Empty/content.inf"))));

    const struct
    {
        const char* user;
        QString error;
    } cases[] = {
        {"A:B", QStringLiteral("Fehler: Ungültiger Benutzername.")},
        {"Nobody", QStringLiteral("Fehler: Es existiert kein Benutzer mit diesem Namen.")},
        {"Empty", QStringLiteral("Fehler: Für diesen Benutzer gibt es keinen Übungsinhalt, der "
                                 "sich exportieren ließe.")},
    };
    const QString path = m_dir->filePath(QStringLiteral("out.pemzoc"));
    for (const auto& c : cases) {
        qint64 size = -1;
        QVERIFY(!m_course->getExportSize(QString::fromLatin1(c.user), size, error));
        QCOMPARE(error, c.error);
        error.clear();
        QVERIFY(!m_course->exportUser(QString::fromLatin1(c.user), path, error));
        QCOMPARE(error, c.error);
        QVERIFY(!QFileInfo::exists(path));
    }

    // Sizes add up in 64 bits; a file whose byte count the bundle cannot hold is refused
    // before anything is written. Sparse files take no room on the disk.
    const auto sparse = [this](const QString& name, qint64 size) {
        QFile file(users(QStringLiteral("Big/") + name));
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    };
    QVERIFY(m_course->addUser(QStringLiteral("Big"), error));
    QVERIFY(sparse(QStringLiteral("a.prj"), 0x60000000)
            && sparse(QStringLiteral("b.prj"), 0x60000000));
    qint64 size = 0;
    QVERIFY(m_course->getExportSize(QStringLiteral("Big"), size, error));
    QCOMPARE(size, qint64(0xC0000000));
    // Together more than an import takes, in bytes or in files: refused before anything
    // is written.
    const QString tooMuch = QStringLiteral("Fehler: Der Übungsstand dieses Benutzers ist zu groß "
                                           "für den Export (höchstens %1 Dateien und %2 MB).")
                                .arg(CCourse::getMaxBundleFiles())
                                .arg(CCourse::getMaxBundleBytes() / 1000000);
    QVERIFY(m_course->addUser(QStringLiteral("Many"), error));
    for (int i = 0; i <= CCourse::getMaxBundleFiles(); ++i)
        writeFile(users(QStringLiteral("Many/f%1").arg(i)), "x");
    QVERIFY(sparse(QStringLiteral("c.prj"), 0x40000000));
    for (const char* user : {"Big", "Many"}) {
        QVERIFY(!m_course->getExportSize(QString::fromLatin1(user), size, error));
        QCOMPARE(error, tooMuch);
        QVERIFY(!m_course->exportUser(QString::fromLatin1(user), path, error));
        QCOMPARE(error, tooMuch);
        QVERIFY(!QFileInfo::exists(path));
    }
    QVERIFY(sparse(QStringLiteral("c.prj"), qint64(INT_MAX) + 1));
    const QString tooLarge = QStringLiteral("Fehler: Die Datei '%1' ist zu groß für den Export.")
                                 .arg(QDir::toNativeSeparators(users(QStringLiteral("Big/c.prj"))));
    QVERIFY(!m_course->getExportSize(QStringLiteral("Big"), size, error));
    QCOMPARE(error, tooLarge);
    QVERIFY(!m_course->exportUser(QStringLiteral("Big"), path, error));
    QCOMPARE(error, tooLarge);
    QVERIFY(!QFileInfo::exists(path));

    const QString nowhere = m_dir->filePath(QStringLiteral("missing/out.pemzoc"));
    QVERIFY(!m_course->exportUser(QStringLiteral("Anna"), nowhere, error));
    QCOMPARE(error, QStringLiteral("Fehler beim Öffnen der Datei '%1'.").arg(nowhere));
}

void TestCourseBundle::exportFailsWhole()
{
    // A cancel or a full disk leaves no partial file, and an older bundle of that name as
    // it was.
    const QString path = m_dir->filePath(QStringLiteral("out.pemzoc"));
    const auto before = tree(m_dir->path());
    QString error = QStringLiteral("not cleared");
    CProgressRecorder cancel(1);
    QVERIFY(!m_course->exportUser(QStringLiteral("Anna"), path, error, &cancel));
    QVERIFY(error.isEmpty());
    QVERIFY(tree(m_dir->path()) == before);

    writeFile(path, "older bundle");
    const auto withOlder = tree(m_dir->path());
    CProgressRecorder cancelLate(2);
    QVERIFY(!m_course->exportUser(QStringLiteral("Anna"), path, error, &cancelLate));
    QVERIFY(tree(m_dir->path()) == withOlder);
    {
        CFileSizeLimit full(200);
        QVERIFY(full.isOk());
        QVERIFY(!m_course->exportUser(QStringLiteral("Anna"), path, error));
    }
    // The reason is the system's, also where the disk filled part-way.
    QCOMPARE(error,
             QStringLiteral("Kann Datei '%1' nicht speichern:\nDie Datei ist zu groß").arg(path));
    QVERIFY(tree(m_dir->path()) == withOlder);
}

void TestCourseBundle::refusedHeaders_data()
{
    // bytes: the file (null: there is none); %1 in the error stands for its path.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QString foreign = "Fehler beim Öffnen der Datei '%1': Unbekanntes Dateiformat.";
    const QString newer = "Fehler: Die Importdatei kann nicht geladen werden, da sie mit einer "
                          "neueren Programmversion erstellt wurde. Besorgen Sie sich die "
                          "aktuelle Programmversion, um diese Datei zu importieren.";
    const QString damaged = "Fehler beim Lesen der Importdatei.";
    const QByteArray good = header(QStringLiteral("Anna")) + le32(0);
    QTest::newRow("no file") << QByteArray() << "Fehler beim Öffnen der Datei '%1'.";
    QTest::newRow("empty") << QByteArray("") << foreign;
    QTest::newRow("project file") << hex("01780523 03000000 0C000000") << foreign;
    QTest::newRow("cut in the magic") << good.left(3) << foreign;
    QTest::newRow("bundle version 2") << header(QStringLiteral("Anna"), 2) + le32(0) << newer;
    QTest::newRow("stream version 99") << header(QStringLiteral("Anna"), 1, 99) + le32(0) << newer;
    QTest::newRow("stream version 0") << header(QStringLiteral("Anna"), 1, 0) + le32(0) << damaged;
    QTest::newRow("other course")
        << header(QStringLiteral("Anna"), 1, 12, QStringLiteral("courseOther")) + le32(0)
        << "Fehler: Die Datei enthält den Übungsstand einer anderen Kursart.";
    QTest::newRow("cut in the versions") << good.left(10) << damaged;
    QTest::newRow("cut in the course id") << good.left(20) << damaged;
    QTest::newRow("cut in the user name") << good.left(good.size() - 7) << damaged;
}

void TestCourseBundle::refusedHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path =
        bytes.isNull() ? m_dir->filePath(QStringLiteral("missing.pemzoc")) : bundle(bytes);
    const auto before = tree(m_dir->path());
    QString user = QStringLiteral("unchanged");
    QString text;
    QVERIFY(!m_course->readImportHeader(path, user, text));
    QCOMPARE(text, QString(error).replace(QLatin1String("%1"), path));
    QCOMPARE(user, QStringLiteral("unchanged"));
    text.clear();
    QVERIFY(!m_course->importUser(QStringLiteral("Carla"), path, text));
    QCOMPARE(text, QString(error).replace(QLatin1String("%1"), path));
    QVERIFY(tree(m_dir->path()) == before);
}

void TestCourseBundle::craftedBundles_data()
{
    // What follows the header of a bundle from elsewhere. Each is refused as a damaged
    // bundle; nothing is written outside the new user's folder, which goes again.
    QTest::addColumn<QByteArray>("files");
    const QByteArray good = entry(QStringLiteral("content.inf"), "progress");
    const auto one = [](const QString& name) { return le32(1) + entry(name, "evil"); };
    QTest::newRow("parent folder") << one(QStringLiteral("../escaped"));
    QTest::newRow("two up") << one(QStringLiteral("../../escaped"));
    QTest::newRow("sub-folder") << one(QStringLiteral("sub/escaped"));
    QTest::newRow("backslash") << one(QStringLiteral("..\\escaped"));
    QTest::newRow("drive") << one(QStringLiteral("C:escaped"));
    QTest::newRow("NUL") << one(QStringLiteral("a") + QChar(0) + QStringLiteral("/../escaped"));
    QTest::newRow("empty name") << one(QString());
    QTest::newRow("dot") << one(QStringLiteral("."));
    QTest::newRow("dot dot") << one(QStringLiteral(".."));
    QTest::newRow("absolute path") << QByteArray(); // filled in with the test's folder
    QTest::newRow("bad name after a good file")
        << le32(2) + good + entry(QStringLiteral("../escaped"), "evil");
    QTest::newRow("name repeated") << le32(2) + good + good;
    QTest::newRow("negative file count") << le32(-1);
    QTest::newRow("file count beyond the data") << le32(1000) + good;
    QTest::newRow("negative byte count") << le32(1) + qstr(QStringLiteral("a")) + le32(-5);
    QTest::newRow("byte count beyond the data")
        << le32(1) + qstr(QStringLiteral("a")) + le32(1000) + "xyz";
    QTest::newRow("cut in the bytes") << le32(2) + good + good.left(good.size() - 1);
    QTest::newRow("cut in a name") << le32(1) + le32(16) + "a\0b";
    QTest::newRow("odd name length") << le32(1) + le32(3) + "abc" + le32(0);
    QTest::newRow("no file count") << QByteArray("");
}

void TestCourseBundle::craftedBundles()
{
    QFETCH(QByteArray, files);
    if (files.isNull())
        files = le32(1) + entry(m_dir->filePath(QStringLiteral("escaped")), "evil");
    const QString path = bundle(header(QStringLiteral("Anna")) + files);
    const auto before = tree(m_dir->path());
    QString error;
    QVERIFY(!m_course->importUser(QStringLiteral("Carla"), path, error));
    QCOMPARE(error, QStringLiteral("Fehler beim Lesen der Importdatei."));
    QVERIFY(tree(m_dir->path()) == before);
}

void TestCourseBundle::importFailsWhole()
{
    const QString path = m_dir->filePath(QStringLiteral("anna.pemzoc"));
    QString error;
    QVERIFY(m_course->exportUser(QStringLiteral("Anna"), path, error));
    const auto before = tree(m_dir->path());

    // An existing user is never imported over.
    QVERIFY(!m_course->importUser(QStringLiteral("Anna"), path, error));
    QCOMPARE(error, QStringLiteral("Fehler: Es existiert bereits ein Benutzer mit diesem Namen."));
    QVERIFY(tree(m_dir->path()) == before);

    // A cancel, or a file that cannot be written, takes the new user away again.
    error = QStringLiteral("not cleared");
    CProgressRecorder cancel(1);
    QVERIFY(!m_course->importUser(QStringLiteral("Carla"), path, error, &cancel));
    QVERIFY(error.isEmpty());
    QVERIFY(tree(m_dir->path()) == before);
    {
        CFileSizeLimit full(200);
        QVERIFY(full.isOk());
        QVERIFY(!m_course->importUser(QStringLiteral("Carla"), path, error));
    }
    QCOMPARE(error, QStringLiteral("Fehler beim Schreiben der Datei '%1'.")
                        .arg(users(QStringLiteral("Carla/ex_01_01.prj"))));
    QVERIFY(tree(m_dir->path()) == before);

    // What cannot be taken away again is said besides the first error.
    struct CStickFirstFile : CBackgrWorkProt
    {
        QString file;
        std::unique_ptr<CUndeletable> guard;
        bool setTotalProgress(double) override
        {
            guard = std::make_unique<CUndeletable>(file);
            return false;
        }
    } stick;
    stick.file = users(QStringLiteral("Carla/content.inf"));
    QVERIFY(!m_course->importUser(QStringLiteral("Carla"), path, error, &stick));
    if (!stick.guard || !stick.guard->isOk())
        QSKIP("this file system cannot keep a file from being deleted");
    QCOMPARE(error, QStringLiteral("Fehler: Der Benutzer konnte nicht vollständig gelöscht "
                                   "werden. Der Ordner '%1' besteht noch.")
                        .arg(QDir::toNativeSeparators(users(QStringLiteral("Carla")))));
    stick.guard.reset();
    QVERIFY(m_course->removeUser(QStringLiteral("Carla"), error));
}

void TestCourseBundle::boundedImports_data()
{
    // files: what follows the header; error: empty when the bundle imports; ids: the
    // imported user's progress; repaired: its "content.inf" was damaged, is set aside and
    // rebuilt, and the import says so.
    QTest::addColumn<BundleFiles>("files");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("repaired");
    const QString damaged = QStringLiteral("Fehler beim Lesen der Importdatei.");
    const QString content = QStringLiteral("content.inf");
    const QString take = QStringLiteral("ex_01_01.prj");
    const QStringList one{QStringLiteral("ex_01_01")};

    // A take far larger than the memory an import may take.
    QTest::newRow("large take") << BundleFiles{{content, contentInf(one)},
                                               {take, "end of the take.", 4 * kMemoryBudget}}
                                << QString() << one << false;
    // A name longer than a file name may be, by far and by one.
    QTest::newRow("name of 8 million characters")
        << BundleFiles{{QString(8000000, QLatin1Char('a')), "x"}} << damaged << QStringList()
        << false;
    QTest::newRow("name of 256 characters")
        << BundleFiles{{content, contentInf(one)}, {QString(256, QLatin1Char('a')), "x"}} << damaged
        << QStringList() << false;
    // More bytes, or more files, than a user's progress holds.
    const QString tooLarge =
        QStringLiteral("Fehler: Der Übungsstand in der Importdatei ist zu groß (höchstens %1 "
                       "Dateien und %2 MB).")
            .arg(CCourse::getMaxBundleFiles())
            .arg(CCourse::getMaxBundleBytes() / 1000000);
    const qint64 half = CCourse::getMaxBundleBytes() / 2 + 1;
    QTest::newRow("more bytes than a user's progress")
        << BundleFiles{{QStringLiteral("a.prj"), "", half}, {QStringLiteral("b.prj"), "", half}}
        << tooLarge << QStringList() << false;
    BundleFiles many;
    for (int i = 0; i <= CCourse::getMaxBundleFiles(); ++i)
        many.push_back({QStringLiteral("f%1").arg(i), "x"});
    QTest::newRow("more files than a user's progress")
        << many << tooLarge << QStringList() << false;
    // An exercise listed 150 times counts once.
    QStringList repeated;
    for (int i = 0; i < 150; ++i)
        repeated << one;
    QTest::newRow("repeated exercise")
        << BundleFiles{{content, contentInf(repeated << "ex_01_02")}, {take, "t"}} << QString()
        << QStringList{"ex_01_01", "ex_01_02"} << false;
    // A damaged list: what can be read of it, and the exercises whose takes came along.
    const QByteArray cut = contentInf({"ex_01_01", "ex_02_01"});
    QTest::newRow("damaged list") << BundleFiles{{content, cut.left(cut.size() - 10)},
                                                 {take, "t"},
                                                 {QStringLiteral("ex_01_03.prj"), "t"}}
                                  << QString() << QStringList{"ex_01_01", "ex_01_03"} << true;
    QTest::newRow("unreadable list")
        << BundleFiles{{content, "junk"}, {QStringLiteral("ex_02_01.prj"), "t"}} << QString()
        << QStringList{"ex_02_01"} << true;
}

void TestCourseBundle::boundedImports()
{
    QFETCH(BundleFiles, files);
    QFETCH(QString, error);
    QFETCH(QStringList, ids);
    QFETCH(bool, repaired);

    // The bundle, its runs of zeros left as holes.
    const QString path = m_dir->filePath(QStringLiteral("in.pemzoc"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray head = header(QStringLiteral("Anna")) + le32(int(files.size()));
        for (const BundleFile& f : files) {
            QVERIFY(f.zeros + f.bytes.size() <= INT_MAX);
            QVERIFY(file.write(head + qstr(f.name) + le32(int(f.zeros + f.bytes.size())))
                    && file.seek(file.pos() + f.zeros) && file.write(f.bytes) == f.bytes.size());
            head.clear();
        }
        QVERIFY(file.resize(file.pos()));
    }
    const auto before = tree(users());

    CPeakMemory memory;
    QVERIFY(memory.isOk());
    QString text;
    QString notice = QStringLiteral("not cleared");
    const bool imported =
        m_course->importUser(QStringLiteral("Carla"), path, text, nullptr, &notice);
    QVERIFY2(memory.getGrowth() < kMemoryBudget,
             qPrintable(QStringLiteral("%1 MB more").arg(memory.getGrowth() >> 20)));
    QCOMPARE(text, error);
    QCOMPARE(imported, error.isEmpty());
    if (!imported) {
        QVERIFY(tree(users()) == before);
        return;
    }

    // Every file arrived whole; a damaged list lies aside as it came.
    const QString folder = users(QStringLiteral("Carla"));
    const QString aside = QStringLiteral("content-damaged-0.inf");
    QCOMPARE(notice.isEmpty(), !repaired);
    QVERIFY(notice.contains(aside) == repaired);
    QStringList expected;
    if (repaired)
        expected << aside;
    for (const BundleFile& f : files) {
        const QString name = repaired && f.name == QLatin1String("content.inf") ? aside : f.name;
        expected << f.name;
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.size(), f.zeros + f.bytes.size());
        QVERIFY(file.seek(f.zeros));
        QCOMPARE(file.readAll(), f.bytes);
    }
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

    // Each exercise counts once, and the user's progress takes the next save.
    CCourseProgress progress;
    m_course->getProgress(QStringLiteral("Carla"), progress);
    QCOMPARE(idsOf(progress), ids);
    // An exercise the list does not tell of was worked when its take was saved; how well
    // is lost.
    for (size_t i = 0; i < progress.states.size(); ++i) {
        const CCourseExState& state = progress.states[i];
        const QFileInfo project(folder + QLatin1Char('/') + progress.exIds[i] + ".prj");
        QVERIFY(state == workedState(0.25, 2)
                || (state.worked && state.rating == CRecordRating()
                    && state.date == project.lastModified().toUTC()));
    }
    double completeness = 0.0, average = 0.0;
    CourseZeltaDlg::calcSummary(*m_course, progress, 0, completeness, average);
    QCOMPARE(completeness, ids.size() / 100.0);
    QVERIFY2(m_course->setExState(QStringLiteral("Carla"), QStringLiteral("ex_02_02"),
                                  workedState(0.5, 3), text),
             qPrintable(text));
    m_course->setUser(QString());
    m_course->getProgress(QStringLiteral("Carla"), progress);
    QCOMPARE(idsOf(progress), ids + QStringList{QStringLiteral("ex_02_02")});
}

void TestCourseBundle::longPathsShortened()
{
    // A path too long to read in a box loses its middle; its start and its file stay.
    const QString path = m_dir->filePath(QString(300, QLatin1Char('d')) + "/end.pemzoc");
    const struct
    {
        const char* what;
        const char* before; // the text before the path
        std::function<bool(QString&)> run;
    } cases[] = {
        {"import", "Fehler beim Öffnen der Datei '",
         [&](QString& e) { return m_course->importUser(QStringLiteral("Carla"), path, e); }},
        {"header", "Fehler beim Öffnen der Datei '",
         [&](QString& e) {
             QString user;
             return m_course->readImportHeader(path, user, e);
         }},
        {"export", "Fehler beim Öffnen der Datei '",
         [&](QString& e) { return m_course->exportUser(QStringLiteral("Anna"), path, e); }},
    };
    for (const auto& c : cases) {
        QString error;
        QVERIFY2(!c.run(error), c.what);
        const QString before = QString::fromUtf8(c.before);
        QVERIFY2(error.startsWith(before + path.left(30)), qPrintable(error));
        const QString shown =
            error.mid(before.size(), error.indexOf('\'', before.size()) - before.size());
        QVERIFY2(shown.size() < 170, qPrintable(error));
        QVERIFY2(shown.contains(QStringLiteral("…")) && shown.endsWith("d/end.pemzoc"),
                 qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestCourseBundle)

#include "tst_coursebundle.moc"

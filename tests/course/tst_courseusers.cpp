#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/coursefixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace coursefixture;

namespace {

QStringList usersOf(CCourse& course)
{
    const std::vector<QString> users = course.getUsers();
    return QStringList(users.begin(), users.end());
}

} // namespace

class TestCourseUsers : public QObject
{
    Q_OBJECT
private slots:
    void freshInstallation();
    void userNames_data();
    void userNames();
    void refusedOperations_data();
    void refusedOperations();
    void removeAndRename();
    void removeReportsLeftovers();
    void projectSaveRecordsProgress();
};

void TestCourseUsers::freshInstallation()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir);
    const QString users = dir.filePath(QStringLiteral("users"));
    QCOMPARE(usersOf(*course), QStringList{QStringLiteral("Standard")});
    QVERIFY(QFileInfo(users + QStringLiteral("/Standard")).isDir());
    QCOMPARE(usersOf(*course), QStringList{QStringLiteral("Standard")});
    QCOMPARE(QDir(users).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);

    // Folders only, sorted by character codes; no "Standard" while others exist.
    QVERIFY(QDir(users).removeRecursively());
    for (const char* name : {"anna", "Zoe", "Ben", "Ärger"})
        QVERIFY(QDir().mkpath(users + QLatin1Char('/') + QString::fromUtf8(name)));
    writeFile(users + QStringLiteral("/Ada"), "a file, not a user");
    QCOMPARE(usersOf(*course), (QStringList{"Ben", "Zoe", "anna", "Ärger"}));
}

void TestCourseUsers::userNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Anna" << true;
    QTest::newRow("blanks only") << "   " << true;
    QTest::newRow("dots inside") << "A.B..C" << true;
    QTest::newRow("umlauts") << "Jürgen Weiß" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("NUL") << QStringLiteral("Anna") + QChar(0) + QStringLiteral("x") << false;
    for (const char c : QByteArray("\\/:*?\"<>|"))
        QTest::addRow("contains %c", c) << QStringLiteral("A") + QLatin1Char(c) << false;
}

void TestCourseUsers::userNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(CCourse::isValidUserName(name), valid);

    // A valid name becomes a user, and only that folder is made.
    QTemporaryDir dir;
    const auto course = courseFrom(dir);
    QString error;
    QCOMPARE(course->addUser(name, error), valid);
    const QStringList made =
        QDir(dir.filePath(QStringLiteral("users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(made, valid ? QStringList{name} : QStringList());
}

void TestCourseUsers::refusedOperations_data()
{
    // op: "add", "remove" or "rename" (old, new). Anna has an exercise open; Ben exists;
    // "blocker" is a plain file in the users' folder.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("error");
    const QString invalidChars = "Fehler: Der Benutzername enthält ungültige Zeichen. Es können "
                                 "nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.";
    const QString exists = "Fehler: Es existiert bereits ein Benutzer mit diesem Namen.";
    QTest::newRow("add invalid") << "add"
                                 << "a/b"
                                 << "" << invalidChars;
    QTest::newRow("add existing") << "add"
                                  << "Ben"
                                  << "" << exists;
    QTest::newRow("add over a file")
        << "add"
        << "blocker"
        << ""
        << "Fehler: Ein Benutzer mit diesem Namen konnte nicht angelegt werden. Es können nur "
           "Zeichen verwendet werden, die in Dateinamen erlaubt sind.";
    QTest::newRow("remove invalid") << "remove"
                                    << ".."
                                    << ""
                                    << "Fehler: Ungültiger Benutzername.";
    QTest::newRow("remove open")
        << "remove"
        << "Anna"
        << ""
        << "Fehler: Der Benutzer kann momentan nicht gelöscht werden, weil noch eine Übung "
           "dieses Benutzers geöffnet ist.";
    QTest::newRow("remove missing") << "remove"
                                    << "Nobody"
                                    << ""
                                    << "Fehler: Es existiert kein Benutzer mit diesem Namen.";
    QTest::newRow("remove a file") << "remove"
                                   << "blocker"
                                   << ""
                                   << "Fehler: Es existiert kein Benutzer mit diesem Namen.";
    QTest::newRow("rename invalid old") << "rename"
                                        << ""
                                        << "Carla"
                                        << "Fehler: Ungültiger alter Benutzername.";
    QTest::newRow("rename invalid new")
        << "rename"
        << "Ben"
        << "B*"
        << "Fehler: Der neue Benutzername enthält ungültige Zeichen. Es können nur Zeichen "
           "verwendet werden, die in Dateinamen erlaubt sind.";
    QTest::newRow("rename open")
        << "rename"
        << "Anna"
        << "Carla"
        << "Fehler: Der Benutzer kann momentan nicht umbenannt werden, weil noch eine Übung "
           "dieses Benutzers geöffnet ist.";
    QTest::newRow("rename missing") << "rename"
                                    << "Nobody"
                                    << "Carla"
                                    << "Fehler: Es existiert kein Benutzer mit dem alten Namen.";
    QTest::newRow("rename onto a user") << "rename"
                                        << "Ben"
                                        << "Anna" << exists;
    QTest::newRow("rename onto a file")
        << "rename"
        << "Ben"
        << "blocker"
        << "Fehler: Der Benutzer konnte nicht umbennant werden. Es können nur Zeichen "
           "verwendet werden, die in Dateinamen erlaubt sind.";
}

void TestCourseUsers::refusedOperations()
{
    QFETCH(QString, op);
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(QString, error);

    QTemporaryDir dir;
    CCourseList list(dir.path(), QStringLiteral("en"), 0x23057802, 1);
    CCourse& course = *list.getCourse(g_courseId);
    QString text;
    for (const char* user : {"Anna", "Ben"})
        QVERIFY(course.addUser(QString::fromLatin1(user), text));
    const QString users = dir.filePath(g_courseId);
    writeFile(users + QStringLiteral("/blocker"), "a file");
    QVERIFY(course.setExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"),
                              workedState(0.5, 1), text));
    list.setCurrExercise({g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    const QByteArray progress = readFile(users + QStringLiteral("/Anna/content.inf"));
    const QStringList before = usersOf(course);

    bool ok = true;
    if (op == QLatin1String("add"))
        ok = course.addUser(name, text);
    else if (op == QLatin1String("remove"))
        ok = course.removeUser(name, text);
    else
        ok = course.renameUser(name, newName, text);
    QVERIFY(!ok);
    QCOMPARE(text, error);
    QCOMPARE(usersOf(course), before);
    QCOMPARE(readFile(users + QStringLiteral("/Anna/content.inf")), progress);
    QCOMPARE(readFile(users + QStringLiteral("/blocker")), QByteArray("a file"));
}

void TestCourseUsers::removeAndRename()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir);
    const QString users = dir.filePath(QStringLiteral("users"));
    QString error;
    QVERIFY(course->addUser(QStringLiteral("Anna"), error));
    QVERIFY(course->setExState(QStringLiteral("Anna"), QStringLiteral("ex_01_02"),
                               workedState(0.5, 1), error));

    // The progress travels with a renamed user; the cache does not keep the old name.
    QVERIFY(course->renameUser(QStringLiteral("Anna"), QStringLiteral("Berta"), error));
    QVERIFY(!QFileInfo::exists(users + QStringLiteral("/Anna")));
    CCourseExState state;
    course->getExState(QStringLiteral("Berta"), QStringLiteral("ex_01_02"), state);
    QCOMPARE(state, workedState(0.5, 1));

    // Removal takes the folder with everything in it, nested folders and hidden files too,
    // and the cache goes with it.
    QVERIFY(QDir().mkpath(users + QStringLiteral("/Berta/old/deeper")));
    writeFile(users + QStringLiteral("/Berta/old/deeper/take.prj"), "x");
    writeFile(users + QStringLiteral("/Berta/.hidden"), "x");
    QVERIFY(course->removeUser(QStringLiteral("Berta"), error));
    QVERIFY(!QFileInfo::exists(users + QStringLiteral("/Berta")));
    QVERIFY(course->addUser(QStringLiteral("Berta"), error));
    course->getExState(QStringLiteral("Berta"), QStringLiteral("ex_01_02"), state);
    QVERIFY(!state.worked);

    // A user folder linked in from elsewhere loses the link only.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("content.inf")), "keep");
    QVERIFY(QFile::link(elsewhere.path(), users + QStringLiteral("/Linked")));
    QVERIFY(course->removeUser(QStringLiteral("Linked"), error));
    QVERIFY(!QFileInfo(users + QStringLiteral("/Linked")).isSymLink());
    QCOMPARE(readFile(elsewhere.filePath(QStringLiteral("content.inf"))), QByteArray("keep"));
}

void TestCourseUsers::removeReportsLeftovers()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir);
    const QString folder = dir.filePath(QStringLiteral("users/Anna"));
    QString error;
    QVERIFY(course->addUser(QStringLiteral("Anna"), error));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    const QString stuck = writeFile(folder + QStringLiteral("/sub/stuck.prj"), "x");
    {
        CUndeletable guard(stuck);
        if (!guard.isOk())
            QSKIP("this file system cannot keep a file from being deleted");
        QVERIFY(!course->removeUser(QStringLiteral("Anna"), error));
    }
    QCOMPARE(error, QStringLiteral("Fehler: Der Benutzer konnte nicht vollständig gelöscht "
                                   "werden. Der Ordner '%1' besteht noch.")
                        .arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(usersOf(*course), QStringList{QStringLiteral("Anna")});
}

void TestCourseUsers::projectSaveRecordsProgress()
{
    // The kernel's save of an open exercise writes the project file and then the progress;
    // a progress that cannot be written fails the save with its text.
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    QVERIFY(kernel.init());
    CCourse* course = kernel.findCourse(g_courseId);
    QVERIFY(course);
    const CCourseExRef ref{g_courseId, QStringLiteral("Dora"), QStringLiteral("ex_01_01")};
    QString error;
    QVERIFY(course->addUser(ref.user, error));
    CCourseExercise ex;
    QVERIFY(course->getExercise(ref.exId, ex));
    const QString project = course->getProjectPath(ref.user, ex);
    QVERIFY(kernel.saveDoc(project));
    QVERIFY(kernel.loadDoc(project, &ref));
    QVERIFY2(kernel.saveDoc(project), qPrintable(kernel.getLastError()));
    CCourseExState state;
    course->getExState(ref.user, ref.exId, state);
    QVERIFY(state.worked);

    const QString content = QFileInfo(project).absolutePath() + QStringLiteral("/content.inf");
    QVERIFY(QFile::remove(content) && QDir().mkdir(content));
    QVERIFY(QFile::remove(project));
    QVERIFY(!kernel.saveDoc(project));
    QVERIFY(kernel.getLastError().startsWith(
        QStringLiteral("Kann Datei '%1' nicht speichern:\n").arg(content)));
    QVERIFY(QFile::exists(project));
}

KERNEL_TEST_MAIN(TestCourseUsers, FatalCases())

#include "tst_courseusers.moc"

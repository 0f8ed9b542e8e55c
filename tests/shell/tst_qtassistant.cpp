// The help viewer client against a fake viewer that records its arguments, its "LANG"
// and what it reads: the command line, the command lines sent, one start for several
// requests, a new start after the viewer ended, the error boxes, and the removal of the
// viewer's cache when the program folder changed.

#include "fakeviewer.h"
#include "shell/QtAssistant.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

namespace {

// Under a loaded machine a fresh process may take a while to write its files.
constexpr int kWaitMs = 20000;
const QString kCollection = QStringLiteral("/opt/quorilo/help/Quorilo-1-en.qhc");
const QString kKey = QStringLiteral("gui/lastQtAssistantDir");
const QString kCacheName = QStringLiteral("Ostrevo/quorilo/doc");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Ostrevo/quorilo");
}

bool touch(const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// The title and text of the next message box, which is answered with OK.
std::shared_ptr<widgettest::ModalWatch> answerBox(QString* titleAndText)
{
    return widgettest::handleNextModal([titleAndText](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            widgettest::closeModal(w);
            return;
        }
        *titleAndText = box->windowTitle() + '|' + box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

class TestQtAssistant : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestsShareOneViewer();
    void languageReachesViewer_data();
    void languageReachesViewer();
    void endedViewerStartsAgain();
    void destructorStopsViewer();
    void missingSetupOrProgramIsReported_data();
    void missingSetupOrProgramIsReported();
    void cacheGoesWhenFolderMoved();
    void cacheCheckSkipped_data();
    void cacheCheckSkipped();

private:
    QString viewerDir() const { return m_dir->path() + QStringLiteral("/viewer"); }
    // A client configured as the program does, on the fake viewer.
    std::unique_ptr<QtAssistant> makeClient() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_systemLang;
};

void TestQtAssistant::init()
{
    QSettings().clear();
    QDir(dataFolder()).removeRecursively();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(fakeviewer::install(viewerDir()));
    m_systemLang = qgetenv("LANG");
}

void TestQtAssistant::cleanup()
{
    qputenv("LANG", m_systemLang);
    m_dir.reset();
}

std::unique_ptr<QtAssistant> TestQtAssistant::makeClient() const
{
    auto client = std::make_unique<QtAssistant>();
    client->setDirectory(viewerDir());
    client->setLanguage(QStringLiteral("en"));
    client->setCollectionFile(kCollection);
    client->setCacheFolderName(kCacheName);
    client->setSettingsKey(kKey);
    return client;
}

// The first request starts the viewer on the collection with remote control; every
// request then writes its command line, ended by one line feed, to that same viewer.
void TestQtAssistant::requestsShareOneViewer()
{
    auto client = makeClient();
    QCOMPARE(client->getSettingsKey(), kKey);
    QVERIFY(!client->isRunning());
    client->sendCommand(QStringLiteral("show index")); // no viewer: dropped

    QVERIFY(client->setSource(QStringLiteral("qthelp://ns-1-en/doc/Quorilo-1-en.html#tuning")));
    QVERIFY(client->isRunning());
    QVERIFY(client->showContents());
    QVERIFY(client->setSource(QStringLiteral("qthelp://ns-1-en/doc/Quorilo-1-en.html#")));
    QVERIFY(client->showIndex());

    const QString pid = fakeviewer::waitForStart(viewerDir(), 1, kWaitMs);
    QVERIFY(!pid.isEmpty());
    QCOMPARE(fakeviewer::arguments(viewerDir(), pid),
             (QStringList{"-collectionFile", kCollection, "-enableRemoteControl"}));
    const QString expected =
        QStringLiteral("setSource qthelp://ns-1-en/doc/Quorilo-1-en.html#tuning\n"
                       "show contents\n"
                       "setSource qthelp://ns-1-en/doc/Quorilo-1-en.html#\n"
                       "show index\n");
    QTRY_COMPARE_WITH_TIMEOUT(fakeviewer::input(viewerDir(), pid), expected, kWaitMs);
    QCOMPARE(fakeviewer::starts(viewerDir()).size(), 1);
    QCOMPARE(client->processId(), pid.toLongLong());
}

void TestQtAssistant::languageReachesViewer_data()
{
    QTest::addColumn<QByteArray>("systemLang"); // empty: unset
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("seen");
    QTest::newRow("language replaces the system's") << QByteArray("de_DE.UTF-8") << "en"
                                                    << "en";
    QTest::newRow("no system value") << QByteArray() << "de"
                                     << "de";
    QTest::newRow("empty keeps the system's") << QByteArray("de_DE.UTF-8") << ""
                                              << "de_DE.UTF-8";
    QTest::newRow("empty, none set") << QByteArray() << ""
                                     << "<unset>";
}

void TestQtAssistant::languageReachesViewer()
{
    QFETCH(QByteArray, systemLang);
    QFETCH(QString, language);
    QFETCH(QString, seen);
    if (systemLang.isEmpty())
        qunsetenv("LANG");
    else
        qputenv("LANG", systemLang);

    auto client = makeClient();
    client->setLanguage(language);
    QVERIFY(client->start());
    const QString pid = fakeviewer::waitForStart(viewerDir(), 1, kWaitMs);
    QVERIFY(!pid.isEmpty());
    QCOMPARE(fakeviewer::language(viewerDir(), pid), seen);
}

// A viewer that ended (the user closed its window) is started anew by the next request,
// which then reaches the new viewer.
void TestQtAssistant::endedViewerStartsAgain()
{
    auto client = makeClient();
    QVERIFY(client->showContents());
    const QString first = fakeviewer::waitForStart(viewerDir(), 1, kWaitMs);
    QVERIFY(!first.isEmpty());
    QCOMPARE(::kill(pid_t(first.toLongLong()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!client->isRunning(), kWaitMs);

    QVERIFY(client->showIndex());
    const QString second = fakeviewer::waitForStart(viewerDir(), 2, kWaitMs);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    QTRY_COMPARE_WITH_TIMEOUT(fakeviewer::input(viewerDir(), second),
                              QStringLiteral("show index\n"), kWaitMs);
}

void TestQtAssistant::destructorStopsViewer()
{
    auto client = makeClient();
    QVERIFY(client->start());
    const QString started = fakeviewer::waitForStart(viewerDir(), 1, kWaitMs);
    QVERIFY(!started.isEmpty());
    const pid_t pid = pid_t(started.toLongLong());
    client.reset();
    // Stopped and reaped: no process of that id is left.
    QCOMPARE(::kill(pid, 0), -1);
}

void TestQtAssistant::missingSetupOrProgramIsReported_data()
{
    QTest::addColumn<bool>("directorySet");
    QTest::addColumn<bool>("collectionSet");
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<QString>("text"); // %1: the viewer folder
    QTest::newRow("no folder") << false << true << true
                               << "Fehler: Verzeichnis wurde nicht gesetzt.";
    QTest::newRow("no collection")
        << true << false << true << "Fehler: Collection-Datei wurde nicht gesetzt.";
    QTest::newRow("no program") << true << true << false
                                << "Fehler beim Starten von Qt Assistant ('%1/assistant').";
}

// Each failure shows one box without parent, sends nothing and leaves no viewer; the
// next request tries again.
void TestQtAssistant::missingSetupOrProgramIsReported()
{
    QFETCH(bool, directorySet);
    QFETCH(bool, collectionSet);
    QFETCH(bool, programThere);
    QFETCH(QString, text);

    auto client = makeClient();
    if (!directorySet)
        client->setDirectory(QString());
    if (!collectionSet)
        client->setCollectionFile(QString());
    if (!programThere)
        QVERIFY(QFile::remove(viewerDir() + QStringLiteral("/assistant")));

    QString seen;
    {
        const auto watch = answerBox(&seen);
        QVERIFY(!client->setSource(QStringLiteral("qthelp://ns/doc/page.html#x")));
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("Aufruf der Hilfe|") + text.arg(viewerDir()));
    QVERIFY(!client->isRunning());
    QCOMPARE(client->processId(), qint64(0));
    QVERIFY(fakeviewer::starts(viewerDir()).isEmpty());

    // Mended, the next request starts the viewer.
    client = makeClient();
    QVERIFY(fakeviewer::install(viewerDir()));
    QVERIFY(client->showContents());
    const QString pid = fakeviewer::waitForStart(viewerDir(), 1, kWaitMs);
    QVERIFY(!pid.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(fakeviewer::input(viewerDir(), pid),
                              QStringLiteral("show contents\n"), kWaitMs);
}

// The cache of the viewer lies in the data folder beside the course progress: a start
// from another program folder removes the cache once, and only the cache.
void TestQtAssistant::cacheGoesWhenFolderMoved()
{
    const QString cacheFile = dataFolder() + QStringLiteral("/doc/Quorilo-1-en.qhc");
    const QString progress = dataFolder() + QStringLiteral("/courses/courseZelta/Anna/content.inf");
    QVERIFY(touch(cacheFile));
    QVERIFY(touch(progress));
    QSettings().setValue(kKey, QStringLiteral("/opt/quorilo-old"));

    auto client = makeClient();
    QVERIFY(client->start());
    QVERIFY(!QDir(dataFolder() + QStringLiteral("/doc")).exists());
    QVERIFY(QFile::exists(progress));
    QCOMPARE(QSettings().value(kKey).toString(), viewerDir());

    // The same folder again: the viewer's new cache stays.
    client->stop();
    QVERIFY(!client->isRunning());
    QVERIFY(touch(cacheFile));
    QVERIFY(client->start());
    QVERIFY(QFile::exists(cacheFile));
    QVERIFY(QFile::exists(progress));
}

void TestQtAssistant::cacheCheckSkipped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cacheName");
    QTest::addColumn<bool>("stored"); // the folder is stored under the key afterwards
    QTest::newRow("no key") << "" << kCacheName << false;
    QTest::newRow("no cache name") << kKey << "" << false;
    // Names that would reach the data location itself or beyond it remove nothing.
    QTest::newRow("the data location") << kKey << "." << true;
    QTest::newRow("a slash") << kKey << "/" << true;
    QTest::newRow("the organisation folder") << kKey << "Ostrevo/quorilo/doc/../.." << true;
    QTest::newRow("beside the data location") << kKey << "../data" << true;
}

void TestQtAssistant::cacheCheckSkipped()
{
    QFETCH(QString, key);
    QFETCH(QString, cacheName);
    QFETCH(bool, stored);
    const QString cacheFile = dataFolder() + QStringLiteral("/doc/Quorilo-1-en.qhc");
    QVERIFY(touch(cacheFile));
    QSettings().setValue(kKey, QStringLiteral("/opt/quorilo-old"));

    auto client = makeClient();
    client->setSettingsKey(key);
    client->setCacheFolderName(cacheName);
    QVERIFY(client->start());
    QVERIFY(QFile::exists(cacheFile));
    QCOMPARE(QSettings().value(kKey).toString(),
             stored ? viewerDir() : QStringLiteral("/opt/quorilo-old"));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(QStringLiteral("quorilo-test"));
    TestQtAssistant test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtassistant.moc"

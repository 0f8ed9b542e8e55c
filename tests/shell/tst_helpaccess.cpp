// Help through the GUI controller and the main window: the help folder and the page
// addresses, the viewer client as the controller configures it, and every help command
// against a fake viewer in the module directory (the PDF manual through a stand-in for
// the desktop's file handler).

#include "fakeviewer.h"
#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "shell/QtAssistant.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

#include <signal.h>

namespace {

constexpr int kWaitMs = 20000;

// Receives the URLs that QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

QString module()
{
    return kerneltest::moduleDir();
}

} // namespace

class TestHelpAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpFolder_data();
    void helpFolder();
    void pageAddress_data();
    void pageAddress();
    void controllerConfiguresViewer_data();
    void controllerConfiguresViewer();
    void helpCommandsReachOneViewer();
    void nextHelpTargetNeverSet();
    void pdfManualOfTheLanguage_data();
    void pdfManualOfTheLanguage();
    void pdfWithoutViewerIsReported();
    void missingViewerIsReported();

private:
    // A kernel of that interface language (not started) and a controller; the
    // controller goes first.
    void makeController(const QString& language);
    void dropController();

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
};

void TestHelpAccess::init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings().clear();
    for (const char* sub : {"help", "help_win"})
        QDir(module() + '/' + sub).removeRecursively();
    QFile::remove(module() + QStringLiteral("/help_win"));
    QFile::remove(module() + QStringLiteral("/starts"));
    QFile::remove(module() + QStringLiteral("/assistant"));
}

void TestHelpAccess::cleanup()
{
    dropController();
}

void TestHelpAccess::makeController(const QString& language)
{
    QSettings().setValue(QStringLiteral("kernel/language"), language);
    m_kernel = std::make_unique<CKernel>();
    // The main window's panels need the started kernel; its sound result does not matter.
    m_kernel->init();
    m_gui = std::make_unique<CGui>();
}

void TestHelpAccess::dropController()
{
    m_gui.reset();
    m_kernel.reset();
}

void TestHelpAccess::helpFolder_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("winFile"); // "help_win" exists as a file, not a folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << QStringList{"help", "help_win"} << false << "help_win";
    QTest::newRow("only help_win") << QStringList{"help_win"} << false << "help_win";
    QTest::newRow("only help") << QStringList{"help"} << false << "help";
    QTest::newRow("none") << QStringList() << false << "help";
    QTest::newRow("help_win a file") << QStringList{"help"} << true << "help";
}

void TestHelpAccess::helpFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, winFile);
    QFETCH(QString, expected);
    for (const QString& f : folders)
        QVERIFY(QDir().mkpath(module() + '/' + f));
    if (winFile) {
        QFile file(module() + QStringLiteral("/help_win"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(CGui::getHelpDir(), module() + '/' + expected);
}

void TestHelpAccess::pageAddress_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de") << 1 << "de"
                        << "tuning"
                        << "qthelp://org.ostrevo.quorilo-1-de/doc/Quorilo-1-de.html#tuning";
    QTest::newRow("en")
        << 1 << "en"
        << "go_practModeFree"
        << "qthelp://org.ostrevo.quorilo-1-en/doc/Quorilo-1-en.html#go_practModeFree";
    QTest::newRow("other major")
        << 2 << "en"
        << "language"
        << "qthelp://org.ostrevo.quorilo-2-en/doc/Quorilo-2-en.html#language";
    QTest::newRow("no target") << 1 << "de"
                               << ""
                               << "qthelp://org.ostrevo.quorilo-1-de/doc/Quorilo-1-de.html#";
}

void TestHelpAccess::pageAddress()
{
    QFETCH(int, major);
    QFETCH(QString, language);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QCOMPARE(CGui::getHelpPageAddress(major, language, target), expected);
}

void TestHelpAccess::controllerConfiguresViewer_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("winFolder");
    QTest::addColumn<QString>("collection"); // relative to the module directory
    QTest::newRow("de") << "de" << false << "help/Quorilo-1-de.qhc";
    QTest::newRow("en from help_win") << "en" << true << "help_win/Quorilo-1-en.qhc";
}

void TestHelpAccess::controllerConfiguresViewer()
{
    QFETCH(QString, language);
    QFETCH(bool, winFolder);
    QFETCH(QString, collection);
    if (winFolder)
        QVERIFY(QDir().mkpath(module() + QStringLiteral("/help_win")));
    makeController(language);
    const QtAssistant* viewer = m_gui->getQtAssistant();
    QVERIFY(viewer);
    QCOMPARE(viewer->getDirectory(), module());
    QCOMPARE(viewer->getLanguage(), language);
    QCOMPARE(viewer->getCollectionFile(), module() + '/' + collection);
    QCOMPARE(viewer->getCacheFolderName(), QStringLiteral("Ostrevo/quorilo/doc"));
    QCOMPARE(viewer->getSettingsKey(), QStringLiteral("gui/lastQtAssistantDir"));
    QVERIFY(!viewer->isRunning());
}

// Every help command of the main window and the controller goes to one viewer, started
// by the first of them on the collection of the interface language; the controller's
// end stops it.
void TestHelpAccess::helpCommandsReachOneViewer()
{
    QVERIFY(fakeviewer::install(module()));
    makeController(QStringLiteral("en"));
    auto* window = new MainWindow; // deleted by the controller

    const QString page =
        QStringLiteral("setSource qthelp://org.ostrevo.quorilo-1-en/doc/Quorilo-1-en.html#");
    const std::vector<std::pair<std::function<void()>, QString>> commands = {
        {[&] { window->on_helpGoPractModeFree(); }, page + "go_practModeFree"},
        {[&] { window->on_helpContents(); }, QStringLiteral("show contents")},
        {[&] { window->on_helpGoPractModeSpec(); }, page + "go_practModeSpec"},
        {[&] { window->on_helpIndex(); }, QStringLiteral("show index")},
        {[&] { window->on_helpGoCourseZelta(); }, page + "go_courseZelta"},
        {[&] { window->on_helpVnlMidiFile(); }, page + "modeSpec_vnlMidiFileSearch"},
        {[&] { m_gui->showHelp(g_helpTuning); }, page + "tuning"},
        {[&] {
             m_gui->setNextHelpTarget(g_helpLanguage);
             m_gui->showNextHelpTarget();
         },
         page + "language"},
    };
    QString expected;
    for (const auto& [command, line] : commands) {
        command();
        expected += line + '\n';
    }
    const QString pid = fakeviewer::waitForStart(module(), 1, kWaitMs);
    QVERIFY(!pid.isEmpty());
    QCOMPARE(fakeviewer::arguments(module(), pid),
             (QStringList{"-collectionFile", module() + QStringLiteral("/help/Quorilo-1-en.qhc"),
                          "-enableRemoteControl"}));
    QCOMPARE(fakeviewer::language(module(), pid), QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(fakeviewer::input(module(), pid), expected, kWaitMs);
    QCOMPARE(fakeviewer::starts(module()).size(), 1);

    dropController();
    QCOMPARE(::kill(pid_t(pid.toLongLong()), 0), -1);
}

void TestHelpAccess::nextHelpTargetNeverSet()
{
    QVERIFY(fakeviewer::install(module()));
    makeController(QStringLiteral("de"));
    m_gui->showNextHelpTarget();
    const QString pid = fakeviewer::waitForStart(module(), 1, kWaitMs);
    QVERIFY(!pid.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        fakeviewer::input(module(), pid),
        QStringLiteral("setSource qthelp://org.ostrevo.quorilo-1-de/doc/Quorilo-1-de.html#\n"),
        kWaitMs);
}

void TestHelpAccess::pdfManualOfTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("winFolder");
    QTest::addColumn<QString>("pdf"); // relative to the module directory
    QTest::newRow("en") << "en" << false << "help/Quorilo-1-en.pdf";
    QTest::newRow("de from help_win") << "de" << true << "help_win/Quorilo-1-de.pdf";
}

// The manual goes to the desktop's handler as a local file, whether or not it exists;
// no viewer is started and no box shown.
void TestHelpAccess::pdfManualOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, winFolder);
    QFETCH(QString, pdf);
    if (winFolder)
        QVERIFY(QDir().mkpath(module() + QStringLiteral("/help_win")));
    QVERIFY(fakeviewer::install(module()));
    makeController(language);
    auto* window = new MainWindow;

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    window->on_helpPdf();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(module() + '/' + pdf)});
    QVERIFY(!m_gui->getQtAssistant()->isRunning());
}

// Without a desktop program for PDF files (the offscreen platform opens none) the command
// says so instead of doing nothing.
void TestHelpAccess::pdfWithoutViewerIsReported()
{
    makeController(QStringLiteral("de"));
    auto* window = new MainWindow;
    QAction* command = nullptr;
    for (QAction* top : window->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Hilfe"))
            for (QAction* a : top->menu()->actions())
                if (a->text() == QStringLiteral("&PDF-Handbuch"))
                    command = a;
    QVERIFY(command);
    QString seen;
    {
        const auto watch = widgettest::handleNextModal([&seen](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                seen = box->windowTitle() + '|' + box->text();
            widgettest::closeModal(w);
        });
        command->trigger();
        QVERIFY(watch->handled);
    }
    QVERIFY2(seen.startsWith(QStringLiteral("PDF-Handbuch|")), qPrintable(seen));
    QVERIFY2(seen.contains(module() + QStringLiteral("/help/Quorilo-1-de.pdf")), qPrintable(seen));
}

void TestHelpAccess::missingViewerIsReported()
{
    makeController(QStringLiteral("de"));
    QString seen;
    {
        const auto watch = widgettest::handleNextModal([&seen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            seen = box->windowTitle() + '|' + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_gui->showHelp(g_helpTuning);
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("Aufruf der Hilfe|Fehler beim Starten von Qt Assistant ('%1').")
                       .arg(module() + QStringLiteral("/assistant")));
    QVERIFY(!m_gui->getQtAssistant()->isRunning());
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestHelpAccess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpaccess.moc"

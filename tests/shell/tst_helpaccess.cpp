// Help through the GUI controller and the main window: the help folder and the page
// addresses, the viewer client as the controller configures it, and every help command
// against a fake viewer in the module directory (the PDF manual through a stand-in for
// the desktop's file handler). Help > PDF Manual, clicked, first asks the desktop for its
// PDF program (a desktop entry of the test's own, or none; the desktop answers through
// the query's seam): without one it says so and offers the help viewer.

#include "fakeviewer.h"
#include "foundation/CDefaultAppQuery.h"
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
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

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

// The desktop's PDF program, as the desktop answers through the query's seam in place of
// xdg-mime (which has a test of its own): a desktop entry of a stand-in viewer that is the
// default, a default whose entry is not installed, none at all, or a desktop that cannot
// be asked.
enum class PdfDesktop {
    viewer,
    entryMissing,
    none,
    cannotAsk
};

class PdfDesktopSetting
{
public:
    explicit PdfDesktopSetting(PdfDesktop kind)
    {
        const QString apps = kerneltest::dataHome() + QStringLiteral("/applications");
        QDir(apps).removeRecursively();
        if (kind == PdfDesktop::viewer) {
            QDir().mkpath(apps);
            QFile file(apps + QStringLiteral("/quorilo-test-pdf.desktop"));
            if (!file.open(QIODevice::WriteOnly)
                || file.write("[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\n"
                              "MimeType=application/pdf;\n")
                       < 0)
                qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        CDefaultAppQuery::setDesktopSource(
            [kind](const QString& mimeType) -> std::optional<QString> {
                if (kind == PdfDesktop::cannotAsk)
                    return std::nullopt;
                if (kind == PdfDesktop::none || mimeType != QStringLiteral("application/pdf"))
                    return QString();
                return QStringLiteral("quorilo-test-pdf.desktop\n");
            });
    }
    ~PdfDesktopSetting() { CDefaultAppQuery::setDesktopSource({}); }
    PdfDesktopSetting(const PdfDesktopSetting&) = delete;
    PdfDesktopSetting& operator=(const PdfDesktopSetting&) = delete;
};

// The main window's Help > PDF Manual (German: "&PDF-Handbuch").
QAction* pdfCommand(MainWindow* window)
{
    for (QAction* top : window->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Hilfe"))
            for (QAction* a : top->menu()->actions())
                if (a->text() == QStringLiteral("&PDF-Handbuch"))
                    return a;
    return nullptr;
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
    void pdfViewerIsAskedFirst_data();
    void pdfViewerIsAskedFirst();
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
    const PdfDesktopSetting desktop(PdfDesktop::viewer);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    window->on_helpPdf();
    // The desktop's answer comes through the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!catcher.urls.isEmpty(), kWaitMs);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(module() + '/' + pdf)});
    QVERIFY(!m_gui->getQtAssistant()->isRunning());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestHelpAccess::pdfViewerIsAskedFirst_data()
{
    QTest::addColumn<int>("desktop");    // PdfDesktop
    QTest::addColumn<bool>("answer");    // to the offer of the help viewer
    QTest::addColumn<QString>("shown");  // the box's title and start; empty: no box
    QTest::addColumn<bool>("handedOn");  // the manual went to the desktop's opener
    QTest::addColumn<bool>("helpShown"); // the help viewer showed its contents
    const QString offer = QStringLiteral(
        "PDF-Handbuch|Auf diesem Rechner ist kein Programm zum Anzeigen von PDF-Dateien");
    QTest::newRow("a viewer") << int(PdfDesktop::viewer) << false << QString() << true << false;
    QTest::newRow("none, help taken") << int(PdfDesktop::none) << true << offer << false << true;
    QTest::newRow("none, help declined")
        << int(PdfDesktop::none) << false << offer << false << false;
    QTest::newRow("the default's entry is gone")
        << int(PdfDesktop::entryMissing) << true << offer << false << true;
    // The desktop cannot be asked: the manual goes to its opener, and when that fails too
    // (the offscreen platform opens nothing) the command says so.
    QTest::newRow("cannot ask") << int(PdfDesktop::cannotAsk) << false
                                << QStringLiteral(
                                       "PDF-Handbuch|Das PDF-Handbuch konnte nicht geöffnet werden")
                                << false << false;
}

// Help > PDF Manual, clicked in the menu: a desktop without a program for PDF files is
// found out before anything is handed to it.
void TestHelpAccess::pdfViewerIsAskedFirst()
{
    QFETCH(int, desktop);
    QFETCH(bool, answer);
    QFETCH(QString, shown);
    QFETCH(bool, handedOn);
    QFETCH(bool, helpShown);
    QVERIFY(fakeviewer::install(module()));
    makeController(QStringLiteral("de"));
    auto* window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAction* command = pdfCommand(window);
    QVERIFY(command);
    const PdfDesktopSetting setting{PdfDesktop(desktop)};
    UrlCatcher catcher;
    if (handedOn)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    QString seen;
    QImage picture;
    bool busyOverBox = false;
    {
        const auto watch = widgettest::handleNextModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                seen = box->windowTitle() + '|' + box->text();
                picture = widgettest::grabImage(box);
                busyOverBox = QGuiApplication::overrideCursor() != nullptr;
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                if (yes && answer)
                    QTest::mouseClick(yes, Qt::LeftButton);
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            },
            kWaitMs);
        QVERIFY(widgettest::clickMenuEntry(window->menuBar(), command));
        // The desktop's answer comes through the event loop; the manual handed on or a box
        // ends the command.
        QTRY_VERIFY_WITH_TIMEOUT(watch->handled || !catcher.urls.isEmpty(), kWaitMs);
        QCOMPARE(watch->handled, !shown.isEmpty());
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The wait's cursor went with the answer.
    QVERIFY(!busyOverBox);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    QVERIFY2(seen.startsWith(shown), qPrintable(seen));
    if (!shown.isEmpty()) {
        // The box names the manual, so that it can be opened some other way.
        QVERIFY2(seen.contains(module() + QStringLiteral("/help/Quorilo-1-de.pdf")),
                 qPrintable(seen));
        QVERIFY(widgettest::savePicture(
            picture, widgettest::testOutputDir()
                         + QStringLiteral("/helpPdf-%1.png")
                               .arg(QString::fromLatin1(QTest::currentDataTag())
                                        .replace(QRegularExpression(QStringLiteral("\\W+")),
                                                 QStringLiteral("-")))));
    }
    QCOMPARE(catcher.urls.size(), handedOn ? 1 : 0);
    if (helpShown) {
        const QString pid = fakeviewer::waitForStart(module(), 1, kWaitMs);
        QVERIFY(!pid.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fakeviewer::input(module(), pid),
                                  QStringLiteral("show contents\n"), kWaitMs);
    } else {
        QVERIFY(!m_gui->getQtAssistant()->isRunning());
    }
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

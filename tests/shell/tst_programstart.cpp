// The whole program run in-process (headless, temporary HOME/XDG and module folder): a
// driver answers modal boxes and acts once the event loop runs. Also the GUI
// controller's settings and the main window's title and recent-file rules.

#include "foundation/appconsts.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "programdriver.h"
#include "shell/App.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "shell/programmain.h"
#include "support/fakesoundwizard.h"
#include "support/fakesoundworkers.h"
#include "support/fakevideoplayer.h"
#include "support/kerneltest.h"
#include "support/serbytes.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace programdriver;

namespace {

std::map<QString, QVariant> allSettings()
{
    QSettings settings;
    std::map<QString, QVariant> all;
    for (const QString& key : settings.allKeys())
        all[key] = settings.value(key);
    return all;
}

QString userDocDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/'
           + g_appFolderName;
}

QString kernelDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Ostrevo/quorilo");
}

App* s_app = nullptr;

const QString kVideoQuestion = QStringLiteral(
    "quorilo|<p>Möchten Sie jetzt das <b>Video</b> zur Einführung ansehen?</p><p>Sie "
    "können dieses auch später im Menü <b>Hilfe</b> aufrufen.</p>");

CVideoPlayer* makeFakePlayer()
{
    return new FakeVideoPlayer;
}

// An empty project file, written by a kernel of its own.
bool saveEmptyProject(const QString& path)
{
    CPlainGuiServices plain;
    CKernel kernel;
    kernel.setGuiServices(&plain);
    return kernel.init() && kernel.saveDoc(path);
}

CSoundWizard* makeFakeWizard()
{
    return new FakeSoundWizard;
}

// The program's sound engine and set-up wizard without devices, for one run.
struct DevicelessSound
{
    DevicelessSound()
    {
        fakesound::state() = fakesound::State();
        CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
        CSoundManager::setWizardFactory(&makeFakeWizard);
    }
    ~DevicelessSound()
    {
        CSoundManager::setWorkersFactory(nullptr);
        CSoundManager::setWizardFactory(nullptr);
    }
};

// Every window that shows until the main window does: widgets' windows by class, title
// and size, other windows (a QWindow of its own) by class and title.
class WindowsBeforeMain : public QObject
{
public:
    QStringList shown;
    bool mainShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || mainShown)
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            if (!widget->isWindow())
                return false;
            if (qobject_cast<MainWindow*>(widget)) {
                mainShown = true;
                return false;
            }
            shown << QStringLiteral("%1 '%2' %3x%4")
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                              widget->windowTitle())
                         .arg(widget->width())
                         .arg(widget->height());
        } else if (auto* window = qobject_cast<QWindow*>(watched)) {
            // A widget's own window shows with the widget.
            if (!window->inherits("QWidgetWindow"))
                shown << QStringLiteral("%1 '%2'").arg(
                    QString::fromLatin1(window->metaObject()->className()), window->title());
        }
        return false;
    }
};

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void freshStartReachesLoopAndWritesSettings();
    void cancelledFirstSetUpEndsTheProgram();
    void secondStartKeepsLayoutAndRecentFiles();
    void refusedCloseWritesNothing();
    void soundErrorAtStart_data();
    void soundErrorAtStart();
    void fileOpenEventsBeforeTheLoopKeepTheLast();
    void onlyTheSplashShowsBeforeTheMainWindow_data();
    void onlyTheSplashShowsBeforeTheMainWindow();
    void cataloguesByLanguage_data();
    void cataloguesByLanguage();

    void iconAndSplashAreDrawn();

    void recentFileRules_data();
    void recentFileRules();
    void storedRecentListIsCut();
    void titleNamesDocumentAndModifiedMark();

    void guiConfigRoundTrip();
    void unreadableGuiConfigGivesStars_data();
    void unreadableGuiConfigGivesStars();
    void dontShowList();
    void ratingGradientRunsFromGoodToBad();
};

// Every case starts as an installation whose first start is over (no video question, no
// sound set-up) but without any other setting, data or documents folder.
void TestProgramStart::init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings settings;
    settings.clear();
    settings.sync();
    markFirstStartDone();
    // The application object outlives the runs: no file-open path of an earlier case.
    QFileOpenEvent noFile{QString()};
    QCoreApplication::sendEvent(s_app, &noFile);
    QDir(kernelDataDir()).removeRecursively();
    QDir(userDocDir()).removeRecursively();
}

// A fresh installation: the introduction video is offered once and the sound set-up
// runs (walked to its end); the next start asks neither.
void TestProgramStart::freshStartReachesLoopAndWritesSettings()
{
    QSettings().clear();
    const DevicelessSound sound;
    QString title;
    bool maximised = false;
    bool firstLayoutStored = false;
    bool kernelWhileRunning = false;
    QList<QSize> iconSizes;
    bool splashSeen = false;
    double windowShownAfter = 0.0;
    QElapsedTimer sinceStart;
    sinceStart.start();
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            iconSizes = QApplication::windowIcon().availableSizes();
            title = window->windowTitle();
            maximised = window->windowState().testFlag(Qt::WindowMaximized);
            firstLayoutStored = QSettings().contains(g_keyGuiDockState0);
            kernelWhileRunning = g_pKernel != nullptr;
            closeSoon(window);
        },
        {},
        [&] {
            const bool windowUp =
                g_pGui && g_pGui->getMainWindow() && g_pGui->getMainWindow()->isVisible();
            if (windowUp && windowShownAfter == 0.0)
                windowShownAfter = sinceStart.elapsed() / 1000.0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QSplashScreen*>(w) && w->isVisible() && !windowUp)
                    splashSeen = true;
        });

    QCOMPARE(log.exitCode, 0);
    QVERIFY(log.reachedLoop);
    QCOMPARE(log.modalTexts, (QStringList{kVideoQuestion, QStringLiteral("SoundWizardDlg")}));
    QCOMPARE(title, QStringLiteral("Unbenannt[*] - quorilo 1.1"));
    QVERIFY(maximised);
    QVERIFY(firstLayoutStored);
    QVERIFY(kernelWhileRunning);
    // The splash came first and stayed at least a second.
    QVERIFY(splashSeen);
    QVERIFY2(windowShownAfter >= 1.0, qPrintable(QString::number(windowShownAfter)));
    QCOMPARE(iconSizes.size(), 8);
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
        QVERIFY2(iconSizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    // Everything is gone again.
    QVERIFY(!g_pGui);
    QVERIFY(!g_pKernel);

    QSettings settings;
    QCOMPARE(settings.value(g_keyGuiConfig).toByteArray(),
             serbytes::hex("01000000 01000000 00000000"));
    for (const QString& key : {g_keyGuiGeometry, g_keyGuiDockState, g_keyGuiDockState0})
        QVERIFY2(!settings.value(key).toByteArray().isEmpty(), qPrintable(key));
    QVERIFY(settings.contains(g_keyGuiRecentFiles));
    QVERIFY(settings.value(g_keyGuiRecentFiles).toStringList().isEmpty());
    QVERIFY(settings.contains(QStringLiteral("kernel/config")));

    QVERIFY(QDir(kernelDataDir()).exists());
    QVERIFY(QDir(kernelDataDir() + QStringLiteral("/courses")).exists());
    QVERIFY(QDir(userDocDir()).exists());
    QCOMPARE(settings.value(g_keyGuiAskVideo), QVariant(false));

    const RunLog second = runProgram(*s_app, closeSoon);
    QCOMPARE(second.exitCode, 0);
    QVERIFY(second.reachedLoop);
    QVERIFY2(second.modalTexts.isEmpty(), qPrintable(second.modalTexts.join('\n')));
}

// Yes to the video shows it modally; cancelling the first sound set-up then ends the
// program before any file is opened, and the video is not offered again.
void TestProgramStart::cancelledFirstSetUpEndsTheProgram()
{
    QSettings().clear();
    const DevicelessSound sound;
    const QString project = QDir(kernelDataDir()).filePath(QStringLiteral("waiting.pemzo"));
    QVERIFY(saveEmptyProject(project));
    QCoreApplication::postEvent(s_app, new QFileOpenEvent(project));
    CGui::setVideoPlayerFactory(&makeFakePlayer);
    const RunLog log = runProgram(
        *s_app, closeSoon, [&](QMessageBox* box) { clickButton(box, QMessageBox::Yes); }, {}, 30000,
        false);
    CGui::setVideoPlayerFactory(nullptr);

    QCOMPARE(log.exitCode, 0);
    QVERIFY(!log.reachedLoop);
    QCOMPARE(log.modalTexts, (QStringList{kVideoQuestion, QStringLiteral("VideoDlg"),
                                          QStringLiteral("SoundWizardDlg")}));
    QSettings settings;
    QCOMPARE(settings.value(g_keyGuiAskVideo), QVariant(false));
    // Nothing was opened: the window closed with an empty recent list.
    QVERIFY(settings.contains(g_keyGuiRecentFiles));
    QVERIFY(settings.value(g_keyGuiRecentFiles).toStringList().isEmpty());
}

// The second start restores the last layout and keeps the first-run layout and the
// recent list it found.
void TestProgramStart::secondStartKeepsLayoutAndRecentFiles()
{
    const QStringList recent = {QStringLiteral("/songs/b.pemzo"), QStringLiteral("/songs/a.pemzo")};
    RunLog log = runProgram(*s_app, closeSoon);
    QCOMPARE(log.exitCode, 0);
    QSettings settings;
    const QByteArray firstLayout = settings.value(g_keyGuiDockState0).toByteArray();
    settings.setValue(g_keyGuiRecentFiles, recent);
    settings.sync();

    QStringList seen;
    log = runProgram(*s_app, [&](MainWindow* window) {
        seen = window->getRecentFiles();
        closeSoon(window);
    });
    QCOMPARE(log.exitCode, 0);
    QCOMPARE(seen, recent);
    settings.sync();
    QCOMPARE(settings.value(g_keyGuiDockState0).toByteArray(), firstLayout);
    QCOMPARE(settings.value(g_keyGuiRecentFiles).toStringList(), recent);
}

// A modified document asks before the window closes; Cancel keeps the window open and
// writes no setting; No then closes and writes them.
void TestProgramStart::refusedCloseWritesNothing()
{
    bool modifiedMark = false;
    std::map<QString, QVariant> before;
    bool unchangedAfterCancel = false;
    bool openAfterCancel = false;
    MainWindow* running = nullptr;
    int answers = 0;

    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            running = window;
            emit g_pKernel->si_docModified(); // reaches the window through the controller
            modifiedMark = window->isWindowModified();
            before = allSettings();
            closeSoon(window);
        },
        [&](QMessageBox* box) {
            if (answers++ == 0) {
                clickButton(box, QMessageBox::Cancel);
                QTimer::singleShot(50, running, [&] {
                    openAfterCancel = running->isVisible();
                    unchangedAfterCancel = allSettings() == before;
                    closeSoon(running);
                });
            } else {
                clickButton(box, QMessageBox::No);
            }
        });

    QCOMPARE(log.exitCode, 0);
    QVERIFY(modifiedMark);
    const QString question = QStringLiteral("quorilo|Änderungen in 'Unbenannt' speichern?");
    QCOMPARE(log.modalTexts, (QStringList{question, question}));
    QVERIFY(openAfterCancel);
    QVERIFY(unchangedAfterCancel);
    QVERIFY(!before.count(g_keyGuiGeometry));
    QVERIFY(QSettings().contains(g_keyGuiGeometry));
}

void TestProgramStart::soundErrorAtStart_data()
{
    QTest::addColumn<bool>("setupDone");
    QTest::addColumn<bool>("devicesOpen");
    QTest::addColumn<bool>("boxShown");
    QTest::newRow("set-up done, devices fail") << true << false << true;
    QTest::newRow("set-up never done, devices fail") << false << false << false;
    QTest::newRow("set-up done, devices open") << true << true << false;
}

// A failing sound start is reported once, over the shown main window and before the
// event loop, but only to a user who completed the sound set-up once; the program goes
// on without sound either way.
void TestProgramStart::soundErrorAtStart()
{
    QFETCH(bool, setupDone);
    QFETCH(bool, devicesOpen);
    QFETCH(bool, boxShown);

    CSoundConfig config;
    config.bSetupDone = setupDone;
    QSettings().setValue(QStringLiteral("kernel/config"), config.getConfigBlob());
    fakesound::state() = fakesound::State();
    fakesound::state().inputOpens = devicesOpen;
    fakesound::state().midiOpens = devicesOpen;
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    CSoundManager::setWizardFactory(&makeFakeWizard);

    bool overShownWindow = false;
    bool beforeLoop = false;
    bool running = false;
    auto onRunning = [&](MainWindow* window) {
        running = true;
        closeSoon(window);
    };
    const RunLog log = runProgram(*s_app, onRunning, [&](QMessageBox* box) {
        MainWindow* window = g_pGui->getMainWindow();
        overShownWindow = box->parentWidget() == window && window->isVisible();
        // The box's own loop is the only one running.
        beforeLoop = QThread::currentThread()->loopLevel() == 1 && !running;
        clickButton(box, QMessageBox::Ok);
    });
    CSoundManager::setWorkersFactory(nullptr);
    CSoundManager::setWizardFactory(nullptr);

    QCOMPARE(log.exitCode, 0);
    QVERIFY(log.reachedLoop);
    if (!boxShown) {
        // A set-up never completed is offered instead of the error at start-up.
        QVERIFY2(!log.modalTexts.join('\n').contains(QStringLiteral("Wählen Sie")),
                 qPrintable(log.modalTexts.join('\n')));
        QCOMPARE(log.modalTexts.contains(QStringLiteral("SoundWizardDlg")), !setupDone);
        return;
    }
    QCOMPARE(log.modalTexts, QStringList{QStringLiteral(
                                 "Fehler bei Sound|input error<br><br>midi error<br><br>"
                                 "Wählen Sie <b>Extras -&#8288;> Sound-Einrichtung</b>, um den "
                                 "Fehler zu beheben.")});
    QVERIFY(overShownWindow);
    QVERIFY(beforeLoop);
}

// File-open events that arrive before the program listens are only remembered, the last
// one winning; one that arrives while the program runs is passed on with its path.
void TestProgramStart::fileOpenEventsBeforeTheLoopKeepTheLast()
{
    // The remembered project is opened after the start, with no command-line file before it.
    const QString first = QStringLiteral("/songs/first.mid");
    const QString second = QDir(kernelDataDir()).filePath(QStringLiteral("second.pemzo"));
    const QString later = QDir(kernelDataDir()).filePath(QStringLiteral("later.pemzo"));
    QVERIFY(saveEmptyProject(second));
    QVERIFY(saveEmptyProject(later));
    QCoreApplication::postEvent(s_app, new QFileOpenEvent(first));
    QCoreApplication::postEvent(s_app, new QFileOpenEvent(second));

    QString keptAtLoop;
    QString openAtLoop;
    QString openAfterEvent;
    QStringList passedOn;
    const auto connection =
        QObject::connect(s_app, &App::si_fileOpen, [&](const QString& file) { passedOn << file; });
    const RunLog log = runProgram(*s_app, [&](MainWindow* window) {
        keptAtLoop = s_app->getFileOpenPath();
        openAtLoop = window->getCurFile();
        QFileOpenEvent event(later);
        QCoreApplication::sendEvent(s_app, &event);
        openAfterEvent = window->getCurFile();
        closeSoon(window);
    });
    QObject::disconnect(connection);

    QCOMPARE(log.exitCode, 0);
    QCOMPARE(keptAtLoop, second);
    QCOMPARE(openAtLoop, second);
    QCOMPARE(passedOn, (QStringList{first, second, later}));
    // The event while running went to the window's file opening at once.
    QCOMPARE(openAfterEvent, later);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QCOMPARE(s_app->getFileOpenPath(), later);
}

void TestProgramStart::onlyTheSplashShowsBeforeTheMainWindow_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("first start") << true;
    QTest::newRow("later start") << false;
}

// No window flashes up before the main window but the splash (and, at the first start,
// the question about the video and the sound set-up); each has a title of its own (one
// without goes by the settings' application name on the desktop).
void TestProgramStart::onlyTheSplashShowsBeforeTheMainWindow()
{
    QFETCH(bool, firstStart);
    if (firstStart)
        QSettings().clear();
    const DevicelessSound sound;
    WindowsBeforeMain windows;
    qApp->installEventFilter(&windows);
    const RunLog log = runProgram(*s_app, closeSoon);
    qApp->removeEventFilter(&windows);

    QCOMPARE(log.exitCode, 0);
    QVERIFY(log.reachedLoop);
    QVERIFY(windows.mainShown);
    QStringList others;
    for (const QString& entry : qAsConst(windows.shown))
        if (!entry.startsWith(QLatin1String("QSplashScreen "))
            && !(firstStart
                 && (entry.startsWith(QLatin1String("QMessageBox "))
                     || entry.startsWith(QLatin1String("SoundWizardDlg ")))))
            others << entry;
    QVERIFY2(others.isEmpty(), qPrintable(windows.shown.join('\n')));
    QVERIFY2(windows.shown.first().startsWith(QLatin1String("QSplashScreen ")),
             qPrintable(windows.shown.join('\n')));
    for (const QString& entry : qAsConst(windows.shown))
        QVERIFY2(!entry.contains(QLatin1String(" '' ")), qPrintable(entry));
}

void TestProgramStart::cataloguesByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("qtCatalogues");
    QTest::addColumn<bool>("programCatalogues");
    // German is the language of the program's texts, English that of Qt's.
    QTest::newRow("de") << "de" << true << false;
    QTest::newRow("en") << "en" << false << true;
}

// Each catalogue of the module directory's "translations" folder translates one probe
// text; which probes are translated while the program runs shows which catalogues were
// installed. A missing catalogue is no error, and none stays installed after the run.
void TestProgramStart::cataloguesByLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, qtCatalogues);
    QFETCH(bool, programCatalogues);
    const QStringList qtNames = {"qtbase", "qtscript", "qtquick1", "qtmultimedia", "qtxmlpatterns"};
    const QStringList programNames = {"Quorilo", "include"};

    const QString folder = kerneltest::moduleDir() + QStringLiteral("/translations");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString lrelease =
        QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    // Every catalogue but "qtscript" exists: its absence must change nothing.
    for (const QString& name : qtNames + programNames) {
        if (name == QLatin1String("qtscript"))
            continue;
        const QString base = folder + '/' + name + '_' + language;
        QFile ts(base + QStringLiteral(".ts"));
        QVERIFY(ts.open(QIODevice::WriteOnly));
        ts.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<!DOCTYPE TS><TS version=\"2.1\" language=\"%1\"><context>"
                                "<name>Probe</name><message><source>%2</source>"
                                "<translation>%2 loaded</translation></message></context></TS>\n")
                     .arg(language, name)
                     .toUtf8());
        ts.close();
        QProcess tool;
        tool.start(lrelease, {QStringLiteral("-silent"), ts.fileName(), QStringLiteral("-qm"),
                              base + QStringLiteral(".qm")});
        QVERIFY2(tool.waitForFinished(30000) && tool.exitCode() == 0,
                 qPrintable(lrelease + ' ' + tool.readAllStandardError()));
    }
    QSettings().setValue(QStringLiteral("kernel/language"), language);

    QStringList translated;
    const RunLog log = runProgram(*s_app, [&](MainWindow* window) {
        for (const QString& name : qtNames + programNames)
            if (QCoreApplication::translate("Probe", qPrintable(name)) != name)
                translated << name;
        closeSoon(window);
    });
    QCOMPARE(log.exitCode, 0);

    QStringList expected;
    if (qtCatalogues)
        expected += QStringList{"qtbase", "qtquick1", "qtmultimedia", "qtxmlpatterns"};
    if (programCatalogues)
        expected += programNames;
    QCOMPARE(translated, expected);
    for (const QString& name : qtNames + programNames)
        QCOMPARE(QCoreApplication::translate("Probe", qPrintable(name)), name);
    QDir(folder).removeRecursively();
}

// Every picture has its size and shows more than a flat colour.
void TestProgramStart::iconAndSplashAreDrawn()
{
    auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral(":/gui/icons/main/Quorilo%1.png").arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        QVERIFY2(colours(icon) > 8, qPrintable(QString::number(size)));
    }
    // The splash of each interface language: the same picture with its own line of text.
    const QImage german(QStringLiteral(":/gui/images/splashScreen.png"));
    const QImage english(QStringLiteral(":/gui/images/splashScreen_en.png"));
    for (const QImage& splash : {german, english}) {
        QVERIFY(!splash.isNull());
        QVERIFY(splash.width() >= 400 && splash.height() >= 250);
        QVERIFY(colours(splash) > 100);
    }
    QCOMPARE(english.size(), german.size());
    QVERIFY(english != german);
}

void TestProgramStart::recentFileRules_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("/f%1.pemzo").arg(i);

    QTest::newRow("into empty") << QStringList() << "/a.pemzo" << QStringList{"/a.pemzo"};
    QTest::newRow("new goes first") << QStringList{"/a.pemzo", "/b.pemzo"} << "/c.pemzo"
                                    << QStringList{"/c.pemzo", "/a.pemzo", "/b.pemzo"};
    QTest::newRow("known moves to front")
        << QStringList{"/a.pemzo", "/b.pemzo", "/c.pemzo"} << "/c.pemzo"
        << QStringList{"/c.pemzo", "/a.pemzo", "/b.pemzo"};
    QTest::newRow("front stays") << QStringList{"/a.pemzo", "/b.pemzo"} << "/a.pemzo"
                                 << QStringList{"/a.pemzo", "/b.pemzo"};
    QTest::newRow("duplicates merge") << QStringList{"/a.pemzo", "/b.pemzo", "/a.pemzo"}
                                      << "/a.pemzo" << QStringList{"/a.pemzo", "/b.pemzo"};
    QTest::newRow("eleventh drops the oldest")
        << ten << "/new.pemzo" << (QStringList{"/new.pemzo"} + ten.mid(0, 9));
    QTest::newRow("full list, known file")
        << ten << "/f9.pemzo" << (QStringList{"/f9.pemzo"} + ten.mid(0, 9));
    QTest::newRow("case differs: another file")
        << QStringList{"/a.pemzo"} << "/A.pemzo" << QStringList{"/A.pemzo", "/a.pemzo"};
}

void TestProgramStart::recentFileRules()
{
    QFETCH(QStringList, list);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    MainWindow::addRecentFile(list, file);
    QCOMPARE(list, expected);
}

void TestProgramStart::storedRecentListIsCut()
{
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("/f%1.pemzo").arg(i);
    QSettings().setValue(g_keyGuiRecentFiles, twelve);

    // The window is built once the kernel is started, as at the program's start.
    CKernel kernel;
    kernel.init();
    CGui gui;
    MainWindow* window = new MainWindow; // deleted by the controller
    QCOMPARE(window->getRecentFiles(), twelve.mid(0, 10));
    // A file opened under a title (an import) is no file to reopen.
    window->setCurrentFile(QStringLiteral("/songs/x.mid"), QStringLiteral("Import"), true);
    QCOMPARE(window->getRecentFiles(), twelve.mid(0, 10));
    window->setCurrentFile(QStringLiteral("/f5.pemzo"), QString(), true);
    QCOMPARE(window->getRecentFiles().first(), QStringLiteral("/f5.pemzo"));
    QCOMPARE(window->getRecentFiles().size(), 10);
    QCOMPARE(window->getRecentFiles().count(QStringLiteral("/f5.pemzo")), 1);
}

void TestProgramStart::titleNamesDocumentAndModifiedMark()
{
    QCOMPARE(MainWindow::getDocName(QString(), QString()), QStringLiteral("Unbenannt"));
    QCOMPARE(MainWindow::getDocName(QStringLiteral("/a/b/song.pemzo"), QString()),
             QStringLiteral("song.pemzo"));
    QCOMPARE(MainWindow::getDocName(QStringLiteral("/a/b/song.pemzo"), QStringLiteral("Lied")),
             QStringLiteral("Lied"));

    CKernel kernel;
    kernel.init();
    CGui gui;
    MainWindow* window = new MainWindow;
    window->setCurrentFile(QStringLiteral("/a/song.pemzo"), QString(), false);
    QCOMPARE(window->windowTitle(), QStringLiteral("song.pemzo[*] - quorilo 1.1"));
    window->on_modified();
    QVERIFY(window->isWindowModified());
    window->setCurrentFile(QStringLiteral("/a/song.pemzo"), QString(), false);
    QVERIFY(window->isWindowModified());
    window->setCurrentFile(QStringLiteral("/a/other.pemzo"), QString(), true);
    QVERIFY(!window->isWindowModified());
}

void TestProgramStart::guiConfigRoundTrip()
{
    {
        CGui gui;
        QCOMPARE(gui.getGuiConfig().ratingMode, int(gradeModeStars));
        CGuiConfig config;
        config.ratingMode = gradeModeMark;
        gui.setGuiConfig(config);
        // Written only when the controller goes.
        QVERIFY(!QSettings().contains(g_keyGuiConfig));
    }
    QCOMPARE(QSettings().value(g_keyGuiConfig).toByteArray(),
             serbytes::hex("01000000 01000000 01000000"));
    CGui gui;
    QCOMPARE(gui.getGuiConfig().ratingMode, int(gradeModeMark));
}

void TestProgramStart::unreadableGuiConfigGivesStars_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::newRow("newer blob version") << serbytes::hex("02000000 01000000 01000000");
    QTest::newRow("cut short") << serbytes::hex("01000000 01000000 0100");
    QTest::newRow("empty") << QByteArray();
}

void TestProgramStart::unreadableGuiConfigGivesStars()
{
    QFETCH(QByteArray, blob);
    QSettings().setValue(g_keyGuiConfig, blob);
    CGui gui;
    QCOMPARE(gui.getGuiConfig().ratingMode, int(gradeModeStars));
}

void TestProgramStart::dontShowList()
{
    CGui gui;
    QVERIFY(!gui.hasDontShow());
    gui.addDontShow(QStringLiteral("HintDlg"));
    gui.addDontShow(QStringLiteral("HintDlg"));
    QVERIFY(gui.isDontShow(QStringLiteral("HintDlg")));
    QVERIFY(!gui.isDontShow(QStringLiteral("hintdlg")));
    QCOMPARE(QSettings().value(g_keyGuiDialogsDontShow).toStringList(),
             QStringList{QStringLiteral("HintDlg")});

    gui.resetDontShow();
    QVERIFY(!gui.hasDontShow());
    QVERIFY(QSettings().value(g_keyGuiDialogsDontShow).toStringList().isEmpty());
    // Resetting an empty list still stores it.
    QSettings().remove(g_keyGuiDialogsDontShow);
    gui.resetDontShow();
    QVERIFY(QSettings().contains(g_keyGuiDialogsDontShow));
}

void TestProgramStart::ratingGradientRunsFromGoodToBad()
{
    CGui gui;
    const std::vector<QRgb>& gradient = gui.getRatingGradient();
    QCOMPARE(gradient.size(), size_t(256));
    QCOMPARE(gradient.front(), gui.getColGood().rgb());
    QCOMPARE(gradient.back(), gui.getColBad().rgb());
    // Light colours: 70 % of the way to white (a channel may round either way).
    auto near = [](const QColor& c, double r, double g, double b) {
        return std::abs(c.red() - r) <= 1 && std::abs(c.green() - g) <= 1
               && std::abs(c.blue() - b) <= 1 && c.alpha() == 255;
    };
    QVERIFY(near(gui.getColGood(), 178.5, 255, 178.5));
    QVERIFY(near(gui.getColBad(), 255, 178.5, 178.5));
    QVERIFY(near(gui.getColNoRating(), 229.5, 199.5, 229.5));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    App app(env.appArgc(), env.appArgv());
    s_app = &app;
    Q_INIT_RESOURCE(shell);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programstart.moc"

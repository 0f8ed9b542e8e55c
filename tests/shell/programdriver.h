#pragma once

// Runs the whole program in-process and drives it from a timer: modal boxes are logged
// and answered, the first start's sound set-up wizard is walked to its end (or
// cancelled), and a step runs once the main window is up in the program's own event loop
// and the tasks after the start are done. Shared by the shell tests.

#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSynthPort.h"
#include "shell/App.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "shell/programmain.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "support/audiotest.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWizard>

#include <functional>

namespace programdriver {

// The exit code of a run that the watchdog of runProgram ended.
constexpr int kWatchdogExit = 99;

// What one program run met.
struct RunLog
{
    int exitCode = -1;
    bool reachedLoop = false;
    QStringList modalTexts; // title + "|" + text of every modal box, in order
};

// The settings of an installation whose first start is over: the introduction video was
// offered and the sound set-up completed, so the program starts without asking.
inline void markFirstStartDone()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings settings;
    settings.setValue(g_keyGuiAskVideo, false);
    CSoundConfig config;
    config.bSetupDone = true;
    settings.setValue(QStringLiteral("kernel/config"), config.getConfigBlob());
}

#ifdef QUORILO_BINARY_DIR
// The settings and the module folder of an installation whose first start is over, set to
// start in that language with the catalogues the build made; false when a catalogue could
// not be put into the module folder.
inline bool startInLanguage(const QString& language)
{
    const QDir built(QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    const QString folder = kerneltest::moduleDir() + QStringLiteral("/translations");
    if (!QDir().mkpath(folder))
        return false;
    for (const QString& name :
         built.entryList({QStringLiteral("*_") + language + ".qm"}, QDir::Files)) {
        QFile::remove(folder + '/' + name);
        if (!QFile::copy(built.filePath(name), folder + '/' + name))
            return false;
    }
    markFirstStartDone();
    QSettings().setValue(QStringLiteral("kernel/language"), language);
    return true;
}
#endif

// The program's sound threads on the test run's PulseAudio server (./test.sh starts it):
// the takes record the null sink's monitor, the accompaniment goes to the internal synth,
// which plays into the sink. After startInLanguage, which writes the settings it changes.
inline void useTestServerSound()
{
    audiotest::endAsTheProgram();
    CSoundConfig config;
    config.bSetupDone = true;
    config.sWaveInDevice = QStringLiteral("nullsink.monitor");
    config.nWaveInBufferMs = 40;
    config.sMidiOutDevice = CMidiSynthPort::getPortName();
    QSettings().setValue(QStringLiteral("kernel/config"), config.getConfigBlob());
    CMidiOut::setSystemPortsListed(false);
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
}

// Walks the wizard page by page to its end and finishes it; a page whose Next stays
// disabled cancels it instead (without its question).
inline void finishWizard(QWizard* wizard)
{
    for (int step = 0; step < 30; ++step) {
        QAbstractButton* finish = wizard->button(QWizard::FinishButton);
        if (finish->isVisible() && finish->isEnabled()) {
            finish->click();
            return;
        }
        QAbstractButton* next = wizard->button(QWizard::NextButton);
        if (!next->isVisible() || !next->isEnabled())
            break;
        next->click();
    }
    static_cast<QDialog*>(wizard)->done(QDialog::Rejected);
}

// Runs the program. Every 10 ms: a new active modal box is logged and handed to onModal
// (closed when none is given); a wizard is logged by its class name and finished, or
// cancelled when finishWizards is false; any other modal widget is logged and closed.
// Otherwise, once the visible main window runs in the program's own event loop (not a
// nested one) and the tasks after the start are done, onRunning is called once; onTick,
// when given, runs on every other tick (before the main window is up too). A run that
// has not ended after watchdogMs (30 s unless given) of ticks is ended with exit code
// kWatchdogExit and a warning, so that the test fails instead of hanging. The watchdog
// counts the ticks, not the clock: a busy machine holds the program's work and the ticks
// back alike, so only a run that goes on idling without ending (waiting for something
// that does not come) uses them up.
inline RunLog runProgram(App& app, std::function<void(MainWindow*)> onRunning,
                         std::function<void(QMessageBox*)> onModal = {},
                         std::function<void()> onTick = {}, int watchdogMs = 30000,
                         bool finishWizards = true)
{
    RunLog log;
    constexpr int kTickMs = 10;
    QTimer driver;
    driver.setInterval(kTickMs);
    QPointer<QWidget> handled; // the modal widget last answered, while it exists
    int ticksLeft = watchdogMs / kTickMs;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (ticksLeft-- == 0) {
            const double seconds = sinceStart.elapsed() / 1000.0;
            qWarning("the program had not ended after %d ticks of %d ms, which took %.1f s on "
                     "the clock, %.1f times their length: it waits for something that does "
                     "not come",
                     watchdogMs / kTickMs, kTickMs, seconds, seconds * 1000.0 / watchdogMs);
            QCoreApplication::exit(kWatchdogExit);
        }
        if (ticksLeft < 0)
            return;
        if (auto* modal = QApplication::activeModalWidget()) {
            if (modal == handled)
                return;
            handled = modal;
            auto* box = qobject_cast<QMessageBox*>(modal);
            auto* wizard = qobject_cast<QWizard*>(modal);
            log.modalTexts << (box ? box->windowTitle() + '|' + box->text()
                                   : QString::fromLatin1(modal->metaObject()->className()));
            if (box && onModal)
                onModal(box);
            else if (wizard && finishWizards)
                QMetaObject::invokeMethod(
                    wizard, [wizard] { finishWizard(wizard); }, Qt::QueuedConnection);
            else if (wizard)
                QMetaObject::invokeMethod(
                    wizard, [wizard] { static_cast<QDialog*>(wizard)->done(QDialog::Rejected); },
                    Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(
                    modal, [modal] { modal->close(); }, Qt::QueuedConnection);
            return;
        }
        if (onTick)
            onTick();
        MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr;
        if (!log.reachedLoop && window && window->isVisible() && g_pGui->isAfterStartDone()
            && QThread::currentThread()->loopLevel() == 1) {
            log.reachedLoop = true;
            onRunning(window);
        }
    });
    driver.start();
    log.exitCode = programMain(app);
    return log;
}

// Closes the window once the current event has been handled.
inline void closeSoon(MainWindow* window)
{
    QTimer::singleShot(0, window, &QWidget::close);
}

// Clicks the box's button once the current event has been handled; a box without that
// button is closed instead.
inline void clickButton(QMessageBox* box, QMessageBox::StandardButton which)
{
    if (QAbstractButton* button = box->button(which))
        QTimer::singleShot(0, button, &QAbstractButton::click);
    else
        QTimer::singleShot(0, box, &QWidget::close);
}

// The entry of a test that photographs the running program: the test runs itself again on
// a virtual X server of its own with a window manager; there it builds the test
// environment and the application object, which the test class finds in *app.
template<class Test>
int runPhotographed(int argc, char** argv, const char* childVariable, QSize screen, App** app)
{
    if (!virtualx::isChild(childVariable))
        return virtualx::rerun(argc, argv, childVariable, screen, true);
    kerneltest::Environment env(argc, argv);
    App application(env.appArgc(), env.appArgv());
    *app = &application;
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace programdriver

#pragma once

// Runs the whole program in-process and drives it from a timer: modal boxes are logged
// and answered, and a step runs once the main window is up in the program's own event
// loop. Shared by the shell tests.

#include "shell/App.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "shell/programmain.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace programdriver {

// What one program run met.
struct RunLog
{
    int exitCode = -1;
    bool reachedLoop = false;
    QStringList modalTexts; // title + "|" + text of every modal box, in order
};

// Runs the program. Every 10 ms: an active modal box is logged and handed to onModal;
// otherwise, once the visible main window runs in the program's own event loop (not a
// nested one), onRunning is called once; onTick, when given, runs on every other tick
// (before the main window is up too). A run that has not ended after watchdogMs
// (30 s unless given) is ended so that the test fails instead of hanging.
inline RunLog runProgram(App& app, std::function<void(MainWindow*)> onRunning,
                         std::function<void(QMessageBox*)> onModal = {},
                         std::function<void()> onTick = {}, int watchdogMs = 30000)
{
    RunLog log;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            log.modalTexts << (box ? box->windowTitle() + '|' + box->text()
                                   : QString::fromLatin1(modal->metaObject()->className()));
            if (box && onModal)
                onModal(box);
            else
                QMetaObject::invokeMethod(
                    modal, [modal] { modal->close(); }, Qt::QueuedConnection);
            return;
        }
        if (onTick)
            onTick();
        MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr;
        if (!log.reachedLoop && window && window->isVisible()
            && QThread::currentThread()->loopLevel() == 1) {
            log.reachedLoop = true;
            onRunning(window);
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    driver.start();
    watchdog.start(watchdogMs);
    log.exitCode = programMain(app);
    return log;
}

// Closes the window once the current event has been handled.
inline void closeSoon(MainWindow* window)
{
    QTimer::singleShot(0, window, &QWidget::close);
}

inline void clickButton(QMessageBox* box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box->button(which);
    QTimer::singleShot(0, button, &QAbstractButton::click);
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

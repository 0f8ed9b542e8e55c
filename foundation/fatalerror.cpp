#include "foundation/fatalerror.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

std::atomic<int> s_handOverTimeoutMs{10000};
std::atomic_flag s_exiting = ATOMIC_FLAG_INIT;

// exit() must run only once; a second thread that arrives here waits for the end.
[[noreturn]] void exitOnce()
{
    if (!s_exiting.test_and_set()) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::exit(1);
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

QString errorTitle()
{
    return QCoreApplication::translate("Tools_ERR", "Schwerer Fehler");
}

QString errorBody(const QString& message)
{
    return QCoreApplication::translate(
               "Tools_ERR", "Bei der Ausführung des Programms ist ein Fehler aufgetreten.\n\n%1\n\n"
                            "Das Programm wird beendet.")
        .arg(message);
}

void writeToStderr(const QString& message)
{
    const QByteArray text = (errorTitle() + QStringLiteral(": ") + errorBody(message)).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void showBox(const QString& message)
{
    QMessageBox::critical(nullptr, errorTitle(), errorBody(message), QMessageBox::Ok);
}

struct CHandOver
{
    QSemaphore picked; // released when the GUI thread starts showing the box
};

} // namespace

void setFatalErrorHandOverTimeout(int ms)
{
    s_handOverTimeoutMs = ms;
}

void fatalError(const QString& message)
{
    // A message box needs a QApplication (not only a QCoreApplication).
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        writeToStderr(message);
        exitOnce();
    }

    if (QThread::currentThread() == app->thread()) {
        showBox(message);
        exitOnce();
    }

    // A widget must not be created outside the GUI thread: the GUI thread shows the box
    // and ends the process itself, while this thread waits.
    auto handOver = std::make_shared<CHandOver>();
    QMetaObject::invokeMethod(
        app,
        [handOver, message]() {
            handOver->picked.release();
            showBox(message);
            exitOnce();
        },
        Qt::QueuedConnection);

    if (!handOver->picked.tryAcquire(1, s_handOverTimeoutMs.load())) {
        // The GUI thread does not run its event loop (it may be waiting for this thread).
        writeToStderr(message);
        exitOnce();
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

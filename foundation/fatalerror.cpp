#include "foundation/fatalerror.h"

#include <QCoreApplication>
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
std::atomic<MessageBoxHook> s_boxHook{nullptr};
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

void writeToStderr(const QString& title, const QString& body)
{
    const QByteArray text = (title + QStringLiteral(": ") + body).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void writeToStderr(const QString& message)
{
    writeToStderr(errorTitle(), errorBody(message));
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

void setMessageBoxHook(MessageBoxHook hook)
{
    s_boxHook.store(hook);
}

MessageBoxHook getMessageBoxHook()
{
    return s_boxHook.load();
}

void showHookedMessageBox(MessageBoxKind kind, const QString& title, const QString& text)
{
    const MessageBoxHook hook = s_boxHook.load();
    if (!hook || !QCoreApplication::instance() || !hook(kind, title, text))
        writeToStderr(title, text);
}

void fatalError(const QString& message)
{
    // The installed hook decides whether a box can be shown at all (a widget box needs a
    // QApplication, not only a QCoreApplication); without one the text goes to stderr.
    QCoreApplication* app = QCoreApplication::instance();
    const MessageBoxHook hook = s_boxHook.load();
    if (!app || !hook) {
        writeToStderr(message);
        exitOnce();
    }

    auto showBox = [hook](const QString& text) {
        if (!hook(MessageBoxKind::Critical, errorTitle(), errorBody(text)))
            writeToStderr(text);
    };
    if (QThread::currentThread() == app->thread()) {
        showBox(message);
        exitOnce();
    }

    // A widget must not be created outside the GUI thread: the GUI thread shows the box
    // and ends the process itself, while this thread waits.
    auto handOver = std::make_shared<CHandOver>();
    QMetaObject::invokeMethod(
        app,
        [handOver, message, showBox]() {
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

#pragma once

#include <QString>

// Stops the program after a broken precondition. The message names the place and the
// problem ("CPixelScale::init - Invalid pixel range"). With a message box installed
// (installWidgetMessageBoxes, foundation/widgetboxes.h) and a QApplication running, a
// critical box shows it in the GUI thread; from any other thread the box is handed to the
// GUI thread and the caller blocks. Without a box or without an application the text goes
// to stderr. The process then ends with exit status 1.
[[noreturn]] void fatalError(const QString& message);

// How code without windows shows a message box. The widget layer installs the real boxes;
// until then (and in programs without widgets) the text goes to stderr.
enum class MessageBoxKind { Critical, Information };
// Returns false when it cannot show a box now (no QApplication); the caller then writes
// the text to stderr.
using MessageBoxHook = bool (*)(MessageBoxKind kind, const QString& title, const QString& text);
// Installs the hook (nullptr removes it). Call before any thread may report an error.
void setMessageBoxHook(MessageBoxHook hook);
MessageBoxHook getMessageBoxHook();
// Shows the box through the hook when one is installed and an application object exists,
// else writes title and text to stderr. Call it from the GUI thread only; fatalError
// hands its box over from other threads itself.
void showHookedMessageBox(MessageBoxKind kind, const QString& title, const QString& text);

// How long a worker thread waits for the GUI thread to pick up the error box before it
// gives up, writes the text to stderr and ends the process (the GUI thread may itself be
// blocked waiting for that worker). Default 10000 ms.
void setFatalErrorHandOverTimeout(int ms);

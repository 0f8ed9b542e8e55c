#pragma once

#include <QString>

// Stops the program after a broken precondition. The message names the place and the
// problem ("CPixelScale::init - Invalid pixel range"). In the GUI thread a critical
// message box shows it; from any other thread the box is handed to the GUI thread and
// the caller blocks; without a QApplication the text goes to stderr. The process then
// ends with exit status 1.
[[noreturn]] void fatalError(const QString& message);

// How long a worker thread waits for the GUI thread to pick up the error box before it
// gives up, writes the text to stderr and ends the process (the GUI thread may itself be
// blocked waiting for that worker). Default 10000 ms.
void setFatalErrorHandOverTimeout(int ms);

#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QImage;

// Tests that photograph real windows run themselves again on a virtual X server of their own
// (tests/support/xsession.sh), optionally with a window manager, so that splash screens show and
// windows get maximised. The child finds childVariable set.
namespace virtualx {

// True in the child that runs on the virtual X server.
bool isChild(const char* childVariable);

// Runs this program again in such a session with the same arguments, passes on what it
// writes and returns the child's exit code; 1 when the session could not run it, or when it
// wrote nothing for longer than one of its test functions may last (QTEST_FUNCTION_TIMEOUT,
// which it inherits) and a minute: it hangs outside its test functions, which bound
// themselves. Such a session is ended, its X server too.
int rerun(int argc, char** argv, const char* childVariable, QSize screen, bool windowManager);

// The whole screen, or the given area of it, into a PNG file (ImageMagick's import of the
// root window), checked as every picture of the tests (widgettest::savePicture); false,
// with the reason in *why, when that fails.
bool photograph(const QString& file, QString* why, const QRect& area = QRect());

// The share of sampled pixels of the rectangle (every 4th in both directions) that are not
// the X root's black.
double coveredShare(const QImage& image, const QRect& area);

} // namespace virtualx

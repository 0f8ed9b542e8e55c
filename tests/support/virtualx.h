#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QWidget;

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

// Waits until the window's layout and the window manager have answered everything asked of
// them, judged by their own events, not by the clock. A round delivers the posted events and
// the window system's until a pass brings none to the window, then makes the X server and the
// window manager answer: a round trip on Qt's connection (the server has handled every request
// of the program), a frame-extents request of a window of our own that the window manager
// answers in turn after every request it got before (it supports _NET_REQUEST_FRAME_EXTENTS;
// without a window manager the server answers alone), and a mark on the window that comes back
// through Qt's connection after the window manager's answers, which Qt has handled then. The
// window has settled when a whole round brings it no resize, move, layout request, expose,
// show or hide event (of the window, its widgets or its window system window); its pixels are
// then on the server. False, with the reason in *why, when it still changes after a dozen
// rounds (a handler that answers its own change) or when an answer does not come within two
// minutes (a guard against a hang, not a measure of a busy machine's speed).
bool settle(QWidget* window, QString* why);

// The whole screen, or the given area of it, into a PNG file (the root window with everything
// on it, read by the program itself through Qt's connection, so that whatever it drew before
// is in the picture), checked as every picture of the tests (widgettest::savePicture); false,
// with the reason in *why, when that fails.
bool photograph(const QString& file, QString* why, const QRect& area = QRect());

// The share of sampled pixels of the rectangle (every 4th in both directions) that are not
// the X root's black.
double coveredShare(const QImage& image, const QRect& area);

} // namespace virtualx

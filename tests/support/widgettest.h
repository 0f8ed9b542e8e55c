#pragma once

// Helpers for headless widget tests (QT_QPA_PLATFORM=offscreen):
// - grab a widget into a 32-bit image and check the pixels of filled areas,
// - drive the mouse with hand-made events (Qt 5's QTest::mouseMove carries no buttons),
// - close (or otherwise handle) the next modal dialog or popup menu from a timer.

#include <QColor>
#include <QImage>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenuBar;

namespace widgettest {

// The child of that class and object name; a missing one ends the test program (a form
// without it is broken, and a modal dialog left open would hang the test).
template<class T>
T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Why a shown widget cannot show all of its text (a word-wrapped label lower than its text
// needs at its width, any other widget smaller than its size hint), empty when it can.
QString clipProblem(QWidget* w);

// The folder of the pictures tests leave for a look (build-test/test-output), made when
// missing.
QString testOutputDir();

// The widget rendered with grab(), as ARGB32 at one image pixel per widget pixel.
QImage grabImage(QWidget* widget);

// Saves a picture that a test leaves for a look (every such picture goes through here).
// False when the picture shows nothing (null, under 16 pixels either way, or one colour
// all over), when the notation the views draw would show glyphs that the notation font
// lacks (see notationfont.h), or when the file cannot be written; the reason goes to *why,
// or into the test's log when why is null:
//     QVERIFY(widgettest::savePicture(grabImage(panel), dir + "/panel.png"));
bool savePicture(const QImage& picture, const QString& file, QString* why = nullptr);

// Puts the panel into a new dock of that title and object name in the right dock area of
// the window (which gets an empty central widget), resizes the window and shows it. The
// dock, or null when the window was not exposed within 5 s.
QDockWidget* showInDock(QMainWindow& window, QWidget* panel, const QString& title,
                        const QString& objectName, QSize windowSize);

// True when every pixel of `area` is within `tolerance` (per channel, alpha included)
// of `colour`; otherwise false, with the first offending pixel described in *why.
bool isAreaColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 0,
                  QString* why = nullptr);

// Channel-wise closeness of two colours (alpha included).
bool isNearColour(const QColor& a, const QColor& b, int tolerance);

// The colour at (x, y) of an image.
QColor pixel(const QImage& image, int x, int y);

// Hand-made mouse events, delivered through QApplication::sendEvent.
void sendMousePress(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void sendMouseRelease(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A move with the given buttons held (none: a hover move, needs mouse tracking).
void sendMouseMove(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Hover to `from`, press, move in `steps` equal steps to `to` with the button held,
// release at `to`.
void dragMouse(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4,
               Qt::MouseButton button = Qt::LeftButton);

// Hand-made Enter and Leave events, as when the mouse moves onto or off the widget.
void sendEnter(QWidget* widget);
void sendLeave(QWidget* widget);

// A hand-made wheel event: angleDelta in eighths of a degree (120 = one notch; positive
// turns away from the user), the pixel delta empty, no buttons held.
void sendWheel(QWidget* widget, const QPoint& pos, int angleDeltaY, int angleDeltaX = 0,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Result of a watcher: whether it found a modal widget (or popup) and its class name.
struct ModalWatch
{
    bool handled = false;
    QString className;
};

// Watches (polling every 10 ms, up to timeoutMs) for the next active modal widget or
// popup and hands it to `action`; the default action rejects a dialog and closes
// anything else. Start it before the call that opens the dialog or menu, and keep the
// returned handle: the watch ends when the handle is dropped, so an action that
// captures a test's locals never runs after the test has returned.
[[nodiscard]] std::shared_ptr<ModalWatch> handleNextModal(std::function<void(QWidget*)> action = {},
                                                          int timeoutMs = 5000);

// Closes the given modal widget or popup: reject() for dialogs, close() otherwise.
void closeModal(QWidget* widget);

// Clicks the title of the menu of the menu bar that holds entry, then, once the menu is
// open, the entry (which triggers it, as a user's click does). False when no menu of the
// bar holds the entry or the menu does not open.
bool clickMenuEntry(QMenuBar* bar, QAction* entry);

} // namespace widgettest

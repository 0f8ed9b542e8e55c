#pragma once

// Steps of a singer in the running program's main window on a virtual X server (see
// programdriver.h): the window resized or maximised through the window manager, the
// example with the lyrics opened, tool-bar buttons and menu paths clicked, the mouse pressed,
// moved and dragged through the window system's entry. Shared by the tests that photograph
// the real window.

#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace windowsteps {

inline QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

inline QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Clicks the tool-bar button of the command with that text (without '&'); a button that
// went into its bar's overflow menu is clicked there, after a click on the menu's arrow.
inline bool clickCommand(MainWindow* window, const QString& text)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button || QString(action->text()).remove('&') != text || !bar->isVisible())
                continue;
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (!button->isVisible() && more && more->isVisible()) {
                QTest::mouseClick(more, Qt::LeftButton);
                (void)QTest::qWaitFor([&] { return button->isVisible(); }, 2000);
            }
            if (!button->isVisible())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            if (more && more->isChecked())
                QTest::mouseClick(more, Qt::LeftButton);
            return true;
        }
    return false;
}

// Waits until the tool bars have taken their rows and the practice plane its height.
inline bool waitPlaneSettled()
{
    const QWidget* plane = g_pGui->getActionWidget();
    QSize last;
    return QTest::qWaitFor(
        [&] {
            const QSize now = plane ? plane->size() : QSize();
            const bool settled = now == last;
            last = now;
            QTest::qWait(200);
            return settled;
        },
        5000);
}

// The program starts maximised: waits (at most 5 s) until the window takes the screen's
// width.
inline bool waitMaximized(MainWindow* window)
{
    return QTest::qWaitFor(
        [&] {
            return window->frameGeometry().width() >= window->screen()->availableSize().width();
        },
        5000);
}

// Resizes the window as its frame's edge would, and waits until the window has that size.
inline bool resizeWindow(MainWindow* window, QSize frame)
{
    if (window->isMaximized()) {
        window->showNormal();
        QTest::qWait(300);
    }
    const QSize margins = window->frameGeometry().size() - window->size();
    window->resize(frame - margins);
    if (!QTest::qWaitFor([&] { return window->frameGeometry().size() == frame; }, 5000))
        return false;
    return waitPlaneSettled();
}

// Opens the language's example with the lyrics, as the example command does once its file
// is chosen.
inline bool openExample(MainWindow* window)
{
    const QDir examples(QStringLiteral(QUORILO_BINARY_DIR "/bin/example/en"));
    g_pGui->addDontShow(QStringLiteral("SpecImportSuccessDlg"));
    const auto watch = widgettest::handleNextModal(
        [](QWidget* w) { QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); }); });
    return window->importSpec(examples.filePath(QStringLiteral("Are You Sleeping (Round).mid")),
                              true);
}

// Mouse events through the window system's entry, as the X server's are delivered (press
// grabs, moves with the button held, release), at a point of a widget.
inline void press(QWidget* w, QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(w->window()->windowHandle(), button, {}, w->mapTo(w->window(), at));
}

inline void moveTo(QWidget* w, QPoint at)
{
    QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), at));
}

inline void release(QWidget* w, QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(w->window()->windowHandle(), button, {}, w->mapTo(w->window(), at));
}

// A drag at a hand's pace, 10 px every 20 ms, with the button held.
inline void drag(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button)
{
    moveTo(w, from);
    press(w, from, button);
    const int steps = std::max(1, (to - from).manhattanLength() / 10);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(20);
        moveTo(w, from + (to - from) * i / steps);
    }
    release(w, to, button);
}

// A point of the plane where a press grabs nothing (no tone, cursor, mark or rating bar)
// with room for a move of `reach` below it (or above it when negative); null if none.
inline QPoint freePoint(ActionWidget* plane, int reach)
{
    const int h = plane->planeHeight();
    const QRectF band = plane->lyricsBandRect();
    for (double fy : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
        for (double fx : {0.4, 0.3, 0.5, 0.2, 0.6}) {
            const QPoint p(int(fx * plane->width()), int(fy * h));
            const QPoint end = p + QPoint(0, reach);
            if (end.y() < 10 || end.y() > h - 10 || band.contains(p) || band.contains(end)
                || plane->pageTurnIconRect().contains(p))
                continue;
            moveTo(plane, p);
            if (plane->getHoverTarget() == ActionWidget::hoverNone)
                return p;
        }
    return QPoint();
}

// Clicks the entries of the menu bar's menus along the path of texts (without '&').
inline bool clickMenuPath(MainWindow* window, const QStringList& path)
{
    QWidget* from = window->menuBar();
    QList<QAction*> actions = window->menuBar()->actions();
    for (const QString& text : path) {
        QAction* entry = nullptr;
        for (QAction* a : actions)
            if (QString(a->text()).remove('&') == text)
                entry = a;
        if (!entry)
            return false;
        const QRect at = qobject_cast<QMenuBar*>(from)
                             ? static_cast<QMenuBar*>(from)->actionGeometry(entry)
                             : static_cast<QMenu*>(from)->actionGeometry(entry);
        QTest::mouseClick(from, Qt::LeftButton, {}, at.center());
        if (QMenu* menu = entry->menu()) {
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
                return false;
            from = menu;
            actions = menu->actions();
        }
    }
    return true;
}

} // namespace windowsteps

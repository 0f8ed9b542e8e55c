#pragma once

// The singer's hand on a driven road through the real window: mouse events through the
// window system's entry, drags at a hand's pace, menu paths clicked entry by entry, and the
// waits for the sound and for the window to settle.

#include "kernel/CKernel.h"
#include "panels/NoteWidget.h"
#include "programdriver.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "support/hangguard.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace roadhand {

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

// Marks a range by a drag over a fifth of the plane from a free point, then moves the mouse
// to the plane's top; what went wrong goes to faults.
inline void markRange(ActionWidget* plane, QStringList& faults)
{
    const QPoint from = freePoint(plane, 0);
    if (from.isNull()) {
        faults << "no free point on the plane to mark a range from";
    } else {
        drag(plane, from, from + QPoint(plane->width() / 5, 0), Qt::LeftButton);
        if (!QTest::qWaitFor([] { return g_pKernel->hasArea(); }, kHangGuardMs))
            faults << "the drag marked no range";
    }
    moveTo(plane, QPoint(plane->width() / 2, 5));
}

// Answers what comes up while a road runs, once started: message boxes with OK, other
// dialogs closed, and popup menus too while popupsToo is set (such as during a drag on the
// plane, which opens none of its own). Each is listed in cameUp with the step it came at.
class RoadAnswers
{
public:
    explicit RoadAnswers(const int& step) : m_step(step)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    }
    void start() { m_timer.start(); }

    QStringList cameUp;
    bool popupsToo = false;

private:
    void answer()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && popupsToo)
            w = QApplication::activePopupWidget();
        if (!w || w == m_answered)
            return;
        m_answered = w;
        auto* box = qobject_cast<QMessageBox*>(w);
        cameUp << QStringLiteral("%1 (at step %2): %3")
                      .arg(QString::fromLatin1(w->metaObject()->className()))
                      .arg(m_step)
                      .arg(box ? box->windowTitle() + '|' + box->text() : w->windowTitle());
        if (box)
            programdriver::clickButton(box, QMessageBox::Ok);
        else
            QTimer::singleShot(0, w, [w] { widgettest::closeModal(w); });
    }

    const int& m_step;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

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
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kHangGuardMs))
                return false;
            from = menu;
            actions = menu->actions();
        }
    }
    return true;
}

inline bool waitForSound(CKernel::SoundState state, int ms)
{
    return QTest::qWaitFor([state] { return g_pKernel->getSoundState() == state; }, ms);
}

// Waits (at most 5 s) until both bars have ended their animations and the header's layout
// and the plane's size have stayed the same for two looks.
inline void settle()
{
    const NoteWidget* column = g_pGui->getNoteWidget();
    const QWidget* plane = g_pGui->getActionWidget();
    QRectF lastStrip;
    QSize lastPlane;
    double lastTop = 0.0;
    int same = 0;
    (void)QTest::qWaitFor(
        [&] {
            const bool animating =
                g_pGui->getXScrZWidget()->isAnimating() || g_pGui->getYScrZWidget()->isAnimating();
            const QRectF strip = column->currentLayout().strip;
            const double top = g_pGui->getYScrZWidget()->x1();
            same =
                (!animating && strip == lastStrip && plane->size() == lastPlane && top == lastTop)
                    ? same + 1
                    : 0;
            lastStrip = strip;
            lastPlane = plane->size();
            lastTop = top;
            QTest::qWait(100);
            return same >= 2;
        },
        5000);
}

} // namespace roadhand

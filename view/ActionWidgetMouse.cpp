// The practice plane under the mouse: hover, clicks, drags, the timer and tool tips.
#include "view/ActionWidget.h"

#include "foundation/clock.h"
#include "shell/CGui.h"

#include <QMouseEvent>

bool ActionWidget::event(QEvent* event)
{
    return QWidget::event(event);
}

void ActionWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void ActionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void ActionWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void ActionWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMouseMoveTime = elapsedSeconds();
    // Any motion shows the mouse cursor again.
    if (g_pGui)
        g_pGui->setMouseCursorSupr(false);
    handleMouseMove(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

void ActionWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void ActionWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void ActionWidget::handleMouseMove(int x, int y)
{
    m_mouseX = x;
    m_mouseY = y;
    if (m_rightDragMode < 0 && !m_pageMarkDrag)
        kernel().setMouseCursorPos(xToTime(x + 0.5));
}

void ActionWidget::on_timer() {}

void ActionWidget::on_spToneAlt() {}

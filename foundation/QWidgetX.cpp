#include "foundation/QWidgetX.h"

#include "foundation/painttools.h"

#include <QPainter>

QWidgetX::QWidgetX(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void QWidgetX::paintEvent(QPaintEvent* event)
{
    if (m_background == QBrush()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter p(this);
    CPainterAntialiasGuard aa(&p, true);
    p.fillRect(rect(), m_background);
}

#include "foundation/VolumeSlider.h"

#include "foundation/painttools.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

VolumeSlider::VolumeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { margin: 0px 0px; border: 0px; background: rgba(0,0,0, 0);}"
        "QSlider::handle:horizontal { margin: 0px 0px; border: 1px solid rgb(64,64,64); "
        "background: rgba(200,200,200, 128); width: 6px; border-radius: 2px;}"));
}

void VolumeSlider::setScaleLineCount(int count)
{
    if (count == m_scaleLineCount)
        return;
    m_scaleLineCount = count;
    update();
}

void VolumeSlider::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    updateGeometry();
}

QSize VolumeSlider::sizeHint() const
{
    QSize s = QSlider::sizeHint();
    s.setWidth(m_narrow ? m_narrowWidth : m_normalWidth);
    return s;
}

QSize VolumeSlider::minimumSizeHint() const
{
    QSize s = QSlider::minimumSizeHint();
    s.setWidth(m_narrowWidth);
    return s;
}

void VolumeSlider::paintEvent(QPaintEvent* event)
{
    {
        const int w = width();
        const int h = height();
        QPainter p(this);
        CPainterAntialiasGuard aa(&p, true);

        QColor c1(120, 220, 255);
        QColor c2(0, 180, 255);
        if (testAttribute(Qt::WA_Disabled)) {
            const QColor grey(180, 180, 180);
            c1 = blendCol(0.9, c1, grey, 255);
            c2 = blendCol(0.9, c2, grey, 255);
        }
        CPainterPenGuard pen(&p, QPen(Qt::NoPen));
        QLinearGradient grad(0, 0, w, 0);
        grad.setColorAt(0, c1);
        grad.setColorAt(1, c2);
        CPainterBrushGuard brush(&p, QBrush(grad));
        const QPolygonF wedge({QPointF(0, h - 3), QPointF(w, 3), QPointF(w, h - 3)});
        p.drawPolygon(wedge);

        if (m_scaleLineCount > 1) {
            pen.change(QPen(palette().color(QPalette::Window), 1.0));
            for (int i = 1; i < m_scaleLineCount; i++) {
                const double t = double(i) / m_scaleLineCount;
                const int x = int(w * t);
                const double yTop = (h - 3) - t * ((h - 3) - 3);
                drawLineF(&p, x + 0.5, yTop, x + 0.5, h - 3);
            }
        }
    }
    QSlider::paintEvent(event);
}

#include "foundation/LevelWidget.h"

#include "foundation/areatools.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

LevelWidget::LevelWidget(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(
        QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    setAttribute(Qt::WA_MouseTracking, true);
}

QSize LevelWidget::sizeHint() const
{
    return QSize(120, 25);
}

QSize LevelWidget::minimumSizeHint() const
{
    return QSize(40, 25);
}

int LevelWidget::thresholdPix() const
{
    return getAreaInd(m_barLeft, m_barRight - 1, m_threshold);
}

void LevelWidget::setLevel(double level)
{
    m_level = clampNumber(level, 0.0, 1.0);
    update();
}

void LevelWidget::setThreshold(double threshold)
{
    const double old = m_threshold;
    m_threshold = clampNumber(threshold, 0.0, 1.0);
    update();
    if (m_threshold != old)
        emit si_thrChanged(m_threshold);
}

void LevelWidget::setThresholdVisible(bool visible)
{
    m_thresholdVisible = visible;
    if (!visible)
        m_mouseState = 0;
    update();
}

void LevelWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseState == 1) {
        m_dragOffset = thresholdPix() - event->localPos().toPoint().x();
        m_mouseState = 2;
    }
}

void LevelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseState == 2)
        m_mouseState = 1;
}

void LevelWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    if (m_mouseState == 2) {
        setThreshold(getAreaF(m_barLeft, m_barRight - 1, pos.x() + m_dragOffset));
        return;
    }
    if (!m_thresholdVisible) {
        m_mouseState = 0;
    } else {
        const int d = std::abs(thresholdPix() - pos.x());
        if ((m_barTop < pos.y() && pos.y() < m_barBottom) || d > m_barTop)
            m_mouseState = d <= 2 ? 1 : 0;
        else
            m_mouseState = 1; // in a triangle margin, close to the mark
    }
    setCursor(m_mouseState == 1 ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void LevelWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = roundToInt(0.18 * h);
    m_barTop = m;
    m_barBottom = std::max(m + 1, h - 1 - m);
    m_barLeft = std::max(0, m - 1);
    m_barRight = std::max(m_barLeft + 2, w - 1 - m_barLeft - 1);
}

void LevelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CPainterAntialiasGuard aa(&p, true);
    const QColor grey(128, 128, 128);
    CPainterPenGuard pen(&p, grey, 1.0);
    CPainterBrushGuard brush(&p, QBrush(QColor(255, 255, 255)));

    const double top = m_barTop + 0.5;
    const double bottom = m_barBottom + 0.5;
    p.drawRect(QRectF(QPointF(m_barLeft + 0.5, top), QPointF(m_barRight + 0.5, bottom)));

    const int levelPix = getAreaInd(m_barLeft, m_barRight, m_level);
    QLinearGradient grad(0, 0, width(), 0);
    grad.setColorAt(0, QColor(255, 160, 160));
    grad.setColorAt(1, QColor(255, 0, 0));
    brush.change(QBrush(grad));
    p.drawRect(QRectF(QPointF(m_barLeft + 0.5, top), QPointF(levelPix + 0.5, bottom)));

    if (m_thresholdVisible) {
        const int t = thresholdPix();
        // Dark pass (the shadow one pixel to the right), then the light pass.
        for (int pass = 0; pass < 2; pass++) {
            const bool dark = pass == 0;
            pen.changeCol(dark ? QColor(64, 64, 64) : grey, 1.0);
            const double x = (dark ? t + 1 : t) + 0.5;
            drawLineF(&p, x, top, x, bottom);
            for (int i = 0; i < m_barTop; i++) {
                const double x0 = t - i + 0.5 - 0.01;
                const double x1 = (dark ? t + 2 + i : t + i) + 0.5 + 0.01;
                const double yAbove = m_barTop - 1 - i + 0.5;
                const double yBelow = m_barBottom + 1 + i + 0.5;
                drawLineF(&p, x0, yAbove, x1, yAbove);
                drawLineF(&p, x0, yBelow, x1, yBelow);
            }
        }
    }
}

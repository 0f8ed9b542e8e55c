#include "panels/CompletenessWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/areatools.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

CompletenessWidget::CompletenessWidget(QWidget* parent)
    : QWidget(parent), m_fontPixelSize(roundToInt(13.0)), m_font(QStringLiteral("Arial"))
{
    m_font.setWeight(QFont::Bold);
    m_font.setPixelSize(m_fontPixelSize);
    setSizePolicy(QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    updateTextWidth();
}

void CompletenessWidget::setCompleteness(double completeness)
{
    // A damaged value (from a stored rating) must not reach the painting.
    const double value = std::isnan(completeness) ? 0.0 : std::clamp(completeness, 0.0, 1.0);
    if (value == m_completeness)
        return;
    m_completeness = value;
    update();
}

void CompletenessWidget::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    updateTextWidth();
    update();
}

QSize CompletenessWidget::sizeHint() const
{
    return QSize(m_textWidth, m_height);
}

QSize CompletenessWidget::minimumSizeHint() const
{
    return QSize(2 * m_margin + 50, m_height);
}

QString CompletenessWidget::getText(double fraction, int count)
{
    if (count == 0)
        return tr("Komplett: %1 %").arg(roundToInt(fraction * 100.0));
    return tr("Komplett: %1 / %2").arg(roundToInt(count * fraction)).arg(count);
}

void CompletenessWidget::updateTextWidth()
{
    m_textWidth = QFontMetrics(m_font).horizontalAdvance(getText(1.0, m_count)) + 2 * m_margin;
    updateGeometry();
}

void CompletenessWidget::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w * h == 0)
        return;
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    CPainterPenGuard pen(&painter, QColor(128, 128, 128, 255), 1.0);
    CPainterBrushGuard brush(&painter, QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));

    const QRectF frame(0.5, 0.5, w - 1, h - 1);
    painter.drawRect(frame);

    QLinearGradient gradient(0.0, 0.0, w, 0.0);
    gradient.setColorAt(0.0, QColor(0, 0, 100, 40));
    gradient.setColorAt(1.0, QColor(0, 0, 100, 80));
    brush.change(QBrush(gradient));
    painter.drawRect(QRectF(0.5, 0.5, getAreaInd(0, w - 1, m_completeness), h - 1));

    const QString text = getText(m_completeness, m_count);
    QFont font = m_font;
    fitFontPixelSize(font, text, w - 2 * m_margin, m_fontPixelSize, 1);
    CPainterFontGuard fontGuard(&painter, font);
    pen.changeCol(QColor(0, 0, 0, 255), 1.0);
    painter.drawText(frame, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

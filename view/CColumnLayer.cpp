#include "view/CColumnLayer.h"

#include <QBrush>
#include <QTransform>

#include <algorithm>
#include <cmath>

void CColumnLayer::begin(const QPainter& target, int l, int r)
{
    if (m_painter.isActive())
        m_painter.end();
    const QTransform& device = target.deviceTransform();
    m_dpr = device.type() <= QTransform::TxScale && device.m11() > 1.0 ? device.m11() : 1.0;
    m_left = l;
    m_right = std::max(l, r);
    m_drawn = false;
    const int width = std::max(1, int(std::ceil((m_right - l) * m_dpr)));
    if (m_row.width() < width)
        m_row = QImage(width, 1, QImage::Format_ARGB32_Premultiplied);
    if (m_row.isNull())
        return;
    m_row.fill(Qt::transparent);
    m_painter.begin(&m_row);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.scale(m_dpr, 1.0);
    m_painter.translate(-l, 0.0);
}

void CColumnLayer::end(QPainter& target, const QRectF& rows)
{
    if (m_painter.isActive())
        m_painter.end();
    if (!m_drawn || m_row.isNull() || m_right <= m_left)
        return;
    m_drawn = false;
    QBrush brush(m_row);
    brush.setTransform(QTransform(1.0 / m_dpr, 0.0, 0.0, 1.0 / m_dpr, m_left, 0.0));
    target.fillRect(rows & QRectF(m_left, rows.top(), m_right - m_left, rows.height()), brush);
}

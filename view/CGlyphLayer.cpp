#include "view/CGlyphLayer.h"

#include "view/CTextPictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

void CGlyphLayer::begin(const QPainter& target)
{
    m_glyphs.clear();
    m_dpr = target.device() ? target.device()->devicePixelRatioF() : 1.0;
}

void CGlyphLayer::add(const QPointF& pos, double squeeze, ushort glyph, const QColor& col,
                      double opacity)
{
    m_glyphs.push_back({pos, squeeze, opacity, col.rgba(), glyph});
}

void CGlyphLayer::end(QPainter& target, CTextPictures& pictures, int l, int r, const QSize& area)
{
    const int w = area.width();
    if (m_glyphs.empty() || w <= 0 || area.height() <= 0)
        return;
    // Music glyphs may reach beyond the font's ascent and descent: two line heights either
    // side of the positions hold them.
    const double margin = 2.0 * pictures.metrics().height() + 2.0;
    double lo = m_glyphs.front().pos.y();
    double hi = lo;
    for (const Glyph& g : m_glyphs) {
        lo = std::min(lo, g.pos.y());
        hi = std::max(hi, g.pos.y());
    }
    // Glyphs far off the staff (a hostile file) make no picture beyond the area.
    const int top = int(std::clamp(std::floor(lo - margin), 0.0, double(area.height())));
    const int bottom = int(std::clamp(std::ceil(hi + margin), 0.0, double(area.height())));
    if (bottom <= top)
        return;
    const int rows = bottom - top;

    if (m_glyphs != m_kept || pictures.font() != m_keptFont || m_dpr != m_keptDpr || top != m_top
        || w != m_width || m_rows != rows) {
        const QSize size(int(std::ceil(w * m_dpr)), int(std::ceil(rows * m_dpr)));
        if (m_image.size() != size)
            m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(m_dpr);
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(0.0, -top);
        for (const Glyph& g : m_glyphs) {
            painter.setOpacity(g.opacity);
            pictures.draw(painter, g.pos, g.squeeze, QString(QChar(g.glyph)),
                          QColor::fromRgba(g.col));
        }
        painter.end();
        m_kept.swap(m_glyphs);
        m_keptFont = pictures.font();
        m_keptDpr = m_dpr;
        m_top = top;
        m_rows = rows;
        m_width = w;
        ++m_builds;
    }

    const int x0 = std::clamp(l - 1, 0, w);
    const int x1 = std::clamp(r + 1, 0, w);
    if (x1 <= x0)
        return;
    const double opacity = target.opacity();
    target.setOpacity(1.0);
    target.drawImage(QRectF(x0, m_top, x1 - x0, rows), m_image,
                     QRectF(x0 * m_dpr, 0.0, (x1 - x0) * m_dpr, rows * m_dpr));
    target.setOpacity(opacity);
}

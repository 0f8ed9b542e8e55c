#include "view/CSongCurvePainter.h"

#include "foundation/vecstats.h"

#include <QPolygonF>

#include <cstring>

namespace {

// Pixel positions stay this far inside the int range, so that differences of two of them
// cannot overflow.
constexpr double kPixelLimit = 1 << 29;

} // namespace

CSongCurvePainterBase::CSongCurvePainterBase()
{
    for (int i = 0; i < 256; ++i)
        m_ratingColours[size_t(i)] =
            blendCol(i / 255.0, g_colRatingGood, g_colRatingBad, 255).rgba();
}

QRgb CSongCurvePainterBase::calcColumnColour(int ratingMode, double error, int boxAlpha, int column,
                                             bool highlighted, int highlightX,
                                             int highlightRadius) const
{
    QRgb rgb = g_colPurple.rgb();
    // A damaged error (not a number) counts as no rating.
    if (ratingMode != 0 && error >= 0.0) {
        if (ratingMode == 1)
            rgb = (error <= 0.5 ? g_colRatingGood : g_colRatingBad).rgb();
        else
            rgb = m_ratingColours[size_t(std::clamp(roundToInt(error * 255.0), 0, 255))];
    }
    int alpha = boxAlpha;
    if (highlighted && highlightRadius > 0) {
        const double f = 1.0 - std::abs(double(column) - highlightX) / highlightRadius;
        if (f > 0.0)
            alpha += roundToInt(f * 127.0);
        if (alpha > 254)
            alpha = 255;
    }
    return qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha);
}

int CSongCurvePainterBase::calcBoxAlpha(int intens)
{
    return std::clamp(roundToInt(intens / 100.0 * 210.0), 0, 255);
}

int CSongCurvePainterBase::calcCurveAlpha(int intens)
{
    return std::clamp(roundToInt(intens / 100.0 * 255.0), 0, 255);
}

double CSongCurvePainterBase::calcPenWidth(double pitchZoom)
{
    return std::clamp(0.15 * pitchZoom, 1.0, 2.0);
}

int CSongCurvePainterBase::truncPixel(double x)
{
    if (std::isnan(x))
        return 0;
    return int(std::clamp(x, -kPixelLimit, kPixelLimit));
}

void CSongCurvePainterBase::drawBoxFrame(QPainter& p, int xs, int xe, int top, int bottom,
                                         const QColor& col, bool leftEdge, bool rightEdge)
{
    // Rectangles by their inclusive corners; every edge is two pixels thick.
    p.fillRect(QRect(QPoint(xs, top - 1), QPoint(xe - 1, top)), col);
    p.fillRect(QRect(QPoint(xs, bottom - 1), QPoint(xe - 1, bottom)), col);
    if (leftEdge)
        p.fillRect(QRect(QPoint(xs - 1, top), QPoint(xs, bottom - 1)), col);
    if (rightEdge)
        p.fillRect(QRect(QPoint(xe - 1, top), QPoint(xe, bottom - 1)), col);
}

void CSongCurvePainterBase::drawQuad(QPainter& p, const QPointF& p0, const QPointF& p1, double h)
{
    const QPointF d = p1 - p0;
    const QPointF u =
        std::abs(d.x()) <= 1e-12 && std::abs(d.y()) <= 1e-12 ? QPointF(0.0, 1.0) : getNormalized(d);
    const QPointF n = getPerpendicular(u);
    const QPointF ahead = u * (h / 2.0);
    const QPointF side = n * h;
    const QPointF corners[4] = {p1 + ahead - side, p1 + ahead + side, p0 - ahead + side,
                                p0 - ahead - side};
    p.drawPolygon(corners, 4, Qt::OddEvenFill);
}

void CSongCurvePainterBase::reduceColumns(const std::vector<QPointF>& points,
                                          std::vector<ColumnPoints>& columns)
{
    columns.clear();
    int column = 0;
    for (const QPointF& pt : points) {
        const int c = truncPixel(pt.x());
        if (columns.empty() || c != column) {
            column = c;
            columns.push_back({QPointF(pt.x(), INT_MAX), QPointF(pt.x(), INT_MIN)});
        }
        ColumnPoints& cp = columns.back();
        if (pt.y() < cp.lo.y())
            cp.lo = pt;
        if (pt.y() > cp.hi.y())
            cp.hi = pt;
    }
}

void CSongCurvePainterBase::strokeColumns(QPainter& p, const std::vector<ColumnPoints>& columns,
                                          double h)
{
    const QRgb col = p.brush().color().rgba();
    QPointF prev;
    for (size_t c = 0; c < columns.size(); ++c) {
        const QPointF& lo = columns[c].lo;
        const QPointF& hi = columns[c].hi;
        QPointF p0 = lo;
        QPointF p1 = hi;
        if (c == 0) {
            if (lo.y() == hi.y() && columns.size() > 1) {
                prev = hi;
                continue;
            }
        } else {
            const bool between = lo.y() < prev.y() && prev.y() < hi.y();
            if (hi.y() - prev.y() > prev.y() - lo.y()) {
                p1 = hi;
                p0 = between ? lo : prev;
            } else {
                p1 = lo;
                p0 = between ? hi : prev;
            }
        }
        if (m_collecting)
            m_quads.push_back({p0, p1, h, col});
        else
            drawQuad(p, p0, p1, h);
        prev = p1;
    }
}

void CSongCurvePainterBase::drawCentreLine(QPainter& p, int xs, int xe, int top, int bottom,
                                           double y, int dashOffset)
{
    if (xe <= xs || bottom <= top)
        return;
    CPainterPenGuard pen(&p, p.pen());
    QPen dashes(QColor(0, 0, 0, 80));
    dashes.setDashPattern({4.0, 2.0});
    // As if drawn from xs to xe and cut at the box: the line starts and ends half a pixel
    // inside, its pattern moved on by as much, so that the square ends of its dashes reach
    // the box's edges and no further. Short lines and lines at the box's top or bottom are
    // cut by a clip instead. A line is not begun left of the plane (where the dashes would
    // slip by a pixel), but at its edge, the pattern moved on to keep its place.
    const bool clip = xe - xs < 2 || y - 0.5 < top || y + 0.5 > bottom;
    if (clip) {
        dashes.setDashOffset(dashOffset);
        pen.change(dashes);
        p.save();
        p.setClipRect(QRect(xs, top, xe - xs, bottom - top), Qt::IntersectClip);
        drawLineF(&p, xs, y, xe, y);
        p.restore();
        return;
    }
    const double start = std::max(xs + 0.5, 0.5);
    const double end = xe - 0.5;
    if (start >= end)
        return;
    dashes.setDashOffset(dashOffset + start - xs);
    pen.change(dashes);
    drawLineF(&p, start, y, end, y);
}

QImage& CSongCurvePainterBase::fillBoxImage(const std::vector<QRgb>& colours, int height)
{
    const int width = int(colours.size());
    if (width > m_boxImage.width() || height > m_boxImage.height())
        m_boxImage = QImage(std::max(width, m_boxImage.width()),
                            std::max(height, m_boxImage.height()), QImage::Format_ARGB32);
    if (m_boxImage.isNull())
        return m_boxImage;
    const size_t rowBytes = colours.size() * sizeof(QRgb);
    for (int y = 0; y < height; ++y)
        std::memcpy(m_boxImage.scanLine(y), colours.data(), rowBytes);
    return m_boxImage;
}

void CSongCurvePainterBase::beginCurveLayer(bool collect)
{
    m_collecting = collect;
    m_quads.clear();
}

void CSongCurvePainterBase::endCurveLayer(QPainter& p, int x0, int x1, int height)
{
    if (!m_collecting)
        return;
    m_collecting = false;
    if (m_quads.empty() || x1 < x0 || height <= 0)
        return;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The rows the strokes reach (a stroke ends at most 1.5 h from its points).
    double lo = m_quads.front().p0.y();
    double hi = lo;
    double h = 0.0;
    for (const Quad& q : m_quads) {
        lo = std::min({lo, q.p0.y(), q.p1.y()});
        hi = std::max({hi, q.p0.y(), q.p1.y()});
        h = std::max(h, q.h);
    }
    const double reach = 1.5 * h + 2.0;
    const int top = int(std::clamp(std::floor(lo - reach), 0.0, double(height)));
    const int bottom = int(std::clamp(std::ceil(hi + reach), 0.0, double(height)));
    if (bottom <= top)
        return;
    const QRect rect(x0, top, x1 - x0 + 1, bottom - top);
    if (m_quads != m_keptQuads || rect != m_curveRect || dpr != m_curveDpr) {
        const QSize size(int(std::ceil(rect.width() * dpr)), int(std::ceil(rect.height() * dpr)));
        if (m_curveImage.size() != size)
            m_curveImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_curveImage.setDevicePixelRatio(dpr);
        m_curveImage.fill(Qt::transparent);
        QPainter layer(&m_curveImage);
        layer.setRenderHint(QPainter::Antialiasing, true);
        layer.setPen(Qt::NoPen);
        layer.translate(-rect.left(), -rect.top());
        for (const Quad& q : m_quads) {
            layer.setBrush(QColor::fromRgba(q.col));
            drawQuad(layer, q.p0, q.p1, q.h);
        }
        layer.end();
        m_keptQuads.swap(m_quads);
        m_curveRect = rect;
        m_curveDpr = dpr;
    }
    p.drawImage(rect.topLeft(), m_curveImage);
}

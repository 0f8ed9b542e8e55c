#include "foundation/painttools.h"

#include "foundation/numtools.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

QColor blendCol(double f, const QColor& c1, const QColor& c2, int alpha)
{
    f = clampNumber(f, 0.0, 1.0);
    QColor c;
    c.setRgbF((1.0 - f) * c1.redF() + f * c2.redF(), (1.0 - f) * c1.greenF() + f * c2.greenF(),
              (1.0 - f) * c1.blueF() + f * c2.blueF(), 1.0);
    c.setAlpha(alpha);
    return c;
}

QColor blendColAlpha(double f, const QColor& c1, const QColor& c2)
{
    f = clampNumber(f, 0.0, 1.0);
    const double g = 1.0 - f;
    const double a1 = c1.alphaF();
    const double a2 = c2.alphaF();
    const double d = g * a1 + f * a2;
    const double w = d > 0.0 ? (f * a2) / d : f;
    QColor c;
    c.setRgbF((1.0 - w) * c1.redF() + w * c2.redF(), (1.0 - w) * c1.greenF() + w * c2.greenF(),
              (1.0 - w) * c1.blueF() + w * c2.blueF(), std::min(1.0, std::max(0.0, d)));
    return c;
}

void drawLineF(QPainter* painter, double x1, double y1, double x2, double y2)
{
    const QLineF line(x1, y1, x2, y2);
    painter->drawLines(&line, 1);
}

void scaleFontSize(QFont& font, double factor)
{
    if (font.pointSizeF() >= 0.0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, roundToInt(factor * font.pixelSize())));
}

double getTextBaseY(double y, const QFontMetricsF& metrics, int alignment)
{
    if (alignment & Qt::AlignVCenter)
        return y + metrics.height() / 2.0 - metrics.descent() - 1.0;
    if (alignment & Qt::AlignTop)
        return y + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        return y - metrics.descent() - 1.0;
    return y;
}

bool fitFontPixelSize(QFont& font, const QString& text, int width, int maxPixelSize,
                      int minPixelSize)
{
    const int lower = minPixelSize > 0 ? minPixelSize : 1;
    for (int size = std::max(maxPixelSize, lower); size >= lower; size--) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return true;
    }
    return false;
}

QPainterPath getRoundedPath(const QVector<QPointF>& points, double maxRadius, bool closed)
{
    QPainterPath path;
    const int n = points.size();
    if (n < 2)
        return path;

    QVector<QPointF> A(n), B(n);
    for (int i = 0; i < n; i++) {
        if (!closed && (i == 0 || i == n - 1))
            continue; // both stay (0, 0)
        const QPointF& p = points[i];
        const QPointF& prev = points[(i + n - 1) % n];
        const QPointF& next = points[(i + 1) % n];
        QPointF a = (p + prev) * 0.5 - p;
        QPointF b = (p + next) * 0.5 - p;
        double lim = std::fabs(a.x()) + std::fabs(a.y());
        if (maxRadius <= lim)
            lim = maxRadius;
        const double limB = std::fabs(b.x()) + std::fabs(b.y());
        if (limB < lim)
            lim = limB;
        // A negative maxRadius would make the clamp interval empty; treat it as no rounding.
        lim = std::max(0.0, lim);
        a.setX(std::clamp(a.x(), -lim, lim));
        a.setY(std::clamp(a.y(), -lim, lim));
        b.setX(std::clamp(b.x(), -lim, lim));
        b.setY(std::clamp(b.y(), -lim, lim));
        A[i] = a;
        B[i] = b;
    }

    path.moveTo(points[0] + B[0]);
    for (int i = 1; i <= n; i++) {
        const int k = i % n;
        if (i < n || closed)
            path.lineTo(points[k] + A[k]);
        else
            continue;
        const QPointF& a = A[k];
        const QPointF& b = B[k];
        if (std::fabs(a.x()) <= 1e-12 && std::fabs(a.y()) <= 1e-12)
            continue;
        // Where the polyline runs straight on there is no corner to round.
        if (std::fabs(a.x() * b.y() - a.y() * b.x()) <= 1e-12)
            continue;
        double start = 0.0, sweep = 0.0;
        if (a.x() < -std::fabs(a.y())) {
            start = b.y() >= 0 ? 90 : 270;
            sweep = b.y() >= 0 ? -90 : 90;
        } else if (a.x() > std::fabs(a.y())) {
            start = b.y() >= 0 ? 90 : 270;
            sweep = b.y() >= 0 ? 90 : -90;
        } else if (a.y() < -std::fabs(a.x())) {
            start = b.x() >= 0 ? 180 : 0;
            sweep = b.x() >= 0 ? 90 : -90;
        } else if (a.y() > std::fabs(a.x())) {
            start = b.x() >= 0 ? 180 : 0;
            sweep = b.x() >= 0 ? -90 : 90;
        } else {
            continue;
        }
        const double r = std::fabs(a.x()) + std::fabs(a.y());
        const QPointF c = points[k] + a + b;
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

#include "panels/CClefPlacement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The size steps tried while making room.
constexpr double kScaleStep = 0.05;
// The slice of a clef's ink, in staff spaces from its lowest or highest point, whose middle
// is the tail (or head) the mark stands under (or over).
constexpr double kEndSliceSpaces = 0.6;

QPainterPath glyphPath(const QFont& font, ushort glyph)
{
    QPainterPath path;
    path.addText(0.0, 0.0, font, QString(QChar{glyph}));
    return path;
}

// The middle, across, of the glyph's ink near its lowest (below) or highest point.
double endMiddle(const QPainterPath& path, double space, bool below)
{
    const QRectF ink = path.boundingRect();
    const double depth = std::min(kEndSliceSpaces * space, ink.height());
    const QRectF slice(ink.left() - 1.0, below ? ink.bottom() - depth : ink.top(),
                       ink.width() + 2.0, depth);
    QPainterPath cut;
    cut.addRect(slice);
    const QRectF end = path.intersected(cut).boundingRect();
    return end.isEmpty() ? ink.center().x() : end.center().x();
}

QRectF scaledAt(const QRectF& ink, const QPointF& at, double scale)
{
    return QRectF(at.x() + scale * ink.left(), at.y() + scale * ink.top(), scale * ink.width(),
                  scale * ink.height());
}

} // namespace

CClefPlacement::Engraving CClefPlacement::engrave(const CMusicClef& clef, const QFont& musicFont,
                                                  const Header& header)
{
    Engraving e;
    int markPos = 0;
    clef.getDrawInfo(e.clefGlyph, e.clefPos, e.markGlyph, markPos);
    const double s = header.space;
    const QFontMetricsF metrics(musicFont);
    const QPainterPath clefPath = glyphPath(musicFont, e.clefGlyph);
    const QRectF clefInk = clefPath.boundingRect();
    e.clefAt = QPointF(header.clefX - metrics.horizontalAdvance(QChar{e.clefGlyph}) / 2.0,
                       header.middleY - e.clefPos * s / 2.0);
    e.clefBox = scaledAt(clefInk, e.clefAt, 1.0);
    if (s <= 0.0)
        return e;

    const auto inside = [&](const QRectF& box) {
        return box.top() >= header.freeTop && box.bottom() <= header.freeBottom;
    };
    const int steps = int(std::lround((1.0 - kMinScale) / kScaleStep));
    const auto scaleAt = [&](int step) {
        return step == steps ? kMinScale : 1.0 - step * kScaleStep;
    };
    if (e.markGlyph != 0) {
        const bool below = clef.octave < 0;
        const QRectF markInk = glyphPath(musicFont, e.markGlyph).boundingRect();
        const double middle = endMiddle(clefPath, s, below);
        const double staffTop = header.middleY - 2.0 * s;
        const double staffBottom = header.middleY + 2.0 * s;
        for (int step = 0; step <= steps; ++step) {
            const double scale = scaleAt(step);
            const QRectF clefBox = scaledAt(clefInk, e.clefAt, scale);
            const double gap = kGapSpaces * s * scale;
            const QSizeF size(scale * markInk.width(), scale * markInk.height());
            const double left = e.clefAt.x() + scale * middle - size.width() / 2.0;
            const double top = below ? std::max(clefBox.bottom(), staffBottom) + gap
                                     : std::min(clefBox.top(), staffTop) - gap - size.height();
            const QRectF markBox(QPointF(left, top), size);
            if (!inside(markBox) || !inside(clefBox))
                continue;
            e.scale = scale;
            e.clefBox = clefBox;
            e.markShown = true;
            e.markBox = markBox;
            e.markAt = markBox.topLeft() - scale * markInk.topLeft();
            return e;
        }
    }
    // No room for the mark: the clef alone, as large as its rows allow, and at its smallest
    // where they allow none (it then hides the least).
    for (int step = 0; step <= steps; ++step) {
        e.scale = scaleAt(step);
        e.clefBox = scaledAt(clefInk, e.clefAt, e.scale);
        if (inside(e.clefBox))
            break;
    }
    return e;
}

void CClefPlacement::draw(QPainter& painter, const Engraving& engraving)
{
    const auto drawScaled = [&](const QPointF& at, ushort glyph) {
        painter.save();
        painter.translate(at);
        painter.scale(engraving.scale, engraving.scale);
        painter.drawText(QPointF(0.0, 0.0), QString(QChar{glyph}));
        painter.restore();
    };
    drawScaled(engraving.clefAt, engraving.clefGlyph);
    if (engraving.markShown)
        drawScaled(engraving.markAt, engraving.markGlyph);
}

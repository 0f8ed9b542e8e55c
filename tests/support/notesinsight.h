#pragma once

// What a singer must see of the template in a view the practice plane made by itself, judged
// from what a paint of the plane draws (ActionWidget::PaintRecord), not from the view rule:
// every glyph of the score is drawn again here, alone, and its ink found in the picture; a
// note head is the end of its note's ink away from the stem, centred on the note's row, with
// the accidental and the dot of its tone, and the tone's box as the paint drew it. The lyrics
// band, the page-turn icon and the bar-number boxes are taken as the paint placed them.
// - Where the plane's free rows hold the painted heads of the tones in sight with the band
//   whole above the page-turn icon, every head lies in the free rows above the band, the
//   band stands whole above the icon, and no bar-number box covers a head.
// - Where they do not, the heads of the tones around the play cursor (a fifth of the plane's
//   time to either side; the nearest tone in a rest) lie in the free rows and the band does
//   not cover them: it stands whole above the icon where the plane holds it with them, else
//   right under them with what is left.

#include "kernel/CKernel.h"
#include "kernel/musicsymbols.h"
#include "view/ActionWidget.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

namespace notesinsight {

// Pixels of a glyph's picture with less coverage than this are no ink a singer sees cut.
constexpr int kInkAlpha = 32;
// A pixel of rounding either way decides nothing.
constexpr double kSlack = 1.0;
// Rows the rule may keep free between the heads and a band raised under them, and between
// the band and the icon, beyond the icon's margin (the rule's own choice, not judged).
constexpr double kSpacing = 4.0;

// A glyph's ink, drawn alone as the plane draws it: its rectangle in the plane, and for a
// note with a stem the rows of its head.
struct Ink
{
    QRectF whole;
    QRectF head;
};

// The stem direction of a note glyph: 1 up, -1 down, 0 for a glyph without a stem.
inline int stemOf(ushort glyph)
{
    for (int value : {1, 2, 4, 8, 16, 32}) {
        const ushort up = getNoteGlyph(value, 1);
        const ushort down = getNoteGlyph(value, -1);
        if (up == down)
            continue;
        if (glyph == up)
            return 1;
        if (glyph == down)
            return -1;
    }
    return 0;
}

inline Ink inkOf(const ActionWidget::PaintedGlyph& g)
{
    const int px = std::max(1, g.font.pixelSize());
    const int side = 4 * px + 8;
    // The glyph's baseline origin at (2 px, 2 px) of the image plus the position's fraction.
    const QPointF origin(2.0 * px + (g.pos.x() - std::floor(g.pos.x())),
                         2.0 * px + (g.pos.y() - std::floor(g.pos.y())));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.translate(origin.x(), 0.0);
        p.scale(g.squeeze, 1.0);
        p.setFont(g.font);
        p.setPen(Qt::black);
        p.drawText(QPointF(0.0, origin.y()), QString(QChar(g.glyph)));
    }
    std::vector<int> widths(size_t(side), 0);
    int left = side;
    int right = -1;
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < side; ++x)
            if (qAlpha(row[x]) >= kInkAlpha) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0) {
            widths[size_t(y)] = last - first + 1;
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    int top = 0;
    while (top < side && widths[size_t(top)] == 0)
        ++top;
    int bottom = side - 1;
    while (bottom >= 0 && widths[size_t(bottom)] == 0)
        --bottom;
    Ink ink;
    if (bottom < top)
        return ink;
    const QPointF shift(std::floor(g.pos.x()) - 2.0 * px, std::floor(g.pos.y()) - 2.0 * px);
    const auto rows = [&](int a, int b) {
        return QRectF(left + shift.x(), a + shift.y(), right - left + 1, b - a + 1);
    };
    ink.whole = rows(top, bottom);
    ink.head = ink.whole;
    const int stem = stemOf(g.glyph);
    if (stem == 0)
        return ink;
    // The head is the end away from the stem, centred on the note's row (the glyph's
    // baseline): as far under that row as its ink reaches over it, or the other way round.
    // (A flag of an eighth reaches up the stem nearly to the head, as wide as the head.)
    const double baseline = g.pos.y();
    const double reach = stem > 0 ? ink.whole.bottom() - baseline : baseline - ink.whole.top();
    ink.head = QRectF(ink.whole.left(), baseline - reach, ink.whole.width(), 2.0 * reach);
    return ink;
}

// What a full paint of the plane drew, with the glyphs' ink.
struct Painted
{
    // Per target tone whose note or box shows in the plane's columns: the union of its box
    // and its heads with their accidentals and dots.
    std::map<int, QRectF> heads;
    QRectF band;
    QRectF icon;
    std::vector<QRectF> barNumbers;
};

inline Painted paint(ActionWidget& plane)
{
    ActionWidget::PaintRecord record;
    plane.setPaintRecord(&record);
    (void)plane.grab();
    plane.setPaintRecord(nullptr);
    Painted painted;
    painted.band = record.band;
    painted.icon = QRectF(record.icon);
    painted.barNumbers = record.barNumbers;
    const QRectF columns(0.0, -1e9, plane.width(), 2e9);
    const auto unite = [](std::map<int, QRectF>& to, int tone, const QRectF& r) {
        auto it = to.find(tone);
        if (it == to.end())
            to.emplace(tone, r);
        else
            it->second = it->second.united(r);
    };
    for (const auto& [tone, box] : record.toneBoxes)
        if (QRectF(box).intersects(columns)) {
            unite(painted.heads, tone, QRectF(box));
        }
    for (const ActionWidget::PaintedGlyph& g : record.glyphs) {
        if (g.owner < 0)
            continue;
        const Ink ink = inkOf(g);
        if (ink.whole.isEmpty() || !ink.whole.intersects(columns))
            continue;
        unite(painted.heads, g.owner, ink.head);
    }
    return painted;
}

struct Result
{
    QStringList faults;
    // The plane holds the tones in sight and the band: the band must stand whole.
    bool bandWhole = true;
    // The tones whose notes the plane shows, for a picture's caption or a fault.
    int tonesInSight = 0;
};

inline QString rowsText(const QRectF& r)
{
    return QStringLiteral("rows %1..%2").arg(r.top(), 0, 'f', 1).arg(r.bottom(), 0, 'f', 1);
}

// The span of the rectangles' rows; empty when there are none.
inline QRectF spanOf(const std::map<int, QRectF>& rects)
{
    QRectF span;
    for (const auto& entry : rects)
        span = span.isNull() ? entry.second : span.united(entry.second);
    return span;
}

// The faults of what the plane paints in its free rows 0..freeBottom (above the rating bar
// and the range panel), each beginning with where.
inline Result check(ActionWidget& plane, double freeBottom, const QString& where)
{
    Result result;
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    if (doc.getPractMode() != CSongDoc::modeSpec || doc.getSpToneCount() == 0)
        return result;
    const Painted painted = paint(plane);
    result.tonesInSight = int(painted.heads.size());
    const QRectF& band = painted.band;
    const QRectF& icon = painted.icon;
    const QString size = QStringLiteral(" in a plane %1x%2 with free rows 0..%3")
                             .arg(plane.width())
                             .arg(plane.height())
                             .arg(freeBottom);
    // What the band needs under the tones: itself, the icon's margin and the icon.
    const double bandNeed =
        band.isEmpty() ? 0.0 : band.height() + ActionWidget::kLyricsMargin + icon.height();
    const auto bandFaults = [&](const QString& with) {
        QStringList faults;
        if (band.isEmpty())
            return faults;
        if (band.top() < -kSlack
            || band.bottom() + ActionWidget::kLyricsMargin > icon.top() + kSlack
            || icon.bottom() + 1.0 > freeBottom + kSlack)
            faults << where
                          + QStringLiteral(": the lyrics band (%1) does not stand whole above the "
                                           "page-turn icon (%2), %3")
                                .arg(rowsText(band), rowsText(icon), with)
                          + size;
        return faults;
    };
    const auto covered = [](const QRectF& a, const QRectF& b) {
        const QRectF both = a.intersected(b);
        return both.width() > kSlack && both.height() > kSlack;
    };
    const auto headFaults = [&](int tone, const QRectF& head, const QString& what) {
        QStringList faults;
        const QString name =
            QStringLiteral("%1 of tone %2 (%3)").arg(what).arg(tone).arg(rowsText(head));
        if (head.top() < -kSlack)
            faults << where + QStringLiteral(": the %1 is cut by the plane's top").arg(name) + size;
        if (head.bottom() > freeBottom + kSlack)
            faults << where
                          + QStringLiteral(": the %1 is cut at the plane's free rows' bottom")
                                .arg(name)
                          + size;
        if (!band.isEmpty() && covered(head, band))
            faults << where
                          + QStringLiteral(": the lyrics band (%1) covers the %2")
                                .arg(rowsText(band), name)
                          + size;
        return faults;
    };

    const QRectF heads = spanOf(painted.heads);
    if (!heads.isNull() && heads.height() + bandNeed + kSpacing <= freeBottom) {
        for (const auto& [tone, head] : painted.heads)
            result.faults << headFaults(tone, head, QStringLiteral("note head"));
        for (const QRectF& box : painted.barNumbers)
            for (const auto& [tone, head] : painted.heads)
                if (covered(box, head))
                    result.faults << where
                                         + QStringLiteral(": a bar-number box (%1) covers the note "
                                                          "head of tone %2 (%3)")
                                               .arg(rowsText(box))
                                               .arg(tone)
                                               .arg(rowsText(head));
        result.faults << bandFaults(QStringLiteral("with the tones in sight"));
        return result;
    }

    // The tones around the play cursor (kept in the visible time range) as the view rule
    // names them, or the nearest tone in a rest.
    const std::vector<double>& starts = doc.getSpToneStarts();
    const std::vector<double>& ends = doc.getSpToneEnds();
    const double t0 = plane.xToTime(0.0);
    const double t1 = plane.xToTime(plane.width());
    const double cursor = std::clamp(g_pKernel->getPlayCursorPos(), t0, t1);
    const double reach = ActionWidget::kCursorTonesReachF * (t1 - t0);
    std::vector<int> around;
    int nearest = -1;
    double distance = DBL_MAX;
    for (int i = 0; i < doc.getSpToneCount(); ++i) {
        const double d = std::max({starts[size_t(i)] - cursor, cursor - ends[size_t(i)], 0.0});
        if (d < reach)
            around.push_back(i);
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    if (around.empty())
        around.push_back(nearest);
    std::map<int, QRectF> cursorHeads;
    for (int tone : around)
        if (const auto at = painted.heads.find(tone); at != painted.heads.end())
            cursorHeads.insert(*at);
    if (cursorHeads.empty()) {
        // Their notes lie beyond the plane's columns: only the band can be judged.
        result.bandWhole = bandNeed <= freeBottom;
        if (result.bandWhole)
            result.faults << bandFaults(QStringLiteral("with no note in sight"));
        return result;
    }
    const QString at =
        QStringLiteral("note head around the play cursor (%1 s)").arg(cursor, 0, 'f', 2);
    for (const auto& [tone, head] : cursorHeads)
        result.faults << headFaults(tone, head, at);
    const QRectF span = spanOf(cursorHeads);
    result.bandWhole = span.height() + bandNeed + kSpacing <= freeBottom;
    if (result.bandWhole)
        result.faults << bandFaults(QStringLiteral("with the tones around the play cursor"));
    else if (!band.isEmpty() && band.top() > span.bottom() + kSpacing + kSlack)
        result.faults << where
                             + QStringLiteral(": the lyrics band (%1) leaves rows unused under the "
                                              "note heads around the play cursor (%2)")
                                   .arg(rowsText(band), rowsText(span))
                             + size;
    return result;
}

} // namespace notesinsight

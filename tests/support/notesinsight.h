#pragma once

// What a singer must see of the template in a view the practice plane made by itself, as
// the plane draws it: the rows of every target tone (its key stripe and, where the score
// shows, its note heads at their staff positions) in the visible time range, and the
// lyrics band under them.
// - Where the plane's free rows hold the tones in sight together with the band whole
//   above the page-turn icon, the tones lie between the plane's top and the band's top and
//   the band must stand whole (bandWhole); where they hold the bar numbers' rows above
//   that too, the tones lie under the bar numbers.
// - Where they do not, the tone sounding at the play cursor (the nearest one in a rest)
//   lies in the free rows, so that the plane never shows emptiness with the notes beyond
//   an edge; a band that is not whole is left so only where the tones in sight reach up
//   to the plane's top (the band got what the tones left), or, with none in sight, where
//   the plane cannot hold the coming tone with the band.

#include "kernel/CKernel.h"
#include "view/ActionWidget.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace notesinsight {

struct ToneRows
{
    int tone = -1;
    int pitch = 0;
    double top = 0.0;
    double bottom = 0.0;
};

// The rows of a target tone in the plane.
inline ToneRows toneRows(const ActionWidget& plane, int tone)
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    ToneRows rows;
    rows.tone = tone;
    rows.pitch = doc.getSpTonePitches()[size_t(tone)];
    rows.top = plane.pitchToY(rows.pitch + 0.5);
    rows.bottom = plane.pitchToY(rows.pitch - 0.5);
    const std::vector<CMusicChord>& chords = doc.getPractChords();
    if (!doc.getDisplaySett(doc.getPractMode()).score || chords.empty())
        return rows;
    // The heads are a staff space high about their staff position.
    const double half = (plane.staffPosToY(0) - plane.staffPosToY(2)) / 2.0;
    const int first = doc.getSpToneFirstChords()[size_t(tone)];
    const int last = std::min(doc.getSpToneLastChords()[size_t(tone)], int(chords.size()) - 1);
    for (int c = std::max(first, 0); c <= last; ++c) {
        const CMusicChord& chord = chords[size_t(c)];
        if (chord.isRest())
            continue;
        const double y =
            plane.staffPosToY(doc.getNoteSett().clef.getLinePos(chord.notes.front().step));
        rows.top = std::min(rows.top, y - half);
        rows.bottom = std::max(rows.bottom, y + half);
    }
    return rows;
}

struct Result
{
    QStringList faults;
    // The plane holds the tones in sight and the band: the band must stand whole.
    bool bandWhole = true;
    // The tones in sight, for a picture's caption or a fault.
    int tonesInSight = 0;
};

inline QString rowsText(const ToneRows& r)
{
    return QStringLiteral("tone %1 (pitch %2) at rows %3..%4")
        .arg(r.tone)
        .arg(r.pitch)
        .arg(r.top, 0, 'f', 1)
        .arg(r.bottom, 0, 'f', 1);
}

// The faults of the tones in the plane's free rows 0..freeBottom (above the rating bar and
// the range panel), each beginning with where.
inline Result check(const ActionWidget& plane, double freeBottom, const QString& where)
{
    Result result;
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    if (doc.getPractMode() != CSongDoc::modeSpec || doc.getSpToneCount() == 0)
        return result;
    const std::vector<double>& starts = doc.getSpToneStarts();
    const std::vector<double>& ends = doc.getSpToneEnds();
    const double t0 = plane.xToTime(0.0);
    const double t1 = plane.xToTime(plane.width());
    std::vector<ToneRows> inSight;
    for (int i = 0; i < doc.getSpToneCount(); ++i)
        if (starts[size_t(i)] < t1 && ends[size_t(i)] > t0)
            inSight.push_back(toneRows(plane, i));
    result.tonesInSight = int(inSight.size());
    const QRectF band = plane.lyricsBandRect();
    const QRectF icon(plane.pageTurnIconRect());
    double highest = DBL_MAX;
    for (const ToneRows& r : inSight)
        highest = std::min(highest, r.top);
    const QString size = QStringLiteral(" in a plane %1x%2 with free rows 0..%3")
                             .arg(plane.width())
                             .arg(plane.height())
                             .arg(freeBottom);

    // What the tones in sight and the band under them need, from the top tone's top row
    // down to the page-turn icon's top at the free rows' bottom.
    const double iconBelow = band.isEmpty() ? 0.0 : ActionWidget::kLyricsMargin + icon.height();
    const double lowestNeeded = band.isEmpty() ? 0.0 : band.bottom();
    double need = 0.0;
    for (const ToneRows& r : inSight)
        need = std::max(need, std::max(r.bottom, lowestNeeded) - highest + iconBelow);
    // A pixel of rounding either way decides nothing.
    if (!inSight.empty() && need <= freeBottom - 1.0) {
        const double floor = band.isEmpty() ? freeBottom : band.top();
        // Where the plane holds them under the bar numbers as well, no box covers a head.
        // The plane keeps room for a little more than the heads' half staff space (their
        // ink): a fifth of a staff space more decides nothing.
        const double barRows = plane.barNumberRows();
        const double inkSlack = 0.2 * std::abs(plane.staffPosToY(0) - plane.staffPosToY(2));
        const double ceiling = need + barRows + inkSlack <= freeBottom - 1.0 ? barRows : 0.0;
        for (const ToneRows& r : inSight)
            if (r.top < ceiling - 0.5 || r.bottom > floor + 0.5)
                result.faults << where
                                     + QStringLiteral(": the %1 is out of the rows %2..%3 "
                                                      "between the bar numbers and the lyrics "
                                                      "band")
                                           .arg(rowsText(r))
                                           .arg(ceiling)
                                           .arg(floor)
                                     + size;
        return result;
    }

    // The tone at the play cursor (kept in the visible time range), or the nearest.
    const double cursor = std::clamp(g_pKernel->getPlayCursorPos(), t0, t1);
    int nearest = -1;
    double distance = DBL_MAX;
    for (int i = 0; i < doc.getSpToneCount(); ++i) {
        const double d = std::max({starts[size_t(i)] - cursor, cursor - ends[size_t(i)], 0.0});
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    const ToneRows at = toneRows(plane, nearest);
    if (at.top < -0.5 || at.bottom > freeBottom + 0.5)
        result.faults << where
                             + QStringLiteral(": the %1 at the play cursor (%2 s) is out of sight")
                                   .arg(rowsText(at))
                                   .arg(cursor, 0, 'f', 2)
                             + size;
    // The band may give way only to tones standing at the plane's top, or, in a rest, to
    // the coming tone where the plane cannot hold it with the band.
    if (inSight.empty())
        result.bandWhole =
            !band.isEmpty()
            && std::max(at.bottom, band.bottom()) - at.top + iconBelow <= freeBottom - 1.0;
    else
        result.bandWhole = highest > freeBottom / 4.0;
    return result;
}

} // namespace notesinsight

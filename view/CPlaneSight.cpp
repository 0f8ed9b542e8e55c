#include "view/CPlaneSight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A hundredth of a pixel of rounding is no step out of sight.
constexpr double kSlackPixels = 0.01;
// Rows kept free between a bar-number box and the lyrics band.
constexpr double kBarNumberGap = 2.0;

// The row of the band's top when it stands just above the page-turn icon.
double dockRow(const CPlaneSight::Scene& s)
{
    return std::max(0.0, s.planeRows) - s.iconHeight - CPlaneSight::kBandMargin - s.bandHeight;
}

// The rows from the plane's top that tones may take: above the band raised under them.
double toneRows(const CPlaneSight::Scene& s)
{
    return s.band ? dockRow(s) - CPlaneSight::kBandGap : std::max(0.0, s.planeRows);
}

// The starts [lo, hi] that show the pitches top..bottom within the tone rows, skipRows
// below the plane's top; false where there are none.
bool fitRange(const CPlaneSight::Scene& s, double top, double bottom, double skipRows, double& lo,
              double& hi)
{
    lo = top + std::max(0.0, skipRows) / s.zoom;
    hi = bottom + toneRows(s) / s.zoom;
    if (lo > hi + kSlackPixels / s.zoom)
        return false;
    hi = std::max(lo, hi);
    return true;
}

} // namespace

double CPlaneSight::bandRow(const Scene& s)
{
    const double hang = s.zoom * (s.start - s.bandTop);
    double row = dockRow(s);
    if (s.cursorTonesInSight.valid)
        row = std::max(row, s.zoom * (s.start - s.cursorTonesInSight.bottom) + kBandGap);
    return std::min(hang, row);
}

double CPlaneSight::windowStart(const Scene& s)
{
    if (!(s.zoom > 0.0) || !std::isfinite(s.zoom) || !std::isfinite(s.start))
        return s.start;
    double lo = 0.0;
    double hi = 0.0;
    const double numbers = std::isfinite(s.topRows) ? std::max(0.0, s.topRows) : 0.0;
    const bool header =
        s.headerRows > 0.0 && std::isfinite(s.headerRows) && std::isfinite(s.staffTop);
    const double strip = header ? std::max(numbers, s.headerRows) : 0.0;
    // All tones in sight with their stems, then with their heads: with the staff under the
    // header's strip, else clear of the bar numbers, where the plane holds that too.
    if (s.tones.valid) {
        const Extent& t = s.tones;
        if ((header
             && (fitRange(s, std::max(t.stemTop, s.staffTop), t.stemBottom, strip, lo, hi)
                 || fitRange(s, std::max(t.top, s.staffTop), t.bottom, strip, lo, hi)))
            || fitRange(s, t.stemTop, t.stemBottom, numbers, lo, hi)
            || fitRange(s, t.stemTop, t.stemBottom, 0.0, lo, hi)
            || fitRange(s, t.top, t.bottom, numbers, lo, hi)
            || fitRange(s, t.top, t.bottom, 0.0, lo, hi))
            return std::clamp(s.start, lo, hi);
    }
    // The cursor's tones with the band under them, with the staff under the header's strip
    // where the plane holds that too; the other tones in sight as far as they go, centred
    // about the middle of the tone rows, but under the strip where they allow that (the
    // header shows the note at the cursor as it moves on through them).
    if (const Extent& c = s.cursorTones; c.valid && fitRange(s, c.top, c.bottom, 0.0, lo, hi)) {
        if (double underLo = 0.0, underHi = 0.0;
            header && fitRange(s, std::max(c.top, s.staffTop), c.bottom, strip, underLo, underHi)) {
            lo = underLo;
            hi = underHi;
        }
        const Extent& t = s.tones.valid ? s.tones : c;
        double start = (t.top + t.bottom) / 2.0 + toneRows(s) / (2.0 * s.zoom);
        if (header)
            start = std::max(start, t.top + strip / s.zoom);
        return std::clamp(start, lo, hi);
    }
    const Extent& tones = s.cursorTones.valid ? s.cursorTones : s.tones;
    if (tones.valid) {
        const double bottomStart = tones.bottom + std::max(0.0, s.planeRows) / s.zoom;
        // At the plane's top they leave the most rows to the band under them; taller than
        // the plane they fill it.
        if (tones.top <= bottomStart)
            return tones.top;
        return std::clamp(s.start, bottomStart, tones.top);
    }
    // The band alone hangs in the plane, or stands at its top where the plane is lower.
    if (s.band)
        return dockRow(s) >= 0.0 ? std::max(s.start, s.bandTop) : s.bandTop;
    return s.start;
}

bool CPlaneSight::isInSight(const Scene& scene)
{
    return std::abs(windowStart(scene) - scene.start) * scene.zoom <= kSlackPixels;
}

double CPlaneSight::barNumberTop(double preferredTop, double boxHeight, Rows band, Rows tones,
                                 double planeBottom)
{
    const auto clear = [boxHeight](double top, const Rows& rows) {
        return rows.bottom <= rows.top || top + boxHeight + kBarNumberGap <= rows.top
               || top >= rows.bottom + kBarNumberGap;
    };
    const auto inPlane = [boxHeight, planeBottom](double top) {
        return top >= 0.0 && top + boxHeight <= planeBottom;
    };
    if (clear(preferredTop, band) && clear(preferredTop, tones))
        return preferredTop;
    const double above = band.top - kBarNumberGap - boxHeight;
    for (const double top : {above, band.bottom + kBarNumberGap, tones.bottom + kBarNumberGap})
        if (inPlane(top) && clear(top, band) && clear(top, tones))
            return top;
    if (clear(preferredTop, band))
        return preferredTop;
    if (above >= 0.0)
        return above;
    return band.bottom + kBarNumberGap;
}

#include "view/CPlaneSight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A hundredth of a pixel of rounding is no step out of sight.
constexpr double kSlackPixels = 0.01;
// Rows kept free between a bar-number box and the lyrics band.
constexpr double kBarNumberGap = 2.0;

// The starts [lo, hi] that show the tones (when valid) and the whole band (when shown)
// above the icon; false where there are none.
bool fitRange(const CPlaneSight::Scene& s, const CPlaneSight::Extent& tones, double& lo, double& hi)
{
    const double rows = std::max(0.0, s.planeRows);
    lo = -std::numeric_limits<double>::infinity();
    hi = std::numeric_limits<double>::infinity();
    if (tones.valid) {
        lo = tones.top;
        hi = tones.bottom + rows / s.zoom;
    }
    if (s.band) {
        const double need = s.bandHeight + CPlaneSight::kBandMargin + s.iconHeight;
        lo = std::max(lo, s.bandTop);
        hi = std::min(hi, s.bandTop + (rows - need) / s.zoom);
    }
    if (lo > hi + kSlackPixels / s.zoom)
        return false;
    hi = std::max(lo, hi);
    return std::isfinite(lo) || std::isfinite(hi);
}

// The tones reaching topRows higher: kept under the bar numbers.
CPlaneSight::Extent underBarNumbers(const CPlaneSight::Scene& s, CPlaneSight::Extent tones)
{
    if (s.topRows > 0.0 && std::isfinite(s.topRows))
        tones.top += s.topRows / s.zoom;
    return tones;
}

} // namespace

double CPlaneSight::windowStart(const Scene& s)
{
    if (!(s.zoom > 0.0) || !std::isfinite(s.zoom) || !std::isfinite(s.start))
        return s.start;
    double lo = 0.0;
    double hi = 0.0;
    // All tones in sight, a bar number over one of them, go before fewer tones clear of it.
    if (s.tones.valid
        && (fitRange(s, underBarNumbers(s, s.tones), lo, hi) || fitRange(s, s.tones, lo, hi)))
        return std::clamp(s.start, lo, hi);
    // The band at its lowest leaves the most rows above it to the other tones in sight (and
    // keeps them under the bar numbers where the plane holds that).
    if (s.cursorTones.valid && fitRange(s, s.cursorTones, lo, hi))
        return hi;
    const Extent& tones = s.cursorTones.valid ? s.cursorTones : s.tones;
    if (tones.valid) {
        const double bottomStart = tones.bottom + std::max(0.0, s.planeRows) / s.zoom;
        // At the plane's top they leave the most rows to the band under them; taller than
        // the plane they fill it.
        if (tones.top <= bottomStart)
            return tones.top;
        return std::clamp(s.start, bottomStart, tones.top);
    }
    if (s.band)
        return fitRange(s, Extent(), lo, hi) ? std::clamp(s.start, lo, hi) : s.bandTop;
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

#pragma once

// Where the practice plane's pitch window stands in the views the program makes by itself,
// kept free of widgets so that the decision can be checked on its own: the target tones
// and the lyrics band hanging under them are placed by one rule.
//
// Pitches grow upwards; a window starting at pitch x1 (its top row) with zoom pixels per
// semitone shows pitch p at row zoom * (x1 - p).

class CPlaneSight
{
public:
    // Pixels kept free between the lyrics band and the page-turn icon under it.
    static constexpr double kBandMargin = 6.0;

    // The pitches a group of tones covers, note heads included: top >= bottom when valid.
    struct Extent
    {
        bool valid = false;
        double top = 0.0;
        double bottom = 0.0;
    };

    struct Scene
    {
        // Pixels per semitone (> 0) and the window's current start.
        double zoom = 1.0;
        double start = 0.0;
        // The plane's free rows from its top: above the practice-range panel and the rating
        // bar while they show.
        double planeRows = 0.0;
        // The tones in the visible time range, and those around the play cursor (a part of
        // them, or the nearest tone where none is in sight).
        Extent tones;
        Extent cursorTones;
        // The lyrics band (when shown): the pitch of its top, its height, and the height of
        // the page-turn icon at the plane's bottom that it stays above (with kBandMargin).
        bool band = false;
        double bandTop = 0.0;
        double bandHeight = 0.0;
        double iconHeight = 0.0;
        // The rows at the plane's top that the bar-number boxes take: the tones in sight
        // stand below them where the plane holds that with the band.
        double topRows = 0.0;
    };

    // The window's start that moves the least from scene.start and shows:
    // - the visible tones with the whole band under them (above the page-turn icon), where
    //   the plane holds both, below the bar numbers (topRows) where it holds them too;
    // - else the tones around the cursor with the whole band, where it holds those, the
    //   band as low as it may stand so that the most of the other tones show above it;
    // - else the tones around the cursor at the plane's top, the band as much as is left;
    // - where not even they fit, a plane filled by them (none of their rows beyond both
    //   edges with empty plane between).
    // Without tones the band alone stands whole (its top at the plane's top where the plane
    // is lower than it); with neither, the start stays.
    static double windowStart(const Scene& scene);

    // Whether the window start shows what windowStart asks for (a hundredth of a pixel of
    // rounding is no step out of sight).
    static bool isInSight(const Scene& scene);

    // Rows of the plane, from top to bottom; empty where bottom <= top.
    struct Rows
    {
        double top = 0.0;
        double bottom = 0.0;
    };

    // The top row of a bar-number box boxHeight high: preferredTop where that leaves the
    // lyrics band and the tones under the box (their heads included) free, else the first
    // of just above the band, just below it and just below those tones that leaves both free
    // within the plane's rows 0..planeBottom. Where none does, the band alone is kept free:
    // preferredTop, else above the band where the box fits between the plane's top and the
    // band, else below it.
    static double barNumberTop(double preferredTop, double boxHeight, Rows band, Rows tones,
                               double planeBottom);
};

#pragma once

// Where the practice plane's pitch window stands in the views the program makes by itself,
// and where the lyrics band stands in the plane, kept free of widgets so that the decisions
// can be checked on their own: the target tones and the lyrics band under them are placed
// by one rule.
//
// Pitches grow upwards; a window starting at pitch x1 (its top row) with zoom pixels per
// semitone shows pitch p at row zoom * (x1 - p).

class CPlaneSight
{
public:
    // Pixels kept free between the lyrics band and the page-turn icon under it.
    static constexpr double kBandMargin = 6.0;
    // Pixels kept free between the lowest note head and a band raised under it.
    static constexpr double kBandGap = 3.0;

    // The pitches a group of tones covers as the plane paints them: top >= bottom when
    // valid. top and bottom hold the tone boxes and the note heads with their accidentals
    // and dots; stemTop and stemBottom (never inside those) the stems and flags too.
    struct Extent
    {
        bool valid = false;
        double top = 0.0;
        double bottom = 0.0;
        double stemTop = 0.0;
        double stemBottom = 0.0;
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
        // them, or the nearest tone where none is in sight), of which cursorTonesInSight
        // meet the visible time range.
        Extent tones;
        Extent cursorTones;
        Extent cursorTonesInSight;
        // The lyrics band (when shown): the pitch it hangs from at its lowest, its height,
        // and the height of the page-turn icon at the plane's bottom that it stays above
        // (with kBandMargin).
        bool band = false;
        double bandTop = 0.0;
        double bandHeight = 0.0;
        double iconHeight = 0.0;
        // The rows at the plane's top that the bar-number boxes take: the tones in sight
        // stand below them where the plane holds that with the band.
        double topRows = 0.0;
        // The rows at the top of the staff header beside the plane that its control strip
        // takes (0: none): the tones in sight and the staff's top line (staffTop, a pitch)
        // stand below them where the plane holds that, so that the strip covers neither.
        double headerRows = 0.0;
        double staffTop = 0.0;
    };

    // The row of the lyrics band's top for the scene's start: it hangs from bandTop; where
    // that lies too low to stand whole above the page-turn icon, it rises to just above the
    // icon, but never onto the note heads of the tones around the cursor in sight (kBandGap
    // under them), which it leaves whole where the plane is too low for both.
    static double bandRow(const Scene& scene);

    // The window's start that moves the least from scene.start and shows, with the band
    // placed by bandRow:
    // - the visible tones whole with the band under them, their stems too where the plane
    //   holds those, below the staff header's strip (headerRows, with the staff) where it
    //   holds that, else below the bar numbers (topRows) where it holds them;
    // - else the tones around the cursor with the band under them (and the staff under the
    //   header's strip where the plane holds that too), the visible tones centred about
    //   them as far as they allow, but under the header's strip where they allow that;
    // - else the tones around the cursor at the plane's top, the band under them getting
    //   what is left;
    // - where not even they fit, a plane filled by them (none of their rows beyond both
    //   edges with empty plane between).
    // Without tones the band alone stands whole (its top at the plane's top where the
    // plane is lower than it); with neither, the start stays.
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

#pragma once

#include "kernel/CMusicClef.h"

#include <QPointF>
#include <QRectF>

class QFont;
class QPainter;

// How a staff header engraves its clef and the clef's octave mark ("8"), decided apart
// from any widget so that every clef and octave choice can be checked on its own. The
// staff-header column and the notation dialog's small staff both draw through it.
//
// The mark stands as printed music has it: centred under the clef's tail (an octave
// lower) or over its head (an octave higher), a fixed small gap from the clef and never
// over the staff lines. A header that shows only some rows (the column beside the
// practice plane shows the plane's pitch rows, and its control strip covers some of them)
// makes room for clef and mark by drawing both smaller, about the clef's own line; where
// even the smallest clef leaves no room for the mark, the mark is left out rather than
// drawn over the clef, the staff or the controls, and the clef is drawn as large as the
// free rows allow (at its smallest where they allow none).
class CClefPlacement
{
public:
    // The gap between clef and mark, and between staff and mark, in staff spaces.
    static constexpr double kGapSpaces = 0.25;
    // Clef and mark are drawn down to this share of their size to make room.
    static constexpr double kMinScale = 0.6;

    // The header, in its pixels (y downwards).
    struct Header
    {
        double clefX = 0.0;   // the clef's centre line
        double space = 0.0;   // the staff space
        double middleY = 0.0; // the row of the staff's middle line
        double freeTop = 0.0; // the rows the marks may use
        double freeBottom = 0.0;
    };

    // Where clef and mark go. Each is drawn by placing its glyph's text origin at its
    // point and scaling the painter by `scale` there.
    struct Engraving
    {
        ushort clefGlyph = 0;
        int clefPos = 0;      // the clef's staff position (0 the middle line, one per step)
        ushort markGlyph = 0; // 0: the clef has no octave mark
        double scale = 1.0;
        QPointF clefAt;
        QRectF clefBox; // the clef's ink
        bool markShown = false;
        QPointF markAt;
        QRectF markBox; // the mark's ink; empty when not shown
    };

    // The engraving of a clef in the notation font sized for the header's staff space.
    static Engraving engrave(const CMusicClef& clef, const QFont& musicFont, const Header& header);
    // Draws clef and shown mark with the painter's font (the notation font of engrave) and
    // pen.
    static void draw(QPainter& painter, const Engraving& engraving);
};

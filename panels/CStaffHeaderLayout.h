#pragma once

#include "kernel/CMusicClef.h"
#include "panels/CClefPlacement.h"

#include <QRectF>

#include <vector>

class QFont;

// Where the staff header's control strip goes and how large the clef is drawn, decided
// apart from the widget so that every height, font and staff position can be checked on
// its own. The strip lies over the column, so it must leave the clef, its octave mark, the
// staff and the current note in sight. Where the room is short, it gives way in this
// order, the first that leaves everything free winning:
//   1. the strip at the bottom, tallest form first, the clef at its full size;
//   2. the strip at the top (above the staff), tallest form first, the clef at full size;
//   3. where there is room beside the column (the expanded strip over the practice plane),
//      the strip there in its tallest form that the column's height holds, level with the
//      column's bottom, and the clef with the whole column to itself;
//   4. 1 and 2 again with the clef drawn smaller (CClefPlacement's smaller sizes).
// Where nothing leaves everything free (the staff itself fills the column and there is no
// room beside it), the shortest form stays at the bottom and the clef is placed above it
// as far as it goes.
class CStaffHeaderLayout
{
public:
    struct Input
    {
        double width = 0.0; // the column
        double height = 0.0;
        // The staff header's geometry; its freeTop and freeBottom are decided here.
        CClefPlacement::Header header;
        // What must stay in sight besides the clef and its mark: the staff lines and the
        // current note with its ledger lines (y downwards); empty when there is no staff.
        double inkTop = 0.0;
        double inkBottom = 0.0;
        // The heights of the strip's forms, tallest first (the rows the strip may show,
        // fewer in each following form); at least one.
        std::vector<double> stripHeights;
        // The free width to the right of the column where the strip may open beside it;
        // narrower than the column: it may not.
        double besideRoom = 0.0;
    };

    struct Layout
    {
        int form = 0;        // index into Input::stripHeights
        bool atTop = false;  // the strip lies at the column's top edge
        bool beside = false; // the strip lies to the right of the column, outside it
        QRectF strip;        // the strip's rectangle in the column's coordinates
        CClefPlacement::Engraving clef;
        bool clear = false; // the strip covers nothing of the clef, its mark, staff or note
    };

    static Layout place(const CMusicClef& clef, const QFont& musicFont, const Input& input);
    // Whether a strip rectangle leaves the engraving and the ink band free.
    static bool leavesFree(const QRectF& strip, const CClefPlacement::Engraving& clef,
                           double inkTop, double inkBottom);

private:
    // The strip beside the column (step 3).
    static Layout besideColumn(const CMusicClef& clef, const QFont& musicFont, const Input& input);
};

#pragma once

#include "kernel/CMusicClef.h"
#include "panels/CClefPlacement.h"

#include <QRectF>

#include <vector>

class QFont;

// Where the staff header's control strip goes and how large the clef is drawn, decided
// apart from the widget so that every height, font and staff position can be checked on
// its own. The strip lies over the column, so it must leave what is in sight of the clef,
// its octave mark, the staff and the current note uncovered. Where the room is short, it
// gives way in this order, the first that leaves everything in sight free winning:
//   1. the clef at its full size where the staff puts it, with its mark: the strip at the
//      bottom, tallest form first, then at the top. Where the staff reaches past an edge of
//      the column, clef and mark are cut by that edge and the strip takes the other side;
//   2. where there is room beside the column (the expanded strip over the practice plane),
//      the strip there in its tallest form that the column's height holds, level with the
//      column's bottom, and the clef at its full size with the whole column to itself;
//   3. the clef drawn smaller with its mark between the strip and the column's other edge
//      (CClefPlacement's smaller sizes), the largest size that any place of the strip
//      allows.
// Where nothing leaves everything free (the staff itself fills the column and there is no
// room beside it), the place that covers the least is taken: never the clef where another
// place leaves it free, then not its mark, then not the staff and the note, and the
// shorter form.
class CStaffHeaderLayout
{
public:
    // Ink that reaches less than this into the strip counts as free: an antialiased edge,
    // not something a singer sees covered.
    static constexpr double kTouchPixels = 0.5;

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
        // The strip covers nothing of the clef, its mark, staff or note that is in sight,
        // and the mark is drawn where the clef has one.
        bool clear = false;
    };

    static Layout place(const CMusicClef& clef, const QFont& musicFont, const Input& input);
    // Whether a strip rectangle leaves the engraving and the ink band free.
    static bool leavesFree(const QRectF& strip, const CClefPlacement::Engraving& clef,
                           double inkTop, double inkBottom);

private:
    // The strip beside the column (step 2), the clef at its full size.
    static Layout besideColumn(const Input& input, const CClefPlacement::Engraving& full);
};

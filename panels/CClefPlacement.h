#pragma once

#include "kernel/CMusicClef.h"

// Where a staff header draws its clef and the clef's octave mark, kept free of painting so
// that every clef and octave choice can be checked on its own. The staff-header column and
// the notation dialog's small staff both draw from it.
//
// The mark ("8") stands below the clef for an octave lower and above it for an octave
// higher, at the place CMusicClef::getDrawInfo gives. A header that shows only part of the
// staff's surroundings (the column beside the practice plane shows the plane's pitch rows,
// and its control strip covers the bottom) would leave the mark out and the clef would
// read an octave off: there the mark moves towards the staff until its ink lies in the
// rows shown, and is drawn on a patch of its own over whatever it then covers.
class CClefPlacement
{
public:
    // Staff positions as in CMusicClef: 0 the middle line, one per diatonic step, upwards.
    struct Marks
    {
        ushort clefGlyph = 0;
        int clefPos = 0;
        ushort octGlyph = 0; // 0: no octave mark
        double octPos = 0.0; // the mark's baseline
        bool octMoved = false;
    };

    // The marks of a clef for a header that shows the staff positions lowPos..highPos;
    // the mark's ink reaches from inkLow to inkHigh positions about its baseline.
    static Marks place(const CMusicClef& clef, double lowPos, double highPos, double inkLow,
                       double inkHigh);
    // The marks where everything around the staff is shown.
    static Marks place(const CMusicClef& clef);
};

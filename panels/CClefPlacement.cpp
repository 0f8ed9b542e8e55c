#include "panels/CClefPlacement.h"

#include <limits>

CClefPlacement::Marks CClefPlacement::place(const CMusicClef& clef, double lowPos, double highPos,
                                            double inkLow, double inkHigh)
{
    Marks m;
    int octPos = 0;
    clef.getDrawInfo(m.clefGlyph, m.clefPos, m.octGlyph, octPos);
    m.octPos = octPos;
    if (m.octGlyph == 0)
        return m;
    if (clef.octave < 0 && m.octPos + inkLow < lowPos) {
        m.octPos = lowPos - inkLow;
        m.octMoved = true;
    } else if (clef.octave > 0 && m.octPos + inkHigh > highPos) {
        m.octPos = highPos - inkHigh;
        m.octMoved = true;
    }
    return m;
}

CClefPlacement::Marks CClefPlacement::place(const CMusicClef& clef)
{
    const double far = std::numeric_limits<double>::infinity();
    return place(clef, -far, far, 0.0, 0.0);
}

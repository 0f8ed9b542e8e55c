#include "kernel/CClavSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

#include <cmath>

double volPercentToFactor(int percent)
{
    return percent > 0 ? std::pow(percent * 0.01, 2.5) : 0.0;
}

double volPercentToFactorSoft(int percent)
{
    return percent > 0 ? std::pow(percent * 0.01, 1.5) : 0.0;
}

int getStdInstrIndex(int program)
{
    if (program == 0)
        return 0;
    if (program == 73)
        return 1;
    return -1;
}

bool CClavSettings::operator==(const CClavSettings& o) const
{
    return vol == o.vol && instr == o.instr && instrAlt == o.instrAlt && cMarker == o.cMarker
           && octSep == o.octSep;
}

void CClavSettings::sanitize()
{
    const CClavSettings def;
    vol = inRangeOr(vol, 0, 200, def.vol);
    instr = inRangeOr(instr, 0, 127, def.instr);
    instrAlt = inRangeOr(instrAlt, 0, 127, def.instrAlt);
}

void CClavSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CClavSettings();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &vol);
    serInt32(ar, &instr);
    serInt32(ar, &instrAlt);
    serBool8(ar, &cMarker);
    serBool8(ar, &octSep);
    if (ar.isLoading() && getStdInstrIndex(instr) < 0)
        instrAlt = instr;
}

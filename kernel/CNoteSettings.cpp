#include "kernel/CNoteSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

void CNoteSettings::resetBarShift()
{
    barShiftNum = 0;
    barShiftDen = 4;
}

void CNoteSettings::resetQuant()
{
    quant.raster = 16;
    quant.minRest = 8;
    quant.triplets = true;
    quant.chordLimitMs = 0;
}

CRational CNoteSettings::getFirstBarPos() const
{
    return modPositive(-getBarShift(), time.getLength());
}

bool CNoteSettings::operator==(const CNoteSettings& o) const
{
    return time == o.time && barShiftNum == o.barShiftNum && barShiftDen == o.barShiftDen
           && key == o.key && alt == o.alt && clef == o.clef && transp == o.transp
           && quant == o.quant && realTime == o.realTime;
}

void CNoteSettings::sanitize()
{
    if (!time.isValid())
        time = CMusicTime();
    if (!(barShiftNum >= -1000 && barShiftNum <= 1000 && CMusicTime(1, barShiftDen).isValid()))
        resetBarShift();
    transp = inRangeOr(transp, -54, 53, 0);
}

void CNoteSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CNoteSettings();
    int version = 4;
    serInt32(ar, &version);
    time.ser(ar);
    if (version > 3) {
        serInt32(ar, &barShiftNum);
        serInt32(ar, &barShiftDen);
        if (ar.isLoading() && barShiftDen <= 0)
            resetBarShift(); // only a damaged file holds a shift without denominator
    }
    key.ser(ar);
    alt.ser(ar);
    clef.ser(ar);
    serInt32(ar, &transp);
    if (version > 2)
        quant.ser(ar);
    if (version > 1)
        serBool8(ar, &realTime);
}

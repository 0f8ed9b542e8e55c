#include "kernel/CRecogSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"

bool CRecogSettings::operator==(const CRecogSettings& o) const
{
    return pitchMin == o.pitchMin && pitchMax == o.pitchMax && recPitchMin == o.recPitchMin
           && recPitchMax == o.recPitchMax && pitchCorr == o.pitchCorr
           && discrPitchWin == o.discrPitchWin && smoothWin == o.smoothWin && softTol == o.softTol;
}

void CRecogSettings::sanitize()
{
    const CRecogSettings def;
    if (!(pitchMin >= 0 && pitchMax <= 127 && pitchMin < pitchMax && !isBlackKey(pitchMin)
          && !isBlackKey(pitchMax))) {
        pitchMin = def.pitchMin;
        pitchMax = def.pitchMax;
    }
    if (!(recPitchMin >= 0 && recPitchMax <= 127 && recPitchMin <= recPitchMax)) {
        recPitchMin = def.recPitchMin;
        recPitchMax = def.recPitchMax;
    }
    discrPitchWin = inRangeOr(discrPitchWin, 0.0, 1.0, def.discrPitchWin);
    smoothWin = inRangeOr(smoothWin, 0.0, 1.0, def.smoothWin);
}

void CRecogSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CRecogSettings();
    int version = 3;
    serInt32(ar, &version);
    serInt32(ar, &pitchMin);
    serInt32(ar, &pitchMax);
    if (version <= 1) {
        quint8 dropped = 0;
        serBYTE(ar, &dropped);
    }
    if (version >= 3) {
        serInt32(ar, &recPitchMin);
        serInt32(ar, &recPitchMax);
    } else {
        recPitchMin = pitchMin;
        recPitchMax = pitchMax;
    }
    serBool8(ar, &pitchCorr);
    serDouble(ar, &discrPitchWin);
    serDouble(ar, &smoothWin);
    serBool8(ar, &softTol);
}

#include "kernel/CViewSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

#include <algorithm>

bool CViewSettings::operator==(const CViewSettings& o) const
{
    for (int m = 0; m < 2; ++m)
        if (timeX1[m] != o.timeX1[m] || timeZoom[m] != o.timeZoom[m]
            || pitchCenter[m] != o.pitchCenter[m] || pitchZoom[m] != o.pitchZoom[m]
            || ovtXStart[m] != o.ovtXStart[m] || ovtXZoom[m] != o.ovtXZoom[m])
            return false;
    return magnTimeZoom == o.magnTimeZoom && magnPitchZoom == o.magnPitchZoom
           && std::equal(std::begin(displayPanelExpanded), std::end(displayPanelExpanded),
                         std::begin(o.displayPanelExpanded))
           && std::equal(std::begin(soundPanelExpanded), std::end(soundPanelExpanded),
                         std::begin(o.soundPanelExpanded))
           && ovtMoreShown == o.ovtMoreShown && ovtPitchAxis == o.ovtPitchAxis
           && ovtScales == o.ovtScales && ovtBackgrVisibility == o.ovtBackgrVisibility
           && ovtAntiFlicker == o.ovtAntiFlicker && ovtAmplZoom == o.ovtAmplZoom;
}

void CViewSettings::sanitize()
{
    const CViewSettings def;
    for (int m = 0; m < 2; ++m) {
        timeX1[m] = finiteOr(timeX1[m], def.timeX1[m]);
        timeZoom[m] = positiveOr(timeZoom[m], def.timeZoom[m]);
        pitchCenter[m] = inRangeOr(pitchCenter[m], 0.0, 127.0, def.pitchCenter[m]);
        pitchZoom[m] = positiveOr(pitchZoom[m], def.pitchZoom[m]);
        ovtXStart[m] = finiteOr(ovtXStart[m], def.ovtXStart[m]);
        ovtXZoom[m] = positiveOr(ovtXZoom[m], def.ovtXZoom[m]);
    }
    magnTimeZoom = inRangeOr(magnTimeZoom, 40.0, 1000.0, def.magnTimeZoom);
    magnPitchZoom = inRangeOr(magnPitchZoom, 5, 200, def.magnPitchZoom);
    ovtScales = inRangeOr(ovtScales, -2, 2, def.ovtScales);
    ovtBackgrVisibility = inRangeOr(ovtBackgrVisibility, 0, 100, def.ovtBackgrVisibility);
    ovtAmplZoom = positiveOr(ovtAmplZoom, def.ovtAmplZoom);
}

void CViewSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CViewSettings();
    int version = 6;
    serInt32(ar, &version);
    for (int m = 0; m < 2; ++m) {
        serDouble(ar, &timeX1[m]);
        serDouble(ar, &timeZoom[m]);
        serDouble(ar, &pitchCenter[m]);
        serDouble(ar, &pitchZoom[m]);
        // Older files kept the top of a 500-pixel window (a zero zoom only comes from a
        // damaged file and is left alone).
        if (ar.isLoading() && version <= 5 && pitchZoom[m] != 0.0)
            pitchCenter[m] -= 250.0 / pitchZoom[m];
    }
    serDouble(ar, &magnTimeZoom);
    serInt32(ar, &magnPitchZoom);
    if (version > 1)
        for (bool& flag : displayPanelExpanded)
            serBool8(ar, &flag);
    if (version > 4)
        for (bool& flag : soundPanelExpanded)
            serBool8(ar, &flag);
    if (version < 3)
        return;
    if (version > 3)
        serBool8(ar, &ovtMoreShown);
    serBool8(ar, &ovtPitchAxis);
    serInt32(ar, &ovtScales);
    serInt32(ar, &ovtBackgrVisibility);
    serBool8(ar, &ovtAntiFlicker);
    for (int k = 0; k < 2; ++k) {
        serDouble(ar, &ovtXStart[k]);
        serDouble(ar, &ovtXZoom[k]);
    }
    serDouble(ar, &ovtAmplZoom);
}

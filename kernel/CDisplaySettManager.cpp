#include "kernel/CDisplaySettManager.h"

CDisplaySettManager::CDisplaySettManager() : CProfileManager("CDisplaySettManager")
{
    CDisplaySettings s;
    s.backgrClavOctSep = 30;
    s.score = false;
    addBuiltin(tr("Klaviatur"), s);

    s = CDisplaySettings();
    s.backgrClav = false;
    addBuiltin(tr("Noten"), s);

    addBuiltin(tr("Klaviatur und Noten"), CDisplaySettings());

    s = CDisplaySettings();
    s.scoreLineIntens = 70;
    s.scoreNoteIntens = 0;
    s.scoreSyncIntens = false;
    addBuiltin(tr("Klaviatur; Blink-Noten"), s);

    s.scoreNoteIntens = 10;
    addBuiltin(tr("Klaviatur; blasse Noten"), s);

    s = CDisplaySettings();
    s.backgrClavIntens = 10;
    addBuiltin(tr("Noten; blasse Klaviatur"), s);

    s.scoreRating = 1;
    const CDisplaySettings scoreColor = s;
    addBuiltin(tr("Noten bunt"), s);

    s.discrPitchIntens = 0;
    addBuiltin(tr("Noten; blasse Halbtöne"), s);

    s = scoreColor;
    s.songCurve = false;
    s.discrPitch = false;
    addBuiltin(tr("Noten ohne Kurve"), s);

    s = scoreColor;
    s.backgrClav = false;
    s.discrPitch = false;
    addBuiltin(tr("Blatt-Sing-Kurs"), s);
}

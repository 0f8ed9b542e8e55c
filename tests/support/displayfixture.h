#pragma once

// A display settings record for tests that must tell its fields apart: every field away
// from its default, the intensities all different.

#include "kernel/CDisplaySettings.h"

namespace displayfixture {

inline CDisplaySettings changedDisplay()
{
    CDisplaySettings d;
    d.backgrClav = false;
    d.backgrClavIntens = 11;
    d.backgrClavOctSep = 12;
    d.songCurve = false;
    d.songCurveIntens = 13;
    d.songCurveSmooth = 2;
    d.discrPitch = false;
    d.discrPitchIntens = 14;
    d.discrPitchRating = 1;
    d.score = false;
    d.scoreLineIntens = 15;
    d.scoreNoteIntens = 16;
    d.scoreSyncIntens = false;
    d.scoreRating = 2;
    d.metr = false;
    d.metrBeatIntens = 17;
    d.metrBarLines = false;
    d.metrBarNumbers = false;
    d.lyrics = false;
    d.lyricsIntens = 18;
    d.lyricsColAccent = true;
    d.lyricsSize = -2;
    d.lyricsVoice = 3;
    d.lyricsFillGaps = false;
    return d;
}

} // namespace displayfixture

#pragma once

#include <QMetaType>

class CSerializer;

// What the practice view draws in one practice mode. Intensities run from 0 to 100.
struct CDisplaySettings
{
    bool operator==(const CDisplaySettings& o) const;
    bool operator!=(const CDisplaySettings& o) const { return !(*this == o); }

    // int32 version 6, then the fields in declaration order (bools one byte, ints int32).
    // Older versions lack backgrClavOctSep (up to 3), scoreRating (1), everything from
    // lyrics on (up to 2), lyricsColAccent (up to 5) and lyricsFillGaps (up to 4).
    void ser(CSerializer& ar);
    // Replaces damaged values by the defaults: intensities 0..100, the curve, semitone
    // and score rating choices 0..2, lyrics size -2..2, lyrics voice -1..15.
    void sanitize();

    bool backgrClav = true; // keyboard stripes behind the plane
    int backgrClavIntens = 25;
    int backgrClavOctSep = 0; // visibility of the octave separators
    bool songCurve = true;    // the take's pitch curve
    int songCurveIntens = 100;
    int songCurveSmooth = 0; // the smoothed curve: 0 not drawn, 1 thin, 2 thick
    bool discrPitch = true;  // the take's discrete semitones
    int discrPitchIntens = 60;
    int discrPitchRating = 2; // 0 no rating colours, 1 two colours, 2 smooth colours
    bool score = true;        // the target tones (staff lines and notes)
    int scoreLineIntens = 60;
    int scoreNoteIntens = 60;
    bool scoreSyncIntens = true; // keep the two score intensities equal
    int scoreRating = 0;         // 0 no rating colours, 1 two colours, 2 mixed colours
    bool metr = true;            // the beats
    int metrBeatIntens = 0;
    bool metrBarLines = true;
    bool metrBarNumbers = true;
    bool lyrics = true;
    int lyricsIntens = 60;
    bool lyricsColAccent = false; // highlight the active syllable
    int lyricsSize = 1;           // -2 very small .. 2 very large
    int lyricsVoice = -1;         // voice whose lyrics are shown; -1 the practice voice
    bool lyricsFillGaps = true;   // fill gaps of that voice's lyrics from other voices
};

Q_DECLARE_METATYPE(CDisplaySettings)

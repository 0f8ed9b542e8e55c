#pragma once

#include <QMetaType>

class CSerializer;

// How a take's pitch is recognised and post-processed.
struct CRecogSettings
{
    // pitchMax - pitchMin + 1.
    int getPitchAreaSize() const { return pitchMax - pitchMin + 1; }

    bool operator==(const CRecogSettings& o) const;
    bool operator!=(const CRecogSettings& o) const { return !(*this == o); }

    // int32 version 3; pitchMin, pitchMax, recPitchMin, recPitchMax as int32; pitchCorr as
    // one byte; discrPitchWin, smoothWin as doubles; softTol as one byte. Versions 1 and 2
    // have no recognition range (it becomes the shown range); version 1 has one more byte
    // after pitchMax, which is dropped.
    void ser(CSerializer& ar);
    // Replaces damaged values by the defaults: the shown range needs white-key ends with
    // low < high within 0..127, the recognition range low <= high within 0..127 (each else
    // 21..108), the windows 0..1 s.
    void sanitize();

    int pitchMin = 21; // pitch range shown by the pitch axis and the keyboards
    int pitchMax = 108;
    int recPitchMin = 21; // pitch range the recogniser searches
    int recPitchMax = 108;
    bool pitchCorr = true;       // correct outliers of the pitch curve
    double discrPitchWin = 0.15; // half width in s of the window of the discrete semitone
    double smoothWin = 0.25;     // half width in s of the smoothing window
    bool softTol = true;         // widen the tolerance for short target tones
};

Q_DECLARE_METATYPE(CRecogSettings)

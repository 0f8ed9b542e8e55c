#pragma once

#include "analysis/interpolation.h"

#include <vector>

class CSerializer;
class CWaveSpectrum;

// A pitch-dependent gain curve for spectra: gains in dB at knot pitches (MIDI numbers),
// interpolated linearly or by a natural cubic spline between the knots, over a pitch
// area; a pitch whose gain lies below the floor is muted. The knots are strictly
// ascending, at least one, with one gain each; the first and the last knot stay.
class CWaveEqualizer
{
public:
    // Area 12..144, floor -29.99 dB, spline, a flat 0 dB curve.
    CWaveEqualizer();
    // The interpolators are not copied: a copy is prepared again before use.
    CWaveEqualizer(const CWaveEqualizer& other);
    CWaveEqualizer& operator=(const CWaveEqualizer& other);
    void copyFrom(const CWaveEqualizer& other);

    // pitchMin < pitchMax; the knots become a flat 0 dB curve over the area.
    void setPitchArea(int pitchMin, int pitchMax);
    void getPitchArea(int& pitchMin, int& pitchMax) const;
    void getKnots(std::vector<int>& pitches, std::vector<double>& gains) const;
    bool hasKnot(int pitch) const;
    void setMinGain(double dB) { m_minGain = dB; }
    double getMinGain() const { return m_minGain; }
    // 0 linear, 1 spline.
    void setInterpolMode(unsigned mode);
    int getInterpolMode() const { return m_interpolMode; }
    // False (gain untouched) when the pitch is no knot.
    bool getKnotGain(int pitch, double& gain) const;
    // Sets or inserts a knot; false (nothing changed) outside the pitch area.
    bool setKnotGain(int pitch, double gain);
    // False (nothing changed) for an absent pitch and for the first and the last knot.
    bool removeKnot(int pitch);

    // Initialises the selected interpolator from the knots, once per change.
    void prepare();
    // The gain in dB: the first knot gain at or below the area's lowest pitch, the last
    // at or above its highest, the interpolated curve between.
    double getGain(double pitch);
    // Scales the amplitudes of samples first..last of the spectrum by the gain of every
    // bin's pitch, the bin's real frequency taken against the standard pitch stdFrq.
    void filterSpec(CWaveSpectrum* spectrum, int first, int last, double stdFrq);

    // Version 1. Stored knots that do not form a curve (vectors of unequal length, none,
    // not strictly ascending, a gain that is not finite) load as the flat curve over the
    // stored pitch area, a pitch area whose lowest pitch is not below its highest as the
    // flat curve over the constructor's area, an unknown interpolation mode as the spline;
    // nothing fails later.
    void serialize(CSerializer& ar);

private:
    bool knotsFormCurve() const;

    int m_pitchMin = 12;
    int m_pitchMax = 144;
    double m_minGain = -29.99;
    int m_interpolMode = 1;
    std::vector<int> m_knotPitches{12, 144};
    std::vector<double> m_knotGains{0.0, 0.0};
    bool m_isPrepared = false;
    CInterLinExt m_linExt;
    CInterSplineExt m_splineExt;
};

// Lays the pitch classes of the list out upwards from the lowest pitch: the first entry
// becomes the lowest pitch of its class not below `lowest`, every later entry the same
// octave as the one before, or the next octave when its class is lower.
void layoutPitchClasses(int lowest, std::vector<int>& pitches);

#pragma once

#include "analysis/interpolation.h"

#include <optional>
#include <vector>

class CSpecSample;
class CWaveSpectrum;

// An amplitude envelope over frequency from the amplitudes of a tone's harmonics: how loud
// the tone is at any frequency, interpolated between the harmonics.
class CFrqEnvelope
{
public:
    // Not initialised (mode -1).
    CFrqEnvelope() = default;

    // -1 not initialised, 0 linear, 1 cubic interpolation.
    int getMode() const { return m_mode; }
    // ampl[k] is the amplitude of harmonic k + 1, at (k + 1) f0. f0 > 0, at least one
    // amplitude, mode 0 or 1. The interpolator is kept when the mode stays.
    void initFromOT(double f0, const std::vector<double>& ampl, unsigned mode);
    // From the overtone amplitudes that spectrum->calcOTAmpl measures in one sample, or
    // the mean of a stereo pair (sample1 not null).
    void initFromSpec(double f0, int otCount, const CWaveSpectrum* spectrum,
                      const CSpecSample& sample0, const CSpecSample* sample1, int mode);
    // The envelope at a frequency in Hz, never negative. Above (count + 1) f0 the value
    // at the last harmonic's position holds.
    double calcValue(double frq) const;

private:
    int m_mode = -1;
    double m_f0 = 0.0;
    int m_amplCount = 0;
    // Only the interpolator of the current mode exists.
    std::optional<CInterLin> m_interLin;
    std::optional<CInterPoly> m_interPoly;
};

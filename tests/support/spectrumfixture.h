#pragma once

// Small spectra for the tests of the spectrum toolkit.

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/quanttables.h"

#include <vector>

// samples x bins of an FFT spectrum of frames of `bins` * 2 - 2 values at the rate: bin k
// at k * rate / (2 bins - 2) Hz, every bin neutral.
inline void setupFFTSpectrum(CWaveSpectrum& spec, int samples, int bins, int rate = 1600,
                             double sampleRate = 100.0)
{
    spec.init(samples, bins);
    spec.setFFTFrqs(rate, 2 * bins - 2);
    spec.setSampleRate(sampleRate);
    spec.setWaveRate(rate);
    spec.setFFT(true);
    spec.setFilterWindow(CFilterWindow::Gauss, 2.0);
    for (int n = 0; n < samples; ++n)
        spec.getSample(n).reset(true, true, true);
}

// A spectrum of neutral samples with the given bin frequencies (no FFT layout).
inline void setupSpectrum(CWaveSpectrum& spec, int samples, const std::vector<double>& frqs)
{
    spec.init(samples, int(frqs.size()));
    spec.setFrqs(frqs);
    spec.setFFT(false);
    for (int n = 0; n < samples; ++n)
        spec.getSample(n).reset(true, true, true);
}

inline void setBin(CSpecSample& s, int k, double ampl, double phase = 0.0, double dev = 0.0)
{
    s.m_bins[size_t(k)].m_ampl = getAmplCode(ampl);
    s.m_bins[size_t(k)].m_phase = getPhaseCode(phase);
    s.m_bins[size_t(k)].m_frqDev = getFrqDevCode(dev);
}

// Sets the amplitudes of a sample's bins from the front; the others keep theirs.
inline void setAmpls(CSpecSample& s, const std::vector<double>& ampls)
{
    for (size_t k = 0; k < ampls.size(); ++k)
        s.m_bins[k].m_ampl = getAmplCode(ampls[k]);
}

inline double amplAt(const CWaveSpectrum& spec, int n, int k)
{
    return spec.getSample(n).m_bins[size_t(k)].getAmplValue();
}

inline double devAt(const CWaveSpectrum& spec, int n, int k)
{
    return spec.getSample(n).m_bins[size_t(k)].getFrqDevValue();
}

// The decoded amplitudes of one sample.
inline std::vector<double> amplsOf(const CSpecSample& s)
{
    std::vector<double> a;
    for (const CSpecBin& b : s.m_bins)
        a.push_back(b.getAmplValue());
    return a;
}

// The value a coded amplitude of v decodes to.
inline double coded(double v)
{
    return g_amplValues[getAmplCode(v)];
}

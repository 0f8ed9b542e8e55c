#pragma once

// Spectrum operations of the tempo-changing playback: before a spectrum sample is synthesised,
// the phase of every bin is re-timed from the previous sample (the spectra are used as rings:
// the predecessor of sample 0 is the last sample), and the sample is turned back into the
// input of an inverse FFT.

#include "foundation/ScratchRegistry.h"

#include <complex>
#include <cstdint>
#include <vector>

class CSpecSample;
class CWaveSpectrum;

// Optional per-bin mask: a bin takes part when its byte is not 0.
using CSpecBinMask = std::vector<std::uint8_t>;

// Per-thread work vectors of splitAmplInGroups.
struct CSpecGroupScratch
{
    std::vector<int> bounds;
    std::vector<int> peaks;
};
// The spectrum module's second per-thread scratch registry (60 s idle timeout).
extern ScratchRegistry<CSpecGroupScratch> g_spectrumScratch2;

// One sample (n >= 2 bins) of an FFT spectrum to the complex input of an inverse FFT of
// 2 (n - 1) values with conjugate symmetry: the exact inverse of CWaveSpectrum::fillFromFFT
// up to the coding error, so the inverse transform gives the windowed frame back.
void getIFFTSample(const CWaveSpectrum& spec, const CSpecSample& sample,
                   std::vector<std::complex<double>>& buffer);

// Divides the bins into groups around the strict amplitude maxima (ampl: one value per bin).
// peakOf[k] is the peak of bin k's group, startOf/endOf the group's bounds. A bin at 0 Hz in
// front forms its own group. Without any maximum all bins form one group around the middle.
void splitAmplInGroups(const CWaveSpectrum& spec, const std::vector<double>& ampl,
                       std::vector<int>& peakOf, std::vector<int>* startOf = nullptr,
                       std::vector<int>* endOf = nullptr);

// Re-times the phases of samples first..last (in index order), each from its predecessor.
// mode 1: every bin from the predecessor's phase and refined frequency; mode 2: every
// amplitude group turns by the angle that re-times its peak (width: smoothing half-width of
// the amplitudes); any other mode does nothing. Afterwards the last bin of an FFT spectrum is
// silenced. The time step between two samples wraps by one ring length when not positive.
void correctPhasesArea(CWaveSpectrum& spec, int first, int last, int mode, int width,
                       const CSpecBinMask* mask = nullptr);
// correctPhasesArea over samples 1 .. count - 1, unless the spectrum has one sample only.
void correctPhases(CWaveSpectrum& spec, int mode, int width);
// The same for a pair of channel spectra of equal layout, keeping the phase relation between
// the channels: the louder channel is re-timed and the other follows it.
void correctPhasesStereoArea(CWaveSpectrum& chan0, CWaveSpectrum& chan1, int first, int last,
                             int mode, int width, const CSpecBinMask* mask = nullptr);

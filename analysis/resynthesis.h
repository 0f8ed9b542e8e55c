#pragma once

// Spectrum operations of the tempo-changing playback: before a spectrum sample is synthesised,
// the phase of every bin is re-timed from the previous sample (the spectra are used as rings:
// the predecessor of sample 0 is the last sample), and the sample is turned back into the
// input of an inverse FFT. The one-channel operations are members of CWaveSpectrum
// (getIFFTSample, splitAmplInGroups, correctPhasesArea, correctPhases); they are defined in
// resynthesis.cpp together with the two-channel form below.

#include "analysis/CWaveSpectrum.h"
#include "foundation/ScratchRegistry.h"

#include <vector>

// Per-thread work vectors of splitAmplInGroups.
struct CSpecGroupScratch
{
    std::vector<int> bounds;
    std::vector<int> peaks;
};
// The spectrum module's second per-thread scratch registry (60 s idle timeout).
extern ScratchRegistry<CSpecGroupScratch> g_spectrumScratch2;

// CWaveSpectrum::correctPhasesArea for a pair of channel spectra of equal layout, keeping the
// phase relation between the channels: the louder channel is re-timed and the other follows
// it. The last bin of each FFT channel spectrum is silenced whatever the mask.
void correctPhasesStereoArea(CWaveSpectrum& chan0, CWaveSpectrum& chan1, int first, int last,
                             int mode, int width, const CSpecBinMask* mask = nullptr);

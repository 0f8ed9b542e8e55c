#pragma once

// Pitch shifting of FFT spectra by whole peak groups and selections on stereo pairs. The
// one-channel operations are members of CWaveSpectrum (shiftPitch, getStereoFilterSample),
// defined in pitchshift.cpp with the two-channel forms below. A stereo pair is passed as
// an array of two spectra of equal layout, channel 0 and channel 1.

class CFrqEnvelope;
class CWaveSpectrum;

// CWaveSpectrum::shiftPitch for both channels with the same groups; where a channel is not
// the louder one at a group's peak, its phase follows the louder channel's with the phase
// difference between them scaled by the pitch factor (as for a time delay).
void shiftPitchStereo(CWaveSpectrum* const spectra[2], int first, int last, double semitones,
                      int smoothMode, int smoothWidth, const CFrqEnvelope* envelope = nullptr);
// correctPhasesStereoArea over samples 1 .. count - 1 of a pair, unless it has one sample.
void correctPhasesStereo(CWaveSpectrum* const spectra[2], int mode, int width);

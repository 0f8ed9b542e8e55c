#pragma once

// Overtone amplitudes of one spectrum sample and weight tables over the bins of a spectrum
// are members of CWaveSpectrum (calcOTAmpl, createFrqWeightTabLin, createFrqCombPiTab,
// createFrqCombTab), defined in overtonetables.cpp with the two conversions below between
// an overtone spectrum (amplitude and phase of harmonic h in entry h - 1) and one period of
// a waveform, sum of ampl sin(2 pi h t - phase) over t in [0, 1].

#include <vector>

class CInterExt;

// count >= 2 values of one period; value j at t = j / (count - 1), so the first and the
// last value are the period's start and end. ampl and phase must have the same size.
void convertOtSpecToSignCurve(const std::vector<double>& ampl, const std::vector<double>& phase,
                              int count, std::vector<double>& out);
// The first otCount harmonics of one period [start, start + period] of the curve, sampled
// at the centres of the smallest power-of-two count of steps above 2 otCount; the phases
// refer to the first sampling point. The curve's values are clamped into
// [minValue, maxValue] unless maxValue < minValue.
void convertSignCurveToOtSpec(CInterExt& curve, double start, double period, int otCount,
                              std::vector<double>& ampl, std::vector<double>& phase,
                              double minValue, double maxValue);

#pragma once

// Spectrum operations along time: regrouping another spectrum's bins by real frequency,
// minimum and mean filters over time, stable-frequency runs and the per-bin frequency
// measurement over all samples from the phase advance. They are members of CWaveSpectrum
// (regroupRealFrqs, filterAmplMinimum, smoothAmplInTime, keepStableFrqs, calcBinRealFrqs,
// calcAllRealFrqs), defined in spectrumtime.cpp.

#include "foundation/ScratchRegistry.h"

#include <cstdint>
#include <vector>

// Per-thread tables of calcBinRealFrqs: the hop lengths (in wave samples) between
// successive spectrum samples, kept for the next bin of the same spectrum.
struct CSpecHopScratch
{
    // Sample count and wave rate of the spectrum the tables were built for.
    int sampleCount = -1;
    int waveRate = 0;
    // Number of distinct hop lengths; hopDurs[k] is the k-th shortest in seconds.
    int hopCount = 0;
    std::vector<double> hopDurs;
    // For every pair of successive samples i, i + 1: the index of its hop in hopDurs.
    std::vector<int> hopIndex;
    // Deviation codes of one bin, 256 per hop length, by phase advance code.
    std::vector<std::uint16_t> devTable;
};
// The spectrum module's first per-thread scratch registry (60 s idle timeout).
extern ScratchRegistry<CSpecHopScratch> g_spectrumScratch1;

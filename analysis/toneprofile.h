#pragma once

// Tone and overtone profiles of one spectrum sample over the positions of a
// COTProfileFormat.
//
// A bin of the sample contributes when its decoded amplitude is not 0, its bin
// frequency is not 0 and its refined frequency (bin frequency plus decoded
// deviation) is positive; its pitch is frqToPitch (format standard pitch,
// refined frequency). Amplitudes are linear. Every output is resized and
// cleared before it is filled.

#include "analysis/COTStruct.h"

#include <vector>

class CWaveSpectrum;
class CSpecSample;

// Tone profile over the extended positions: the amplitudes of all bins whose
// pitch falls into each position.
void getToneProfileFromSpectrum(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                const COTProfileFormat& format, std::vector<double>& profile);

// Smooths in place with a window of 2 h + 1 values scaled to peak 1, without
// renormalisation at the ends.
void smoothToneProfile(std::vector<double>& profile, int halfWidth, int windowType,
                       double windowParam);

// Overtone profile over the base positions read from a tone profile over the
// extended positions: partial k of entry i is profile[i + partial offset k].
void getOTProfileFromToneProfile(const COTProfileFormat& format,
                                 const std::vector<double>& toneProfile,
                                 std::vector<COTStruct>& otProfile);

// Overtone profile built from the bins directly (fine index resolution).
void getOTProfileFromSpectrum(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                              const COTProfileFormat& format, std::vector<COTStruct>& otProfile);

// As getOTProfileFromSpectrum, every bin given only to the plausible
// fundamentals. Strategy 0: winner takes all; 1: shared by plausibility.
void getOTProfileFromSpectrumMap(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                 const COTProfileFormat& format, unsigned mapStrategy,
                                 const std::vector<double>& tonePlausibility,
                                 std::vector<COTStruct>& otProfile);
void getOTProfileFromSpectrumMapOT(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                   const COTProfileFormat& format, unsigned mapStrategy,
                                   const std::vector<COTStruct>& tonePlausibility,
                                   std::vector<COTStruct>& otProfile);

// One way an extended position of format A can be read: as partial `partial`
// of base position `baseA` of A, which is base position `baseB` of format B.
struct COTMapEntry
{
    int partial = 0;
    int baseA = 0;
    int baseB = 0;
};
using COTProfileMap = std::vector<std::vector<COTMapEntry>>;

// Per extended position of A the list of entries, in partial order.
void getOTProfileMap(const COTProfileFormat& formatA, const COTProfileFormat& formatB,
                     COTProfileMap& map);

// Optional raise of fundamentals that are clearly louder than their competitors.
struct COTFundamentalBoost
{
    double factor = 1.0;
    int lowPos = 0;
    int highPos = 0;
};

// Overtone profile (A's base count) from a tone profile over A's extended
// positions, each position assigned to the plausible fundamentals only; the
// plausibility holds one COTStruct per base position of B.
void getOTProfileFromToneProfileMapOT(const COTProfileFormat& formatA,
                                      const COTProfileFormat& formatB, const COTProfileMap& map,
                                      const std::vector<double>& toneProfile, unsigned mapStrategy,
                                      const std::vector<COTStruct>& tonePlausibility,
                                      std::vector<COTStruct>& otProfile,
                                      const COTFundamentalBoost* boost = nullptr);
// The same on one format, without map and boost.
void getOTProfileFromToneProfileMapOT(const COTProfileFormat& format,
                                      const std::vector<double>& toneProfile, unsigned mapStrategy,
                                      const std::vector<COTStruct>& tonePlausibility,
                                      std::vector<COTStruct>& otProfile);

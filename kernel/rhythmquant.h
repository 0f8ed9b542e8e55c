#pragma once

// Rhythm quantisation: target-tone times in seconds become rhythm times on a raster that
// fits the time signature, and the quantised tones become a voice of chords and rests.
// Rhythm times are in whole notes. The bar-line offset o says how far into its first
// bar the score begins (bar lines lie at k * bar length - o, 0 <= o < bar length).

#include "kernel/CAlteration.h"
#include "kernel/CMusicChord.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CQuantSettings.h"
#include "kernel/CRational.h"

#include <vector>

class CTempoMap;

// Converts start and end seconds to rhythm times through the tempo map.
void convertToneTimesToRhythmT(const std::vector<double>& startSecs,
                               const std::vector<double>& endSecs, const CTempoMap& tempoMap,
                               std::vector<double>& startRhythmT, std::vector<double>& endRhythmT);

// Snaps tone starts and ends (rhythm times) to the rasters of the settings, refining the
// raster of tones that would merge into a chord although their onsets lie further apart
// than the chord limit, or that would change their order, and keeping triplet positions
// only for complete triplet groups. setts may be null (global settings for every tone).
void quantizeToneRhythmTimes(const std::vector<double>& startSecs,
                             const std::vector<double>& endSecs,
                             const std::vector<double>& startRhythmT,
                             const std::vector<double>& endRhythmT,
                             const std::vector<CSpToneSett>* setts, const CMusicTime& time,
                             const CRational& offset, const CQuantSettings& quant,
                             std::vector<CRational>& starts, std::vector<CRational>& ends);

// Builds the voice: tones with equal starts become one chord, gaps become rests, long
// durations become tied notes split at bar lines, triplet groups are marked.
void createChords(const std::vector<CRational>& starts, const std::vector<CRational>& ends,
                  const std::vector<int>& pitches, const std::vector<CSpToneSett>* setts,
                  const CMusicTime& time, const CRational& offset, const CMusicKey& key,
                  const CAlteration& alteration, std::vector<CMusicChord>& voice);

// Appends the rests for an exact gap (not necessarily on the raster).
void fillRests(const CMusicTime& time, const CRational& offset, const CRational& from,
               const CRational& to, std::vector<CMusicChord>& voice);

// Appends rests from `from` to `to`, each ending on a multiple of its own length within
// its bar.
void appendBarRests(const CMusicTime& time, const CRational& offset, const CRational& from,
                    const CRational& to, std::vector<CMusicChord>& voice);

// Appends the notes of chord from start to end, as one triplet value or as tied pieces
// split at bar lines.
void appendTiedChords(const CMusicTime& time, const CRational& offset, const CRational& start,
                      const CRational& end, const CMusicChord& chord,
                      std::vector<CMusicChord>& voice);

// Finds the triplet group around tone j: the smallest length L = firstLen * 2^k up to
// maxLen whose group of three positions (starting on a multiple of 3 L) is covered by
// the tones around j. Returns the length and the index range of the group.
bool findTripletGroup(const std::vector<CRational>& starts, int j, const CRational& firstLen,
                      const CRational& maxLen, const CRational& offset, CRational& len, int& first,
                      int& last);

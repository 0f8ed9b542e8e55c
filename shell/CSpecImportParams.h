#pragma once

#include "midi/CSpecImportOptions.h"

#include <vector>

class CSerializer;

// What the template import asks besides the voice: the empty bars before the template,
// whether the import dialog shows its notation options, and those options. The import
// dialog keeps the last choice in the settings.
struct CSpecImportParams
{
    bool operator==(const CSpecImportParams& o) const;
    bool operator!=(const CSpecImportParams& o) const { return !(*this == o); }

    // int32 version 1 (not checked when read), int32 count-in bars, one byte for the
    // expanded options, then the options with their own version: 19 bytes.
    void ser(CSerializer& ar);

    // After an import that changed the voices: the voice index at most the last voice's
    // (0 without voices), the chord level (the document's voice part: 1 the highest note,
    // 0 the lowest) limited to the notes of that voice's chords, on its own side: with 3
    // levels, 4 becomes 3 (the lowest) and -3 becomes -2 (the highest).
    static void limitChoice(int& voice, int& level, const std::vector<int>& levelCounts);

    int countInBars = 1;
    bool optionsExpanded = false;
    CSpecImportOptions options;
};

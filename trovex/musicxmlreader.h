#pragma once

#include "trovex/score.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace trovex {

// The codes with which loading a file fails.
enum LoadError {
    loadOk = 0,
    loadCannotRead = 1,   // the file cannot be read
    loadBadXml = 2,       // not well-formed XML
    loadNotScore = 3,     // well-formed, but no partwise MusicXML score
    loadTimewise = 4,     // a timewise score, which the library does not read
    loadNoParts = 5,      // the part list is missing, no part has content, or a part is unlisted
    loadBadContainer = 6, // a compressed file whose container or score entry cannot be read
    loadBadValue = 7,     // a value the score cannot have (divisions of 0 or less, or
                          // durations whose exact sum has no 64-bit fraction)
    loadNotStarted = 8,   // the library was not started
    loadTooLarge = 9,     // a file over 64 MB, or more than 254 staves, 20 000 measures,
                          // a million measures of single staves or a million notes
    loadTooLong = 10      // longer than 2^24 units (about 10 900 whole notes) in the order of
                          // the measures or as it sounds
};

struct ReadSettings
{
    int velocity = 80;               // notes without a dynamic mark
    bool useDynamics = true;         // dynamic marks change the velocity
    std::map<QString, int> dynamics; // velocity per mark ("p", "mf", ...)
    bool swing = true;               // swing marks shape what sounds
    bool ornaments = true;           // grace notes, trills, mordents, turns, tremolos sound
};

// Reads a partwise MusicXML score into the model. Returns a LoadError; a score whose
// measures in their own order pass kMaxScoreUnits is refused as too long.
int readMusicXml(const QByteArray& xml, const ReadSettings& settings, Score& score);

// loadTooLong when the measures of the play order sound longer than kMaxScoreUnits,
// else loadOk.
int checkPlayLength(const Score& score, const std::vector<int>& order);

} // namespace trovex

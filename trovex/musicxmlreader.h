#pragma once

#include "trovex/score.h"

#include <QByteArray>
#include <QString>

#include <map>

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
    loadBadValue = 7,     // a value the score cannot have (divisions of 0 or less)
    loadNotStarted = 8    // the library was not started
};

struct ReadSettings
{
    int velocity = 80;               // notes without a dynamic mark
    bool useDynamics = true;         // dynamic marks change the velocity
    std::map<QString, int> dynamics; // velocity per mark ("p", "mf", ...)
};

// Reads a partwise MusicXML score into the model. Returns a LoadError.
int readMusicXml(const QByteArray& xml, const ReadSettings& settings, Score& score);

} // namespace trovex

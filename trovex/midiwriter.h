#pragma once

#include "trovex/score.h"

#include <QByteArray>

#include <vector>

namespace trovex {

struct MidiSettings
{
    double tempo = 120.0;     // quarter notes per minute where the score names none
    bool tempoChanges = true; // later tempo marks change the tempo
};

// A Standard MIDI File of format 1 with 384 ticks per quarter note: track 0 holds the time
// signatures, the key and the tempo, track s + 1 the notes and lyrics of staff s, in the
// order in which the measures sound, after the pickup's lead-in. Positions are exact until
// each onset and end is rounded to its tick. False when the notes played out (repeats,
// ornaments) pass kMaxNotes.
bool writeMidi(const Score& score, const std::vector<int>& order, const MidiSettings& settings,
               QByteArray& file);

} // namespace trovex

#pragma once

// What a player makes of the notes of one staff as they sound, before they are written as
// MIDI events: swung pairs, tied notes joined, ornaments played out, and unisons of two
// voices sounded as one key.

#include "trovex/score.h"

#include <QString>

#include <vector>

namespace trovex {

struct PlayedNote
{
    Frac start; // quarters from the start of the performance
    Frac end;
    int pitch = 60;
    int velocity = 80;
    bool tieStart = false;
    QString lyric;
    const SoundNote* source = nullptr; // the note as read, with its ornament
};

// A position within a measure (quarters from its start) under a swing: the second note of
// each pair of the swing's value begins later.
Frac swungPosition(const Frac& position, const Swing& swing);

// Joins each note that starts a tie with the next note of its pitch that begins where it
// ends, with or without a tie stop, as a player holds the key. The notes are in order of
// their starts.
void joinTies(std::vector<PlayedNote>& notes);

// Replaces notes with ornaments by the notes played for them. False when the notes would
// pass the budget, which counts down what may still be written.
bool playOrnaments(std::vector<PlayedNote>& notes, size_t& budget);

// One key of one channel sounds once at a time: notes of one pitch that sound together (a
// unison of two voices, a chord of two voices) become one note from the first start to the
// later end, as a player holds the key. Notes that only touch stay apart. Sorts the notes
// by start.
void mergeUnisons(std::vector<PlayedNote>& notes);

} // namespace trovex

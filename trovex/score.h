#pragma once

// The score model of the conversion library stand-in: what the MusicXML reader draws from a
// file, and what the record builder and the MIDI writer turn into the library's records and
// a Standard MIDI File. Positions and durations are exact fractions of a quarter note, as
// the file's divisions give them; they are rounded to the records' and the MIDI file's units
// (1/1536 whole note) only where a record or an event is written, so no error adds up.

#include "trovex/fraction.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace trovex {

constexpr int kUnitsPerWhole = 1536;
constexpr int kUnitsPerQuarter = kUnitsPerWhole / 4;

// The limits of a score the library loads. A measure is at most 2^20 units long (about 680
// whole notes; longer durations are cut there); the score, in the order of its measures
// and as it sounds, at most 2^24 units (about 10 900 whole notes), so every position stays
// far inside the records' 32-bit fields and the program's fractions.
inline Frac maxMeasureLength()
{
    return Frac(1 << 20, kUnitsPerQuarter);
}
constexpr std::int64_t kMaxScoreUnits = std::int64_t(1) << 24;
constexpr int kMaxStaves = 254;
constexpr int kMaxMeasures = 20000;
// Measures times staves, over all parts: what the score's memory grows with.
constexpr size_t kMaxStaffMeasures = size_t(1) << 20;
// No score holds more notes, and no MIDI file written from one more notes with its repeats
// and ornaments played out.
constexpr size_t kMaxNotes = size_t(1) << 20;

// A position or duration in quarters as the records' units.
inline std::int64_t toUnits(const Frac& quarters)
{
    return quarters.roundTimes(kUnitsPerQuarter);
}

// The accidental of each step (c .. b) in a key of the given fifths.
inline void keyAlters(int fifths, int alters[7])
{
    static const int sharpSteps[7] = {3, 0, 4, 1, 5, 2, 6}; // f c g d a e b
    static const int flatSteps[7] = {6, 2, 5, 1, 4, 0, 3};  // b e a d g c f
    std::fill(alters, alters + 7, 0);
    for (int i = 0; i < std::min(std::abs(fifths), 7); ++i)
        alters[fifths > 0 ? sharpSteps[i] : flatSteps[i]] = fifths > 0 ? 1 : -1;
}

// Clef codes of the records: treble, alto, tenor, bass; any other clef has no code.
constexpr int kClefTreble = 0x18;
constexpr int kClefAlto = 0x11;
constexpr int kClefTenor = 0x09;
constexpr int kClefBass = 0x0A;
constexpr int kClefOther = 0x3F;

// One entry of a staff's notation stream in one measure (its first voice only).
struct NotationEvent
{
    enum Kind {
        keyClef,
        chord,
        rest
    };
    struct Note
    {
        int step = 60; // diatonic, 60 = c'
        int alter = 0; // semitones
        bool tieStart = false;
        bool tieStop = false;
    };
    Kind kind = rest;
    Frac duration;
    std::vector<Note> notes;
    // keyClef: fifths (-7..7), whether a key is known, the clef code and octave shift.
    int fifths = 0;
    bool hasKey = true;
    int clefCode = kClefTreble;
    int clefOctave = 0;
};

// An ornament played out on a note (read only when ornaments are taken into account).
enum class Ornament {
    none,
    trill,           // alternates with the upper neighbour for the note's length
    mordent,         // the note, the lower neighbour, the note
    invertedMordent, // the note, the upper neighbour, the note
    turn,            // upper, note, lower, note
    invertedTurn,    // lower, note, upper, note
    delayedTurn,     // the note, then the turn at its end
    delayedInvertedTurn,
    tremolo // the note repeated
};

// One sounding note of a staff (every voice), within its measure.
struct SoundNote
{
    Frac start;     // quarters from the measure's start
    Frac duration;  // quarters
    int pitch = 60; // sounding MIDI key
    int velocity = 80;
    bool tieStart = false;
    bool tieStop = false;
    QString lyric; // the syllable sung on it; "-" ends a syllable that the next one continues
    Ornament ornament = Ornament::none;
    bool longOrnament = false; // a long mordent (two alternations)
    bool startUpper = false;   // a trill that begins on the upper neighbour
    int upper = -1;            // sounding keys of the neighbours, in the key and the measure
    int lower = -1;
    Frac tremoloValue; // the length of each repeated note of a tremolo
};

// Swing of pairs of notes of one value: the first of each pair takes first / (first +
// second) of the pair's length. first = 0 plays straight.
struct Swing
{
    int first = 0;
    int second = 0;
    Frac unit = Frac(1, 2); // quarters: eighths or sixteenths
};

struct StaffMeasure
{
    bool present = false; // the measure exists in the staff's part
    std::vector<NotationEvent> events;
    std::vector<SoundNote> sounds;
};

struct Measure
{
    Frac length;         // quarters; the longest part, else the bar length
    bool pickup = false; // shorter than its time signature and the first measure
    // The time signature as the MIDI file states it: a compound one (3+2/8, 3/8+2/8+3/4)
    // as one of its whole length; a measure without metre (senza misura) as its length.
    int beats = 4;
    int beatType = 4;
    bool unmeasured = false;                     // senza misura: the content gives the length
    bool timeChanged = false;                    // a time signature stands at its start
    std::vector<std::pair<Frac, double>> tempos; // position, quarter notes per minute
    std::vector<std::pair<Frac, Swing>> swings;  // position, the swing from there on
    bool repeatForward = false;
    int repeatTimes = 0;            // a backward repeat: how often the section plays (0: none)
    std::vector<int> endingNumbers; // the passes that play this measure (empty: every pass)
    // Jump marks: a segno or coda sign stands in it; after it the music goes back to the
    // start (da capo) or to the segno; once gone back, it ends after a fine measure and
    // goes on from a to-coda measure at the next coda.
    bool segno = false;
    bool coda = false;
    bool daCapo = false;
    bool dalSegno = false;
    bool fine = false;
    bool toCoda = false;
    std::vector<StaffMeasure> staves; // one per staff of the score
};

struct Staff
{
    int part = 0;    // part index from 0
    int staffNo = 1; // staff within the part, from 1
    QString name;
    int transposition = 0; // sounding minus written, semitones
    bool transposing = false;
    bool percussion = false;
    int program = 0;
    int channel = 0;
    int firstFifths = 0; // the written key at its start
    bool minor = false;
};

struct Score
{
    std::vector<Staff> staves;
    std::vector<Measure> measures;
    Frac leadIn; // quarters missing from the pickup measure
};

} // namespace trovex

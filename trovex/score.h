#pragma once

// The score model of the conversion library stand-in: what the MusicXML reader draws from a
// file, and what the record builder and the MIDI writer turn into the library's records and
// a Standard MIDI File. Positions and durations count in units of 1/1536 whole note.

#include <QString>

#include <vector>

namespace trovex {

constexpr int kUnitsPerWhole = 1536;
constexpr int kUnitsPerQuarter = kUnitsPerWhole / 4;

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
    int duration = 0;
    std::vector<Note> notes;
    // keyClef: fifths (-7..7), whether a key is known, the clef code and octave shift.
    int fifths = 0;
    bool hasKey = true;
    int clefCode = kClefTreble;
    int clefOctave = 0;
};

// One sounding note of a staff (every voice), within its measure.
struct SoundNote
{
    int start = 0;
    int duration = 0;
    int pitch = 60; // sounding MIDI key
    int velocity = 80;
    bool tieStart = false;
    bool tieStop = false;
    QString lyric; // the syllable sung on it; "-" ends a syllable that the next one continues
};

struct StaffMeasure
{
    bool present = false; // the measure exists in the staff's part
    std::vector<NotationEvent> events;
    std::vector<SoundNote> sounds;
};

struct Measure
{
    int length = 0;      // units; the longest part, else the bar length
    bool pickup = false; // shorter than its time signature and the first measure
    int beats = 4;
    int beatType = 4;
    bool timeChanged = false;                   // a time signature stands at its start
    std::vector<std::pair<int, double>> tempos; // position, quarter notes per minute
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
    int leadIn = 0; // units missing from the pickup measure
};

} // namespace trovex

#pragma once

#include <QMetaType>

class CSerializer;

// The index of a keyboard standard instrument: 0 for program 0 (piano), 1 for program 73
// (flute), -1 for every other program.
int getStdInstrIndex(int program);
// Volume curves: (percent / 100) to the power 2.5 for the voice mix and the take, to the
// power 1.5 (soft) for keyboards, metronome and the MIDI output volume.
double volPercentToFactor(int percent);
double volPercentToFactorSoft(int percent);

// The settings of one on-screen keyboard (the document holds two: 0 the main keyboard,
// 1 the overtone keyboard).
struct CClavSettings
{
    bool operator==(const CClavSettings& o) const;
    bool operator!=(const CClavSettings& o) const { return !(*this == o); }

    // int32 version 1; vol, instr, instrAlt as int32; cMarker, octSep as one byte each.
    // A loaded program that is no standard instrument also becomes instrAlt.
    void ser(CSerializer& ar);
    // A volume outside 0..200 or a program outside 0..127 becomes the default.
    void sanitize();

    int vol = 100;       // volume in percent
    int instr = 0;       // MIDI program
    int instrAlt = 0;    // the last program chosen besides the two standard instruments
    bool cMarker = true; // octave numbers on the C keys
    bool octSep = true;  // coloured lines between the octaves
};

Q_DECLARE_METATYPE(CClavSettings)

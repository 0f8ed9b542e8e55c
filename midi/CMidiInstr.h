#pragma once

#include <QString>

// Names of the General MIDI programs and their sixteen groups of eight.
class CMidiInstr
{
public:
    enum {
        groupCount = 16,
        programCount = 128
    };

    // Translated group name for 0..15, empty otherwise.
    static QString getGroupName(int group);
    // Translated program name for 0..127, empty otherwise.
    static QString getInstrName(int program);
};

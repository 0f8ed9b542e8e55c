#pragma once

#include <QString>

// Names of the General MIDI percussion keys 35..81.
class CMidiPerc
{
public:
    enum {
        firstKey = 35,
        lastKey = 81
    };

    // Translated name of a percussion key, empty outside 35..81.
    static QString getPercName(int key);
};

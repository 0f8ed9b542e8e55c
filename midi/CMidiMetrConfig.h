#pragma once

#include <QMetaType>

class CSerializer;

// The metronome sound: for the first beat of a bar (kind 0) and every other beat
// (kind 1), up to two percussion keys struck together with their velocities.
class CMidiMetrConfig
{
public:
    enum {
        firstBeat = 0,
        otherBeat = 1
    };

    CMidiMetrConfig();

    bool operator==(const CMidiMetrConfig& o) const;
    bool operator!=(const CMidiMetrConfig& o) const { return !(*this == o); }

    // int32 version 1, then per beat kind key 0, velocity 0, key 1, velocity 1 as int32.
    void ser(CSerializer& ar);

    int percKey[2][2]; // [beat kind][key]: percussion key 35..81, -1 for none
    int percVel[2][2]; // [beat kind][key]: velocity 1..127
};

Q_DECLARE_METATYPE(CMidiMetrConfig)

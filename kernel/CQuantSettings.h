#pragma once

#include <QMetaType>
#include <QtGlobal>

class CSerializer;

// Global rhythm quantisation: raster, smallest written rest, triplets and the chord
// limit (tones snapping to one raster point stay one chord when their onsets lie within
// this many milliseconds).
class CQuantSettings
{
public:
    CQuantSettings() = default;

    bool operator==(const CQuantSettings& o) const;
    bool operator!=(const CQuantSettings& o) const { return !(*this == o); }

    // int32 version 2, byte raster, byte smallest rest, byte triplets, int16 chord limit.
    // Version 1 has no triplets byte; it loads with triplets off.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    quint8 raster = 8;  // note value n of the raster 1/n
    quint8 minRest = 8; // note value of the shortest written rest, 0 for none
    bool triplets = true;
    short chordLimitMs = 10000;
};

// Per-target-tone overrides of the quantisation and the spelling choice.
class CSpToneSett
{
public:
    enum {
        useGlobal = 255
    };

    CSpToneSett() = default;

    bool operator==(const CSpToneSett& o) const;
    bool operator!=(const CSpToneSett& o) const { return !(*this == o); }

    // int32 version 1, the four quantisation fields in the CQuantSettings form (with
    // its own version), int16 spelling.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    quint8 raster = useGlobal;
    quint8 minRest = useGlobal;
    quint8 triplets = useGlobal; // 255 global, 1 on, anything else off
    short chordLimitMs = -1;     // -1 global
    short spelling = 0;          // 0 the notation settings', 1 all sharps, -1 all flats
};

Q_DECLARE_METATYPE(CQuantSettings)

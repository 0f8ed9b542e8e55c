#pragma once

#include <QMetaType>

#include <vector>

class CSerializer;

// How the five black keys are spelled, counted from the tonic of the key's major reading
// (semitones 1, 3, 6, 8, 10): true is the raised spelling (lower step with a sharp),
// false the lowered one (upper step with a flat).
class CAlteration
{
public:
    CAlteration() { setDefaultMajor(); }

    void setDefaultMajor();
    void setDefaultMinor();
    void setAllFlat();
    void setAllSharp();

    // Step offset and alteration for the twelve semitones above the tonic.
    void getSpelling(std::vector<int>& stepOffsets, std::vector<int>& alterations) const;

    bool operator==(const CAlteration& o) const;
    bool operator!=(const CAlteration& o) const { return !(*this == o); }

    // int32 version 1, five bytes.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    static const int count = 5;
    bool raised[count];
};

Q_DECLARE_METATYPE(CAlteration)

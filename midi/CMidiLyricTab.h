#pragma once

#include <QString>

#include <vector>

class CSerializer;

// The lyrics of one voice: entries at rhythm times (whole notes, ascending), each with its
// syllable or word. times and texts always have the same length.
struct CMidiLyricTab
{
    int getSize() const { return int(times.size()); }

    bool operator==(const CMidiLyricTab& o) const { return times == o.times && texts == o.texts; }
    bool operator!=(const CMidiLyricTab& o) const { return !(*this == o); }

    // int32 version 1 (not checked when read), the times as a double vector, the texts as a
    // string vector. Stored lists of different lengths only come from a damaged file: the
    // stream is marked corrupt and the table left empty.
    void ser(CSerializer& ar);

    std::vector<double> times;
    std::vector<QString> texts;
};

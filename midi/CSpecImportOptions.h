#pragma once

class CSerializer;

// What the conversion of a notation file takes into account (the switches of the import
// dialog); all on by default.
struct CSpecImportOptions
{
    bool operator==(const CSpecImportOptions& o) const;
    bool operator!=(const CSpecImportOptions& o) const { return !(*this == o); }

    // int32 version 1 (not checked when read), then the six flags in declaration order, one
    // byte each.
    void ser(CSerializer& ar);

    bool importTempo = true;   // tempo changes
    bool importRepeat = true;  // repeats
    bool importJump = true;    // jumps such as da capo
    bool importDynamic = true; // dynamics
    bool importRhythm = true;  // special rhythms such as swing
    bool importTrill = true;   // trills and ornaments
};

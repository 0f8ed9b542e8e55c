#pragma once

#include <QMetaType>

#include "kernel/CMusicNote.h"
#include "kernel/CRational.h"

#include <optional>
#include <vector>

class CSerializer;
class CMusicClef;
class CMusicKey;

// A chord or, without notes, a rest, with its note value.
class CMusicChord
{
public:
    enum Flags {
        fDotted = 0x01,
        fTriplet = 0x02,
        fTieStart = 0x04,     // tied to the next chord
        fTieEnd = 0x08,       // tied from the previous chord
        fTripletFirst = 0x10, // first chord of a triplet group
        fTripletLast = 0x20,  // last chord of a triplet group
        fExplicitDur = 0x40   // explicitDur holds the true duration
    };

    CMusicChord() = default;

    bool isRest() const { return notes.empty(); }
    bool hasFlag(int f) const { return (flags & f) != 0; }

    // The explicit duration when asked and present, else 1/value with dot and triplet.
    CRational getDur(bool explicitFirst = true) const;
    // Chooses note value, dot and triplet for a duration; a duration that no single
    // value covers is kept as the explicit duration.
    void setDur(const CRational& dur);
    // Keeps one note per diatonic step: of two notes on one step the later one stays.
    void removeDupNotes();

    // Where the bracket of a triplet group goes, in staff positions: on the stem side of
    // the notes farthest from the middle line (forceBelow chooses the side instead),
    // the bracket line at outer, its hooks ending at inner; glyph is the number. The
    // group must not be empty.
    static void getDrawInfoTripletBracket(const CMusicClef& clef,
                                          const std::vector<CMusicChord>& group, bool& below,
                                          double& outer, double& inner, ushort& glyph,
                                          std::optional<bool> forceBelow = std::nullopt);

    // The explicit duration counts only where fExplicitDur makes it valid.
    bool operator==(const CMusicChord& o) const;
    bool operator!=(const CMusicChord& o) const { return !(*this == o); }

    // One byte version 1, signed byte value, int32 flags, the explicit duration only with
    // fExplicitDur, int16 note count and the notes.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    short value = 4;       // 1 whole .. 32 thirty-second
    CRational explicitDur; // valid only with fExplicitDur
    int flags = 0;
    std::vector<CMusicNote> notes;
};

// Exchange sort by pitch; descending puts the highest pitch first.
void sortNotesByPitch(std::vector<CMusicNote>& notes, bool descending);
// Makes tie starts and tie ends of a voice agree with each other and with its rests.
void checkChordTies(std::vector<CMusicChord>& chords);
// Transposes a key by semitones (newKey) and, when a voice is given, every note of it,
// spelled on the steps the key's transposition implies.
void transposeChords(const CMusicKey& oldKey, int semitones, CMusicKey& newKey,
                     std::vector<CMusicChord>* chords, int direction);

Q_DECLARE_METATYPE(CMusicChord)

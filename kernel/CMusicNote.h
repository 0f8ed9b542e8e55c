#pragma once

#include <QMetaType>
#include <vector>

class CSerializer;
class CMusicKey;

// Step within the octave, 0 (c) .. 6 (b); step 60 is middle C.
int getStepInOct(short step);
// Folds a diatonic step by octaves into 25..94.
int limitStep(int step);

// A spelled note: diatonic step (60 = c'), alteration in semitones, and the index of
// the target tone it stands for.
class CMusicNote
{
public:
    CMusicNote() = default;
    CMusicNote(short step_, short alteration_) : step(step_), alteration(alteration_) {}

    int getPitch() const;

    // Spells a MIDI pitch in the key. keyStepAlters come from CMusicKey::getStepAlters,
    // stepOffsets and alterations from CAlteration::getSpelling. The score index is kept.
    // unfoldedStep receives the step before it is folded into 25..94.
    void setFromPitch(const CMusicKey& key, const std::vector<int>& keyStepAlters,
                      const std::vector<int>& stepOffsets, const std::vector<int>& alterations,
                      int pitch, int* unfoldedStep = nullptr);

    // Brings the alteration into -2..2 by moving the step, then folds the step.
    void normalize();

    bool isEqual(const CMusicNote& o, bool withIndex) const;
    bool operator==(const CMusicNote& o) const { return isEqual(o, true); }
    bool operator!=(const CMusicNote& o) const { return !isEqual(o, true); }

    // One byte version 1, signed byte step, signed byte alteration. Loading sets the
    // score index to 0.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    short step = 60;
    short alteration = 0;
    int scoreIndex = 0;
};

Q_DECLARE_METATYPE(CMusicNote)

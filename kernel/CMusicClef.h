#pragma once

#include <QIcon>
#include <QMetaType>

#include <QString>

class CSerializer;

// A clef: treble, alto, tenor or bass, optionally sounding an octave lower or higher.
class CMusicClef
{
public:
    enum Type {
        treble = 0,
        alto = 1,
        tenor = 2,
        bass = 3
    };

    CMusicClef() = default;
    CMusicClef(int type_, int octave_) : type(type_), octave(octave_) {}

    void set(int type_, int octave_)
    {
        type = type_;
        octave = octave_;
    }

    // Translated name ("Violin" / "Violinschlüssel" ...); type must lie in 0..3.
    static QString getTypeName(int type, bool longForm);

    // Staff position of a diatonic step: 0 is the middle line, one position per step.
    int getLinePos(short step) const;
    // The inverse of getLinePos.
    int getStepFromLinePos(int pos) const;
    // The clef glyph and the staff position of its baseline; the octave mark ("8") and
    // its position, both 0 without an octave shift.
    void getDrawInfo(ushort& glyph, int& pos, ushort& octGlyph, int& octPos) const;

    // Icon of a clef type 0..3, of an octave shift -1..1; other values give an empty icon.
    static QIcon getTypeIcon(int type);
    static QIcon getOctIcon(int octave);

    bool operator==(const CMusicClef& o) const { return type == o.type && octave == o.octave; }
    bool operator!=(const CMusicClef& o) const { return !(*this == o); }

    // int32 version 1, int32 type, int32 octave.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    int type = treble;
    int octave = 0; // -1 an octave lower, 0 none, 1 an octave higher

private:
    int typeOffset() const;
};

Q_DECLARE_METATYPE(CMusicClef)

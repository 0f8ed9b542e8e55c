#pragma once

#include <QIcon>
#include <QMetaType>

#include <QString>
#include <vector>

class CMusicClef;
class CSerializer;

// A key signature: sharps (positive) or flats (negative) and the mode.
class CMusicKey
{
public:
    CMusicKey() = default;
    CMusicKey(int fifths_, bool minor_) : fifths(fifths_), minor(minor_) {}

    void set(int fifths_, bool minor_)
    {
        fifths = fifths_;
        minor = minor_;
    }

    // Translated name of the tonic ("G", "e", "Fis" ...); fifths must lie in -6..6.
    static QString getKeyToneName(int fifths, bool minor);
    // Translated "Dur" or "Moll".
    static QString getModeName(bool minor);
    // "G-Dur", "e-Moll".
    QString getFullName() const;

    // Moves the key by semitones. The result -6/+6 (the enharmonic pair) is settled by the
    // direction: > 0 sharps, < 0 flats, 0 the side of the old key.
    void transpose(int semitones, int direction);
    void limit();

    // Accidental of the key signature for the steps c, d, e, f, g, a, b (+1, -1 or 0).
    void getStepAlters(std::vector<int>& alters) const;
    // The key signature on a staff with the clef: the sign (sharp, flat, or glyphNone
    // without accidentals) and the staff position of each sign in drawing order.
    void getDrawInfo(const CMusicClef& clef, ushort& glyph, std::vector<int>& positions) const;

    // Icon of the key signature with fifths -6..6.
    static QIcon getIcon(int fifths);
    // Icon of a transposition up, down or none, by semitones or by octaves.
    static QIcon getTranspIcon(int semitones, bool octave);

    bool operator==(const CMusicKey& o) const { return fifths == o.fifths && minor == o.minor; }
    bool operator!=(const CMusicKey& o) const { return !(*this == o); }

    // int32 version 1, int32 fifths, one byte minor.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    int fifths = 0;
    bool minor = false;
};

Q_DECLARE_METATYPE(CMusicKey)

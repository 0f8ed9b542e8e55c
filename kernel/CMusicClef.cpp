#include "kernel/CMusicClef.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "kernel/musicsymbols.h"

#include <QCoreApplication>

QString CMusicClef::getTypeName(int type, bool longForm)
{
    static const char* const shortNames[4] = {
        QT_TRANSLATE_NOOP("CMusicClef", "Violin"), QT_TRANSLATE_NOOP("CMusicClef", "Alt"),
        QT_TRANSLATE_NOOP("CMusicClef", "Tenor"), QT_TRANSLATE_NOOP("CMusicClef", "Bass")};
    static const char* const longNames[4] = {QT_TRANSLATE_NOOP("CMusicClef", "Violinschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Altschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Tenorschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Bassschlüssel")};
    if (type < 0 || type > 3)
        fatalError("CMusicClef::getTypeName : Invalid type");
    return QCoreApplication::translate("CMusicClef", longForm ? longNames[type] : shortNames[type]);
}

int CMusicClef::typeOffset() const
{
    static const int offsets[4] = {-6, 0, 2, 6};
    return type >= 0 && type < 4 ? offsets[type] : offsets[0];
}

int CMusicClef::getLinePos(short step) const
{
    return step - 60 + typeOffset() - 7 * octave;
}

int CMusicClef::getStepFromLinePos(int pos) const
{
    return pos - typeOffset() + 7 * octave + 60;
}

void CMusicClef::getDrawInfo(ushort& glyph, int& pos, ushort& octGlyph, int& octPos) const
{
    // Per type (treble, alto, tenor, bass): the glyph, its line, and the octave mark's
    // position above and below.
    static const ushort glyphs[4] = {glyphClefG, glyphClefC, glyphClefC, glyphClefF};
    static const int positions[4] = {-2, 0, 2, 2};
    static const int above[4] = {8, 5, 7, 5};
    static const int below[4] = {-11, -8, -6, -6};
    const int t = type >= treble && type <= bass ? type : treble;
    glyph = glyphs[t];
    pos = positions[t];
    octGlyph = glyphNone;
    octPos = 0;
    if (octave > 0) {
        octGlyph = glyphClefOctave;
        octPos = above[t];
    } else if (octave < 0) {
        octGlyph = glyphClefOctave;
        octPos = below[t];
    }
}

QIcon CMusicClef::getTypeIcon(int type)
{
    static const char* const names[4] = {"musicClefTreble.png", "musicClefAlto.png",
                                         "musicClefTenor.png", "musicClefBass.png"};
    if (type < treble || type > bass)
        return QIcon();
    return getIncludeIcon(QLatin1String(names[type]));
}

QIcon CMusicClef::getOctIcon(int octave)
{
    switch (octave) {
    case 0:
        return getIncludeIcon(QStringLiteral("musicClefOct0.png"));
    case 1:
        return getIncludeIcon(QStringLiteral("musicClefOctP1.png"));
    case -1:
        return getIncludeIcon(QStringLiteral("musicClefOctM1.png"));
    default:
        return QIcon();
    }
}

void CMusicClef::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicClef();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &type);
    serInt32(ar, &octave);
    if (!ar.isStoring()) {
        // Only a damaged file holds other values; the name tables know these only.
        if (type < treble || type > bass)
            type = treble;
        octave = qBound(-1, octave, 1);
    }
}

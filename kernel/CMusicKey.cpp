#include "kernel/CMusicKey.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "kernel/CMusicClef.h"
#include "kernel/musicsymbols.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace {

const char* const g_majorNames[13] = {
    QT_TRANSLATE_NOOP("CMusicKey", "Ges"), QT_TRANSLATE_NOOP("CMusicKey", "Des"),
    QT_TRANSLATE_NOOP("CMusicKey", "As"),  QT_TRANSLATE_NOOP("CMusicKey", "Es"),
    QT_TRANSLATE_NOOP("CMusicKey", "B"),   QT_TRANSLATE_NOOP("CMusicKey", "F"),
    QT_TRANSLATE_NOOP("CMusicKey", "C"),   QT_TRANSLATE_NOOP("CMusicKey", "G"),
    QT_TRANSLATE_NOOP("CMusicKey", "D"),   QT_TRANSLATE_NOOP("CMusicKey", "A"),
    QT_TRANSLATE_NOOP("CMusicKey", "E"),   QT_TRANSLATE_NOOP("CMusicKey", "H"),
    QT_TRANSLATE_NOOP("CMusicKey", "Fis")};

const char* const g_minorNames[13] = {
    QT_TRANSLATE_NOOP("CMusicKey", "es"),  QT_TRANSLATE_NOOP("CMusicKey", "b"),
    QT_TRANSLATE_NOOP("CMusicKey", "f"),   QT_TRANSLATE_NOOP("CMusicKey", "c"),
    QT_TRANSLATE_NOOP("CMusicKey", "g"),   QT_TRANSLATE_NOOP("CMusicKey", "d"),
    QT_TRANSLATE_NOOP("CMusicKey", "a"),   QT_TRANSLATE_NOOP("CMusicKey", "e"),
    QT_TRANSLATE_NOOP("CMusicKey", "h"),   QT_TRANSLATE_NOOP("CMusicKey", "fis"),
    QT_TRANSLATE_NOOP("CMusicKey", "cis"), QT_TRANSLATE_NOOP("CMusicKey", "gis"),
    QT_TRANSLATE_NOOP("CMusicKey", "dis")};

// Key signature accidentals for fifths -7..7 (row fifths + 7), steps c d e f g a b.
const int g_stepAlters[15][7] = {{-1, -1, -1, -1, -1, -1, -1}, // -7
                                 {-1, -1, -1, 0, -1, -1, -1},  // -6
                                 {0, -1, -1, 0, -1, -1, -1},   // -5
                                 {0, -1, -1, 0, 0, -1, -1},    // -4
                                 {0, 0, -1, 0, 0, -1, -1},     // -3
                                 {0, 0, -1, 0, 0, 0, -1},      // -2
                                 {0, 0, 0, 0, 0, 0, -1},       // -1
                                 {0, 0, 0, 0, 0, 0, 0},        // 0
                                 {0, 0, 0, 1, 0, 0, 0},        // 1
                                 {1, 0, 0, 1, 0, 0, 0},        // 2
                                 {1, 0, 0, 1, 1, 0, 0},        // 3
                                 {1, 1, 0, 1, 1, 0, 0},        // 4
                                 {1, 1, 0, 1, 1, 1, 0},        // 5
                                 {1, 1, 1, 1, 1, 1, 0},        // 6
                                 {1, 1, 1, 1, 1, 1, 1}};       // 7

} // namespace

QString CMusicKey::getKeyToneName(int fifths, bool minor)
{
    if (fifths < -6 || fifths > 6)
        fatalError("CMusicKey::getKeyToneName : Invalid key");
    const char* text = minor ? g_minorNames[fifths + 6] : g_majorNames[fifths + 6];
    return QCoreApplication::translate("CMusicKey", text);
}

QString CMusicKey::getModeName(bool minor)
{
    return minor ? QCoreApplication::translate("CMusicKey", "Moll")
                 : QCoreApplication::translate("CMusicKey", "Dur");
}

QString CMusicKey::getFullName() const
{
    return QCoreApplication::translate("CMusicKey", "%1-%2")
        .arg(getKeyToneName(fifths, minor), getModeName(minor));
}

void CMusicKey::transpose(int semitones, int direction)
{
    const int oldFifths = fifths;
    fifths = modPos(fifths + 6 - 5 * semitones, 12) - 6;
    if (fifths == -6) {
        if (direction > 0)
            fifths = 6;
        else if (direction == 0 && oldFifths >= 0)
            fifths = 6;
    }
}

void CMusicKey::limit()
{
    if (fifths < -6)
        fifths = -6;
    else if (fifths > 6)
        fifths = 6;
}

void CMusicKey::getStepAlters(std::vector<int>& alters) const
{
    alters.assign(7, 0);
    if (fifths < -7 || fifths > 7)
        return;
    for (int s = 0; s < 7; ++s)
        alters[s] = g_stepAlters[fifths + 7][s];
}

void CMusicKey::getDrawInfo(const CMusicClef& clef, ushort& glyph,
                            std::vector<int>& positions) const
{
    // Staff positions of the signs per clef type (treble, alto, tenor, bass).
    static const int sharpRows[4][6] = {
        {4, 1, 5, 2, -1, 3}, {3, 0, 4, 1, -2, 2}, {-2, 2, -1, 3, 0, 4}, {2, -1, 3, 0, -3, 1}};
    static const int flatRows[4][6] = {
        {0, 3, -1, 2, -2, 1}, {-1, 2, -2, 1, -3, 0}, {1, 4, 0, 3, -1, 2}, {-2, 1, -3, 0, -4, -1}};
    positions.clear();
    glyph = glyphNone;
    if (fifths == 0)
        return;
    const int type = clef.type >= CMusicClef::treble && clef.type <= CMusicClef::bass
                         ? clef.type
                         : CMusicClef::treble;
    const int* row = fifths > 0 ? sharpRows[type] : flatRows[type];
    glyph = fifths > 0 ? glyphSharp : glyphFlat;
    positions.assign(row, row + std::min(std::abs(fifths), 6));
}

QIcon CMusicKey::getIcon(int fifths)
{
    if (fifths == 0)
        return getIncludeIcon(QStringLiteral("musicKey0.png"));
    return getIncludeIcon(QString::fromLatin1(fifths < 0 ? "musicKeyFl%1.png" : "musicKeySh%1.png")
                              .arg(std::abs(fifths)));
}

QIcon CMusicKey::getTranspIcon(int semitones, bool octave)
{
    const char* sign = semitones == 0 ? "0" : (semitones < 0 ? "M" : "P");
    return getIncludeIcon(QLatin1String("musicKeyTransp") + QLatin1String(octave ? "Oct" : "")
                          + QLatin1String(sign) + QLatin1String(".png"));
}

void CMusicKey::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicKey();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &fifths);
    serBool8(ar, &minor);
    if (!ar.isStoring())
        limit(); // the name tables know -6..6 only
}

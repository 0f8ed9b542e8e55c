#include "support/notationfont.h"

#include "foundation/appconsts.h"
#include "kernel/musicsymbols.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>

#include <vector>

namespace notationfont {

namespace {

// Every glyph the views draw: the notes, rests, accidentals and dots of every note value,
// and the symbols drawn by name.
std::vector<ushort> viewGlyphs()
{
    std::vector<ushort> glyphs = {glyphDot,        glyphClefG, glyphClefC, glyphClefF,
                                  glyphClefOctave, glyphFlat,  glyphSharp, glyphTriplet};
    for (int value = 1; value <= 32; value *= 2) {
        for (int stem = -1; stem <= 1; ++stem)
            glyphs.push_back(getNoteGlyph(value, stem));
        glyphs.push_back(getRestGlyph(value));
        ushort dot = glyphNone;
        bool offsetDouble = false;
        getDotGlyph(value, dot, offsetDouble);
        glyphs.push_back(dot);
    }
    for (int alteration = -2; alteration <= 2; ++alteration) {
        ushort glyph = glyphNone;
        int width = 0;
        getAlterGlyph(alteration, glyph, width);
        glyphs.push_back(glyph);
    }
    return glyphs;
}

} // namespace

bool load()
{
    static const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(QUORILO_BINARY_DIR "/bin/") + g_notationFontFile);
    return id >= 0;
}

QString missingGlyphs()
{
    const QRawFont font = QRawFont::fromFont(getMusicFont(4.0));
    if (font.familyName() != g_musicFontFamily)
        return QStringLiteral("the notation font \"%1\" is not loaded: notation is drawn in \"%2\"")
            .arg(g_musicFontFamily, font.familyName());
    QStringList missing;
    for (ushort glyph : viewGlyphs())
        if (glyph != glyphNone && !font.supportsCharacter(QChar(glyph)))
            missing << QStringLiteral("U+%1").arg(glyph, 4, 16, QLatin1Char('0')).toUpper();
    if (!missing.isEmpty())
        return QStringLiteral("the notation font lacks ") + missing.join(QStringLiteral(", "));
    return QString();
}

} // namespace notationfont

namespace {

// As the program at its start.
void loadNotationFontAtStart()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        notationfont::load();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadNotationFontAtStart)

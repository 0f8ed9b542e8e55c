#include "kernel/musicsymbols.h"

#include "foundation/numtools.h"

#include <algorithm>

const QString g_musicFontFamily = QStringLiteral("varnel3");

namespace {

// Column of a note value: the number of doublings from 1 (1 -> 0 .. 32 -> 5).
int valueColumn(int noteValue)
{
    int k = 0;
    while (k < 5 && (1 << k) < noteValue)
        k++;
    return k;
}

} // namespace

ushort getNoteGlyph(int noteValue, int stemDirection)
{
    static const ushort up[6] = {0xF0E3, 0xF0A0, 0xF0A2, 0xF0A4, 0xF0A6, 0xF0A8};
    static const ushort down[6] = {0xF0E3, 0xF0A1, 0xF0A3, 0xF0A5, 0xF0A7, 0xF0A9};
    static const ushort heads[6] = {0xF0E3, 0xF0E4, 0xF0E5, 0xF0E5, 0xF0E5, 0xF0E5};
    const int k = valueColumn(noteValue);
    if (stemDirection > 0)
        return up[k];
    if (stemDirection < 0)
        return down[k];
    return heads[k];
}

ushort getRestGlyph(int noteValue)
{
    static const ushort rests[6] = {0xF049, 0xF04A, 0xF04B, 0xF04C, 0xF04D, 0xF04E};
    return rests[valueColumn(noteValue)];
}

void getAlterGlyph(int alteration, ushort& glyph, int& width)
{
    static const ushort glyphs[5] = {0xF050, glyphFlat, 0xF052, glyphSharp, 0xF054};
    const int i = std::clamp(alteration, -2, 2) + 2;
    glyph = glyphs[i];
    width = i == 0 ? 3 : 2;
}

void getDotGlyph(int noteValue, ushort& glyph, bool& offsetDouble)
{
    glyph = glyphDot;
    offsetDouble = noteValue == 1;
}

QFont getMusicFont(double staffSpace)
{
    QFont font(g_musicFontFamily);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPixelSize(std::max(1, roundToInt(4.0 * staffSpace)));
    return font;
}

void initIncludeIcons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(includeicons);
        return true;
    }();
    (void)done;
}

QIcon getIncludeIcon(const QString& fileName)
{
    initIncludeIcons();
    return QIcon(QStringLiteral(":/include/icons/") + fileName);
}

QIcon getAlterIcon(bool sharp, bool white)
{
    return getIncludeIcon(QLatin1String(sharp ? "musicAlterSharp" : "musicAlterFlat")
                          + QLatin1String(white ? "White" : "") + QLatin1String(".png"));
}

QIcon getNoteIcon(int noteValue)
{
    return getIncludeIcon(QStringLiteral("musicNote%1.png").arg(noteValue));
}

QIcon getRestIcon(int noteValue)
{
    return getIncludeIcon(QStringLiteral("musicRest%1.png").arg(noteValue));
}

QIcon getTripletIcon()
{
    return getIncludeIcon(QStringLiteral("musicTriplet.png"));
}

#pragma once

// The notation symbols: glyphs of the notation font and the notation icons.
//
// The notation font "varnel3" (file g_notationFontFile in the module directory, loaded
// as an application font by the shell) holds every symbol at 0xF000 + a byte. Its em
// covers the four spaces of a five-line staff, and a glyph drawn with its baseline at
// the row of a staff position stands on that position. A glyph code of 0 draws nothing.
//
// The icons are ":/include/icons/" files; a missing one gives an empty QIcon.

#include <QFont>
#include <QIcon>
#include <QString>

// Code points that more than the glyph functions below need.
enum MusicGlyph : ushort {
    glyphNone = 0,
    glyphDot = 0xF02E,
    glyphClefG = 0xF041,
    glyphClefC = 0xF043,
    glyphClefF = 0xF045,
    glyphClefOctave = 0xF048, // the "8" above or below a clef
    glyphFlat = 0xF051,
    glyphSharp = 0xF053,
    glyphTriplet = 0xF0F9
};

// The family name of the notation font.
extern const QString g_musicFontFamily;

// The note of a value 1, 2, 4, 8, 16 or 32 with its stem up (+1) or down (-1); with
// direction 0 the bare note head (whole, half or black).
ushort getNoteGlyph(int noteValue, int stemDirection);
ushort getRestGlyph(int noteValue);
// The accidental of alteration -2..2 and its width in half staff spaces.
void getAlterGlyph(int alteration, ushort& glyph, int& width);
// The augmentation dot; offsetDouble is true for the whole note, whose dot stands
// further off.
void getDotGlyph(int noteValue, ushort& glyph, bool& offsetDouble);
// The notation font for a staff space in pixels: pixel size 4 x space, at least 1.
QFont getMusicFont(double staffSpace);

// Makes the ":/include/icons/" files available (the resource lives in a static
// library). Idempotent.
void initIncludeIcons();
// The icon ":/include/icons/" + fileName.
QIcon getIncludeIcon(const QString& fileName);

QIcon getAlterIcon(bool sharp, bool white);
QIcon getNoteIcon(int noteValue);
// Value 0 is the setting without a smallest rest.
QIcon getRestIcon(int noteValue);
QIcon getTripletIcon();

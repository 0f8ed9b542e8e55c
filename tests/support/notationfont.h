#pragma once

// The notation font in the tests. The program registers the font of its module directory
// when it starts; every test program that leaves pictures (through widgettest::savePicture)
// registers the same file, the one the build puts into the program's module directory, when
// its application object is made, so that views built in the test draw their notation as
// the program does. Tests that draw notation without leaving pictures call load().

#include <QString>

namespace notationfont {

// Registers the build's notation font with the application (once; a QGuiApplication must
// exist). False when the file does not load.
bool load();

// Empty when the notation font resolves to the registered font and that holds every glyph
// the views draw; otherwise what is wrong.
QString missingGlyphs();

} // namespace notationfont

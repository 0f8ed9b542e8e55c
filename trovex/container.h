#pragma once

#include <QByteArray>

namespace trovex {

// True when the bytes begin like a ZIP archive (the compressed MusicXML container).
bool isContainer(const QByteArray& data);
// The score of a compressed MusicXML file: the root file that META-INF/container.xml
// names, else the first .xml or .musicxml entry outside META-INF. False when the archive
// or the entry cannot be read.
bool readContainer(const QByteArray& data, QByteArray& xml);

} // namespace trovex

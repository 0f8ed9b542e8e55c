#pragma once

#include <QCoreApplication>
#include <QString>

class CSongDoc;
class QIODevice;

// Project files ("pemzo"): an envelope of int32 magic, int32 file version and int32 stream
// version (the QDataStream format of the body), then the document body, little-endian.
//
// Saving never loses the previous file: a document that breaks what the loader demands
// (CSongDoc::checkInvariants) is refused before anything is written, and the bytes go to
// a temporary file beside it that replaces the file only when every byte has been
// written. Loading reads into a document of the caller's (a fresh one) and checks the
// stream and the document's invariants; a caller replaces its open document only after a
// successful load.
class CProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(CProjectFile)

public:
    static constexpr int kMagic = 0x23057801;
    static constexpr int kFileVersion = 3;
    static constexpr int kStreamVersion = 12; // Qt 4.6

    enum ReadResult {
        readOk,
        readUnknownFormat, // the first four bytes are not the magic
        readNewer,         // a newer file or stream version
        readDamaged        // a short or damaged body, or one that breaks the invariants
    };

    // False with a text for the user in error.
    static bool save(const QString& path, CSongDoc& doc, QString& error);
    static bool load(const QString& path, CSongDoc& doc, QString& error);

    // The envelope and body on an open device. write is false when a byte did not reach
    // the device.
    static bool write(QIODevice& device, CSongDoc& doc);
    static ReadResult read(QIODevice& device, CSongDoc& doc);
};

#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

// The module directory, whole-file reading and writing, copies between devices, and
// unique names.

// The module directory: with useArgument, the text after the first process argument
// that starts with "-moduleDir=" (case-sensitive), taken as it stands; otherwise, and
// without such an argument, the application directory.
QString getModuleDirPath(bool useArgument = true);
QDir getModuleDir(bool useArgument = true);
// The same rule on a given argument list and application directory.
QString getModuleDirPathFrom(const QStringList& arguments, const QString& appDirPath);

// Reads the whole file into buffer. False (buffer emptied) when it cannot be opened or
// not every byte arrives. An empty file gives an empty buffer and true.
bool readFileBytes(const QString& path, std::vector<char>& buffer);
// Writes the whole buffer, truncating an existing file. True only if every byte reached
// the file.
bool writeFileBytes(const QString& path, const std::vector<char>& buffer);

// What became of a copy between two devices.
enum class CopyResult {
    copied,      // every byte arrived
    readFailed,  // the source ended early or failed
    writeFailed, // the target took fewer bytes than it was given
    stopped,     // onPiece asked to stop
};
// Bytes of one piece of copyDeviceBytes.
constexpr qint64 g_copyPieceBytes = qint64(1) << 16;
// Copies count bytes from the position of from to the position of to, piece by piece (at
// most g_copyPieceBytes each), so that the memory it takes does not grow with count. After
// every piece onPiece, when given, learns the bytes copied so far and stops the copy by
// returning false.
CopyResult copyDeviceBytes(QIODevice& from, QIODevice& to, qint64 count,
                           const std::function<bool(qint64 done)>& onPiece = nullptr);

// dir.filePath(prefix + n + suffix) for the first n = 0, 1, 2, ... whose file does not
// exist (the bare prefix is never tried).
QString getUniqueFilePath(const QDir& dir, const QString& prefix, const QString& suffix);
// The first candidate that equals none of names[first..last] (first -1: all names):
// the bare base (unless alwaysNumbered), then base + prefix + n + suffix for
// n = startNumber, startNumber + 1, ... A range reaching past the vector is cut to it;
// an empty range returns the first candidate.
QString getUniqueName(const QString& base, const std::vector<QString>& names, const QString& prefix,
                      const QString& suffix, int startNumber, int first = -1, int last = -1,
                      bool alwaysNumbered = false);

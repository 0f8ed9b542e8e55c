#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

// The module directory, whole-file reading and writing, and unique names.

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

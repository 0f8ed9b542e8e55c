#pragma once

// File dialogs that remember their folder under a settings key of their caller.
// An empty or relative start name opens in the remembered folder (the default folder
// when none is stored, or when the stored one is gone, unless the default is "."); a
// relative name is offered inside it. An absolute start path is used as it stands.
// The chosen file's folder is stored; cancelling stores nothing and returns "".
// The open dialog is Qt's own, which matches the filter's suffixes in any case (the
// desktop's dialogs on Linux may not) and adds no extension. The save dialog gives a
// chosen name the default suffix unless it ends with it already (withSaveSuffix), as the
// desktop's dialogs do; when that names an existing file other than the chosen one, it
// asks before replacing it, and a No opens the dialog again on that name.

#include <QString>

#include <functional>

class QWidget;

QString getOpenFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir);
QString getSaveFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir, const QString& defaultSuffix = QString());

// path + "." + suffix unless path's file name ends with "." + suffix in any case
// ("take.txt" -> "take.txt.wav", "take" -> "take.wav", "take.WAV" stays); a name ending
// in "." gets the suffix alone. An empty path or suffix gives path.
QString withSaveSuffix(const QString& path, const QString& suffix);

// Replaces the file dialog itself (for tests); an empty function restores QFileDialog.
// Arguments: save dialog?, parent, caption, start path, filter; result: the chosen path
// (the default suffix is added to it as to the real dialog's answer, and the question
// before replacing another file is asked).
using FileDialogRunner = std::function<QString(bool save, QWidget* parent, const QString& caption,
                                               const QString& startPath, const QString& filter)>;
void setFileDialogRunner(FileDialogRunner runner);

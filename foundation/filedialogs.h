#pragma once

// File dialogs that remember their folder under a settings key of their caller.
// An empty or relative start name opens in the remembered folder (the default folder
// when none is stored, or when the stored one is gone, unless the default is "."); a
// relative name is offered inside it. An absolute start path is used as it stands.
// The chosen file's folder is stored; cancelling stores nothing and returns "".
// The open dialog adds no extension; the save dialog adds "." + defaultSuffix to a chosen
// name without any dot (as Qt's file dialog does; Linux dialogs add none by themselves).

#include <QString>

#include <functional>

class QWidget;

QString getOpenFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir);
QString getSaveFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir, const QString& defaultSuffix = QString());

// Replaces the file dialog itself (for tests); an empty function restores QFileDialog.
// Arguments: save dialog?, parent, caption, start path, filter; result: the chosen path
// (the default suffix is added to it as to the real dialog's answer).
using FileDialogRunner = std::function<QString(bool save, QWidget* parent, const QString& caption,
                                               const QString& startPath, const QString& filter)>;
void setFileDialogRunner(FileDialogRunner runner);

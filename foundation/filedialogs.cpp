#include "foundation/filedialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

FileDialogRunner& runnerSlot()
{
    static FileDialogRunner runner;
    return runner;
}

QString askFileDialog(bool save, QWidget* parent, const QString& caption, const QString& start,
                      const QString& filter, const QString& defaultSuffix)
{
    if (runnerSlot())
        return runnerSlot()(save, parent, caption, start, filter);
    if (save) {
        QFileDialog dialog(parent, caption, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name without any dot gets the suffix before the dialog's own question about
        // replacing a file.
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            return dialog.selectedFiles().constFirst();
        return QString();
    }
    // Qt's own dialog matches the filter's suffixes in any case ("SONG.MID"); the
    // desktop's dialogs on Linux may not.
    return QFileDialog::getOpenFileName(parent, caption, start, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

// The file dialog's own question, in its own words: the text comes from Qt's catalogue
// (named through constants, so that the program's catalogues do not take it up).
bool confirmReplace(QWidget* parent, const QString& caption, const QString& path)
{
    static const char* const kContext = "QFileDialog";
    static const char* const kQuestion = "%1 already exists.\nDo you want to replace it?";
    const QString text =
        QCoreApplication::translate(kContext, kQuestion).arg(QFileInfo(path).fileName());
    return QMessageBox::warning(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
           == QMessageBox::Yes;
}

QString runFileDialog(bool save, QWidget* parent, const QString& caption, const QString& fileName,
                      const QString& filter, const QString& settingsKey, const QString& defaultDir,
                      const QString& defaultSuffix = QString())
{
    QSettings settings;
    QString start = fileName;
    if (fileName.isEmpty() || QFileInfo(fileName).isRelative()) {
        start = settings.value(settingsKey, defaultDir).toString();
        if (defaultDir != QLatin1String(".") && !QDir(start).exists())
            start = defaultDir;
        if (!fileName.isEmpty())
            start += QLatin1Char('/') + fileName;
    }

    QString result;
    for (;;) {
        result = askFileDialog(save, parent, caption, start, filter, defaultSuffix);
        if (result.isEmpty() || !save)
            break;
        // The dialog asked about the name it was given, not about the one written.
        const QString named = withSaveSuffix(result, defaultSuffix);
        if (named == result || !QFileInfo::exists(named)
            || confirmReplace(parent, caption, named)) {
            result = named;
            break;
        }
        start = named;
    }

    if (result.isEmpty())
        return result;
    settings.setValue(settingsKey, QFileInfo(result).path());
    return result;
}

} // namespace

QString getOpenFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir)
{
    return runFileDialog(false, parent, caption, fileName, filter, settingsKey, defaultDir);
}

QString getSaveFileNameLastDir(QWidget* parent, const QString& caption, const QString& fileName,
                               const QString& filter, const QString& settingsKey,
                               const QString& defaultDir, const QString& defaultSuffix)
{
    return runFileDialog(true, parent, caption, fileName, filter, settingsKey, defaultDir,
                         defaultSuffix);
}

QString withSaveSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

void setFileDialogRunner(FileDialogRunner runner)
{
    runnerSlot() = std::move(runner);
}

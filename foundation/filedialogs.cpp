#include "foundation/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {

FileDialogRunner& runnerSlot()
{
    static FileDialogRunner runner;
    return runner;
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
    if (runnerSlot())
        result = runnerSlot()(save, parent, caption, start, filter);
    else if (save) {
        QFileDialog dialog(parent, caption, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            result = dialog.selectedFiles().constFirst();
    } else
        result = QFileDialog::getOpenFileName(parent, caption, start, filter);

    if (result.isEmpty())
        return result;
    // Like QFileDialog: a name with a dot anywhere keeps what was typed.
    if (save && !defaultSuffix.isEmpty() && !QFileInfo(result).fileName().contains('.'))
        result += '.' + defaultSuffix;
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

void setFileDialogRunner(FileDialogRunner runner)
{
    runnerSlot() = std::move(runner);
}

#include "shell/QtAssistant.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kStopTimeoutMs = 2000;

// The data location holds more than the viewer's cache (the course progress among it):
// a cache name leads only to a folder strictly below it when it names folders alone,
// without an absolute start, "." or "..".
bool isPlainRelativePath(const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return false;
    for (const QString& part : path.split('/'))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

QtAssistant::QtAssistant()
    : m_settingsKey(QStringLiteral("lastQtAssistantDir")), m_process(new QProcess)
{
    // The viewer's warnings go where the program's own go; nothing piles up unread.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
}

QtAssistant::~QtAssistant()
{
    stop();
    delete m_process;
}

bool QtAssistant::isRunning() const
{
    return m_process->state() == QProcess::Running;
}

qint64 QtAssistant::processId() const
{
    return m_process->processId();
}

bool QtAssistant::start()
{
    if (isRunning())
        return true;
    if (m_directory.isEmpty()) {
        showError(tr("Fehler: Verzeichnis wurde nicht gesetzt."));
        return false;
    }
    if (m_collectionFile.isEmpty()) {
        showError(tr("Fehler: Collection-Datei wurde nicht gesetzt."));
        return false;
    }
    clearCacheIfMoved();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_language.isEmpty())
        env.insert(QStringLiteral("LANG"), m_language);
    m_process->setProcessEnvironment(env);

    const QString program = QDir(m_directory).filePath(QStringLiteral("assistant"));
    m_process->start(program,
                     {QStringLiteral("-collectionFile"), m_collectionFile,
                      QStringLiteral("-enableRemoteControl")},
                     QIODevice::ReadWrite);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        showError(tr("Fehler beim Starten von Qt Assistant ('%1').").arg(program));
        return false;
    }
    return true;
}

bool QtAssistant::showContents()
{
    if (!start())
        return false;
    sendCommand(QStringLiteral("show contents"));
    return true;
}

bool QtAssistant::showIndex()
{
    if (!start())
        return false;
    sendCommand(QStringLiteral("show index"));
    return true;
}

bool QtAssistant::setSource(const QString& address)
{
    if (!start())
        return false;
    sendCommand(QStringLiteral("setSource ") + address);
    return true;
}

void QtAssistant::sendCommand(const QString& command)
{
    if (!isRunning())
        return;
    m_process->write(command.toLocal8Bit() + '\n');
}

void QtAssistant::stop()
{
    if (!isRunning())
        return;
    m_process->terminate();
    m_process->waitForFinished(kStopTimeoutMs);
}

void QtAssistant::clearCacheIfMoved()
{
    if (m_cacheFolderName.isEmpty() || m_settingsKey.isEmpty())
        return;
    QSettings settings;
    if (settings.value(m_settingsKey).toString() != m_directory) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!base.isEmpty() && isPlainRelativePath(m_cacheFolderName))
            QDir(base + '/' + m_cacheFolderName).removeRecursively();
    }
    settings.setValue(m_settingsKey, m_directory);
}

void QtAssistant::showError(const QString& text)
{
    QMessageBox::critical(nullptr, tr("Aufruf der Hilfe"), text, QMessageBox::Ok);
}

#pragma once

#include <QCoreApplication>
#include <QString>

class QProcess;

// Starts the help viewer Qt Assistant ("assistant" in the configured folder) on the
// program's help collection and drives it by remote control over its standard input:
// contents, index or one help page. The viewer is started on the first request and kept
// running; later requests go to the running viewer, and a viewer the user closed is
// started again on the next request. Failures are shown in a message box and drop the
// request. GUI thread only; start() blocks until the viewer runs (at most 30 s).
class QtAssistant
{
    Q_DECLARE_TR_FUNCTIONS(QtAssistant)

public:
    QtAssistant();
    // Stops a running viewer.
    ~QtAssistant();
    QtAssistant(const QtAssistant&) = delete;
    QtAssistant& operator=(const QtAssistant&) = delete;

    // The folder that holds the viewer program.
    void setDirectory(const QString& dir) { m_directory = dir; }
    const QString& getDirectory() const { return m_directory; }
    // "LANG" of the viewer's environment; empty keeps the system's.
    void setLanguage(const QString& language) { m_language = language; }
    const QString& getLanguage() const { return m_language; }
    void setCollectionFile(const QString& file) { m_collectionFile = file; }
    const QString& getCollectionFile() const { return m_collectionFile; }
    // The viewer's cache of this collection, relative to the generic data location. It
    // is removed when the viewer folder differs from the one of the last start, because
    // the cache holds a copy of the collection with the old paths.
    void setCacheFolderName(const QString& name) { m_cacheFolderName = name; }
    const QString& getCacheFolderName() const { return m_cacheFolderName; }
    // The QSettings key that keeps the viewer folder of the last start.
    void setSettingsKey(const QString& key) { m_settingsKey = key; }
    const QString& getSettingsKey() const { return m_settingsKey; }

    // True when the viewer runs afterwards; starts it when it does not run yet.
    bool start();
    // start(), then the command; false (nothing sent) when the viewer could not start.
    bool showContents();
    bool showIndex();
    bool setSource(const QString& address);
    // Writes the command and a line feed to a running viewer; otherwise drops it.
    void sendCommand(const QString& command);
    // Terminates a running viewer and waits up to 2 s for it to end.
    void stop();

    bool isRunning() const;
    // The running viewer's process id, 0 when none runs.
    qint64 processId() const;

private:
    void clearCacheIfMoved();
    static void showError(const QString& text);

    QString m_directory;
    QString m_language;
    QString m_collectionFile;
    QString m_cacheFolderName;
    QString m_settingsKey;
    QProcess* m_process;
};

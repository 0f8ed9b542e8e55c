#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// A file that is saved whole or not at all, and that knows why a save failed.
//
// The bytes go to a temporary file beside the target (QSaveFile), which takes the
// target's place only at commit, once every byte reached the disk; a failed write, a
// cancel or a destruction before commit leave an existing file as it was. After the
// first failed write every further write fails, and commit refuses.
//
// reason() names the cause of the failure as the system reports it (errno), also where
// Qt's own text for it would be "Unknown error": a write that fills the disk part-way,
// for instance, only gives a short count and leaves the device's error text empty.
// Every save of the program builds its error text here (errorText).
class CSaveFile : public QIODevice
{
    Q_OBJECT

public:
    explicit CSaveFile(const QString& path);
    // Before commit: the written bytes go away, the target stays as it was.
    ~CSaveFile() override;

    // Only QIODevice::WriteOnly (a broken precondition otherwise). False with reason().
    bool open(OpenMode mode) override;
    // Hands the buffered bytes to the system; false after any failed write, with reason().
    bool flush();
    // Flushes the bytes and puts the file in place of the target. False (target
    // unchanged, written bytes gone) after any failed write or when the flush or the
    // renaming fails, with reason(). The device is closed afterwards.
    bool commit();
    // Drops what was written; the target stays as it was. The device is closed.
    void cancelWriting();

    const QString& fileName() const { return m_path; }
    // Why the last open, write or commit failed; empty while none failed.
    const QString& reason() const { return m_reason; }
    // "Kann Datei '%1' nicht speichern:\n%2" with the shown name and reason().
    QString errorText(const QString& shownPath) const;
    // The same text with a reason of the caller's (a document the loader would refuse).
    static QString errorText(const QString& shownPath, const QString& reason);
    // The system's text for an errno value; in the program's language for the reasons a
    // save commonly meets (a full disk, a quota, a file too large, no permission, a
    // read-only file system, an input/output error), as the system words them.
    static QString reasonOf(int errorNumber);

    // Test seam: gives the device that takes the bytes of a save to path, in place of the
    // temporary file beside it (a QFile on "/dev/full" fails every write as a full disk
    // does). It is opened write-only; at commit it is flushed and closed. An empty
    // function, or one returning nullptr, restores the temporary file.
    using DeviceFactory = std::function<std::unique_ptr<QFileDevice>(const QString& path)>;
    static void setDeviceFactory(DeviceFactory factory);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Closing without commit is a cancel (as in QSaveFile, whose close is not for callers).
    void close() override;
    // Keeps the first failure's reason: errorNumber when the system gave one, else the
    // device's own text.
    void noteFailure(int errorNumber);
    void dropDevice();

    QString m_path;
    std::unique_ptr<QFileDevice> m_file;
    QString m_reason;
    bool m_failed = false;
};

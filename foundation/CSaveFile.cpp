#include "foundation/CSaveFile.h"

#include "foundation/fatalerror.h"

#include <QSaveFile>

#include <cerrno>

namespace {

CSaveFile::DeviceFactory& factorySlot()
{
    static CSaveFile::DeviceFactory factory;
    return factory;
}

} // namespace

CSaveFile::CSaveFile(const QString& path) : m_path(path) {}

CSaveFile::~CSaveFile()
{
    if (isOpen())
        cancelWriting();
}

bool CSaveFile::open(OpenMode mode)
{
    if (mode != WriteOnly)
        fatalError(QStringLiteral("CSaveFile::open - Only QIODevice::WriteOnly is possible"));
    if (isOpen())
        fatalError(QStringLiteral("CSaveFile::open - Already open"));
    m_reason.clear();
    m_failed = false;
    if (factorySlot())
        m_file = factorySlot()(m_path);
    if (!m_file)
        m_file = std::make_unique<QSaveFile>(m_path);
    errno = 0;
    if (!m_file->open(WriteOnly)) {
        noteFailure(errno);
        m_file.reset();
        return false;
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool CSaveFile::flush()
{
    if (!isOpen())
        fatalError(QStringLiteral("CSaveFile::flush - Not open"));
    if (m_failed)
        return false;
    errno = 0;
    if (m_file->flush())
        return true;
    noteFailure(errno);
    return false;
}

bool CSaveFile::commit()
{
    if (!isOpen())
        fatalError(QStringLiteral("CSaveFile::commit - Not open"));
    // QSaveFile::commit does not report a failed write of the last buffered bytes: they
    // are flushed first.
    bool ok = flush();
    if (ok) {
        errno = 0;
        if (auto* save = qobject_cast<QSaveFile*>(m_file.get()))
            ok = save->commit();
        else {
            m_file->close();
            ok = m_file->error() == QFileDevice::NoError;
        }
        if (!ok)
            noteFailure(errno);
    }
    dropDevice();
    QIODevice::close();
    return ok;
}

void CSaveFile::cancelWriting()
{
    dropDevice();
    QIODevice::close();
}

void CSaveFile::close()
{
    cancelWriting();
}

QString CSaveFile::errorText(const QString& shownPath) const
{
    return errorText(shownPath, m_reason);
}

QString CSaveFile::errorText(const QString& shownPath, const QString& reason)
{
    return tr("Kann Datei '%1' nicht speichern:\n%2").arg(shownPath, reason);
}

QString CSaveFile::reasonOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return tr("Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
    case EDQUOT:
        return tr("Der zugewiesene Plattenplatz (Quota) ist überschritten");
    case EFBIG:
        return tr("Die Datei ist zu groß");
    case EACCES:
        return tr("Keine Berechtigung");
    case EROFS:
        return tr("Das Dateisystem ist nur lesbar");
    case EIO:
        return tr("Eingabe-/Ausgabefehler");
    case ENOENT:
        return tr("Datei oder Verzeichnis nicht gefunden");
    default:
        return qt_error_string(errorNumber);
    }
}

void CSaveFile::setDeviceFactory(DeviceFactory factory)
{
    factorySlot() = std::move(factory);
}

qint64 CSaveFile::readData(char*, qint64)
{
    return -1;
}

qint64 CSaveFile::writeData(const char* data, qint64 size)
{
    if (m_failed || !m_file)
        return -1;
    errno = 0;
    const qint64 written = m_file->write(data, size);
    // A short count is a failure too (the disk filled part-way): the rest would be lost.
    if (written != size) {
        noteFailure(errno);
        return -1;
    }
    return written;
}

void CSaveFile::noteFailure(int errorNumber)
{
    if (m_failed)
        return;
    m_failed = true;
    if (errorNumber != 0)
        m_reason = reasonOf(errorNumber);
    else if (m_file)
        m_reason = m_file->errorString();
    else
        m_reason = qt_error_string(errorNumber);
}

void CSaveFile::dropDevice()
{
    // A QSaveFile destroyed before its commit removes its temporary file.
    m_file.reset();
}

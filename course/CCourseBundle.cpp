// The export bundle of a course user: every file of the user's folder in one file.
//
//   int32 magic, int32 bundle version, int32 data stream version (12; what follows is in
//   that version's form), QString course id, QString user name, int32 file count, then per
//   file: QString name (without any folder), int32 byte count, the bytes.
//
// All little-endian through CSerializer. A bundle comes from another computer: every count
// is checked against the bytes left before anything is allocated, and a stored name is
// used only when it is a plain name inside the new user's folder.

#include "course/CCourse.h"

#include "course/CCourseList.h"
#include "foundation/CBackgrWorkProt.h"
#include "foundation/CSerializer.h"
#include "foundation/filetools.h"
#include "foundation/texttools.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>

namespace {

// A name of a file in one folder: no folder part, no way up, nothing the system would
// cut short.
bool isPlainFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:") + QChar(0);
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !containsAnyChar(name, forbidden) && QFileInfo(name).fileName() == name;
}

} // namespace

bool CCourse::listExportFiles(const QString& user, const QString& skipPath, QStringList& files,
                              qint64& size, QString& error) const
{
    files.clear();
    size = 0;
    if (!isValidUserName(user)) {
        error = tr("Fehler: Ungültiger Benutzername.");
        return false;
    }
    const QString folder = getUserPath(user);
    if (!QFileInfo(folder).isDir()) {
        error = tr("Fehler: Es existiert kein Benutzer mit diesem Namen.");
        return false;
    }
    // Links are left out: the bundle carries the user's own files, nothing they point to.
    const QString skip = skipPath.isEmpty() ? QString() : QFileInfo(skipPath).canonicalFilePath();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (!skip.isEmpty() && info.canonicalFilePath() == skip)
            continue;
        // The bundle stores a byte count as int32.
        if (info.size() > INT_MAX) {
            error = tr("Fehler: Die Datei '%1' ist zu groß für den Export.")
                        .arg(QDir::toNativeSeparators(info.filePath()));
            return false;
        }
        files << info.fileName();
        size += info.size();
    }
    if (files.isEmpty()) {
        error = tr("Fehler: Für diesen Benutzer gibt es keinen Übungsinhalt, der sich exportieren "
                   "ließe.");
        return false;
    }
    return true;
}

bool CCourse::getExportSize(const QString& user, qint64& size, QString& error)
{
    QStringList files;
    return listExportFiles(user, QString(), files, size, error);
}

bool CCourse::exportUser(const QString& user, const QString& path, QString& error,
                         CBackgrWorkProt* progress)
{
    // The list is taken before the target exists, and without it should it lie in the
    // user's folder.
    QStringList files;
    qint64 size = 0;
    if (!listExportFiles(user, path, files, size, error))
        return false;

    // Written aside and renamed at the end: a failure or a cancel leaves no partial file
    // (and an older file of that name as it was).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = tr("Fehler beim Öffnen der Datei '%1'.").arg(path);
        return false;
    }
    QDataStream ds(&file);
    CSerializer ar(&ds, true, true);
    serInt32O(ar, m_bundleMagic);
    serInt32O(ar, m_bundleVersion);
    int streamVersion = QDataStream::Qt_4_6;
    ds.setVersion(streamVersion);
    serInt32(ar, &streamVersion);
    serString32O(ar, m_owner ? m_owner->getCourseId(this) : QString());
    serString32O(ar, user);
    const int n = files.size();
    serInt32O(ar, n);

    const QString writeFailed = tr("Fehler beim Schreiben der Exportdatei.");
    const QString folder = getUserPath(user);
    std::vector<char> bytes;
    for (int i = 0; i < n; ++i) {
        serString32O(ar, files[i]);
        const QString filePath = folder + QLatin1Char('/') + files[i];
        // The file may have grown since it was listed.
        if (!readFileBytes(filePath, bytes) || bytes.size() > size_t(INT_MAX)) {
            error = tr("Fehler beim Lesen der Datei '%1'.").arg(filePath);
            return false;
        }
        const int count = int(bytes.size());
        serInt32O(ar, count);
        if (count > 0)
            ds.writeRawData(bytes.data(), count);
        if (!ar.isOk()) {
            error = writeFailed;
            return false;
        }
        if (progress && !progress->setProgress(double(i + 1) / n)) {
            error.clear();
            return false;
        }
    }
    // Only here do the last bytes reach the disk; commit does not see a failure of the
    // buffered ones, so they are flushed first.
    if (!file.flush() || !file.commit()) {
        error = writeFailed;
        return false;
    }
    return true;
}

bool CCourse::openBundle(QFile& file, QDataStream& ds, CSerializer& ar, const QString& path,
                         QString& user, QString& error) const
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Fehler beim Öffnen der Datei '%1'.").arg(path);
        return false;
    }
    ds.setDevice(&file);
    ar.init(&ds, false, true);
    int magic = 0;
    serInt32(ar, &magic);
    if (!ar.isOk() || magic != m_bundleMagic) {
        error = tr("Fehler beim Öffnen der Datei '%1': Unbekanntes Dateiformat.").arg(path);
        return false;
    }
    const QString damaged = tr("Fehler beim Lesen der Importdatei.");
    int version = 0;
    int streamVersion = 0;
    serInt32(ar, &version);
    serInt32(ar, &streamVersion);
    if (!ar.isOk() || streamVersion < 1) {
        error = damaged;
        return false;
    }
    if (version > m_bundleVersion || streamVersion > QDataStream().version()) {
        error = tr("Fehler: Die Importdatei kann nicht geladen werden, da sie mit einer neueren "
                   "Programmversion erstellt wurde. Besorgen Sie sich die aktuelle "
                   "Programmversion, um diese Datei zu importieren.");
        return false;
    }
    ds.setVersion(streamVersion);
    QString courseId;
    serString32(ar, &courseId);
    if (ar.isOk() && courseId != (m_owner ? m_owner->getCourseId(this) : QString())) {
        error = tr("Fehler: Die Datei enthält den Übungsstand einer anderen Kursart.");
        return false;
    }
    QString stored;
    serString32(ar, &stored);
    if (!ar.isOk()) {
        error = damaged;
        return false;
    }
    user = stored;
    return true;
}

bool CCourse::readImportHeader(const QString& path, QString& user, QString& error)
{
    QFile file;
    QDataStream ds;
    CSerializer ar;
    return openBundle(file, ds, ar, path, user, error);
}

bool CCourse::readBundleFiles(CSerializer& ar, const QString& user, QString& error,
                              CBackgrWorkProt* progress)
{
    const QString damaged = tr("Fehler beim Lesen der Importdatei.");
    int n = 0;
    serInt32(ar, &n);
    // Every file takes at least the length of its name and its byte count.
    if (!ar.checkLoadCount(n, 8)) {
        error = damaged;
        return false;
    }
    const QString folder = getUserPath(user);
    std::vector<char> bytes;
    for (int i = 1; i <= n; ++i) {
        QString name;
        serString32(ar, &name);
        int count = 0;
        serInt32(ar, &count);
        if (!ar.checkLoadCount(count, 1) || !isPlainFileName(name)) {
            error = damaged;
            return false;
        }
        bytes.resize(size_t(count));
        if (count > 0 && ar.getStream()->readRawData(bytes.data(), count) != count) {
            error = damaged;
            return false;
        }
        // The folder is new: a file that is there already came from this bundle, under the
        // same name (or one the file system does not tell apart from it).
        const QString filePath = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(filePath)) {
            error = damaged;
            return false;
        }
        if (!writeFileBytes(filePath, bytes)) {
            error = tr("Fehler beim Schreiben der Datei '%1'.").arg(filePath);
            return false;
        }
        if (progress && !progress->setProgress(double(i) / n)) {
            error.clear();
            return false;
        }
    }
    return true;
}

bool CCourse::importUser(const QString& user, const QString& path, QString& error,
                         CBackgrWorkProt* progress)
{
    QFile file;
    QDataStream ds;
    CSerializer ar;
    QString stored;
    if (!openBundle(file, ds, ar, path, stored, error))
        return false;
    if (!addUser(user, error))
        return false;
    if (readBundleFiles(ar, user, error, progress))
        return true;
    // The new user goes again; what cannot be removed is said besides the first error.
    QString removeError;
    if (!removeUser(user, removeError))
        error = error.isEmpty() ? removeError : error + QLatin1Char('\n') + removeError;
    return false;
}

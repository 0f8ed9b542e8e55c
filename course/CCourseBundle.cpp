// The export bundle of a course user: every file of the user's folder in one file.
//
//   int32 magic, int32 bundle version, int32 data stream version (12; what follows is in
//   that version's form), QString course id, QString user name, int32 file count, then per
//   file: QString name (without any folder), int32 byte count, the bytes.
//
// All little-endian through CSerializer. A bundle comes from another computer: every count
// is checked against the bytes left before anything is allocated, a stored name is used
// only when it is a plain name inside the new user's folder, and the whole bundle is
// walked and checked before the new user is created. Files travel in pieces both ways, so
// neither direction holds a whole file in memory.

#include "course/CCourse.h"

#include "course/CCourseList.h"
#include "foundation/CBackgrWorkProt.h"
#include "foundation/CSaveFile.h"
#include "foundation/CSerializer.h"
#include "foundation/filetools.h"
#include "foundation/texttools.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <climits>
#include <functional>
#include <new>

namespace {

// The longest name of a file that the file systems in use allow (ext4, NTFS, APFS).
constexpr int kMaxFileNameLength = 255;

// Copies the bytes of file i of n; on failure error is the text given for it (the write's
// is asked for once the write failed), or empty for a cancel. A file larger than a piece tells its progress piece by piece, and can be
// cancelled there; the call for the whole file is the caller's.
bool copyBundleBytes(QIODevice& from, QIODevice& to, int count, int i, int n,
                     CBackgrWorkProt* progress, const QString& readFailed,
                     const std::function<QString()>& writeFailed, QString& error)
{
    const CopyResult result = copyDeviceBytes(from, to, count, [&](qint64 done) {
        return done == count || !progress || progress->setProgress((i + double(done) / count) / n);
    });
    switch (result) {
    case CopyResult::copied:
        return true;
    case CopyResult::readFailed:
        error = readFailed;
        break;
    case CopyResult::writeFailed:
        error = writeFailed();
        break;
    case CopyResult::stopped:
        error.clear();
        break;
    }
    return false;
}

// Whole megabytes (10^6 bytes), rounded up, as the export dialog counts them.
QString megabytes(qint64 bytes)
{
    return QString::number((bytes + 999999) / 1000000);
}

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
    // Hidden files travel too: an import takes them, and what was imported exports whole.
    const QString skip = skipPath.isEmpty() ? QString() : QFileInfo(skipPath).canonicalFilePath();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (!skip.isEmpty() && info.canonicalFilePath() == skip)
            continue;
        // The bundle stores a byte count as int32.
        if (info.size() > INT_MAX) {
            error = tr("Fehler: Die Datei '%1' ist zu groß für den Export.")
                        .arg(shortPath(QDir::toNativeSeparators(info.filePath())));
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
    // An import would refuse it.
    if (files.size() > getMaxBundleFiles() || size > getMaxBundleBytes()) {
        error = tr("Fehler: Der Übungsstand dieses Benutzers ist zu groß für den Export "
                   "(höchstens %1 Dateien und %2 MB).")
                    .arg(getMaxBundleFiles())
                    .arg(megabytes(getMaxBundleBytes()));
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
    CSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = tr("Fehler beim Öffnen der Datei '%1'.").arg(shortPath(path));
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

    const QString folder = getUserPath(user);
    for (int i = 0; i < n; ++i) {
        serString32O(ar, files[i]);
        const QString filePath = folder + QLatin1Char('/') + files[i];
        const QString readFailed = tr("Fehler beim Lesen der Datei '%1'.").arg(shortPath(filePath));
        // The file may have grown since it was listed.
        QFile source(filePath);
        if (!source.open(QIODevice::ReadOnly) || source.size() > INT_MAX) {
            error = readFailed;
            return false;
        }
        const int count = int(source.size());
        serInt32O(ar, count);
        if (!ar.isOk()) {
            error = file.errorText(shortPath(path));
            return false;
        }
        if (!copyBundleBytes(
                source, file, count, i, n, progress, readFailed,
                [&] { return file.errorText(shortPath(path)); }, error))
            return false;
        if (progress && !progress->setProgress(double(i + 1) / n)) {
            error.clear();
            return false;
        }
    }
    // Only here do the last bytes reach the disk.
    if (!file.commit()) {
        error = file.errorText(shortPath(path));
        return false;
    }
    return true;
}

bool CCourse::openBundle(QFile& file, QDataStream& ds, CSerializer& ar, const QString& path,
                         QString& user, QString& error) const
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Fehler beim Öffnen der Datei '%1'.").arg(shortPath(path));
        return false;
    }
    ds.setDevice(&file);
    ar.init(&ds, false, true);
    int magic = 0;
    serInt32(ar, &magic);
    if (!ar.isOk() || magic != m_bundleMagic) {
        error =
            tr("Fehler beim Öffnen der Datei '%1': Unbekanntes Dateiformat.").arg(shortPath(path));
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
    // Both name a folder: no longer than a file name.
    QString courseId;
    serString32(ar, &courseId, kMaxFileNameLength);
    if (ar.isOk() && courseId != (m_owner ? m_owner->getCourseId(this) : QString())) {
        error = tr("Fehler: Die Datei enthält den Übungsstand einer anderen Kursart.");
        return false;
    }
    QString stored;
    serString32(ar, &stored, kMaxFileNameLength);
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

bool CCourse::scanBundleFiles(CSerializer& ar, std::vector<BundleEntry>& entries,
                              QString& error) const
{
    const QString damaged = tr("Fehler beim Lesen der Importdatei.");
    int n = 0;
    serInt32(ar, &n);
    // Every file takes at least its name's length, one code unit and its byte count.
    if (!ar.checkLoadCount(n, 10)) {
        error = damaged;
        return false;
    }
    const QString tooLarge = tr("Fehler: Der Übungsstand in der Importdatei ist zu groß "
                                "(höchstens %1 Dateien und %2 MB).")
                                 .arg(getMaxBundleFiles())
                                 .arg(megabytes(getMaxBundleBytes()));
    if (n > getMaxBundleFiles()) {
        error = tooLarge;
        return false;
    }
    QDataStream& ds = *ar.getStream();
    QSet<QString> names;
    qint64 total = 0;
    for (int i = 0; i < n; ++i) {
        BundleEntry entry;
        serString32(ar, &entry.name, kMaxFileNameLength);
        serInt32(ar, &entry.count);
        if (!ar.checkLoadCount(entry.count, 1) || !isPlainFileName(entry.name)
            || names.contains(entry.name)) {
            error = damaged;
            return false;
        }
        total += entry.count;
        if (total > getMaxBundleBytes()) {
            error = tooLarge;
            return false;
        }
        entry.offset = ds.device()->pos();
        if (ds.skipRawData(entry.count) != entry.count) {
            error = damaged;
            return false;
        }
        names.insert(entry.name);
        entries.push_back(entry);
    }
    return true;
}

bool CCourse::copyBundleFiles(QFile& bundle, const std::vector<BundleEntry>& entries,
                              const QString& folder, QString& error,
                              CBackgrWorkProt* progress) const
{
    const QString damaged = tr("Fehler beim Lesen der Importdatei.");
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i) {
        const BundleEntry& entry = entries[size_t(i)];
        const QString filePath = folder + QLatin1Char('/') + entry.name;
        // The folder is new: a file that is there already came from this bundle, under a
        // name the file system does not tell apart from this one.
        if (QFileInfo::exists(filePath) || !bundle.seek(entry.offset)) {
            error = damaged;
            return false;
        }
        const QString writeFailed =
            tr("Fehler beim Schreiben der Datei '%1'.").arg(shortPath(filePath));
        QFile target(filePath);
        if (!target.open(QIODevice::WriteOnly)) {
            error = writeFailed;
            return false;
        }
        if (!copyBundleBytes(
                bundle, target, entry.count, i, n, progress, damaged,
                [&writeFailed] { return writeFailed; }, error))
            return false;
        // A write that fails only when the buffered bytes reach the disk fails too.
        if (!target.flush()) {
            error = writeFailed;
            return false;
        }
        target.close();
        if (target.error() != QFileDevice::NoError) {
            error = writeFailed;
            return false;
        }
        if (progress && !progress->setProgress(double(i + 1) / n)) {
            error.clear();
            return false;
        }
    }
    return true;
}

bool CCourse::repairImportedContent(const QString& folder, QString& error, QString* notice) const
{
    CCourseProgress progress;
    if (readContent(folder, progress) != contentDamaged)
        return true;
    QString aside;
    if (!writeContent(folder, progress, contentDamaged, error, &aside))
        return false;
    if (notice)
        *notice = tr("Die Liste der bearbeiteten Übungen in der Importdatei war beschädigt. Sie "
                     "wurde aus ihrem lesbaren Teil und den vorhandenen Übungsdateien neu "
                     "erstellt; die beschädigte Datei liegt als '%1' beim Benutzer.")
                      .arg(QFileInfo(aside).fileName());
    return true;
}

bool CCourse::importUser(const QString& user, const QString& path, QString& error,
                         CBackgrWorkProt* progress, QString* notice)
{
    if (notice)
        notice->clear();
    bool added = false;
    try {
        QFile file;
        QDataStream ds;
        CSerializer ar;
        QString stored;
        std::vector<BundleEntry> entries;
        if (!openBundle(file, ds, ar, path, stored, error) || !scanBundleFiles(ar, entries, error)
            || !addUser(user, error))
            return false;
        added = true;
        const QString folder = getUserPath(user);
        if (copyBundleFiles(file, entries, folder, error, progress)
            && repairImportedContent(folder, error, notice)) {
            // A cache of an earlier user of that name is stale.
            if (m_currUser == user)
                loadProgress();
            return true;
        }
    } catch (const std::bad_alloc&) {
        error = tr("Fehler: Für den Import reicht der Arbeitsspeicher nicht aus.");
    }
    if (!added)
        return false;
    // The new user goes again; what cannot be removed is said besides the first error.
    QString removeError;
    if (!removeUser(user, removeError))
        error = error.isEmpty() ? removeError : error + QLatin1Char('\n') + removeError;
    return false;
}

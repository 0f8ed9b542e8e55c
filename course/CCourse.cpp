#include "course/CCourse.h"

#include "course/CCourseList.h"
#include "foundation/CSaveFile.h"
#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/texttools.h"

#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

// A user's progress file, its version, and the suffix of an exercise's project file.
const QLatin1String kContentFile("content.inf");
constexpr int kContentVersion = 1;
const QLatin1String kProjectSuffix(".prj");
// A damaged progress file set aside: prefix + number + suffix.
const QLatin1String kDamagedContentPrefix("content-damaged-");
const QLatin1String kDamagedContentSuffix(".inf");
// Characters of a path that a message shows whole.
constexpr int kMaxShownPath = 160;

} // namespace

CCourse::CCourse(CCourseList* owner, const QString& xmlPath, const CCourseSett& sett,
                 const QString& resourceDir, const QString& userDir, int bundleMagic,
                 int bundleVersion)
    : m_owner(owner), m_bundleMagic(bundleMagic), m_bundleVersion(bundleVersion), m_sett(sett),
      m_resourceDir(resourceDir), m_userDir(userDir)
{
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        fatalError(QStringLiteral("CCourse::CCourse - Can't read XML file"));
    QDomDocument doc;
    if (!doc.setContent(&file))
        fatalError(QStringLiteral("CCourse::CCourse - Invalid XML file"));

    const QString chapterTag = QStringLiteral("chapter");
    const QString exerciseTag = QStringLiteral("exercise");
    const QDomElement root = doc.documentElement();
    int c = 0;
    for (QDomElement ch = root.firstChildElement(chapterTag); !ch.isNull();
         ch = ch.nextSiblingElement(chapterTag), ++c) {
        m_chapters.push_back(
            {ch.attribute(QStringLiteral("desc")), ch.attribute(QStringLiteral("info"))});
        const int first = int(m_exercises.size());
        for (QDomElement ex = ch.firstChildElement(exerciseTag); !ex.isNull();
             ex = ex.nextSiblingElement(exerciseTag)) {
            CCourseExercise exercise;
            exercise.name = ex.attribute(QStringLiteral("name"));
            if (exercise.name.isEmpty())
                fatalError(QStringLiteral("CCourse::CCourse - exercise name is invalid"));
            exercise.file = ex.attribute(QStringLiteral("file"));
            exercise.id = QFileInfo(exercise.file).completeBaseName();
            if (exercise.id.isEmpty())
                fatalError(QStringLiteral("CCourse::CCourse - exercise file is invalid"));
            exercise.chapter = c;
            m_exercises.push_back(exercise);
        }
        const int last = int(m_exercises.size()) - 1;
        if (last < first)
            fatalError(QStringLiteral("CCourse::CCourse - Chapter without any exercise"));
        m_chapterFirst.push_back(first);
        m_chapterLast.push_back(last);
    }
    if (m_exercises.empty())
        fatalError(QStringLiteral("CCourse::CCourse - There is no exercise"));

    // A failure shows when the user's files are written.
    QDir().mkpath(m_userDir);
}

void CCourse::getChapterRange(int chapter, int& first, int& last) const
{
    first = m_chapterFirst[size_t(chapter)];
    last = m_chapterLast[size_t(chapter)];
}

int CCourse::getChapterExCount(int chapter) const
{
    int first = 0, last = 0;
    getChapterRange(chapter, first, last);
    return last - first + 1;
}

bool CCourse::getExercise(const QString& id, CCourseExercise& out) const
{
    for (const CCourseExercise& ex : m_exercises) {
        if (ex.id == id) {
            out = ex;
            return true;
        }
    }
    out = CCourseExercise();
    return false;
}

QString CCourse::getExerciseFilePath(const CCourseExercise& exercise) const
{
    return m_resourceDir + QLatin1Char('/') + exercise.file;
}

QString CCourse::getProjectPath(const QString& user, const CCourseExercise& exercise) const
{
    return m_userDir + QLatin1Char('/') + user + QLatin1Char('/') + exercise.id + kProjectSuffix;
}

// --- Users ---------------------------------------------------------------------------

bool CCourse::isValidUserName(const QString& name)
{
    // NUL would cut the path short where it is handed to the system.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|") + QChar(0);
    return !name.isEmpty() && !containsAnyChar(name, forbidden) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

QString CCourse::getUserPath(const QString& user) const
{
    return m_userDir + QLatin1Char('/') + user;
}

QString CCourse::shortPath(const QString& path)
{
    return elideMiddle(path, kMaxShownPath);
}

bool CCourse::isUserExerciseOpen(const QString& user) const
{
    return m_owner && m_owner->getCurrCourse() == this && m_owner->getCurrExercise().user == user;
}

std::vector<QString> CCourse::getUsers()
{
    const QStringList names =
        QDir(m_userDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::vector<QString> users(names.begin(), names.end());
    if (users.empty()) {
        users.push_back(tr("Standard"));
        QDir().mkpath(getUserPath(users.front())); // a failure shows when it is used
    }
    return users;
}

bool CCourse::addUser(const QString& name, QString& error)
{
    if (!isValidUserName(name)) {
        error = tr("Fehler: Der Benutzername enthält ungültige Zeichen. Es können nur Zeichen "
                   "verwendet werden, die in Dateinamen erlaubt sind.");
        return false;
    }
    const QString path = getUserPath(name);
    if (QFileInfo(path).isDir()) {
        error = tr("Fehler: Es existiert bereits ein Benutzer mit diesem Namen.");
        return false;
    }
    if (!QDir().mkpath(path)) {
        error = tr("Fehler: Ein Benutzer mit diesem Namen konnte nicht angelegt werden. Es "
                   "können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.");
        return false;
    }
    return true;
}

bool CCourse::removeUser(const QString& name, QString& error)
{
    if (!isValidUserName(name)) {
        error = tr("Fehler: Ungültiger Benutzername.");
        return false;
    }
    if (isUserExerciseOpen(name)) {
        error = tr("Fehler: Der Benutzer kann momentan nicht gelöscht werden, weil noch eine "
                   "Übung dieses Benutzers geöffnet ist.");
        return false;
    }
    const QString path = getUserPath(name);
    const QFileInfo info(path);
    if (!info.isDir()) {
        error = tr("Fehler: Es existiert kein Benutzer mit diesem Namen.");
        return false;
    }
    // A folder linked in from elsewhere loses the link, never the files it points to.
    if (info.isSymLink())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
    setUser(QString());
    if (QFileInfo::exists(path)) {
        error = tr("Fehler: Der Benutzer konnte nicht vollständig gelöscht werden. Der Ordner "
                   "'%1' besteht noch.")
                    .arg(shortPath(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

bool CCourse::renameUser(const QString& oldName, const QString& newName, QString& error)
{
    if (!isValidUserName(oldName)) {
        error = tr("Fehler: Ungültiger alter Benutzername.");
        return false;
    }
    if (!isValidUserName(newName)) {
        error = tr("Fehler: Der neue Benutzername enthält ungültige Zeichen. Es können nur "
                   "Zeichen verwendet werden, die in Dateinamen erlaubt sind.");
        return false;
    }
    if (isUserExerciseOpen(oldName)) {
        error = tr("Fehler: Der Benutzer kann momentan nicht umbenannt werden, weil noch eine "
                   "Übung dieses Benutzers geöffnet ist.");
        return false;
    }
    const QString oldPath = getUserPath(oldName);
    const QString newPath = getUserPath(newName);
    if (!QFileInfo(oldPath).isDir()) {
        error = tr("Fehler: Es existiert kein Benutzer mit dem alten Namen.");
        return false;
    }
    if (QFileInfo(newPath).isDir()) {
        error = tr("Fehler: Es existiert bereits ein Benutzer mit diesem Namen.");
        return false;
    }
    if (!QDir().rename(oldPath, newPath)) {
        error = tr("Fehler: Der Benutzer konnte nicht umbennant werden. Es können nur Zeichen "
                   "verwendet werden, die in Dateinamen erlaubt sind.");
        return false;
    }
    setUser(QString());
    return true;
}

// --- Progress --------------------------------------------------------------------------

void CCourse::setUser(const QString& user)
{
    if (user == m_currUser)
        return;
    m_currUser = user;
    if (!user.isEmpty())
        loadProgress();
}

void CCourse::getProgress(const QString& user, CCourseProgress& out)
{
    setUser(user);
    out = m_progress;
}

void CCourse::getExState(const QString& user, const QString& exId, CCourseExState& out)
{
    setUser(user);
    const int i = m_progress.find(exId);
    out = i < 0 ? CCourseExState() : m_progress.states[size_t(i)];
}

bool CCourse::setExState(const QString& user, const QString& exId, const CCourseExState& state,
                         QString& error)
{
    setUser(user);
    const CCourseProgress before = m_progress;
    int i = m_progress.find(exId);
    if (state.worked) {
        if (i < 0) {
            m_progress.exIds.push_back(exId);
            m_progress.states.emplace_back();
            i = int(m_progress.exIds.size()) - 1;
        }
        CCourseExState& entry = m_progress.states[size_t(i)];
        entry.worked = true;
        entry.date = state.date;
        entry.rating = state.rating;
    } else if (i >= 0) {
        m_progress.exIds.erase(m_progress.exIds.begin() + i);
        m_progress.states.erase(m_progress.states.begin() + i);
    }
    if (!saveProgress(error)) {
        m_progress = before;
        return false;
    }

    CCourseExercise exercise;
    if (!state.worked && getExercise(exId, exercise))
        QFile::remove(getProjectPath(user, exercise)); // a missing file is no error
    return true;
}

void CCourse::loadProgress()
{
    if (!m_currUser.isEmpty())
        m_contentState = readContent(getUserPath(m_currUser), m_progress);
}

bool CCourse::saveProgress(QString& error)
{
    if (m_currUser.isEmpty())
        return true;
    if (!writeContent(getUserPath(m_currUser), m_progress, m_contentState, error))
        return false;
    m_contentState = contentCached;
    return true;
}

CCourse::ContentState CCourse::readContent(const QString& folder, CCourseProgress& out) const
{
    out = CCourseProgress();
    QFile file(folder + QLatin1Char('/') + kContentFile);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? contentUnreadable : contentNone;
    if (file.size() == 0)
        return contentNone; // holds nothing that a save could lose

    QDataStream ds(&file);
    CSerializer ar(&ds, false, true);
    int contentVersion = 0;
    int streamVersion = 0;
    serInt32(ar, &contentVersion);
    serInt32(ar, &streamVersion);
    const qint64 bodyStart = file.pos();
    if (ar.isOk() && streamVersion >= 1) {
        if (contentVersion > kContentVersion || streamVersion > QDataStream().version())
            return contentNewer;
        ds.setVersion(streamVersion);
        CCourseProgress progress;
        progress.ser(ar);
        if (ar.isOk()) {
            out = std::move(progress);
            return contentCached;
        }
        // Read again up to the damage.
        QDataStream again(&file);
        again.setVersion(streamVersion);
        CSerializer salvage(&again, false, true);
        if (file.seek(bodyStart))
            out.loadReadable(salvage);
    }
    // The project files tell which exercises were worked, though not how well.
    for (const CCourseExercise& exercise : m_exercises) {
        const QFileInfo project(folder + QLatin1Char('/') + exercise.id + kProjectSuffix);
        if (out.find(exercise.id) >= 0 || !project.isFile())
            continue;
        CCourseExState state;
        state.worked = true;
        state.date = project.lastModified().toUTC();
        out.exIds.push_back(exercise.id);
        out.states.push_back(state);
    }
    return contentDamaged;
}

bool CCourse::writeContent(const QString& folder, const CCourseProgress& progress,
                           ContentState state, QString& error, QString* aside) const
{
    const QString path = folder + QLatin1Char('/') + kContentFile;
    const auto failed = [&path](const QString& why) {
        return CSaveFile::errorText(shortPath(path), why);
    };
    if (state == contentNewer) {
        error = failed(tr("Die Datei wurde mit einer neueren Programmversion erstellt und "
                          "bleibt unverändert."));
        return false;
    }
    if (state == contentUnreadable) {
        error = failed(tr("Die vorhandene Datei lässt sich nicht lesen und bleibt "
                          "unverändert."));
        return false;
    }
    CSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = failed(file.reason());
        return false;
    }
    QDataStream ds(&file);
    CSerializer ar(&ds, true, true);
    int contentVersion = kContentVersion;
    serInt32(ar, &contentVersion);
    int streamVersion = QDataStream::Qt_4_6;
    ds.setVersion(streamVersion);
    serInt32(ar, &streamVersion);
    CCourseProgress stored = progress;
    stored.ser(ar);
    if (!ar.isOk() || !file.flush()) {
        error = failed(file.reason());
        return false;
    }
    // The damaged file goes aside only once its successor is complete, and comes back
    // when that cannot take its place.
    QString asidePath;
    if (state == contentDamaged) {
        asidePath = getUniqueFilePath(QDir(folder), kDamagedContentPrefix, kDamagedContentSuffix);
        if (!QFile::rename(path, asidePath)) {
            file.cancelWriting();
            error = failed(tr("Die vorhandene Datei ist beschädigt und ließ sich nicht "
                              "beiseitelegen; sie bleibt unverändert."));
            return false;
        }
    }
    if (!file.commit()) {
        error = failed(file.reason());
        if (!asidePath.isEmpty())
            QFile::rename(asidePath, path);
        return false;
    }
    if (aside)
        *aside = asidePath;
    return true;
}

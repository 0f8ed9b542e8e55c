#include "course/CCourse.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"

#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A user's progress file, its version, and the suffix of an exercise's project file.
const QLatin1String kContentFile("content.inf");
constexpr int kContentVersion = 1;
const QLatin1String kProjectSuffix(".prj");

} // namespace

// The export bundle's magic and version are not needed by the description and the
// progress; the bundle's operations take them over when they come.
CCourse::CCourse(CCourseList* owner, const QString& xmlPath, const CCourseSett& sett,
                 const QString& resourceDir, const QString& userDir, int /*bundleMagic*/,
                 int /*bundleVersion*/)
    : m_owner(owner), m_sett(sett), m_resourceDir(resourceDir), m_userDir(userDir)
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

// --- Progress --------------------------------------------------------------------------

QString CCourse::getContentPath() const
{
    return m_userDir + QLatin1Char('/') + m_currUser + QLatin1Char('/') + kContentFile;
}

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

void CCourse::setExState(const QString& user, const QString& exId, const CCourseExState& state)
{
    setUser(user);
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
    saveProgress();

    CCourseExercise exercise;
    if (!state.worked && getExercise(exId, exercise))
        QFile::remove(getProjectPath(user, exercise)); // a missing file is no error
}

void CCourse::loadProgress()
{
    if (m_currUser.isEmpty())
        return;
    m_progress = CCourseProgress();
    m_progressNewer = false;
    QFile file(getContentPath());
    if (!file.open(QIODevice::ReadOnly))
        return; // no progress yet

    QDataStream ds(&file);
    CSerializer ar(&ds, false, true);
    int contentVersion = 0;
    int streamVersion = 0;
    serInt32(ar, &contentVersion);
    serInt32(ar, &streamVersion);
    if (!ar.isOk() || streamVersion < 1)
        return;
    if (contentVersion > kContentVersion || streamVersion > QDataStream().version()) {
        m_progressNewer = true;
        return;
    }
    ds.setVersion(streamVersion);
    m_progress.ser(ar);
    if (!ar.isOk())
        m_progress = CCourseProgress();
}

void CCourse::saveProgress()
{
    if (m_currUser.isEmpty() || m_progressNewer)
        return;
    // Written aside and renamed over the old file, so that a failure leaves it whole.
    QSaveFile file(getContentPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream ds(&file);
    CSerializer ar(&ds, true, true);
    int contentVersion = kContentVersion;
    serInt32(ar, &contentVersion);
    int streamVersion = QDataStream::Qt_4_6;
    ds.setVersion(streamVersion);
    serInt32(ar, &streamVersion);
    m_progress.ser(ar);
    if (ar.isOk())
        file.commit();
}

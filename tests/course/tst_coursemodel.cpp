#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"

#include "support/coursefixture.h"
#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QtTest>

#include <QTemporaryDir>

#include <limits>
#include <memory>

using serbytes::hex;

using namespace coursefixture;

namespace {

void loadDescription(const QByteArray& xml)
{
    QTemporaryDir dir;
    courseFrom(dir, xml);
}

// Records the state and checks that the progress file took it.
bool setState(CCourse& course, const QString& user, const QString& exId,
              const CCourseExState& state)
{
    QString error;
    const bool ok = course.setExState(user, exId, state, error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

// The 17 switches of the course rules, in their order.
std::vector<bool> flagsOf(const CCourseSett& s)
{
    return {s.lockTolerance,      s.lockDisplayProfile, s.lockBackgrClav,
            s.lockDiscrPitch,     s.lockScore,          s.blinkDiscrPitchOnPass,
            s.realtimeOffAtStart, s.lockRealtime,       s.realtimeOnPass,
            s.noMagnifier,        s.noOvertone,         s.noRestoreView,
            s.firstToneOnly,      s.noModeFree,         s.rateUnsungTones,
            s.noSelectAll,        s.noAreaMarking};
}

} // namespace

// A broken description is a programming error: each case ends the child process.
static fatalcase::Cases fatalCases()
{
    return {
        {"missingFile",
         [] {
             CCourse(nullptr, QStringLiteral("/nonexistent/course.xml"), CCourseSett(), QString(),
                     QString(), 0, 0);
         }},
        {"notWellFormed", [] { loadDescription("<course><chapter></course>"); }},
        {"emptyName",
         [] { loadDescription(R"(<c><chapter><exercise name="" file="a.mid"/></chapter></c>)"); }},
        {"missingName",
         [] { loadDescription(R"(<c><chapter><exercise file="a.mid"/></chapter></c>)"); }},
        {"emptyFile",
         [] { loadDescription(R"(<c><chapter><exercise name="A" file=""/></chapter></c>)"); }},
        {"dotOnlyFile",
         [] { loadDescription(R"(<c><chapter><exercise name="A" file=".mid"/></chapter></c>)"); }},
        {"emptyChapter",
         [] {
             loadDescription(R"(<c><chapter><exercise name="A" file="a.mid"/></chapter>
                                   <chapter desc="leer"/></c>)");
         }},
        {"noChapter", [] { loadDescription(R"(<c><exercise name="A" file="a.mid"/></c>)"); }},
        {"unknownLanguage",
         [] {
             QTemporaryDir dir;
             CCourseList(dir.path(), QStringLiteral("fr"), 0x23057802, 1);
         }},
    };
}

class TestCourseModel : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void brokenDescriptionIsFatal_data();
    void brokenDescriptionIsFatal();
    void lookups();
    void courseList();
    void progressFile();
    void progressChanges();
    void userSwitchReloads();
    void unreadableProgress_data();
    void unreadableProgress();
    void progressNotWritten();
    void implausibleRatings_data();
    void implausibleRatings();
};

void TestCourseModel::parse_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("chapters"); // desc + "|" + info
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QVector<int>>("chapterOf");

    QTest::newRow("stray elements ignored") << QByteArray(R"(<?xml version="1.0"?>
<!-- the document element's name is not checked -->
<kurs version="2">
    loose text
    <exercise name="outside" file="stray.mid"/>
    <group><chapter desc="nested"><exercise name="N" file="nested.mid"/></chapter></group>
    <chapter desc="Eins" info="1" extra="x">
        <title>ignored</title>
        <exercise name="A" file="a.mid"><exercise name="inner" file="inner.mid"/></exercise>
        text
        <exercise name="B" file="b.mid" level="3"/>
    </chapter>
    <chapter>
        <exercise name="C" file="c.mid"/>
    </chapter>
</kurs>)") << QStringList{"Eins|1", "|"} << QStringList{"a", "b", "c"}
                                            << QVector<int>{0, 0, 1};

    QTest::newRow("multi-dot ids") << QByteArray(R"(<course><chapter desc="d" info="7">
        <exercise name="A" file="ex.01.02.mid"/>
        <exercise name="B" file="ex_03.tar.gz"/>
        <exercise name="C" file="plain"/>
        <exercise name="D" file="ex.05."/>
    </chapter></course>)") << QStringList{"d|7"}
                                   << QStringList{"ex.01.02", "ex_03.tar", "plain", "ex.05"}
                                   << QVector<int>{0, 0, 0, 0};

    QTest::newRow("duplicate ids kept") << QByteArray(R"(<course>
        <chapter><exercise name="A" file="x.mid"/></chapter>
        <chapter><exercise name="B" file="x.vnlx"/><exercise name="C" file="y.mid"/></chapter>
    </course>)") << QStringList{"|", "|"}
                                        << QStringList{"x", "x", "y"} << QVector<int>{0, 1, 1};
}

void TestCourseModel::parse()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, chapters);
    QFETCH(QStringList, ids);
    QFETCH(QVector<int>, chapterOf);

    QTemporaryDir dir;
    const auto course = courseFrom(dir, xml);
    QStringList gotChapters;
    for (const CCourseChapter& ch : course->getChapters())
        gotChapters << ch.desc + QLatin1Char('|') + ch.info;
    QCOMPARE(gotChapters, chapters);

    QStringList gotIds;
    QVector<int> gotChapterOf;
    for (const CCourseExercise& ex : course->getExercises()) {
        gotIds << ex.id;
        gotChapterOf << ex.chapter;
        QVERIFY(ex.file.startsWith(ex.id));
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotChapterOf, chapterOf);

    // The chapter ranges cover the exercises in order, without gaps.
    int next = 0;
    for (int c = 0; c < chapters.size(); ++c) {
        int first = -1, last = -1;
        course->getChapterRange(c, first, last);
        QCOMPARE(first, next);
        QCOMPARE(course->getChapterExCount(c), last - first + 1);
        for (int e = first; e <= last; ++e)
            QCOMPARE(chapterOf[e], c);
        next = last + 1;
    }
    QCOMPARE(next, ids.size());
}

void TestCourseModel::brokenDescriptionIsFatal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("CCourse::CCourse - ");
    QTest::newRow("missing file") << "missingFile" << prefix + "Can't read XML file";
    QTest::newRow("no description for the language")
        << "unknownLanguage" << prefix + "Can't read XML file";
    QTest::newRow("not well-formed") << "notWellFormed" << prefix + "Invalid XML file";
    QTest::newRow("empty name") << "emptyName" << prefix + "exercise name is invalid";
    QTest::newRow("missing name") << "missingName" << prefix + "exercise name is invalid";
    QTest::newRow("empty file") << "emptyFile" << prefix + "exercise file is invalid";
    QTest::newRow("empty id") << "dotOnlyFile" << prefix + "exercise file is invalid";
    QTest::newRow("chapter without exercise")
        << "emptyChapter" << prefix + "Chapter without any exercise";
    QTest::newRow("no chapter") << "noChapter" << prefix + "There is no exercise";
}

void TestCourseModel::brokenDescriptionIsFatal()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY_FATAL(name, message);
}

void TestCourseModel::lookups()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("users"))).isDir());

    CCourseExercise ex;
    QVERIFY(course->getExercise(QStringLiteral("ex_02_01"), ex));
    QCOMPARE(ex.name, QStringLiteral("Bassschlüssel, F-Dur"));
    QCOMPARE(ex.file, QStringLiteral("ex_02_01.mid"));
    QCOMPARE(ex.chapter, 1);
    QCOMPARE(course->getExerciseFilePath(ex), QStringLiteral(":/courses/t/ex_02_01.mid"));
    QCOMPARE(course->getProjectPath(QStringLiteral("Standard"), ex),
             dir.filePath(QStringLiteral("users/Standard/ex_02_01.prj")));

    // Ids compare case-sensitively; a failed lookup gives the default exercise.
    QVERIFY(!course->getExercise(QStringLiteral("EX_02_01"), ex));
    QCOMPARE(ex.name, QStringLiteral("Übung"));
    QCOMPARE(ex.id, QStringLiteral("Uebung"));
    QCOMPARE(ex.file, QStringLiteral("Uebung.vnlx"));
    QCOMPARE(ex.chapter, 0);
    QVERIFY(!QFile::exists(course->getExerciseFilePath(ex)));

    QVERIFY(course->getOwner() == nullptr);
    QVERIFY(course->getSett().timeZoom < 0);
}

void TestCourseModel::courseList()
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("data/courses"));
    CCourseList list(base, QStringLiteral("en"), 0x23057802, 1);
    QVERIFY(QFileInfo(base + QStringLiteral("/courseZelta")).isDir());

    CCourse* course = list.getCourse(g_courseId);
    QVERIFY(course);
    QVERIFY(course->getOwner() == &list);
    QVERIFY(!list.getCourse(QString()));
    QVERIFY(!list.getCourse(QStringLiteral("CourseZelta")));
    QCOMPARE(list.getCourseId(course), QStringLiteral("courseZelta"));
    QVERIFY(list.getCourseId(nullptr).isEmpty());
    QTemporaryDir other;
    const auto stranger = courseFrom(other, smallCourse());
    QVERIFY(list.getCourseId(stranger.get()).isEmpty());

    // No exercise open: no course and rules that impose nothing.
    QVERIFY(!list.isExerciseOpen());
    QVERIFY(!list.getCurrCourse());
    const CCourseSett none = list.getCurrCourseSett();
    QCOMPARE(none.timeZoom, -1.0);
    QCOMPARE(none.pitchZoom, -1.0);
    QCOMPARE(none.displayProfile, -1);
    QCOMPARE(none.showScoreSign, -1);
    QCOMPARE(none.showClav, -1);
    QCOMPARE(flagsOf(none), std::vector<bool>(17, false));

    // An open exercise of the course brings the course's rules: every one set.
    const CCourseExRef ref{g_courseId, QStringLiteral("Standard"), QStringLiteral("ex_01_01")};
    list.setCurrExercise(ref);
    QVERIFY(list.isExerciseOpen());
    QCOMPARE(list.getCurrExercise(), ref);
    QVERIFY(list.getCurrCourse() == course);
    const CCourseSett s = list.getCurrCourseSett();
    QCOMPARE(s.timeZoom, 120.0);
    QCOMPARE(s.pitchZoom, 10.0);
    QCOMPARE(s.displayProfile, 9);
    QCOMPARE(s.showScoreSign, 1);
    QCOMPARE(s.showClav, 0);
    QCOMPARE(flagsOf(s), std::vector<bool>(17, true));

    // A reference to a course the list does not hold is open, but has no course.
    list.setCurrExercise({QStringLiteral("other"), QStringLiteral("Standard"), QString()});
    QVERIFY(list.isExerciseOpen());
    QVERIFY(!list.getCurrCourse());
    QCOMPARE(list.getCurrCourseSett().timeZoom, -1.0);

    list.clearCurrExercise();
    QVERIFY(!list.isExerciseOpen());
    QCOMPARE(list.getCurrExercise(), CCourseExRef());
    QVERIFY(!list.getCurrCourse());
}

void TestCourseModel::progressFile()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    const QString user = QStringLiteral("Anna");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));

    CCourseExState state;
    course->getExState(user, QStringLiteral("ex_01_01"), state);
    QCOMPARE(state, CCourseExState());
    QVERIFY(!state.worked);
    QVERIFY(state.date.isNull());
    QCOMPARE(state.rating.completeness, 0.0);
    QCOMPARE(state.rating.meanError, -1.0);
    QCOMPARE(state.rating.totalError, 1.0);

    const CCourseExState worked = workedState(0.25, 2);
    QVERIFY(setState(*course, user, QStringLiteral("ex_01_01"), worked));
    // Content version, data stream version 12, progress version, the ids, the states:
    // the date in the Qt 4.6 form (quint32 Julian day, quint32 msecs, 2 marking UTC).
    const QByteArray expected = hex("01000000 0C000000 01000000"
                                    "01000000 10000000 6500 7800 5F00 3000 3100 5F00 3000 3100"
                                    "01000000 01000000 01"
                                    "988A2500 8E88A800 02"
                                    "01000000 000000000000E83F 000000000000D03F 000000000000DC3F");
    const QString contentPath = dir.filePath(QStringLiteral("users/Anna/content.inf"));
    QCOMPARE(readFile(contentPath).toHex(), expected.toHex());

    course->getExState(user, QStringLiteral("ex_01_01"), state);
    QCOMPARE(state, worked);

    // Another course object reads the same file back.
    const auto again = courseFrom(dir, smallCourse());
    again->getExState(user, QStringLiteral("ex_01_01"), state);
    QCOMPARE(state, worked);
    QCOMPARE(state.date.timeSpec(), Qt::UTC);
}

void TestCourseModel::progressChanges()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    const QString user = QStringLiteral("Anna");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));
    CCourseExercise ex11, ex22;
    QVERIFY(course->getExercise(QStringLiteral("ex_01_01"), ex11));
    QVERIFY(course->getExercise(QStringLiteral("ex_02_02"), ex22));

    QVERIFY(setState(*course, user, QStringLiteral("ex_01_01"), workedState(0.5, 1)));
    QVERIFY(setState(*course, user, QStringLiteral("ex_02_01"), workedState(0.25, 2)));
    QVERIFY(setState(*course, user, QStringLiteral("ex_01_02"), workedState(0.0, 3)));
    // Saving again replaces date and rating in place.
    QVERIFY(setState(*course, user, QStringLiteral("ex_02_01"), workedState(0.125, 4)));
    CCourseProgress progress;
    course->getProgress(user, progress);
    QCOMPARE(idsOf(progress), (QStringList{"ex_01_01", "ex_02_01", "ex_01_02"}));
    QCOMPARE(progress.states[1], workedState(0.125, 4));

    // Resetting removes the entry, closes the gap and deletes the project file.
    writeFile(course->getProjectPath(user, ex11), "project");
    QVERIFY(setState(*course, user, QStringLiteral("ex_01_01"), CCourseExState()));
    course->getProgress(user, progress);
    QCOMPARE(idsOf(progress), (QStringList{"ex_02_01", "ex_01_02"}));
    QCOMPARE(progress.states[0], workedState(0.125, 4));
    QVERIFY(!QFile::exists(course->getProjectPath(user, ex11)));

    // Resetting an exercise without an entry changes nothing but still rewrites the
    // progress file and deletes a project file that lies there.
    const QString contentPath = dir.filePath(QStringLiteral("users/Anna/content.inf"));
    const QByteArray before = readFile(contentPath);
    QVERIFY(QFile::remove(contentPath));
    writeFile(course->getProjectPath(user, ex22), "project");
    QVERIFY(setState(*course, user, QStringLiteral("ex_02_02"), CCourseExState()));
    QCOMPARE(readFile(contentPath), before);
    QVERIFY(!QFile::exists(course->getProjectPath(user, ex22)));

    // The stored progress reads back as it was cached.
    const auto again = courseFrom(dir, smallCourse());
    CCourseProgress stored;
    again->getProgress(user, stored);
    QCOMPARE(idsOf(stored), idsOf(progress));
    QVERIFY(stored.states == progress.states);
}

void TestCourseModel::userSwitchReloads()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    for (const char* user : {"Anna", "Ben"})
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/") + user)));
    const QString anna = QStringLiteral("Anna");
    const QString annaFile = dir.filePath(QStringLiteral("users/Anna/content.inf"));

    QVERIFY(setState(*course, anna, QStringLiteral("ex_01_01"), workedState(0.5, 1)));
    CCourseProgress progress;
    course->getProgress(QStringLiteral("Ben"), progress);
    QVERIFY(progress.exIds.empty());

    // Switching back reads Anna's file again ...
    QVERIFY(QFile::remove(annaFile));
    CCourseExState state;
    course->getExState(anna, QStringLiteral("ex_01_01"), state);
    QVERIFY(!state.worked);

    // ... while asking again for the current user keeps the cache.
    QVERIFY(setState(*course, anna, QStringLiteral("ex_01_02"), workedState(0.5, 1)));
    QVERIFY(QFile::remove(annaFile));
    course->getExState(anna, QStringLiteral("ex_01_02"), state);
    QVERIFY(state.worked);
}

void TestCourseModel::unreadableProgress_data()
{
    // readable: the ids the progress shows, of what the file holds and, for a damaged
    // file, of the project files in the folder ("ex_01_02" has one); damaged: the next
    // save sets the file aside and writes a new one; newer: the file is of a newer program
    // and is never overwritten.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("newer");
    const QByteArray head = hex("01000000 0C000000 01000000");
    const QByteArray oneId = hex("01000000 02000000 6100");
    const QByteArray twoIds = hex("02000000 02000000 6100 02000000 6200");
    const QByteArray oneState =
        hex("01000000 01000000 01 988A2500 8E88A800 02 01000000") + QByteArray(24, '\0');
    const QByteArray state = oneState.mid(4); // without the count
    const QStringList none;
    const QStringList project{"ex_01_02"};
    const QStringList a{"a"};
    QTest::newRow("empty") << QByteArray() << none << false << false;
    QTest::newRow("repeated id") << head + hex("03000000 02000000 6100") + twoIds.mid(4)
                                        + hex("03000000") + state + state + state
                                 << QStringList{"a", "b"} << false << false;
    QTest::newRow("truncated header") << hex("01000000 0C00") << project << true << false;
    QTest::newRow("stream version 0")
        << hex("01000000 00000000 01000000 00000000 00000000") << project << true << false;
    QTest::newRow("truncated state")
        << head + oneId + oneState.left(20) << project << true << false;
    QTest::newRow("second state cut")
        << head + twoIds + hex("02000000") + state + state.left(10) << a + project << true << false;
    QTest::newRow("implausible id count")
        << head + hex("FFFFFF7F") + oneId.mid(4) << project << true << false;
    QTest::newRow("negative state count")
        << head + oneId + hex("FFFFFFFF") << project << true << false;
    QTest::newRow("more ids than states")
        << head + twoIds + oneState << a + project << true << false;
    QTest::newRow("newer content version")
        << hex("02000000") + (head + oneId + oneState).mid(4) << none << false << true;
    QTest::newRow("newer data stream version")
        << hex("01000000 FFFF0000") + (head + oneId + oneState).mid(8) << none << false << true;
}

void TestCourseModel::unreadableProgress()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, readable);
    QFETCH(bool, damaged);
    QFETCH(bool, newer);
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    const QString anna = QStringLiteral("Anna");
    const QString folder = dir.filePath(QStringLiteral("users/Anna"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = writeFile(folder + QStringLiteral("/content.inf"), bytes);
    CCourseExercise ex;
    QVERIFY(course->getExercise(QStringLiteral("ex_01_02"), ex));
    const QString projectPath = writeFile(course->getProjectPath(anna, ex), "project");
    const QDateTime saved = QFileInfo(projectPath).lastModified().toUTC();

    // What can be read: a listed exercise keeps its state, one known only by its project
    // file was worked when that was saved.
    CCourseProgress progress;
    course->getProgress(anna, progress);
    QCOMPARE(idsOf(progress), readable);
    for (size_t i = 0; i < progress.states.size(); ++i) {
        const CCourseExState& state = progress.states[i];
        if (progress.exIds[i] == ex.id)
            QVERIFY(state.worked && state.date == saved && state.rating == CRecordRating());
        else
            QCOMPARE(state.date, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC));
    }

    QString error;
    const bool changed =
        course->setExState(anna, QStringLiteral("ex_01_01"), workedState(0.5, 1), error);
    if (newer) {
        // A newer program's file is never overwritten: the save is refused with one
        // message, and neither the progress nor a project file changes.
        QVERIFY(!changed);
        QVERIFY(error.startsWith(QStringLiteral("Kann Datei '%1' nicht speichern:\n").arg(path)));
        QVERIFY(error.contains(QStringLiteral("neueren Programmversion")));
        CCourseExState state;
        course->getExState(anna, QStringLiteral("ex_01_01"), state);
        QVERIFY(!state.worked);
        QVERIFY(!course->setExState(anna, ex.id, CCourseExState(), error));
        QCOMPARE(readFile(path), bytes);
        QVERIFY(QFile::exists(projectPath));
        return;
    }

    // Any other file takes the change; a damaged one lies aside as it was, and the new
    // file holds what could be read of it.
    QVERIFY2(changed, qPrintable(error));
    const QString aside = folder + QStringLiteral("/content-damaged-0.inf");
    QCOMPARE(QFileInfo::exists(aside), damaged);
    if (damaged)
        QCOMPARE(readFile(aside), bytes);
    const auto again = courseFrom(dir, smallCourse());
    again->getProgress(anna, progress);
    QCOMPARE(idsOf(progress), readable + QStringList{"ex_01_01"});

    // A file damaged once more goes aside under a name of its own.
    if (damaged) {
        writeFile(path, bytes);
        again->setUser(QString());
        QVERIFY(again->setExState(anna, QStringLiteral("ex_02_01"), workedState(0.5, 2), error));
        QCOMPARE(readFile(folder + QStringLiteral("/content-damaged-1.inf")), bytes);
        QCOMPARE(readFile(aside), bytes);
    }
}

void TestCourseModel::progressNotWritten()
{
    // A progress file that cannot be written fails the change and leaves the cache as the
    // disk has it: a user without a folder, a "content.inf" that cannot be opened, a full
    // disk.
    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    QString error;
    QVERIFY(!course->setExState(QStringLiteral("Ghost"), QStringLiteral("ex_01_01"),
                                workedState(0.5, 1), error));
    QVERIFY(error.startsWith(QStringLiteral("Kann Datei '%1' nicht speichern:\n")
                                 .arg(dir.filePath(QStringLiteral("users/Ghost/content.inf")))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("users/Ghost"))));
    CCourseExState state;
    course->getExState(QStringLiteral("Ghost"), QStringLiteral("ex_01_01"), state);
    QVERIFY(!state.worked);

    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna/content.inf"))));
    QVERIFY(!course->setExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"),
                                workedState(0.5, 1), error));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("users/Anna/content.inf"))).isDir());

    // A full disk while the file is rewritten keeps the progress written before.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Ben"))));
    const QString ben = QStringLiteral("Ben");
    QVERIFY(setState(*course, ben, QStringLiteral("ex_01_01"), workedState(0.5, 1)));
    const QString path = dir.filePath(QStringLiteral("users/Ben/content.inf"));
    const QByteArray before = readFile(path);
    bool saved = true;
    {
        CFileSizeLimit full(before.size() + 10);
        QVERIFY(full.isOk());
        saved = course->setExState(ben, QStringLiteral("ex_01_02"), workedState(0.5, 2), error);
    }
    QVERIFY(!saved);
    QCOMPARE(error,
             QStringLiteral("Kann Datei '%1' nicht speichern:\nDie Datei ist zu groß").arg(path));
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("users/Ben"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("content.inf")});
    CCourseProgress progress;
    course->getProgress(ben, progress);
    QCOMPARE(idsOf(progress), QStringList{QStringLiteral("ex_01_01")});
}

void TestCourseModel::implausibleRatings_data()
{
    QTest::addColumn<double>("completeness");
    QTest::addColumn<double>("meanError");
    QTest::addColumn<double>("totalError");
    QTest::addColumn<bool>("kept");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("rated") << 1.0 << 0.0 << 0.0 << true;
    QTest::newRow("not rated") << 0.0 << -1.0 << 1.0 << true;
    QTest::newRow("rounding above 1") << 0.3 << 1.0 << 1.0 + 2e-16 << true;
    QTest::newRow("NaN completeness") << nan << 0.5 << 0.5 << false;
    QTest::newRow("infinite mean error") << 1.0 << inf << 0.5 << false;
    QTest::newRow("NaN total error") << 1.0 << 0.5 << nan << false;
    QTest::newRow("completeness above 1") << 1.5 << 0.5 << 0.5 << false;
    QTest::newRow("negative mean error") << 1.0 << -0.5 << 0.5 << false;
    QTest::newRow("total error above 1") << 1.0 << 0.5 << 2.0 << false;
}

void TestCourseModel::implausibleRatings()
{
    // A stored rating that the grade display could not show reads as no rating; the
    // exercise stays worked with its date.
    QFETCH(double, completeness);
    QFETCH(double, meanError);
    QFETCH(double, totalError);
    QFETCH(bool, kept);
    CCourseProgress progress;
    progress.exIds = {QStringLiteral("ex_01_01")};
    progress.states = {workedState(0.5, 1)};
    CRecordRating& stored = progress.states[0].rating;
    stored.completeness = completeness;
    stored.meanError = meanError;
    stored.totalError = totalError;

    QTemporaryDir dir;
    const auto course = courseFrom(dir, smallCourse());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));
    QByteArray bytes = hex("01000000 0C000000");
    {
        QDataStream ds(&bytes, QIODevice::Append);
        ds.setVersion(QDataStream::Qt_4_6);
        CSerializer ar(&ds, true, true);
        progress.ser(ar);
    }
    writeFile(dir.filePath(QStringLiteral("users/Anna/content.inf")), bytes);

    CCourseExState state;
    course->getExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"), state);
    QVERIFY(state.worked);
    QCOMPARE(state.date, workedState(0.5, 1).date);
    if (kept)
        QCOMPARE(state.rating, stored);
    else
        QCOMPARE(state.rating, CRecordRating());
}

FATAL_CASE_TEST_MAIN(TestCourseModel, QCoreApplication, fatalCases())

#include "tst_coursemodel.moc"

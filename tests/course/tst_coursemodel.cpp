#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"

#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QtTest>

#include <QTemporaryDir>

#include <memory>

using serbytes::hex;

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A course read from a description written into dir; its users live in dir + "/users".
std::unique_ptr<CCourse> courseFrom(const QTemporaryDir& dir, const QByteArray& xml)
{
    const QString path = writeFile(dir.filePath(QStringLiteral("course.xml")), xml);
    return std::make_unique<CCourse>(nullptr, path, CCourseSett(), QStringLiteral(":/courses/t"),
                                     dir.filePath(QStringLiteral("users")), 0x23057802, 1);
}

void loadDescription(const QByteArray& xml)
{
    QTemporaryDir dir;
    courseFrom(dir, xml);
}

// Two chapters of two exercises each.
const QByteArray kSmallCourse = R"(<course>
    <chapter desc="Schritte" info="1">
        <exercise name="Violinschlüssel, C-Dur" file="ex_01_01.mid"/>
        <exercise name="Violinschlüssel, G-Dur" file="ex_01_02.mid"/>
    </chapter>
    <chapter desc="Sprünge" info="2">
        <exercise name="Bassschlüssel, F-Dur" file="ex_02_01.mid"/>
        <exercise name="Bassschlüssel, a-Moll" file="ex_02_02.mid"/>
    </chapter>
</course>)";

CCourseExState workedState(double meanError, int day)
{
    CCourseExState s;
    s.worked = true;
    s.date = QDateTime(QDate(2024, 1, day), QTime(3, 4, 5, 6), Qt::UTC);
    s.rating.completeness = 0.75;
    s.rating.meanError = meanError;
    s.rating.totalError = 0.75 * meanError + 0.25;
    return s;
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

QStringList idsOf(const CCourseProgress& p)
{
    return QStringList(p.exIds.begin(), p.exIds.end());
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
    void newerProgressIsKept();
    void userFolderMissing();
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
    const auto course = courseFrom(dir, kSmallCourse);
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
    const auto stranger = courseFrom(other, kSmallCourse);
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
    const auto course = courseFrom(dir, kSmallCourse);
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
    course->setExState(user, QStringLiteral("ex_01_01"), worked);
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
    const auto again = courseFrom(dir, kSmallCourse);
    again->getExState(user, QStringLiteral("ex_01_01"), state);
    QCOMPARE(state, worked);
    QCOMPARE(state.date.timeSpec(), Qt::UTC);
}

void TestCourseModel::progressChanges()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, kSmallCourse);
    const QString user = QStringLiteral("Anna");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));
    CCourseExercise ex11, ex22;
    QVERIFY(course->getExercise(QStringLiteral("ex_01_01"), ex11));
    QVERIFY(course->getExercise(QStringLiteral("ex_02_02"), ex22));

    course->setExState(user, QStringLiteral("ex_01_01"), workedState(0.5, 1));
    course->setExState(user, QStringLiteral("ex_02_01"), workedState(0.25, 2));
    course->setExState(user, QStringLiteral("ex_01_02"), workedState(0.0, 3));
    // Saving again replaces date and rating in place.
    course->setExState(user, QStringLiteral("ex_02_01"), workedState(0.125, 4));
    CCourseProgress progress;
    course->getProgress(user, progress);
    QCOMPARE(idsOf(progress), (QStringList{"ex_01_01", "ex_02_01", "ex_01_02"}));
    QCOMPARE(progress.states[1], workedState(0.125, 4));

    // Resetting removes the entry, closes the gap and deletes the project file.
    writeFile(course->getProjectPath(user, ex11), "project");
    course->setExState(user, QStringLiteral("ex_01_01"), CCourseExState());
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
    course->setExState(user, QStringLiteral("ex_02_02"), CCourseExState());
    QCOMPARE(readFile(contentPath), before);
    QVERIFY(!QFile::exists(course->getProjectPath(user, ex22)));

    // The stored progress reads back as it was cached.
    const auto again = courseFrom(dir, kSmallCourse);
    CCourseProgress stored;
    again->getProgress(user, stored);
    QCOMPARE(idsOf(stored), idsOf(progress));
    QVERIFY(stored.states == progress.states);
}

void TestCourseModel::userSwitchReloads()
{
    QTemporaryDir dir;
    const auto course = courseFrom(dir, kSmallCourse);
    for (const char* user : {"Anna", "Ben"})
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/") + user)));
    const QString anna = QStringLiteral("Anna");
    const QString annaFile = dir.filePath(QStringLiteral("users/Anna/content.inf"));

    course->setExState(anna, QStringLiteral("ex_01_01"), workedState(0.5, 1));
    CCourseProgress progress;
    course->getProgress(QStringLiteral("Ben"), progress);
    QVERIFY(progress.exIds.empty());

    // Switching back reads Anna's file again ...
    QVERIFY(QFile::remove(annaFile));
    CCourseExState state;
    course->getExState(anna, QStringLiteral("ex_01_01"), state);
    QVERIFY(!state.worked);

    // ... while asking again for the current user keeps the cache.
    course->setExState(anna, QStringLiteral("ex_01_02"), workedState(0.5, 1));
    QVERIFY(QFile::remove(annaFile));
    course->getExState(anna, QStringLiteral("ex_01_02"), state);
    QVERIFY(state.worked);
}

void TestCourseModel::unreadableProgress_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = hex("01000000 0C000000 01000000");
    const QByteArray oneId = hex("01000000 02000000 6100");
    const QByteArray oneState =
        hex("01000000 01000000 01 988A2500 8E88A800 02 01000000") + QByteArray(24, '\0');
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated header") << hex("01000000 0C00");
    QTest::newRow("stream version 0") << hex("01000000 00000000 01000000 00000000 00000000");
    QTest::newRow("truncated state") << head + oneId + oneState.left(20);
    QTest::newRow("implausible id count") << head + hex("FFFFFF7F") + oneId.mid(4);
    QTest::newRow("negative state count") << head + oneId + hex("FFFFFFFF");
    QTest::newRow("more ids than states")
        << head + hex("02000000 02000000 6100 02000000 6200") + oneState;
    QTest::newRow("newer content version") << hex("02000000") + (head + oneId + oneState).mid(4);
    QTest::newRow("newer data stream version")
        << hex("01000000 FFFF0000") + (head + oneId + oneState).mid(8);
}

void TestCourseModel::unreadableProgress()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const auto course = courseFrom(dir, kSmallCourse);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));
    writeFile(dir.filePath(QStringLiteral("users/Anna/content.inf")), bytes);

    CCourseProgress progress;
    course->getProgress(QStringLiteral("Anna"), progress);
    QVERIFY(progress.exIds.empty());
    QVERIFY(progress.states.empty());
}

void TestCourseModel::newerProgressIsKept()
{
    // A progress file of a newer program is neither read nor overwritten: its user's work
    // stays for that program, while this one keeps the change for the session.
    QTemporaryDir dir;
    const auto course = courseFrom(dir, kSmallCourse);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("users/Anna"))));
    const QString path = dir.filePath(QStringLiteral("users/Anna/content.inf"));
    const QByteArray newer = hex("02000000 0C000000 05000000 FFEEDDCC");
    writeFile(path, newer);

    course->setExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"), workedState(0.5, 1));
    QCOMPARE(readFile(path), newer);
    CCourseExState state;
    course->getExState(QStringLiteral("Anna"), QStringLiteral("ex_01_01"), state);
    QVERIFY(state.worked);
}

void TestCourseModel::userFolderMissing()
{
    // The progress cannot be written: the cache holds the change and nothing is created.
    QTemporaryDir dir;
    const auto course = courseFrom(dir, kSmallCourse);
    course->setExState(QStringLiteral("Ghost"), QStringLiteral("ex_01_01"), workedState(0.5, 1));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("users/Ghost"))));
    CCourseExState state;
    course->getExState(QStringLiteral("Ghost"), QStringLiteral("ex_01_01"), state);
    QVERIFY(state.worked);
}

FATAL_CASE_TEST_MAIN(TestCourseModel, QCoreApplication, fatalCases())

#include "tst_coursemodel.moc"

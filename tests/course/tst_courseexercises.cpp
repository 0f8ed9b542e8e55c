// The shipped course's exercises as a singer meets them: each score imported and taken
// over the way the main window opens an exercise, then held against what its chapter
// teaches: its clef, key and time, one practice voice (and the accompaniment the title
// promises), the intervals the title names, the tonic triad, the rhythms.

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "support/kerneltest.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

// Interval sizes in semitones, named as a teacher writes them.
int semitones(const QString& name)
{
    static const std::map<QString, int> sizes = {{"m2", 1},  {"M2", 2},  {"m3", 3}, {"M3", 4},
                                                 {"P4", 5},  {"P5", 7},  {"m6", 8}, {"M6", 9},
                                                 {"m7", 10}, {"M7", 11}, {"P8", 12}};
    const auto it = sizes.find(name);
    return it == sizes.end() ? -1 : it->second;
}

// The place of an eighth in a four-four bar: 0 the downbeat, 1 the half bar, 2 the other
// beats, 3 between the beats.
int metricWeight(int eighth)
{
    return eighth % 8 == 0 ? 0 : eighth % 4 == 0 ? 1 : eighth % 2 == 0 ? 2 : 3;
}

QString clefName(const CMusicClef& clef)
{
    return CMusicClef::getTypeName(clef.type, true)
           + (clef.octave < 0 ? QStringLiteral(" (oktaviert)") : QString());
}

} // namespace

class TestCourseExercises : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chapter_data();
    void chapter();

private:
    QTemporaryDir m_dir;
    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CCourseList> m_courses;
};

void TestCourseExercises::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
    // The German course: its exercise titles name the clef and the key.
    m_courses = std::make_unique<CCourseList>(m_dir.path(), QStringLiteral("de"), 0x23057802, 1);
    QVERIFY(m_courses->getCourse(g_courseId));
}

void TestCourseExercises::chapter_data()
{
    QTest::addColumn<int>("chapter");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("voices");
    // One entry per interval the title names, with its sizes: every exercise sings each of
    // them; the chapter sings every size.
    QTest::addColumn<QStringList>("intervals");
    // The sizes the chapter practises: every exercise sings them at least three times.
    QTest::addColumn<QString>("practised");
    QTest::addColumn<bool>("triad"); // do, mi and sol, and leaps between them
    QTest::addColumn<QStringList>("rhythms");

    const QStringList none;
    QTest::newRow("1 steps") << 1 << "4/4" << 1 << QStringList{"m2 M2"} << "m2 M2" << false << none;
    QTest::newRow("2 thirds") << 2 << "4/4" << 1 << QStringList{"m3 M3"} << "m3 M3" << false
                              << none;
    QTest::newRow("3 major triad") << 3 << "4/4" << 1 << none << "" << true << none;
    QTest::newRow("4 fourths and fifths")
        << 4 << "4/4" << 1 << QStringList{"P4", "P5"} << "P4 P5" << false << none;
    QTest::newRow("5 eighth notes")
        << 5 << "4/4" << 1 << none << "" << false << QStringList{"eighth"};
    QTest::newRow("6 three-four time") << 6 << "3/4" << 1 << none << "" << false << none;
    QTest::newRow("7 one sharp") << 7 << "4/4" << 1 << none << "" << false << none;
    QTest::newRow("8 one flat") << 8 << "3/4" << 1 << none << "" << false << none;
    QTest::newRow("9 dotted notes")
        << 9 << "4/4" << 1 << none << "" << false << QStringList{"dotted"};
    QTest::newRow("10 sixths") << 10 << "4/4" << 1 << QStringList{"m6 M6"} << "m6 M6" << false
                               << none;
    QTest::newRow("11 bass clef steps and thirds")
        << 11 << "4/4" << 1 << QStringList{"m3 M3"} << "m3 M3" << false << none;
    QTest::newRow("12 bass clef leaps")
        << 12 << "4/4" << 1 << QStringList{"P4", "P5"} << "P4 P5" << false << none;
    QTest::newRow("13 two accidentals") << 13 << "4/4" << 1 << none << "" << false << none;
    QTest::newRow("14 minor with accompaniment") << 14 << "4/4" << 2 << none << "" << false << none;
    QTest::newRow("15 more minor keys") << 15 << "3/4" << 2 << none << "" << false << none;
    QTest::newRow("16 octave treble clef") << 16 << "4/4" << 1 << none << "" << false << none;
    QTest::newRow("17 sevenths and octaves")
        << 17 << "4/4" << 1 << QStringList{"m7 M7", "P8"} << "m7 M7" << false << none;
    QTest::newRow("18 rests and syncopation")
        << 18 << "4/4" << 1 << none << "" << false << QStringList{"rest", "syncopation"};
    QTest::newRow("19 six-eight time") << 19 << "6/8" << 1 << none << "" << false << none;
    QTest::newRow("20 three accidentals") << 20 << "4/4" << 1 << none << "" << false << none;
    QTest::newRow("21 finale") << 21 << "4/4" << 2 << none << "" << false << none;
}

void TestCourseExercises::chapter()
{
    QFETCH(int, chapter);
    QFETCH(QString, time);
    QFETCH(int, voices);
    QFETCH(QStringList, intervals);
    QFETCH(QString, practised);
    QFETCH(bool, triad);
    QFETCH(QStringList, rhythms);

    const CCourse* course = m_courses->getCourse(g_courseId);
    QCOMPARE(int(course->getChapters().size()), 21);
    const std::vector<CCourseExercise> exercises = course->getExercises();
    int first = 0, last = 0;
    course->getChapterRange(chapter - 1, first, last);

    const auto sizesOf = [](const QString& names) {
        std::vector<int> sizes;
        for (const QString& name : names.split(' ', Qt::SkipEmptyParts))
            sizes.push_back(semitones(name));
        return sizes;
    };
    std::vector<std::vector<int>> named;
    for (const QString& interval : intervals)
        named.push_back(sizesOf(interval));
    const std::vector<int> practisedSizes = sizesOf(practised);
    for (const std::vector<int>& sizes : named)
        QVERIFY(std::find(sizes.begin(), sizes.end(), -1) == sizes.end());
    QVERIFY(std::find(practisedSizes.begin(), practisedSizes.end(), -1) == practisedSizes.end());
    std::set<int> sungInChapter;

    for (int e = first; e <= last; ++e) {
        const CCourseExercise& ex = exercises[size_t(e)];
        const auto where = [&ex](const QString& what) { return ex.id + ": " + what; };

        // The road of an exercise not worked yet: one count-in bar, every import option.
        CSpecImport import;
        QVERIFY2(import.import(course->getExerciseFilePath(ex), 1, CSpecImportOptions()),
                 qPrintable(where(import.getErrorText())));
        QCOMPARE(import.getVoiceCount(), voices);
        QVERIFY2(import.getChordLevels()[0] == 1,
                 qPrintable(where("the practice voice sings chords")));
        const CCourseExRef ref{g_courseId, QStringLiteral("Standard"), ex.id};
        m_kernel->setSpec(import, 0, 1, &ref);
        const CSongDoc& doc = *m_kernel->getSongDoc();
        const CNoteSettings& notes = doc.getNoteSett();

        QCOMPARE(clefName(notes.clef) + QStringLiteral(", ") + notes.key.getFullName(), ex.name);
        QCOMPARE(QStringLiteral("%1/%2").arg(notes.time.numerator).arg(notes.time.denominator),
                 time);

        const std::vector<int>& pitches = doc.getSpTonePitches();
        QVERIFY2(pitches.size() >= 8, qPrintable(where("too few tones")));
        std::map<int, int> sung; // interval size: how often
        for (size_t i = 1; i < pitches.size(); ++i)
            ++sung[std::abs(pitches[i] - pitches[i - 1])];
        for (const std::vector<int>& sizes : named) {
            int count = 0;
            for (int size : sizes) {
                count += sung[size];
                if (sung[size] > 0)
                    sungInChapter.insert(size);
            }
            QVERIFY2(count > 0, qPrintable(where(
                                    QStringLiteral("no interval of %1 semitones").arg(sizes[0]))));
        }
        int practisedCount = 0;
        for (int size : practisedSizes)
            practisedCount += sung[size];
        QVERIFY2(practisedSizes.empty() || practisedCount >= 3,
                 qPrintable(where(
                     QStringLiteral("the chapter's intervals only %1 times").arg(practisedCount))));

        if (triad) {
            QVERIFY(!notes.key.minor);
            const int tonic = 7 * notes.key.fifths;
            const auto degree = [tonic](int pitch) { return ((pitch - tonic) % 12 + 12) % 12; };
            const auto inTriad = [&degree](int pitch) {
                return degree(pitch) == 0 || degree(pitch) == 4 || degree(pitch) == 7;
            };
            std::set<int> tones;
            int leaps = 0;
            for (size_t i = 0; i < pitches.size(); ++i) {
                tones.insert(degree(pitches[i]));
                leaps += i > 0 && std::abs(pitches[i] - pitches[i - 1]) > 2 && inTriad(pitches[i])
                         && inTriad(pitches[i - 1]);
            }
            QVERIFY2(tones.count(0) && tones.count(4) && tones.count(7),
                     qPrintable(where("do, mi or sol is missing")));
            QVERIFY2(leaps >= 3,
                     qPrintable(where(QStringLiteral("%1 leaps in the triad").arg(leaps))));
        }

        // The notation the singer reads, behind the count-in bar.
        const std::vector<CMusicChord>& chords = doc.getPractChords();
        const std::vector<double>& starts = doc.getChordStarts();
        const double bar = notes.time.getLength().toDouble();
        QStringList shown;
        bool singing = false;
        for (size_t k = 0; k < chords.size(); ++k) {
            const CMusicChord& chord = chords[k];
            singing = singing || !chord.isRest();
            if (chord.isRest()) {
                if (singing)
                    shown << QStringLiteral("rest");
                continue;
            }
            if (chord.value == 8 && !chord.hasFlag(CMusicChord::fDotted)
                && !chord.hasFlag(CMusicChord::fTriplet))
                shown << QStringLiteral("eighth");
            if (chord.hasFlag(CMusicChord::fDotted))
                shown << QStringLiteral("dotted");
            if (chord.hasFlag(CMusicChord::fTieEnd) || notes.time != CMusicTime(4, 4))
                continue;
            // A tone that starts on a weaker place of the bar than one it holds over.
            size_t end = k;
            while (chords[end].hasFlag(CMusicChord::fTieStart) && end + 1 < chords.size())
                ++end;
            const int from = int(std::lround(std::fmod(starts[k], bar) * 8));
            const int to =
                from
                + int(std::lround((starts[end] - starts[k] + chords[end].getDur().toDouble()) * 8));
            for (int p = from + 1; p < to; ++p)
                if (metricWeight(p) < metricWeight(from))
                    shown << QStringLiteral("syncopation");
        }
        for (const QString& rhythm : rhythms)
            QVERIFY2(shown.contains(rhythm), qPrintable(where(QStringLiteral("no ") + rhythm)));
    }

    // Where the title covers a minor and a major size, the chapter sings both.
    for (const std::vector<int>& sizes : named)
        for (int size : sizes)
            QVERIFY2(sungInChapter.count(size),
                     qPrintable(QStringLiteral("no interval of %1 semitones").arg(size)));
}

KERNEL_TEST_MAIN(TestCourseExercises, {})

#include "tst_courseexercises.moc"

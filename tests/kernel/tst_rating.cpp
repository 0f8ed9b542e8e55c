#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/serbytes.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace kernelfixture;

namespace {

constexpr double kSilent = std::numeric_limits<double>::quiet_NaN();

// A clock that runs a quarter second per reading: waits end at once.
double s_fakeSecs = 0.0;
double fakeClock()
{
    return s_fakeSecs += 0.25;
}

// Pitches are stored as floats: 62.4 comes back as 62.399998.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-5;
}

} // namespace

class TestRating : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void toneErrorValue_data();
    void toneErrorValue();
    void toneRatingCountsOnlyItsFrames();
    void recRating_data();
    void recRating();
    void allRecRatings();
    void ratingSett_data();
    void ratingSett();
    void recOctSignals_data();
    void recOctSignals();
    void octaveRoundTrip();
    void shiftedTakeSurvivesStoring();
    void adaptRecOct_data();
    void adaptRecOct();
    void exPassed_data();
    void exPassed();
    void exPassedInCourse();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    CRecording& take() { return *doc().getCurrRec(); }
    // Score mode with one tone per second at [0.5 + k, 1.0 + k), pitch 60 + 2k, each sung
    // from 0.1 s before to 0.1 s after it at its pitch plus the offset (NaN: silent); the
    // curve and the ratings computed.
    void singTones(const std::vector<double>& offsets);
    std::vector<CSpToneRating> ratings() const;

    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestRating::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestRating::init()
{
    m_kernel->newDoc();
}

void TestRating::cleanupTestCase()
{
    m_kernel.reset();
}

void TestRating::singTones(const std::vector<double>& offsets)
{
    std::vector<Tone> tones;
    for (size_t k = 0; k < offsets.size(); ++k)
        tones.push_back({0.5 + double(k), 1.0 + double(k), 60 + 2 * int(k)});
    setScore(*m_kernel, 1.0 + double(offsets.size()), tones);
    for (size_t k = 0; k < offsets.size(); ++k)
        if (!std::isnan(offsets[k]))
            sing(take(), tones[k].start - 0.1, tones[k].end + 0.1, tones[k].pitch + offsets[k]);
    m_kernel->calcRecPitchCurve();
    m_kernel->calcSpToneRating(-1);
    m_kernel->calcRecRating();
}

std::vector<CSpToneRating> TestRating::ratings() const
{
    std::vector<CSpToneRating> out(size_t(m_kernel->getSongDoc()->getSpToneCount()));
    for (size_t k = 0; k < out.size(); ++k)
        m_kernel->getSpToneRating(int(k), out[k]);
    return out;
}

void TestRating::toneErrorValue_data()
{
    QTest::addColumn<double>("error");
    QTest::addColumn<double>("value");
    QTest::newRow("perfect") << 0.0 << 0.0;
    QTest::newRow("half the tolerance") << 0.25 << 0.05;
    QTest::newRow("at the tolerance") << 0.5 << 0.1;
    QTest::newRow("just beyond") << 0.51 << 0.902;
    QTest::newRow("far beyond") << 0.75 << 0.95;
    QTest::newRow("missed") << 1.0 << 1.0;
}

void TestRating::toneErrorValue()
{
    QFETCH(double, error);
    QTEST(CKernel::calcToneErrorValue(error), "value");
}

void TestRating::toneRatingCountsOnlyItsFrames()
{
    // A repeated note: B and C share the pitch 62; B sung exactly, C 40 cent sharp, D not
    // at all. The frames of C right after B lie in B's frame range but are C's. Without
    // smoothing the frames keep their own pitch.
    CRecogSettings recog = doc().getRecogSett();
    recog.smoothWin = 0.0;
    doc().setRecogSett(recog);
    setScore(*m_kernel, 3.0, {{0.5, 1.0, 60}, {1.0, 1.5, 62}, {1.5, 2.0, 62}, {2.2, 2.6, 64}});
    sing(take(), 0.4, 1.0, 60.0);
    sing(take(), 1.0, 1.5, 62.0);
    sing(take(), 1.5, 2.0, 62.4);
    m_kernel->calcRecPitchCurve();
    m_kernel->calcSpToneRating(-1);

    const std::vector<CSpToneRating> r = ratings();
    QVERIFY(r[0].rated && r[1].rated && r[2].rated && !r[3].rated);
    QCOMPARE(r[0].error, 0.0);
    QCOMPARE(r[1].error, 0.0);
    QCOMPARE(r[1].dev, 0.0);
    QVERIFY(near(r[2].error, 0.4));
    QVERIFY(near(r[2].dev, 0.4));
    QCOMPARE(r[3].error, 1.0);
    QCOMPARE(r[3].dev, 0.0);

    // One tone again, after its frames changed.
    for (int i = 150; i < 200; ++i)
        take().frames[size_t(i)].voiced = false;
    m_kernel->calcSpToneRating(2);
    CSpToneRating c;
    m_kernel->getSpToneRating(2, c);
    QVERIFY(!c.rated);
    QCOMPARE(c.error, 1.0);
}

void TestRating::recRating_data()
{
    QTest::addColumn<std::vector<double>>("offsets");
    QTest::addColumn<double>("completeness");
    QTest::addColumn<double>("meanError");
    QTest::addColumn<double>("totalError");

    // A semitone sharp in the tone's core is an error of 1; 0.2 sharp is 0.2 at 50 cent.
    QTest::newRow("two of four, errors 0 and 1")
        << std::vector<double>{0.0, 1.0, kSilent, kSilent} << 0.5 << 0.5 << 0.75;
    QTest::newRow("all within") << std::vector<double>{0.0, 0.2} << 1.0 << (0.0 + 0.04) / 2
                                << (0.0 + 0.04) / 2;
    QTest::newRow("none sung") << std::vector<double>{kSilent, kSilent} << 0.0 << -1.0 << 1.0;
    QTest::newRow("no tones") << std::vector<double>{} << 0.0 << -1.0 << 1.0;
}

void TestRating::recRating()
{
    QFETCH(std::vector<double>, offsets);
    singTones(offsets);
    QFETCH(double, completeness);
    QFETCH(double, meanError);
    QFETCH(double, totalError);
    const CRecordRating& r = take().rating;
    QCOMPARE(r.completeness, completeness);
    QVERIFY(near(r.meanError, meanError));
    QVERIFY(near(r.totalError, totalError));
}

void TestRating::allRecRatings()
{
    singTones({0.0, 0.0, 0.0});
    auto silent = doc().createRec(QString(), CSongDoc::modeSpec);
    const int second = doc().addRec(CSongDoc::modeSpec, std::move(silent));
    doc().setCurrRecIndex(CSongDoc::modeSpec, second);
    take().rating.completeness = 0.5; // stale
    doc().getRec(CSongDoc::modeSpec, 0)->rating = CRecordRating();

    m_kernel->calcAllRecRatings();
    QCOMPARE(doc().getCurrRecIndex(CSongDoc::modeSpec), second);
    QCOMPARE(doc().getRec(CSongDoc::modeSpec, 0)->rating.completeness, 1.0);
    QCOMPARE(doc().getRec(CSongDoc::modeSpec, 0)->rating.totalError, 0.0);
    QVERIFY(take().rating == CRecordRating());
    for (const CSpToneRating& r : ratings()) // the current take's tones
        QVERIFY(!r.rated);
}

void TestRating::ratingSett_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tolFree");
    QTest::addColumn<int>("tolScore");
    QTest::addColumn<bool>("rerated");
    QTest::addColumn<QStringList>("signalNames");

    const QStringList plain{"docModified", "docRatingSettUpdate"};
    QTest::newRow("score tolerance in score mode")
        << 1 << 20 << 30 << true
        << QStringList{"docModified", "docRatingSettUpdate", "spToneRatingUpdate(-1)"};
    QTest::newRow("score tolerance in free practice") << 0 << 20 << 30 << true << plain;
    QTest::newRow("free tolerance only") << 1 << 30 << 50 << false << plain;
}

void TestRating::ratingSett()
{
    QFETCH(int, mode);
    QFETCH(int, tolFree);
    QFETCH(int, tolScore);
    QFETCH(bool, rerated);
    singTones({0.0, 0.0});
    // The take falls silent behind the ratings' back; only a re-rating notices.
    for (CPitchFrame& f : take().frames)
        f.voiced = false;
    doc().setPractMode(mode);

    SignalLog log(*m_kernel);
    CRatingSettings sett;
    sett.tolCent[0] = tolFree;
    sett.tolCent[1] = tolScore;
    m_kernel->setRatingSett(sett);
    QVERIFY(doc().getRatingSett() == sett);
    QTEST(log.names, "signalNames");
    QCOMPARE(ratings()[0].rated, !rerated);
    QCOMPARE(doc().getRec(CSongDoc::modeSpec, 0)->rating.completeness, rerated ? 0.0 : 1.0);
}

void TestRating::recOctSignals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("oct");
    QTest::addColumn<bool>("octAuto");
    QTest::addColumn<int>("storedOct");
    QTest::addColumn<QStringList>("signalNames");

    // The score-mode take starts at octave 0 with the automatic octave on, the free one off.
    QTest::newRow("score: clamped to 6")
        << 1 << 9 << false << 6
        << QStringList{"docModified", "docSongSampleUpdate(0,299)", "spToneRatingUpdate(-1)",
                       "recOctUpdate(6,0,1)"};
    QTest::newRow("score: nothing changes") << 1 << 0 << true << 0 << QStringList();
    QTest::newRow("score: only the flag")
        << 1 << 0 << false << 0 << QStringList{"docModified", "recOctUpdate(0,0,1)"};
    QTest::newRow("free: down, clamped")
        << 0 << -7 << false << -6
        << QStringList{"docModified", "docSongSampleUpdate(0,5999)", "recOctUpdate(-6,0,1)"};
}

void TestRating::recOctSignals()
{
    QFETCH(int, mode);
    QFETCH(int, oct);
    QFETCH(bool, octAuto);
    singTones({0.0, 0.0});
    doc().setPractMode(mode);
    SignalLog log(*m_kernel);
    m_kernel->setRecOct(oct, octAuto, true);
    QTEST(take().octShift, "storedOct");
    QCOMPARE(take().octAuto, octAuto);
    QTEST(log.names, "signalNames");
}

void TestRating::octaveRoundTrip()
{
    // A score take and a free one, shifted six octaves up and back.
    singTones({0.0, 0.3, -0.2, kSilent});
    sing(*doc().getRec(CSongDoc::modeFree, 0), 0.0, 4.0, 48.3);
    for (int mode : {CSongDoc::modeSpec, CSongDoc::modeFree}) {
        doc().setPractMode(mode);
        m_kernel->calcRecPitchCurve();
        const std::vector<CPitchFrame> before = take().frames;
        const std::vector<CSpToneRating> toneRatings = ratings();
        const CRecordRating rating = take().rating;

        m_kernel->setRecOct(6, false, false);
        QVERIFY(!take().hasPitch()); // everything beyond the keyboard
        QCOMPARE(take().rawShift, 72.0);
        if (mode == CSongDoc::modeSpec) {
            QCOMPARE(take().rating.completeness, 0.0);
            QVERIFY(!ratings()[0].rated);
        }

        m_kernel->setRecOct(0, false, false);
        QCOMPARE(take().rawShift, 0.0);
        for (size_t i = 0; i < before.size(); ++i)
            QVERIFY2(before[i].rawPitch == take().frames[i].rawPitch
                         && before[i].toneAboveThr == take().frames[i].toneAboveThr
                         && sameCurve(before[i], take().frames[i]),
                     qPrintable(QString("mode %1 frame %2").arg(mode).arg(i)));
        QVERIFY(take().rating == rating);
        const std::vector<CSpToneRating> after = ratings();
        for (size_t k = 0; k < after.size(); ++k) {
            QCOMPARE(after[k].rated, toneRatings[k].rated);
            QCOMPARE(after[k].error, toneRatings[k].error);
            QCOMPARE(after[k].dev, toneRatings[k].dev);
        }
    }
}

void TestRating::shiftedTakeSurvivesStoring()
{
    // A take stored while shifted out of range holds its shifted pitch, so that a shift
    // back after loading finds the recording again.
    singTones({0.0, 0.3});
    const std::vector<CPitchFrame> before = take().frames;
    const CRecordRating rating = take().rating;
    m_kernel->setRecOct(6, false, false);
    const QByteArray stored = serbytes::store(take());

    CRecording loaded;
    QVERIFY(serbytes::load(stored, loaded));
    QCOMPARE(loaded.rawShift, 0.0);
    QCOMPARE(loaded.octShift, 6);
    QCOMPARE(loaded.frames[60].rawPitch, before[60].rawPitch + 72.0f);
    QVERIFY(loaded.frames[60].toneAboveThr);
    take() = loaded;

    m_kernel->setRecOct(0, false, false);
    for (size_t i = 0; i < before.size(); ++i) {
        const CPitchFrame& a = before[i];
        const CPitchFrame& b = take().frames[i];
        QCOMPARE(b.voiced, a.voiced);
        if (a.voiced)
            QVERIFY(std::fabs(b.smoothPitch - a.smoothPitch) < 1e-4f);
    }
    QVERIFY(std::fabs(take().rating.totalError - rating.totalError) < 1e-4);
}

void TestRating::adaptRecOct_data()
{
    QTest::addColumn<std::vector<double>>("offsets");
    QTest::addColumn<bool>("octAuto");
    QTest::addColumn<int>("storedOct");

    QTest::newRow("an octave high") << std::vector<double>{12, 12, 12} << true << -1;
    QTest::newRow("an octave low") << std::vector<double>{-12, -12, -12, 0} << true << 1;
    QTest::newRow("two rated tones") << std::vector<double>{12, 12, kSilent} << true << 0;
    QTest::newRow("mean +6.1") << std::vector<double>{12, 6.3, 0} << true << -1;
    QTest::newRow("mean +5.9") << std::vector<double>{12, 5.7, 0} << true << 0;
    QTest::newRow("automatic octave off") << std::vector<double>{12, 12, 12} << false << 0;
}

void TestRating::adaptRecOct()
{
    QFETCH(std::vector<double>, offsets);
    QFETCH(bool, octAuto);
    QFETCH(int, storedOct);
    singTones(offsets);
    take().octAuto = octAuto;
    m_kernel->adaptRecOct();
    QTEST(take().octShift, "storedOct");
    if (storedOct != 0) {
        QVERIFY(take().octAuto);
        QVERIFY(std::fabs(ratings()[0].dev) < 1e-4); // the shifted take meets its tones
    }

    // In free practice nothing happens.
    doc().setPractMode(CSongDoc::modeFree);
    const int oct = doc().getRec(CSongDoc::modeFree, 0)->octShift;
    m_kernel->adaptRecOct();
    QCOMPARE(take().octShift, oct);
}

void TestRating::exPassed_data()
{
    QTest::addColumn<std::vector<double>>("offsets");
    QTest::addColumn<bool>("passed");
    QTest::newRow("one tone at the tolerance") << std::vector<double>{0, 0.5, 0} << true;
    QTest::newRow("one tone beyond") << std::vector<double>{0, 0.51, 0} << false;
    QTest::newRow("one tone not sung") << std::vector<double>{0, kSilent, 0} << false;
    QTest::newRow("no tones") << std::vector<double>{} << false;
}

void TestRating::exPassed()
{
    QFETCH(std::vector<double>, offsets);
    QFETCH(bool, passed);
    singTones(offsets);
    SignalLog log(*m_kernel);
    m_kernel->checkExPassed();
    QCOMPARE(doc().isExercisePassed(), passed);
    QCOMPARE(log.names, passed ? QStringList{"exPassed"} : QStringList());
    m_kernel->checkExPassed(); // passed once is enough
    QCOMPARE(log.names.size(), passed ? 1 : 0);

    // Free practice has no exercise.
    doc().setExercisePassed(false);
    doc().setPractMode(CSongDoc::modeFree);
    m_kernel->checkExPassed();
    QVERIFY(!doc().isExercisePassed());
}

void TestRating::exPassedInCourse()
{
    // The built-in course blinks the discrete pitch and switches the real-time notation on.
    singTones({0.0, 0.2});
    m_kernel->getCourseList()->setCurrExercise(
        {g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    CDisplaySettings display = doc().getDisplaySett(CSongDoc::modeSpec);
    display.discrPitch = false;
    doc().setDisplaySett(CSongDoc::modeSpec, display);
    CNoteSettings notes = doc().getNoteSett();
    notes.realTime = false;
    doc().setNoteSett(notes);

    std::vector<bool> blinks;
    QObject context;
    connect(m_kernel.get(), &CKernel::si_docDisplaySettUpdate, &context,
            [&] { blinks.push_back(doc().getDisplaySett(CSongDoc::modeSpec).discrPitch); });
    SignalLog log(*m_kernel);
    setElapsedSecondsSource(fakeClock);
    m_kernel->checkExPassed();
    setElapsedSecondsSource(nullptr);

    QVERIFY(doc().isExercisePassed());
    QCOMPARE(blinks,
             (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    QVERIFY(doc().getNoteSett().realTime);
    QCOMPARE(log.names.size(), 23);
    QCOMPARE(log.names.mid(20), (QStringList{"docModified", "docUpdate", "exPassed"}));

    // A new document closes the exercise.
    m_kernel->newDoc();
    QVERIFY(!m_kernel->getCourseList()->isExerciseOpen());
    QCOMPARE(m_kernel->getCourseSett().firstToneOnly, false);
}

KERNEL_TEST_MAIN(TestRating, FatalCases())

#include "tst_rating.moc"

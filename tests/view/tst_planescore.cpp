// The score and lyrics decisions of the practice plane, case by case.

#include "view/CPlaneScore.h"

#include <QTest>

namespace {

constexpr int kNone = CPlaneScore::kNoAccidental;

CMusicChord chord(int flags)
{
    CMusicChord c;
    c.flags = flags;
    c.notes.push_back(CMusicNote(60, 0));
    return c;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestPlaneScore : public QObject
{
    Q_OBJECT

private slots:
    void chordRange_data();
    void chordRange();
    void accidental_data();
    void accidental();
    void ledgersAndDots();
    void spanAndSqueeze();
    void syllables();
    void hyphenAndExtender();
};

void TestPlaneScore::chordRange_data()
{
    QTest::addColumn<std::vector<int>>("flags");
    QTest::addColumn<double>("r0");
    QTest::addColumn<double>("r1");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // Chords start at 0, 1, 2, ...; r0 and r1 are rhythm times.
    const int T = CMusicChord::fTriplet;
    const int TF = T | CMusicChord::fTripletFirst;
    const int TL = T | CMusicChord::fTripletLast;
    const int tieOut = CMusicChord::fTieStart;
    const int tieIn = CMusicChord::fTieEnd;
    QTest::newRow("plain middle") << std::vector<int>(8, 0) << 3.5 << 5.5 << 3 << 5;
    QTest::newRow("near the start") << std::vector<int>(8, 0) << 0.5 << 1.5 << 0 << 1;
    QTest::newRow("before everything") << std::vector<int>(4, 0) << -3.0 << -2.0 << 0 << -1;
    QTest::newRow("past the end") << std::vector<int>(4, 0) << 9.0 << 10.0 << 3 << 3;
    QTest::newRow("tie into the first")
        << std::vector<int>{0, 0, tieOut, tieIn, 0, 0} << 3.5 << 4.5 << 2 << 4;
    QTest::newRow("tie out of the last")
        << std::vector<int>{0, 0, 0, tieOut, tieIn, 0} << 1.5 << 3.5 << 1 << 4;
    QTest::newRow("tie out of the very last chord")
        << std::vector<int>{0, 0, 0, tieOut} << 1.5 << 3.5 << 1 << 3;
    QTest::newRow("triplet cut on the left")
        << std::vector<int>{0, 0, TF, T, TL, 0, 0} << 4.5 << 5.5 << 2 << 5;
    QTest::newRow("triplet cut on the right")
        << std::vector<int>{0, 0, TF, T, TL, 0, 0} << 0.5 << 2.5 << 0 << 4;
    QTest::newRow("triplet inside one strip")
        << std::vector<int>{0, TF, T, TL, 0, 0, 0, 0} << 2.5 << 2.7 << 1 << 3;
    std::vector<int> endless(20, T);
    endless[0] = TF;
    QTest::newRow("unterminated group stops after ten") << endless << 1.5 << 1.6 << 0 << 11;
    QTest::newRow("unopened group stops ten back")
        << std::vector<int>(20, T) << 15.5 << 15.6 << 5 << 19;
}

void TestPlaneScore::chordRange()
{
    QFETCH(std::vector<int>, flags);
    QFETCH(double, r0);
    QFETCH(double, r1);
    std::vector<CMusicChord> chords;
    std::vector<double> starts;
    for (size_t i = 0; i < flags.size(); ++i) {
        chords.push_back(chord(flags[i]));
        starts.push_back(double(i));
    }
    int first = -99;
    int last = -99;
    CPlaneScore::chordRange(starts, chords, r0, r1, first, last);
    QTEST(first, "first");
    QTEST(last, "last");
}

void TestPlaneScore::accidental_data()
{
    QTest::addColumn<bool>("tied");
    QTest::addColumn<bool>("barLines");
    QTest::addColumn<int>("docAcc");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("keyAlter");
    QTest::addColumn<int>("shown");

    QTest::newRow("as the key says") << false << false << kNone << 1 << 1 << kNone;
    QTest::newRow("against the key") << false << false << kNone << 1 << 0 << 1;
    QTest::newRow("natural against the key") << false << false << kNone << 0 << -1 << 0;
    QTest::newRow("bar-line rule: natural after a sharp") << false << true << 0 << 0 << 0 << 0;
    QTest::newRow("bar-line rule: nothing though off key")
        << false << true << kNone << 1 << 0 << kNone;
    QTest::newRow("tied from before") << true << false << kNone << 1 << 0 << kNone;
    QTest::newRow("tied from before with bar lines") << true << true << 1 << 1 << 0 << kNone;
}

void TestPlaneScore::accidental()
{
    QFETCH(bool, tied);
    QFETCH(bool, barLines);
    QFETCH(int, docAcc);
    QFETCH(int, alter);
    QFETCH(int, keyAlter);
    QTEST(CPlaneScore::chooseAccidental(tied, barLines, docAcc, alter, keyAlter), "shown");
}

void TestPlaneScore::ledgersAndDots()
{
    const struct
    {
        int k;
        std::vector<int> ledgers;
        int dot;
    } cases[] = {
        {0, {}, 1},         {5, {}, 5},     {-5, {}, -5},   {6, {6}, 7},
        {7, {6}, 7},        {-6, {-6}, -5}, {-7, {-6}, -7}, {10, {6, 8, 10}, 11},
        {-9, {-6, -8}, -9}, {4, {}, 5},     {-4, {}, -3},
    };
    for (const auto& c : cases) {
        QCOMPARE(CPlaneScore::ledgerPositions(c.k), c.ledgers);
        QCOMPARE(CPlaneScore::dotPosition(c.k, false), c.dot);
    }
    // A rest's dot stands in the third space, wherever the rest is.
    QCOMPARE(CPlaneScore::dotPosition(0, true), 1);
    QCOMPARE(CPlaneScore::dotPosition(-7, true), 1);

    // The dot keeps clear of the head, further off for the whole note's wider head.
    const double black = CPlaneScore::dotOffset(2.4, false);
    const double whole = CPlaneScore::dotOffset(3.2, true);
    QVERIFY(black > 2.4 && black < 3.4);
    QVERIFY(whole > 3.2 && whole - 3.2 > black - 2.4);
}

void TestPlaneScore::spanAndSqueeze()
{
    double x0 = 0.0;
    double x1 = 0.0;
    CPlaneScore::chordSpan(100.0, 200.0, x0, x1);
    QCOMPARE(x0, 110.0);
    QCOMPARE(x1, 180.0);
    CPlaneScore::chordSpan(-50.0, 50.0, x0, x1);
    QCOMPARE(x0, -40.0);
    QCOMPARE(x1, 30.0);

    QCOMPARE(CPlaneScore::squeezeFactor(20.0, 70.0), 1.0);
    QCOMPARE(CPlaneScore::squeezeFactor(70.0, 70.0), 1.0);
    QCOMPARE(CPlaneScore::squeezeFactor(40.0, 10.0), 0.25);
    // A chord whose span collapsed keeps a finite, non-negative scale.
    QCOMPARE(CPlaneScore::squeezeFactor(40.0, 0.0), 0.0);
    QCOMPARE(CPlaneScore::squeezeFactor(40.0, -3.0), 0.0);
}

void TestPlaneScore::syllables()
{
    // Syllables 0..1, 1..2, 3..4, 5..6 (a gap between 2 and 3 and between 4 and 5).
    const std::vector<double> starts{0.0, 1.0, 3.0, 5.0};
    const std::vector<double> ends{1.0, 2.0, 4.0, 6.0};
    const struct
    {
        double t0, t1;
        int first, last;
    } cases[] = {
        {1.5, 1.6, 0, 2},   // inside syllable 1: the previous and the next too
        {2.5, 2.6, 1, 2},   // in the gap
        {-2.0, -1.0, 0, 0}, // before everything
        {7.0, 8.0, 3, 3},   // after everything
        {0.0, 6.0, 0, 3},
    };
    for (const auto& c : cases) {
        int first = -99;
        int last = -99;
        CPlaneScore::syllableRange(starts, ends, c.t0, c.t1, first, last);
        QCOMPARE(first, c.first);
        QCOMPARE(last, c.last);
    }
    int first = 0;
    int last = 0;
    CPlaneScore::syllableRange({}, {}, 0.0, 1.0, first, last);
    QVERIFY(last < first);
}

void TestPlaneScore::hyphenAndExtender()
{
    double at = 0.0;
    QVERIFY(CPlaneScore::hyphenCentre(100.0, true, 120.0, at));
    QCOMPARE(at, 110.0);
    QVERIFY(CPlaneScore::hyphenCentre(100.0, true, 101.0, at));
    QVERIFY(!CPlaneScore::hyphenCentre(100.0, true, 100.9, at));  // gap below a pixel
    QVERIFY(!CPlaneScore::hyphenCentre(100.0, false, 300.0, at)); // the last syllable

    const struct
    {
        bool hasNext;
        double nx;
        bool hasLimit;
        double limit;
        bool drawn;
        double end;
    } cases[] = {
        {true, 200.0, false, 0.0, true, 200.0},  // the next syllable
        {true, 200.0, true, 150.0, true, 150.0}, // the middle of the next note first
        {true, 140.0, true, 150.0, true, 140.0}, // the next syllable first
        {false, 0.0, true, 150.0, true, 150.0},  // the last syllable, limited by the note
        {false, 0.0, false, 0.0, false, 0.0},    // nothing limits it
        {true, 200.0, true, 90.0, false, 0.0},   // the limit lies left of the text's end
        {true, 100.0, false, 0.0, false, 0.0},   // no room after the text
    };
    for (const auto& c : cases) {
        double end = -1.0;
        const bool drawn =
            CPlaneScore::extenderEnd(100.0, c.hasNext, c.nx, c.hasLimit, c.limit, end);
        QCOMPARE(drawn, c.drawn);
        if (drawn)
            QCOMPARE(end, c.end);
    }
}

QTEST_APPLESS_MAIN(TestPlaneScore)
#include "tst_planescore.moc"

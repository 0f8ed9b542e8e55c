#include "analysis/CPitchCorrector.h"

#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>

// Broken preconditions end the process; each case runs in a child process.
static fatalcase::Cases fatalCases()
{
    static double r = 0;
    return {
        {"initNegative", [] { CPitchCorrector().init(-1, 3); }},
        {"initNegativeAbove", [] { CPitchCorrector().init(2, -1); }},
        {"empty", [] { CPitchCorrector().correct({}, 0, 20.5, 108.5, 1, r); }},
        {"posHigh",
         [] {
             CPitchCorrector().correct({60, 61}, 2, 20.5, 108.5, 1, r);
         }},
        {"posNegative", [] { CPitchCorrector().correct({60}, -1, 20.5, 108.5, 1, r); }},
    };
}

class TestPitchCorrector : public QObject
{
    Q_OBJECT
private slots:
    void offsets();
    void voting_data();
    void voting();
    void fatal_data();
    void fatal();
};

void TestPitchCorrector::offsets()
{
    CPitchCorrector corr;
    const std::vector<double>& o = corr.getOffsets();
    QCOMPARE(int(o.size()), 15);
    for (int k = 2; k <= 8; ++k) {
        QVERIFY(std::abs(o[7 + k - 1] - 12.0 * std::log2(double(k))) < 1e-12);
        QVERIFY(std::abs(o[7 - (k - 1)] + 12.0 * std::log2(double(k))) < 1e-12);
    }
    QCOMPARE(o[7], 0.0);
    QCOMPARE(o[0], -36.0);
    QCOMPARE(o[14], 36.0);

    corr.init(0, 2);
    QCOMPARE(int(corr.getOffsets().size()), 3);
    QCOMPARE(corr.getOffsets()[0], 0.0);
    QCOMPARE(corr.getOffsets()[1], 12.0);
}

void TestPitchCorrector::voting_data()
{
    QTest::addColumn<QVector<double>>("pitches");
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<int>("minVotes");
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("above");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("corrected");

    const double twelfth = 12.0 * std::log2(3.0);
    QTest::newRow("octave spike down")
        << QVector<double>{60, 60, 72, 60} << 2 << 20.5 << 108.5 << 1 << 7 << 7 << 60.0 << true;
    QTest::newRow("tie 0 and +12 goes to 0")
        << QVector<double>{60, 72} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 60.0 << true;
    QTest::newRow("tie -12 and 0 goes to -12")
        << QVector<double>{60, 72} << 1 << 20.5 << 108.5 << 1 << 7 << 7 << 60.0 << true;
    QTest::newRow("octave dip up") << QVector<double>{67.3, 55.3, 67.3, 67.3} << 1 << 20.5 << 108.5
                                   << 1 << 7 << 7 << 67.3 << true;
    QTest::newRow("twelfth too low") << QVector<double>{60 + twelfth, 60, 60 + twelfth} << 1 << 20.5
                                     << 108.5 << 1 << 7 << 7 << 60 + twelfth << true;
    QTest::newRow("+12 beyond range not counted")
        << QVector<double>{100, 112, 112} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 100.0 << true;
    QTest::newRow("+12 beyond range, too few votes")
        << QVector<double>{100, 112, 112} << 0 << 20.5 << 108.5 << 2 << 7 << 7 << 100.0 << false;
    QTest::newRow("6 semitones votes 0")
        << QVector<double>{60, 66, 66} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 60.0 << true;
    QTest::newRow("7 semitones votes 0")
        << QVector<double>{60, 67, 67} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 60.0 << true;
    QTest::newRow("8 semitones votes +12")
        << QVector<double>{60, 68, 68} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 72.0 << true;
    QTest::newRow("no ratios: always p0")
        << QVector<double>{60, 72, 72} << 0 << 20.5 << 108.5 << 1 << 0 << 0 << 60.0 << true;
    QTest::newRow("outside range moved in")
        << QVector<double>{112, 100, 100} << 0 << 20.5 << 108.5 << 1 << 7 << 7 << 100.0 << true;
    QTest::newRow("range ends inclusive") << QVector<double>{96.5, 108.5, 108.5} << 0 << 20.5
                                          << 108.5 << 1 << 7 << 7 << 108.5 << true;
    QTest::newRow("minimum votes not reached")
        << QVector<double>{60, 72} << 0 << 20.5 << 108.5 << 3 << 7 << 7 << 60.0 << false;
    QTest::newRow("beyond the ratios no vote") << QVector<double>{60, 60 + 12 * std::log2(9.0)} << 0
                                               << 20.5 << 108.5 << 2 << 7 << 7 << 60.0 << false;
    // p0 outside the range votes for nothing allowed: no offset is applied, not even with
    // a minimum of 0 votes (the first offset, -36, would give 76)
    QTest::newRow("no votes, minimum 0")
        << QVector<double>{112, 140} << 0 << 20.5 << 108.5 << 0 << 7 << 7 << 112.0 << false;
    QTest::newRow("single frame") << QVector<double>{55} << 0 << 20.5 << 108.5 << 1 << 7 << 7
                                  << 55.0 << true;
}

void TestPitchCorrector::voting()
{
    QFETCH(QVector<double>, pitches);
    QFETCH(int, pos);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(int, minVotes);
    QFETCH(int, below);
    QFETCH(int, above);
    QFETCH(double, expected);
    QFETCH(bool, corrected);

    CPitchCorrector corr;
    corr.init(below, above);
    double result = -1;
    const std::vector<double> list(pitches.begin(), pitches.end());
    QCOMPARE(corr.correct(list, pos, lowest, highest, minVotes, result), corrected);
    QVERIFY2(std::abs(result - expected) < 1e-9, qPrintable(QString::number(result)));
}

void TestPitchCorrector::fatal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString init = "CPitchCorrector::init - Invalid overtone numbers";
    const QString index = "CPitchCorrector::correct - Invalid or-value vector index";
    QTest::newRow("init below") << "initNegative" << init;
    QTest::newRow("init above") << "initNegativeAbove" << init;
    QTest::newRow("empty") << "empty"
                           << "CPitchCorrector::correct - No pitches specified";
    QTest::newRow("pos high") << "posHigh" << index;
    QTest::newRow("pos negative") << "posNegative" << index;
}

void TestPitchCorrector::fatal()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY_FATAL(name, message);
}

FATAL_CASE_TEST_MAIN(TestPitchCorrector, QCoreApplication, fatalCases())

#include "tst_pitchcorrector.moc"

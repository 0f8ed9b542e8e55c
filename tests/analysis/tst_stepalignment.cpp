#include "analysis/CAlignment.h"
#include "analysis/CStepFunction.h"
#include "support/fatalcase.h"

#include <QtTest>

#include <limits>

namespace {

using Doubles = std::vector<double>;
using Ints = std::vector<int>;

Doubles xsOf(const CStepFunction& f)
{
    Doubles xs;
    f.getXs(xs);
    return xs;
}

Doubles valuesOf(const CStepFunction& f)
{
    Doubles v;
    f.getValues(v);
    return v;
}

// 1 for equal characters, -1 for unequal pairs and gaps.
float matchScore(void* data, int i, int j)
{
    const auto* seqs = static_cast<const QString*>(data);
    if (i < 0 || j < 0)
        return -1.0f;
    return seqs[0][i] == seqs[1][j] ? 1.0f : -1.0f;
}

float minusInfinity(void*, int, int)
{
    return -std::numeric_limits<float>::infinity();
}

float zeroScore(void*, int, int)
{
    return 0.0f;
}

FatalCases fatalCases()
{
    return {
        {"resetRange", [] { CStepFunction().reset(1.0, 1.0, 0.0); }},
        {"initSizes", [] { CAlignment().init(-1, 2, zeroScore, nullptr); }},
        {"initFunc", [] { CAlignment().init(1, 2, nullptr, nullptr); }},
        {"calcNotInit", [] { CAlignment().calc(); }},
        {"scoreBeforeCalc",
         [] {
             CAlignment a;
             a.init(1, 1, zeroScore, nullptr);
             a.getScore();
         }},
        {"alignmentBeforeCalc",
         [] {
             CAlignment a;
             a.init(1, 1, zeroScore, nullptr);
             Ints x, y;
             a.getAlignment(x, y);
         }},
        {"invertOutOfRange",
         [] {
             Ints dst;
             invertIndexMap(2, {0, 2}, dst);
         }},
    };
}

} // namespace

class TestStepAlignment : public QObject
{
    Q_OBJECT
private slots:
    void stepFunctionPoints()
    {
        CStepFunction f;
        QCOMPARE(xsOf(f), Doubles({0.0, 1.0}));
        QCOMPARE(valuesOf(f), Doubles({0.0}));
        QCOMPARE(f.addPoint(1.0, 5.0), 1); // existing breakpoint: nothing changes
        QCOMPARE(f.getCount(), 1);
        f.value(0) = 2.0;
        QCOMPARE(f.addPoint(0.5, 9.0), 1); // splits: both halves keep 2.0
        QCOMPARE(f.addPoint(-1.0, 7.0), 0);
        QCOMPARE(f.addPoint(3.0, 8.0), 4);
        QCOMPARE(xsOf(f), Doubles({-1.0, 0.0, 0.5, 1.0, 3.0}));
        QCOMPARE(valuesOf(f), Doubles({7.0, 2.0, 2.0, 8.0}));
        QCOMPARE(f.getX(2), 0.5);
    }

    void stepFunctionClipAndSimplify()
    {
        CStepFunction f;
        f.applyMax(0.25, 0.75, 1.0);
        QCOMPARE(xsOf(f), Doubles({0.0, 0.25, 0.75, 1.0}));
        QCOMPARE(valuesOf(f), Doubles({0.0, 1.0, 0.0}));
        f.simplify();
        QCOMPARE(f.getCount(), 3);
        f.applyMax(2.0, 3.0, 5.0); // outside the range
        QCOMPARE(f.getCount(), 3);
        f.applyMin(-1.0, 2.0, 0.0);
        f.simplify();
        QCOMPARE(xsOf(f), Doubles({0.0, 1.0}));
        QCOMPARE(valuesOf(f), Doubles({0.0}));
    }

    void alignments_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<float>("total");
        QTest::addColumn<Ints>("outA");
        QTest::addColumn<Ints>("outB");
        QTest::newRow("empty") << ""
                               << "" << 0.0f << Ints{} << Ints{};
        QTest::newRow("gapsInFirst") << ""
                                     << "xyz" << -3.0f << Ints{-1, -1, -1} << Ints{0, 1, 2};
        QTest::newRow("same") << "abc"
                              << "abc" << 3.0f << Ints{0, 1, 2} << Ints{0, 1, 2};
        QTest::newRow("oneMissing") << "abc"
                                    << "ac" << 1.0f << Ints{0, 1, 2} << Ints{0, -1, 1};
    }
    void alignments()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QString seqs[2] = {a, b};
        CAlignment al;
        al.init(a.size(), b.size(), matchScore, seqs);
        al.calc();
        QTEST(al.getScore(), "total");
        Ints outA, outB;
        al.getAlignment(outA, outB);
        QTEST(outA, "outA");
        QTEST(outB, "outB");
    }

    void alignmentWithoutFiniteScoresEnds()
    {
        CAlignment al;
        al.init(2, 3, minusInfinity, nullptr);
        al.calc();
        QCOMPARE(al.getScore(1, 1), std::numeric_limits<float>::lowest());
        Ints outA, outB;
        al.getAlignment(outA, outB);
        QCOMPARE(outA.size(), outB.size());
        QVERIFY(!outA.empty());
    }

    void indexMaps()
    {
        Ints dst;
        fillNegativeIndices({-1, 3, -1, -1, 5, -1}, dst);
        QCOMPARE(dst, Ints({0, 3, 3, 3, 5, 5}));
        dst.clear();
        invertIndexMap(3, {2, -1, 0}, dst);
        QCOMPARE(dst, Ints({2, 0, 0}));
        dst = {7, 7, 7, 7};
        invertIndexMap(3, {1}, dst);
        QCOMPARE(dst, Ints({7, 0, 7}));
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("reset") << "resetRange"
                               << "CStepFunction::reset - Invalid x range";
        QTest::newRow("sizes") << "initSizes"
                               << "CAlignment::init - n and m must be >= 0";
        QTest::newRow("func") << "initFunc"
                              << "CAlignment::init - scoreFunc must be != NULL";
        QTest::newRow("calc") << "calcNotInit"
                              << "CAlignment::calc - Not init";
        QTest::newRow("score") << "scoreBeforeCalc"
                               << "CAlignment::getScore - calc was not called";
        QTest::newRow("alignment") << "alignmentBeforeCalc"
                                   << "CAlignment::getAlignment - calc was not called";
        QTest::newRow("invert") << "invertOutOfRange"
                                << "invertIndexMap - Invalid map entry";
    }
    void preconditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(name, message);
    }
};

FATAL_CASE_TEST_MAIN(TestStepAlignment, QCoreApplication, fatalCases())
#include "tst_stepalignment.moc"

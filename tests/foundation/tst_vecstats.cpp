#include "foundation/vecstats.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

using DVec = std::vector<double>;
using IVec = std::vector<int>;
Q_DECLARE_METATYPE(DVec)
Q_DECLARE_METATYPE(IVec)
Q_DECLARE_METATYPE(CRowSet)

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-12;
}

} // namespace

class TestVecStats : public QObject
{
    Q_OBJECT

private slots:
    void triangle_data();
    void triangle();
    void trapezoids_data();
    void trapezoids();
    void gauss();
    void extremes_data();
    void extremes();
    void extremesDouble();
    void kthSmallest_data();
    void kthSmallest();
    void meansAndDeviations();
    void weighted_data();
    void weighted();
    void covarianceAndNorms();
    void normalizeZeroMean_data();
    void normalizeZeroMean();
    void rowSets();
    void plane();
};

void TestVecStats::triangle_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");

    QTest::newRow("left flank") << 2.0 << -1.0 << 0.5;
    QTest::newRow("right flank") << 2.0 << 2.0 << 0.5;
    QTest::newRow("beyond right") << 2.0 << 5.0 << 0.0;
    QTest::newRow("beyond left") << 2.0 << -3.0 << 0.0;
    QTest::newRow("centre") << 2.0 << 0.0 << 1.0;
    QTest::newRow("zero left width at centre") << 0.0 << 0.0 << 0.0;
    QTest::newRow("NaN") << 2.0 << kNaN << 0.0;
}

void TestVecStats::triangle()
{
    QFETCH(double, left);
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(getTriangleValue(0.0, left, 4.0, x), expected);
}

void TestVecStats::trapezoids_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("x3");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("linear");
    QTest::addColumn<double>("smooth");

    auto row = [](const char* name, double x, double lin, double smooth) {
        QTest::newRow(name) << 0.0 << 2.0 << 4.0 << 6.0 << x << lin << smooth;
    };
    row("before", -1, 0, 0);
    row("x0", 0, 0, 0);
    row("0.5", 0.5, 0.25, 0.125);
    row("rising middle", 1, 0.5, 0.5);
    row("1.5", 1.5, 0.75, 0.875);
    row("x1", 2, 1, 1);
    row("plateau", 3, 1, 1);
    row("x2", 4, 1, 1);
    row("4.5", 4.5, 0.75, 0.875);
    row("falling middle", 5, 0.5, 0.5);
    row("5.5", 5.5, 0.25, 0.125);
    row("x3", 6, 0, 0);
    row("after", 7, 0, 0);
    row("NaN", kNaN, 0, 0);
    QTest::newRow("steep rise at x0") << 1.0 << 1.0 << 4.0 << 6.0 << 1.0 << 1.0 << 1.0;
    QTest::newRow("steep fall at x3") << 0.0 << 2.0 << 6.0 << 6.0 << 6.0 << 1.0 << 1.0;
    QTest::newRow("single point") << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 1.0 << 1.0;
    QTest::newRow("beside single point") << 3.0 << 3.0 << 3.0 << 3.0 << 3.5 << 0.0 << 0.0;
}

void TestVecStats::trapezoids()
{
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(double, x3);
    QFETCH(double, x);
    QFETCH(double, linear);
    QFETCH(double, smooth);
    const CTrapezoid t{x0, x1, x2, x3};
    const CSmoothTrapezoid s{x0, x1, x2, x3};
    QVERIFY2(near(t.getValue(x), linear), qPrintable(QString::number(t.getValue(x))));
    QVERIFY2(near(s.getValue(x), smooth), qPrintable(QString::number(s.getValue(x))));
}

void TestVecStats::gauss()
{
    QVERIFY(near(gaussDensity(0, 1, 0), 0.3989422804014327));
    QVERIFY(near(gaussDensity(2, 0.5, 2.5), 0.4839414490382867));
    QVERIFY(near(gaussDensity(2, 0.5, 1.5), gaussDensity(2, 0.5, 2.5)));
}

void TestVecStats::extremes_data()
{
    QTest::addColumn<IVec>("v");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("minIndex");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("maxIndex");

    QTest::newRow("first minimum wins") << IVec{5, 2, 2} << 2 << 1 << 5 << 0;
    QTest::newRow("first maximum wins") << IVec{1, 7, 7, 0} << 0 << 3 << 7 << 1;
    QTest::newRow("empty") << IVec{} << INT_MAX << -1 << INT_MIN << -1;
    QTest::newRow("start values never win")
        << IVec{INT_MAX, INT_MAX} << INT_MAX << -1 << INT_MAX << 0;
}

void TestVecStats::extremes()
{
    QFETCH(IVec, v);
    QFETCH(int, min);
    QFETCH(int, minIndex);
    QFETCH(int, max);
    QFETCH(int, maxIndex);

    int index = 99;
    QCOMPARE(getMinInt(v, &index), min);
    QCOMPARE(index, minIndex);
    QCOMPARE(getMaxInt(v, &index), max);
    QCOMPARE(index, maxIndex);
    QCOMPARE(getMinInt(v, nullptr), min);
}

void TestVecStats::extremesDouble()
{
    int index = 99;
    QCOMPARE(getMinDouble(DVec{4, 1.5, 1.5}, &index), 1.5);
    QCOMPARE(index, 1);
    QCOMPARE(getMaxDouble(DVec{4, 9, 9}, &index), 9.0);
    QCOMPARE(index, 1);
    QCOMPARE(getMinDouble(DVec{}, &index), DBL_MAX);
    QCOMPARE(index, -1);
    QCOMPARE(getMaxDouble(DVec{}, &index), -DBL_MAX);
    QCOMPARE(index, -1);
    QCOMPARE(getMinDouble(DVec{DBL_MAX}, &index), DBL_MAX);
    QCOMPARE(index, -1);
    QCOMPARE(getMaxDouble(DVec{-DBL_MAX}, &index), -DBL_MAX);
    QCOMPARE(index, -1);
    QCOMPARE(getMinDouble(DVec{kNaN, 2}, &index), 2.0);
    QCOMPARE(index, 1);
}

void TestVecStats::kthSmallest_data()
{
    QTest::addColumn<DVec>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("expected");

    const DVec v{3, 1, 2, 1};
    QTest::newRow("k 0") << v << 0 << 1.0;
    QTest::newRow("k 1, duplicate counts") << v << 1 << 1.0;
    QTest::newRow("k 2") << v << 2 << 2.0;
    QTest::newRow("k 3") << v << 3 << 3.0;
    QTest::newRow("k 4, beyond") << v << 4 << DBL_MAX;
    QTest::newRow("empty") << DVec{} << 0 << DBL_MAX;
}

void TestVecStats::kthSmallest()
{
    QFETCH(DVec, v);
    QFETCH(int, k);
    QFETCH(double, expected);
    const DVec copy = v;
    QCOMPARE(getKthSmallest(v, k), expected);
    QCOMPARE(v, copy);
}

void TestVecStats::meansAndDeviations()
{
    double mean = -1, sd = -1;
    QVERIFY(!getMean(DVec{}, &mean));
    QVERIFY(!getStdDev(DVec{}, &mean, &sd));
    QCOMPARE(mean, -1.0);
    QCOMPARE(sd, -1.0);

    QVERIFY(getStdDev(DVec{2, 4, 4, 4, 5, 5, 7, 9}, &mean, &sd));
    QCOMPARE(mean, 5.0);
    QCOMPARE(sd, 2.0); // population deviation, divided by n
}

void TestVecStats::weighted_data()
{
    QTest::addColumn<DVec>("v");
    QTest::addColumn<DVec>("w");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");

    QTest::newRow("plain") << DVec{1, 3} << DVec{1, 3} << true << 2.5 << std::sqrt(0.75);
    QTest::newRow("zero weight allowed") << DVec{1, 3, 100} << DVec{1, 1, 0} << true << 2.0 << 1.0;
    QTest::newRow("all weights 0") << DVec{1, 2} << DVec{0, 0} << false << 0.0 << 0.0;
    QTest::newRow("negative weight") << DVec{1, 2} << DVec{1, -0.1} << false << 0.0 << 0.0;
    QTest::newRow("sizes differ") << DVec{1, 2} << DVec{1} << false << 0.0 << 0.0;
    QTest::newRow("empty") << DVec{} << DVec{} << false << 0.0 << 0.0;
}

void TestVecStats::weighted()
{
    QFETCH(DVec, v);
    QFETCH(DVec, w);
    QFETCH(bool, ok);
    QFETCH(double, mean);
    QFETCH(double, sd);

    double m = -1, s = -1;
    QCOMPARE(getWeightedMean(v, w, &m), ok);
    QCOMPARE(getWeightedStdDev(v, w, &m, &s), ok);
    if (ok) {
        QVERIFY(near(m, mean));
        QVERIFY(near(s, sd));
    } else {
        QCOMPARE(s, -1.0);
    }
}

void TestVecStats::covarianceAndNorms()
{
    double ma = 0, mb = 0, cov = 0;
    QVERIFY(getCovariance(DVec{1, 2, 3}, DVec{2, 4, 6}, &ma, &mb, &cov));
    QCOMPARE(ma, 2.0);
    QCOMPARE(mb, 4.0);
    QVERIFY(near(cov, 4.0 / 3.0));
    QVERIFY(!getCovariance(DVec{}, DVec{}, &ma, &mb, &cov));
    QVERIFY(!getCovariance(DVec{1, 2}, DVec{1}, &ma, &mb, &cov));

    QCOMPARE(getDotProduct(DVec{1, 2, 3}, DVec{4, 5, 6}), 32.0);
    QCOMPARE(getDotProduct(DVec{}, DVec{}), 0.0);
    QCOMPARE(getNorm(DVec{3, 4}), 5.0);
    QCOMPARE(getNorm(DVec{}), 0.0);

    DVec v{3, 4};
    normalizeNorm(v);
    QVERIFY(near(v[0], 0.6) && near(v[1], 0.8));
    v = {0.5, 0.75};
    scaleVector(v, 8);
    addToVector(v, -1);
    QCOMPARE(v, (DVec{3, 5}));
}

void TestVecStats::normalizeZeroMean_data()
{
    QTest::addColumn<DVec>("v");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<DVec>("expected");

    QTest::newRow("constant") << DVec{3, 3, 3} << false << DVec{0, 0, 0};
    QTest::newRow("two values") << DVec{1, 3} << true
                                << DVec{-0.7071067811865475, 0.7071067811865475};
    QTest::newRow("empty") << DVec{} << false << DVec{};
    QTest::newRow("underflowing norm") << DVec{1e-200, -1e-200} << false << DVec{0, 0};
}

void TestVecStats::normalizeZeroMean()
{
    QFETCH(DVec, v);
    QFETCH(bool, ok);
    QFETCH(DVec, expected);

    DVec work = v;
    QCOMPARE(::normalizeZeroMean(work), ok);
    QCOMPARE(work.size(), expected.size());
    for (size_t i = 0; i < work.size(); ++i)
        QVERIFY(near(work[i], expected[i]));

    // The row-set form gives the same when the elements are spread over rows.
    CRowSet rows;
    if (!v.empty())
        rows = {DVec(v.begin(), v.begin() + 1), DVec{}, DVec(v.begin() + 1, v.end())};
    QCOMPARE(normalizeZeroMean2D(rows), ok);
    DVec flat;
    for (const DVec& r : rows)
        flat.insert(flat.end(), r.begin(), r.end());
    QCOMPARE(flat.size(), expected.size());
    for (size_t i = 0; i < flat.size(); ++i)
        QVERIFY(near(flat[i], expected[i]));
}

void TestVecStats::rowSets()
{
    const CRowSet rows{{1, 2}, {}, {3}, {4, 5, 6}};
    double mean = -1, sd = -1;
    QVERIFY(getMean2D(rows, &mean));
    QCOMPARE(mean, 3.5);
    QVERIFY(getStdDev2D(rows, &mean, &sd));
    QVERIFY(near(sd, std::sqrt(17.5 / 6)));
    QVERIFY(near(getNorm2D(rows), std::sqrt(91.0)));

    const CRowSet noElements{{}, {}};
    mean = -1;
    QVERIFY(!getMean2D(noElements, &mean));
    QVERIFY(!getMean2D(CRowSet{}, &mean));
    QVERIFY(!getStdDev2D(noElements, &mean, &sd));
    QCOMPARE(mean, -1.0);
    QCOMPARE(getNorm2D(noElements), 0.0);

    CRowSet work = rows;
    scaleVector2D(work, 2);
    addToVector2D(work, 1);
    QCOMPARE(work, (CRowSet{{3, 5}, {}, {7}, {9, 11, 13}}));
}

void TestVecStats::plane()
{
    QCOMPARE(getLinInterpol(2, 4, 0.25), 2.5);
    QCOMPARE(getLinInterpol(2, 4, 1.5), 5.0); // extrapolates
    QCOMPARE(getLinInterpol(2, 4, -1), 0.0);
    QCOMPARE(getLength(QPointF(3, 4)), 5.0);
    QCOMPARE(getNormalized(QPointF(3, 4)), QPointF(0.6, 0.8));
    QCOMPARE(getPerpendicular(QPointF(1, 2)), QPointF(-2, 1));
}

QTEST_GUILESS_MAIN(TestVecStats)

#include "tst_vecstats.moc"

// Interpolators on the grid and over free abscissas, and the recursive sine oscillator:
// closed-form values, extension outside the range, and the broken preconditions.
#include "analysis/interpolation.h"
#include "analysis/oscillator.h"

#include "support/fatalcase.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <vector>

using Vec = std::vector<double>;

namespace {

fatalcase::Cases fatalCases()
{
    return {
        {"linEmpty", [] { CInterLin().init({}); }},
        {"polyEmpty", [] { CInterPoly().init(Vec{}); }},
        {"newtonSizes",
         [] {
             CInterPoly().init(Vec{0.0, 1.0}, Vec{1.0});
         }},
        {"newtonEmpty", [] { CInterPoly().init(Vec{}, Vec{}); }},
        {"newtonEqualX",
         [] {
             CInterPoly().init(Vec{0.0, 1.0, 1.0}, Vec{1.0, 2.0, 3.0});
         }},
        {"linExtSizes",
         [] {
             CInterLinExt().init({0.0, 1.0}, {1.0});
         }},
        {"linExtEmpty", [] { CInterLinExt().init({}, {}); }},
        {"linExtRepeated",
         [] {
             CInterLinExt().init({0.0, 1.0, 1.0}, {1.0, 2.0, 3.0});
         }},
        {"splineSizes",
         [] {
             CInterSplineExt().init({0.0}, {1.0, 2.0});
         }},
        {"splineDecreasing",
         [] {
             CInterSplineExt().init({0.0, 2.0, 1.0}, {1.0, 2.0, 3.0});
         }},
        {"extSpline",
         [] {
             CInterExt(true).init({1.0, 0.0}, {1.0, 2.0});
         }},
    };
}

} // namespace

class TestInterpolation : public QObject
{
    Q_OBJECT

private slots:
    void brokenPreconditions_data();
    void brokenPreconditions();
    void linear_data();
    void linear();
    void gridSpline();
    void newton();
    void extInterpolators_data();
    void extInterpolators();
    void extIntervalCache();
    void oscillatorInit_data();
    void oscillatorInit();
    void oscillatorValues();
};

void TestInterpolation::brokenPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("CInterLin empty") << "linEmpty"
                                     << "CInterLin::init - Invalid size";
    QTest::newRow("CInterPoly empty") << "polyEmpty"
                                      << "CInterPoly::init - Invalid size";
    QTest::newRow("Newton sizes") << "newtonSizes"
                                  << "CInterPoly::init - Invalid sizes";
    QTest::newRow("Newton empty") << "newtonEmpty"
                                  << "CInterPoly::init - Invalid sizes";
    QTest::newRow("Newton equal x") << "newtonEqualX"
                                    << "CInterPoly::init - Invalid x values";
    QTest::newRow("LinExt sizes") << "linExtSizes"
                                  << "CInterLinExt::init - Invalid sizes";
    QTest::newRow("LinExt empty") << "linExtEmpty"
                                  << "CInterLinExt::init - Invalid sizes";
    QTest::newRow("LinExt repeated x") << "linExtRepeated"
                                       << "CInterLinExt::init - Invalid x values";
    QTest::newRow("SplineExt sizes") << "splineSizes"
                                     << "CInterSplineExt::init - Invalid sizes";
    QTest::newRow("SplineExt decreasing x") << "splineDecreasing"
                                            << "CInterSplineExt::init - Invalid x values";
    QTest::newRow("CInterExt forwards") << "extSpline"
                                        << "CInterSplineExt::init - Invalid x values";
}

void TestInterpolation::brokenPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(name, message, &why), qPrintable(why));
}

void TestInterpolation::linear_data()
{
    QTest::addColumn<Vec>("values");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    const Vec ball{11, 50, 89, 50, 11};
    QTest::newRow("ball 2.5") << ball << 2.5 << 69.5;
    QTest::newRow("ball 4") << ball << 4.0 << 11.0;
    QTest::newRow("ball 0") << ball << 0.0 << 11.0;
    QTest::newRow("ball -1, extended") << ball << -1.0 << -28.0;
    QTest::newRow("ball -0.5, truncated to 0") << ball << -0.5 << -8.5;
    QTest::newRow("ball 5, extended") << ball << 5.0 << -28.0;
    QTest::newRow("ball 1e300, beyond int") << ball << 1e300 << 11.0 - 39.0 * (1e300 - 4.0);
    QTest::newRow("ball -1e300, beyond int") << ball << -1e300 << 11.0 - 39.0 * 1e300;
    QTest::newRow("single value") << Vec{4.25} << -7.0 << 4.25;
    QTest::newRow("single value far") << Vec{4.25} << 1e12 << 4.25;
}

void TestInterpolation::linear()
{
    QFETCH(Vec, values);
    QFETCH(double, x);
    QFETCH(double, expected);
    CInterLin lin;
    QCOMPARE(lin.calcValue(3.0), 0.0); // default: one value 0.0
    lin.init(values);
    QCOMPARE(lin.calcValue(x), expected);
}

void TestInterpolation::gridSpline()
{
    CInterPoly poly;
    QCOMPARE(poly.calcValue(2.0), 0.0);

    // Through every given point at integer x.
    const Vec y{1.0, -2.0, 0.5, 3.0, 3.0, -1.0, 0.0};
    poly.init(y);
    for (int i = 0; i < int(y.size()); ++i)
        QVERIFY(std::abs(poly.calcValue(i) - y[size_t(i)]) < 1e-14);

    // Two points: the straight line, also outside.
    poly.init(Vec{2.0, 5.0});
    QVERIFY(std::abs(poly.calcValue(0.25) - 2.75) < 1e-14);
    QVERIFY(std::abs(poly.calcValue(-1.0) + 1.0) < 1e-14);
    QVERIFY(std::abs(poly.calcValue(3.0) - 11.0) < 1e-14);

    // Three points 0, 1, 0: the natural spline has ctrl = (0, 1.5, 0), so at 0.5 the value
    // is 1.5·3/8 + 3·1/8 = 0.6875 (the same as the natural spline over free abscissas).
    poly.init(Vec{0.0, 1.0, 0.0});
    QVERIFY(std::abs(poly.calcValue(0.5) - 0.6875) < 1e-14);
    QVERIFY(std::abs(poly.calcValue(1.5) - 0.6875) < 1e-14);

    // A straight line stays a straight line (the natural spline of linear data).
    poly.init(Vec{0.0, 1.0, 2.0, 3.0, 4.0});
    QVERIFY(std::abs(poly.calcValue(2.3) - 2.3) < 1e-14);
    QVERIFY(std::abs(poly.calcValue(-0.5) + 0.5) < 1e-14);

    poly.init(Vec{7.0});
    QCOMPARE(poly.calcValue(-3.0), 7.0);
}

void TestInterpolation::newton()
{
    CInterPoly poly;
    poly.init(Vec{0.0, 1.0, 2.0}, Vec{1.0, 3.0, 7.0}); // x² + x + 1
    QVERIFY(std::abs(poly.calcNewtonValue(3.0) - 13.0) < 1e-14);
    QVERIFY(std::abs(poly.calcNewtonValue(-1.0) - 1.0) < 1e-14);
    poly.init(Vec{-1.0, 0.5, 2.0, 4.0}, Vec{-1.0, 0.125, 8.0, 64.0}); // x³
    QVERIFY(std::abs(poly.calcNewtonValue(3.0) - 27.0) < 1e-12);
    poly.init(Vec{5.0}, Vec{2.0});
    QCOMPARE(poly.calcNewtonValue(100.0), 2.0);
}

void TestInterpolation::extInterpolators_data()
{
    QTest::addColumn<bool>("spline");
    QTest::addColumn<Vec>("xs");
    QTest::addColumn<Vec>("ys");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    const Vec xs{0.0, 1.0, 2.0};
    const Vec ys{0.0, 1.0, 0.0};
    QTest::newRow("spline 0.5") << true << xs << ys << 0.5 << 0.6875;
    QTest::newRow("spline 1.5") << true << xs << ys << 1.5 << 0.6875;
    QTest::newRow("spline at a point") << true << xs << ys << 1.0 << 1.0;
    // Beyond the ends the outer segment's cubic continues: on [0, 1] the natural spline is
    // p(x) = 1.5x - 0.5x³ (p(0) = 0, p''(0) = 0, p(1) = 1, p''(1) = -3), so p(-1) = -1 and
    // p(-2) = 1, where a straight continuation would give -1.5 and -3.
    QTest::newRow("spline -1, cubic continuation") << true << xs << ys << -1.0 << -1.0;
    QTest::newRow("spline -2, cubic continuation") << true << xs << ys << -2.0 << 1.0;
    QTest::newRow("spline 3, cubic continuation") << true << xs << ys << 3.0 << -1.0;
    QTest::newRow("spline one point") << true << Vec{2.0} << Vec{-4.0} << 9.0 << -4.0;
    QTest::newRow("spline two points") << true << Vec{1.0, 3.0} << Vec{0.0, 4.0} << 2.5 << 3.0;
    QTest::newRow("linear 0.25") << false << Vec{0.0, 2.0, 3.0} << Vec{1.0, 5.0, -1.0} << 0.5
                                 << 2.0;
    QTest::newRow("linear 2.5") << false << Vec{0.0, 2.0, 3.0} << Vec{1.0, 5.0, -1.0} << 2.5 << 2.0;
    QTest::newRow("linear 4, extended")
        << false << Vec{0.0, 2.0, 3.0} << Vec{1.0, 5.0, -1.0} << 4.0 << -7.0;
    QTest::newRow("linear -2, extended")
        << false << Vec{0.0, 2.0, 3.0} << Vec{1.0, 5.0, -1.0} << -2.0 << -3.0;
    QTest::newRow("linear one point") << false << Vec{2.0} << Vec{-4.0} << -9.0 << -4.0;
}

void TestInterpolation::extInterpolators()
{
    QFETCH(bool, spline);
    QFETCH(Vec, xs);
    QFETCH(Vec, ys);
    QFETCH(double, x);
    QFETCH(double, expected);
    CInterExt inter(spline);
    inter.init(xs, ys);
    const double got = inter.calcValue(x);
    QVERIFY2(std::abs(got - expected) < 1e-14, qPrintable(QString::number(got, 'g', 17)));
}

void TestInterpolation::extIntervalCache()
{
    // The interval kept from the previous call must never change a result: one spline is
    // evaluated at increasing x, a second at decreasing x, a third in jumps, all alike.
    const Vec xs{0.0, 0.3, 1.0, 1.1, 2.5, 4.0, 4.2, 6.0};
    Vec ys;
    for (double x : xs)
        ys.push_back(std::sin(x));
    CInterSplineExt up;
    CInterSplineExt down;
    CInterSplineExt jumps;
    CInterLinExt lin;
    up.init(xs, ys);
    down.init(xs, ys);
    jumps.init(xs, ys);
    lin.init(xs, ys);
    const int steps = 160;
    Vec upValues(steps + 1);
    for (int i = 0; i <= steps; ++i)
        upValues[size_t(i)] = up.calcValue(-1.0 + 0.05 * i);
    for (int i = steps; i >= 0; --i)
        QCOMPARE(down.calcValue(-1.0 + 0.05 * i), upValues[size_t(i)]);
    for (int k = 0; k <= steps; ++k) {
        const int i = (k * 37) % (steps + 1);
        QCOMPARE(jumps.calcValue(-1.0 + 0.05 * i), upValues[size_t(i)]);
    }
    // Through every point, and close to the smooth function in between.
    for (size_t i = 0; i < xs.size(); ++i) {
        QVERIFY(std::abs(up.calcValue(xs[i]) - ys[i]) < 1e-14);
        QVERIFY(std::abs(lin.calcValue(xs[i]) - ys[i]) < 1e-14);
    }
    for (double x = 0.0; x <= 6.0; x += 0.1)
        QVERIFY(std::abs(up.calcValue(x) - std::sin(x)) < 0.1);
}

void TestInterpolation::oscillatorInit_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("dt");
    QTest::addColumn<bool>("ok");
    const double dt = 1.0 / 1024.0;
    QTest::newRow("dt 0") << 100.0 << 0.0 << false;
    QTest::newRow("dt negative") << 100.0 << -dt << false;
    QTest::newRow("f at 0.4995 rate") << 0.4995 * 1024.0 << dt << false;
    QTest::newRow("f at 0.0005 rate") << 0.0005 * 1024.0 << dt << false;
    QTest::newRow("f 0") << 0.0 << dt << false;
    QTest::newRow("dt NaN") << 100.0 << std::nan("") << false;
    QTest::newRow("f NaN") << std::nan("") << dt << false;
    QTest::newRow("f just inside the top") << 0.499 * 1024.0 << dt << true;
    QTest::newRow("f 440") << 440.0 << 1.0 / 22050.0 << true;
}

void TestInterpolation::oscillatorInit()
{
    QFETCH(double, frequency);
    QFETCH(double, dt);
    QFETCH(bool, ok);
    CSineOscillator osc;
    QCOMPARE(osc.getNextValue(), 0.0); // silent after construction
    QVERIFY(osc.init(200.0, 1.0, 0.0, 1.0 / 1024.0));
    QCOMPARE(osc.init(frequency, 1.0, 0.3, dt), ok);
    if (!ok) {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(osc.getNextValue(), 0.0);
    } else {
        QVERIFY(std::abs(osc.getNextValue() - std::sin(-0.3)) < 1e-15);
    }
}

void TestInterpolation::oscillatorValues()
{
    const double f = 440.0;
    const double dt = 1.0 / 22050.0;
    CSineOscillator osc;
    QVERIFY(osc.init(f, 1.0, 0.0, dt));
    QCOMPARE(osc.getNextValue(), 0.0);
    QCOMPARE(osc.getNextValue(), std::sin(6.283185307179586 * f * dt));

    // The n-th value is amplitude·sin(n·w·dt - phase), for a few seconds of samples.
    const double amplitude = 0.7;
    const double phase = 1.2;
    QVERIFY(osc.init(f, amplitude, phase, dt));
    double worst = 0.0;
    for (int n = 0; n < 3 * 22050; ++n) {
        const double expected = amplitude * std::sin(n * 6.283185307179586 * f * dt - phase);
        worst = std::max(worst, std::abs(osc.getNextValue() - expected));
    }
    QVERIFY2(worst < 1e-9, qPrintable(QString::number(worst)));
}

FATAL_CASE_TEST_MAIN(TestInterpolation, QCoreApplication, fatalCases())

#include "tst_interpolation.moc"

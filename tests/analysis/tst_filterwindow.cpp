// CFilterWindow: shapes, normalisation to mean 1 and the edge cases of init and the
// normalisations.
#include "analysis/CFilterWindow.h"

#include <QtTest>

#include <cmath>
#include <vector>

class TestFilterWindow : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void emptyWindows_data();
    void emptyWindows();
    void accessors();
    void normalizations();
    void typeNames();
};

namespace {

std::vector<double> valuesOf(const CFilterWindow& w)
{
    std::vector<double> v;
    for (int i = 0; i < w.getSize(); ++i)
        v.push_back(w.getValue(i));
    return v;
}

double standardNormal(double x)
{
    return std::exp(-0.5 * x * x) / std::sqrt(6.283185307179586);
}

} // namespace

void TestFilterWindow::shapes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("param");
    QTest::addColumn<std::vector<double>>("shape"); // before scaling to mean 1

    QTest::newRow("rectangle 5") << 5 << 0 << 0.0 << std::vector<double>(5, 1.0);
    QTest::newRow("rectangle 1") << 1 << 0 << 3.0 << std::vector<double>{1.0};
    QTest::newRow("gauss 1") << 1 << 1 << 2.0 << std::vector<double>{1.0};
    QTest::newRow("gauss 5, 2 sigma")
        << 5 << 1 << 2.0
        << std::vector<double>{standardNormal(-2.0), standardNormal(-1.0), standardNormal(0.0),
                               standardNormal(1.0), standardNormal(2.0)};
    QTest::newRow("gauss 4, 1.5 sigma")
        << 4 << 1 << 1.5
        << std::vector<double>{standardNormal(-1.5), standardNormal(-0.5), standardNormal(0.5),
                               standardNormal(1.5)};
    // Half-width 1.5 around the centre 3: zeros at both ends.
    QTest::newRow("linear 7, narrow")
        << 7 << 2 << 1.5 << std::vector<double>{0.0, 0.0, 1.0 / 3.0, 1.0, 1.0 / 3.0, 0.0, 0.0};
    QTest::newRow("linear 4, wide")
        << 4 << 2 << 3.0 << std::vector<double>{0.5, 5.0 / 6.0, 5.0 / 6.0, 0.5};
    QTest::newRow("exponential 5")
        << 5 << 3 << 2.0 << std::vector<double>{0.25, 0.5, 1.0, 0.5, 0.25};
    QTest::newRow("exponential 4") << 4 << 3 << 4.0 << std::vector<double>{0.125, 0.5, 0.5, 0.125};
}

void TestFilterWindow::shapes()
{
    QFETCH(int, n);
    QFETCH(int, type);
    QFETCH(double, param);
    QFETCH(std::vector<double>, shape);

    CFilterWindow w;
    w.init(n, type, param);
    QCOMPARE(w.getSize(), n);
    double mean = 0.0;
    for (double v : shape)
        mean += v;
    mean /= n;
    const std::vector<double> got = valuesOf(w);
    for (int i = 0; i < n; ++i) {
        QVERIFY2(std::abs(got[size_t(i)] - shape[size_t(i)] / mean) < 1e-12,
                 qPrintable(QStringLiteral("value %1: %2").arg(i).arg(got[size_t(i)])));
        // Every shape is symmetric.
        QVERIFY(std::abs(got[size_t(i)] - got[size_t(n - 1 - i)]) < 1e-12);
    }
    QVERIFY(std::abs(w.getMean() - 1.0) < 1e-12);
}

void TestFilterWindow::emptyWindows_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("type");
    QTest::newRow("n 0") << 0 << 1;
    QTest::newRow("n negative") << -3 << 0;
    QTest::newRow("unknown type 7") << 5 << 7;
    QTest::newRow("unknown type -1") << 5 << -1;
}

void TestFilterWindow::emptyWindows()
{
    QFETCH(int, n);
    QFETCH(int, type);
    CFilterWindow w;
    w.init(9, 0, 0.0);
    w.init(n, type, 2.0);
    QCOMPARE(w.getSize(), 0);
    QCOMPARE(w.getValue(0), 0.0);
    QCOMPARE(w.getMean(), 0.0);
    std::vector<double> v{7.0, 8.0};
    w.getValues(v);
    QCOMPARE(v, (std::vector<double>{7.0, 8.0}));
    // The normalisations leave an empty window empty.
    w.normalizeSum();
    w.normalizeMax();
    QCOMPARE(w.getSize(), 0);
}

void TestFilterWindow::accessors()
{
    CFilterWindow w;
    QCOMPARE(w.getSize(), 0);
    w.init(5, 3, 2.0);
    QCOMPARE(w.getValue(-1), 0.0);
    QCOMPARE(w.getValue(5), 0.0);
    std::vector<double> v;
    w.getValues(v);
    QCOMPARE(v, valuesOf(w));
    // A shorter init after a longer one copies only the valid values.
    w.init(3, 0, 0.0);
    w.getValues(v);
    QCOMPARE(v, (std::vector<double>{1.0, 1.0, 1.0}));
    w.scale(2.5);
    QCOMPARE(valuesOf(w), (std::vector<double>{2.5, 2.5, 2.5}));
    QCOMPARE(w.getMean(), 2.5);
}

void TestFilterWindow::normalizations()
{
    CFilterWindow w;
    w.init(5, 3, 2.0); // shape 1/4, 1/2, 1, 1/2, 1/4
    w.normalizeSum();
    QVERIFY(std::abs(w.getValue(0) - 0.25 / 2.5) < 1e-15);
    QVERIFY(std::abs(w.getValue(2) - 1.0 / 2.5) < 1e-15);
    w.normalizeMax();
    QVERIFY(std::abs(w.getValue(2) - 1.0) < 1e-15);
    QVERIFY(std::abs(w.getValue(1) - 0.5) < 1e-15);

    // All values negative: the maximum search starts at 0.0, so nothing changes.
    w.init(3, 0, 0.0);
    w.scale(-2.0);
    w.normalizeMax();
    QCOMPARE(valuesOf(w), (std::vector<double>{-2.0, -2.0, -2.0}));
    // normalizeSum works with a negative sum and keeps a zero sum.
    w.normalizeSum();
    QVERIFY(std::abs(w.getValue(0) - 1.0 / 3.0) < 1e-15);
    w.init(2, 0, 0.0);
    w.scale(0.0);
    w.normalizeSum();
    QCOMPARE(valuesOf(w), (std::vector<double>{0.0, 0.0}));
}

void TestFilterWindow::typeNames()
{
    QCOMPARE(CFilterWindow::getTypeName(0), QStringLiteral("Rechteck"));
    QCOMPARE(CFilterWindow::getTypeName(1), QString::fromUtf8("Gauß"));
    QCOMPARE(CFilterWindow::getTypeName(2), QStringLiteral("Linear"));
    QCOMPARE(CFilterWindow::getTypeName(3), QStringLiteral("Exponentiell"));
    QVERIFY(CFilterWindow::getTypeName(4).isEmpty());
    QVERIFY(CFilterWindow::getTypeName(-1).isEmpty());
}

QTEST_GUILESS_MAIN(TestFilterWindow)

#include "tst_filterwindow.moc"

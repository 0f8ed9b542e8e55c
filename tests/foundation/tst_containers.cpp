#include "foundation/containers.h"

#include <QColor>
#include <QtTest>

#include <climits>
#include <complex>
#include <utility>

using IVec = std::vector<int>;
using DVec = std::vector<double>;
Q_DECLARE_METATYPE(IVec)
Q_DECLARE_METATYPE(DVec)

class TestContainers : public QObject
{
    Q_OBJECT

private slots:
    void findSorted_data();
    void findSorted();
    void insertSorted_data();
    void insertSorted();
    void histogram_data();
    void histogram();
    void bounds_data();
    void bounds();
    void findString();
    void fill();
    void resize2D();
    void resize3DAnd4D();
};

void TestContainers::findSorted_data()
{
    QTest::addColumn<IVec>("v");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");

    const IVec v{1, 3, 3, 7};
    QTest::newRow("first of duplicates") << v << 3 << 1;
    QTest::newRow("absent inside") << v << 4 << -1;
    QTest::newRow("absent above") << v << 8 << -1;
    QTest::newRow("absent below") << v << 0 << -1;
    QTest::newRow("first") << v << 1 << 0;
    QTest::newRow("last") << v << 7 << 3;
    QTest::newRow("empty") << IVec{} << 3 << -1;
}

void TestContainers::findSorted()
{
    QFETCH(IVec, v);
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(findSortedInt(v, x), expected);
}

void TestContainers::insertSorted_data()
{
    QTest::addColumn<IVec>("v");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("beforeEqual");
    QTest::addColumn<int>("index");

    const IVec v{1, 3, 3, 7};
    QTest::newRow("before equal") << v << 3 << true << 1;
    QTest::newRow("after equal") << v << 3 << false << 3;
    QTest::newRow("front") << v << 0 << false << 0;
    QTest::newRow("end") << v << 9 << true << 4;
    QTest::newRow("empty") << IVec{} << 5 << true << 0;
}

void TestContainers::insertSorted()
{
    QFETCH(IVec, v);
    QFETCH(int, x);
    QFETCH(bool, beforeEqual);
    QFETCH(int, index);

    IVec work = v;
    QCOMPARE(::insertSorted(work, x, beforeEqual), index);
    QCOMPARE(work.size(), v.size() + 1);
    QCOMPARE(work[size_t(index)], x);
    QVERIFY(std::is_sorted(work.begin(), work.end()));
}

void TestContainers::histogram_data()
{
    QTest::addColumn<IVec>("v");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<IVec>("values");
    QTest::addColumn<IVec>("counts");

    const IVec v{5, 1, 5, 2, 5};
    QTest::newRow("whole range") << v << 0 << INT_MAX << IVec{1, 2, 5} << IVec{1, 1, 3};
    QTest::newRow("part") << v << 1 << 3 << IVec{1, 2, 5} << IVec{1, 1, 1};
    QTest::newRow("single") << v << 4 << 4 << IVec{5} << IVec{1};
    QTest::newRow("first above last") << v << 3 << 2 << IVec{} << IVec{};
    QTest::newRow("empty vector") << IVec{} << 0 << INT_MAX << IVec{} << IVec{};
    QTest::newRow("last beyond the end") << v << 2 << 99 << IVec{2, 5} << IVec{1, 2};
    QTest::newRow("negatives") << IVec{-3, 4, -3, -9} << 0 << INT_MAX << IVec{-9, -3, 4}
                               << IVec{1, 2, 1};
}

void TestContainers::histogram()
{
    QFETCH(IVec, v);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(IVec, values);
    QFETCH(IVec, counts);

    IVec outValues{42}, outCounts{42, 43}; // old contents are cleared
    getHistogram(v, outValues, outCounts, first, last);
    QCOMPARE(outValues, values);
    QCOMPARE(outCounts, counts);
}

void TestContainers::bounds_data()
{
    QTest::addColumn<DVec>("v");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");

    const DVec times{0.0, 0.01, 0.02};
    QTest::newRow("equal to an element") << times << 0.01 << 2 << 1;
    QTest::newRow("below all") << times << -1.0 << 0 << 0;
    QTest::newRow("above all") << times << 5.0 << 3 << 3;
    QTest::newRow("between") << times << 0.015 << 2 << 2;
    QTest::newRow("duplicates") << DVec{1, 2, 2, 2, 3} << 2.0 << 4 << 1;
    QTest::newRow("empty") << DVec{} << 1.0 << 0 << 0;
}

void TestContainers::bounds()
{
    QFETCH(DVec, v);
    QFETCH(double, x);
    QFETCH(int, upper);
    QFETCH(int, lower);
    QCOMPARE(getUpperBoundInd(v, x), upper);
    QCOMPARE(getLowerBoundInd(v, x), lower);
}

void TestContainers::findString()
{
    const std::vector<QString> v{QStringLiteral("stimme"), QStringLiteral("Bass"),
                                 QStringLiteral("Stimme"), QStringLiteral("Stimme")};
    QCOMPARE(::findString(v, QStringLiteral("Stimme")), 2);
    QCOMPARE(::findString(v, QStringLiteral("bass")), -1);
    QCOMPARE(::findString({QStringLiteral("stimme")}, QStringLiteral("Stimme")), -1);
    QCOMPARE(::findString({}, QStringLiteral("Stimme")), -1);
}

void TestContainers::fill()
{
    std::vector<QColor> colors(3, Qt::black);
    fillVector(colors, QColor(Qt::white));
    QCOMPARE(colors, std::vector<QColor>(3, Qt::white));

    std::vector<std::pair<double, double>> buffer(4, {1.0, 2.0});
    fillVector(buffer, {0.0, 0.0});
    QCOMPARE(buffer.size(), size_t(4));
    for (const auto& c : buffer)
        QVERIFY(c.first == 0.0 && c.second == 0.0);
}

void TestContainers::resize2D()
{
    std::vector<IVec> table{{1, 2, 3}, {4, 5, 6}};
    ::resize2D(table, 3, 2, 9);
    QCOMPARE(table, (std::vector<IVec>{{1, 2}, {4, 5}, {9, 9}}));

    ::resize2D(table, 1, 4, 7);
    QCOMPARE(table, (std::vector<IVec>{{1, 2, 7, 7}}));

    // The fill value converts to the element type.
    std::vector<std::vector<float>> floats;
    ::resize2D(floats, 2, 1, 0);
    QCOMPARE(floats, (std::vector<std::vector<float>>{{0.0f}, {0.0f}}));

    std::vector<std::vector<double>> empty{{1.0}};
    ::resize2D(empty, 0, 5, 1.0);
    QVERIFY(empty.empty());
}

void TestContainers::resize3DAnd4D()
{
    std::vector<std::vector<std::vector<unsigned char>>> cube{{{1, 2}}, {{3}, {4}}};
    resize3D(cube, 2, 2, 3, 0);
    QCOMPARE(cube, (std::vector<std::vector<std::vector<unsigned char>>>{{{1, 2, 0}, {0, 0, 0}},
                                                                         {{3, 0, 0}, {4, 0, 0}}}));

    std::vector<std::vector<std::vector<std::vector<char>>>> tables;
    resize4D(tables, 1, 3, 256, 256, 0);
    QCOMPARE(tables.size(), size_t(1));
    QCOMPARE(tables[0].size(), size_t(3));
    for (const auto& plane : tables[0]) {
        QCOMPARE(plane.size(), size_t(256));
        for (const auto& row : plane)
            QCOMPARE(row, std::vector<char>(256, 0));
    }
    tables[0][2][255][255] = 5;
    resize4D(tables, 2, 3, 256, 256, 1);
    QCOMPARE(tables[0][2][255][255], char(5));
    QCOMPARE(tables[1][0][0][0], char(1));
}

QTEST_GUILESS_MAIN(TestContainers)

#include "tst_containers.moc"

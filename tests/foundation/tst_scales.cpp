// Pixel and unit scales, area functions and the two tick-line algorithms.
#include "foundation/CPixelScale.h"
#include "foundation/CUniScale.h"
#include "foundation/areatools.h"
#include "foundation/scalelines.h"

#include "support/fatalcase.h"

#include <QtTest>

#include <climits>
#include <vector>

using IntVec = std::vector<int>;
Q_DECLARE_METATYPE(IntVec)
Q_DECLARE_METATYPE(std::vector<IntVec>)

namespace {

fatalcase::Cases fatalCases()
{
    return {
        {"pixRange", [] { CPixelScale().init(5, 5, 0.0, 1.0); }},
        {"pixRangeFirst", [] { CPixelScale().init(6, 5, 1.0, 1.0); }},
        {"valRange", [] { CPixelScale().init(0, 5, 2.0, 2.0); }},
        {"uniX", [] { CUniScale().init(1.0, 1.0, 0.0, 0.0); }},
        {"uniY", [] { CUniScale().init(0.0, 1.0, 3.0, 3.0); }},
        {"areaF", [] { getAreaF(3, 2, 0); }},
        {"areaFD", [] { getAreaFD(1.0, 1.0, 0.0); }},
        {"areaInd", [] { getAreaInd(3, 2, 0.5); }},
        {"partitionCount",
         [] {
             IntVec s, e;
             partitionAreas(0, 9, 0, s, e);
         }},
        {"intersectSizes",
         [] {
             IntVec s, e;
             std::vector<IntVec> m;
             getIntersectAreas({0, 1}, {3}, s, e, m);
         }},
        {"scaleExp",
         [] {
             IntVec p, k;
             std::vector<double> v;
             int d, f;
             CPixelScale().calcScaleLines(true, true, true, 1, 0, 1, 1, p, k, v, d, f);
         }},
        {"scaleHelpDist",
         [] {
             IntVec p, k;
             std::vector<double> v;
             int d, f;
             CPixelScale().calcScaleLines(true, true, true, 0, 0, 0, 1, p, k, v, d, f);
         }},
        {"scaleMainDist",
         [] {
             IntVec p, k;
             std::vector<double> v;
             int d, f;
             CPixelScale().calcScaleLines(true, true, true, 0, 0, 1, 0, p, k, v, d, f);
         }},
        {"timeHelpDist",
         [] {
             IntVec p, k;
             std::vector<QString> l;
             CPixelScale().calcTimeScaleLines(0, 0, p, k, l);
         }},
        {"timeRangeNegative",
         [] {
             CPixelScale s;
             s.init(0, 100, -1.0, 5.0);
             IntVec p, k;
             std::vector<QString> l;
             s.calcTimeScaleLines(3, 50, p, k, l);
         }},
        {"timeRangeReversed",
         [] {
             CPixelScale s;
             s.init(0, 100, 5.0, 1.0);
             IntVec p, k;
             std::vector<QString> l;
             s.calcTimeScaleLines(3, 50, p, k, l);
         }},
        {"timeMainDist",
         [] {
             IntVec p, k;
             std::vector<QString> l;
             CPixelScale().calcTimeScaleLines(3, 0, p, k, l);
         }},
    };
}

} // namespace

class TestScales : public QObject
{
    Q_OBJECT

private slots:
    void pixelScale_data();
    void pixelScale();
    void pixelScaleEndsExact();
    void uniScale_data();
    void uniScale();
    void areaFunctions_data();
    void areaFunctions();
    void partition_data();
    void partition();
    void intersect_data();
    void intersect();
    void scaleLinesAscending_data();
    void scaleLinesAscending();
    void scaleLinesDescending();
    void scaleLinesEmpty();
    void timeStepTable_data();
    void timeStepTable();
    void timeLinesMinutes();
    void timeLinesOffsetStart();
    void timeLabels_data();
    void timeLabels();
    void fatalChecks_data();
    void fatalChecks();
};

void TestScales::pixelScale_data()
{
    QTest::addColumn<int>("pix0");
    QTest::addColumn<int>("pix1");
    QTest::addColumn<double>("val0");
    QTest::addColumn<double>("val1");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pix");
    QTest::addColumn<double>("pixF");

    QTest::newRow("plain") << 0 << 100 << 0.0 << 10.0 << 2.5 << 25 << 25.0;
    QTest::newRow("offset +2.5 rounds up") << 10 << 20 << 0.0 << 10.0 << 2.5 << 13 << 12.5;
    QTest::newRow("offset -2.5 rounds down") << 10 << 20 << 0.0 << 10.0 << -2.5 << 7 << 7.5;
    QTest::newRow("upward axis") << 0 << 200 << 100.0 << 0.0 << 25.0 << 150 << 150.0;
    QTest::newRow("extrapolates") << 0 << 10 << 0.0 << 1.0 << 3.0 << 30 << 30.0;
    QTest::newRow("far off the scale saturates")
        << 10 << 20 << 0.0 << 10.0 << 1e10 << INT_MAX << 1e10 + 10;
    QTest::newRow("far below saturates") << 10 << 20 << 0.0 << 10.0 << -1e300 << INT_MIN << -1e300;
    QTest::newRow("whole int range") << INT_MIN << INT_MAX << 0.0 << 1.0 << 0.5 << 0 << -0.5;
}

void TestScales::pixelScale()
{
    QFETCH(int, pix0);
    QFETCH(int, pix1);
    QFETCH(double, val0);
    QFETCH(double, val1);
    QFETCH(double, value);
    QFETCH(int, pix);
    QFETCH(double, pixF);

    CPixelScale s;
    s.init(pix0, pix1, val0, val1);
    QCOMPARE(s.getPix(value), pix);
    QCOMPARE(s.getPixF(value), pixF);
    // getValue is the inverse at whole pixels.
    const double back = val0 + (double(pix) - pix0) * (val1 - val0) / (double(pix1) - pix0);
    QVERIFY(qAbs(s.getValue(pix) - back) <= 1e-12 * qMax(1.0, qAbs(back)));
}

void TestScales::pixelScaleEndsExact()
{
    // 0.1 + 99 * (0.3 / 99) is not 0.4 in doubles; the ends must be exact anyway.
    CPixelScale s;
    QCOMPARE(s.getValue(1), 1.0);
    s.init(1, 100, 0.1, 0.4);
    QCOMPARE(s.getValue(1), 0.1);
    QCOMPARE(s.getValue(100), 0.4);
    QCOMPARE(s.pix0(), 1);
    QCOMPARE(s.val1(), 0.4);
}

void TestScales::uniScale_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    QTest::newRow("default") << 0.0 << 1.0 << 0.0 << 1.0 << 0.25 << 0.25;
    QTest::newRow("grade scale") << 0.0 << 1.0 << 6.0 << 1.0 << 0.5 << 3.5;
    QTest::newRow("reversed source") << 10.0 << 0.0 << 0.0 << 100.0 << 2.0 << 80.0;
    QTest::newRow("no clamping") << 0.0 << 1.0 << 0.0 << 10.0 << 1.5 << 15.0;
}

void TestScales::uniScale()
{
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, x);
    QFETCH(double, y);

    CUniScale s;
    s.init(x0, x1, y0, y1);
    QVERIFY(qAbs(s.getY(x) - y) < 1e-12);
    QVERIFY(qAbs(s.getX(y) - x) < 1e-12);
}

void TestScales::areaFunctions_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("fraction"); // getAreaF(a, b, pos)
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("index"); // getAreaInd(a, b, f)

    QTest::newRow("single element") << 5 << 5 << 5 << 0.5 << 0.5 << 5;
    QTest::newRow("single, beyond") << 5 << 5 << 6 << 1.5 << 1.7 << 6;
    QTest::newRow("single, below") << 5 << 5 << 4 << -0.5 << -0.7 << 4;
    QTest::newRow("single, ends") << 5 << 5 << 5 << 0.5 << 1.0 << 5;
    QTest::newRow("progress steps") << 0 << 10000 << 5000 << 0.5 << 0.33333 << 3333;
    QTest::newRow("half rounds away") << 0 << 5 << 1 << 0.2 << 0.5 << 3;
    QTest::newRow("negative area") << -10 << -6 << -9 << 0.25 << 0.625 << -7;
    QTest::newRow("outside, no clamp") << 0 << 4 << 6 << 1.5 << -0.5 << -2;
    QTest::newRow("whole int range") << INT_MIN << INT_MAX << INT_MAX << 1.0 << 1.0 << INT_MAX;
    QTest::newRow("index saturates high") << 5 << 15 << 5 << 0.0 << 1e300 << INT_MAX;
    QTest::newRow("index saturates low") << -5 << 5 << 5 << 1.0 << -1e300 << INT_MIN;
    QTest::newRow("single, far beyond") << 7 << 7 << 7 << 0.5 << 1e20 << INT_MAX;
}

void TestScales::areaFunctions()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, pos);
    QFETCH(double, fraction);
    QFETCH(double, f);
    QFETCH(int, index);

    QCOMPARE(getAreaF(a, b, pos), fraction);
    QCOMPARE(getAreaInd(a, b, f), index);
    // mapAreaPos is the composition; mapping onto the same area is the identity.
    QCOMPARE(mapAreaPos(a, b, a, b, pos), pos);
}

void TestScales::partition_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("count");
    QTest::addColumn<IntVec>("starts");
    QTest::addColumn<IntVec>("ends");

    QTest::newRow("0..9 in 3") << 0 << 9 << 3 << IntVec{0, 3, 7} << IntVec{2, 6, 9};
    QTest::newRow("count above length") << 0 << 1 << 5 << IntVec{0, 1} << IntVec{0, 1};
    QTest::newRow("empty area, count 0") << 5 << 4 << 0 << IntVec{} << IntVec{};
    QTest::newRow("single") << 3 << 3 << 1 << IntVec{3} << IntVec{3};
    QTest::newRow("offset area") << 10 << 19 << 4 << IntVec{10, 13, 15, 18}
                                 << IntVec{12, 14, 17, 19};
}

void TestScales::partition()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, count);
    QFETCH(IntVec, starts);
    QFETCH(IntVec, ends);

    IntVec s{99, 98}, e{97}; // stale contents must go
    partitionAreas(a, b, count, s, e);
    QCOMPARE(s, starts);
    QCOMPARE(e, ends);
}

void TestScales::intersect_data()
{
    QTest::addColumn<IntVec>("inStarts");
    QTest::addColumn<IntVec>("inEnds");
    QTest::addColumn<IntVec>("starts");
    QTest::addColumn<IntVec>("ends");
    QTest::addColumn<std::vector<IntVec>>("members");

    QTest::newRow("overlap") << IntVec{0, 3} << IntVec{5, 8} << IntVec{0, 3, 6} << IntVec{2, 5, 8}
                             << std::vector<IntVec>{{0}, {0, 1}, {1}};
    QTest::newRow("gap") << IntVec{0, 10} << IntVec{5, 15} << IntVec{0, 6, 10} << IntVec{5, 9, 15}
                         << std::vector<IntVec>{{0}, {}, {1}};
    QTest::newRow("nested, unordered") << IntVec{2, 0} << IntVec{3, 9} << IntVec{0, 2, 4}
                                       << IntVec{1, 3, 9} << std::vector<IntVec>{{1}, {0, 1}, {1}};
    QTest::newRow("empty areas skipped")
        << IntVec{5, 1} << IntVec{4, 1} << IntVec{1} << IntVec{1} << std::vector<IntVec>{{1}};
    QTest::newRow("nothing") << IntVec{} << IntVec{} << IntVec{} << IntVec{}
                             << std::vector<IntVec>{};
}

void TestScales::intersect()
{
    QFETCH(IntVec, inStarts);
    QFETCH(IntVec, inEnds);
    QFETCH(IntVec, starts);
    QFETCH(IntVec, ends);
    QFETCH(std::vector<IntVec>, members);

    IntVec s{7}, e{7};
    std::vector<IntVec> m{{7}};
    getIntersectAreas(inStarts, inEnds, s, e, m);
    QCOMPARE(s, starts);
    QCOMPARE(e, ends);
    QCOMPARE(m, members);
}

void TestScales::scaleLinesAscending_data()
{
    QTest::addColumn<bool>("allow1");
    QTest::addColumn<bool>("allow2");
    QTest::addColumn<bool>("allow5");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("helpPix");   // pixels between lines
    QTest::addColumn<QString>("kinds"); // kinds of the first main interval

    // 0..10 on pixels 0..1000 (100 px per unit), minimum distances 10 and 50.
    QTest::newRow("all families: 0.5 in fifths") << true << true << true << 1 << 5 << 10 << "01111";
    QTest::newRow("family 1: 1 in tenths")
        << true << false << false << 0 << 1 << 10 << "0222212222";
    QTest::newRow("family 2: 2 in halves") << false << true << false << 0 << 2 << 100 << "01";
}

void TestScales::scaleLinesAscending()
{
    QFETCH(bool, allow1);
    QFETCH(bool, allow2);
    QFETCH(bool, allow5);
    QFETCH(int, decimals);
    QFETCH(int, factor);
    QFETCH(int, helpPix);
    QFETCH(QString, kinds);

    CPixelScale s;
    s.init(0, 1000, 0.0, 10.0);
    IntVec pixels, lineKinds;
    std::vector<double> values, pixelsF;
    int dec = -1, fac = -1;
    s.calcScaleLines(allow1, allow2, allow5, -2, 1, 10, 50, pixels, lineKinds, values, dec, fac,
                     &pixelsF);
    QCOMPARE(dec, decimals);
    QCOMPARE(fac, factor);
    const int count = 1000 / helpPix + 1;
    QCOMPARE(int(pixels.size()), count);
    QCOMPARE(int(lineKinds.size()), count);
    QCOMPARE(int(values.size()), count);
    QCOMPARE(int(pixelsF.size()), count);
    for (int i = 0; i < count; i++) {
        QCOMPARE(pixels[i], i * helpPix);
        QVERIFY(qAbs(pixelsF[i] - i * helpPix) < 1e-6);
        QVERIFY(qAbs(values[i] - i * helpPix / 100.0) < 1e-9);
        QCOMPARE(lineKinds[i], kinds.at(i % kinds.size()).digitValue());
    }
}

void TestScales::scaleLinesDescending()
{
    // 9.98 down to -0.02 on pixels 0..500: values fall while the pixels grow; the
    // first line is the largest tenth not above 9.98.
    CPixelScale s;
    s.init(0, 500, 9.98, -0.02);
    IntVec pixels, kinds;
    std::vector<double> values;
    int dec = -1, fac = -1;
    s.calcScaleLines(true, false, false, -3, 3, 5, 50, pixels, kinds, values, dec, fac);
    QCOMPARE(dec, 0);
    QCOMPARE(fac, 1);
    QCOMPARE(int(values.size()), 100);
    QVERIFY(qAbs(values.front() - 9.9) < 1e-9);
    QVERIFY(qAbs(values.back() - 0.0) < 1e-9);
    QCOMPARE(pixels.front(), 4);
    QCOMPARE(pixels.back(), 499);
    for (size_t i = 1; i < pixels.size(); i++) {
        QCOMPARE(pixels[i] - pixels[i - 1], 5);
        QVERIFY(values[i] < values[i - 1]);
    }
    // 9.9: small help line, 9.5: half-way line, 9.0: main line.
    QCOMPARE(kinds[0], 2);
    QCOMPARE(kinds[4], 1);
    QCOMPARE(kinds[9], 0);
}

void TestScales::scaleLinesEmpty()
{
    CPixelScale s;
    s.init(0, 10, 0.0, 1000.0);
    IntVec pixels{1}, kinds{1};
    std::vector<double> values{1.0};
    int dec = 5, fac = 5;
    // No step up to 10^0 reaches 50 pixels on this axis.
    s.calcScaleLines(true, true, true, -2, 0, 5, 50, pixels, kinds, values, dec, fac);
    QVERIFY(pixels.empty() && kinds.empty() && values.empty());
    QCOMPARE(dec, 0);
    QCOMPARE(fac, 1);

    // No family allowed.
    s.init(0, 1000, 0.0, 10.0);
    pixels = {1};
    dec = fac = 5;
    s.calcScaleLines(false, false, false, -2, 2, 5, 50, pixels, kinds, values, dec, fac);
    QVERIFY(pixels.empty());
    QCOMPARE(dec, 0);
    QCOMPARE(fac, 1);

    // The first qualifying step (main 10, help 1) is wider than the whole axis: the one
    // line left is a help line at 1.0, nine help steps below the main value 10.
    s.init(0, 10, 0.5, 1.5);
    s.calcScaleLines(true, false, false, 0, 3, 10, 10, pixels, kinds, values, dec, fac);
    QCOMPARE(fac, 1);
    QCOMPARE(int(pixels.size()), 1);
    QCOMPARE(pixels[0], 5);
    QCOMPARE(values[0], 1.0);
    QCOMPARE(kinds[0], 2);
}

void TestScales::timeStepTable_data()
{
    QTest::addColumn<int>("mainMs");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("secondLabel");

    const struct
    {
        int ms, div;
        const char *first, *second;
    } rows[] = {
        {1, 10, "00:00,000", "00:00,001"},
        {2, 2, "00:00,000", "00:00,002"},
        {5, 5, "00:00,000", "00:00,005"},
        {10, 10, "00:00,00", "00:00,01"},
        {20, 2, "00:00,00", "00:00,02"},
        {50, 5, "00:00,00", "00:00,05"},
        {100, 10, "00:00,0", "00:00,1"},
        {200, 2, "00:00,0", "00:00,2"},
        {500, 5, "00:00,0", "00:00,5"},
        {1000, 10, "00:00", "00:01"},
        {2000, 2, "00:00", "00:02"},
        {5000, 5, "00:00", "00:05"},
        {10000, 10, "00:00", "00:10"},
        {20000, 2, "00:00", "00:20"},
        {30000, 3, "00:00", "00:30"},
        {60000, 10, "00:00", "01:00"},
        {120000, 2, "00:00", "02:00"},
        {300000, 5, "00:00", "05:00"},
        {600000, 10, "00:00", "10:00"},
        {1200000, 2, "00:00", "20:00"},
        {1800000, 3, "00:00", "30:00"},
        {3600000, 10, "00:00:00", "01:00:00"},
        {7200000, 2, "00:00:00", "02:00:00"},
        {18000000, 5, "00:00:00", "05:00:00"},
        {36000000, 10, "00:00:00", "10:00:00"},
    };
    int row = 1;
    for (const auto& r : rows) {
        QTest::addRow("row %d", row++)
            << r.ms << r.div << QString::fromLatin1(r.first) << QString::fromLatin1(r.second);
    }
}

void TestScales::timeStepTable()
{
    QFETCH(int, mainMs);
    QFETCH(int, divisions);
    QFETCH(QString, firstLabel);
    QFETCH(QString, secondLabel);

    // Ten main steps on 1000 pixels: exactly this row's main step reaches 100 pixels,
    // every earlier (smaller) step falls short.
    const double mainStep = mainMs / 1000.0;
    CPixelScale s;
    s.init(0, 1000, 0.0, 10 * mainStep);
    IntVec pixels, kinds;
    std::vector<QString> labels;
    std::vector<double> pixelsF;
    s.calcTimeScaleLines(1, 100, pixels, kinds, labels, &pixelsF);

    const int count = 10 * divisions + 1;
    QCOMPARE(int(pixels.size()), count);
    QCOMPARE(int(kinds.size()), count);
    QCOMPARE(int(labels.size()), count);
    QCOMPARE(int(pixelsF.size()), count);
    for (int i = 0; i < count; i++) {
        const int k = i % divisions;
        const int expectedKind = k == 0 ? 0 : (divisions == 10 && k % 5 != 0 ? 2 : 1);
        QCOMPARE(kinds[i], expectedKind);
        QVERIFY2(qAbs(pixels[i] - 100.0 * i / divisions) <= 0.5, qPrintable(QString::number(i)));
        QVERIFY(qAbs(pixelsF[i] - 100.0 * i / divisions) < 1e-6);
        QCOMPARE(labels[i].isEmpty(), expectedKind != 0);
    }
    QCOMPARE(labels[0], firstLabel);
    QCOMPARE(labels[divisions], secondLabel);
}

void TestScales::timeLinesMinutes()
{
    // 0..600 s on 1000 pixels, distances 3 and 60: rows 13..15 give 17, 33 and 50
    // pixels between main lines, so the minute row is taken.
    CPixelScale s;
    s.init(0, 1000, 0.0, 600.0);
    IntVec pixels, kinds;
    std::vector<QString> labels;
    s.calcTimeScaleLines(3, 60, pixels, kinds, labels);
    QCOMPARE(int(pixels.size()), 101);
    for (int i = 0; i <= 100; i++) {
        QCOMPARE(pixels[i], 10 * i);
        QCOMPARE(kinds[i], i % 10 == 0 ? 0 : (i % 5 == 0 ? 1 : 2));
    }
    QCOMPARE(labels[0], QStringLiteral("00:00"));
    QCOMPARE(labels[10], QStringLiteral("01:00"));
    QCOMPARE(labels[100], QStringLiteral("10:00"));
}

void TestScales::timeLinesOffsetStart()
{
    // 0.95..1.95 s on 1000 pixels: tenths of a second (row 7); the first line is a
    // half-way help line, the first main line sits at 1.0 s.
    CPixelScale s;
    s.init(0, 1000, 0.95, 1.95);
    IntVec pixels, kinds;
    std::vector<QString> labels;
    s.calcTimeScaleLines(3, 60, pixels, kinds, labels);
    QCOMPARE(int(pixels.size()), 101);
    QCOMPARE(pixels[0], 0);
    QCOMPARE(kinds[0], 1);
    QCOMPARE(pixels[5], 50);
    QCOMPARE(kinds[5], 0);
    QCOMPARE(labels[5], QStringLiteral("00:01,0"));
    QCOMPARE(labels[15], QStringLiteral("00:01,1"));
}

void TestScales::timeLabels_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("label");

    QTest::newRow("83.2 s, tenths") << 83.2 << 2 << "01:23,2";
    QTest::newRow("3720 s, minutes") << 3720.0 << 4 << "01:02:00";
    QTest::newRow("3720 s, seconds") << 3720.0 << 3 << "01:02:00";
    QTest::newRow("0 s, hours") << 0.0 << 5 << "00:00:00";
    QTest::newRow("0 s, seconds") << 0.0 << 3 << "00:00";
    QTest::newRow("0 s, ms") << 0.0 << 0 << "00:00,000";
    QTest::newRow("ms rounded") << 1.2345 << 0 << "00:01,235";
    QTest::newRow("hundredths cut, not rounded") << 59.996 << 1 << "00:59,99";
    QTest::newRow("hour with fraction") << 3601.5 << 2 << "01:00:01,5";
    QTest::newRow("wraps after a day") << 86461.0 << 4 << "01:01";
}

void TestScales::timeLabels()
{
    QFETCH(double, t);
    QFETCH(int, format);
    QFETCH(QString, label);
    QCOMPARE(formatTimeScaleLabel(t, format), label);
}

void TestScales::fatalChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("pixel range") << "pixRange"
                                 << "CPixelScale::init - Invalid pixel range";
    QTest::newRow("pixel range checked first") << "pixRangeFirst"
                                               << "CPixelScale::init - Invalid pixel range";
    QTest::newRow("value range") << "valRange"
                                 << "CPixelScale::init - Invalid scale range";
    QTest::newRow("uni x") << "uniX"
                           << "CUniScale::init - Invalid x range";
    QTest::newRow("uni y") << "uniY"
                           << "CUniScale::init - Invalid y range";
    QTest::newRow("getAreaF") << "areaF"
                              << "getAreaF - Invalid area";
    QTest::newRow("getAreaFD") << "areaFD"
                               << "getAreaFD - Invalid area";
    QTest::newRow("getAreaInd") << "areaInd"
                                << "getAreaInd - Invalid area";
    QTest::newRow("partition count") << "partitionCount"
                                     << "partitionAreas - Area count must be >= 1";
    QTest::newRow("intersect sizes") << "intersectSizes"
                                     << "getIntersectAreas - Invalid vector sizes";
    QTest::newRow("exp range") << "scaleExp"
                               << "CPixelScale::calcScaleLines - Invalid exp range";
    QTest::newRow("help distance")
        << "scaleHelpDist"
        << "CPixelScale::calcScaleLines - Invalid min help-pixel distance";
    QTest::newRow("main distance")
        << "scaleMainDist"
        << "CPixelScale::calcScaleLines - Invalid min main-pixel distance";
    QTest::newRow("time help distance, checked first")
        << "timeHelpDist"
        << "CPixelScale::calcTimeScaleLines - Invalid min help-pixel distance";
    QTest::newRow("negative time") << "timeRangeNegative"
                                   << "CPixelScale::calcTimeScaleLines - Invalid time range";
    QTest::newRow("reversed time") << "timeRangeReversed"
                                   << "CPixelScale::calcTimeScaleLines - Invalid time range";
    QTest::newRow("time main distance")
        << "timeMainDist"
        << "CPixelScale::calcTimeScaleLines - Invalid min main-pixel distance";
}

void TestScales::fatalChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(name, message, &why), qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestScales, QCoreApplication, fatalCases())

#include "tst_scales.moc"

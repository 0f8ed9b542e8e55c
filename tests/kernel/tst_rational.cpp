#include "kernel/CRational.h"

#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QtTest>

#include <climits>

namespace {

char* toStr(const CRational& r)
{
    return qstrdup(QByteArray::number(r.getNum()) + "/" + QByteArray::number(r.getDen()));
}

} // namespace

namespace QTest {
template<>
char* toString(const CRational& r)
{
    return toStr(r);
}
} // namespace QTest

class TestRational : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void arithmetic_data();
    void arithmetic();
    void compare();
    void multiples_data();
    void multiples();
    void storedForm();
    void resultBeyondIntIsFatal_data();
    void resultBeyondIntIsFatal();
};

FatalCases fatalCases()
{
    return {
        {"sum", [] { (void)(CRational(1, 65537) + CRational(1, 65539)); }},
        {"negation", [] { (void)-CRational(INT_MIN, 1); }},
        {"product", [] { (void)(CRational(INT_MAX, 1) * CRational(2, 1)); }},
        {"quotient", [] { (void)(CRational(1, INT_MAX) / CRational(INT_MAX, 1)); }},
        {"floorMultiple", [] { (void)floorMultiple(CRational(INT_MAX, 1), CRational(2, 3)); }},
    };
}

void TestRational::normalise_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("expNum");
    QTest::addColumn<int>("expDen");
    QTest::newRow("sign to numerator") << 2 << -4 << -1 << 2;
    QTest::newRow("zero") << 0 << 5 << 0 << 1;
    QTest::newRow("whole") << 6 << 3 << 2 << 1;
    QTest::newRow("both negative") << -3 << -9 << 1 << 3;
    QTest::newRow("already reduced") << 3 << 16 << 3 << 16;
    QTest::newRow("zero denominator") << 3 << 0 << 1 << 0;
    QTest::newRow("zero over zero") << 0 << 0 << 0 << 0;
}

void TestRational::normalise()
{
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, expNum);
    QFETCH(int, expDen);
    const CRational r(num, den);
    QCOMPARE(r.getNum(), expNum);
    QCOMPARE(r.getDen(), expDen);
}

void TestRational::arithmetic_data()
{
    QTest::addColumn<CRational>("result");
    QTest::addColumn<CRational>("expected");
    QTest::newRow("1/4 + 1/12") << CRational(1, 4) + CRational(1, 12) << CRational(1, 3);
    QTest::newRow("1/3 - 1/2") << CRational(1, 3) - CRational(1, 2) << CRational(-1, 6);
    QTest::newRow("2/3 * 3/8") << CRational(2, 3) * CRational(3, 8) << CRational(1, 4);
    QTest::newRow("1/4 / -1/2") << CRational(1, 4) / CRational(-1, 2) << CRational(-1, 2);
    CRational r(1, 8);
    r += CRational(1, 8);
    r *= CRational(3, 1);
    r -= CRational(1, 4);
    r /= CRational(1, 2);
    QTest::newRow("compound") << r << CRational(1, 1);
    QTest::newRow("negation") << -CRational(3, -4) << CRational(3, 4);
    // Large denominators whose plain int product would overflow still reduce exactly.
    QTest::newRow("wide products")
        << CRational(1, 65536) + CRational(1, 65536) << CRational(1, 32768);
    QTest::newRow("wide sum reducing into range")
        << CRational(INT_MAX, 2) - CRational(INT_MAX - 2, 2) << CRational(1, 1);
}

void TestRational::arithmetic()
{
    QFETCH(CRational, result);
    QFETCH(CRational, expected);
    QCOMPARE(result, expected);
}

void TestRational::compare()
{
    QVERIFY(CRational(1, 3) < CRational(1, 2));
    QVERIFY(CRational(1, 2) <= CRational(1, 2));
    QVERIFY(!(CRational(1, 2) < CRational(1, 2)));
    QVERIFY(CRational(-1, 4) < CRational(0, 1));
    QVERIFY(CRational(3, 4) > CRational(2, 3));
    QVERIFY(CRational(2, 4) >= CRational(1, 2));
    QVERIFY(CRational(2, 4) == CRational(1, 2));
    QVERIFY(CRational(1, 4) != CRational(1, 2));
    QCOMPARE(CRational(3, 16).toDouble(), 0.1875);
    QCOMPARE(CRational(), CRational(0, 1));
}

void TestRational::multiples_data()
{
    QTest::addColumn<CRational>("result");
    QTest::addColumn<CRational>("expected");
    QTest::newRow("modPositive(-1/4, 3/4)")
        << modPositive(CRational(-1, 4), CRational(3, 4)) << CRational(1, 2);
    QTest::newRow("modPositive(5/4, 1)")
        << modPositive(CRational(5, 4), CRational(1, 1)) << CRational(1, 4);
    QTest::newRow("modPositive(3/4, 3/4)")
        << modPositive(CRational(3, 4), CRational(3, 4)) << CRational(0, 1);
    QTest::newRow("floorMultiple(5/4, 1/2)")
        << floorMultiple(CRational(5, 4), CRational(1, 2)) << CRational(1, 1);
    // Exact: the quotient is floored in wide integers, not in double.
    QTest::newRow("floorMultiple, quotient beyond int")
        << floorMultiple(CRational(INT_MAX, 1), CRational(1, 1000)) << CRational(INT_MAX, 1);
    const CRational x(1251451036, 950803791);
    const CRational y(65865844, 950803791);
    QTest::newRow("floorMultiple, exact multiple that double rounds down")
        << floorMultiple(x, y) << y * CRational(19, 1);
    QTest::newRow("modPositive, exact multiple") << modPositive(x, y) << CRational(0, 1);
    QTest::newRow("modPositive(1/2, 0)")
        << modPositive(CRational(1, 2), CRational(0, 1)) << CRational(1, 2);
    QTest::newRow("floorMultiple(-1/8, 1/2)")
        << floorMultiple(CRational(-1, 8), CRational(1, 2)) << CRational(-1, 2);
}

void TestRational::multiples()
{
    QFETCH(CRational, result);
    QFETCH(CRational, expected);
    QCOMPARE(result, expected);
}

// A result that two ints cannot hold ends the program instead of becoming another value
// (1/65537 + 1/65539 has the denominator 4295229443).
void TestRational::resultBeyondIntIsFatal_data()
{
    QTest::addColumn<QString>("name");
    for (const auto& c : fatalCases())
        QTest::newRow(qPrintable(c.first)) << c.first;
}

void TestRational::resultBeyondIntIsFatal()
{
    QFETCH(QString, name);
    QVERIFY_FATAL(name, "CRational - Result beyond the int range");
}

void TestRational::storedForm()
{
    // No version: numerator and denominator as int32.
    QCOMPARE(serbytes::store(CRational(-3, 16)), serbytes::hex("fdffffff 10000000"));
    CRational back(7, 8);
    QVERIFY(serbytes::load(serbytes::hex("fdffffff 10000000"), back));
    QCOMPARE(back, CRational(-3, 16));
    // A stored pair that is not reduced reads back reduced.
    QVERIFY(serbytes::load(serbytes::hex("02000000 04000000"), back));
    QCOMPARE(back, CRational(1, 2));
    // A damaged pair without an int normal form (INT_MIN/-1) marks the archive corrupt.
    QVERIFY(!serbytes::load(serbytes::hex("00000080 ffffffff"), back));
    QCOMPARE(back, CRational(0, 1));
}

FATAL_CASE_TEST_MAIN(TestRational, QCoreApplication, fatalCases())
#include "tst_rational.moc"

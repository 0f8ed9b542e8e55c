#include "foundation/numtools.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.141592653589793;

// Switches LC_NUMERIC to German (decimal comma) for one scope. Debian images often lack
// a generated de_DE locale, so one is built into a temporary folder and found via LOCPATH.
class CGermanNumericScope
{
public:
    CGermanNumericScope() : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            m_active = true;
        else if (buildLocale())
            m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CGermanNumericScope() { std::setlocale(LC_NUMERIC, m_old.constData()); }
    bool isActive() const { return m_active; }

private:
    static bool buildLocale()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        if (dir)
            return true;
        auto tmp = std::make_unique<QTemporaryDir>();
        if (!tmp->isValid())
            return false;
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), tmp->filePath(QStringLiteral("de_DE.UTF-8"))});
        if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit
            || !QFileInfo(tmp->filePath(QStringLiteral("de_DE.UTF-8/LC_NUMERIC"))).exists())
            return false;
        qputenv("LOCPATH", QFile::encodeName(tmp->path()));
        dir = std::move(tmp);
        return true;
    }

    QByteArray m_old;
    bool m_active = false;
};

// Adds every row of a conversion table twice: under the C locale and under German numbers.
template<typename F>
void addInBothLocales(const char* name, F addColumns)
{
    for (bool german : {false, true})
        addColumns(QTest::newRow(qPrintable(QString::fromLatin1(german ? "de_DE: %1" : "C: %1")
                                                .arg(QString::fromLatin1(name)))),
                   german);
}

} // namespace

class TestNumTools : public QObject
{
    Q_OBJECT

private slots:
    void randomSeededFromClockBeforeAnyDraw(); // first: before any other draw
    void rounding_data();
    void rounding();
    void roundingFloat_data();
    void roundingFloat();
    void comparison_data();
    void comparison();
    void levels();
    void textToDouble_data();
    void textToDouble();
    void textToInt_data();
    void textToInt();
    void germanLocaleReallyDiffers();
    void decimalsAndSignificantText_data();
    void decimalsAndSignificantText();
    void randomDraws();
    void randomSeedRepeats();
    void integerArithmetic_data();
    void integerArithmetic();
    void intersectRanges_data();
    void intersectRanges();
    void bytesMod();
    void realWrapping_data();
    void realWrapping();
};

void TestNumTools::randomSeededFromClockBeforeAnyDraw()
{
    // Nothing here seeds the generator, and this program does not link the start-up of
    // the quantisation tables: the generator must have seeded itself with the seconds
    // since midnight of a moment shortly before now.
    const int draws[2] = {getRandom15(), getRandom15()};
    const int now = QTime(0, 0, 0, 0).secsTo(QTime::currentTime());
    bool found = false;
    for (int back = 0; back <= 120 && !found; ++back) {
        QRandomGenerator candidate(quint32((now - back + 86400) % 86400));
        const int first = int(candidate.generate() >> 17);
        found = first == draws[0] && int(candidate.generate() >> 17) == draws[1];
    }
    QVERIFY2(found, "the generator was not seeded with the seconds since midnight");
}

void TestNumTools::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::addColumn<qint64>("expected64");

    QTest::newRow("2.5") << 2.5 << 3 << qint64(3);
    QTest::newRow("-2.5") << -2.5 << -3 << qint64(-3);
    QTest::newRow("0.5") << 0.5 << 1 << qint64(1);
    QTest::newRow("-0.5") << -0.5 << -1 << qint64(-1);
    QTest::newRow("0") << 0.0 << 0 << qint64(0);
    QTest::newRow("-0.4") << -0.4 << 0 << qint64(0);
    QTest::newRow("0.49") << 0.49 << 0 << qint64(0);
    QTest::newRow("-0.49") << -0.49 << 0 << qint64(0);
    QTest::newRow("int max") << 2147483647.0 << INT_MAX << qint64(INT_MAX);
    QTest::newRow("int min") << -2147483648.0 << INT_MIN << qint64(INT_MIN);
    QTest::newRow("just above int max") << 2147483647.6 << INT_MAX << qint64(2147483648LL);
    QTest::newRow("just below int min") << -2147483648.6 << INT_MIN << qint64(-2147483649LL);
    QTest::newRow("1e10") << 1e10 << INT_MAX << qint64(10000000000LL);
    QTest::newRow("-1e10") << -1e10 << INT_MIN << qint64(-10000000000LL);
    QTest::newRow("1e300") << 1e300 << INT_MAX << LLONG_MAX;
    QTest::newRow("-1e300") << -1e300 << INT_MIN << LLONG_MIN;
    QTest::newRow("+inf") << kInf << INT_MAX << LLONG_MAX;
    QTest::newRow("-inf") << -kInf << INT_MIN << LLONG_MIN;
    QTest::newRow("NaN") << kNaN << 0 << qint64(0);
}

void TestNumTools::rounding()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QFETCH(qint64, expected64);
    QCOMPARE(roundToInt(x), expected);
    QCOMPARE(roundToIntD(x), expected);
    QCOMPARE(roundHalfAway(x), expected);
    QCOMPARE(roundToInt64(x), expected64);
}

void TestNumTools::roundingFloat_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("expected");

    QTest::newRow("2.5") << 2.5f << 3;
    QTest::newRow("-2.5") << -2.5f << -3;
    QTest::newRow("-0.4") << -0.4f << 0;
    QTest::newRow("1e10") << 1e10f << INT_MAX;
    QTest::newRow("-1e10") << -1e10f << INT_MIN;
    QTest::newRow("+inf") << std::numeric_limits<float>::infinity() << INT_MAX;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestNumTools::roundingFloat()
{
    QFETCH(float, x);
    QFETCH(int, expected);
    QCOMPARE(roundToIntF(x), expected);
}

void TestNumTools::comparison_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("nearZero");
    QTest::addColumn<bool>("integer");

    QTest::newRow("2.2e-14") << 2.2e-14 << true << false;
    QTest::newRow("-2.2e-14") << -2.2e-14 << true << false;
    QTest::newRow("2.3e-14") << 2.3e-14 << false << false;
    QTest::newRow("0") << 0.0 << true << true;
    QTest::newRow("-0") << -0.0 << true << true;
    QTest::newRow("3") << 3.0 << false << true;
    QTest::newRow("3.5") << 3.5 << false << false;
    QTest::newRow("int max") << 2147483647.0 << false << true;
    QTest::newRow("int min") << -2147483648.0 << false << true;
    QTest::newRow("beyond int") << 2147483648.0 << false << false;
    QTest::newRow("inf") << kInf << false << false;
    QTest::newRow("NaN") << kNaN << false << false;
}

void TestNumTools::comparison()
{
    QFETCH(double, x);
    QFETCH(bool, nearZero);
    QFETCH(bool, integer);
    QCOMPARE(isNearZero(x), nearZero);
    QCOMPARE(isInteger(x), integer);
    QCOMPARE(isNear(x, x + 0.25, 0.25), !std::isnan(x) && std::fabs(x) < 1e10);
    QVERIFY(!isNear(x, x + 0.5, 0.25));
}

void TestNumTools::levels()
{
    QCOMPARE(toDBFloored(0.0, -60.0), -60.0);
    QCOMPARE(toDBFloored(1e-6, -60.0), -60.0);
    QCOMPARE(toDBFloored(kNaN, -60.0), -60.0);
    QCOMPARE(toDBFloored(100.0, -60.0), 20.0);
    QCOMPARE(fromDBFloored(-60.0, -60.0), 0.0);
    QCOMPARE(fromDBFloored(-59.0, -60.0), fromDB(-59.0));
    QCOMPARE(fromDB(20.0), 100.0);
    QCOMPARE(toDB(1000.0), 30.0);
    QCOMPARE(toDB(0.0), -kInf);
    QCOMPARE(degToRad(180.0), kPi);
    QCOMPARE(radToDeg(kPi), 180.0);
    QCOMPARE(logBase(2.0, 1024.0), 10.0);
}

void TestNumTools::textToDouble_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    struct Row
    {
        const char* name;
        const char* text;
        bool ok;
        double value;
    };
    const Row rows[] = {
        {"1.5", "1.5", true, 1.5},
        {"trailing blank", "1.5 ", false, 0.0},
        {"empty", "", false, 0.0},
        {"decimal comma", "1,5", false, 0.0},
        {"leading blank", " 1.5", true, 1.5},
        {"exponent", "-2.25e-3", true, -2.25e-3},
        {"integer", "42", true, 42.0},
        {"overflow", "1e400", false, 0.0},
        {"letters", "abc", false, 0.0},
        {"trailing letter", "1.5x", false, 0.0},
        {"thousands", "1.000,5", false, 0.0},
    };
    for (const Row& r : rows)
        addInBothLocales(r.name, [&](QTestData& row, bool german) {
            row << german << QString::fromLatin1(r.text) << r.ok << r.value;
        });
}

void TestNumTools::textToDouble()
{
    QFETCH(bool, german);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    CGermanNumericScope scope;
    if (german && !scope.isActive())
        QSKIP("no de_DE locale available and none could be built");
    double v = -99.0;
    QCOMPARE(::textToDouble(text, &v), ok);
    QCOMPARE(v, value);
    // The Latin-1 form is parsed: an embedded NUL ends nothing early.
    QVERIFY(!::textToDouble(text + QChar(0) + QStringLiteral("5"), &v));
}

void TestNumTools::textToInt_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    struct Row
    {
        const char* name;
        const char* text;
        bool ok;
        int value;
    };
    const Row rows[] = {
        {"42", "42", true, 42},
        {"negative", "-7", true, -7},
        {"int max", "2147483647", true, INT_MAX},
        {"int min", "-2147483648", true, INT_MIN},
        {"beyond int", "2147483648", false, 0},
        {"below int", "-2147483649", false, 0},
        {"far beyond", "99999999999999999999", false, 0},
        {"trailing blank", "12 ", false, 0},
        {"fraction", "1.5", false, 0},
        {"hex", "0x10", false, 0},
        {"empty", "", false, 0},
    };
    for (const Row& r : rows)
        addInBothLocales(r.name, [&](QTestData& row, bool german) {
            row << german << QString::fromLatin1(r.text) << r.ok << r.value;
        });
}

void TestNumTools::textToInt()
{
    QFETCH(bool, german);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    CGermanNumericScope scope;
    if (german && !scope.isActive())
        QSKIP("no de_DE locale available and none could be built");
    int v = -99;
    QCOMPARE(::textToInt(text, &v), ok);
    QCOMPARE(v, value);
    if (ok)
        QCOMPARE(intToText(v), text);
}

void TestNumTools::germanLocaleReallyDiffers()
{
    // Makes sure the de_DE rows above really ran under a decimal comma.
    CGermanNumericScope scope;
    if (!scope.isActive())
        QSKIP("no de_DE locale available and none could be built");
    char* end = nullptr;
    QCOMPARE(std::strtod("1,5", &end), 1.5);
    QCOMPARE(*end, '\0');
}

void TestNumTools::decimalsAndSignificantText_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("significant");

    struct Row
    {
        const char* name;
        double x;
        int n;
        double rounded;
        const char* text;
    };
    const Row rows[] = {
        {"123.4 / 4", 123.4, 4, 123.4, "123.4"},
        {"0.00987 / 2", 0.00987, 2, 0.01, "0.010"},
        {"-1234 / 2", -1234.0, 2, -1234.0, "-1234"},
        {"-0.5 / 1", -0.5, 1, -0.5, "-0.5"},
        {"0 / 2", 0.0, 2, 0.0, "0.00"},
        {"0 / 3", 0.0, 3, 0.0, "0.000"},
        {"1.23456 / 3", 1.23456, 3, 1.235, "1.23"},
        {"0.96 / 1", 0.96, 1, 1.0, "1"},
        {"-2.71828 / 2", -2.71828, 2, -2.72, "-2.7"},
    };
    for (const Row& r : rows)
        addInBothLocales(r.name, [&](QTestData& row, bool german) {
            row << german << r.x << r.n << r.rounded << QString::fromLatin1(r.text);
        });
}

void TestNumTools::decimalsAndSignificantText()
{
    QFETCH(bool, german);
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, rounded);
    QFETCH(QString, significant);

    CGermanNumericScope scope;
    if (german && !scope.isActive())
        QSKIP("no de_DE locale available and none could be built");
    QCOMPARE(roundToDecimals(x, n), rounded);
    QCOMPARE(toSignificantText(x, n), significant);
    QCOMPARE(toSignificantText(kInf, n), QStringLiteral("inf")); // ends, no endless scaling
}

void TestNumTools::randomDraws()
{
    int maxRaw = 0;
    for (int i = 0; i < 4000; ++i) {
        const int raw = getRandom15();
        QVERIFY(raw >= 0 && raw <= 32767);
        maxRaw = std::max(maxRaw, raw);

        const double u = getRandom01();
        QVERIFY(u >= 0.0 && u < 1.0);
        QCOMPARE(u * 32768.0, std::floor(u * 32768.0)); // steps of 2^-15

        const int k = getRandomInt(7);
        QVERIFY(k >= 0 && k < 7);

        const double r = getRandomRange(-2.0, 3.0);
        QVERIFY(r >= -2.0 && r < 3.0);
    }
    // The whole 15-bit range is used, not a part of it.
    QVERIFY(maxRaw > 30000);
    QCOMPARE(getRandomInt(0), 0);
    QCOMPARE(getRandomInt(1), 0);
}

void TestNumTools::randomSeedRepeats()
{
    seedRandom(4711);
    QVector<int> first;
    for (int i = 0; i < 20; ++i)
        first << getRandom15();
    seedRandom(4711);
    QVector<int> second;
    for (int i = 0; i < 20; ++i)
        second << getRandom15();
    QCOMPARE(first, second);
    seedRandom(4712);
    QVector<int> third;
    for (int i = 0; i < 20; ++i)
        third << getRandom15();
    QVERIFY(first != third);
}

void TestNumTools::integerArithmetic_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");

    auto row = [](const char* op, int a, int b, int expected) {
        QTest::addRow("%s(%d, %d)", op, a, b) << QString::fromLatin1(op) << a << b << expected;
    };
    row("powInt", 2, 10, 1024);
    row("powInt", 3, 0, 1);
    row("powInt", 5, -1, 1);
    row("powInt", -2, 3, -8);
    row("powInt", 2, 31, INT_MIN);
    row("powInt", 2, 32, 0);
    row("powInt", 10, 10, 1410065408);
    row("powInt", 3, 40, 689956897);
    row("powInt", -3, 21, -1870418611);
    row("logIntCeil", 2, 8, 3);
    row("logIntCeil", 2, 9, 4);
    row("logIntCeil", 2, 1, 0);
    row("logIntCeil", 3, INT_MAX, 20);
    row("logIntCeil", 2, INT_MAX, 31);
    row("isPowerOf", 2, 1, 1);
    row("isPowerOf", 2, 1024, 1);
    row("isPowerOf", 2, 12, 0);
    row("isPowerOf", 3, 0, 0);
    row("isPowerOf", 1, 1, 1);
    row("isPowerOf", 1, 5, 0);
    row("isPowerOf", 0, 0, 0);
    row("isPowerOf", -2, 4, 0);
    row("modPos", -1, 12, 11);
    row("modPos", -12, 12, 0);
    row("modPos", 13, 12, 1);
    row("modPos", -25, 12, 11);
    row("divFloor", -1, 12, -1);
    row("divFloor", -12, 12, -1);
    row("divFloor", -13, 12, -2);
    row("divFloor", 13, 12, 1);
    row("divFloor", -25, 12, -3);
    row("floorToMultiple", 7, 4, 4);
    row("floorToMultiple", -1, 4, -4);
    row("floorToMultiple", -4, 4, -4);
    row("floorToMultiple", -25, 12, -36);
    row("ceilToMultiple", 5, 4, 8);
    row("ceilToMultiple", 4, 4, 4);
    row("ceilToMultiple", 0, 4, 0);
    row("ceilToMultiple", -3, 4, 0);
    row("ceilToMultiple", -25, 12, -24);
    row("ceilToMultiple", INT_MIN, 1, INT_MIN);
    row("gcd", 12, 18, 6);
    row("gcd", 7, 0, 7);
    row("gcd", 0, 5, 5);
    row("gcd", 0, 0, 0);
    row("countSetBits", -1, 0, 32);
    row("countSetBits", 0, 0, 0);
    row("countSetBits", 0x55, 0, 4);
    row("countSetBits", INT_MIN, 0, 1);
}

void TestNumTools::integerArithmetic()
{
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);

    int result = 0;
    if (op == QLatin1String("powInt"))
        result = powInt(a, b);
    else if (op == QLatin1String("logIntCeil"))
        result = logIntCeil(a, b);
    else if (op == QLatin1String("isPowerOf"))
        result = isPowerOf(a, b) ? 1 : 0;
    else if (op == QLatin1String("modPos"))
        result = modPos(a, b);
    else if (op == QLatin1String("divFloor"))
        result = divFloor(a, b);
    else if (op == QLatin1String("floorToMultiple"))
        result = floorToMultiple(a, b);
    else if (op == QLatin1String("ceilToMultiple"))
        result = ceilToMultiple(a, b);
    else if (op == QLatin1String("gcd"))
        result = gcd(a, b);
    else if (op == QLatin1String("countSetBits"))
        result = countSetBits(a);
    else
        QFAIL("unknown operation");
    QCOMPARE(result, expected);
}

void TestNumTools::intersectRanges_data()
{
    QTest::addColumn<int>("a0");
    QTest::addColumn<int>("a1");
    QTest::addColumn<int>("b0");
    QTest::addColumn<int>("b1");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");

    QTest::newRow("touching") << 0 << 5 << 5 << 9 << 5 << 5;
    QTest::newRow("apart") << 0 << 5 << 6 << 9 << 1 << 0;
    QTest::newRow("inside") << 0 << 10 << 3 << 4 << 3 << 4;
    QTest::newRow("overlap") << 2 << 8 << -1 << 4 << 2 << 4;
    QTest::newRow("reversed a") << 5 << 0 << 0 << 9 << 1 << 0;
    QTest::newRow("reversed b") << 0 << 9 << 5 << 0 << 1 << 0;
}

void TestNumTools::intersectRanges()
{
    QFETCH(int, a0);
    QFETCH(int, a1);
    QFETCH(int, b0);
    QFETCH(int, b1);
    QFETCH(int, lo);
    QFETCH(int, hi);
    int l = -7, h = -7;
    ::intersectRanges(a0, a1, b0, b1, &l, &h);
    QCOMPARE(l, lo);
    QCOMPARE(h, hi);
}

void TestNumTools::bytesMod()
{
    QCOMPARE(getBytesMod(std::vector<quint8>{}, 7u), 0u);
    QCOMPARE(getBytesMod(std::vector<quint8>{1, 0}, 7u), 256u % 7u);
    const std::vector<quint8> ones{0xFF, 0xFF, 0xFF, 0xFF};
    QCOMPARE(getBytesMod(ones, 1000u), 4294967295u % 1000u);
    QCOMPARE(getBytesMod(ones, 1u << 24), (1u << 24) - 1);
    // A long number: 10^20 = 0x56BC75E2D63100000, modulo 997.
    const std::vector<quint8> big{0x05, 0x6B, 0xC7, 0x5E, 0x2D, 0x63, 0x10, 0x00, 0x00};
    QCOMPARE(getBytesMod(big, 997u), 119u);
    QCOMPARE(getBytesMod(big.data(), int(big.size()), 0u), 0u);
}

void TestNumTools::realWrapping_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");

    QTest::newRow("wrapAngle(-pi)") << "wrapAngle" << -kPi << kPi;
    QTest::newRow("wrapAngle(pi)") << "wrapAngle" << kPi << kPi;
    QTest::newRow("wrapAngle(3pi/2)") << "wrapAngle" << 1.5 * kPi << -0.5 * kPi;
    QTest::newRow("wrapAngle(-5pi/2)") << "wrapAngle" << -2.5 * kPi << -0.5 * kPi;
    QTest::newRow("fmodPos(-1, 360)") << "fmodPos360" << -1.0 << 359.0;
    QTest::newRow("fmodPos(725, 360)") << "fmodPos360" << 725.0 << 5.0;
    QTest::newRow("floorToMultipleF(-2.5, 1)") << "floorToMultipleF1" << -2.5 << -3.0;
    QTest::newRow("floorToMultipleF(7.9, 1)") << "floorToMultipleF1" << 7.9 << 7.0;
    QTest::newRow("wrapIntoRangeF(30.5)") << "wrapIntoRangeF" << 30.5 << 6.5;
    QTest::newRow("wrapIntoRangeF(-0.5)") << "wrapIntoRangeF" << -0.5 << 11.5;
    QTest::newRow("wrapIntoRange(30)") << "wrapIntoRange" << 30.0 << 6.0;
    QTest::newRow("wrapIntoRange(-1)") << "wrapIntoRange" << -1.0 << 11.0;
    QTest::newRow("wrapIntoRange(5)") << "wrapIntoRange" << 5.0 << 5.0;
    QTest::newRow("wrapIntoRange(int min)") << "wrapIntoRange" << double(INT_MIN) << 4.0;
}

void TestNumTools::realWrapping()
{
    QFETCH(QString, op);
    QFETCH(double, x);
    QFETCH(double, expected);
    double result = kNaN;
    if (op == QLatin1String("wrapAngle"))
        result = wrapAngle(x);
    else if (op == QLatin1String("fmodPos360"))
        result = fmodPos(x, 360.0);
    else if (op == QLatin1String("floorToMultipleF1"))
        result = floorToMultipleF(x, 1.0);
    else if (op == QLatin1String("wrapIntoRangeF"))
        result = wrapIntoRangeF(x, 0.0, 12.0, 12.0);
    else if (op == QLatin1String("wrapIntoRange"))
        result = wrapIntoRange(int(x), 0, 11, 12);
    QVERIFY2(std::fabs(result - expected) < 1e-12,
             qPrintable(QStringLiteral("%1 != %2").arg(result, 0, 'g', 17).arg(expected)));
}

QTEST_GUILESS_MAIN(TestNumTools)

#include "tst_numtools.moc"

// CEffFilter against a direct weighted mean on random rows (long rows, both sides of
// c = 1, huge outliers), constant rows, the normalisation and the broken preconditions.
#include "analysis/CEffFilter.h"

#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

fatalcase::Cases fatalCases()
{
    return {
        {"vectorSize", [] { CEffFilter().init(1, 5, 1.1, false); }},
        {"filterSize", [] { CEffFilter().init(10, 0, 1.1, false); }},
        {"filterExp", [] { CEffFilter().init(10, 5, 0.0, false); }},
        {"filterSizeHuge", [] { CEffFilter().init(10, 1 << 30, 1.1, false); }},
        {"notInit",
         [] {
             std::vector<double> v(10, 1.0);
             CEffFilter().filter(v);
         }},
        {"tooShort",
         [] {
             CEffFilter f;
             f.init(10, 2, 1.1, false);
             std::vector<double> v(9, 1.0);
             f.filter(v);
         }},
    };
}

struct Reference
{
    std::vector<double> values;    // the exact weighted means
    std::vector<double> magnitude; // Σ|w·x| / norm: the scale of the rounding of a direct sum
};

// The weighted mean written out, in long double.
Reference directFilter(const std::vector<double>& x, int b, double c, bool excludeCentre)
{
    const int a = int(x.size());
    Reference ref;
    for (int j = 0; j < a; ++j) {
        long double sum = 0.0L;
        long double mag = 0.0L;
        long double norm = 0.0L;
        for (int k = std::max(0, j - b); k <= std::min(a - 1, j + b); ++k) {
            if (excludeCentre && k == j)
                continue;
            const long double w = std::pow(static_cast<long double>(c), 1 - std::abs(j - k));
            sum += w * x[size_t(k)];
            mag += w * std::abs(x[size_t(k)]);
            norm += w;
        }
        ref.values.push_back(double(sum / norm));
        ref.magnitude.push_back(double(mag / norm));
    }
    return ref;
}

// The two running sums carried in one direction from the first position to the last.
std::vector<double> plainRunningSums(const std::vector<double>& x, int b, double c)
{
    const int a = int(x.size());
    auto w = [&](int k) { return std::pow(c, 1 - std::abs(k)); };
    std::vector<double> out(static_cast<size_t>(a));
    double left = c * x[0];
    double right = 0.0;
    double lnorm = c;
    double rnorm = 0.0;
    for (int k = 1; k <= std::min(b, a - 1); ++k) {
        right += w(k) * x[size_t(k)];
        rnorm += w(k);
    }
    const double edge = w(b);
    for (int j = 0; j < a; ++j) {
        out[size_t(j)] = (left + right) / (lnorm + rnorm);
        if (j == a - 1)
            break;
        left = (left - (j >= b ? edge * x[size_t(j - b)] : 0.0)) / c + c * x[size_t(j + 1)];
        lnorm = (lnorm - (j >= b ? edge : 0.0)) / c + c;
        right = (right - x[size_t(j + 1)]) * c
                + (j + 1 + b <= a - 1 ? edge * x[size_t(j + 1 + b)] : 0.0);
        rnorm = (rnorm - 1.0) * c + (j + 1 + b <= a - 1 ? edge : 0.0);
    }
    return out;
}

std::vector<double> randomRow(int a, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> dist(0.0, 1.0);
    std::vector<double> x(static_cast<size_t>(a));
    for (double& v : x)
        v = dist(gen);
    return x;
}

double worstRelativeError(const std::vector<double>& got, const Reference& ref)
{
    double worst = 0.0;
    for (size_t j = 0; j < got.size(); ++j) {
        const double scale = std::max(ref.magnitude[j], 1e-300);
        worst = std::max(worst, std::abs(got[j] - ref.values[j]) / scale);
    }
    return worst;
}

} // namespace

class TestEffFilter : public QObject
{
    Q_OBJECT

private slots:
    void brokenPreconditions_data();
    void brokenPreconditions();
    void constantRowStaysConstant_data();
    void constantRowStaysConstant();
    void normCountsWeightsInside();
    void matchesDirectMean_data();
    void matchesDirectMean();
    void lengthAndTailKept();
    void repeatedCallsIndependent();
};

void TestEffFilter::brokenPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("a 1") << "vectorSize"
                         << "CEffFilter::init - Vector size must be >= 2";
    QTest::newRow("b 0") << "filterSize"
                         << "CEffFilter::init - Filter size must be >= 1";
    QTest::newRow("c 0") << "filterExp"
                         << "CEffFilter::init - Filter exp must be > 0.0";
    QTest::newRow("b beyond the int range") << "filterSizeHuge"
                                            << "CEffFilter::init - Filter size too large";
    QTest::newRow("not init") << "notInit"
                              << "CEffFilter::filter - Not init";
    QTest::newRow("short row") << "tooShort"
                               << "CEffFilter::filter - Vector too short";
}

void TestEffFilter::brokenPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(name, message, &why), qPrintable(why));
}

void TestEffFilter::constantRowStaysConstant_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<bool>("excludeCentre");
    QTest::newRow("recogniser 70/20/1.1") << 70 << 20 << 1.1 << false;
    QTest::newRow("recogniser, centre excluded") << 70 << 20 << 1.1 << true;
    QTest::newRow("b beyond the row") << 5 << 20 << 1.1 << false;
    QTest::newRow("a 2, b 1") << 2 << 1 << 3.0 << true;
    QTest::newRow("c below 1") << 300 << 7 << 0.6 << false;
    QTest::newRow("c 1") << 5000 << 30 << 1.0 << true;
    QTest::newRow("long row, c 1.1") << 5000 << 20 << 1.1 << false;
}

void TestEffFilter::constantRowStaysConstant()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, c);
    QFETCH(bool, excludeCentre);
    CEffFilter f;
    f.init(a, b, c, excludeCentre);
    std::vector<double> v(static_cast<size_t>(a), -2.5);
    f.filter(v);
    for (int j = 0; j < a; ++j)
        QVERIFY2(
            std::abs(v[size_t(j)] + 2.5) < 1e-12,
            qPrintable(QStringLiteral("position %1: %2").arg(j).arg(v[size_t(j)], 0, 'g', 17)));
}

void TestEffFilter::normCountsWeightsInside()
{
    // b >= a: the kernel reaches over the whole row everywhere, but only weights inside
    // the row count.
    const int a = 6;
    const double c = 1.5;
    CEffFilter f;
    f.init(a, 10, c, false);
    for (int j = 0; j < a; ++j) {
        double expected = 0.0;
        for (int k = 0; k < a; ++k)
            expected += std::pow(c, 1 - std::abs(j - k));
        QVERIFY(std::abs(f.getNorm(j) - expected) < 1e-12);
    }
    // Without the centre: norm at the first position of a row of two is w(1) = 1.
    f.init(2, 3, c, true);
    QVERIFY(std::abs(f.getNorm(0) - 1.0) < 1e-15);
    QVERIFY(std::abs(f.getNorm(1) - 1.0) < 1e-15);
    // And the kernel: the neighbours weigh 1, the centre c.
    std::vector<double> v{0.0, 0.0, 1.0, 0.0, 0.0};
    f.init(5, 2, 2.0, false);
    f.filter(v);
    const double norm2 = 0.5 + 1.0 + 2.0 + 1.0 + 0.5;
    QVERIFY(std::abs(v[2] - 2.0 / norm2) < 1e-15);
    QVERIFY(std::abs(v[1] - 1.0 / (0.5 + 1.0 + 2.0 + 1.0)) < 1e-15);
    QVERIFY(std::abs(v[0] - 0.5 / (2.0 + 1.0 + 0.5)) < 1e-15);
}

void TestEffFilter::matchesDirectMean_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<bool>("excludeCentre");
    QTest::addColumn<double>("outlier");      // put at position a/4 when not 0
    QTest::addColumn<bool>("plainFormFails"); // the one-direction running sums break here

    QTest::newRow("recogniser row") << 70 << 20 << 1.1 << false << 0.0 << false;
    QTest::newRow("recogniser row, centre excluded") << 70 << 20 << 1.1 << true << 0.0 << false;
    QTest::newRow("long row, c 1.1") << 4000 << 20 << 1.1 << false << 0.0 << true;
    QTest::newRow("long row, c 2") << 2000 << 5 << 2.0 << true << 0.0 << true;
    QTest::newRow("long row, c 0.9") << 4000 << 20 << 0.9 << false << 0.0 << true;
    QTest::newRow("long row, c 0.3") << 1000 << 4 << 0.3 << true << 0.0 << true;
    QTest::newRow("long row, c 1") << 20000 << 50 << 1.0 << false << 0.0 << false;
    QTest::newRow("c just above 1") << 8000 << 300 << 1.0001 << false << 0.0 << false;
    QTest::newRow("b 1") << 3000 << 1 << 1.7 << false << 0.0 << false;
    QTest::newRow("b beyond the row") << 50 << 80 << 1.2 << false << 0.0 << false;
    QTest::newRow("outlier, c 1") << 3000 << 20 << 1.0 << false << 1e15 << true;
    QTest::newRow("outlier, c 1.05") << 3000 << 20 << 1.05 << true << -1e15 << true;
    QTest::newRow("outlier, c 0.95") << 3000 << 20 << 0.95 << false << 1e15 << true;
}

void TestEffFilter::matchesDirectMean()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, c);
    QFETCH(bool, excludeCentre);
    QFETCH(double, outlier);
    QFETCH(bool, plainFormFails);

    std::vector<double> x = randomRow(a, unsigned(a + b));
    if (outlier != 0.0)
        x[size_t(a / 4)] = outlier;
    const Reference ref = directFilter(x, b, c, excludeCentre);

    CEffFilter f;
    f.init(a, b, c, excludeCentre);
    std::vector<double> v = x;
    f.filter(v);
    const double err = worstRelativeError(v, ref);
    QVERIFY2(err < 1e-12, qPrintable(QStringLiteral("relative error %1").arg(err)));

    // The plain running sums (both carried from the first position on) are the fast form
    // this filter must not fall into on such rows.
    if (plainFormFails && !excludeCentre) {
        const double plainErr = worstRelativeError(plainRunningSums(x, b, c), ref);
        QVERIFY2(plainErr > 1e-6, qPrintable(QStringLiteral("plain form error %1").arg(plainErr)));
    }
}

void TestEffFilter::lengthAndTailKept()
{
    CEffFilter f;
    f.init(4, 2, 1.1, false);
    std::vector<double> v{1.0, 5.0, -3.0, 2.0, 99.0, -99.0};
    f.filter(v);
    QCOMPARE(int(v.size()), 6);
    QCOMPARE(v[4], 99.0);
    QCOMPARE(v[5], -99.0);
    QVERIFY(f.isInitialised());
    QCOMPARE(f.getVectorSize(), 4);
}

void TestEffFilter::repeatedCallsIndependent()
{
    // One object filtering row after row (as the recogniser does) gives each row exactly
    // what a fresh object gives: nothing of an earlier row carries over.
    for (bool excludeCentre : {false, true}) {
        CEffFilter reused;
        reused.init(70, 20, 1.1, excludeCentre);
        for (unsigned seed = 1; seed <= 6; ++seed) {
            std::vector<double> row = randomRow(seed % 2 ? 70 : 75, seed);
            if (seed == 3)
                row[10] = 1e15;
            std::vector<double> expected = row;
            CEffFilter fresh;
            fresh.init(70, 20, 1.1, excludeCentre);
            fresh.filter(expected);
            reused.filter(row);
            QCOMPARE(row, expected);
        }
    }
}

FATAL_CASE_TEST_MAIN(TestEffFilter, QCoreApplication, fatalCases())

#include "tst_efffilter.moc"

#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <QCoreApplication>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool s_readyAtMain = false;
bool s_filledAtMain = false;

const double kPi = 3.141592653589793;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

QByteArray exactText(double got, double want)
{
    return QByteArray::number(got, 'g', 17) + " != " + QByteArray::number(want, 'g', 17);
}

#define VERIFY_EXACT(got, want) QVERIFY2((got) == (want), exactText((got), (want)).constData())

} // namespace

class TestQuantTables : public QObject
{
    Q_OBJECT

private slots:
    void tablesExistBeforeMain();

    void constantsHitMiddleAndEnds_data();
    void constantsHitMiddleAndEnds();
    void constantSteps();

    void tellingRows_data();
    void tellingRows();
    void unitRowIsLinear();

    void amplCode_data();
    void amplCode();
    void phaseCode_data();
    void phaseCode();
    void frqDevCode_data();
    void frqDevCode();

    void codesRoundTrip();
    void phaseArithmeticTables();
    void unitAndAmplOperationTables();

    void secondInitChangesNothing();
};

void TestQuantTables::tablesExistBeforeMain()
{
    // Nothing in this program calls initQuantTables before main; the tables were
    // nevertheless complete when main started.
    QVERIFY(s_readyAtMain);
    QVERIFY(s_filledAtMain);
}

void TestQuantTables::constantsHitMiddleAndEnds_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("middle");

    for (int j = 0; j < 4; ++j)
        QTest::addRow("16-bit range %d", j)
            << g_quantMin16[j] << g_quantMax16[j] << g_quantStep16[j] << 65534 << 0.0;
    QTest::newRow("8-bit range 0")
        << g_quantMin8[0] << g_quantMax8[0] << g_quantStep8[0] << 254 << 0.5;
    QTest::newRow("8-bit range 1")
        << g_quantMin8[1] << g_quantMax8[1] << g_quantStep8[1] << 254 << 0.0;
}

void TestQuantTables::constantsHitMiddleAndEnds()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(int, steps);
    QFETCH(double, middle);
    VERIFY_EXACT(min + (steps / 2) * step, middle);
    VERIFY_EXACT(min + steps * step, max);
}

void TestQuantTables::constantSteps()
{
    VERIFY_EXACT(g_quantStep8[1], 0.024736950028266088);
    VERIFY_EXACT(g_quantStep16[1], 0.0018311105685598315);
    VERIFY_EXACT(g_quantStep16[0], 3.051850947599719e-05);
    VERIFY_EXACT(g_quantStep16[2], 9.587672516830327e-05);
    VERIFY_EXACT(g_quantStep16[3], 0.004577776421399579);
    VERIFY_EXACT(g_quantStep8[0], 0.003937007874015748);
    VERIFY_EXACT(g_quantScale8[1], 40.42535554534142);
    VERIFY_EXACT(g_quantScale8[0], 254.0);
    VERIFY_EXACT(g_quantScale16[1], 65534.0 / 120.0);
    VERIFY_EXACT(g_quantMin16[2], -kPi);
    VERIFY_EXACT(g_quantMin8[1], -kPi);
    QVERIFY(g_quantWrap16[2] && g_quantWrap8[1]);
    QVERIFY(!g_quantWrap16[0] && !g_quantWrap16[1] && !g_quantWrap16[3] && !g_quantWrap8[0]);
}

void TestQuantTables::tellingRows_data()
{
    QTest::addColumn<quintptr>("row");
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("value");

    struct Row
    {
        const char* name;
        const double* row;
        int entry;
        double value;
    };
    const Row rows[] = {
        {"frqDev 0", g_quantValue16[1], 0, -60.0},
        {"frqDev 1", g_quantValue16[1], 1, -59.99816888943144},
        {"frqDev 32767", g_quantValue16[1], 32767, 0.0},
        {"frqDev 65533", g_quantValue16[1], 65533, 59.99816888943144},
        {"frqDev 65534", g_quantValue16[1], 65534, 60.0},
        {"frqDev 65535", g_quantValue16[1], 65535, 60.0},
        {"phase16 0 wraps", g_quantValue16[2], 0, kPi},
        {"phase16 1", g_quantValue16[2], 1, -3.1414967768646247},
        {"phase16 32767", g_quantValue16[2], 32767, 0.0},
        {"phase16 65534", g_quantValue16[2], 65534, kPi},
        {"unit16 32767", g_quantValue16[0], 32767, 0.0},
        {"range3 32767", g_quantValue16[3], 32767, 0.0},
        {"range3 65535", g_quantValue16[3], 65535, 150.0},
        {"unit8 127", g_quantValue8[0], 127, 0.5},
        {"unit8 254", g_quantValue8[0], 254, 1.0},
        {"unit8 255", g_quantValue8[0], 255, 1.0},
        {"phase8 0 wraps", g_quantValue8[1], 0, kPi},
        {"phase8 1", g_quantValue8[1], 1, -3.116855703561527},
        {"phase8 127", g_quantValue8[1], 127, 0.0},
        {"phase8 253", g_quantValue8[1], 253, 3.1168557035615274},
        {"phase8 254", g_quantValue8[1], 254, kPi},
        {"phase8 255", g_quantValue8[1], 255, kPi},
        {"ampl 0", g_amplValues, 0, -1.0},
        {"ampl 127", g_amplValues, 127, 0.0},
        {"ampl 128", g_amplValues, 128, 4.881899527578583e-07},
        {"ampl 190", g_amplValues, 190, 0.12207043311724419},
        {"ampl 254", g_amplValues, 254, 1.0},
        {"ampl 255", g_amplValues, 255, 1.0},
        {"threshold 0", g_amplThresholds, 0, -0.9882354154472088},
        {"threshold 126", g_amplThresholds, 126, -6.102374409473229e-08},
        {"threshold 127", g_amplThresholds, 127, 6.102374409473229e-08},
        {"threshold 253", g_amplThresholds, 253, 0.9882354154472088},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << quintptr(r.row) << r.entry << r.value;
}

void TestQuantTables::tellingRows()
{
    QFETCH(quintptr, row);
    QFETCH(int, entry);
    QFETCH(double, value);
    VERIFY_EXACT(reinterpret_cast<const double*>(row)[entry], value);
}

void TestQuantTables::unitRowIsLinear()
{
    for (int c = 0; c < 254; ++c)
        QVERIFY2(std::fabs(g_quantValue8[0][c] - c / 254.0) < 1e-15, QByteArray::number(c));
    for (int j = 0; j < 4; ++j)
        VERIFY_EXACT(g_quantValue16[j][32767], 0.0);
    for (int k = 1; k < 254; ++k)
        QVERIFY(g_amplThresholds[k - 1] < g_amplThresholds[k]);
}

void TestQuantTables::amplCode_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("code");
    QTest::newRow("zero") << 0.0 << 127;
    QTest::newRow("negative zero") << -0.0 << 127;
    QTest::newRow("1e-7") << 1e-7 << 128;
    QTest::newRow("0.1") << 0.1 << 186;
    QTest::newRow("0.5") << 0.5 << 228;
    QTest::newRow("1.0") << 1.0 << 254;
    QTest::newRow("2.0") << 2.0 << 254;
    QTest::newRow("-1.0") << -1.0 << 0;
    QTest::newRow("-2.0") << -2.0 << 0;
    QTest::newRow("on threshold 127 takes the higher code") << g_amplThresholds[127] << 128;
    QTest::newRow("just below threshold 127") << std::nextafter(g_amplThresholds[127], 0.0) << 127;
    QTest::newRow("below first threshold") << std::nextafter(-0.9882354154472088, -1.0) << 0;
    QTest::newRow("on first threshold") << -0.9882354154472088 << 1;
    QTest::newRow("on last threshold") << 0.9882354154472088 << 254;
    QTest::newRow("+inf") << kInf << 254;
    QTest::newRow("-inf") << -kInf << 0;
    QTest::newRow("NaN is silence") << kNaN << 127;
}

void TestQuantTables::amplCode()
{
    QFETCH(double, x);
    QFETCH(int, code);
    QCOMPARE(int(getAmplCode(x)), code);
}

void TestQuantTables::phaseCode_data()
{
    QTest::addColumn<double>("phase");
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0.0 << 127;
    QTest::newRow("-pi") << -kPi << 0;
    QTest::newRow("pi wraps to 0") << kPi << 0;
    QTest::newRow("pi - 0.001") << kPi - 0.001 << 254;
    QTest::newRow("3 pi wraps") << 3 * kPi << 0;
    QTest::newRow("2 pi is 0") << 2 * kPi << 127;
    QTest::newRow("-2 pi is 0") << -2 * kPi << 127;
    QTest::newRow("one step") << g_quantStep8[1] << 128;
    QTest::newRow("huge angle stays in range") << 1e300 << -1;
    QTest::newRow("NaN") << kNaN << 127;
    QTest::newRow("+inf") << kInf << 127;
    QTest::newRow("-inf") << -kInf << 127;
}

void TestQuantTables::phaseCode()
{
    QFETCH(double, phase);
    QFETCH(int, code);
    const int got = getPhaseCode(phase);
    if (code < 0)
        QVERIFY(got >= 0 && got <= 254);
    else
        QCOMPARE(got, code);
}

void TestQuantTables::frqDevCode_data()
{
    QTest::addColumn<double>("dev");
    QTest::addColumn<int>("code");
    QTest::newRow("0 Hz") << 0.0 << 32767;
    QTest::newRow("-60") << -60.0 << 0;
    QTest::newRow("below -60") << -1000.0 << 0;
    QTest::newRow("60") << 60.0 << 65534;
    QTest::newRow("above 60") << 75.5 << 65534;
    QTest::newRow("one step") << g_quantStep16[1] << 32768;
    QTest::newRow("half a step rounds up") << 0.5 * g_quantStep16[1] << 32768;
    QTest::newRow("-inf") << -kInf << 0;
    QTest::newRow("+inf") << kInf << 65534;
    QTest::newRow("NaN is 0 Hz") << kNaN << 32767;
}

void TestQuantTables::frqDevCode()
{
    QFETCH(double, dev);
    QFETCH(int, code);
    QCOMPARE(int(getFrqDevCode(dev)), code);
}

void TestQuantTables::codesRoundTrip()
{
    for (int c = 0; c <= 254; ++c) {
        QCOMPARE(int(getAmplCode(g_amplValues[c])), c);
        // Code 0 decodes as pi, which codes back as 0; every other code is its own.
        QCOMPARE(int(getPhaseCode(g_quantValue8[1][c])), c == 254 ? 0 : c);
    }
    for (int c = 0; c <= 65534; ++c)
        QCOMPARE(int(getFrqDevCode(g_quantValue16[1][c])), c);
}

void TestQuantTables::phaseArithmeticTables()
{
    QCOMPARE(int(g_quantValue8[1][g_phaseSum8[254][254]] == 0.0), 1);
    QCOMPARE(int(g_phaseSum8[254][254]), 127);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(int(g_phaseDiff8[i][i]), 127);
    // Adding a phase offset and taking it away again gives the phase back.
    for (int a = 1; a < 254; ++a)
        for (int off = 0; off < 255; off += 17)
            QCOMPARE(int(g_phaseSum8[g_phaseDiff8[a][off]][off]), a);
    QCOMPARE(int(g_phaseAbs8[0]), 0); // |pi| = pi, code 0
    QCOMPARE(int(g_phaseAbs8[1]), 253);
    QCOMPARE(int(g_phaseAbs8[127]), 127);
    // The mean is arithmetic: -pi + step and pi - step average to 0.
    QCOMPARE(int(g_phaseMean8[1][253]), 127);
}

void TestQuantTables::unitAndAmplOperationTables()
{
    for (int i = 0; i < 254; ++i)
        QCOMPARE(int(g_quantAbs8[i]), i);
    QCOMPARE(int(g_quantAbs8[254]), 254);
    QCOMPARE(int(g_quantAbs8[255]), 254);
    QCOMPARE(int(g_quantSum8[100][100]), 200);
    QCOMPARE(int(g_quantSum8[200][200]), 254);
    QCOMPARE(int(g_quantDiff8[10][20]), 0);
    QCOMPARE(int(g_quantMean8[0][254]), 127);

    QCOMPARE(int(g_amplAbs[0]), 254);
    QCOMPARE(int(g_amplAbs[100]), 154);
    QCOMPARE(int(g_amplAbs[200]), 200);
    QCOMPARE(int(g_amplOps[0][254][254]), 254);
    QCOMPARE(int(g_amplOps[0][0][0]), 0);
    QCOMPARE(int(g_amplOps[1][0][254]), 0);
    QCOMPARE(int(g_amplOps[1][190][190]), 127);
    QCOMPARE(int(g_amplOps[2][254][0]), 127);
    QCOMPARE(int(g_amplOps[0][190][64]), 127);
    QCOMPARE(int(g_amplOps[2][254][254]), 254);
}

void TestQuantTables::secondInitChangesNothing()
{
    const std::vector<double> values(&g_quantValue16[0][0], &g_quantValue16[0][0] + 4 * 65536);
    const std::vector<quint8> ops(&g_amplOps[0][0][0], &g_amplOps[0][0][0] + 3 * 65536);
    const double before = elapsedSeconds();

    seedRandom(4711);
    std::vector<int> drawsPlain;
    for (int i = 0; i < 8; ++i)
        drawsPlain.push_back(getRandom15());
    seedRandom(4711);
    initQuantTables();
    std::vector<int> drawsAfterInit;
    for (int i = 0; i < 8; ++i)
        drawsAfterInit.push_back(getRandom15());

    QVERIFY(drawsPlain == drawsAfterInit); // not seeded again
    QVERIFY(elapsedSeconds() >= before);   // clock not restarted
    QVERIFY(std::memcmp(values.data(), &g_quantValue16[0][0], values.size() * sizeof(double)) == 0);
    QVERIFY(std::memcmp(ops.data(), &g_amplOps[0][0][0], ops.size()) == 0);
}

int main(int argc, char** argv)
{
    // Recorded before anything else runs in main.
    s_readyAtMain = quantTablesReady();
    s_filledAtMain = g_amplValues[254] == 1.0 && g_quantValue8[1][0] == 3.141592653589793
                     && g_amplThresholds[253] > 0.98 && g_phaseDiff8[5][5] == 127;
    QCoreApplication app(argc, argv);
    TestQuantTables test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quanttables.moc"

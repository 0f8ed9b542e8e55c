#include "analysis/wavefunctions.h"

#include <QtTest>

namespace {
constexpr double kPi = 3.141592653589793;
using WaveFn = double (*)(double);
} // namespace

Q_DECLARE_METATYPE(WaveFn)

class TestWaveFunctions : public QObject
{
    Q_OBJECT
private slots:
    void waveforms_data()
    {
        QTest::addColumn<WaveFn>("wave");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::newRow("sin") << WaveFn(waveSin) << kPi / 2 << 1.0;
        QTest::newRow("square at pi") << WaveFn(waveSquare) << kPi << 1.0;
        QTest::newRow("square after pi") << WaveFn(waveSquare) << kPi + 1e-9 << -1.0;
        QTest::newRow("square wraps") << WaveFn(waveSquare) << -0.1 << -1.0;
        QTest::newRow("sawUp 0") << WaveFn(waveSawUp) << 0.0 << 0.0;
        QTest::newRow("sawUp pi/2") << WaveFn(waveSawUp) << kPi / 2 << 0.5;
        QTest::newRow("sawUp pi") << WaveFn(waveSawUp) << kPi << -1.0;
        QTest::newRow("sawUp 3pi/2") << WaveFn(waveSawUp) << 3 * kPi / 2 << -0.5;
        QTest::newRow("sawDown 0") << WaveFn(waveSawDown) << 0.0 << 1.0;
        QTest::newRow("sawDown pi") << WaveFn(waveSawDown) << kPi << 0.0;
        QTest::newRow("half") << WaveFn(getHalf) << -3.0 << -1.5;
    }
    void waveforms()
    {
        QFETCH(WaveFn, wave);
        QFETCH(double, x);
        QFETCH(double, value);
        QVERIFY2(std::fabs(wave(x) - value) < 1e-12, qPrintable(QString::number(wave(x))));
    }

    void pitchClassNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pitchClass");
        const struct
        {
            const char* name;
            int pitchClass;
        } rows[] = {{"C", 0},   {"H#", 0},  {"b#", 0},  {"Db", 1}, {"eb", 3},
                    {"Eb", 3},  {"Fb", 4},  {"E#", 5},  {"gb", 6}, {"Ab", 8},
                    {"a#", 10}, {"Hb", 10}, {"bb", 10}, {"H", 11}, {"b", 11},
                    {"Cb", 11}, {"es", -1}, {" C", -1}, {"", -1},  {"C##", -1}};
        for (const auto& r : rows)
            QTest::newRow(r.name[0] ? r.name : "empty")
                << QString::fromLatin1(r.name) << r.pitchClass;
    }
    void pitchClassNames()
    {
        QFETCH(QString, name);
        QTEST(getPitchClassFromName(name), "pitchClass");
    }
};

QTEST_GUILESS_MAIN(TestWaveFunctions)
#include "tst_wavefunctions.moc"

#include "analysis/CWaveEqualizer.h"
#include "foundation/numtools.h"
#include "support/fatalcase.h"
#include "support/serbytes.h"
#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using Ints = std::vector<int>;
using Doubles = std::vector<double>;

// The stored form, written by hand.
QByteArray storedForm(int pitchMin, int pitchMax, double minGain, int mode, const Ints& pitches,
                      const Doubles& gains)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
    ds << qint32(1) << qint32(pitchMin) << qint32(pitchMax) << minGain << qint32(mode);
    ds << qint32(pitches.size());
    for (int p : pitches)
        ds << qint32(p);
    ds << qint32(gains.size());
    for (double g : gains)
        ds << g;
    return bytes;
}

// One sample of bins at 0, 110, 220, 440 and 880 Hz, each of amplitude 0.5.
void setupPitchSpectrum(CWaveSpectrum& spec)
{
    setupSpectrum(spec, 2, {0.0, 110.0, 220.0, 440.0, 880.0});
    for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 5; ++k)
            setBin(spec.getSample(n), k, 0.5);
}

FatalCases fatalCases()
{
    return {
        {"area", [] { CWaveEqualizer().setPitchArea(60, 60); }},
        {"mode", [] { CWaveEqualizer().setInterpolMode(2); }},
        {"noSpectrum", [] { CWaveEqualizer().filterSpec(nullptr, 0, 0, 440.0); }},
        {"sampleArea",
         [] {
             CWaveSpectrum spec;
             setupPitchSpectrum(spec);
             CWaveEqualizer().filterSpec(&spec, 0, 2, 440.0);
         }},
        {"stdFrq",
         [] {
             CWaveSpectrum spec;
             setupPitchSpectrum(spec);
             CWaveEqualizer().filterSpec(&spec, 0, 1, 0.0);
         }},
    };
}

} // namespace

class TestWaveEqualizer : public QObject
{
    Q_OBJECT
private slots:
    void knotEditing()
    {
        CWaveEqualizer eq;
        Ints pitches;
        Doubles gains;
        eq.getKnots(pitches, gains);
        QCOMPARE(pitches, Ints({12, 144}));
        QCOMPARE(gains, Doubles({0.0, 0.0}));
        QVERIFY(eq.setKnotGain(12, -1.0));
        QVERIFY(eq.setKnotGain(144, 2.0));
        QVERIFY(!eq.setKnotGain(11, 5.0));
        QVERIFY(!eq.setKnotGain(145, 5.0));
        QVERIFY(eq.setKnotGain(60, 6.0));
        QVERIFY(eq.setKnotGain(30, 3.0));
        eq.getKnots(pitches, gains);
        QCOMPARE(pitches, Ints({12, 30, 60, 144}));
        QCOMPARE(gains, Doubles({-1.0, 3.0, 6.0, 2.0}));
        QVERIFY(eq.hasKnot(30));
        double g = 99.0;
        QVERIFY(!eq.getKnotGain(31, g));
        QCOMPARE(g, 99.0);
        QVERIFY(eq.getKnotGain(60, g));
        QCOMPARE(g, 6.0);
        QVERIFY(!eq.removeKnot(12));
        QVERIFY(!eq.removeKnot(144));
        QVERIFY(!eq.removeKnot(31));
        QVERIFY(eq.removeKnot(30));
        QVERIFY(!eq.hasKnot(30));
        // the interpolation follows every change
        eq.setInterpolMode(0);
        QCOMPARE(eq.getGain(36.0), -1.0 + 7.0 * 24.0 / 48.0);
        QVERIFY(eq.removeKnot(60));
        QCOMPARE(eq.getGain(78.0), 0.5);

        CWaveEqualizer copy(eq);
        int lo = 0, hi = 0;
        copy.getPitchArea(lo, hi);
        QCOMPARE(lo, 12);
        QCOMPARE(copy.getGain(78.0), 0.5);
        eq.setPitchArea(40, 50);
        eq.getKnots(pitches, gains);
        QCOMPARE(pitches, Ints({40, 50}));
        QCOMPARE(gains, Doubles({0.0, 0.0}));
    }

    void gainAtTheEnds()
    {
        // Knots inside the area: the ends give the first and the last knot gain.
        CWaveEqualizer eq;
        QVERIFY(serbytes::load(storedForm(12, 144, -29.99, 0, {40, 80}, {-6.0, 3.0}), eq));
        QCOMPARE(eq.getGain(12.0), -6.0);
        QCOMPARE(eq.getGain(-5.0), -6.0);
        QCOMPARE(eq.getGain(144.0), 3.0);
        QCOMPARE(eq.getGain(60.0), -1.5);
    }

    void filterSpectrum_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("dev1");
        QTest::addColumn<Doubles>("factors"); // per bin: 0, 30, 220, 440, 880 Hz
        QTest::newRow("flat") << storedForm(12, 144, -29.99, 1, {12, 144}, {0.0, 0.0}) << 0.0
                              << Doubles(5, 1.0);
        QTest::newRow("floor above 0 dB")
            << storedForm(12, 144, 0.5, 1, {12, 144}, {0.0, 0.0}) << 0.0 << Doubles(5, 0.0);
        // Area 50..70 from -10 to +10 dB: bin 0 and 30 Hz (pitch 23) take the factor of 50,
        // 220 Hz (57) -3 dB, 440 Hz (69) 9 dB and 880 Hz (81) that of 70.
        const QByteArray ramp = storedForm(50, 70, -29.99, 0, {50, 70}, {-10.0, 10.0});
        const Doubles rampFactors{0.1, 0.1, fromDB(-3.0), fromDB(9.0), 10.0};
        QTest::newRow("outside the area") << ramp << 0.0 << rampFactors;
        // 30 - 60 Hz: a real frequency below 0 Hz has no pitch and takes the lowest factor.
        QTest::newRow("negative real frequency") << ramp << -60.0 << rampFactors;
    }
    void filterSpectrum()
    {
        QFETCH(QByteArray, stored);
        QFETCH(double, dev1);
        QFETCH(Doubles, factors);
        CWaveEqualizer eq;
        QVERIFY(serbytes::load(stored, eq));
        CWaveSpectrum spec;
        setupPitchSpectrum(spec);
        spec.setFrqs({0.0, 30.0, 220.0, 440.0, 880.0});
        for (int n = 0; n < 2; ++n)
            spec.getSample(n).m_bins[1].m_frqDev = getFrqDevCode(dev1);
        eq.filterSpec(&spec, 0, 0, 440.0);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(spec.getSample(0).m_bins[size_t(k)].m_ampl,
                     getAmplCode(factors[size_t(k)] * coded(0.5)));
            QCOMPARE(spec.getSample(1).m_bins[size_t(k)].m_ampl, getAmplCode(0.5));
        }
    }

    void storedFormRoundTrip()
    {
        CWaveEqualizer eq;
        eq.setPitchArea(40, 90);
        eq.setMinGain(-12.5);
        eq.setInterpolMode(0);
        eq.setKnotGain(60, 4.0);
        const QByteArray bytes = serbytes::store(eq);
        QCOMPARE(bytes, storedForm(40, 90, -12.5, 0, {40, 60, 90}, {0.0, 4.0, 0.0}));

        CWaveEqualizer back;
        QCOMPARE(back.getGain(60.0), 0.0); // prepared for the old knots
        QVERIFY(serbytes::load(bytes, back));
        QCOMPARE(serbytes::store(back), bytes);
        QCOMPARE(back.getGain(60.0), 4.0); // loading cleared the preparation
    }

    // Stored knots that do not form a curve load as the flat curve over the (valid) area.
    void damagedStoredForms_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("pitchMin");
        QTest::addColumn<int>("pitchMax");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Ints>("pitches");
        QTest::addColumn<Doubles>("gains");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("unequal lengths") << storedForm(20, 100, -30.0, 0, {20, 60, 100}, {1.0, 2.0})
                                         << 20 << 100 << 0 << Ints{20, 100} << Doubles{0.0, 0.0};
        QTest::newRow("unsorted") << storedForm(20, 100, -30.0, 1, {20, 80, 60, 100}, {1, 2, 3, 4})
                                  << 20 << 100 << 1 << Ints{20, 100} << Doubles{0.0, 0.0};
        QTest::newRow("repeated") << storedForm(20, 100, -30.0, 1, {20, 20}, {1, 2}) << 20 << 100
                                  << 1 << Ints{20, 100} << Doubles{0.0, 0.0};
        QTest::newRow("none") << storedForm(20, 100, -30.0, 1, {}, {}) << 20 << 100 << 1
                              << Ints{20, 100} << Doubles{0.0, 0.0};
        QTest::newRow("NaN gain") << storedForm(20, 100, -30.0, 1, {20, 100}, {nan, 1.0}) << 20
                                  << 100 << 1 << Ints{20, 100} << Doubles{0.0, 0.0};
        QTest::newRow("empty area") << storedForm(70, 70, -30.0, 1, {70}, {1.0}) << 12 << 144 << 1
                                    << Ints{12, 144} << Doubles{0.0, 0.0};
        QTest::newRow("unknown mode") << storedForm(20, 100, -30.0, 7, {20, 100}, {1.0, 2.0}) << 20
                                      << 100 << 1 << Ints{20, 100} << Doubles{1.0, 2.0};
        QTest::newRow("one knot kept") << storedForm(20, 100, -30.0, 0, {50}, {3.0}) << 20 << 100
                                       << 0 << Ints{50} << Doubles{3.0};
    }
    void damagedStoredForms()
    {
        QFETCH(QByteArray, stored);
        CWaveEqualizer eq;
        QVERIFY(serbytes::load(stored, eq));
        int lo = 0, hi = 0;
        eq.getPitchArea(lo, hi);
        QTEST(lo, "pitchMin");
        QTEST(hi, "pitchMax");
        QTEST(eq.getInterpolMode(), "mode");
        Ints pitches;
        Doubles gains;
        eq.getKnots(pitches, gains);
        QTEST(pitches, "pitches");
        QTEST(gains, "gains");
        QVERIFY(std::isfinite(eq.getGain(55.5)));
    }

    void truncatedStoredForm()
    {
        CWaveEqualizer eq;
        QVERIFY(!serbytes::load(storedForm(20, 100, -30.0, 0, {20, 100}, {1.0, 2.0}).left(30), eq));
        Ints pitches;
        Doubles gains;
        eq.getKnots(pitches, gains);
        QCOMPARE(pitches.size(), gains.size());
        QVERIFY(!pitches.empty());
    }

    void pitchClassLayout_data()
    {
        QTest::addColumn<int>("lowest");
        QTest::addColumn<Ints>("pitches");
        QTest::addColumn<Ints>("result");
        QTest::newRow("ascending") << 60 << Ints{7, 0, 4} << Ints{67, 72, 76};
        QTest::newRow("equal stays") << 60 << Ints{0, 0, 4} << Ints{60, 60, 64};
        QTest::newRow("next octave") << 61 << Ints{0} << Ints{72};
        QTest::newRow("negative classes") << -5 << Ints{-1, 2} << Ints{-1, 2};
        QTest::newRow("empty") << 60 << Ints{} << Ints{};
    }
    void pitchClassLayout()
    {
        QFETCH(int, lowest);
        QFETCH(Ints, pitches);
        layoutPitchClasses(lowest, pitches);
        QTEST(pitches, "result");
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("area") << "area"
                              << "CWaveEqualizer::setPitchArea - Invalid pitch area";
        QTest::newRow("mode") << "mode"
                              << "CWaveEqualizer::setInterpolMode - Invalid mode";
        QTest::newRow("spectrum") << "noSpectrum"
                                  << "CWaveEqualizer::filterSpec - No spectrum specified";
        QTest::newRow("samples") << "sampleArea"
                                 << "CWaveEqualizer::filterSpec - Invalid sample area";
        QTest::newRow("stdFrq") << "stdFrq"
                                << "CWaveEqualizer::filterSpec - Invalid std-pitch-frq";
    }
    void preconditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(name, message);
    }
};

FATAL_CASE_TEST_MAIN(TestWaveEqualizer, QCoreApplication, fatalCases())
#include "tst_waveequalizer.moc"

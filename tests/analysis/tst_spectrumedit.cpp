#include "analysis/CFilterMask.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using Doubles = std::vector<double>;

// 5 samples of an FFT spectrum of 9 bins, 25 Hz apart.
void setupSmall(CWaveSpectrum& spec, int samples = 5)
{
    setupFFTSpectrum(spec, samples, 9, 400);
}

// One bin's amplitudes over the samples.
Doubles binOverTime(const CWaveSpectrum& spec, int bin)
{
    Doubles v;
    for (int n = 0; n < spec.getSampleCount(); ++n)
        v.push_back(amplAt(spec, n, bin));
    return v;
}

Doubles codedAll(const Doubles& v)
{
    Doubles r;
    for (double x : v)
        r.push_back(coded(x));
    return r;
}

FatalCases fatalCases()
{
    return {
        {"maskMode",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             CSpecSample out;
             spec.getFilterMaskSample(0, 4, 0, CFilterMask(), 3, nullptr, out);
         }},
        {"maskWeights",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             CSpecSample out;
             const Doubles w(3, 1.0);
             spec.getFilterMaskSample(0, 4, 0, CFilterMask(), 0, &w, out);
         }},
        {"tabSizes",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             CSpecSample out;
             spec.buildFrqTabSample({100.0}, {}, out);
         }},
        {"difSizes",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             CSpecSample out;
             spec.getMonoDifSample(spec.getSample(0), CSpecSample(), out);
         }},
        {"stdFrqSizes",
         [] {
             CWaveSpectrum spec, other;
             setupSmall(spec);
             setupSmall(other, 2);
             double f = 0, s = 0;
             spec.estimateStdFrq(0, 4, f, s, &other);
         }},
        {"harmonicCount",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             spec.findHarmonicPitch(0, 60, 1, 0);
         }},
        {"stableCounts",
         [] {
             CWaveSpectrum spec;
             setupSmall(spec);
             spec.keepStableBins(0, 4, -1, 0, 1.0);
         }},
        {"maskRows",
         [] {
             CFilterMask({{1.0, 2.0}, {1.0}}, 1.0, 0, 0);
         }},
    };
}

} // namespace

class TestSpectrumEdit : public QObject
{
    Q_OBJECT
private slots:
    void normalizeAmpl_data()
    {
        QTest::addColumn<Doubles>("ampls");
        QTest::addColumn<Doubles>("result");
        const double h = std::sqrt(0.5);
        QTest::newRow("silent four") << Doubles(4, 0.0) << codedAll({0, h, h, 0});
        QTest::newRow("silent two") << Doubles(2, 0.0) << codedAll({0, 1});
        QTest::newRow("silent one") << Doubles(1, 0.0) << codedAll({1});
        const double n = std::hypot(coded(0.3), coded(0.4));
        QTest::newRow("scaled") << Doubles{0.3, 0.4} << codedAll({coded(0.3) / n, coded(0.4) / n});
        QTest::newRow("no bins") << Doubles{} << Doubles{};
    }
    void normalizeAmpl()
    {
        QFETCH(Doubles, ampls);
        QFETCH(Doubles, result);
        CSpecSample s;
        s.setSize(int(ampls.size()));
        s.setAmpl(ampls);
        s.normalizeAmpl();
        QCOMPARE(amplsOf(s), result);
    }

    void perBinMeasuringStep_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("step"); // the step it measures with
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("0 acts as 1") << 0 << 1;
        QTest::newRow("beyond the samples") << 100 << 7;
    }
    void perBinMeasuringStep()
    {
        QFETCH(int, tag);
        QFETCH(int, step);
        CWaveSpectrum spec;
        setupSmall(spec, 7);
        for (int n = 0; n < 7; ++n)
            for (int k = 0; k < 9; ++k)
                spec.getSample(n).m_bins[size_t(k)].m_phase = quint8((37 * n * k + 11 * n) % 255);
        std::vector<int> tags(9, 1);
        tags[4] = tag;
        spec.setFrqTags(tags);
        CWaveSpectrum expected = spec;
        for (int s = 0; s < 7; s += step) {
            expected.calcRealFrq(s, 4, step);
            for (int k = s + 1; k < std::min(7, s + step); ++k)
                expected.getSample(k).m_bins[4].m_frqDev = expected.getSample(s).m_bins[4].m_frqDev;
        }
        spec.calcRealFrqsOfBin(4);
        for (int n = 0; n < 7; ++n)
            QCOMPARE(spec.getSample(n).m_bins[4].m_frqDev,
                     expected.getSample(n).m_bins[4].m_frqDev);
        if (step == 3)
            QVERIFY(devAt(spec, 1, 4) == devAt(spec, 0, 4)
                    && devAt(spec, 5, 4) == devAt(spec, 3, 4));
    }

    void roundedSampleTimes()
    {
        CWaveSpectrum spec;
        setupSmall(spec, 4);
        spec.setWaveRate(22050);
        spec.setSampleRate(100.0);
        const Doubles expected{0.0, 221 / 22050.0, 441 / 22050.0, 662 / 22050.0};
        for (int n = 0; n < 4; ++n)
            QCOMPARE(spec.getRoundedSampleTime(n), expected[size_t(n)]);
        spec.setSampleTimes(1);
        QCOMPARE(spec.getSample(0).getTime(), -1.0);
        QCOMPARE(spec.getSample(3).getTime(), expected[3]);
    }

    void harmonicPitch()
    {
        CWaveSpectrum spec;
        setupSpectrum(spec, 1, {0.0, 220.0, 440.0, 660.0, 1000.0});
        setAmpls(spec.getSample(0), {0.9, 1.0, 1.0, 1.0, 0.0});
        QCOMPARE(spec.findHarmonicPitch(0, 57.0, 1.0, 13), 57.0);
        QCOMPARE(spec.findHarmonicPitch(0, 69.0, -1.0, 13), 57.0);
        // no partial: every cost is 0, the first pitch wins
        spec.getSample(0).reset(true, false, false);
        QCOMPARE(spec.findHarmonicPitch(0, 60.0, 0.5, 4), 60.0);
    }

    void stableBins()
    {
        CWaveSpectrum spec;
        setupSmall(spec);
        for (int n = 0; n < 5; ++n)
            for (int k = 0; k < 9; ++k)
                setBin(spec.getSample(n), k, 0.5, 0.0, k == 3 && n == 3 ? 5.0 : 1.0);
        CWaveSpectrum same = spec;
        same.keepStableBins(0, 4, 0, 0, 0.0);
        QCOMPARE(binOverTime(same, 3), Doubles(5, coded(0.5)));

        spec.keepStableBins(0, 4, 1, 1, 2.0);
        // edges cleared; bin 3 jumps at sample 3, seen from samples 2, 3 and 4
        QCOMPARE(binOverTime(spec, 2), codedAll({0, 0.5, 0.5, 0.5, 0}));
        QCOMPARE(binOverTime(spec, 3), codedAll({0, 0.5, 0, 0, 0}));
        QCOMPARE(amplAt(spec, 2, 0), coded(0.5)); // bin 0 (0 Hz) is left alone

        spec.keepStableBins(0, 1, 1, 1, 2.0); // fewer than 3 samples: all cleared
        QCOMPARE(amplAt(spec, 1, 2), 0.0);
    }

    void trailingMeans()
    {
        CWaveSpectrum spec;
        setupSmall(spec);
        const Doubles a{0.1, 0.4, 0.2, 0.8, 0.3};
        for (int n = 0; n < 5; ++n)
            setBin(spec.getSample(n), 2, a[size_t(n)]);
        CWaveSpectrum shifted = spec;
        shifted.applyTrailingMean(0, 4, 1, false);
        QCOMPARE(binOverTime(shifted, 2),
                 codedAll({0.0, coded(0.1), coded(0.4), coded(0.2), coded(0.8)}));

        CSpecSample out;
        spec.getTrailingMeanSample(1, 4, 2, true, out);
        const double expected = std::max(0.0, coded(0.3) - (coded(0.2) + coded(0.8)) / 2);
        QCOMPARE(out.m_bins[2].getAmplValue(), coded(expected));
        spec.applyTrailingMean(1, 4, 2, true);
        QCOMPARE(amplAt(spec, 4, 2), coded(expected));
        QCOMPARE(amplAt(spec, 1, 2), coded(0.4)); // first of the range: nothing before it
        QCOMPARE(amplAt(spec, 0, 2), coded(0.1));
    }

    void weakBinsAndWindowMeans()
    {
        CWaveSpectrum spec;
        setupSmall(spec);
        setBin(spec.getSample(1), 2, -0.2);
        setBin(spec.getSample(1), 3, 0.0);
        setBin(spec.getSample(1), 4, 0.3);
        spec.clearWeakBins(0, 4, 0.0);
        QCOMPARE(amplAt(spec, 1, 2), 0.0);
        QCOMPARE(amplAt(spec, 1, 4), coded(0.3));

        for (int n = 0; n < 5; ++n)
            setBin(spec.getSample(n), 5, 0.1 * (n + 1));
        CSpecSample out;
        spec.getWindowMeanSample(0, 4, 2, 1, CFilterWindow::Rectangle, 0.0, false, out);
        QCOMPARE(out.m_bins[5].getAmplValue(), coded((coded(0.2) + coded(0.3) + coded(0.4)) / 3));
        // cut at the range start: the window is renormalised over the two samples left
        spec.getWindowMeanSample(0, 4, 0, 1, CFilterWindow::Rectangle, 0.0, false, out);
        QCOMPARE(out.m_bins[5].getAmplValue(), coded((coded(0.1) + coded(0.2)) / 2));
        spec.getWindowMeanSample(0, 4, 0, 1, CFilterWindow::Rectangle, 0.0, true, out);
        QCOMPARE(out.m_bins[5].getAmplValue(), 0.0); // below its mean: not negative
        QCOMPARE(out.m_bins[4].getAmplValue(), amplAt(spec, 0, 4));
    }

    void standardPitchEstimate()
    {
        // Partials 10 cent sharp, and a weaker one far off that the threshold leaves out.
        CWaveSpectrum spec;
        const double sharp = std::pow(2.0, 0.1 / 12);
        setupSpectrum(spec, 2, {0.0, 220.0 * sharp, 330.0 * sharp, 440.0 * sharp, 500.0});
        for (int n = 0; n < 2; ++n)
            setAmpls(spec.getSample(n), {1.0, 0.8, 0.7, 0.9, 0.3});
        double stdFrq = 0.0, spread = -1.0;
        QVERIFY(spec.estimateStdFrq(0, 1, stdFrq, spread));
        // 330 Hz lies 2 cent above equal temperament besides
        QVERIFY2(std::fabs(stdFrq - 441.5) < 1.5, qPrintable(QString::number(stdFrq)));
        QVERIFY(spread >= 0.0 && spread < 0.05);

        CWaveSpectrum pure;
        setupSpectrum(pure, 1, {0.0, 220.0 * sharp, 440.0 * sharp});
        setAmpls(pure.getSample(0), {0.0, 0.6, 0.6});
        CWaveSpectrum other = pure;
        QVERIFY(pure.estimateStdFrq(0, 0, stdFrq, spread, &other));
        QVERIFY2(std::fabs(stdFrq - 442.55) < 0.01, qPrintable(QString::number(stdFrq)));
        QVERIFY(spread < 1e-9);
    }

    void standardPitchWithoutPitches_data()
    {
        QTest::addColumn<Doubles>("frqs");
        QTest::addColumn<Doubles>("ampls");
        QTest::addColumn<double>("dev");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("silent") << Doubles{0.0, 220.0} << Doubles{0.0, 0.0} << 0.0;
        QTest::newRow("negative real frequency")
            << Doubles{0.0, 30.0} << Doubles{0.0, 0.5} << -60.0;
        QTest::newRow("negative bin") << Doubles{-100.0, 30.0} << Doubles{0.5, 0.0} << 0.0;
        QTest::newRow("infinite bin") << Doubles{inf, 30.0} << Doubles{0.5, 0.0} << 0.0;
    }
    void standardPitchWithoutPitches()
    {
        QFETCH(Doubles, frqs);
        QFETCH(Doubles, ampls);
        QFETCH(double, dev);
        CWaveSpectrum spec;
        setupSpectrum(spec, 1, frqs);
        setAmpls(spec.getSample(0), ampls);
        spec.getSample(0).m_bins[1].m_frqDev = getFrqDevCode(dev);
        double stdFrq = 7.0, spread = 8.0;
        QVERIFY(!spec.estimateStdFrq(0, 0, stdFrq, spread));
        QCOMPARE(stdFrq, 7.0);
        QCOMPARE(spread, 8.0);
    }

    void frequencyTableSample()
    {
        CWaveSpectrum spec;
        setupSmall(spec);
        CSpecSample out;
        out.setSize(3);
        setBin(out, 1, 0.4, 1.0, 3.0);
        spec.buildFrqTabSample({110.0, 0.0, -5.0, 5000.0, 60.0, 52.0}, {0.5, 1, 1, 1, 0.2, 0.3},
                               out);
        QCOMPARE(out.getSize(), 9);
        QCOMPARE(amplsOf(out), codedAll({0, 0, 0.3, 0, 0.5, 0, 0, 0, 0}));
        QCOMPARE(out.m_bins[4].m_frqDev, getFrqDevCode(10.0));
        QCOMPARE(out.m_bins[2].m_frqDev, getFrqDevCode(2.0)); // 52 Hz overwrote 60 Hz
        QCOMPARE(out.m_bins[1].m_phase, getPhaseCode(0.0));
    }

    void channelDifference()
    {
        CWaveSpectrum spec;
        setupSmall(spec);
        CSpecSample left = spec.getSample(0), right = spec.getSample(0), out;
        setBin(left, 0, 0.5, 1.0, 5.0);
        setBin(left, 3, 0.2, 1.0, 5.0);
        setBin(right, 3, 0.6, -1.0, -5.0);
        setBin(left, 4, 0.3, 1.0, 5.0);
        setBin(right, 4, 0.3, -1.0, -5.0);
        spec.getMonoDifSample(left, right, out);
        QCOMPARE(out.m_bins[0].m_ampl, getAmplCode(coded(0.5)));
        QCOMPARE(out.m_bins[0].m_phase, getPhaseCode(0.0)); // 0 Hz: neutral phase and deviation
        QCOMPARE(out.m_bins[3].m_ampl, getAmplCode(coded(0.6) - coded(0.2)));
        QCOMPARE(out.m_bins[3].m_phase, getPhaseCode(-1.0));
        QCOMPARE(out.m_bins[4].m_ampl, getAmplCode(0.0));
        QCOMPARE(out.m_bins[4].m_frqDev, getFrqDevCode(-5.0)); // a tie takes the right side
    }

    void maskTrim_data()
    {
        using Rows = std::vector<Doubles>;
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<Rows>("trimmed");
        QTest::addColumn<int>("centreRow");
        QTest::addColumn<int>("centreCol");
        QTest::newRow("centre only")
            << Rows{{0, 0, 0}, {0, 2, 0}, {0, 0, 0}} << Rows{{2}} << 0 << 0;
        QTest::newRow("corner") << Rows{{0, 0, 0}, {0, 0, 0}, {0, 0, 3}} << Rows{{3}} << -1 << -1;
        QTest::newRow("all zero") << Rows{{0, 0}, {0, 0}} << Rows{{0}} << 0 << 0;
        QTest::newRow("kept") << Rows{{1, 0}, {0, 1}} << Rows{{1, 0}, {0, 1}} << 1 << 1;
    }
    void maskTrim()
    {
        using Rows = std::vector<Doubles>;
        QFETCH(Rows, rows);
        CFilterMask mask(rows, 2.0, 1, 1);
        mask.trim();
        QTEST(mask.getRows(), "trimmed");
        QTEST(mask.getCentreRow(), "centreRow");
        QTEST(mask.getCentreCol(), "centreCol");
        QCOMPARE(mask.getDivisor(), 2.0);
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const char* rows[][2] = {
            {"maskMode", "CWaveSpectrum::getFilterMaskSample - Invalid mode"},
            {"maskWeights", "CWaveSpectrum::getFilterMaskSample - Invalid weight tab size"},
            {"tabSizes", "CWaveSpectrum::buildFrqTabSample - invalid vector sizes"},
            {"difSizes", "CWaveSpectrum::getMonoDifSample - Invalid src-sample-sizes"},
            {"stdFrqSizes", "CWaveSpectrum::estimateStdFrq - Invalid spectrum sizes"},
            {"harmonicCount", "CWaveSpectrum::findHarmonicPitch - Invalid count"},
            {"stableCounts", "CWaveSpectrum::keepStableBins - Invalid neighbour counts"},
            {"maskRows", "CFilterMask::CFilterMask - Invalid mask rows"},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void preconditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(name, message);
    }
};

FATAL_CASE_TEST_MAIN(TestSpectrumEdit, QCoreApplication, fatalCases())
#include "tst_spectrumedit.moc"

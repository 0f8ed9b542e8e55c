#include "analysis/CFilterMask.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

namespace {

using Doubles = std::vector<double>;

// Three samples of an FFT spectrum of 9 bins; sample 1 holds `row` from bin 0 on, the
// others hold 0.1 everywhere.
void setupRow(CWaveSpectrum& spec, const Doubles& row)
{
    setupFFTSpectrum(spec, 3, 9, 400);
    for (int n = 0; n < 3; ++n)
        for (int k = 0; k < 9; ++k)
            setBin(spec.getSample(n), k, n == 1 ? row[size_t(k)] : 0.1, 0.0, k);
}

Doubles codedAll(const Doubles& v)
{
    Doubles r;
    for (double x : v)
        r.push_back(coded(x));
    return r;
}

const CFilterMask& rowOfThree()
{
    static const CFilterMask mask({{1.0, 1.0, 1.0}}, 1.0, 0, 1);
    return mask;
}

const Doubles kRow{0.9, 0.2, 0.8, -0.3, 0.5, 0.5, 0.5, 0.0, 0.4};

FatalCases fatalCases()
{
    return {
        {"mode",
         [] {
             CWaveSpectrum spec;
             setupRow(spec, kRow);
             spec.filterMask(0, 2, CFilterMask(), 3);
         }},
        {"weights",
         [] {
             CWaveSpectrum spec;
             setupRow(spec, kRow);
             const Doubles w(8, 0.0);
             spec.filterMask(0, 2, CFilterMask(), 0, &w);
         }},
    };
}

} // namespace

class TestSpectrumMasks : public QObject
{
    Q_OBJECT
private slots:
    void maskedSums_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("average");   // 1 x 3 mean instead of the identity
        QTest::addColumn<Doubles>("result"); // sample 1
        const Doubles r = codedAll(kRow);
        Doubles identity = r;
        identity[3] = 0.0; // negative amplitudes become 0.0
        QTest::newRow("identity") << 0 << false << identity;
        QTest::newRow("identity max") << 1 << false << identity;
        // Bin 0 (0 Hz) stays; the first used bin and the last bin miss a neighbour.
        Doubles mean{r[0]};
        for (int b = 1; b < 9; ++b)
            mean.push_back(std::max(0.0, ((b > 1 ? r[size_t(b - 1)] : 0.0) + r[size_t(b)]
                                          + (b < 8 ? r[size_t(b + 1)] : 0.0))
                                             / 3));
        QTest::newRow("mean") << 0 << true << codedAll(mean);
        Doubles upper = r, lower = r;
        for (int b = 1; b < 9; ++b) {
            upper[size_t(b)] = std::max(r[size_t(b)], mean[size_t(b)]);
            lower[size_t(b)] = std::min(r[size_t(b)], mean[size_t(b)]);
        }
        QTest::newRow("mean max") << 1 << true << codedAll(upper);
        QTest::newRow("mean min") << 2 << true << codedAll(lower);
    }
    void maskedSums()
    {
        QFETCH(int, mode);
        QFETCH(bool, average);
        QFETCH(Doubles, result);
        const CFilterMask mask = average ? CFilterMask({{1, 1, 1}}, 3.0, 0, 1) : CFilterMask();
        CWaveSpectrum spec;
        setupRow(spec, kRow);
        const CWaveSpectrum before = spec;

        CSpecSample one;
        spec.getFilterMaskSample(0, 2, 1, mask, mode, nullptr, one);
        QCOMPARE(amplsOf(one), result);
        for (int b = 1; !average && b < 9; ++b)
            QCOMPARE(spec.getMaskedAmpl(0, 2, 1, b, mask), std::max(0.0, amplAt(spec, 1, b)));

        spec.filterMask(0, 2, mask, unsigned(mode));
        QCOMPARE(amplsOf(spec.getSample(1)), result);
        QCOMPARE(spec.getSample(1).m_bins[5].m_frqDev, before.getSample(1).m_bins[5].m_frqDev);

        // zero weights leave everything as it was
        const Doubles zero(9, 0.0);
        CWaveSpectrum weighted = before;
        weighted.filterMask(0, 2, mask, unsigned(mode), &zero);
        QCOMPARE(amplsOf(weighted.getSample(1)), amplsOf(before.getSample(1)));
        before.getFilterMaskSample(0, 2, 1, mask, mode, &zero, one);
        QCOMPARE(amplsOf(one), amplsOf(before.getSample(1)));
    }

    void maskedAmplOfDeadBin()
    {
        CWaveSpectrum spec;
        setupRow(spec, kRow);
        QCOMPARE(spec.getMaskedAmpl(0, 2, 1, 0, rowOfThree()), coded(0.9));
        // live neighbours only: bin 0 (0 Hz) does not count for bin 1
        QCOMPARE(spec.getMaskedAmpl(0, 2, 1, 1, rowOfThree()), coded(0.2) + coded(0.8));
    }

    void weightedMaximum()
    {
        CWaveSpectrum spec;
        setupRow(spec, {0, 0, 0, 0.1, 0.8, 0.2, 0, 0, -0.2});
        const CWaveSpectrum before = spec;
        spec.filterMaskMax(1, 1, 1, 8, CFilterMask());
        Doubles identity = amplsOf(before.getSample(1));
        identity[8] = 0.0;
        QCOMPARE(amplsOf(spec.getSample(1)), identity);
        QCOMPARE(spec.getSample(1).m_bins[6].m_frqDev, before.getSample(1).m_bins[6].m_frqDev);

        spec = before;
        spec.filterMaskMax(1, 1, 1, 8, rowOfThree());
        QCOMPARE(amplsOf(spec.getSample(1)), codedAll({0, 0, 0.1, 0.8, 0.8, 0.8, 0.2, 0, 0}));
        for (int b = 3; b <= 5; ++b) // the peak's deviation travels with it
            QCOMPARE(devAt(spec, 1, b), devAt(before, 1, 4));
        QCOMPARE(amplAt(spec, 0, 4), coded(0.1)); // outside the area
    }

    void softMinimum()
    {
        CWaveSpectrum spec;
        setupRow(spec, {0, 0.3, 0.3, 0.3, 0, 0.9, 0.1, 0.2, 0});
        spec.filterMaskMin(1, 1, 1, 8, rowOfThree());
        QCOMPARE(amplsOf(spec.getSample(1)), codedAll({0, 0.3, 0.3, 0, 0, 0, 0.1, 0, 0}));

        // a weight of 0.5 pulls only half way to the smaller neighbour
        setupRow(spec, {0, 0, 0, 0.2, 0.8, 0.2, 0, 0, 0});
        spec.filterMaskMin(1, 1, 4, 4, CFilterMask({{0.5, 1.0, 0.5}}, 1.0, 0, 1));
        QCOMPARE(amplAt(spec, 1, 4), coded(coded(0.8) - 0.5 * (coded(0.8) - coded(0.2))));
    }

    void openingAndClosing()
    {
        CWaveSpectrum spec;
        setupRow(spec, {0, 0, 0.5, 0.5, 0, 0.7, 0.7, 0.7, 0});
        spec.filterMaskOpen(1, 1, 1, 8, rowOfThree(), 1);
        QCOMPARE(amplsOf(spec.getSample(1)), codedAll({0, 0, 0, 0, 0, 0.7, 0.7, 0.7, 0}));
        spec.filterMaskOpen(1, 1, 1, 8, rowOfThree(), 0); // nothing
        QCOMPARE(amplAt(spec, 1, 6), coded(0.7));

        setupRow(spec, {0, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0.5});
        spec.filterMaskClose(1, 1, 1, 8, rowOfThree(), 1);
        QCOMPARE(amplsOf(spec.getSample(1)), codedAll({0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("mode") << "mode"
                              << "CWaveSpectrum::filterMask - Invalid mode";
        QTest::newRow("weights") << "weights"
                                 << "CWaveSpectrum::filterMask - Invalid weight tab size";
    }
    void preconditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(name, message);
    }
};

FATAL_CASE_TEST_MAIN(TestSpectrumMasks, QCoreApplication, fatalCases())
#include "tst_spectrummasks.moc"

#include "analysis/spectrumtime.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>
#include <thread>

namespace {

using Doubles = std::vector<double>;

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

// An FFT spectrum (1024-point frames at 22050 Hz, hop 221) whose bins carry the phases of
// partials slightly off their bin centres.
void setupMeasured(CWaveSpectrum& spec, int samples)
{
    setupFFTSpectrum(spec, samples, 17, 22050, 22050.0 / 221);
    for (int n = 0; n < samples; ++n) {
        spec.getSample(n).setTime(n * 221.0 / 22050);
        for (int k = 1; k < 17; ++k) {
            const double f = spec.getFrq(k) + (k % 7) * 3.0 - 9.0;
            setBin(spec.getSample(n), k, 0.5, -6.283185307179586 * f * n * 221.0 / 22050);
        }
    }
}

FatalCases fatalCases()
{
    return {
        {"regroupFFT",
         [] {
             CWaveSpectrum src, dst;
             setupSpectrum(dst, 1, {0.0, 25.0});
             CSpecSample out;
             dst.regroupRealFrqs(dst, dst.getSample(0), out, 0);
         }},
        {"regroupSize",
         [] {
             CWaveSpectrum dst;
             setupFFTSpectrum(dst, 1, 9, 400);
             CSpecSample small, out;
             dst.regroupRealFrqs(dst, small, out, 0);
         }},
        {"regroupSmooth",
         [] {
             CWaveSpectrum dst;
             setupFFTSpectrum(dst, 1, 9, 400);
             CSpecSample out;
             dst.regroupRealFrqs(dst, dst.getSample(0), out, -1);
         }},
        {"minimumWidth",
         [] {
             CWaveSpectrum spec;
             setupFFTSpectrum(spec, 3, 9, 400);
             spec.filterAmplMinimum(0, 2, -1, false);
         }},
        {"runLength",
         [] {
             CWaveSpectrum spec;
             setupFFTSpectrum(spec, 3, 9, 400);
             spec.keepStableFrqs(0, 2, 0, 1.0, 0.0, false, false);
         }},
    };
}

} // namespace

class TestSpectrumTime : public QObject
{
    Q_OBJECT
private slots:
    void regroupByRealFrequency()
    {
        CWaveSpectrum src, dst;
        setupSpectrum(src, 1, {0.0, 98.0, 104.0, 230.0, 300.0});
        CSpecSample& s = src.getSample(0);
        setBin(s, 0, 0.7, 1.0, 3.0);
        setBin(s, 1, 0.5);
        setBin(s, 2, 0.5);
        setBin(s, 3, 0.3, 0.0, 7.0);    // 237 Hz: beyond the 9 bins, bin 9 of 17
        setBin(s, 4, 0.2, 0.0, 1000.0); // at 360 Hz: beyond the top bin
        setupFFTSpectrum(dst, 1, 9, 400);
        CSpecSample out;
        dst.regroupRealFrqs(src, s, out, 0);
        QCOMPARE(out.getSize(), 9);
        Doubles expected(9, 0.0);
        expected[0] = coded(0.7);
        expected[4] = coded(coded(0.5) + coded(0.5));
        QCOMPARE(amplsOf(out), expected);
        // the two contributions of bin 4 lie 2 Hz below and 4 Hz above its centre
        QVERIFY(std::fabs(out.m_bins[4].getFrqDevValue() - 1.0) < 0.002);
        QCOMPARE(out.m_bins[0].m_frqDev, getFrqDevCode(0.0));
        QCOMPARE(out.m_bins[3].m_frqDev, getFrqDevCode(0.0));

        setupFFTSpectrum(dst, 1, 17, 800); // 25 Hz apart up to 400 Hz
        dst.regroupRealFrqs(src, s, out, 1);
        // 237 Hz spread over bins 8 to 10, each taking its distance as deviation
        QVERIFY(std::fabs(out.m_bins[8].getFrqDevValue() - 37.0) < 0.002);
        QVERIFY(std::fabs(out.m_bins[10].getFrqDevValue() + 13.0) < 0.002);
        QVERIFY(amplsOf(out)[8] > 0.0 && amplsOf(out)[10] > 0.0);
        QVERIFY(amplsOf(out)[14] > 0.0); // 300 + 60 Hz: bin 14 (350 Hz)
    }

    void minimumOverTime()
    {
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 12, 9, 400);
        Doubles a;
        for (int n = 0; n < 12; ++n) {
            a.push_back(0.05 * ((n * 5) % 7) + 0.1);
            setBin(spec.getSample(n), 3, a.back());
        }
        const CWaveSpectrum before = spec;
        CWaveSpectrum same = spec;
        same.filterAmplMinimum(0, 11, 0, false);
        QCOMPARE(binOverTime(same, 3), binOverTime(before, 3));
        same.filterAmplMinimum(0, 11, 0, true);
        QCOMPARE(binOverTime(same, 3), Doubles(12, 0.0));

        spec.filterAmplMinimum(2, 10, 2, false);
        for (int k = 0; k < 12; ++k) {
            double m = amplAt(before, k, 3);
            for (int j = std::max(2, k - 2); k >= 2 && k <= 10 && j <= std::min(10, k + 2); ++j)
                m = std::min(m, amplAt(before, j, 3));
            QCOMPARE(amplAt(spec, k, 3), m);
        }
    }

    void meanOverTime()
    {
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 5, 9, 400);
        for (int n = 0; n < 5; ++n) {
            setBin(spec.getSample(n), 2, 0.4);
            setBin(spec.getSample(n), 3, n == 2 ? 0.9 : 0.1);
        }
        spec.smoothAmplInTime(0, 4, 1, CFilterWindow::Rectangle, 0.0, true);
        QCOMPARE(binOverTime(spec, 2), Doubles(5, 0.0));
        const Doubles bin3 = binOverTime(spec, 3);
        QVERIFY(bin3[2] > 0.0);
        QCOMPARE(bin3[1], 0.0); // its mean exceeds it: 0.0, not below
        QCOMPARE(bin3[3], 0.0);

        setupFFTSpectrum(spec, 3, 9, 400);
        setBin(spec.getSample(0), 4, 0.2);
        setBin(spec.getSample(1), 4, 0.5);
        spec.smoothAmplInTime(0, 2, 1, CFilterWindow::Rectangle, 0.0, false);
        // the kernel renormalised where the range cuts it
        QCOMPARE(binOverTime(spec, 4), codedAll({(coded(0.2) + coded(0.5)) / 2,
                                                 (coded(0.2) + coded(0.5)) / 3, coded(0.5) / 2}));
    }

    void stableFrequencies_data()
    {
        QTest::addColumn<int>("runLength");
        QTest::addColumn<double>("maxDev");
        QTest::addColumn<double>("maxSpread");
        QTest::addColumn<bool>("setMeanDev");
        QTest::addColumn<bool>("useTags");
        QTest::addColumn<Doubles>("kept"); // amplitudes of bin 8 over 6 samples
        // deviations of bin 8 (200 Hz): 0, +2, -40, 0, +3, -25 Hz, that is 0, 0.17, -3.86,
        // 0, 0.26 and -2.31 semitones
        const Doubles a{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
        QTest::newRow("within 0.5 st")
            << 1 << 0.5 << 0.0 << false << false << codedAll({0.1, 0.2, 0, 0.4, 0.5, 0});
        QTest::newRow("no tests") << 1 << 0.0 << 0.0 << false << false << codedAll(a);
        QTest::newRow("runs of 2")
            << 2 << 0.5 << 0.0 << false << false << codedAll({0.1, 0.2, 0, 0.4, 0.5, 0});
        QTest::newRow("spread") << 2 << 0.0 << 0.2 << false << false
                                << codedAll({0.1, 0.2, 0, 0.4, 0.5, 0});
        QTest::newRow("runs of 2 within 0.2 st")
            << 2 << 0.2 << 0.0 << false << false << codedAll({0.1, 0.2, 0, 0, 0, 0});
        // tag 3: runs of samples 0 and 3, 1 and 4, 2 and 5
        QTest::newRow("tagged runs")
            << 2 << 0.2 << 0.0 << false << true << codedAll({0.1, 0, 0, 0.4, 0, 0});
    }
    void stableFrequencies()
    {
        QFETCH(int, runLength);
        QFETCH(double, maxDev);
        QFETCH(double, maxSpread);
        QFETCH(bool, setMeanDev);
        QFETCH(bool, useTags);
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 6, 9, 400);
        const Doubles devs{0.0, 2.0, -40.0, 0.0, 3.0, -25.0};
        for (int n = 0; n < 6; ++n)
            setBin(spec.getSample(n), 8, 0.1 * (n + 1), 0.0, devs[size_t(n)]);
        std::vector<int> tags(9, 1);
        tags[8] = 3;
        spec.setFrqTags(tags);
        spec.keepStableFrqs(0, 5, runLength, maxDev, maxSpread, setMeanDev, useTags);
        QTEST(binOverTime(spec, 8), "kept");
    }

    void stableFrequenciesMeanAndMissingPitch()
    {
        CWaveSpectrum spec;
        setupSpectrum(spec, 3, {0.0, 30.0, 440.0});
        const Doubles devs{2.0, 4.0, 6.0};
        for (int n = 0; n < 3; ++n) {
            setBin(spec.getSample(n), 1, 0.5, 0.0, n == 1 ? -60.0 : 0.0); // -30 Hz: no pitch
            setBin(spec.getSample(n), 2, 0.5, 0.0, devs[size_t(n)]);
        }
        spec.keepStableFrqs(0, 2, 3, 0.0, 0.0, true, false);
        // one run over all three: their mean pitch, near 444 Hz
        for (int n = 0; n < 3; ++n)
            QVERIFY(std::fabs(devAt(spec, n, 2) - 4.0) < 0.01);
        // the bin at 30 Hz has a member without pitch: its run fails
        QCOMPARE(binOverTime(spec, 1), Doubles(3, 0.0));
        QCOMPARE(devAt(spec, 1, 1), -60.0);
    }

    void phaseAdvanceTable()
    {
        CWaveSpectrum spec;
        setupMeasured(spec, 6);
        CWaveSpectrum direct = spec;
        for (int n = 0; n < 6; ++n)
            direct.calcRealFrqs(n);
        spec.calcAllRealFrqs();
        for (int k = 0; k < 17; ++k) {
            for (int n = 0; n < 5; ++n)
                QVERIFY2(std::fabs(devAt(spec, n, k) - devAt(direct, n, k)) < 0.01,
                         qPrintable(QStringLiteral("bin %1 sample %2").arg(k).arg(n)));
            QCOMPARE(devAt(spec, 5, k), devAt(spec, 4, k)); // the last repeats
        }
        QCOMPARE(devAt(spec, 2, 0), 0.0);
        QVERIFY(std::fabs(devAt(spec, 2, 3) - ((3 % 7) * 3.0 - 9.0)) < 0.5);

        // Irregular and damaged sample times need no more table than there are samples,
        // and a table of another spectrum is not reused.
        CWaveSpectrum odd;
        setupMeasured(odd, 4);
        odd.getSample(2).setTime(1e300);
        odd.calcBinRealFrqs(5, false);
        QVERIFY(std::isfinite(devAt(odd, 0, 5)));
        CWaveSpectrum one;
        setupMeasured(one, 1);
        setBin(one.getSample(0), 5, 0.5, 0.0, 9.0);
        one.calcBinRealFrqs(5, false);
        QCOMPARE(devAt(one, 0, 5), 0.0);
    }

    void phaseAdvanceOnThreads()
    {
        CWaveSpectrum expected;
        setupMeasured(expected, 8);
        expected.calcAllRealFrqs();
        std::vector<CWaveSpectrum> spectra(4);
        std::vector<std::thread> threads;
        for (CWaveSpectrum& s : spectra) {
            setupMeasured(s, 8);
            threads.emplace_back([&s] {
                for (int i = 0; i < 20; ++i)
                    s.calcAllRealFrqs();
            });
        }
        for (std::thread& t : threads)
            t.join();
        for (const CWaveSpectrum& s : spectra)
            for (int n = 0; n < 8; ++n)
                for (int k = 0; k < 17; ++k)
                    QCOMPARE(devAt(s, n, k), devAt(expected, n, k));
        QVERIFY(g_spectrumScratch1.getEntryCount() >= 1);
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const char* rows[][2] = {
            {"regroupFFT", "CWaveSpectrum::regroupRealFrqs - Spectrum is no FFT spectrum"},
            {"regroupSize", "CWaveSpectrum::regroupRealFrqs - Invalid src-sample size"},
            {"regroupSmooth", "CWaveSpectrum::regroupRealFrqs - Invalid smooth width"},
            {"minimumWidth", "CWaveSpectrum::filterAmplMinimum - Invalid half width"},
            {"runLength", "CWaveSpectrum::keepStableFrqs - Invalid run length"},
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

FATAL_CASE_TEST_MAIN(TestSpectrumTime, QCoreApplication, fatalCases())
#include "tst_spectrumtime.moc"

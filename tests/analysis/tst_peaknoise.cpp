#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>

namespace {

using Doubles = std::vector<double>;

// One sample of an FFT spectrum of 33 bins, 25 Hz apart: two bell-shaped peaks (centres 8
// and 20) over an uneven floor.
void setupPeaks(CWaveSpectrum& spec, int samples = 1)
{
    setupFFTSpectrum(spec, samples, 33, 1600);
    for (int n = 0; n < samples; ++n)
        for (int k = 0; k < 33; ++k) {
            const double floor = 0.02 + 0.01 * ((k * 7) % 5);
            const double peaks = 0.6 * std::exp(-0.5 * (k - 8) * (k - 8))
                                 + 0.4 * std::exp(-0.5 * (k - 20) * (k - 20) / 2.0);
            setBin(spec.getSample(n), k, floor + peaks, 0.1 * k, 1.0);
        }
}

} // namespace

class TestPeakNoise : public QObject
{
    Q_OBJECT
private slots:
    void peakCorrelation_data()
    {
        QTest::addColumn<double>("frq");
        QTest::addColumn<double>("semitones");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("on the peak") << 200.0 << 0.5 << 0.9 << 1.0;
        QTest::newRow("beside the peak") << 275.0 << 0.5 << -1.0 << 0.5;
        QTest::newRow("not positive") << 0.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("above the top bin") << 900.0 << 1.0 << 0.0 << 0.0;
    }
    void peakCorrelation()
    {
        QFETCH(double, frq);
        QFETCH(double, semitones);
        QFETCH(double, low);
        QFETCH(double, high);
        CWaveSpectrum spec;
        setupPeaks(spec);
        const double c = spec.getPeakCorrelation(0, frq, semitones);
        QVERIFY2(c >= low && c <= high, qPrintable(QString::number(c)));
    }

    void flatAmplitudesCorrelateWithNothing()
    {
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 1, 33, 1600);
        for (int k = 0; k < 33; ++k)
            setBin(spec.getSample(0), k, 0.3);
        QCOMPARE(spec.getPeakCorrelation(0, 400.0, 2.0), 0.0);
    }

    void bandWidths()
    {
        CWaveSpectrum spec;
        setupPeaks(spec);
        std::vector<int> w;
        spec.getBandWidths(0.0, w);
        QCOMPARE(w, std::vector<int>(33, 0));
        // an octave holds j bins above bin j, up to the top bin; never decreasing
        spec.getBandWidths(12.0, w);
        for (int j = 0; j < 33; ++j)
            QCOMPARE(w[size_t(j)], std::min(j, 16));
    }

    void bandSmoothing()
    {
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 1, 6, 400);
        setAmpls(spec.getSample(0), {0.9, 0.5, 0.5, 0.5, 0.2, 0.0});
        Doubles out;
        spec.getBandSmoothedAmpl(0, 0.0, CFilterWindow::Rectangle, 0.0, out);
        const double h = coded(0.5);
        QCOMPARE(out, Doubles({coded(0.9), h, h + 1e-9, h, coded(0.2), 0.0}));

        // wider bands average their neighbours, with the edges cut off
        spec.getBandSmoothedAmpl(0, 12.0, CFilterWindow::Rectangle, 0.0, out);
        QCOMPARE(out[1], 2 * h / 3); // bin 1: one bin either side, bin 0 left out
        spec.smoothAmplInBands(0, 0, 0.0, CFilterWindow::Rectangle, 0.0);
        QCOMPARE(amplsOf(spec.getSample(0)), Doubles({coded(0.9), h, h, h, coded(0.2), 0.0}));
    }

    void peaksAndValleys()
    {
        CWaveSpectrum peaks;
        setupPeaks(peaks);
        const CWaveSpectrum before = peaks;
        peaks.splitPeaksAndNoise(0, 0, 0.0, CFilterWindow::Rectangle, 0.0, 0.0, true, false);
        for (int k = 1; k < 33; ++k) // a bin keeps its own amplitude or is cleared
            QVERIFY(amplAt(peaks, 0, k) == 0.0 || amplAt(peaks, 0, k) == amplAt(before, 0, k));
        QCOMPARE(amplAt(peaks, 0, 8), amplAt(before, 0, 8));
        QCOMPARE(amplAt(peaks, 0, 20), amplAt(before, 0, 20));
        QCOMPARE(amplAt(peaks, 0, 9), 0.0);
        QCOMPARE(peaks.getSample(0).m_bins[8].m_phase, before.getSample(0).m_bins[8].m_phase);

        CWaveSpectrum none = before;
        none.splitPeaksAndNoise(0, 0, 0.0, CFilterWindow::Rectangle, 0.0, 1e9, true, false);
        for (int k = 1; k < 33; ++k)
            QCOMPARE(amplAt(none, 0, k), 0.0);
        QCOMPARE(amplAt(none, 0, 0), amplAt(before, 0, 0));

        // The valley envelope runs below the peaks and carries random phases and
        // deviations within one bin spacing.
        CWaveSpectrum valleys = before;
        valleys.splitPeaksAndNoise(0, 0, 0.0, CFilterWindow::Rectangle, 0.0, 0.0, false, true);
        QVERIFY(amplAt(valleys, 0, 8) < 0.2);
        QVERIFY(amplAt(valleys, 0, 20) < 0.2);
        for (int k = 1; k < 33; ++k)
            QVERIFY(devAt(valleys, 0, k) >= -0.01 && devAt(valleys, 0, k) <= 25.01);
    }

    void tonalAndNoisePartition()
    {
        CWaveSpectrum tonal, noise;
        setupPeaks(tonal, 2);
        noise = tonal;
        const CWaveSpectrum before = tonal;
        tonal.splitTonalAndNoise(0, 1, 1.0, 0.5, true);
        noise.splitTonalAndNoise(0, 1, 1.0, 0.5, false);
        int tonalBins = 0;
        for (int n = 0; n < 2; ++n)
            for (int k = 1; k < 33; ++k) {
                const double a = amplAt(before, n, k);
                const bool inTonal = amplAt(tonal, n, k) == a;
                const bool inNoise = amplAt(noise, n, k) == a;
                QVERIFY2(inTonal != inNoise, qPrintable(QString::number(k)));
                QCOMPARE(tonal.getSample(n).m_bins[size_t(k)].m_phase,
                         before.getSample(n).m_bins[size_t(k)].m_phase);
                tonalBins += inTonal;
            }
        QVERIFY(amplAt(tonal, 0, 8) > 0.5);
        QVERIFY(tonalBins > 2 && tonalBins < 40);
    }
};

QTEST_GUILESS_MAIN(TestPeakNoise)
#include "tst_peaknoise.moc"

#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/resynthesis.h"
#include "foundation/quanttables.h"
#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>
#include <complex>

using Complex = std::complex<double>;

namespace {

constexpr double twoPi = 6.283185307179586;

// An FFT spectrum of `samples` samples for frames of n values at the rate, phases referred to
// the window centre.
void setupFFTSpectrum(CWaveSpectrum& spec, int samples, int n, int rate, double sampleRate)
{
    spec.setSampleCount(samples);
    spec.setFrqCount(n / 2 + 1);
    spec.setFFTFrqs(rate, n);
    spec.setSampleRate(sampleRate);
    spec.setWaveRate(rate);
    spec.setFFT(true);
    spec.setFilterWindow(CFilterWindow::Gauss, 2.0);
    spec.setTimeOffset(n * 0.5 / rate);
}

// Magnitude of the DFT of x[from..to) at frequency f.
double dftMagnitude(const std::vector<double>& x, int from, int to, int rate, double f)
{
    Complex sum = 0;
    const double w = twoPi * f / rate;
    for (int i = from; i < to; ++i)
        sum += x[size_t(i)] * std::polar(1.0, -w * (i - from));
    return std::abs(sum);
}

// Frequency of the strongest component within 5 % of `near`, to about 0.01 Hz. Unlike zero
// crossings this is not thrown off by the small glitches that per-bin re-timing leaves at
// frame edges.
double peakFrq(const std::vector<double>& x, int from, int to, int rate, double near)
{
    double best = near, step = near * 0.005;
    double lo = near * 0.95, hi = near * 1.05;
    while (step > 0.005) {
        double bestMag = -1;
        for (double f = lo; f <= hi; f += step) {
            const double m = dftMagnitude(x, from, to, rate, f);
            if (m > bestMag) {
                bestMag = m;
                best = f;
            }
        }
        lo = best - step;
        hi = best + step;
        step *= 0.2;
    }
    return best;
}

void setBin(CSpecSample& s, int k, double ampl, double phase, double dev = 0.0)
{
    s.m_bins[size_t(k)].m_ampl = getAmplCode(ampl);
    s.m_bins[size_t(k)].m_phase = getPhaseCode(phase);
    s.m_bins[size_t(k)].m_frqDev = getFrqDevCode(dev);
}

double storedPhase(const CSpecSample& s, int k)
{
    return g_quantValue8[1][s.m_bins[size_t(k)].m_phase];
}

// Angle difference wrapped into (-pi, pi].
double angleDiff(double a, double b)
{
    return std::remainder(a - b, twoPi);
}

fatalcase::Cases fatalCases()
{
    return {
        {"splitLength",
         [] {
             CWaveSpectrum spec;
             spec.setFrqCount(6);
             std::vector<int> peaks;
             spec.splitAmplInGroups(std::vector<double>(5, 0.0), peaks);
         }},
        {"stereoSizes",
         [] {
             CWaveSpectrum chan0, chan1;
             chan0.init(2, 5);
             chan1.init(2, 4);
             correctPhasesStereoArea(chan0, chan1, 1, 1, 1, 0);
         }},
    };
}

} // namespace

class TestResynthesis : public QObject
{
    Q_OBJECT
private slots:
    void ifftSampleShapes();
    void ifftSampleInvertsFill();
    void splitGroups();
    void splitGroupsWithoutPeak();
    void splitGroupsLength();
    void stereoSizesChecked();
    void ringPredecessorMode1();
    void zeroBinAndOtherModes();
    void stereoEqualChannels();
    void maskedBins();
    void stretchedSineKeepsFrequency_data();
    void stretchedSineKeepsFrequency();
};

void TestResynthesis::ifftSampleShapes()
{
    CWaveSpectrum spec;
    setupFFTSpectrum(spec, 1, 4, 8, 1.0);
    CSpecSample& s = spec.getSample(0);
    setBin(s, 0, -0.25, 0.0);
    spec.setPhase(s, 1, getPhaseCode(0.7));
    s.m_bins[1].m_ampl = getAmplCode(0.5);
    spec.setPhase(s, 2, getPhaseCode(-1.5707963267948966));
    s.m_bins[2].m_ampl = getAmplCode(0.3);
    std::vector<Complex> buf;
    spec.getIFFTSample(s, buf);
    QCOMPARE(int(buf.size()), 4);
    QCOMPARE(buf[0], Complex(g_amplValues[getAmplCode(-0.25)], 0.0));
    QCOMPARE(buf[3], std::conj(buf[1]));
    QCOMPARE(buf[2].imag(), 0.0);
    QVERIFY(buf[2].real() > 0); // negative phase: positive real value
    QVERIFY(std::abs(std::abs(buf[1]) - 0.25) < 0.01);

    CWaveSpectrum two;
    setupFFTSpectrum(two, 1, 2, 8, 1.0);
    setBin(two.getSample(0), 0, 0.5, 0.0);
    two.getSample(0).m_bins[1].m_ampl = getAmplCode(0.2);
    two.setPhase(two.getSample(0), 1, getPhaseCode(1.0));
    two.getIFFTSample(two.getSample(0), buf);
    QCOMPARE(int(buf.size()), 2);
    QCOMPARE(buf[0].imag(), 0.0);
    QCOMPARE(buf[1].imag(), 0.0);
    QVERIFY(buf[1].real() < 0); // positive phase: negative real value
}

void TestResynthesis::ifftSampleInvertsFill()
{
    const int n = 64, rate = 8000;
    CWaveSpectrum spec;
    setupFFTSpectrum(spec, 1, n, rate, 100.0);
    CFilterWindow win;
    win.init(n, CFilterWindow::Gauss, 2.0);
    std::vector<Complex> frame(n);
    for (int j = 0; j < n; ++j) {
        const double t = double(j) / rate;
        const double x = 0.05 + 0.4 * std::sin(twoPi * 937.0 * t + 0.3)
                         + 0.2 * std::cos(twoPi * 2210.0 * t) + 0.1 * ((j * 37) % 11 - 5) / 5.0;
        frame[size_t(j)] = {x * win.getValue(j), 0.0};
    }
    CFourierTransform fft(n);
    QVERIFY(fft.fft(frame));
    spec.fillFromFFT(spec.getSample(0), frame);
    std::vector<Complex> back;
    spec.getIFFTSample(spec.getSample(0), back);
    QCOMPARE(int(back.size()), n);
    for (int k = 0; k < n; ++k) {
        // amplitude code (cube law: half a code step is 3 v^(2/3) / 254 of the coded value
        // v = 2 |X|) and phase code (half a step is pi / 254) together
        const double a = std::abs(frame[size_t(k)]);
        const double tol = 0.5 * 3.0 * std::pow(2 * a, 2.0 / 3.0) / 254 + a * 3.1416 / 254 + 1e-9;
        QVERIFY2(std::abs(back[size_t(k)] - frame[size_t(k)]) <= tol,
                 qPrintable(QString("bin %1").arg(k)));
    }
}

void TestResynthesis::splitGroups()
{
    CWaveSpectrum spec;
    spec.setFrqCount(6);
    spec.setFFTFrqs(60, 10); // bin 0 at 0 Hz
    std::vector<int> peakOf, startOf, endOf;
    spec.splitAmplInGroups({0, 1, 3, 2, 5, 1}, peakOf, &startOf, &endOf);
    QCOMPARE(peakOf, (std::vector<int>{0, 2, 2, 4, 4, 4}));
    QCOMPARE(startOf, (std::vector<int>{0, 1, 1, 3, 3, 3}));
    QCOMPARE(endOf, (std::vector<int>{0, 3, 3, 5, 5, 5}));

    // without a bin at 0 Hz bin 0 belongs to the first group; the lowest bin of equal
    // minima bounds the groups
    std::vector<double> frqs{10, 20, 30, 40, 50, 60, 70};
    spec.setFrqCount(7);
    spec.setFrqs(frqs);
    spec.splitAmplInGroups({2, 4, 1, 1, 3, 0, 0}, peakOf, &startOf);
    QCOMPARE(peakOf, (std::vector<int>{1, 1, 4, 4, 4, 4, 4}));
    QCOMPARE(startOf, (std::vector<int>{0, 0, 2, 2, 2, 2, 2}));
}

void TestResynthesis::splitGroupsWithoutPeak()
{
    CWaveSpectrum spec;
    spec.setFrqCount(6);
    spec.setFFTFrqs(60, 10);
    std::vector<int> peakOf, endOf;
    spec.splitAmplInGroups({0, 1, 2, 3, 4, 5}, peakOf, nullptr, &endOf);
    QCOMPARE(peakOf, (std::vector<int>{0, 3, 3, 3, 3, 3}));
    QCOMPARE(endOf, (std::vector<int>{0, 5, 5, 5, 5, 5}));
}

void TestResynthesis::splitGroupsLength()
{
    QString why;
    QVERIFY2(fatalcase::expectFatal(
                 "splitLength", "CWaveSpectrum::splitAmplInGroups - Invalid vector length", &why),
             qPrintable(why));
}

// Channels of different layout would be walked beyond the smaller one.
void TestResynthesis::stereoSizesChecked()
{
    QString why;
    QVERIFY2(fatalcase::expectFatal("stereoSizes",
                                    "correctPhasesStereoArea - Invalid spectrum sizes", &why),
             qPrintable(why));
}

void TestResynthesis::ringPredecessorMode1()
{
    // Two samples 10 ms apart in a ring of 20 ms; bins at 0, 10, 20 Hz.
    CWaveSpectrum spec;
    setupFFTSpectrum(spec, 2, 4, 40, 100.0);
    setBin(spec.getSample(1), 1, 0.5, 0.4, 5.0);
    setBin(spec.getSample(1), 2, 0.5, -1.0);
    setBin(spec.getSample(0), 1, 0.5, 2.0);
    setBin(spec.getSample(0), 2, 0.5, 2.0);
    spec.correctPhasesArea(0, 0, 1, 0);
    // predecessor of sample 0 is sample 1; the step 0 - 0.01 wraps to 0.01
    const double dev = g_quantValue16[1][getFrqDevCode(5.0)];
    const double want1 = g_quantValue8[1][getPhaseCode(0.4)] - twoPi * (10.0 + dev) * 0.01;
    QVERIFY(std::abs(angleDiff(storedPhase(spec.getSample(0), 1), want1)) < 0.03);
    const double want2 = g_quantValue8[1][getPhaseCode(-1.0)] - twoPi * 20.0 * 0.01;
    QVERIFY(std::abs(angleDiff(storedPhase(spec.getSample(0), 2), want2)) < 0.03);
    // the last bin of the FFT spectrum is silenced
    QCOMPARE(int(spec.getSample(0).m_bins[2].m_ampl), 127);
    QCOMPARE(int(spec.getSample(1).m_bins[2].m_ampl), int(getAmplCode(0.5)));
}

void TestResynthesis::zeroBinAndOtherModes()
{
    CWaveSpectrum spec;
    setupFFTSpectrum(spec, 2, 4, 40, 100.0);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k)
            setBin(spec.getSample(s), k, 0.3, 0.1 * (k + 1) + s);
    const CWaveSpectrum before = spec;
    spec.correctPhasesArea(1, 1, 3, 2);
    QCOMPARE(spec.getSample(1).m_bins[2].m_ampl, before.getSample(1).m_bins[2].m_ampl);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(spec.getSample(1).m_bins[size_t(k)].m_phase,
                 before.getSample(1).m_bins[size_t(k)].m_phase);
    spec.correctPhasesArea(1, 1, 1, 0);
    QCOMPARE(spec.getSample(1).m_bins[0].m_phase, before.getSample(1).m_bins[0].m_phase);
    QVERIFY(spec.getSample(1).m_bins[1].m_phase != before.getSample(1).m_bins[1].m_phase);
    // a one-sample spectrum is left alone by the whole-spectrum form
    CWaveSpectrum one;
    setupFFTSpectrum(one, 1, 4, 40, 100.0);
    setBin(one.getSample(0), 1, 0.3, 1.0);
    setBin(one.getSample(0), 2, 0.3, 1.0);
    one.correctPhases(1, 0);
    QCOMPARE(int(one.getSample(0).m_bins[2].m_ampl), int(getAmplCode(0.3)));
}

void TestResynthesis::stereoEqualChannels()
{
    CWaveSpectrum left, right;
    setupFFTSpectrum(left, 2, 4, 40, 100.0);
    setupFFTSpectrum(right, 2, 4, 40, 100.0);
    setBin(left.getSample(0), 1, 0.5, 0.3);
    setBin(right.getSample(0), 1, 0.5, -0.9);
    setBin(left.getSample(1), 1, 0.5, 1.2);
    setBin(right.getSample(1), 1, 0.5, 2.0);
    const double l0 = storedPhase(left.getSample(0), 1);
    const double l1 = storedPhase(left.getSample(1), 1);
    const double r1 = storedPhase(right.getSample(1), 1);
    correctPhasesStereoArea(left, right, 1, 1, 1, 0);
    const double want = l0 - twoPi * 10.0 * 0.01;
    QVERIFY(std::abs(angleDiff(storedPhase(left.getSample(1), 1), want)) < 0.03);
    QVERIFY(std::abs(angleDiff(storedPhase(right.getSample(1), 1), want - (l1 - r1))) < 0.03);
    QCOMPARE(int(left.getSample(1).m_bins[2].m_ampl), 127);
    QCOMPARE(int(right.getSample(1).m_bins[2].m_ampl), 127);
}

void TestResynthesis::maskedBins()
{
    // Bins 0..4 at 0, 10, 20, 30, 40 Hz; the mask admits bins 2 and 3 only.
    const CSpecBinMask mask{0, 0, 1, 1, 0};
    for (int mode : {1, 2}) {
        CWaveSpectrum spec, other;
        setupFFTSpectrum(spec, 2, 8, 80, 100.0);
        setupFFTSpectrum(other, 2, 8, 80, 100.0);
        for (int k = 0; k < 5; ++k) {
            setBin(spec.getSample(0), k, 0.1 * (k + 1), 0.5 * k);
            setBin(spec.getSample(1), k, 0.1 * (k + 1), -0.3 * k);
            setBin(other.getSample(0), k, 0.05, 0.2 * k);
            setBin(other.getSample(1), k, 0.05, 0.1 * k);
        }
        const CWaveSpectrum before = spec;
        const CWaveSpectrum otherBefore = other;
        spec.correctPhasesArea(1, 1, mode, 1, &mask);
        const CSpecSample& s = spec.getSample(1);
        const CSpecSample& b = before.getSample(1);
        QCOMPARE(s.m_bins[1].m_phase, b.m_bins[1].m_phase);
        QCOMPARE(s.m_bins[4].m_phase, b.m_bins[4].m_phase);
        QVERIFY(s.m_bins[2].m_phase != b.m_bins[2].m_phase);
        // the mask keeps the last bin, so it is not silenced
        QCOMPARE(s.m_bins[4].m_ampl, b.m_bins[4].m_ampl);

        // the two-channel form silences the last bin of both channels whatever the mask
        spec = before;
        correctPhasesStereoArea(spec, other, 1, 1, mode, 1, &mask);
        QCOMPARE(int(spec.getSample(1).m_bins[4].m_ampl), 127);
        QCOMPARE(int(other.getSample(1).m_bins[4].m_ampl), 127);
        QCOMPARE(other.getSample(1).m_bins[1].m_phase, otherBefore.getSample(1).m_bins[1].m_phase);
        QCOMPARE(spec.getSample(1).m_bins[0].m_phase, b.m_bins[0].m_phase);
    }
}

void TestResynthesis::stretchedSineKeepsFrequency_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("frq");
    QTest::addColumn<int>("synthHop");
    QTest::newRow("per bin, slower") << 1 << 445.3 << 384;
    QTest::newRow("per bin, faster") << 1 << 1234.5 << 160;
    QTest::newRow("by groups, slower") << 2 << 445.3 << 384;
    QTest::newRow("by groups, faster") << 2 << 187.0 << 160;
}

// A sine analysed into spectra, re-timed to another hop, inverse-transformed and overlap-added
// comes back at the same frequency.
void TestResynthesis::stretchedSineKeepsFrequency()
{
    QFETCH(int, mode);
    QFETCH(double, frq);
    QFETCH(int, synthHop);
    const int rate = 22050, n = 1024, hop = 256, frames = 60;

    std::vector<double> x(size_t((frames - 1) * hop + n));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5 * std::sin(twoPi * frq * double(i) / rate + 0.2);

    CWaveSpectrum spec;
    setupFFTSpectrum(spec, frames, n, rate, double(rate) / hop);
    CFilterWindow win;
    win.init(n, CFilterWindow::Gauss, 2.0);
    CFourierTransform fft(n);
    std::vector<Complex> buf(n);
    for (int f = 0; f < frames; ++f) {
        for (int j = 0; j < n; ++j)
            buf[size_t(j)] = {x[size_t(f * hop + j)] * win.getValue(j), 0.0};
        fft.fft(buf);
        spec.fillFromFFT(spec.getSample(f), buf);
        spec.getSample(f).setTime(double(f * hop) / rate);
    }
    for (int f = 0; f < frames; ++f)
        spec.calcRealFrqs(f);
    // re-time: the samples now follow each other at the synthesis hop
    for (int f = 0; f < frames; ++f)
        spec.getSample(f).setTime(double(f * synthHop) / rate);
    spec.correctPhasesArea(1, frames - 1, mode, 2);

    std::vector<double> out(size_t((frames - 1) * synthHop + n), 0.0);
    std::vector<double> weight(out.size(), 0.0);
    for (int f = 0; f < frames; ++f) {
        spec.getIFFTSample(spec.getSample(f), buf);
        QCOMPARE(int(buf.size()), n);
        QVERIFY(fft.ifft(buf));
        for (int j = 0; j < n; ++j) {
            out[size_t(f * synthHop + j)] += buf[size_t(j)].real();
            weight[size_t(f * synthHop + j)] += win.getValue(j);
        }
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = weight[i] > 1e-3 ? out[i] / weight[i] : 0.0;

    const int from = n, to = int(out.size()) - n;
    const double got = peakFrq(out, from, to, rate, frq);
    QVERIFY2(std::abs(got - frq) < frq * 0.002, qPrintable(QString::number(got)));
    // the re-timed output keeps its level (no cancellation between frames)
    double sq = 0;
    for (int i = from; i < to; ++i)
        sq += out[size_t(i)] * out[size_t(i)];
    const double rms = std::sqrt(sq / (to - from));
    QVERIFY2(rms > 0.5 / std::sqrt(2.0) * 0.8, qPrintable(QString::number(rms)));
}

FATAL_CASE_TEST_MAIN(TestResynthesis, QCoreApplication, fatalCases())

#include "tst_resynthesis.moc"

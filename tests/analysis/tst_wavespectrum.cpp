#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/CBackgrWorkProt.h"
#include "foundation/CSerializer.h"
#include "foundation/quanttables.h"

#include "support/fatalcase.h"

#include <QBuffer>
#include <QDataStream>

#include <cmath>
#include <complex>
#include <limits>
#include <random>

namespace {

constexpr double kPi = 3.141592653589793;
using Cvec = std::vector<std::complex<double>>;

FatalCases fatalCases()
{
    return {
        {"fillFromFFTSize",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 9);
             Cvec fft(16);
             sp.getSample(0).setSize(8);
             sp.fillFromFFT(sp.getSample(0), fft);
         }},
        {"fillFromFFTCount",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 9);
             Cvec fft(8);
             sp.fillFromFFT(sp.getSample(0), fft, 16);
         }},
        {"monoSizes",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 4);
             CSpecSample l, r, m;
             l.setSize(4);
             r.setSize(3);
             sp.getMonoSample(l, r, m);
         }},
        {"smoothSize",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 4);
             CSpecSample s;
             std::vector<double> a;
             sp.getSmoothedAmpl(s, 1, a);
         }},
        {"smoothSecondSize",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 4);
             CSpecSample s, t;
             s.setSize(4);
             std::vector<double> a;
             sp.getSmoothedAmpl(s, 1, a, &t);
         }},
    };
}

class CCancelAtFirst : public CBackgrWorkProt
{
public:
    int calls = 0;
    bool setTotalProgress(double) override
    {
        ++calls;
        return false;
    }
};

// The recogniser's layout: two samples one hop apart of an N-point FFT spectrum.
void setupFFTSpectrum(CWaveSpectrum& sp, int rate, int n, int hop)
{
    sp.init(2, n / 2 + 1);
    sp.setFFT(true);
    sp.setWaveRate(rate);
    sp.setSampleRate(double(rate) / hop);
    sp.setFilterWindow(CFilterWindow::Gauss, 2.0);
    sp.setFFTFrqs(rate, n);
    sp.setTimeOffset(n / 2.0 / rate);
}

// Windowed FFT of a sine frame starting at sample `start`.
void analyseSine(const CWaveSpectrum& sp, CSpecSample& sample, CFourierTransform& ft,
                 const CFilterWindow& win, int n, int rate, double frq, double ampl, double phase,
                 int start)
{
    Cvec buf(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        const double t = double(start + j) / rate;
        buf[size_t(j)] = {ampl * std::sin(2 * kPi * frq * t + phase) * win.getValue(j), 0.0};
    }
    QVERIFY(ft.fft(buf));
    sp.fillFromFFT(sample, buf);
}

} // namespace

class TestWaveSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        CWaveSpectrum sp;
        QCOMPARE(sp.getSampleCount(), 200);
        QCOMPARE(sp.getFrqCount(), 500);
        QCOMPARE(sp.getFrq(499), 4990.0);
        QCOMPARE(sp.getMaxFrq(), 4990.0);
        QCOMPARE(sp.getSampleRate(), 100.0);
        QCOMPARE(sp.getWaveRate(), 10000);
        QVERIFY(!sp.isFFT());
        for (int i = 0; i < 500; ++i) {
            QCOMPARE(int(sp.getPhaseOffset(i)), 127);
            QCOMPARE(sp.getFrqTag(i), 1);
        }
        for (int n = 0; n < 200; ++n) {
            QCOMPARE(sp.getSample(n).getSize(), 500);
            QCOMPARE(sp.getSample(n).getTime(), -1.0);
        }
        QCOMPARE(sp.getSampleTime(7), 0.07);
    }

    void resizingKeepsContent()
    {
        CWaveSpectrum sp;
        sp.init(3, 4);
        sp.getSample(0).m_bins[1].m_ampl = 200;
        sp.init(5, 6);
        QCOMPARE(sp.getSampleCount(), 5);
        QCOMPARE(sp.getFrqCount(), 6);
        QCOMPARE(int(sp.getSample(0).m_bins[1].m_ampl), 200);
        QCOMPARE(sp.getFrq(3), 30.0); // kept
        QCOMPARE(sp.getFrq(5), 0.0);  // new
        for (int n = 0; n < 5; ++n)
            QCOMPARE(sp.getSample(n).getSize(), 6);
        sp.setSampleCount(7);
        QCOMPARE(sp.getSample(6).getSize(), 6);
        sp.setFrqCount(2);
        QCOMPARE(sp.getSample(6).getSize(), 2);
        QCOMPARE(int(sp.phaseOffsets().size()), 2);
        QCOMPARE(int(sp.frqTags().size()), 2);
    }

    void fftFrequenciesAndCentreOffsets()
    {
        CWaveSpectrum sp;
        sp.init(2, 513);
        sp.setFFTFrqs(22050, 1024);
        QCOMPARE(sp.getFrq(1), 21.533203125);
        QCOMPARE(sp.getFrq(512), 11025.0);
        sp.setTimeOffset(512.0 / 22050);
        // Odd bins sit at pi: code 0, or 254 where rounding lands just below 2 pi (the
        // same angle).
        for (int i = 0; i < 513; ++i) {
            const int code = sp.getPhaseOffset(i);
            if (i % 2 == 0)
                QCOMPARE(code, 127);
            else
                QVERIFY2(code == 0 || code == 254, qPrintable(QString::number(code)));
        }
    }

    void semitoneFrequencies()
    {
        CWaveSpectrum sp;
        sp.init(1, 4);
        sp.setTimeOffset(0.001);
        sp.setSemitoneFrqs(69, 440.0, true);
        QCOMPARE(sp.getFrq(0), 0.0);
        QCOMPARE(sp.getFrq(1), 440.0);
        QVERIFY(std::fabs(sp.getFrq(3) - 440.0 * std::pow(2.0, 2 / 12.0)) < 1e-9);
        QCOMPARE(int(sp.getPhaseOffset(1)), int(getPhaseCode(2 * kPi * 440.0 * 0.001)));
        sp.setSemitoneFrqs(57, 440.0, false);
        QCOMPARE(sp.getFrq(0), 220.0);
        // offsets follow a changed frequency; recomputing one entry or all keeps them
        std::vector<double> frqs = sp.frqs();
        frqs[2] = 1000.0;
        sp.setFrqs(frqs);
        QCOMPARE(int(sp.getPhaseOffset(2)), int(getPhaseCode(2 * kPi * 1000.0 * 0.001)));
        const std::vector<quint8> offsets = sp.phaseOffsets();
        sp.updatePhaseOffset(2);
        sp.updatePhaseOffset(-1);
        QCOMPARE(sp.phaseOffsets(), offsets);
    }

    void binStateRecords()
    {
        CSpecBinState st(3);
        QCOMPARE(st.count, 3);
        QCOMPARE(st.getValues1(), std::vector<double>(3, 0.0));
        QCOMPARE(st.phases, std::vector<quint8>(3, 127));
        std::vector<double> a, b;
        st.values2[1] = 2.0;
        st.getValues12(a, b);
        QCOMPARE(b[1], 2.0);
        CSpecBinState none(0);
        QVERIFY(none.values1.empty() && none.phases.empty() && none.values3.empty());
        CSpecBinStateStereo stereo(2);
        QCOMPARE(stereo.phases1, std::vector<quint8>(2, 127));
        QCOMPARE(stereo.phases2, std::vector<quint8>(2, 127));
        QCOMPARE(stereo.values5, std::vector<double>(2, 0.0));
    }

    void phaseRoundTripThroughOffsets()
    {
        CWaveSpectrum sp;
        sp.init(1, 8);
        sp.setTimeOffset(0.0123);
        CSpecSample& s = sp.getSample(0);
        for (int bin = 0; bin < 8; ++bin)
            for (int code = 0; code < 254; code += 17) {
                sp.setPhase(s, bin, quint8(code));
                QCOMPARE(int(sp.getPhase(s, bin)), code == 0 ? 0 : code);
            }
    }

    void fillFromFFTSixteenPoints()
    {
        CWaveSpectrum sp;
        sp.init(1, 9);
        sp.setFFTFrqs(16, 16);
        sp.setTimeOffset(0.5);
        Cvec fft(16);
        fft[3] = {0.0, -0.25};
        CSpecSample& s = sp.getSample(0);
        sp.fillFromFFT(s, fft);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(int(s.m_bins[size_t(i)].m_ampl), i == 3 ? 228 : 127);
        QCOMPARE(int(sp.getPhase(s, 3)), int(getPhaseCode(0.0)));
        QCOMPARE(int(s.m_bins[0].m_phase), 127); // no offset on bin 0
        QCOMPARE(int(sp.getPhase(s, 8)), int(getPhaseCode(kPi / 2)));
        // the last bin carries the sign of its real value
        fft[8] = {0.5, 0.0};
        sp.fillFromFFT(s, fft);
        QCOMPARE(int(s.m_bins[8].m_ampl), 228);
        QCOMPARE(int(sp.getPhase(s, 8)), int(getPhaseCode(-kPi / 2)));
        // a shorter count leaves the last bin silent
        CSpecSample& s2 = s;
        sp.fillFromFFT(s2, Cvec(32, {0.5, 0.0}), 16);
        QCOMPARE(int(s2.m_bins[8].m_ampl), 127);
        QCOMPARE(int(sp.getPhase(s2, 8)), int(getPhaseCode(-kPi / 2)));
        // the DC bin keeps the signed real part
        fft[0] = {-0.5, 0.3};
        sp.fillFromFFT(s, fft);
        QCOMPARE(int(s.m_bins[0].m_ampl), int(getAmplCode(-0.5)));
        // a count of 0 codes a one-bin sample: bin 0 is also the (silent) last bin
        CWaveSpectrum one;
        one.init(1, 1);
        one.setTimeOffset(0.5);
        CSpecSample& s1 = one.getSample(0);
        one.fillFromFFT(s1, fft, 0);
        QCOMPARE(int(s1.m_bins[0].m_ampl), 127);
        QCOMPARE(int(one.getPhase(s1, 0)), int(getPhaseCode(-kPi / 2)));
    }

    // The bins between DC and the last bin get exactly the codes of their defining rules:
    // amplitude code of 2 hypot(re, im) and phase code of atan2(-re, -im), stored relative to
    // the bin's offset. Random values of every magnitude and direction, values on and beside
    // every amplitude threshold and every phase-code change, axes, zeros, extremes.
    void fillFromFFTCodesFollowTheirRules()
    {
        std::vector<std::complex<double>> vals;
        std::mt19937_64 rng(20261212);
        std::uniform_real_distribution<double> u01(0.0, 1.0);
        for (int i = 0; i < 300000; ++i)
            vals.push_back(std::polar(std::pow(10.0, -13.0 + 14.0 * u01(rng)), 2 * kPi * u01(rng)));
        for (int i = 0; i < 100000; ++i)
            vals.push_back({2 * u01(rng) - 1, 2 * u01(rng) - 1});

        auto nudged = [](double v, int ulps) {
            const double to = ulps < 0 ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
            for (int k = 0; k < std::abs(ulps); ++k)
                v = std::nextafter(v, to);
            return v;
        };
        // phase-code changes lie at -pi + (c - 0.5) 2pi / 254; the angle is atan2(-re, -im)
        for (int c = 0; c <= 255; ++c) {
            const double theta = c == 255 ? kPi : -kPi + (c - 0.5) * 2 * kPi / 254;
            for (double r : {1e-9, 0.3, 1.0, 3.0})
                for (int d = -4; d <= 4; ++d) {
                    const double y = r * std::sin(nudged(theta, d));
                    const double x = r * std::cos(theta);
                    vals.push_back({-y, -x});
                    vals.push_back({-y, -nudged(x, d)});
                }
        }
        // amplitude thresholds: 2 |X| on and beside every positive and negative threshold
        for (int k = 0; k < 254; ++k) {
            const double h = 0.5 * std::fabs(g_amplThresholds[k]);
            for (double a : {0.0, 0.3, kPi / 4, 1.2, kPi / 2, 2.5, kPi})
                for (int d = -4; d <= 4; ++d) {
                    vals.push_back(std::polar(nudged(h, d), a));
                    vals.push_back({nudged(h, d), 0.0});
                    vals.push_back({0.0, -nudged(h, d)});
                }
        }
        const double inf = std::numeric_limits<double>::infinity();
        const double specials[] = {0.0,          -0.0,  4.9e-324, -1e-320, 1e-160, 1e-300,
                                   1e150,        1e200, -1e200,   1.7e308, inf,    -inf,
                                   std::nan(""), 1.0,   -1.0,     0.5,     -0.25};
        for (double a : specials)
            for (double b : specials)
                vals.push_back({a, b});

        // one transform whose bins 1 .. half - 1 are the values
        const int half = int(vals.size()) + 1;
        Cvec fft(size_t(2 * half));
        std::copy(vals.begin(), vals.end(), fft.begin() + 1);
        CWaveSpectrum sp;
        sp.init(1, half + 1);
        sp.setFFTFrqs(22050, 1000);
        sp.setTimeOffset(0.0123); // offsets of every kind
        CSpecSample& s = sp.getSample(0);
        sp.fillFromFFT(s, fft);
        int wrong = 0;
        for (int i = 1; i < half; ++i) {
            const double re = fft[size_t(i)].real();
            const double im = fft[size_t(i)].imag();
            const int ampl = getAmplCode(2.0 * std::hypot(re, im));
            const int phase =
                g_phaseDiff8[getPhaseCode(std::atan2(-re, -im))][sp.getPhaseOffset(i)];
            const CSpecBin& bin = s.m_bins[size_t(i)];
            if (bin.m_ampl != ampl || bin.m_phase != phase) {
                if (++wrong <= 5)
                    qWarning("bin %d (%.17g, %.17g): codes %d/%d, expected %d/%d", i, re, im,
                             bin.m_ampl, bin.m_phase, ampl, phase);
            }
        }
        QCOMPARE(wrong, 0);
    }

    void realFrqNeutralCases()
    {
        CWaveSpectrum sp;
        sp.init(1, 4);
        sp.getSample(0).m_bins[2].m_frqDev = 1;
        sp.calcRealFrq(0, 2, 1); // one sample: no pair
        QCOMPARE(int(sp.getSample(0).m_bins[2].m_frqDev), 32767);
        sp.init(2, 4);
        sp.getSample(0).m_bins[0].m_frqDev = 1;
        sp.calcRealFrq(0, 0, 1); // bin at 0 Hz
        QCOMPARE(int(sp.getSample(0).m_bins[0].m_frqDev), 32767);
        // equal explicit times: no time step, no measurement (and no NaN)
        sp.getSample(0).setTime(1.0);
        sp.getSample(1).setTime(1.0);
        sp.getSample(0).m_bins[1].m_frqDev = 1;
        sp.calcRealFrqs(0);
        QCOMPARE(int(sp.getSample(0).m_bins[1].m_frqDev), 32767);
    }

    void realFrqFromPhaseAdvance_data()
    {
        QTest::addColumn<double>("binFrq");
        QTest::addColumn<double>("trueFrq");
        QTest::addColumn<double>("expectedDev");
        QTest::newRow("+5 Hz") << 100.0 << 105.0 << 5.0;
        QTest::newRow("-7 Hz") << 100.0 << 93.0 << -7.0;
        QTest::newRow("exact") << 300.0 << 300.0 << 0.0;
        QTest::newRow("alias, saturated") << 20.0 << 90.0 << 60.0;
    }
    void realFrqFromPhaseAdvance()
    {
        QFETCH(double, binFrq);
        QFETCH(double, trueFrq);
        QFETCH(double, expectedDev);
        CWaveSpectrum sp;
        sp.init(2, 2);
        sp.setFrqs({0.0, binFrq});
        const double dt = 0.01;
        const double p0 = 0.3;
        sp.getSample(0).m_bins[1].m_phase = getPhaseCode(p0);
        sp.getSample(1).m_bins[1].m_phase = getPhaseCode(p0 - 2 * kPi * trueFrq * dt);
        for (int n : {0, 1}) { // sample 1 measures against its predecessor
            sp.calcRealFrq(n, 1, 1);
            const double dev = sp.getSample(n).m_bins[1].getFrqDevValue();
            QVERIFY2(qAbs(dev - expectedDev) <= 1.0 / (254 * dt), qPrintable(QString::number(dev)));
        }
    }

    void wholeSampleMatchesSingleBins()
    {
        // calcRealFrqs (n) is calcRealFrq (n, i, 1) for every bin, also for the last sample.
        CWaveSpectrum sp;
        sp.init(3, 64);
        sp.setFFTFrqs(8000, 126);
        sp.getSample(1).setTime(0.013);
        quint32 seed = 12345;
        for (int n = 0; n < 3; ++n)
            for (auto& b : sp.getSample(n).m_bins) {
                seed = seed * 1664525u + 1013904223u;
                b.m_phase = quint8((seed >> 8) % 255);
            }
        for (int n = 0; n < 3; ++n) {
            CWaveSpectrum single = sp;
            sp.calcRealFrqs(n);
            for (int i = 0; i < 64; ++i)
                single.calcRealFrq(n, i, 1);
            for (int i = 0; i < 64; ++i)
                QCOMPARE(sp.getSample(n).m_bins[size_t(i)].m_frqDev,
                         single.getSample(n).m_bins[size_t(i)].m_frqDev);
        }

        // every pair of phase codes on many bins up to 11 kHz and on negative frequencies,
        // with time steps of the recogniser, of a ring wrap and of whole periods
        CWaveSpectrum wide;
        wide.init(2, 256 * 255);
        std::vector<double> frqs(size_t(wide.getFrqCount()));
        for (size_t i = 0; i < frqs.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            frqs[i] = (i % 7 == 6 ? -1.0 : 1.0) * (seed >> 8) * (11025.0 / (1 << 24));
        }
        wide.setFrqs(frqs);
        for (int i = 0; i < wide.getFrqCount(); ++i) {
            wide.getSample(0).m_bins[size_t(i)].m_phase = quint8(i % 255);
            wide.getSample(1).m_bins[size_t(i)].m_phase = quint8(i / 255);
        }
        for (double dt : {221.0 / 22050, 0.0123, 1.0, -0.37}) {
            wide.getSample(0).setTime(0.0);
            wide.getSample(1).setTime(dt);
            CWaveSpectrum single = wide;
            wide.calcRealFrqs(0);
            int wrong = 0;
            for (int i = 0; i < wide.getFrqCount(); ++i) {
                single.calcRealFrq(0, i, 1);
                wrong += wide.getSample(0).m_bins[size_t(i)].m_frqDev
                         != single.getSample(0).m_bins[size_t(i)].m_frqDev;
            }
            QCOMPARE(wrong, 0);
        }
    }

    void aliasBelowZeroGoesOnePeriodDown()
    {
        // bin at 20 Hz, d = 0.6 pi: h = 30 >= 20, so h = -70 and the deviation +70 saturates.
        CWaveSpectrum sp;
        sp.init(2, 2);
        sp.setFrqs({0.0, 20.0});
        const double dt = 0.01;
        sp.getSample(0).m_bins[1].m_phase = getPhaseCode(0.0);
        sp.getSample(1).m_bins[1].m_phase = getPhaseCode(0.6 * kPi - 2 * kPi * 20 * dt);
        sp.calcRealFrq(0, 1, 1);
        QCOMPARE(int(sp.getSample(0).m_bins[1].m_frqDev), 65534);
    }

    void sineBetweenBinsGivesItsFrequency_data()
    {
        QTest::addColumn<double>("frq");
        QTest::newRow("440 Hz") << 440.0;
        QTest::newRow("1000.7 Hz") << 1000.7;
        QTest::newRow("on a bin") << 25 * 22050.0 / 1024;
        QTest::newRow("half way") << 30.5 * 22050.0 / 1024;
    }
    void sineBetweenBinsGivesItsFrequency()
    {
        QFETCH(double, frq);
        const int rate = 22050, n = 1024, hop = 221;
        CWaveSpectrum sp;
        setupFFTSpectrum(sp, rate, n, hop);
        CFourierTransform ft(n);
        CFilterWindow win;
        win.init(n, CFilterWindow::Gauss, 2.0);
        analyseSine(sp, sp.getSample(0), ft, win, n, rate, frq, 0.5, 0.7, 0);
        analyseSine(sp, sp.getSample(1), ft, win, n, rate, frq, 0.5, 0.7, hop);
        sp.calcRealFrqs(0);
        const double resolution = 1.0 / (254.0 * hop / rate);
        // the two bins around the sine (and the bin itself when it lies on one)
        const int below = int(std::floor(frq / sp.getFrq(1) + 1e-9));
        for (int bin = below; bin <= below + 1; ++bin) {
            const double real = sp.getRealFrq(sp.getSample(0), bin);
            QVERIFY2(qAbs(real - frq) <= resolution,
                     qPrintable(QStringLiteral("bin %1: %2 Hz").arg(bin).arg(real, 0, 'f', 3)));
        }
    }

    void frqIndexOnFreeBins_data()
    {
        QTest::addColumn<double>("frq");
        QTest::addColumn<int>("index");
        QTest::newRow("140") << 140.0 << 1;
        QTest::newRow("150 tie goes up") << 150.0 << 2;
        QTest::newRow("250 beyond") << 250.0 << 2;
        QTest::newRow("50 skips the 0 Hz bin") << 50.0 << 1;
        QTest::newRow("exact") << 200.0 << 2;
    }
    void frqIndexOnFreeBins()
    {
        QFETCH(double, frq);
        QFETCH(int, index);
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFrqs({0.0, 100.0, 200.0});
        QCOMPARE(sp.getFrqIndex(frq), index);
    }

    void frqIndexOnFFTBinsIsClamped()
    {
        CWaveSpectrum sp;
        sp.init(1, 513);
        sp.setFFT(true);
        sp.setFFTFrqs(22050, 1024);
        QCOMPARE(sp.getFrqIndex(0.0), 1);
        QCOMPARE(sp.getFrqIndex(440.0), 20);
        QCOMPARE(sp.getFrqIndex(1e12), 512);
        QCOMPARE(sp.getFrqIndex(std::nan("")), 1);
        QCOMPARE(sp.getFrqBinCount(100.0), 5);
        QCOMPARE(sp.getFrqBinCount(1.0), 1);
        CWaveSpectrum one;
        one.init(1, 1);
        QCOMPARE(one.getFrqBinCountSafe(100.0), 0);
        CWaveSpectrum none;
        none.init(1, 0);
        QCOMPARE(none.getFrqIndex(5.0), -1);
    }

    void smoothedAmpl_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QVector<double>>("expected");
        QTest::newRow("w0") << 0 << QVector<double>{0, 1, 1 + 1e-9, 1, 1 + 1e-9};
        QTest::newRow("w1") << 1 << QVector<double>{0, 0, 1.0, 1.0 + 1e-9, 0};
        QTest::newRow("w2 too few bins") << 2 << QVector<double>{0, 0, 0, 0, 0};
        QTest::newRow("huge width")
            << std::numeric_limits<int>::max() << QVector<double>{0, 0, 0, 0, 0};
    }
    void smoothedAmpl()
    {
        QFETCH(int, width);
        QFETCH(QVector<double>, expected);
        CWaveSpectrum sp;
        sp.init(1, 5);
        sp.setFrqs({0, 10, 20, 30, 40});
        sp.getSample(0).setAmpl({0, 1, 1, 1, 1});
        std::vector<double> a;
        sp.getSmoothedAmpl(sp.getSample(0), width, a);
        QCOMPARE(int(a.size()), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY2(a[size_t(i)] == expected[i],
                     qPrintable(QStringLiteral("bin %1: %2").arg(i).arg(a[size_t(i)], 0, 'g', 17)));
    }

    void smoothedAmplOfTwoChannelsIsTheMean()
    {
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFrqs({5, 10, 20});
        CSpecSample a, b;
        a.setSize(3);
        b.setSize(3);
        a.setAmpl({1.0, 0.0, 1.0});
        b.setAmpl({0.0, 0.0, 1.0});
        std::vector<double> v;
        sp.getSmoothedAmpl(a, 0, v, &b);
        QCOMPARE(v[0], 0.5); // bin 0 is not at 0 Hz here
        QCOMPARE(v[1], 0.0);
        QCOMPARE(v[2], 1.0);
    }

    void monoSampleTakesPhaseOfLouderSide()
    {
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFrqs({0, 10, 20});
        CSpecSample l, r, m;
        l.setSize(3);
        r.setSize(3);
        l.setAmpl({1.0, 1.0, 0.5});
        r.setAmpl({0.0, 0.5, 0.5});
        for (int i = 0; i < 3; ++i) {
            l.m_bins[size_t(i)].m_phase = 10;
            l.m_bins[size_t(i)].m_frqDev = 100;
            r.m_bins[size_t(i)].m_phase = 20;
            r.m_bins[size_t(i)].m_frqDev = 200;
        }
        m.setTime(3.0);
        sp.getMonoSample(l, r, m);
        QCOMPARE(m.getSize(), 3);
        QCOMPARE(m.getTime(), 3.0);
        QCOMPARE(int(m.m_bins[0].m_ampl), int(getAmplCode(0.5)));
        QCOMPARE(int(m.m_bins[0].m_phase), 127); // 0 Hz bin
        QCOMPARE(int(m.m_bins[0].m_frqDev), 32767);
        QCOMPARE(int(m.m_bins[1].m_phase), 10); // left louder
        QCOMPARE(int(m.m_bins[1].m_frqDev), 100);
        QCOMPARE(int(m.m_bins[2].m_phase), 20); // tie: right
        QCOMPARE(int(m.m_bins[2].m_frqDev), 200);
    }

    void copyFrqLayoutKeepsSamples()
    {
        CWaveSpectrum a, b;
        setupFFTSpectrum(a, 22050, 1024, 221);
        b.init(4, 3);
        b.getSample(1).m_bins[0].m_ampl = 9;
        b.copyFrqLayout(a);
        QCOMPARE(b.getSampleCount(), 4);
        QCOMPARE(b.getFrqCount(), 513);
        QCOMPARE(int(b.getSample(1).m_bins[0].m_ampl), 9);
        QCOMPARE(b.getSample(3).getSize(), 513);
        QVERIFY(b.isFFT());
        QCOMPARE(b.getFrq(1), a.getFrq(1));
        QCOMPARE(b.getSampleRate(), a.getSampleRate());
        QCOMPARE(b.getTimeOffset(), a.getTimeOffset());
        QCOMPARE(b.phaseOffsets(), a.phaseOffsets());
    }

    void serializeRoundTrip()
    {
        CWaveSpectrum src;
        setupFFTSpectrum(src, 16000, 16, 4);
        src.setSampleCount(3);
        src.setFrqTags({1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (int n = 0; n < 3; ++n) {
            auto& s = src.getSample(n);
            for (int i = 0; i < 9; ++i)
                s.m_bins[size_t(i)] =
                    CSpecBin{quint8(10 * n + i), quint8(i * 20), quint16(1000 + i)};
        }
        src.getSample(1).setTime(0.25);

        for (bool withDev : {false, true}) {
            QByteArray bytes;
            {
                QDataStream out(&bytes, QIODevice::WriteOnly);
                CSerializer ar;
                ar.init(&out, true, true);
                QVERIFY(src.serialize(ar, withDev, nullptr));
            }
            CWaveSpectrum dst;
            QDataStream in(bytes);
            CSerializer ar;
            ar.init(&in, false, true);
            QVERIFY(dst.serialize(ar, withDev, nullptr));
            QCOMPARE(dst.getSampleCount(), 3);
            QCOMPARE(dst.getFrqCount(), 9);
            QCOMPARE(dst.frqs(), src.frqs());
            QCOMPARE(dst.frqTags(), src.frqTags());
            QCOMPARE(dst.phaseOffsets(), src.phaseOffsets());
            QCOMPARE(dst.getSampleRate(), src.getSampleRate());
            QCOMPARE(dst.getWaveRate(), 16000);
            QVERIFY(dst.isFFT());
            int kind;
            double param;
            dst.getFilterWindow(kind, param);
            QCOMPARE(kind, int(CFilterWindow::Gauss));
            QCOMPARE(param, 2.0);
            QCOMPARE(dst.getTimeOffset(), src.getTimeOffset());
            QCOMPARE(dst.getSample(1).getTime(), 0.25);
            QCOMPARE(dst.getSample(2).getTime(), -1.0);
            for (int n = 0; n < 3; ++n)
                for (int i = 0; i < 9; ++i) {
                    const auto& d = dst.getSample(n).m_bins[size_t(i)];
                    const auto& s = src.getSample(n).m_bins[size_t(i)];
                    QCOMPARE(d.m_ampl, s.m_ampl);
                    QCOMPARE(d.m_phase, s.m_phase);
                    QCOMPARE(int(d.m_frqDev), withDev ? int(s.m_frqDev) : 32767);
                }
            // 4 + 4 + 8 + 9 * (8 + 4) + 3 * (4 + 9 * (2 or 4) + 8) + 4 + 4 + 4 + 8 + 8
            QCOMPARE(bytes.size(), 16 + 108 + 3 * (12 + 9 * (withDev ? 4 : 2)) + 28);
        }
    }

    void serializeStopsWhenCancelled()
    {
        CWaveSpectrum src;
        src.init(5, 3);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        CSerializer ar;
        ar.init(&out, true, true);
        CCancelAtFirst prot;
        QVERIFY(!src.serialize(ar, false, &prot));
        QCOMPARE(prot.calls, 1);
        // header, frequencies, tags and exactly one sample
        QCOMPARE(bytes.size(), 16 + 3 * 12 + (4 + 3 * 2 + 8));
    }

    void damagedArchiveLeavesEmptySpectrum_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("withDev");
        CWaveSpectrum src;
        src.init(3, 5);
        QByteArray good;
        {
            QDataStream out(&good, QIODevice::WriteOnly);
            CSerializer ar(&out, true, true);
            src.serialize(ar, true);
        }
        QTest::newRow("truncated") << good.left(good.size() - 3) << true;
        QTest::newRow("read without deviations") << good << false; // bin count mismatch
        QByteArray hugeFrqs = good;
        hugeFrqs[4] = '\xff';
        hugeFrqs[7] = '\x7f';
        QTest::newRow("huge bin count") << hugeFrqs << true;
        QByteArray hugeSamples = good;
        hugeSamples[3] = '\x7f';
        QTest::newRow("huge sample count") << hugeSamples << true;
        QByteArray negative = good;
        negative[3] = '\xff';
        QTest::newRow("negative sample count") << negative << true;
        QByteArray otherBins = good;
        otherBins[16 + 5 * 12] = 4; // first sample claims 4 bins
        QTest::newRow("sample of another size") << otherBins << true;
    }
    void damagedArchiveLeavesEmptySpectrum()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, withDev);
        CWaveSpectrum dst;
        QDataStream in(bytes);
        CSerializer ar(&in, false, true);
        QVERIFY(dst.serialize(ar, withDev));
        QVERIFY(!ar.isOk());
        QCOMPARE(dst.getSampleCount(), 0);
        QCOMPARE(dst.getFrqCount(), 0);
        QVERIFY(dst.samples().empty());
        QVERIFY(dst.frqs().empty());
        QVERIFY(dst.phaseOffsets().empty());
    }

    void cancelledLoadLeavesEmptySpectrum()
    {
        CWaveSpectrum src;
        src.init(4, 6);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            CSerializer ar(&out, true, true);
            src.serialize(ar, false);
        }
        CWaveSpectrum dst;
        QDataStream in(bytes);
        CSerializer ar(&in, false, true);
        CCancelAtFirst prot;
        QVERIFY(!dst.serialize(ar, false, &prot));
        QCOMPARE(prot.calls, 1);
        QCOMPARE(dst.getSampleCount(), 0);
        QCOMPARE(dst.getFrqCount(), 0);
    }

    void brokenPreconditionsAreFatal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("fillFromFFT size") << "fillFromFFTSize"
                                          << "CWaveSpectrum::fillFromFFT - Invalid sample size";
        QTest::newRow("fillFromFFT count beyond the data")
            << "fillFromFFTCount"
            << "CWaveSpectrum::fillFromFFT - Invalid count";
        QTest::newRow("mono") << "monoSizes"
                              << "CWaveSpectrum::getMonoSample - Invalid src-sample-sizes";
        QTest::newRow("smooth") << "smoothSize"
                                << "CWaveSpectrum::getSmoothedAmpl - Invalid sample size";
        QTest::newRow("smooth second")
            << "smoothSecondSize"
            << "CWaveSpectrum::getSmoothedAmpl - Invalid chan1-sample size";
    }
    void brokenPreconditionsAreFatal()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(qPrintable(name), message);
    }
};

FATAL_CASE_TEST_MAIN(TestWaveSpectrum, QCoreApplication, fatalCases())

#include "tst_wavespectrum.moc"

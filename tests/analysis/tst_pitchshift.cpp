#include "analysis/CFrqEnvelope.h"
#include "analysis/pitchshift.h"
#include "analysis/resynthesis.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>

namespace {

using Bytes = std::vector<quint8>;
constexpr double kPi = 3.141592653589793;

// 2 samples of an FFT spectrum of 257 bins, 10 Hz apart, with a peak group of five bins
// around bin `peak` (peak deviation `dev`).
void setupPeak(CWaveSpectrum& spec, int peak, double dev = 0.0)
{
    setupFFTSpectrum(spec, 2, 257, 5120);
    const double shape[] = {0.1, 0.4, 0.8, 0.4, 0.1};
    for (int n = 0; n < 2; ++n)
        for (int j = -2; j <= 2; ++j)
            setBin(spec.getSample(n), peak + j, shape[j + 2], 0.3 * j, j == 0 ? dev : 1.0);
}

FatalCases fatalCases()
{
    return {
        {"monoFFT",
         [] {
             CWaveSpectrum spec;
             setupSpectrum(spec, 1, {0.0, 10.0});
             spec.shiftPitch(0, 0, 1.0, 0, 0);
         }},
        {"stereoFFT",
         [] {
             CWaveSpectrum a, b;
             setupFFTSpectrum(a, 1, 9);
             setupSpectrum(b, 1, {0.0, 10.0});
             CWaveSpectrum* pair[2] = {&a, &b};
             shiftPitchStereo(pair, 0, 0, 1.0, 0, 0);
         }},
        {"stereoShiftSizes",
         [] {
             CWaveSpectrum a, b;
             setupFFTSpectrum(a, 2, 9);
             setupFFTSpectrum(b, 1, 9);
             CWaveSpectrum* pair[2] = {&a, &b};
             shiftPitchStereo(pair, 0, 0, 1.0, 0, 0);
         }},
        {"stereoPhaseSizes",
         [] {
             CWaveSpectrum a, b;
             setupFFTSpectrum(a, 2, 9);
             setupFFTSpectrum(b, 3, 9);
             CWaveSpectrum* pair[2] = {&a, &b};
             correctPhasesStereo(pair, 1, 0);
         }},
        {"filterSizes",
         [] {
             CWaveSpectrum a;
             setupFFTSpectrum(a, 1, 9);
             Bytes out;
             a.getStereoFilterSample(a.getSample(0), CSpecSample(), 1, 0, 1, out);
         }},
        {"filterRange",
         [] {
             CWaveSpectrum a;
             setupFFTSpectrum(a, 1, 9);
             Bytes out;
             a.getStereoFilterSample(a.getSample(0), a.getSample(0), 1, 1, 0, out);
         }},
    };
}

} // namespace

class TestPitchShift : public QObject
{
    Q_OBJECT
private slots:
    void shiftByNothing()
    {
        CWaveSpectrum spec;
        setupPeak(spec, 100, 3.0);
        const CWaveSpectrum before = spec;
        spec.shiftPitch(0, 0, 0.0, 0, 0);
        for (int k = 1; k < 257; ++k)
            QCOMPARE(amplAt(spec, 0, k), amplAt(before, 0, k));
        // every bin of the group takes the peak's real frequency (1003 Hz)
        for (int k = 98; k <= 102; ++k) {
            QVERIFY(std::fabs(devAt(spec, 0, k) - (1003.0 - 10.0 * k)) < 0.002);
            QCOMPARE(spec.getSample(0).m_bins[size_t(k)].m_phase,
                     before.getSample(0).m_bins[size_t(k)].m_phase);
        }
        QCOMPARE(amplAt(spec, 1, 100), amplAt(before, 1, 100)); // outside the range
    }

    void shiftByAnOctave()
    {
        CWaveSpectrum spec;
        setupPeak(spec, 100);
        const CWaveSpectrum before = spec;
        spec.shiftPitch(0, 1, 12.0, 0, 0);
        for (int n = 0; n < 2; ++n)
            for (int k = 1; k < 257; ++k) {
                const bool moved = k >= 198 && k <= 202;
                QCOMPARE(amplAt(spec, n, k), moved ? amplAt(before, n, k - 100) : 0.0);
            }
        QVERIFY(std::fabs(devAt(spec, 0, 201) + 10.0) < 0.002); // 2000 Hz seen from 2010 Hz
        QCOMPARE(spec.getSample(0).m_bins[199].m_phase, before.getSample(0).m_bins[99].m_phase);

        // A group whose target lies beyond the last bin is dropped.
        setupPeak(spec, 200);
        spec.shiftPitch(0, 0, 12.0, 0, 0);
        for (int k = 1; k < 257; ++k)
            QCOMPARE(amplAt(spec, 0, k), 0.0);
    }

    void shiftKeepsEnvelope()
    {
        CFrqEnvelope flat;
        flat.initFromOT(100.0, {0.3}, 0);
        CWaveSpectrum spec;
        setupPeak(spec, 100);
        const CWaveSpectrum before = spec;
        spec.shiftPitch(0, 0, 12.0, 2, 1, &flat);
        // smoothing over one bin either side keeps the group; none above twice the envelope
        QCOMPARE(amplAt(spec, 0, 200), coded(0.6));
        QCOMPARE(amplAt(spec, 0, 199), amplAt(before, 0, 99));
    }

    void stereoShiftOfEqualChannels()
    {
        CWaveSpectrum a, b;
        setupPeak(a, 100);
        setupPeak(b, 100);
        CWaveSpectrum* pair[2] = {&a, &b};
        shiftPitchStereo(pair, 0, 1, 7.0, 0, 0);
        bool anyMoved = false;
        for (int n = 0; n < 2; ++n)
            for (int k = 0; k < 257; ++k) {
                const CSpecBin& x = a.getSample(n).m_bins[size_t(k)];
                const CSpecBin& y = b.getSample(n).m_bins[size_t(k)];
                QCOMPARE(x.m_ampl, y.m_ampl);
                QCOMPARE(x.m_phase, y.m_phase);
                QCOMPARE(x.m_frqDev, y.m_frqDev);
                anyMoved |= k > 140 && x.getAmplValue() > 0.5;
            }
        QVERIFY(anyMoved);
    }

    void stereoShiftFollowsTheLouderChannel()
    {
        CWaveSpectrum a, b;
        setupPeak(a, 100);
        setupPeak(b, 100);
        // channel 1 quieter and 0.4 rad ahead in every bin of the group
        for (int j = -2; j <= 2; ++j) {
            CSpecBin& bin = b.getSample(0).m_bins[size_t(100 + j)];
            bin.m_ampl = getAmplCode(0.5 * bin.getAmplValue());
            bin.m_phase = getPhaseCode(bin.getPhaseValue() + 0.4);
        }
        CWaveSpectrum* pair[2] = {&a, &b};
        shiftPitchStereo(pair, 0, 0, 12.0, 0, 0);
        // the phase difference doubles with the pitch
        const double diff =
            b.getSample(0).m_bins[200].getPhaseValue() - a.getSample(0).m_bins[200].getPhaseValue();
        QVERIFY2(std::fabs(std::remainder(diff - 0.8, 2 * kPi)) < 0.05,
                 qPrintable(QString::number(diff)));
        QCOMPARE(amplAt(b, 0, 200), coded(0.5 * coded(0.8)));
    }

    void stereoPhaseCorrection()
    {
        CWaveSpectrum a, b;
        setupPeak(a, 100);
        setupPeak(b, 100);
        CWaveSpectrum a2 = a, b2 = b;
        CWaveSpectrum* pair[2] = {&a, &b};
        correctPhasesStereo(pair, 1, 0);
        correctPhasesStereoArea(a2, b2, 1, 1, 1, 0);
        for (int k = 0; k < 257; ++k)
            QCOMPARE(a.getSample(1).m_bins[size_t(k)].m_phase,
                     a2.getSample(1).m_bins[size_t(k)].m_phase);

        CWaveSpectrum single, other;
        setupFFTSpectrum(single, 1, 9);
        setupFFTSpectrum(other, 1, 9);
        setBin(single.getSample(0), 8, 0.5);
        CWaveSpectrum* one[2] = {&single, &other};
        correctPhasesStereo(one, 1, 0); // one sample: nothing to do
        QCOMPARE(amplAt(single, 0, 8), coded(0.5));
    }

    void stereoSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<Bytes>("mask"); // bins 0..4
        // bins 1..4: phase differences 0.05, -0.05, 0.5 and pi; level ratios 1, 2, 0.5, 1
        QTest::newRow("phase around 0") << 1 << -0.1 << 0.1 << Bytes{0, 254, 254, 0, 0};
        QTest::newRow("phase full turn") << 1 << 0.0 << 2 * kPi << Bytes{0, 0, 0, 0, 0};
        QTest::newRow("phase near pi") << 1 << 3.0 << 3.3 << Bytes{0, 0, 0, 0, 254};
        // bin 4 at 343 Hz: half a metre is half a period
        QTest::newRow("path") << 0 << 0.45 << 0.55 << Bytes{0, 0, 0, 0, 254};
        QTest::newRow("equal levels") << 2 << 0.0 << 0.0 << Bytes{0, 254, 0, 0, 254};
        QTest::newRow("louder right") << 2 << 1.0 << 4.0 << Bytes{0, 0, 254, 0, 0};
        QTest::newRow("unknown mode") << 5 << -100.0 << 100.0 << Bytes{0, 0, 0, 0, 0};
    }
    void stereoSelection()
    {
        QFETCH(int, mode);
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        CWaveSpectrum spec;
        setupSpectrum(spec, 2, {0.0, 100.0, 200.0, 300.0, 343.0});
        CSpecSample& l = spec.getSample(0);
        CSpecSample& r = spec.getSample(1);
        const double phases[] = {0.0, 0.05, -0.05, 0.5, kPi};
        const double ratios[] = {1.0, 1.0, 2.0, 0.5, 1.0};
        for (int k = 0; k < 5; ++k) {
            setBin(l, k, 0.2, 1.0);
            r.m_bins[size_t(k)].m_ampl = getAmplCode(coded(0.2) * ratios[k]);
            r.m_bins[size_t(k)].m_phase = getPhaseCode(1.0 - phases[k]);
        }
        Bytes mask(9, 7);
        spec.getStereoFilterSample(l, r, mode, minValue, maxValue, mask);
        QTEST(mask, "mask");
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const char* rows[][2] = {
            {"monoFFT", "CWaveSpectrum::shiftPitch - Spectrum is no FFT spectrum"},
            {"stereoFFT", "shiftPitchStereo - Spectrums are no FFT spectrums"},
            {"stereoShiftSizes", "shiftPitchStereo - Invalid spectrum sizes"},
            {"stereoPhaseSizes", "correctPhasesStereo - Invalid spectrum sizes"},
            {"filterSizes", "CWaveSpectrum::getStereoFilterSample - Invalid src-sample-sizes"},
            {"filterRange",
             "CWaveSpectrum::getStereoFilterSample - Max filter-value must be >= min value"},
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

FATAL_CASE_TEST_MAIN(TestPitchShift, QCoreApplication, fatalCases())
#include "tst_pitchshift.moc"

#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CWaveRealValuesCalc.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include "support/fatalcase.h"

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.141592653589793;

FatalCases fatalCases()
{
    return {
        {"noSpectrum", [] { CWaveRealValuesCalc().init(nullptr, {0.0}); }},
        {"noFFT",
         [] {
             CWaveSpectrum sp;
             CWaveRealValuesCalc().init(&sp, {0.0});
         }},
        {"noTimes",
         [] {
             CWaveSpectrum sp;
             sp.setFFT(true);
             CWaveRealValuesCalc().init(&sp, {});
         }},
        {"notInit",
         [] {
             CSpecSample s;
             double a;
             CWaveRealValuesCalc().calcRealValues(s, 0, 0, 0, &a);
         }},
    };
}

// The recogniser's spectrum: N-point FFT bins, Gauss window 2.0, phases at the centre.
void setupRecogSpectrum(CWaveSpectrum& sp, int rate, int n)
{
    sp.init(1, n / 2 + 1);
    sp.setFFT(true);
    sp.setWaveRate(rate);
    sp.setSampleRate(100.0);
    sp.setFilterWindow(CFilterWindow::Gauss, 2.0);
    sp.setFFTFrqs(rate, n);
    sp.setTimeOffset(n / 2.0 / rate);
}

} // namespace

class TestWaveRealValuesCalc : public QObject
{
    Q_OBJECT

private slots:
    void windowedSineGivesItsAmplitude_data()
    {
        QTest::addColumn<double>("frq");
        QTest::addColumn<double>("ampl");
        QTest::addColumn<double>("phase");
        QTest::newRow("440 Hz") << 440.0 << 0.5 << 0.3;
        QTest::newRow("on a bin") << 40 * 22050.0 / 1024 << 0.8 << -2.0;
        QTest::newRow("1234.5 Hz quiet") << 1234.5 << 0.05 << 1.0;
        QTest::newRow("3000 Hz") << 3000.0 << 0.3 << 3.0;
    }
    void windowedSineGivesItsAmplitude()
    {
        QFETCH(double, frq);
        QFETCH(double, ampl);
        QFETCH(double, phase);
        const int rate = 22050, n = 1024;
        CWaveSpectrum sp;
        setupRecogSpectrum(sp, rate, n);
        CFilterWindow win;
        win.init(n, CFilterWindow::Gauss, 2.0);
        CFourierTransform ft(n);
        std::vector<std::complex<double>> buf(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j)
            buf[size_t(j)] = {ampl * std::sin(2 * kPi * frq * j / rate + phase) * win.getValue(j),
                              0.0};
        QVERIFY(ft.fft(buf));
        sp.fillFromFFT(sp.getSample(0), buf);

        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0});
        QVERIFY(calc.isInit());
        const int peak = int(std::lround(frq / sp.getFrq(1)));
        double a = 0.0, f = 0.0, p = 0.0;
        calc.calcRealValues(sp.getSample(0), peak - 5, peak + 5, 0, &a, &p, &f);
        QVERIFY2(std::fabs(a - ampl) <= 0.03 * ampl, qPrintable(QString::number(a)));
        // the frequency of the summed bins carries the phase coding error of every bin:
        // within a tenth of the bin spacing
        QVERIFY2(std::fabs(f - frq) <= 0.1 * sp.getFrq(1), qPrintable(QString::number(f)));
        // The phase is the sine's argument at the window centre with the spectrum's sign
        // (phases run backwards in time): within the 8-bit phase coding of the bins.
        const double atCentre = 2 * kPi * frq * (n / 2) / rate + phase;
        QVERIFY2(std::fabs(wrapAngle(p + atCentre)) <= 0.03, qPrintable(QString::number(p)));
    }

    void factorUndoesTheWindowAtTheCentre()
    {
        CWaveSpectrum sp;
        setupRecogSpectrum(sp, 22050, 1024);
        CFilterWindow win;
        win.init(1024, CFilterWindow::Gauss, 2.0);
        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0, 1.0});
        QCOMPARE(calc.getAmplFactor(0), 1.0 / win.getValue(512));
        QCOMPARE(calc.getAmplFactor(1), 0.0); // outside the window
    }

    void oneBinRange()
    {
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFFT(true);
        sp.setFrqs({0.0, 100.0, 200.0});
        sp.setFilterWindow(CFilterWindow::Rectangle, 0.0);
        sp.setTimeOffset(0.005); // half a period of bin 1: inside the window
        CSpecSample& s = sp.getSample(0);
        s.m_bins[2].m_ampl = getAmplCode(0.4);
        s.m_bins[2].m_phase = getPhaseCode(1.0);
        const double t = 0.0012;
        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0, t});
        double a = -1, p = -1, f = -1;
        calc.calcRealValues(s, 2, 2, 1, &a, &p, &f);
        QVERIFY(std::fabs(a - g_amplValues[s.m_bins[2].m_ampl]) < 1e-12); // rectangle: factor 1
        const double expPhase =
            wrapAngle(g_quantValue8[1][s.m_bins[2].m_phase] - 2 * kPi * 200 * t);
        QVERIFY(std::fabs(p - expPhase) < 1e-9);
        QVERIFY2(std::fabs(f - 200.0) < 1e-3, qPrintable(QString::number(f, 'f', 6)));
    }

    void backwardPhaseReportsStrongestBin()
    {
        // Two bins in opposite phase, the second nearly as loud: the sum's phase runs
        // backwards, so the strongest bin's refined frequency is reported.
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFFT(true);
        sp.setFrqs({0.0, 100.0, 200.0});
        sp.setFilterWindow(CFilterWindow::Rectangle, 0.0);
        CSpecSample& s = sp.getSample(0);
        s.m_bins[1] = CSpecBin{getAmplCode(1.0), getPhaseCode(0.0), getFrqDevCode(3.0)};
        s.m_bins[2] = CSpecBin{getAmplCode(0.9), getPhaseCode(kPi), getFrqDevCode(-5.0)};
        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0});
        double f = -1;
        calc.calcRealValues(s, 1, 2, 0, nullptr, nullptr, &f);
        QVERIFY(std::fabs(f - 103.0) < 0.01);
        // the DC bin alone has no phase advance either
        s.m_bins[0] = CSpecBin{getAmplCode(0.5), 127, getFrqDevCode(2.0)};
        calc.calcRealValues(s, 0, 0, 0, nullptr, nullptr, &f);
        QVERIFY(std::fabs(f - 2.0) < 0.01);
    }

    void emptyRangeLeavesFrequency()
    {
        CWaveSpectrum sp;
        sp.init(1, 3);
        sp.setFFT(true);
        sp.setFrqs({0.0, 100.0, 200.0});
        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0});
        double a = -1, p = -1, f = 42.0;
        calc.calcRealValues(sp.getSample(0), 2, 1, 0, &a, &p, &f);
        QCOMPARE(a, 0.0);
        QCOMPARE(p, 0.0);
        QCOMPARE(f, 42.0);
    }

    void readOuts()
    {
        CWaveRealValuesCalc calc;
        QCOMPARE(calc.getSpecSampleDur(), 0.0); // not initialised: no spectrum to read
        CWaveSpectrum sp;
        sp.setFFT(true);
        sp.setSampleRate(50.0);
        calc.init(&sp, {0.0});
        QCOMPARE(calc.getSpecSampleDur(), 0.02);
        QCOMPARE(calc.getPeriodFrq(5.0), 10.0);
    }

    void brokenPreconditionsAreFatal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no spectrum") << "noSpectrum"
                                     << "CWaveRealValuesCalc::init - No spectrum specified";
        QTest::newRow("no FFT") << "noFFT"
                                << "CWaveRealValuesCalc::init - Spectrum is no FFT spectrum";
        QTest::newRow("no times") << "noTimes"
                                  << "CWaveRealValuesCalc::init - Time vector size must >= 1";
        QTest::newRow("not init") << "notInit"
                                  << "CWaveRealValuesCalc::calcRealValues - Not init";
    }
    void brokenPreconditionsAreFatal()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(qPrintable(name), message);
    }
};

FATAL_CASE_TEST_MAIN(TestWaveRealValuesCalc, QCoreApplication, fatalCases())

#include "tst_wavereal_values_calc.moc"

#include "analysis/CFrqEnvelope.h"
#include "analysis/interpolation.h"
#include "analysis/overtonetables.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

#include <cmath>

namespace {

using Doubles = std::vector<double>;
constexpr double kTwoPi = 6.283185307179586;

// One FFT sample of 33 bins, 25 Hz apart.
void setupBins(CWaveSpectrum& spec)
{
    setupFFTSpectrum(spec, 2, 33, 1600);
}

bool nearAll(const Doubles& a, const Doubles& b, double eps)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= eps))
            return false;
    return true;
}

QByteArray join(const Doubles& v)
{
    QStringList parts;
    for (double x : v)
        parts << QString::number(x);
    return parts.join(", ").toUtf8();
}

FatalCases fatalCases()
{
    auto withSpectrum = [](auto fn) {
        return [fn] {
            CWaveSpectrum spec;
            setupBins(spec);
            Doubles out;
            fn(spec, out);
        };
    };
    return {
        {"ot0", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             CSpecSample small;
             s.calcOTAmpl(small, 100, 2, o);
         })},
        {"otF0", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.calcOTAmpl(s.getSample(0), 0.0, 2, o);
         })},
        {"otCount", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.calcOTAmpl(s.getSample(0), 100, 0, o);
         })},
        {"ot1", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             CSpecSample small;
             s.calcOTAmpl(s.getSample(0), 100, 2, o, &small);
         })},
        {"linSizes", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqWeightTabLin({100}, {1, 2}, o);
         })},
        {"linFrq", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqWeightTabLin({0.0}, {1, 2, 3}, o);
         })},
        {"linOrder", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqWeightTabLin({200, 100}, {1, 2, 3, 4}, o);
         })},
        {"piSizes", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({100}, {100, 200}, {1}, 0, 0, 0, 0, 0, 0, o);
         })},
        {"piFrqs", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({200}, {100}, {1}, 0, 0, 0, 0, 0, 0, o);
         })},
        {"piAdd1", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({100}, {100}, {1}, -1, 0, 0, 0, 0, 0, o);
         })},
        {"piFuzzy", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({100}, {100}, {1}, 0, -1, 0, 0, 0, 0, o);
         })},
        {"piAdd1Limits", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({100}, {100}, {1}, 0, 0, 2, 1, 0, 0, o);
         })},
        {"piFuzzyLimits", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombPiTab({100}, {100}, {1}, 0, 0, 0, 0, -1, 0, o);
         })},
        {"comb", withSpectrum([](CWaveSpectrum& s, Doubles& o) {
             s.createFrqCombTab({100}, -0.5, 0, 0, o);
         })},
        {"curveSizes",
         [] {
             Doubles out;
             convertOtSpecToSignCurve({1}, {}, 4, out);
         }},
        {"curveCount",
         [] {
             Doubles out;
             convertOtSpecToSignCurve({1}, {0}, 1, out);
         }},
        {"spectrumPeriod",
         [] {
             CInterExt curve;
             Doubles a, p;
             convertSignCurveToOtSpec(curve, 0, 0, 1, a, p, 0, -1);
         }},
        {"spectrumCount",
         [] {
             CInterExt curve;
             Doubles a, p;
             convertSignCurveToOtSpec(curve, 0, 1, 0, a, p, 0, -1);
         }},
    };
}

} // namespace

class TestOvertoneTables : public QObject
{
    Q_OBJECT
private slots:
    void overtoneAmplitudes()
    {
        CWaveSpectrum spec;
        setupBins(spec);
        CSpecSample& s0 = spec.getSample(0);
        setBin(s0, 0, 0.9);  // 0 Hz: never
        setBin(s0, 1, 0.8);  // 25 Hz: below f0 / 2
        setBin(s0, 4, 0.5);  // 100 Hz
        setBin(s0, 8, 0.3);  // 200 Hz
        setBin(s0, 9, 0.4);  // 225 Hz rounds to overtone 1 too: the larger wins
        setBin(s0, 14, 0.7); // 350 Hz: 3.5 f0 rounds to overtone 3, beyond the count
        Doubles out;
        spec.calcOTAmpl(s0, 100.0, 3, out);
        QVERIFY2(nearAll(out, {coded(0.5), coded(0.4), 0.0}, 0.0), join(out));

        // Two channels: only sample 1 carries the partial at 300 Hz; its deviation of
        // -60 Hz places it on overtone 1 (240 Hz).
        CSpecSample& s1 = spec.getSample(1);
        setBin(s0, 12, 0.0, 0.0, 40.0);
        setBin(s1, 12, 0.6, 0.0, -60.0);
        s0.reset(true, false, false);
        spec.calcOTAmpl(s0, 100.0, 3, out, &s1);
        QVERIFY2(nearAll(out, {0.0, 0.5 * coded(0.6), 0.0}, 0.0), join(out));

        CFrqEnvelope env;
        env.initFromSpec(100.0, 3, &spec, s0, &s1, 0);
        QCOMPARE(env.calcValue(200.0), 0.5 * coded(0.6));
    }

    void weightTables_data()
    {
        QTest::addColumn<Doubles>("frqs");
        QTest::addColumn<Doubles>("weights");
        QTest::addColumn<Doubles>("out");
        // 9 bins, 25 Hz apart: knots at the first used bin 1 and the last bin 8
        QTest::newRow("ramp") << Doubles{} << Doubles{0.0, 7.0}
                              << Doubles{0, 0, 1, 2, 3, 4, 5, 6, 7};
        // both 100 Hz land on bin 4: the second knot moves to bin 5
        QTest::newRow("same bin") << Doubles{100, 100} << Doubles{0, 3, 6, 9}
                                  << Doubles{0, 0, 1, 2, 3, 6, 7, 8, 9};
    }
    void weightTables()
    {
        QFETCH(Doubles, frqs);
        QFETCH(Doubles, weights);
        QFETCH(Doubles, out);
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 1, 9, 400);
        Doubles table;
        spec.createFrqWeightTabLin(frqs, weights, table);
        QVERIFY2(nearAll(table, out, 1e-12), join(table));
    }

    void combTables()
    {
        CWaveSpectrum spec;
        setupFFTSpectrum(spec, 1, 9, 400);
        Doubles out;
        // all widenings 0: a tooth with lo = hi marks its bin only
        spec.createFrqCombPiTab({100, 150}, {100, 150}, {0.7, 0.0}, 0, 0, 0, 0, 0, 0, out);
        QVERIFY2(nearAll(out, {0, 0, 0, 0, 0.7, 0, 0, 0, 0}, 0.0), join(out));
        // plateau bins 3..5 with flanks down to 2 and 6, limited to one bin each way
        spec.createFrqCombPiTab({100}, {100}, {1.0}, 12, 12, 1, 1, 1, 1, out);
        QVERIFY2(nearAll(out, {0, 0, 0, 1, 1, 1, 0, 0, 0}, 0.0), join(out));

        // Fewer than 2 bins: every corner on bin 0.
        CWaveSpectrum one;
        setupSpectrum(one, 1, {50.0});
        one.createFrqCombPiTab({100}, {300}, {0.5}, 1, 1, 0, 3, 0, 3, out);
        QVERIFY2(nearAll(out, {0.5}, 0.0), join(out));

        // window shapes: the nearest bin gets the peak; above the top bin nothing
        spec.createFrqCombTab({100, 5000}, 0.0, CFilterWindow::Gauss, 2.0, out);
        QVERIFY2(nearAll(out, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 0.0), join(out));
        spec.createFrqCombTab({50}, 12.0, CFilterWindow::Rectangle, 0.0, out);
        QVERIFY2(nearAll(out, {0, 1, 1, 1, 1, 0, 0, 0, 0}, 0.0), join(out));
    }

    void periodConversions()
    {
        Doubles curve;
        convertOtSpecToSignCurve({1.0, 0.5}, {0.3, -0.2}, 2, curve);
        const double end = -std::sin(0.3) - 0.5 * std::sin(-0.2);
        QVERIFY(nearAll(curve, {end, end}, 1e-12));
        convertOtSpecToSignCurve({1.0}, {0.0}, 5, curve);
        QVERIFY(nearAll(curve, {0, 1, 0, -1, 0}, 1e-12));

        // A pure sine over one period comes back with its amplitude and its phase at the
        // first sampling point, half a step (1/32 period for 4 overtones) after the start.
        Doubles xs, ys;
        for (int i = 0; i <= 2000; ++i) {
            xs.push_back(i / 2000.0);
            ys.push_back(0.8 * std::sin(kTwoPi * xs.back() - 0.4));
        }
        CInterExt sine;
        sine.init(xs, ys);
        Doubles ampl, phase;
        convertSignCurveToOtSpec(sine, 0.0, 1.0, 4, ampl, phase, 0.0, -1.0);
        QVERIFY2(nearAll(ampl, {0.8, 0, 0, 0}, 1e-4), join(ampl));
        QVERIFY2(std::fabs(phase[0] - (0.4 - kTwoPi / 32)) < 1e-4, join(phase));
        // clamping to [0, 1] keeps only the positive half wave
        convertSignCurveToOtSpec(sine, 0.0, 1.0, 1, ampl, phase, 0.0, 1.0);
        QVERIFY(ampl[0] < 0.5 && ampl[0] > 0.3);
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const char* rows[][2] = {
            {"ot0", "CWaveSpectrum::calcOTAmpl - Invalid sample0 size"},
            {"otF0", "CWaveSpectrum::calcOTAmpl - Invalid f0 value"},
            {"otCount", "CWaveSpectrum::calcOTAmpl - Invalid ot count"},
            {"ot1", "CWaveSpectrum::calcOTAmpl - Invalid sample1 size"},
            {"linSizes", "CWaveSpectrum::createFrqWeightTabLin - Invalid vector sizes"},
            {"linFrq", "CWaveSpectrum::createFrqWeightTabLin - Invalid frq value (<= 0.0)"},
            {"linOrder",
             "CWaveSpectrum::createFrqWeightTabLin - Invalid frq value order (must be >=)"},
            {"piSizes", "CWaveSpectrum::createFrqCombPiTab - Invalid vector sizes"},
            {"piFrqs", "CWaveSpectrum::createFrqCombPiTab - Invalid frq values"},
            {"piAdd1", "CWaveSpectrum::createFrqCombPiTab - Invalid add-1-area size"},
            {"piFuzzy", "CWaveSpectrum::createFrqCombPiTab - Invalid fuzzy-area size"},
            {"piAdd1Limits", "CWaveSpectrum::createFrqCombPiTab - Invalid add-1-area index limits"},
            {"piFuzzyLimits",
             "CWaveSpectrum::createFrqCombPiTab - Invalid fuzzy-area index limits"},
            {"comb", "CWaveSpectrum::createFrqCombTab - Invalid pitch-window-size"},
            {"curveSizes", "convertOtSpecToSignCurve - Invalid vector sizes"},
            {"curveCount", "convertOtSpecToSignCurve - Invalid div-count"},
            {"spectrumPeriod", "convertSignCurveToOtSpec - Invalid period length"},
            {"spectrumCount", "convertSignCurveToOtSpec - Invalid overtone count"},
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

FATAL_CASE_TEST_MAIN(TestOvertoneTables, QCoreApplication, fatalCases())
#include "tst_overtonetables.moc"

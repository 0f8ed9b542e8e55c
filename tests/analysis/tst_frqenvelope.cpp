#include "analysis/CFrqEnvelope.h"
#include "analysis/CSampleAddition.h"
#include "support/fatalcase.h"
#include "support/spectrumfixture.h"

#include <QtTest>

namespace {

CSpecSample sampleOf(int bins)
{
    CSpecSample s;
    s.setSize(bins);
    return s;
}

FatalCases fatalCases()
{
    return {
        {"f0", [] { CFrqEnvelope().initFromOT(0.0, {1.0}, 0); }},
        {"ampl", [] { CFrqEnvelope().initFromOT(100.0, {}, 0); }},
        {"mode",
         [] {
             CFrqEnvelope e;
             e.initFromOT(100.0, {1.0}, 0);
             e.initFromOT(100.0, {1.0}, 2);
         }},
        {"notInit", [] { CFrqEnvelope().calcValue(100.0); }},
        {"noSpectrum",
         [] { CFrqEnvelope().initFromSpec(100.0, 2, nullptr, CSpecSample(), nullptr, 0); }},
        {"stereoSizes", [] { CSampleAdditionStereo(4).add(sampleOf(4), sampleOf(3), 1.0); }},
    };
}

} // namespace

class TestFrqEnvelope : public QObject
{
    Q_OBJECT
private slots:
    void envelopeValues_data()
    {
        QTest::addColumn<std::vector<double>>("ampl");
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<double>("frq");
        QTest::addColumn<double>("value");
        const std::vector<double> falling{1.0, 0.5};
        QTest::newRow("fundamental") << falling << 0u << 100.0 << 1.0;
        QTest::newRow("between") << falling << 0u << 150.0 << 0.75;
        QTest::newRow("second") << falling << 0u << 200.0 << 0.5;
        QTest::newRow("clamp continues segment") << falling << 0u << 300.0 << 0.0;
        QTest::newRow("far above") << falling << 0u << 1000.0 << 0.0;
        QTest::newRow("below f0") << falling << 0u << 50.0 << 1.25;
        QTest::newRow("negative is 0") << std::vector<double>{1.0, 0.2} << 0u << 300.0 << 0.0;
        QTest::newRow("cubic at harmonic") << falling << 1u << 200.0 << 0.5;
    }
    void envelopeValues()
    {
        QFETCH(std::vector<double>, ampl);
        QFETCH(unsigned, mode);
        QFETCH(double, frq);
        QFETCH(double, value);
        CFrqEnvelope e;
        QCOMPARE(e.getMode(), -1);
        e.initFromOT(100.0, ampl, mode);
        QCOMPARE(e.getMode(), int(mode));
        QVERIFY2(std::fabs(e.calcValue(frq) - value) < 1e-12,
                 qPrintable(QString::number(e.calcValue(frq))));
    }

    void envelopeSwitchesMode()
    {
        CFrqEnvelope e;
        e.initFromOT(100.0, {1.0, 0.5}, 0);
        e.initFromOT(200.0, {0.25}, 1);
        QCOMPARE(e.getMode(), 1);
        QCOMPARE(e.calcValue(5000.0), 0.25);
        e.initFromOT(100.0, {1.0, 0.5}, 1); // same mode again
        QCOMPARE(e.calcValue(200.0), 0.5);
    }

    void additionSums()
    {
        CSampleAddition add(4, 1);
        CSpecSample s = sampleOf(4);
        setBin(s, 0, 0.3, 1.0, 5.0);
        setBin(s, 1, 0.6, 0.5, 3.0);
        setBin(s, 2, 0.2, -1.0, -2.0);
        CSpecSample quiet = s;
        setBin(quiet, 1, 0.1, 2.0, 9.0);

        add.add(s, 0.5);
        add.add(quiet, 0.0); // a zero factor changes nothing, also not the maxima
        add.add(s, 0.5);
        CSpecSample out;
        add.getResult(out);
        QCOMPARE(out.getSize(), 4);
        // bin 0 (binStart 1): summed amplitude, phase 0, deviation 0 Hz
        QCOMPARE(out.m_bins[0].m_ampl, getAmplCode(2 * 0.5 * coded(0.3)));
        QCOMPARE(out.m_bins[0].m_phase, getPhaseCode(0.0));
        QCOMPARE(out.m_bins[0].m_frqDev, getFrqDevCode(0.0));
        for (int k = 1; k <= 2; ++k) {
            QCOMPARE(out.m_bins[size_t(k)].m_ampl, s.m_bins[size_t(k)].m_ampl);
            QCOMPARE(out.m_bins[size_t(k)].m_phase, s.m_bins[size_t(k)].m_phase);
            QVERIFY(std::fabs(out.m_bins[size_t(k)].getFrqDevValue()
                              - s.m_bins[size_t(k)].getFrqDevValue())
                    < 0.002);
        }
        // bin 3 had no amplitude: deviation 0 Hz
        QCOMPARE(out.m_bins[3].m_frqDev, getFrqDevCode(0.0));

        // the louder later contribution takes over the phase; reset clears
        CSpecSample loud = s;
        setBin(loud, 1, 0.9, 2.5, 3.0);
        add.add(loud, 1.0);
        add.getResult(out);
        QCOMPARE(out.m_bins[1].m_phase, getPhaseCode(2.5));
        add.reset(0, 3);
        add.getResult(out);
        QCOMPARE(out.m_bins[1].m_ampl, getAmplCode(0.0));
    }

    void stereoAdditionKeepsOneMoment()
    {
        CSampleAdditionStereo add(2, 0);
        CSpecSample l = sampleOf(2), r = sampleOf(2);
        setBin(l, 1, 0.8, 1.0);
        setBin(r, 1, 0.1, -1.0);
        add.add(l, r, 1.0);
        CSpecSample l2 = sampleOf(2), r2 = sampleOf(2);
        setBin(l2, 1, 0.2, 2.0);
        setBin(r2, 1, 0.5, -2.0); // louder right, but a quieter mean
        add.add(l2, r2, 1.0);
        CSpecSample outL, outR;
        add.getResult(outL, outR);
        QCOMPARE(outL.m_bins[1].m_phase, getPhaseCode(1.0));
        QCOMPARE(outR.m_bins[1].m_phase, getPhaseCode(-1.0));
        QCOMPARE(outR.m_bins[1].m_ampl, getAmplCode(coded(0.1) + coded(0.5)));
    }

    void preconditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("f0") << "f0"
                            << "CFrqEnvelope::initFromOT - Invalid f0 value";
        QTest::newRow("ampl") << "ampl"
                              << "CFrqEnvelope::initFromOT - Invalid ampl count";
        QTest::newRow("mode") << "mode"
                              << "CFrqEnvelope::initFromOT - Invalid mode";
        QTest::newRow("notInit") << "notInit"
                                 << "CFrqEnvelope::calcValue - Not init";
        QTest::newRow("noSpectrum") << "noSpectrum"
                                    << "CFrqEnvelope::initFromSpec - No spectrum specified";
        QTest::newRow("stereo") << "stereoSizes"
                                << "CSampleAdditionStereo::add - Sample sizes must be equal";
    }
    void preconditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(name, message);
    }
};

FATAL_CASE_TEST_MAIN(TestFrqEnvelope, QCoreApplication, fatalCases())
#include "tst_frqenvelope.moc"

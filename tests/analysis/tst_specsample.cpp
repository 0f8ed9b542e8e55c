#include "analysis/CSpecSample.h"
#include "foundation/quanttables.h"

#include "support/fatalcase.h"

#include <cmath>

namespace {

FatalCases fatalCases()
{
    return {
        {"setAmplSize",
         [] {
             CSpecSample s;
             s.setSize(3);
             s.setAmpl({0.1, 0.2});
         }},
        {"copyFromSize",
         [] {
             CSpecSample a, b;
             a.setSize(2);
             b.copyFrom(a);
         }},
        {"copyAmplFromSize",
         [] {
             CSpecSample a, b;
             a.setSize(2);
             b.copyAmplFrom(a);
         }},
    };
}

} // namespace

class TestSpecSample : public QObject
{
    Q_OBJECT

private slots:
    void neutralCodesMatchTheCodingRules()
    {
        QCOMPARE(g_specNeutralAmplCode, getAmplCode(0.0));
        QCOMPARE(g_specNeutralPhaseCode, getPhaseCode(0.0));
        QCOMPARE(g_specNeutralFrqDevCode, getFrqDevCode(0.0));
    }

    void newSampleHasOneNeutralBin()
    {
        CSpecSample s;
        QCOMPARE(s.getSize(), 1);
        QCOMPARE(s.getTime(), -1.0);
        QCOMPARE(s.m_bins[0].getAmplValue(), 0.0);
        QCOMPARE(s.m_bins[0].getPhaseValue(), 0.0);
        QCOMPARE(s.m_bins[0].getFrqDevValue(), 0.0);
    }

    void setSizeKeepsOldBinsAndAddsNeutralOnes()
    {
        CSpecSample s;
        s.m_bins[0] = CSpecBin{200, 10, 1000};
        s.setSize(4);
        QCOMPARE(s.getSize(), 4);
        QCOMPARE(int(s.m_bins[0].m_ampl), 200);
        QCOMPARE(int(s.m_bins[0].m_phase), 10);
        QCOMPARE(int(s.m_bins[0].m_frqDev), 1000);
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(int(s.m_bins[i].m_ampl), 127);
            QCOMPARE(int(s.m_bins[i].m_phase), 127);
            QCOMPARE(int(s.m_bins[i].m_frqDev), 32767);
        }
        s.setSize(0);
        QCOMPARE(s.getSize(), 0);
        s.reset(true, true, true); // nothing to do, must not fail
        QCOMPARE(s.getSize(), 0);
    }

    void setAmplCodes_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("zero") << 0.0 << 127;
        QTest::newRow("0.1") << 0.1 << 186;
        QTest::newRow("one") << 1.0 << 254;
        QTest::newRow("saturates") << 5.0 << 254;
        QTest::newRow("negative") << -0.5 << 26;
    }
    void setAmplCodes()
    {
        QFETCH(double, value);
        QFETCH(int, code);
        CSpecSample s;
        s.setSize(2);
        s.m_bins[0].m_phase = 33;
        s.m_bins[0].m_frqDev = 4444;
        s.setAmpl({value, 0.0});
        QCOMPARE(int(s.m_bins[0].m_ampl), code);
        // phase and deviation untouched
        QCOMPARE(int(s.m_bins[0].m_phase), 33);
        QCOMPARE(int(s.m_bins[0].m_frqDev), 4444);
    }

    void scaleAmplReencodesEveryBin()
    {
        CSpecSample s;
        s.setSize(3);
        s.m_bins[0].m_ampl = 254;
        s.m_bins[1].m_ampl = 127;
        s.m_bins[2].m_ampl = 0;
        s.scaleAmpl(0.5);
        QCOMPARE(int(s.m_bins[0].m_ampl), 228);
        QCOMPARE(int(s.m_bins[0].m_ampl), int(getAmplCode(0.5)));
        QCOMPARE(int(s.m_bins[1].m_ampl), 127);
        QCOMPARE(int(s.m_bins[2].m_ampl), int(getAmplCode(-0.5)));
    }

    void resetOnlySelectedParts()
    {
        CSpecSample s;
        s.setSize(3);
        for (auto& b : s.m_bins) {
            b.m_phase = 3;
            b.m_frqDev = 7;
        }
        s.setAmpl({0.1, 0.5, 1.0});
        s.reset(false, true, false);
        QCOMPARE(int(s.m_bins[0].m_ampl), 186);
        QCOMPARE(int(s.m_bins[1].m_ampl), 228);
        QCOMPARE(int(s.m_bins[2].m_ampl), 254);
        for (const auto& b : s.m_bins) {
            QCOMPARE(int(b.m_phase), 127);
            QCOMPARE(int(b.m_frqDev), 7);
        }
    }

    void copyFromKeepsTargetTime()
    {
        CSpecSample a, b;
        a.setSize(2);
        b.setSize(2);
        a.m_bins[1] = CSpecBin{1, 2, 3};
        a.setTime(4.5);
        b.setTime(1.25);
        b.copyFrom(a);
        QCOMPARE(b.getTime(), 1.25);
        QCOMPARE(int(b.m_bins[1].m_ampl), 1);
        QCOMPARE(int(b.m_bins[1].m_phase), 2);
        QCOMPARE(int(b.m_bins[1].m_frqDev), 3);

        CSpecSample c;
        c.setSize(2);
        c.copyAmplFrom(a);
        QCOMPARE(int(c.m_bins[1].m_ampl), 1);
        QCOMPARE(int(c.m_bins[1].m_phase), 127);
        QCOMPARE(int(c.m_bins[1].m_frqDev), 32767);
    }

    void levelConversions_data()
    {
        QTest::addColumn<double>("rms");
        QTest::addColumn<double>("level");
        QTest::newRow("silence") << 0.0 << 0.0;
        QTest::newRow("negative") << -1.0 << 0.0;
        QTest::newRow("nan") << std::nan("") << 0.0;
        QTest::newRow("half") << 0.5 << 0.8408964152537146;
        QTest::newRow("full-scale sine") << 1.0 / std::sqrt(2.0) << 1.0;
        QTest::newRow("clamped") << 1.0 << 1.0;
    }
    void levelConversions()
    {
        QFETCH(double, rms);
        QFETCH(double, level);
        QVERIFY(qAbs(getLevelFromRMS(rms) - level) < 1e-12);
    }

    void rmsFromLevelInvertsBelowOne()
    {
        QVERIFY(qAbs(getRMSFromLevel(0.8408964152537146) - 0.5) < 1e-12);
        QCOMPARE(getRMSFromLevel(-0.1), 0.0);
        QCOMPARE(getRMSFromLevel(0.0), 0.0);
        for (double l = 0.05; l < 1.0; l += 0.1)
            QVERIFY(qAbs(getLevelFromRMS(getRMSFromLevel(l)) - l) < 1e-12);
    }

    void brokenPreconditionsAreFatal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("setAmpl") << "setAmplSize"
                                 << "CSpecSample::setAmpl - Invalid vector size";
        QTest::newRow("copyFrom") << "copyFromSize"
                                  << "CSpecSample::copyFrom - Invalid sizes";
        QTest::newRow("copyAmplFrom") << "copyAmplFromSize"
                                      << "CSpecSample::copyAmplFrom - Invalid sizes";
    }
    void brokenPreconditionsAreFatal()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(qPrintable(name), message);
    }
};

FATAL_CASE_TEST_MAIN(TestSpecSample, QCoreApplication, fatalCases())

#include "tst_specsample.moc"

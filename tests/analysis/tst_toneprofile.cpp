#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/toneprofile.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"

#include "support/fatalcase.h"

#include <cmath>

namespace {

// Tone scale of the recogniser's kind: 3 positions per semitone.
COTProfileFormat toneScale()
{
    COTProfileFormat f;
    f.initExtToneScala(40, 60, 80, 3, 440.0);
    return f;
}

double decoded(double ampl)
{
    return g_amplValues[getAmplCode(ampl)];
}

// A spectrum of one sample with the given bin frequencies and amplitudes.
void makeSpectrum(CWaveSpectrum& sp, const std::vector<double>& frqs,
                  const std::vector<double>& ampl)
{
    sp.init(1, int(frqs.size()));
    sp.setFrqs(frqs);
    sp.getSample(0).setAmpl(ampl);
}

FatalCases fatalCases()
{
    return {
        {"toneNoSpectrum",
         [] {
             std::vector<double> p;
             getToneProfileFromSpectrum(nullptr, CSpecSample(), toneScale(), p);
         }},
        {"toneSampleSize",
         [] {
             CWaveSpectrum sp;
             std::vector<double> p;
             getToneProfileFromSpectrum(&sp, CSpecSample(), toneScale(), p);
         }},
        {"smoothSize",
         [] {
             std::vector<double> p(3);
             smoothToneProfile(p, -1, CFilterWindow::Gauss, 2.0);
         }},
        {"otFromToneSize",
         [] {
             std::vector<COTStruct> ot;
             getOTProfileFromToneProfile(toneScale(), std::vector<double>(5), ot);
         }},
        {"otFromSpecNoSpectrum",
         [] {
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrum(nullptr, CSpecSample(), toneScale(), ot);
         }},
        {"otFromSpecSize",
         [] {
             CWaveSpectrum sp;
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrum(&sp, CSpecSample(), toneScale(), ot);
         }},
        {"mapNoSpectrum",
         [] {
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrumMap(nullptr, CSpecSample(), toneScale(), 0, {}, ot);
         }},
        {"mapPlausSize",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 1);
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrumMap(&sp, sp.getSample(0), toneScale(), 0, {1.0}, ot);
         }},
        {"mapStrategy",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 1);
             const COTProfileFormat f = toneScale();
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrumMap(&sp, sp.getSample(0), f, 2,
                                         std::vector<double>(size_t(f.getBaseCount())), ot);
         }},
        {"mapOTSize",
         [] {
             CWaveSpectrum sp;
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrumMapOT(&sp, CSpecSample(), toneScale(), 0, {}, ot);
         }},
        {"mapOTStrategy",
         [] {
             CWaveSpectrum sp;
             sp.init(1, 1);
             const COTProfileFormat f = toneScale();
             std::vector<COTStruct> ot;
             getOTProfileFromSpectrumMapOT(&sp, sp.getSample(0), f, 5,
                                           std::vector<COTStruct>(size_t(f.getBaseCount())), ot);
         }},
        {"toneMapOTMapSize",
         [] {
             const COTProfileFormat f = toneScale();
             std::vector<COTStruct> ot;
             getOTProfileFromToneProfileMapOT(f, f, COTProfileMap(3), {}, 0, {}, ot);
         }},
        {"toneMapOTToneSize",
         [] {
             const COTProfileFormat f = toneScale();
             COTProfileMap map;
             getOTProfileMap(f, f, map);
             std::vector<COTStruct> ot;
             getOTProfileFromToneProfileMapOT(f, f, map, {1.0}, 0, {}, ot);
         }},
        {"toneMapOTPlausSize",
         [] {
             const COTProfileFormat f = toneScale();
             std::vector<COTStruct> ot;
             getOTProfileFromToneProfileMapOT(f, std::vector<double>(size_t(f.getExtCount())), 0,
                                              {}, ot);
         }},
        {"toneMapOTStrategy",
         [] {
             const COTProfileFormat f = toneScale();
             std::vector<COTStruct> ot;
             getOTProfileFromToneProfileMapOT(f, std::vector<double>(size_t(f.getExtCount())), 2,
                                              std::vector<COTStruct>(size_t(f.getBaseCount())), ot);
         }},
    };
}

} // namespace

class TestToneProfile : public QObject
{
    Q_OBJECT

private slots:
    void toneProfileCollectsBinsByRefinedPitch()
    {
        const COTProfileFormat f = toneScale();
        CWaveSpectrum sp;
        // DC, below the range, 430 Hz (+10 Hz deviation), 440 Hz, beyond the range,
        // and a low bin whose deviation drives its refined frequency below zero.
        makeSpectrum(sp, {0.0, 50.0, 430.0, 440.0, 3000.0, 21.5}, {0.9, 0.5, 0.25, 0.5, 0.5, 0.7});
        CSpecSample& s = sp.getSample(0);
        s.m_bins[2].m_frqDev = getFrqDevCode(10.0);
        s.m_bins[5].m_frqDev = getFrqDevCode(-40.0);
        std::vector<double> profile(3, 7.0);
        getToneProfileFromSpectrum(&sp, s, f, profile);
        QCOMPARE(int(profile.size()), f.getExtCount());
        const int at440 = f.getExtIndex(69.0, true);
        QCOMPARE(at440, 88);
        double sum = 0.0;
        for (double v : profile)
            sum += v;
        const double expected440 = decoded(0.25) + decoded(0.5);
        QVERIFY(std::fabs(profile[size_t(at440)] - expected440) < 1e-12);
        QVERIFY(std::fabs(sum - expected440) < 1e-12); // nothing else counted
    }

    void toneProfileSkipsNonPositiveRefinedFrequencyOnWideScale()
    {
        // A scale reaching far down: the bin at 21.5 Hz - 40 Hz must still not count.
        COTProfileFormat f;
        f.initExtToneScala(-60, 40, 40, 1, 440.0);
        CWaveSpectrum sp;
        makeSpectrum(sp, {21.5, 21.5}, {0.5, 0.5});
        sp.getSample(0).m_bins[0].m_frqDev = getFrqDevCode(-40.0);
        sp.getSample(0).m_bins[1].m_frqDev = getFrqDevCode(-21.5);
        std::vector<double> profile;
        getToneProfileFromSpectrum(&sp, sp.getSample(0), f, profile);
        for (double v : profile)
            QCOMPARE(v, 0.0);
        std::vector<COTStruct> ot;
        getOTProfileFromSpectrum(&sp, sp.getSample(0), f, ot);
        for (const COTStruct& o : ot)
            QCOMPARE(o.getSum(), 0.0);
    }

    void smoothingKeepsPeakAndShrinksEnds()
    {
        CFilterWindow win;
        win.init(5, CFilterWindow::Gauss, 2.0);
        win.normalizeMax();
        std::vector<double> p(9, 0.0);
        p[4] = 2.0;
        p[0] = 1.0;
        smoothToneProfile(p, 2, CFilterWindow::Gauss, 2.0);
        QVERIFY(std::fabs(p[4] - 2.0) < 1e-12); // peak weight 1
        QVERIFY(std::fabs(p[3] - 2.0 * win.getValue(3)) < 1e-12);
        QVERIFY(std::fabs(p[6] - 2.0 * win.getValue(4)) < 1e-12);
        // index 0: only its own weight and the right neighbours, no renormalisation
        QVERIFY(std::fabs(p[0] - 1.0) < 1e-12);
        QVERIFY(std::fabs(p[2] - (win.getValue(0) * 1.0 + win.getValue(0) * 2.0)) < 1e-12);

        std::vector<double> empty;
        smoothToneProfile(empty, 2, CFilterWindow::Gauss, 2.0);
        QVERIFY(empty.empty());
        std::vector<double> same{1, 2, 3};
        smoothToneProfile(same, 0, CFilterWindow::Gauss, 2.0);
        QCOMPARE(same, (std::vector<double>{1, 2, 3}));
    }

    // Smoothing works in place: every entry must still see its neighbours' old values,
    // also for widths beyond the small stack ring and beyond the profile itself.
    void smoothingInPlaceEqualsDirectSum_data()
    {
        QTest::addColumn<int>("halfWidth");
        QTest::addColumn<int>("size");
        QTest::newRow("1 over 50") << 1 << 50;
        QTest::newRow("3 over 280") << 3 << 280;
        QTest::newRow("70 over 300") << 70 << 300;
        QTest::newRow("40 over 10") << 40 << 10;
    }
    void smoothingInPlaceEqualsDirectSum()
    {
        QFETCH(int, halfWidth);
        QFETCH(int, size);
        std::vector<double> p(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i)
            p[std::size_t(i)] = std::fabs(std::sin(i * 1.7)) + (i % 7 == 0 ? 3.0 : 0.0);
        CFilterWindow win;
        win.init(2 * halfWidth + 1, CFilterWindow::Gauss, 2.0);
        win.normalizeMax();
        std::vector<double> expected(p.size(), 0.0);
        for (int q = 0; q < size; ++q)
            for (int j = -halfWidth; j <= halfWidth; ++j)
                if (q + j >= 0 && q + j < size)
                    expected[std::size_t(q)] += win.getValue(halfWidth + j) * p[std::size_t(q + j)];
        smoothToneProfile(p, halfWidth, CFilterWindow::Gauss, 2.0);
        for (int q = 0; q < size; ++q)
            QVERIFY2(std::fabs(p[std::size_t(q)] - expected[std::size_t(q)]) < 1e-12,
                     qPrintable(QString::number(q)));
    }

    void otProfileFromToneProfileReadsPartialOffsets()
    {
        COTProfileFormat f;
        f.initExtToneScala(40, 100, 110, 3, 440.0); // base 183, extended 213 positions
        std::vector<double> tone(size_t(f.getExtCount()));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 1.0 + double(i);
        std::vector<COTStruct> ot;
        getOTProfileFromToneProfile(f, tone, ot);
        QCOMPARE(int(ot.size()), f.getBaseCount());
        for (int i : {0, 10, 100, f.getBaseCount() - 1})
            for (int k = 0; k < 16; ++k) {
                const int idx = i + f.getPartialOffset(k);
                QCOMPARE(ot[size_t(i)][k], idx < f.getExtCount() ? tone[size_t(idx)] : 0.0);
            }
        QCOMPARE(ot[0][1], tone[36]);
        QCOMPARE(ot[0][15], tone[144]);
        // near the top of the extended range the high partials are 0
        QCOMPARE(ot[100][2], tone[157]);
        QCOMPARE(ot[100][15], 0.0);
        QCOMPARE(ot[182][0], tone[182]);
        QCOMPARE(ot[182][1], 0.0);
    }

    void otProfileFromSpectrumUsesFineIndex()
    {
        const COTProfileFormat f = toneScale();
        CWaveSpectrum sp;
        const double lowEdge = pitchToFrq(440.0, 39.5 - 0.1); // just below the base range
        makeSpectrum(sp, {440.0, lowEdge}, {0.5, 0.25});
        std::vector<COTStruct> ot;
        getOTProfileFromSpectrum(&sp, sp.getSample(0), f, ot);
        QCOMPARE(int(ot.size()), f.getBaseCount());
        // 440 Hz (pitch 69, above the base range): octave of entry 52 (pitch 57),
        // twelfth of entry 31
        QCOMPARE(ot[52][1], decoded(0.5));
        QCOMPARE(ot[31][2], decoded(0.5));
        // a fine index from -1000 to -1 truncates onto entry 0
        QCOMPARE(f.getFineIndex(39.4), -301);
        QCOMPARE(ot[0][0], decoded(0.25));
        double total = 0.0;
        for (const COTStruct& o : ot)
            total += o.getSum();
        int hits = 0; // partials of 440 Hz whose fundamental lies in the base range
        const int fine = f.getFineIndex(69.0);
        for (int k = 0; k < 16; ++k) {
            const int o = (fine - f.getFinePartialOffset(k)) / 1001;
            hits += o >= 0 && o < f.getBaseCount();
        }
        QVERIFY(std::fabs(total - (hits * decoded(0.5) + decoded(0.25))) < 1e-12);
    }

    void spectrumMapStrategies()
    {
        const COTProfileFormat f = toneScale();
        CWaveSpectrum sp;
        makeSpectrum(sp, {440.0}, {0.5});
        const double a = decoded(0.5);
        std::vector<COTStruct> ot;

        std::vector<double> none(size_t(f.getBaseCount()), 0.0);
        getOTProfileFromSpectrumMap(&sp, sp.getSample(0), f, 1, none, ot);
        for (const COTStruct& o : ot)
            QCOMPARE(o.getSum(), 0.0);

        std::vector<double> plaus(size_t(f.getBaseCount()), 0.0);
        plaus[52] = 1.0; // octave reading
        plaus[31] = 3.0; // twelfth reading
        getOTProfileFromSpectrumMap(&sp, sp.getSample(0), f, 0, plaus, ot);
        QCOMPARE(ot[31][2], a);
        QCOMPARE(ot[52][1], 0.0);
        getOTProfileFromSpectrumMap(&sp, sp.getSample(0), f, 1, plaus, ot);
        QVERIFY(std::fabs(ot[31][2] - a * 0.75) < 1e-12);
        QVERIFY(std::fabs(ot[52][1] - a * 0.25) < 1e-12);

        std::vector<COTStruct> plausOT(size_t(f.getBaseCount()));
        for (COTStruct& o : plausOT)
            o.setZero();
        plausOT[52][1] = 2.0;
        plausOT[31][2] = 2.0; // tie: the lower partial wins
        getOTProfileFromSpectrumMapOT(&sp, sp.getSample(0), f, 0, plausOT, ot);
        QCOMPARE(ot[52][1], a);
        QCOMPARE(ot[31][2], 0.0);
        plausOT[52][1] = -1.0; // a negative plausibility never wins
        plausOT[31][2] = 0.0;
        getOTProfileFromSpectrumMapOT(&sp, sp.getSample(0), f, 0, plausOT, ot);
        for (const COTStruct& o : ot)
            QCOMPARE(o.getSum(), 0.0);
    }

    void otProfileMapOnOneFormat()
    {
        const COTProfileFormat f = toneScale();
        COTProfileMap map;
        getOTProfileMap(f, f, map);
        QCOMPARE(int(map.size()), f.getExtCount());
        const auto& e = map[41];
        QVERIFY(e.size() >= 2);
        QCOMPARE(e[0].partial, 0);
        QCOMPARE(e[0].baseA, 41);
        QCOMPARE(e[0].baseB, 41);
        QCOMPARE(e[1].partial, 1);
        QCOMPARE(e[1].baseA, 5);
        QCOMPARE(e[1].baseB, 5);
        // beyond the base range a position is only a higher partial
        QVERIFY(map[size_t(f.getExtCount() - 1)].front().partial > 0);
    }

    void toneProfileMapOT()
    {
        const COTProfileFormat f = toneScale();
        COTProfileMap map;
        getOTProfileMap(f, f, map);
        std::vector<double> tone(size_t(f.getExtCount()), 0.0);
        tone[41] = 4.0; // fundamental of 41 or octave of 5 (and not more: 41 - 57 < 0)
        std::vector<COTStruct> plaus(size_t(f.getBaseCount()));
        for (COTStruct& p : plaus)
            p.setZero();
        plaus[41][0] = 1.0;
        plaus[5][1] = 3.0;
        std::vector<COTStruct> ot, ot2;

        getOTProfileFromToneProfileMapOT(f, f, map, tone, 0, plaus, ot);
        QCOMPARE(ot[5][1], 4.0);
        QCOMPARE(ot[41][0], 0.0);
        getOTProfileFromToneProfileMapOT(f, tone, 0, plaus, ot2);
        QCOMPARE(ot2[5][1], 4.0);

        getOTProfileFromToneProfileMapOT(f, f, map, tone, 1, plaus, ot);
        QCOMPARE(ot[41][0], 1.0);
        QCOMPARE(ot[5][1], 3.0);
        getOTProfileFromToneProfileMapOT(f, tone, 1, plaus, ot2);
        QCOMPARE(ot2[41][0], 1.0);
        QCOMPARE(ot2[5][1], 3.0);

        // boost: u = 0.5 * 3 = 1.5 < 4, r = 1 at or above the high position
        COTFundamentalBoost boost{0.5, 0, 10};
        getOTProfileFromToneProfileMapOT(f, f, map, tone, 1, plaus, ot, &boost);
        QCOMPARE(ot[41][0], 2.5);
        boost = {0.5, 31, 51}; // r = 0.5 half way
        getOTProfileFromToneProfileMapOT(f, f, map, tone, 1, plaus, ot, &boost);
        QCOMPARE(ot[41][0], 1.25);
        boost = {0.5, 41, 51}; // r = 0 at the low position: the shared value stays
        getOTProfileFromToneProfileMapOT(f, f, map, tone, 1, plaus, ot, &boost);
        QCOMPARE(ot[41][0], 1.0);
        // the boost also runs when the plausibilities are too small to share
        for (COTStruct& p : plaus)
            p.setZero();
        boost = {0.5, 0, 10};
        getOTProfileFromToneProfileMapOT(f, f, map, tone, 1, plaus, ot, &boost);
        QCOMPARE(ot[41][0], 4.0);
        QCOMPARE(ot[5][1], 0.0);
    }

    void brokenPreconditionsAreFatal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << "toneNoSpectrum"
                           << "getToneProfileFromSpectrum - No wave spectrum specified";
        QTest::newRow("2") << "toneSampleSize"
                           << "getToneProfileFromSpectrum - Invalid sample size";
        QTest::newRow("3") << "smoothSize"
                           << "smoothToneProfile - Invalid smooth size";
        QTest::newRow("4") << "otFromToneSize"
                           << "getOTProfileFromToneProfile - Invalid tone profile size";
        QTest::newRow("5") << "otFromSpecNoSpectrum"
                           << "getOTProfileFromSpectrum - No wave spectrum specified";
        QTest::newRow("6") << "otFromSpecSize"
                           << "getOTProfileFromSpectrum - Invalid sample size";
        QTest::newRow("7") << "mapNoSpectrum"
                           << "getOTProfileFromSpectrumMap - No wave spectrum specified";
        QTest::newRow("8")
            << "mapPlausSize"
            << "getOTProfileFromSpectrumMap - Invalid size of tone-plausibility-vector";
        QTest::newRow("9") << "mapStrategy"
                           << "getOTProfileFromSpectrumMap - Invalid map strategy";
        QTest::newRow("10") << "mapOTSize"
                            << "getOTProfileFromSpectrumMapOT - Invalid sample size";
        QTest::newRow("11") << "mapOTStrategy"
                            << "getOTProfileFromSpectrumMapOT - Invalid map strategy";
        QTest::newRow("12") << "toneMapOTMapSize"
                            << "getOTProfileFromToneProfileMapOT - Invalid ot map size";
        QTest::newRow("13") << "toneMapOTToneSize"
                            << "getOTProfileFromToneProfileMapOT - Invalid tone profile size";
        QTest::newRow("14")
            << "toneMapOTPlausSize"
            << "getOTProfileFromToneProfileMapOT - Invalid size of tone-plausibility-vector";
        QTest::newRow("15") << "toneMapOTStrategy"
                            << "getOTProfileFromToneProfileMapOT - Invalid map strategy";
    }
    void brokenPreconditionsAreFatal()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(qPrintable(name), message);
    }
};

FATAL_CASE_TEST_MAIN(TestToneProfile, QCoreApplication, fatalCases())

#include "tst_toneprofile.moc"

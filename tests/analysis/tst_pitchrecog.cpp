#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"
#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>
#include <utility>

namespace {

constexpr int Rate = 22050;
constexpr double TwoPi = 6.283185307179586;

double sine(double x)
{
    return std::sin(x);
}

CWavePool makePool(int samples, int rate = Rate)
{
    CWavePool pool(samples);
    pool.setSampleRate(rate);
    return pool;
}

using Partials = QVector<QPair<int, double>>; // harmonic number, amplitude

// Adds harmonics of f0; with vibrato every harmonic swings by h * depth Hz at vibFrq.
void addPartials(CWavePool& pool, double f0, const Partials& parts, double depth = 0.0,
                 double vibFrq = 0.0)
{
    for (const auto& p : parts)
        pool.addSignal(sine, f0 * p.first, p.second, 0.37 * p.first, 0, 0, 0, depth * p.first,
                       vibFrq, 0.0);
}

Partials harmonicTone(int count = 8, double ampl = 0.3)
{
    Partials parts;
    for (int h = 1; h <= count; ++h)
        parts.append({h, ampl / h});
    return parts;
}

void initLive(CPitchRecog& recog, double stdPitch = 440.0, int pitchMin = 21, int pitchMax = 108)
{
    recog.init(Rate, 0.0, 0.05, 0.01, stdPitch, pitchMin, pitchMax);
}

fatalcase::Cases fatalCases()
{
    auto analyzeWith = [](int poolSize, int rate, int start) {
        CPitchRecog recog;
        initLive(recog);
        CWavePool pool = makePool(poolSize, rate);
        double l, t, p;
        recog.analyze(pool, start, l, t, p, 0);
    };
    return {
        {"rate", [] { CPitchRecog().init(0, 0, 0.05, 0.01, 440, 21, 108); }},
        {"window", [] { CPitchRecog().init(Rate, 0, -0.05, 0.01, 440, 21, 108); }},
        {"hop", [] { CPitchRecog().init(Rate, 0, 0.05, -0.01, 440, 21, 108); }},
        {"std", [] { CPitchRecog().init(Rate, 0, 0.05, 0.01, 0, 21, 108); }},
        {"area", [] { CPitchRecog().init(Rate, 0, 0.05, 0.01, 440, 60, 59); }},
        {"notInit",
         [] {
             CPitchRecog recog;
             CWavePool pool = makePool(2000);
             double l, t, p;
             recog.analyze(pool, 0, l, t, p, 0);
         }},
        {"waveSizeNotInit", [] { CPitchRecog().getWaveSize(); }},
        {"offsetNotInit", [] { CPitchRecog().getAnalyzeOffset(); }},
        {"directFormatNotInit", [] { CPitchRecog().initDirectFormat(60.0); }},
        {"poolRate", [analyzeWith] { analyzeWith(2000, 44100, 0); }},
        {"poolShort", [analyzeWith] { analyzeWith(1244, Rate, 0); }},
        {"poolShortAtStart", [analyzeWith] { analyzeWith(1300, Rate, 56); }},
    };
}

} // namespace

class TestPitchRecog : public QObject
{
    Q_OBJECT
private slots:
    void liveSettings();
    void decimation_data();
    void decimation();
    void tones_data();
    void tones();
    void standardPitch_data();
    void standardPitch();
    void vibrato();
    void undertoneCheck_data();
    void undertoneCheck();
    void silenceAndNoise();
    void pitchInsideRange_data();
    void pitchInsideRange();
    void overtoneAmplitudes();
    void overtoneProfiles();
    void directProfileRows();
    void poolBounds();
    void fatal_data();
    void fatal();
    void records();
};

void TestPitchRecog::liveSettings()
{
    CPitchRecog recog;
    QVERIFY(!recog.isInit());
    // before any analysis there are no profiles to read
    std::vector<COTStruct> profiles(3);
    recog.getOTProfiles(true, true, profiles);
    QVERIFY(profiles.empty());
    profiles.resize(3);
    recog.getOTProfiles(false, false, profiles);
    QVERIFY(profiles.empty());
    CPitchAnalyseSett sett;
    QCOMPARE(sett.windowDur, 0.05);
    QCOMPARE(sett.windowOffset, 0.01);
    QCOMPARE(sett.pitchMin, 21);
    QCOMPARE(sett.pitchMax, 108);
    recog.init(Rate, sett);
    QVERIFY(recog.isInit());
    QCOMPARE(recog.getFFTSize(), 1024);
    QCOMPARE(recog.getHop(), 221); // 220.5 rounds away from zero
    QCOMPARE(recog.getWaveSize(), 1245);
    QCOMPARE(recog.getAnalyzeOffset(), 1245 * 0.5 / 22050);
    QCOMPARE(recog.getSpectrum()->getFrqCount(), 513);
    QCOMPARE(recog.getSpectrum()->getFrq(1), 21.533203125);
    QCOMPARE(getExtPitchMax(108), 158);
    const COTProfileFormat& tone = recog.getProfileFormat(false);
    QCOMPARE(tone.getBaseCount(), 3 * 88);
    QCOMPARE(tone.getExtCount(), 3 * (158 - 21 + 1));
    QVERIFY(std::abs(tone.getPitch(0) - (21 - 12 - 1.0 / 3)) < 1e-12);
    const COTProfileFormat& direct = recog.getProfileFormat(true);
    QCOMPARE(direct.getBaseCount(), 70);
    QVERIFY(std::abs(direct.getPitchStep() - 0.02) < 1e-15);
}

void TestPitchRecog::decimation_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("fftSize");
    QTest::addColumn<int>("bins");
    QTest::addColumn<double>("maxFrq");
    QTest::newRow("48 kHz, limit 5000") << 48000 << 5000.0 << 2048 << 257 << 6000.0;
    QTest::newRow("22050 Hz, limit 2000") << 22050 << 2000.0 << 1024 << 257 << 5512.5;
    QTest::newRow("limit above a quarter") << 22050 << 6000.0 << 1024 << 513 << 11025.0;
    QTest::newRow("odd rate") << 22051 << 1000.0 << 1024 << 513 << 22051 / 2.0;
    QTest::newRow("no limit") << 48000 << 0.0 << 2048 << 1025 << 24000.0;
}

void TestPitchRecog::decimation()
{
    QFETCH(int, rate);
    QFETCH(double, limit);
    QFETCH(int, fftSize);
    QFETCH(int, bins);
    QFETCH(double, maxFrq);
    CPitchRecog recog;
    recog.init(rate, limit, 0.05, 0.01, 440.0, 21, 108);
    QCOMPARE(recog.getFFTSize(), fftSize);
    QCOMPARE(recog.getSpectrum()->getFrqCount(), bins);
    QVERIFY(std::abs(recog.getSpectrum()->getMaxFrq() - maxFrq) < 1e-9);
    // the bins keep the spacing of the undecimated transform
    QVERIFY(std::abs(recog.getSpectrum()->getFrq(1) - double(rate) / fftSize) < 1e-9);

    // a decimated recogniser still finds a tone below its limit
    CWavePool pool = makePool(recog.getWaveSize(), rate);
    addPartials(pool, pitchToFrq(440.0, 57.2), harmonicTone(6));
    double level, tone, pitch;
    recog.analyze(pool, 0, level, tone, pitch, 0);
    QVERIFY2(std::abs(pitch - 57.2) < 0.1, qPrintable(QString::number(pitch)));
}

void TestPitchRecog::tones_data()
{
    QTest::addColumn<double>("midi");
    QTest::addColumn<Partials>("partials");

    const Partials sineTone{{1, 0.3}};
    for (int m = 36; m <= 96; m += 6) {
        const double midi = m + (m % 12 ? 0.0 : 0.23);
        QTest::addRow("sine %.2f", midi) << midi << sineTone;
    }
    for (int m = 36; m <= 96; m += 6) {
        const double midi = m - (m % 12 ? 0.0 : 0.31);
        QTest::addRow("harmonic %.2f", midi) << midi << harmonicTone(8);
    }
    Partials missing;
    for (int h = 2; h <= 8; ++h)
        missing.append({h, 0.3 / (h - 1)});
    for (double m : {48.0, 62.3, 76.0})
        QTest::addRow("missing fundamental %.1f", m) << m << missing;
    // the octave trap: the second partial four times as strong as the first
    Partials trap{{1, 0.08}, {2, 0.32}};
    for (int h = 3; h <= 8; ++h)
        trap.append({h, 0.32 / h});
    for (double m : {45.0, 60.0, 74.2, 84.0})
        QTest::addRow("strong second partial %.1f", m) << m << trap;
    // odd harmonics only (clarinet-like): no even partial to mistake for the fundamental
    QTest::newRow("odd harmonics 55") << 55.0 << Partials{{1, 0.3}, {3, 0.2}, {5, 0.1}, {7, 0.05}};
    QTest::newRow("quiet harmonic 64") << 64.0 << harmonicTone(8, 0.01);
}

void TestPitchRecog::tones()
{
    QFETCH(double, midi);
    QFETCH(Partials, partials);
    CPitchRecog recog;
    initLive(recog);
    CWavePool pool = makePool(recog.getWaveSize() + 3000);
    addPartials(pool, pitchToFrq(440.0, midi), partials);
    for (int start : {0, 777, 3000}) {
        double level = 0, tone = 0, pitch = 0;
        recog.analyze(pool, start, level, tone, pitch, 0);
        QVERIFY2(std::abs(pitch - midi) <= 0.1,
                 qPrintable(QString("start %1: %2").arg(start).arg(pitch)));
        QVERIFY(level > 0);
        QVERIFY(tone > 0);
    }
}

void TestPitchRecog::standardPitch_data()
{
    QTest::addColumn<double>("stdPitch");
    QTest::addColumn<double>("toneHz");
    QTest::addColumn<double>("expected");
    for (double std : {415.0, 440.0, 466.0}) {
        QTest::addRow("A at %g Hz", std) << std << std << 69.0;
        QTest::addRow("57.3 at %g Hz", std) << std << pitchToFrq(std, 57.3) << 57.3;
    }
    // a baroque A read against 440 Hz lies about a semitone lower
    QTest::newRow("415 Hz against 440 Hz") << 440.0 << 415.0 << frqToPitch(440.0, 415.0);
}

void TestPitchRecog::standardPitch()
{
    QFETCH(double, stdPitch);
    QFETCH(double, toneHz);
    QFETCH(double, expected);
    CPitchRecog recog;
    initLive(recog, stdPitch);
    CWavePool pool = makePool(recog.getWaveSize());
    addPartials(pool, toneHz, harmonicTone(6));
    double level, tone, pitch;
    recog.analyze(pool, 0, level, tone, pitch, 0);
    QVERIFY2(std::abs(pitch - expected) <= 0.1, qPrintable(QString::number(pitch)));
}

// Vibrato of +-50 cent at 5.5 Hz: every analysis follows the contour at its analysis point.
void TestPitchRecog::vibrato()
{
    const double f0 = pitchToFrq(440.0, 64.0);
    const double depth = f0 * (semitonesToFrqFactor(0.5) - 1.0); // Hz
    const double vibFrq = 5.5;
    CPitchRecog recog;
    initLive(recog);
    CWavePool pool = makePool(Rate + recog.getWaveSize());
    addPartials(pool, f0, harmonicTone(6), depth, vibFrq);
    double worst = 0, sum = 0, swing = 0;
    int n = 0;
    for (int start = 0; start + recog.getWaveSize() <= pool.getSize(); start += 221, ++n) {
        double level, tone, pitch;
        recog.analyze(pool, start, level, tone, pitch, 0);
        const double t = double(start) / Rate + recog.getAnalyzeOffset();
        const double truth = frqToPitch(440.0, f0 + depth * std::sin(TwoPi * vibFrq * t));
        worst = std::max(worst, std::abs(pitch - truth));
        sum += std::abs(pitch - truth);
        swing = std::max(swing, std::abs(pitch - 64.0));
    }
    // a window of 57 ms smooths the top of a 5.5 Hz swing by a few cent
    QVERIFY2(worst < 0.12, qPrintable(QString::number(worst)));
    QVERIFY2(sum / n < 0.05, qPrintable(QString::number(sum / n)));
    QVERIFY2(swing > 0.42, qPrintable(QString::number(swing)));
}

void TestPitchRecog::undertoneCheck_data()
{
    QTest::addColumn<QVector<double>>("harmonics"); // H(1)..H(8): candidate partials 2, 4, ..16
    QTest::addColumn<double>("subOctave");          // candidate partial 1, not harmonic energy
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("movedBy"); // the partial whose offset moves d; 0: stays

    QTest::newRow("octave too low: 2, 4, 6, 8 equal")
        << QVector<double>{0, 1, 0, 1, 0, 1, 0, 1} << 0.0 << 30 << 2;
    QTest::newRow("twelfth too low: 3 and 6, 6 below 80 %")
        << QVector<double>{0, 0, 1, 0, 0, 0.5, 0, 0} << 0.0 << 30 << 3;
    QTest::newRow("6 holds 80 % of 3 and 6")
        << QVector<double>{0, 0, 0.2, 0, 0, 0.8, 0, 0} << 0.0 << 30 << 6;
    QTest::newRow("all harmonics equal: stays")
        << QVector<double>{1, 1, 1, 1, 1, 1, 1, 1} << 0.0 << 30 << 0;
    QTest::newRow("80 % at the even harmonics moves")
        << QVector<double>{0.2, 0.8, 0, 0, 0, 0, 0, 0} << 0.0 << 30 << 2;
    QTest::newRow("79 % at the even harmonics stays")
        << QVector<double>{0.21, 0.79, 0, 0, 0, 0, 0, 0} << 0.0 << 30 << 0;
    QTest::newRow("sub-octave energy does not count")
        << QVector<double>{0, 1, 0, 0, 0, 0, 0, 0} << 5.0 << 30 << 2;
    QTest::newRow("all zero: j = 8") << QVector<double>(8, 0.0) << 0.0 << 0 << 8;
    // base count 264, last position 263: 155 + 108 (j = 8) fits; from 170 neither 8 (+108)
    // nor 7 (+101) fits, but 6 (+93) just does
    QTest::newRow("all zero, 8 just inside") << QVector<double>(8, 0.0) << 0.0 << 155 << 8;
    QTest::newRow("all zero near the top: largest j inside")
        << QVector<double>(8, 0.0) << 0.0 << 170 << 6;
    QTest::newRow("all zero at the top: stays") << QVector<double>(8, 0.0) << 0.0 << 263 << 0;
}

// The undertone check of the coarse search, on the tone scale of the live settings.
void TestPitchRecog::undertoneCheck()
{
    QFETCH(QVector<double>, harmonics);
    QFETCH(double, subOctave);
    QFETCH(int, d);
    QFETCH(int, movedBy);
    CPitchRecog recog;
    initLive(recog);
    const COTProfileFormat& tf = recog.getProfileFormat(false);
    QCOMPARE(tf.getBaseCount(), 264);
    QCOMPARE(tf.getPartialOffset(1), 36); // an octave in 1/3-semitone positions
    QCOMPARE(tf.getPartialOffset(7), 108);
    COTStruct cand;
    cand.setZero();
    cand[0] = subOctave;
    for (int m = 1; m <= 8; ++m)
        cand[2 * m - 1] = harmonics[m - 1];
    const int expected = movedBy ? d + tf.getPartialOffset(movedBy - 1) : d;
    QCOMPARE(getUndertoneCheckedIndex(cand, d, tf, 0.8), expected);
}

void TestPitchRecog::silenceAndNoise()
{
    CPitchRecog recog;
    initLive(recog, 440.0, 40, 84);
    CWavePool silence = makePool(recog.getWaveSize());
    double level = -1, tone = -1, pitch = 0;
    recog.analyze(silence, 0, level, tone, pitch, 0);
    QCOMPARE(level, 0.0);
    QVERIFY(tone >= 0 && tone < 1e-6);
    // no scores at all: candidate 0 moves up by the offset of partial 8 (108 positions, 36
    // semitones) and the fine search takes the first of its equal positions
    QVERIFY2(std::abs(pitch - (40 - 1.0 / 3 + 36 - 0.69)) < 1e-9,
             qPrintable(QString::number(pitch)));

    // a constant offset is no tone either
    CWavePool offset = makePool(recog.getWaveSize());
    offset.addSignal(sine, 0.0, 0.25, 0, 0, 0, 0, 0, 0, 0);
    recog.analyze(offset, 0, level, tone, pitch, 0);
    QVERIFY(level < 1e-6);
    QVERIFY(tone < 1e-6);

    // noise and a tone of the same RMS: the noise's tone level stays far below the tone's
    // (over 300 seeds the worst frame reached 0.21 of it; the seed keeps the test repeatable)
    seedRandom(20261212);
    CWavePool noise = makePool(recog.getWaveSize() + 4000);
    noise.addNoise(0.3);
    CWavePool toneOnly = makePool(recog.getWaveSize());
    addPartials(toneOnly, 250.0, harmonicTone(6));
    double toneLevel, dummyLevel, dummyPitch;
    recog.analyze(toneOnly, 0, dummyLevel, toneLevel, dummyPitch, 0);
    for (int start = 0; start <= 4000; start += 1000) {
        double noiseLevel, noiseTone, noisePitch;
        recog.analyze(noise, start, noiseLevel, noiseTone, noisePitch, 0);
        QVERIFY(noisePitch > 39.5 && noisePitch < 84.5);
        const double scale = dummyLevel / noiseLevel;
        QVERIFY2(noiseTone * scale < 0.3 * toneLevel,
                 qPrintable(QString("%1 vs %2").arg(noiseTone * scale).arg(toneLevel)));
    }
}

void TestPitchRecog::pitchInsideRange_data()
{
    QTest::addColumn<int>("pitchMin");
    QTest::addColumn<int>("pitchMax");
    QTest::addColumn<double>("midi");
    QTest::newRow("tone above a narrow range") << 60 << 62 << 70.0;
    QTest::newRow("tone below a narrow range") << 60 << 62 << 45.0;
    QTest::newRow("single pitch") << 69 << 69 << 69.4;
    QTest::newRow("octave above the range") << 40 << 55 << 67.0;
    QTest::newRow("low range, high tone") << 21 << 40 << 96.0;
    QTest::newRow("high range, low tone") << 84 << 108 << 36.0;
}

void TestPitchRecog::pitchInsideRange()
{
    QFETCH(int, pitchMin);
    QFETCH(int, pitchMax);
    QFETCH(double, midi);
    CPitchRecog recog;
    initLive(recog, 440.0, pitchMin, pitchMax);
    CWavePool pool = makePool(recog.getWaveSize() + 500);
    addPartials(pool, pitchToFrq(440.0, midi), harmonicTone(8));
    for (int start : {0, 500}) {
        double level, tone, pitch;
        recog.analyze(pool, start, level, tone, pitch, 0);
        QVERIFY2(pitch > pitchMin - 0.5 && pitch < pitchMax + 0.5,
                 qPrintable(QString::number(pitch)));
    }
}

void TestPitchRecog::overtoneAmplitudes()
{
    CPitchRecog recog;
    initLive(recog);
    CWavePool pool = makePool(recog.getWaveSize());
    addPartials(pool, 220.0, {{1, 0.4}, {2, 0.2}, {3, 0.1}, {5, 0.05}});
    double level, tone, pitch;
    std::vector<float> ampl{1.0f, 2.0f};
    recog.analyze(pool, 0, level, tone, pitch, 11025, &ampl);
    QVERIFY(std::abs(pitch - 57.0) < 0.05);
    QCOMPARE(int(ampl.size()), 50); // 11025 / 220
    const double want[] = {0.4, 0.2, 0.1, 0.0, 0.05};
    for (int h = 0; h < 5; ++h)
        QVERIFY2(std::abs(ampl[size_t(h)] - want[h]) < 0.1 * want[0],
                 qPrintable(QString("harmonic %1: %2").arg(h + 1).arg(ampl[size_t(h)])));
    QVERIFY(std::abs(ampl[0] - 0.4) < 0.02);
    for (size_t h = 5; h < ampl.size(); ++h)
        QVERIFY(ampl[h] < 0.01);

    recog.analyze(pool, 0, level, tone, pitch, -10, &ampl);
    QCOMPARE(int(ampl.size()), 10);
    recog.analyze(pool, 0, level, tone, pitch, 0, &ampl);
    QVERIFY(ampl.empty());
}

void TestPitchRecog::overtoneProfiles()
{
    CPitchRecog recog;
    initLive(recog);
    CWavePool pool = makePool(recog.getWaveSize());
    addPartials(pool, 330.0, harmonicTone(5));
    double level, tone, pitch;
    recog.analyze(pool, 0, level, tone, pitch, 0);

    std::vector<COTStruct> cand, scaledCand, direct, scaledDirect;
    recog.getOTProfiles(false, false, cand);
    recog.getOTProfiles(false, true, scaledCand);
    recog.getOTProfiles(true, false, direct);
    recog.getOTProfiles(true, true, scaledDirect);
    QCOMPARE(int(cand.size()), recog.getProfileFormat(false).getBaseCount());
    QCOMPARE(int(direct.size()), 70);

    // the direct scale lies around the recognised pitch, one octave down
    const COTProfileFormat& df = recog.getProfileFormat(true);
    QVERIFY(df.getPitch(0) + 12 < pitch && pitch < df.getPitch(69) + 12);
    // the best direct position carries the tone level as the length of its harmonic part
    int best = 0;
    double bestScore = -1;
    for (int p = 0; p < 70; ++p) {
        const double s = direct[size_t(p)].getWeightedSum(
            std::array<double, 16>{-9, 1, -9, 1, -9, 1, -9, 1, -9, 1, -9, 1, -9, 1, -9, 1}.data());
        if (s > bestScore) {
            bestScore = s;
            best = p;
        }
        // scaled: every profile's length becomes its score
        if (direct[size_t(p)].getNorm() > 0)
            QVERIFY(std::abs(scaledDirect[size_t(p)].getNorm() - std::max(0.0, s))
                    <= 1e-9 * (1 + std::abs(s)));
    }
    QVERIFY(std::abs(df.getPitch(best) + 12 - pitch) < 1e-9);
    double energy = 0;
    for (int k = 0; k < 16; ++k)
        energy += (k % 2 ? 1.0 : -9.0) * direct[size_t(best)][k] * direct[size_t(best)][k];
    QVERIFY(std::abs(std::sqrt(std::max(0.0, energy)) - tone) < 1e-9);
}

// Every bin enters row k at its refined pitch lowered by the interval of partial k + 1.
void TestPitchRecog::directProfileRows()
{
    CWaveSpectrum spec;
    spec.init(1, 6);
    spec.setFrqs({0.0, 100.0, 200.0, 300.0, 1000.0, 3000.0});
    CSpecSample& sample = spec.getSample(0);
    // partials 1, 2 and 3 of 101.5 Hz, each found by its deviation from the bin frequency
    const double f0 = 101.5;
    const double ampl[] = {0.5, 0.25, 0.125};
    for (int b = 1; b <= 3; ++b) {
        sample.m_bins[size_t(b)].m_ampl = getAmplCode(ampl[b - 1]);
        sample.m_bins[size_t(b)].m_frqDev = getFrqDevCode(b * f0 - 100.0 * b);
    }
    sample.m_bins[0].m_ampl = getAmplCode(0.3); // the 0 Hz bin has no pitch
    sample.m_bins[5].m_ampl = getAmplCode(0.3); // far above every row (partial 16: 1624 Hz)

    COTProfileFormat format;
    const double step = 0.02;
    format.initDirect(frqToPitch(440.0, f0) - 35.5 * step, step, 70, 70, 440.0);
    std::vector<std::vector<double>> rows{{1.0}};
    getDirectOTProfileFromSpectrum(spec, sample, format, 7.5, rows);
    QCOMPARE(int(rows.size()), 16);
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(int(rows[size_t(k)].size()), 70);
        for (int p = 0; p < 70; ++p) {
            const double want = k < 3 && p == 35 ? 7.5 * g_amplValues[getAmplCode(ampl[k])] : 0.0;
            QVERIFY2(
                rows[size_t(k)][size_t(p)] == want,
                qPrintable(
                    QString("row %1 at %2: %3").arg(k).arg(p).arg(rows[size_t(k)][size_t(p)])));
        }
    }
}

void TestPitchRecog::poolBounds()
{
    CPitchRecog recog;
    initLive(recog);
    // exactly start + getWaveSize() samples are enough
    CWavePool pool = makePool(100 + recog.getWaveSize());
    addPartials(pool, 300.0, harmonicTone(4));
    double level, tone, pitch;
    recog.analyze(pool, 100, level, tone, pitch, 0);
    QVERIFY(std::abs(pitch - frqToPitch(440.0, 300.0)) < 0.1);
    // the level is the RMS about the mean of exactly the samples read
    QCOMPARE(level, pool.getRMS(100, 100 + recog.getWaveSize() - 1));

    // a second init rebuilds everything for other settings
    recog.init(44100, 0.0, 0.05, 0.01, 440.0, 40, 90);
    QCOMPARE(recog.getFFTSize(), 2048);
    CWavePool pool44 = makePool(recog.getWaveSize(), 44100);
    addPartials(pool44, 300.0, harmonicTone(4));
    recog.analyze(pool44, 0, level, tone, pitch, 0);
    QVERIFY(std::abs(pitch - frqToPitch(440.0, 300.0)) < 0.1);
}

void TestPitchRecog::fatal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("rate") << "rate"
                          << "CPitchRecog::init - Invalid wave rate";
    QTest::newRow("window") << "window"
                            << "CPitchRecog::init - Invalid FFT-window duration";
    QTest::newRow("hop") << "hop"
                         << "CPitchRecog::init - Invalid FFT-window offset";
    QTest::newRow("std") << "std"
                         << "CPitchRecog::init - Invalid std-pitch-frq";
    QTest::newRow("area") << "area"
                          << "CPitchRecog::init - Invalid pitch area";
    QTest::newRow("not init") << "notInit"
                              << "CPitchRecog::analyze - Not init";
    QTest::newRow("wave size") << "waveSizeNotInit"
                               << "CPitchRecog::getWaveSize - Not init";
    QTest::newRow("offset") << "offsetNotInit"
                            << "CPitchRecog::getAnalyzeOffset - Not init";
    QTest::newRow("direct format") << "directFormatNotInit"
                                   << "CPitchRecog::initDirectFormat - Not init";
    QTest::newRow("pool rate") << "poolRate"
                               << "CPitchRecog::analyze - Invalid pool sample rate";
    QTest::newRow("pool short") << "poolShort"
                                << "CPitchRecog::analyze - Pool size too small";
    QTest::newRow("pool short at start") << "poolShortAtStart"
                                         << "CPitchRecog::analyze - Pool size too small";
}

void TestPitchRecog::fatal()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY_FATAL(name, message);
}

void TestPitchRecog::records()
{
    CPitchCaptureFrame frame;
    QCOMPARE(frame.level, 0.0);
    QCOMPARE(frame.toneLevel, 0.0);
    QCOMPARE(frame.pitch, 0.0);
    QCOMPARE(frame.frameIndex, 0);
    QCOMPARE(frame.time, 0.0);
    QVERIFY(!frame.flag);
    QCOMPARE(frame.getOvertoneAmpl(0), 0.0);
    frame.overtoneAmpl = {0.5f, 0.25f};
    QCOMPARE(frame.getOvertoneAmpl(1), 0.25);
    QCOMPARE(frame.getOvertoneAmpl(2), 0.0);
    QCOMPARE(frame.getOvertoneAmpl(-1), 0.0);

    CPitchAnalyseSett a, b;
    QCOMPARE(a.decimFrqLimit, 0.0);
    QCOMPARE(a.stdPitchFrq, 440.0);
    QCOMPARE(a.overtoneFrqLimit, 0);
    QCOMPARE(a.analyseRate, 100.0);
    QVERIFY(a == b);
    b.pitchMax = 96;
    QVERIFY(a != b);

    unsigned char code = 0;
    encodePhase8(0.0, code);
    QCOMPARE(int(code), 127);
    encodePhase8(-3.141592653589793, code);
    QCOMPARE(int(code), 0);
}

FATAL_CASE_TEST_MAIN(TestPitchRecog, QCoreApplication, fatalCases())

#include "tst_pitchrecog.moc"

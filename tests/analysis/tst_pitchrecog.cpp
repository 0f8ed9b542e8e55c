#include "analysis/CPitchRecog.h"
#include "analysis/CSpecSample.h"
#include "analysis/CWavePool.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"
#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <random>
#include <utility>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

double sine(double x)
{
    return std::sin(x);
}

CWavePool makePool(int samples, int rate = kRate)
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
    recog.init(kRate, 0.0, 0.05, 0.01, stdPitch, pitchMin, pitchMax);
}

// One recogniser with the live settings for the tests that analyse many signals (an init
// takes a while).
CPitchRecog& liveRecog()
{
    static CPitchRecog recog;
    if (!recog.isInit())
        initLive(recog);
    return recog;
}

// A sung pitch over time: MIDI number at t seconds.
using Contour = std::function<double(double)>;

// A voice-like take along contour: harmonics up to 5 kHz under a vowel's formant envelope
// (read at each harmonic's momentary frequency, so the contour is the exact truth), every
// period lengthened or shortened at random by jitter, scaled to the RMS rms.
CWavePool sing(const Contour& contour, double seconds, double rms, double jitter = 0.0,
               quint32 seed = 1)
{
    const int n = int(seconds * kRate);
    CWavePool pool = makePool(n);
    std::vector<float>& x = pool.getSamples();
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    double phase = 0.0; // in periods
    double factor = 1.0 + jitter * gauss(random);
    std::vector<double> env; // amplitude of harmonic h + 1, renewed every 32 samples
    for (int i = 0; i < n; ++i) {
        const double f = pitchToFrq(440.0, contour(double(i) / kRate));
        if (i % 32 == 0) {
            env.clear();
            for (int h = 1; h * f < 5000.0; ++h) {
                const double a = (h * f - 700.0) / 200.0, b = (h * f - 1200.0) / 250.0;
                env.push_back((1.0 + 4.0 * std::exp(-a * a) + 2.0 * std::exp(-b * b)) / h);
            }
        }
        double v = 0.0;
        for (size_t h = 1; h <= env.size(); ++h)
            v += env[h - 1] * std::sin(kTwoPi * h * phase + 0.4 * h);
        x[size_t(i)] = float(v);
        const double next = phase + factor * f / kRate;
        if (std::floor(next) > std::floor(phase)) // a new period begins
            factor = 1.0 + jitter * gauss(random);
        phase = next;
    }
    const double scale = rms / pool.getRMS(0, n - 1);
    for (float& v : x)
        v = float(v * scale);
    return pool;
}

// Adds white noise snrDb below the RMS of the pool's samples.
void addWhiteNoise(CWavePool& pool, double snrDb, quint32 seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, pool.getRMS(0, pool.getSize() - 1)
                                                    * std::pow(10.0, -snrDb / 20.0));
    for (float& v : pool.getSamples())
        v = float(v + gauss(random));
}

// The results of analyses every step samples over the whole pool, each stamped with its
// analysis point.
struct Frame
{
    double time, pitch, toneLevel;
};

std::vector<Frame> analyzeAll(CPitchRecog& recog, const CWavePool& pool, int step)
{
    std::vector<Frame> frames;
    for (int start = 0; start + recog.getWaveSize() <= pool.getSize(); start += step) {
        double level, tone, pitch;
        recog.analyze(pool, start, level, tone, pitch, 0);
        frames.push_back({double(start) / kRate + recog.getAnalyzeOffset(), pitch, tone});
    }
    return frames;
}

// Mean absolute error in cent of frames against contour read lag seconds later.
double meanCentError(const std::vector<Frame>& frames, const Contour& contour, double lag)
{
    double sum = 0.0;
    for (const Frame& f : frames)
        sum += std::abs(f.pitch - contour(f.time + lag)) * 100.0;
    return sum / frames.size();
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
        {"window", [] { CPitchRecog().init(kRate, 0, -0.05, 0.01, 440, 21, 108); }},
        {"hop", [] { CPitchRecog().init(kRate, 0, 0.05, -0.01, 440, 21, 108); }},
        {"std", [] { CPitchRecog().init(kRate, 0, 0.05, 0.01, 0, 21, 108); }},
        {"area", [] { CPitchRecog().init(kRate, 0, 0.05, 0.01, 440, 60, 59); }},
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
        {"poolShort", [analyzeWith] { analyzeWith(1244, kRate, 0); }},
        {"poolShortAtStart", [analyzeWith] { analyzeWith(1300, kRate, 56); }},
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
    void movingVoice_data();
    void movingVoice();
    void onsets_data();
    void onsets();
    void noisyVowels_data();
    void noisyVowels();
    void detuneSweep();
    void cleanToneLevel_data();
    void cleanToneLevel();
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
    recog.init(kRate, sett);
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
    // The tutorial voice's "a" on G4: the vowel's first formant (800 Hz) lifts the second
    // harmonic eight times above the fundamental and leaves little at the third. The coarse
    // search preferred the candidate two octaves below, whose harmonics 4 and 8 hit the
    // tone's first two, and the undertone check took harmonic 8: the tone an octave up.
    const Partials vowelA{{1, 0.038}, {2, 0.3},   {3, 0.104}, {4, 0.008},
                          {5, 0.004}, {6, 0.004}, {7, 0.019}, {8, 0.004}};
    QTest::newRow("vowel a, formant on the second harmonic 67") << 67.0 << vowelA;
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
    CWavePool pool = makePool(kRate + recog.getWaveSize());
    addPartials(pool, f0, harmonicTone(6), depth, vibFrq);
    double worst = 0, sum = 0, swing = 0;
    int n = 0;
    for (int start = 0; start + recog.getWaveSize() <= pool.getSize(); start += 221, ++n) {
        double level, tone, pitch;
        recog.analyze(pool, start, level, tone, pitch, 0);
        const double t = double(start) / kRate + recog.getAnalyzeOffset();
        const double truth = frqToPitch(440.0, f0 + depth * std::sin(kTwoPi * vibFrq * t));
        worst = std::max(worst, std::abs(pitch - truth));
        sum += std::abs(pitch - truth);
        swing = std::max(swing, std::abs(pitch - 64.0));
    }
    // a window of 57 ms smooths the top of a 5.5 Hz swing by a few cent
    QVERIFY2(worst < 0.12, qPrintable(QString::number(worst)));
    QVERIFY2(sum / n < 0.05, qPrintable(QString::number(sum / n)));
    QVERIFY2(swing > 0.42, qPrintable(QString::number(swing)));
}

Q_DECLARE_METATYPE(Contour)

void TestPitchRecog::movingVoice_data()
{
    QTest::addColumn<Contour>("contour");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("jitter");
    QTest::addColumn<int>("step");        // samples between analyses
    QTest::addColumn<double>("within10"); // least share of frames within 10 cent
    for (double m : {50.0, 74.0})
        QTest::addRow("vibrato +-100 cent at 5.5 Hz around %g", m)
            << Contour([m](double t) { return m + std::sin(kTwoPi * 5.5 * t); }) << 0.4 << 0.0 << 22
            << 0.99;
    // every 0.4 s a whole tone higher, each note reached from the last in 100 ms
    for (double m : {55.0, 69.0})
        QTest::addRow("scoops of 200 cent in 100 ms from %g", m) << Contour([m](double t) {
            const double in = std::fmod(t, 0.4);
            const double note = m + 2.0 * std::floor(t / 0.4);
            return in < 0.1 ? note - (1.0 + std::cos(M_PI * in / 0.1)) : note;
        }) << 0.5 << 0.0 << 22 << 0.99;
    // the jitter itself moves a low voice's momentary pitch by several cent
    const QPair<double, double> jittered[] = {{48, 0.7}, {60, 0.9}, {72, 0.99}};
    for (const auto& m : jittered)
        QTest::addRow("1 %% jitter at %g", m.first)
            << Contour([m](double) { return m.first; }) << 0.8 << 0.01 << 221 << m.second;
}

// A moving voice analysed every millisecond against its exact contour: the results stand for
// their analysis points (no lag beyond 1 ms) and follow the movement within a few cent.
void TestPitchRecog::movingVoice()
{
    QFETCH(Contour, contour);
    QFETCH(double, seconds);
    QFETCH(double, jitter);
    QFETCH(int, step);
    QFETCH(double, within10);
    CPitchRecog& recog = liveRecog();
    const CWavePool pool = sing(contour, seconds, 0.1, jitter, 7);
    const std::vector<Frame> frames = analyzeAll(recog, pool, step);
    double lag = 0.0;
    for (double l = -0.005; l <= 0.005; l += 0.00025)
        if (meanCentError(frames, contour, l) < meanCentError(frames, contour, lag))
            lag = l;
    int ok10 = 0, ok50 = 0, voiced = 0;
    int slopeFrames = 0, slopeOk10 = 0;
    for (const Frame& f : frames) {
        const double e = std::abs(f.pitch - contour(f.time)) * 100.0;
        ok10 += e <= 10.0;
        ok50 += e <= 50.0;
        voiced += f.toneLevel > getRMSFromLevel(0.2);
        const double slope = std::abs(contour(f.time + 0.005) - contour(f.time - 0.005)) * 100.0;
        if (slope >= 10.0 && slope < 20.0) {
            ++slopeFrames;
            slopeOk10 += e <= 10.0;
        }
    }
    const int n = int(frames.size());
    QVERIFY2(std::abs(lag) <= 0.001, qPrintable(QString("lag %1 ms").arg(lag * 1000)));
    QCOMPARE(ok50, n);
    QCOMPARE(voiced, n);
    QVERIFY2(ok10 >= within10 * n, qPrintable(QString("%1 of %2").arg(ok10).arg(n)));
    // where the pitch moves 10 to 20 cent per 10 ms
    QVERIFY2(slopeOk10 >= 0.9 * slopeFrames, qPrintable(QString::number(slopeOk10)));
}

void TestPitchRecog::onsets_data()
{
    QTest::addColumn<Contour>("contour");
    QTest::addRow("a steady note") << Contour([](double) { return 57.0; });
    QTest::addRow("a glide down an octave in 300 ms")
        << Contour([](double t) { return 64.0 - 12.0 * std::min(1.0, t / 0.3); });
}

// A tone sung out of silence is voiced from the first frame whose analysis point lies 10 ms
// inside it, where almost a third of the long windows holds silence, also where it glides at
// once; and it lies within 50 cent of the contour there.
void TestPitchRecog::onsets()
{
    QFETCH(Contour, contour);
    CPitchRecog& recog = liveRecog();
    const double silence = 0.2;
    const CWavePool tone = sing(contour, 0.5, 0.05);
    CWavePool pool = makePool(int(silence * kRate) + tone.getSize());
    std::copy(tone.getSamples().begin(), tone.getSamples().end(),
              pool.getSamples().begin() + int(silence * kRate));
    int checked = 0;
    for (const Frame& f : analyzeAll(recog, pool, 22)) {
        const double t = f.time - silence; // seconds into the tone
        if (t < 0.01 || t > 0.4)
            continue;
        ++checked;
        QVERIFY2(
            f.toneLevel > getRMSFromLevel(0.2) && std::abs(f.pitch - contour(t)) <= 0.5,
            qPrintable(
                QString("%1 ms: %2 (tone level %3)").arg(t * 1000).arg(f.pitch).arg(f.toneLevel)));
    }
    QVERIFY(checked > 300);
}

void TestPitchRecog::noisyVowels_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("snr");      // dB; 0: clean
    QTest::addColumn<double>("found");    // least share of frames voiced and within 50 cent
    QTest::addColumn<double>("within10"); // least share of frames voiced and within 10 cent
    for (double hz : {110.0, 262.0, 523.0, 659.0, 784.0})
        for (double snr : {0.0, 20.0, 15.0, 10.0, 5.0})
            QTest::addRow("%g Hz, %s", hz, snr ? qPrintable(QString("%1 dB").arg(snr)) : "clean")
                << hz << snr << (snr == 5.0 ? 0.9 : 0.97) << (snr == 5.0 ? 0.75 : 0.95);
}

// A vowel in white noise is found as long as its harmonics stand out: the noise that fills the
// in-between positions of a high voice takes neither its pitch nor its tone level. Nor does
// the noise's shift of the period windows' estimate, up to about a lag at a high voice's few
// samples per period, replace the long windows' pitch of a steady vowel.
void TestPitchRecog::noisyVowels()
{
    QFETCH(double, hz);
    QFETCH(double, snr);
    QFETCH(double, found);
    QFETCH(double, within10);
    CPitchRecog& recog = liveRecog();
    const double midi = frqToPitch(440.0, hz);
    CWavePool pool = sing([midi](double) { return midi; }, 0.4, 0.1, 0.002, quint32(hz));
    if (snr > 0)
        addWhiteNoise(pool, snr, quint32(hz + snr));
    int ok = 0;
    int ok10 = 0;
    const std::vector<Frame> frames = analyzeAll(recog, pool, 221);
    for (const Frame& f : frames) {
        const bool voiced = f.toneLevel > getRMSFromLevel(0.2);
        ok += voiced && std::abs(f.pitch - midi) <= 0.5;
        ok10 += voiced && std::abs(f.pitch - midi) <= 0.1;
    }
    QVERIFY2(ok >= found * frames.size(),
             qPrintable(QString("%1 of %2").arg(ok).arg(frames.size())));
    QVERIFY2(ok10 >= within10 * frames.size(),
             qPrintable(QString("%1 of %2 within 10 cent").arg(ok10).arg(frames.size())));
}

void TestPitchRecog::cleanToneLevel_data()
{
    QTest::addColumn<Contour>("contour");
    QTest::addColumn<double>("jitter");
    // the lowest tone level before noise was taken off and the windows averaged
    QTest::addColumn<double>("before");
    const QPair<double, double> steady[] = {
        {45, 0.014107}, {60, 0.017696}, {72, 0.018206}, {79, 0.017770}};
    for (const auto& m : steady)
        QTest::addRow("steady %g", m.first)
            << Contour([m](double) { return m.first; }) << 0.002 << m.second;
    QTest::newRow("vibrato") << Contour([](double t) { return 62 + std::sin(kTwoPi * 5.5 * t); })
                             << 0.002 << 0.010858;
    QTest::newRow("scoops") << Contour([](double t) {
        const double in = std::fmod(t, 0.4);
        const double note = 55 + 2.0 * std::floor(t / 0.4);
        return in < 0.1 ? note - (1.0 + std::cos(M_PI * in / 0.1)) : note;
    }) << 0.002 << 0.011694;
    QTest::newRow("jitter") << Contour([](double) { return 55.0; }) << 0.01 << 0.014503;
}

// Taking noise off the fine search must not cost a clean voice its tone level: every frame
// keeps at least the lowest tone level the recogniser gave the same voice before.
void TestPitchRecog::cleanToneLevel()
{
    QFETCH(Contour, contour);
    QFETCH(double, jitter);
    QFETCH(double, before);
    CPitchRecog& recog = liveRecog();
    const std::vector<Frame> frames = analyzeAll(recog, sing(contour, 0.5, 0.02, jitter, 3), 221);
    double lowest = 1e9;
    for (const Frame& f : frames)
        lowest = std::min(lowest, f.toneLevel);
    // 2 %: about what averaging the two windows' amplitude codes moves a tone level
    QVERIFY2(lowest >= 0.98 * before, qPrintable(QString::number(lowest)));
}

// Tones 0 to 100 cent above A3 in steps of 5 cent, an in-tune one included, read true: the
// sweep's mean error is within a tenth of a cent and no step is off by half a cent.
void TestPitchRecog::detuneSweep()
{
    CPitchRecog& recog = liveRecog();
    double sum = 0;
    int n = 0;
    for (int cent = 0; cent <= 100; cent += 5) {
        const double midi = 57.0 + cent / 100.0;
        CWavePool pool = makePool(recog.getWaveSize() + 1000);
        addPartials(pool, pitchToFrq(440.0, midi), harmonicTone(8));
        double step = 0;
        for (int start : {0, 333, 1000}) {
            double level, tone, pitch;
            recog.analyze(pool, start, level, tone, pitch, 0);
            step += (pitch - midi) * 100.0 / 3;
        }
        QVERIFY2(std::abs(step) < 0.5, qPrintable(QString("%1 cent: %2").arg(cent).arg(step)));
        sum += step;
        ++n;
    }
    QVERIFY2(std::abs(sum / n) <= 0.1, qPrintable(QString::number(sum / n)));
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
    QCOMPARE(tone, 0.0);
    QVERIFY2(pitch > 39.5 && pitch < 84.5, qPrintable(QString::number(pitch)));

    // a constant offset is no tone either
    CWavePool offset = makePool(recog.getWaveSize());
    offset.addSignal(sine, 0.0, 0.25, 0, 0, 0, 0, 0, 0, 0);
    recog.analyze(offset, 0, level, tone, pitch, 0);
    QVERIFY(level < 1e-6);
    QVERIFY(tone < 1e-6);

    // Loud white noise (RMS 0.1) stays below the default voicing threshold in every frame, and
    // far below a tone of the same RMS, also where the noise is taken off the fine search.
    CWavePool noise = makePool(kRate);
    std::mt19937 random(20261212);
    std::normal_distribution<double> gauss(0.0, 0.1);
    for (float& v : noise.getSamples())
        v = float(gauss(random));
    CWavePool toneOnly = makePool(recog.getWaveSize());
    addPartials(toneOnly, 250.0, harmonicTone(6));
    double toneLevel, toneRms, dummyPitch;
    recog.analyze(toneOnly, 0, toneRms, toneLevel, dummyPitch, 0);
    double worst = 0;
    for (const Frame& f : analyzeAll(recog, noise, 221)) {
        QVERIFY(f.pitch > 39.5 && f.pitch < 84.5);
        worst = std::max(worst, f.toneLevel);
    }
    QVERIFY2(worst < getRMSFromLevel(0.2), qPrintable(QString::number(worst)));
    QVERIFY2(worst / 0.1 < 0.3 * toneLevel / toneRms, qPrintable(QString::number(worst)));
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
    // the pitch lies inside the best position: the harmonics' true frequencies place it there
    QVERIFY(std::abs(df.getPitch(best) + 12 - pitch) <= 0.5 * df.getPitchStep() + 1e-9);
    double energy = 0;
    for (int k = 0; k < 16; ++k)
        energy += (k % 2 ? 1.0 : -9.0) * direct[size_t(best)][k] * direct[size_t(best)][k];
    // that length is the spectral tone level; the clear period of a steady tone raises it to
    // no more than the RMS of the window around the analysis point
    const double harmonic = std::sqrt(std::max(0.0, energy));
    QVERIFY2(tone >= harmonic - 1e-9 && tone <= std::max(harmonic, 1.05 * level),
             qPrintable(QString("%1 %2 %3").arg(tone).arg(harmonic).arg(level)));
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

#include "analysis/CSpecSample.h"
#include "analysis/CToneVoicing.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace kernelfixture;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// Counts the view-state requests.
class CountingGui : public CGuiServices
{
public:
    void storeViewState(CViewSettings&, int mode) override { modes.push_back(mode); }
    void showHelp(const QString&) override {}
    std::vector<int> modes;
};

// A Gauss weight of a window of n values at position j (parameter 1.5).
double gaussWeight(int j, int n)
{
    const double x = 2.0 * j / (n - 1) - 1.0;
    return std::exp(-(1.5 * x) * (1.5 * x) / 2.0);
}

} // namespace

class TestPitchCurve : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void conversions();
    void recPitchFrame();
    void correction();
    void toneContinuesBelowThreshold();
    void jumps_data();
    void jumps();
    void jumpPassWorksInPlace();
    void discretePitch_data();
    void discretePitch();
    void discretePitchInToneCore();
    void smoothing();
    void damagedWindows();
    void liveFramesEqualWholeTake();
    void stdPitchClampsAndSkips_data();
    void stdPitchClampsAndSkips();
    void stdPitchMovesEveryTake();
    void stdPitchRoundTrip_data();
    void stdPitchRoundTrip();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    CRecording& take() { return *doc().getCurrRec(); }
    // Recognition settings with the windows given in frames.
    void setWindows(int discrFrames, int smoothFrames, bool correction = true);
    // Frames with voiced flags and corrected pitches set directly (NaN: unvoiced).
    void setCorrected(int first, const std::vector<double>& pitches);

    CountingGui m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestPitchCurve::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestPitchCurve::init()
{
    m_kernel->newDoc();
    m_gui.modes.clear();
}

void TestPitchCurve::cleanupTestCase()
{
    m_kernel.reset();
}

void TestPitchCurve::setWindows(int discrFrames, int smoothFrames, bool correction)
{
    CRecogSettings s = doc().getRecogSett();
    s.discrPitchWin = discrFrames / 100.0;
    s.smoothWin = smoothFrames / 100.0;
    s.pitchCorr = correction;
    doc().setRecogSett(s);
    QCOMPARE(m_kernel->getDiscrPitchFrames(), discrFrames);
    QCOMPARE(m_kernel->getSmoothFrames(), smoothFrames);
}

void TestPitchCurve::setCorrected(int first, const std::vector<double>& pitches)
{
    for (size_t k = 0; k < pitches.size(); ++k) {
        CPitchFrame& f = take().frames[size_t(first) + k];
        f.voiced = !std::isnan(pitches[k]);
        if (f.voiced) {
            f.corrPitch = float(pitches[k]);
            f.discrPitchRaw = f.discrPitch = short(std::lround(pitches[k]));
        }
    }
}

void TestPitchCurve::conversions()
{
    // Free practice: 60 s, 6000 frames, 1323000 samples.
    const CKernel& k = *m_kernel;
    const struct
    {
        double secs;
        int frame;
        int sample;
    } cases[] = {{0.0, 0, 0},
                 {0.999, 99, 22027},
                 {1.0, 100, 22050},
                 {-3.0, 0, 0},
                 {59.999, 5999, 1322977},
                 {75.0, 5999, 1322999},
                 {1e300, 5999, 1322999},
                 {kNaN, 0, 0}};
    for (const auto& c : cases) {
        QCOMPARE(k.timeToPitchInd(c.secs), c.frame);
        QCOMPARE(k.timeToSampleInd(c.secs), c.sample);
    }
    QCOMPARE(CKernel::pitchIndToTime(0), 0.005);
    QCOMPARE(CKernel::pitchIndToTime(99), 0.995);
    QCOMPARE(CKernel::sampleIndToTime(22049), 22049.5 / 22050);
    QCOMPARE(k.pitchToFrq(69.0), 440.0);
    QCOMPARE(k.frqToPitch(880.0), 81.0);
    m_kernel->setStdPitch(415.0);
    QCOMPARE(k.pitchToFrq(69.0), 415.0);
    QCOMPARE(k.frqToPitch(207.5), 57.0);

    // Score mode counts its own frames.
    setScore(*m_kernel, 2.0, {});
    QCOMPARE(k.timeToPitchInd(5.0), 199);
}

void TestPitchCurve::recPitchFrame()
{
    CRecording& rec = take();
    const int last = int(rec.frames.size()) - 1;
    for (int i : {0, 1, last}) {
        CPitchFrame& f = rec.frames[size_t(i)];
        f.rawPitch = f.corrPitch = f.smoothPitch = float(50 + i % 7);
        f.voiced = f.toneAboveThr = true;
        f.otAmps = {float(i + 1)};
    }
    auto at = [&](double secs) {
        CPitchFrame f;
        m_kernel->getRecPitchFrame(secs, f, true);
        return f;
    };
    QVERIFY(at(0.005) == rec.frames[0]);
    QVERIFY(at(-1.0) == rec.frames[0]);
    QVERIFY(at(0.015) == rec.frames[1]);
    QVERIFY(at(1e6) == rec.frames[size_t(last)]);
    const CPitchFrame mid = at(0.01);
    QCOMPARE(mid.corrPitch, 50.5f);
    QCOMPARE(mid.otAmps, std::vector<float>{1.5f});
    QVERIFY(mid.interpolated);

    // Without overtones, and of another mode and take.
    CPitchFrame f;
    m_kernel->getRecPitchFrame(0.005, f, false);
    QVERIFY(f.otAmps.empty());
    auto second = doc().createRec(QString(), CSongDoc::modeSpec);
    second->frames[0].corrPitch = 77.0f;
    doc().addRec(CSongDoc::modeSpec, std::move(second));
    m_kernel->getRecPitchFrame(0.0, f, false, CSongDoc::modeSpec, 1);
    QCOMPARE(f.corrPitch, 77.0f);

    // The recognised pitch is given at the take's octave shift.
    m_kernel->setRecOct(1, false, false);
    QCOMPARE(at(0.005).rawPitch, 62.0f);

    // A take shorter than its mode, or empty, holds nothing sung past its last frame.
    rec.frames.resize(3);
    rec.frames[2] = rec.frames[1];
    QVERIFY(at(0.025).voiced);
    for (double secs : {0.0251, 0.035, 59.0, 1e6})
        QVERIFY2(!at(secs).voiced, qPrintable(QString::number(secs)));
    rec.frames.clear();
    for (double secs : {-1.0, 0.0, 0.005, 1e6})
        QVERIFY2(!at(secs).voiced, qPrintable(QString::number(secs)));
}

void TestPitchCurve::correction()
{
    CRecording& rec = take();
    // A toneless frame is unvoiced, whatever it was before.
    rec.frames[5].voiced = true;
    m_kernel->correctRecPitch(5, false);
    QVERIFY(!rec.frames[5].voiced);
    rec.frames[5].voiced = true;
    m_kernel->correctRecPitch(5, true);
    QVERIFY(!rec.frames[5].voiced);

    // Frames on a wrong harmonic among 57s: an octave and a twelfth too high, an octave
    // too low; live (left neighbours only) and final.
    sing(rec, 0.0, 0.6, 57.0);
    setRaw(rec, 15, 69.0);
    setRaw(rec, 30, 57.0 + 12.0 * std::log2(3.0));
    setRaw(rec, 45, 45.0);
    for (int i : {15, 30, 45}) {
        for (bool live : {true, false}) {
            rec.frames[size_t(i)].corrPitch = 0.0f;
            m_kernel->correctRecPitch(i, live);
            QVERIFY(rec.frames[size_t(i)].voiced);
            QVERIFY2(std::fabs(rec.frames[size_t(i)].corrPitch - 57.0f) < 1e-4f,
                     qPrintable(QString::number(i)));
        }
    }
    // A pitch beyond what a take may reach counts as toneless.
    setRaw(rec, 20, 110.0);
    m_kernel->correctRecPitch(20, false);
    QVERIFY(!rec.frames[20].voiced);

    // Without correction the recognised pitch passes unchanged.
    setWindows(15, 25, false);
    for (int i = 0; i < 60; ++i) {
        m_kernel->correctRecPitch(i, false);
        const CPitchFrame& f = rec.frames[size_t(i)];
        QCOMPARE(f.voiced, i != 20);
        if (f.voiced)
            QCOMPARE(double(f.corrPitch), rec.getRawPitch(i));
    }
}

// A tone starts above the input threshold; once started it continues through frames below
// the threshold whose tone level stays above the floor and whose pitch stays near the frame
// before, live and final alike. Nothing before its start belongs to it.
void TestPitchCurve::toneContinuesBelowThreshold()
{
    CRecording& rec = take();
    const double thr = getRMSFromLevel(m_kernel->getSoundConfig()->dWaveInThr);
    const double floor = CToneVoicing::floorOf(thr);
    QVERIFY(floor > 0.0 && floor < thr);
    // frames 10..19 above the threshold, 20..29 a soft tail just above the floor, 30 below it
    for (int i = 5; i < 40; ++i) {
        const bool above = i >= 10 && i < 20;
        setRaw(rec, i, 57.0 + 0.05 * (i % 3), above);
        rec.frames[size_t(i)].toneLevel = float(above    ? 2.0 * thr
                                                : i < 31 ? 1.2 * floor
                                                         : 0.5 * floor);
    }
    setRaw(rec, 25, 57.3, false); // a small step stays in the tone
    auto voicedAt = [&](int i, bool live) {
        m_kernel->correctRecPitch(i, live);
        return rec.frames[size_t(i)].voiced;
    };
    for (bool live : {true, false}) {
        for (int i = 5; i < 40; ++i)
            QVERIFY2(voicedAt(i, live) == (i >= 10 && i <= 30),
                     qPrintable(QString("frame %1 live %2").arg(i).arg(live)));
    }
    QCOMPARE(double(rec.frames[25].corrPitch), rec.getRawPitch(25));

    // A leap of a semitone or more below the threshold ends the tone there, and so does a
    // frame down at the floor.
    setRaw(rec, 24, 58.2, false);
    QVERIFY(voicedAt(23, false));
    QVERIFY(!voicedAt(24, false));
    QVERIFY(!voicedAt(25, false));
    setRaw(rec, 24, 57.0, false);
    rec.frames[22].toneLevel = float(0.99 * floor);
    QVERIFY(voicedAt(21, false));
    QVERIFY(!voicedAt(22, false));
    QVERIFY(!voicedAt(23, false));
}

void TestPitchCurve::jumps_data()
{
    QTest::addColumn<std::vector<double>>("pitches"); // corrected pitch of frames 0..2
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("voiced"); // frame 1 afterwards

    QTest::newRow("spike of 3") << std::vector<double>{60, 63, 60} << false << false;
    QTest::newRow("spike of 2.5 stays") << std::vector<double>{60, 62.5, 60} << false << true;
    QTest::newRow("downward spike") << std::vector<double>{60, 57.4, 60} << false << false;
    QTest::newRow("right jump") << std::vector<double>{60, 60, 63} << false << false;
    QTest::newRow("right jump unseen live") << std::vector<double>{60, 60, 63} << true << true;
    QTest::newRow("left jump live") << std::vector<double>{63, 60, 60} << true << false;
    QTest::newRow("unvoiced neighbours") << std::vector<double>{kNaN, 60, kNaN} << false << true;
}

void TestPitchCurve::jumps()
{
    QFETCH(std::vector<double>, pitches);
    QFETCH(bool, live);
    setCorrected(0, pitches);
    m_kernel->removePitchJumps(1, live);
    QTEST(take().frames[1].voiced, "voiced");
}

void TestPitchCurve::jumpPassWorksInPlace()
{
    // 60, 63, 63: the first frame goes; the second then has no voiced left neighbour.
    setWindows(15, 25, false);
    setRaw(take(), 0, 60.0);
    setRaw(take(), 1, 63.0);
    setRaw(take(), 2, 63.0);
    m_kernel->calcRecPitchCurve();
    QVERIFY(!take().frames[0].voiced);
    QVERIFY(take().frames[1].voiced);
    QVERIFY(take().frames[2].voiced);
}

void TestPitchCurve::discretePitch_data()
{
    // Window of two frames to each side (live: four to the left) around frame 10.
    QTest::addColumn<std::vector<double>>("pitches"); // corrected pitch of frames 6..14
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("semitone");

    const double n = kNaN;
    QTest::newRow("majority") << std::vector<double>{n, n, 61, 60, 60, 60.4, 61, n, n} << false
                              << 60;
    QTest::newRow("tie: the lower")
        << std::vector<double>{n, n, 61, 61, 60, 60, n, n, n} << false << 60;
    QTest::newRow("half rounds up")
        << std::vector<double>{n, n, 60.5, 60.5, 60, n, n, n, n} << false << 61;
    QTest::newRow("below the keyboard")
        << std::vector<double>{n, n, 5, 20.2, 20.6, n, n, n, n} << false << 21;
    QTest::newRow("above the keyboard")
        << std::vector<double>{n, n, 107.6, 108.2, 120, n, n, n, n} << false << 108;
    QTest::newRow("outside the window")
        << std::vector<double>{61, 61, 61, 60, 60, n, n, n, n} << false << 60;
    QTest::newRow("live: left only")
        << std::vector<double>{61, 61, 61, 60, 60, 60, 60, 60, 60} << true << 61;
}

void TestPitchCurve::discretePitch()
{
    QFETCH(std::vector<double>, pitches);
    QFETCH(bool, live);
    setWindows(2, 25);
    setCorrected(6, pitches);
    m_kernel->calcDiscrPitch(10, live);
    QTEST(int(take().frames[10].discrPitchRaw), "semitone");
    QTEST(int(take().frames[10].discrPitch), "semitone");

    // An unvoiced frame is left alone.
    take().frames[10].voiced = false;
    take().frames[10].discrPitch = 99;
    m_kernel->calcDiscrPitch(10, live);
    QCOMPARE(int(take().frames[10].discrPitch), 99);
}

void TestPitchCurve::discretePitchInToneCore()
{
    // Sung at 60 against a target of 62 from 0.1 s to 0.9 s: the core (0.3 s inside or
    // the middle half) is drawn and rated on 62, the edges on 60.
    setScore(*m_kernel, 2.0, {{0.1, 0.9, 62}});
    sing(take(), 0.0, 1.5, 60.0);
    m_kernel->calcRecPitchCurve();
    for (int i = 0; i < 150; ++i) {
        bool core = false;
        const bool inTone = doc().getFrameSpTone(i, &core) == 0;
        const CPitchFrame& f = take().frames[size_t(i)];
        QCOMPARE(int(f.discrPitchRaw), 60);
        QCOMPARE(int(f.discrPitch), inTone && core ? 62 : 60);
    }
    QCOMPARE(int(take().frames[12].discrPitch), 60);
    QCOMPARE(int(take().frames[50].discrPitch), 62);
}

void TestPitchCurve::smoothing()
{
    CRecording& rec = take();
    // Without a window the value is only held within 1.5 semitones of its semitone.
    setWindows(15, 0);
    setCorrected(10, {61.9});
    rec.frames[10].discrPitchRaw = rec.frames[10].discrPitch = 60;
    m_kernel->smoothRecPitch(10, false);
    QCOMPARE(rec.frames[10].smoothPitch, 61.5f);

    // One frame to each side (final, window of 3) or two to the left (live, window of 5).
    setWindows(15, 1);
    setCorrected(20, {60.0, 60.6, 60.0});
    rec.frames[21].discrPitchRaw = rec.frames[21].discrPitch = 60;
    m_kernel->smoothRecPitch(21, false);
    const double w0 = gaussWeight(0, 3);
    QVERIFY(std::fabs(rec.frames[21].smoothPitch - (2 * w0 * 60.0 + 60.6f) / (2 * w0 + 1.0))
            < 1e-5);
    m_kernel->smoothRecPitch(22, true);
    const double l0 = gaussWeight(0, 5);
    const double l1 = gaussWeight(1, 5);
    QVERIFY(
        std::fabs(rec.frames[22].smoothPitch - (l0 * 60.0 + l1 * 60.6f + 60.0) / (l0 + l1 + 1.0))
        < 1e-5);

    // A change of note keeps its sharp edge; unvoiced frames and other semitones do not
    // take part.
    setWindows(15, 3);
    setCorrected(30, {60, 60, 60, 60, kNaN, 64, 64, 64});
    rec.frames[34].corrPitch = 80.0f;
    rec.frames[34].discrPitch = 60;
    for (int i : {33, 35}) {
        m_kernel->smoothRecPitch(i, false);
        QCOMPARE(rec.frames[size_t(i)].smoothPitch, rec.frames[size_t(i)].corrPitch);
    }
}

void TestPitchCurve::damagedWindows()
{
    // A damaged project's windows neither ask for gigantic filters nor turn negative.
    CRecogSettings s = doc().getRecogSett();
    for (double secs : {1e9, -0.5, kNaN}) {
        s.discrPitchWin = s.smoothWin = secs;
        doc().setRecogSett(s);
        QVERIFY(m_kernel->getDiscrPitchFrames() >= 0 && m_kernel->getDiscrPitchFrames() <= 1000);
        QVERIFY(m_kernel->getSmoothFrames() >= 0 && m_kernel->getSmoothFrames() <= 1000);
        sing(take(), 0.0, 0.5, 60.3);
        for (int i = 0; i < 60; ++i)
            kernelfixture::recordFrame(*m_kernel, i);
        QCOMPARE(take().frames[20].smoothPitch, 60.3f);
    }
}

void TestPitchCurve::liveFramesEqualWholeTake()
{
    // Twelve seconds of score with tones sung with vibrato and noise, octave slips,
    // single-frame spikes, dropouts and stray noise between the tones.
    std::vector<Tone> tones;
    for (int k = 0; k < 14; ++k)
        tones.push_back({0.4 + 0.8 * k, 0.4 + 0.8 * k + (k % 3 == 2 ? 0.25 : 0.6), 55 + k % 7});
    setScore(*m_kernel, 12.0, tones);
    CRecording& live = take();
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> noise(-0.08, 0.08);
    std::uniform_int_distribution<int> dice(0, 99);
    const int count = int(live.frames.size());
    // Tone levels around the threshold: soft frames inside the tones continue them, and
    // stray noise may continue whatever it meets.
    const double thr = getRMSFromLevel(m_kernel->getSoundConfig()->dWaveInThr);
    for (int i = 0; i < count; ++i) {
        const double t = CKernel::pitchIndToTime(i);
        const int tone = doc().getFrameSpTone(i);
        if (tone < 0) {
            const bool above = dice(rng) < 15;
            setRaw(live, i, 40.0 + dice(rng) * 0.5, above);
            live.frames[size_t(i)].toneLevel = float(thr * (above ? 1.5 : dice(rng) / 99.0));
            continue;
        }
        double p = tones[size_t(tone)].pitch + 0.4 * std::sin(2 * kPi * 5.5 * t) + noise(rng);
        const int d = dice(rng);
        if (d < 4)
            p += 12.0; // octave slip
        else if (d < 7)
            p += 3.5; // spike
        setRaw(live, i, p, d < 95);
        live.frames[size_t(i)].toneLevel = float(thr * (d < 95 ? 2.0 : 0.6));
    }
    auto whole = doc().createRec(QString(), CSongDoc::modeSpec);
    whole->frames = live.frames;
    const int wholeTake = doc().addRec(CSongDoc::modeSpec, std::move(whole));

    // Recording frame by frame; each tone is rated when its last frame is final.
    std::vector<CSpToneRating> streamed(tones.size());
    std::vector<bool> streamedDone(tones.size(), false);
    int finished = -1;
    for (int n = 0; n < count; ++n) {
        const CKernel::RecFrameResult r = m_kernel->recordPitchFrame(n);
        if (r.finished < 0)
            continue;
        finished = r.finished;
        if (r.ratedTone >= 0) {
            m_kernel->getSpToneRating(r.ratedTone, streamed[size_t(r.ratedTone)]);
            streamedDone[size_t(r.ratedTone)] = true;
        }
    }
    QCOMPARE(finished, count - 1
                           - (m_kernel->getPitchCorrFrames() + m_kernel->getJumpFrames()
                              + m_kernel->getDiscrPitchFrames() + m_kernel->getSmoothFrames()));

    m_kernel->calcRecPitchCurve(CSongDoc::modeSpec, wholeTake);
    const CRecording& ref = *doc().getRec(CSongDoc::modeSpec, wholeTake);
    int voiced = 0;
    for (int i = 0; i <= finished; ++i) {
        QVERIFY2(sameCurve(live.frames[size_t(i)], ref.frames[size_t(i)]),
                 qPrintable(QString("frame %1").arg(i)));
        voiced += ref.frames[size_t(i)].voiced;
    }
    QVERIFY(voiced > count / 2);

    // The tones rated while recording have the ratings of the whole take.
    doc().setCurrRecIndex(CSongDoc::modeSpec, wholeTake);
    m_kernel->calcSpToneRating(-1);
    int rated = 0;
    for (size_t k = 0; k < tones.size(); ++k) {
        if (!streamedDone[k])
            continue;
        CSpToneRating r;
        m_kernel->getSpToneRating(int(k), r);
        QCOMPARE(streamed[k].rated, r.rated);
        QCOMPARE(streamed[k].error, r.error);
        QCOMPARE(streamed[k].dev, r.dev);
        rated += r.rated;
    }
    QVERIFY(rated >= 12);

    // The end of the recording finishes the rest.
    doc().setCurrRecIndex(CSongDoc::modeSpec, 0);
    m_kernel->calcRecPitchCurve();
    for (int i = 0; i < count; ++i)
        QVERIFY2(sameCurve(live.frames[size_t(i)], ref.frames[size_t(i)]),
                 qPrintable(QString("frame %1").arg(i)));
}

void TestPitchCurve::stdPitchClampsAndSkips_data()
{
    QTest::addColumn<double>("request");
    QTest::addColumn<double>("stored");
    QTest::newRow("above") << 1000.0 << 880.0;
    QTest::newRow("top") << 880.0 << 880.0;
    QTest::newRow("below") << 100.0 << 220.0;
    QTest::newRow("inside") << 415.3 << 415.3;
    QTest::newRow("same") << 440.0 << 440.0;
    QTest::newRow("not a number") << kNaN << 440.0;
}

void TestPitchCurve::stdPitchClampsAndSkips()
{
    QFETCH(double, request);
    QFETCH(double, stored);
    SignalLog log(*m_kernel);
    m_kernel->setStdPitch(request);
    QCOMPARE(doc().getStdPitch(), stored);
    const bool changed = stored != 440.0;
    const QStringList signalNames =
        changed ? QStringList{"docModified", "docUpdate"} : QStringList();
    const std::vector<int> viewModes(changed ? 1 : 0, CSongDoc::modeFree);
    QCOMPARE(log.names, signalNames);
    QCOMPARE(m_gui.modes, viewModes);
}

void TestPitchCurve::stdPitchMovesEveryTake()
{
    // Takes of both modes, one frame low enough to leave the range an octave lower.
    setScore(*m_kernel, 2.0, {{0.5, 1.5, 62}});
    sing(take(), 0.4, 1.6, 62.0);
    auto second = doc().createRec(QString(), CSongDoc::modeSpec);
    sing(*second, 0.0, 1.0, 30.0);
    setRaw(*second, 50, 25.0);
    doc().addRec(CSongDoc::modeSpec, std::move(second));
    CRecording& free = *doc().getRec(CSongDoc::modeFree, 0);
    sing(free, 1.0, 2.0, 70.0);
    for (int mode : {0, 1})
        for (int t = 0; t < doc().getRecCount(mode); ++t)
            m_kernel->calcRecPitchCurve(mode, t);

    m_kernel->setStdPitch(880.0);
    QCOMPARE(free.getRawPitch(150), 58.0);
    QCOMPARE(free.frames[150].smoothPitch, 58.0f);
    const CRecording& low = *doc().getRec(CSongDoc::modeSpec, 1);
    QCOMPARE(low.getRawPitch(20), 18.0);
    QVERIFY(!low.frames[20].voiced);      // beyond the keyboard now
    QVERIFY(low.frames[20].toneAboveThr); // but its recording is kept
    QCOMPARE(take().getRawPitch(100), 50.0);
    // The score take is rated against its target, now an octave away.
    CSpToneRating r;
    m_kernel->getSpToneRating(0, r);
    QVERIFY(r.rated);
    QCOMPARE(r.error, 1.0);
    QCOMPARE(r.dev, -12.0);
}

void TestPitchCurve::stdPitchRoundTrip_data()
{
    QTest::addColumn<double>("frq");
    QTest::addColumn<bool>("leavesRange"); // frames leave the keyboard's range on the way
    QTest::newRow("an octave up") << 880.0 << true;
    QTest::newRow("an octave down") << 220.0 << true;
    QTest::newRow("a semitone up") << 466.1637615180899 << false;
    QTest::newRow("baroque") << 415.3 << false;
}

void TestPitchCurve::stdPitchRoundTrip()
{
    QFETCH(double, frq);
    // Pitches near both ends of the keyboard, so that a shift takes some out of range.
    setScore(*m_kernel, 3.0, {{0.2, 1.0, 25}, {1.2, 2.0, 105}, {2.1, 2.8, 60}});
    sing(take(), 0.1, 1.1, 25.2);
    sing(take(), 1.1, 2.1, 104.7);
    sing(take(), 2.1, 2.9, 60.1);
    sing(*doc().getRec(CSongDoc::modeFree, 0), 0.0, 3.0, 22.0);
    for (int mode : {0, 1})
        m_kernel->calcRecPitchCurve(mode, 0);
    m_kernel->calcAllRecRatings();
    const std::vector<CPitchFrame> before[2] = {doc().getRec(0, 0)->frames, take().frames};
    const CRecordRating rating = take().rating;
    std::vector<CSpToneRating> tones(3);
    for (int k = 0; k < 3; ++k)
        m_kernel->getSpToneRating(k, tones[size_t(k)]);
    QVERIFY(tones[0].rated && tones[1].rated && tones[2].rated);

    m_kernel->setStdPitch(frq);
    // Some frames have left the keyboard's range: there and back must bring them back.
    int lost = 0;
    for (int mode : {0, 1})
        for (size_t i = 0; i < before[mode].size(); ++i)
            lost += before[mode][i].voiced && !doc().getRec(mode, 0)->frames[i].voiced;
    QFETCH(bool, leavesRange);
    QCOMPARE(lost >= 90, leavesRange);
    m_kernel->setStdPitch(440.0);

    for (int mode : {0, 1}) {
        const CRecording& rec = *doc().getRec(mode, 0);
        QCOMPARE(rec.rawShift, 0.0);
        for (size_t i = 0; i < rec.frames.size(); ++i) {
            const CPitchFrame& a = before[mode][i];
            const CPitchFrame& b = rec.frames[i];
            QVERIFY2(a.rawPitch == b.rawPitch && a.toneAboveThr == b.toneAboveThr
                         && sameCurve(a, b),
                     qPrintable(QString("mode %1 frame %2").arg(mode).arg(i)));
        }
    }
    QVERIFY(take().rating == rating);
    for (int k = 0; k < 3; ++k) {
        CSpToneRating r;
        m_kernel->getSpToneRating(k, r);
        QCOMPARE(r.rated, tones[size_t(k)].rated);
        QCOMPARE(r.error, tones[size_t(k)].error);
        QCOMPARE(r.dev, tones[size_t(k)].dev);
    }
}

KERNEL_TEST_MAIN(TestPitchCurve, FatalCases())

#include "tst_pitchcurve.moc"

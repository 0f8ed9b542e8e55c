#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "sound/CPoolDurSoundSynth.h"
#include "sound/CSoundOutput.h"
#include "support/fakesoundoutput.h"
#include "support/hangguard.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kStep = 0.005; // one pass of the pool thread

std::atomic<double> s_now{100.0};

double fakeNow()
{
    return s_now.load();
}

// A tone of harmonics 1..5 (amplitudes 0.3 / h) at frq from sample first to last.
void addTone(CWavePool& pool, int first, int last, double frq)
{
    for (int h = 1; h <= 5; ++h)
        for (int i = first; i <= last; ++i)
            pool[i] += float(0.3 / h * std::sin(kTwoPi * h * frq * (i - first) / kRate + h));
}

CWavePool makePool(int count, float value = 0.0f)
{
    CWavePool pool(count);
    pool.setSampleRate(kRate);
    std::fill(pool.getSamples().begin(), pool.getSamples().end(), value);
    return pool;
}

struct Frame
{
    double level;
    double pitch;
};

// The pitch curve of a signal every 10 ms.
std::vector<Frame> pitchCurve(const std::vector<float>& x)
{
    static CPitchRecog recog;
    if (!recog.isInit())
        recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 21, 108);
    CWavePool pool = makePool(int(x.size()));
    std::copy(x.begin(), x.end(), pool.getSamples().begin());
    std::vector<Frame> out;
    for (int s = 0; s + recog.getWaveSize() <= int(x.size()); s += kRate / 100) {
        Frame f{0, 0};
        double toneLevel = 0;
        recog.analyze(pool, s, f.level, toneLevel, f.pitch, 0);
        out.push_back(f);
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A manually driven pool on a fake output whose device takes one pass worth of samples per
// pass while the fake clock advances by the same time.
struct Rig
{
    CFakeSoundOutput out;
    CPoolDurSoundSynth pool;
    int id;

    explicit Rig(bool stereo = false) : out(kRate, 0.2, stereo), id(out.addProducer())
    {
        pool.setManualDrive(true);
    }
    bool init(const CWavePool* p0, const CWavePool* p1, int first, int last, double notify = 0.01,
              bool stereo = false)
    {
        return pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, first, last, stereo, p0 != nullptr,
                         p1 != nullptr, p0, p1, nullptr, nullptr, notify);
    }
    void run(double seconds)
    {
        const int passes = roundToInt(seconds / kStep);
        for (int i = 0; i < passes; ++i) {
            pool.drivePass();
            out.consume(roundToInt(kRate * kStep));
            s_now = s_now + kStep;
        }
    }
    std::vector<float> played() const { return out.samples(0, 0, out.getPlayPos()); }
};

double meanOf(const std::vector<float>& x, size_t first, size_t count)
{
    double s = 0;
    for (size_t i = first; i < first + count; ++i)
        s += x[i];
    return s / double(count);
}

} // namespace

class TestPoolDurSoundSynth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setElapsedSecondsSource(fakeNow); }
    void cleanupTestCase() { setElapsedSecondsSource(nullptr); }
    // A test that runs on the process clock may end early: the next one gets the fake again.
    void cleanup() { setElapsedSecondsSource(fakeNow); }

    void refusesInvalidSetUps_data();
    void refusesInvalidSetUps();
    void callsBeforeInitAreIgnored();
    void clockPositionFollowsTempoLoopAndStart_data();
    void clockPositionFollowsTempoLoopAndStart();
    void endIsReportedOnceAfterReportDelay_data();
    void endIsReportedOnceAfterReportDelay();
    void restartDropsReportsOfTheLastRun();
    void jumpWhilePlayingDropsOldReports();
    void halfTempoDoublesDurationAtSamePitch();
    void loudGlideStaysWithinFullScale();
    void requestsTakeOneSnapshotPerChangeAndSilence();
    void windowsOverTheRangePadWithTheirMean();
    void monoOutputSoundsMeanOfBothChannels();
    void callbackReadsInLockedBatches();
    void threadReportsQueuedToTheGuiThread();
    void playsThroughTheAudioOutput();
};

void TestPoolDurSoundSynth::refusesInvalidSetUps_data()
{
    // Faults of the numbers: 0 no output, 1 window, 2 offset, 3 rate, 4 range, 5 interval.
    // Channels as used flags, given pools and a callback.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("used0");
    QTest::addColumn<bool>("used1");
    QTest::addColumn<bool>("pool0");
    QTest::addColumn<bool>("pool1");
    QTest::addColumn<bool>("callback");
    QTest::addColumn<QString>("text");
    QTest::newRow("no output") << 0 << true << false << true << false << false
                               << "Fehler: Kein Sound-Gerät angegeben.";
    QTest::newRow("window") << 1 << true << false << true << false << false
                            << "Fehler: Ungültige FFT-Fensterdauer.";
    QTest::newRow("offset") << 2 << true << false << true << false << false
                            << "Fehler: Ungültiger FFT-Fenster-Offset.";
    QTest::newRow("rate") << 3 << true << false << true << false << false
                          << "Fehler: Ungültige Syntheserate.";
    QTest::newRow("range") << 4 << true << false << true << false << false
                           << "Fehler: Ungültiger Wave-Sample-Bereich.";
    QTest::newRow("no channel") << -1 << false << false << false << false << false
                                << "Fehler: Kein Kanal angegeben.";
    QTest::newRow("callback and pool") << -1 << true << false << true << false << true
                                       << "Fehler: Inkonsistenz Kanalangabe/Callback.";
    QTest::newRow("channel 0 without pool")
        << -1 << true << false << false << false << false << "Fehler: Inkonsistenz Kanal 0.";
    QTest::newRow("pool 0 unused")
        << -1 << false << true << true << true << false << "Fehler: Inkonsistenz Kanal 0.";
    QTest::newRow("channel 1 without pool")
        << -1 << true << true << true << false << false << "Fehler: Inkonsistenz Kanal 1.";
    QTest::newRow("pool 1 unused")
        << -1 << true << false << true << true << false << "Fehler: Inkonsistenz Kanal 1.";
    QTest::newRow("interval") << 5 << true << false << true << false << false
                              << "Fehler: Ungültiges Benachrichtigungs-Intervall.";
}

void TestPoolDurSoundSynth::refusesInvalidSetUps()
{
    QFETCH(int, fault);
    QFETCH(bool, used0);
    QFETCH(bool, used1);
    QFETCH(bool, pool0);
    QFETCH(bool, pool1);
    QFETCH(bool, callback);
    QFETCH(QString, text);
    CFakeSoundOutput out;
    const int id = out.addProducer();
    CWavePool wave = makePool(1000);
    auto read = [](void*, int, int, int) { return 0.0f; };
    CPoolDurSoundSynth pool;
    const bool ok = pool.init(fault == 0 ? nullptr : &out, id, fault == 1 ? -0.1 : 0.05,
                              fault == 2 ? -0.01 : 0.01, fault == 3 ? 0.0 : 100.0, 1, 0, 0,
                              fault == 4 ? -1 : 999, false, used0, used1, pool0 ? &wave : nullptr,
                              pool1 ? &wave : nullptr, callback ? +read : nullptr, nullptr,
                              fault == 5 ? -1.0 : 0.0);
    QVERIFY(!ok);
    QCOMPARE(pool.getLastError(), text);
    pool.play(0, 1.0, 0, -1, 0.0, 0.0, 0.0);
    QVERIFY(!pool.isRunning());
}

void TestPoolDurSoundSynth::callsBeforeInitAreIgnored()
{
    CFakeSoundOutput out;
    CPoolDurSoundSynth pool;
    pool.play(0, 1.0, 0, -1, 0.0, 0.0, 0.0);
    pool.queuePos(10, 0.0, false);
    pool.drivePass();
    pool.stop();
    QVERIFY(!pool.isRunning());
    QCOMPARE(out.getWriteCalls(), 0);
}

void TestPoolDurSoundSynth::clockPositionFollowsTempoLoopAndStart_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<int>("loopStart");
    QTest::addColumn<int>("loopEnd");
    QTest::addColumn<int>("elapsed"); // samples of clock time since the start clock
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << 0 << 1.0 << 0 << -1 << 250 << 250;
    QTest::newRow("loop wraps") << 0 << 1.0 << 100 << 200 << 250 << 150;
    QTest::newRow("no loop without end") << 0 << 1.0 << 100 << -1 << 250 << 250;
    QTest::newRow("half tempo") << 300 << 0.5 << 0 << -1 << 1000 << 800;
    QTest::newRow("double tempo") << 300 << 2.0 << 0 << -1 << 1000 << 2300;
    QTest::newRow("start clock ahead") << 500 << 1.0 << 0 << -1 << -2000 << 500;
    QTest::newRow("loop end beyond range")
        << 0 << 1.0 << 4000 << 1000000 << 7000 << 4000 + 3000 % 1000;
    QTest::newRow("start below range") << -50 << 1.0 << 0 << -1 << 30 << 30;
}

void TestPoolDurSoundSynth::clockPositionFollowsTempoLoopAndStart()
{
    QFETCH(int, start);
    QFETCH(double, tempo);
    QFETCH(int, loopStart);
    QFETCH(int, loopEnd);
    QFETCH(int, elapsed);
    QFETCH(int, expected);
    Rig rig;
    CWavePool wave = makePool(5000);
    QVERIFY(rig.init(&wave, nullptr, 0, 4999));
    QSignalSpy pos(&rig.pool, &CPoolDurSoundSynth::si_playPos);
    rig.pool.play(start, tempo, loopStart, loopEnd, s_now - double(elapsed) / kRate, 0.0, 0.0);
    rig.pool.drivePass();
    QCOMPARE(pos.count(), 1);
    QCOMPARE(pos.at(0).at(0).toInt(), expected);
}

void TestPoolDurSoundSynth::endIsReportedOnceAfterReportDelay_data()
{
    QTest::addColumn<double>("notify");
    QTest::addColumn<double>("reportDelay");
    QTest::newRow("reports") << 0.02 << 0.0;
    QTest::newRow("reports delayed") << 0.02 << 0.1;
    QTest::newRow("no position reports") << 0.0 << 0.05;
}

void TestPoolDurSoundSynth::endIsReportedOnceAfterReportDelay()
{
    QFETCH(double, notify);
    QFETCH(double, reportDelay);
    Rig rig;
    CWavePool wave = makePool(kRate / 5);
    addTone(wave, 0, kRate / 5 - 1, 220.0);
    QVERIFY(rig.init(&wave, nullptr, 0, kRate / 10 - 1, notify)); // 0.1 s may sound
    QSignalSpy pos(&rig.pool, &CPoolDurSoundSynth::si_playPos);
    QSignalSpy finished(&rig.pool, &CPoolDurSoundSynth::si_finished);
    double finishedAt = -1.0;
    connect(&rig.pool, &CPoolDurSoundSynth::si_finished, this, [&] { finishedAt = s_now; });
    const double t0 = s_now;
    rig.pool.play(0, 1.0, 0, -1, t0, 0.0, reportDelay);
    rig.run(0.6);
    QCOMPARE(finished.count(), 1);
    // The end is passed 0.1 s after the start; the report follows the report delay later.
    QVERIFY2(finishedAt >= t0 + 0.1 + reportDelay - 1e-9
                 && finishedAt <= t0 + 0.1 + reportDelay + 2 * kStep + 1e-9,
             qPrintable(QString::number(finishedAt - t0)));
    if (notify == 0.0) {
        QCOMPARE(pos.count(), 0);
        return;
    }
    QVERIFY(pos.count() >= 3);
    QCOMPARE(pos.last().at(0).toInt(), kRate / 10 - 1);
    int previous = -1;
    for (const QList<QVariant>& args : pos) {
        QVERIFY(args.at(0).toInt() > previous);
        previous = args.at(0).toInt();
    }
    // After the end nothing sounds any more.
    const std::vector<float> x = rig.played();
    const size_t tail = size_t(roundToInt(0.15 * kRate));
    double energy = 0;
    for (size_t i = x.size() - tail; i < x.size(); ++i)
        energy += double(x[i]) * x[i];
    QCOMPARE(energy, 0.0);
}

void TestPoolDurSoundSynth::restartDropsReportsOfTheLastRun()
{
    Rig rig;
    CWavePool wave = makePool(kRate / 10, 0.1f);
    QVERIFY(rig.init(&wave, nullptr, 0, kRate / 10 - 1, 0.02)); // 0.1 s
    QSignalSpy pos(&rig.pool, &CPoolDurSoundSynth::si_playPos);
    QSignalSpy finished(&rig.pool, &CPoolDurSoundSynth::si_finished);
    // The end passes after 0.1 s, its reports are due 0.3 s later: stopped before that.
    rig.pool.play(0, 1.0, 0, -1, s_now, 0.0, 0.3);
    rig.run(0.2);
    rig.pool.stop();
    QCOMPARE(finished.count(), 0);
    pos.clear();
    rig.pool.play(0, 1.0, 0, -1, s_now, 0.0, 0.0);
    rig.run(0.5);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(pos.last().at(0).toInt(), kRate / 10 - 1);
}

void TestPoolDurSoundSynth::jumpWhilePlayingDropsOldReports()
{
    // A click into the piece while it plays: the reports of the old place, due only after
    // the output's latency, must not follow the jump (the cursor would snap back).
    Rig rig;
    const int count = kRate * 40;
    CWavePool wave = makePool(count, 0.1f);
    QVERIFY(rig.init(&wave, nullptr, 0, count - 1, 0.01));
    QSignalSpy pos(&rig.pool, &CPoolDurSoundSynth::si_playPos);
    rig.pool.play(kRate * 1, 1.0, 0, -1, s_now, 0.0, 0.27);
    rig.run(0.4);
    QVERIFY(!pos.isEmpty());
    pos.clear();
    rig.pool.play(kRate * 30, 1.0, 0, -1, s_now, 0.0, 0.27);
    rig.run(0.5);
    QVERIFY(pos.count() > 10);
    for (const QList<QVariant>& p : pos)
        QVERIFY2(p.at(0).toInt() >= kRate * 30, qPrintable(p.at(0).toString()));
}

// A take that peaks just below full scale, gliding over an octave: its resynthesis at half
// tempo rises above the take's own peak, and the output must still never reach full scale
// (it would clip in 16-bit output), while a tone of the take's level is not turned down far.
void TestPoolDurSoundSynth::loudGlideStaysWithinFullScale()
{
    const int n = roundToInt(1.0 * kRate);
    CWavePool wave = makePool(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        phase += kTwoPi * 220.0 * std::pow(2.0, double(i) / n) / kRate;
        wave[i] = float(0.55 * std::sin(phase) + 0.3 * std::sin(2 * phase + 1.0)
                        + 0.15 * std::sin(3 * phase + 2.0));
    }
    float inPeak = 0.0f;
    for (float v : wave.getSamples())
        inPeak = std::max(inPeak, std::fabs(v));
    for (float& v : wave.getSamples())
        v *= 0.99f / inPeak;
    Rig rig;
    QVERIFY(rig.init(&wave, nullptr, 0, n - 1));
    rig.pool.play(0, 0.5, 0, -1, s_now, 0.0, 0.0);
    rig.run(2.4);
    const std::vector<float> out = rig.played();
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    QVERIFY2(peak < 0.98f && peak > 0.8f, qPrintable(QString::number(peak)));
}

void TestPoolDurSoundSynth::halfTempoDoublesDurationAtSamePitch()
{
    // 0.4 s at 220 Hz, then 0.4 s at 330 Hz.
    const int half = roundToInt(0.4 * kRate);
    CWavePool wave = makePool(2 * half);
    addTone(wave, 0, half - 1, 220.0);
    addTone(wave, half, 2 * half - 1, 330.0);
    const double low = 57.0;
    const double high = 57.0 + 12.0 * std::log2(1.5);

    struct Result
    {
        int lowFrames = 0;
        int highFrames = 0;
        double medianCents = 0.0;
        double finishedAfter = 0.0;
    };
    auto playAt = [&](double tempo) {
        Rig rig;
        if (!rig.init(&wave, nullptr, 0, 2 * half - 1))
            return Result();
        Result r;
        const double t0 = s_now;
        connect(&rig.pool, &CPoolDurSoundSynth::si_finished, this,
                [&] { r.finishedAfter = s_now - t0; });
        rig.pool.play(0, tempo, 0, -1, t0, 0.0, 0.0);
        rig.run(0.8 / tempo + 0.5);
        std::vector<double> cents;
        for (const Frame& f : pitchCurve(rig.played())) {
            if (f.level < 0.05)
                continue;
            if (std::fabs(f.pitch - low) < 0.5) {
                ++r.lowFrames;
                cents.push_back(100.0 * std::fabs(f.pitch - low));
            } else if (std::fabs(f.pitch - high) < 0.5) {
                ++r.highFrames;
                cents.push_back(100.0 * std::fabs(f.pitch - high));
            }
        }
        r.medianCents = median(cents);
        return r;
    };
    const Result normal = playAt(1.0);
    const Result slow = playAt(0.5);
    const QString figures = QString("tempo 1: %1/%2 frames, tempo 0.5: %3/%4 frames")
                                .arg(normal.lowFrames)
                                .arg(normal.highFrames)
                                .arg(slow.lowFrames)
                                .arg(slow.highFrames);
    // Each tone sounds about its own length at tempo 1 and twice that at tempo 0.5.
    QVERIFY2(std::abs(normal.lowFrames - 40) <= 5 && std::abs(normal.highFrames - 40) <= 5,
             qPrintable(figures));
    QVERIFY2(std::abs(slow.lowFrames - 80) <= 6 && std::abs(slow.highFrames - 80) <= 6,
             qPrintable(figures));
    QVERIFY2(normal.medianCents < 5.0 && slow.medianCents < 5.0,
             qPrintable(QString("%1 %2").arg(normal.medianCents).arg(slow.medianCents)));
    QVERIFY(std::fabs(normal.finishedAfter - 0.8) <= 2 * kStep);
    QVERIFY(std::fabs(slow.finishedAfter - 1.6) <= 2 * kStep);
}

void TestPoolDurSoundSynth::requestsTakeOneSnapshotPerChangeAndSilence()
{
    Rig rig;
    CWavePool wave = makePool(kRate);
    addTone(wave, 0, kRate - 1, 220.0);
    QVERIFY(rig.init(&wave, nullptr, 0, kRate - 1));
    QSignalSpy pos(&rig.pool, &CPoolDurSoundSynth::si_playPos);
    // Before the first request is due, a silent snapshot sets the worker up.
    rig.pool.queuePos(5000, s_now + 0.02, false);
    rig.run(0.01);
    QCOMPARE(rig.pool.getSnapshotCount(), 1);
    QVERIFY(rig.out.isActive(rig.id));
    rig.run(0.1);
    QCOMPARE(rig.pool.getSnapshotCount(), 2);
    rig.pool.queuePos(5000, s_now, false);
    rig.run(0.1);
    QCOMPARE(rig.pool.getSnapshotCount(), 2);
    rig.pool.queuePos(5000, s_now, true);
    rig.run(0.1);
    QCOMPARE(rig.pool.getSnapshotCount(), 3);
    // A request not yet due waits for its time.
    rig.pool.queuePos(9000, s_now + 0.05, false);
    rig.run(0.03);
    QCOMPARE(rig.pool.getSnapshotCount(), 3);
    rig.run(0.03);
    QCOMPARE(rig.pool.getSnapshotCount(), 4);
    // Positions outside the range are clamped into it.
    rig.pool.queuePos(kRate * 5, s_now, false);
    rig.run(0.03);
    QCOMPARE(rig.pool.getSnapshotCount(), 5);
    rig.pool.queuePos(kRate - 1, s_now, false);
    rig.run(0.03);
    QCOMPARE(rig.pool.getSnapshotCount(), 5);

    const qint64 soundingUntil = rig.out.getProducerWritePos(rig.id);
    rig.pool.queuePos(INT_MIN, s_now, false);
    rig.run(0.5);
    const std::vector<float> x = rig.played();
    double before = 0, after = 0;
    for (qint64 i = soundingUntil - 2000; i < soundingUntil; ++i)
        before += double(x[size_t(i)]) * x[size_t(i)];
    for (size_t i = x.size() - 2000; i < x.size(); ++i)
        after += double(x[i]) * x[i];
    QVERIFY(before > 1.0);
    QCOMPARE(after, 0.0);
    // Request mode sends no reports.
    QCOMPARE(pos.count(), 0);
    rig.pool.stop();
    QVERIFY(!rig.out.isActive(rig.id));
}

void TestPoolDurSoundSynth::windowsOverTheRangePadWithTheirMean()
{
    // A constant level of 0.5 in range: zero padding would make a step at the range start
    // and a ringing spectrum; padding with the mean keeps the sound at that level. The range
    // also reaches beyond the pool's samples, which count as outside it.
    Rig rig;
    CWavePool wave = makePool(3000, 0.5f);
    QVERIFY(rig.init(&wave, nullptr, 1000, 8000));
    rig.pool.queuePos(1000, s_now, false);
    rig.run(0.5);
    std::vector<float> x = rig.played();
    for (size_t i = x.size() - 3000; i < x.size(); ++i)
        QVERIFY2(std::fabs(x[i] - 0.5f) < 0.02f, qPrintable(QString::number(x[i])));
    rig.pool.queuePos(2900, s_now, false);
    rig.run(0.5);
    x = rig.played();
    for (size_t i = x.size() - 3000; i < x.size(); ++i)
        QVERIFY2(std::fabs(x[i] - 0.5f) < 0.02f, qPrintable(QString::number(x[i])));
}

void TestPoolDurSoundSynth::monoOutputSoundsMeanOfBothChannels()
{
    Rig rig;
    CWavePool left = makePool(5000, 0.6f);
    CWavePool right = makePool(5000, 0.2f);
    QVERIFY(rig.init(&left, &right, 0, 4999));
    rig.pool.queuePos(2500, s_now, false);
    rig.run(0.5);
    const std::vector<float> x = rig.played();
    QVERIFY(std::fabs(meanOf(x, x.size() - 2000, 2000) - 0.4) < 0.02);

    // A stereo output keeps the channels apart.
    Rig stereo(true);
    QVERIFY(stereo.init(&left, &right, 0, 4999, 0.01, true));
    stereo.pool.queuePos(2500, s_now, false);
    stereo.run(0.5);
    const qint64 end = stereo.out.getPlayPos();
    const std::vector<float> l = stereo.out.samples(0, end - 2000, 2000);
    const std::vector<float> r = stereo.out.samples(1, end - 2000, 2000);
    QVERIFY(std::fabs(meanOf(l, 0, 2000) - 0.6) < 0.02);
    QVERIFY(std::fabs(meanOf(r, 0, 2000) - 0.2) < 0.02);
}

namespace {

struct CallbackLog
{
    bool open = false;
    int batches = 0;
    int readsOutsideBatch = 0;
    int unbalanced = 0;
    int lowestRead = INT_MAX;
    int highestRead = INT_MIN;
};

float loggingCallback(void* context, int operation, int channel, int index)
{
    auto* log = static_cast<CallbackLog*>(context);
    switch (operation) {
    case 0:
        log->unbalanced += log->open ? 1 : 0;
        log->open = true;
        ++log->batches;
        return 0.0f;
    case 1:
        log->readsOutsideBatch += log->open ? 0 : 1;
        log->lowestRead = std::min(log->lowestRead, index);
        log->highestRead = std::max(log->highestRead, index);
        return channel == 0 ? -0.3f : 0.0f;
    default:
        log->unbalanced += log->open ? 0 : 1;
        log->open = false;
        return 0.0f;
    }
}

} // namespace

void TestPoolDurSoundSynth::callbackReadsInLockedBatches()
{
    Rig rig;
    CallbackLog log;
    QVERIFY(rig.pool.init(&rig.out, rig.id, 0.05, 0.01, 100.0, 1, 0, 200, 3000, false, true, false,
                          nullptr, nullptr, loggingCallback, &log, 0.0));
    rig.pool.queuePos(2900, s_now, false);
    rig.run(0.5);
    // Two windows per snapshot, each read as one batch, and nothing read outside the range.
    QCOMPARE(log.batches, 2);
    QCOMPARE(log.readsOutsideBatch, 0);
    QCOMPARE(log.unbalanced, 0);
    QVERIFY(!log.open);
    QVERIFY(log.lowestRead >= 200 && log.highestRead <= 3000);
    const std::vector<float> x = rig.played();
    QVERIFY(std::fabs(meanOf(x, x.size() - 2000, 2000) + 0.3) < 0.02);
}

void TestPoolDurSoundSynth::threadReportsQueuedToTheGuiThread()
{
    setElapsedSecondsSource(nullptr);
    CFakeSoundOutput out;
    const int id = out.addProducer();
    CWavePool wave = makePool(kRate / 5);
    addTone(wave, 0, kRate / 5 - 1, 220.0);
    CPoolDurSoundSynth pool;
    QVERIFY(pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, 0, kRate / 5 - 1, false, true, false,
                      &wave, nullptr, nullptr, nullptr, 0.02));
    int finished = 0;
    int positions = 0;
    bool allInGuiThread = true;
    connect(&pool, &CPoolDurSoundSynth::si_playPos, this, [&](int) {
        ++positions;
        allInGuiThread = allInGuiThread && QThread::currentThread() == thread();
    });
    connect(&pool, &CPoolDurSoundSynth::si_finished, this, [&] {
        ++finished;
        allInGuiThread = allInGuiThread && QThread::currentThread() == thread();
    });
    pool.play(0, 1.0, 0, -1, elapsedSeconds(), 0.0, 0.0);
    QVERIFY(pool.isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, kHangGuardMs);
    QVERIFY(positions > 0);
    QVERIFY(allInGuiThread);
    // The end of so short a range may be reported in the very pass that sets the worker up.
    QTRY_VERIFY_WITH_TIMEOUT(out.isActive(id), kHangGuardMs);
    QVERIFY(out.getProducerWritePos(id) > 0);
    // A request from this thread switches the running thread to request mode.
    const int snapshots = pool.getSnapshotCount();
    pool.queuePos(1000, elapsedSeconds(), false);
    QTRY_VERIFY_WITH_TIMEOUT(pool.getSnapshotCount() > snapshots, kHangGuardMs);
    pool.stop();
    QVERIFY(!pool.isRunning());
    QVERIFY(!out.isActive(id));
    // Played again after a stop, the same set-up runs a new thread.
    pool.play(0, 2.0, 0, -1, elapsedSeconds(), 0.0, 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(finished, 2, kHangGuardMs);
    pool.stop();
}

namespace {

// A mono 16-bit device that plays when the test says so and keeps what it was sent.
class PlayingSink : public CSoundOutputSink
{
public:
    bool isStopped() const override { return false; }
    int getBufferBytes() const override { return kBufferFrames * 2; }
    int getFreeBytes() const override { return (kBufferFrames - m_queued) * 2; }
    int getPeriodBytes() const override { return kPeriodFrames * 2; }
    void write(const char* data, qint64 bytes) override
    {
        const qint16* s = reinterpret_cast<const qint16*>(data);
        samples.insert(samples.end(), s, s + bytes / 2);
        m_queued += int(bytes / 2);
    }
    void play(int frames) { m_queued = std::max(0, m_queued - frames); }

    static constexpr int kBufferFrames = 4410;
    static constexpr int kPeriodFrames = 441;
    std::vector<qint16> samples;

private:
    int m_queued = 0;
};

} // namespace

void TestPoolDurSoundSynth::playsThroughTheAudioOutput()
{
    CSoundOutput out;
    out.init(QString(), false, kRate, 10.0, 0.2);
    const int id = out.addProducer();
    PlayingSink sink;
    CWavePool wave = makePool(5000, 0.5f);
    CPoolDurSoundSynth pool;
    pool.setManualDrive(true);
    QVERIFY(pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, 0, 4999, false, true, false, &wave,
                      nullptr, nullptr, nullptr, 0.0));
    pool.queuePos(2500, s_now, false);
    for (int i = 0; i < 100; ++i) {
        pool.drivePass();
        out.tick(sink);
        sink.play(roundToInt(kRate * kStep));
        s_now = s_now + kStep;
    }
    // The worker's silent first buffer, then the level of the samples at the position.
    QVERIFY(sink.samples.size() > 8000);
    for (size_t i = 0; i < 2000; ++i)
        QCOMPARE(sink.samples[i], qint16(0));
    for (size_t i = sink.samples.size() - 2000; i < sink.samples.size(); ++i)
        QVERIFY2(std::abs(sink.samples[i] - 16384) < 700,
                 qPrintable(QString::number(sink.samples[i])));
    pool.stop();
}

QTEST_GUILESS_MAIN(TestPoolDurSoundSynth)

#include "tst_pooldursoundsynth.moc"

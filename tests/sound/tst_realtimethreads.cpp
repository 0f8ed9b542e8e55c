// The threads on the sound path that compute (the live pitch analysis, the resynthesis pool
// and its worker) run real-time where the system grants it, below the device threads, and
// under the normal policy where it refuses or where the program does not ask; they do their
// work either way. A turn that computes for too long goes on under the normal policy. Judged
// by the kernel's view of each thread (/proc), without a sound server: the analysis reads a
// fed input, the resynthesis writes into an output of the test's own.
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "foundation/realtimeprio.h"
#include "sound/CPitchCapture.h"
#include "sound/CPoolDurSoundSynth.h"
#include "sound/CSoundCapture.h"

#include "support/fakesoundoutput.h"
#include "support/realtimeprobe.h"

#include <QtTest>

#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
// Far beyond what a busy machine needs for a thread to take its first turns.
constexpr int kWaitMs = 60000;

std::vector<qint16> tone(int frames)
{
    std::vector<qint16> samples(size_t(frames), 0);
    for (int i = 0; i < frames; ++i)
        samples[size_t(i)] = qint16(std::lround(12000 * std::sin(kTwoPi * 220.0 * i / kRate)));
    return samples;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Computes for about that much processor time.
void compute(double seconds)
{
    const double until = threadCpuSeconds() + seconds;
    volatile double x = 1.0;
    while (threadCpuSeconds() < until)
        for (int i = 0; i < 1000; ++i)
            x = x * 1.0000001 + 1e-9;
}

QString describe(const std::vector<realtimeprobe::ThreadPolicy>& threads)
{
    QStringList out;
    for (const realtimeprobe::ThreadPolicy& t : threads)
        out << QString("%1 (%2): policy %3, priority %4")
                   .arg(t.name)
                   .arg(t.tid)
                   .arg(t.policy)
                   .arg(t.priority);
    return out.isEmpty() ? QStringLiteral("no such thread") : out.join("; ");
}

} // namespace

class TestRealtimeThreads : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setRealtimeSchedulingAllowed(true); }

    void computeThreads_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("the program asks") << true;
        QTest::newRow("the program does not ask") << false;
    }

    void computeThreads()
    {
        QFETCH(bool, asked);
        setRealtimeSchedulingAllowed(asked);
        const bool realtime = asked && realtimeprobe::systemGrants();

        // The analysis analyses what comes in.
        CSoundCapture capture;
        capture.startFeed(false, kRate, 0.0);
        CPitchCapture analysis;
        analysis.startAnalyse(&capture, CPitchAnalyseSett());
        const std::vector<qint16> input = tone(kRate / 2);
        capture.feedBlock(input.data(), int(input.size()));
        size_t frames = 0;
        std::vector<CPitchCaptureFrame> batch;
        QTRY_VERIFY_WITH_TIMEOUT((analysis.takeFrames(batch), frames += batch.size(), frames > 0),
                                 kWaitMs);

        // The pool sets its worker up, which fills the output with its first silence; then
        // the worker's own thread writes whatever the output plays.
        CFakeSoundOutput output(kRate, 0.2);
        const int id = output.addProducer();
        CWavePool take(kRate);
        take.setSampleRate(kRate);
        const std::vector<qint16> sound = tone(kRate);
        for (int i = 0; i < kRate; ++i)
            take[i] = sound[size_t(i)] / 32768.0f;
        CPoolDurSoundSynth pool;
        QVERIFY2(pool.init(&output, id, 0.05, 0.01, 100.0, 1, 0, 0, kRate - 1, false, true, false,
                           &take, nullptr, nullptr, nullptr, 0.0),
                 qPrintable(pool.getLastError()));
        pool.play(0, 1.0, 0, -1, elapsedSeconds(), 0.0, 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(output.isActive(id), kWaitMs);
        const int prefilled = output.getWriteCalls();
        output.consume(kRate / 10);
        QTRY_VERIFY_WITH_TIMEOUT(output.getWriteCalls() > prefilled, kWaitMs);

        // Each thread asks at the start of its run and after each pause; one in the middle
        // of a long turn runs under the normal policy until it pauses.
        for (const char* name : {"CPitchCapture", "CPoolDurSoundSynth", "CDurSoundSynth"}) {
            const auto runsAsWanted = [&] {
                const std::vector<realtimeprobe::ThreadPolicy> threads =
                    realtimeprobe::threadsNamed(name);
                if (threads.size() != 1)
                    return false;
                if (!realtime)
                    return threads[0].policy == SCHED_OTHER;
                // Below the device threads, which must never wait for a compute thread.
                return threads[0].policy == SCHED_RR && threads[0].priority >= 1
                       && threads[0].priority < kSoundThreadRtPriority;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(
                runsAsWanted(),
                qPrintable(QString("%1 real-time wanted: %2")
                               .arg(realtime)
                               .arg(describe(realtimeprobe::threadsNamed(name)))),
                kWaitMs);
        }
        pool.stop();
        analysis.stop();
    }

    // A turn that takes more processor time than its limit goes on under the normal policy;
    // the pause that ends it brings real time back, and short turns keep it. Where the system
    // refuses, the thread runs under the normal policy throughout.
    void longTurnGoesOnAtNormalPriority()
    {
        const bool granted = realtimeprobe::systemGrants();
        constexpr double kLimit = 0.05;
        bool atStart = false, normalInTurn = false, afterPause = false, afterShortTurn = false;
        double cpuUntilNormal = 0.0;
        int dropped = -1;
        std::thread worker([&] {
            const int tid = realtimeprobe::currentTid();
            auto realtimeNow = [tid] { return realtimeprobe::threadPolicy(tid).isRealtime(); };
            // Counted from before the turn begins: at least the turn's own count.
            const double start = threadCpuSeconds();
            CComputeTurns turns(kLimit);
            atStart = realtimeNow();
            while (realtimeNow() && threadCpuSeconds() - start < 20 * kLimit) {
                compute(0.001);
                turns.worked();
            }
            cpuUntilNormal = threadCpuSeconds() - start;
            normalInTurn = !realtimeNow();
            turns.pause(1);
            afterPause = realtimeNow();
            compute(kLimit / 10);
            turns.worked();
            afterShortTurn = realtimeNow();
            dropped = turns.getDroppedTurns();
        });
        worker.join();
        const QString seen =
            QString("real time at the start %1, normal within the long turn %2 after %3 s of "
                    "processor time, real time after the pause %4, after a short turn %5; %6 "
                    "turns dropped")
                .arg(atStart)
                .arg(normalInTurn)
                .arg(cpuUntilNormal)
                .arg(afterPause)
                .arg(afterShortTurn)
                .arg(dropped);
        if (granted) {
            QVERIFY2(atStart && normalInTurn && afterPause && afterShortTurn, qPrintable(seen));
            QVERIFY2(cpuUntilNormal >= kLimit && cpuUntilNormal < 2 * kLimit, qPrintable(seen));
            QVERIFY2(dropped == 1, qPrintable(seen));
        } else {
            QVERIFY2(!atStart && normalInTurn && !afterPause && !afterShortTurn, qPrintable(seen));
            QVERIFY2(dropped == 0, qPrintable(seen));
        }
    }
};

QTEST_GUILESS_MAIN(TestRealtimeThreads)

#include "tst_realtimethreads.moc"

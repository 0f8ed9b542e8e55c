#include "foundation/clock.h"
#include "foundation/timerresolution.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <thread>
#include <vector>

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        setTickSecsMode(0);
        resetTimerPeriodLayer();
        setElapsedSecondsSource(nullptr);
    }

    void clockRunsFromStartUp();
    void monotonicAcrossThreads_data();
    void monotonicAcrossThreads();
    void nanosecondModeHasFineSteps();
    void millisecondModeFollowsMonotonicClock();
    void replaceableSource();

    void waitProcessEventsZeroOrNegative_data();
    void waitProcessEventsZeroOrNegative();
    void waitProcessEventsProcesses();
    void idealThreadCountAtLeastOne();

    void timerGuardClamps_data();
    void timerGuardClamps();
    void timerGuardPairsCalls();
};

namespace {
double s_testSeconds = 0.0;
double testSeconds()
{
    return s_testSeconds;
}
} // namespace

// A test drives the clock; restoring the source brings the process clock back where it
// was, not where the test left it.
void TestClock::replaceableSource()
{
    const double before = elapsedSeconds();
    s_testSeconds = 1e6;
    setElapsedSecondsSource(&testSeconds);
    QCOMPARE(elapsedSeconds(), 1e6);
    s_testSeconds = 1e6 + 0.2;
    QCOMPARE(elapsedSeconds(), 1e6 + 0.2);
    setElapsedSecondsSource(nullptr);
    const double after = elapsedSeconds();
    QVERIFY(after >= before && after < before + 60.0);
}

void TestClock::clockRunsFromStartUp()
{
    // Started before main: positive, and not reset by the first explicit read.
    const double t = elapsedSeconds();
    QVERIFY(t > 0.0);
    startProcessClocks();
    QVERIFY(elapsedSeconds() >= t);
}

void TestClock::monotonicAcrossThreads_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("nanosecond steps") << 0;
    QTest::newRow("millisecond steps") << 1;
}

void TestClock::monotonicAcrossThreads()
{
    QFETCH(int, mode);
    setTickSecsMode(mode);
    const int threadCount = 4;
    const int reads = 20000;
    std::vector<int> backwards(threadCount, 0);
    std::vector<int> offGrid(threadCount, 0);
    std::vector<double> last(threadCount, 0.0);
    const double before = elapsedSeconds();
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            double prev = elapsedSeconds();
            for (int i = 0; i < reads; ++i) {
                const double now = elapsedSeconds();
                if (now < prev)
                    ++backwards[t];
                if (mode != 0 && std::fabs(now * 1000.0 - std::round(now * 1000.0)) > 1e-6)
                    ++offGrid[t];
                prev = now;
            }
            last[t] = prev;
        });
    }
    for (std::thread& th : threads)
        th.join();
    const double after = elapsedSeconds();
    for (int t = 0; t < threadCount; ++t) {
        QCOMPARE(backwards[t], 0);
        QCOMPARE(offGrid[t], 0);
        QVERIFY(last[t] >= before);
        QVERIFY(last[t] <= after);
    }
}

void TestClock::nanosecondModeHasFineSteps()
{
    setTickSecsMode(0);
    QCOMPARE(getTickSecsMode(), 0);
    bool subMillisecond = false;
    for (int i = 0; i < 1000 && !subMillisecond; ++i) {
        const double t = elapsedSeconds();
        subMillisecond = std::fabs(t * 1000.0 - std::round(t * 1000.0)) > 1e-6;
    }
    QVERIFY(subMillisecond);
}

void TestClock::millisecondModeFollowsMonotonicClock()
{
    // Both modes read one monotonic clock: the millisecond value is the nanosecond value
    // cut to whole milliseconds, never ahead of it and never more than 1 ms behind.
    for (int i = 0; i < 200; ++i) {
        setTickSecsMode(0);
        const double fine0 = elapsedSeconds();
        setTickSecsMode(1);
        const double coarse = elapsedSeconds();
        setTickSecsMode(0);
        const double fine1 = elapsedSeconds();
        QVERIFY2(coarse <= fine1, qPrintable(QString::number(coarse - fine1)));
        QVERIFY2(coarse > fine0 - 0.001, qPrintable(QString::number(coarse - fine0)));
    }
}

void TestClock::waitProcessEventsZeroOrNegative_data()
{
    QTest::addColumn<double>("seconds");
    QTest::newRow("0") << 0.0;
    QTest::newRow("-1") << -1.0;
    QTest::newRow("NaN") << std::nan("");
}

void TestClock::waitProcessEventsZeroOrNegative()
{
    QFETCH(double, seconds);
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    waitProcessEvents(seconds);
    QVERIFY(!ran); // returned before processing any event
    QTRY_VERIFY(ran);
}

void TestClock::waitProcessEventsProcesses()
{
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    const double start = elapsedSeconds();
    waitProcessEvents(0.02);
    QVERIFY(ran);
    QVERIFY(elapsedSeconds() - start >= 0.02);
}

void TestClock::idealThreadCountAtLeastOne()
{
    QVERIFY(getIdealThreadCount() >= 1);
}

void TestClock::timerGuardClamps_data()
{
    QTest::addColumn<bool>("capsAvailable");
    QTest::addColumn<int>("capsMin");
    QTest::addColumn<int>("capsMax");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("held");
    QTest::newRow("2 ms as requested") << true << 1 << 1000000 << 2 << 2;
    QTest::newRow("0 raised to smallest period") << true << 1 << 1000000 << 0 << 1;
    QTest::newRow("negative counts as 0") << true << 1 << 1000000 << -5 << 1;
    QTest::newRow("1000 cut to largest period") << true << 1 << 500 << 1000 << 500;
    QTest::newRow("below a coarse device's minimum") << true << 5 << 100 << 2 << 5;
    QTest::newRow("no device caps: as requested") << false << 0 << 0 << 3 << 3;
    QTest::newRow("no device caps: never 0") << false << 0 << 0 << 0 << 1;
}

void TestClock::timerGuardClamps()
{
    QFETCH(bool, capsAvailable);
    QFETCH(int, capsMin);
    QFETCH(int, capsMax);
    QFETCH(int, request);
    QFETCH(int, held);
    CTimerDevCaps caps;
    caps.periodMin = unsigned(capsMin);
    caps.periodMax = unsigned(capsMax);
    setTimerDevCaps(caps, capsAvailable);
    {
        CTimerResolutionGuard guard;
        guard.set(request);
        QCOMPARE(guard.getPeriodMs(), held);
        const CTimerPeriodRecord rec = getTimerPeriodRecord();
        QCOMPARE(rec.activePeriods, QList<unsigned>{unsigned(held)});
    }
    const CTimerPeriodRecord rec = getTimerPeriodRecord();
    QVERIFY(rec.activePeriods.isEmpty());
    QCOMPARE(rec.beginCalls, 1);
    QCOMPARE(rec.endCalls, 1);
}

void TestClock::timerGuardPairsCalls()
{
    resetTimerPeriodLayer();
    {
        CTimerResolutionGuard idle; // holds nothing: no call at all
        QCOMPARE(idle.getPeriodMs(), -1);
        idle.reset();
    }
    QCOMPARE(getTimerPeriodRecord().beginCalls, 0);
    QCOMPARE(getTimerPeriodRecord().endCalls, 0);

    CTimerResolutionGuard guard;
    guard.set(2);
    guard.set(3); // ends 2 first
    CTimerPeriodRecord rec = getTimerPeriodRecord();
    QCOMPARE(rec.activePeriods, QList<unsigned>{3u});
    QCOMPARE(rec.endCalls, 1);
    guard.reset();
    guard.reset(); // nothing held any more
    rec = getTimerPeriodRecord();
    QVERIFY(rec.activePeriods.isEmpty());
    QCOMPARE(rec.endCalls, 2);
    QCOMPARE(guard.getPeriodMs(), -1);

    // The layer itself refuses periods outside the device and unmatched ends.
    QVERIFY(!beginTimerPeriod(0));
    QVERIFY(!endTimerPeriod(7));
    QVERIFY(getTimerPeriodRecord().activePeriods.isEmpty());
}

QTEST_GUILESS_MAIN(TestClock)

#include "tst_clock.moc"

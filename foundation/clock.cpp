#include "foundation/clock.h"

#include "foundation/timerresolution.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// The process clock: one monotonic timer, started on first use. The initialiser below
// (in this file, so it is linked whenever elapsedSeconds is) makes that first use happen
// during static initialisation, before main.
struct CProcessClock
{
    CProcessClock() { timer.start(); }
    QElapsedTimer timer;
};

CProcessClock& processClock()
{
    static CProcessClock clock;
    return clock;
}

std::atomic<int> s_tickSecsMode{0};
std::atomic<SecondsSource> s_secondsSource{nullptr};

[[maybe_unused]] const bool s_clockStarted = (startProcessClocks(), true);

} // namespace

void startProcessClocks()
{
    processClock();
}

void setElapsedSecondsSource(SecondsSource source)
{
    s_secondsSource.store(source);
}

double elapsedSeconds()
{
    if (const SecondsSource source = s_secondsSource.load(std::memory_order_relaxed))
        return source();
    // QElapsedTimer only reads the monotonic system clock here; the timer itself is
    // never written after its start, so no lock is needed for concurrent readers.
    const QElapsedTimer& timer = processClock().timer;
    if (s_tickSecsMode.load(std::memory_order_relaxed) != 0)
        return double(timer.elapsed()) / 1000.0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void setTickSecsMode(int mode)
{
    s_tickSecsMode.store(mode, std::memory_order_relaxed);
}

int getTickSecsMode()
{
    return s_tickSecsMode.load(std::memory_order_relaxed);
}

void sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(unsigned(ms));
}

void waitProcessEvents(double seconds, QEventLoop::ProcessEventsFlags flags)
{
    if (!(seconds > 0.0)) // also NaN
        return;
    const double start = elapsedSeconds();
    while (start + seconds > elapsedSeconds()) {
        QThread::msleep(10);
        QCoreApplication::processEvents(flags);
    }
}

int getIdealThreadCount()
{
    return std::max(1, QThread::idealThreadCount());
}

// --- CTimerResolutionGuard ----------------------------------------------------------

CTimerResolutionGuard::~CTimerResolutionGuard()
{
    reset();
}

void CTimerResolutionGuard::set(int periodMs)
{
    reset();
    unsigned p = unsigned(std::max(periodMs, 0));
    CTimerDevCaps caps;
    if (getTimerDevCaps(&caps)) {
        p = std::min(p, caps.periodMax);
        p = std::max(p, caps.periodMin);
    } else {
        // Without device information ask for the period itself, but never for 0.
        p = std::max(p, 1u);
    }
    if (beginTimerPeriod(p))
        m_periodMs = int(std::min(p, unsigned(INT_MAX)));
}

void CTimerResolutionGuard::reset()
{
    if (m_periodMs < 0)
        return;
    endTimerPeriod(unsigned(m_periodMs));
    m_periodMs = -1;
}

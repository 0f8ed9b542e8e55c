#pragma once

#include <QEventLoop>

// The process clock and waiting helpers.
//
// elapsedSeconds is the time base of the sound engine and the views: seconds since the
// process clock was started (during static initialisation, before main), safe to call
// from every thread. Two tick sources: mode 0 (default) gives nanosecond steps, any
// other mode whole milliseconds. Both read the same monotonic clock, so neither ever
// jumps with the wall clock.

// Seconds since the process clock started.
double elapsedSeconds();
// Test seam: replaces the source behind elapsedSeconds (nullptr restores the process
// clock), so that rules measured in seconds can run on a time the test controls. The
// source must be safe to call from every thread that reads the clock.
using SecondsSource = double (*)();
void setElapsedSecondsSource(SecondsSource source);
// Selects the tick source: 0 nanosecond steps, non-zero millisecond steps. Meant to be
// set once at start-up before any sound thread runs; reads and writes are atomic.
void setTickSecsMode(int mode);
int getTickSecsMode();
// Starts the process clock if it does not run yet (it normally starts before main).
void startProcessClocks();

// QThread::msleep(ms) when ms > 0, nothing otherwise.
void sleepMs(int ms);
// Sleeps in 10 ms steps and processes events until `seconds` have passed; 0 or a
// negative duration returns at once without processing events. GUI thread only.
void waitProcessEvents(double seconds,
                       QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// QThread::idealThreadCount(), but at least 1.
int getIdealThreadCount();

// Holds one raised system timer resolution (see timerresolution.h) and gives it back
// when destroyed. Not copyable; one guard belongs to one thread.
class CTimerResolutionGuard
{
public:
    CTimerResolutionGuard() = default;
    ~CTimerResolutionGuard();
    CTimerResolutionGuard(const CTimerResolutionGuard&) = delete;
    CTimerResolutionGuard& operator=(const CTimerResolutionGuard&) = delete;

    // Ends a held period, then requests periodMs (negative as 0) clamped into the
    // range the timer device supports, and holds it.
    void set(int periodMs);
    // Ends the held period, if any.
    void reset();
    // The held period in ms, -1 when none is held.
    int getPeriodMs() const { return m_periodMs; }

private:
    int m_periodMs = -1;
};

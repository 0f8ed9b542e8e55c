#pragma once

// Tells a GUI thread that hangs from one that a busy machine starves, as a user would: a
// window hangs when its GUI thread is busy or blocked in the program's own code for long,
// not when the thread is ready to run and waits for a CPU.
//
// A watchdog thread watches the heartbeat of the GUI thread (a timer of its event loop,
// nested loops included). The time since the last beat counts for a hang without the time
// the GUI thread waited on a run queue meanwhile (Linux's /proc/self/task/<tid>/schedstat).
// Where the system keeps no such figures, only the thread's CPU time since the beat counts
// (pthread_getcpuclockid): a busy thread is caught then, a blocked one only by the guard on
// the wall clock. The guard calls the thread hung after a much longer time without a beat
// whatever the machine did.
//
// A hang prints the caller's report, then the GUI thread prints "<name>: hang: the stack of
// the GUI thread:" and its stack (the sanitizer's, when there is one) and the process ends
// with kHangExitCode, never with a crash's signal or sanitizer report; while the sanitizer
// reports a crash, the watchdog keeps still.
//
//     CGuiWatchdog watchdog("MONKEY", 20, 240, [&] { return lastEvents(); });

#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/types.h>

class CGuiWatchdog
{
public:
    // The exit code of a process whose GUI thread hung.
    static constexpr int kHangExitCode = 70;

    // One look at a thread: the wall clock, its CPU time and the time it has waited on a run
    // queue (-1 where the system does not tell it), in nanoseconds.
    struct Sample
    {
        qint64 wallNs = 0;
        qint64 cpuNs = 0;
        qint64 runQueueNs = -1;
    };

    // Reads a line of /proc/.../schedstat (ns on a CPU, ns waiting on a run queue, time
    // slices) into the sample; false when it is not such a line.
    static bool parseSchedstat(const char* line, Sample& into);
    // The time between two looks that counts for a hang: the wall clock less the wait for a
    // CPU, or the CPU time where the wait is unknown.
    static qint64 heldNs(const Sample& atBeat, const Sample& now);
    // A look at the calling thread.
    static Sample sampleThisThread();
    // Whether a thread that has not beaten since `atBeat` hangs `now`.
    static bool hangs(const Sample& atBeat, const Sample& now, double limitSeconds,
                      double guardSeconds);

    // Watches the calling thread, which must run an event loop. `report` is called on the
    // watchdog's thread when a hang is found; its text is printed before the stack.
    CGuiWatchdog(const char* name, double limitSeconds, double guardSeconds,
                 std::function<std::string()> report);
    ~CGuiWatchdog();
    CGuiWatchdog(const CGuiWatchdog&) = delete;
    CGuiWatchdog& operator=(const CGuiWatchdog&) = delete;

private:
    // The watched thread; a thread by its CPU clock (-1: none) and its schedstat file.
    Sample sample() const;
    static Sample sampleOf(clockid_t cpuClock, const char* schedstat);
    void watch();

    const std::string m_name;
    const double m_limitSeconds;
    const double m_guardSeconds;
    const std::function<std::string()> m_report;
    const pthread_t m_gui;
    const pid_t m_guiTid;
    clockid_t m_guiCpuClock{};
    bool m_hasCpuClock = false;
    QTimer m_beat;
    std::atomic<quint64> m_beats{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

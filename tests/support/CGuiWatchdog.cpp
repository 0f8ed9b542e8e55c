#include "support/CGuiWatchdog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORILO_GUIWATCHDOG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORILO_GUIWATCHDOG_ASAN 1
#endif
#if defined(QUORILO_GUIWATCHDOG_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#endif

namespace {

// The GUI thread's signal to print its stack, and the line it prints first.
constexpr int kStackSignal = SIGUSR2;
char s_stackHeading[256] = {};
std::atomic<bool> s_stackStarted{false};
// How long the GUI thread may take to begin its stack, counted as a hang is (a starved GUI
// thread gets longer), before the watchdog ends the process itself. Once begun, the stack
// may take up to the guard's time: the sanitizer symbolises it in a process of its own,
// which a busy machine starves too.
constexpr double kStackSeconds = 10;

void printStackAndEnd(int)
{
    s_stackStarted = true;
    (void)!write(STDERR_FILENO, s_stackHeading, std::strlen(s_stackHeading));
#if defined(QUORILO_GUIWATCHDOG_ASAN)
    __sanitizer_print_stack_trace();
#else
    void* frames[256];
    backtrace_symbols_fd(frames, backtrace(frames, 256), STDERR_FILENO);
#endif
    _exit(CGuiWatchdog::kHangExitCode);
}

qint64 nowNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double seconds(qint64 ns)
{
    return double(ns) / 1e9;
}

} // namespace

bool CGuiWatchdog::parseSchedstat(const char* line, Sample& into)
{
    unsigned long long cpu = 0;
    unsigned long long wait = 0;
    unsigned long long slices = 0;
    if (std::sscanf(line, "%llu %llu %llu", &cpu, &wait, &slices) != 3)
        return false;
    into.cpuNs = qint64(cpu);
    into.runQueueNs = qint64(wait);
    return true;
}

qint64 CGuiWatchdog::heldNs(const Sample& atBeat, const Sample& now)
{
    if (atBeat.runQueueNs < 0 || now.runQueueNs < 0)
        return now.cpuNs - atBeat.cpuNs;
    return std::max<qint64>(0, (now.wallNs - atBeat.wallNs) - (now.runQueueNs - atBeat.runQueueNs));
}

bool CGuiWatchdog::hangs(const Sample& atBeat, const Sample& now, double limitSeconds,
                         double guardSeconds)
{
    return seconds(heldNs(atBeat, now)) >= limitSeconds
           || seconds(now.wallNs - atBeat.wallNs) >= guardSeconds;
}

CGuiWatchdog::CGuiWatchdog(const char* name, double limitSeconds, double guardSeconds,
                           std::function<std::string()> report)
    : m_name(name), m_limitSeconds(limitSeconds), m_guardSeconds(guardSeconds),
      m_report(std::move(report)), m_gui(pthread_self()), m_guiTid(gettid())
{
    m_hasCpuClock = pthread_getcpuclockid(m_gui, &m_guiCpuClock) == 0;
    std::snprintf(s_stackHeading, sizeof s_stackHeading, "%s: hang: the stack of the GUI thread:\n",
                  name);
    struct sigaction action = {};
    action.sa_handler = printStackAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(kStackSignal, &action, nullptr);
    QObject::connect(&m_beat, &QTimer::timeout, [this] { ++m_beats; });
    m_beat.start(100);
    m_thread = std::thread([this] { watch(); });
}

CGuiWatchdog::~CGuiWatchdog()
{
    m_stop = true;
    m_thread.join();
}

CGuiWatchdog::Sample CGuiWatchdog::sampleThisThread()
{
    return sampleOf(CLOCK_THREAD_CPUTIME_ID, "/proc/thread-self/schedstat");
}

CGuiWatchdog::Sample CGuiWatchdog::sample() const
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", int(m_guiTid));
    return sampleOf(m_hasCpuClock ? m_guiCpuClock : clockid_t(-1), path);
}

CGuiWatchdog::Sample CGuiWatchdog::sampleOf(clockid_t cpuClock, const char* schedstat)
{
    Sample s;
    s.wallNs = nowNs(CLOCK_MONOTONIC);
    if (cpuClock != clockid_t(-1))
        s.cpuNs = nowNs(cpuClock);
    if (std::FILE* f = std::fopen(schedstat, "r")) {
        char line[128];
        if (std::fgets(line, sizeof line, f))
            parseSchedstat(line, s);
        std::fclose(f);
    }
    return s;
}

void CGuiWatchdog::watch()
{
    Sample atBeat = sample();
    quint64 seen = m_beats;
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Sample now = sample();
        const quint64 beats = m_beats;
        if (beats != seen) {
            seen = beats;
            atBeat = now;
            continue;
        }
        if (!hangs(atBeat, now, m_limitSeconds, m_guardSeconds))
            continue;
#if defined(QUORILO_GUIWATCHDOG_ASAN)
        // A crash that the sanitizer reports (it symbolises the stack, slowly on a busy
        // machine) is no hang: the report ends the process.
        if (__asan_report_present())
            continue;
#endif
        const double wall = seconds(now.wallNs - atBeat.wallNs);
        const double held = seconds(heldNs(atBeat, now));
        char figures[256];
        if (now.runQueueNs >= 0)
            std::snprintf(figures, sizeof figures,
                          "%.1f s of it running or blocked in the program, %.1f s waiting for a "
                          "CPU",
                          held, seconds(now.runQueueNs - atBeat.runQueueNs));
        else
            std::snprintf(figures, sizeof figures,
                          "%.1f s of it on a CPU (the system does not tell the wait for one)",
                          held);
        std::fprintf(stderr,
                     "%s: hang: the GUI thread has not turned its event loop for %.1f s (%s; "
                     "the limit is %.0f s, or %.0f s whatever the machine does).\n%s",
                     m_name.c_str(), wall, figures, m_limitSeconds, m_guardSeconds,
                     m_report ? m_report().c_str() : "");
        std::fflush(stderr);
        pthread_kill(m_gui, kStackSignal);
        const Sample signalled = sample();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const Sample later = sample();
            if (s_stackStarted ? seconds(later.wallNs - signalled.wallNs) >= m_guardSeconds
                               : hangs(signalled, later, kStackSeconds, m_guardSeconds))
                break;
        }
        std::fprintf(stderr, "%s: hang: the GUI thread %s.\n", m_name.c_str(),
                     s_stackStarted ? "did not finish its stack" : "did not print its stack");
        std::fflush(stderr);
        _exit(kHangExitCode);
    }
}

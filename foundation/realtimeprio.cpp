#include "foundation/realtimeprio.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <ctime>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace {

std::atomic<bool> s_allowed{true};

} // namespace

void setRealtimeSchedulingAllowed(bool allowed)
{
    s_allowed = allowed;
}

bool requestRealtimeScheduling(int priority)
{
    if (!s_allowed)
        return false;
#ifdef Q_OS_LINUX
    sched_param param{};
    param.sched_priority =
        qBound(sched_get_priority_min(SCHED_RR), priority, sched_get_priority_max(SCHED_RR));
    return pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
#else
    Q_UNUSED(priority);
    return false;
#endif
}

void returnToNormalScheduling()
{
#ifdef Q_OS_LINUX
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
#endif
}

bool isRealtimeScheduled()
{
#ifdef Q_OS_LINUX
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return false;
    policy &= ~SCHED_RESET_ON_FORK;
    return policy == SCHED_RR || policy == SCHED_FIFO;
#else
    return false;
#endif
}

CComputeTurns::CComputeTurns(double limitSecs) : m_limit(limitSecs)
{
    m_granted = requestRealtimeScheduling(kComputeThreadRtPriority);
    m_realtime = m_granted;
    m_turnStart = threadCpuSeconds();
}

double CComputeTurns::threadCpuSeconds()
{
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0.0;
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void CComputeTurns::worked()
{
    if (!m_realtime || threadCpuSeconds() - m_turnStart <= m_limit)
        return;
    returnToNormalScheduling();
    m_realtime = false;
    ++m_droppedTurns;
}

void CComputeTurns::pause(unsigned long ms)
{
    QThread::msleep(ms);
    if (m_granted && !m_realtime)
        m_realtime = requestRealtimeScheduling(kComputeThreadRtPriority);
    m_turnStart = threadCpuSeconds();
}

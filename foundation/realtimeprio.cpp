#include "foundation/realtimeprio.h"

#include <QtGlobal>

#include <atomic>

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

#include "foundation/timerresolution.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct CTimerLayerState
{
    CTimerDevCaps caps;
    bool available = true;
    CTimerPeriodRecord record;
};

QMutex s_timerLayerMutex;

CTimerLayerState& timerLayerState()
{
    static CTimerLayerState state;
    return state;
}

} // namespace

bool getTimerDevCaps(CTimerDevCaps* caps)
{
    QMutexLocker lock(&s_timerLayerMutex);
    const CTimerLayerState& st = timerLayerState();
    if (!st.available || !caps)
        return false;
    *caps = st.caps;
    return true;
}

bool beginTimerPeriod(unsigned periodMs)
{
    QMutexLocker lock(&s_timerLayerMutex);
    CTimerLayerState& st = timerLayerState();
    ++st.record.beginCalls;
    st.record.lastRequested = periodMs;
    if (periodMs == 0
        || (st.available && (periodMs < st.caps.periodMin || periodMs > st.caps.periodMax)))
        return false;
    st.record.activePeriods.append(periodMs);
    return true;
}

bool endTimerPeriod(unsigned periodMs)
{
    QMutexLocker lock(&s_timerLayerMutex);
    CTimerLayerState& st = timerLayerState();
    ++st.record.endCalls;
    return st.record.activePeriods.removeOne(periodMs);
}

CTimerPeriodRecord getTimerPeriodRecord()
{
    QMutexLocker lock(&s_timerLayerMutex);
    return timerLayerState().record;
}

void setTimerDevCaps(const CTimerDevCaps& caps, bool available)
{
    QMutexLocker lock(&s_timerLayerMutex);
    CTimerLayerState& st = timerLayerState();
    st.caps = caps;
    st.available = available;
    st.record = CTimerPeriodRecord();
}

void resetTimerPeriodLayer()
{
    setTimerDevCaps(CTimerDevCaps(), true);
}

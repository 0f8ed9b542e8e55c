#include "foundation/CPlayReports.h"

#include "foundation/CSoundLocker.h"

#include <QObject>
#include <QThread>

#include <algorithm>
#include <utility>

CPlayReports::CPlayReports(QObject* receiver, Handler handler)
    : m_receiver(receiver), m_handler(std::move(handler))
{}

void CPlayReports::postStart(int run, double clock)
{
    bool notifyNow = false;
    {
        CSoundLocker lock(&m_mutex);
        CPlayReport& r = waiting(run);
        r.started = true;
        r.startClock = clock;
        notifyNow = claimNotification();
    }
    if (notifyNow)
        notify();
}

void CPlayReports::postPos(int run, double pos)
{
    bool notifyNow = false;
    {
        CSoundLocker lock(&m_mutex);
        CPlayReport& r = waiting(run);
        r.furthest = r.hasPos ? std::max(r.furthest, pos) : pos;
        r.hasPos = true;
        r.pos = pos;
        notifyNow = claimNotification();
    }
    if (notifyNow)
        notify();
}

void CPlayReports::postFinished(int run)
{
    bool notifyNow = false;
    {
        CSoundLocker lock(&m_mutex);
        waiting(run).finished = true;
        notifyNow = claimNotification();
    }
    if (notifyNow)
        notify();
}

void CPlayReports::clear()
{
    CSoundLocker lock(&m_mutex);
    m_hasWaiting = false;
}

CPlayReport& CPlayReports::waiting(int run)
{
    if (!m_hasWaiting || m_waiting.run != run) {
        m_waiting = CPlayReport();
        m_waiting.run = run;
        m_hasWaiting = true;
    }
    return m_waiting;
}

bool CPlayReports::claimNotification()
{
    if (m_notifying)
        return false;
    m_notifying = true;
    return true;
}

void CPlayReports::notify()
{
    if (QThread::currentThread() == m_receiver->thread())
        deliver();
    else
        QMetaObject::invokeMethod(
            m_receiver, [this] { deliver(); }, Qt::QueuedConnection);
}

void CPlayReports::deliver()
{
    CPlayReport r;
    {
        CSoundLocker lock(&m_mutex);
        m_notifying = false;
        if (!m_hasWaiting)
            return;
        r = m_waiting;
        m_hasWaiting = false;
    }
    r.wrapped = r.hasPos && r.furthest > r.pos;
    m_handler(r);
}

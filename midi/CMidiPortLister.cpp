#include "midi/CMidiPortLister.h"

#include "foundation/CSoundLocker.h"
#include "foundation/CThreadKeeper.h"
#include "midi/CMidiOut.h"

#include <QElapsedTimer>

namespace {

constexpr unsigned long kTurnMs = 20;
constexpr double kListSecs = 0.5;

} // namespace

CMidiPortLister::CMidiPortLister() : QThread(nullptr)
{
    start();
}

void CMidiPortLister::release(CMidiPortLister* lister)
{
    if (!lister)
        return;
    lister->m_stopRequest = true;
    if (lister->wait(unsigned(CThreadKeeper::kStopSecs * 1000)))
        delete lister;
    else
        CThreadKeeper::keep(lister);
}

QStringList CMidiPortLister::getPortNames(double firstWaitSecs) const
{
    CThreadKeeper::waitFor([this] { return m_listed.load(); }, firstWaitSecs, kTurnMs);
    CSoundLocker lock(&m_mutex);
    return m_names;
}

void CMidiPortLister::run()
{
    CMidiOut client;
    QElapsedTimer sinceList;
    while (!m_stopRequest.load()) {
        if (!sinceList.isValid() || sinceList.elapsed() >= qint64(kListSecs * 1000)) {
            const QStringList names = client.getPortNames();
            {
                CSoundLocker lock(&m_mutex);
                m_names = names;
            }
            m_listed = true;
            sinceList.start();
        }
        QThread::msleep(kTurnMs);
    }
}

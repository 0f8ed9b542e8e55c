#include "foundation/CThreadKeeper.h"

#include "foundation/CSoundLocker.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

struct Kept
{
    QRecursiveMutex mutex;
    std::vector<QThread*> threads;
};

// Never destroyed: threads still running at exit must not meet a destroyed list.
Kept& kept()
{
    static Kept* k = new Kept;
    return *k;
}

// Deletes the objects whose threads have ended or never ran (caller holds the mutex); one
// whose thread is just finishing is waited for by its destructor.
void reap(std::vector<QThread*>& threads)
{
    const auto ended = std::stable_partition(threads.begin(), threads.end(),
                                             [](QThread* t) { return t->isRunning(); });
    for (auto it = ended; it != threads.end(); ++it)
        delete *it;
    threads.erase(ended, threads.end());
}

} // namespace

bool CThreadKeeper::waitFor(const std::function<bool()>& done, double seconds, unsigned long pollMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= qint64(seconds * 1000))
            return false;
        QThread::msleep(pollMs);
    }
    return true;
}

void CThreadKeeper::keep(QThread* thread)
{
    if (!thread)
        return;
    Kept& k = kept();
    CSoundLocker lock(&k.mutex);
    k.threads.push_back(thread);
    reap(k.threads);
}

int CThreadKeeper::getRunningCount()
{
    Kept& k = kept();
    CSoundLocker lock(&k.mutex);
    reap(k.threads);
    return int(k.threads.size());
}

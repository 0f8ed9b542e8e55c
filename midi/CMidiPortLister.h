#pragma once

#include <QRecursiveMutex>
#include <QStringList>
#include <QThread>

#include <atomic>

// Lists the MIDI output ports (CMidiOut::getPortNames) through one long-lived client on a
// thread of its own, every half second, so that a dialog that shows the ports never waits
// for the MIDI back end: opening and closing a client of a busy or hung back end (JACK)
// can take long or not return at all. Owned through CThreadKeeper: release() ends it.
class CMidiPortLister : public QThread
{
    Q_OBJECT

public:
    // Starts listing at once.
    CMidiPortLister();
    // Asks the thread to end and waits at most CThreadKeeper::kStopSecs; an object whose
    // thread has not ended is handed to CThreadKeeper. Use instead of delete.
    static void release(CMidiPortLister* lister);

    // The ports of the latest list; before the first list is in, waits for it at most
    // firstWaitSecs seconds (an empty list when there is none yet).
    QStringList getPortNames(double firstWaitSecs = 1.0) const;

protected:
    void run() override;

private:
    ~CMidiPortLister() override = default;

    mutable QRecursiveMutex m_mutex;
    QStringList m_names;
    std::atomic<bool> m_listed{false};
    std::atomic<bool> m_stopRequest{false};
};

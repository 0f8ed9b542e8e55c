#pragma once

#include <QRecursiveMutex>

#include <functional>

class QObject;

// What a player thread reported since its receiver last took its reports.
struct CPlayReport
{
    // The play the reports belong to (the player's count of starts and stops).
    int run = 0;
    // The play started at startClock (program clock).
    bool started = false;
    double startClock = 0.0;
    // The newest position.
    bool hasPos = false;
    double pos = 0.0;
    // The furthest position reported since the last take, when it lies beyond the newest:
    // the play wrapped round its loop in between.
    bool wrapped = false;
    double furthest = 0.0;
    // The play passed its end (after the newest position).
    bool finished = false;
};

// The play reports (start, position, end) of a player thread on their way to the thread of
// a receiving object, coalesced: a receiver that takes longer for a report than the player
// takes to make the next one handles the newest once per pass, never a backlog. The player
// merges each report into the one waiting under the lock and posts a queued notification
// only when none is pending; the notification takes what waits and hands it to the
// receiver's handler. A report of another run replaces what waits. Posted from the
// receiver's own thread (a player driven by hand) a report is handed over at once, unless a
// notification is under way.
//
// The object belongs to its receiver and must not outlive it; a notification still pending
// when the receiver is deleted is dropped with it. The handler runs in the receiver's
// thread without the lock and may post or clear.
class CPlayReports
{
public:
    using Handler = std::function<void(const CPlayReport&)>;

    CPlayReports(QObject* receiver, Handler handler);
    CPlayReports(const CPlayReports&) = delete;
    CPlayReports& operator=(const CPlayReports&) = delete;

    // The player's side, any thread.
    void postStart(int run, double clock);
    void postPos(int run, double pos);
    void postFinished(int run);
    // Drops what waits (a pending notification then hands over nothing).
    void clear();

private:
    // The report waiting for run (a fresh one when another run's waits); caller holds the
    // lock.
    CPlayReport& waiting(int run);
    // After a merge: whether the caller must notify (none pending); caller holds the lock.
    bool claimNotification();
    // Without the lock: posts the notification, or hands over at once in the receiver's
    // thread.
    void notify();
    // The notification: takes what waits and hands it to the handler.
    void deliver();

    QObject* m_receiver;
    Handler m_handler;
    QRecursiveMutex m_mutex;
    CPlayReport m_waiting;
    bool m_hasWaiting = false;
    bool m_notifying = false;
};

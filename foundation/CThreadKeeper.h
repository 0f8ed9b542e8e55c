#pragma once

#include <functional>

class QThread;

// Keeps thread objects that outlived their owner. A sound or MIDI thread can hang inside a
// server's library (a sound server that stopped answering); nothing ends it from outside,
// and destroying a QThread object whose thread still runs aborts the process. An owner that
// gave up waiting for its thread hands the object over here instead of deleting it: the
// object is deleted once its thread has ended, at a later hand-over or count. Objects whose
// threads still run when the process ends are left alone.
//
// The owner must first cut every tie back to itself (signals, callbacks, pointers to its
// data): the thread may run on for a long time after the hand-over.
class CThreadKeeper
{
public:
    // How long an owner waits for its thread to end before it gives the thread up. A
    // sound thread that is told to end does so within a few of its 10 ms turns; a loaded
    // machine may stretch that to some tenths of a second.
    static constexpr double kStopSecs = 2.0;

    // Polls done every pollMs until it holds, at most seconds long on the monotonic system
    // clock (never the program clock, which a test may hold still); false when it never held.
    // A limit of 0 looks once.
    static bool waitFor(const std::function<bool()>& done, double seconds,
                        unsigned long pollMs = 10);

    // Takes the object over (null is ignored); an ended one is deleted at once.
    static void keep(QThread* thread);
    // Objects handed over whose threads have not ended yet.
    static int getRunningCount();
};

#pragma once

#include <QRecursiveMutex>

#if defined(__SANITIZE_THREAD__)
#define QUORILO_TSAN_LOCKS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORILO_TSAN_LOCKS 1
#endif
#endif
#ifdef QUORILO_TSAN_LOCKS
#include <sanitizer/tsan_interface.h>
#endif

// Holds the recursive mutex of a sound or MIDI thread object, of the sound manager or of the
// set-up engine for a scope (or until unlock); every sound mutex is taken through it.
// A recursive QMutex locks inside Qt's own library, out of ThreadSanitizer's sight; in a
// build with it the locker reports the acquire and the release itself, so that accesses
// under the mutex are ordered and real races stay visible. Otherwise it is a plain locker.
class CSoundLocker
{
public:
    explicit CSoundLocker(QRecursiveMutex* mutex) : m_mutex(mutex) { acquire(m_mutex); }
    ~CSoundLocker() { unlock(); }
    CSoundLocker(const CSoundLocker&) = delete;
    CSoundLocker& operator=(const CSoundLocker&) = delete;

    void unlock()
    {
        if (!m_mutex)
            return;
        release(m_mutex);
        m_mutex = nullptr;
    }

    // For a lock that spans calls (a batch of sample reads opened by one callback and
    // closed by another): take and give back the mutex the same way.
    static void acquire(QRecursiveMutex* mutex)
    {
        mutex->lock();
#ifdef QUORILO_TSAN_LOCKS
        __tsan_acquire(mutex);
#endif
    }
    static void release(QRecursiveMutex* mutex)
    {
#ifdef QUORILO_TSAN_LOCKS
        __tsan_release(mutex);
#endif
        mutex->unlock();
    }

private:
    QRecursiveMutex* m_mutex;
};

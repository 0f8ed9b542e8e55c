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

// Holds the recursive mutex of a sound thread object for a scope (or until unlock).
// A recursive QMutex locks inside Qt's own library, out of ThreadSanitizer's sight; in a
// build with it the locker reports the acquire and the release itself, so that accesses
// under the mutex are ordered and real races stay visible. Otherwise it is a plain locker.
class CSoundLocker
{
public:
    explicit CSoundLocker(QRecursiveMutex* mutex) : m_mutex(mutex)
    {
        m_mutex->lock();
#ifdef QUORILO_TSAN_LOCKS
        __tsan_acquire(m_mutex);
#endif
    }
    ~CSoundLocker()
    {
        unlock();
    }
    CSoundLocker(const CSoundLocker&) = delete;
    CSoundLocker& operator=(const CSoundLocker&) = delete;

    void unlock()
    {
        if (!m_mutex)
            return;
#ifdef QUORILO_TSAN_LOCKS
        __tsan_release(m_mutex);
#endif
        m_mutex->unlock();
        m_mutex = nullptr;
    }

private:
    QRecursiveMutex* m_mutex;
};

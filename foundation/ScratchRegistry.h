#pragma once

#include "foundation/clock.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <map>
#include <memory>
#include <utility>

// Per-thread scratch memory for an operation that may run on several threads at once.
//
// Every calling thread gets its own TScratch (default-constructed on the thread's first
// acquire) and works on it without any lock. The registry's recursive mutex is held only
// to look the thread up, to purge and insert, and to release a lease. When a thread
// without an entry arrives, every entry that is not in use and whose last use lies at
// least scratchTimeout seconds back is freed first (no purge when the timeout is
// negative). An entry in use is never freed. An entry outlives its thread until such a
// purge or the registry's destruction.
//
//     static ScratchRegistry<MyBuffers> s_scratch;   // 60 s timeout, elapsedSeconds
//     auto lease = s_scratch.acquire();
//     if (lease.isNew()) ...;                        // first use on this thread
//     lease->values.resize(n);                       // work without a lock
//                                                    // lease released at scope end
//
// A thread may hold nested leases; they share the one scratch of that thread, so an
// inner user must be done with it before the outer user relies on its contents again.
template <class TScratch>
class ScratchRegistry
{
public:
    using ClockFunc = double (*)();
    using ThreadKey = quintptr;

    explicit ScratchRegistry(int timeoutSecs = 60, ClockFunc clock = &elapsedSeconds)
        : scratchTimeout(timeoutSecs), m_clock(clock ? clock : &elapsedSeconds)
    {
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;
    // Frees every entry; no lease may be outstanding.
    ~ScratchRegistry() = default;

private:
    struct Entry
    {
        TScratch scratch{};
        double lastUse = 0.0;
        int useCount = 0;
    };

public:
    // The calling thread's scratch, marked in use until the lease ends.
    class Lease
    {
    public:
        Lease(Lease&& other) noexcept
            : m_registry(std::exchange(other.m_registry, nullptr)),
              m_entry(std::exchange(other.m_entry, nullptr)), m_isNew(other.m_isNew)
        {
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() { release(); }

        TScratch& operator*() const { return m_entry->scratch; }
        TScratch* operator->() const { return &m_entry->scratch; }
        TScratch* get() const { return m_entry ? &m_entry->scratch : nullptr; }
        // True when the entry was created by this acquire (empty scratch).
        bool isNew() const { return m_isNew; }
        // Marks the entry as no longer in use; the lease is empty afterwards.
        void release()
        {
            if (!m_registry)
                return;
            QMutexLocker lock(&m_registry->scratchMutex);
            --m_entry->useCount;
            m_registry = nullptr;
            m_entry = nullptr;
        }

    private:
        friend class ScratchRegistry;
        Lease(ScratchRegistry* registry, Entry* entry, bool isNew)
            : m_registry(registry), m_entry(entry), m_isNew(isNew)
        {
        }

        ScratchRegistry* m_registry;
        Entry* m_entry;
        bool m_isNew;
    };

    Lease acquire()
    {
        const ThreadKey key = currentThreadKey();
        QMutexLocker lock(&scratchMutex);
        const double now = m_clock();
        auto it = scratchMap.find(key);
        const bool isNew = it == scratchMap.end();
        if (isNew) {
            purgeIdle(now);
            it = scratchMap.emplace(key, std::make_unique<Entry>()).first;
        }
        Entry* entry = it->second.get();
        entry->lastUse = now;
        ++entry->useCount;
        return Lease(this, entry, isNew);
    }

    int getTimeout() const
    {
        QMutexLocker lock(&scratchMutex);
        return scratchTimeout;
    }
    // Seconds of idleness after which an entry may be freed; negative: never.
    void setTimeout(int secs)
    {
        QMutexLocker lock(&scratchMutex);
        scratchTimeout = secs;
    }
    // The clock that stamps the last use (elapsedSeconds unless replaced, e.g. by a test).
    void setClock(ClockFunc clock)
    {
        QMutexLocker lock(&scratchMutex);
        m_clock = clock ? clock : &elapsedSeconds;
    }

    int getEntryCount() const
    {
        QMutexLocker lock(&scratchMutex);
        return int(scratchMap.size());
    }
    bool hasEntry(ThreadKey key) const
    {
        QMutexLocker lock(&scratchMutex);
        return scratchMap.count(key) != 0;
    }
    bool isInUse(ThreadKey key) const
    {
        QMutexLocker lock(&scratchMutex);
        const auto it = scratchMap.find(key);
        return it != scratchMap.end() && it->second->useCount > 0;
    }

    static ThreadKey currentThreadKey()
    {
        return reinterpret_cast<ThreadKey>(QThread::currentThreadId());
    }

private:
    void purgeIdle(double now)
    {
        if (scratchTimeout < 0)
            return;
        for (auto it = scratchMap.begin(); it != scratchMap.end();) {
            const Entry& e = *it->second;
            if (e.useCount == 0 && now >= e.lastUse + scratchTimeout)
                it = scratchMap.erase(it);
            else
                ++it;
        }
    }

    int scratchTimeout;
    std::map<ThreadKey, std::unique_ptr<Entry>> scratchMap;
    mutable QRecursiveMutex scratchMutex;
    ClockFunc m_clock;
};

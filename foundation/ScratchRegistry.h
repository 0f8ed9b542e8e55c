#pragma once

#include "foundation/clock.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Per-thread scratch memory for an operation that may run on several threads at once.
//
// Every calling thread gets its own TScratch (default-constructed on the thread's first
// acquire) and works on it without any lock. The registry's recursive mutex is held to look
// a thread up, to purge and to insert. When a thread without an entry arrives, every entry
// that is not in use and whose last use lies at least scratchTimeout seconds back is freed
// first (no purge when the timeout is negative). An entry in use is never freed. An entry
// outlives its thread until such a purge or the registry's destruction.
//
//     static ScratchRegistry<MyBuffers> s_scratch;   // 60 s timeout, elapsedSeconds
//     auto lease = s_scratch.acquire();
//     if (lease.isNew()) ...;                        // first use on this thread
//     lease->values.resize(n);                       // work without a lock
//                                                    // lease released at scope end
//
// The common path takes no lock: each thread remembers its own entries (per registry, in a
// small thread-local list) and marks one in use, and later idle again, with atomic
// operations on the entry's use count. A purge claims an idle entry by swapping its count
// from 0 to a "freed" mark under the mutex; a thread that then finds its remembered entry
// marked freed looks itself up again under the mutex, like a new thread.
//
// A thread may hold nested leases; they share the one scratch of that thread, so an
// inner user must be done with it before the outer user relies on its contents again.
template<class TScratch>
class ScratchRegistry
{
public:
    using ClockFunc = double (*)();
    using ThreadKey = quintptr;

    explicit ScratchRegistry(int timeoutSecs = 60, ClockFunc clock = &elapsedSeconds)
        : scratchTimeout(timeoutSecs), m_clock(clock ? clock : &elapsedSeconds),
          m_id(nextRegistryId())
    {}
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;
    // Frees every entry; no lease may be outstanding. Threads still remembering an entry
    // see it marked freed and forget it.
    ~ScratchRegistry()
    {
        for (auto& node : scratchMap)
            retire(*node.second);
    }

private:
    static constexpr int Freed = -1;

    // Aligned to a cache line of its own, so that threads marking their entries in use do
    // not contend for one line.
    struct alignas(64) ScratchEntry
    {
        // Leases held by the owning thread; Freed once a purge or the destructor took it.
        std::atomic<int> useCount{0};
        std::atomic<double> lastUse{0.0};
        std::optional<TScratch> scratch{std::in_place};
    };
    using ScratchEntryPtr = std::shared_ptr<ScratchEntry>;

    // An entry the calling thread holds in some registry of this scratch type.
    struct KnownEntry
    {
        quint64 registryId;
        ScratchEntryPtr entry;
    };
    static constexpr size_t MaxKnownEntries = 16;

public:
    // The calling thread's scratch, marked in use until the lease ends.
    class Lease
    {
    public:
        Lease(Lease&& other) noexcept
            : m_entry(std::exchange(other.m_entry, nullptr)), m_isNew(other.m_isNew)
        {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() { release(); }

        TScratch& operator*() const { return *m_entry->scratch; }
        TScratch* operator->() const { return &*m_entry->scratch; }
        TScratch* get() const { return m_entry ? &*m_entry->scratch : nullptr; }
        // True when the entry was created by this acquire (empty scratch).
        bool isNew() const { return m_isNew; }
        // Marks the entry as no longer in use; the lease is empty afterwards.
        void release()
        {
            if (!m_entry)
                return;
            // Publishes this thread's work on the scratch to a purge that frees it later.
            m_entry->useCount.fetch_sub(1, std::memory_order_release);
            m_entry = nullptr;
        }

    private:
        friend class ScratchRegistry;
        Lease(ScratchEntry* entry, bool isNew) : m_entry(entry), m_isNew(isNew) {}

        ScratchEntry* m_entry;
        bool m_isNew;
    };

    Lease acquire()
    {
        std::vector<KnownEntry>& known = knownEntries();
        for (const KnownEntry& k : known) {
            if (k.registryId != m_id)
                continue;
            ScratchEntry* entry = k.entry.get();
            if (tryEnter(*entry)) {
                entry->lastUse.store(now(), std::memory_order_relaxed);
                return Lease(entry, false);
            }
            break; // freed by a purge meanwhile
        }
        return acquireLocked(known);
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
    void setClock(ClockFunc clock) { m_clock.store(clock ? clock : &elapsedSeconds); }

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
        return it != scratchMap.end() && it->second->useCount.load() > 0;
    }

    static ThreadKey currentThreadKey()
    {
        return reinterpret_cast<ThreadKey>(QThread::currentThreadId());
    }

private:
    static quint64 nextRegistryId()
    {
        static std::atomic<quint64> s_next{1};
        return s_next.fetch_add(1, std::memory_order_relaxed);
    }

    // The entries the calling thread holds in registries of this scratch type. They keep
    // the entry records (not the scratch, which a purge frees) alive until forgotten.
    static std::vector<KnownEntry>& knownEntries()
    {
        thread_local std::vector<KnownEntry> known;
        return known;
    }

    double now() const { return m_clock.load(std::memory_order_relaxed)(); }

    // Counts one more lease of the owning thread unless a purge has freed the entry.
    static bool tryEnter(ScratchEntry& entry)
    {
        int count = entry.useCount.load(std::memory_order_relaxed);
        while (count != Freed) {
            if (entry.useCount.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                                     std::memory_order_relaxed))
                return true;
        }
        return false;
    }

    static void retire(ScratchEntry& entry)
    {
        entry.useCount.store(Freed, std::memory_order_relaxed);
        entry.scratch.reset();
    }

    Lease acquireLocked(std::vector<KnownEntry>& known)
    {
        const ThreadKey key = currentThreadKey();
        QMutexLocker lock(&scratchMutex);
        const double t = now();
        auto it = scratchMap.find(key);
        const bool isNew = it == scratchMap.end();
        if (isNew) {
            purgeIdle(t);
            it = scratchMap.emplace(key, std::make_shared<ScratchEntry>()).first;
        }
        ScratchEntry* entry = it->second.get();
        // Entries in the map are never marked freed while the mutex is held, and only
        // this thread (the key's one live thread) enters this one.
        entry->useCount.fetch_add(1, std::memory_order_acquire);
        entry->lastUse.store(t, std::memory_order_relaxed);
        remember(known, it->second);
        return Lease(entry, isNew);
    }

    void remember(std::vector<KnownEntry>& known, const ScratchEntryPtr& entry) const
    {
        known.erase(std::remove_if(known.begin(), known.end(),
                                   [this](const KnownEntry& k) {
                                       return k.registryId == m_id
                                              || k.entry->useCount.load(std::memory_order_relaxed)
                                                     == Freed;
                                   }),
                    known.end());
        if (known.size() >= MaxKnownEntries)
            known.erase(known.begin());
        known.push_back({m_id, entry});
    }

    bool idleLongEnough(const ScratchEntry& entry, double t) const
    {
        return t >= entry.lastUse.load(std::memory_order_relaxed) + scratchTimeout;
    }

    // Under the mutex.
    void purgeIdle(double t)
    {
        if (scratchTimeout < 0)
            return;
        for (auto it = scratchMap.begin(); it != scratchMap.end();) {
            ScratchEntry& e = *it->second;
            int idle = 0;
            if (e.useCount.load(std::memory_order_relaxed) == 0 && idleLongEnough(e, t)
                && e.useCount.compare_exchange_strong(idle, Freed, std::memory_order_acquire,
                                                      std::memory_order_relaxed)) {
                // The owner may have entered and left again since the first look.
                if (idleLongEnough(e, t)) {
                    e.scratch.reset();
                    it = scratchMap.erase(it);
                    continue;
                }
                e.useCount.store(0, std::memory_order_release);
            }
            ++it;
        }
    }

    int scratchTimeout;
    std::map<ThreadKey, ScratchEntryPtr> scratchMap;
    mutable QRecursiveMutex scratchMutex;
    std::atomic<ClockFunc> m_clock;
    const quint64 m_id;
};

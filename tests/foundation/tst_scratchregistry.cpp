#include "foundation/ScratchRegistry.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::atomic<double> s_now{0.0};
double fakeClock()
{
    return s_now.load();
}

struct CBuffers
{
    std::vector<int> values;
    int owner = -1;
};
using CRegistry = ScratchRegistry<CBuffers>;

// A thread that runs one job, reports it done and stays alive until destroyed, so its
// thread id cannot be reused by the next thread of a test.
class CLiveThread
{
public:
    explicit CLiveThread(std::function<void()> job)
    {
        std::shared_future<void> quit = m_quit.get_future().share();
        m_thread = std::thread([this, job, quit] {
            m_key = CRegistry::currentThreadKey();
            job();
            m_done.set_value();
            quit.wait();
        });
        m_done.get_future().wait();
    }
    ~CLiveThread()
    {
        m_quit.set_value();
        m_thread.join();
    }
    CRegistry::ThreadKey key() const { return m_key; }

private:
    std::promise<void> m_done;
    std::promise<void> m_quit;
    std::thread m_thread;
    CRegistry::ThreadKey m_key = 0;
};

void touch(CRegistry& reg)
{
    auto lease = reg.acquire();
    lease->values.assign(1000, 7);
}

} // namespace

class TestScratchRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init() { s_now = 0.0; }

    void sameThreadKeepsItsScratch();
    void threadsWorkOnTheirOwnScratch();
    void purgesRaceWithOwners();
    void idleEntriesPurgedByNewThread_data();
    void idleEntriesPurgedByNewThread();
    void knownThreadDoesNotPurge();
    void entryInUseIsNeverFreed();
    void nestedLeasesKeepEntryInUse();
    void freedEntryIsBuiltAgain();
    void manyRegistriesOnOneThread();
    void defaultsToSixtySecondsOfProcessClock();
};

void TestScratchRegistry::sameThreadKeepsItsScratch()
{
    CRegistry reg(60, &fakeClock);
    {
        auto lease = reg.acquire();
        QVERIFY(lease.isNew());
        QVERIFY(lease->values.empty());
        lease->values = {1, 2, 3};
        QVERIFY(reg.isInUse(CRegistry::currentThreadKey()));
    }
    QVERIFY(!reg.isInUse(CRegistry::currentThreadKey()));
    auto again = reg.acquire();
    QVERIFY(!again.isNew());
    QCOMPARE(again->values, (std::vector<int>{1, 2, 3}));
    QCOMPARE(reg.getEntryCount(), 1);
}

void TestScratchRegistry::threadsWorkOnTheirOwnScratch()
{
    CRegistry reg;
    const int threadCount = 6;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&reg, &clashes, t] {
            for (int round = 0; round < 300; ++round) {
                auto lease = reg.acquire();
                if (round > 0 && (lease->owner != t || lease.isNew()))
                    ++clashes;
                lease->owner = t;
                lease->values.assign(64, t);
                for (int v : lease->values)
                    if (v != t)
                        ++clashes;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    QCOMPARE(clashes.load(), 0);
    QVERIFY(reg.getEntryCount() >= 1);
}

void TestScratchRegistry::purgesRaceWithOwners()
{
    // Timeout 0: every arriving thread frees every idle entry, while the owners keep
    // taking and giving back theirs. An owner sees either its own scratch or a fresh one,
    // never another's or a freed one (the sanitizers watch the memory).
    CRegistry reg(0);
    const int ownerCount = 3;
    std::atomic<bool> stop{false};
    std::atomic<int> clashes{0};
    std::atomic<int> rebuilt{0};
    std::vector<std::thread> owners;
    for (int t = 0; t < ownerCount; ++t) {
        owners.emplace_back([&, t] {
            while (!stop) {
                // Mostly idle, so that purges find the entry free to take.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                auto lease = reg.acquire();
                if (lease.isNew()) {
                    ++rebuilt;
                    if (lease->owner != -1 || !lease->values.empty())
                        ++clashes;
                } else if (lease->owner != t || lease->values != std::vector<int>(8, t)) {
                    ++clashes;
                }
                lease->owner = t;
                lease->values.assign(8, t);
            }
        });
    }
    {
        // Newcomers stay alive until the end, so that each one is new to the registry.
        std::vector<std::unique_ptr<CLiveThread>> newcomers;
        for (int i = 0; i < 100; ++i)
            newcomers.push_back(std::make_unique<CLiveThread>([&reg] { touch(reg); }));
        stop = true;
        for (std::thread& th : owners)
            th.join();
    }
    QCOMPARE(clashes.load(), 0);
    QVERIFY(rebuilt.load() >= ownerCount);
}

void TestScratchRegistry::idleEntriesPurgedByNewThread_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<double>("arrival");
    QTest::addColumn<bool>("purged");
    QTest::newRow("just before the timeout") << 60 << 59.999 << false;
    QTest::newRow("exactly at the timeout") << 60 << 60.0 << true;
    QTest::newRow("long after") << 60 << 3600.0 << true;
    QTest::newRow("timeout 0 frees every idle entry") << 0 << 0.0 << true;
    QTest::newRow("negative timeout never frees") << -1 << 1e9 << false;
}

void TestScratchRegistry::idleEntriesPurgedByNewThread()
{
    QFETCH(int, timeout);
    QFETCH(double, arrival);
    QFETCH(bool, purged);

    CRegistry reg(60, &fakeClock);
    reg.setTimeout(timeout);
    QCOMPARE(reg.getTimeout(), timeout);
    s_now = 0.0;
    CLiveThread early([&reg] { touch(reg); });
    QVERIFY(reg.hasEntry(early.key()));
    QVERIFY(!reg.isInUse(early.key()));

    s_now = arrival;
    CLiveThread late([&reg] { touch(reg); });
    QCOMPARE(reg.hasEntry(early.key()), !purged);
    QVERIFY(reg.hasEntry(late.key()));
}

void TestScratchRegistry::knownThreadDoesNotPurge()
{
    CRegistry reg(60, &fakeClock);
    touch(reg); // main thread at 0
    CLiveThread other([&reg] { touch(reg); });
    s_now = 500.0;
    touch(reg); // main thread is known: no purge
    QVERIFY(reg.hasEntry(other.key()));
    QCOMPARE(reg.getEntryCount(), 2);
}

void TestScratchRegistry::entryInUseIsNeverFreed()
{
    CRegistry reg(60, &fakeClock);
    std::promise<void> holding, letGo, released, quit;
    std::shared_future<void> letGoFuture = letGo.get_future().share();
    std::shared_future<void> quitFuture = quit.get_future().share();
    CRegistry::ThreadKey holderKey = 0;
    std::thread holder([&] {
        holderKey = CRegistry::currentThreadKey();
        {
            auto lease = reg.acquire();
            holding.set_value();
            letGoFuture.wait();
            lease->values.assign(10, 1); // still valid: never freed while held
        }
        released.set_value();
        quitFuture.wait(); // stay alive so no later thread reuses the id
    });
    holding.get_future().wait();

    s_now = 1000.0;
    CLiveThread newcomer([&reg] { touch(reg); });
    QVERIFY(reg.hasEntry(holderKey));
    QVERIFY(reg.isInUse(holderKey));
    letGo.set_value();
    released.get_future().wait();
    QVERIFY(!reg.isInUse(holderKey));

    // Idle now and last entered at 0: the next new thread frees it.
    CLiveThread another([&reg] { touch(reg); });
    QVERIFY(!reg.hasEntry(holderKey));
    QVERIFY(reg.hasEntry(newcomer.key()));
    quit.set_value();
    holder.join();
}

void TestScratchRegistry::nestedLeasesKeepEntryInUse()
{
    CRegistry reg(60, &fakeClock);
    auto outer = reg.acquire();
    {
        auto inner = reg.acquire();
        QVERIFY(!inner.isNew());
        QCOMPARE(inner.get(), outer.get());
    }
    QVERIFY(reg.isInUse(CRegistry::currentThreadKey()));
    s_now = 1000.0;
    CLiveThread newcomer([&reg] { touch(reg); });
    QVERIFY(reg.hasEntry(CRegistry::currentThreadKey()));
    outer.release();
    QVERIFY(!reg.isInUse(CRegistry::currentThreadKey()));
    QVERIFY(outer.get() == nullptr);
}

void TestScratchRegistry::freedEntryIsBuiltAgain()
{
    // This thread's own entry, freed by a newcomer's purge while it was idle: its next
    // acquire must not reuse the freed scratch but get a fresh one.
    CRegistry reg(60, &fakeClock);
    {
        auto lease = reg.acquire();
        lease->values = {4, 5};
    }
    s_now = 100.0;
    CLiveThread newcomer([&reg] { touch(reg); });
    QVERIFY(!reg.hasEntry(CRegistry::currentThreadKey()));
    {
        auto lease = reg.acquire();
        QVERIFY(lease.isNew());
        QVERIFY(lease->values.empty());
        lease->values = {6};
    }
    QVERIFY(reg.hasEntry(CRegistry::currentThreadKey()));
    auto again = reg.acquire();
    QVERIFY(!again.isNew());
    QCOMPARE(again->values, std::vector<int>{6});
    QCOMPARE(reg.getEntryCount(), 2);
}

void TestScratchRegistry::manyRegistriesOnOneThread()
{
    // More registries than a thread keeps at hand, used in turn, and one destroyed and
    // built again (likely at the same address): each keeps its own scratch.
    const int count = 40;
    std::vector<std::unique_ptr<CRegistry>> regs;
    for (int i = 0; i < count; ++i)
        regs.push_back(std::make_unique<CRegistry>(60, &fakeClock));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; ++i) {
            auto lease = regs[size_t(i)]->acquire();
            QCOMPARE(lease.isNew(), round == 0);
            if (round > 0)
                QCOMPARE(lease->owner, i * 10 + round - 1);
            lease->owner = i * 10 + round;
        }
    }
    for (const auto& reg : regs)
        QCOMPARE(reg->getEntryCount(), 1);
    regs[3].reset();
    regs[3] = std::make_unique<CRegistry>(60, &fakeClock);
    auto lease = regs[3]->acquire();
    QVERIFY(lease.isNew());
    QCOMPARE(lease->owner, -1);
}

void TestScratchRegistry::defaultsToSixtySecondsOfProcessClock()
{
    CRegistry reg;
    QCOMPARE(reg.getTimeout(), 60);
    touch(reg);
    // Under the real clock nothing is 60 s old yet.
    CLiveThread newcomer([&reg] { touch(reg); });
    QCOMPARE(reg.getEntryCount(), 2);
}

QTEST_APPLESS_MAIN(TestScratchRegistry)

#include "tst_scratchregistry.moc"

// CFourierTransform against a direct DFT, its length rules, several threads on one object
// and the freeing of idle per-thread buffers (with a hand-stepped clock).
#include "analysis/CFourierTransform.h"

#include "support/fatalcase.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <random>
#include <vector>

using Complex = std::complex<double>;
using CVector = std::vector<Complex>;

namespace {

fatalcase::Cases fatalCases()
{
    return {
        {"tooLarge", [] { CFourierTransform ft((1 << 30) + 1); }},
    };
}

CVector randomVector(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    CVector v(static_cast<size_t>(n));
    for (Complex& c : v)
        c = Complex(dist(gen), dist(gen));
    return v;
}

// Direct DFT in long double: sign -1 forward (divided by n), +1 inverse (not scaled).
CVector directDft(const CVector& x, int sign)
{
    const size_t n = x.size();
    CVector out(n);
    const long double pi2 = 6.283185307179586476925286766559L;
    for (size_t k = 0; k < n; ++k) {
        long double re = 0.0L;
        long double im = 0.0L;
        for (size_t j = 0; j < n; ++j) {
            const long double a = sign * pi2 * static_cast<long double>((j * k) % n) / n;
            const long double c = std::cos(a);
            const long double s = std::sin(a);
            re += x[j].real() * c - x[j].imag() * s;
            im += x[j].real() * s + x[j].imag() * c;
        }
        if (sign < 0) {
            re /= n;
            im /= n;
        }
        out[k] = Complex(double(re), double(im));
    }
    return out;
}

double maxDiff(const CVector& a, const CVector& b)
{
    double m = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(a[i] - b[i]));
    return m;
}

double maxAbs(const CVector& a)
{
    double m = 0.0;
    for (const Complex& c : a)
        m = std::max(m, std::abs(c));
    return m;
}

double g_fakeNow = 0.0;
double fakeClock()
{
    return g_fakeNow;
}

// Threads that each run one call and then stay alive until the set is destroyed, so that no
// thread id is reused by the system while the test counts buffers per thread.
class CParkedThreads
{
public:
    ~CParkedThreads()
    {
        release.release(int(threads.size()));
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
    }
    template<class F>
    void run(F fn)
    {
        QSemaphore done;
        QThread* t = QThread::create([this, fn, &done] {
            fn();
            done.release();
            release.acquire();
        });
        threads.push_back(t);
        t->start();
        done.acquire();
    }

private:
    QSemaphore release;
    std::vector<QThread*> threads;
};

} // namespace

class TestFourierTransform : public QObject
{
    Q_OBJECT

private slots:
    void sizeRule_data();
    void sizeRule();
    void sizeBeyondIntRange();
    void matchesDirectDft_data();
    void matchesDirectDft();
    void invalidLengths_data();
    void invalidLengths();
    void lengthOneAndConstant();
    void severalThreadsOneObject_data();
    void severalThreadsOneObject();
    void idleBuffersPurged();
};

void TestFourierTransform::sizeRule_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    QTest::newRow("negative") << -5 << 2;
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("1000") << 1000 << 1024;
    QTest::newRow("1024") << 1024 << 1024;
}

void TestFourierTransform::sizeRule()
{
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(CFourierTransform(n).getSize(), expected);
}

void TestFourierTransform::sizeBeyondIntRange()
{
    // No power of two above 2^30 fits an int.
    QString why;
    QVERIFY2(fatalcase::expectFatal(
                 QStringLiteral("tooLarge"),
                 QStringLiteral("CFourierTransform::CFourierTransform - Size too large"), &why),
             qPrintable(why));
}

void TestFourierTransform::matchesDirectDft_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("n");
    // Every length from 2 up covers both radix-4-only and mixed radix-2 stage sequences,
    // on the 128-bit stages and (where the processor has them) the 256-bit ones.
    for (bool wide : {false, true}) {
        const QString path = wide ? QStringLiteral("wide") : QStringLiteral("128-bit");
        for (int n = 2; n <= 2048; n *= 2)
            QTest::newRow(qPrintable(QStringLiteral("%1 of %1, %2").arg(n).arg(path)))
                << wide << n << n;
        QTest::newRow(qPrintable(QStringLiteral("512 in a 1024 object, %1").arg(path)))
            << wide << 1024 << 512;
        QTest::newRow(qPrintable(QStringLiteral("8 in a 1024 object, %1").arg(path)))
            << wide << 1024 << 8;
        QTest::newRow(qPrintable(QStringLiteral("2 in a 1000 object, %1").arg(path)))
            << wide << 1000 << 2;
    }
}

void TestFourierTransform::matchesDirectDft()
{
    QFETCH(bool, wide);
    QFETCH(int, objectSize);
    QFETCH(int, n);
    CFourierTransform::setWideVectorsAllowed(wide);
    CFourierTransform ft(objectSize);
    CFourierTransform::setWideVectorsAllowed(true);
    if (!wide)
        QVERIFY(!ft.usesWideVectors());
    const CVector x = randomVector(n, unsigned(n) * 7u + 1u);

    CVector fwd = x;
    QVERIFY(ft.fft(fwd));
    const CVector fwdRef = directDft(x, -1);
    // The forward result is divided by n (not by the object's size).
    QVERIFY2(maxDiff(fwd, fwdRef) < 1e-14, qPrintable(QString::number(maxDiff(fwd, fwdRef))));

    CVector inv = x;
    QVERIFY(ft.ifft(inv));
    const CVector invRef = directDft(x, +1);
    QVERIFY2(maxDiff(inv, invRef) < 1e-14 * maxAbs(invRef) + 1e-14,
             qPrintable(QString::number(maxDiff(inv, invRef))));

    CVector back = fwd;
    QVERIFY(ft.ifft(back));
    QVERIFY2(maxDiff(back, x) < 1e-13, qPrintable(QString::number(maxDiff(back, x))));
}

void TestFourierTransform::invalidLengths_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("empty") << 0;
    QTest::newRow("6, not a power of two") << 6;
    QTest::newRow("1000, not a power of two") << 1000;
    QTest::newRow("2048, longer than the object") << 2048;
}

void TestFourierTransform::invalidLengths()
{
    QFETCH(int, n);
    CFourierTransform ft(1024);
    CVector fwd = randomVector(n, 3);
    CVector inv = fwd;
    QVERIFY(!ft.fft(fwd));
    QVERIFY(!ft.ifft(inv));
    QCOMPARE(int(fwd.size()), n);
    QCOMPARE(int(inv.size()), n);
    QCOMPARE(maxAbs(fwd), 0.0);
    QCOMPARE(maxAbs(inv), 0.0);
}

void TestFourierTransform::lengthOneAndConstant()
{
    CFourierTransform ft(64);
    CVector one{Complex(0.25, -3.0)};
    QVERIFY(ft.fft(one));
    QCOMPARE(one[0], Complex(0.25, -3.0));
    QVERIFY(ft.ifft(one));
    QCOMPARE(one[0], Complex(0.25, -3.0));

    CVector c(32, Complex(1.0, 0.0));
    QVERIFY(ft.fft(c));
    QVERIFY(std::abs(c[0] - Complex(1.0, 0.0)) < 1e-15);
    for (size_t k = 1; k < c.size(); ++k)
        QVERIFY(std::abs(c[k]) < 1e-15);
    QVERIFY(ft.ifft(c));
    for (const Complex& v : c)
        QVERIFY(std::abs(v - Complex(1.0, 0.0)) < 1e-15);
}

void TestFourierTransform::severalThreadsOneObject_data()
{
    QTest::addColumn<int>("timeout");
    QTest::newRow("default timeout") << 60;
    // Every arriving thread purges all idle buffers while the others are mid-transform.
    QTest::newRow("timeout 0") << 0;
}

void TestFourierTransform::severalThreadsOneObject()
{
    // Each thread transforms its own data through the shared object and checks every
    // result against the single-threaded reference; under the sanitizers this also shows
    // that the scratch bookkeeping is race-free and never frees a buffer in use.
    QFETCH(int, timeout);
    CFourierTransform ft(1024);
    ft.setScratchTimeout(timeout);
    const int threadCount = 4;
    std::vector<CVector> inputs;
    std::vector<CVector> refs;
    for (int t = 0; t < threadCount; ++t) {
        inputs.push_back(randomVector(t % 2 ? 1024 : 256, unsigned(100 + t)));
        CVector r = inputs.back();
        QVERIFY(ft.fft(r));
        refs.push_back(r);
    }
    std::atomic<int> failures{0};
    std::vector<QThread*> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.push_back(QThread::create([&, t] {
            for (int rep = 0; rep < 200; ++rep) {
                CVector v = inputs[size_t(t)];
                if (!ft.fft(v) || maxDiff(v, refs[size_t(t)]) != 0.0)
                    ++failures;
                if (!ft.ifft(v) || maxDiff(v, inputs[size_t(t)]) > 1e-13)
                    ++failures;
            }
        }));
    }
    for (QThread* t : threads)
        t->start();
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    QCOMPARE(failures.load(), 0);
    // The test thread and every worker got a buffer of its own.
    if (timeout > 0)
        QCOMPARE(ft.getScratchCount(), threadCount + 1);
}

void TestFourierTransform::idleBuffersPurged()
{
    CFourierTransform ft(16);
    QCOMPARE(ft.getScratchTimeout(), 60);
    ft.setClock(&fakeClock);
    g_fakeNow = 1000.0;
    CVector v = randomVector(16, 9);

    CParkedThreads threads;
    QVERIFY(ft.fft(v));              // this thread: buffer stamped 1000
    threads.run([&] { ft.fft(v); }); // second thread, also at 1000
    QCOMPARE(ft.getScratchCount(), 2);

    // A transform by a thread that already has a buffer never purges.
    g_fakeNow = 1100.0;
    QVERIFY(ft.ifft(v)); // restamps this thread at 1100
    QCOMPARE(ft.getScratchCount(), 2);

    // 59.5 s after the second thread's last use: a new thread keeps it.
    g_fakeNow = 1059.5;
    threads.run([&] { ft.fft(v); });
    QCOMPARE(ft.getScratchCount(), 3);

    // 60 s and more: the next new thread frees every idle buffer stamped at 1059.5 or
    // before, but not this thread's (stamped 1100).
    g_fakeNow = 1120.0;
    threads.run([&] { ft.fft(v); });
    QCOMPARE(ft.getScratchCount(), 2);

    // A negative timeout keeps everything.
    ft.setScratchTimeout(-1);
    g_fakeNow = 5000.0;
    threads.run([&] { ft.fft(v); });
    QCOMPARE(ft.getScratchCount(), 3);

    // The result does not depend on the bookkeeping.
    CVector w = randomVector(16, 9);
    CVector ref = w;
    QVERIFY(ft.fft(ref));
    ft.setScratchTimeout(0);
    bool ok = false;
    threads.run([&] { ok = ft.fft(w); });
    QVERIFY(ok);
    QCOMPARE(maxDiff(w, ref), 0.0);

    // That purge also freed this thread's buffer: its next call finds it gone and builds
    // a new one (without freeing the newcomer's, under the 60 s timeout again).
    QCOMPARE(ft.getScratchCount(), 1);
    ft.setScratchTimeout(60);
    CVector u = randomVector(16, 9);
    QVERIFY(ft.fft(u));
    QCOMPARE(maxDiff(u, ref), 0.0);
    QCOMPARE(ft.getScratchCount(), 2);
}

FATAL_CASE_TEST_MAIN(TestFourierTransform, QCoreApplication, fatalCases())

#include "tst_fouriertransform.moc"

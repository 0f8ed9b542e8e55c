// The sample buffer: its two stored forms (golden bytes, scale and clamp, damaged input),
// levels and buffer operations.
#include "analysis/CWavePool.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"
#include "support/CSequentialReader.h"
#include "support/fatalcase.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('|', ""));
}

CWavePool poolOf(std::initializer_list<float> values, int rate = 22050)
{
    CWavePool p(0);
    p.setSampleRate(rate);
    p.getSamples().assign(values);
    return p;
}

QByteArray storePlain(CWavePool pool)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    pool.serialize(ar);
    return bytes;
}

QByteArray storeRunLength(CWavePool pool, int minRepeat)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    pool.serializeRunLength(ar, minRepeat);
    return bytes;
}

// Loads into a pool that holds something already; sequential hides the stream size.
QDataStream::Status loadInto(CWavePool& pool, const QByteArray& bytes, bool runLength,
                             bool sequential = false)
{
    CSequentialReader dev(bytes);
    QDataStream seq(&dev);
    QDataStream buf(bytes);
    QDataStream& ds = sequential ? seq : buf;
    CSerializer ar(&ds, false, true);
    if (runLength)
        pool.serializeRunLength(ar, 20);
    else
        pool.serialize(ar);
    return ds.status();
}

fatalcase::Cases fatalCases()
{
    return {
        {"stereoSizes",
         [] {
             CWavePool a(3), b(4);
             scaleToFitStereo({a, b}, false);
         }},
        {"stereoMode", [] { getWavePoolStToMoSample(CWavePool(3), CWavePool(3), 4, 0); }},
        {"stereoText", [] { CWavePool::getWavePoolStToMoText(-1); }},
        {"minRepeat", [] { storeRunLength(CWavePool(3), 1); }},
    };
}

double waveSinFn(double x)
{
    return std::sin(x);
}

} // namespace

class TestWavePool : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void plainFormGolden();
    void sampleCodes_data();
    void sampleCodes();
    void runLengthFormGolden();
    void runLengthTake();
    void emptyPool();
    void damagedPlain_data();
    void damagedPlain();
    void damagedRunLength_data();
    void damagedRunLength();
    void levels();
    void clipAndScale();
    void addSignal();
    void addNoise();
    void stereo();
    void editing();
    void fatalErrors_data();
    void fatalErrors();
};

void TestWavePool::construction()
{
    CWavePool p;
    QCOMPARE(p.getSize(), 20000);
    QCOMPARE(p.getSampleRate(), 10000);
    QCOMPARE(p.getSampleDur() * p.getSize(), 2.0);
    QCOMPARE(CWavePool(0).getSize(), 0);
    CWavePool q(5);
    q.setSampleRate(22050);
    QCOMPARE(q.getSampleDur(), 1.0 / 22050);
    q[4] = 0.5f;
    q.resize(8, true);
    QCOMPARE(q.getSize(), 8);
    QVERIFY(q.getSamples().capacity() >= 8);
    QCOMPARE(q[4], 0.5f);
    QCOMPARE(q[7], 0.0f);
    q.resize(2);
    QCOMPARE(q.getSize(), 2);
}

void TestWavePool::plainFormGolden()
{
    const CWavePool p = poolOf({1.0f, -1.0f, 0.5f, -0.5f, 0.0f});
    const QByteArray bytes = storePlain(p);
    QCOMPARE(bytes.toHex(), hex("22560000 05000000 | FF7F 0080 0040 00C0 0000").toHex());

    CWavePool back(3);
    QCOMPARE(loadInto(back, bytes, false), QDataStream::Ok);
    QCOMPARE(back.getSampleRate(), 22050);
    QCOMPARE(back.getSamples(), (std::vector<float>{0.999969482421875f, -1.0f, 0.5f, -0.5f, 0.0f}));

    // Through a device that does not tell its size.
    CWavePool seq;
    QCOMPARE(loadInto(seq, bytes, false, true), QDataStream::Ok);
    QCOMPARE(seq.getSamples(), back.getSamples());
}

void TestWavePool::sampleCodes_data()
{
    QTest::addColumn<float>("sample");
    QTest::addColumn<int>("code");
    QTest::newRow("+1.5/32768 rounds away") << float(1.5 / 32768) << 2;
    QTest::newRow("-1.5/32768 rounds away") << float(-1.5 / 32768) << -2;
    QTest::newRow("+1.0 clamps") << 1.0f << 32767;
    QTest::newRow("2.0 clamps") << 2.0f << 32767;
    QTest::newRow("-3.0 clamps") << -3.0f << -32768;
    QTest::newRow("-1.0") << -1.0f << -32768;
    QTest::newRow("0.25") << 0.25f << 8192;
    QTest::newRow("below half a step") << float(0.4 / 32768) << 0;
    QTest::newRow("nan") << std::nanf("") << 0;
}

void TestWavePool::sampleCodes()
{
    QFETCH(float, sample);
    QFETCH(int, code);
    QCOMPARE(int(CWavePool::sampleToCode(sample)), code);
    // The same code in both stored forms.
    const QByteArray plain = storePlain(poolOf({sample}));
    QCOMPARE(int(qint16(quint8(plain[8]) | (quint8(plain[9]) << 8))), code);
    const QByteArray rle = storeRunLength(poolOf({sample}), 20);
    QCOMPARE(rle.size(), 4 + 4 + 4 + 4 + 4 + 1 + 2);
    QCOMPARE(int(qint16(quint8(rle[21]) | (quint8(rle[22]) << 8))), code);
}

void TestWavePool::runLengthFormGolden()
{
    // 10 zeros, 25 x 0.25, 5 zeros with minimum repeat 20: literal 10, repeated 25 x 8192,
    // literal 5.
    CWavePool p(40);
    p.setSampleRate(22050);
    for (int i = 10; i < 35; ++i)
        p[i] = 0.25f;
    const QByteArray bytes = storeRunLength(p, 20);
    QCOMPARE(bytes.toHex(), hex("22560000 28000000 | 28000000 03000000"
                                "| 0A000000 00 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000"
                                "| 19000000 01 0020"
                                "| 05000000 00 0000 0000 0000 0000 0000")
                                .toHex());
    CWavePool back;
    QCOMPARE(loadInto(back, bytes, true), QDataStream::Ok);
    QCOMPARE(back.getSampleRate(), 22050);
    QCOMPARE(back.getSamples(), p.getSamples());
}

void TestWavePool::runLengthTake()
{
    // Three seconds of silence with a sung phrase: codes survive exactly, silence collapses.
    CWavePool take(3 * 22050);
    take.setSampleRate(22050);
    take.addSignal(22050, 44099, waveSinFn, 220.0, 0.6, 0, 0, 0, 0, 0, 0, 0);
    const QByteArray rle = storeRunLength(take, 20);
    QVERIFY(rle.size() < 22050 * 2 + 100);

    CWavePool back, seq;
    QCOMPARE(loadInto(back, rle, true), QDataStream::Ok);
    QCOMPARE(loadInto(seq, rle, true, true), QDataStream::Ok);
    QCOMPARE(back.getSize(), take.getSize());
    for (int i = 0; i < take.getSize(); ++i) {
        const float expected = CWavePool::codeToSample(CWavePool::sampleToCode(take[i]));
        if (back[i] != expected || seq[i] != expected)
            QFAIL(qPrintable(QString("sample %1").arg(i)));
    }
    // The plain form of the same take decodes to the same samples.
    CWavePool plain;
    QCOMPARE(loadInto(plain, storePlain(take), false), QDataStream::Ok);
    QCOMPARE(plain.getSamples(), back.getSamples());
}

void TestWavePool::emptyPool()
{
    CWavePool p(0);
    p.setSampleRate(22050);
    QCOMPARE(storePlain(p).toHex(), hex("22560000 00000000").toHex());
    QCOMPARE(storeRunLength(p, 20).toHex(), hex("22560000 00000000 00000000 00000000").toHex());
    CWavePool back;
    QCOMPARE(loadInto(back, storeRunLength(p, 20), true), QDataStream::Ok);
    QCOMPARE(back.getSize(), 0);
}

// Damaged streams leave an empty pool, the status ReadCorruptData, and allocate nothing
// for the announced count.
void TestWavePool::damagedPlain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("negative count") << hex("22560000 FFFFFFFF 0000");
    QTest::newRow("count beyond data") << hex("22560000 FFFFFF7F 0100 0200");
    QTest::newRow("ends early") << hex("22560000 03000000 0100 02");
    QTest::newRow("no count") << hex("22560000 0300");
    QTest::newRow("nothing") << QByteArray();
}

void TestWavePool::damagedPlain()
{
    QFETCH(QByteArray, bytes);
    for (bool sequential : {false, true}) {
        CWavePool p(10);
        p.getSamples().shrink_to_fit();
        QCOMPARE(loadInto(p, bytes, false, sequential), QDataStream::ReadCorruptData);
        QCOMPARE(p.getSize(), 0);
        QVERIFY2(p.getSamples().capacity() <= (1 << 16),
                 qPrintable(QString::number(p.getSamples().capacity())));
    }
}

void TestWavePool::damagedRunLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("negative pool count") << hex("22560000 FFFFFFFF FFFFFFFF 00000000");
    QTest::newRow("counts differ, fewer decoded")
        << hex("22560000 05000000 | 02000000 01000000 02000000 01 0100");
    QTest::newRow("counts differ, more decoded")
        << hex("22560000 01000000 | 02000000 01000000 02000000 01 0100");
    QTest::newRow("blocks past count")
        << hex("22560000 02000000 | 02000000 01000000 03000000 01 0100");
    QTest::newRow("huge repeated run of a huge count")
        << hex("22560000 FFFFFF7F | FFFFFF7F 01000000 FFFFFF7F 01 0000");
    QTest::newRow("literal beyond data")
        << hex("22560000 00100000 | 00100000 01000000 00100000 00 0100");
    QTest::newRow("ends early") << hex("22560000 04000000 | 04000000 02000000 02000000 01");
}

void TestWavePool::damagedRunLength()
{
    QFETCH(QByteArray, bytes);
    for (bool sequential : {false, true}) {
        CWavePool p(10);
        p.getSamples().shrink_to_fit();
        QCOMPARE(loadInto(p, bytes, true, sequential), QDataStream::ReadCorruptData);
        QCOMPARE(p.getSize(), 0);
        QVERIFY(p.getSamples().capacity() <= 10);
    }
}

void TestWavePool::levels()
{
    CWavePool p = poolOf({1, -1, 1, -1});
    QCOMPARE(p.getRMS(), 1.0);
    QCOMPARE(poolOf({2, 2, 2}).getRMS(), 0.0);
    CWavePool q = poolOf({9, 0.5f, 1.5f, 9});
    QCOMPARE(q.getRMS(1, 2), 0.5);
    QCOMPARE(q.getMean(1, 2, true), 1.0);
    QCOMPARE(q[1], 0.5f);
    QCOMPARE(q.getMean(1, 2, false), 1.0);
    QCOMPARE(q.getSamples(), (std::vector<float>{9, -0.5f, 0.5f, 9}));
    CWavePool r = poolOf({1, 3});
    QCOMPARE(r.getMean(false), 2.0);
    QCOMPARE(r.getSamples(), (std::vector<float>{-1, 1}));
}

void TestWavePool::clipAndScale()
{
    CWavePool p = poolOf({0.5f, 1.2f});
    QVERIFY(p.clip(true));
    QCOMPARE(p[1], 1.2f);
    QVERIFY(p.clip(false));
    QCOMPARE(p[1], 1.0f);
    QVERIFY(!p.clip(false));
    CWavePool n = poolOf({-1.5f, 0.0f});
    QVERIFY(n.clip(0, 1, false));
    QCOMPARE(n[0], -1.0f);
    QVERIFY(!n.clip(1, 0, false)); // empty range

    CWavePool s = poolOf({0.5f, -2.0f});
    QVERIFY(s.scaleToFit(true));
    QCOMPARE(s[1], -2.0f);
    QVERIFY(s.scaleToFit(false));
    QCOMPARE(s.getSamples(), (std::vector<float>{0.25f, -1.0f}));
    CWavePool f = poolOf({0.5f, -1.0f});
    QVERIFY(!f.scaleToFit(false));
    QCOMPARE(f.getSamples(), (std::vector<float>{0.5f, -1.0f}));
    QVERIFY(!f.scaleToFit(1, 0, false));

    CWavePool g = poolOf({1, 2, 3});
    g.scale(1, 2, -0.5);
    QCOMPARE(g.getSamples(), (std::vector<float>{1, -1, -1.5f}));
    g.scale(2.0);
    QCOMPARE(g.getSamples(), (std::vector<float>{2, -2, -3}));
    g.clear(0, 0);
    QCOMPARE(g[0], 0.0f);
    g.clear();
    QCOMPARE(g.getSamples(), (std::vector<float>{0, 0, 0}));
}

void TestWavePool::addSignal()
{
    CWavePool p(100);
    p.setSampleRate(1000);
    p.addSignal(waveSinFn, 600.0, 1.0, 0, 0, 0, 0, 0, 0, 0); // above Nyquist
    QCOMPARE(p.getRMS(), 0.0);
    p.addSignal(waveSinFn, 0.0, 0.1, 0, 0, 0, 0, 0, 0, 0); // constant offset
    QCOMPARE(p[0], 0.1f);
    QCOMPARE(p[99], 0.1f);

    // A plain sine from the range start, with the phase subtracted.
    CWavePool s(20);
    s.setSampleRate(1000);
    s.addSignal(5, 14, waveSinFn, 100.0, 0.5, 0.3, 0, 0, 0, 0, 0, 0);
    QCOMPARE(s[4], 0.0f);
    QCOMPARE(s[15], 0.0f);
    for (int k = 5; k <= 14; ++k) {
        const double t = (k - 5) / 1000.0;
        QCOMPARE(s[k], float(0.5 * std::sin(6.283185307179586 * 100 * t - 0.3)));
    }

    // Amplitude and phase modulation.
    CWavePool m(50);
    m.setSampleRate(1000);
    m.addSignal(waveSinFn, 50.0, 0.5, 0.1, 0.2, 3.0, 0.4, 2.0, 4.0, 0.7);
    for (int k = 0; k < 50; ++k) {
        const double t = k / 1000.0, tp = 6.283185307179586;
        const double a = 0.5 + 0.2 * std::sin(tp * 3.0 * t - 0.4);
        const double ph = 0.1 + (2.0 / 4.0) * (std::cos(tp * 4.0 * t - 0.7) - std::cos(0.7));
        QCOMPARE(m[k], float(a * std::sin(tp * 50.0 * t - ph)));
    }

    // Frequency 0 with amplitude modulation: no wave function involved.
    CWavePool a(10);
    a.setSampleRate(100);
    a.addSignal(nullptr, 0.0, 0.1, 0, 0.5, 10.0, 0.0, 0, 0, 0);
    QCOMPARE(a[0], 0.1f);
    QCOMPARE(a[2], float(0.1 + 0.5 * std::sin(6.283185307179586 * 10.0 * 0.02)));
    // Nothing at all without amplitude.
    a.addSignal(nullptr, 0.0, 0.0, 0, 0.0, 10.0, 0.0, 0, 0, 0);
    QCOMPARE(a[0], 0.1f);
}

void TestWavePool::addNoise()
{
    CWavePool p(1000);
    p.addNoise(0.0);
    QCOMPARE(p.getRMS(), 0.0);
    seedRandom(7);
    p.addNoise(0.5);
    double maxAbs = 0;
    for (int i = 0; i < p.getSize(); ++i)
        maxAbs = std::max(maxAbs, std::fabs(double(p[i])));
    QVERIFY(maxAbs <= 0.5 && maxAbs > 0.4);
    // One draw per sample in index order: the same seed gives the same samples.
    seedRandom(7);
    CWavePool q(1000);
    q.addNoise(0, 999, 0.5);
    QCOMPARE(q.getSamples(), p.getSamples());
}

void TestWavePool::stereo()
{
    CWavePool l = poolOf({0.5f, 1.0f}), r = poolOf({-0.5f, 3.0f});
    QCOMPARE(getWavePoolStToMoSample(l, r, 0, 1), 2.0);
    QCOMPARE(getWavePoolStToMoSample(l, r, 1, 1), 1.0);
    QCOMPARE(getWavePoolStToMoSample(l, r, 2, 1), 3.0);
    QCOMPARE(getWavePoolStToMoSample(l, r, 3, 1), -1.0);
    QCOMPARE(CWavePool::getWavePoolStToMoText(0), QString("linken und rechten Kanal mitteln"));
    QCOMPARE(CWavePool::getWavePoolStToMoText(1), QString("linken Kanal übernehmen"));
    QCOMPARE(CWavePool::getWavePoolStToMoText(2), QString("rechten Kanal übernehmen"));
    QCOMPARE(CWavePool::getWavePoolStToMoText(3), QString("linken und rechten Kanal subtrahieren"));

    QVERIFY(scaleToFitStereo({l, r}, true));
    QCOMPARE(r[1], 3.0f);
    QVERIFY(!scaleToFitStereo({l, r}, 0, 0, false)); // range without the loud sample
    QVERIFY(scaleToFitStereo({l, r}, false));
    QCOMPARE(l.getSamples(), (std::vector<float>{float(0.5 / 3), float(1.0 / 3)}));
    QCOMPARE(r.getSamples(), (std::vector<float>{float(-0.5 / 3), 1.0f}));
}

void TestWavePool::editing()
{
    CWavePool p = poolOf({0, 1, 2, 3, 4, 5});
    p.removeSamples(1, 2);
    QCOMPARE(p.getSamples(), (std::vector<float>{0, 3, 4, 5}));
    p.keepSamples(1, 2);
    QCOMPARE(p.getSamples(), (std::vector<float>{3, 4}));
    p.insertZeros(1, 2);
    QCOMPARE(p.getSamples(), (std::vector<float>{3, 0, 0, 4}));
    p.insertZeros(4, 1);
    QCOMPARE(p.getSamples(), (std::vector<float>{3, 0, 0, 4, 0}));
    QCOMPARE(p.getSampleRate(), 22050);
}

void TestWavePool::fatalErrors_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("stereo sizes") << "stereoSizes"
                                  << "scaleToFitStereo - Invalid pool sizes";
    QTest::newRow("stereo mode") << "stereoMode"
                                 << "getWavePoolStToMoSample - Invalid stereo mode";
    QTest::newRow("stereo text") << "stereoText"
                                 << "CWavePool::getWavePoolStToMoText - Invalid stereo mode";
    QTest::newRow("min repeat") << "minRepeat"
                                << "encodeRunLength - Invalid min-repeat-value";
}

void TestWavePool::fatalErrors()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(what, message, &why), qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestWavePool, QCoreApplication, fatalCases())

#include "tst_wavepool.moc"

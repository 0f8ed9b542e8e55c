// The audio input's logic without a device: blocks come through the sample feed, the
// clock is the test's.
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "sound/CSoundCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <vector>

namespace {

std::atomic<double> s_now{0.0};
double testClock()
{
    return s_now.load();
}

// Frames whose sample k (of channel c) is (first + k) * (c ? -1 : 1).
std::vector<qint16> numbered(int first, int frames, int channels = 1)
{
    std::vector<qint16> v;
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < channels; ++c)
            v.push_back(qint16((first + k) * (c ? -1 : 1)));
    return v;
}

void feed(CSoundCapture& cap, const std::vector<qint16>& block, int channels = 1)
{
    cap.feedBlock(block.data(), int(block.size()) / channels);
}

} // namespace

class TestSoundCapture : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        s_now = 1.0;
        setElapsedSecondsSource(testClock);
    }
    void cleanup() { setElapsedSecondsSource(nullptr); }

    void conversionAndGain_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<std::vector<qint16>>("in");
        QTest::addColumn<std::vector<float>>("out");
        const std::vector<qint16> in = {-32768, 32767, 16384, -16000, 0, 100};
        QTest::newRow("gain 1") << 1.0 << in << std::vector<float>{-1.0f,
                                                                   1.0f,
                                                                   float(16384 / 32767.0),
                                                                   float(-16000 / 32767.0),
                                                                   0.0f,
                                                                   float(100 / 32767.0)};
        QTest::newRow("gain 2") << 2.0 << in << std::vector<float>{-1.0f, 1.0f,
                                                                   1.0f,  float(-32000 / 32767.0),
                                                                   0.0f,  float(200 / 32767.0)};
    }
    void conversionAndGain()
    {
        QFETCH(double, gain);
        QFETCH(std::vector<qint16>, in);
        QFETCH(std::vector<float>, out);
        CSoundCapture cap;
        cap.setGain(gain);
        cap.startFeed(false, 1000, 0.0);
        feed(cap, in);
        s_now = 2.0;
        CWavePool pool;
        qint64 start = 0;
        QVERIFY2(cap.readSamples(int(in.size()), &pool, nullptr, &start),
                 qPrintable(cap.getLastError()));
        QCOMPARE(pool.getSampleRate(), 1000);
        QCOMPARE(pool.getSize(), int(out.size()));
        for (int i = 0; i < pool.getSize(); ++i)
            QCOMPARE(pool[i], out[size_t(i)]);
    }

    // The received position runs on with the clock from the count before a block up to
    // the count after it; the time base is when sample 0 was taken.
    void positionsAndTimeBase()
    {
        CSoundCapture cap;
        QCOMPARE(cap.getSamplePos(), qint64(0)); // not running
        QCOMPARE(cap.getSampleRate(), 0);
        cap.startFeed(false, 1000, 0.0);
        QVERIFY(cap.isRunning());
        QVERIFY(!cap.isStereo());
        QCOMPARE(cap.getSampleRate(), 1000);
        QCOMPARE(cap.getSamplePos(), qint64(0));
        QCOMPARE(cap.getTimeBase(), 0.0); // before the first block
        QVERIFY(!cap.hasTimeBase());

        struct Step
        {
            double time;
            int frames; // a block of that many frames arrives at this time
            qint64 pos;
            double timeBase;
        };
        const std::vector<Step> steps = {
            {1.0, 200, 0, 0.8},   {1.05, 0, 50, 0.8},  {1.199, 0, 199, 0.8},   {1.5, 0, 200, 0.8},
            {1.5, 100, 200, 1.2}, {1.55, 0, 250, 1.2}, {1.56, 100, 300, 1.16}, {2.0, 0, 400, 1.16},
        };
        for (const Step& s : steps) {
            s_now = s.time;
            if (s.frames > 0)
                feed(cap, numbered(0, s.frames));
            QCOMPARE(cap.getSamplePos(), s.pos);
            QVERIFY(cap.hasTimeBase());
            QVERIFY(qAbs(cap.getTimeBase() - s.timeBase) < 1e-9);
        }
        cap.stop();
        QVERIFY(!cap.isRunning());
        QCOMPARE(cap.getSamplePos(), qint64(0));
        QCOMPARE(cap.getTimeBase(), 0.0);
        QVERIFY(!cap.hasTimeBase());

        // A block before the clock has run its length (or an input whose clock runs ahead
        // of the process clock) gives a time base below 0, and it is one.
        s_now = 0.05;
        cap.startFeed(false, 1000, 0.0);
        QVERIFY(!cap.hasTimeBase());
        feed(cap, numbered(0, 100));
        QVERIFY(cap.hasTimeBase());
        QVERIFY(qAbs(cap.getTimeBase() - -0.05) < 1e-9);
        cap.stop();
    }

    // Reads across the ring's end give back what was fed, and the valid range is the
    // last 9 s up to the current position.
    void ringAndReadRange()
    {
        CSoundCapture cap;
        cap.startFeed(false, 200, 0.0); // ring 2000, read-back 1800
        CWavePool pool;
        qint64 start = -1;
        feed(cap, numbered(0, 1000));
        s_now = 100.0;
        QVERIFY(!cap.readSamples(1245, &pool, nullptr, &start)); // fewer received
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Lesen Sound-Daten: Ungültiger Sample-Bereich."));
        int fed = 1000;
        while (fed < 5070) {
            feed(cap, numbered(fed, 130));
            fed += 130;
        }
        s_now = 200.0;
        QCOMPARE(cap.getSamplePos(), qint64(fed));
        start = -1;
        QVERIFY(cap.readSamples(1245, &pool, nullptr, &start));
        QCOMPARE(start, qint64(fed - 1245));
        for (int i = 0; i < 1245; ++i)
            QCOMPARE(pool[i], float((start + i) / 32767.0));

        struct Read
        {
            qint64 start;
            int count;
            bool ok;
        };
        const std::vector<Read> reads = {
            {fed - 1800, 1800, true}, // the oldest allowed start, across the ring's end
            {fed - 1801, 10, false},  // more than 9 s back
            {fed - 10, 10, true},     // ends at the current position
            {fed - 10, 11, false},    // ends after it
            {fed - 100, 0, false},    // nothing to read
            {3999, 1, true},          // the last slot of a ring pass
        };
        for (const Read& r : reads) {
            qint64 s = r.start;
            QCOMPARE(cap.readSamples(r.count, &pool, nullptr, &s), r.ok);
            QCOMPARE(s, r.start); // never moved on
            if (r.ok) {
                QCOMPARE(pool.getSize(), r.count);
                for (int i = 0; i < r.count; ++i)
                    QCOMPARE(pool[i], float((r.start + i) / 32767.0));
            }
        }
        // Pools that do not fit the channels.
        CWavePool other;
        start = fed - 10;
        QVERIFY(!cap.readSamples(10, &pool, &other, &start));
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Lesen Sound-Daten: Ungültige Angabe Wave-Pools."));
        QVERIFY(!cap.readSamples(10, nullptr, nullptr, &start));
        cap.stop();
        QVERIFY(!cap.readSamples(10, &pool, nullptr, &start));
        QCOMPARE(cap.getLastError(),
                 QString("Fehler beim Lesen Sound-Daten: Aufnahme nicht gestartet."));
    }

    void stereoChannels()
    {
        CSoundCapture cap;
        cap.startFeed(true, 1000, 0.0);
        QVERIFY(cap.isStereo());
        feed(cap, numbered(0, 300, 2), 2);
        s_now = 5.0;
        CWavePool left, right;
        qint64 start = 50;
        QVERIFY(!cap.readSamples(100, &left, nullptr, &start));
        QVERIFY(cap.readSamples(100, &left, &right, &start));
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(left[i], float((50 + i) / 32767.0));
            QCOMPARE(right[i], -float((50 + i) / 32767.0));
        }
    }

    // Level reports: at most one per block and at least the interval apart, each the RMS
    // about the mean of the samples since the last report; none with interval 0.
    void levelReports()
    {
        CSoundCapture cap;
        QSignalSpy spy(&cap, &CSoundCapture::si_newData);
        // Blocks 200 ms apart: one report per block, covering exactly that block.
        cap.startFeed(true, 1000, 0.05);
        const std::vector<double> amps = {1000, 3000, 200};
        for (size_t k = 0; k < amps.size(); ++k) {
            s_now = 1.0 + 0.2 * double(k);
            std::vector<qint16> block;
            for (int i = 0; i < 200; ++i) {
                block.push_back(qint16(500 + (i % 2 ? amps[k] : -amps[k]))); // mean 500
                block.push_back(qint16(i % 2 ? 100 : -100));
            }
            feed(cap, block, 2);
            QCOMPARE(spy.count(), int(k) + 1);
            QVERIFY(qAbs(spy.last().at(0).toDouble() - amps[k] / 32767.0) < 1e-9);
            QVERIFY(qAbs(spy.last().at(1).toDouble() - 100 / 32767.0) < 1e-9);
        }

        // Blocks 10 ms apart: reports at least 50 ms apart, over all blocks since the last.
        spy.clear();
        cap.startFeed(false, 1000, 0.05);
        std::vector<double> times;
        QObject::connect(&cap, &CSoundCapture::si_newData,
                         [&times](double, double) { times.push_back(s_now.load()); });
        for (int ms = 0; ms <= 1000; ms += 10) {
            s_now = 3.0 + ms / 1000.0;
            std::vector<qint16> block;
            for (int i = 0; i < 10; ++i)
                block.push_back(qint16(i % 2 ? 800 : -800));
            feed(cap, block);
        }
        QVERIFY(spy.count() >= 16 && spy.count() <= 21);
        for (size_t i = 1; i < times.size(); ++i)
            QVERIFY(times[i] - times[i - 1] >= 0.05 - 1e-9);
        for (const QList<QVariant>& args : spy) {
            QVERIFY(qAbs(args.at(0).toDouble() - 800 / 32767.0) < 1e-9);
            QCOMPARE(args.at(1).toDouble(), 0.0);
        }

        spy.clear();
        cap.startFeed(false, 1000, 0.0);
        for (int k = 0; k < 5; ++k) {
            s_now = 10.0 + k;
            feed(cap, numbered(0, 100));
        }
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundCapture)

#include "tst_soundcapture.moc"

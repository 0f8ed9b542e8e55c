// The audio output's logic without a device: mixing, conversion, positions, underruns and
// the record of holes, driven through a device of the test's own and a clock the test sets.
#include "foundation/clock.h"
#include "sound/CSoundOutput.h"
#include "support/fatalcase.h"
#include "support/realtimeprobe.h"

#include <QtTest>

#include <thread>
#include <vector>

namespace {

double s_now = 0.0;
double testClock()
{
    return s_now;
}

// A device whose buffer empties only when the test says so.
class FakeSink : public CSoundOutputSink
{
public:
    FakeSink(int bufferFrames, int periodFrames, int bytesPerFrame)
        : m_bytesPerFrame(bytesPerFrame), m_buffer(bufferFrames * bytesPerFrame),
          m_period(periodFrames * bytesPerFrame)
    {}
    bool isStopped() const override { return stopped; }
    int getBufferBytes() const override { return m_buffer; }
    int getFreeBytes() const override { return m_buffer - m_queued; }
    int getPeriodBytes() const override { return m_period; }
    double takeUnderrunTime() override { return std::exchange(m_underrunAt, -1.0); }
    void write(const char* data, qint64 bytes) override
    {
        QVERIFY(bytes % m_period == 0);
        QVERIFY(bytes <= getFreeBytes());
        const qint16* s = reinterpret_cast<const qint16*>(data);
        samples.insert(samples.end(), s, s + bytes / 2);
        m_queued += int(bytes);
        ++writes;
    }
    // The device plays frames out of its buffer; wanting more than it holds, it runs out of
    // sound now (the first time since the output last asked counts).
    void play(int frames)
    {
        if (frames * m_bytesPerFrame > m_queued && m_underrunAt < 0.0)
            m_underrunAt = s_now;
        m_queued = std::max(0, m_queued - frames * m_bytesPerFrame);
    }

    bool stopped = false;
    std::vector<qint16> samples;
    int writes = 0;

private:
    int m_bytesPerFrame;
    int m_buffer;
    int m_period;
    int m_queued = 0;
    double m_underrunAt = -1.0;
};

std::vector<float> ramp(int first, int count, float step)
{
    std::vector<float> v;
    for (int i = 0; i < count; ++i)
        v.push_back(float(first + i) * step);
    return v;
}

} // namespace

class TestSoundOutput : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        s_now = 0.0;
        setElapsedSecondsSource(testClock);
    }
    void cleanup() { setElapsedSecondsSource(nullptr); }

    void sizesAndProducerIds()
    {
        CSoundOutput out;
        QCOMPARE(out.getSampleRate(), 44100);
        QVERIFY(out.isStereo());
        QCOMPARE(out.getBufferSize(), 8820);
        out.init(QString(), false, 0, 0.0, 5.0);
        QCOMPARE(out.getSampleRate(), 1);
        QCOMPARE(out.getRingSize(), 1);
        QCOMPARE(out.getBufferSize(), 1); // never more than the ring
        out.init(QString(), false, 22050, 10.0, 0.2);
        QCOMPARE(out.getRingSize(), 220500);
        QCOMPARE(out.getBufferSize(), 4410);
        QCOMPARE(out.getBufferDuration(), 0.2);

        QCOMPARE(out.addProducer(), 1);
        QCOMPARE(out.addProducer(), 2);
        QCOMPARE(out.addProducer(), 3);
        out.stop(); // empties the table
        QCOMPARE(out.addProducer(), 1);
        QCOMPARE(out.getProducerWritePos(7), qint64(0)); // unknown id: writePos
        out.setProducerActive(7, true);                  // ignored
        std::vector<float> block(4, 0.5f);
        out.writeBufferData(7, &block, nullptr); // ignored
        QVERIFY(!out.needsProducerData(7));
    }

    // Values reach the device as 16-bit samples, rounded half away from zero and clipped
    // symmetrically at +-32767.
    void conversion()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 10.0, 0.1);
        FakeSink sink(100, 10, 2);
        const int id = out.addProducer();
        const std::vector<float> v = {1.0f,  -1.0f, 0.5f,  -0.5f,  2.0f,
                                      -2.0f, 0.25f, 1e-5f, 0.999f, -0.99999f};
        const std::vector<qint16> expected = {32767,  -32767, 16384, -16384, 32767,
                                              -32767, 8192,   0,     32734,  -32767};
        out.writeBufferData(id, &v, nullptr);
        out.setProducerActive(id, true);
        out.tick(sink);
        QCOMPARE(sink.samples, expected);
        QCOMPARE(out.getWritePos(), qint64(10));
    }

    void mixing_data()
    {
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<int>("form"); // 0 same vector twice, 1 two vectors, 2 only 0, 3 only 1
        QTest::addColumn<std::vector<qint16>>("expected");
        // channel 0 = 0.1, 0.2; channel 1 = 0.3, 0.4 (x 32767, rounded)
        QTest::newRow("mono same vector") << false << 0 << std::vector<qint16>{3277, 6553};
        QTest::newRow("mono two vectors") << false << 1 << std::vector<qint16>{6553, 9830};
        QTest::newRow("mono channel 0") << false << 2 << std::vector<qint16>{3277, 6553};
        QTest::newRow("mono channel 1") << false << 3 << std::vector<qint16>{9830, 13107};
        QTest::newRow("stereo two vectors")
            << true << 1 << std::vector<qint16>{3277, 9830, 6553, 13107};
        QTest::newRow("stereo channel 1 only")
            << true << 3 << std::vector<qint16>{0, 9830, 0, 13107};
    }
    void mixing()
    {
        QFETCH(bool, stereo);
        QFETCH(int, form);
        QFETCH(std::vector<qint16>, expected);
        CSoundOutput out;
        out.init(QString(), stereo, 1000, 1.0, 0.1);
        FakeSink sink(100, 2, stereo ? 4 : 2);
        const std::vector<float> c0 = {0.1f, 0.2f};
        const std::vector<float> c1 = {0.3f, 0.4f};
        const int id = out.addProducer();
        out.setProducerActive(id, true);
        switch (form) {
        case 0:
            out.writeBufferData(id, &c0, &c0);
            break;
        case 1:
            out.writeBufferData(id, &c0, &c1);
            break;
        case 2:
            out.writeBufferData(id, &c0, nullptr);
            break;
        default:
            out.writeBufferData(id, nullptr, &c1);
            break;
        }
        QCOMPARE(out.getProducerWritePos(id), qint64(2));
        out.tick(sink);
        QCOMPARE(sink.samples, expected);
    }

    // Two producers add up; only active ones decide how much goes out, but what inactive
    // ones wrote is mixed in; sent slots are cleared, so nothing sounds twice.
    void activeProducersDecide()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 1.0, 0.1);
        FakeSink sink(100, 10, 2);
        const int a = out.addProducer();
        const int b = out.addProducer();
        const std::vector<float> quarter(30, 0.25f);
        out.writeBufferData(a, &quarter, nullptr);
        out.tick(sink);
        QVERIFY(sink.samples.empty()); // nobody active

        const std::vector<float> tenth(20, 0.125f);
        out.writeBufferData(b, &tenth, nullptr);
        out.setProducerActive(b, true);
        out.tick(sink);
        QCOMPARE(int(sink.samples.size()), 20); // b is 20 ahead: two periods
        for (qint16 s : sink.samples)
            QCOMPARE(s, qint16(12288)); // 0.375 x 32767
        QCOMPARE(out.getWritePos(), qint64(20));
        QCOMPARE(out.getProducerWritePos(a), qint64(30));

        out.setProducerActive(b, false);
        out.setProducerActive(a, true);
        out.tick(sink);
        QCOMPARE(int(sink.samples.size()), 30);
        for (int i = 20; i < 30; ++i)
            QCOMPARE(sink.samples[size_t(i)], qint16(8192));
        QCOMPARE(out.getProducerWritePos(b), qint64(30)); // moved up with writePos
        // A period only partly written stays until a whole one is ahead.
        const std::vector<float> few(5, 0.5f);
        out.writeBufferData(a, &few, nullptr);
        out.tick(sink);
        QCOMPARE(int(sink.samples.size()), 30);
    }

    // A producer that falls silent while another goes on loses its place: when it writes
    // again, its samples follow the last one sent, and no old sound comes back.
    void lateProducerResumesAtWritePos()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 1.0, 0.1);
        FakeSink sink(1000, 10, 2);
        const int steady = out.addProducer();
        const int late = out.addProducer();
        out.setProducerActive(steady, true);
        out.setProducerActive(late, true);
        const std::vector<float> zeros(10, 0.0f);
        const std::vector<float> half(10, 0.5f);
        for (int k = 0; k < 3; ++k) {
            out.writeBufferData(steady, &zeros, nullptr);
            out.writeBufferData(late, &half, nullptr);
            out.tick(sink);
        }
        for (int k = 0; k < 4; ++k) { // late is silent for four periods
            out.writeBufferData(steady, &zeros, nullptr);
            out.tick(sink);
            QCOMPARE(out.getProducerWritePos(late), out.getWritePos());
        }
        out.writeBufferData(steady, &zeros, nullptr);
        out.writeBufferData(late, &half, nullptr);
        out.tick(sink);
        QCOMPARE(int(sink.samples.size()), 80);
        for (int i = 0; i < 80; ++i) {
            const bool loud = i < 30 || i >= 70;
            QCOMPARE(sink.samples[size_t(i)], qint16(loud ? 16384 : 0));
        }
    }

    // With no producer ahead the device gets nothing and plays out what it holds: the
    // output sends only whole periods while the device has room for them.
    void underrunSendsNothing()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 1.0, 0.1);
        FakeSink sink(40, 10, 2);
        const int id = out.addProducer();
        out.setProducerActive(id, true);
        const std::vector<float> block = ramp(1, 75, 0.001f);
        out.writeBufferData(id, &block, nullptr);
        out.tick(sink);
        QCOMPARE(out.getWritePos(), qint64(40)); // device full
        sink.play(25);
        out.tick(sink);
        QCOMPARE(out.getWritePos(), qint64(60)); // room for two periods
        sink.play(40);
        out.tick(sink);
        QCOMPARE(out.getWritePos(), qint64(70)); // 5 samples short of another period
        const int writes = sink.writes;
        sink.play(40);
        s_now = 1.0;
        out.tick(sink);
        out.tick(sink);
        QCOMPARE(sink.writes, writes);
        for (int i = 0; i < 70; ++i)
            QCOMPARE(sink.samples[size_t(i)], qint16(qRound((i + 1) * 0.001 * 32767)));
        QCOMPARE(out.getPlayPos(), qint64(70)); // never beyond what was sent
        // A stopped device takes nothing and leaves the positions alone.
        out.writeBufferData(id, &block, nullptr);
        sink.stopped = true;
        out.tick(sink);
        QCOMPARE(out.getWritePos(), qint64(70));
    }

    // The rings wrap: blocks that straddle the ring's end come out in order.
    void ringWraps()
    {
        CSoundOutput out;
        out.init(QString(), true, 1000, 0.067, 0.04); // 67-sample ring
        QCOMPARE(out.getRingSize(), 67);
        FakeSink sink(40, 8, 4);
        const int id = out.addProducer();
        out.setProducerActive(id, true);
        int written = 0;
        for (int k = 0; k < 20; ++k) {
            while (out.needsProducerData(id)) {
                const std::vector<float> l = ramp(written, 13, 1.0f / 1024);
                const std::vector<float> r = ramp(written, 13, -1.0f / 1024);
                out.writeBufferData(id, &l, &r);
                written += 13;
            }
            out.tick(sink);
            sink.play(40);
            s_now += 0.05;
        }
        QVERIFY(sink.samples.size() > 67 * 2 * 4);
        for (size_t f = 0; f < sink.samples.size() / 2; ++f) {
            QCOMPARE(sink.samples[2 * f], qint16(qRound(f / 1024.0 * 32767)));
            QCOMPARE(sink.samples[2 * f + 1], qint16(-qRound(f / 1024.0 * 32767)));
        }
    }

    // The play position follows the device's buffer fill, runs on with the clock between
    // its steps, never goes back and never passes what was sent; producers write while
    // they are less than one buffer ahead of it.
    void playPosition()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 10.0, 0.2);
        FakeSink sink(200, 10, 2);
        const int id = out.addProducer();
        out.setProducerActive(id, true);
        const std::vector<float> block(199, 0.1f);
        out.writeBufferData(id, &block, nullptr);
        QVERIFY(out.needsProducerData(id)); // 199 ahead of 0, buffer 200
        const std::vector<float> one(1, 0.1f);
        out.writeBufferData(id, &one, nullptr);
        QVERIFY(!out.needsProducerData(id)); // exactly one buffer ahead
        const std::vector<float> more(800, 0.1f);
        out.writeBufferData(id, &more, nullptr);

        struct Step
        {
            double time;
            int played; // frames the device plays before this tick
            qint64 playPos;
        };
        const std::vector<Step> steps = {
            {0.0, 0, 0},     // 200 sent, nothing played
            {0.05, 0, 50},   // the clock runs on between device steps
            {0.1, 100, 100}, // the device reports 100
            {0.105, 0, 105}, //
            {0.19, 0, 190},  //
            {0.2, 50, 190},  // the device reports 150 < the estimate: no step back
            {0.25, 0, 200},  // 150 + 50
            {1.0, 0, 350},   // no further device step: at most what was sent
        };
        for (const Step& s : steps) {
            s_now = s.time;
            sink.play(s.played);
            out.tick(sink);
            QCOMPARE(out.getPlayPos(), qint64(s.playPos));
            QVERIFY(out.getPlayPos() <= out.getWritePos());
        }
        QCOMPARE(out.getWritePos(), qint64(350));
        QCOMPARE(out.needsProducerData(id), false); // 1000 - 300 ahead
        out.init(QString(), false, 1000, 10.0, 0.2);
        QCOMPARE(out.getPlayPos(), qint64(0));
        QCOMPARE(out.getWritePos(), qint64(0));
    }

    // The output records the holes in its sound while a producer is active: the device's
    // silence, from its report that it ran out until it plays again, and the samples of an
    // active producer missing from periods sent. A device that runs out before it was fed or
    // after the producers stopped leaves no hole.
    void holeRecord()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 1.0, 0.1);
        FakeSink sink(40, 10, 2);
        const int a = out.addProducer();
        out.setProducerActive(a, true);
        const std::vector<float> block(40, 0.25f);
        const auto tickAt = [&](double t) {
            s_now = t;
            out.tick(sink);
        };
        sink.play(10); // empty before anything was sent
        tickAt(0.0);
        out.writeBufferData(a, &block, nullptr);
        tickAt(0.01);
        QCOMPARE(out.getWritePos(), qint64(40));
        s_now = 0.05;
        sink.play(50); // empty at 0.05 while the producer is late
        tickAt(0.06);
        out.writeBufferData(a, &block, nullptr);
        tickAt(0.08); // sent, but the device does not play yet
        QCOMPARE(out.getHoleRecord().holeCount, 0);
        s_now = 0.1;
        sink.play(20); // it played 20 frames by 0.1: it began again at 0.08
        tickAt(0.1);
        CSoundOutputHoleRecord record = out.getHoleRecord();
        QCOMPARE(record.holeCount, 1);
        QCOMPARE(record.holes.at(0).pos, qint64(40));
        QCOMPARE(record.holes.at(0).frames, qint64(30));
        QVERIFY(record.holes.at(0).deviceRanDry);
        QVERIFY(!record.holes.at(0).deviceLate); // it had held 40 frames for 0.04 s

        // A second producer that falls behind (half a tick's periods, then a whole tick's)
        // leaves one gap in what is sent.
        const int b = out.addProducer();
        out.setProducerActive(b, true);
        const std::vector<float> period(10, 0.25f);
        for (int k = 0; k < 2; ++k) {
            out.writeBufferData(a, &period, nullptr);
            out.writeBufferData(a, &period, nullptr);
            if (k == 0)
                out.writeBufferData(b, &period, nullptr);
            sink.play(20);
            tickAt(0.12 + 0.02 * k);
        }
        record = out.getHoleRecord();
        QCOMPARE(out.getWritePos(), qint64(120));
        QCOMPARE(record.holeCount, 2);
        QCOMPARE(record.holes.at(1).pos, qint64(90));
        QCOMPARE(record.holes.at(1).frames, qint64(10 + 20));
        QVERIFY(!record.holes.at(1).deviceRanDry);
        QCOMPARE(record.holeFrames, qint64(30 + 30));

        // Stopped producers: the device plays out and runs dry without a hole.
        out.setProducerActive(a, false);
        out.setProducerActive(b, false);
        sink.play(100);
        tickAt(0.3);
        tickAt(0.4);
        QCOMPARE(out.getHoleRecord().holeCount, 2);

        // Writes count, and those from threads that do not run real-time (this one, and a
        // thread of its own that asks where the system grants it).
        QCOMPARE(record.writes, 2 + 4 + 1);
        QCOMPARE(record.writesOffRealtime, record.writes);
        QVERIFY(!record.outputRealtime); // no output thread ran
        const bool granted = realtimeprobe::systemGrants();
        std::thread writer([&] {
            sched_param param{};
            param.sched_priority = sched_get_priority_min(SCHED_RR);
            pthread_setschedparam(pthread_self(), SCHED_RR, &param);
            out.writeBufferData(a, &period, nullptr);
        });
        writer.join();
        QCOMPARE(out.getHoleRecord().writesOffRealtime, record.writes + (granted ? 0 : 1));

        out.init(QString(), false, 1000, 1.0, 0.1);
        record = out.getHoleRecord();
        QCOMPARE(record.holeCount, 0);
        QVERIFY(record.holes.empty());
        QCOMPARE(record.writes, 0);
    }

    // A device that runs through a full buffer in a moment was not served in time by its
    // server: the hole is its own.
    void holeOfALateDevice()
    {
        CSoundOutput out;
        out.init(QString(), false, 1000, 1.0, 0.1);
        FakeSink sink(40, 10, 2);
        const int id = out.addProducer();
        out.setProducerActive(id, true);
        const std::vector<float> block(100, 0.25f);
        out.writeBufferData(id, &block, nullptr);
        out.tick(sink); // 40 frames held at 0
        s_now = 0.005;
        sink.play(60); // all 40 played by 0.005
        s_now = 0.01;
        out.tick(sink); // the next 40 go out
        s_now = 0.03;
        sink.play(10); // playing again since 0.02
        out.tick(sink);
        const CSoundOutputHoleRecord record = out.getHoleRecord();
        QCOMPARE(record.holeCount, 1);
        QCOMPARE(record.holes.at(0).pos, qint64(40));
        QCOMPARE(record.holes.at(0).frames, qint64(15));
        QVERIFY(record.holes.at(0).deviceRanDry);
        QVERIFY(record.holes.at(0).deviceLate);
    }

    void brokenPreconditions()
    {
        QVERIFY_FATAL("noData", "CSoundOutput::writeBufferData - No data specified");
        QVERIFY_FATAL("sizes", "CSoundOutput::writeBufferData - Different vector sizes");
    }
};

namespace {
FatalCases fatalCases()
{
    auto write = [](bool second, size_t n0, size_t n1) {
        CSoundOutput out;
        const int id = out.addProducer();
        std::vector<float> a(n0), b(n1);
        out.writeBufferData(id, second ? &a : nullptr, second ? &b : nullptr);
    };
    return {{"noData", [write] { write(false, 0, 0); }}, {"sizes", [write] { write(true, 3, 4); }}};
}
} // namespace

FATAL_CASE_TEST_MAIN(TestSoundOutput, QCoreApplication, fatalCases())

#include "tst_soundoutput.moc"

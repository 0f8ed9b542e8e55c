// The pitch analysis on the sample feed of the input, with the clock the test's: frames
// on the analysis raster, interpolation when the loop comes late, the thread's start and
// stop.
#include "analysis/CPitchRecog.h"
#include "analysis/CSpecSample.h"
#include "foundation/clock.h"
#include "foundation/pitchtools.h"
#include "sound/CPitchCapture.h"
#include "sound/CSoundCapture.h"
#include "support/fatalcase.h"
#include "support/wavereader.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(std::vector<qint16>)

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

std::atomic<double> s_now{0.0};
double testClock()
{
    return s_now.load();
}

// A tone whose pitch glides from pitch0 to pitch1 (MIDI numbers) over `seconds`, fed to
// the input in blocks of 10 ms as the clock passes their end.
class ToneFeed
{
public:
    ToneFeed(CSoundCapture& cap, double pitch0, double pitch1, double seconds)
        : m_cap(cap), m_pitch0(pitch0), m_pitch1(pitch1), m_seconds(seconds)
    {}
    // Moves the clock to t (seconds after the feed began) and delivers what is due.
    void advanceTo(double t)
    {
        s_now = kStart + t;
        const int block = kRate / 100;
        while ((m_fed + block) <= t * kRate) {
            std::vector<qint16> samples(static_cast<size_t>(block));
            for (int i = 0; i < block; ++i) {
                const double x = double(m_fed + i) / kRate;
                const double p = m_pitch0 + (m_pitch1 - m_pitch0) * std::min(1.0, x / m_seconds);
                m_phase += kTwoPi * 440.0 * std::pow(2.0, (p - 69.0) / 12.0) / kRate;
                samples[size_t(i)] = qint16(std::lround(12000 * std::sin(m_phase)));
            }
            m_cap.feedBlock(samples.data(), block);
            m_fed += block;
        }
    }
    // The pitch sung at t.
    double pitchAt(double t) const
    {
        return m_pitch0 + (m_pitch1 - m_pitch0) * std::min(1.0, t / m_seconds);
    }

    static constexpr double kStart = 5.0;

private:
    CSoundCapture& m_cap;
    double m_pitch0;
    double m_pitch1;
    double m_seconds;
    qint64 m_fed = 0;
    double m_phase = 0.0;
};

// A sung phrase of 2.6 s as 16-bit samples: silence, an onset, a note whose vibrato grows in,
// a scoop up a third, a glide down a fifth, a soft note that fades out, silence; with a
// singer's jitter and shimmer, vowel-like harmonics and breath noise throughout.
std::vector<qint16> singPhrase()
{
    std::mt19937 gen(11);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto contour = [](double t) {
        if (t < 0.9) // vibrato of +-60 cent at 5.5 Hz, growing in after the onset
            return 55.0
                   + 0.6 * std::min(1.0, std::max(0.0, (t - 0.4) / 0.3))
                         * std::sin(kTwoPi * 5.5 * t);
        if (t < 1.02) // a scoop up a major third
            return 55.0 + 4.0 * (0.5 - 0.5 * std::cos(M_PI * (t - 0.9) / 0.12));
        if (t < 1.5)
            return 59.0;
        if (t < 1.7) // a glide down a fifth
            return 59.0 - 7.0 * (t - 1.5) / 0.2;
        return 52.0;
    };
    auto loudness = [](double t) {
        if (t < 0.2 || t > 2.4)
            return 0.0;
        if (t < 0.25) // the onset
            return (t - 0.2) / 0.05;
        if (t < 1.8)
            return 1.0;
        return 0.03 * std::max(0.0, (2.4 - t) / 0.6); // the soft note fades out
    };
    std::vector<qint16> out(size_t(2.6 * kRate));
    double phase = 0.0;
    double jitter = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        jitter = 0.995 * jitter + 0.005 * noise(gen) * 0.05;
        phase += kTwoPi * 440.0 * std::pow(2.0, (contour(t) + jitter - 69.0) / 12.0) / kRate;
        double v = 0.0;
        for (int h = 1; h <= 12; ++h)
            v += std::sin(h * phase) / (h == 3 || h == 4 ? 1.0 : h);
        v = 0.12 * loudness(t) * (1.0 + 0.05 * noise(gen)) * v + 0.002 * noise(gen);
        out[i] = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

// The labelled real singing kept beside the clone (never among the program's files): a
// 16-bit mono PCM WAV at the test's rate.
QString realRecordingPath()
{
    return QStringLiteral(QUORILO_SOURCE_DIR "/../shared/data/singing/real-sung-a.wav");
}

// Samples `from` to `to` seconds of such a file; empty when it is not one.
std::vector<qint16> readWaveStretch(const QString& path, double from, double to)
{
    CWaveSamples wave;
    QString error;
    if (!readWaveSamples(path, wave, error) || wave.rate != kRate)
        return {};
    const auto at = [&wave](double seconds) {
        return wave.samples.begin()
               + std::min<qint64>(qint64(seconds * kRate), qint64(wave.samples.size()));
    };
    std::vector<qint16> out;
    std::transform(at(from), std::max(at(from), at(to)), std::back_inserter(out),
                   [](float v) { return qint16(std::lround(v * 32768.0f)); });
    return out;
}

void checkInterpolated(const std::vector<CPitchCaptureFrame>& frames)
{
    // Every run of interpolated frames lies on the line between its analysed neighbours.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].flag)
            continue;
        size_t a = i;
        while (a > 0 && frames[a].flag)
            --a;
        size_t b = i;
        while (b < frames.size() && frames[b].flag)
            ++b;
        QVERIFY(b < frames.size());
        const CPitchCaptureFrame& p = frames[a];
        const CPitchCaptureFrame& n = frames[b];
        const double f =
            double(frames[i].frameIndex - p.frameIndex) / (n.frameIndex - p.frameIndex);
        QVERIFY(qAbs(frames[i].pitch - ((1 - f) * p.pitch + f * n.pitch)) < 1e-9);
        QCOMPARE(frames[i].level, std::min(p.level, n.level));
        QCOMPARE(frames[i].toneLevel, std::min(p.toneLevel, n.toneLevel));
        QCOMPARE(frames[i].overtoneAmpl.size(),
                 std::max(p.overtoneAmpl.size(), n.overtoneAmpl.size()));
        for (size_t k = 0; k < frames[i].overtoneAmpl.size(); ++k)
            QVERIFY(qAbs(frames[i].overtoneAmpl[k]
                         - ((1 - f) * p.getOvertoneAmpl(int(k)) + f * n.getOvertoneAmpl(int(k))))
                    < 1e-5);
    }
}

} // namespace

class TestPitchCapture : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        s_now = ToneFeed::kStart;
        setElapsedSecondsSource(testClock);
    }
    void cleanup() { setElapsedSecondsSource(nullptr); }

    // Polled every millisecond, the loop never comes late: frames 0, 1, 2, ... on the
    // 10 ms raster from the first window's analysis point, with the tone's pitch.
    void framesOnRaster()
    {
        CSoundCapture cap;
        cap.startFeed(false, kRate, 0.0);
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        QVERIFY(pc.beginSteps(&cap, sett));
        QSignalSpy spy(&pc, &CPitchCapture::si_newData);
        ToneFeed tone(cap, 69.0, 69.0, 1.0);
        for (int ms = 0; ms <= 1000; ++ms) {
            tone.advanceTo(ms / 1000.0);
            pc.analyseStep();
        }
        std::vector<CPitchCaptureFrame> frames;
        pc.takeFrames(frames);
        QVERIFY(frames.size() >= 93 && frames.size() <= 96);
        QCOMPARE(spy.count(), int(frames.size()));
        // Frame 0 stands for the analysis point of the first complete window, which starts
        // within the first few samples.
        const double t0 = frames.front().time;
        const double firstPos = (t0 - 1245 / 2.0 / kRate) * kRate;
        QVERIFY(qAbs(firstPos - std::round(firstPos)) < 1e-6);
        QVERIFY(firstPos >= 0.0 && firstPos < 30.0);
        for (size_t k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k].frameIndex, int(k));
            QVERIFY(!frames[k].flag);
            QVERIFY(qAbs(frames[k].time - (t0 + 0.01 * double(k))) < 1e-9);
            QVERIFY2(qAbs(frames[k].pitch - 69.0) < 0.1,
                     qPrintable(QString::number(frames[k].pitch)));
            QVERIFY(frames[k].level > 0.2);
            QVERIFY(frames[k].overtoneAmpl.empty());
        }
        pc.takeFrames(frames);
        QVERIFY(frames.empty()); // taken once
        pc.endSteps();
    }

    // A late loop catches up: after a pause of a few frames (or a block of the input that
    // brings several at once) it analyses each of them on its own window; only a loop that
    // has fallen further behind than it catches up fills the frames it skipped by
    // interpolation between the analysed neighbours.
    void lateLoop_data()
    {
        QTest::addColumn<int>("pause0"); // ms the loop is held up now and then
        QTest::addColumn<bool>("interpolates");
        QTest::newRow("caught up") << 30 << false;
        QTest::newRow("far behind") << (CPitchCapture::kCatchUpFrames + 3) * 10 << true;
    }
    void lateLoop()
    {
        QFETCH(int, pause0);
        QFETCH(bool, interpolates);
        CSoundCapture cap;
        cap.startFeed(false, kRate, 0.0);
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        sett.overtoneFrqLimit = 11025;
        QVERIFY(pc.beginSteps(&cap, sett));
        const double seconds = interpolates ? 3.0 : 1.0;
        ToneFeed tone(cap, 60.0, 72.0, seconds);
        std::vector<int> batches;
        double t = 0.0;
        int pause = 0;
        while (t < seconds) {
            tone.advanceTo(t);
            const int n = pc.analyseStep();
            if (n > 0)
                batches.push_back(n);
            // Now and then the loop is held up, for three different times.
            const int pauses[] = {pause0, pause0 + 11, pause0 + 22};
            t += (n > 0 && batches.size() % 7 == 0) ? pauses[pause++ % 3] / 1000.0 : 0.001;
        }
        std::vector<CPitchCaptureFrame> frames;
        pc.takeFrames(frames);
        QCOMPARE(*std::max_element(batches.begin(), batches.end()) >= 3, interpolates);
        int interpolated = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k].frameIndex, int(k)); // no gap, no repeat
            interpolated += frames[k].flag ? 1 : 0;
            QVERIFY(!frames[k].overtoneAmpl.empty());
            if (!frames[k].flag && k > 5) // follows the glide within a fifth of a semitone
                QVERIFY(qAbs(frames[k].pitch - tone.pitchAt(frames[k].time)) < 0.2);
        }
        QCOMPARE(interpolated > 20, interpolates);
        QVERIFY(!frames.front().flag); // the first frame never gets predecessors
        checkInterpolated(frames);
        pc.endSteps();
    }

    // A sung phrase through the input's sample feed, with the loop in time and the singing
    // profile's settings as a take uses them: every frame is exactly the analysis of its own
    // window of the recorded samples, the window that an offline run over the whole take
    // analyses for that frame. A recogniser that kept anything between windows, or read past
    // its own, would tell the two apart.
    void liveEqualsOffline_data()
    {
        QTest::addColumn<std::vector<qint16>>("phrase");
        QTest::addColumn<int>("minVoiced"); // frames the phrase is sung in
        QTest::addColumn<int>("minSilent"); // frames it is not
        QTest::newRow("generated phrase") << singPhrase() << 150 << 30;
        // Three seconds of a real voice: a soft note tail, onsets, a scoop and creaky tones.
        const std::vector<qint16> real = readWaveStretch(realRecordingPath(), 0.5, 3.5);
        if (real.empty())
            qInfo("%s is not there: the generated phrase alone", qPrintable(realRecordingPath()));
        else
            QTest::newRow("real recording") << real << 180 << 10;
    }

    void liveEqualsOffline()
    {
        QFETCH(std::vector<qint16>, phrase);
        QFETCH(int, minVoiced);
        QFETCH(int, minSilent);
        CSoundCapture cap;
        cap.startFeed(false, kRate, 0.0);
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        sett.pitchMin = 36;
        sett.pitchMax = 89;
        sett.overtoneFrqLimit = kRate / 2;
        const double centreAt = 1000.25; // frames between samples: no rounding at a half
        QVERIFY(pc.beginSteps(&cap, sett, centreAt));
        std::vector<CPitchCaptureFrame> frames, batch;
        for (size_t fed = 0; fed < phrase.size();) {
            const int block = int(std::min<size_t>(301, phrase.size() - fed));
            // the block arrives, and the input's clock runs on over its duration
            cap.feedBlock(phrase.data() + fed, block);
            fed += size_t(block);
            s_now = s_now + double(block) / kRate;
            while (pc.analyseStep() > 0) {
                pc.takeFrames(batch);
                frames.insert(frames.end(), batch.begin(), batch.end());
            }
        }
        pc.endSteps();

        CWavePool take;
        qint64 first = 0;
        QVERIFY(cap.readSamples(int(phrase.size()), &take, nullptr, &first));
        CPitchRecog offline;
        offline.init(kRate, sett);
        const double step = kRate / sett.analyseRate;
        QVERIFY(frames.size() >= 240);
        // frame 0's window, on the raster through centreAt
        const double firstStart = (frames[0].time - offline.getAnalyzeOffset()) * kRate;
        const double raster = (firstStart + offline.getWaveSize() * 0.5 - centreAt) / step;
        QVERIFY(std::abs(raster - std::round(raster)) < 1e-6);
        int voiced = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            const CPitchCaptureFrame& f = frames[k];
            QCOMPARE(f.frameIndex, int(k));
            QVERIFY(!f.flag);
            const int start = int(std::lround(firstStart + k * step));
            double level = 0.0, tone = 0.0, pitch = 0.0;
            std::vector<float> ampl;
            offline.analyze(take, start, level, tone, pitch, sett.overtoneFrqLimit, &ampl);
            QVERIFY2(f.level == level && f.toneLevel == tone && f.pitch == pitch
                         && f.overtoneAmpl == ampl,
                     qPrintable(QString("frame %1 at %2 s: live %3 / %4, offline %5 / %6")
                                    .arg(k)
                                    .arg(f.time)
                                    .arg(f.pitch)
                                    .arg(f.toneLevel)
                                    .arg(pitch)
                                    .arg(tone)));
            voiced += tone > getRMSFromLevel(0.2) ? 1 : 0;
        }
        // the phrase is sung, and its silences are not
        QVERIFY2(voiced > minVoiced && voiced < int(frames.size()) - minSilent,
                 qPrintable(QString::number(voiced)));
    }

    void inputNotRunning()
    {
        CSoundCapture cap;
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        pc.startAnalyse(&cap, sett);
        QVERIFY(!pc.isRunning());
        std::vector<CPitchCaptureFrame> frames(3);
        pc.takeFrames(frames);
        QVERIFY(frames.empty());
        QVERIFY(!pc.beginSteps(&cap, sett));
        QCOMPARE(pc.analyseStep(), 0);
    }

    // The thread itself: frames arrive while the clock runs, a new start discards what was
    // not taken and counts from 0 again, and repeated starts and stops end cleanly.
    void threadRuns()
    {
        CSoundCapture cap;
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        QSignalSpy spy(&pc, &CPitchCapture::si_newData);
        for (int round = 0; round < 10; ++round) {
            cap.startFeed(false, kRate, 0.0);
            ToneFeed tone(cap, 69.0, 69.0, 1.0);
            double t = 0.0;
            // Runs the clock until at least `count` frames have come. The analysis thread
            // delivers them within a few of its turns; a busy machine may leave it without
            // one for seconds.
            QElapsedTimer guard;
            auto collect = [&](size_t count) {
                std::vector<CPitchCaptureFrame> frames, batch;
                guard.start();
                while (frames.size() < count && guard.elapsed() < 60000) {
                    t += 0.002;
                    tone.advanceTo(t);
                    QThread::msleep(1);
                    pc.takeFrames(batch);
                    frames.insert(frames.end(), batch.begin(), batch.end());
                }
                return frames;
            };
            pc.startAnalyse(&cap, sett);
            QVERIFY(pc.isRunning());
            // What came within the limit, and how much sound the analysis had by then.
            const auto came = [&](const std::vector<CPitchCaptureFrame>& frames) {
                return QString("%1 frames in %2 s, after %3 s of sound")
                    .arg(frames.size())
                    .arg(guard.elapsed() / 1000.0)
                    .arg(t);
            };
            std::vector<CPitchCaptureFrame> frames = collect(20);
            QVERIFY2(frames.size() >= 20, qPrintable(came(frames)));
            for (size_t k = 0; k < frames.size(); ++k)
                QCOMPARE(frames[k].frameIndex, int(k));
            checkInterpolated(frames);
            if (round % 2) {
                // A new start stops the running analysis and counts from 0 again.
                pc.startAnalyse(&cap, sett);
                frames = collect(5);
                QVERIFY2(frames.size() >= 5, qPrintable(came(frames)));
                QCOMPARE(frames.front().frameIndex, 0);
            }
            pc.stop();
            QVERIFY(!pc.isRunning());
        }
        QVERIFY(spy.count() > 0);
    }

    void brokenPreconditions()
    {
        QVERIFY_FATAL("stereo", "CPitchCapture::startAnalyse - Recording must be in mono format");
        QVERIFY_FATAL("rate", "CPitchCapture::startAnalyse - Invalid analyse rate");
    }
};

namespace {
FatalCases fatalCases()
{
    auto start = [](bool stereo, double rate) {
        CSoundCapture cap;
        cap.startFeed(stereo, kRate, 0.0);
        CPitchCapture pc;
        CPitchAnalyseSett sett;
        sett.analyseRate = rate;
        pc.startAnalyse(&cap, sett);
    };
    return {{"stereo", [start] { start(true, 100.0); }}, {"rate", [start] { start(false, 0.0); }}};
}
} // namespace

FATAL_CASE_TEST_MAIN(TestPitchCapture, QCoreApplication, fatalCases())

#include "tst_pitchcapture.moc"

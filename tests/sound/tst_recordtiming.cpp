// Where a recording puts what it hears: a sung glide goes through the input's sample feed
// and the live analysis (stepped by the test) into the take. Every analysed frame of the take
// must hold the pitch that an offline analysis of the take's own samples finds on the window
// centred on that frame's time, so the curve lies where the sound is: within a millisecond
// of the glide, with and without an accompaniment, with the loop in time or late.
#include "analysis/CPitchRecog.h"
#include "foundation/clock.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"

#include "support/audiotest.h"
#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kRate = CSongDoc::samplesPerSec;
constexpr double kTwoPi = 6.283185307179586;

double s_now = 1000.0;
double s_step = 0.0;
double fakeClock()
{
    return s_now += s_step;
}

// The real input, opened as a sample feed instead of a device.
class FeedInput : public CCaptureInputWorker
{
public:
    bool start(const QString&, bool stereo, int rate, double, double levelSecs) override
    {
        capture().startFeed(stereo, rate, levelSecs);
        return true;
    }
};

// The real analysis, one pass of its loop whenever the test says.
class SteppedPitch : public CPitchWorker
{
public:
    void startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett,
                      double centreAt) override
    {
        m_pitch.beginSteps(&static_cast<FeedInput*>(input)->capture(), sett, centreAt);
    }
    void stop() override { m_pitch.endSteps(); }
    void takeFrames(std::vector<CPitchCaptureFrame>& frames) override
    {
        m_pitch.takeFrames(frames);
    }
    int step() { return m_pitch.analyseStep(); }

private:
    CPitchCapture m_pitch;
};

FeedInput* s_input = nullptr;
SteppedPitch* s_pitch = nullptr;

std::unique_ptr<CSoundWorkers> makeWorkers()
{
    std::unique_ptr<CSoundWorkers> w = fakesound::makeWorkers();
    auto input = std::make_unique<FeedInput>();
    auto pitch = std::make_unique<SteppedPitch>();
    s_input = input.get();
    s_pitch = pitch.get();
    w->input = std::move(input);
    w->pitch = std::move(pitch);
    return w;
}

// A sung glide of kSlope semitones per second with two partials, delivered in blocks of an
// odd size as the clock passes their end.
class Singer
{
public:
    static constexpr double kSlope = 4.0; // 4 cents per millisecond

    void feed(int frames)
    {
        std::vector<qint16> block(size_t(frames), 0);
        for (qint16& v : block) {
            const double t = double(m_fed++) / kRate;
            const double pitch = 55.0 + kSlope * std::min(t, 3.0);
            m_phase += kTwoPi * 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0) / kRate;
            v = qint16(std::lround(9000 * std::sin(m_phase) + 3000 * std::sin(2 * m_phase)));
        }
        s_now += double(frames) / kRate;
        s_input->capture().feedBlock(block.data(), frames);
    }

private:
    qint64 m_fed = 0;
    double m_phase = 0.0;
};

// A singer who follows the template as heard: each tone of the score sung from the moment
// its sound was heard (heardStart plus its time), and breathing kBreath before the next;
// sample n of the input was sung kInputLatency before the input received it.
class FollowingVoice
{
public:
    static constexpr double kBreath = 0.05;
    static constexpr double kInputLatency = 0.08;

    FollowingVoice(std::vector<kernelfixture::Tone> tones, double inputBase)
        : m_tones(std::move(tones)), m_inputBase(inputBase)
    {}
    void hear(double heardStart) { m_heardStart = heardStart; }
    void feed(int frames)
    {
        std::vector<qint16> block(size_t(frames), 0);
        for (qint16& v : block) {
            const double sung = m_inputBase + double(m_fed++) / kRate - kInputLatency;
            const double t = sung - m_heardStart;
            double pitch = 0.0;
            for (const kernelfixture::Tone& tone : m_tones)
                if (m_heardStart > 0.0 && t >= tone.start && t < tone.end - kBreath)
                    pitch = tone.pitch;
            if (pitch == 0.0) {
                m_phase = 0.0;
                continue;
            }
            m_phase += kTwoPi * 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0) / kRate;
            v = qint16(std::lround(9000 * std::sin(m_phase) + 3000 * std::sin(2 * m_phase)));
        }
        s_now += double(frames) / kRate;
        s_input->capture().feedBlock(block.data(), frames);
    }

private:
    std::vector<kernelfixture::Tone> m_tones;
    double m_inputBase;
    double m_heardStart = 0.0;
    qint64 m_fed = 0;
    double m_phase = 0.0;
};

} // namespace

class TestRecordTiming : public QObject
{
    Q_OBJECT

public:
    TestRecordTiming() { audiotest::endAsTheProgram(); }

private slots:
    void initTestCase()
    {
        setElapsedSecondsSource(&fakeClock);
        CSoundManager::setWorkersFactory(&makeWorkers);
        m_kernel = std::make_unique<CKernel>();
        QVERIFY(m_kernel->init());
        QVERIFY(s_input && s_pitch);
    }
    void cleanupTestCase()
    {
        m_kernel.reset();
        setElapsedSecondsSource(nullptr);
    }

    void framesLieOnTheirSound_data()
    {
        QTest::addColumn<bool>("score");
        QTest::addColumn<double>("cursor");
        QTest::addColumn<int>("lateEvery"); // the loop misses 3 blocks after every n-th

        QTest::newRow("free practice") << false << 1.003 << 0;
        QTest::newRow("free practice, late loop") << false << 2.0071 << 5;
        QTest::newRow("with accompaniment") << true << 0.5 << 0;
        QTest::newRow("with accompaniment, late loop") << true << 0.2337 << 7;
    }
    void framesLieOnTheirSound()
    {
        QFETCH(bool, score);
        QFETCH(double, cursor);
        QFETCH(int, lateEvery);

        s_step = 0.0;
        m_kernel->newDoc();
        if (score) {
            kernelfixture::setScore(*m_kernel, 8.0, {{1.0, 2.0, 60}});
            m_kernel->getSoundManager()->syncDocSett();
        }
        CSoundConfig& cfg = *m_kernel->getSoundConfig();
        cfg.nMidiOutLatency = 150;
        cfg.nWaveInLatency = 80;
        m_kernel->setPlayCursorPos(cursor);

        Singer singer;
        singer.feed(3001); // the input has run a while: it has a time base
        QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
        CSoundManager& mgr = *m_kernel->getSoundManager();
        for (int block = 0; block < 3.5 * kRate / 301; ++block) {
            singer.feed(301);
            if (lateEvery > 0 && block % lateEvery >= lateEvery - 3)
                continue;
            while (s_pitch->step() > 0)
                mgr.on_newPitchCaptureData();
        }
        const CRecording& take = *m_kernel->getSongDoc()->getCurrRec();
        const int last = mgr.getLastRecFrame();

        CPitchRecog recog;
        recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 21, 108);
        const int window = recog.getWaveSize();
        int checked = 0;
        int interpolated = 0;
        double worst = 0.0;
        for (int a = 0; a <= last; ++a) {
            const CPitchFrame& f = take.frames[size_t(a)];
            interpolated += f.interpolated ? 1 : 0;
            // Frames at the glide's turn, or with samples before the recording, prove nothing.
            const double centre = (a + 0.5) * kRate / CSongDoc::framesPerSec;
            const int start = int(std::lround(centre - window * 0.5));
            if (f.interpolated || !f.toneAboveThr || start < kRate * cursor
                || centre > kRate * (cursor + 2.5))
                continue;
            double level = 0.0, tone = 0.0, pitch = 0.0;
            recog.analyze(take.samples, start, level, tone, pitch, 0);
            const double ms = std::fabs(take.getRawPitch(a) - pitch) / Singer::kSlope * 1000.0;
            worst = std::max(worst, ms);
            QVERIFY2(ms <= 1.0,
                     qPrintable(QStringLiteral("frame %1: %2 ms off, live %3, offline %4")
                                    .arg(a)
                                    .arg(ms)
                                    .arg(take.getRawPitch(a))
                                    .arg(pitch)));
            ++checked;
        }
        QVERIFY2(checked > 120, qPrintable(QString::number(checked)));
        QCOMPARE(interpolated, 0); // a late loop catches up, each frame on its own window
        qDebug("%d frames checked, worst %.3f ms", checked, worst);

        s_step = 0.05; // the accompanied recording drains until its time is up
        QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
        s_step = 0.0;
    }

    // The template's start goes out late when the player is held up (a busy computer), and
    // the player says so once it has started it; the singer comes in on what is heard. An
    // input just opened gives its first block a moment after Record, and the template
    // starts only then. The take puts the voice on the target tones however late the
    // template started. An input whose clock runs faster than the process clock has, after
    // a while, taken its sample 0 before the process clock's zero: its time base lies below
    // 0 and counts as any other.
    void voiceOnTheHeardStartLandsOnTheTones_data()
    {
        QTest::addColumn<double>("late");      // s from the recording's start to the
                                               // template's start going out
        QTest::addColumn<double>("inputLate"); // s from Record to the input's first block
        QTest::addColumn<double>("inputBase"); // the input's time base (0: the clock's now)
        QTest::newRow("on time") << 0.0 << 0.0 << 0.0;
        QTest::newRow("a second late") << 1.0 << 0.0 << 0.0;
        QTest::newRow("1.57 s late") << 1.57 << 0.0 << 0.0;
        QTest::newRow("input delivers 1.2 s after Record") << 0.0 << 1.2 << 0.0;
        QTest::newRow("input late, then the player late") << 0.8 << 1.2 << 0.0;
        QTest::newRow("time base before the clock's zero") << 0.0 << 0.0 << -0.045;
        QTest::newRow("time base before the clock's zero, player late") << 0.6 << 0.0 << -0.3;
    }
    void voiceOnTheHeardStartLandsOnTheTones()
    {
        QFETCH(double, late);
        QFETCH(double, inputLate);
        QFETCH(double, inputBase);
        constexpr double kOutLatency = 0.15;
        s_step = 0.0;
        m_kernel->newDoc();
        // A second of count-in, then three tones.
        const std::vector<kernelfixture::Tone> tones = {
            {1.0, 1.5, 60}, {1.5, 2.0, 64}, {2.0, 2.6, 67}};
        kernelfixture::setScore(*m_kernel, 4.0, tones);
        CSoundManager& mgr = *m_kernel->getSoundManager();
        mgr.syncDocSett();
        CSoundConfig& cfg = *m_kernel->getSoundConfig();
        cfg.nMidiOutLatency = int(kOutLatency * 1000);
        cfg.nWaveInLatency = int(FollowingVoice::kInputLatency * 1000);
        m_kernel->setPlayCursorPos(0.0);

        std::unique_ptr<FollowingVoice> voice;
        if (inputLate > 0.0) {
            QString err; // the input opened again, as after the sound set-up: no block yet
            QVERIFY2(mgr.openDevices(err), qPrintable(err));
        } else {
            // The input has run 2 s by the process clock, which now reads inputBase + 2 s:
            // its sample 0 was taken at inputBase.
            if (inputBase != 0.0)
                s_now = inputBase;
            voice = std::make_unique<FollowingVoice>(tones, s_now);
            voice->feed(inputBase != 0.0 ? 2 * kRate : 3001); // the input has run a while
        }
        fakesound::state().midiStartLate = late > 0.0;
        QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
        QCOMPARE(mgr.isAwaitingInput(), inputLate > 0.0);
        if (inputLate > 0.0) {
            s_now += inputLate;
            voice = std::make_unique<FollowingVoice>(tones, s_now);
            voice->feed(301);
            mgr.on_newWaveInData(0.1, 0.0); // the first block's level report
            QVERIFY(!mgr.isAwaitingInput());
        }
        const double started = s_now + late; // the clock stands still: now is the start
        bool reported = late == 0.0;
        while (s_now < started + kOutLatency + 3.0) {
            voice->feed(301);
            if (!reported && s_now >= started) {
                mgr.on_playStartMidi(started);
                reported = true;
            }
            if (reported) {
                voice->hear(started + kOutLatency);
                while (s_pitch->step() > 0)
                    mgr.on_newPitchCaptureData();
            }
        }
        fakesound::state().midiStartLate = false;
        QCOMPARE(mgr.getPlayParams().startClock, started);

        // Each tone's frames away from its edges hold its pitch; the count-in is silent.
        const CRecording& take = *m_kernel->getSongDoc()->getCurrRec();
        for (const kernelfixture::Tone& tone : tones) {
            int onPitch = 0, inside = 0;
            for (int a = m_kernel->timeToPitchInd(tone.start + 0.05);
                 a < m_kernel->timeToPitchInd(tone.end - FollowingVoice::kBreath - 0.05); ++a) {
                ++inside;
                const CPitchFrame& f = take.frames[size_t(a)];
                if (f.toneAboveThr && std::fabs(take.getRawPitch(a) - tone.pitch) < 0.3)
                    ++onPitch;
            }
            QVERIFY2(inside > 20 && onPitch == inside,
                     qPrintable(QStringLiteral("tone at %1 s: %2 of %3 frames on its pitch")
                                    .arg(tone.start)
                                    .arg(onPitch)
                                    .arg(inside)));
        }
        for (int a = 0; a < m_kernel->timeToPitchInd(0.95); ++a)
            QVERIFY2(!take.frames[size_t(a)].toneAboveThr, qPrintable(QString::number(a)));

        s_step = 0.05; // the accompanied recording drains until its time is up
        QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
        s_step = 0.0;
    }

private:
    std::unique_ptr<CKernel> m_kernel;
};

KERNEL_TEST_MAIN(TestRecordTiming, {})

#include "tst_recordtiming.moc"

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
    void startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett, QThread::Priority,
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

} // namespace

class TestRecordTiming : public QObject
{
    Q_OBJECT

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

private:
    std::unique_ptr<CKernel> m_kernel;
};

KERNEL_TEST_MAIN(TestRecordTiming, {})

#include "tst_recordtiming.moc"

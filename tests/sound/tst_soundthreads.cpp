// The sound manager on its real input and analysis threads, fed with samples instead of a
// device: a sung phrase goes through the input's ring and the live pitch analysis into the
// current take, where its frames and samples land on the input's clock, and stopping keeps
// everything that came in.
#include "foundation/clock.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"

#include "support/audiotest.h"
#include "support/fakesoundworkers.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

struct Note
{
    double start; // s from the first fed sample
    double end;
    double pitch;
};

// A voice-like phrase: harmonic tones with a slight vibrato, silence between them.
std::vector<qint16> makePhrase(const std::vector<Note>& notes, double secs)
{
    std::vector<qint16> out(size_t(secs * kRate), 0);
    for (const Note& n : notes) {
        const double f0 = 440.0 * std::pow(2.0, (n.pitch - 69.0) / 12.0);
        double phase = 0.0;
        for (int i = int(n.start * kRate); i < int(n.end * kRate) && i < int(out.size()); ++i) {
            const double t = double(i) / kRate;
            phase += kTwoPi * f0 * (1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t)) / kRate;
            double v = 0.0;
            for (int h = 1; h <= 5; ++h)
                v += 0.5 / h * std::sin(h * phase);
            const double fade = std::min({1.0, (t - n.start) / 0.01, (n.end - t) / 0.01});
            out[size_t(i)] = qint16(std::lround(v * fade * 0.5 * 32767));
        }
    }
    return out;
}

// The fed input's clock, which the program reads as its process clock: it runs with the
// system's, but stands still while the test holds the input back for the analysis. A device
// delivers on meanwhile; the program would take the input for one that stopped delivering
// when a busy machine held the analysis back for longer than its stall limit.
class CFeedClock
{
public:
    static double seconds()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_heldAt >= 0.0 ? s_heldAt : running();
    }
    static void hold()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_heldAt = running();
    }
    static void release()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_stood += running() - s_heldAt;
        s_heldAt = -1.0;
    }

private:
    static double running()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double>(now).count() - s_stood;
    }
    static inline std::mutex s_mutex;
    static inline double s_heldAt = -1.0;
    static inline double s_stood = 0.0;
};

std::unique_ptr<CMidiPlayWorker> fakeMidi()
{
    return std::make_unique<fakesound::Midi>();
}

} // namespace

class TestSoundThreads : public QObject
{
    Q_OBJECT

public:
    TestSoundThreads() { audiotest::endAsTheProgram(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void phraseLandsInTheTake();

private:
    std::unique_ptr<CKernel> m_kernel;
};

void TestSoundThreads::initTestCase()
{
    CSoundThreads::setMidiWorkerFactory(&fakeMidi);
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    setElapsedSecondsSource(&CFeedClock::seconds);
    m_kernel = std::make_unique<CKernel>();
    m_kernel->init(); // the device may be missing: the feed stands in for it
    QVERIFY(m_kernel->getSoundManager());
}

void TestSoundThreads::cleanupTestCase()
{
    m_kernel.reset();
    setElapsedSecondsSource(nullptr);
    CSoundManager::setWorkersFactory(nullptr);
}

void TestSoundThreads::phraseLandsInTheTake()
{
    auto& threads = static_cast<CSoundThreads&>(m_kernel->getSoundManager()->getWorkers());
    CSoundCapture& capture = threads.captureInput()->capture();
    capture.startFeed(false, kRate, 0.05);

    const std::vector<Note> notes = {{1.0, 1.5, 60.0}, {1.7, 2.2, 64.0}, {2.4, 3.1, 67.0}};
    const std::vector<qint16> phrase = makePhrase(notes, 3.5);
    constexpr int kBlock = kRate / 50; // 20 ms
    // A first block gives the input its time base; recording starts at the play cursor.
    capture.feedBlock(phrase.data(), kBlock);
    m_kernel->setPlayCursorPos(10.0);
    QVERIFY2(m_kernel->setSoundState(CKernel::soundRec), qPrintable(m_kernel->getLastError()));

    // The input delivers a block every 20 ms of its clock, as a device would, but never
    // more than a block ahead of the analysis once that has begun: the live analysis takes
    // the newest window and fills the windows it skipped in by interpolation, so on a busy
    // machine that holds it back a while whole notes would be interpolated over. The input's
    // clock stands still while the test waits for the analysis.
    const CSoundManager& sm = *m_kernel->getSoundManager();
    for (size_t i = kBlock; i + kBlock <= phrase.size(); i += kBlock) {
        const int last = sm.getLastRecFrame();
        QThread::msleep(20);
        capture.feedBlock(phrase.data() + i, kBlock);
        QCoreApplication::processEvents();
        if (i < size_t(kRate / 5))
            continue; // the first window is not complete yet
        CFeedClock::hold();
        QDeadlineTimer guard(kHangGuardMs);
        while (sm.getLastRecFrame() == last && !guard.hasExpired()) {
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
        CFeedClock::release();
        QVERIFY2(sm.getLastRecFrame() != last, "the analysis does not go on");
        QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
    }
    // Take time = input time + sampleOffset / rate. The analysis catches up with the end
    // of the last note, then the recording stops.
    const auto lastNoteFrame = [&] {
        return int((notes.back().end + double(sm.getSampleOffset()) / kRate) * 100);
    };
    CFeedClock::hold();
    QDeadlineTimer guard(kHangGuardMs);
    while (sm.getLastRecFrame() < lastNoteFrame() && !guard.hasExpired()) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    CFeedClock::release();
    const int lastFrame = sm.getLastRecFrame();
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));

    // Every note sits at its pitch on the take's time line.
    const double shift = double(sm.getSampleOffset()) / kRate;
    // The first analysed frame lands on the play cursor, a little after the first sample.
    QVERIFY2(shift > 9.2 && shift <= 10.0, qPrintable(QString::number(shift)));
    const CRecording& take = *m_kernel->getSongDoc()->getCurrRec();
    for (const Note& n : notes) {
        const int mid = int(((n.start + n.end) / 2 + shift) * 100);
        QVERIFY2(take.frames[size_t(mid)].voiced, qPrintable(QString::number(n.pitch)));
        QVERIFY2(std::fabs(take.frames[size_t(mid)].smoothPitch - n.pitch) < 0.3,
                 qPrintable(QString::number(take.frames[size_t(mid)].smoothPitch)));
        // The onset lies between the frames 3 before and 3 after it. A busy machine makes
        // the analysis skip windows, which it fills in by interpolation: the check takes
        // the analysed frames nearest to those, within the note and the silence before it.
        const auto analysed = [&take](int from, int step) {
            for (int i = from, k = 0; k < 10; i += step, ++k)
                if (!take.frames[size_t(i)].interpolated)
                    return i;
            return -1;
        };
        const int onset = int((n.start + shift) * 100);
        const int before = analysed(onset - 3, -1);
        const int after = analysed(onset + 3, 1);
        QVERIFY2(before >= 0 && after >= 0, "no analysed frame near the onset");
        QVERIFY(std::fabs(take.getRawPitch(after) - n.pitch) < 0.5);
        QVERIFY(std::fabs(take.getRawPitch(before) - n.pitch) > 0.5
                || !take.frames[size_t(before)].toneAboveThr);
    }
    // The samples are those that were fed, at the same place; none are lost on stopping.
    const int lastSample = int((lastFrame + 0.5) / 100 * kRate) - 1;
    for (double t : {1.1, 2.0, 2.7}) {
        const int s = int((t + shift) * kRate);
        QVERIFY(s <= lastSample);
        QCOMPARE(take.samples[s], float(phrase[size_t(s - sm.getSampleOffset())] / 32767.0));
    }
    QVERIFY(lastFrame >= int((3.1 + shift) * 100));
    capture.stop();
}

KERNEL_TEST_MAIN(TestSoundThreads, {})

#include "tst_soundthreads.moc"

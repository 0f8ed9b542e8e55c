// The play reports of the MIDI player and of the take's resynthesis pool on their way to a GUI
// thread that is slower than they come (a busy machine, a slow computer): the receiver handles
// the newest position once per pass of its event loop, never a backlog, so the cursor keeps
// up with the sound and other events wait for no more than one report. The sound is what the
// players' own sample callbacks are asked for; no device or server is needed.
#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "foundation/pitchtools.h"
#include "kernel/CTempoMap.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "sound/CPoolDurSoundSynth.h"

#include "support/fakesoundoutput.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kWindowSecs = 0.05;

std::atomic<double> s_now{100.0};
double testClock()
{
    return s_now.load();
}

// How far the sound has come, as the player's sample callback sees it: the MIDI player's
// rhythm position, the pool's snapshot position in samples (the first of its two windows
// starts half a window before it).
struct Sound
{
    std::atomic<double> reached{-1.0};
    std::atomic<int> windows{0};
};

void midiSound(void* owner, int, int, double pos, CMidiSample*)
{
    auto* sound = static_cast<Sound*>(owner);
    if (pos > sound->reached.load())
        sound->reached = pos;
}

float waveSound(void* context, int operation, int, int index)
{
    auto* sound = static_cast<Sound*>(context);
    if (operation == 0 && sound->windows++ % 2 == 0)
        sound->reached = index + getFFTSize(kWindowSecs, kRate) / 2;
    return operation == 1 ? 0.1f : 0.0f;
}

// One of the two players for the tables: its reports in the sound's units.
struct Player
{
    explicit Player(bool midi) : out(kRate, 0.2)
    {
        if (midi) {
            this->midi = std::make_unique<CAsyncMidiSamplePlayer>();
            this->midi->setSampleCallback(&sound, midiSound);
            // No port: the thread plays into its channel mirror.
            this->midi->start();
        } else {
            wave = std::make_unique<CPoolDurSoundSynth>();
        }
    }
    // Plays secs from startClock on, or circles in 0..loopSecs when that is above 0; every
    // turn or pass reports. Whether the player's thread runs.
    bool play(double secs, double loopSecs, double startClock)
    {
        if (midi) {
            CMidiSample tone;
            tone.notes = {{60, 80, 1}};
            map.addSample(0.0, tone);
            map.addSample(tempo.getRhythmT(secs), CMidiSample());
            midi->startPlayAuto(0.0, 1.0, 0.0, loopSecs, &tempo, {0}, {&map}, startClock, 0.0, 0.0,
                                0, 0.0);
            return midi->isRunning();
        }
        end = int(secs * kRate) - 1;
        if (!wave->init(&out, out.addProducer(), kWindowSecs, 0.01, 100.0, 1, 0, 0, end, false,
                        true, false, nullptr, nullptr, waveSound, &sound, 1e-6))
            return false;
        wave->play(0, 1.0, 0, loopSecs > 0.0 ? int(loopSecs * kRate) : -1, startClock, 0.0, 0.0);
        return wave->isRunning();
    }
    // The end of the play in the sound's units.
    double endOfPlay() const { return midi ? map.getEndTime() : double(end); }
    double toSound(double reported) const { return midi ? tempo.getRhythmT(reported) : reported; }
    void connect(QObject* receiver, const std::function<void(double)>& onPos,
                 const std::function<void()>& onFinished)
    {
        if (midi) {
            QObject::connect(midi.get(), &CAsyncMidiSamplePlayer::si_playPos, receiver, onPos);
            QObject::connect(midi.get(), &CAsyncMidiSamplePlayer::si_finished, receiver,
                             onFinished);
        } else {
            QObject::connect(wave.get(), &CPoolDurSoundSynth::si_playPos, receiver,
                             [onPos](int pos) { onPos(pos); });
            QObject::connect(wave.get(), &CPoolDurSoundSynth::si_finished, receiver, onFinished);
        }
    }
    // Waits, without handling events, until the player has made the reports of the clock
    // as it is now: two more turns of the MIDI player, the pool's snapshots up to that count
    // (it takes one at each position the clock moved it to).
    bool waitForReports(int snapshots)
    {
        if (midi) {
            const int target = midi->getTurnCount() + 2;
            return CThreadKeeper::waitFor([&] { return midi->getTurnCount() >= target; }, 30.0, 2);
        }
        return CThreadKeeper::waitFor([&] { return wave->getSnapshotCount() >= snapshots; }, 30.0,
                                      2);
    }

    Sound sound;
    CTempoMap tempo;
    CMidiSampleMap map;
    CFakeSoundOutput out;
    int end = 0;
    std::unique_ptr<CAsyncMidiSamplePlayer> midi;
    std::unique_ptr<CPoolDurSoundSynth> wave;
};

} // namespace

class TestPlayReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { setElapsedSecondsSource(nullptr); }
    void slowReceiverKeepsUpWithTheSound_data();
    void slowReceiverKeepsUpWithTheSound();
    void lateReceiverGetsTheFurthestBeforeAWrap_data();
    void lateReceiverGetsTheFurthestBeforeAWrap();
    void playerDeletedWithReportsPending_data();
    void playerDeletedWithReportsPending();

private:
    void addPlayers();
};

void TestPlayReports::initTestCase()
{
    CMidiOut::setInternalSynthListed(false);
    CMidiOut::setSystemPortsListed(false);
}

void TestPlayReports::addPlayers()
{
    QTest::addColumn<bool>("midi");
    QTest::newRow("MIDI player") << true;
    QTest::newRow("resynthesis pool") << false;
}

void TestPlayReports::slowReceiverKeepsUpWithTheSound_data()
{
    addPlayers();
}

void TestPlayReports::slowReceiverKeepsUpWithTheSound()
{
    QFETCH(bool, midi);
    // 10 s of play, every report costs the receiver 30 ms, three times the MIDI player's
    // report interval and six times the pool's.
    constexpr double kPlaySecs = 10.0;
    constexpr unsigned long kCostMs = 30;
    Player player(midi);
    // Its posted events go with it when the test ends.
    QObject receiver;
    int handled = 0;     // positions handled
    int behind = 0;      // positions behind the sound of the pass before
    QString firstBehind; // the first of them
    double soundBefore = -1.0;
    double last = -1.0;
    int backwards = 0;
    int longestWait = 0; // positions handled between an event's post and its own handling
    int finished = 0;
    double lastAtFinish = -1.0;
    player.connect(
        &receiver,
        [&](double reported) {
            // The position is the newest the player had made: at least where the sound was
            // when the pass before began.
            const double sound = player.sound.reached;
            const double pos = player.toSound(reported);
            if (pos < soundBefore && behind++ == 0)
                firstBehind = QStringLiteral("report %1 (handled %2) came when %3 had sounded "
                                             "before the pass before, %4 before this one")
                                  .arg(pos)
                                  .arg(handled)
                                  .arg(soundBefore)
                                  .arg(sound);
            if (pos < last)
                ++backwards;
            soundBefore = sound;
            last = pos;
            ++handled;
            QThread::msleep(kCostMs);
            // Another event of the window, posted now, waits for the reports ahead of it.
            const int at = handled;
            QMetaObject::invokeMethod(
                &receiver, [&, at] { longestWait = std::max(longestWait, handled - at); },
                Qt::QueuedConnection);
        },
        [&] {
            ++finished;
            lastAtFinish = last;
        });
    QVERIFY(player.play(kPlaySecs, 0.0, elapsedSeconds()));
    // A backlog shows in the first passes: the reports then stop being judged.
    while (finished == 0 && behind == 0)
        QTest::qWait(10);
    QVERIFY2(behind == 0, qPrintable(firstBehind));
    QCoreApplication::processEvents(); // the events posted by the last reports
    const QString figures = QStringLiteral("%1 positions handled, the last %2 of %3; %4 handled "
                                           "between an event's post and its own handling")
                                .arg(handled)
                                .arg(last)
                                .arg(player.endOfPlay())
                                .arg(longestWait);
    QVERIFY2(longestWait <= 1, qPrintable(figures));
    QCOMPARE(backwards, 0);
    // The end comes once, after the position that reached it.
    QCOMPARE(finished, 1);
    QVERIFY2(lastAtFinish >= player.endOfPlay(), qPrintable(figures));
}

void TestPlayReports::lateReceiverGetsTheFurthestBeforeAWrap_data()
{
    addPlayers();
}

void TestPlayReports::lateReceiverGetsTheFurthestBeforeAWrap()
{
    QFETCH(bool, midi);
    // A receiver that handles nothing while the play circles in its loop of 1 s gets the
    // furthest position before the wrap and the newest after it: what happens at a position
    // (the course's stop after the first tone) is not skipped.
    setElapsedSecondsSource(testClock);
    s_now = 100.0;
    Player player(midi);
    QObject receiver;
    std::vector<double> positions;
    int finished = 0;
    player.connect(
        &receiver, [&](double reported) { positions.push_back(player.toSound(reported)); },
        [&] { ++finished; });
    QVERIFY(player.play(5.0, 1.0, s_now));
    int moves = 0;
    for (double t : {100.0, 100.3, 100.9, 101.2}) {
        s_now = t;
        QVERIFY2(player.waitForReports(++moves), "the player thread does not turn");
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QString shown;
    for (double pos : positions)
        shown += QString::number(pos) + ' ';
    const double unit = midi ? 1.0 : double(kRate);
    QVERIFY2(positions.size() == 2, qPrintable(shown));
    QVERIFY2(std::fabs(positions[0] - player.toSound(0.9 * unit)) < 1e-9, qPrintable(shown));
    QVERIFY2(std::fabs(positions[1] - player.toSound(0.2 * unit)) < 1e-9, qPrintable(shown));
    QCOMPARE(finished, 0);
}

void TestPlayReports::playerDeletedWithReportsPending_data()
{
    addPlayers();
}

void TestPlayReports::playerDeletedWithReportsPending()
{
    QFETCH(bool, midi);
    auto player = std::make_unique<Player>(midi);
    QObject receiver;
    int handled = 0;
    player->connect(
        &receiver, [&](double) { ++handled; }, [&] { ++handled; });
    QVERIFY(player->play(5.0, 0.0, elapsedSeconds()));
    // On the process clock the pool's position moves on at every snapshot.
    QVERIFY2(player->waitForReports(2), "the player thread does not turn");
    // The reports wait in the event queue; the player goes before they are handled.
    player.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(handled, 0);
}

QTEST_GUILESS_MAIN(TestPlayReports)

#include "tst_playreports.moc"

#include "foundation/clock.h"
#include "kernel/CTempoMap.h"
#include "midi/CAsyncMidiPlayerThread.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CMidiSamplePlayer.h"

#include "support/fatalcase.h"
#include "support/hangguard.h"
#include "tests/midi/jacksink.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

using Message = CJackSink::Message;
using Messages = std::vector<Message>;

namespace {

// The program clock of the player tests: moved by the test.
std::atomic<double> s_now{100.0};
double testClock()
{
    return s_now.load();
}

CMidiSample withNotes(std::vector<CMidiSampleNote> notes)
{
    CMidiSample s;
    s.notes = std::move(notes);
    return s;
}

// The messages of sendSample for one channel in the default state.
Messages defaultChannel(int c)
{
    const quint8 cc = quint8(0xB0 + c);
    return {{cc, 120, 0},         {cc, 7, 80},
            {cc, 11, 127},        {cc, 10, 64},
            {cc, 101, 0},         {cc, 100, 1},
            {cc, 6, 64},          {cc, 101, 0},
            {cc, 100, 2},         {cc, 6, 64},
            {cc, 101, 0},         {cc, 100, 0},
            {cc, 6, 2},           {quint8(0xE0 + c), 0, 64},
            {quint8(0xC0 + c), 0}};
}

// What a port gets when the player thread opens it: the open burst, then every channel's
// mirrored state.
size_t startMessageCount()
{
    return 32 + 16 * defaultChannel(0).size();
}

bool hasNoteOn(const Messages& messages)
{
    for (const Message& m : messages)
        if ((m[0] >> 4) == 9 && m.size() == 3 && m[2] > 0)
            return true;
    return false;
}

// Collects the player's reports in the test thread.
class Reports : public QObject
{
public:
    explicit Reports(CAsyncMidiSamplePlayer& player)
    {
        connect(
            &player, &CAsyncMidiSamplePlayer::si_playPos, this,
            [this](double p) { positions.push_back(p); }, Qt::QueuedConnection);
        connect(
            &player, &CAsyncMidiSamplePlayer::si_finished, this, [this] { ++finished; },
            Qt::QueuedConnection);
    }
    std::vector<double> positions;
    int finished = 0;
};

// Waits until the thread has done n more turns, and lets the reports of those turns arrive.
void waitTurns(const CAsyncMidiSamplePlayer& player, int n = 2)
{
    const int target = player.getTurnCount() + n;
    QElapsedTimer timer;
    timer.start();
    while (player.getTurnCount() < target && timer.elapsed() < kHangGuardMs)
        QTest::qWait(2);
    QVERIFY2(player.getTurnCount() >= target, "the player thread does not turn");
    // A report crosses two queues: from the thread to its object, whose signals the player
    // passes on, and on to the receivers here. Each round delivers what was posted before it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct CallbackLog
{
    std::vector<std::pair<int, double>> kindsAndPos;
};

void louderCallback(void* owner, int, int kind, double pos, CMidiSample* sample)
{
    static_cast<CallbackLog*>(owner)->kindsAndPos.push_back({kind, pos});
    sample->volume = 33;
}

FatalCases fatalCases()
{
    return {
        {"channel", [] { CMidiSamplePlayer().setCurrSample(16, CMidiSample()); }},
        {"tempoFactor",
         [] {
             CAsyncMidiSamplePlayer p;
             CTempoMap t;
             CMidiSampleMap m;
             p.startPlayAuto(0, 0.0, 0, 0, &t, {0}, {&m}, 0, 0, 0, 0, 0.1);
         }},
        {"sizes",
         [] {
             CAsyncMidiSamplePlayer p;
             CTempoMap t;
             CMidiSampleMap m;
             p.startPlayAuto(0, 1.0, 0, 0, &t, {0, 1}, {&m}, 0, 0, 0, 0, 0.1);
         }},
        {"empty",
         [] {
             CAsyncMidiSamplePlayer p;
             CTempoMap t;
             p.startPlayAuto(0, 1.0, 0, 0, &t, {}, {}, 0, 0, 0, 0, 0.1);
         }},
    };
}

} // namespace

class TestMidiPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void differences();
    void wholeState();
    void queuedStates();
    void noDeviceThenReopen();
    void autoPlay();
    void autoPlayPositions_data();
    void autoPlayPositions();
    void restartDropsPendingReports();
    void lateStartPlaysItsBeginning_data();
    void lateStartPlaysItsBeginning();
    void stopLeavesNothingSounding();
    void preconditions();

private:
    CJackSink* m_sink = nullptr;
    QString m_port;
};

void TestMidiPlayer::initTestCase()
{
    m_sink = new CJackSink("player");
    m_port = m_sink->portName();
    QVERIFY2(!m_port.isEmpty(),
             qPrintable("JACK test server not reachable (JACK_DEFAULT_SERVER="
                        + qEnvironmentVariable("JACK_DEFAULT_SERVER") + ") " + m_sink->error()));
    setElapsedSecondsSource(&testClock);
}

void TestMidiPlayer::cleanupTestCase()
{
    setElapsedSecondsSource(nullptr);
    delete m_sink;
}

void TestMidiPlayer::init()
{
    CMidiOut::setInternalSynthListed(true);
    CMidiOut::setSystemPortsListed(true);
    CMidiOut::setInternalSynthSound(false);
    s_now = 100.0;
    m_sink->takeUntilMarker();
}

void TestMidiPlayer::cleanup()
{
    m_sink->takeUntilMarker();
}

void TestMidiPlayer::differences()
{
    CMidiOut out;
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    QCOMPARE(m_sink->take(32).size(), size_t(32));
    CMidiSamplePlayer player;
    player.setOutput(&out);

    struct Step
    {
        const char* what;
        CMidiSample state;
        Messages sent;
    };
    CMidiSample s1 = withNotes({{60, 80, 1}});
    s1.volume = 100;
    CMidiSample s2 = s1;
    s2.notes[0].onsetId = 2;
    CMidiSample s3 = withNotes({{64, 70, 3}, {60, 80, 2}});
    s3.program = 5;
    s3.pan = 10;
    s3.volume = 100;
    CMidiSample s4 = s3;
    s4.tuning = std::numeric_limits<float>::quiet_NaN();
    CMidiSample s5 = withNotes({{64, 90, 3}, {67, 60, 4}});
    s5.program = 5;
    s5.volume = 1;
    s5.expression = 2;
    s5.pan = 3;
    s5.tuning = 0.25f;
    s5.bendRange = 12;
    s5.pitchBend = 0;
    const Messages nanTuning = {{0xB3, 101, 0}, {0xB3, 100, 1}, {0xB3, 6, 64},
                                {0xB3, 101, 0}, {0xB3, 100, 2}, {0xB3, 6, 64}};
    Messages s4sent = nanTuning;
    Messages s5sent = {{0x83, 60, 0},  {0x83, 64, 0},  {0xB3, 7, 1},   {0xB3, 11, 2},
                       {0xB3, 10, 3},  {0xB3, 101, 0}, {0xB3, 100, 1}, {0xB3, 6, 80},
                       {0xB3, 101, 0}, {0xB3, 100, 2}, {0xB3, 6, 64},  {0xB3, 101, 0},
                       {0xB3, 100, 0}, {0xB3, 6, 12},  {0xE3, 0, 0},   {0x93, 64, 90},
                       {0x93, 67, 60}};
    const std::vector<Step> steps = {
        {"first state", s1, {{0x83, 60, 0}, {0xB3, 7, 100}, {0x93, 60, 80}}},
        {"same state", s1, {}},
        {"new onset", s2, {{0x83, 60, 0}, {0x93, 60, 80}}},
        // The old program's notes end first; every note is struck after the change.
        {"program change",
         s3,
         {{0x83, 60, 0}, {0xB3, 10, 10}, {0xC3, 5}, {0x93, 60, 80}, {0x93, 64, 70}}},
        {"NaN tuning", s4, s4sent},
        {"NaN tuning again", s4, s4sent},
        {"everything", s5, s5sent},
    };
    // The first step releases a key that the mirror does not hold: start from a mirror
    // with note 60 (id 0) so the onset change shows.
    player.setOutput(nullptr);
    player.setCurrSample(3, withNotes({{60, 80, 0}}));
    player.setOutput(&out);
    for (const Step& step : steps) {
        player.setCurrSample(3, step.state);
        out.sendNote(15, 0, 0); // marker
        Messages expected = step.sent;
        expected.push_back({0x8F, 0, 0});
        QVERIFY2(CJackSink::show(m_sink->take(expected.size())) == CJackSink::show(expected),
                 step.what);
        QVERIFY(player.getCurrSample(3) == step.state || step.state.tuning != step.state.tuning);
    }
}

void TestMidiPlayer::wholeState()
{
    CMidiOut out;
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    QCOMPARE(m_sink->take(32).size(), size_t(32));
    CMidiSamplePlayer player;
    CMidiSample s = withNotes({{62, 50, 7}, {50, 40, 8}});
    s.program = 3;
    player.setCurrSample(2, s); // no output: the mirror only
    QVERIFY(player.getCurrSample(2) == s);
    player.setOutput(&out);
    player.sendSample(2);
    Messages expected = defaultChannel(2);
    expected[14] = {0xC2, 3};
    expected.push_back({0x92, 62, 50});
    expected.push_back({0x92, 50, 40});
    QCOMPARE(CJackSink::show(m_sink->take(expected.size())), CJackSink::show(expected));
    player.sendSample(-1);
    QCOMPARE(m_sink->take(16 * 15 + 2).size(), size_t(16 * 15 + 2));
    QVERIFY(player.getCurrSample(2) == s);
}

void TestMidiPlayer::queuedStates()
{
    CAsyncMidiSamplePlayer player;
    player.queueSample(0, withNotes({{70, 80, 1}}), 0.0, 0, -1.0); // not running: nothing
    player.setDeviceName(m_port);
    CallbackLog log;
    player.setSampleCallback(&log, &louderCallback);
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));
    const Messages start = m_sink->take(startMessageCount());
    QCOMPARE(start.size(), startMessageCount());
    QVERIFY(!hasNoteOn(start));

    // A state due in the past plays at the next turn; the callback sees it first.
    player.queueSample(0, withNotes({{60, 80, 1}}), 50.0, 4, 1.5);
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(2)),
             CJackSink::show(Messages{{0xB0, 7, 33}, {0x90, 60, 80}}));
    QCOMPARE(log.kindsAndPos, (std::vector<std::pair<int, double>>{{4, 1.5}}));

    // One not yet due holds back those behind it.
    waitTurns(player);
    const qint64 sent = player.getSentBytes();
    player.queueSample(1, withNotes({{62, 80, 1}}), 105.0, 0, -1.0);
    player.queueReset(0, 0.0, 0, -1.0);
    waitTurns(player, 3);
    QCOMPARE(player.getSentBytes(), sent);
    s_now = 105.0;
    waitTurns(player);
    // The reset state comes through the callback too (volume 33 again, so no change).
    QCOMPARE(CJackSink::show(m_sink->take(3)),
             CJackSink::show(Messages{{0xB1, 7, 33}, {0x91, 62, 80}, {0x80, 60, 0}}));
    player.stop();
    QVERIFY(!player.isRunning());
}

void TestMidiPlayer::noDeviceThenReopen()
{
    CMidiOut::setInternalSynthListed(false);
    CMidiOut::setSystemPortsListed(false);
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(!player.start());
    QCOMPARE(player.getOpenError(),
             QString("Fehler beim Öffnen von Midi-Ausgabegerät: Kein einziges Gerät vorhanden."));
    QVERIFY(player.isRunning());

    // Dropped while there is no port: a note struck and released again.
    player.queueSample(5, withNotes({{60, 80, 1}}), 0.0, 0, -1.0);
    player.queueSample(5, withNotes({{64, 80, 2}}), 0.0, 0, -1.0);
    player.queueReset(6, 0.0, 0, -1.0);
    waitTurns(player);
    CMidiOut::setInternalSynthListed(true);
    CMidiOut::setSystemPortsListed(true);
    player.queueReset(6, 0.0, 0, -1.0);
    waitTurns(player, 3);
    QCOMPARE(player.getSentBytes(), qint64(0));

    // 5 s after the failed open, the next due state reopens the port, which gets the
    // current state: note 64 sounds, note 60 (released meanwhile) is not struck again.
    s_now = 106.0;
    player.queueReset(7, 0.0, 0, -1.0);
    waitTurns(player);
    const Messages got = m_sink->take(startMessageCount() + 1);
    QCOMPARE(got.size(), startMessageCount() + 1);
    int noteOns = 0;
    for (const Message& m : got)
        if ((m[0] >> 4) == 9) {
            ++noteOns;
            QCOMPARE(CJackSink::show({m}), CJackSink::show({{0x95, 64, 80}}));
        }
    QCOMPARE(noteOns, 1);
}

void TestMidiPlayer::autoPlay()
{
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(player.start());
    QCOMPARE(m_sink->take(startMessageCount()).size(), startMessageCount());
    Reports reports(player);

    // Two voices at 2 s per whole note: 60 on 0..0.5, 67 on 0.25..0.75.
    CTempoMap tempo;
    CMidiSampleMap a, b;
    a.addSample(0.0, withNotes({{60, 80, 1}}));
    a.addSample(0.5, CMidiSample());
    b.addSample(0.25, withNotes({{67, 70, 1}}));
    b.addSample(0.75, CMidiSample());
    player.startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0, 1}, {&a, &b}, 100.0, 0.0, 0.0, 3, 0.0);
    QCOMPARE(player.getAutoState(), CAsyncMidiSamplePlayer::autoPlaying);
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x90, 60, 80}}));
    QCOMPARE(reports.positions.back(), 0.0);

    s_now = 100.6; // 0.3 whole notes
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x91, 67, 70}}));
    QCOMPARE(reports.positions.back(), 0.6);
    s_now = 101.2; // 0.6
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x80, 60, 0}}));
    QCOMPARE(reports.finished, 0);
    s_now = 101.6; // 0.8: both voices have ended
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x81, 67, 0}}));
    QCOMPARE(player.getAutoState(), CAsyncMidiSamplePlayer::autoEnded);
    waitTurns(player);
    const qint64 sent = player.getSentBytes();
    s_now = 102.0;
    waitTurns(player, 3);
    // Finished once; positions go on; states that did not change send nothing.
    QCOMPARE(reports.finished, 1);
    QCOMPARE(reports.positions.back(), 2.0);
    QCOMPARE(player.getSentBytes(), sent);

    // Stopping resets the voices' channels.
    player.startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0, 1}, {&a, &b}, 102.0, 0.0, 0.0, 3, 0.0);
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x90, 60, 80}}));
    player.stopPlayAuto();
    QCOMPARE(player.getAutoState(), CAsyncMidiSamplePlayer::autoIdle);
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x80, 60, 0}}));
    const size_t before = reports.positions.size();
    waitTurns(player, 3);
    QCOMPARE(reports.positions.size(), before);
}

void TestMidiPlayer::autoPlayPositions_data()
{
    QTest::addColumn<double>("startPos");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("loopStart");
    QTest::addColumn<double>("loopEnd");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("pos");
    QTest::newRow("folded into the loop") << 2.0 << 1.0 << 4.0 << 8.0 << 0.0 << 6.0;
    QTest::newRow("loop after 3 s") << 2.0 << 1.0 << 4.0 << 8.0 << 3.0 << 5.0;
    QTest::newRow("half tempo") << 1.0 << 0.5 << 0.0 << 0.0 << 2.0 << 2.0;
    QTest::newRow("no loop when end below start") << 1.0 << 1.0 << 4.0 << 3.0 << 5.0 << 6.0;
    QTest::newRow("negative loop start counts as 0") << 0.0 << 1.0 << -2.0 << 4.0 << 5.0 << 1.0;
    QTest::newRow("before the start clock") << 3.0 << 1.0 << 0.0 << 0.0 << -2.0 << 3.0;
}

void TestMidiPlayer::autoPlayPositions()
{
    QFETCH(double, startPos);
    QFETCH(double, factor);
    QFETCH(double, loopStart);
    QFETCH(double, loopEnd);
    QFETCH(double, elapsed);
    QFETCH(double, pos);
    // The maps outlive the player, which plays them until it ends.
    CTempoMap tempo;
    CMidiSampleMap map; // ends at 0: finished at once
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(player.start());
    Reports reports(player);
    player.startPlayAuto(startPos, factor, loopStart, loopEnd, &tempo, {0}, {&map}, 100.0, 0.0, 0.0,
                         0, 0.0);
    // The clock moves on once the auto-play has started: a first turn after a move would
    // be a late start, which begins at that turn.
    waitTurns(player, 1);
    s_now = 100.0 + elapsed;
    waitTurns(player, 3);
    QVERIFY(!reports.positions.empty());
    QCOMPARE(reports.positions.back(), pos);
    QCOMPARE(reports.finished, 1);
}

void TestMidiPlayer::restartDropsPendingReports()
{
    // Reports come 0.3 s late (the output's latency): a jump from 1 s to 30 s of the score
    // must not be followed by reports of the old place.
    CTempoMap tempo;
    CMidiSampleMap map;
    map.addSample(100.0, CMidiSample()); // long enough to play on
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(player.start());
    Reports reports(player);
    player.startPlayAuto(1.0, 1.0, 0.0, 0.0, &tempo, {0}, {&map}, 100.0, 0.0, 0.3, 0, 0.01);
    for (int step = 0; step < 40; ++step) {
        s_now = s_now + 0.01;
        waitTurns(player, 1);
    }
    QVERIFY(!reports.positions.empty());
    player.startPlayAuto(30.0, 1.0, 0.0, 0.0, &tempo, {0}, {&map}, s_now, 0.0, 0.3, 0, 0.01);
    // Reports that the turn under way at the jump sent may still belong to before it; from
    // the next turns on only the new place is reported.
    waitTurns(player, 2);
    reports.positions.clear();
    for (int step = 0; step < 40; ++step) {
        s_now = s_now + 0.01;
        waitTurns(player, 1);
    }
    QVERIFY(!reports.positions.empty());
    for (double p : reports.positions)
        QVERIFY2(p >= 30.0, qPrintable(QString::number(p)));
}

void TestMidiPlayer::lateStartPlaysItsBeginning_data()
{
    QTest::addColumn<double>("late"); // s between the clock given and the thread's first turn
    QTest::newRow("on time") << 0.0;
    QTest::newRow("within the turns' leeway") << 0.02;
    QTest::newRow("a second late") << 1.0;
    QTest::newRow("1.57 s late") << 1.57;
}

void TestMidiPlayer::lateStartPlaysItsBeginning()
{
    QFETCH(double, late);
    // A count-in click on 0..0.1 whole notes (0.2 s), then a tone: a player held up must
    // still strike the click first, and say when it started.
    CTempoMap tempo;
    CMidiSampleMap map;
    map.addSample(0.0, withNotes({{76, 90, 1}}));
    map.addSample(0.1, CMidiSample());
    map.addSample(0.5, withNotes({{60, 80, 2}}));
    map.addSample(100.0, CMidiSample());
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(player.start());
    QCOMPARE(m_sink->take(startMessageCount()).size(), startMessageCount());
    std::vector<double> started;
    connect(
        &player, &CAsyncMidiSamplePlayer::si_autoStarted, this,
        [&started](double clock) { started.push_back(clock); }, Qt::QueuedConnection);

    const double asked = s_now - late; // the start was asked for that long ago
    player.startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0}, {&map}, asked, 0.0, 0.0, 0, 0.0);
    waitTurns(player);
    const double expected = late > CAsyncMidiPlayerThread::kLateStartSecs ? s_now.load() : asked;
    QCOMPARE(player.getAutoStartClock(), expected);
    QCOMPARE(started, std::vector<double>{expected});
    QCOMPARE(CJackSink::show(m_sink->take(1)), CJackSink::show({{0x90, 76, 90}}));

    // From then on the voice follows the clock from that start.
    s_now = expected + 1.1; // 0.55 whole notes
    waitTurns(player);
    QCOMPARE(CJackSink::show(m_sink->take(2)), CJackSink::show({{0x80, 76, 0}, {0x90, 60, 80}}));
    player.stopPlayAuto();
    QCOMPARE(player.getAutoStartClock(), 0.0);
    waitTurns(player);
    QCOMPARE(started.size(), size_t(1));
}

void TestMidiPlayer::stopLeavesNothingSounding()
{
    CAsyncMidiSamplePlayer player;
    player.setDeviceName(m_port);
    QVERIFY(player.start());
    QCOMPARE(m_sink->take(startMessageCount()).size(), startMessageCount());
    player.queueSample(4, withNotes({{60, 80, 1}}), 100.0, 0, -1.0);
    player.queueSample(4, withNotes({{60, 80, 1}, {72, 80, 2}}), 100.0, 0, -1.0);
    player.queueSample(8, withNotes({{50, 80, 1}}), 200.0, 0, -1.0); // never due
    player.stop();
    // What was due plays, then the channel that sounded is silenced.
    QCOMPARE(CJackSink::show(m_sink->take(3)),
             CJackSink::show({{0x94, 60, 80}, {0x94, 72, 80}, {0xB4, 120, 0}}));
    QCOMPARE(CJackSink::show(m_sink->takeUntilMarker()), CJackSink::show(Messages()));
}

void TestMidiPlayer::preconditions()
{
    QVERIFY_FATAL("channel", "CMidiSamplePlayer::setCurrSample - Invalid channel");
    QVERIFY_FATAL("tempoFactor", "CAsyncMidiSamplePlayer::startPlayAuto - Invalid tempo factor");
    QVERIFY_FATAL("sizes", "CAsyncMidiSamplePlayer::startPlayAuto - Invalid vector sizes");
    QVERIFY_FATAL("empty", "CAsyncMidiSamplePlayer::startPlayAuto - Invalid vector sizes");
}

FATAL_CASE_TEST_MAIN(TestMidiPlayer, QCoreApplication, fatalCases())

#include "tst_midiplayer.moc"

#pragma once

#include "foundation/CPlayReports.h"
#include "midi/CMidiSample.h"

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <deque>
#include <vector>

class CMidiOut;
class CMidiSampleMap;
class CMidiSamplePlayer;
class CTempoMap;

// One queued channel state.
struct CMidiSampleCmd
{
    double time = 0.0; // program clock (elapsedSeconds) at which it falls due
    int channel = 0;   // 0..15
    int kind = 0;      // the caller's tag, handed to the sample callback
    double pos = -1.0; // rhythm position the state belongs to, -1 for none
    CMidiSample sample;
};

// A report of the player thread waiting for its due time.
struct CMidiPosEvent
{
    int type = 0;     // 0 position, 1 finished
    double due = 0.0; // program clock
    double pos = 0.0; // seconds of the score
};

// The auto-play of a set of voices, as startPlayAuto hands it over.
struct CMidiAutoPlay
{
    double startPos = 0.0;
    double tempoFactor = 1.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    double startClock = 0.0;
    double sampleLatency = 0.0;
    double posLatency = 0.0;
    int kind = 0;
    double posInterval = 0.0;
    CTempoMap* tempoMap = nullptr;
    std::vector<int> channels;
    std::vector<CMidiSampleMap*> maps;
};

// The thread behind CAsyncMidiSamplePlayer, made, started and given up by it alone: owns the
// output port and the channel mirror, applies queued channel states when they fall due and
// plays a set of voices on its own (auto-play), reporting the position back. Every 10 ms it
// looks at the clock (elapsedSeconds). An auto-play whose first turn comes late (the thread
// was held up) starts at that turn with its start position, so that nothing of its beginning
// (a count-in) is skipped; either way it reports the clock at which it started.
//
// The reports reach the object's own thread (the GUI thread) coalesced (CPlayReports): its
// signals are emitted there, once per pass of its event loop at most, with the newest
// position; those of an auto-play started anew or stopped, or of a thread cut off, are
// dropped.
//
// The recursive mutex guards the device name, the queue, the auto-play and the start and
// stop flags; the thread never holds it while it sends, calls back or emits. The callback is
// called under a lock of its own, so that an owner that cuts it off knows no call is under
// way any more.
class CAsyncMidiPlayerThread : public QThread
{
    Q_OBJECT

public:
    using SampleCallback = void (*)(void* owner, int channel, int kind, double pos,
                                    CMidiSample* sample);
    enum AutoState {
        autoIdle = 0,
        autoPlaying = 1,
        autoEnded = 2
    };

    CAsyncMidiPlayerThread();

    void setDeviceName(const QString& name);
    void setSampleCallback(void* owner, SampleCallback callback);
    // Empties the queue and starts the thread, which opens its port.
    void begin();
    // Whether the thread has tried to open its port, and whether that worked.
    bool hasStarted() const;
    bool isOpenOk() const;
    QString getOpenError() const;
    void setOpenError(const QString& text);
    // The thread applies what is due, closes the port and ends.
    void requestStop();
    // Cuts every tie to the owner: no callback call runs once this returns, none follows;
    // the queue and the auto-play are dropped.
    void cutOff();

    // Starts an auto-play; returns its number, which its start report carries.
    int startAuto(const CMidiAutoPlay& play);
    // Ends auto-play at once: its channels get their reset queued, its reports are dropped.
    void stopAuto();
    AutoState getAutoState() const;
    // The clock at which the current auto-play started (its start position went out), 0
    // before its first turn or without one.
    double getAutoStartClock() const;
    // The number of the current auto-play (counting every start and stop).
    int getAutoRun() const;
    void queueCmd(CMidiSampleCmd cmd);

    int getTurnCount() const { return m_turns.load(); }
    qint64 getSentBytes() const { return m_sentBytes.load(); }

    // How late the first turn of an auto-play may come before the auto-play starts at it
    // instead of at the clock it was given: a few turns.
    static constexpr double kLateStartSecs = 0.03;

signals:
    // In the object's thread, in this order for one hand-over: the start, the furthest
    // position before a loop's wrap (when the play wrapped since the last), the newest
    // position, the end.
    void si_playPos(double dTime);
    void si_finished();
    // Auto-play number run started at clock.
    void si_autoStarted(int run, double clock);

protected:
    void run() override;

private:
    // Emits what the thread reported, unless it belongs to no current auto-play.
    void handOver(const CPlayReport& report);
    bool isCurrentRun(int run) const;

    // Applies the queued states due at time t, in arrival order.
    void applyDue(double t, CMidiOut& out, CMidiSamplePlayer& player);

    QString m_deviceName;
    std::deque<CMidiSampleCmd> m_queue;
    AutoState m_autoState = autoIdle;
    CMidiAutoPlay m_auto;
    // Counts the starts and stops of auto-plays: reports of an earlier one are dropped.
    int m_autoRun = 0;
    // Whether and when the current auto-play started.
    bool m_autoStarted = false;
    double m_autoStartedAt = 0.0;
    bool m_started = false;
    bool m_openOk = false;
    QString m_openError;
    bool m_stopRequest = false;
    mutable QRecursiveMutex m_mutex;

    void* m_owner = nullptr;
    SampleCallback m_callback = nullptr;
    QRecursiveMutex m_callbackMutex;

    // Set once the owner has given the thread up (cutOff).
    std::atomic<bool> m_cutOff{false};
    CPlayReports m_playReports;
    std::atomic<int> m_turns{0};
    std::atomic<qint64> m_sentBytes{0};
};

#pragma once

#include "midi/CMidiSample.h"
#include "midi/CMidiSampleQueue.h"

#include <QMutex>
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

// A pending report of the player thread.
struct CMidiPosEvent
{
    int type = 0;     // 0 position, 1 finished
    double due = 0.0; // program clock
    double pos = 0.0; // seconds of the score
};

// The MIDI player thread: owns the output port and the channel mirror, applies queued
// channel states when they fall due and plays a set of voices on its own (auto-play),
// reporting the position back. Every 10 ms it looks at the clock (elapsedSeconds). It
// never holds its lock while it sends, calls back or emits.
class CAsyncMidiSamplePlayer : public QThread, public CMidiSampleQueue
{
    Q_OBJECT

public:
    // Called on the player thread, without the player's lock, for every state just before
    // it is applied; it may change the state.
    using SampleCallback = void (*)(void* owner, int channel, int kind, double pos,
                                    CMidiSample* sample);
    enum AutoState {
        autoIdle = 0,
        autoPlaying = 1,
        autoEnded = 2,
        autoStopRequest = 3
    };

    CAsyncMidiSamplePlayer();
    ~CAsyncMidiSamplePlayer() override;

    // The output port; a running thread moves to it at its next turn.
    void setDeviceName(const QString& name);
    void setSampleCallback(void* owner, SampleCallback callback);

    // (Re)starts the thread and waits until it has tried to open its port: false when
    // that failed (getOpenError tells why); the thread runs on and retries.
    bool start();
    // Ends the thread: due states are still applied, then the port closes silencing
    // what sounds.
    void stop();
    QString getOpenError() const;

    // Plays the maps on their channels from startPos (seconds of the score) at the
    // tempo factor, looping within loopStart..loopEnd when loopEnd lies above
    // max(loopStart, 0). The tempo map and the maps must stay alive and unchanged until
    // stopPlayAuto has returned.
    void startPlayAuto(double startPos, double tempoFactor, double loopStart, double loopEnd,
                       CTempoMap* tempoMap, const std::vector<int>& channels,
                       const std::vector<CMidiSampleMap*>& maps, double startClock,
                       double sampleLatency, double posLatency, int kind, double posInterval);
    // Ends auto-play; its channels are reset. Returns once the thread has done so.
    void stopPlayAuto();
    AutoState getAutoState() const;

    void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                     double pos) override;
    void queueReset(int channel, double time, int kind, double pos) override;

    // The loop turns done since the thread started (test seam: a test that moves the
    // clock waits for the turns that see it).
    int getTurnCount() const { return m_turns.load(); }
    // The MIDI bytes the thread has sent since it started (as of its last turn).
    qint64 getSentBytes() const { return m_sentBytes.load(); }

signals:
    // The auto-play position in seconds of the score.
    void si_playPos(double dTime);
    // Every voice of an auto-play has ended (once per auto-play).
    void si_finished();

protected:
    void run() override;

private:
    // Applies the queued states due at time t, in arrival order.
    void applyDue(double t, CMidiOut& out, CMidiSamplePlayer& player);

    QString m_deviceName;
    void* m_owner = nullptr;
    SampleCallback m_callback = nullptr;
    std::deque<CMidiSampleCmd> m_queue;
    AutoState m_autoState = autoIdle;
    double m_startPos = 0.0;
    double m_tempoFactor = 1.0;
    double m_loopStart = 0.0;
    double m_loopEnd = 0.0;
    double m_startClock = 0.0;
    double m_sampleLatency = 0.0;
    double m_posLatency = 0.0;
    int m_kind = 0;
    double m_posInterval = 0.0;
    CTempoMap* m_tempoMap = nullptr;
    std::vector<int> m_channels;
    std::vector<CMidiSampleMap*> m_maps;
    bool m_started = false;
    bool m_openOk = false;
    QString m_openError;
    bool m_stopRequest = false;
    mutable QRecursiveMutex m_mutex;
    std::atomic<int> m_turns{0};
    std::atomic<qint64> m_sentBytes{0};
};

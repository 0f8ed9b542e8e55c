#pragma once

#include "midi/CAsyncMidiPlayerThread.h"
#include "midi/CMidiSampleQueue.h"

#include <QObject>
#include <QString>

#include <vector>

class CMidiSampleMap;
class CTempoMap;

// The MIDI player thread: owns the output port and the channel mirror, applies queued
// channel states when they fall due and plays a set of voices on its own (auto-play),
// reporting the position back. Every 10 ms it looks at the clock (elapsedSeconds). It
// never holds its lock while it sends, calls back or emits.
//
// A port that stops answering never holds the caller: start gives up after
// getStartTimeout seconds, stop after CThreadKeeper::kStopSecs, each with a text in
// getOpenError; a thread that does not end is cut off from its owner and handed to
// CThreadKeeper, and a fresh one serves the next start.
class CAsyncMidiSamplePlayer : public QObject, public CMidiSampleQueue
{
    Q_OBJECT

public:
    // Called on the player thread, without the player's lock, for every state just before
    // it is applied; it may change the state.
    using SampleCallback = CAsyncMidiPlayerThread::SampleCallback;
    using AutoState = CAsyncMidiPlayerThread::AutoState;
    static constexpr AutoState autoIdle = CAsyncMidiPlayerThread::autoIdle;
    static constexpr AutoState autoPlaying = CAsyncMidiPlayerThread::autoPlaying;
    static constexpr AutoState autoEnded = CAsyncMidiPlayerThread::autoEnded;

    CAsyncMidiSamplePlayer();
    ~CAsyncMidiSamplePlayer() override;
    CAsyncMidiSamplePlayer(const CAsyncMidiSamplePlayer&) = delete;
    CAsyncMidiSamplePlayer& operator=(const CAsyncMidiSamplePlayer&) = delete;

    // The output port; a running thread moves to it at its next turn.
    void setDeviceName(const QString& name);
    void setSampleCallback(void* owner, SampleCallback callback);

    // (Re)starts the thread and waits until it has tried to open its port (at most
    // getStartTimeout seconds): false when that failed or took too long (getOpenError
    // tells why); a thread that failed to open runs on and retries.
    bool start();
    // Ends the thread: due states are still applied, then the port closes silencing
    // what sounds. Waits at most CThreadKeeper::kStopSecs.
    void stop();
    bool isRunning() const;
    QString getOpenError() const;

    // Plays the maps on their channels from startPos (seconds of the score) at the
    // tempo factor, looping within loopStart..loopEnd when loopEnd lies above
    // max(loopStart, 0). The tempo map and the maps must stay alive and unchanged until
    // stopPlayAuto has returned. Called again during auto-play it replaces the parameters,
    // and reports still pending from before are dropped. startPos goes out at startClock,
    // or at the thread's first turn with it when that comes later (getAutoStartClock).
    void startPlayAuto(double startPos, double tempoFactor, double loopStart, double loopEnd,
                       CTempoMap* tempoMap, const std::vector<int>& channels,
                       const std::vector<CMidiSampleMap*>& maps, double startClock,
                       double sampleLatency, double posLatency, int kind, double posInterval);
    // Ends auto-play at once, without waiting for the thread: its channels get their reset
    // queued and its pending reports are dropped.
    void stopPlayAuto();
    AutoState getAutoState() const;
    // The clock at which the last auto-play's start position went out: 0 until the thread
    // has started it; without a running thread the clock it was asked for, as nothing plays.
    double getAutoStartClock() const;

    void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                     double pos) override;
    void queueReset(int channel, double time, int kind, double pos) override;

    // The loop turns done since the thread started (test seam: a test that moves the
    // clock waits for the turns that see it).
    int getTurnCount() const;
    // The MIDI bytes the thread has sent since it started (as of its last turn).
    qint64 getSentBytes() const;

    // How long start waits for the thread to open its port.
    static double getStartTimeout();
    // Changes that limit (10 s by default).
    static void setStartTimeout(double seconds);

signals:
    // The reports of the current auto-play, in this object's thread. They are coalesced: a
    // receiver slower than the reports gets the newest position once per pass of the event
    // loop, never a backlog; when the play wrapped round its loop since the last position,
    // the furthest one before the wrap comes first. The start comes before the positions,
    // the end after them.
    // The auto-play position in seconds of the score.
    void si_playPos(double dTime);
    // Every voice of an auto-play has ended (once per auto-play).
    void si_finished();
    // The current auto-play started at clock (getAutoStartClock).
    void si_autoStarted(double clock);

private:
    // Cuts the current thread off, hands it to the keeper and takes a fresh one.
    void replaceThread();
    void makeThread();

    CAsyncMidiPlayerThread* m_thread = nullptr;
    QString m_deviceName;
    void* m_owner = nullptr;
    SampleCallback m_callback = nullptr;
    double m_autoRequestClock = 0.0;
};

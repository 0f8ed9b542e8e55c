#pragma once

#include "analysis/CFilterWindow.h"
#include "foundation/CPlayReports.h"

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <complex>
#include <deque>
#include <memory>
#include <vector>

class CDurSoundSynth;
class CFourierTransform;
class CSoundOutput;
class CSoundOutputPort;
class CSoundProducerPort;
class CWavePool;
class CWaveSpectrum;

// Plays a range of samples at any tempo without changing its pitch, or holds the sound of one
// position for as long as wanted. The thread follows a play position, cuts the samples around
// it into two overlapping windows one hop apart per channel, turns them into a spectrum
// snapshot and hands that to its worker CDurSoundSynth, which resynthesises continuous sound
// from the latest snapshot. Tempo is nothing but the speed at which the position moves.
//
// Two ways of driving it: clock mode (play) moves the position from a start sample with a
// tempo against the process clock, optionally looping, and reports where playback is
// (si_playPos) and when the end is passed (si_finished); request mode (queuePos) takes
// positions with the clock time at which each is due, for the sound that follows the mouse.
// Calls from the GUI thread only fill the locked request queue and the clock parameters. The
// reports reach the object's own thread (the GUI thread) coalesced (CPlayReports): its
// signals are emitted there with the newest position once per pass of the event loop at
// most, never a backlog; when the play wrapped round its loop since the last position, the
// furthest one before the wrap comes first, and the end comes after the last position. A new
// play, a request or a stop drops what the play before still had to report. With manual
// drive each pass hands its reports over at once.
// The thread and its worker run real-time where the system grants it, as compute threads
// (foundation/realtimeprio.h).
class CPoolDurSoundSynth : public QThread
{
    Q_OBJECT

public:
    // How the pool reads what it plays from its owner: operation 0 opens a batch of reads
    // (the owner locks what it must), 1 returns one sample of channel 0 or 1 in -1..1,
    // 2 closes the batch (the owner unlocks).
    using SampleCallback = float (*)(void* context, int operation, int channel, int sampleIndex);

    CPoolDurSoundSynth();
    ~CPoolDurSoundSynth() override;

    // Stops a running thread, checks and stores the set-up; starts nothing. The samples come
    // either from the pools of the used channels or from the callback. sampleStart..sampleEnd
    // (both included) may sound. A notification interval of 0 sends no position reports.
    // False with the reason in getLastError.
    bool init(CSoundProducerPort* output, int producerId, double windowDur, double windowOffset,
              double synthRate, int phaseMode, int phaseParam, int sampleStart, int sampleEnd,
              bool stereo, bool chan0Used, bool chan1Used, const CWavePool* pool0,
              const CWavePool* pool1, SampleCallback callback, void* context,
              double notifyInterval);
    // The same for an audio output thread, through its producer side.
    bool init(CSoundOutput* output, int producerId, double windowDur, double windowOffset,
              double synthRate, int phaseMode, int phaseParam, int sampleStart, int sampleEnd,
              bool stereo, bool chan0Used, bool chan1Used, const CWavePool* pool0,
              const CWavePool* pool1, SampleCallback callback, void* context,
              double notifyInterval);
    QString getLastError() const { return m_lastError; }

    // Clock mode: the position runs from startSample at tempo x real time from startClock on;
    // with loopStart < loopEnd it circles inside the loop (loopEnd -1: no loop). Sound is
    // requested audioDelay after the clock, reports are sent reportDelay after it. Called
    // again while playing it changes tempo, start or loop at once and drops the reports and
    // sound requests still pending from before.
    void play(int startSample, double tempo, int loopStart, int loopEnd, double startClock,
              double audioDelay, double reportDelay);
    // Request mode: the position sounds from dueTime (process clock) on; INT_MIN silences.
    // With reset a new snapshot is taken even when the position did not change.
    void queuePos(int pos, double dueTime, bool reset);
    // Ends the thread; the set-up stays and can be played again.
    void stop();
    void stopThread();
    void startThread();

    // Test seam: with manual drive play and queuePos start no thread; drivePass does one pass
    // of the thread (its set-up on the first call) and lets the worker fill the output.
    void setManualDrive(bool manual) { m_manualDrive = manual; }
    void drivePass();
    // Snapshots taken in the current run (safe to read while the thread runs).
    int getSnapshotCount() const { return m_snapshotCount; }
    // Position reports made in the current run, whether handed over yet or not (safe to
    // read while the thread runs).
    int getReportCount() const { return m_reportCount; }

signals:
    void si_playPos(int nInd);
    void si_finished();

protected:
    void run() override;

private:
    struct Request
    {
        double due;
        int pos; // -1: silence
        bool reset;
    };
    struct Report
    {
        double due;
        bool finished;
        int pos;
    };

    void setUpRun();
    void pass();
    // Emits what the thread reported, unless a new play, request or stop came since.
    void handOver(const CPlayReport& report);
    bool isCurrentRun(int run) const;
    void tearDownRun();
    void takeSnapshot(int pos);
    // One window of n samples from `first` on into m_read (the used channels mixed for mono);
    // false for samples outside the playable range. Returns how many were read.
    int readWindow(int chan, int first, std::vector<bool>& inRange);
    bool isReadable(int index) const;
    void handToWorker();

    bool m_initialised = false;
    QString m_lastError;
    CSoundProducerPort* m_output = nullptr;
    std::unique_ptr<CSoundOutputPort> m_outputPort; // when set up with a CSoundOutput
    int m_producerId = 0;
    double m_windowDur = 0.05;
    double m_windowOffset = 0.01;
    double m_synthRate = 100.0;
    int m_phaseMode = 1;
    int m_phaseParam = 0;
    int m_sampleStart = 0;
    int m_sampleEnd = 0;
    bool m_stereo = false;
    bool m_used[2] = {false, false};
    const CWavePool* m_pool[2] = {nullptr, nullptr};
    SampleCallback m_callback = nullptr;
    void* m_context = nullptr;
    double m_notifyInterval = 0.0;

    // Guarded by m_mutex.
    std::deque<Request> m_requests;
    int m_mode = 0; // 0 requests, 1 clock, 2 clock after the end
    int m_startSample = 0;
    double m_tempo = 1.0;
    int m_loopStart = 0;
    int m_loopEnd = -1;
    double m_startClock = 0.0;
    double m_audioDelay = 0.0;
    double m_reportDelay = 0.0;
    int m_lastReportedPos = -1;
    double m_lastReportTime = 0.0;
    std::vector<Report> m_reports;
    // Counts plays, requests and stops: reports of an earlier one are dropped.
    int m_run = 0;
    CPlayReports m_playReports;

    std::atomic<bool> m_stopRequest{false};
    bool m_manualDrive = false;
    bool m_runSetUp = false;
    mutable QRecursiveMutex m_mutex;

    // State of one run of the thread, touched by the pool thread only.
    int m_rate = 0;
    int m_fftSize = 0;
    int m_hop = 1;
    CFilterWindow m_window;
    std::unique_ptr<CFourierTransform> m_fft;
    std::unique_ptr<CWaveSpectrum> m_spectrum[2];
    std::unique_ptr<CDurSoundSynth> m_worker;
    bool m_workerTried = false;
    bool m_workerOk = false;
    int m_currentPos = -1;
    int m_lastSynthPos = 0;
    double m_lastSynthTime = 0.0;
    std::atomic<int> m_snapshotCount{0};
    std::atomic<int> m_reportCount{0};
    std::vector<Report> m_due; // the reports of one pass, handed over after it
    std::vector<float> m_read;
    std::vector<bool> m_inRange;
    std::vector<std::complex<double>> m_data;
};

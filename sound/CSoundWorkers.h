#pragma once

#include "analysis/CPitchRecog.h"
#include "midi/CMidiSampleQueue.h"

#include <QString>

#include <memory>
#include <vector>

class CMidiSample;
class CMidiSampleMap;
class CSoundManager;
class CTempoMap;
class CWavePool;

// The sound manager drives its threads through these interfaces: the program puts the
// real input, analysis, output and MIDI threads behind them, the tests put fakes that log
// what they are asked. Each method keeps the meaning of the thread operation it stands for.

// The audio input thread.
class CSoundInputWorker
{
public:
    virtual ~CSoundInputWorker() = default;
    // Opens the device (empty name: the default one) mono or stereo at the rate, with
    // blocks of blockSecs and a level report every levelSecs; false with getLastError.
    virtual bool start(const QString& device, bool stereo, int rate, double blockSecs,
                       double levelSecs) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual QString getLastError() const = 0;
    virtual void setGain(double gain) = 0;
    // The absolute sample number that counts as received now.
    virtual qint64 getSamplePos() = 0;
    // Copies count samples from the absolute sample *start into pool.
    virtual bool readSamples(int count, CWavePool* pool, qint64* start) = 0;
    // Whether a block has come since the start: only then is there a time base.
    virtual bool hasTimeBase() = 0;
    // The process-clock time at which sample 0 was taken, of any sign (an input whose
    // clock runs faster than the process clock moves it back, below 0 after a while);
    // 0 while there is none.
    virtual double getTimeBase() = 0;
};

// The pitch analysis thread over the input.
class CPitchWorker
{
public:
    virtual ~CPitchWorker() = default;
    // centreAt: an input sample position on which one frame's analysis point shall lie, or
    // negative for the newest window at the start.
    virtual void startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett,
                              double centreAt) = 0;
    virtual void stop() = 0;
    // Moves every queued frame into frames (cleared first), oldest first.
    virtual void takeFrames(std::vector<CPitchCaptureFrame>& frames) = 0;
};

// The take's playback: the audio output with one producer and the tempo-changing pool.
class CWavePlayWorker
{
public:
    // Reads the played samples: operation 0 before a batch (the owner locks), 1 one
    // sample, 2 after the batch (the owner unlocks).
    using SampleCallback = float (*)(void* context, int operation, int channel, int index);

    virtual ~CWavePlayWorker() = default;
    // Opens the output mono at 22050 Hz with a ring and a device buffer of these lengths;
    // false with the output's text in err.
    virtual bool openOutput(const QString& device, double ringSecs, double bufferSecs,
                            QString& err) = 0;
    // Adds a producer to the output and sets the pool up over the samples 0..sampleEnd
    // read through the callback; false with the pool's text in err.
    virtual bool initPool(double window, double offset, double rate, int phaseMode, int phaseParam,
                          int sampleEnd, SampleCallback callback, void* context,
                          double notifyInterval, QString& err) = 0;
    virtual void play(int startSample, double tempo, int loopStart, int loopEnd, double startClock,
                      double audioDelay, double reportDelay) = 0;
    virtual void queuePos(int sample, double due, bool reset) = 0;
    virtual void stopPool() = 0;
    virtual void stopOutput() = 0;
};

// The MIDI player thread with its output port; its queue is also where the dialogs'
// previews go.
class CMidiPlayWorker : public CMidiSampleQueue
{
public:
    // Called on the player thread for every channel state just before it is applied.
    using SampleCallback = void (*)(void* owner, int channel, int kind, double pos,
                                    CMidiSample* sample);

    ~CMidiPlayWorker() override = default;
    virtual void setSampleCallback(void* owner, SampleCallback callback) = 0;
    virtual void setDeviceName(const QString& name) = 0;
    // Opens the port; false with getOpenError.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual QString getOpenError() const = 0;
    virtual void startPlayAuto(double startPos, double tempo, double loopStart, double loopEnd,
                               const CTempoMap* tempoMap, const std::vector<int>& channels,
                               const std::vector<const CMidiSampleMap*>& maps, double startClock,
                               double sampleLatency, double posLatency, int kind,
                               double posInterval) = 0;
    virtual void stopPlayAuto() = 0;
    // The clock at which the last auto-play's start position went out: the startClock it was
    // given, or later when the player came late; 0 until the player knows. A player that
    // knows it later reports it through CSoundManager::on_playStartMidi.
    virtual double getAutoStartClock() const = 0;
};

// The threads of one sound manager. connect() hooks the threads' signals to the
// manager's slots (queued into the GUI thread); fakes leave it empty and call the slots.
struct CSoundWorkers
{
    virtual ~CSoundWorkers() = default;
    virtual void connect(CSoundManager* manager) { (void)manager; }

    std::unique_ptr<CSoundInputWorker> input;
    std::unique_ptr<CPitchWorker> pitch;
    std::unique_ptr<CWavePlayWorker> wave;
    std::unique_ptr<CMidiPlayWorker> midi;
};

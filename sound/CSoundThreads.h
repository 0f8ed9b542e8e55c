#pragma once

#include "midi/CAsyncMidiSamplePlayer.h"
#include "sound/CPitchCapture.h"
#include "sound/CPoolDurSoundSynth.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundOutput.h"
#include "sound/CSoundProducerPort.h"
#include "sound/CSoundWorkers.h"

#include <memory>

// The real sound threads behind the sound manager's interfaces: the audio input, the pitch
// analysis over it, the take's playback (audio output plus tempo-changing pool) and the
// MIDI player.

class CCaptureInputWorker : public CSoundInputWorker
{
public:
    bool start(const QString& device, bool stereo, int rate, double blockSecs,
               double levelSecs) override
    {
        return m_capture.start(device, stereo, rate, blockSecs, levelSecs);
    }
    void stop() override { m_capture.stop(); }
    bool isRunning() const override { return m_capture.isRunning(); }
    QString getLastError() const override { return m_capture.getLastError(); }
    void setGain(double gain) override { m_capture.setGain(gain); }
    qint64 getSamplePos() override { return m_capture.getSamplePos(); }
    bool readSamples(int count, CWavePool* pool, qint64* start) override
    {
        return m_capture.readSamples(count, pool, nullptr, start);
    }
    bool hasTimeBase() override { return m_capture.hasTimeBase(); }
    double getTimeBase() override { return m_capture.getTimeBase(); }

    CSoundCapture& capture() { return m_capture; }

private:
    CSoundCapture m_capture;
};

class CAnalysisPitchWorker : public CPitchWorker
{
public:
    void startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett,
                      double centreAt) override;
    void stop() override { m_pitch.stop(); }
    void takeFrames(std::vector<CPitchCaptureFrame>& frames) override
    {
        m_pitch.takeFrames(frames);
    }

    CPitchCapture& pitch() { return m_pitch; }

private:
    CPitchCapture m_pitch;
};

// The output as the pool's producers see it.
class COutputProducerPort : public CSoundProducerPort
{
public:
    explicit COutputProducerPort(CSoundOutput& output) : m_output(output) {}
    int getSampleRate() override { return m_output.getSampleRate(); }
    double getBufferDuration() override { return m_output.getBufferDuration(); }
    void setProducerActive(int id, bool active) override { m_output.setProducerActive(id, active); }
    qint64 getProducerWritePos(int id) override { return m_output.getProducerWritePos(id); }
    bool needsProducerData(int id) override { return m_output.needsProducerData(id); }
    void writeBufferData(int id, const std::vector<float>* chan0,
                         const std::vector<float>* chan1) override
    {
        m_output.writeBufferData(id, chan0, chan1);
    }

private:
    CSoundOutput& m_output;
};

class COutputWavePlayWorker : public CWavePlayWorker
{
public:
    COutputWavePlayWorker() : m_port(m_output) {}
    ~COutputWavePlayWorker() override;
    bool openOutput(const QString& device, double ringSecs, double bufferSecs,
                    QString& err) override;
    bool initPool(double window, double offset, double rate, int phaseMode, int phaseParam,
                  int sampleEnd, SampleCallback callback, void* context, double notifyInterval,
                  QString& err) override;
    void play(int startSample, double tempo, int loopStart, int loopEnd, double startClock,
              double audioDelay, double reportDelay) override
    {
        m_pool.play(startSample, tempo, loopStart, loopEnd, startClock, audioDelay, reportDelay);
    }
    void queuePos(int sample, double due, bool reset) override
    {
        m_pool.queuePos(sample, due, reset);
    }
    void stopPool() override { m_pool.stop(); }
    void stopOutput() override { m_output.stop(); }

    CPoolDurSoundSynth& pool() { return m_pool; }

private:
    CSoundOutput m_output;
    COutputProducerPort m_port;
    CPoolDurSoundSynth m_pool;
};

class CAsyncMidiPlayWorker : public CMidiPlayWorker
{
public:
    void setSampleCallback(void* owner, SampleCallback callback) override
    {
        m_player.setSampleCallback(owner, callback);
    }
    void setDeviceName(const QString& name) override { m_player.setDeviceName(name); }
    bool start() override { return m_player.start(); }
    void stop() override { m_player.stop(); }
    QString getOpenError() const override { return m_player.getOpenError(); }
    void startPlayAuto(double startPos, double tempo, double loopStart, double loopEnd,
                       const CTempoMap* tempoMap, const std::vector<int>& channels,
                       const std::vector<const CMidiSampleMap*>& maps, double startClock,
                       double sampleLatency, double posLatency, int kind,
                       double posInterval) override;
    void stopPlayAuto() override { m_player.stopPlayAuto(); }
    double getAutoStartClock() const override { return m_player.getAutoStartClock(); }
    void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                     double pos) override
    {
        m_player.queueSample(channel, sample, time, kind, pos);
    }
    void queueReset(int channel, double time, int kind, double pos) override
    {
        m_player.queueReset(channel, time, kind, pos);
    }

    CAsyncMidiSamplePlayer& player() { return m_player; }

private:
    CAsyncMidiSamplePlayer m_player;
};

// The threads of the program's sound manager.
struct CSoundThreads : CSoundWorkers
{
    using MidiWorkerFactory = std::unique_ptr<CMidiPlayWorker> (*)();
    // Test seam: another MIDI player than the program's (null restores it).
    static void setMidiWorkerFactory(MidiWorkerFactory factory);

    // The factory for CSoundManager::setWorkersFactory.
    static std::unique_ptr<CSoundWorkers> create();
    void connect(CSoundManager* manager) override;

    CCaptureInputWorker* captureInput() { return static_cast<CCaptureInputWorker*>(input.get()); }
    CAnalysisPitchWorker* analysis() { return static_cast<CAnalysisPitchWorker*>(pitch.get()); }
    COutputWavePlayWorker* wavePlay() { return static_cast<COutputWavePlayWorker*>(wave.get()); }
};

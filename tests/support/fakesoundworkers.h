#pragma once

// Sound threads for sound-manager tests: each fake logs what it is asked into one shared
// list ("wave.play(...)") and answers from fields the test sets. The input hands out
// samples of a function of their absolute number; the analysis hands out the frames the
// test queued.

#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "midi/CMidiSample.h"
#include "sound/CSoundManager.h"

#include <QStringList>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace fakesound {

struct State
{
    QStringList calls;

    bool inputOpens = true;
    QString inputError = QStringLiteral("input error");
    bool inputRunning = false;
    double timeBase = 100.0;
    // The clock time of the input's first block: before it there is no time base yet
    // (0: from the start; the clock is read only when it is set).
    double firstBlockAt = 0.0;
    qint64 samplePos = 0;
    std::function<float(qint64)> sampleAt = [](qint64 n) { return float(n % 1000) / 1000.0f; };
    double gain = 1.0;

    std::deque<CPitchCaptureFrame> frames;
    CPitchAnalyseSett analyseSett;
    double centreAt = -1.0;
    bool analysing = false;

    bool outputOpens = true;
    QString outputError = QStringLiteral("output error");
    bool poolInits = true;
    QString poolError = QStringLiteral("pool error");
    CWavePlayWorker::SampleCallback waveCallback = nullptr;
    void* waveContext = nullptr;

    bool midiOpens = true;
    QString midiError = QStringLiteral("midi error");
    void* midiOwner = nullptr;
    CMidiPlayWorker::SampleCallback midiCallback = nullptr;
    std::vector<int> autoChannels;
    // The auto-play's start: the clock it was given, unless midiStartLate is set; then it is
    // unknown (0) until the test reports it to the manager (on_playStartMidi), as a player
    // held up does.
    bool midiStartLate = false;
    double autoStartClock = 0.0;
    struct Queued
    {
        int channel;
        CMidiSample sample;
        double time;
        int kind;
        double pos;
    };
    std::vector<Queued> queued;

    // Calls whose name starts with prefix.
    QStringList callsOf(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }
};

inline State& state()
{
    static State s;
    return s;
}

// A fresh state that keeps the MIDI callback the manager registered once.
inline void resetState()
{
    State& s = state();
    void* owner = s.midiOwner;
    auto callback = s.midiCallback;
    s = State();
    s.midiOwner = owner;
    s.midiCallback = callback;
}

inline QString num(double v)
{
    return QString::number(v, 'g', 10);
}

class Input : public CSoundInputWorker
{
public:
    bool start(const QString& device, bool stereo, int rate, double blockSecs,
               double levelSecs) override
    {
        State& s = state();
        s.calls << QStringLiteral("input.start(%1,%2,%3,%4,%5)")
                       .arg(device)
                       .arg(int(stereo))
                       .arg(rate)
                       .arg(num(blockSecs))
                       .arg(num(levelSecs));
        s.inputRunning = s.inputOpens;
        return s.inputOpens;
    }
    void stop() override
    {
        state().calls << QStringLiteral("input.stop");
        state().inputRunning = false;
    }
    bool isRunning() const override { return state().inputRunning; }
    QString getLastError() const override { return state().inputError; }
    void setGain(double gain) override { state().gain = gain; }
    qint64 getSamplePos() override { return state().inputRunning ? state().samplePos : 0; }
    bool readSamples(int count, CWavePool* pool, qint64* start) override
    {
        State& s = state();
        if (!s.inputRunning || count <= 0 || *start < 0 || *start + count > s.samplePos
            || *start < s.samplePos - 9 * 22050)
            return false;
        pool->resize(count, true);
        for (int i = 0; i < count; ++i)
            (*pool)[i] = s.sampleAt(*start + i);
        return true;
    }
    bool hasTimeBase() override
    {
        const State& s = state();
        return s.inputRunning && !(s.firstBlockAt > 0.0 && elapsedSeconds() < s.firstBlockAt);
    }
    double getTimeBase() override { return hasTimeBase() ? state().timeBase : 0.0; }
};

class Pitch : public CPitchWorker
{
public:
    void startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett,
                      double centreAt) override
    {
        State& s = state();
        s.calls << QStringLiteral("pitch.start");
        if (!input || !input->isRunning())
            return;
        s.analyseSett = sett;
        s.centreAt = centreAt;
        s.analysing = true;
    }
    void stop() override
    {
        state().calls << QStringLiteral("pitch.stop");
        state().analysing = false;
    }
    void takeFrames(std::vector<CPitchCaptureFrame>& frames) override
    {
        State& s = state();
        frames.assign(s.frames.begin(), s.frames.end());
        s.frames.clear();
    }
};

class Wave : public CWavePlayWorker
{
public:
    bool openOutput(const QString& device, double ringSecs, double bufferSecs,
                    QString& err) override
    {
        State& s = state();
        s.calls << QStringLiteral("wave.openOutput(%1,%2,%3)")
                       .arg(device)
                       .arg(num(ringSecs))
                       .arg(num(bufferSecs));
        if (!s.outputOpens)
            err = s.outputError;
        return s.outputOpens;
    }
    bool initPool(double window, double offset, double rate, int phaseMode, int phaseParam,
                  int sampleEnd, SampleCallback callback, void* context, double notifyInterval,
                  QString& err) override
    {
        State& s = state();
        s.calls << QStringLiteral("wave.initPool(%1,%2,%3,%4,%5,%6,%7)")
                       .arg(num(window))
                       .arg(num(offset))
                       .arg(num(rate))
                       .arg(phaseMode)
                       .arg(phaseParam)
                       .arg(sampleEnd)
                       .arg(num(notifyInterval));
        s.waveCallback = callback;
        s.waveContext = context;
        if (!s.poolInits)
            err = s.poolError;
        return s.poolInits;
    }
    void play(int startSample, double tempo, int loopStart, int loopEnd, double startClock,
              double audioDelay, double reportDelay) override
    {
        state().calls << QStringLiteral("wave.play(%1,%2,%3,%4,%5,%6,%7)")
                             .arg(startSample)
                             .arg(num(tempo))
                             .arg(loopStart)
                             .arg(loopEnd)
                             .arg(num(startClock))
                             .arg(num(audioDelay))
                             .arg(num(reportDelay));
    }
    void queuePos(int sample, double due, bool reset) override
    {
        state().calls
            << QStringLiteral("wave.queuePos(%1,%2,%3)").arg(sample).arg(num(due)).arg(int(reset));
    }
    void stopPool() override { state().calls << QStringLiteral("wave.stopPool"); }
    void stopOutput() override { state().calls << QStringLiteral("wave.stopOutput"); }
};

class Midi : public CMidiPlayWorker
{
public:
    void setSampleCallback(void* owner, SampleCallback callback) override
    {
        state().midiOwner = owner;
        state().midiCallback = callback;
    }
    void setDeviceName(const QString& name) override
    {
        state().calls << QStringLiteral("midi.setDeviceName(%1)").arg(name);
    }
    bool start() override
    {
        state().calls << QStringLiteral("midi.start");
        return state().midiOpens;
    }
    void stop() override { state().calls << QStringLiteral("midi.stop"); }
    QString getOpenError() const override { return state().midiError; }
    void startPlayAuto(double startPos, double tempo, double loopStart, double loopEnd,
                       const CTempoMap*, const std::vector<int>& channels,
                       const std::vector<const CMidiSampleMap*>& maps, double startClock,
                       double sampleLatency, double posLatency, int kind,
                       double posInterval) override
    {
        State& s = state();
        s.autoChannels = channels;
        s.autoStartClock = s.midiStartLate ? 0.0 : startClock;
        QStringList chans;
        for (int c : channels)
            chans << QString::number(c);
        s.calls << QStringLiteral("midi.startPlayAuto(%1,%2,%3,%4,[%5],%6,%7,%8,%9,%10)")
                       .arg(num(startPos))
                       .arg(num(tempo))
                       .arg(num(loopStart))
                       .arg(num(loopEnd))
                       .arg(chans.join(','))
                       .arg(num(startClock))
                       .arg(num(sampleLatency))
                       .arg(num(posLatency))
                       .arg(kind)
                       .arg(num(posInterval));
        if (maps.size() != channels.size())
            s.calls << QStringLiteral("midi.BAD_MAPS");
    }
    void stopPlayAuto() override
    {
        state().calls << QStringLiteral("midi.stopPlayAuto");
        state().autoStartClock = 0.0;
    }
    double getAutoStartClock() const override { return state().autoStartClock; }
    void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                     double pos) override
    {
        State& s = state();
        s.calls << QStringLiteral("midi.queueSample(%1,%2,%3,%4)")
                       .arg(channel)
                       .arg(num(time))
                       .arg(kind)
                       .arg(num(pos));
        s.queued.push_back({channel, sample, time, kind, pos});
    }
    void queueReset(int channel, double time, int kind, double pos) override
    {
        state().calls << QStringLiteral("midi.queueReset(%1,%2,%3,%4)")
                             .arg(channel)
                             .arg(num(time))
                             .arg(kind)
                             .arg(num(pos));
    }
};

inline std::unique_ptr<CSoundWorkers> makeWorkers()
{
    auto w = std::make_unique<CSoundWorkers>();
    w->input = std::make_unique<Input>();
    w->pitch = std::make_unique<Pitch>();
    w->wave = std::make_unique<Wave>();
    w->midi = std::make_unique<Midi>();
    return w;
}

// A frame as the analysis delivers it.
inline CPitchCaptureFrame frame(int index, double time, double pitch, double toneLevel = 0.5)
{
    CPitchCaptureFrame f;
    f.level = toneLevel;
    f.toneLevel = toneLevel;
    f.pitch = pitch;
    f.frameIndex = index;
    f.time = time;
    return f;
}

} // namespace fakesound

#pragma once

#include "analysis/CWavePool.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiSampleMap.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <memory>

class CAsyncMidiSamplePlayer;
class CMidiPortLister;
class CMidiSample;
class CPoolDurSoundSynth;
class CSoundCapture;
class CSoundOutput;

// The device configuration that the sound set-up edits, copied in and out whole.
struct CSoundWizardConfig
{
    using VolumeCurve = double (*)(int percent);

    QString midiOutDevice;                    // empty = the default port
    int midiOutVolume = 100;                  // percent
    VolumeCurve midiOutVolumeCurve = nullptr; // null: percent / 100
    bool midiOutVelocityScale = true;
    int midiOutLatency = 150; // ms
    QString waveOutDevice;    // empty = the default device
    bool waveOutStereo = false;
    int waveOutRate = 22050;
    int waveOutBufferMs = 200;
    double synthWindow = 0.05;
    double synthOffset = 0.01;
    double synthRate = 100.0;
    int synthPhaseMode = 1;
    int synthPhaseParam = 0;
    int waveOutVolume = 100;
    VolumeCurve waveOutVolumeCurve = nullptr;
    int waveOutLatency = 150;
    QString waveInDevice;
    double waveInGain = 1.0;
    bool waveInStereo = false;
    int waveInRate = 22050;
    int waveInBufferMs = 10;
    int waveInLatency = 10;
};

// The engine behind the sound set-up dialog. While the dialog is open it owns its own
// input, output, resynthesis pool and MIDI player, holds the configuration being edited,
// runs at most one action at a time (0 MIDI output test, 1 wave output test, 2 MIDI
// output calibration, 3 wave output calibration, 4 calibration recording, 5 input
// calibration playback) and reports everything through signals. The calibrations loop
// until stopped; a change of the running calibration's latency restarts it in place.
class CSoundWizard : public QObject
{
    Q_OBJECT

public:
    enum Action {
        actNone = -1,
        actMidiOutTest = 0,
        actWaveOutTest = 1,
        actMidiOutCalibr = 2,
        actWaveOutCalibr = 3,
        actWaveInCalibrRec = 4,
        actWaveInCalibrSync = 5
    };
    struct CalibrState
    {
        bool midiOutCalibrated = false;
        bool waveOutCalibrated = false;
        bool waveInCalibrated = false;
        bool calibrRecPresent = false;
    };

    // Opens the input with the default configuration.
    CSoundWizard();
    // Opens the input once, on the device of config (the set-up starts on the program's).
    explicit CSoundWizard(const CSoundWizardConfig& config);
    ~CSoundWizard() override;

    CSoundWizardConfig getConfig() const { return m_config; }
    // Takes a new configuration: a device change clears the matching calibration flags (and
    // the recording), a new input reopens the input, a new latency of the running
    // calibration restarts it in place. Emits si_configChanged, then si_calibrChanged when
    // a flag was cleared.
    void setConfig(const CSoundWizardConfig& config);
    void setAllCalibrated();
    CalibrState getCalibrState() const { return m_calibr; }
    void setCalibrSoundFile(const QString& path) { m_calibrSoundFile = path; }

    // The MIDI output ports for the dialog's list, as last listed by a client that lives as
    // long as the engine (on a thread of its own, so that the list never waits for the
    // MIDI back end). A stand-in without devices lists none.
    virtual QStringList getMidiOutPortNames() const;

    int getCurrAction() const { return m_currAction; }
    QString getLastError() const { return m_lastError; }
    QString getInputError() const { return m_inputError; }

    // Each start first stops the running action; false with the reason in getLastError.
    virtual bool startMidiOutTest();
    virtual bool startWaveOutTest(bool stereo, const CWavePool* pool0, const CWavePool* pool1);
    virtual bool startMidiOutCalibr();
    virtual bool startWaveOutCalibr();
    virtual bool startWaveInCalibrRec();
    virtual bool startWaveInCalibrSync();
    virtual void stopAction();

    // The range of the latency sliders in ms: 0 to 700.
    static void getLatencyRange(int& min, int& max);
    // The range of the software input gain factor: 5 to 100.
    static void getAmplifRange(int& min, int& max);

    // The gains the players apply now (for the sample callbacks and their tests).
    double getMidiGain() const;
    double getWaveGain() const;
    // The fade factor at the clock: silence for 0.5 s after the fade start, then a rise to
    // full volume over 1 s; 1 without a fade.
    static double fadeFactor(double fadeStart, double now);
    // Beat position of the MIDI output calibration for a player position (s): 0 <= x < 4.
    double midiOutCalibrBeat(double dTime) const;
    // Recording progress in percent (whole beats) and the ball's beat during the recording.
    int recordingProgress(double dTime) const;
    double recordingBeat(double dTime) const;
    // Delays (MIDI side, wave side) in s of the wave output and input calibrations.
    static void waveOutCalibrDelays(int waveOutLatency, int midiOutLatency, double& midiDelay,
                                    double& waveDelay);
    static void waveInCalibrDelays(int waveOutLatency, int waveInLatency, double& midiDelay,
                                   double& waveDelay);
    // The recording of action 4 (empty until one starts).
    const CWavePool& getRecording() const { return m_recording; }
    // Whether the engine's input delivers blocks (it has had its first one and still runs).
    virtual bool isInputDelivering();

    // Test seam: the capture behind the engine, so that a test can feed it.
    CSoundCapture* getCapture() { return m_input.get(); }

signals:
    void si_configChanged();
    void si_calibrChanged();
    void si_actionStarted(int nAct);
    void si_actionStopped(int nAct);
    void si_midiOutCalibrNote(double dProgress);
    void si_waveInCalibrRecProgr(int nProgress);
    void si_waveInCalibrRecNote(double dProgress);
    void si_waveInLevel(double dVolRMS0, double dVolRMS1);

protected:
    // A stand-in without devices: nothing is opened (the dialog's tests imitate the
    // engine on top of it).
    explicit CSoundWizard(bool openInput);
    // Sets the running action and emits si_actionStarted; ends it with si_actionStopped
    // (for stand-ins as well).
    void setAction(int action);
    void setActionStopped();
    void setLastError(const QString& text) { m_lastError = text; }
    void setCalibrFlag(bool CalibrState::*flag, bool value);

protected slots:
    void on_midiOutPlayPos(double dTime);
    void on_midiWaveOutFnished();
    void on_waveInNewData(double dVolRMS0, double dVolRMS1);

private:
    void construct(bool openInput);
    void updateGains();
    void openInput();
    bool openMidi();
    bool openWaveOut(bool stereo, const CWavePool* pool0, const CWavePool* pool1);
    void restartMidiOutCalibr(bool cont);
    void restartWaveOutCalibr(bool cont);
    void restartWaveInCalibrSync(bool cont);
    void advanceLoop(bool cont, double loopStart, double loopLength);
    void startMidi(double startPos, double loopStart, double loopEnd, CTempoMap* tempo,
                   CMidiSampleMap* map, double startClock, double sampleLatency, double posLatency);
    static void midiSampleCallback(void* owner, int channel, int kind, double pos,
                                   CMidiSample* sample);
    static float waveSampleCallback(void* context, int operation, int channel, int index);

    double m_beatDuration = 1.0;
    int m_midiChannel = 0;
    double m_recordingDuration = 10.0;
    CSoundWizardConfig m_config;
    CalibrState m_calibr;
    int m_currAction = actNone;
    QString m_lastError;

    CMidiSampleMap m_testFigure;
    CTempoMap m_testTempo;
    CMidiSampleMap m_calibrFigure;
    CTempoMap m_calibrTempo;
    CMidiSampleMap m_calibrFigure2;
    CTempoMap m_calibrTempo2;
    CMidiSampleMap m_accompaniment;
    CTempoMap m_accompTempo;
    CMidiSampleMap m_secondVoice;
    CTempoMap m_secondTempo;

    QString m_calibrSoundFile;
    CWavePool m_calibrSound;
    bool m_calibrSoundLoaded = false;
    CWavePool m_recording;
    qint64 m_recStart = 0;
    int m_recReceived = 0;
    int m_recProgress = 0;

    double m_fadeStart = -1.0;
    double m_loopPos = 0.0;
    double m_loopClock = 0.0;
    const CWavePool* m_played[2] = {nullptr, nullptr};

    std::unique_ptr<CAsyncMidiSamplePlayer> m_midi;
    std::unique_ptr<CSoundOutput> m_output;
    std::unique_ptr<CPoolDurSoundSynth> m_synth;
    std::unique_ptr<CSoundCapture> m_input;
    QString m_inputError;
    CMidiPortLister* m_portLister = nullptr;

    mutable QRecursiveMutex m_mutex;
    double m_midiGain = 1.0;
    bool m_velocityScale = true;
    double m_waveGain = 1.0;
};

#pragma once

#include "kernel/CKernel.h"
#include "kernel/CNoteSettings.h"
#include "kernel/CSoundConfig.h"
#include "kernel/CSoundSettings.h"
#include "midi/CMidiSampleMap.h"
#include "sound/CPlayParams.h"
#include "sound/CSoundMixer.h"
#include "sound/CSoundRecorder.h"
#include "sound/CSoundWorkers.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class CSoundWizard;

// The record and play controller: owns the sound threads of the main window (input,
// pitch analysis, take playback, MIDI player), opens the devices from the kernel's sound
// configuration, holds the sound state and performs every change of it. Recording writes
// the analysed frames and the input samples into the current take while it runs, has the
// kernel post-process and rate them, and finishes the take on stop (its pipeline is
// CSoundRecorder); playback plays the take and the template's voices together from the
// play cursor; the MIDI sample callback mixes the template, keyboards, metronome and
// previews on the player thread (CSoundMixer).
//
// Lives in the GUI thread. The threads reach it only through queued signals and the two
// callbacks, which read the mixer's settings snapshot under its recursive mutex.
class CSoundManager : public QObject
{
    Q_OBJECT

public:
    using WorkersFactory = std::unique_ptr<CSoundWorkers> (*)();
    // The threads every new manager gets; the program installs the real ones, tests
    // their fakes. Without a factory no manager can be made.
    static void setWorkersFactory(WorkersFactory factory);
    static WorkersFactory getWorkersFactory();
    // The sound set-up engines createSoundWizard makes; without a factory the real engine
    // (which opens its own devices). Tests install stand-ins without devices.
    using WizardFactory = CSoundWizard* (*)();
    static void setWizardFactory(WizardFactory factory);

    // Kinds of MIDI commands, handed back to the sample callback.
    enum {
        kindTemplate = CSoundMixer::kindTemplate,
        kindClav = CSoundMixer::kindClav,
        kindInstrPreview = CSoundMixer::kindInstrPreview,
        kindMetrPreview = CSoundMixer::kindMetrPreview
    };
    enum {
        metrChannel = CSoundMixer::metrChannel,
        previewChannel = CSoundMixer::previewChannel
    };

    // Opens no device.
    explicit CSoundManager(CKernel& kernel);
    ~CSoundManager() override;
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // (Re)opens the input and the MIDI output; false with both failures' texts in err.
    bool openDevices(QString& err);

    // --- Sound states ------------------------------------------------------------------------

    bool setSoundState(CKernel::SoundState state, QString& err);
    CKernel::SoundState getSoundState() const { return m_soundState; }
    bool isMouseOutOfView() const { return m_mouseOutOfView; }
    void setMouseOutOfView(bool out);
    void setMouseSpToneInd(int spTone) { m_mouseSpToneInd = spTone; }

    // --- Sound set-up ------------------------------------------------------------------------

    // Stops all sound, closes the input and the MIDI output and returns a new set-up engine
    // holding the current configuration and the calibration sound; the caller owns it until
    // it hands it to applySoundWizard.
    CSoundWizard* createSoundWizard();
    // Takes the engine's configuration into the kernel's sound configuration when the
    // set-up was accepted (the latencies only when calibrated also is set), deletes the
    // engine in any case and reopens the devices; false with the texts in err.
    bool applySoundWizard(CSoundWizard* wizard, bool accepted, bool calibrated, QString& err);

    // --- Playback ------------------------------------------------------------------------

    // The parameters of a playback (rec false) or recording of the kernel's document;
    // returns hasPitch.
    static bool calcPlayParams(CKernel& kernel, bool rec, CPlayParams& params);
    const CPlayParams& getPlayParams() const { return m_playParams; }
    bool prepareWavePlay(bool quiet, QString& err);
    void startPlay(double pos, double startClock);
    void playAtPos(double pos, bool reset);
    void updateMouseModePos();
    void updatePlayCursor();
    void updateSoundSett();
    void getPlayArea(double& start, double& end) const;
    double getPlayPosAhead(double dt) const;
    // Moves the cursor to a frame the players reported; in a take it clears ahead from the
    // last recorded frame to it; stops at the end and after the course's first tone. The
    // reports come coalesced (the newest once per pass, the furthest before a loop's wrap
    // first): nothing here may rely on seeing every position.
    void setPlayPosFrame(int frame);

    // Where a recording with punch-in starts: that lead-in before the area.
    double getPunchLeadIn() const;
    // p folded into the loop [a, b) (unchanged without one).
    static double foldIntoLoop(double p, double a, double b);

    // --- Recording -----------------------------------------------------------------------

    // The writable frame and sample ranges of a recording (the whole take, or the marked
    // area under punch-in), both ends included, and the frame that ends it by itself.
    using RecRange = CSoundRecorder::RecRange;
    RecRange getRecRange() const { return m_recorder->getRecRange(); }
    bool isDraining() const { return m_recorder->isDraining(); }
    int getLastRecFrame() const { return m_recorder->getLastRecFrame(); }
    int getFrameOffset() const { return m_recorder->getFrameOffset(); }
    qint64 getSampleOffset() const { return m_recorder->getSampleOffset(); }
    double getRecTimeBase() const { return m_recorder->getRecTimeBase(); }
    // Record was pressed and waits for the input's first block (si_recInputWaitUpdate).
    bool isAwaitingInput() const { return m_awaitingInput; }
    // Where a silent input counts as lost while recording: no new sample for this long.
    static constexpr double kInputStallSecs = CSoundRecorder::kInputStallSecs;

    // --- MIDI mixing, metronome and keyboards --------------------------------------------

    void copySoundSett(bool rec);
    void syncDocSett() { copySoundSett(m_soundState == CKernel::soundRec); }
    // The callback of the MIDI player (owner = the manager).
    static void midiSampleCallback(void* owner, int channel, int kind, double pos,
                                   CMidiSample* sample);
    // The metronome clicks of a template state at rhythm position pos (whole notes) into
    // sample, with h the MIDI output volume factor and firstToneStart the rhythm time of
    // the first target tone (null without one). A beat of no length, or a count-in that
    // is over, adds nothing.
    static void addMetronome(CMidiSample& sample, double pos, const CSoundSettings& sound,
                             const CNoteSettings& notes, const double* firstToneStart, double h)
    {
        CSoundMixer::addMetronome(sample, pos, sound, notes, firstToneStart, h);
    }

    bool isAnyClavKeyDown(int clav) const;
    bool isClavKeyDown(int clav, int pitch) const;
    void clavKeyPressed(int clav, int pitch);
    void clavKeyReleased(int clav, int pitch);
    void clavKeysOff(int clav);
    void updateClavSound(int clav);
    void sendClavSound(int clav);
    // Channels of the two keyboards for the voices' channels: free ones first, then ones
    // shared with a voice; never channel 9 nor the other keyboard's.
    void assignClavChannels();
    static std::array<int, 2> chooseClavChannels(const std::vector<int>& voiceChannels);
    int getClavChannel(int clav) const { return m_clavChannels[clav == 1 ? 1 : 0]; }
    void getInstrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind);
    void getMetrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind);

    CSoundWorkers& getWorkers() { return *m_workers; }

signals:
    void si_configSoundUpdate();
    void si_docModified();
    void si_docSongSampleUpdate(int nSample0, int nSample1);
    void si_docSoundSettUpdate();
    void si_spToneRatingUpdate(int nInd);
    void si_playCursorUpdate(double dPos);
    void si_playStartUpdate(double dPos);
    void si_soundStateUpdate(CKernel::SoundState state);
    void si_waveInLevelUpdate(double dLevel);
    void si_clavReset(int nClavID);
    // Record was pressed while the input has not delivered its first block yet (true); the
    // recording and its count-in start once it does, or Record ends (false).
    void si_recInputWaitUpdate(bool bWaiting);

public slots:
    // Also starts a recording that waits for the input's first block.
    void on_newWaveInData(double dVolRMS0, double dVolRMS1);
    void on_newPitchCaptureData();
    void on_playPosWave(int nInd);
    void on_playPosMidi(double dTime);
    // While recording: ends a recording whose input stopped delivering, and anchors one
    // whose template start was not reported within CSoundRecorder::kStartWaitSecs. A
    // recording that waits for the input's first block starts when the input has one, and
    // fails when the input stopped or gave none within CSoundCapture::getStartTimeout
    // seconds (on the monotonic clock).
    void on_checkInput();
    // The MIDI auto-play's start position went out at clock (later than asked when the
    // player was held up): the play's clocks, and a recording's mapping, follow it.
    void on_playStartMidi(double clock);

private:
    static float waveSampleCallback(void* context, int operation, int channel, int index);
    bool setSoundStateNow(CKernel::SoundState state, QString& err);
    void stopPhase(bool& takeFinished, bool& ratingsChanged);
    bool startRecording(QString& err, bool& soundSettChanged);
    // The recording's start from the input's time base, with its count-in.
    bool beginRecording(QString& err);
    // The two halves of openDevices: the input (its error stays with the worker), then the
    // MIDI output; openMidi reports both failures' texts in err.
    bool openInput();
    bool openMidi(bool inputOk, QString& err);
    // Starts a recording that waited for its input once the input has a time base; ends it
    // with the error box when the input stopped or its start limit has passed.
    void endInputWait();
    void queueResetAll();
    void voiceLists(std::vector<int>& channels, std::vector<const CMidiSampleMap*>& maps) const;
    CSongDoc& doc() const { return *m_kernel.getSongDoc(); }
    void failInput();

    CKernel& m_kernel;
    std::unique_ptr<CSoundWorkers> m_workers;
    std::unique_ptr<CSoundRecorder> m_recorder;
    CSoundMixer m_mixer;
    CKernel::SoundState m_soundState = CKernel::soundOff;
    bool m_mouseOutOfView = false;
    int m_mouseSpToneInd = 0;
    CPlayParams m_playParams;

    // Watching the input while recording.
    QTimer m_inputWatch;
    // Record was pressed before the input's first block: since then.
    bool m_awaitingInput = false;
    QElapsedTimer m_inputWaitTimer;

    CMidiSampleMap m_metrMap; // stands for channel 9 when no voice uses it
    std::array<int, 2> m_clavChannels = {0, 1};
    std::array<std::array<unsigned char, 128>, 2> m_clavKeys = {};

    // A state change runs the event loop (draining, a passed exercise); a request that
    // arrives meanwhile waits for it to finish.
    bool m_changingState = false;
    bool m_hasPendingState = false;
    CKernel::SoundState m_pendingState = CKernel::soundOff;
};

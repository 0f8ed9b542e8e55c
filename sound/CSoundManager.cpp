#include "sound/CSoundManager.h"

#include "analysis/CSpecSample.h"
#include "analysis/CWavePool.h"
#include "course/CCourseSett.h"
#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CSongDoc.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundWizard.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kRate = CSongDoc::samplesPerSec;
constexpr double kLevelInterval = 0.05; // s between two input level reports
constexpr double kDrainSecs = 1.5;      // longest wait for a stopped recording's frames
constexpr double kAtEndSecs = 0.03;     // a start this close to the end starts from the beginning
constexpr int kInputWatchMs = 500;

CSoundManager::WorkersFactory s_workersFactory = nullptr;
CSoundManager::WizardFactory s_wizardFactory = nullptr;

bool isOneProcessor()
{
    return getIdealThreadCount() == 1;
}

double posInterval()
{
    return isOneProcessor() ? 0.03 : 0.01;
}

bool hasChannel(const std::vector<int>& channels, int channel)
{
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

} // namespace

// --- Construction ------------------------------------------------------------------------------

void CSoundManager::setWorkersFactory(WorkersFactory factory)
{
    s_workersFactory = factory;
}

CSoundManager::WorkersFactory CSoundManager::getWorkersFactory()
{
    return s_workersFactory;
}

void CSoundManager::setWizardFactory(WizardFactory factory)
{
    s_wizardFactory = factory;
}

CSoundManager::CSoundManager(CKernel& kernel) : QObject(nullptr), m_kernel(kernel)
{
    if (!s_workersFactory)
        fatalError(QStringLiteral("CSoundManager::CSoundManager - No sound threads installed"));
    m_workers = s_workersFactory();
    if (!m_workers || !m_workers->input || !m_workers->pitch || !m_workers->wave
        || !m_workers->midi)
        fatalError(QStringLiteral("CSoundManager::CSoundManager - Incomplete sound threads"));
    m_recorder = std::make_unique<CSoundRecorder>(m_kernel, *m_workers);
    connect(m_recorder.get(), &CSoundRecorder::si_docModified, this,
            &CSoundManager::si_docModified);
    connect(m_recorder.get(), &CSoundRecorder::si_docSongSampleUpdate, this,
            &CSoundManager::si_docSongSampleUpdate);
    connect(m_recorder.get(), &CSoundRecorder::si_spToneRatingUpdate, this,
            &CSoundManager::si_spToneRatingUpdate);
    connect(m_recorder.get(), &CSoundRecorder::si_waveInLevelUpdate, this,
            &CSoundManager::si_waveInLevelUpdate);
    m_workers->midi->setSampleCallback(this, &CSoundManager::midiSampleCallback);
    m_workers->connect(this);
    m_inputWatch.setInterval(kInputWatchMs);
    connect(&m_inputWatch, &QTimer::timeout, this, &CSoundManager::on_checkInput);
}

CSoundManager::~CSoundManager()
{
    QString err;
    setSoundState(CKernel::soundOff, err);
    m_workers->input->stop();
    m_workers->midi->stop();
    m_recorder.reset();
    m_workers->pitch.reset();
    m_workers->wave.reset();
    m_workers->input.reset();
    m_workers->midi.reset();
}

bool CSoundManager::openDevices(QString& err)
{
    const bool inputOk = openInput();
    return openMidi(inputOk, err);
}

bool CSoundManager::openInput()
{
    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    CSoundInputWorker& input = *m_workers->input;
    input.setGain(cfg.dWaveInGain);
    return input.start(cfg.sWaveInDevice, false, kRate, cfg.nWaveInBufferMs * 0.001,
                       kLevelInterval);
}

bool CSoundManager::openMidi(bool inputOk, QString& err)
{
    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    const QString inputErr = inputOk ? QString() : m_workers->input->getLastError();
    CMidiPlayWorker& midi = *m_workers->midi;
    midi.stop();
    midi.setDeviceName(cfg.sMidiOutDevice);
    const bool midiOk = midi.start();
    const QString midiErr = midiOk ? QString() : midi.getOpenError();

    err.clear();
    if (!inputOk)
        err = inputErr;
    if (!midiOk) {
        if (!err.isEmpty())
            err += QStringLiteral("\n\n");
        err += midiErr;
    }
    return inputOk && midiOk;
}

// --- Sound set-up ------------------------------------------------------------------------------

CSoundWizard* CSoundManager::createSoundWizard()
{
    m_kernel.setSoundState(CKernel::soundOff);
    m_kernel.clavKeysOff(-1);
    // The engine opens the same devices itself.
    m_workers->input->stop();
    m_workers->midi->stop();

    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    CSoundWizardConfig c;
    c.midiOutDevice = cfg.sMidiOutDevice;
    c.midiOutVolume = cfg.nMidiOutVol;
    c.midiOutVolumeCurve = &volPercentToFactorSoft;
    c.midiOutVelocityScale = cfg.bMidiVelocityScale;
    c.midiOutLatency = cfg.nMidiOutLatency;
    c.waveOutDevice = cfg.sWaveOutDevice;
    c.waveOutStereo = false;
    c.waveOutRate = kRate;
    c.waveOutBufferMs = cfg.nWaveOutBufferMs;
    c.synthWindow = cfg.dSynthWindow;
    c.synthOffset = cfg.dSynthOffset;
    c.synthRate = cfg.dSynthRate;
    c.synthPhaseMode = cfg.nSynthPhaseMode;
    c.synthPhaseParam = cfg.nSynthPhaseParam;
    c.waveOutVolume = cfg.nWaveOutVol;
    c.waveOutVolumeCurve = &volPercentToFactor;
    c.waveOutLatency = cfg.nWaveOutLatency;
    c.waveInDevice = cfg.sWaveInDevice;
    c.waveInGain = cfg.dWaveInGain;
    c.waveInStereo = false;
    c.waveInRate = kRate;
    c.waveInBufferMs = cfg.nWaveInBufferMs;
    c.waveInLatency = cfg.nWaveInLatency;

    CSoundWizard* wizard = s_wizardFactory ? s_wizardFactory() : new CSoundWizard(c);
    if (!wizard)
        fatalError(QStringLiteral("CSoundManager::createSoundWizard - No engine made"));
    // The configuration first: a new device clears the flags of its calibration.
    wizard->setConfig(c);
    if (cfg.bLatencyCalibrated)
        wizard->setAllCalibrated();
    wizard->setCalibrSoundFile(getModuleDir().filePath(CKernel::getCalibrSoundFile()));
    return wizard;
}

bool CSoundManager::applySoundWizard(CSoundWizard* wizard, bool accepted, bool calibrated,
                                     QString& err)
{
    if (!wizard)
        fatalError(QStringLiteral("CSoundManager::applySoundWizard - No engine"));
    std::unique_ptr<CSoundWizard> owned(wizard);
    if (accepted) {
        const CSoundWizardConfig c = owned->getConfig();
        CSoundConfig& cfg = *m_kernel.getSoundConfig();
        cfg.sMidiOutDevice = c.midiOutDevice;
        cfg.nMidiOutVol = c.midiOutVolume;
        cfg.bMidiVelocityScale = c.midiOutVelocityScale;
        cfg.nMidiOutLatency = c.midiOutLatency;
        cfg.sWaveOutDevice = c.waveOutDevice;
        cfg.nWaveOutBufferMs = c.waveOutBufferMs;
        cfg.dSynthWindow = c.synthWindow;
        cfg.dSynthOffset = c.synthOffset;
        cfg.dSynthRate = c.synthRate;
        cfg.nSynthPhaseMode = c.synthPhaseMode;
        cfg.nSynthPhaseParam = c.synthPhaseParam;
        cfg.nWaveOutVol = c.waveOutVolume;
        cfg.nWaveOutLatency = c.waveOutLatency;
        cfg.sWaveInDevice = c.waveInDevice;
        cfg.dWaveInGain = c.waveInGain;
        cfg.nWaveInBufferMs = c.waveInBufferMs;
        cfg.nWaveInLatency = c.waveInLatency;
        cfg.bLatencyCalibrated = calibrated;
        if (!calibrated) {
            // Latencies that were not measured are the machine's defaults.
            const CSoundConfig defaults;
            cfg.nWaveInLatency = defaults.nWaveInLatency;
            cfg.nWaveOutLatency = defaults.nWaveOutLatency;
            cfg.nMidiOutLatency = defaults.nMidiOutLatency;
        }
        cfg.bSetupDone = true;
        updateSoundSett();
        emit si_configSoundUpdate();
    }
    // Our input opens while the engine's still reads: a source that nobody reads for a
    // moment can keep its next reader waiting up to two seconds for the first block (a
    // PulseAudio null sink's monitor falls back to its longest blocks), and a Record right
    // after the set-up would wait that long for its count-in. An engine's input that has no
    // block yet goes first, so that the wait for the source comes after Done, with the
    // recording's wait shown, not inside it. An input that lets only one reader in opens once
    // the engine has let it go. The engine's synth goes before ours starts.
    bool inputOk = owned->isInputDelivering() && openInput();
    owned.reset();
    if (!inputOk)
        inputOk = openInput();
    return openMidi(inputOk, err);
}

// --- Sound states ------------------------------------------------------------------------------

bool CSoundManager::setSoundState(CKernel::SoundState state, QString& err)
{
    if (m_changingState) {
        // Inside a change that runs the event loop: the request follows it.
        m_pendingState = state;
        m_hasPendingState = true;
        err.clear();
        return true;
    }
    if (state == m_soundState) {
        err.clear();
        return true;
    }
    m_changingState = true;
    bool ok = setSoundStateNow(state, err);
    while (m_hasPendingState) {
        m_hasPendingState = false;
        if (m_pendingState == m_soundState)
            continue;
        QString pendingErr;
        if (!setSoundStateNow(m_pendingState, pendingErr))
            showHookedMessageBox(MessageBoxKind::Critical, tr("Fehler bei Sound"), pendingErr);
    }
    m_changingState = false;
    return ok;
}

bool CSoundManager::setSoundStateNow(CKernel::SoundState state, QString& err)
{
    err.clear();
    const CKernel::SoundState old = m_soundState;
    if (state == old)
        return true;
    CSongDoc& d = doc();
    bool takeFinished = false;
    bool ratingsChanged = false;
    bool soundSettChanged = false;

    if (old != CKernel::soundOff)
        stopPhase(takeFinished, ratingsChanged);

    const int mode = d.getPractMode();
    if ((state == CKernel::soundPlay || state == CKernel::soundRec)
        && m_kernel.getPlayCursorPos() >= d.getDuration(mode) - kAtEndSecs)
        m_kernel.setPlayCursorPos(0.0);

    bool ok = true;
    if (state == CKernel::soundPlay || state == CKernel::soundMouse) {
        copySoundSett(false);
        calcPlayParams(m_kernel, false, m_playParams);
        if (state == CKernel::soundPlay && m_playParams.hasLoop()) {
            const double cursor = m_kernel.getPlayCursorPos();
            if (cursor < m_playParams.areaStart || cursor > m_playParams.areaEnd)
                m_kernel.setPlayCursorPos(m_playParams.areaStart);
        }
        if (m_playParams.playWave && !prepareWavePlay(false, err)) {
            ok = false;
        } else {
            m_soundState = state;
            const double now = elapsedSeconds();
            if (state == CKernel::soundPlay)
                startPlay(m_kernel.getPlayCursorPos(), now);
            else
                playAtPos(m_kernel.getMouseCursorPos(), false);
            m_mouseOutOfView = false;
            copySoundSett(false);
        }
    } else if (state == CKernel::soundRec) {
        ok = startRecording(err, soundSettChanged);
    }

    if (m_soundState == CKernel::soundPlay || m_soundState == CKernel::soundRec) {
        const double cursor = m_kernel.getPlayCursorPos();
        d.setPlayStart(mode, cursor);
        emit si_playStartUpdate(cursor);
    }
    if (m_soundState != old)
        emit si_soundStateUpdate(m_soundState);
    if (takeFinished || ratingsChanged) {
        emit si_docModified();
        if (takeFinished)
            emit si_docSongSampleUpdate(0, d.getFrameCount(mode) - 1);
        if (ratingsChanged)
            emit si_spToneRatingUpdate(-1);
        if (soundSettChanged)
            emit si_docSoundSettUpdate();
    } else if (soundSettChanged) {
        emit si_docModified();
        emit si_docSoundSettUpdate();
    }
    if (takeFinished)
        m_kernel.checkExPassed();
    return ok;
}

void CSoundManager::stopPhase(bool& takeFinished, bool& ratingsChanged)
{
    const CKernel::SoundState old = m_soundState;
    m_workers->wave->stopPool();
    m_workers->wave->stopOutput();
    m_workers->midi->stopPlayAuto();
    queueResetAll();
    m_soundState = CKernel::soundOff;
    m_inputWatch.stop();

    if (old != CKernel::soundRec || m_awaitingInput) {
        if (m_awaitingInput) {
            m_awaitingInput = false;
            emit si_recInputWaitUpdate(false);
        }
        m_recorder->stopAnalysis();
        return;
    }
    if ((m_playParams.playWave || m_playParams.playMidi) && !m_recorder->isAwaitingStart()) {
        // The analysis is behind the playback: take in its queued frames up to the cursor.
        m_recorder->setDraining(true);
        // Limited on the program clock, and on the system clock should that stand still.
        const double start = elapsedSeconds();
        CThreadKeeper::waitFor(
            [&] {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                return !m_recorder->isDraining() || elapsedSeconds() >= start + kDrainSecs;
            },
            kDrainSecs);
        m_recorder->setDraining(false);
    }
    m_recorder->stopAnalysis();
    m_kernel.calcRecPitchCurve(-1, -1);
    if (doc().getPractMode() == CSongDoc::modeSpec) {
        m_kernel.calcSpToneRating(-1);
        m_kernel.calcRecRating();
        ratingsChanged = true;
    }
    takeFinished = true;
}

bool CSoundManager::startRecording(QString& err, bool& soundSettChanged)
{
    CSongDoc& d = doc();
    const int mode = d.getPractMode();
    CSoundSettings sound = d.getSoundSett();
    if (sound.tempo[mode] != 1.0) {
        // Takes are always recorded at the template's own tempo.
        sound.tempo[mode] = 1.0;
        d.setSoundSett(sound);
        soundSettChanged = true;
    }
    if (sound.punch && m_kernel.hasArea())
        m_kernel.setPlayCursorPos(getPunchLeadIn());

    CSoundInputWorker& input = *m_workers->input;
    if (input.isRunning() && !input.hasTimeBase()) {
        // An input just opened gives its first block, and with it the time base, a moment
        // later: the recording and its count-in start then (on_newWaveInData).
        m_soundState = CKernel::soundRec;
        m_awaitingInput = true;
        m_inputWaitTimer.start();
        copySoundSett(true);
        m_inputWatch.start();
        emit si_recInputWaitUpdate(true);
        return true;
    }
    return beginRecording(err);
}

bool CSoundManager::beginRecording(QString& err)
{
    copySoundSett(true);
    calcPlayParams(m_kernel, true, m_playParams);
    const double cursor = m_kernel.getPlayCursorPos();
    const double now = elapsedSeconds();
    m_playParams.startClock = now;
    if (!m_recorder->start(cursor, m_playParams, err))
        return false;

    m_soundState = CKernel::soundRec;
    startPlay(cursor, now);
    if (m_recorder->isAwaitingStart()) {
        // A player that has started already says so now, one held up later.
        const double started = m_workers->midi->getAutoStartClock();
        if (started > 0.0)
            on_playStartMidi(started);
    }
    m_mouseOutOfView = false;
    copySoundSett(true);
    m_recorder->startWatch();
    m_inputWatch.start();
    return true;
}

void CSoundManager::endInputWait()
{
    CSoundInputWorker& input = *m_workers->input;
    const bool overdue =
        m_inputWaitTimer.hasExpired(qint64(CSoundCapture::getStartTimeout() * 1000.0));
    if (input.isRunning() && !input.hasTimeBase() && !overdue)
        return;
    QString err;
    if (!beginRecording(err)) {
        // An input that stopped, or gave no block within its start limit: no recording
        // (the stop phase ends the wait).
        m_kernel.setSoundState(CKernel::soundOff);
        showHookedMessageBox(MessageBoxKind::Critical, tr("Fehler bei Sound"), err);
        return;
    }
    m_awaitingInput = false;
    emit si_recInputWaitUpdate(false);
}

void CSoundManager::setMouseOutOfView(bool out)
{
    if (out == m_mouseOutOfView)
        return;
    m_mouseOutOfView = out;
    copySoundSett(m_soundState == CKernel::soundRec);
    if (m_soundState == CKernel::soundMouse)
        playAtPos(m_kernel.getMouseCursorPos(), true);
}

// --- Playback ----------------------------------------------------------------------------------

void CPlayParams::setLatencies(int waveLatencyMs, int midiLatencyMs)
{
    const double w = waveLatencyMs * 0.001;
    const double m = midiLatencyMs * 0.001;
    waveDelay = midiDelay = outLatency = 0.0;
    if (playWave && playMidi) {
        if (m >= w)
            waveDelay = m - w;
        else
            midiDelay = w - m;
        outLatency = std::max(w, m);
    } else if (playWave) {
        outLatency = w;
    } else if (playMidi) {
        outLatency = m;
    }
}

bool CSoundManager::calcPlayParams(CKernel& kernel, bool rec, CPlayParams& params)
{
    const CSongDoc& d = *kernel.getSongDoc();
    const CSoundConfig& cfg = *kernel.getSoundConfig();
    const CSoundSettings& sound = d.getSoundSett();
    const int mode = d.getPractMode();
    const bool hasPitch = d.getCurrRec()->hasPitch();

    params = CPlayParams();
    if (mode == CSongDoc::modeFree) {
        params.playWave = !rec;
    } else {
        params.playMidi = true;
        params.cursorFromMidi = true;
        params.playWave = sound.recOn[CSongDoc::modeSpec] && !rec && hasPitch;
    }
    params.setLatencies(cfg.nWaveOutLatency, cfg.nMidiOutLatency);
    params.startClock = elapsedSeconds();
    // The players stand still or end the program on a factor outside the document's range.
    params.tempo =
        inRangeOr(sound.tempo[mode], CSongDoc::kMinTempoFactor, CSongDoc::kMaxTempoFactor, 1.0);
    if (!rec && kernel.hasArea() && sound.loop) {
        params.areaStart = d.getAreaStart(mode);
        params.areaEnd = d.getAreaEnd(mode);
    }
    params.hasPitch = hasPitch;
    return hasPitch;
}

bool CSoundManager::prepareWavePlay(bool quiet, QString& err)
{
    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    CWavePlayWorker& wave = *m_workers->wave;
    const double buffer = cfg.nWaveOutBufferMs * 0.001;
    QString outputErr;
    if (!wave.openOutput(cfg.sWaveOutDevice, std::max(10.0, buffer + 1.0), buffer, outputErr)
        && !quiet) {
        err = outputErr;
        return false;
    }
    QString poolErr;
    const int sampleEnd = doc().getSampleCount(doc().getPractMode()) - 1;
    if (wave.initPool(cfg.dSynthWindow, cfg.dSynthOffset, cfg.dSynthRate, cfg.nSynthPhaseMode,
                      cfg.nSynthPhaseParam, sampleEnd, &CSoundManager::waveSampleCallback, this,
                      posInterval(), poolErr)
        || quiet)
        return true;
    err = poolErr;
    wave.stopOutput();
    return false;
}

void CSoundManager::voiceLists(std::vector<int>& channels,
                               std::vector<const CMidiSampleMap*>& maps) const
{
    const CSongDoc& d = doc();
    channels = d.getVoiceChannels();
    maps.clear();
    for (const CMidiSampleMap& map : d.getVoiceMaps())
        maps.push_back(&map);
    maps.resize(channels.size(), &m_metrMap);
    if (!hasChannel(channels, metrChannel)) {
        channels.push_back(metrChannel);
        maps.push_back(&m_metrMap);
    }
}

void CSoundManager::startPlay(double pos, double startClock)
{
    m_playParams.startPos = pos;
    m_playParams.startClock = startClock;
    const CPlayParams& p = m_playParams;
    if (p.playWave) {
        int loopStart = 0;
        int loopEnd = -1;
        if (p.hasLoop()) {
            loopStart = m_kernel.timeToSampleInd(p.areaStart);
            loopEnd = m_kernel.timeToSampleInd(p.areaEnd);
        }
        m_workers->wave->play(m_kernel.timeToSampleInd(pos), p.tempo, loopStart, loopEnd,
                              startClock, p.waveDelay, p.outLatency);
    }
    if (p.playMidi) {
        std::vector<int> channels;
        std::vector<const CMidiSampleMap*> maps;
        voiceLists(channels, maps);
        m_workers->midi->startPlayAuto(p.startPos, p.tempo, p.areaStart, p.areaEnd,
                                       &doc().getTempoMap(), channels, maps, startClock,
                                       p.midiDelay, p.outLatency, kindTemplate, posInterval());
    }
}

void CSoundManager::playAtPos(double pos, bool reset)
{
    const double now = elapsedSeconds();
    const CPlayParams& p = m_playParams;
    if (p.playWave)
        m_workers->wave->queuePos(m_kernel.timeToSampleInd(pos), now + p.waveDelay, reset);
    if (p.playMidi) {
        const double r = doc().getTempoMap().getRhythmT(pos);
        std::vector<int> channels;
        std::vector<const CMidiSampleMap*> maps;
        voiceLists(channels, maps);
        for (size_t i = 0; i < channels.size(); ++i)
            m_workers->midi->queueSample(channels[i], maps[i]->getSampleAt(r), now + p.midiDelay,
                                         kindTemplate, r);
    }
}

void CSoundManager::updateMouseModePos()
{
    if (m_soundState == CKernel::soundMouse)
        playAtPos(m_kernel.getMouseCursorPos(), false);
}

void CSoundManager::updatePlayCursor()
{
    if (m_soundState == CKernel::soundPlay)
        startPlay(m_kernel.getPlayCursorPos(), elapsedSeconds());
}

double CSoundManager::foldIntoLoop(double p, double a, double b)
{
    return b > a ? a + fmodPos(p - a, b - a) : p;
}

void CSoundManager::updateSoundSett()
{
    const bool rec = m_soundState == CKernel::soundRec;
    copySoundSett(rec);
    m_workers->input->setGain(m_kernel.getSoundConfig()->dWaveInGain);
    // A recording that waits for its input plays nothing yet.
    if (m_soundState != CKernel::soundOff && !m_awaitingInput) {
        CPlayParams next;
        calcPlayParams(m_kernel, rec, next);
        const CPlayParams old = m_playParams;
        const bool replace = (m_soundState == CKernel::soundPlay
                              && (next.tempo != old.tempo || next.areaStart != old.areaStart
                                  || next.areaEnd != old.areaEnd))
                             || next.playWave != old.playWave || next.playMidi != old.playMidi;
        if (replace) {
            m_playParams = next;
            if (next.playWave != old.playWave) {
                if (old.playWave) {
                    m_workers->wave->stopPool();
                    m_workers->wave->stopOutput();
                }
                QString ignored;
                if (next.playWave)
                    prepareWavePlay(true, ignored);
            }
            if (old.playMidi && !next.playMidi) {
                m_workers->midi->stopPlayAuto();
                queueResetAll();
            }
            if (m_soundState == CKernel::soundPlay || rec) {
                const double now = elapsedSeconds();
                double p = old.startPos + (now - old.startClock) * old.tempo;
                p = foldIntoLoop(p, old.areaStart, old.areaEnd);
                if (next.hasLoop())
                    p = std::clamp(p, next.areaStart, next.areaEnd);
                startPlay(p, now);
            }
        }
        if (m_soundState == CKernel::soundMouse)
            playAtPos(m_kernel.getMouseCursorPos(), true);
    }
    for (int clav = 0; clav < 2; ++clav)
        if (isAnyClavKeyDown(clav))
            sendClavSound(clav);
}

double CSoundManager::getPunchLeadIn() const
{
    const CSongDoc& d = doc();
    const int mode = d.getPractMode();
    const CSoundSettings& sound = d.getSoundSett();
    const double areaStart = d.getAreaStart(mode);
    if (mode == CSongDoc::modeFree)
        return std::max(0.0, areaStart - sound.punchPreS);
    const CTempoMap& tempo = d.getTempoMap();
    const int denominator = d.getNoteSett().time.denominator;
    const double beat = denominator > 0 ? 1.0 / denominator : 0.25;
    return tempo.getSecs(std::max(0.0, tempo.getRhythmT(areaStart) - sound.punchPreBeats * beat));
}

void CSoundManager::getPlayArea(double& start, double& end) const
{
    const CSongDoc& d = doc();
    const int mode = d.getPractMode();
    start = 0.0;
    end = d.getDuration(mode);
    if (m_soundState == CKernel::soundPlay && m_playParams.hasLoop()) {
        start = m_playParams.areaStart;
        end = m_playParams.areaEnd;
    } else if (m_soundState == CKernel::soundRec && d.getSoundSett().punch && m_kernel.hasArea()) {
        start = getPunchLeadIn();
        end = d.getAreaEnd(mode);
    }
}

double CSoundManager::getPlayPosAhead(double dt) const
{
    const double dur = doc().getDuration(doc().getPractMode());
    const double p =
        std::clamp(m_kernel.getPlayCursorPos() + m_playParams.tempo * dt, 0.0, std::max(dur, 0.0));
    return foldIntoLoop(p, m_playParams.areaStart, m_playParams.areaEnd);
}

void CSoundManager::on_playPosWave(int nInd)
{
    if (m_soundState != CKernel::soundOff && m_playParams.playWave && !m_playParams.cursorFromMidi)
        setPlayPosFrame(m_kernel.timeToPitchInd(CKernel::sampleIndToTime(nInd)));
}

void CSoundManager::on_playPosMidi(double dTime)
{
    if (m_soundState != CKernel::soundOff && m_playParams.playMidi && m_playParams.cursorFromMidi)
        setPlayPosFrame(m_kernel.timeToPitchInd(dTime));
}

void CSoundManager::setPlayPosFrame(int frame)
{
    CSongDoc& d = doc();
    const int mode = d.getPractMode();
    const int count = d.getFrameCount(mode);
    frame = std::clamp(frame, 0, count - 1);
    if (frame != m_kernel.timeToPitchInd(m_kernel.getPlayCursorPos())) {
        if (m_soundState == CKernel::soundRec)
            m_recorder->clearAhead(frame);
        const double cursor = CKernel::pitchIndToTime(frame);
        d.setPlayCursor(mode, cursor);
        emit si_playCursorUpdate(cursor);
    }
    if (frame == count - 1 && !(m_soundState == CKernel::soundPlay && m_playParams.hasLoop())) {
        m_kernel.setSoundState(CKernel::soundOff);
        return;
    }
    if (mode == CSongDoc::modeSpec && m_soundState == CKernel::soundPlay && !m_playParams.hasPitch
        && d.getSpToneCount() > 0 && !d.isExercisePassed() && m_kernel.getCourseSett().firstToneOnly
        && CKernel::pitchIndToTime(frame) >= d.getSpToneEnds().front())
        m_kernel.setSoundState(CKernel::soundOff);
}

// --- Recording ---------------------------------------------------------------------------------

void CSoundManager::on_newWaveInData(double dVolRMS0, double dVolRMS1)
{
    (void)dVolRMS1; // the input is mono
    if (m_awaitingInput)
        endInputWait();
    if (m_soundState != CKernel::soundRec)
        emit si_waveInLevelUpdate(getLevelFromRMS(dVolRMS0));
}

void CSoundManager::on_newPitchCaptureData()
{
    m_recorder->takeFrames(m_soundState == CKernel::soundRec, m_playParams);
}

void CSoundManager::on_checkInput()
{
    if (m_soundState != CKernel::soundRec)
        return;
    if (m_awaitingInput) {
        endInputWait();
        return;
    }
    if (m_recorder->isAwaitingStart()
        && elapsedSeconds() >= m_playParams.startClock + CSoundRecorder::kStartWaitSecs)
        m_recorder->anchor(m_playParams);
    if (m_recorder->isInputStalled())
        failInput();
}

void CSoundManager::on_playStartMidi(double clock)
{
    if (m_soundState == CKernel::soundOff || !m_playParams.playMidi)
        return;
    m_playParams.startClock = clock;
    if (m_soundState == CKernel::soundRec && m_recorder->isAwaitingStart())
        m_recorder->anchor(m_playParams);
}

void CSoundManager::failInput()
{
    // The take keeps what came in; the state returns to off.
    m_kernel.setSoundState(CKernel::soundOff);
    showHookedMessageBox(MessageBoxKind::Critical, tr("Fehler bei Sound"),
                         tr("Die Aufnahme wurde beendet, weil das Sound-Eingabe-Gerät keine "
                            "Daten mehr liefert."));
}

// --- MIDI mixing, metronome and keyboards ------------------------------------------------------

void CSoundManager::copySoundSett(bool rec)
{
    m_mixer.refresh(m_kernel, rec, m_mouseOutOfView, m_mouseSpToneInd);
}

void CSoundManager::midiSampleCallback(void* owner, int channel, int kind, double pos,
                                       CMidiSample* sample)
{
    static_cast<CSoundManager*>(owner)->m_mixer.mixMidiSample(channel, kind, pos, *sample);
}

float CSoundManager::waveSampleCallback(void* context, int operation, int channel, int index)
{
    (void)channel; // the take is mono
    return static_cast<CSoundManager*>(context)->m_mixer.readWaveSample(operation, index);
}

void CSoundManager::queueResetAll()
{
    CMidiPlayWorker& midi = *m_workers->midi;
    for (int channel : doc().getVoiceChannels())
        midi.queueReset(channel, 0.0, kindTemplate, -1.0);
    midi.queueReset(metrChannel, 0.0, kindTemplate, -1.0);
}

bool CSoundManager::isAnyClavKeyDown(int clav) const
{
    if (clav < 0 || clav > 1)
        return false;
    const auto& keys = m_clavKeys[size_t(clav)];
    return std::any_of(keys.begin(), keys.end(), [](unsigned char k) { return k != 0; });
}

bool CSoundManager::isClavKeyDown(int clav, int pitch) const
{
    if (clav < 0 || clav > 1 || pitch < 0 || pitch > 127)
        return false;
    return m_clavKeys[size_t(clav)][size_t(pitch)] != 0;
}

void CSoundManager::clavKeyPressed(int clav, int pitch)
{
    if (clav < 0 || clav > 1 || pitch < 0 || pitch > 127)
        return;
    m_clavKeys[size_t(clav)][size_t(pitch)] = 1;
    sendClavSound(clav);
}

void CSoundManager::clavKeyReleased(int clav, int pitch)
{
    if (clav < 0 || clav > 1 || pitch < 0 || pitch > 127)
        return;
    m_clavKeys[size_t(clav)][size_t(pitch)] = 0;
    sendClavSound(clav);
}

void CSoundManager::clavKeysOff(int clav)
{
    const bool main = clav <= 0;
    const bool overtone = clav == -1 || clav == 1;
    if (main) {
        m_clavKeys[0].fill(0);
        sendClavSound(0);
    }
    if (overtone) {
        m_clavKeys[1].fill(0);
        sendClavSound(1);
    }
    if (main)
        emit si_clavReset(0);
    if (overtone)
        emit si_clavReset(1);
}

void CSoundManager::updateClavSound(int clav)
{
    if (isAnyClavKeyDown(clav))
        sendClavSound(clav);
}

void CSoundManager::sendClavSound(int clav)
{
    if (clav < 0 || clav > 1)
        return;
    const CClavSettings& sett = doc().getClavSett(clav);
    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    CMidiSample s;
    s.volume = 100;
    s.expression = 127;
    s.program = quint8(std::clamp(sett.instr, 0, 127));
    for (int p = 0; p < 128; ++p)
        if (m_clavKeys[size_t(clav)][size_t(p)])
            s.notes.emplace_back(quint8(p), quint8(80), 0);
    s.scaleVolume(volPercentToFactorSoft(cfg.nMidiOutVol) * volPercentToFactorSoft(sett.vol),
                  cfg.bMidiVelocityScale);
    m_workers->midi->queueSample(m_clavChannels[size_t(clav)], s, 0.0, kindClav, -1.0);
}

std::array<int, 2> CSoundManager::chooseClavChannels(const std::vector<int>& voiceChannels)
{
    // 0 free, 1 free but the instrument preview's, 2 a voice's, 3 never (the metronome's
    // percussion channel and the other keyboard's). A keyboard that shares a channel with a
    // voice is cut off by the voice's next state, so shared channels come last.
    std::array<int, 16> marks = {};
    marks[previewChannel] = 1;
    for (int channel : voiceChannels)
        if (channel >= 0 && channel < 16)
            marks[size_t(channel)] = 2;
    marks[metrChannel] = 3;
    std::array<int, 2> chosen = {0, 1};
    for (int& c : chosen) {
        for (int wanted = 0; wanted < 3; ++wanted) {
            auto it = std::find(marks.begin(), marks.end(), wanted);
            if (it != marks.end()) {
                c = int(it - marks.begin());
                break;
            }
        }
        marks[size_t(c)] = 3;
    }
    return chosen;
}

void CSoundManager::assignClavChannels()
{
    m_clavChannels = chooseClavChannels(doc().getVoiceChannels());
}

void CSoundManager::getInstrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind)
{
    player = m_workers->midi.get();
    channel = previewChannel;
    kind = kindInstrPreview;
}

void CSoundManager::getMetrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind)
{
    player = m_workers->midi.get();
    channel = metrChannel;
    kind = kindMetrPreview;
}

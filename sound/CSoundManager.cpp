#include "sound/CSoundManager.h"

#include "analysis/CSpecSample.h"
#include "analysis/CWavePool.h"
#include "course/CCourseSett.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CSongDoc.h"
#include "sound/CSoundWizard.h"

#include <QMutexLocker>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kRate = CSongDoc::samplesPerSec;
constexpr double kFrameRate = CSongDoc::framesPerSec;
constexpr double kLevelInterval = 0.05; // s between two input level reports
constexpr double kDrainSecs = 1.5;      // longest wait for a stopped recording's frames
constexpr double kDrainStep = 0.1;
constexpr double kAtEndSecs = 0.03; // a start this close to the end starts from the beginning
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
    m_workers->pitch.reset();
    m_workers->wave.reset();
    m_workers->input.reset();
    m_workers->midi.reset();
}

bool CSoundManager::openDevices(QString& err)
{
    const CSoundConfig& cfg = *m_kernel.getSoundConfig();
    CSoundInputWorker& input = *m_workers->input;
    CMidiPlayWorker& midi = *m_workers->midi;

    input.setGain(cfg.dWaveInGain);
    const bool inputOk =
        input.start(cfg.sWaveInDevice, false, kRate, cfg.nWaveInBufferMs * 0.001, kLevelInterval);
    const QString inputErr = inputOk ? QString() : input.getLastError();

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

    CSoundWizard* wizard = s_wizardFactory ? s_wizardFactory() : new CSoundWizard;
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
    // The engine's devices close before ours open again.
    owned.reset();
    return openDevices(err);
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
    if (old == CKernel::soundRec)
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

    if (old != CKernel::soundRec) {
        m_workers->pitch->stop();
        return;
    }
    if (m_playParams.playWave || m_playParams.playMidi) {
        // The analysis is behind the playback: take in its queued frames up to the cursor.
        m_draining = true;
        const double start = elapsedSeconds();
        while (m_draining && elapsedSeconds() < start + kDrainSecs)
            waitProcessEvents(kDrainStep, QEventLoop::ExcludeUserInputEvents);
        m_draining = false;
    }
    m_workers->pitch->stop();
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

    copySoundSett(true);
    calcPlayParams(m_kernel, true, m_playParams);
    CSoundInputWorker& input = *m_workers->input;
    if (!input.isRunning()) {
        err = tr("Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht "
                 "ordungsgemäß funktioniert.");
        return false;
    }
    const double timeBase = input.getTimeBase();
    if (timeBase == 0.0) {
        err = tr("Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht "
                 "ordungsgemäß funktioniert (keine Zeitbasis).");
        return false;
    }
    m_recTimeBase = timeBase - m_kernel.getSoundConfig()->nWaveInLatency * 0.001;
    const double cursor = m_kernel.getPlayCursorPos();
    m_recStartFrame = m_kernel.timeToPitchInd(cursor);
    m_recStartSample = m_kernel.timeToSampleInd(cursor);
    m_lastRecFrame = m_recStartFrame - 1;
    m_frameOffset = m_recStartFrame;
    m_sampleOffset = m_recStartSample;
    m_readPos = 0;

    CPitchAnalyseSett sett;
    sett.stdPitchFrq = d.getStdPitch();
    sett.pitchMin = d.getRecogSett().recPitchMin;
    sett.pitchMax = d.getRecogSett().recPitchMax;
    sett.overtoneFrqLimit = kRate / 2;
    sett.analyseRate = kFrameRate;
    m_workers->pitch->startAnalyse(m_workers->input.get(), sett,
                                   isOneProcessor() ? QThread::InheritPriority
                                                    : QThread::HighestPriority);

    const double now = elapsedSeconds();
    m_soundState = CKernel::soundRec;
    startPlay(cursor, now);
    m_mouseOutOfView = false;
    copySoundSett(true);
    m_lastInputPos = input.getSamplePos();
    m_lastInputClock = now;
    m_inputWatch.start();
    return true;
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

float CSoundManager::waveSampleCallback(void* context, int operation, int channel, int index)
{
    (void)channel; // the take is mono
    auto* self = static_cast<CSoundManager*>(context);
    if (operation == 0) {
        self->m_mutex.lock();
        return 0.0f;
    }
    if (operation == 2) {
        self->m_mutex.unlock();
        return 0.0f;
    }
    QMutexLocker lock(&self->m_mutex);
    const Snapshot& snap = self->m_snap;
    const CRecording* take = snap.take;
    if (snap.muted || !take || index < 0 || index >= take->samples.getSize())
        return 0.0f;
    return float(take->samples[index] * volPercentToFactor(snap.cfg.nWaveOutVol)
                 * volPercentToFactor(snap.soundSett.recVol));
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
    if (m_soundState != CKernel::soundOff) {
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
        if (m_soundState == CKernel::soundRec && frame > m_lastRecFrame) {
            // Clear the old curve ahead of the recording up to the cursor.
            const RecRange range = getRecRange();
            CRecording& take = *d.getCurrRec();
            bool changed = false;
            for (int i = std::max(0, m_lastRecFrame + 1); i <= frame; ++i)
                if (i >= range.frame0 && i <= range.frame1) {
                    take.frames[size_t(i)] = CPitchFrame();
                    changed = true;
                }
            if (m_lastRecFrame >= m_recStartFrame && frame >= range.frame0
                && frame <= range.frame1) {
                take.frames[size_t(frame)] = take.frames[size_t(m_lastRecFrame)];
                changed = true;
            }
            if (changed) {
                emit si_docModified();
                emit si_docSongSampleUpdate(m_lastRecFrame + 1, frame);
            }
        }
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

CSoundManager::RecRange CSoundManager::getRecRange() const
{
    const CSongDoc& d = doc();
    const int mode = d.getPractMode();
    RecRange r;
    r.punch = d.getSoundSett().punch && m_kernel.hasArea();
    if (r.punch) {
        const double a = d.getAreaStart(mode);
        const double b = d.getAreaEnd(mode);
        r.frame0 = m_kernel.timeToPitchInd(a);
        r.frame1 = m_kernel.timeToPitchInd(b);
        r.sample0 = m_kernel.timeToSampleInd(a);
        r.sample1 = m_kernel.timeToSampleInd(b);
        r.stopFrame = m_kernel.timeToPitchInd(b + 0.5);
    } else {
        r.frame0 = 0;
        r.frame1 = d.getFrameCount(mode) - 1;
        r.sample0 = 0;
        r.sample1 = d.getSampleCount(mode) - 1;
        r.stopFrame = INT_MAX;
    }
    return r;
}

void CSoundManager::on_newWaveInData(double dVolRMS0, double dVolRMS1)
{
    (void)dVolRMS1; // the input is mono
    if (m_soundState != CKernel::soundRec)
        emit si_waveInLevelUpdate(getLevelFromRMS(dVolRMS0));
}

void CSoundManager::on_newPitchCaptureData()
{
    if (m_soundState != CKernel::soundRec && !m_draining)
        return;
    const bool withPlay = m_playParams.playWave || m_playParams.playMidi;
    const RecRange range = getRecRange();
    const bool wrap = !withPlay && !range.punch;

    // A local batch: stopping at the end below runs the event loop, which may bring the
    // next batch in before this call has returned.
    std::vector<CPitchCaptureFrame> frames;
    m_workers->pitch->takeFrames(frames);
    if (frames.empty())
        return;
    const bool wasDraining = m_draining;

    CSongDoc& d = doc();
    const int mode = d.getPractMode();
    const int frameCount = d.getFrameCount(mode);
    const int sampleCount = d.getSampleCount(mode);
    CRecording& take = *d.getCurrRec();

    if (frames.front().frameIndex == 0) {
        const double t0 = frames.front().time;
        if (withPlay) {
            // The moment, on the input's axis, at which the start of the playback was heard.
            const double heard = m_playParams.startClock + m_playParams.outLatency - m_recTimeBase;
            m_frameOffset = m_recStartFrame - roundToInt(kFrameRate * (heard - t0));
            m_sampleOffset = m_recStartSample - roundToInt64(kRate * heard);
        } else {
            m_frameOffset = m_recStartFrame;
            m_sampleOffset = m_recStartSample - roundToInt64(kRate * t0);
        }
        m_readPos = std::max<qint64>(0, m_recStartSample - m_sampleOffset);
    }
    const double threshold = getRMSFromLevel(m_kernel.getSoundConfig()->dWaveInThr);
    const int cursorFrame = m_kernel.timeToPitchInd(m_kernel.getPlayCursorPos());
    const int lag = CKernel::getPitchCorrFrames() + CKernel::getJumpFrames()
                    + m_kernel.getDiscrPitchFrames() + m_kernel.getSmoothFrames();

    bool inRange = false;
    int first = 0;
    int last = 0;
    double lastTime = 0.0;
    for (const CPitchCaptureFrame& f : frames) {
        int a = f.frameIndex + m_frameOffset;
        if (a < m_recStartFrame)
            continue; // before the play cursor
        if (wrap)
            a %= frameCount;
        if (m_draining && a > cursorFrame) {
            m_draining = false; // caught up with what was played
            break;
        }
        if (a >= frameCount)
            continue;
        if (!inRange)
            first = a;
        inRange = true;
        lastTime = f.time;

        if (a >= range.frame0 && a <= range.frame1) {
            CPitchFrame& frame = take.frames[size_t(a)];
            frame.level = float(f.level);
            frame.toneLevel = float(f.toneLevel);
            take.setRawPitch(a, wrapIntoRangeF(f.pitch + 12.0 * take.octShift,
                                               CKernel::kRawPitchMin, CKernel::kRawPitchMax, 12.0));
            frame.otAmps = f.overtoneAmpl;
            frame.interpolated = f.flag;
            frame.toneAboveThr = double(float(f.toneLevel)) > threshold;
            m_kernel.correctRecPitch(a, true);
            m_kernel.removePitchJumps(a, true);
            if (take.frames[size_t(a)].voiced) {
                m_kernel.calcDiscrPitch(a, true);
                m_kernel.smoothRecPitch(a, true);
            }
        }
        int p = a - CKernel::getPitchCorrFrames();
        if (p >= 0)
            m_kernel.correctRecPitch(p, false);
        p -= CKernel::getJumpFrames();
        if (p >= 0)
            m_kernel.removePitchJumps(p, false);
        p -= m_kernel.getDiscrPitchFrames();
        if (p >= 0)
            m_kernel.calcDiscrPitch(p, false);
        p -= m_kernel.getSmoothFrames();
        if (p >= 0) {
            m_kernel.smoothRecPitch(p, false);
            if (mode == CSongDoc::modeSpec) {
                const int tone = d.getFrameSpTone(p);
                if (tone >= 0 && (p == frameCount - 1 || d.getFrameSpTone(p + 1) != tone)) {
                    // The tone's last frame has passed every stage.
                    m_kernel.calcSpToneRating(tone);
                    m_kernel.calcRecRating();
                    emit si_spToneRatingUpdate(tone);
                    m_kernel.adaptRecOct();
                }
            }
        }
        last = a;
    }

    if (inRange) {
        const qint64 end =
            std::min(roundToInt64(kRate * lastTime), m_workers->input->getSamplePos());
        const qint64 n = end - m_readPos;
        if (n > 0 && n <= INT_MAX) {
            qint64 start = m_readPos;
            if (m_workers->input->readSamples(int(n), &m_readPool, &start)) {
                for (int j = 0; j < int(n); ++j) {
                    qint64 t = m_readPos + m_sampleOffset + j;
                    if (wrap)
                        t = ((t % sampleCount) + sampleCount) % sampleCount;
                    if (t >= range.sample0 && t <= range.sample1 && t < sampleCount)
                        take.samples[int(t)] = m_readPool[j];
                }
            }
        }
        if (n > 0)
            m_readPos = end;
        emit si_docModified();
        if (last < first)
            emit si_docSongSampleUpdate(0, frameCount - 1);
        else
            emit si_docSongSampleUpdate(std::max(0, first - lag), last);
    }

    if (!wasDraining)
        emit si_waveInLevelUpdate(getLevelFromRMS(frames.back().toneLevel));
    if (!inRange)
        return;
    m_lastRecFrame = last;
    if (m_soundState != CKernel::soundRec)
        return; // a stopped recording only catches up
    if (!withPlay)
        m_kernel.setPlayCursorPos(CKernel::pitchIndToTime(last));
    if (last >= range.stopFrame)
        m_kernel.setSoundState(CKernel::soundOff);
}

void CSoundManager::on_checkInput()
{
    if (m_soundState != CKernel::soundRec)
        return;
    CSoundInputWorker& input = *m_workers->input;
    const double now = elapsedSeconds();
    const qint64 pos = input.isRunning() ? input.getSamplePos() : m_lastInputPos;
    if (input.isRunning() && pos != m_lastInputPos) {
        m_lastInputPos = pos;
        m_lastInputClock = now;
        return;
    }
    if (input.isRunning() && now < m_lastInputClock + kInputStallSecs)
        return;
    failInput();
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
    QMutexLocker lock(&m_mutex);
    const CSongDoc& d = doc();
    Snapshot& s = m_snap;
    s.cfg = *m_kernel.getSoundConfig();
    s.tuningOffset = frqFactorToSemitones(d.getStdPitch() / 440.0);
    s.recFlag = rec;
    s.muted = m_mouseOutOfView;
    s.soloStart = 0.0;
    s.soloEnd = -1.0;
    const CTempoMap& tempo = d.getTempoMap();
    const int count = d.getSpToneCount();
    s.spToneStartsRhythm.resize(size_t(count));
    s.spToneEndsRhythm.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        s.spToneStartsRhythm[size_t(i)] = tempo.getRhythmT(d.getSpToneStarts()[size_t(i)]);
        s.spToneEndsRhythm[size_t(i)] = tempo.getRhythmT(d.getSpToneEnds()[size_t(i)]);
    }
    if (m_kernel.getCourseSett().firstToneOnly && !d.isExercisePassed() && m_mouseSpToneInd >= 0
        && m_mouseSpToneInd < count) {
        s.soloStart = s.spToneStartsRhythm[size_t(m_mouseSpToneInd)];
        s.soloEnd = s.spToneEndsRhythm[size_t(m_mouseSpToneInd)];
    }
    s.spTonePitches = d.getSpTonePitches();
    s.voiceChannels = d.getVoiceChannels();
    s.voicePartCounts = d.getVoicePartCounts();
    s.practVoice = d.getPractVoice();
    s.soundSett = d.getSoundSett();
    s.noteSett = d.getNoteSett();
    s.take = d.getCurrRec();
}

void CSoundManager::midiSampleCallback(void* owner, int channel, int kind, double pos,
                                       CMidiSample* sample)
{
    auto* self = static_cast<CSoundManager*>(owner);
    QMutexLocker lock(&self->m_mutex);
    const Snapshot& snap = self->m_snap;
    sample->tuning = float(snap.tuningOffset);
    const double h = volPercentToFactorSoft(snap.cfg.nMidiOutVol);
    const bool vb = snap.cfg.bMidiVelocityScale;
    if (kind == kindInstrPreview) {
        sample->scaleVolume(h, vb);
        return;
    }
    if (kind == kindMetrPreview) {
        sample->scaleVolume(2.5 * h, vb);
        return;
    }
    if (kind != kindTemplate)
        return;
    self->mixTemplateSample(channel, pos, *sample);
    if (snap.muted)
        sample->volume = 0;
}

void CSoundManager::mixTemplateSample(int channel, double pos, CMidiSample& s) const
{
    const Snapshot& snap = m_snap;
    const CSoundSettings& sound = snap.soundSett;
    const double h = volPercentToFactorSoft(snap.cfg.nMidiOutVol);
    const bool vb = snap.cfg.bMidiVelocityScale;
    const double g = s.getGain();
    if (channel == metrChannel) {
        s.volume = 127;
        s.expression = 127;
    }
    const auto it = std::find(snap.voiceChannels.begin(), snap.voiceChannels.end(), channel);
    if (it != snap.voiceChannels.end()) {
        const size_t j = size_t(it - snap.voiceChannels.begin());
        const bool voiceOn = j < size_t(sound.voiceOn.size()) ? sound.voiceOn[int(j)] : true;
        const int voiceVol = j < sound.voiceVol.size() ? sound.voiceVol[j] : 100;
        const double accFactor =
            h * volPercentToFactorSoft(sound.accVol) * volPercentToFactorSoft(voiceVol);
        if (int(j) != snap.practVoice) {
            if (!sound.accOn || !voiceOn)
                s.notes.clear();
            if (channel == metrChannel)
                s.scaleVelocities(g * accFactor, true);
            else
                s.scaleVolume(accFactor, vb);
            if (j < size_t(sound.voiceInstrOwn.size()) && sound.voiceInstrOwn[int(j)]
                && j < sound.voiceInstr.size())
                s.program = quint8(sound.voiceInstr[j]);
        } else {
            const int parts = j < snap.voicePartCounts.size() ? snap.voicePartCounts[j] : 1;
            const bool silentRec = snap.recFlag && sound.specOffRec;
            if (parts <= 1) {
                if (!sound.specOn || silentRec)
                    s.notes.clear();
                s.scaleVolume(h * volPercentToFactorSoft(sound.specVol), vb);
            } else {
                // The melody note is the target tone's pitch, the rest of the chord is
                // mixed like accompaniment.
                double t = sound.specOn ? h * volPercentToFactorSoft(sound.specVol) : 0.0;
                if (silentRec)
                    t = 0.0;
                const double r = sound.accOn && voiceOn ? accFactor : 0.0;
                const double m = std::max(t, r);
                if (m == 0.0)
                    s.notes.clear();
                s.scaleVolume(m, vb);
                const double q = g > 0.0 ? s.getGain() / g : m;
                if (!s.notes.empty() && q > 0.0) {
                    int target = -1;
                    for (size_t i = 0; i < snap.spToneStartsRhythm.size(); ++i)
                        if (snap.spToneStartsRhythm[i] <= pos)
                            target = int(i);
                    int targetPitch = -1;
                    if (target >= 0 && pos < snap.spToneEndsRhythm[size_t(target)]
                        && size_t(target) < snap.spTonePitches.size())
                        targetPitch = snap.spTonePitches[size_t(target)];
                    bool hasTarget = false;
                    for (const CMidiSampleNote& n : s.notes)
                        hasTarget = hasTarget || n.pitch == targetPitch;
                    for (CMidiSampleNote& n : s.notes) {
                        const bool isTarget = hasTarget && n.pitch == targetPitch;
                        if (isTarget && m > t)
                            n.velocity = quint8(std::clamp(roundToInt(n.velocity * t / q), 0, 127));
                        else if (!isTarget && m <= t && m > r)
                            n.velocity = quint8(std::clamp(roundToInt(n.velocity * r / q), 0, 127));
                    }
                    s.removeSilentNotes();
                }
            }
            if (sound.specInstrOwn)
                s.program = quint8(sound.specInstr);
            if (snap.soloEnd > snap.soloStart && pos >= 0.0
                && (pos < snap.soloStart || pos >= snap.soloEnd))
                s.notes.clear();
        }
    }
    if (channel == metrChannel) {
        const double* firstTone =
            snap.spToneStartsRhythm.empty() ? nullptr : &snap.spToneStartsRhythm.front();
        addMetronome(s, pos, sound, snap.noteSett, firstTone, h);
    }
}

void CSoundManager::addMetronome(CMidiSample& s, double pos, const CSoundSettings& sound,
                                 const CNoteSettings& notes, const double* firstToneStart, double h)
{
    if (!sound.metrOn || pos < 0.0)
        return;
    if (sound.metrCountInOnly && !(firstToneStart && pos < *firstToneStart - 0.001))
        return;
    // An interval of no length (0/0 included) never reaches a division.
    if (sound.metrNum <= 0 || sound.metrDenom <= 0)
        return;
    const double beat = double(sound.metrNum) / sound.metrDenom;
    const double beatPos = std::floor((pos - notes.getBarShift().toDouble()) / beat);
    if (!(std::fabs(beatPos) < 1e9))
        return;
    const int k = int(beatPos);
    const int beatsPerBar = roundToInt(notes.time.getLength().toDouble() / beat);
    // An interval longer than the bar strikes every beat as a bar's first.
    const int kind = beatsPerBar >= 1 && modPos(k, beatsPerBar) != 0 ? 1 : 0;
    const CMidiMetrConfig& config = sound.metrConfig;
    for (int i = 0; i < 2; ++i) {
        const int key = config.percKey[kind][i];
        if (key < 0 || key > 127)
            continue;
        auto it = std::find_if(s.notes.begin(), s.notes.end(),
                               [key](const CMidiSampleNote& n) { return n.pitch == key; });
        if (it == s.notes.end()) {
            auto at = std::find_if(s.notes.begin(), s.notes.end(),
                                   [key](const CMidiSampleNote& n) { return n.pitch > key; });
            it = s.notes.insert(at, CMidiSampleNote(quint8(key), 0, 0));
        }
        const int velocity =
            std::min(127, roundToInt(config.percVel[kind][i] * 2.5 * h
                                     * volPercentToFactorSoft(sound.metrVol) * 80.0 / 127.0));
        it->velocity = quint8(std::max(int(it->velocity), std::max(velocity, 0)));
        it->onsetId = k;
    }
    s.removeSilentNotes();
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

#include "sound/CSoundWizard.h"

#include "foundation/CSoundLocker.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiPortLister.h"
#include "midi/CMidiSample.h"
#include "sound/CPoolDurSoundSynth.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundOutput.h"
#include "sound/soundfile.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kVelocity = 80;
// Position reports of the MIDI player: often enough for a smooth ball.
constexpr double kPosInterval = 0.02;

CMidiSample noteState(std::initializer_list<int> pitches)
{
    CMidiSample s;
    for (int p : pitches)
        s.notes.emplace_back(quint8(p), quint8(kVelocity));
    return s;
}

// One note per state at the rhythm times first, first + step, ..., then silence (none
// when negative).
void buildFigure(CMidiSampleMap& map, const std::vector<int>& pitches, double first, double step,
                 double silence)
{
    map.reset();
    for (size_t i = 0; i < pitches.size(); ++i)
        map.addSample(first + step * double(i), noteState({pitches[i]}));
    if (silence >= 0.0)
        map.addSample(silence, CMidiSample());
}

} // namespace

CSoundWizard::CSoundWizard()
{
    construct(true);
}

CSoundWizard::CSoundWizard(const CSoundWizardConfig& config) : m_config(config)
{
    construct(true);
}

CSoundWizard::CSoundWizard(bool openInput)
{
    construct(openInput);
}

void CSoundWizard::construct(bool open)
{
    // The MIDI test: a scale in eighths at 200 beats a minute, then a chord.
    m_testTempo = CTempoMap(bpmToWholeSecs(200.0));
    buildFigure(m_testFigure, {60, 62, 64, 65, 67, 69, 71}, 0.0, 0.125, -1.0);
    m_testFigure.addSample(0.875, noteState({60, 64, 67, 72}));
    m_testFigure.addSample(1.375, CMidiSample());

    const double wholeSecs = 4.0 * m_beatDuration;
    m_calibrTempo = CTempoMap(wholeSecs);
    m_calibrTempo2 = CTempoMap(wholeSecs);
    m_accompTempo = CTempoMap(wholeSecs);
    m_secondTempo = CTempoMap(wholeSecs);
    buildFigure(m_calibrFigure, {60, 62, 64, 62}, 0.0, 0.25, 1.0);
    buildFigure(m_calibrFigure2, {60, 62, 64, 62}, 0.0, 0.25, 1.0);
    buildFigure(m_accompaniment, {60, 62, 64, 62, 60, 62, 64, 62, 60}, 0.25, 0.25, 2.5);
    buildFigure(m_secondVoice, {64, 65, 67, 65, 64, 65, 67, 65, 64}, 0.25, 0.25, 2.5);

    m_recording.resize(0);
    updateGains();

    m_midi = std::make_unique<CAsyncMidiSamplePlayer>();
    m_midi->setSampleCallback(this, &CSoundWizard::midiSampleCallback);
    connect(m_midi.get(), &CAsyncMidiSamplePlayer::si_playPos, this,
            &CSoundWizard::on_midiOutPlayPos);
    connect(m_midi.get(), &CAsyncMidiSamplePlayer::si_finished, this,
            &CSoundWizard::on_midiWaveOutFnished);
    m_output = std::make_unique<CSoundOutput>();
    m_synth = std::make_unique<CPoolDurSoundSynth>();
    connect(m_synth.get(), &CPoolDurSoundSynth::si_finished, this,
            &CSoundWizard::on_midiWaveOutFnished);
    m_input = std::make_unique<CSoundCapture>();
    connect(m_input.get(), &CSoundCapture::si_newData, this, &CSoundWizard::on_waveInNewData);
    m_input->setGain(m_config.waveInGain);
    if (open) {
        m_portLister = new CMidiPortLister;
        openInput();
    }
}

CSoundWizard::~CSoundWizard()
{
    stopAction();
    m_input->stop();
    m_midi.reset();
    m_synth.reset();
    m_output.reset();
    m_input.reset();
    CMidiPortLister::release(m_portLister);
}

QStringList CSoundWizard::getMidiOutPortNames() const
{
    return m_portLister ? m_portLister->getPortNames() : QStringList();
}

void CSoundWizard::getLatencyRange(int& min, int& max)
{
    min = 0;
    max = 700;
}

void CSoundWizard::getAmplifRange(int& min, int& max)
{
    min = 5;
    max = 100;
}

void CSoundWizard::updateGains()
{
    CSoundLocker lock(&m_mutex);
    const CSoundWizardConfig& c = m_config;
    m_midiGain =
        c.midiOutVolumeCurve ? c.midiOutVolumeCurve(c.midiOutVolume) : c.midiOutVolume / 100.0;
    m_velocityScale = c.midiOutVelocityScale;
    m_waveGain =
        c.waveOutVolumeCurve ? c.waveOutVolumeCurve(c.waveOutVolume) : c.waveOutVolume / 100.0;
}

double CSoundWizard::getMidiGain() const
{
    CSoundLocker lock(&m_mutex);
    return m_midiGain;
}

double CSoundWizard::getWaveGain() const
{
    CSoundLocker lock(&m_mutex);
    return m_waveGain;
}

double CSoundWizard::fadeFactor(double fadeStart, double now)
{
    if (fadeStart < 0.0)
        return 1.0;
    return std::clamp(now - 0.5 - fadeStart, 0.0, 1.0);
}

void CSoundWizard::midiSampleCallback(void* owner, int /*channel*/, int /*kind*/, double /*pos*/,
                                      CMidiSample* sample)
{
    auto* self = static_cast<CSoundWizard*>(owner);
    CSoundLocker lock(&self->m_mutex);
    sample->scaleVolume(self->m_midiGain, self->m_velocityScale);
    if (self->m_fadeStart >= 0.0)
        sample->expression = quint8(
            roundToInt(sample->expression * fadeFactor(self->m_fadeStart, elapsedSeconds())));
}

float CSoundWizard::waveSampleCallback(void* context, int operation, int channel, int index)
{
    auto* self = static_cast<CSoundWizard*>(context);
    if (operation == 0) {
        CSoundLocker::acquire(&self->m_mutex);
        return 0.0f;
    }
    if (operation == 2) {
        CSoundLocker::release(&self->m_mutex);
        return 0.0f;
    }
    const CWavePool* pool = self->m_played[channel == 1 ? 1 : 0];
    if (!pool || index < 0 || index >= pool->getSize())
        return 0.0f;
    double v = (*pool)[index] * self->m_waveGain;
    if (self->m_fadeStart >= 0.0)
        v *= fadeFactor(self->m_fadeStart, elapsedSeconds());
    return float(v);
}

bool CSoundWizard::isInputDelivering()
{
    return m_input->isRunning() && m_input->hasTimeBase();
}

void CSoundWizard::openInput()
{
    const CSoundWizardConfig& c = m_config;
    if (m_input->start(c.waveInDevice, c.waveInStereo, c.waveInRate, c.waveInBufferMs / 1000.0,
                       0.05)) {
        m_inputError.clear();
        return;
    }
    m_inputError = m_input->getLastError();
    emit si_waveInLevel(0.0, 0.0);
}

void CSoundWizard::setCalibrFlag(bool CalibrState::*flag, bool value)
{
    if (m_calibr.*flag == value)
        return;
    m_calibr.*flag = value;
    emit si_calibrChanged();
}

void CSoundWizard::setAllCalibrated()
{
    m_calibr.midiOutCalibrated = true;
    m_calibr.waveOutCalibrated = true;
    m_calibr.waveInCalibrated = true;
    emit si_calibrChanged();
}

void CSoundWizard::setConfig(const CSoundWizardConfig& config)
{
    const CSoundWizardConfig old = m_config;
    const CalibrState before = m_calibr;
    if (config.midiOutDevice != old.midiOutDevice) {
        m_calibr.midiOutCalibrated = false;
        m_calibr.calibrRecPresent = false;
    }
    if (config.waveOutDevice != old.waveOutDevice || config.waveOutStereo != old.waveOutStereo
        || config.waveOutRate != old.waveOutRate || config.waveOutBufferMs != old.waveOutBufferMs
        || config.synthWindow != old.synthWindow || config.synthOffset != old.synthOffset
        || config.synthRate != old.synthRate || config.synthPhaseMode != old.synthPhaseMode
        || config.synthPhaseParam != old.synthPhaseParam) {
        m_calibr.waveOutCalibrated = false;
        m_calibr.calibrRecPresent = false;
    }
    const bool reopenInput =
        config.waveInDevice != old.waveInDevice || config.waveInStereo != old.waveInStereo
        || config.waveInRate != old.waveInRate || config.waveInBufferMs != old.waveInBufferMs;
    if (reopenInput) {
        m_calibr.waveInCalibrated = false;
        m_calibr.calibrRecPresent = false;
    }
    m_config = config;
    updateGains();
    m_input->setGain(m_config.waveInGain);
    if (reopenInput)
        openInput();

    if (m_currAction == actMidiOutCalibr && config.midiOutLatency != old.midiOutLatency)
        restartMidiOutCalibr(true);
    else if (m_currAction == actWaveOutCalibr && config.waveOutLatency != old.waveOutLatency)
        restartWaveOutCalibr(true);
    else if (m_currAction == actWaveInCalibrSync && config.waveInLatency != old.waveInLatency)
        restartWaveInCalibrSync(true);

    emit si_configChanged();
    const CalibrState& now = m_calibr;
    if (now.midiOutCalibrated != before.midiOutCalibrated
        || now.waveOutCalibrated != before.waveOutCalibrated
        || now.waveInCalibrated != before.waveInCalibrated
        || now.calibrRecPresent != before.calibrRecPresent)
        emit si_calibrChanged();
}

void CSoundWizard::setAction(int action)
{
    m_currAction = action;
    emit si_actionStarted(action);
}

bool CSoundWizard::openMidi()
{
    m_midi->setDeviceName(m_config.midiOutDevice);
    if (m_midi->start())
        return true;
    m_lastError = m_midi->getOpenError();
    m_midi->stop();
    return false;
}

bool CSoundWizard::openWaveOut(bool stereo, const CWavePool* pool0, const CWavePool* pool1)
{
    {
        CSoundLocker lock(&m_mutex);
        m_played[0] = pool0;
        m_played[1] = pool1;
    }
    const CSoundWizardConfig& c = m_config;
    const double buffer = c.waveOutBufferMs / 1000.0;
    m_output->init(c.waveOutDevice, c.waveOutStereo, c.waveOutRate, std::max(buffer + 1.0, 10.0),
                   buffer);
    if (!m_output->start()) {
        m_lastError = m_output->getLastError();
        return false;
    }
    const int producer = m_output->addProducer();
    const int n = pool0 ? pool0->getSize() : (pool1 ? pool1->getSize() : 0);
    if (!m_synth->init(m_output.get(), producer, c.synthWindow, c.synthOffset, c.synthRate,
                       c.synthPhaseMode, c.synthPhaseParam, 0, n - 1, stereo, pool0 != nullptr,
                       pool1 != nullptr, nullptr, nullptr, &CSoundWizard::waveSampleCallback, this,
                       0.0)) {
        m_lastError = m_synth->getLastError();
        m_output->stop();
        return false;
    }
    return true;
}

void CSoundWizard::startMidi(double startPos, double loopStart, double loopEnd, CTempoMap* tempo,
                             CMidiSampleMap* map, double startClock, double sampleLatency,
                             double posLatency)
{
    m_midi->startPlayAuto(startPos, 1.0, loopStart, loopEnd, tempo, {m_midiChannel}, {map},
                          startClock, sampleLatency, posLatency, 0, kPosInterval);
}

bool CSoundWizard::startMidiOutTest()
{
    stopAction();
    m_fadeStart = -1.0;
    if (!openMidi())
        return false;
    startMidi(0.0, 0.0, -1.0, &m_testTempo, &m_testFigure, elapsedSeconds(), 0.0, 0.0);
    setAction(actMidiOutTest);
    return true;
}

bool CSoundWizard::startWaveOutTest(bool stereo, const CWavePool* pool0, const CWavePool* pool1)
{
    stopAction();
    m_fadeStart = -1.0;
    if (!pool0 && !pool1) {
        m_lastError = tr("Fehler: Es wurde keine Sound-Datei angegeben.");
        return false;
    }
    if (!openWaveOut(stereo, pool0, pool1))
        return false;
    m_synth->play(0, 1.0, 0, -1, elapsedSeconds(), 0.0, 0.0);
    setAction(actWaveOutTest);
    return true;
}

void CSoundWizard::stopAction()
{
    if (m_currAction < 0)
        return;
    const int stopped = m_currAction;
    m_midi->stop();
    m_synth->stop();
    m_output->stop();
    if (stopped == actMidiOutCalibr)
        emit si_midiOutCalibrNote(-1.0);
    if (stopped == actWaveInCalibrRec)
        emit si_waveInCalibrRecNote(-1.0);
    setActionStopped();
}

void CSoundWizard::setActionStopped()
{
    const int stopped = m_currAction;
    m_currAction = actNone;
    emit si_actionStopped(stopped);
}

// ---- calibration ----

double CSoundWizard::midiOutCalibrBeat(double dTime) const
{
    const double x = 4.0 * m_calibrTempo.getRhythmT(dTime);
    return x >= 4.0 ? 0.0 : x;
}

int CSoundWizard::recordingProgress(double dTime) const
{
    const double beats = std::trunc(dTime / m_beatDuration);
    return std::min(100, roundToInt(m_beatDuration * beats * 100.0 / m_recordingDuration));
}

double CSoundWizard::recordingBeat(double dTime) const
{
    return fmodPos(4.0 * m_accompTempo.getRhythmT(dTime) - 1.0, 4.0);
}

void CSoundWizard::waveOutCalibrDelays(int waveOutLatency, int midiOutLatency, double& midiDelay,
                                       double& waveDelay)
{
    const double d = (waveOutLatency - midiOutLatency) / 1000.0;
    midiDelay = std::max(d, 0.0);
    waveDelay = std::max(-d, 0.0);
}

void CSoundWizard::waveInCalibrDelays(int waveOutLatency, int waveInLatency, double& midiDelay,
                                      double& waveDelay)
{
    const double d = (waveOutLatency + waveInLatency) / 1000.0;
    midiDelay = std::max(d, 0.0);
    waveDelay = std::max(-d, 0.0);
}

void CSoundWizard::advanceLoop(bool cont, double loopStart, double loopLength)
{
    const double now = elapsedSeconds();
    if (!cont)
        m_loopPos = loopStart;
    else
        m_loopPos = loopStart + fmodPos(m_loopPos + (now - m_loopClock) - loopStart, loopLength);
    m_loopClock = now;
}

void CSoundWizard::restartMidiOutCalibr(bool cont)
{
    const double loopLen = 4.0 * m_beatDuration;
    advanceLoop(cont, 0.0, loopLen);
    startMidi(m_loopPos, 0.0, loopLen, &m_calibrTempo, &m_calibrFigure, m_loopClock, 0.0,
              m_config.midiOutLatency / 1000.0);
}

void CSoundWizard::restartWaveOutCalibr(bool cont)
{
    const double loopLen = 4.0 * m_beatDuration;
    advanceLoop(cont, 0.0, loopLen);
    double midiDelay = 0.0;
    double waveDelay = 0.0;
    waveOutCalibrDelays(m_config.waveOutLatency, m_config.midiOutLatency, midiDelay, waveDelay);
    const int rate = m_config.waveOutRate;
    startMidi(m_loopPos, 0.0, loopLen, &m_calibrTempo2, &m_calibrFigure2, m_loopClock, midiDelay,
              0.0);
    m_synth->play(roundToInt(m_loopPos * rate), 1.0, 0, roundToInt(loopLen * rate), m_loopClock,
                  waveDelay, 0.0);
}

void CSoundWizard::restartWaveInCalibrSync(bool cont)
{
    const double a = 4.5 * m_beatDuration;
    const double loopLen = 4.0 * m_beatDuration;
    advanceLoop(cont, a, loopLen);
    double midiDelay = 0.0;
    double waveDelay = 0.0;
    waveInCalibrDelays(m_config.waveOutLatency, m_config.waveInLatency, midiDelay, waveDelay);
    const int rate = m_config.waveOutRate;
    startMidi(m_loopPos, a, a + loopLen, &m_secondTempo, &m_secondVoice, m_loopClock, midiDelay,
              0.0);
    m_synth->play(roundToInt(m_loopPos * rate), 1.0, roundToInt(a * rate),
                  roundToInt((a + loopLen) * rate), m_loopClock, waveDelay, 0.0);
}

bool CSoundWizard::startMidiOutCalibr()
{
    stopAction();
    m_fadeStart = -1.0;
    if (!openMidi())
        return false;
    restartMidiOutCalibr(false);
    setCalibrFlag(&CalibrState::midiOutCalibrated, true);
    setAction(actMidiOutCalibr);
    return true;
}

bool CSoundWizard::startWaveOutCalibr()
{
    stopAction();
    if (m_calibrSoundFile.isEmpty()) {
        m_lastError = tr("Fehler: Es wurde keine Sound-Datei angegeben.");
        return false;
    }
    QFile file(m_calibrSoundFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Fehler: Kann Sound-Datei '%1' nicht laden.").arg(m_calibrSoundFile);
        return false;
    }
    // The file is checked before it plays: its loop must lie within it.
    const int loopSamples = roundToInt(4.0 * m_beatDuration * m_config.waveOutRate);
    if (!readSoundFile(file, m_config.waveOutRate, loopSamples, m_calibrSound, m_lastError))
        return false;
    m_fadeStart = elapsedSeconds();
    if (!openMidi())
        return false;
    if (!openWaveOut(false, &m_calibrSound, nullptr)) {
        m_midi->stop();
        return false;
    }
    restartWaveOutCalibr(false);
    setCalibrFlag(&CalibrState::waveOutCalibrated, true);
    setAction(actWaveOutCalibr);
    return true;
}

bool CSoundWizard::startWaveInCalibrRec()
{
    stopAction();
    const double t0 = elapsedSeconds();
    const double timeBase = m_input->getTimeBase();
    if (m_config.waveInRate != m_config.waveOutRate) {
        m_lastError =
            tr("Fehler: Sample-Rate von Wave-Eingabe und Wave-Ausgabe sind unterschiedlich.");
        return false;
    }
    m_fadeStart = -1.0;
    if (!m_input->isRunning()) {
        m_lastError = m_inputError.isEmpty() ? m_input->getLastError() : m_inputError;
        // An input that was stopped without a fault has no text of its own; the user
        // still needs to learn why nothing is recorded.
        if (m_lastError.isEmpty())
            m_lastError = tr("Die Aufnahme kann nicht gestartet werden, weil das "
                             "Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.");
        return false;
    }
    const qint64 start = qint64((t0 - timeBase) * m_config.waveInRate);
    if (!m_input->hasTimeBase() || start < 0) {
        m_lastError = tr("Fehler: Sound-Eingabe läuft noch nicht lange genug.");
        return false;
    }
    if (!openMidi())
        return false;
    // Only a recording that starts replaces the one before: a failed start keeps it, and
    // with it the flag that a recording is present.
    m_recording.resize(roundToInt(m_recordingDuration * m_config.waveInRate));
    std::fill(m_recording.getSamples().begin(), m_recording.getSamples().end(), 0.0f);
    m_recording.setSampleRate(m_config.waveInRate);
    m_recStart = start;
    m_recReceived = 0;
    m_recProgress = 0;
    startMidi(0.0, 0.0, -1.0, &m_accompTempo, &m_accompaniment, t0, 0.0,
              m_config.midiOutLatency / 1000.0);
    setCalibrFlag(&CalibrState::calibrRecPresent, false);
    setAction(actWaveInCalibrRec);
    emit si_waveInCalibrRecProgr(0);
    return true;
}

bool CSoundWizard::startWaveInCalibrSync()
{
    stopAction();
    if (!m_calibr.calibrRecPresent) {
        m_lastError = tr("Fehler: Es muss zunächst eine Aufnahme angefertigt werden.");
        return false;
    }
    m_fadeStart = elapsedSeconds();
    if (!openMidi())
        return false;
    if (!openWaveOut(false, &m_recording, nullptr)) {
        m_midi->stop();
        return false;
    }
    restartWaveInCalibrSync(false);
    setCalibrFlag(&CalibrState::waveInCalibrated, true);
    setAction(actWaveInCalibrSync);
    return true;
}

// ---- reports of the worker threads ----

void CSoundWizard::on_midiOutPlayPos(double dTime)
{
    if (m_currAction == actMidiOutCalibr) {
        emit si_midiOutCalibrNote(midiOutCalibrBeat(dTime));
    } else if (m_currAction == actWaveInCalibrRec) {
        const int progress = recordingProgress(dTime);
        if (progress != m_recProgress) {
            m_recProgress = progress;
            emit si_waveInCalibrRecProgr(progress);
        }
        emit si_waveInCalibrRecNote(recordingBeat(dTime));
    }
}

void CSoundWizard::on_midiWaveOutFnished()
{
    if (m_currAction >= 0 && m_currAction < actMidiOutCalibr)
        stopAction();
}

void CSoundWizard::on_waveInNewData(double dVolRMS0, double dVolRMS1)
{
    emit si_waveInLevel(dVolRMS0, dVolRMS1);
    if (m_currAction != actWaveInCalibrRec)
        return;
    const int n = m_recording.getSize();
    const qint64 available = m_input->getSamplePos() - (m_recStart + m_recReceived);
    const int k = int(std::min<qint64>(n - m_recReceived, available));
    if (k > 0) {
        qint64 pos = m_recStart + m_recReceived;
        CWavePool c0(0);
        CWavePool c1(0);
        const bool stereo = m_input->isStereo();
        if (m_input->readSamples(k, &c0, stereo ? &c1 : nullptr, &pos)) {
            for (int i = 0; i < k && i < c0.getSize(); ++i)
                m_recording[m_recReceived + i] = stereo ? 0.5f * (c0[i] + c1[i]) : c0[i];
        }
        m_recReceived += k;
    }
    if (m_recReceived >= n) {
        stopAction();
        m_calibr.calibrRecPresent = true;
        emit si_calibrChanged();
    }
}

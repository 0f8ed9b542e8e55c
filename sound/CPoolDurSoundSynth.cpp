#include "sound/CPoolDurSoundSynth.h"

#include "analysis/CFourierTransform.h"
#include "analysis/CWavePool.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"
#include "foundation/realtimeprio.h"
#include "sound/CDurSoundSynth.h"
#include "sound/CSoundOutputPort.h"
#include "sound/CSoundProducerPort.h"

#include "foundation/CSoundLocker.h"

#include <algorithm>
#include <climits>

CPoolDurSoundSynth::CPoolDurSoundSynth()
    : QThread(nullptr), m_playReports(this, [this](const CPlayReport& r) { handOver(r); })
{}

CPoolDurSoundSynth::~CPoolDurSoundSynth()
{
    if (m_initialised)
        stopThread();
    else if (m_runSetUp)
        tearDownRun();
}

bool CPoolDurSoundSynth::init(CSoundProducerPort* output, int producerId, double windowDur,
                              double windowOffset, double synthRate, int phaseMode, int phaseParam,
                              int sampleStart, int sampleEnd, bool stereo, bool chan0Used,
                              bool chan1Used, const CWavePool* pool0, const CWavePool* pool1,
                              SampleCallback callback, void* context, double notifyInterval)
{
    if (m_initialised)
        stopThread();
    m_initialised = false;
    m_lastError.clear();

    if (!output) {
        m_lastError = tr("Fehler: Kein Sound-Gerät angegeben.");
        return false;
    }
    if (windowDur < 0.0) {
        m_lastError = tr("Fehler: Ungültige FFT-Fensterdauer.");
        return false;
    }
    if (windowOffset < 0.0) {
        m_lastError = tr("Fehler: Ungültiger FFT-Fenster-Offset.");
        return false;
    }
    if (!(synthRate > 0.0)) {
        m_lastError = tr("Fehler: Ungültige Syntheserate.");
        return false;
    }
    if (sampleEnd < sampleStart) {
        m_lastError = tr("Fehler: Ungültiger Wave-Sample-Bereich.");
        return false;
    }
    if (!chan0Used && !chan1Used) {
        m_lastError = tr("Fehler: Kein Kanal angegeben.");
        return false;
    }
    if (callback) {
        if (pool0 || pool1) {
            m_lastError = tr("Fehler: Inkonsistenz Kanalangabe/Callback.");
            return false;
        }
    } else {
        if (chan0Used != (pool0 != nullptr)) {
            m_lastError = tr("Fehler: Inkonsistenz Kanal 0.");
            return false;
        }
        if (chan1Used != (pool1 != nullptr)) {
            m_lastError = tr("Fehler: Inkonsistenz Kanal 1.");
            return false;
        }
    }
    if (notifyInterval < 0.0) {
        m_lastError = tr("Fehler: Ungültiges Benachrichtigungs-Intervall.");
        return false;
    }

    CSoundLocker lock(&m_mutex);
    m_output = output;
    m_producerId = producerId;
    m_windowDur = windowDur;
    m_windowOffset = windowOffset;
    m_synthRate = synthRate;
    m_phaseMode = phaseMode;
    m_phaseParam = phaseParam;
    m_sampleStart = sampleStart;
    m_sampleEnd = sampleEnd;
    m_stereo = stereo;
    m_used[0] = chan0Used;
    m_used[1] = chan1Used;
    m_pool[0] = pool0;
    m_pool[1] = pool1;
    m_callback = callback;
    m_context = context;
    m_notifyInterval = notifyInterval;
    m_mode = 0;
    m_stopRequest = false;
    m_initialised = true;
    return true;
}

bool CPoolDurSoundSynth::init(CSoundOutput* output, int producerId, double windowDur,
                              double windowOffset, double synthRate, int phaseMode, int phaseParam,
                              int sampleStart, int sampleEnd, bool stereo, bool chan0Used,
                              bool chan1Used, const CWavePool* pool0, const CWavePool* pool1,
                              SampleCallback callback, void* context, double notifyInterval)
{
    // The port in use must outlive the running thread.
    if (m_initialised)
        stopThread();
    m_outputPort = output ? std::make_unique<CSoundOutputPort>(output) : nullptr;
    return init(m_outputPort.get(), producerId, windowDur, windowOffset, synthRate, phaseMode,
                phaseParam, sampleStart, sampleEnd, stereo, chan0Used, chan1Used, pool0, pool1,
                callback, context, notifyInterval);
}

void CPoolDurSoundSynth::play(int startSample, double tempo, int loopStart, int loopEnd,
                              double startClock, double audioDelay, double reportDelay)
{
    if (!m_initialised)
        return;
    {
        CSoundLocker lock(&m_mutex);
        m_startSample = std::clamp(startSample, m_sampleStart, m_sampleEnd);
        m_tempo = tempo;
        m_loopStart = loopStart;
        m_loopEnd = loopEnd;
        m_startClock = startClock;
        m_audioDelay = std::max(0.0, audioDelay);
        m_reportDelay = std::max(0.0, reportDelay);
        m_lastReportedPos = -1;
        m_lastReportTime = 0.0;
        m_mode = 1;
        // What is still pending belongs to the position played before: a report of it
        // would move the cursor back, a request would sound it once more.
        m_reports.clear();
        m_requests.clear();
        ++m_run;
    }
    startThread();
}

void CPoolDurSoundSynth::queuePos(int pos, double dueTime, bool reset)
{
    if (!m_initialised)
        return;
    {
        CSoundLocker lock(&m_mutex);
        const int p = pos == INT_MIN ? -1 : std::clamp(pos, m_sampleStart, m_sampleEnd);
        m_requests.push_back({std::max(0.0, dueTime), p, reset});
        m_mode = 0;
        ++m_run;
    }
    startThread();
}

void CPoolDurSoundSynth::stop()
{
    if (m_initialised)
        stopThread();
}

void CPoolDurSoundSynth::stopThread()
{
    {
        CSoundLocker lock(&m_mutex);
        ++m_run;
    }
    if (isRunning()) {
        m_stopRequest = true;
        wait();
        m_stopRequest = false;
    } else if (m_runSetUp) {
        tearDownRun();
    }
}

void CPoolDurSoundSynth::startThread()
{
    if (!m_manualDrive && !isRunning())
        start();
}

void CPoolDurSoundSynth::drivePass()
{
    if (!m_initialised)
        return;
    if (!m_runSetUp)
        setUpRun();
    pass();
    if (m_worker && m_workerOk)
        m_worker->fillOutput();
}

void CPoolDurSoundSynth::run()
{
    // A pass takes one snapshot at most: each is a short turn.
    CComputeTurns turns;
    setUpRun();
    while (!m_stopRequest) {
        pass();
        turns.pause(5);
    }
    tearDownRun();
}

void CPoolDurSoundSynth::setUpRun()
{
    m_rate = m_output->getSampleRate();
    m_fftSize = getFFTSize(m_windowDur, m_rate);
    m_hop = std::max(1, roundToInt(m_windowOffset * m_rate));
    m_window.init(m_fftSize, CFilterWindow::Gauss, 2.0);
    m_fft = std::make_unique<CFourierTransform>(m_fftSize);
    const int channels = m_stereo ? 2 : 1;
    for (int c = 0; c < 2; ++c) {
        m_spectrum[c].reset();
        if (c >= channels)
            continue;
        auto spec = std::make_unique<CWaveSpectrum>();
        spec->init(2, m_fftSize / 2 + 1);
        spec->setFFTFrqs(m_rate, m_fftSize);
        spec->setSampleRate(double(m_rate) / m_hop);
        spec->setWaveRate(m_rate);
        spec->setFFT(true);
        spec->setFilterWindow(CFilterWindow::Gauss, 2.0);
        spec->setTimeOffset(0.5 * m_fftSize / m_rate);
        m_spectrum[c] = std::move(spec);
    }
    m_worker = std::make_unique<CDurSoundSynth>();
    m_worker->setManualDrive(m_manualDrive);
    m_workerTried = false;
    m_workerOk = false;
    m_currentPos = -1;
    m_lastSynthPos = INT_MIN;
    m_lastSynthTime = 0.0;
    m_snapshotCount = 0;
    m_reportCount = 0;
    m_read.assign(size_t(m_fftSize), 0.0f);
    m_inRange.assign(size_t(m_fftSize), false);
    m_data.assign(size_t(m_fftSize), {0.0, 0.0});
    {
        // Reports still pending from an earlier run belong to that run.
        CSoundLocker lock(&m_mutex);
        m_reports.clear();
    }
    m_runSetUp = true;
}

void CPoolDurSoundSynth::tearDownRun()
{
    if (m_worker)
        m_worker->stop();
    m_output->setProducerActive(m_producerId, false);
    {
        CSoundLocker lock(&m_mutex);
        m_requests.clear();
    }
    m_worker.reset();
    for (auto& spec : m_spectrum)
        spec.reset();
    m_fft.reset();
    m_runSetUp = false;
}

void CPoolDurSoundSynth::pass()
{
    const double now = elapsedSeconds();
    int run = 0;
    {
        CSoundLocker lock(&m_mutex);
        if (m_mode == 1) {
            qint64 p =
                qint64(m_startSample) + roundToInt64(m_rate * m_tempo * (now - m_startClock));
            p = std::max(p, qint64(m_startSample));
            const qint64 ls = std::max(m_loopStart, m_sampleStart);
            const qint64 le = std::min(qint64(m_loopEnd), qint64(m_sampleEnd) + 1);
            if (ls < le) {
                const qint64 len = le - ls;
                p = ls + ((p - ls) % len + len) % len;
            }
            if (p > m_sampleEnd) {
                m_requests.push_back({now + m_audioDelay, -1, false});
                if (m_notifyInterval > 0.0 && m_lastReportedPos != m_sampleEnd) {
                    m_reports.push_back({now + m_reportDelay, false, m_sampleEnd});
                    m_lastReportedPos = m_sampleEnd;
                    m_lastReportTime = now;
                    ++m_reportCount;
                }
                m_reports.push_back({now + m_reportDelay, true, 0});
                m_mode = 2;
            } else {
                const int pos = int(p);
                m_requests.push_back({now + m_audioDelay, pos, false});
                if (m_notifyInterval > 0.0 && pos != m_lastReportedPos
                    && now >= m_lastReportTime + m_notifyInterval) {
                    m_reports.push_back({now + m_reportDelay, false, pos});
                    m_lastReportedPos = pos;
                    m_lastReportTime = now;
                    ++m_reportCount;
                }
            }
        }
        if (m_mode == 0) {
            m_reports.clear();
        } else {
            size_t sent = 0;
            while (sent < m_reports.size() && m_reports[sent].due <= now)
                m_due.push_back(m_reports[sent++]);
            m_reports.erase(m_reports.begin(), m_reports.begin() + std::ptrdiff_t(sent));
        }
        run = m_run;
        while (!m_requests.empty() && m_requests.front().due <= now) {
            m_currentPos = m_requests.front().pos;
            if (m_requests.front().reset)
                m_lastSynthPos = INT_MIN;
            m_requests.pop_front();
        }
    }
    // Handed over without the lock: with manual drive the signals go out at once.
    for (const Report& r : m_due) {
        if (r.finished)
            m_playReports.postFinished(run);
        else
            m_playReports.postPos(run, double(r.pos));
    }
    m_due.clear();
    if (m_currentPos != m_lastSynthPos && now >= m_lastSynthTime + 1.0 / m_synthRate) {
        takeSnapshot(m_currentPos);
        m_lastSynthTime = now;
        m_lastSynthPos = m_currentPos;
    }
}

bool CPoolDurSoundSynth::isCurrentRun(int run) const
{
    CSoundLocker lock(&m_mutex);
    return run == m_run;
}

void CPoolDurSoundSynth::handOver(const CPlayReport& report)
{
    // A receiver may play anew or stop on any of them: what follows is stale then.
    if (report.wrapped && isCurrentRun(report.run))
        emit si_playPos(int(report.furthest));
    if (report.hasPos && isCurrentRun(report.run))
        emit si_playPos(int(report.pos));
    if (report.finished && isCurrentRun(report.run))
        emit si_finished();
}

bool CPoolDurSoundSynth::isReadable(int index) const
{
    if (index < m_sampleStart || index > m_sampleEnd)
        return false;
    // A range that reaches beyond a pool reads nothing there.
    for (int c = 0; c < 2; ++c)
        if (m_used[c] && m_pool[c] && (index < 0 || index >= m_pool[c]->getSize()))
            return false;
    return true;
}

int CPoolDurSoundSynth::readWindow(int chan, int first, std::vector<bool>& inRange)
{
    const bool mixBoth = !m_stereo && m_used[0] && m_used[1];
    const int src = m_stereo ? chan : (m_used[0] ? 0 : 1);
    if (m_callback)
        m_callback(m_context, 0, src, first);
    int count = 0;
    for (int k = 0; k < m_fftSize; ++k) {
        const int i = first + k;
        const bool readable = isReadable(i);
        inRange[size_t(k)] = readable;
        if (!readable) {
            m_read[size_t(k)] = 0.0f;
            continue;
        }
        ++count;
        auto value = [&](int c) {
            return m_callback ? m_callback(m_context, 1, c, i) : (*m_pool[c])[i];
        };
        m_read[size_t(k)] = mixBoth ? 0.5f * (value(0) + value(1)) : value(src);
    }
    if (m_callback)
        m_callback(m_context, 2, src, first);
    return count;
}

void CPoolDurSoundSynth::takeSnapshot(int pos)
{
    ++m_snapshotCount;
    const int channels = m_stereo ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
        if (m_stereo && !m_used[c])
            continue;
        CWaveSpectrum& spec = *m_spectrum[c];
        if (pos < 0) {
            spec.getSample(0).reset(true, true, true);
            continue;
        }
        double firstMean = 0.0;
        for (int w = 0; w < 2; ++w) {
            const int first = pos - m_fftSize / 2 + w * m_hop;
            const int count = readWindow(c, first, m_inRange);
            double mean = w == 0 ? 0.0 : firstMean;
            if (count > 0) {
                double sum = 0.0;
                for (int k = 0; k < m_fftSize; ++k)
                    if (m_inRange[size_t(k)])
                        sum += m_read[size_t(k)];
                mean = sum / count;
            }
            if (w == 0)
                firstMean = mean;
            for (int k = 0; k < m_fftSize; ++k) {
                const double v = m_inRange[size_t(k)] ? double(m_read[size_t(k)]) : mean;
                m_data[size_t(k)] = {m_window.getValue(k) * (v - mean), 0.0};
            }
            m_fft->fft(m_data);
            CSpecSample& sample = spec.getSample(w);
            spec.fillFromFFT(sample, m_data);
            sample.m_bins[0].m_ampl = getAmplCode(mean);
        }
        spec.calcRealFrqs(0);
    }
    handToWorker();
}

void CPoolDurSoundSynth::handToWorker()
{
    const CSpecSample* s0 = nullptr;
    const CSpecSample* s1 = nullptr;
    if (!m_stereo) {
        s0 = &m_spectrum[0]->getSample(0);
    } else {
        if (m_used[0])
            s0 = &m_spectrum[0]->getSample(0);
        if (m_used[1])
            s1 = &m_spectrum[1]->getSample(0);
    }
    if (!m_workerTried) {
        m_workerTried = true;
        m_workerOk = m_worker->init(m_output, m_producerId, m_stereo, m_spectrum[0].get(),
                                    m_synthRate, m_phaseMode, m_phaseParam, s0, s1);
        if (m_workerOk)
            m_output->setProducerActive(m_producerId, true);
        return;
    }
    if (m_workerOk)
        m_worker->changeSamples(s0, s1);
}

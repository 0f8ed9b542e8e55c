#include "sound/CDurSoundSynth.h"

#include "analysis/CFourierTransform.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/resynthesis.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/realtimeprio.h"
#include "sound/CSoundProducerPort.h"

#include "foundation/CSoundLocker.h"

#include <algorithm>

CDurSoundSynth::CDurSoundSynth() : QThread(nullptr) {}

CDurSoundSynth::~CDurSoundSynth()
{
    stop();
}

bool CDurSoundSynth::init(CSoundProducerPort* output, int producerId, bool stereo,
                          const CWaveSpectrum* spectrum, double synthRate, int phaseMode,
                          int phaseParam, const CSpecSample* snapshot0,
                          const CSpecSample* snapshot1)
{
    stop();
    m_setUp = false;
    m_lastError.clear();

    if (!output) {
        m_lastError = tr("Fehler: Kein Sound-Gerät angegeben.");
        return false;
    }
    if (!spectrum) {
        m_lastError = tr("Fehler: Kein Wave-Spektrum angegeben.");
        return false;
    }
    if (!spectrum->isFFT()) {
        m_lastError = tr("Fehler: Spektrum ist kein FFT-Spektrum.");
        return false;
    }
    if (spectrum->getWaveRate() != output->getSampleRate()) {
        m_lastError = tr("Fehler: Spektrum hat andere Sample-Rate als Sound-Gerät.");
        return false;
    }
    if (!snapshot0 && !snapshot1) {
        m_lastError = tr("Fehler: Kein Wave-Sample angegeben.");
        return false;
    }
    const int bins = spectrum->getFrqCount();
    if ((snapshot0 && snapshot0->getSize() != bins)
        || (snapshot1 && snapshot1->getSize() != bins)) {
        m_lastError = tr("Fehler: Angegebenes Sample passt nicht zum Spektrum.");
        return false;
    }
    const int rate = spectrum->getWaveRate();
    const int hop = synthRate > 0.0 ? roundToInt(rate / synthRate) : 0;
    if (hop < 1) {
        m_lastError = tr("Fehler: Ungültige Syntheserate.");
        return false;
    }
    const int fftSize = 2 * bins - 2;
    if (fftSize < hop) {
        m_lastError = tr("Fehler: Wave-Blöcke werden durch iFFT nicht vollständig überdeckt.");
        return false;
    }

    m_output = output;
    m_producerId = producerId;
    m_stereo = stereo;
    m_present[0] = snapshot0 != nullptr;
    m_present[1] = snapshot1 != nullptr;
    m_bufferDuration = output->getBufferDuration();
    m_phaseMode = phaseMode;
    m_phaseParam = phaseParam;

    m_bins = bins;
    m_rate = rate;
    m_hop = hop;
    m_frameRate = double(rate) / hop;
    m_fftSize = fftSize;
    m_frameCount =
        std::max(roundToInt(m_frameRate * (m_bufferDuration + 2.0)) + 10, fftSize / hop + 3);
    m_ringLength = m_frameCount * hop;

    {
        CSoundLocker lock(&m_mutex);
        if (stereo) {
            for (int c = 0; c < 2; ++c) {
                const CSpecSample* given = c == 0 ? snapshot0 : snapshot1;
                if (given) {
                    m_current[c].setSize(bins);
                    m_current[c].copyFrom(*given);
                }
            }
        } else {
            m_current[0].setSize(bins);
            m_current[0].copyFrom(snapshot0 ? *snapshot0 : *snapshot1);
        }
    }

    m_fft = std::make_unique<CFourierTransform>(fftSize);
    m_window.reset();
    int kind = 0;
    double param = 0.0;
    spectrum->getFilterWindow(kind, param);
    if (kind != CFilterWindow::Rectangle) {
        m_window = std::make_unique<CFilterWindow>();
        if (double(hop) / fftSize < 0.3)
            m_window->init(fftSize, CFilterWindow::Linear, 2.0 * hop);
        else
            m_window->init(fftSize, CFilterWindow::Gauss, 2.5);
    }

    const int channels = stereo ? 2 : 1;
    for (int c = 0; c < 2; ++c) {
        m_synth[c].reset();
        const bool synthesised = c < channels && (stereo ? m_present[c] : true);
        if (synthesised) {
            auto spec = std::make_unique<CWaveSpectrum>();
            spec->init(m_frameCount, bins);
            spec->setFrqs(spectrum->frqs());
            spec->setSampleRate(m_frameRate);
            spec->setWaveRate(rate);
            spec->setFFT(true);
            spec->setFilterWindow(kind, param);
            spec->setTimeOffset(spectrum->getTimeOffset());
            m_synth[c] = std::move(spec);
        }
        m_block[c].assign(c < channels ? size_t(hop) : 0, 0.0f);
        m_weightedSum[c].assign(synthesised ? size_t(m_ringLength) : 0, 0.0);
        m_weightSum[c].assign(synthesised ? size_t(m_ringLength) : 0, 0.0);
    }
    m_work.assign(size_t(fftSize), {0.0, 0.0});
    m_limiter.init(rate);
    m_setUp = true;

    // Silence up to the write-ahead limit primes the rings and the phases.
    m_frameIndex = 0;
    synthesizeFrame(false, true);
    while (m_output->needsProducerData(m_producerId))
        synthesizeFrame(true, true);

    m_stopRequest = false;
    m_running = true;
    if (!m_manualDrive)
        start();
    return true;
}

void CDurSoundSynth::changeSamples(const CSpecSample* snapshot0, const CSpecSample* snapshot1)
{
    if (!m_setUp)
        return;
    if ((snapshot0 != nullptr) != m_present[0] || (snapshot1 != nullptr) != m_present[1])
        fatalError(QStringLiteral("CDurSoundSynth::changeSamples - Inconsistency error with init"));
    if ((snapshot0 && snapshot0->getSize() != m_bins)
        || (snapshot1 && snapshot1->getSize() != m_bins))
        fatalError(QStringLiteral("CDurSoundSynth::changeSamples - Invalid sample size"));
    CSoundLocker lock(&m_mutex);
    if (m_stereo) {
        if (snapshot0)
            m_current[0].copyFrom(*snapshot0);
        if (snapshot1)
            m_current[1].copyFrom(*snapshot1);
    } else {
        m_current[0].copyFrom(snapshot0 ? *snapshot0 : *snapshot1);
    }
}

void CDurSoundSynth::stop()
{
    if (isRunning()) {
        m_stopRequest = true;
        while (m_running)
            QThread::msleep(1);
        wait();
        m_stopRequest = false;
    } else {
        freeSynthesis();
        m_running = false;
    }
}

void CDurSoundSynth::fillOutput()
{
    fillOutput(nullptr);
}

void CDurSoundSynth::fillOutput(CComputeTurns* turns)
{
    if (!m_synth[0] && !m_synth[1])
        return;
    while (!m_stopRequest && m_output->needsProducerData(m_producerId)) {
        synthesizeFrame(true, false);
        if (turns)
            turns->worked();
    }
}

void CDurSoundSynth::run()
{
    CComputeTurns turns;
    while (!m_stopRequest) {
        fillOutput(&turns);
        turns.pause(1);
    }
    freeSynthesis();
    m_running = false;
}

void CDurSoundSynth::freeSynthesis()
{
    for (auto& spec : m_synth)
        spec.reset();
    m_fft.reset();
    m_window.reset();
}

void CDurSoundSynth::synthesizeFrame(bool propagatePhases, bool silence)
{
    const int fi = m_frameIndex;
    {
        CSoundLocker lock(&m_mutex);
        for (int c = 0; c < 2; ++c)
            if (m_synth[c])
                m_synth[c]->getSample(fi).copyFrom(m_current[c]);
    }
    if (propagatePhases) {
        if (m_synth[0] && m_synth[1])
            correctPhasesStereoArea(*m_synth[0], *m_synth[1], fi, fi, m_phaseMode, m_phaseParam);
        else
            (m_synth[0] ? m_synth[0] : m_synth[1])
                ->correctPhasesArea(fi, fi, m_phaseMode, m_phaseParam);
    }

    const int channels = m_stereo ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
        std::vector<float>& block = m_block[c];
        if (!m_synth[c]) {
            std::fill(block.begin(), block.end(), 0.0f);
            continue;
        }
        CWaveSpectrum& spec = *m_synth[c];
        spec.getIFFTSample(spec.getSample(fi), m_work);
        m_fft->ifft(m_work);
        if (!m_window) {
            for (int j = 0; j < m_hop; ++j)
                block[size_t(j)] = float(m_work[size_t(j)].real());
            continue;
        }
        std::vector<double>& sum = m_weightedSum[c];
        std::vector<double>& weight = m_weightSum[c];
        int p = fi * m_hop;
        for (int k = 0; k < m_fftSize; ++k) {
            const double w = m_window->getValue(k);
            sum[size_t(p)] += w * m_work[size_t(k)].real();
            weight[size_t(p)] += w;
            if (++p == m_ringLength)
                p = 0;
        }
        // The slots that the next frame's window reaches first still hold a ring-old sum.
        for (int j = 0; j < m_hop; ++j) {
            sum[size_t(p)] = 0.0;
            weight[size_t(p)] = 0.0;
            if (++p == m_ringLength)
                p = 0;
        }
        for (int j = 0; j < m_hop; ++j) {
            const size_t s = size_t(fi * m_hop + j);
            block[size_t(j)] = float(weight[s] > 0.0 ? sum[s] / weight[s] : sum[s]);
        }
    }
    if (silence)
        for (int c = 0; c < channels; ++c)
            std::fill(m_block[c].begin(), m_block[c].end(), 0.0f);
    else
        m_limiter.process(m_block[0].data(), m_stereo ? m_block[1].data() : nullptr, m_hop);

    if (m_stereo)
        m_output->writeBufferData(m_producerId, &m_block[0], &m_block[1]);
    else
        m_output->writeBufferData(m_producerId, &m_block[0], &m_block[0]);

    if (++m_frameIndex == m_frameCount)
        m_frameIndex = 0;
}

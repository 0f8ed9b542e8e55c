#include "sound/CSoundCaptureThread.h"

#include "analysis/CWavePool.h"
#include "foundation/CSoundLocker.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/realtimeprio.h"
#include "sound/audiodevice.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioInput>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

CSoundCaptureThread::CSoundCaptureThread() : QThread(nullptr)
{
    m_rings.resize(2);
}

void CSoundCaptureThread::setLastError(const QString& text)
{
    CSoundLocker lock(&m_mutex);
    m_lastError = text;
}

QString CSoundCaptureThread::getLastError() const
{
    CSoundLocker lock(&m_mutex);
    return m_lastError;
}

void CSoundCaptureThread::setGain(double gain)
{
    CSoundLocker lock(&m_mutex);
    m_gain = gain;
}

void CSoundCaptureThread::prepare(const QString& deviceName, bool stereo, int sampleRate,
                                  double blockDuration, double levelInterval)
{
    CSoundLocker lock(&m_mutex);
    m_deviceName = deviceName;
    m_channelCount = stereo ? 2 : 1;
    m_sampleRate = sampleRate > 0 ? sampleRate : 1;
    m_levelInterval = levelInterval > 0.0 ? levelInterval : 0.0;
    m_blockSize = std::max(1, roundToInt(m_sampleRate * blockDuration));
    m_ringSize = roundToInt(m_sampleRate * 10.0);
    m_readBackLimit = roundToInt(m_sampleRate * 9.0);
    m_rings.resize(2);
    for (std::vector<float>& ring : m_rings)
        ring.assign(size_t(m_ringSize), 0.0f);
    m_prevSampleCount = 0;
    m_sampleCount = 0;
    m_lastBlockClock = 0.0;
    m_levelRms[0] = m_levelRms[1] = 0.0;
    m_levelSampleCount = 0;
    m_lastLevelClock = 0.0;
}

void CSoundCaptureThread::begin()
{
    m_openState = -1;
    m_startAbandoned = false;
    start();
}

void CSoundCaptureThread::abandon()
{
    m_startAbandoned = true;
    exit(0);
}

void CSoundCaptureThread::startFeed()
{
    m_feed = true;
    m_running = true;
}

void CSoundCaptureThread::stopFeed()
{
    m_feed = false;
    m_running = false;
}

void CSoundCaptureThread::feedBlock(const qint16* samples, int frames)
{
    CSoundLocker lock(&m_mutex);
    if (m_feed && frames > 0)
        storeBlock(samples, frames);
}

void CSoundCaptureThread::run()
{
    requestRealtimeScheduling();
    auto fail = [this](const QString& text) {
        setLastError(text);
        m_openState = 0;
    };

    QAudioDeviceInfo device;
    QAudioFormat format;
    QString error;
    if (!findAudioDevice(QAudio::AudioInput, m_deviceName, m_channelCount, m_sampleRate, &device,
                         &format, &error)) {
        fail(error);
        return;
    }

    auto input = std::make_unique<QAudioInput>(device, format);
    input->setBufferSize(m_blockSize * m_channelCount * 2);
    QIODevice* inputDevice = input->start();
    if (!inputDevice || input->error() != QAudio::NoError) {
        input.reset();
        fail(m_deviceName.isEmpty()
                 ? QCoreApplication::translate(
                     "CSoundCapture", "Fehler beim Öffnen von Standard-Sound-Eingabe-Gerät.")
                 : QCoreApplication::translate("CSoundCapture",
                                               "Fehler beim Öffnen von Sound-Eingabe-Gerät '%1'.")
                       .arg(m_deviceName));
        return;
    }

    if (!m_startAbandoned.load()) {
        m_input = input.get();
        m_inputDevice = inputDevice;
        {
            CSoundLocker lock(&m_mutex);
            m_levelRms[0] = m_levelRms[1] = 0.0;
            m_levelSampleCount = 0;
            m_lastLevelClock = 0.0;
        }
        connect(inputDevice, &QIODevice::readyRead, this, &CSoundCaptureThread::readDevice,
                Qt::DirectConnection);
        m_running = true;
        m_openState = 1;
        exec();
        m_running = false;
        m_input = nullptr;
        m_inputDevice = nullptr;
    }
    input->stop();
    input.reset();
    m_running = false;
}

void CSoundCaptureThread::readDevice()
{
    if (!m_input || !m_inputDevice)
        return;
    const int bytesPerFrame = 2 * m_channelCount;
    const int n = m_input->bytesReady() / bytesPerFrame;
    if (n <= 0)
        return;
    m_readBuffer.resize(size_t(n * m_channelCount));
    const qint64 read = m_inputDevice->read(reinterpret_cast<char*>(m_readBuffer.data()),
                                            qint64(n) * bytesPerFrame);
    const int m = int(read / bytesPerFrame);
    if (m <= 0)
        return;
    CSoundLocker lock(&m_mutex);
    storeBlock(m_readBuffer.data(), m);
}

void CSoundCaptureThread::storeBlock(const qint16* samples, int frames)
{
    const int channels = m_channelCount;
    const int m = frames;
    double sum[2] = {0.0, 0.0};
    double sumSq[2] = {0.0, 0.0};
    for (int c = 0; c < channels; ++c) {
        float* ring = m_rings[size_t(c)].data();
        int slot = int(m_sampleCount % m_ringSize);
        for (int i = 0; i < m; ++i) {
            const double v = std::clamp(samples[i * channels + c] / 32767.0 * m_gain, -1.0, 1.0);
            ring[slot] = float(v);
            sum[c] += v;
            sumSq[c] += v * v;
            if (++slot == m_ringSize)
                slot = 0;
        }
    }
    m_prevSampleCount = m_sampleCount;
    m_sampleCount += m;
    const double now = elapsedSeconds();
    m_lastBlockClock = now;

    if (m_levelInterval <= 0.0)
        return;
    for (int c = 0; c < channels; ++c) {
        // The block's RMS about its mean, merged into the running value.
        const double mean = sum[c] / m;
        const double r2 = std::max(0.0, sumSq[c] / m - mean * mean);
        const double rms = m_levelRms[c];
        m_levelRms[c] =
            std::sqrt((rms * rms * m_levelSampleCount + r2 * m) / (m_levelSampleCount + m));
    }
    m_levelSampleCount += m;
    if (now >= m_lastLevelClock + m_levelInterval) {
        const double rms0 = m_levelRms[0];
        const double rms1 = channels == 2 ? m_levelRms[1] : 0.0;
        m_levelRms[0] = 0.0;
        if (channels == 2)
            m_levelRms[1] = 0.0;
        m_levelSampleCount = 0;
        m_lastLevelClock = now;
        emit si_newData(rms0, rms1);
    }
}

qint64 CSoundCaptureThread::getSamplePos()
{
    CSoundLocker lock(&m_mutex);
    if (!isDelivering())
        return 0;
    const qint64 pos =
        m_prevSampleCount + roundToInt64((elapsedSeconds() - m_lastBlockClock) * m_sampleRate);
    return std::clamp(pos, m_prevSampleCount, m_sampleCount);
}

bool CSoundCaptureThread::readSamples(int count, CWavePool* pool0, CWavePool* pool1,
                                      qint64* startPos)
{
    CSoundLocker lock(&m_mutex);
    if (!isDelivering()) {
        m_lastError = QCoreApplication::translate(
            "CSoundCapture", "Fehler beim Lesen Sound-Daten: Aufnahme nicht gestartet.");
        return false;
    }
    if (!pool0 || (m_channelCount == 1 && pool1) || (m_channelCount == 2 && !pool1)) {
        m_lastError = QCoreApplication::translate(
            "CSoundCapture", "Fehler beim Lesen Sound-Daten: Ungültige Angabe Wave-Pools.");
        return false;
    }
    const qint64 cur = getSamplePos();
    if (*startPos < 0)
        *startPos = cur - count;
    const qint64 start = *startPos;
    if (start < 0 || start < cur - m_readBackLimit || count <= 0 || start + count > cur) {
        m_lastError = QCoreApplication::translate(
            "CSoundCapture", "Fehler beim Lesen Sound-Daten: Ungültiger Sample-Bereich.");
        return false;
    }
    CWavePool* pools[2] = {pool0, pool1};
    for (int c = 0; c < m_channelCount; ++c) {
        CWavePool& pool = *pools[c];
        pool.resize(count, true);
        pool.setSampleRate(m_sampleRate);
        const float* ring = m_rings[size_t(c)].data();
        float* out = pool.getData();
        const int first = int(start % m_ringSize);
        const int part = std::min(count, m_ringSize - first);
        std::copy(ring + first, ring + first + part, out);
        std::copy(ring, ring + (count - part), out + part);
    }
    return true;
}

bool CSoundCaptureThread::hasTimeBase()
{
    CSoundLocker lock(&m_mutex);
    return isDelivering() && m_sampleCount > 0;
}

double CSoundCaptureThread::getTimeBase()
{
    CSoundLocker lock(&m_mutex);
    if (!isDelivering() || m_sampleCount == 0)
        return 0.0;
    // Any value: a device whose clock runs faster than the process clock moves it back
    // steadily, below 0 after a while on an input opened at the program's start.
    return m_lastBlockClock - double(m_sampleCount) / m_sampleRate;
}

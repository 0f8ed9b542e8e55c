#include "sound/CSoundOutputThread.h"

#include "foundation/CSoundLocker.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/realtimeprio.h"
#include "sound/CSoundOutput.h"
#include "sound/audiodevice.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The device of the output thread: Qt's audio output and the push device it returned; the
// time of the device's last underrun comes from the output thread, which follows its state.
class CQtOutputSink : public CSoundOutputSink
{
public:
    CQtOutputSink(QAudioOutput& output, QIODevice& device, std::atomic<double>& underrunAt)
        : m_output(output), m_device(device), m_underrunAt(underrunAt)
    {}
    bool isStopped() const override { return m_output.state() == QAudio::StoppedState; }
    int getBufferBytes() const override { return m_output.bufferSize(); }
    int getFreeBytes() const override { return m_output.bytesFree(); }
    int getPeriodBytes() const override { return m_output.periodSize(); }
    void write(const char* data, qint64 bytes) override { m_device.write(data, bytes); }
    double takeUnderrunTime() override { return m_underrunAt.exchange(-1.0); }

private:
    QAudioOutput& m_output;
    QIODevice& m_device;
    std::atomic<double>& m_underrunAt;
};

qint16 toDeviceSample(float v)
{
    if (v >= 1.0f)
        return 32767;
    if (v <= -1.0f)
        return -32767;
    return qint16(roundToInt(double(v) * 32767.0));
}

} // namespace

CSoundOutputThread::CSoundOutputThread() : QThread(nullptr)
{
    m_rings.resize(2);
}

void CSoundOutputThread::prepare(const QString& deviceName, bool stereo, int sampleRate,
                                 int ringSize, int bufferSize)
{
    CSoundLocker lock(&m_mutex);
    m_deviceName = deviceName;
    m_stereo = stereo;
    m_sampleRate = sampleRate;
    m_ringSize = ringSize;
    m_bufferSize = bufferSize;
    emptyProducers();
    m_playPos = 0;
    m_writePos = 0;
    m_lastDevicePos = -1;
    m_lastDevicePosTime = 0.0;
    m_holes = CSoundOutputHoleRecord();
    m_fed = false;
    m_dryFrom = -1.0;
    m_dryPos = 0;
    m_dryDeviceLate = false;
    m_heldFrames = 0;
    m_heldAt = 0.0;
    m_rings.resize(2);
    for (std::vector<float>& ring : m_rings)
        ring.assign(size_t(m_ringSize), 0.0f);
}

void CSoundOutputThread::begin()
{
    m_runState = 1;
    m_startResult = -1;
    m_startAbandoned = false;
    start();
}

void CSoundOutputThread::abandon()
{
    m_startAbandoned = true;
    m_runState = 0;
    exit(0);
}

QString CSoundOutputThread::getLastError() const
{
    CSoundLocker lock(&m_mutex);
    return m_lastError;
}

void CSoundOutputThread::setLastError(const QString& text)
{
    CSoundLocker lock(&m_mutex);
    m_lastError = text;
}

void CSoundOutputThread::emptyProducers()
{
    CSoundLocker lock(&m_mutex);
    m_producerCount = 0;
    m_producerIds.clear();
    m_producerActive.clear();
    m_producerGains.clear();
    m_producerWritePos.clear();
}

int CSoundOutputThread::findProducer(int id) const
{
    for (int i = 0; i < m_producerCount; ++i)
        if (m_producerIds[size_t(i)] == id)
            return i;
    return -1;
}

int CSoundOutputThread::addProducer()
{
    CSoundLocker lock(&m_mutex);
    int id = 1;
    for (int i = 0; i < m_producerCount; ++i)
        id = std::max(id, m_producerIds[size_t(i)] + 1);
    m_producerIds.push_back(id);
    m_producerActive.push_back(0);
    m_producerGains.push_back(1.0f);
    m_producerWritePos.push_back(m_writePos);
    ++m_producerCount;
    return id;
}

void CSoundOutputThread::setProducerActive(int id, bool active)
{
    CSoundLocker lock(&m_mutex);
    const int i = findProducer(id);
    if (i >= 0)
        m_producerActive[size_t(i)] = active ? 1 : 0;
}

qint64 CSoundOutputThread::getProducerWritePos(int id)
{
    CSoundLocker lock(&m_mutex);
    const int i = findProducer(id);
    return i >= 0 ? m_producerWritePos[size_t(i)] : m_writePos;
}

bool CSoundOutputThread::needsProducerData(int id)
{
    CSoundLocker lock(&m_mutex);
    const int i = findProducer(id);
    return i >= 0 && m_producerWritePos[size_t(i)] - m_playPos < m_bufferSize;
}

void CSoundOutputThread::writeBufferData(int id, const std::vector<float>* channel0,
                                         const std::vector<float>* channel1)
{
    const bool realtime = isRealtimeScheduled();
    CSoundLocker lock(&m_mutex);
    const int i = findProducer(id);
    if (i < 0)
        return;
    ++m_holes.writes;
    if (!realtime)
        ++m_holes.writesOffRealtime;
    if (!channel0 && !channel1)
        fatalError(QStringLiteral("CSoundOutput::writeBufferData - No data specified"));
    if (channel0 && channel1 && channel0->size() != channel1->size())
        fatalError(QStringLiteral("CSoundOutput::writeBufferData - Different vector sizes"));
    const size_t n = channel0 ? channel0->size() : channel1->size();
    if (n == 0)
        return;

    const float g = m_producerGains[size_t(i)];
    qint64& pos = m_producerWritePos[size_t(i)];
    size_t slot = size_t(pos % m_ringSize);
    float* ring0 = m_rings[0].data();
    float* ring1 = m_rings[1].data();
    const float* c0 = channel0 ? channel0->data() : nullptr;
    const float* c1 = channel1 ? channel1->data() : nullptr;
    const size_t ringSize = size_t(m_ringSize);
    for (size_t j = 0; j < n; ++j) {
        if (m_stereo) {
            if (c0)
                ring0[slot] += g * c0[j];
            if (c1)
                ring1[slot] += g * c1[j];
        } else if (c0 && c1) {
            ring0[slot] += c0 == c1 ? g * c0[j] : 0.5f * g * (c0[j] + c1[j]);
        } else {
            ring0[slot] += g * (c0 ? c0[j] : c1[j]);
        }
        if (++slot == ringSize)
            slot = 0;
    }
    pos += qint64(n);
}

qint64 CSoundOutputThread::getPlayPos()
{
    CSoundLocker lock(&m_mutex);
    return m_playPos;
}

qint64 CSoundOutputThread::getWritePos()
{
    CSoundLocker lock(&m_mutex);
    return m_writePos;
}

CSoundOutputHoleRecord CSoundOutputThread::getHoleRecord() const
{
    CSoundLocker lock(&m_mutex);
    return m_holes;
}

void CSoundOutputThread::addHole(qint64 pos, qint64 frames, bool deviceRanDry, bool deviceLate)
{
    if (frames <= 0)
        return;
    m_holes.holeFrames += frames;
    std::vector<CSoundOutputHole>& holes = m_holes.holes;
    if (!deviceRanDry && !holes.empty() && !holes.back().deviceRanDry
        && holes.back().pos + holes.back().frames == pos) {
        holes.back().frames += frames;
        return;
    }
    ++m_holes.holeCount;
    if (int(holes.size()) < CSoundOutputHoleRecord::kListedHoles)
        holes.push_back({pos, frames, deviceRanDry, deviceLate});
}

void CSoundOutputThread::recordHoles(bool active, qint64 devicePos, double underrunAt, double now,
                                     int periods, int period)
{
    // The device plays again (it has played beyond where it ran out): it began as long ago
    // as it has played since. A hole still open when the producers stop ends there.
    if (m_dryFrom >= 0.0 && (!active || devicePos > m_dryPos)) {
        const double resumed =
            active ? std::max(m_dryFrom, now - double(devicePos - m_dryPos) / m_sampleRate) : now;
        addHole(m_dryPos, roundToInt64((resumed - m_dryFrom) * m_sampleRate), true,
                m_dryDeviceLate);
        m_dryFrom = -1.0;
    }
    if (!active) {
        m_fed = false;
        return;
    }
    // Running out before anything was sent for these producers is no hole.
    if (underrunAt >= 0.0 && m_fed && m_dryFrom < 0.0) {
        m_dryFrom = std::min(underrunAt, now);
        m_dryPos = m_writePos;
        // A device that ran through what it held in less than half its length was not
        // served in time by its own server.
        m_dryDeviceLate = m_dryFrom - m_heldAt < 0.5 * double(m_heldFrames) / m_sampleRate;
    }
    if (periods == 0)
        return;
    m_fed = true;
    const qint64 sendEnd = m_writePos + qint64(periods) * period;
    for (int i = 0; i < m_producerCount; ++i) {
        if (!m_producerActive[size_t(i)])
            continue;
        const qint64 from = std::max(m_producerWritePos[size_t(i)], m_writePos);
        addHole(from, sendEnd - from, false, false);
    }
}

void CSoundOutputThread::takeBlock(int period, std::vector<qint16>& block)
{
    const int channels = m_stereo ? 2 : 1;
    const size_t first = block.size();
    block.resize(first + size_t(period * channels));
    for (int c = 0; c < channels; ++c) {
        float* ring = m_rings[size_t(c)].data();
        int slot = int(m_writePos % m_ringSize);
        for (int j = 0; j < period; ++j) {
            block[first + size_t(j * channels + c)] = toDeviceSample(m_masterGain * ring[slot]);
            ring[slot] = 0.0f;
            if (++slot == m_ringSize)
                slot = 0;
        }
    }
}

void CSoundOutputThread::tick(CSoundOutputSink& sink)
{
    // What the device says, asked without the mutex.
    if (sink.isStopped())
        return;
    const int bytesPerFrame = getBytesPerFrame();
    const qint64 queued = (sink.getBufferBytes() - sink.getFreeBytes()) / bytesPerFrame;
    const int freeFrames = sink.getFreeBytes() / bytesPerFrame;
    const int period = sink.getPeriodBytes() / bytesPerFrame;
    const double underrunAt = sink.takeUnderrunTime();

    int periods = 0;
    m_block.clear();
    {
        CSoundLocker lock(&m_mutex);
        // Where playback stands: what was sent minus what the device still holds, advanced
        // by the clock between the coarse steps of the device's buffer fill.
        const double now = elapsedSeconds();
        const qint64 devicePos = std::clamp<qint64>(m_writePos - queued, 0, m_writePos);
        if (devicePos != m_lastDevicePos) {
            m_lastDevicePos = devicePos;
            m_lastDevicePosTime = now;
        }
        const qint64 estimate =
            m_lastDevicePos + roundToInt64((now - m_lastDevicePosTime) * m_sampleRate);
        m_playPos = std::min(m_writePos, std::max(m_playPos, estimate));

        // Whole periods go out while the furthest active producer is at least one ahead.
        qint64 target = -1;
        for (int i = 0; i < m_producerCount; ++i)
            if (m_producerActive[size_t(i)])
                target = std::max(target, m_producerWritePos[size_t(i)]);
        const qint64 available = std::max<qint64>(0, target - m_writePos);
        if (period > 0)
            periods = int(std::min<qint64>(available / period, freeFrames / period));
        recordHoles(target >= 0, devicePos, underrunAt, now, periods, period);
        for (int k = 0; k < periods; ++k) {
            takeBlock(period, m_block);
            m_writePos += period;
        }
        m_heldFrames = std::max<qint64>(0, queued) + qint64(periods) * period;
        m_heldAt = now;

        // What a late producer writes from now on lands at the next unsent slot.
        for (int i = 0; i < m_producerCount; ++i)
            if (m_producerWritePos[size_t(i)] < m_writePos)
                m_producerWritePos[size_t(i)] = m_writePos;
    }
    const size_t periodValues = size_t(period * (m_stereo ? 2 : 1));
    for (int k = 0; k < periods; ++k)
        sink.write(reinterpret_cast<const char*>(m_block.data() + size_t(k) * periodValues),
                   qint64(period) * bytesPerFrame);
}

void CSoundOutputThread::run()
{
    const bool realtime = requestRealtimeScheduling();
    {
        CSoundLocker lock(&m_mutex);
        m_holes.outputRealtime = realtime;
    }
    m_deviceUnderrunAt = -1.0;
    const int channels = m_stereo ? 2 : 1;
    const int bytesPerFrame = getBytesPerFrame();
    auto fail = [this](const QString& text) {
        setLastError(text);
        m_startResult = 0;
        m_runState = 0;
    };

    QAudioDeviceInfo device;
    QAudioFormat format;
    QString error;
    if (!findAudioDevice(QAudio::AudioOutput, m_deviceName, channels, m_sampleRate, &device,
                         &format, &error)) {
        fail(error);
        return;
    }

    auto output = std::make_unique<QAudioOutput>(device, format);
    output->setBufferSize(m_bufferSize * bytesPerFrame);
    QIODevice* push = output->start();
    if (!push || output->error() != QAudio::NoError) {
        output.reset();
        fail(m_deviceName.isEmpty()
                 ? QCoreApplication::translate(
                     "CSoundOutput", "Fehler beim Öffnen von Standard-Sound-Ausgabe-Gerät.")
                 : QCoreApplication::translate("CSoundOutput",
                                               "Fehler beim Öffnen von Sound-Ausgabe-Gerät '%1'.")
                       .arg(m_deviceName));
        return;
    }

    if (!m_startAbandoned.load()) {
        m_startResult = 1;
        // Qt's output goes idle when the sound server reports that it ran out of sound; only
        // a write makes it active again.
        connect(
            output.get(), &QAudioOutput::stateChanged, output.get(),
            [this](QAudio::State state) {
                double none = -1.0;
                if (state == QAudio::IdleState)
                    m_deviceUnderrunAt.compare_exchange_strong(none, elapsedSeconds());
            },
            Qt::DirectConnection);
        CQtOutputSink sink(*output, *push, m_deviceUnderrunAt);
        QTimer timer;
        connect(
            &timer, &QTimer::timeout, this,
            [this, &sink] {
                tick(sink);
                QThread::msleep(10);
            },
            Qt::DirectConnection);
        timer.start(0);
        exec();
    }
    output->stop();
    output.reset();
    m_runState = 0;
}

#pragma once

// An audio output without a device for the tests of the sound producers: it mixes what the
// producers write the way the audio output does (mono: the same vector once, two vectors their
// mean) and keeps everything, and it plays only when the test says so (consume).

#include "sound/CSoundProducerPort.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <vector>

class CFakeSoundOutput : public CSoundProducerPort
{
public:
    explicit CFakeSoundOutput(int rate = 22050, double bufferDuration = 0.2, bool stereo = false)
        : m_rate(rate), m_bufferDuration(bufferDuration), m_stereo(stereo)
    {}

    int addProducer()
    {
        QMutexLocker lock(&m_mutex);
        const int id = m_producers.empty() ? 1 : m_producers.rbegin()->first + 1;
        m_producers[id] = {false, m_playPos};
        return id;
    }

    // The device takes n more samples. Producers that are behind are moved up to the new
    // play position; the samples they missed count as underrun of an active producer.
    void consume(qint64 n)
    {
        QMutexLocker lock(&m_mutex);
        m_playPos += n;
        for (auto& p : m_producers) {
            if (p.second.writePos < m_playPos) {
                if (p.second.active)
                    m_underrun += m_playPos - p.second.writePos;
                p.second.writePos = m_playPos;
            }
        }
    }

    qint64 getPlayPos() const
    {
        QMutexLocker lock(&m_mutex);
        return m_playPos;
    }
    qint64 getUnderrun() const
    {
        QMutexLocker lock(&m_mutex);
        return m_underrun;
    }
    bool isActive(int id) const
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_producers.find(id);
        return it != m_producers.end() && it->second.active;
    }
    int getWriteCalls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_writeCalls;
    }
    // The mix of channel c from position first on, count samples (0 where nothing was written).
    std::vector<float> samples(int c, qint64 first, qint64 count) const
    {
        QMutexLocker lock(&m_mutex);
        std::vector<float> out(size_t(std::max<qint64>(0, count)), 0.0f);
        const std::vector<float>& ring = m_mix[size_t(c)];
        for (qint64 i = 0; i < count; ++i)
            if (first + i >= 0 && first + i < qint64(ring.size()))
                out[size_t(i)] = ring[size_t(first + i)];
        return out;
    }

    int getSampleRate() override { return m_rate; }
    double getBufferDuration() override { return m_bufferDuration; }
    void setProducerActive(int id, bool active) override
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_producers.find(id);
        if (it != m_producers.end())
            it->second.active = active;
    }
    qint64 getProducerWritePos(int id) override
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_producers.find(id);
        return it != m_producers.end() ? it->second.writePos : m_playPos;
    }
    bool needsProducerData(int id) override
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_producers.find(id);
        return it != m_producers.end()
               && it->second.writePos - m_playPos < qint64(m_rate * m_bufferDuration + 0.5);
    }
    void writeBufferData(int id, const std::vector<float>* chan0,
                         const std::vector<float>* chan1) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_writeCalls;
        auto it = m_producers.find(id);
        if (it == m_producers.end() || (!chan0 && !chan1))
            return;
        const size_t n = chan0 ? chan0->size() : chan1->size();
        if (chan0 && chan1 && chan1->size() != n)
            return;
        const qint64 at = it->second.writePos;
        for (auto& ring : m_mix)
            if (ring.size() < size_t(at) + n)
                ring.resize(size_t(at) + n, 0.0f);
        for (size_t j = 0; j < n; ++j) {
            const size_t s = size_t(at) + j;
            if (m_stereo) {
                if (chan0)
                    m_mix[0][s] += (*chan0)[j];
                if (chan1)
                    m_mix[1][s] += (*chan1)[j];
            } else if (chan0 && chan1) {
                m_mix[0][s] += chan0 == chan1 ? (*chan0)[j] : 0.5f * ((*chan0)[j] + (*chan1)[j]);
            } else {
                m_mix[0][s] += chan0 ? (*chan0)[j] : (*chan1)[j];
            }
        }
        it->second.writePos += qint64(n);
    }

private:
    struct Producer
    {
        bool active = false;
        qint64 writePos = 0;
    };

    mutable QMutex m_mutex;
    int m_rate;
    double m_bufferDuration;
    bool m_stereo;
    qint64 m_playPos = 0;
    qint64 m_underrun = 0;
    int m_writeCalls = 0;
    std::map<int, Producer> m_producers;
    std::vector<float> m_mix[2];
};

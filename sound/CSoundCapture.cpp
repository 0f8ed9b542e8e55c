#include "sound/CSoundCapture.h"

#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "sound/CSoundCaptureThread.h"
#include "sound/audiodevice.h"

#include <QAudioDeviceInfo>

#include <atomic>

namespace {
std::atomic<double> s_startTimeout{10.0};
} // namespace

double CSoundCapture::getStartTimeout()
{
    return s_startTimeout.load();
}

void CSoundCapture::setStartTimeout(double seconds)
{
    s_startTimeout = seconds;
}

CSoundCapture::CSoundCapture()
{
    makeThread();
}

CSoundCapture::~CSoundCapture()
{
    stop();
    delete m_thread;
}

void CSoundCapture::makeThread()
{
    m_thread = new CSoundCaptureThread;
    m_thread->setGain(m_gain);
    connect(m_thread, &CSoundCaptureThread::si_newData, this, &CSoundCapture::si_newData);
}

void CSoundCapture::replaceThread()
{
    // The thread may report once more; nothing of it reaches this object any longer.
    disconnect(m_thread, nullptr, this, nullptr);
    CThreadKeeper::keep(m_thread);
    makeThread();
}

bool CSoundCapture::start(const QString& deviceName, bool stereo, int sampleRate,
                          double blockDuration, double levelInterval)
{
    stop();
    m_thread->prepare(deviceName, stereo, sampleRate, blockDuration, levelInterval);
    m_thread->begin();
    if (!CThreadKeeper::waitFor([this] { return m_thread->getOpenState() >= 0; },
                                getStartTimeout())) {
        // The device does not answer: the thread closes it and ends when it can.
        m_thread->abandon();
        m_thread->setLastError(
            tr("Fehler beim Öffnen von Sound-Eingabe: Das Gerät antwortet nicht."));
        return false;
    }
    if (m_thread->getOpenState() == 0) {
        // The thread ends right after its failed open.
        const QString error = m_thread->getLastError();
        stop();
        m_thread->setLastError(error);
        return false;
    }
    return true;
}

void CSoundCapture::stop()
{
    if (m_thread->isFeeding()) {
        m_thread->stopFeed();
        return;
    }
    if (!m_thread->isRunning())
        return;
    if (m_thread->isAbandoned()) {
        // Still hanging in the device's open: no use waiting.
        replaceThread();
        return;
    }
    m_thread->exit(0);
    if (m_thread->wait(unsigned(CThreadKeeper::kStopSecs * 1000)))
        return;
    m_thread->abandon();
    replaceThread();
    m_thread->setLastError(
        tr("Fehler beim Schließen von Sound-Eingabe: Das Gerät antwortet nicht."));
}

bool CSoundCapture::isRunning() const
{
    return m_thread->isDelivering();
}

bool CSoundCapture::isStereo() const
{
    return isRunning() && m_thread->getChannelCount() == 2;
}

int CSoundCapture::getSampleRate() const
{
    return isRunning() ? m_thread->getSampleRate() : 0;
}

QString CSoundCapture::getLastError() const
{
    return m_thread->getLastError();
}

void CSoundCapture::setGain(double gain)
{
    m_gain = gain;
    m_thread->setGain(gain);
}

qint64 CSoundCapture::getSamplePos()
{
    return m_thread->getSamplePos();
}

bool CSoundCapture::readSamples(int count, CWavePool* pool0, CWavePool* pool1, qint64* startPos)
{
    return m_thread->readSamples(count, pool0, pool1, startPos);
}

bool CSoundCapture::hasTimeBase()
{
    return m_thread->hasTimeBase();
}

double CSoundCapture::getTimeBase()
{
    return m_thread->getTimeBase();
}

void CSoundCapture::getDeviceNames(std::vector<QString>& names)
{
    names.clear();
    const QList<QAudioDeviceInfo> devices = listAudioDevices(QAudio::AudioInput);
    for (const QAudioDeviceInfo& info : devices)
        names.push_back(info.deviceName());
}

void CSoundCapture::startFeed(bool stereo, int sampleRate, double levelInterval)
{
    stop();
    m_thread->prepare(QString(), stereo, sampleRate, 0.0, levelInterval);
    m_thread->startFeed();
}

void CSoundCapture::feedBlock(const qint16* samples, int frames)
{
    m_thread->feedBlock(samples, frames);
}

bool CSoundCapture::isThreadRunning() const
{
    return m_thread->isRunning();
}

#include "sound/CSoundOutput.h"

#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "sound/CSoundOutputThread.h"
#include "sound/audiodevice.h"

#include <QAudioDeviceInfo>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<double> s_startTimeout{10.0};
} // namespace

double CSoundOutput::getStartTimeout()
{
    return s_startTimeout.load();
}

void CSoundOutput::setStartTimeout(double seconds)
{
    s_startTimeout = seconds;
}

CSoundOutput::CSoundOutput() : m_thread(new CSoundOutputThread)
{
    init(QString(), true, 44100, 10.0, 0.2);
}

CSoundOutput::~CSoundOutput()
{
    stop();
    delete m_thread;
}

void CSoundOutput::replaceThread()
{
    auto* fresh = new CSoundOutputThread;
    fresh->prepare(m_thread->getDeviceName(), m_thread->isStereo(), m_thread->getSampleRate(),
                   m_thread->getRingSize(), m_thread->getBufferSize());
    CThreadKeeper::keep(m_thread);
    m_thread = fresh;
}

void CSoundOutput::init(const QString& deviceName, bool stereo, int sampleRate, double ringDuration,
                        double bufferDuration)
{
    stop();
    const int rate = std::max(1, sampleRate);
    const int ring = std::max(1, roundToInt(rate * ringDuration));
    m_thread->prepare(deviceName, stereo, rate, ring,
                      std::max(1, std::min(ring, roundToInt(rate * bufferDuration))));
}

bool CSoundOutput::start()
{
    if (m_thread->isPlaying())
        return true;
    // An earlier run whose device has closed but whose thread has not ended yet.
    if (m_thread->isRunning())
        stop();
    m_thread->begin();
    if (!CThreadKeeper::waitFor([this] { return m_thread->getStartResult() >= 0; },
                                getStartTimeout())) {
        // The device does not answer: the thread closes it and ends when it can.
        m_thread->abandon();
        m_thread->setLastError(
            tr("Fehler beim Öffnen von Sound-Ausgabe: Das Gerät antwortet nicht."));
        return false;
    }
    if (m_thread->getStartResult() != 0)
        return true;
    const QString error = m_thread->getLastError();
    stop();
    m_thread->setLastError(error);
    return false;
}

void CSoundOutput::stop()
{
    if (m_thread->isRunning()) {
        if (m_thread->isAbandoned()) {
            // Still hanging in the device's open: no use waiting.
            replaceThread();
        } else {
            m_thread->exit(0);
            if (!m_thread->wait(unsigned(CThreadKeeper::kStopSecs * 1000))) {
                m_thread->abandon();
                replaceThread();
                m_thread->setLastError(
                    tr("Fehler beim Schließen von Sound-Ausgabe: Das Gerät antwortet nicht."));
            }
        }
    }
    m_thread->emptyProducers();
}

int CSoundOutput::addProducer()
{
    return m_thread->addProducer();
}

void CSoundOutput::setProducerActive(int id, bool active)
{
    m_thread->setProducerActive(id, active);
}

qint64 CSoundOutput::getProducerWritePos(int id)
{
    return m_thread->getProducerWritePos(id);
}

bool CSoundOutput::needsProducerData(int id)
{
    return m_thread->needsProducerData(id);
}

void CSoundOutput::writeBufferData(int id, const std::vector<float>* channel0,
                                   const std::vector<float>* channel1)
{
    m_thread->writeBufferData(id, channel0, channel1);
}

int CSoundOutput::getSampleRate() const
{
    return m_thread->getSampleRate();
}

bool CSoundOutput::isStereo() const
{
    return m_thread->isStereo();
}

int CSoundOutput::getRingSize() const
{
    return m_thread->getRingSize();
}

int CSoundOutput::getBufferSize() const
{
    return m_thread->getBufferSize();
}

bool CSoundOutput::isRunning() const
{
    return m_thread->isPlaying();
}

qint64 CSoundOutput::getPlayPos()
{
    return m_thread->getPlayPos();
}

qint64 CSoundOutput::getWritePos()
{
    return m_thread->getWritePos();
}

CSoundOutputHoleRecord CSoundOutput::getHoleRecord() const
{
    return m_thread->getHoleRecord();
}

QString CSoundOutput::getLastError() const
{
    return m_thread->getLastError();
}

void CSoundOutput::getDeviceNames(std::vector<QString>& names)
{
    names.clear();
    const QList<QAudioDeviceInfo> devices = listAudioDevices(QAudio::AudioOutput);
    for (const QAudioDeviceInfo& info : devices)
        names.push_back(info.deviceName());
}

void CSoundOutput::tick(CSoundOutputSink& sink)
{
    m_thread->tick(sink);
}

bool CSoundOutput::isThreadRunning() const
{
    return m_thread->isRunning();
}

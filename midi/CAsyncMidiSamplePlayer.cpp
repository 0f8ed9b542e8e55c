#include "midi/CAsyncMidiSamplePlayer.h"

#include "foundation/CThreadKeeper.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr unsigned long kPollMs = 10;
std::atomic<double> s_startTimeout{10.0};

} // namespace

double CAsyncMidiSamplePlayer::getStartTimeout()
{
    return s_startTimeout.load();
}

void CAsyncMidiSamplePlayer::setStartTimeout(double seconds)
{
    s_startTimeout = seconds;
}

CAsyncMidiSamplePlayer::CAsyncMidiSamplePlayer()
{
    makeThread();
}

CAsyncMidiSamplePlayer::~CAsyncMidiSamplePlayer()
{
    stop();
    delete m_thread;
}

void CAsyncMidiSamplePlayer::makeThread()
{
    m_thread = new CAsyncMidiPlayerThread;
    m_thread->setDeviceName(m_deviceName);
    m_thread->setSampleCallback(m_owner, m_callback);
    connect(m_thread, &CAsyncMidiPlayerThread::si_playPos, this,
            &CAsyncMidiSamplePlayer::si_playPos);
    connect(m_thread, &CAsyncMidiPlayerThread::si_finished, this,
            &CAsyncMidiSamplePlayer::si_finished);
    CAsyncMidiPlayerThread* thread = m_thread;
    connect(m_thread, &CAsyncMidiPlayerThread::si_autoStarted, this,
            [this, thread](int run, double clock) {
                // A report that crossed a restart or a stop belongs to no auto-play any more.
                if (thread == m_thread && run == thread->getAutoRun())
                    emit si_autoStarted(clock);
            });
}

void CAsyncMidiSamplePlayer::replaceThread()
{
    m_thread->cutOff();
    disconnect(m_thread, nullptr, this, nullptr);
    CThreadKeeper::keep(m_thread);
    makeThread();
}

void CAsyncMidiSamplePlayer::setDeviceName(const QString& name)
{
    m_deviceName = name;
    m_thread->setDeviceName(name);
}

void CAsyncMidiSamplePlayer::setSampleCallback(void* owner, SampleCallback callback)
{
    m_owner = owner;
    m_callback = callback;
    m_thread->setSampleCallback(owner, callback);
}

bool CAsyncMidiSamplePlayer::start()
{
    stop();
    m_thread->begin();
    if (!CThreadKeeper::waitFor([this] { return m_thread->hasStarted(); }, getStartTimeout(),
                                kPollMs)) {
        // The port does not answer: the thread ends when it can, on its own.
        replaceThread();
        m_thread->setOpenError(
            tr("Fehler beim Öffnen von Midi-Ausgabegerät: Das Gerät antwortet nicht."));
        return false;
    }
    return m_thread->isOpenOk();
}

void CAsyncMidiSamplePlayer::stop()
{
    if (!m_thread->isRunning())
        return;
    m_thread->requestStop();
    if (m_thread->wait(unsigned(CThreadKeeper::kStopSecs * 1000)))
        return;
    replaceThread();
    m_thread->setOpenError(
        tr("Fehler beim Schließen von Midi-Ausgabegerät: Das Gerät antwortet nicht."));
}

bool CAsyncMidiSamplePlayer::isRunning() const
{
    return m_thread->isRunning();
}

QString CAsyncMidiSamplePlayer::getOpenError() const
{
    return m_thread->getOpenError();
}

void CAsyncMidiSamplePlayer::startPlayAuto(double startPos, double tempoFactor, double loopStart,
                                           double loopEnd, CTempoMap* tempoMap,
                                           const std::vector<int>& channels,
                                           const std::vector<CMidiSampleMap*>& maps,
                                           double startClock, double sampleLatency,
                                           double posLatency, int kind, double posInterval)
{
    if (!(tempoFactor > 0.0))
        fatalError("CAsyncMidiSamplePlayer::startPlayAuto - Invalid tempo factor");
    if (channels.size() != maps.size() || channels.empty())
        fatalError("CAsyncMidiSamplePlayer::startPlayAuto - Invalid vector sizes");
    m_autoRequestClock = startClock;
    if (!isRunning())
        return;
    CMidiAutoPlay play;
    play.startPos = startPos;
    play.tempoFactor = tempoFactor;
    play.loopStart = loopStart;
    play.loopEnd = loopEnd;
    play.startClock = startClock;
    play.sampleLatency = sampleLatency;
    play.posLatency = posLatency;
    play.kind = kind;
    play.posInterval = posInterval;
    play.tempoMap = tempoMap;
    play.channels = channels;
    play.maps = maps;
    m_thread->startAuto(play);
}

void CAsyncMidiSamplePlayer::stopPlayAuto()
{
    if (isRunning())
        m_thread->stopAuto();
}

CAsyncMidiSamplePlayer::AutoState CAsyncMidiSamplePlayer::getAutoState() const
{
    return m_thread->getAutoState();
}

double CAsyncMidiSamplePlayer::getAutoStartClock() const
{
    return isRunning() ? m_thread->getAutoStartClock() : m_autoRequestClock;
}

void CAsyncMidiSamplePlayer::queueSample(int channel, const CMidiSample& sample, double time,
                                         int kind, double pos)
{
    if (!isRunning())
        return;
    CMidiSampleCmd cmd;
    cmd.time = std::max(time, 0.0);
    cmd.channel = channel;
    cmd.kind = kind;
    cmd.pos = pos;
    cmd.sample = sample;
    m_thread->queueCmd(std::move(cmd));
}

void CAsyncMidiSamplePlayer::queueReset(int channel, double time, int kind, double pos)
{
    queueSample(channel, CMidiSample(), time, kind, pos);
}

int CAsyncMidiSamplePlayer::getTurnCount() const
{
    return m_thread->getTurnCount();
}

qint64 CAsyncMidiSamplePlayer::getSentBytes() const
{
    return m_thread->getSentBytes();
}

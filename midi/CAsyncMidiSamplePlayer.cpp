#include "midi/CAsyncMidiSamplePlayer.h"

#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CMidiSamplePlayer.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

constexpr unsigned long kTurnMs = 10;
constexpr double kReopenSecs = 5.0;

} // namespace

CAsyncMidiSamplePlayer::CAsyncMidiSamplePlayer() : QThread(nullptr) {}

CAsyncMidiSamplePlayer::~CAsyncMidiSamplePlayer()
{
    stop();
}

void CAsyncMidiSamplePlayer::setDeviceName(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_deviceName = name;
}

void CAsyncMidiSamplePlayer::setSampleCallback(void* owner, SampleCallback callback)
{
    QMutexLocker lock(&m_mutex);
    m_owner = owner;
    m_callback = callback;
}

bool CAsyncMidiSamplePlayer::start()
{
    stop();
    {
        QMutexLocker lock(&m_mutex);
        m_queue.clear();
        m_autoState = autoIdle;
        m_started = false;
        m_stopRequest = false;
    }
    m_turns = 0;
    m_sentBytes = 0;
    QThread::start(QThread::HighPriority);
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_started)
                return m_openOk;
        }
        QThread::msleep(kTurnMs);
    }
}

void CAsyncMidiSamplePlayer::stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_stopRequest = true;
    }
    wait();
}

QString CAsyncMidiSamplePlayer::getOpenError() const
{
    QMutexLocker lock(&m_mutex);
    return m_openError;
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
    if (!isRunning())
        return;
    QMutexLocker lock(&m_mutex);
    m_startPos = std::max(startPos, 0.0);
    m_tempoFactor = tempoFactor;
    m_loopStart = loopStart;
    m_loopEnd = loopEnd;
    m_tempoMap = tempoMap;
    m_channels = channels;
    m_maps = maps;
    m_startClock = startClock;
    m_sampleLatency = std::max(sampleLatency, 0.0);
    m_posLatency = std::max(posLatency, 0.0);
    m_kind = kind;
    m_posInterval = posInterval;
    m_autoState = autoPlaying;
}

void CAsyncMidiSamplePlayer::stopPlayAuto()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (m_autoState == autoIdle)
            return;
        m_autoState = autoStopRequest;
    }
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_autoState == autoIdle || !isRunning())
                return;
        }
        QThread::msleep(kTurnMs);
    }
}

CAsyncMidiSamplePlayer::AutoState CAsyncMidiSamplePlayer::getAutoState() const
{
    QMutexLocker lock(&m_mutex);
    return m_autoState;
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
    QMutexLocker lock(&m_mutex);
    m_queue.push_back(std::move(cmd));
}

void CAsyncMidiSamplePlayer::queueReset(int channel, double time, int kind, double pos)
{
    queueSample(channel, CMidiSample(), time, kind, pos);
}

void CAsyncMidiSamplePlayer::applyDue(double t, CMidiOut& out, CMidiSamplePlayer& player)
{
    void* owner = nullptr;
    SampleCallback callback = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        owner = m_owner;
        callback = m_callback;
    }
    // While the port is closed the states still reach the mirror, so that a reopened
    // port gets the current state and released notes are not struck again.
    player.setOutput(out.isOpen() ? &out : nullptr);
    for (;;) {
        CMidiSampleCmd cmd;
        {
            QMutexLocker lock(&m_mutex);
            if (m_queue.empty() || m_queue.front().time > t)
                return;
            cmd = m_queue.front();
        }
        if (callback)
            callback(owner, cmd.channel, cmd.kind, cmd.pos, &cmd.sample);
        player.setCurrSample(cmd.channel, cmd.sample);
        QMutexLocker lock(&m_mutex);
        m_queue.pop_front();
    }
}

void CAsyncMidiSamplePlayer::run()
{
    CMidiOut out;
    CMidiSamplePlayer player;
    std::deque<CMidiPosEvent> reports;
    QString nameInUse;
    {
        QMutexLocker lock(&m_mutex);
        nameInUse = m_deviceName;
    }
    out.setDeviceName(nameInUse);
    bool ok = out.open();
    player.setOutput(&out);
    if (ok)
        player.sendSample(-1);
    double openTime = elapsedSeconds();
    {
        QMutexLocker lock(&m_mutex);
        m_started = true;
        m_openOk = ok;
        m_openError = out.getErrorText();
    }
    double lastReport = 0.0;

    for (;;) {
        QThread::msleep(kTurnMs);
        const double now = elapsedSeconds();
        bool active = false;
        {
            QMutexLocker lock(&m_mutex);
            if (m_autoState == autoStopRequest) {
                for (int c : m_channels) {
                    CMidiSampleCmd cmd;
                    cmd.channel = c;
                    cmd.kind = m_kind;
                    m_queue.push_back(cmd);
                }
                reports.clear();
                m_autoState = autoIdle;
                lastReport = 0.0;
            }
            if (m_autoState == autoPlaying || m_autoState == autoEnded) {
                active = true;
                double p = m_startPos + m_tempoFactor * (now - m_startClock);
                if (p < m_startPos)
                    p = m_startPos;
                const double lo = m_loopStart > 0.0 ? m_loopStart : 0.0;
                if (m_loopEnd > lo)
                    p = lo + fmodPos(p - lo, m_loopEnd - lo);
                const double r = m_tempoMap->getRhythmT(p);
                bool allEnded = true;
                for (size_t i = 0; i < m_maps.size(); ++i) {
                    CMidiSampleCmd cmd;
                    cmd.time = now + m_sampleLatency;
                    cmd.channel = m_channels[i];
                    cmd.kind = m_kind;
                    cmd.pos = r;
                    cmd.sample = m_maps[i]->getSampleAt(r);
                    m_queue.push_back(std::move(cmd));
                    if (m_maps[i]->getEndTime() > r)
                        allEnded = false;
                }
                if (now >= lastReport + m_posInterval) {
                    reports.push_back({0, now + m_posLatency, p});
                    lastReport = now;
                }
                if (allEnded && m_autoState != autoEnded) {
                    reports.push_back({1, now + m_posLatency, 0.0});
                    m_autoState = autoEnded;
                }
            }
        }
        if (active) {
            while (!reports.empty() && reports.front().due <= now) {
                const CMidiPosEvent ev = reports.front();
                reports.pop_front();
                if (ev.type == 1)
                    emit si_finished();
                else
                    emit si_playPos(ev.pos);
            }
        }

        QString name;
        bool haveCmd = false;
        double firstTime = 0.0;
        bool stopNow = false;
        {
            QMutexLocker lock(&m_mutex);
            name = m_deviceName;
            haveCmd = !m_queue.empty();
            if (haveCmd)
                firstTime = m_queue.front().time;
            stopNow = m_stopRequest;
        }
        if (stopNow)
            break;
        double t = elapsedSeconds();
        if ((haveCmd && firstTime <= t) || name != nameInUse) {
            if (name != nameInUse || (!out.isOpen() && t > openTime + kReopenSecs)) {
                out.close();
                nameInUse = name;
                out.setDeviceName(name);
                ok = out.open();
                player.setOutput(&out);
                if (ok)
                    player.sendSample(-1);
                openTime = t = elapsedSeconds();
            }
            applyDue(t, out, player);
        }
        m_sentBytes = out.getSentBytes();
        ++m_turns;
    }
    // Leave no note hanging: what is due still plays, then the port closes, silencing
    // the channels that sounded.
    applyDue(elapsedSeconds(), out, player);
    out.close();
}

#include "midi/CAsyncMidiPlayerThread.h"

#include "foundation/CSoundLocker.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/realtimeprio.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CMidiSamplePlayer.h"

#include <algorithm>

namespace {

constexpr unsigned long kTurnMs = 10;
constexpr double kReopenSecs = 5.0;

} // namespace

CAsyncMidiPlayerThread::CAsyncMidiPlayerThread()
    : QThread(nullptr), m_playReports(this, [this](const CPlayReport& r) { handOver(r); })
{}

void CAsyncMidiPlayerThread::setDeviceName(const QString& name)
{
    CSoundLocker lock(&m_mutex);
    m_deviceName = name;
}

void CAsyncMidiPlayerThread::setSampleCallback(void* owner, SampleCallback callback)
{
    CSoundLocker lock(&m_callbackMutex);
    m_owner = owner;
    m_callback = callback;
}

void CAsyncMidiPlayerThread::begin()
{
    {
        CSoundLocker lock(&m_mutex);
        m_queue.clear();
        m_autoState = autoIdle;
        m_started = false;
        m_stopRequest = false;
    }
    m_playReports.clear();
    m_turns = 0;
    m_sentBytes = 0;
    start();
}

bool CAsyncMidiPlayerThread::hasStarted() const
{
    CSoundLocker lock(&m_mutex);
    return m_started;
}

bool CAsyncMidiPlayerThread::isOpenOk() const
{
    CSoundLocker lock(&m_mutex);
    return m_openOk;
}

QString CAsyncMidiPlayerThread::getOpenError() const
{
    CSoundLocker lock(&m_mutex);
    return m_openError;
}

void CAsyncMidiPlayerThread::setOpenError(const QString& text)
{
    CSoundLocker lock(&m_mutex);
    m_openError = text;
}

void CAsyncMidiPlayerThread::requestStop()
{
    CSoundLocker lock(&m_mutex);
    m_stopRequest = true;
}

void CAsyncMidiPlayerThread::cutOff()
{
    m_cutOff = true;
    {
        CSoundLocker lock(&m_mutex);
        m_stopRequest = true;
        m_queue.clear();
        m_autoState = autoIdle;
        m_auto = CMidiAutoPlay();
        m_autoStarted = false;
        ++m_autoRun;
    }
    setSampleCallback(nullptr, nullptr);
}

int CAsyncMidiPlayerThread::startAuto(const CMidiAutoPlay& play)
{
    CSoundLocker lock(&m_mutex);
    m_auto = play;
    m_auto.startPos = std::max(play.startPos, 0.0);
    m_auto.sampleLatency = std::max(play.sampleLatency, 0.0);
    m_auto.posLatency = std::max(play.posLatency, 0.0);
    m_autoState = autoPlaying;
    m_autoStarted = false;
    // A new start replaces the old one: what it still had to report is stale.
    return ++m_autoRun;
}

void CAsyncMidiPlayerThread::stopAuto()
{
    CSoundLocker lock(&m_mutex);
    if (m_autoState == autoIdle)
        return;
    for (int c : m_auto.channels) {
        CMidiSampleCmd cmd;
        cmd.channel = c;
        cmd.kind = m_auto.kind;
        m_queue.push_back(cmd);
    }
    m_autoState = autoIdle;
    m_auto.tempoMap = nullptr;
    m_auto.maps.clear();
    m_autoStarted = false;
    ++m_autoRun;
}

CAsyncMidiPlayerThread::AutoState CAsyncMidiPlayerThread::getAutoState() const
{
    CSoundLocker lock(&m_mutex);
    return m_autoState;
}

double CAsyncMidiPlayerThread::getAutoStartClock() const
{
    CSoundLocker lock(&m_mutex);
    return m_autoState != autoIdle && m_autoStarted ? m_autoStartedAt : 0.0;
}

int CAsyncMidiPlayerThread::getAutoRun() const
{
    CSoundLocker lock(&m_mutex);
    return m_autoRun;
}

bool CAsyncMidiPlayerThread::isCurrentRun(int run) const
{
    CSoundLocker lock(&m_mutex);
    return !m_cutOff && run == m_autoRun;
}

void CAsyncMidiPlayerThread::handOver(const CPlayReport& report)
{
    // A receiver may start or stop the auto-play on any of them: what follows is stale then.
    if (report.started && isCurrentRun(report.run))
        emit si_autoStarted(report.run, report.startClock);
    if (report.wrapped && isCurrentRun(report.run))
        emit si_playPos(report.furthest);
    if (report.hasPos && isCurrentRun(report.run))
        emit si_playPos(report.pos);
    if (report.finished && isCurrentRun(report.run))
        emit si_finished();
}

void CAsyncMidiPlayerThread::queueCmd(CMidiSampleCmd cmd)
{
    CSoundLocker lock(&m_mutex);
    m_queue.push_back(std::move(cmd));
}

void CAsyncMidiPlayerThread::applyDue(double t, CMidiOut& out, CMidiSamplePlayer& player)
{
    // While the port is closed the states still reach the mirror, so that a reopened
    // port gets the current state and released notes are not struck again.
    player.setOutput(out.isOpen() ? &out : nullptr);
    for (;;) {
        CMidiSampleCmd cmd;
        {
            CSoundLocker lock(&m_mutex);
            if (m_queue.empty() || m_queue.front().time > t)
                return;
            cmd = m_queue.front();
        }
        {
            CSoundLocker lock(&m_callbackMutex);
            if (m_callback)
                m_callback(m_owner, cmd.channel, cmd.kind, cmd.pos, &cmd.sample);
        }
        player.setCurrSample(cmd.channel, cmd.sample);
        CSoundLocker lock(&m_mutex);
        // A queue cut off meanwhile has lost this command already.
        if (!m_queue.empty())
            m_queue.pop_front();
    }
}

void CAsyncMidiPlayerThread::run()
{
    requestRealtimeScheduling();
    CMidiOut out;
    // A thread given up may be stuck in a server that resumes later: its client stays.
    out.setLeaveClientFlag(&m_cutOff);
    CMidiSamplePlayer player;
    std::deque<CMidiPosEvent> reports;
    QString nameInUse;
    {
        CSoundLocker lock(&m_mutex);
        nameInUse = m_deviceName;
    }
    out.setDeviceName(nameInUse);
    bool ok = out.open();
    player.setOutput(&out);
    if (ok)
        player.sendSample(-1);
    double openTime = elapsedSeconds();
    {
        CSoundLocker lock(&m_mutex);
        m_started = true;
        m_openOk = ok;
        m_openError = out.getErrorText();
    }
    double lastReport = 0.0;
    int reportsRun = 0;

    for (;;) {
        QThread::msleep(kTurnMs);
        const double now = elapsedSeconds();
        bool active = false;
        int startedRun = 0;
        double startedAt = 0.0;
        {
            CSoundLocker lock(&m_mutex);
            if (reportsRun != m_autoRun) {
                // The auto-play was started anew or stopped.
                reportsRun = m_autoRun;
                reports.clear();
                lastReport = 0.0;
            }
            if (m_autoState == autoPlaying && !m_autoStarted) {
                // The auto-play's first turn. Come late, it starts now rather than skip
                // what it should have played meanwhile.
                if (now > m_auto.startClock + kLateStartSecs)
                    m_auto.startClock = now;
                m_autoStarted = true;
                m_autoStartedAt = m_auto.startClock;
                startedRun = m_autoRun;
                startedAt = m_autoStartedAt;
            }
            if (m_autoState == autoPlaying || m_autoState == autoEnded) {
                const CMidiAutoPlay& a = m_auto;
                active = true;
                double p = a.startPos + a.tempoFactor * (now - a.startClock);
                if (p < a.startPos)
                    p = a.startPos;
                const double lo = a.loopStart > 0.0 ? a.loopStart : 0.0;
                if (a.loopEnd > lo)
                    p = lo + fmodPos(p - lo, a.loopEnd - lo);
                const double r = a.tempoMap->getRhythmT(p);
                bool allEnded = true;
                for (size_t i = 0; i < a.maps.size(); ++i) {
                    CMidiSampleCmd cmd;
                    cmd.time = now + a.sampleLatency;
                    cmd.channel = a.channels[i];
                    cmd.kind = a.kind;
                    cmd.pos = r;
                    cmd.sample = a.maps[i]->getSampleAt(r);
                    m_queue.push_back(std::move(cmd));
                    if (a.maps[i]->getEndTime() > r)
                        allEnded = false;
                }
                if (now >= lastReport + a.posInterval) {
                    reports.push_back({0, now + a.posLatency, p});
                    lastReport = now;
                }
                if (allEnded && m_autoState != autoEnded) {
                    reports.push_back({1, now + a.posLatency, 0.0});
                    m_autoState = autoEnded;
                }
            }
        }
        if (startedRun != 0)
            m_playReports.postStart(startedRun, startedAt);
        if (active) {
            while (!reports.empty() && reports.front().due <= now) {
                const CMidiPosEvent ev = reports.front();
                reports.pop_front();
                if (ev.type == 1)
                    m_playReports.postFinished(reportsRun);
                else
                    m_playReports.postPos(reportsRun, ev.pos);
            }
        }

        QString name;
        bool haveCmd = false;
        double firstTime = 0.0;
        bool stopNow = false;
        {
            CSoundLocker lock(&m_mutex);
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
    m_sentBytes = out.getSentBytes();
}

#include "sound/CSoundRecorder.h"

#include "analysis/CSpecSample.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CKernel.h"
#include "kernel/CSongDoc.h"
#include "sound/CPlayParams.h"
#include "sound/CSoundWorkers.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kRate = CSongDoc::samplesPerSec;
constexpr double kFrameRate = CSongDoc::framesPerSec;

} // namespace

CSoundRecorder::CSoundRecorder(CKernel& kernel, CSoundWorkers& workers)
    : m_kernel(kernel), m_workers(workers)
{}

CSongDoc& CSoundRecorder::doc() const
{
    return *m_kernel.getSongDoc();
}

CSoundRecorder::RecRange CSoundRecorder::getRecRange() const
{
    const CSongDoc& d = doc();
    const int mode = d.getPractMode();
    RecRange r;
    r.punch = d.getSoundSett().punch && m_kernel.hasArea();
    if (r.punch) {
        const double a = d.getAreaStart(mode);
        const double b = d.getAreaEnd(mode);
        r.frame0 = m_kernel.timeToPitchInd(a);
        r.frame1 = m_kernel.timeToPitchInd(b);
        r.sample0 = m_kernel.timeToSampleInd(a);
        r.sample1 = m_kernel.timeToSampleInd(b);
        r.stopFrame = m_kernel.timeToPitchInd(b + 0.5);
    } else {
        r.frame0 = 0;
        r.frame1 = d.getFrameCount(mode) - 1;
        r.sample0 = 0;
        r.sample1 = d.getSampleCount(mode) - 1;
        r.stopFrame = INT_MAX;
    }
    return r;
}

double CSoundRecorder::frameCentre(int a)
{
    return (a + 0.5) * kRate / kFrameRate;
}

bool CSoundRecorder::start(double cursor, const CPlayParams& play, QString& err)
{
    CSoundInputWorker& input = *m_workers.input;
    if (!input.isRunning()) {
        err = QCoreApplication::translate("CSoundManager",
                                          "Die Aufnahme kann nicht gestartet werden, weil das "
                                          "Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.");
        return false;
    }
    if (!input.hasTimeBase()) {
        err = QCoreApplication::translate(
            "CSoundManager", "Die Aufnahme kann nicht gestartet werden, weil das "
                             "Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert (keine "
                             "Zeitbasis).");
        return false;
    }
    m_recTimeBase = input.getTimeBase() - m_kernel.getSoundConfig()->nWaveInLatency * 0.001;
    m_recStartFrame = m_kernel.timeToPitchInd(cursor);
    m_recStartSample = m_kernel.timeToSampleInd(cursor);
    m_lastRecFrame = m_recStartFrame - 1;
    m_frameOffset = m_recStartFrame;
    m_sampleOffset = m_recStartSample;
    m_readPos = 0;
    m_recCursor = cursor;
    m_awaitingStart = play.playMidi;
    if (!m_awaitingStart)
        anchor(play);
    return true;
}

void CSoundRecorder::anchor(const CPlayParams& play)
{
    m_awaitingStart = false;
    double centreAt = -1.0;
    if (play.playWave || play.playMidi) {
        // The moment, on the input's axis, at which the sound at the play cursor was heard:
        // it fixes where the input's samples lie in the take.
        // (A start replaced before it was played starts elsewhere: recordings keep their
        // tempo.)
        const double heard =
            play.startClock + (m_recCursor - play.startPos) + play.outLatency - m_recTimeBase;
        m_sampleOffset = m_recStartSample - roundToInt64(kRate * heard);
        const double step = kRate / kFrameRate;
        centreAt = std::fmod(frameCentre(m_recStartFrame) - double(m_sampleOffset), step);
        if (centreAt < 0.0)
            centreAt += step;
    }

    const CSongDoc& d = doc();
    CPitchAnalyseSett sett;
    sett.stdPitchFrq = d.getStdPitch();
    sett.pitchMin = d.getRecogSett().recPitchMin;
    sett.pitchMax = d.getRecogSett().recPitchMax;
    sett.overtoneFrqLimit = kRate / 2;
    sett.analyseRate = kFrameRate;
    m_workers.pitch->startAnalyse(m_workers.input.get(), sett, centreAt);
}

void CSoundRecorder::stopAnalysis()
{
    m_awaitingStart = false;
    m_workers.pitch->stop();
}

void CSoundRecorder::startWatch()
{
    m_lastInputPos = m_workers.input->getSamplePos();
    m_lastInputClock = elapsedSeconds();
}

bool CSoundRecorder::isInputStalled()
{
    CSoundInputWorker& input = *m_workers.input;
    if (!input.isRunning())
        return true;
    const double now = elapsedSeconds();
    const qint64 pos = input.getSamplePos();
    if (pos != m_lastInputPos) {
        m_lastInputPos = pos;
        m_lastInputClock = now;
        return false;
    }
    return now >= m_lastInputClock + kInputStallSecs;
}

void CSoundRecorder::takeFrames(bool recording, const CPlayParams& play)
{
    if ((!recording && !m_draining) || m_awaitingStart)
        return;
    const bool withPlay = play.playWave || play.playMidi;
    const RecRange range = getRecRange();
    const bool wrap = !withPlay && !range.punch;

    // A local batch: stopping at the end below runs the event loop, which may bring the
    // next batch in before this call has returned.
    std::vector<CPitchCaptureFrame> frames;
    m_workers.pitch->takeFrames(frames);
    if (frames.empty())
        return;
    const bool wasDraining = m_draining;

    CSongDoc& d = doc();
    const int mode = d.getPractMode();
    const int frameCount = d.getFrameCount(mode);
    CRecording& take = *d.getCurrRec();

    if (frames.front().frameIndex == 0) {
        // Frame k's window is centred on input sample kRate * (t0 + k / kFrameRate); it
        // goes to the take frame whose centre that sample lands on.
        const double t0 = frames.front().time;
        if (withPlay) {
            m_frameOffset =
                roundToInt((kRate * t0 + double(m_sampleOffset)) * kFrameRate / kRate - 0.5);
        } else {
            m_frameOffset = m_recStartFrame;
            m_sampleOffset = roundToInt64(frameCentre(m_recStartFrame) - kRate * t0);
        }
        m_readPos = std::max<qint64>(0, m_recStartSample - m_sampleOffset);
    }
    const double threshold = getRMSFromLevel(m_kernel.getSoundConfig()->dWaveInThr);
    const int cursorFrame = m_kernel.timeToPitchInd(m_kernel.getPlayCursorPos());
    const int lag = CKernel::getPitchCorrFrames() + CKernel::getJumpFrames()
                    + m_kernel.getDiscrPitchFrames() + m_kernel.getSmoothFrames();

    bool inRange = false;
    int first = 0;
    int last = 0;
    double lastTime = 0.0;
    for (const CPitchCaptureFrame& f : frames) {
        int a = f.frameIndex + m_frameOffset;
        if (a < m_recStartFrame)
            continue; // before the play cursor
        if (wrap)
            a %= frameCount;
        if (m_draining && a > cursorFrame) {
            m_draining = false; // caught up with what was played
            break;
        }
        if (a >= frameCount)
            continue;
        if (!inRange)
            first = a;
        inRange = true;
        lastTime = f.time;

        const bool written = a >= range.frame0 && a <= range.frame1;
        if (written) {
            CPitchFrame& frame = take.frames[size_t(a)];
            frame.level = float(f.level);
            frame.toneLevel = float(f.toneLevel);
            take.setRawPitch(a, wrapIntoRangeF(f.pitch + 12.0 * take.octShift,
                                               CKernel::kRawPitchMin, CKernel::kRawPitchMax, 12.0));
            frame.otAmps = f.overtoneAmpl;
            frame.interpolated = f.flag;
            frame.toneAboveThr = double(float(f.toneLevel)) > threshold;
        }
        const CKernel::RecFrameResult done = m_kernel.recordPitchFrame(a, written);
        if (done.ratedTone >= 0) {
            emit si_spToneRatingUpdate(done.ratedTone);
            m_kernel.adaptRecOct();
        }
        last = a;
    }

    if (inRange) {
        takeSamples(lastTime, range, wrap);
        emit si_docModified();
        if (last < first)
            emit si_docSongSampleUpdate(0, frameCount - 1);
        else
            emit si_docSongSampleUpdate(std::max(0, first - lag), last);
    }

    if (!wasDraining)
        emit si_waveInLevelUpdate(getLevelFromRMS(frames.back().toneLevel));
    if (!inRange)
        return;
    m_lastRecFrame = last;
    if (!recording)
        return; // a stopped recording only catches up
    if (!withPlay)
        m_kernel.setPlayCursorPos(CKernel::pitchIndToTime(last));
    if (last >= range.stopFrame)
        m_kernel.setSoundState(CKernel::soundOff);
}

void CSoundRecorder::takeSamples(double lastTime, const RecRange& range, bool wrap)
{
    CSongDoc& d = doc();
    const int sampleCount = d.getSampleCount(d.getPractMode());
    CRecording& take = *d.getCurrRec();
    CSoundInputWorker& input = *m_workers.input;
    const qint64 end = std::min(roundToInt64(kRate * lastTime), input.getSamplePos());
    const qint64 n = end - m_readPos;
    if (n > 0 && n <= INT_MAX) {
        qint64 start = m_readPos;
        if (input.readSamples(int(n), &m_readPool, &start)) {
            for (int j = 0; j < int(n); ++j) {
                qint64 t = m_readPos + m_sampleOffset + j;
                if (wrap)
                    t = ((t % sampleCount) + sampleCount) % sampleCount;
                if (t >= range.sample0 && t <= range.sample1 && t < sampleCount)
                    take.samples[int(t)] = m_readPool[j];
            }
        }
    }
    if (n > 0)
        m_readPos = end;
}

void CSoundRecorder::clearAhead(int frame)
{
    if (frame <= m_lastRecFrame)
        return;
    const RecRange range = getRecRange();
    CRecording& take = *doc().getCurrRec();
    bool changed = false;
    for (int i = std::max(0, m_lastRecFrame + 1); i <= frame; ++i)
        if (i >= range.frame0 && i <= range.frame1) {
            take.frames[size_t(i)] = CPitchFrame();
            changed = true;
        }
    if (m_lastRecFrame >= m_recStartFrame && frame >= range.frame0 && frame <= range.frame1) {
        take.frames[size_t(frame)] = take.frames[size_t(m_lastRecFrame)];
        changed = true;
    }
    if (changed) {
        emit si_docModified();
        emit si_docSongSampleUpdate(m_lastRecFrame + 1, frame);
    }
}

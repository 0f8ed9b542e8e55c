#include "sound/CPitchCapture.h"

#include "foundation/areatools.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/vecstats.h"
#include "sound/CSoundCapture.h"
#include "foundation/CSoundLocker.h"

#include <algorithm>

CPitchCapture::CPitchCapture() : QThread(nullptr) {}

CPitchCapture::~CPitchCapture()
{
    stop();
}

bool CPitchCapture::prepare(CSoundCapture* capture, const CPitchAnalyseSett& sett)
{
    stop();
    if (!capture || !capture->isRunning())
        return false;
    if (capture->isStereo())
        fatalError(
            QStringLiteral("CPitchCapture::startAnalyse - Recording must be in mono format"));
    m_capture = capture;
    m_sett = sett;
    if (!(m_sett.analyseRate > 0.0))
        fatalError(QStringLiteral("CPitchCapture::startAnalyse - Invalid analyse rate"));
    CSoundLocker lock(&m_mutex);
    m_frameQueue.clear();
    m_stopRequest = false;
    return true;
}

void CPitchCapture::startAnalyse(CSoundCapture* capture, const CPitchAnalyseSett& sett,
                                 QThread::Priority priority)
{
    if (prepare(capture, sett))
        start(priority);
}

void CPitchCapture::stop()
{
    if (QThread::isRunning()) {
        m_stopRequest = true;
        wait();
    }
    m_loop.reset();
}

void CPitchCapture::takeFrames(std::vector<CPitchCaptureFrame>& frames)
{
    CSoundLocker lock(&m_mutex);
    frames.clear();
    frames.reserve(m_frameQueue.size());
    for (CPitchCaptureFrame& f : m_frameQueue)
        frames.push_back(std::move(f));
    m_frameQueue.clear();
}

bool CPitchCapture::beginSteps(CSoundCapture* capture, const CPitchAnalyseSett& sett)
{
    if (!prepare(capture, sett))
        return false;
    initLoop();
    return true;
}

void CPitchCapture::endSteps()
{
    m_loop.reset();
}

void CPitchCapture::initLoop()
{
    m_loop = std::make_unique<LoopState>();
    LoopState& s = *m_loop;
    s.rate = std::max(1, m_capture->getSampleRate());
    s.recog.init(s.rate, m_sett.decimFrqLimit, m_sett.windowDur, m_sett.windowOffset,
                 m_sett.stdPitchFrq, m_sett.pitchMin, m_sett.pitchMax);
    s.windowSize = s.recog.getWaveSize();
    s.offset = s.recog.getAnalyzeOffset();
    s.pool.resize(s.windowSize, true);
    s.pool.setSampleRate(s.rate);
}

int CPitchCapture::analyseStep()
{
    if (!m_loop)
        return 0;
    LoopState& s = *m_loop;
    // The start of the newest complete window, and the frame it stands for.
    qint64 pos = m_capture->getSamplePos() - s.windowSize;
    if (pos < 0)
        return 0;
    int index = 0;
    if (s.firstPos < 0) {
        s.firstPos = pos;
        s.t0 = s.offset + double(pos) / s.rate;
    } else {
        index = roundToInt(m_sett.analyseRate * double(pos - s.firstPos) / s.rate);
    }
    if (index <= s.lastIndex)
        return 0;

    if (!m_capture->readSamples(s.windowSize, &s.pool, nullptr, &pos)) {
        // An input stopped under the loop has nothing more to give; a running one always
        // holds the newest window.
        if (!m_capture->isRunning())
            return 0;
        fatalError(QStringLiteral("CPitchCapture::run - Internal error reading wave data"));
    }
    CPitchCaptureFrame frame;
    s.recog.analyze(s.pool, 0, frame.level, frame.toneLevel, frame.pitch, m_sett.overtoneFrqLimit,
                    &frame.overtoneAmpl);
    frame.frameIndex = index;
    frame.time = index * (1.0 / m_sett.analyseRate) + s.t0;
    frame.flag = false;

    // Frames the loop skipped lie on a straight line between the neighbours.
    s.batch.clear();
    for (int k = s.lastIndex + 1; k < index; ++k) {
        const double f = getAreaF(s.lastIndex, index, k);
        CPitchCaptureFrame inter;
        inter.level = std::min(s.prev.level, frame.level);
        inter.toneLevel = std::min(s.prev.toneLevel, frame.toneLevel);
        inter.pitch = getLinInterpol(s.prev.pitch, frame.pitch, f);
        const size_t n = std::max(s.prev.overtoneAmpl.size(), frame.overtoneAmpl.size());
        inter.overtoneAmpl.resize(n);
        for (size_t i = 0; i < n; ++i)
            inter.overtoneAmpl[i] = float(
                getLinInterpol(s.prev.getOvertoneAmpl(int(i)), frame.getOvertoneAmpl(int(i)), f));
        inter.frameIndex = k;
        inter.time = k / m_sett.analyseRate + s.t0;
        inter.flag = true;
        s.batch.push_back(std::move(inter));
    }
    s.prev = frame;
    s.batch.push_back(std::move(frame));
    const int count = int(s.batch.size());
    {
        CSoundLocker lock(&m_mutex);
        for (CPitchCaptureFrame& f : s.batch)
            m_frameQueue.push_back(std::move(f));
    }
    s.batch.clear();
    emit si_newData();
    s.lastIndex = index;
    return count;
}

void CPitchCapture::run()
{
    CTimerResolutionGuard resolution;
    resolution.set(2);
    initLoop();
    while (!m_stopRequest.load()) {
        if (analyseStep() == 0)
            QThread::msleep(1);
    }
    m_loop.reset();
}

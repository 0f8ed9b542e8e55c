#include "sound/CPitchCapture.h"

#include "foundation/CSoundLocker.h"
#include "foundation/areatools.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/realtimeprio.h"
#include "foundation/vecstats.h"
#include "sound/CSoundCapture.h"

#include <algorithm>
#include <cmath>

CPitchCapture::CPitchCapture() : QThread(nullptr) {}

CPitchCapture::~CPitchCapture()
{
    stop();
}

bool CPitchCapture::prepare(CSoundCapture* capture, const CPitchAnalyseSett& sett, double centreAt)
{
    stop();
    if (!capture || !capture->isRunning())
        return false;
    if (capture->isStereo())
        fatalError(
            QStringLiteral("CPitchCapture::startAnalyse - Recording must be in mono format"));
    m_capture = capture;
    m_sett = sett;
    m_centreAt = centreAt;
    if (!(m_sett.analyseRate > 0.0))
        fatalError(QStringLiteral("CPitchCapture::startAnalyse - Invalid analyse rate"));
    CSoundLocker lock(&m_mutex);
    m_frameQueue.clear();
    m_stopRequest = false;
    return true;
}

void CPitchCapture::startAnalyse(CSoundCapture* capture, const CPitchAnalyseSett& sett,
                                 double centreAt)
{
    if (prepare(capture, sett, centreAt))
        start();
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

bool CPitchCapture::beginSteps(CSoundCapture* capture, const CPitchAnalyseSett& sett,
                               double centreAt)
{
    if (!prepare(capture, sett, centreAt))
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
    s.step = s.rate / m_sett.analyseRate;
    s.pool.resize(s.windowSize, true);
    s.pool.setSampleRate(s.rate);
}

double CPitchCapture::firstWindowStart(qint64 newest) const
{
    if (m_centreAt < 0.0)
        return double(newest);
    const LoopState& s = *m_loop;
    const double base = m_centreAt - s.windowSize * 0.5;
    const double first = base + std::floor((double(newest) - base) / s.step) * s.step;
    return first >= 0.0 ? first : -1.0;
}

int CPitchCapture::analyseStep()
{
    if (!m_loop)
        return 0;
    LoopState& s = *m_loop;
    // The start of the newest complete window.
    const qint64 newest = m_capture->getSamplePos() - s.windowSize;
    if (newest < 0)
        return 0;
    if (s.firstPos < 0.0) {
        const double first = firstWindowStart(newest);
        if (first < 0.0)
            return 0;
        s.firstPos = first;
        s.t0 = s.offset + first / s.rate;
    }
    // The newest frame whose own window is complete: a frame is analysed on the window
    // centred on its time, never on one that ends early. The frames due are analysed in
    // turn unless the loop has fallen too far behind.
    const int newestIndex = int(std::floor((double(newest) - s.firstPos) / s.step + 1e-9));
    if (newestIndex <= s.lastIndex)
        return 0;
    const int index = std::max(s.lastIndex + 1, newestIndex - kCatchUpFrames);
    qint64 pos = std::min(newest, roundToInt64(s.firstPos + index * s.step));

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
    // The set-up is no turn: real time from the first analysis on.
    CComputeTurns turns;
    while (!m_stopRequest.load()) {
        if (analyseStep() == 0)
            turns.pause(1);
        else
            turns.worked();
    }
    m_loop.reset();
}

#pragma once

#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"

#include <QRecursiveMutex>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

class CSoundCapture;

// The pitch analysis: a thread that turns the live input of a running mono CSoundCapture
// into a regular stream of pitch frames at the analysis rate (100 per second by default).
// It polls the input's sample position and analyses frame k as soon as its window is
// complete: the window whose analysis point (its centre) lies at t0 + k / rate on the
// input's clock, so that a frame's time is the time of the sound it describes. Frames it
// had to skip (because it came late) are filled by interpolation; the results are queued
// for the GUI thread, which takes them after si_newData. t0 is the analysis point of the
// newest complete window at the start, or, when the caller asks for a raster, the raster
// point just before it.
//
// A frame's flag marks an interpolated frame. The thread runs real-time where the system
// grants it, as a compute thread (foundation/realtimeprio.h): each analysed frame is a piece
// of a turn, and it sleeps when no frame is due.
class CPitchCapture : public QThread
{
    Q_OBJECT

public:
    // Frames due at once (after a block of the input that brings several, or a pause of the
    // loop) are analysed one by one. A loop further behind than this many frames skips
    // ahead to the frame this many before the newest and interpolates the frames it skips,
    // so that a machine too slow for every frame keeps up with the voice.
    static constexpr int kCatchUpFrames = 10;

    CPitchCapture();
    ~CPitchCapture() override;

    // Stops a running analysis; then, if the input runs, copies the settings, empties the
    // queue and starts the thread. The input must be mono and the analysis rate positive
    // (broken preconditions). centreAt, when not negative, is an input sample position
    // (fractional) on which one frame's analysis point lies: the frames keep that raster.
    void startAnalyse(CSoundCapture* capture, const CPitchAnalyseSett& sett,
                      double centreAt = -1.0);
    // Asks the loop to end and waits for it.
    void stop();
    // Moves every queued frame into frames (cleared first), oldest first.
    void takeFrames(std::vector<CPitchCaptureFrame>& frames);

    // The analysis step by step in the caller's thread, without starting the thread:
    // beginSteps checks and copies like startAnalyse (false when the input does not run),
    // each analyseStep is one pass of the loop and returns how many frames it queued
    // (0 when no frame was due), endSteps frees the recogniser.
    bool beginSteps(CSoundCapture* capture, const CPitchAnalyseSett& sett, double centreAt = -1.0);
    int analyseStep();
    void endSteps();

signals:
    void si_newData();

protected:
    void run() override;

private:
    // What one run of the loop keeps from pass to pass.
    struct LoopState
    {
        CPitchRecog recog;
        CWavePool pool;
        CPitchCaptureFrame prev;
        std::vector<CPitchCaptureFrame> batch;
        int rate = 1;
        int windowSize = 1;
        double offset = 0.0;
        double step = 1.0; // samples from frame to frame
        int lastIndex = -1;
        double firstPos = -1.0; // start of frame 0's window, in input samples
        double t0 = 0.0;
    };

    // The checks and copies of startAnalyse; false when the input does not run.
    bool prepare(CSoundCapture* capture, const CPitchAnalyseSett& sett, double centreAt);
    // The start of frame 0's window, given the start of the newest complete window;
    // negative while the raster has no point there yet.
    double firstWindowStart(qint64 newest) const;
    void initLoop();

    CSoundCapture* m_capture = nullptr;
    CPitchAnalyseSett m_sett;
    double m_centreAt = -1.0;
    std::deque<CPitchCaptureFrame> m_frameQueue;
    mutable QRecursiveMutex m_mutex;
    std::atomic<bool> m_stopRequest{false};
    std::unique_ptr<LoopState> m_loop;
};

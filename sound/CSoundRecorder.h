#pragma once

#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"

#include <QObject>
#include <QString>

#include <vector>

class CKernel;
class CSongDoc;
struct CPlayParams;
struct CSoundWorkers;

// The recording pipeline of the sound manager, in the GUI thread: fixes where a recording
// lies on the take's time line, writes the analysed frames and the input samples into the
// current take as they come, has the kernel run the pitch-curve stages and rate the target
// tones already passed, and watches the input while it records. The manager keeps the sound
// state and tells it whether a recording runs; its signals are the manager's own.
class CSoundRecorder : public QObject
{
    Q_OBJECT

public:
    // Where a silent input counts as lost while recording: no new sample for this long.
    static constexpr double kInputStallSecs = 2.0;
    // How long a recording waits for the player to say that the template's start was
    // played; then it takes the clock it asked for.
    static constexpr double kStartWaitSecs = 3.0;

    // The writable frame and sample ranges of a recording (the whole take, or the marked
    // area under punch-in), both ends included, and the frame that ends it by itself.
    struct RecRange
    {
        int frame0, frame1;
        int sample0, sample1;
        int stopFrame;
        bool punch;
    };

    CSoundRecorder(CKernel& kernel, CSoundWorkers& workers);

    RecRange getRecRange() const;
    // Checks that the input delivers and has a time base and prepares a recording that
    // starts at the cursor (seconds) with what it plays along with; false with the text.
    // A recording without the template has its mapping from its first frame, which lands
    // on the cursor's, and starts the analysis at once. One with the template waits for
    // anchor: the template may start later than asked (a busy computer holds the player
    // up), and the take must lie where its sound was heard.
    bool start(double cursor, const CPlayParams& play, QString& err);
    // Fixes the mapping of a recording with playback from the clock at which its start was
    // played (play.startClock), and starts the analysis, which puts its frames' windows on
    // the centres of the take's frames.
    void anchor(const CPlayParams& play);
    // A recording with playback whose start has not been played yet.
    bool isAwaitingStart() const { return m_awaitingStart; }
    // Stops the analysis; frames not taken are dropped.
    void stopAnalysis();

    // A stopped recording still takes in its last frames up to the play cursor.
    void setDraining(bool draining) { m_draining = draining; }
    bool isDraining() const { return m_draining; }

    // Takes the analysis' new frames and the input's samples up to them into the take.
    // recording: the sound state is still soundRec (else only a draining recording catches
    // up); play: what the recording plays along with.
    void takeFrames(bool recording, const CPlayParams& play);
    // The play cursor moved to frame ahead of the recording: the old curve between them is
    // cleared, and the cursor's frame holds the last one recorded.
    void clearAhead(int frame);

    // The input watch: start marks the input as delivering now; stalled tells whether it
    // has stopped delivering (not running, or no new sample for kInputStallSecs).
    void startWatch();
    bool isInputStalled();

    int getLastRecFrame() const { return m_lastRecFrame; }
    int getFrameOffset() const { return m_frameOffset; }
    qint64 getSampleOffset() const { return m_sampleOffset; }
    double getRecTimeBase() const { return m_recTimeBase; }

signals:
    void si_docModified();
    void si_docSongSampleUpdate(int nSample0, int nSample1);
    void si_spToneRatingUpdate(int nInd);
    void si_waveInLevelUpdate(double dLevel);

private:
    CSongDoc& doc() const;
    // The take's sample position (fractional) of the centre of take frame a.
    static double frameCentre(int a);
    // Copies the input's samples up to the clock time lastTime into the take.
    void takeSamples(double lastTime, const RecRange& range, bool wrap);

    CKernel& m_kernel;
    CSoundWorkers& m_workers;
    bool m_draining = false;

    // The recording's time mapping.
    double m_recCursor = 0.0;
    int m_recStartFrame = 0;
    int m_recStartSample = 0;
    double m_recTimeBase = 0.0;
    int m_frameOffset = 0;
    qint64 m_sampleOffset = 0;
    int m_lastRecFrame = -1;
    qint64 m_readPos = 0;
    CWavePool m_readPool; // the samples being copied

    // The input watch.
    qint64 m_lastInputPos = 0;
    double m_lastInputClock = 0.0;

    bool m_awaitingStart = false;
};

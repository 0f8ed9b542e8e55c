#pragma once

#include "analysis/CFilterWindow.h"
#include "analysis/CPeakLimiter.h"
#include "analysis/CSpecSample.h"

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <complex>
#include <memory>
#include <vector>

class CComputeTurns;
class CFourierTransform;
class CSoundProducerPort;
class CWaveSpectrum;

// Turns a spectrum snapshot into a continuous stream of samples for as long as the snapshot
// stays current, and continues seamlessly when a new one arrives. Frames of one hop each are
// synthesised from the latest snapshot: every bin's phase advances with its true frequency from
// the frame before, the frame is transformed back and overlap-added with a synthesis window,
// and the finished hop goes into the worker's producer slot of the audio output whenever the
// output asks for more. A held snapshot therefore sounds as a steady tone, and the pitch never
// depends on how fast snapshots follow each other.
//
// The pool thread sets the worker up (which writes the silent pre-fill itself), hands in new
// snapshots and stops it; the worker's own thread only synthesises and writes, real-time where
// the system grants it, as a compute thread (foundation/realtimeprio.h). Only the current
// snapshots are shared, under the mutex.
class CDurSoundSynth : public QThread
{
    Q_OBJECT

public:
    CDurSoundSynth();
    ~CDurSoundSynth() override;

    // Stops a running worker, checks the set-up, builds the synthesis state from the spectrum's
    // layout, writes silence up to the output's write-ahead limit and starts the thread. Either
    // snapshot may be null: a stereo worker synthesises the channels it is given, a mono worker
    // the one it is given. False with the reason in getLastError.
    bool init(CSoundProducerPort* output, int producerId, bool stereo,
              const CWaveSpectrum* spectrum, double synthRate, int phaseMode, int phaseParam,
              const CSpecSample* snapshot0, const CSpecSample* snapshot1);
    // The next synthesised frame uses these snapshots. Ignored before a successful set-up; the
    // given snapshots must match the set-up's channels and bin count.
    void changeSamples(const CSpecSample* snapshot0, const CSpecSample* snapshot1);
    // Ends the thread and frees the synthesis state; waits in 1 ms steps.
    void stop();

    QString getLastError() const { return m_lastError; }
    // True from a successful set-up until the synthesis has stopped.
    bool isSynthRunning() const { return m_running; }

    int getHop() const { return m_hop; }
    double getFrameRate() const { return m_frameRate; }
    int getFFTSize() const { return m_fftSize; }
    int getFrameCount() const { return m_frameCount; }

    // Test seam: with manual drive the set-up starts no thread, and fillOutput does what the
    // thread does on each of its turns. Set before init.
    void setManualDrive(bool manual) { m_manualDrive = manual; }
    // Synthesises frames while the output needs data.
    void fillOutput();

protected:
    void run() override;

private:
    // Synthesises frames while the output needs data; the thread marks each frame in its
    // turn.
    void fillOutput(CComputeTurns* turns);
    // One frame from the current snapshots at frameIndex; written to the output.
    void synthesizeFrame(bool propagatePhases, bool silence);
    void freeSynthesis();

    std::atomic<bool> m_running{false};
    QString m_lastError;
    CSoundProducerPort* m_output = nullptr;
    int m_producerId = 0;
    bool m_stereo = false;
    bool m_present[2] = {false, false};
    double m_bufferDuration = 0.0;
    int m_phaseMode = 1;
    int m_phaseParam = 0;

    int m_bins = 0;
    int m_rate = 0;
    int m_hop = 1;
    double m_frameRate = 0.0;
    int m_fftSize = 0;
    int m_frameCount = 0;
    int m_ringLength = 0;

    // The latest snapshots, guarded by m_mutex.
    CSpecSample m_current[2];
    bool m_setUp = false;

    std::unique_ptr<CWaveSpectrum> m_synth[2];
    std::unique_ptr<CFourierTransform> m_fft;
    std::unique_ptr<CFilterWindow> m_window; // null: frames are not overlap-added
    std::vector<std::complex<double>> m_work;
    std::vector<float> m_block[2];
    // The resynthesis of a loud take may peak above it: the output stays within full scale.
    CPeakLimiter m_limiter;
    std::vector<double> m_weightedSum[2];
    std::vector<double> m_weightSum[2];
    int m_frameIndex = 0;

    std::atomic<bool> m_stopRequest{false};
    bool m_manualDrive = false;
    mutable QRecursiveMutex m_mutex;
};

#pragma once

#include <QObject>
#include <QString>

#include <vector>

class CSoundCaptureThread;
class CWavePool;

// The audio input: a thread that opens one input device in pull mode, turns the 16-bit
// samples into floats (times the gain, clamped to -1..1), keeps the last 10 s per channel
// in two rings, counts every sample frame since the start, reports the input level at a
// fixed interval, and lets other threads read any stretch of the last 9 s by absolute
// sample number. Sample frame 0 is the first one the device delivered after start.
//
// The position that counts as received now grows with the clock between blocks, so
// readers see it move smoothly instead of in steps of one block. The time base gives the
// process-clock time at which sample 0 was taken.
//
// A device that stops answering never holds the caller: start gives up after
// getStartTimeout seconds, stop after CThreadKeeper::kStopSecs, each with a text. A thread
// that does not end is handed to CThreadKeeper and a fresh one serves the next start, so
// the object can always be stopped, started again and deleted.
class CSoundCapture : public QObject
{
    Q_OBJECT

public:
    CSoundCapture();
    ~CSoundCapture() override;
    CSoundCapture(const CSoundCapture&) = delete;
    CSoundCapture& operator=(const CSoundCapture&) = delete;

    // Stops a running thread, then opens the device (empty name = the default input) on the
    // capture thread and waits for it (at most getStartTimeout seconds). True when the
    // device delivers; false with the reason in getLastError. A rate below 1 becomes 1;
    // a level interval of 0 or less switches the level reports off.
    bool start(const QString& deviceName, bool stereo, int sampleRate, double blockDuration,
               double levelInterval);
    // Ends the thread's event loop and waits for it, at most CThreadKeeper::kStopSecs (a
    // thread whose start was given up not at all); one that does not end is given up with
    // a text in getLastError.
    void stop();

    // While the device delivers (or a feed runs).
    bool isRunning() const;
    bool isStereo() const;
    int getSampleRate() const;
    QString getLastError() const;
    // Factor for every sample from the next block on.
    void setGain(double gain);

    // The absolute sample that counts as received now; 0 while not running.
    qint64 getSamplePos();
    // Copies count samples per channel from the absolute sample *startPos into pool0 (and
    // pool1 for stereo; it must be null for mono). A negative *startPos means the newest
    // count samples and is replaced by their first sample number. The range must lie
    // within the last 9 s and end at the current position at the latest. False with the
    // reason in getLastError.
    bool readSamples(int count, CWavePool* pool0, CWavePool* pool1, qint64* startPos);
    // Whether a block has come since the start: only then is there a time base.
    bool hasTimeBase();
    // Process-clock time at which sample 0 was taken, of any sign; 0 while there is none.
    double getTimeBase();

    // Names of every input device Qt offers, in its order (no entry for the default).
    static void getDeviceNames(std::vector<QString>& names);

    // The sample feed: runs the capture without a device, as if it were open with these
    // settings; feedBlock then delivers one block exactly as the device would, in the
    // caller's thread (stop ends the feed). Samples are interleaved frame by frame.
    void startFeed(bool stereo, int sampleRate, double levelInterval);
    void feedBlock(const qint16* samples, int frames);

    // Whether a thread of this object still runs (also one whose start was given up and
    // that has not been handed over yet).
    bool isThreadRunning() const;

    // How long start waits for the capture thread to open the device.
    static double getStartTimeout();
    // Changes that limit (10 s by default); for builds whose device enumeration is slow,
    // such as ThreadSanitizer runs.
    static void setStartTimeout(double seconds);

signals:
    void si_newData(double dVolRMS0, double dVolRMS1);

private:
    // Hands the current thread to the keeper and takes a fresh one.
    void replaceThread();
    void makeThread();

    CSoundCaptureThread* m_thread = nullptr;
    double m_gain = 1.0;
};

#pragma once

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class CWavePool;
class QAudioInput;
class QIODevice;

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
// One recursive mutex guards the counters, the clock values, the rings, the gain and the
// error text; the running flag, the channel count and the rate change only while the
// thread is stopped or at its start and end.
class CSoundCapture : public QThread
{
    Q_OBJECT

public:
    CSoundCapture();
    ~CSoundCapture() override;

    // Stops a running thread, then opens the device (empty name = the default input) on the
    // capture thread and waits for it (at most getStartTimeout seconds). True when the
    // device delivers; false with the reason in getLastError. A rate below 1 becomes 1;
    // a level interval of 0 or less switches the level reports off.
    bool start(const QString& deviceName, bool stereo, int sampleRate, double blockDuration,
               double levelInterval);
    // Ends the thread's event loop and waits for it.
    void stop();

    // While the device delivers (or a feed runs).
    bool isRunning() const { return m_running.load(); }
    bool isStereo() const { return isRunning() && m_channelCount == 2; }
    int getSampleRate() const { return isRunning() ? m_sampleRate : 0; }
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
    // Process-clock time at which sample 0 was taken; 0 while there is none.
    double getTimeBase();

    // Names of every input device Qt offers, in its order (no entry for the default).
    static void getDeviceNames(std::vector<QString>& names);

    // The sample feed: runs the capture without a device, as if it were open with these
    // settings; feedBlock then delivers one block exactly as the device would, in the
    // caller's thread (stop ends the feed). Samples are interleaved frame by frame.
    void startFeed(bool stereo, int sampleRate, double levelInterval);
    void feedBlock(const qint16* samples, int frames);

    // How long start waits for the capture thread to open the device.
    static double getStartTimeout();
    // Changes that limit (10 s by default); for builds whose device enumeration is slow,
    // such as ThreadSanitizer runs.
    static void setStartTimeout(double seconds);

signals:
    void si_newData(double dVolRMS0, double dVolRMS1);

protected:
    void run() override;

protected slots:
    void on_newData();

private:
    // Sets the format, the sizes, the rings and the counters for a new run.
    void prepare(bool stereo, int sampleRate, double blockDuration, double levelInterval);
    // Stores one block of frames (caller holds the mutex).
    void storeBlock(const qint16* samples, int frames);
    void setLastError(const QString& text);

    std::atomic<bool> m_running{false};
    double m_gain = 1.0;
    QString m_lastError;
    QString m_deviceName;
    int m_channelCount = 1;
    int m_sampleRate = 1;
    double m_levelInterval = 0.0;
    int m_blockSize = 1;
    int m_ringSize = 10;
    int m_readBackLimit = 9;
    qint64 m_prevSampleCount = 0;
    qint64 m_sampleCount = 0;
    double m_lastBlockClock = 0.0;
    std::vector<std::vector<float>> m_rings;
    std::atomic<int> m_openState{0};
    // Set when start gave up waiting: the thread then closes the device and ends.
    std::atomic<bool> m_startAbandoned{false};
    bool m_feed = false;
    mutable QRecursiveMutex m_mutex;

    // Exist only inside run, in the capture thread.
    QAudioInput* m_input = nullptr;
    QIODevice* m_inputDevice = nullptr;
    std::vector<qint16> m_readBuffer;

    double m_levelRms[2] = {0.0, 0.0};
    int m_levelSampleCount = 0;
    double m_lastLevelClock = 0.0;
};

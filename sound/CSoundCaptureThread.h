#pragma once

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class CWavePool;
class QAudioInput;
class QIODevice;

// The thread behind CSoundCapture, made, started and given up by it alone: opens one input
// device in pull mode, turns the 16-bit samples into floats (times the gain, clamped to
// -1..1), keeps the last 10 s per channel in two rings, counts every sample frame since the
// start and reports the input level at a fixed interval. Without a thread it stores the
// blocks of the sample feed the same way.
//
// The device calls run without the mutex, so that readers never wait for a device that
// stopped answering. One recursive mutex guards the counters, the clock values, the rings,
// the gain and the error text; the channel count, the rate and the sizes change only while
// the thread does not run.
class CSoundCaptureThread : public QThread
{
    Q_OBJECT

public:
    CSoundCaptureThread();

    // Sets the device, the format, the sizes, the rings and the counters for a new run.
    void prepare(const QString& deviceName, bool stereo, int sampleRate, double blockDuration,
                 double levelInterval);
    // Starts the thread, which opens the device; getOpenState tells how that went.
    void begin();
    // -1 while the device is being opened, 0 when that failed, 1 while it delivers.
    int getOpenState() const { return m_openState.load(); }
    // The start was given up: the thread closes the device and ends as soon as its open
    // returns.
    void abandon();
    bool isAbandoned() const { return m_startAbandoned.load(); }

    // The feed: delivering without a device (see CSoundCapture::startFeed).
    void startFeed();
    void stopFeed();
    bool isFeeding() const { return m_feed; }
    void feedBlock(const qint16* samples, int frames);

    bool isDelivering() const { return m_running.load(); }
    int getChannelCount() const { return m_channelCount; }
    int getSampleRate() const { return m_sampleRate; }
    QString getLastError() const;
    void setLastError(const QString& text);
    void setGain(double gain);
    qint64 getSamplePos();
    bool readSamples(int count, CWavePool* pool0, CWavePool* pool1, qint64* startPos);
    bool hasTimeBase();
    double getTimeBase();

signals:
    void si_newData(double dVolRMS0, double dVolRMS1);

protected:
    void run() override;

private:
    // Reads what the device holds and stores it (capture thread, on readyRead).
    void readDevice();
    // Stores one block of frames (caller holds the mutex).
    void storeBlock(const qint16* samples, int frames);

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

#pragma once

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class QAudioOutput;
class QIODevice;

// What one tick of the output needs of the device, in bytes as Qt's audio output counts
// them. The output thread wraps its QAudioOutput in one; tests drive the tick with a
// device of their own.
class CSoundOutputSink
{
public:
    virtual ~CSoundOutputSink() = default;
    // The device has stopped (error or end of playback): the tick sends nothing.
    virtual bool isStopped() const = 0;
    // The device buffer, its free part and one device period.
    virtual int getBufferBytes() const = 0;
    virtual int getFreeBytes() const = 0;
    virtual int getPeriodBytes() const = 0;
    virtual void write(const char* data, qint64 bytes) = 0;
};

// The audio output: a thread that owns a push-mode QAudioOutput (16-bit signed PCM, mono
// or stereo) and one float ring per channel. Producers, each known by an id, add blocks
// of samples into the rings at their own write position; a zero-interval timer in the
// output thread moves whole device periods to the device, clears what it sent, keeps an
// estimate of how far playback has really come, and moves producers that fell behind up
// to the next unsent sample (an underrun plays as silence, never as stale sound).
//
// Positions count samples per channel since init; the ring slot of position p is
// p mod ringSize. One recursive mutex guards the producer table, the positions and the
// rings; the tick holds it for a whole transfer.
class CSoundOutput : public QThread
{
    Q_OBJECT

public:
    CSoundOutput();
    ~CSoundOutput() override;

    // Stops the thread, then sets the device (empty name = the default output), the
    // channels, the rate (at least 1), the ring (at least one sample) and the device
    // buffer (at least one sample, at most the ring); empties the producer table and
    // sets positions and rings back to 0. Does not start the thread.
    void init(const QString& deviceName, bool stereo, int sampleRate, double ringDuration,
              double bufferDuration);
    // Opens the device on the output thread and waits for the answer (at most
    // getStartTimeout seconds). True while it plays; false with the reason in getLastError.
    bool start();
    // Leaves the thread's event loop, closes the device and empties the producer table.
    // Positions and rings stay. Safe to call when nothing runs.
    void stop();

    // A new inactive producer with gain 1.0 at the current write position; ids are never
    // reused until init (one more than the largest id present, 1 for an empty table).
    int addProducer();
    // Only active producers decide how far the output sends; unknown ids are ignored.
    void setProducerActive(int id, bool active);
    // The producer's write position; writePos for an unknown id.
    qint64 getProducerWritePos(int id);
    // True while the producer is less than one device buffer ahead of the play position.
    bool needsProducerData(int id);
    // Adds one block at the producer's write position and advances it. Either channel may
    // be null, not both; both given must have the same length. A mono output mixes two
    // different channels to their mean and one vector given twice as itself.
    void writeBufferData(int id, const std::vector<float>* channel0,
                         const std::vector<float>* channel1);

    int getSampleRate() const { return m_sampleRate; }
    bool isStereo() const { return m_stereo; }
    int getRingSize() const { return m_ringSize; }
    int getBufferSize() const { return m_bufferSize; }
    double getBufferDuration() const { return double(m_bufferSize) / m_sampleRate; }
    // Estimated samples per channel that have come out of the device since init.
    qint64 getPlayPos();
    // Samples per channel handed to the device since init.
    qint64 getWritePos();
    QString getLastError() const;

    // Names of every output device Qt offers, in its order (no entry for the default).
    static void getDeviceNames(std::vector<QString>& names);

    // One transfer against the given device: the body of the timer tick without its
    // pause. The output thread calls it with its own device.
    void tick(CSoundOutputSink& sink);

    // How long start waits for the output thread to open the device.
    static double getStartTimeout();
    // Changes that limit (10 s by default); for builds whose device enumeration is slow,
    // such as ThreadSanitizer runs.
    static void setStartTimeout(double seconds);

protected:
    void run() override;

protected slots:
    void timerFunc();

private:
    int getBytesPerFrame() const { return m_stereo ? 4 : 2; }
    int findProducer(int id) const;
    // Fills block with period frames from the rings at writePos and clears those slots.
    void takeBlock(int period, std::vector<qint16>& block);
    void emptyProducers();

    QString m_deviceName;
    bool m_stereo = true;
    int m_sampleRate = 44100;
    int m_ringSize = 1;
    int m_bufferSize = 1;

    int m_producerCount = 0;
    std::vector<int> m_producerIds;
    std::vector<char> m_producerActive;
    std::vector<float> m_producerGains;
    std::vector<qint64> m_producerWritePos;

    float m_masterGain = 1.0f;
    qint64 m_playPos = 0;
    qint64 m_writePos = 0;
    qint64 m_lastDevicePos = -1;
    double m_lastDevicePosTime = 0.0;
    std::vector<std::vector<float>> m_rings;
    std::vector<qint16> m_block;

    // Polled across threads without the mutex.
    std::atomic<int> m_runState{0};
    std::atomic<int> m_startResult{0};
    // Set when start gave up waiting: the thread then closes the device and ends.
    std::atomic<bool> m_startAbandoned{false};

    mutable QRecursiveMutex m_mutex;
    QString m_lastError;

    // Exist only inside run, in the output thread.
    CSoundOutputSink* m_sink = nullptr;
};

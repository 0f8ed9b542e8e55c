#pragma once

#include <QObject>
#include <QString>

#include <vector>

class CSoundOutputThread;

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
    // The device ran out of sound since the last call: the process-clock time at which it
    // first did, else a negative value. A device that cannot tell never ran out.
    virtual double takeUnderrunTime() { return -1.0; }
};

// A stretch of the output's sound that lacks what an active producer should have given.
struct CSoundOutputHole
{
    // Where it begins and how long it lasts, in samples per channel since init.
    qint64 pos = 0;
    qint64 frames = 0;
    // The device ran out of sound and played silence; else periods went out without the
    // samples of one producer that had not written them yet.
    bool deviceRanDry = false;
    // The device ran out although it held more sound than it could play by then (it played
    // what it held in less than half its length): its sound server came late, not the output
    // thread or a producer.
    bool deviceLate = false;
};

// The output's own record since init of what the listener missed, and of whether the threads
// that fed it ran real-time.
struct CSoundOutputHoleRecord
{
    static constexpr int kListedHoles = 100;

    int holeCount = 0;
    qint64 holeFrames = 0;
    // The first kListedHoles of them, in order.
    std::vector<CSoundOutputHole> holes;
    // The output thread runs under the real-time policy it asked for.
    bool outputRealtime = false;
    // Calls of writeBufferData, and those made by a thread that did not run real-time.
    int writes = 0;
    int writesOffRealtime = 0;
};

// The audio output: a thread that owns a push-mode QAudioOutput (16-bit signed PCM, mono
// or stereo) and one float ring per channel. Producers, each known by an id, add blocks
// of samples into the rings at their own write position; a zero-interval timer in the
// output thread moves whole device periods to the device, clears what it sent, keeps an
// estimate of how far playback has really come, and moves producers that fell behind up
// to the next unsent sample (an underrun plays as silence, never as stale sound). It keeps a
// record of the holes in its sound while a producer was active: when the device ran out of
// sound after it had been fed (its length from the device's own report until it plays again)
// and when periods went out without the samples of an active producer (getHoleRecord).
//
// Positions count samples per channel since init; the ring slot of position p is
// p mod ringSize. One recursive mutex guards the producer table, the positions and the
// rings; the device is asked and fed without it.
//
// A device that stops answering never holds the caller: start gives up after
// getStartTimeout seconds, stop after CThreadKeeper::kStopSecs, each with a text. A thread
// that does not end is handed to CThreadKeeper and a fresh one serves the next init, so the
// object can always be stopped, set up again and deleted.
class CSoundOutput : public QObject
{
    Q_OBJECT

public:
    CSoundOutput();
    ~CSoundOutput() override;
    CSoundOutput(const CSoundOutput&) = delete;
    CSoundOutput& operator=(const CSoundOutput&) = delete;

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
    // Positions and rings stay. Safe to call when nothing runs. Waits at most
    // CThreadKeeper::kStopSecs (for a thread whose start was given up not at all); a
    // thread that does not end is given up with a text in getLastError.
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

    int getSampleRate() const;
    bool isStereo() const;
    int getRingSize() const;
    int getBufferSize() const;
    double getBufferDuration() const { return double(getBufferSize()) / getSampleRate(); }
    // Between a successful start and stop.
    bool isRunning() const;
    // Estimated samples per channel that have come out of the device since init.
    qint64 getPlayPos();
    // Samples per channel handed to the device since init.
    qint64 getWritePos();
    // The holes in the sound since init, and whether the threads that fed it ran real-time.
    CSoundOutputHoleRecord getHoleRecord() const;
    QString getLastError() const;

    // Names of every output device Qt offers, in its order (no entry for the default).
    static void getDeviceNames(std::vector<QString>& names);

    // One transfer against the given device: the body of the timer tick without its
    // pause. The output thread calls it with its own device.
    void tick(CSoundOutputSink& sink);

    // Whether a thread of this object still runs (also one whose start was given up and
    // that has not been handed over yet).
    bool isThreadRunning() const;

    // How long start waits for the output thread to open the device.
    static double getStartTimeout();
    // Changes that limit (10 s by default); for builds whose device enumeration is slow,
    // such as ThreadSanitizer runs.
    static void setStartTimeout(double seconds);

private:
    // Hands the current thread to the keeper and takes a fresh one with the same set-up.
    void replaceThread();

    CSoundOutputThread* m_thread = nullptr;
};

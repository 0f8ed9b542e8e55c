#pragma once

#include "sound/CSoundOutput.h"

#include <QRecursiveMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

// The thread behind CSoundOutput, made, started and given up by it alone: owns the
// push-mode QAudioOutput and the float rings with the producer table; a zero-interval timer
// in the thread moves whole device periods to the device (see CSoundOutput).
//
// One recursive mutex guards the producer table, the positions and the rings. A tick asks
// the device and writes to it without the mutex, so that producers never wait for a device
// that stopped answering.
class CSoundOutputThread : public QThread
{
    Q_OBJECT

public:
    CSoundOutputThread();

    // Sets device, channels, rate and sizes (already checked) and clears producers,
    // positions and rings; only while the thread does not run.
    void prepare(const QString& deviceName, bool stereo, int sampleRate, int ringSize,
                 int bufferSize);
    // Starts the thread, which opens the device; getStartResult tells how that went.
    void begin();
    // -1 while the device is being opened, 0 when that failed, 1 after it opened.
    int getStartResult() const { return m_startResult.load(); }
    // The start was given up: the thread closes the device and ends as soon as its open
    // returns.
    void abandon();
    bool isAbandoned() const { return m_startAbandoned.load(); }
    // Between begin and the end of the device.
    bool isPlaying() const { return m_runState.load() > 0; }

    QString getDeviceName() const { return m_deviceName; }
    bool isStereo() const { return m_stereo; }
    int getSampleRate() const { return m_sampleRate; }
    int getRingSize() const { return m_ringSize; }
    int getBufferSize() const { return m_bufferSize; }
    QString getLastError() const;
    void setLastError(const QString& text);

    int addProducer();
    void setProducerActive(int id, bool active);
    qint64 getProducerWritePos(int id);
    bool needsProducerData(int id);
    void writeBufferData(int id, const std::vector<float>* channel0,
                         const std::vector<float>* channel1);
    void emptyProducers();
    qint64 getPlayPos();
    qint64 getWritePos();
    CSoundOutputHoleRecord getHoleRecord() const;

    void tick(CSoundOutputSink& sink);

protected:
    void run() override;

private:
    int getBytesPerFrame() const { return m_stereo ? 4 : 2; }
    int findProducer(int id) const;
    // Appends period frames from the rings at writePos to block and clears those slots.
    void takeBlock(int period, std::vector<qint16>& block);
    // Adds a hole to the record; a producer's gap that continues the last one lengthens it.
    void addHole(qint64 pos, qint64 frames, bool deviceRanDry, bool deviceLate);
    // The holes of one tick: the device's silence (underrunAt: when the device reported it ran
    // out, negative when it did not) and the gaps of active producers in the periods going
    // out; with the mutex held, before the periods are taken.
    void recordHoles(bool active, qint64 devicePos, double underrunAt, double now, int periods,
                     int period);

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
    // The periods of one tick, taken under the mutex and written without it.
    std::vector<qint16> m_block;

    CSoundOutputHoleRecord m_holes;
    // The device has been fed since a producer became active.
    bool m_fed = false;
    // The device ran out of sound at this process-clock time and position, and does not play
    // again yet; negative while it plays.
    double m_dryFrom = -1.0;
    qint64 m_dryPos = 0;
    bool m_dryDeviceLate = false;
    // What the device held after the last tick, and when.
    qint64 m_heldFrames = 0;
    double m_heldAt = 0.0;
    // When the device of the running thread last ran out of sound (negative: not since the
    // last tick); set by its state reports in the thread.
    std::atomic<double> m_deviceUnderrunAt{-1.0};

    // Polled across threads without the mutex.
    std::atomic<int> m_runState{0};
    std::atomic<int> m_startResult{0};
    std::atomic<bool> m_startAbandoned{false};

    mutable QRecursiveMutex m_mutex;
    QString m_lastError;
};

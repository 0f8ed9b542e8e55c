#pragma once

#include <QtGlobal>

#include <vector>

// The side of an audio output that a producer of samples sees: the resynthesis threads
// write through it into their slot of the output's ring. The audio output thread offers it;
// tests put a consumer in its place that takes the samples at a pace they choose.
class CSoundProducerPort
{
public:
    virtual ~CSoundProducerPort() = default;

    // Samples per second and channel.
    virtual int getSampleRate() = 0;
    // The device buffer in seconds, which is also the producers' write-ahead limit.
    virtual double getBufferDuration() = 0;
    // Only active producers decide how much of the ring goes to the device.
    virtual void setProducerActive(int id, bool active) = 0;
    // The producer's next write position in samples since the output was set up.
    virtual qint64 getProducerWritePos(int id) = 0;
    // True while the producer is less than one device buffer ahead of what has played.
    virtual bool needsProducerData(int id) = 0;
    // Mixes one block at the producer's write position and advances it; either channel may
    // be null, not both, and two given channels have the same length.
    virtual void writeBufferData(int id, const std::vector<float>* chan0,
                                 const std::vector<float>* chan1) = 0;
};

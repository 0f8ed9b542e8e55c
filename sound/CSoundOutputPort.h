#pragma once

#include "sound/CSoundProducerPort.h"

class CSoundOutput;

// The producer side of the audio output thread CSoundOutput, as the resynthesis threads use it.
class CSoundOutputPort : public CSoundProducerPort
{
public:
    explicit CSoundOutputPort(CSoundOutput* output) : m_output(output) {}
    CSoundOutput* getOutput() const { return m_output; }

    int getSampleRate() override;
    double getBufferDuration() override;
    void setProducerActive(int id, bool active) override;
    qint64 getProducerWritePos(int id) override;
    bool needsProducerData(int id) override;
    void writeBufferData(int id, const std::vector<float>* chan0,
                         const std::vector<float>* chan1) override;

private:
    CSoundOutput* m_output;
};

#include "sound/CSoundOutputPort.h"

#include "sound/CSoundOutput.h"

int CSoundOutputPort::getSampleRate()
{
    return m_output->getSampleRate();
}

double CSoundOutputPort::getBufferDuration()
{
    return m_output->getBufferDuration();
}

void CSoundOutputPort::setProducerActive(int id, bool active)
{
    m_output->setProducerActive(id, active);
}

qint64 CSoundOutputPort::getProducerWritePos(int id)
{
    return m_output->getProducerWritePos(id);
}

bool CSoundOutputPort::needsProducerData(int id)
{
    return m_output->needsProducerData(id);
}

void CSoundOutputPort::writeBufferData(int id, const std::vector<float>* chan0,
                                       const std::vector<float>* chan1)
{
    m_output->writeBufferData(id, chan0, chan1);
}

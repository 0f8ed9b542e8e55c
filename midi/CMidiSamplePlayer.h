#pragma once

#include "midi/CMidiSample.h"

class CMidiOut;

// Mirrors the 16 channels of one MIDI output and makes a channel take a new state by
// sending only what differs from the mirrored one.
class CMidiSamplePlayer
{
public:
    CMidiSamplePlayer() = default;

    // The output (not owned); null only updates the mirror.
    void setOutput(CMidiOut* out) { m_out = out; }
    CMidiOut* getOutput() const { return m_out; }

    // Sends the whole mirrored state of a channel, or of all 16 for -1: all sound off,
    // the controllers, tuning, bend, program and the notes. The mirror stays.
    void sendSample(int channel);
    // Makes the channel take the state s, sending the differences.
    void setCurrSample(int channel, const CMidiSample& s);
    // The mirrored state of a channel 0..15.
    const CMidiSample& getCurrSample(int channel) const { return m_mirror[channel & 0x0F]; }

private:
    void sendOne(int channel);

    CMidiOut* m_out = nullptr;
    CMidiSample m_mirror[16];
};

#pragma once

class CMidiSample;

// Where whole channel states are queued for a MIDI player, which applies each when it
// falls due. The instrument and metronome dialogs play their test sounds through it;
// the sound manager's player is the one they are given.
class CMidiSampleQueue
{
public:
    virtual ~CMidiSampleQueue() = default;

    // Queues a channel state due at time (the program clock, elapsedSeconds), tagged with
    // the caller's kind and the rhythm position it belongs to (-1 for none).
    virtual void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                             double pos) = 0;
    // Queues the default state: all notes off, default controllers, program 0.
    virtual void queueReset(int channel, double time, int kind, double pos) = 0;
};

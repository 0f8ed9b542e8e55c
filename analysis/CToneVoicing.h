#pragma once

#include <functional>

// Decides which pitch frames of a take carry a sung tone. A tone starts where the tone level
// passes the input threshold, as the level meter shows the singer. Once started, it continues
// through the frames after it whose tone level stays above a floor (a share of the threshold)
// and whose pitch stays near the frame before: a soft tail, a scoop or a rough spot whose
// harmonics the long windows smear. (A tone's start needs no reaching back: the long windows
// see a tone that grows loud already before its first sung frame.)
//
// The decision for a frame reads only the frame and up to kReachOn frames before it, so that
// a live frame, the take's final curve and an analysis of the whole take decide alike.
// Keeps no state.
class CToneVoicing
{
public:
    struct Frame
    {
        bool starts = false; // the tone level passes the input threshold
        double toneLevel = 0.0;
        double pitch = 0.0; // fractional MIDI
    };
    // The frame of an index inside the range a caller passes.
    using FrameAt = std::function<Frame(int)>;

    static constexpr int kReachOn = 50;        // frames a tone may continue below the threshold
    static constexpr double kFloorShare = 0.4; // the floor as a share of the threshold
    static constexpr double kMaxStep = 1.0;    // semitones from one frame to the next

    // floor: the tone level at or below which no frame continues a tone.
    explicit CToneVoicing(double floor) : m_floor(floor) {}
    // The floor of an input threshold (an RMS tone level).
    static double floorOf(double threshold) { return kFloorShare * threshold; }

    // Whether frame i carries a tone; frameAt is asked for indices from first to i only.
    bool isVoiced(const FrameAt& frameAt, int i, int first) const;

private:
    double m_floor;
};

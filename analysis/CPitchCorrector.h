#pragma once

#include <vector>

// Repairs single pitch frames that the recogniser put on a wrong harmonic (an octave, a
// twelfth, a double octave ... too high or too low). Every pitch of a neighbourhood votes for
// the whole-number frequency ratio nearest to its interval from the frame; the winning
// ratio is applied when the result stays inside the allowed range. Keeps no state between
// calls.
class CPitchCorrector
{
public:
    // 7 ratios below and 7 above (1/8 .. 1/2, 1, 2 .. 8).
    CPitchCorrector();

    // Rebuilds the interval offsets for n ratios below and m above; negative counts are fatal.
    void init(int ratiosBelow, int ratiosAbove);

    // pitches: fractional MIDI numbers, pos: the frame to correct. The result is the frame's
    // pitch moved by the winning interval, or the pitch itself when no interval got at least
    // minVotes votes (then false). Offset 0 wins like any other interval (then true).
    bool correct(const std::vector<double>& pitches, int pos, double lowest, double highest,
                 int minVotes, double& result) const;

    int getRatiosBelow() const { return m_ratiosBelow; }
    int getRatiosAbove() const { return m_ratiosAbove; }
    // Interval offsets in semitones, the most negative first; the middle one is 0.
    const std::vector<double>& getOffsets() const { return m_offsets; }

private:
    int m_ratiosBelow = 0;
    int m_ratiosAbove = 0;
    int m_offsetCount = 1;
    std::vector<double> m_offsets;
};

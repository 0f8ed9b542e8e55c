#pragma once

// Keeps blocks of samples within full scale without clipping them: the gain falls within
// a few milliseconds to what a block's peak allows and recovers slowly, so a loud passage
// is turned down as a whole instead of clipping, and the level does not pump. Samples that
// never come near the ceiling pass unchanged. The channels of a stereo block share the gain.
class CPeakLimiter
{
public:
    // ceiling: the largest magnitude let through; releaseSecs: the time constant with
    // which the gain returns to 1; attackSecs: how fast it falls.
    void init(int sampleRate, double ceiling = 0.97, double releaseSecs = 0.4,
              double attackSecs = 0.002);
    // Back to gain 1.
    void reset() { m_gain = 1.0; }
    // Limits n samples of one or two channels (ch1 may be null) in place.
    void process(float* ch0, float* ch1, int n);
    double getGain() const { return m_gain; }
    double getCeiling() const { return m_ceiling; }

private:
    double m_ceiling = 0.97;
    double m_releasePerSample = 0.0; // the share of the distance to 1 regained per sample
    int m_attackSamples = 1;
    double m_gain = 1.0;
};

#pragma once

#include <cstdint>
#include <vector>

class CSpecSample;

// Adds up weighted spectrum samples bin by bin and turns the sums back into a sample: the
// amplitude is the weighted sum, the deviation the amplitude-weighted mean deviation and
// the phase that of the loudest single contribution. An accumulation is: reset over all
// bins, any number of add calls, then the result (which does not clear the sums).
class CSampleAddition
{
public:
    // Bins 0..binCount - 1, all cleared. With binStart 1 bin 0 (the direct-current bin of
    // an FFT spectrum) accumulates its amplitude only.
    explicit CSampleAddition(int binCount = 0, int binStart = 0);
    void init(int binCount, int binStart);

    // Clears bins first..last, both included (within 0..binCount - 1).
    void reset(int first, int last);
    // A factor of exactly 0.0 changes nothing.
    void add(const CSpecSample& sample, double factor);
    // out takes binCount bins.
    void getResult(CSpecSample& out) const;

private:
    int m_binEnd = 0;
    int m_binStart = 0;
    std::vector<double> m_amplSums;
    std::vector<double> m_devSums;
    std::vector<std::uint8_t> m_phases;
    std::vector<double> m_maxAmpls;
};

// The same for a left and a right channel. The loudest contribution is judged by the mean
// of both channels, so both keep the phases of the same moment.
class CSampleAdditionStereo
{
public:
    explicit CSampleAdditionStereo(int binCount = 0, int binStart = 0);
    void init(int binCount, int binStart);

    void reset(int first, int last);
    // Both samples must have the same bin count.
    void add(const CSpecSample& left, const CSpecSample& right, double factor);
    void getResult(CSpecSample& outLeft, CSpecSample& outRight) const;

private:
    int m_binEnd = 0;
    int m_binStart = 0;
    std::vector<double> m_amplSums[2];
    std::vector<double> m_devSums[2];
    std::vector<std::uint8_t> m_phases[2];
    std::vector<double> m_maxAmpls;
};

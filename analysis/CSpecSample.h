#pragma once

// One frequency bin of a spectrum sample and the sample itself.
// A bin keeps amplitude, phase and frequency deviation as compact codes
// (see foundation/quanttables.h): four bytes per bin.

#include <cstddef>
#include <cstdint>
#include <vector>

// Codes of the neutral bin: amplitude 0.0, phase 0 rad, deviation 0 Hz.
constexpr std::uint8_t g_specNeutralAmplCode = 127;
constexpr std::uint8_t g_specNeutralPhaseCode = 127;
constexpr std::uint16_t g_specNeutralFrqDevCode = 32767;

class CSpecBin
{
public:
    std::uint8_t m_ampl = g_specNeutralAmplCode;      // cube-law amplitude code
    std::uint8_t m_phase = g_specNeutralPhaseCode;    // phase code
    std::uint16_t m_frqDev = g_specNeutralFrqDevCode; // deviation code over -60..60 Hz

    // Each selected part takes its neutral code; the others stay.
    void reset(bool ampl, bool phase, bool frqDev)
    {
        if (ampl)
            m_ampl = g_specNeutralAmplCode;
        if (phase)
            m_phase = g_specNeutralPhaseCode;
        if (frqDev)
            m_frqDev = g_specNeutralFrqDevCode;
    }

    // Decoded values (table reads).
    double getAmplValue() const;
    double getPhaseValue() const;
    double getFrqDevValue() const;
};

static_assert(sizeof(CSpecBin) == 4, "CSpecBin must stay four bytes");

class CSpecSample
{
public:
    std::vector<CSpecBin> m_bins;
    double m_time = -1.0; // seconds; -1 means no time stored

    CSpecSample() : m_bins(1) {}

    int getSize() const { return static_cast<int>(m_bins.size()); }
    void setSize(int n);

    void setTime(double t) { m_time = t; }
    double getTime() const { return m_time; }

    void reset(bool ampl, bool phase, bool frqDev);

    // One value per bin; each bin's amplitude code is replaced.
    void setAmpl(const std::vector<double>& ampl);
    void scaleAmpl(double factor);
    // Euclidean norm of the decoded amplitudes.
    double getAmplNorm() const;
    // Scales the amplitudes to norm 1. A silent sample first takes the shape 0, 1, ..., 1, 0
    // (1.0 with one bin, 0 and 1 with two); a sample without bins stays as it is.
    void normalizeAmpl();

    // All four bytes of every bin; the time is not copied.
    void copyFrom(const CSpecSample& other);
    void copyAmplFrom(const CSpecSample& other);
};

// Level meter conversions between a signal's RMS and a display level 0..1.
double getLevelFromRMS(double rms);
double getRMSFromLevel(double level);

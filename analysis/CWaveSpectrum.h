#pragma once

// Time-frequency representation of a wave: spectrum samples at a fixed rate,
// every sample with the same frequency bins, every bin with its own centre
// frequency. Phases are stored relative to a per-bin phase offset, the phase of
// the bin's centre frequency at the reference time m_timeOffset, so that
// for an FFT spectrum the stored phases refer to the window centre.

#include "analysis/CSpecSample.h"

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

class CSerializer;
class CBackgrWorkProt;

// Optional per-bin mask of the phase re-timing: a bin takes part when its byte is not 0.
using CSpecBinMask = std::vector<std::uint8_t>;

class CWaveSpectrum
{
public:
    CWaveSpectrum();

    // --- sizes
    void init(int sampleCount, int frqCount);
    void setSampleCount(int n);
    int getSampleCount() const { return m_sampleCount; }
    void setFrqCount(int n);
    int getFrqCount() const { return m_frqCount; }

    CSpecSample& getSample(int n) { return m_samples[static_cast<std::size_t>(n)]; }
    const CSpecSample& getSample(int n) const { return m_samples[static_cast<std::size_t>(n)]; }
    const std::vector<CSpecSample>& samples() const { return m_samples; }
    // The sample's own time when it is not negative, else n / sample rate.
    double getSampleTime(int n) const;

    // --- frequencies
    void setFrqs(const std::vector<double>& frqs);
    void setFFTFrqs(int rate, int fftSize);
    void setSemitoneFrqs(int firstPitch, double stdPitchHz, bool zeroBin);
    void getFrqs(std::vector<double>& frqs) const { frqs = m_frqs; }
    const std::vector<double>& frqs() const { return m_frqs; }
    double getFrq(int i) const { return m_frqs[static_cast<std::size_t>(i)]; }
    double getMaxFrq() const { return m_frqs.empty() ? 0.0 : m_frqs.back(); }
    // Bin frequency plus the decoded frequency deviation of the bin in the sample.
    double getRealFrq(const CSpecSample& sample, int bin) const;
    int getFrqIndex(double frq) const;
    int getFrqBinCount(double width) const;
    int getFrqBinCountSafe(double width) const;

    void setFrqTags(const std::vector<int>& tags);
    void getFrqTags(std::vector<int>& tags) const { tags = m_frqTags; }
    int getFrqTag(int i) const { return m_frqTags[static_cast<std::size_t>(i)]; }
    const std::vector<int>& frqTags() const { return m_frqTags; }

    // --- rates and analysis settings
    void setSampleRate(double rate) { m_sampleRate = rate; }
    double getSampleRate() const { return m_sampleRate; }
    double getSampleDur() const { return 1.0 / m_sampleRate; }
    void setWaveRate(int rate) { m_waveRate = rate; }
    int getWaveRate() const { return m_waveRate; }
    void setFFT(bool fft) { m_isFFT = fft; }
    bool isFFT() const { return m_isFFT; }
    void setFilterWindow(int kind, double param)
    {
        m_windowType = kind;
        m_windowParam = param;
    }
    void getFilterWindow(int& kind, double& param) const
    {
        kind = m_windowType;
        param = m_windowParam;
    }
    void setTimeOffset(double seconds);
    double getTimeOffset() const { return m_timeOffset; }

    // --- phases
    void updatePhaseOffsets();
    void updatePhaseOffset(int i); // i < 0: all bins
    std::uint8_t getPhaseOffset(int i) const { return m_phaseOffsets[static_cast<std::size_t>(i)]; }
    const std::vector<std::uint8_t>& phaseOffsets() const { return m_phaseOffsets; }
    // Absolute phase code <-> stored (offset-relative) phase byte.
    void setPhase(CSpecSample& sample, int bin, std::uint8_t phaseCode) const;
    std::uint8_t getPhase(const CSpecSample& sample, int bin) const;

    // --- analysis and mixing
    // Codes the output of a forward transform of a windowed frame into the
    // sample (which must have count / 2 + 1 bins). A negative count means fft.size().
    void fillFromFFT(CSpecSample& sample, const std::vector<std::complex<double>>& fft,
                     int count = -1) const;
    // Frequency deviation of a bin in sample n from the phase advance to the
    // sample dist later (or from the sample dist earlier at the end).
    void calcRealFrq(int n, int bin, int dist);
    void calcRealFrqs(int n);
    void scaleAmpl(int first, int last, double factor);
    void getMonoSample(const CSpecSample& left, const CSpecSample& right, CSpecSample& mono) const;
    void getSmoothedAmpl(const CSpecSample& sample, int width, std::vector<double>& ampl,
                         const CSpecSample* second = nullptr) const;
    void copyFrqLayout(const CWaveSpectrum& other);

    // --- resynthesis (analysis/resynthesis.cpp). The spectra are used as rings: the
    // predecessor of sample 0 is the last sample, and the time step between a sample and its
    // predecessor wraps by one ring length when it is not positive.
    // One sample (n >= 2 bins) of an FFT spectrum to the complex input of an inverse FFT of
    // 2 (n - 1) values with conjugate symmetry: the exact inverse of fillFromFFT up to the
    // coding error, so the inverse transform gives the windowed frame back.
    void getIFFTSample(const CSpecSample& sample, std::vector<std::complex<double>>& buffer) const;
    // Divides the bins into groups around the strict amplitude maxima (ampl: one value per
    // bin). peakOf[k] is the peak of bin k's group, startOf/endOf the group's bounds. A bin at
    // 0 Hz in front forms its own group. Without any maximum all bins form one group around
    // the middle. Work vectors are kept per thread in g_spectrumScratch2.
    void splitAmplInGroups(const std::vector<double>& ampl, std::vector<int>& peakOf,
                           std::vector<int>* startOf = nullptr,
                           std::vector<int>* endOf = nullptr) const;
    // Re-times the phases of samples first..last (in index order), each from its predecessor.
    // mode 1: every bin from the predecessor's phase and refined frequency; mode 2: every
    // amplitude group turns by the angle that re-times its peak (width: smoothing half-width
    // of the amplitudes); any other mode does nothing. Afterwards the last bin of an FFT
    // spectrum is silenced.
    void correctPhasesArea(int first, int last, int mode, int width,
                           const CSpecBinMask* mask = nullptr);
    // correctPhasesArea over samples 1 .. count - 1, unless the spectrum has one sample only.
    void correctPhases(int mode, int width);

    // Stored form without version number; withFrqDev must match on reading.
    // Returns false only when the progress object reports a cancel.
    bool serialize(CSerializer& ar, bool withFrqDev, CBackgrWorkProt* progress = nullptr);

private:
    // Data, kept consistent by the operations above: every sample has
    // m_frqCount bins, the per-bin vectors have m_frqCount entries and the
    // phase offsets match the frequencies and the time offset.
    int m_sampleCount = 200;
    int m_frqCount = 500;
    double m_sampleRate = 100.0;
    std::vector<double> m_frqs;
    std::vector<int> m_frqTags;
    std::vector<std::uint8_t> m_phaseOffsets;
    std::vector<CSpecSample> m_samples;
    int m_waveRate = 10000;
    bool m_isFFT = false;
    int m_windowType = 0;
    double m_windowParam = 0.0;
    double m_timeOffset = 0.0;
};

// Per-bin state records of the spectrum toolkit.
class CSpecBinState
{
public:
    explicit CSpecBinState(int n = 0);

    std::vector<double> getValues1() const { return m_values1; }
    void getValues12(std::vector<double>& v1, std::vector<double>& v2) const
    {
        v1 = m_values1;
        v2 = m_values2;
    }

    int m_count = 0;
    int m_flag = 0;
    std::vector<double> m_values1;
    std::vector<double> m_values2;
    std::vector<std::uint8_t> m_phases;
    std::vector<double> m_values3;
};

class CSpecBinStateStereo
{
public:
    explicit CSpecBinStateStereo(int n = 0);

    std::vector<double> getValues1() const { return m_values1; }
    void getValues12(std::vector<double>& v1, std::vector<double>& v2) const
    {
        v1 = m_values1;
        v2 = m_values2;
    }

    int m_count = 0;
    int m_flag = 0;
    std::vector<double> m_values1;
    std::vector<double> m_values2;
    std::vector<double> m_values3;
    std::vector<double> m_values4;
    std::vector<std::uint8_t> m_phases1;
    std::vector<std::uint8_t> m_phases2;
    std::vector<double> m_values5;
};

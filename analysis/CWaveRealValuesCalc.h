#pragma once

// Recovers amplitude, phase and frequency of one sound component from a range
// of neighbouring bins of an FFT spectrum sample: the bins' complex values are
// turned back to a chosen time point and summed; the same sum a microsecond
// later gives the frequency from the phase advance. All trigonometry is done
// once in init (one table of 256 phase codes per bin and time point).

#include <complex>
#include <cstddef>
#include <vector>

class CWaveSpectrum;
class CSpecSample;

class CWaveRealValuesCalc
{
public:
    CWaveRealValuesCalc() = default;
    ~CWaveRealValuesCalc() = default;

    // Time points in seconds relative to the spectrum's analysis point (0 is
    // the window centre). The spectrum must outlive the calculator and keep
    // its frequencies, window and time offset. A second call rebuilds all.
    void init(const CWaveSpectrum* spectrum, const std::vector<double>& times);
    bool isInit() const { return m_isInit; }

    // Sums bins firstBin..lastBin (both included) of a sample of the spectrum
    // at time point timeIndex. Outputs may be null. The phase is in radians,
    // the frequency in Hz; an empty range leaves the frequency untouched.
    void calcRealValues(const CSpecSample& sample, int firstBin, int lastBin, int timeIndex,
                        double* ampl = nullptr, double* phase = nullptr,
                        double* frq = nullptr) const;

    // 1 / sample rate of the spectrum; frequency whose period spans n spectrum samples.
    double getSpecSampleDur() const;
    double getPeriodFrq(double n) const;

    // Factor that undoes the analysis window's weight at time point i.
    double getAmplFactor(int i) const { return m_amplFactors[static_cast<std::size_t>(i)]; }

private:
    using Complex = std::complex<double>;

    bool m_isInit = false;
    double m_frqDt = 1e-6;
    const CWaveSpectrum* m_spectrum = nullptr;
    int m_binCount = 0;
    // [time point][bin * 256 + phase code]
    std::vector<std::vector<Complex>> m_kernels;
    std::vector<std::vector<Complex>> m_laterKernels;
    std::vector<double> m_amplFactors;
};

#include "analysis/CWaveRealValuesCalc.h"

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <QString>

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kCodes = 256;
constexpr int kWindowSize = 1024;
} // namespace

void CWaveRealValuesCalc::init(const CWaveSpectrum* spectrum, const std::vector<double>& times)
{
    if (!spectrum)
        fatalError(QStringLiteral("CWaveRealValuesCalc::init - No spectrum specified"));
    if (!spectrum->isFFT())
        fatalError(QStringLiteral("CWaveRealValuesCalc::init - Spectrum is no FFT spectrum"));
    if (times.empty())
        fatalError(QStringLiteral("CWaveRealValuesCalc::init - Time vector size must >= 1"));

    m_isInit = false;
    m_frqDt = 1e-6;
    m_spectrum = spectrum;
    m_binCount = spectrum->getFrqCount();
    const std::size_t timeCount = times.size();
    const std::size_t tableSize = static_cast<std::size_t>(m_binCount) * kCodes;
    m_kernels.assign(timeCount, std::vector<Complex>(tableSize));
    m_laterKernels.assign(timeCount, std::vector<Complex>(tableSize));

    const double* phase = g_quantValue8[1];
    for (std::size_t i = 0; i < timeCount; ++i) {
        const double t = times[i];
        Complex* present = m_kernels[i].data();
        Complex* later = m_laterKernels[i].data();
        for (int b = 0; b < m_binCount; ++b) {
            const double w = kTwoPi * spectrum->getFrq(b);
            const double shift = w * t;
            const double shiftLater = w * (t + m_frqDt);
            Complex* pRow = present + static_cast<std::size_t>(b) * kCodes;
            Complex* lRow = later + static_cast<std::size_t>(b) * kCodes;
            for (int j = 0; j < kCodes; ++j) {
                const double g = phase[j] - shift;
                const double g2 = phase[j] - shiftLater;
                pRow[j] = Complex(std::cos(g), std::sin(g));
                lRow[j] = Complex(std::cos(g2), std::sin(g2));
            }
        }
    }

    // Factor that undoes the analysis window's weight at each time point.
    int windowType = 0;
    double windowParam = 0.0;
    spectrum->getFilterWindow(windowType, windowParam);
    CFilterWindow win;
    win.init(kWindowSize, windowType, windowParam);
    const double f1 = m_binCount >= 2 ? spectrum->getFrq(1) : 0.0;
    m_amplFactors.assign(timeCount, 0.0);
    for (std::size_t i = 0; i < timeCount; ++i) {
        const double x = (spectrum->getTimeOffset() + times[i]) * f1 * kWindowSize;
        double w = 0.0;
        if (x > -1.0e9 && x < 1.0e9) // outside the window anyway beyond that
            w = win.getValue(roundToInt(x));
        m_amplFactors[i] = w > 0.0 ? 1.0 / w : 0.0;
    }
    m_isInit = true;
}

void CWaveRealValuesCalc::calcRealValues(const CSpecSample& sample, int firstBin, int lastBin,
                                         int timeIndex, double* ampl, double* phase,
                                         double* frq) const
{
    if (!m_isInit)
        fatalError(QStringLiteral("CWaveRealValuesCalc::calcRealValues - Not init"));

    const CSpecBin* bins = sample.m_bins.data();
    const Complex* present = m_kernels[static_cast<std::size_t>(timeIndex)].data();
    Complex s(0.0, 0.0);
    for (int k = firstBin; k <= lastBin; ++k) {
        const CSpecBin& bin = bins[k];
        s += g_amplValues[bin.m_ampl] * present[static_cast<std::size_t>(k) * kCodes + bin.m_phase];
    }
    if (ampl)
        *ampl = m_amplFactors[static_cast<std::size_t>(timeIndex)] * std::hypot(s.real(), s.imag());
    if (!phase && !frq)
        return;
    const double ph = std::atan2(s.imag(), s.real());
    if (phase)
        *phase = ph;
    if (!frq || firstBin > lastBin)
        return;

    const Complex* later = m_laterKernels[static_cast<std::size_t>(timeIndex)].data();
    Complex s2(0.0, 0.0);
    for (int k = firstBin; k <= lastBin; ++k) {
        const CSpecBin& bin = bins[k];
        s2 += g_amplValues[bin.m_ampl] * later[static_cast<std::size_t>(k) * kCodes + bin.m_phase];
    }
    const double d = wrapAngle(ph - std::atan2(s2.imag(), s2.real()));
    if (d > 0.0) {
        *frq = d / (kTwoPi * m_frqDt);
        return;
    }
    // The phase went backwards: report the strongest bin's refined frequency.
    int best = firstBin;
    double bestAmpl = -1.0;
    for (int k = firstBin; k <= lastBin; ++k) {
        const double a = g_amplValues[bins[k].m_ampl];
        if (a > bestAmpl) {
            bestAmpl = a;
            best = k;
        }
    }
    *frq = m_spectrum->getRealFrq(sample, best);
}

double CWaveRealValuesCalc::getSpecSampleDur() const
{
    return m_spectrum ? 1.0 / m_spectrum->getSampleRate() : 0.0;
}

double CWaveRealValuesCalc::getPeriodFrq(double n) const
{
    return 1.0 / (n * getSpecSampleDur());
}

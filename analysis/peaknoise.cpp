// Separation of tonal peaks and noise across frequency in CWaveSpectrum: bands of a width
// in semitones around every bin, a bell-shaped peak measure, band smoothing, and two
// splits into peaks and the rest.

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"
#include "foundation/vecstats.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// A Gauss bump of 2h + 1 values (parameter 2.0) with zero mean and norm 1.
std::vector<double> peakKernel(int h)
{
    CFilterWindow window;
    window.init(2 * h + 1, CFilterWindow::Gauss, 2.0);
    std::vector<double> kernel;
    window.getValues(kernel);
    normalizeZeroMean(kernel);
    return kernel;
}

// Correlation of the kernel (half width h) with the amplitudes of bins c - h .. c + h of
// the sample, bins outside firstUsed .. count - 1 counting 0.0; 0.0 when the amplitudes
// do not vary.
double peakCorrelation(const CSpecSample& sample, int firstUsed, int c, int h,
                       const std::vector<double>& kernel)
{
    const int count = sample.getSize();
    std::vector<double> a(size_t(2 * h + 1), 0.0);
    double mean = 0.0;
    for (int k = -h; k <= h; ++k) {
        const int b = c + k;
        if (b >= firstUsed && b < count)
            a[size_t(k + h)] = sample.m_bins[size_t(b)].getAmplValue();
        mean += a[size_t(k + h)];
    }
    mean /= double(a.size());
    double norm = 0.0;
    for (double& v : a) {
        v -= mean;
        norm += v * v;
    }
    norm = std::sqrt(norm);
    if (norm < g_amplValues[g_specNeutralAmplCode + 1]) // the smallest positive amplitude
        return 0.0;
    return getDotProduct(kernel, a) / norm;
}

// A random phase, then a random deviation within the bin spacing d, as the noise of the
// two splits carries them.
void randomiseBin(CSpecBin& bin, double d)
{
    bin.m_phase = getPhaseCode((1.0 - 2.0 * getRandom01()) * kPi);
    bin.m_frqDev = getFrqDevCode(d * getRandom01());
}

} // namespace

double CWaveSpectrum::getPeakCorrelation(int sample, double frq, double semitones) const
{
    if (!(frq > 0.0) || m_frqCount == 0 || frq > getMaxFrq())
        return 0.0;
    const int c = getFrqIndex(frq);
    const int h = std::max(3, getFrqIndex(frq * std::pow(2.0, semitones / 12.0)) - c);
    return peakCorrelation(m_samples[size_t(sample)], getFirstUsedBin(), c, h, peakKernel(h));
}

void CWaveSpectrum::getBandWidths(double semitones, std::vector<int>& out) const
{
    out.resize(size_t(m_frqCount), 0);
    const int from = getFirstUsedBin();
    if (from == 1)
        out[0] = 0;
    const double r = std::pow(2.0, semitones / 12.0);
    int i = from;
    for (int j = from; j < m_frqCount; ++j) {
        while (i + 1 < m_frqCount && m_frqs[size_t(i + 1)] <= m_frqs[size_t(j)] * r)
            ++i;
        out[size_t(j)] = i - j;
        if (j > from)
            out[size_t(j)] = std::max(out[size_t(j)], out[size_t(j - 1)]);
    }
}

void CWaveSpectrum::getBandSmoothedAmpl(int sample, double semitones, int windowType,
                                        double windowParam, std::vector<double>& out) const
{
    const CSpecSample& s = m_samples[size_t(sample)];
    out.resize(size_t(m_frqCount), 0.0);
    const int from = getFirstUsedBin();
    if (from == 1)
        out[0] = s.m_bins[0].getAmplValue();
    if (from >= m_frqCount)
        return;
    std::vector<int> widths;
    getBandWidths(semitones, widths);
    // One window per half width; the widths do not decrease from the first bin on.
    const int g = widths[size_t(from)];
    std::vector<CFilterWindow> windows(size_t(widths.back() - g + 1));
    for (int h = g; h <= widths.back(); ++h) {
        windows[size_t(h - g)].init(2 * h + 1, windowType, windowParam);
        windows[size_t(h - g)].normalizeSum();
    }
    for (int j = from; j < m_frqCount; ++j) {
        const int h = widths[size_t(j)];
        const CFilterWindow& window = windows[size_t(h - g)];
        double sum = 0.0;
        for (int k = std::max(-h, from - j); k <= h && j + k < m_frqCount; ++k)
            sum += window.getValue(h + k) * s.m_bins[size_t(j + k)].getAmplValue();
        out[size_t(j)] = sum;
    }
    for (int j = from; j + 1 < m_frqCount; ++j)
        if (out[size_t(j + 1)] != 0.0 && out[size_t(j + 1)] == out[size_t(j)])
            out[size_t(j + 1)] = out[size_t(j)] + 1e-9;
}

void CWaveSpectrum::smoothAmplInBands(int first, int last, double semitones, int windowType,
                                      double windowParam)
{
    std::vector<double> smoothed;
    for (int n = first; n <= last; ++n) {
        getBandSmoothedAmpl(n, semitones, windowType, windowParam, smoothed);
        m_samples[size_t(n)].setAmpl(smoothed);
    }
}

void CWaveSpectrum::splitPeaksAndNoise(int first, int last, double semitones, int windowType,
                                       double windowParam, double peakRatio, bool keepPeaks,
                                       bool randomise)
{
    const int from = getFirstUsedBin();
    std::vector<double> s;
    std::vector<int> peakOf, startOf, endOf;
    for (int n = first; n <= last; ++n) {
        getBandSmoothedAmpl(n, semitones, windowType, windowParam, s);
        splitAmplInGroups(s, peakOf, &startOf, &endOf);
        CSpecSample& sample = m_samples[size_t(n)];
        double d = 0.0;
        for (int i = from; i < m_frqCount; ++i) {
            CSpecBin& bin = sample.m_bins[size_t(i)];
            const int a = startOf[size_t(i)];
            const int b = endOf[size_t(i)];
            if (keepPeaks) {
                const bool isPeak =
                    peakOf[size_t(i)] == i
                    && s[size_t(i)] > peakRatio * std::max(s[size_t(a)], s[size_t(b)]);
                bin.m_ampl = isPeak ? bin.m_ampl : getAmplCode(0.0);
                continue;
            }
            const double v = i == a || i == b
                                 ? s[size_t(i)]
                                 : (s[size_t(b)] * (i - a) + s[size_t(a)] * (b - i)) / (b - a);
            bin.m_ampl = getAmplCode(v);
            if (randomise) {
                if (i + 1 < m_frqCount)
                    d = m_frqs[size_t(i + 1)] - m_frqs[size_t(i)];
                randomiseBin(bin, d);
            }
        }
    }
}

void CWaveSpectrum::splitTonalAndNoise(int first, int last, double semitones, double threshold,
                                       bool keepTonal)
{
    const int from = getFirstUsedBin();
    if (from >= m_frqCount)
        return;
    std::vector<int> widths;
    getBandWidths(semitones, widths);
    const int lo = std::max(3, widths[size_t(from)]);
    const int hi = std::max(3, widths.back());
    std::vector<std::vector<double>> kernels;
    for (int h = lo; h <= hi; ++h)
        kernels.push_back(peakKernel(h));
    std::vector<bool> keep(static_cast<size_t>(m_frqCount));
    for (int n = first; n <= last; ++n) {
        CSpecSample& sample = m_samples[size_t(n)];
        for (int i = from; i < m_frqCount; ++i) {
            const int h = std::max(widths[size_t(i)], lo);
            const double corr = peakCorrelation(sample, from, i, h, kernels[size_t(h - lo)]);
            keep[size_t(i)] = (corr > threshold) == keepTonal;
        }
        double d = 0.0;
        for (int i = from; i < m_frqCount; ++i) {
            CSpecBin& bin = sample.m_bins[size_t(i)];
            if (!keep[size_t(i)])
                bin.m_ampl = getAmplCode(0.0);
            if (!keepTonal) {
                if (i + 1 < m_frqCount)
                    d = m_frqs[size_t(i + 1)] - m_frqs[size_t(i)];
                randomiseBin(bin, d);
            }
        }
    }
}

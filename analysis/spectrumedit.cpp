// Editing and measurement operations of CWaveSpectrum: per-bin frequency measurement,
// sample times on the wave's grid, a harmonic pitch search, cleaning operations along time,
// a tuning estimate and samples built from frequency tables or channel differences.

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"
#include "foundation/vecstats.h"

#include <algorithm>
#include <cmath>

namespace {

double amplOf(const CSpecSample& s, int bin)
{
    return s.m_bins[size_t(bin)].getAmplValue();
}

double devOf(const CSpecSample& s, int bin)
{
    return s.m_bins[size_t(bin)].getFrqDevValue();
}

void clearBin(CSpecSample& s, int bin)
{
    s.m_bins[size_t(bin)].m_ampl = g_specNeutralAmplCode;
}

// out takes the bins of src (count bins each); its time stays.
void copyBins(const CSpecSample& src, int count, CSpecSample& out)
{
    out.setSize(count);
    out.copyFrom(src);
}

} // namespace

void CWaveSpectrum::calcRealFrqsOfBin(int bin)
{
    // A stored tag below 1 measures every sample; one beyond the sample count measures
    // only sample 0 (as any such step does), so a loaded tag can neither stall the walk
    // nor overflow it.
    const int step = std::clamp(m_frqTags[size_t(bin)], 1, std::max(1, m_sampleCount));
    for (int s = 0; s < m_sampleCount; s += step) {
        calcRealFrq(s, bin, step);
        const std::uint16_t code = m_samples[size_t(s)].m_bins[size_t(bin)].m_frqDev;
        const int end = std::min(m_sampleCount, s + step);
        for (int k = s + 1; k < end; ++k)
            m_samples[size_t(k)].m_bins[size_t(bin)].m_frqDev = code;
        if (step > m_sampleCount - s)
            break;
    }
}

double CWaveSpectrum::getRoundedSampleTime(int n) const
{
    return double(roundToInt(m_waveRate * (n * (1.0 / m_sampleRate)))) / m_waveRate;
}

void CWaveSpectrum::setSampleTimes(int first, int last)
{
    if (last < 0)
        last = m_sampleCount - 1;
    for (int n = first; n <= last; ++n)
        m_samples[size_t(n)].m_time = getRoundedSampleTime(n);
}

double CWaveSpectrum::findHarmonicPitch(int sample, double startPitch, double step, int count) const
{
    if (count < 1)
        fatalError(QStringLiteral("CWaveSpectrum::findHarmonicPitch - Invalid count"));
    const CSpecSample& s = m_samples[size_t(sample)];
    int best = 0;
    double bestCost = 0.0;
    for (int i = 0; i < count; ++i) {
        const double f0 = 440.0 * std::pow(2.0, (startPitch + step * i - 69.0) / 12.0);
        double cost = 0.0;
        for (int j = 0; j < m_frqCount; ++j) {
            if (m_frqs[size_t(j)] == 0.0)
                continue;
            const double fr = m_frqs[size_t(j)] + devOf(s, j);
            const int k = std::max(1, roundToInt(fr / f0));
            cost += std::min(std::fabs(f0 * k - fr), 50.0) * amplOf(s, j);
        }
        if (i == 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return startPitch + step * best;
}

void CWaveSpectrum::keepStableBins(int first, int last, int before, int after, double maxDev)
{
    if (before < 0 || after < 0)
        fatalError(QStringLiteral("CWaveSpectrum::keepStableBins - Invalid neighbour counts"));
    const int from = getFirstUsedBin();
    auto clearSample = [&](int n) {
        for (int b = from; b < m_frqCount; ++b)
            clearBin(m_samples[size_t(n)], b);
    };
    if (qint64(last) - first + 1 < qint64(before) + after + 1) {
        for (int n = first; n <= last; ++n)
            clearSample(n);
        return;
    }
    for (int n = first; n < first + before; ++n)
        clearSample(n);
    for (int n = last - after + 1; n <= last; ++n)
        clearSample(n);
    // Clearing touches amplitudes only, so every comparison sees the stored deviations.
    for (int s = first + before; s <= last - after; ++s) {
        for (int b = from; b < m_frqCount; ++b) {
            const double own = devOf(m_samples[size_t(s)], b);
            for (int g = -before; g <= after; ++g) {
                if (std::fabs(devOf(m_samples[size_t(s + g)], b) - own) > maxDev) {
                    clearBin(m_samples[size_t(s)], b);
                    break;
                }
            }
        }
    }
}

namespace {

// Mean amplitude of a bin over samples from..to - 1; 0.0 for none.
double meanAmpl(const std::vector<CSpecSample>& samples, int bin, int from, int to)
{
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (int k = from; k < to; ++k)
        sum += amplOf(samples[size_t(k)], bin);
    return sum / (to - from);
}

// Amplitude of a bin after a trailing mean m: the mean itself, or the amplitude less the
// mean (not below 0.0).
double trailingResult(double ampl, double mean, bool subtract)
{
    return subtract ? std::max(0.0, ampl - mean) : mean;
}

} // namespace

void CWaveSpectrum::applyTrailingMean(int first, int last, int count, bool subtract)
{
    // Backwards, so that every sample sees the unchanged samples before it.
    for (int s = last; s >= first; --s) {
        const int w = int(std::max<qint64>(first, qint64(s) - count));
        for (int b = 0; b < m_frqCount; ++b) {
            if (m_frqs[size_t(b)] == 0.0)
                continue;
            const double mean = meanAmpl(m_samples, b, w, s);
            CSpecBin& bin = m_samples[size_t(s)].m_bins[size_t(b)];
            bin.m_ampl = getAmplCode(trailingResult(bin.getAmplValue(), mean, subtract));
        }
    }
}

void CWaveSpectrum::getTrailingMeanSample(int first, int sample, int count, bool subtract,
                                          CSpecSample& out) const
{
    copyBins(m_samples[size_t(sample)], m_frqCount, out);
    const int w = int(std::max<qint64>(first, qint64(sample) - count));
    for (int b = 0; b < m_frqCount; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        const double mean = meanAmpl(m_samples, b, w, sample);
        CSpecBin& bin = out.m_bins[size_t(b)];
        bin.m_ampl = getAmplCode(trailingResult(bin.getAmplValue(), mean, subtract));
    }
}

void CWaveSpectrum::clearWeakBins(int first, int last, double threshold)
{
    for (int n = first; n <= last; ++n)
        for (int b = 0; b < m_frqCount; ++b)
            if (m_frqs[size_t(b)] != 0.0 && amplOf(m_samples[size_t(n)], b) < threshold)
                clearBin(m_samples[size_t(n)], b);
}

void CWaveSpectrum::getWindowMeanSample(int minSample, int maxSample, int sample, int halfWidth,
                                        int windowType, double windowParam, bool subtract,
                                        CSpecSample& out) const
{
    copyBins(m_samples[size_t(sample)], m_frqCount, out);
    CFilterWindow window;
    window.init(2 * halfWidth + 1, windowType, windowParam);
    window.normalizeSum();
    const int from = std::max(minSample, sample - halfWidth);
    const int to = std::min(maxSample, sample + halfWidth);
    for (int b = 0; b < m_frqCount; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        double sum = 0.0;
        double total = 0.0;
        for (int j = from; j <= to; ++j) {
            const double w = window.getValue(halfWidth + j - sample);
            sum += w * amplOf(m_samples[size_t(j)], b);
            total += w;
        }
        const double mean = total > 0.0 ? sum / total : sum;
        CSpecBin& bin = out.m_bins[size_t(b)];
        bin.m_ampl = getAmplCode(trailingResult(bin.getAmplValue(), mean, subtract));
    }
}

bool CWaveSpectrum::estimateStdFrq(int first, int last, double& stdFrq, double& spread,
                                   const CWaveSpectrum* other) const
{
    if (other && (other->m_frqCount != m_frqCount || other->m_sampleCount <= last))
        fatalError(QStringLiteral("CWaveSpectrum::estimateStdFrq - Invalid spectrum sizes"));
    const CWaveSpectrum* channels[2] = {this, other};
    const int channelCount = other ? 2 : 1;
    const int from = getFirstUsedBin();

    double top = 0.0;
    for (int c = 0; c < channelCount; ++c)
        for (int n = first; n <= last; ++n)
            for (int b = from; b < m_frqCount; ++b)
                top = std::max(top, amplOf(channels[c]->m_samples[size_t(n)], b));
    const double threshold = top / 2;

    std::vector<double> offsets;
    std::vector<double> weights;
    for (int c = 0; c < channelCount; ++c)
        for (int n = first; n <= last; ++n)
            for (int b = from; b < m_frqCount; ++b) {
                const CSpecSample& s = channels[c]->m_samples[size_t(n)];
                const double a = amplOf(s, b);
                const double real = m_frqs[size_t(b)] + devOf(s, b);
                // A real frequency that is not positive (or not finite) has no pitch.
                if (!(a >= threshold) || !(real > 0.0) || !std::isfinite(real))
                    continue;
                const double p = 12.0 * std::log2(real / 440.0) + 69.0;
                offsets.push_back(p - roundToInt(p));
                weights.push_back(a);
            }
    double mean = 0.0;
    double sd = 0.0;
    if (!getWeightedStdDev(offsets, weights, &mean, &sd) || !std::isfinite(mean)
        || !std::isfinite(sd))
        return false;
    stdFrq = 440.0 * std::pow(2.0, mean / 12.0);
    spread = sd;
    return true;
}

void CWaveSpectrum::buildFrqTabSample(const std::vector<double>& frqs,
                                      const std::vector<double>& ampls, CSpecSample& out) const
{
    if (frqs.size() != ampls.size())
        fatalError(QStringLiteral("CWaveSpectrum::buildFrqTabSample - invalid vector sizes"));
    out.setSize(m_frqCount);
    out.reset(true, true, true);
    for (size_t i = 0; i < frqs.size(); ++i) {
        const double f = frqs[i];
        if (!(f > 0.0 && f <= getMaxFrq()))
            continue;
        const int g = getFrqIndex(f);
        CSpecBin& bin = out.m_bins[size_t(g)];
        bin.m_ampl = getAmplCode(ampls[i]);
        bin.m_frqDev = getFrqDevCode(f - m_frqs[size_t(g)]);
    }
}

void CWaveSpectrum::getMonoDifSample(const CSpecSample& left, const CSpecSample& right,
                                     CSpecSample& out) const
{
    mixChannels(
        left, right, out, [](double a0, double a1) { return std::fabs(a0 - a1); },
        "CWaveSpectrum::getMonoDifSample - Invalid src-sample-sizes");
}

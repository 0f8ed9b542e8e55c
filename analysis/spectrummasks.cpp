// Filter masks over time and frequency applied to CWaveSpectrum: one masked bin or sample,
// the masked sum over a range of samples, a weighted maximum and a soft minimum, and
// their compositions to a morphological opening and closing. Every range operation
// computes all results from the unchanged spectrum before it writes them back.

#include "analysis/CFilterMask.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"
#include "foundation/quanttables.h"

#include <algorithm>

namespace {

// Calls fn(u, k, weight) for every weight of the mask applied at sample s and bin b whose
// neighbour (sample u, bin k) admit(u, k) accepts; with nonZeroOnly the zero weights are
// left out. Positions are 64-bit, so a far-off centre cannot overflow.
template<class Admit, class Fn>
void forEachNeighbour(const CFilterMask& mask, int s, int b, bool nonZeroOnly, Admit admit, Fn fn)
{
    const int rows = mask.getRowCount();
    const int cols = mask.getColCount();
    for (int r = 0; r < rows; ++r) {
        const qint64 u = qint64(s) + r - mask.getCentreRow();
        for (int c = 0; c < cols; ++c) {
            const double w = mask.getWeight(r, c);
            if (nonZeroOnly && w == 0.0)
                continue;
            const qint64 k = qint64(b) + c - mask.getCentreCol();
            if (admit(u, k))
                fn(int(u), int(k), w);
        }
    }
}

// The masked sum at (s, b) over the admitted neighbours, divided by the divisor; a negative
// result becomes 0.0.
template<class Admit>
double maskedValue(const CWaveSpectrum& spec, const CFilterMask& mask, int s, int b, Admit admit)
{
    double sum = 0.0;
    forEachNeighbour(mask, s, b, false, admit, [&](int u, int k, double w) {
        sum += w * spec.getSample(u).m_bins[size_t(k)].getAmplValue();
    });
    const double v = sum / mask.getDivisor();
    return v > 0.0 ? v : 0.0;
}

// Admits neighbours with a sample in [sLo, sHi] and a bin in [kLo, kHi].
struct CBox
{
    qint64 sLo, sHi, kLo, kHi;
    bool operator()(qint64 u, qint64 k) const
    {
        return u >= sLo && u <= sHi && k >= kLo && k <= kHi;
    }
};

} // namespace

double CWaveSpectrum::getMaskedAmpl(int minSample, int maxSample, int sample, int bin,
                                    const CFilterMask& mask) const
{
    if (m_frqs[size_t(bin)] == 0.0)
        return m_samples[size_t(sample)].m_bins[size_t(bin)].getAmplValue();
    const CBox box{std::max(minSample, 0), std::min(maxSample, m_sampleCount - 1), 0,
                   m_frqCount - 1};
    return maskedValue(*this, mask, sample, bin,
                       [&](qint64 u, qint64 k) { return box(u, k) && m_frqs[size_t(k)] != 0.0; });
}

void CWaveSpectrum::getFilterMaskSample(int minSample, int maxSample, int sample,
                                        const CFilterMask& mask, int mode,
                                        const std::vector<double>* weights, CSpecSample& out) const
{
    if (mode < 0 || mode > 2)
        fatalError(QStringLiteral("CWaveSpectrum::getFilterMaskSample - Invalid mode"));
    if (weights && int(weights->size()) != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::getFilterMaskSample - Invalid weight tab size"));
    out.setSize(m_frqCount);
    out.copyFrom(m_samples[size_t(sample)]);
    const int from = getFirstUsedBin();
    const CBox box{std::max(minSample, 0), std::min(maxSample, m_sampleCount - 1), from,
                   m_frqCount - 1};
    for (int b = from; b < m_frqCount; ++b) {
        double v = maskedValue(*this, mask, sample, b, box);
        CSpecBin& bin = out.m_bins[size_t(b)];
        const double o = bin.getAmplValue();
        if (mode == 1)
            v = std::max(v, o);
        else if (mode == 2)
            v = std::min(v, o);
        if (weights)
            v = (*weights)[size_t(b)] * v + (1.0 - (*weights)[size_t(b)]) * o;
        bin.m_ampl = getAmplCode(v);
    }
}

void CWaveSpectrum::filterMask(int first, int last, const CFilterMask& mask, unsigned mode,
                               const std::vector<double>* weights)
{
    if (mode > 2)
        fatalError(QStringLiteral("CWaveSpectrum::filterMask - Invalid mode"));
    if (weights && int(weights->size()) != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::filterMask - Invalid weight tab size"));
    if (last < first)
        return;
    const int from = getFirstUsedBin();
    const int width = m_frqCount - from;
    const CBox box{first, last, from, m_frqCount - 1};
    std::vector<std::uint8_t> codes(size_t(last - first + 1) * size_t(std::max(width, 0)));
    for (int s = first; s <= last; ++s)
        for (int b = from; b < m_frqCount; ++b) {
            const double v = maskedValue(*this, mask, s, b, box);
            const double t = m_samples[size_t(s)].m_bins[size_t(b)].getAmplValue();
            const double r = mode == 0 ? v : mode == 1 ? std::max(t, v) : std::min(t, v);
            codes[size_t(s - first) * size_t(width) + size_t(b - from)] = getAmplCode(r);
        }
    for (int s = first; s <= last; ++s)
        for (int b = from; b < m_frqCount; ++b) {
            CSpecBin& bin = m_samples[size_t(s)].m_bins[size_t(b)];
            const std::uint8_t code = codes[size_t(s - first) * size_t(width) + size_t(b - from)];
            if (weights) {
                const double w = (*weights)[size_t(b)];
                bin.m_ampl = getAmplCode(w * g_amplValues[code] + (1.0 - w) * bin.getAmplValue());
            } else {
                bin.m_ampl = code;
            }
        }
}

void CWaveSpectrum::filterMaskMax(int first, int last, int binFirst, int binLast,
                                  const CFilterMask& mask)
{
    if (last < first || binLast < binFirst)
        return;
    const size_t width = size_t(binLast - binFirst + 1);
    std::vector<CSpecBin> result(size_t(last - first + 1) * width);
    const CBox box{first, last, binFirst, binLast};
    for (int b = binFirst; b <= binLast; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        for (int s = first; s <= last; ++s) {
            double best = 0.0;
            std::uint16_t bestDev = m_samples[size_t(s)].m_bins[size_t(b)].m_frqDev;
            forEachNeighbour(mask, s, b, true, box, [&](int u, int k, double w) {
                const CSpecBin& n = m_samples[size_t(u)].m_bins[size_t(k)];
                const double x = w * n.getAmplValue();
                if (x > best) {
                    best = x;
                    bestDev = n.m_frqDev;
                }
            });
            CSpecBin& r = result[size_t(s - first) * width + size_t(b - binFirst)];
            r.m_ampl = getAmplCode(best);
            r.m_frqDev = bestDev;
        }
    }
    for (int b = binFirst; b <= binLast; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        for (int s = first; s <= last; ++s) {
            const CSpecBin& r = result[size_t(s - first) * width + size_t(b - binFirst)];
            CSpecBin& bin = m_samples[size_t(s)].m_bins[size_t(b)];
            bin.m_ampl = r.m_ampl;
            bin.m_frqDev = r.m_frqDev;
        }
    }
}

void CWaveSpectrum::filterMaskMin(int first, int last, int binFirst, int binLast,
                                  const CFilterMask& mask)
{
    if (last < first || binLast < binFirst)
        return;
    const size_t width = size_t(binLast - binFirst + 1);
    std::vector<std::uint8_t> codes(size_t(last - first + 1) * width, g_specNeutralAmplCode);
    // Unlike the maximum, the neighbours reach beyond the processed area.
    const CBox box{0, m_sampleCount - 1, getFirstUsedBin(), m_frqCount - 1};
    for (int b = binFirst; b <= binLast; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        for (int s = first; s <= last; ++s) {
            double top = 0.0;
            bool any = false;
            forEachNeighbour(mask, s, b, true, box, [&](int u, int k, double) {
                const double a = m_samples[size_t(u)].m_bins[size_t(k)].getAmplValue();
                top = any ? std::max(top, a) : a;
                any = true;
            });
            double result = top;
            forEachNeighbour(mask, s, b, true, box, [&](int u, int k, double w) {
                const double a = m_samples[size_t(u)].m_bins[size_t(k)].getAmplValue();
                result = std::min(result, top - w * (top - a));
            });
            codes[size_t(s - first) * width + size_t(b - binFirst)] = getAmplCode(result);
        }
    }
    for (int b = binFirst; b <= binLast; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        for (int s = first; s <= last; ++s)
            m_samples[size_t(s)].m_bins[size_t(b)].m_ampl =
                codes[size_t(s - first) * width + size_t(b - binFirst)];
    }
}

void CWaveSpectrum::filterMaskOpen(int first, int last, int binFirst, int binLast,
                                   const CFilterMask& mask, int count)
{
    for (int i = 0; i < count; ++i)
        filterMaskMin(first, last, binFirst, binLast, mask);
    for (int i = 0; i < count; ++i)
        filterMaskMax(first, last, binFirst, binLast, mask);
}

void CWaveSpectrum::filterMaskClose(int first, int last, int binFirst, int binLast,
                                    const CFilterMask& mask, int count)
{
    for (int i = 0; i < count; ++i)
        filterMaskMax(first, last, binFirst, binLast, mask);
    for (int i = 0; i < count; ++i)
        filterMaskMin(first, last, binFirst, binLast, mask);
}

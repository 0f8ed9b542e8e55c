#include "analysis/overtonetables.h"

#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/interpolation.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/vecstats.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

void CWaveSpectrum::calcOTAmpl(const CSpecSample& sample0, double f0, int otCount,
                               std::vector<double>& out, const CSpecSample* sample1) const
{
    if (sample0.getSize() != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::calcOTAmpl - Invalid sample0 size"));
    if (!(f0 > 0.0))
        fatalError(QStringLiteral("CWaveSpectrum::calcOTAmpl - Invalid f0 value"));
    if (otCount <= 0)
        fatalError(QStringLiteral("CWaveSpectrum::calcOTAmpl - Invalid ot count"));
    if (sample1 && sample1->getSize() != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::calcOTAmpl - Invalid sample1 size"));

    out.assign(size_t(otCount), 0.0);
    for (int i = 0; i < m_frqCount; ++i) {
        if (m_frqs[size_t(i)] == 0.0)
            continue;
        const CSpecBin& b0 = sample0.m_bins[size_t(i)];
        const CSpecBin* b1 = sample1 ? &sample1->m_bins[size_t(i)] : nullptr;
        const double a = b0.getAmplValue() + (b1 ? b1->getAmplValue() : 0.0);
        if (a == 0.0)
            continue;
        const CSpecBin& devBin = b1 && b1->getAmplValue() > b0.getAmplValue() ? *b1 : b0;
        const int k = roundToInt((m_frqs[size_t(i)] + devBin.getFrqDevValue()) / f0) - 1;
        if (k >= 0 && k < otCount)
            out[size_t(k)] = std::max(out[size_t(k)], a);
    }
    if (sample1)
        for (double& v : out)
            v *= 0.5;
}

void CWaveSpectrum::createFrqWeightTabLin(const std::vector<double>& frqs,
                                          const std::vector<double>& weights,
                                          std::vector<double>& out) const
{
    if (weights.size() != frqs.size() + 2)
        fatalError(QStringLiteral("CWaveSpectrum::createFrqWeightTabLin - Invalid vector sizes"));
    for (size_t i = 0; i < frqs.size(); ++i) {
        if (!(frqs[i] > 0.0))
            fatalError(QStringLiteral(
                "CWaveSpectrum::createFrqWeightTabLin - Invalid frq value (<= 0.0)"));
        if (i > 0 && frqs[i] < frqs[i - 1])
            fatalError(QStringLiteral(
                "CWaveSpectrum::createFrqWeightTabLin - Invalid frq value order (must be >=)"));
    }
    const int first = getFirstUsedBin();
    out.resize(size_t(m_frqCount), 0.0);
    if (first == 1)
        out[0] = 0.0;

    // Knot bins, strictly increasing: the first used bin, the bin of every frequency (moved
    // up past the knot before it) and the last bin.
    std::vector<int> knots{first};
    for (double f : frqs)
        knots.push_back(std::max(getFrqIndex(f), knots.back() + 1));
    knots.push_back(std::max(knots.back() + 1, m_frqCount - 1));

    size_t j = 0;
    for (int i = first; i < m_frqCount; ++i) {
        const double t = double(i - knots[j]) / (knots[j + 1] - knots[j]);
        out[size_t(i)] = weights[j] * (1.0 - t) + weights[j + 1] * t;
        if (i == knots[j + 1])
            ++j;
    }
}

void CWaveSpectrum::createFrqCombPiTab(const std::vector<double>& loFrqs,
                                       const std::vector<double>& hiFrqs,
                                       const std::vector<double>& weights, double add1Area,
                                       double fuzzyArea, int add1Min, int add1Max, int fuzzyMin,
                                       int fuzzyMax, std::vector<double>& out) const
{
    if (loFrqs.size() != hiFrqs.size() || loFrqs.size() != weights.size())
        fatalError(QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid vector sizes"));
    for (size_t i = 0; i < loFrqs.size(); ++i)
        if (!(loFrqs[i] > 0.0 && loFrqs[i] <= hiFrqs[i]))
            fatalError(QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid frq values"));
    if (!(add1Area >= 0.0))
        fatalError(QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid add-1-area size"));
    if (!(fuzzyArea >= 0.0))
        fatalError(QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid fuzzy-area size"));
    if (add1Max < add1Min || add1Min < 0)
        fatalError(
            QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid add-1-area index limits"));
    if (fuzzyMax < fuzzyMin || fuzzyMin < 0)
        fatalError(
            QStringLiteral("CWaveSpectrum::createFrqCombPiTab - Invalid fuzzy-area index limits"));

    const double rA = std::pow(2.0, add1Area / 12.0);
    const double rF = std::pow(2.0, fuzzyArea / 12.0);
    out.assign(size_t(m_frqCount), 0.0);
    // Corner arithmetic in 64 bits: the index limits may reach the int range.
    auto bin = [this](double f) -> qint64 { return m_frqCount >= 2 ? getFrqBinCount(f) : 0; };
    auto clamp = [](qint64 x, qint64 lo, qint64 hi) { return std::max(lo, std::min(x, hi)); };
    const qint64 firstUsed = getFirstUsedBin();
    for (size_t t = 0; t < loFrqs.size(); ++t) {
        const double weight = weights[t];
        if (weight == 0.0)
            continue;
        const double lo = loFrqs[t];
        const double hi = hiFrqs[t];
        const qint64 c = bin(lo);
        const qint64 b = bin(hi);
        const qint64 x1 = clamp(bin(lo / rA), c - add1Max, c - add1Min);
        const qint64 x2 = clamp(bin(hi * rA), b + add1Min, b + add1Max);
        const qint64 x0 = clamp(bin(lo / rA / rF), x1 - fuzzyMax, x1 - fuzzyMin);
        const qint64 x3 = clamp(bin(hi * rA * rF), x2 + fuzzyMin, x2 + fuzzyMax);
        const CSmoothTrapezoid shape{double(x0), double(x1), double(x2), double(x3)};
        const qint64 to = std::min<qint64>(x3, m_frqCount - 1);
        for (qint64 k = std::max(x0, firstUsed); k <= to; ++k)
            out[size_t(k)] = std::max(out[size_t(k)], weight * shape.getValue(double(k)));
    }
}

void CWaveSpectrum::createFrqCombTab(const std::vector<double>& frqs, double pitchWindow,
                                     int windowType, double windowParam,
                                     std::vector<double>& out) const
{
    if (!(pitchWindow >= 0.0))
        fatalError(QStringLiteral("CWaveSpectrum::createFrqCombTab - Invalid pitch-window-size"));
    out.assign(size_t(m_frqCount), 0.0);
    const double factor = std::pow(2.0, pitchWindow / 12.0);
    const int firstUsed = getFirstUsedBin();
    for (double f : frqs) {
        if (!(f > 0.0 && f <= getMaxFrq()))
            continue;
        const int c = getFrqIndex(f);
        const int d = std::max(0, getFrqIndex(f * factor) - c);
        CFilterWindow window;
        window.init(2 * d + 1, windowType, windowParam);
        window.normalizeMax();
        for (int k = -d; k <= d; ++k) {
            const int b = c + k;
            if (b >= firstUsed && b < m_frqCount)
                out[size_t(b)] = std::max(out[size_t(b)], window.getValue(d + k));
        }
    }
}

void convertOtSpecToSignCurve(const std::vector<double>& ampl, const std::vector<double>& phase,
                              int count, std::vector<double>& out)
{
    if (ampl.size() != phase.size())
        fatalError(QStringLiteral("convertOtSpecToSignCurve - Invalid vector sizes"));
    if (count < 2)
        fatalError(QStringLiteral("convertOtSpecToSignCurve - Invalid div-count"));
    out.assign(size_t(count), 0.0);
    for (size_t h = 1; h <= ampl.size(); ++h)
        for (int j = 0; j < count; ++j) {
            const double t = double(j) / (count - 1);
            out[size_t(j)] += ampl[h - 1] * std::sin(kTwoPi * double(h) * t - phase[h - 1]);
        }
}

void convertSignCurveToOtSpec(CInterExt& curve, double start, double period, int otCount,
                              std::vector<double>& ampl, std::vector<double>& phase,
                              double minValue, double maxValue)
{
    if (!(period > 0.0))
        fatalError(QStringLiteral("convertSignCurveToOtSpec - Invalid period length"));
    if (otCount < 1)
        fatalError(QStringLiteral("convertSignCurveToOtSpec - Invalid overtone count"));
    // The smallest power of two above 2 otCount, within the transform's size limit.
    int n = 4;
    while (n <= 2 * qint64(otCount)) {
        if (n >= (1 << 30))
            fatalError(QStringLiteral("convertSignCurveToOtSpec - Invalid overtone count"));
        n *= 2;
    }
    CFourierTransform transform(n);
    std::vector<std::complex<double>> data(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v = curve.calcValue(start + period * (double(i) + 0.5) / double(n));
        if (maxValue >= minValue)
            v = std::clamp(v, minValue, maxValue);
        data[size_t(i)] = {v, 0.0};
    }
    transform.fft(data);
    ampl.resize(size_t(otCount));
    phase.resize(size_t(otCount));
    for (int h = 1; h <= otCount; ++h) {
        const std::complex<double> x = data[size_t(h)];
        ampl[size_t(h - 1)] = 2.0 * std::hypot(x.real(), x.imag());
        phase[size_t(h - 1)] = std::atan2(-x.real(), -x.imag());
    }
}

#include "analysis/spectrumtime.h"

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <algorithm>
#include <cmath>

ScratchRegistry<CSpecHopScratch> g_spectrumScratch1;

namespace {

double amplOf(const CSpecSample& s, int bin)
{
    return s.m_bins[size_t(bin)].getAmplValue();
}

} // namespace

void CWaveSpectrum::regroupRealFrqs(const CWaveSpectrum& src, const CSpecSample& srcSample,
                                    CSpecSample& out, int smooth) const
{
    if (!m_isFFT)
        fatalError(QStringLiteral("CWaveSpectrum::regroupRealFrqs - Spectrum is no FFT spectrum"));
    if (srcSample.getSize() != src.m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::regroupRealFrqs - Invalid src-sample size"));
    if (smooth < 0)
        fatalError(QStringLiteral("CWaveSpectrum::regroupRealFrqs - Invalid smooth width"));

    out.setSize(m_frqCount);
    std::vector<double> num(size_t(m_frqCount), 0.0);
    std::vector<double> den(size_t(m_frqCount), 0.0);
    CFilterWindow kernel;
    kernel.init(2 * smooth + 1, CFilterWindow::Gauss, 2.0);
    kernel.normalizeSum();

    for (CSpecBin& bin : out.m_bins)
        bin.m_ampl = getAmplCode(0.0);
    if (m_frqCount > 0) {
        out.m_bins[0].m_frqDev = getFrqDevCode(0.0);
        if (src.m_frqCount > 0 && src.m_frqs[0] == 0.0)
            out.m_bins[0].m_ampl = srcSample.m_bins[0].m_ampl;
    }
    if (m_frqCount < 2)
        return;
    for (int s = 0; s < src.m_frqCount; ++s) {
        if (src.m_frqs[size_t(s)] == 0.0)
            continue;
        const CSpecBin& from = srcSample.m_bins[size_t(s)];
        const double a = from.getAmplValue();
        const double f = src.m_frqs[size_t(s)] + from.getFrqDevValue();
        const qint64 c = roundToInt(f / m_frqs[1]);
        const qint64 lo = std::max<qint64>(1, c - smooth);
        const qint64 hi = std::min<qint64>(m_frqCount - 1, c + smooth);
        for (qint64 w = lo; w <= hi; ++w) {
            const double g = kernel.getValue(int(w - c + smooth)) * a;
            CSpecBin& to = out.m_bins[size_t(w)];
            // The running sum lives in the coded form.
            to.m_ampl = getAmplCode(to.getAmplValue() + g);
            num[size_t(w)] += (f - m_frqs[size_t(w)]) * g;
            den[size_t(w)] += g;
        }
    }
    for (int w = 1; w < m_frqCount; ++w)
        out.m_bins[size_t(w)].m_frqDev =
            getFrqDevCode(den[size_t(w)] > 0.0 ? num[size_t(w)] / den[size_t(w)] : 0.0);
}

void CWaveSpectrum::filterAmplMinimum(int first, int last, int halfWidth, bool subtract)
{
    if (halfWidth < 0)
        fatalError(QStringLiteral("CWaveSpectrum::filterAmplMinimum - Invalid half width"));
    if (last < first)
        return;
    std::vector<double> minima(size_t(last - first + 1));
    for (int b = 0; b < m_frqCount; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        auto ampl = [&](qint64 k) { return amplOf(m_samples[size_t(k)], b); };
        // Running minimum of the window [k - halfWidth, k + halfWidth] within the range; the
        // window is searched again only when its minimum drops out at the lower end.
        double m = 0.0;
        qint64 pos = -1;
        auto rescan = [&](qint64 lo, qint64 hi) {
            pos = lo;
            m = ampl(lo);
            for (qint64 k = lo + 1; k <= hi; ++k)
                if (ampl(k) < m) {
                    m = ampl(k);
                    pos = k;
                }
        };
        for (qint64 k = first; k <= last; ++k) {
            const qint64 lo = std::max<qint64>(first, k - halfWidth);
            const qint64 hi = std::min<qint64>(last, k + halfWidth);
            if (k == first || pos < lo) {
                rescan(lo, hi);
            } else if (k + halfWidth <= last && ampl(hi) < m) {
                m = ampl(hi);
                pos = hi;
            }
            minima[size_t(k - first)] = m;
        }
        for (int k = first; k <= last; ++k) {
            CSpecBin& bin = m_samples[size_t(k)].m_bins[size_t(b)];
            const double v = minima[size_t(k - first)];
            bin.m_ampl = getAmplCode(subtract ? bin.getAmplValue() - v : v);
        }
    }
}

void CWaveSpectrum::smoothAmplInTime(int first, int last, int halfWidth, int windowType,
                                     double windowParam, bool subtract)
{
    if (last < first)
        return;
    CFilterWindow kernel;
    kernel.init(2 * halfWidth + 1, windowType, windowParam);
    kernel.normalizeSum();
    std::vector<double> means(size_t(last - first + 1));
    for (int b = 0; b < m_frqCount; ++b) {
        if (m_frqs[size_t(b)] == 0.0)
            continue;
        for (int l = first; l <= last; ++l) {
            double sum = 0.0;
            double total = 0.0;
            const int to = int(std::min<qint64>(last, qint64(l) + halfWidth));
            for (int m = int(std::max<qint64>(first, qint64(l) - halfWidth)); m <= to; ++m) {
                const double w = kernel.getValue(halfWidth + m - l);
                sum += w * amplOf(m_samples[size_t(m)], b);
                total += w;
            }
            means[size_t(l - first)] = total > 0.0 ? sum / total : sum;
        }
        for (int l = first; l <= last; ++l) {
            CSpecBin& bin = m_samples[size_t(l)].m_bins[size_t(b)];
            const double mean = means[size_t(l - first)];
            if (!subtract) {
                bin.m_ampl = getAmplCode(mean);
                continue;
            }
            const std::uint8_t code = getAmplCode(bin.getAmplValue() - mean);
            bin.m_ampl = g_amplValues[code] < 0.0 ? getAmplCode(0.0) : code;
        }
    }
}

void CWaveSpectrum::keepStableFrqs(int first, int last, int runLength, double maxDev,
                                   double maxSpread, bool setMeanDev, bool useFrqTags)
{
    if (runLength < 1)
        fatalError(QStringLiteral("CWaveSpectrum::keepStableFrqs - Invalid run length"));
    if (last < first)
        return;
    const size_t n = size_t(last - first + 1);
    std::vector<double> amp(n);
    std::vector<double> dp(n);
    std::vector<bool> hasPitch(n);
    // Only these tests need the samples' pitches; without them every amplitude returns.
    const bool needsPitch = maxDev != 0.0 || maxSpread != 0.0 || setMeanDev;
    for (int i = getFirstUsedBin(); i < m_frqCount; ++i) {
        const double f = m_frqs[size_t(i)];
        // A frequency (of the bin or a sample) that is not positive has no pitch; a run
        // with such a member passes no test.
        const bool centreHasPitch = f > 0.0 && std::isfinite(f);
        const double centre = centreHasPitch ? 12.0 * std::log2(f / 440.0) + 69.0 : 0.0;
        for (int k = first; k <= last; ++k) {
            CSpecBin& bin = m_samples[size_t(k)].m_bins[size_t(i)];
            const size_t j = size_t(k - first);
            const double real = f + bin.getFrqDevValue();
            amp[j] = bin.getAmplValue();
            hasPitch[j] = centreHasPitch && real > 0.0 && std::isfinite(real);
            dp[j] = hasPitch[j] ? 12.0 * std::log2(real / 440.0) + 69.0 - centre : 0.0;
            bin.m_ampl = getAmplCode(0.0);
        }
        const qint64 step = useFrqTags ? std::max(1, m_frqTags[size_t(i)]) : 1;
        const qint64 span = (runLength - 1) * step;
        for (qint64 k = first; k + span <= last; ++k) {
            auto member = [&](int m) { return size_t(k + m * step - first); };
            bool pass = true;
            double mean = 0.0;
            for (int m = 0; m < runLength && pass; ++m) {
                pass = !needsPitch || hasPitch[member(m)];
                if (pass && maxDev != 0.0)
                    pass = std::fabs(dp[member(m)]) <= maxDev;
                mean += dp[member(m)];
            }
            if (!pass)
                continue;
            mean = maxSpread != 0.0 || setMeanDev ? mean / runLength : 0.0;
            if (maxSpread != 0.0)
                for (int m = 0; m < runLength && pass; ++m)
                    pass = std::fabs(dp[member(m)] - mean) <= maxSpread;
            if (!pass)
                continue;
            for (int m = 0; m < runLength; ++m) {
                CSpecBin& bin = m_samples[size_t(first) + member(m)].m_bins[size_t(i)];
                bin.m_ampl = getAmplCode(amp[member(m)]);
                if (setMeanDev)
                    bin.m_frqDev =
                        getFrqDevCode(440.0 * std::pow(2.0, (mean + centre - 69.0) / 12.0) - f);
            }
        }
    }
}

void CWaveSpectrum::calcBinRealFrqs(int bin, bool rebuild)
{
    if (m_sampleCount == 0)
        return;
    if (m_sampleCount == 1) {
        m_samples[0].m_bins[size_t(bin)].m_frqDev = getFrqDevCode(0.0);
        return;
    }
    auto lease = g_spectrumScratch1.acquire();
    CSpecHopScratch& t = *lease;
    // Tables built for another layout are never read, whatever the caller asks.
    if (rebuild || lease.isNew() || t.sampleCount != m_sampleCount || t.waveRate != m_waveRate) {
        std::vector<int> hops(size_t(m_sampleCount - 1));
        for (int i = 0; i + 1 < m_sampleCount; ++i)
            hops[size_t(i)] = roundToInt((getSampleTime(i + 1) - getSampleTime(i)) * m_waveRate);
        // One table row per distinct hop: irregular or damaged sample times cannot make
        // the table larger than the spectrum.
        std::vector<int> distinct = hops;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        t.hopCount = int(distinct.size());
        t.hopDurs.resize(distinct.size());
        for (size_t k = 0; k < distinct.size(); ++k)
            t.hopDurs[k] = double(distinct[k]) / m_waveRate;
        t.hopIndex.resize(hops.size());
        for (size_t i = 0; i < hops.size(); ++i)
            t.hopIndex[i] =
                int(std::lower_bound(distinct.begin(), distinct.end(), hops[i]) - distinct.begin());
        t.sampleCount = m_sampleCount;
        t.waveRate = m_waveRate;
    }

    const double f = m_frqs[size_t(bin)];
    if (f == 0.0) {
        for (CSpecSample& s : m_samples)
            s.m_bins[size_t(bin)].m_frqDev = getFrqDevCode(0.0);
        return;
    }
    t.devTable.resize(size_t(t.hopCount) * 256);
    for (int k = 0; k < t.hopCount; ++k) {
        const double dt = t.hopDurs[size_t(k)];
        for (int c = 0; c < 256; ++c)
            t.devTable[size_t(k) * 256 + size_t(c)] =
                phaseAdvanceDevCode(0.0, g_quantValue8[1][c], f, dt);
    }
    for (int i = 0; i + 1 < m_sampleCount; ++i) {
        const std::uint8_t next = m_samples[size_t(i + 1)].m_bins[size_t(bin)].m_phase;
        const std::uint8_t cur = m_samples[size_t(i)].m_bins[size_t(bin)].m_phase;
        const int row = t.hopIndex[size_t(i)];
        m_samples[size_t(i)].m_bins[size_t(bin)].m_frqDev =
            t.devTable[size_t(row) * 256 + g_phaseDiff8[next][cur]];
    }
    m_samples[size_t(m_sampleCount - 1)].m_bins[size_t(bin)].m_frqDev =
        m_samples[size_t(m_sampleCount - 2)].m_bins[size_t(bin)].m_frqDev;
}

void CWaveSpectrum::calcAllRealFrqs()
{
    for (int i = 0; i < m_frqCount; ++i)
        calcBinRealFrqs(i, i == 0);
}

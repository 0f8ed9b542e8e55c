#include "analysis/toneprofile.h"

#include "analysis/CFilterWindow.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/areatools.h"
#include "foundation/fatalerror.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"

#include <QString>

#include <algorithm>
#include <cstddef>

namespace {

// Calls fn(amplitude, pitch) for every contributing bin of the sample. A bin
// whose refined frequency is not positive has no pitch and is skipped.
template<class Fn>
void forEachContributingBin(const CWaveSpectrum& spectrum, const CSpecSample& sample,
                            double stdPitch, Fn&& fn)
{
    const int n = sample.getSize();
    const CSpecBin* bins = sample.m_bins.data();
    const double* frqs = spectrum.frqs().data();
    const double* devs = g_quantValue16[1];
    for (int i = 0; i < n; ++i) {
        const double ampl = g_amplValues[bins[i].m_ampl];
        const double f = frqs[i];
        if (ampl == 0.0 || f == 0.0)
            continue;
        const double real = f + devs[bins[i].m_frqDev];
        if (!(real > 0.0))
            continue;
        fn(ampl, frqToPitch(stdPitch, real));
    }
}

void checkSpectrumAndSample(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                            const char* func)
{
    if (!spectrum)
        fatalError(QString::fromLatin1(func) + QStringLiteral(" - No wave spectrum specified"));
    if (sample.getSize() != spectrum->getFrqCount())
        fatalError(QString::fromLatin1(func) + QStringLiteral(" - Invalid sample size"));
}

void resetOTProfile(std::vector<COTStruct>& out, int count)
{
    out.resize(static_cast<std::size_t>(count));
    for (COTStruct& ot : out)
        ot.setZero();
}

// Entry of partial k for a bin at fine index f, or -1 outside the base range.
// The division truncates toward zero, so fine indices -1000..-1 land on entry 0.
inline int fineCandidate(const COTProfileFormat& format, int f, int k)
{
    const int o = (f - format.getFinePartialOffset(k)) / 1001;
    return (o >= 0 && o < format.getBaseCount()) ? o : -1;
}

// Distributes one amplitude among the candidates (entry o[k] for partial k, plausibility
// p[k]; o[k] < 0: no candidate) by the map strategy, added to the entries, or assigned.
void distribute(const int* o, const double* p, double ampl, unsigned strategy, bool assign,
                std::vector<COTStruct>& out)
{
    auto put = [&](int k, double v) {
        double& dst = out[static_cast<std::size_t>(o[k])][k];
        dst = assign ? v : dst + v;
    };
    if (strategy == 0) {
        int best = -1;
        double bestP = 0.0;
        for (int k = 0; k < COTStruct::count; ++k)
            if (o[k] >= 0 && p[k] > bestP) {
                bestP = p[k];
                best = k;
            }
        if (best >= 0)
            put(best, ampl);
        return;
    }
    double s = 0.0;
    for (int k = 0; k < COTStruct::count; ++k)
        if (o[k] >= 0)
            s += p[k];
    if (s > 0.0001)
        for (int k = 0; k < COTStruct::count; ++k)
            if (o[k] >= 0)
                put(k, ampl * p[k] / s);
}

// The overtone profile from the bins, each bin given to the plausible fundamentals only;
// plaus(o, k) is the plausibility of partial k of base position o. `func` names the caller
// in the fatal texts.
template<class TPlaus, class PlausFn>
void otProfileFromSpectrumMapped(const char* func, const CWaveSpectrum* spectrum,
                                 const CSpecSample& sample, const COTProfileFormat& format,
                                 unsigned strategy, const std::vector<TPlaus>& plausVector,
                                 PlausFn&& plaus, std::vector<COTStruct>& out)
{
    checkSpectrumAndSample(spectrum, sample, func);
    if (static_cast<int>(plausVector.size()) != format.getBaseCount())
        fatalError(QString::fromLatin1(func)
                   + QStringLiteral(" - Invalid size of tone-plausibility-vector"));
    if (strategy > 1)
        fatalError(QString::fromLatin1(func) + QStringLiteral(" - Invalid map strategy"));
    resetOTProfile(out, format.getBaseCount());
    forEachContributingBin(*spectrum, sample, format.getStdPitch(), [&](double ampl, double pitch) {
        const int f = format.getFineIndex(pitch);
        int o[COTStruct::count];
        double p[COTStruct::count];
        for (int k = 0; k < COTStruct::count; ++k) {
            o[k] = fineCandidate(format, f, k);
            if (o[k] < 0)
                continue;
            p[k] = plaus(o[k], k);
            if (p[k] == 0.0)
                o[k] = -1;
        }
        distribute(o, p, ampl, strategy, false, out);
    });
}

void checkToneProfileArgs(const COTProfileFormat& format, const std::vector<double>& toneProfile,
                          unsigned strategy, const std::vector<COTStruct>& plaus, int plausCount)
{
    if (static_cast<int>(toneProfile.size()) != format.getExtCount())
        fatalError(QStringLiteral("getOTProfileFromToneProfileMapOT - Invalid tone profile size"));
    if (static_cast<int>(plaus.size()) != plausCount)
        fatalError(QStringLiteral(
            "getOTProfileFromToneProfileMapOT - Invalid size of tone-plausibility-vector"));
    if (strategy > 1)
        fatalError(QStringLiteral("getOTProfileFromToneProfileMapOT - Invalid map strategy"));
}

} // namespace

void getToneProfileFromSpectrum(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                const COTProfileFormat& format, std::vector<double>& profile)
{
    checkSpectrumAndSample(spectrum, sample, "getToneProfileFromSpectrum");
    profile.assign(static_cast<std::size_t>(format.getExtCount()), 0.0);
    forEachContributingBin(*spectrum, sample, format.getStdPitch(), [&](double ampl, double pitch) {
        const int i = format.getExtIndex(pitch, true);
        if (i >= 0)
            profile[static_cast<std::size_t>(i)] += ampl;
    });
}

void smoothToneProfile(std::vector<double>& profile, int halfWidth, int windowType,
                       double windowParam)
{
    if (halfWidth < 0)
        fatalError(QStringLiteral("smoothToneProfile - Invalid smooth size"));
    if (profile.empty())
        return;
    CFilterWindow win;
    win.init(2 * halfWidth + 1, windowType, windowParam);
    win.normalizeMax();
    double w[64];
    std::vector<double> wLarge;
    double* weights = w;
    if (2 * halfWidth + 1 > 64) {
        wLarge.resize(static_cast<std::size_t>(2 * halfWidth + 1));
        weights = wLarge.data();
    }
    for (int j = 0; j <= 2 * halfWidth; ++j)
        weights[j] = win.getValue(j);

    // In place: entries before q are already smoothed, so their old values wait in a ring
    // of halfWidth entries (on the stack for the usual widths; no allocation per frame).
    const int n = static_cast<int>(profile.size());
    double ringSmall[64];
    std::vector<double> ringLarge;
    double* ring = ringSmall;
    if (halfWidth > 64) {
        ringLarge.resize(static_cast<std::size_t>(halfWidth));
        ring = ringLarge.data();
    }
    for (int q = 0; q < n; ++q) {
        const int lo = std::max(-halfWidth, -q);
        const int hi = std::min(halfWidth, n - 1 - q);
        double s = 0.0;
        for (int j = lo; j < 0; ++j)
            s += weights[halfWidth + j] * ring[(q + j) % halfWidth];
        for (int j = 0; j <= hi; ++j)
            s += weights[halfWidth + j] * profile[static_cast<std::size_t>(q + j)];
        if (halfWidth > 0)
            ring[q % halfWidth] = profile[static_cast<std::size_t>(q)];
        profile[static_cast<std::size_t>(q)] = s;
    }
}

void getOTProfileFromToneProfile(const COTProfileFormat& format,
                                 const std::vector<double>& toneProfile,
                                 std::vector<COTStruct>& otProfile)
{
    const int ext = format.getExtCount();
    if (static_cast<int>(toneProfile.size()) != ext)
        fatalError(QStringLiteral("getOTProfileFromToneProfile - Invalid tone profile size"));
    const int base = format.getBaseCount();
    otProfile.resize(static_cast<std::size_t>(base));
    const double* tp = toneProfile.data();
    for (int k = 0; k < COTStruct::count; ++k) {
        const int off = format.getPartialOffset(k);
        // Entries whose partial lies inside the tone profile, then zeros.
        const int inside = std::max(0, std::min(base, ext - off));
        for (int i = 0; i < inside; ++i)
            otProfile[static_cast<std::size_t>(i)].m_v[static_cast<std::size_t>(k)] = tp[i + off];
        for (int i = inside; i < base; ++i)
            otProfile[static_cast<std::size_t>(i)].m_v[static_cast<std::size_t>(k)] = 0.0;
    }
}

void getOTProfileFromSpectrum(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                              const COTProfileFormat& format, std::vector<COTStruct>& otProfile)
{
    checkSpectrumAndSample(spectrum, sample, "getOTProfileFromSpectrum");
    resetOTProfile(otProfile, format.getBaseCount());
    forEachContributingBin(*spectrum, sample, format.getStdPitch(), [&](double ampl, double pitch) {
        const int f = format.getFineIndex(pitch);
        for (int k = 0; k < COTStruct::count; ++k) {
            const int o = fineCandidate(format, f, k);
            if (o >= 0)
                otProfile[static_cast<std::size_t>(o)][k] += ampl;
        }
    });
}

void getOTProfileFromSpectrumMap(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                 const COTProfileFormat& format, unsigned mapStrategy,
                                 const std::vector<double>& tonePlausibility,
                                 std::vector<COTStruct>& otProfile)
{
    otProfileFromSpectrumMapped(
        "getOTProfileFromSpectrumMap", spectrum, sample, format, mapStrategy, tonePlausibility,
        [&](int o, int) { return tonePlausibility[static_cast<std::size_t>(o)]; }, otProfile);
}

void getOTProfileFromSpectrumMapOT(const CWaveSpectrum* spectrum, const CSpecSample& sample,
                                   const COTProfileFormat& format, unsigned mapStrategy,
                                   const std::vector<COTStruct>& tonePlausibility,
                                   std::vector<COTStruct>& otProfile)
{
    otProfileFromSpectrumMapped(
        "getOTProfileFromSpectrumMapOT", spectrum, sample, format, mapStrategy, tonePlausibility,
        [&](int o, int k) { return tonePlausibility[static_cast<std::size_t>(o)][k]; }, otProfile);
}

void getOTProfileMap(const COTProfileFormat& formatA, const COTProfileFormat& formatB,
                     COTProfileMap& map)
{
    const int ext = formatA.getExtCount();
    map.assign(static_cast<std::size_t>(ext), {});
    for (int i = 0; i < ext; ++i) {
        auto& list = map[static_cast<std::size_t>(i)];
        for (int k = 0; k < COTStruct::count; ++k) {
            const int base = i - formatA.getPartialOffset(k);
            if (base < 0 || base >= formatA.getBaseCount())
                continue;
            const int b =
                formatB.getExtIndex(formatA.getPitch(i), false) - formatB.getPartialOffset(k);
            if (b >= 0 && b < formatB.getBaseCount())
                list.push_back({k, base, b});
        }
    }
}

void getOTProfileFromToneProfileMapOT(const COTProfileFormat& formatA,
                                      const COTProfileFormat& formatB, const COTProfileMap& map,
                                      const std::vector<double>& toneProfile, unsigned mapStrategy,
                                      const std::vector<COTStruct>& tonePlausibility,
                                      std::vector<COTStruct>& otProfile,
                                      const COTFundamentalBoost* boost)
{
    if (static_cast<int>(map.size()) != formatA.getExtCount())
        fatalError(QStringLiteral("getOTProfileFromToneProfileMapOT - Invalid ot map size"));
    checkToneProfileArgs(formatA, toneProfile, mapStrategy, tonePlausibility,
                         formatB.getBaseCount());
    resetOTProfile(otProfile, formatA.getBaseCount());

    const int ext = formatA.getExtCount();
    for (int j = 0; j < ext; ++j) {
        const double t = toneProfile[static_cast<std::size_t>(j)];
        if (t == 0.0)
            continue;
        const auto& entries = map[static_cast<std::size_t>(j)];
        auto plausOf = [&](const COTMapEntry& e) {
            return tonePlausibility[static_cast<std::size_t>(e.baseB)][e.partial];
        };
        if (mapStrategy == 0) {
            const COTMapEntry* best = nullptr;
            double bestP = 0.0;
            for (const COTMapEntry& e : entries) {
                const double p = plausOf(e);
                if (p > bestP) {
                    bestP = p;
                    best = &e;
                }
            }
            if (best)
                otProfile[static_cast<std::size_t>(best->baseA)][best->partial] = t;
            continue;
        }
        double s = 0.0;
        for (const COTMapEntry& e : entries)
            s += plausOf(e);
        if (s > 0.0001)
            for (const COTMapEntry& e : entries)
                otProfile[static_cast<std::size_t>(e.baseA)][e.partial] = t * plausOf(e) / s;
        if (boost && !entries.empty() && entries.front().partial == 0) {
            double m = 0.0;
            if (entries.size() >= 2) {
                bool firstOther = true;
                for (std::size_t x = 1; x < entries.size(); ++x) {
                    const double p = plausOf(entries[x]);
                    if (firstOther || p > m)
                        m = p;
                    firstOther = false;
                }
            }
            const double u = boost->factor * m;
            if (t > u) {
                double r;
                if (j <= boost->lowPos)
                    r = 0.0;
                else if (j >= boost->highPos)
                    r = 1.0;
                else
                    r = getAreaF(boost->lowPos, boost->highPos, j);
                double& fund = otProfile[static_cast<std::size_t>(entries.front().baseA)][0];
                fund = std::max(fund, (t - u) * r);
            }
        }
    }
}

void getOTProfileFromToneProfileMapOT(const COTProfileFormat& format,
                                      const std::vector<double>& toneProfile, unsigned mapStrategy,
                                      const std::vector<COTStruct>& tonePlausibility,
                                      std::vector<COTStruct>& otProfile)
{
    checkToneProfileArgs(format, toneProfile, mapStrategy, tonePlausibility, format.getBaseCount());
    const int base = format.getBaseCount();
    resetOTProfile(otProfile, base);
    const int ext = format.getExtCount();
    for (int j = 0; j < ext; ++j) {
        const double t = toneProfile[static_cast<std::size_t>(j)];
        if (t == 0.0)
            continue;
        int o[COTStruct::count];
        double p[COTStruct::count];
        for (int k = 0; k < COTStruct::count; ++k) {
            const int b = j - format.getPartialOffset(k);
            o[k] = (b >= 0 && b < base) ? b : -1;
            if (o[k] < 0)
                continue;
            p[k] = tonePlausibility[static_cast<std::size_t>(b)][k];
            if (p[k] == 0.0)
                o[k] = -1;
        }
        distribute(o, p, t, mapStrategy, true, otProfile);
    }
}

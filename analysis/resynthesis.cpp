#include "analysis/resynthesis.h"

#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"
#include "foundation/quanttables.h"

#include <cmath>

ScratchRegistry<CSpecGroupScratch> g_spectrumScratch2;

namespace {

constexpr double twoPi = 6.283185307179586;

int predecessor(const CWaveSpectrum& spec, int i)
{
    return i > 0 ? i - 1 : spec.getSampleCount() - 1;
}

// Seconds from sample j to sample i; a step that is not positive wraps by one ring length.
double timeStep(const CWaveSpectrum& spec, int i, int j)
{
    double dt = spec.getSampleTime(i) - spec.getSampleTime(j);
    if (dt <= 0)
        dt += spec.getSampleCount() / spec.getSampleRate();
    return dt;
}

bool admits(const CSpecBinMask* mask, int k)
{
    return !mask || (k >= 0 && k < int(mask->size()) && (*mask)[size_t(k)] != 0);
}

double phaseOf(const CSpecSample& s, int k)
{
    return g_quantValue8[1][s.m_bins[size_t(k)].m_phase];
}

double amplOf(const CSpecSample& s, int k)
{
    return g_amplValues[s.m_bins[size_t(k)].m_ampl];
}

double devOf(const CSpecSample& s, int k)
{
    return g_quantValue16[1][s.m_bins[size_t(k)].m_frqDev];
}

// Stored phase of bin k in sample j advanced by its refined frequency over dt.
double propagated(const CWaveSpectrum& spec, const CSpecSample& prev, int k, double dt)
{
    return phaseOf(prev, k) - twoPi * (spec.getFrq(k) + devOf(prev, k)) * dt;
}

void silenceLastBin(CWaveSpectrum& spec, int first, int last)
{
    if (!spec.isFFT() || last < first || spec.getFrqCount() < 1)
        return;
    for (int i = first; i <= last; ++i)
        spec.getSample(i).m_bins[size_t(spec.getFrqCount() - 1)].m_ampl = getAmplCode(0.0);
}

} // namespace

void CWaveSpectrum::getIFFTSample(const CSpecSample& sample,
                                  std::vector<std::complex<double>>& buffer) const
{
    const int n = sample.getSize();
    if (n < 2 || n > m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::getIFFTSample - Invalid sample size"));
    const int size = 2 * (n - 1);
    buffer.resize(size_t(size));

    auto absPhase = [&](int i) {
        return g_quantValue8[1][g_phaseSum8[sample.m_bins[size_t(i)].m_phase]
                                           [m_phaseOffsets[size_t(i)]]];
    };
    buffer[0] = {amplOf(sample, 0), 0.0};
    for (int i = 1; i <= n - 2; ++i) {
        const double a = amplOf(sample, i) * 0.5;
        const double phi = absPhase(i);
        buffer[size_t(i)] = {-a * std::sin(phi), -a * std::cos(phi)};
        buffer[size_t(size - i)] = std::conj(buffer[size_t(i)]);
    }
    const double top = amplOf(sample, n - 1);
    buffer[size_t(n - 1)] = {absPhase(n - 1) < 0 ? top : -top, 0.0};
}

void CWaveSpectrum::splitAmplInGroups(const std::vector<double>& ampl, std::vector<int>& peakOf,
                                      std::vector<int>* startOf, std::vector<int>* endOf) const
{
    const int count = m_frqCount;
    if (int(ampl.size()) != count)
        fatalError(QStringLiteral("CWaveSpectrum::splitAmplInGroups - Invalid vector length"));

    auto lease = g_spectrumScratch2.acquire();
    std::vector<int>& peaks = lease->peaks;
    std::vector<int>& bounds = lease->bounds;

    peakOf.resize(size_t(count), 0);
    if (startOf)
        startOf->resize(size_t(count), 0);
    if (endOf)
        endOf->resize(size_t(count), 0);
    if (count == 0)
        return;

    auto setGroup = [&](int k, int peak, int from, int to) {
        peakOf[size_t(k)] = peak;
        if (startOf)
            (*startOf)[size_t(k)] = from;
        if (endOf)
            (*endOf)[size_t(k)] = to;
    };

    int first = 0;
    if (m_frqs[0] == 0.0) {
        first = 1;
        setGroup(0, 0, 0, 0);
    }

    peaks.clear();
    for (int i = first + 1; i <= count - 2; ++i)
        if (ampl[size_t(i)] > ampl[size_t(i - 1)] && ampl[size_t(i)] > ampl[size_t(i + 1)])
            peaks.push_back(i);

    if (peaks.empty()) {
        const int mid = (first + count - 1) / 2;
        for (int k = first; k < count; ++k)
            setGroup(k, mid, first, count - 1);
        return;
    }

    const int p = int(peaks.size());
    bounds.assign(size_t(p + 1), 0);
    bounds[0] = first;
    for (int g = 1; g < p; ++g) {
        int low = peaks[size_t(g - 1)] + 1;
        for (int k = low + 1; k < peaks[size_t(g)]; ++k)
            if (ampl[size_t(k)] < ampl[size_t(low)])
                low = k;
        bounds[size_t(g)] = low;
    }
    bounds[size_t(p)] = count - 1;
    for (int g = 0; g < p; ++g)
        for (int k = bounds[size_t(g)]; k <= bounds[size_t(g + 1)]; ++k)
            setGroup(k, peaks[size_t(g)], bounds[size_t(g)], bounds[size_t(g + 1)]);
}

void CWaveSpectrum::correctPhasesArea(int first, int last, int mode, int width,
                                      const CSpecBinMask* mask)
{
    if (mode != 1 && mode != 2)
        return;
    const CWaveSpectrum& spec = *this;
    const int count = m_frqCount;
    std::vector<double> ampl;
    std::vector<int> peakOf;
    for (int i = first; i <= last; ++i) {
        const int j = predecessor(spec, i);
        const double dt = timeStep(spec, i, j);
        const CSpecSample& prev = getSample(j);
        CSpecSample& cur = getSample(i);
        if (mode == 1) {
            for (int k = 0; k < count; ++k) {
                if (!admits(mask, k) || m_frqs[size_t(k)] == 0.0)
                    continue;
                cur.m_bins[size_t(k)].m_phase = getPhaseCode(propagated(spec, prev, k, dt));
            }
            continue;
        }
        getSmoothedAmpl(prev, width, ampl);
        splitAmplInGroups(ampl, peakOf);
        const int from = count > 0 && m_frqs[0] == 0.0 ? 1 : 0;
        int peak = -1;
        double turn = 0.0;
        for (int k = from; k < count; ++k) {
            if (peakOf[size_t(k)] != peak) {
                peak = peakOf[size_t(k)];
                turn = propagated(spec, prev, peak, dt) - phaseOf(cur, peak);
            }
            if (admits(mask, k))
                cur.m_bins[size_t(k)].m_phase = getPhaseCode(phaseOf(cur, k) + turn);
        }
    }
    if (admits(mask, count - 1))
        silenceLastBin(*this, first, last);
}

void CWaveSpectrum::correctPhases(int mode, int width)
{
    if (m_sampleCount != 1)
        correctPhasesArea(1, m_sampleCount - 1, mode, width, nullptr);
}

void correctPhasesStereoArea(CWaveSpectrum& chan0, CWaveSpectrum& chan1, int first, int last,
                             int mode, int width, const CSpecBinMask* mask)
{
    if (mode != 1 && mode != 2)
        return;
    // Both channels are walked with channel 0's indices.
    if (chan1.getSampleCount() != chan0.getSampleCount()
        || chan1.getFrqCount() != chan0.getFrqCount())
        fatalError(QStringLiteral("correctPhasesStereoArea - Invalid spectrum sizes"));
    CWaveSpectrum* chan[2] = {&chan0, &chan1};
    const int count = chan0.getFrqCount();
    std::vector<double> ampl;
    std::vector<int> peakOf;
    for (int i = first; i <= last; ++i) {
        const int j = predecessor(chan0, i);
        const double dt[2] = {timeStep(chan0, i, j), timeStep(chan1, i, j)};
        const CSpecSample* prev[2] = {&chan0.getSample(j), &chan1.getSample(j)};
        CSpecSample* cur[2] = {&chan0.getSample(i), &chan1.getSample(i)};
        if (mode == 1) {
            for (int k = 0; k < count; ++k) {
                if (!admits(mask, k) || chan0.getFrq(k) == 0.0)
                    continue;
                const int l = amplOf(*cur[0], k) >= amplOf(*cur[1], k) ? 0 : 1;
                const int o = 1 - l;
                const double target = propagated(*chan[l], *prev[l], k, dt[l]);
                const double gap = phaseOf(*cur[l], k) - phaseOf(*cur[o], k);
                cur[l]->m_bins[size_t(k)].m_phase = getPhaseCode(target);
                cur[o]->m_bins[size_t(k)].m_phase = getPhaseCode(target - gap);
            }
            continue;
        }
        chan0.getSmoothedAmpl(*prev[0], width, ampl, prev[1]);
        chan0.splitAmplInGroups(ampl, peakOf);
        const int from = count > 0 && chan0.getFrq(0) == 0.0 ? 1 : 0;
        int peak = -1;
        double turn = 0.0;
        for (int k = from; k < count; ++k) {
            if (peakOf[size_t(k)] != peak) {
                peak = peakOf[size_t(k)];
                const int l = amplOf(*prev[0], peak) >= amplOf(*prev[1], peak) ? 0 : 1;
                turn = propagated(*chan[l], *prev[l], peak, dt[l]) - phaseOf(*cur[l], peak);
            }
            if (admits(mask, k))
                for (CSpecSample* s : cur)
                    s->m_bins[size_t(k)].m_phase = getPhaseCode(phaseOf(*s, k) + turn);
        }
    }
    silenceLastBin(chan0, first, last);
    silenceLastBin(chan1, first, last);
}

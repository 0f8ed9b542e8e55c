#include "analysis/CSampleAddition.h"

#include "analysis/CSpecSample.h"
#include "foundation/fatalerror.h"
#include "foundation/quanttables.h"

#include <algorithm>

namespace {

double amplOf(const CSpecBin& bin)
{
    return g_amplValues[bin.m_ampl];
}

double devOf(const CSpecBin& bin)
{
    return g_quantValue16[1][bin.m_frqDev];
}

void checkLayout(int binCount, int binStart, const char* where)
{
    if (binCount < 0 || binStart < 0 || binStart > 1)
        fatalError(QString::fromLatin1(where) + QStringLiteral(" - Invalid bin layout"));
}

void checkRange(int first, int last, int binEnd, const char* where)
{
    if (first < 0 || last >= binEnd)
        fatalError(QString::fromLatin1(where) + QStringLiteral(" - Invalid bin range"));
}

// Channel sums of one accumulator.
struct CChannelSums
{
    std::vector<double>& ampl;
    std::vector<double>& dev;
};

// Adds the weighted amplitudes and deviations of bins 0..end - 1 of the sample (bin 0
// only its amplitude when binStart is 1).
void addChannel(CChannelSums sums, const CSpecSample& sample, double factor, int binStart, int end)
{
    if (binStart == 1 && end > 0)
        sums.ampl[0] += factor * amplOf(sample.m_bins[0]);
    for (int i = binStart; i < end; ++i) {
        const CSpecBin& bin = sample.m_bins[size_t(i)];
        const double c = factor * amplOf(bin);
        sums.ampl[size_t(i)] += c;
        sums.dev[size_t(i)] += c * devOf(bin);
    }
}

void channelResult(const std::vector<double>& amplSums, const std::vector<double>& devSums,
                   const std::vector<std::uint8_t>& phases, int binStart, int binEnd,
                   CSpecSample& out)
{
    if (out.getSize() != binEnd)
        out.setSize(binEnd);
    if (binStart == 1 && binEnd > 0) {
        CSpecBin& bin = out.m_bins[0];
        bin.m_ampl = getAmplCode(amplSums[0]);
        bin.m_phase = g_specNeutralPhaseCode;
        bin.m_frqDev = g_specNeutralFrqDevCode;
    }
    for (int i = binStart; i < binEnd; ++i) {
        CSpecBin& bin = out.m_bins[size_t(i)];
        const double s = amplSums[size_t(i)];
        bin.m_ampl = getAmplCode(s);
        bin.m_frqDev = s > 1e-9 ? getFrqDevCode(devSums[size_t(i)] / s) : g_specNeutralFrqDevCode;
        bin.m_phase = phases[size_t(i)];
    }
}

} // namespace

// --- CSampleAddition ----------------------------------------------------------------------

CSampleAddition::CSampleAddition(int binCount, int binStart)
{
    init(binCount, binStart);
}

void CSampleAddition::init(int binCount, int binStart)
{
    checkLayout(binCount, binStart, "CSampleAddition::init");
    m_binEnd = binCount;
    m_binStart = binStart;
    for (auto* v : {&m_amplSums, &m_devSums, &m_maxAmpls})
        v->assign(size_t(binCount), 0.0);
    m_phases.assign(size_t(binCount), g_specNeutralPhaseCode);
}

void CSampleAddition::reset(int first, int last)
{
    checkRange(first, last, m_binEnd, "CSampleAddition::reset");
    for (int i = first; i <= last; ++i) {
        m_amplSums[size_t(i)] = 0.0;
        m_devSums[size_t(i)] = 0.0;
        m_phases[size_t(i)] = g_specNeutralPhaseCode;
        m_maxAmpls[size_t(i)] = 0.0;
    }
}

void CSampleAddition::add(const CSpecSample& sample, double factor)
{
    if (factor == 0.0)
        return;
    const int end = std::min(m_binEnd, sample.getSize());
    addChannel({m_amplSums, m_devSums}, sample, factor, m_binStart, end);
    for (int i = m_binStart; i < end; ++i) {
        const CSpecBin& bin = sample.m_bins[size_t(i)];
        const double c = factor * amplOf(bin);
        if (c > m_maxAmpls[size_t(i)]) {
            m_maxAmpls[size_t(i)] = c;
            m_phases[size_t(i)] = bin.m_phase;
        }
    }
}

void CSampleAddition::getResult(CSpecSample& out) const
{
    channelResult(m_amplSums, m_devSums, m_phases, m_binStart, m_binEnd, out);
}

// --- CSampleAdditionStereo ----------------------------------------------------------------

CSampleAdditionStereo::CSampleAdditionStereo(int binCount, int binStart)
{
    init(binCount, binStart);
}

void CSampleAdditionStereo::init(int binCount, int binStart)
{
    checkLayout(binCount, binStart, "CSampleAdditionStereo::init");
    m_binEnd = binCount;
    m_binStart = binStart;
    for (int c = 0; c < 2; ++c) {
        m_amplSums[c].assign(size_t(binCount), 0.0);
        m_devSums[c].assign(size_t(binCount), 0.0);
        m_phases[c].assign(size_t(binCount), g_specNeutralPhaseCode);
    }
    m_maxAmpls.assign(size_t(binCount), 0.0);
}

void CSampleAdditionStereo::reset(int first, int last)
{
    checkRange(first, last, m_binEnd, "CSampleAdditionStereo::reset");
    for (int i = first; i <= last; ++i) {
        for (int c = 0; c < 2; ++c) {
            m_amplSums[c][size_t(i)] = 0.0;
            m_devSums[c][size_t(i)] = 0.0;
            m_phases[c][size_t(i)] = g_specNeutralPhaseCode;
        }
        m_maxAmpls[size_t(i)] = 0.0;
    }
}

void CSampleAdditionStereo::add(const CSpecSample& left, const CSpecSample& right, double factor)
{
    if (left.getSize() != right.getSize())
        fatalError(QStringLiteral("CSampleAdditionStereo::add - Sample sizes must be equal"));
    if (factor == 0.0)
        return;
    const int end = std::min(m_binEnd, left.getSize());
    addChannel({m_amplSums[0], m_devSums[0]}, left, factor, m_binStart, end);
    addChannel({m_amplSums[1], m_devSums[1]}, right, factor, m_binStart, end);
    for (int i = m_binStart; i < end; ++i) {
        const CSpecBin& l = left.m_bins[size_t(i)];
        const CSpecBin& r = right.m_bins[size_t(i)];
        const double c = (amplOf(l) + amplOf(r)) * factor * 0.5;
        if (c > m_maxAmpls[size_t(i)]) {
            m_maxAmpls[size_t(i)] = c;
            m_phases[0][size_t(i)] = l.m_phase;
            m_phases[1][size_t(i)] = r.m_phase;
        }
    }
}

void CSampleAdditionStereo::getResult(CSpecSample& outLeft, CSpecSample& outRight) const
{
    channelResult(m_amplSums[0], m_devSums[0], m_phases[0], m_binStart, m_binEnd, outLeft);
    channelResult(m_amplSums[1], m_devSums[1], m_phases[1], m_binStart, m_binEnd, outRight);
}

#include "analysis/CSpecSample.h"

#include "foundation/fatalerror.h"
#include "foundation/quanttables.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
}

double CSpecBin::getAmplValue() const
{
    return g_amplValues[m_ampl];
}

double CSpecBin::getPhaseValue() const
{
    return g_quantValue8[1][m_phase];
}

double CSpecBin::getFrqDevValue() const
{
    return g_quantValue16[1][m_frqDev];
}

// Kept out of line: inlined into callers, g++ 12 reports a false buffer overflow
// in the vector's growth path (-Wstringop-overflow).
void CSpecSample::setSize(int n)
{
    m_bins.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
}

void CSpecSample::reset(bool ampl, bool phase, bool frqDev)
{
    for (CSpecBin& bin : m_bins)
        bin.reset(ampl, phase, frqDev);
}

void CSpecSample::setAmpl(const std::vector<double>& ampl)
{
    if (ampl.size() != m_bins.size())
        fatalError(QStringLiteral("CSpecSample::setAmpl - Invalid vector size"));
    for (size_t i = 0; i < m_bins.size(); ++i)
        m_bins[i].m_ampl = getAmplCode(ampl[i]);
}

void CSpecSample::scaleAmpl(double factor)
{
    for (CSpecBin& bin : m_bins)
        bin.m_ampl = getAmplCode(g_amplValues[bin.m_ampl] * factor);
}

double CSpecSample::getAmplNorm() const
{
    double sum = 0.0;
    for (const CSpecBin& bin : m_bins)
        sum += bin.getAmplValue() * bin.getAmplValue();
    return std::sqrt(sum);
}

void CSpecSample::normalizeAmpl()
{
    if (m_bins.empty())
        return;
    double norm = getAmplNorm();
    if (norm < 1e-9) {
        const size_t n = m_bins.size();
        for (size_t i = 0; i < n; ++i) {
            const bool edge = n > 1 && (i == 0 || (n > 2 && i == n - 1));
            m_bins[i].m_ampl = getAmplCode(edge ? 0.0 : 1.0);
        }
        norm = getAmplNorm();
    }
    scaleAmpl(1.0 / norm);
}

void CSpecSample::copyFrom(const CSpecSample& other)
{
    if (other.m_bins.size() != m_bins.size())
        fatalError(QStringLiteral("CSpecSample::copyFrom - Invalid sizes"));
    m_bins = other.m_bins;
}

void CSpecSample::copyAmplFrom(const CSpecSample& other)
{
    if (other.m_bins.size() != m_bins.size())
        fatalError(QStringLiteral("CSpecSample::copyAmplFrom - Invalid sizes"));
    for (size_t i = 0; i < m_bins.size(); ++i)
        m_bins[i].m_ampl = other.m_bins[i].m_ampl;
}

double getLevelFromRMS(double rms)
{
    if (!(rms > 0.0)) // also catches NaN
        return 0.0;
    return std::min(1.0, std::sqrt(rms * kSqrt2));
}

double getRMSFromLevel(double level)
{
    if (level > 0.0)
        return level * level / kSqrt2;
    return 0.0;
}

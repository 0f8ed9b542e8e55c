#include "analysis/CFrqEnvelope.h"

#include "analysis/CWaveSpectrum.h"
#include "foundation/fatalerror.h"

void CFrqEnvelope::initFromOT(double f0, const std::vector<double>& ampl, unsigned mode)
{
    if (!(f0 > 0.0))
        fatalError(QStringLiteral("CFrqEnvelope::initFromOT - Invalid f0 value"));
    if (ampl.empty())
        fatalError(QStringLiteral("CFrqEnvelope::initFromOT - Invalid ampl count"));
    if (mode > 1)
        fatalError(QStringLiteral("CFrqEnvelope::initFromOT - Invalid mode"));
    if (int(mode) != m_mode) {
        m_interLin.reset();
        m_interPoly.reset();
        if (mode == 0)
            m_interLin.emplace();
        else
            m_interPoly.emplace();
        m_mode = int(mode);
    }
    m_f0 = f0;
    m_amplCount = int(ampl.size());
    if (m_interLin)
        m_interLin->init(ampl);
    else
        m_interPoly->init(ampl);
}

void CFrqEnvelope::initFromSpec(double f0, int otCount, const CWaveSpectrum* spectrum,
                                const CSpecSample& sample0, const CSpecSample* sample1, int mode)
{
    if (!spectrum)
        fatalError(QStringLiteral("CFrqEnvelope::initFromSpec - No spectrum specified"));
    std::vector<double> ampl;
    spectrum->calcOTAmpl(sample0, f0, otCount, ampl, sample1);
    initFromOT(f0, ampl, unsigned(mode));
}

double CFrqEnvelope::calcValue(double frq) const
{
    if (m_mode < 0)
        fatalError(QStringLiteral("CFrqEnvelope::calcValue - Not init"));
    double x = frq / m_f0 - 1.0;
    if (x > m_amplCount)
        x = m_amplCount;
    const double v = m_interLin ? m_interLin->calcValue(x) : m_interPoly->calcValue(x);
    return v > 0.0 ? v : 0.0;
}

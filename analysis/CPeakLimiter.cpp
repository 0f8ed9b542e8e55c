#include "analysis/CPeakLimiter.h"

#include <algorithm>
#include <cmath>

void CPeakLimiter::init(int sampleRate, double ceiling, double releaseSecs, double attackSecs)
{
    const double rate = std::max(1, sampleRate);
    m_ceiling = ceiling > 0.0 ? ceiling : 1.0;
    m_releasePerSample = releaseSecs > 0.0 ? 1.0 - std::exp(-1.0 / (releaseSecs * rate)) : 1.0;
    m_attackSamples = std::max(1, int(std::lround(attackSecs * rate)));
    m_gain = 1.0;
}

void CPeakLimiter::process(float* ch0, float* ch1, int n)
{
    if (n <= 0)
        return;
    double peak = 0.0;
    for (int j = 0; j < n; ++j) {
        peak = std::max(peak, double(std::fabs(ch0[j])));
        if (ch1)
            peak = std::max(peak, double(std::fabs(ch1[j])));
    }
    const double g0 = m_gain;
    // Released over the block, but never above what its peak allows.
    double g1 = 1.0 - (1.0 - g0) * std::pow(1.0 - m_releasePerSample, n);
    if (g1 > 1.0 - 1e-4)
        g1 = 1.0;
    if (peak * g1 > m_ceiling)
        g1 = m_ceiling / peak;
    if (g0 == 1.0 && g1 == 1.0)
        return;
    // Falling gain reaches its value within the attack time; rising gain moves over the
    // whole block.
    const int ramp = g1 < g0 ? std::min(n, m_attackSamples) : n;
    for (int j = 0; j < n; ++j) {
        const double g = j < ramp ? g0 + (g1 - g0) * double(j + 1) / ramp : g1;
        for (float* ch : {ch0, ch1}) {
            if (!ch)
                continue;
            // A peak inside the attack ramp is held at the ceiling.
            const double v = std::clamp(double(ch[j]) * g, -m_ceiling, m_ceiling);
            ch[j] = float(v);
        }
    }
    m_gain = g1;
}

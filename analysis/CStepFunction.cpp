#include "analysis/CStepFunction.h"

#include "foundation/fatalerror.h"

#include <algorithm>
#include <cmath>

CStepFunction::CStepFunction()
{
    reset(0.0, 1.0, 0.0);
}

void CStepFunction::reset(double x0, double x1, double v)
{
    if (!(x0 < x1))
        fatalError(QStringLiteral("CStepFunction::reset - Invalid x range"));
    m_xs = {x0, x1};
    m_values = {v};
}

int CStepFunction::addPoint(double x, double v)
{
    // A NaN breakpoint would break the order every search relies on.
    if (std::isnan(x))
        fatalError(QStringLiteral("CStepFunction::addPoint - Invalid x value"));
    const auto it = std::lower_bound(m_xs.begin(), m_xs.end(), x);
    const int k = int(it - m_xs.begin());
    if (it != m_xs.end() && *it == x)
        return k;
    const int oldCount = int(m_xs.size());
    m_xs.insert(it, x);
    if (k == 0)
        m_values.insert(m_values.begin(), v);
    else if (k == oldCount)
        m_values.push_back(v);
    else
        m_values.insert(m_values.begin() + k, m_values[size_t(k - 1)]);
    return k;
}

template<class Combine>
void CStepFunction::applyOver(double x0, double x1, Combine combine)
{
    const double lo = std::max(x0, m_xs.front());
    const double hi = std::min(x1, m_xs.back());
    if (!(lo < hi))
        return;
    const int i0 = addPoint(lo, 0.0);
    const int i1 = addPoint(hi, 0.0);
    for (int i = i0; i < i1; ++i)
        m_values[size_t(i)] = combine(m_values[size_t(i)]);
}

void CStepFunction::applyMax(double x0, double x1, double c)
{
    applyOver(x0, x1, [c](double v) { return std::max(v, c); });
}

void CStepFunction::applyMin(double x0, double x1, double c)
{
    applyOver(x0, x1, [c](double v) { return std::min(v, c); });
}

void CStepFunction::simplify()
{
    size_t i = 0;
    while (i + 1 < m_values.size()) {
        if (m_values[i] == m_values[i + 1]) {
            m_xs.erase(m_xs.begin() + std::ptrdiff_t(i + 1));
            m_values.erase(m_values.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

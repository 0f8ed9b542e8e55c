#include "foundation/CBackgrWorkProt.h"

#include <utility>

namespace {

double clamp01(double x)
{
    if (x >= 1.0)
        return 1.0;
    if (x <= 0.0)
        return 0.0;
    return x;
}

} // namespace

CBackgrWorkProt::~CBackgrWorkProt() = default;

void CBackgrWorkProt::setSubRange(double start, double end)
{
    start = clamp01(start);
    end = clamp01(end);
    if (start > end)
        std::swap(start, end);
    m_subStart = start;
    m_subEnd = end;
}

void CBackgrWorkProt::getSubRange(double& start, double& end) const
{
    start = m_subStart;
    end = m_subEnd;
}

bool CBackgrWorkProt::setProgress(double fraction)
{
    fraction = clamp01(fraction);
    return setTotalProgress(m_subStart + (m_subEnd - m_subStart) * fraction);
}

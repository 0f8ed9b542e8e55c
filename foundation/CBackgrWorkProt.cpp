#include "foundation/CBackgrWorkProt.h"

#include <algorithm>
#include <utility>

CBackgrWorkProt::~CBackgrWorkProt() = default;

void CBackgrWorkProt::setSubRange(double start, double end)
{
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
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
    fraction = std::clamp(fraction, 0.0, 1.0);
    return setTotalProgress(m_subStart + (m_subEnd - m_subStart) * fraction);
}

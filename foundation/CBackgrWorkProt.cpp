#include "foundation/CBackgrWorkProt.h"

#include "foundation/numtools.h"

#include <algorithm>
#include <utility>

CBackgrWorkProt::~CBackgrWorkProt() = default;

void CBackgrWorkProt::setSubRange(double start, double end)
{
    start = clampNumber(start, 0.0, 1.0);
    end = clampNumber(end, 0.0, 1.0);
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
    fraction = clampNumber(fraction, 0.0, 1.0);
    return setTotalProgress(m_subStart + (m_subEnd - m_subStart) * fraction);
}

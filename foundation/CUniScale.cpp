#include "foundation/CUniScale.h"

#include "foundation/fatalerror.h"

#include <QString>

void CUniScale::init(double x0, double x1, double y0, double y1)
{
    if (x0 == x1)
        fatalError(QStringLiteral("CUniScale::init - Invalid x range"));
    if (y0 == y1)
        fatalError(QStringLiteral("CUniScale::init - Invalid y range"));
    m_x0 = x0;
    m_x1 = x1;
    m_y0 = y0;
    m_y1 = y1;
}

double CUniScale::getY(double x) const
{
    const double c = (x - m_x0) / (m_x1 - m_x0);
    return (1.0 - c) * m_y0 + c * m_y1;
}

double CUniScale::getX(double y) const
{
    const double c = (y - m_y0) / (m_y1 - m_y0);
    return (1.0 - c) * m_x0 + c * m_x1;
}

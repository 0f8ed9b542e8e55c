#include "foundation/CPixelScale.h"

#include "foundation/areatools.h"
#include "foundation/fatalerror.h"

void CPixelScale::init(int pix0, int pix1, double val0, double val1)
{
    if (pix0 >= pix1)
        fatalError(QStringLiteral("CPixelScale::init - Invalid pixel range"));
    if (val0 == val1)
        fatalError(QStringLiteral("CPixelScale::init - Invalid scale range"));
    m_pix0 = pix0;
    m_pix1 = pix1;
    m_val0 = val0;
    m_val1 = val1;
}

double CPixelScale::getValue(int pix) const
{
    if (pix == m_pix0)
        return m_val0;
    if (pix == m_pix1)
        return m_val1;
    return m_val0 + (double(pix) - m_pix0) * ((m_val1 - m_val0) / (double(m_pix1) - m_pix0));
}

int CPixelScale::getPix(double value) const
{
    // Saturated: a value far off the scale gives INT_MIN or INT_MAX, not an overflow.
    return addRoundedOffset(m_pix0,
                            (value - m_val0) * ((double(m_pix1) - m_pix0) / (m_val1 - m_val0)));
}

double CPixelScale::getPixF(double value) const
{
    return m_pix0 + (value - m_val0) * ((double(m_pix1) - m_pix0) / (m_val1 - m_val0));
}

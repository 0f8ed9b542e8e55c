#include "kernel/CRational.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"

#include <QString>

#include <climits>

namespace {

using Wide = CRational::Wide;

Wide absWide(Wide v)
{
    return v < 0 ? -v : v;
}

Wide gcdWide(Wide a, Wide b)
{
    while (b > 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool fitsInt(Wide v)
{
    return v >= INT_MIN && v <= INT_MAX;
}

// floor(a / b) for b != 0.
Wide floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

CRational::CRational(int num, int den)
{
    *this = fromWide(num, den);
}

bool CRational::reduce(Wide num, Wide den, CRational& out)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcdWide(absWide(num), den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    if (!fitsInt(num) || !fitsInt(den))
        return false;
    out.m_num = int(num);
    out.m_den = int(den);
    return true;
}

// Every operand product of two ints fits 64 bits and their sums 128; the result is
// reduced before it is narrowed.
CRational CRational::fromWide(Wide num, Wide den)
{
    CRational r;
    if (!reduce(num, den, r))
        fatalError(QStringLiteral("CRational - Result beyond the int range"));
    return r;
}

CRational CRational::operator+(const CRational& o) const
{
    return fromWide(Wide(m_den) * o.m_num + Wide(m_num) * o.m_den, Wide(m_den) * o.m_den);
}

CRational CRational::operator-(const CRational& o) const
{
    return fromWide(Wide(m_num) * o.m_den - Wide(m_den) * o.m_num, Wide(m_den) * o.m_den);
}

CRational CRational::operator*(const CRational& o) const
{
    return fromWide(Wide(m_num) * o.m_num, Wide(m_den) * o.m_den);
}

CRational CRational::operator/(const CRational& o) const
{
    return fromWide(Wide(m_num) * o.m_den, Wide(m_den) * o.m_num);
}

int CRational::diffSign(const CRational& o) const
{
    const Wide d = Wide(m_num) * o.m_den - Wide(m_den) * o.m_num;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

void CRational::serialize(CSerializer& ar)
{
    int num = m_num;
    int den = m_den;
    serInt32(ar, &num);
    serInt32(ar, &den);
    // A damaged pair whose normal form leaves the int range (INT_MIN/-1) reads as 0/1.
    if (!ar.isStoring() && !reduce(num, den, *this)) {
        *this = CRational();
        ar.setCorrupt();
    }
}

CRational floorMultiple(const CRational& x, const CRational& y)
{
    // x / y = (xn·yd) / (xd·yn), floored exactly. A zero divisor (y = 0, or x = n/0) has
    // no quotient: its multiple is taken as 0, so the result is y·0.
    Wide a = Wide(x.getNum()) * y.getDen();
    Wide b = Wide(x.getDen()) * y.getNum();
    const Wide q = b == 0 ? 0 : floorDiv(a, b);
    return CRational::fromWide(Wide(y.getNum()) * q, y.getDen());
}

CRational modPositive(const CRational& x, const CRational& y)
{
    return x - floorMultiple(x, y);
}

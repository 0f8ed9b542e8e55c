#include "kernel/CRational.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

#include <cmath>
#include <cstdlib>

namespace {

long long gcdWide(long long a, long long b)
{
    while (b > 0) {
        const long long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

} // namespace

CRational::CRational(int num, int den)
{
    *this = fromWide(num, den);
}

// Products are formed in 64 bits and reduced before they are narrowed, so sums and
// products of fractions with moderate denominators never overflow on the way.
CRational CRational::fromWide(long long num, long long den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const long long g = gcdWide(std::llabs(num), den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    CRational r;
    r.m_num = int(num);
    r.m_den = int(den);
    return r;
}

CRational CRational::operator+(const CRational& o) const
{
    return fromWide((long long)m_den * o.m_num + (long long)m_num * o.m_den,
                    (long long)m_den * o.m_den);
}

CRational CRational::operator-(const CRational& o) const
{
    return fromWide((long long)m_num * o.m_den - (long long)m_den * o.m_num,
                    (long long)m_den * o.m_den);
}

CRational CRational::operator*(const CRational& o) const
{
    return fromWide((long long)m_num * o.m_num, (long long)m_den * o.m_den);
}

CRational CRational::operator/(const CRational& o) const
{
    return fromWide((long long)m_num * o.m_den, (long long)m_den * o.m_num);
}

int CRational::diffSign(const CRational& o) const
{
    const long long d = (long long)m_num * o.m_den - (long long)m_den * o.m_num;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

void CRational::serialize(CSerializer& ar)
{
    int num = m_num;
    int den = m_den;
    serInt32(ar, &num);
    serInt32(ar, &den);
    if (!ar.isStoring())
        *this = CRational(num, den);
}

CRational floorMultiple(const CRational& x, const CRational& y)
{
    // The quotient in double straight from the four ints, so that it cannot leave the int
    // range on the way; roundToInt of the floor clamps it (a zero divisor gives NaN or an
    // infinity, which stay defined too).
    const double quot = (double(x.getNum()) * y.getDen()) / (double(x.getDen()) * y.getNum());
    const int q = roundToInt(std::floor(quot));
    return y * CRational(q, 1);
}

CRational modPositive(const CRational& x, const CRational& y)
{
    return x - floorMultiple(x, y);
}

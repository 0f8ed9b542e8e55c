#pragma once

#include <QMetaType>

class CSerializer;

// An exact fraction of two ints, always kept normalised: the sign sits in the numerator
// and numerator and denominator share no common divisor. Used for note durations, bar
// lengths and rhythm times in whole notes. Results are computed exactly in wide integers;
// one whose reduced form leaves the int range is a fatal error, never a different value.
class CRational
{
public:
    CRational() = default;
    CRational(int num, int den);

    int getNum() const { return m_num; }
    int getDen() const { return m_den; }
    double toDouble() const { return double(m_num) / double(m_den); }
    // True when the value is a whole number (denominator 1).
    bool isInteger() const { return m_den == 1; }

    CRational operator+(const CRational& o) const;
    CRational operator-(const CRational& o) const;
    CRational operator*(const CRational& o) const;
    CRational operator/(const CRational& o) const;
    CRational operator-() const { return fromWide(-Wide(m_num), m_den); }
    CRational& operator+=(const CRational& o) { return *this = *this + o; }
    CRational& operator-=(const CRational& o) { return *this = *this - o; }
    CRational& operator*=(const CRational& o) { return *this = *this * o; }
    CRational& operator/=(const CRational& o) { return *this = *this / o; }

    bool operator==(const CRational& o) const { return m_num == o.m_num && m_den == o.m_den; }
    bool operator!=(const CRational& o) const { return !(*this == o); }
    bool operator<(const CRational& o) const { return diffSign(o) < 0; }
    bool operator<=(const CRational& o) const { return diffSign(o) <= 0; }
    bool operator>(const CRational& o) const { return diffSign(o) > 0; }
    bool operator>=(const CRational& o) const { return diffSign(o) >= 0; }

    // Stored form: int32 numerator, int32 denominator, no version.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    // The reduced fraction num/den; fatal when it does not fit two ints.
    using Wide = __int128;
    static CRational fromWide(Wide num, Wide den);

private:
    static bool reduce(Wide num, Wide den, CRational& out);
    int diffSign(const CRational& o) const;

    int m_num = 0;
    int m_den = 1;
};

// y * floor(x / y): the largest whole multiple of y not above x.
CRational floorMultiple(const CRational& x, const CRational& y);
// x - floorMultiple(x, y); lies in [0, y) for positive y.
CRational modPositive(const CRational& x, const CRational& y);

Q_DECLARE_METATYPE(CRational)

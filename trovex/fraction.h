#pragma once

#include <cstdint>

namespace trovex {

// An exact fraction of two 64-bit integers, kept reduced with a positive denominator: the
// positions and durations of a score in quarter notes, as the file's divisions give them.
// A result that does not fit 64 bits makes the fraction invalid (denominator 0), and every
// result computed from an invalid fraction is invalid too, so a hostile file can only make
// the reader refuse it, never wrap a position.
class Frac
{
public:
    constexpr Frac() = default;
    Frac(std::int64_t num, std::int64_t den = 1) { set(num, den); }

    static Frac invalid()
    {
        Frac f;
        f.m_den = 0;
        return f;
    }

    bool isValid() const { return m_den != 0; }
    std::int64_t num() const { return m_num; }
    std::int64_t den() const { return m_den; }
    double toDouble() const { return isValid() ? double(m_num) / double(m_den) : 0.0; }

    Frac operator+(const Frac& o) const
    {
        return make(Wide(m_num) * o.m_den + Wide(o.m_num) * m_den, Wide(m_den) * o.m_den, o);
    }
    Frac operator-(const Frac& o) const
    {
        return make(Wide(m_num) * o.m_den - Wide(o.m_num) * m_den, Wide(m_den) * o.m_den, o);
    }
    Frac operator*(const Frac& o) const
    {
        return make(Wide(m_num) * o.m_num, Wide(m_den) * o.m_den, o);
    }
    Frac operator/(const Frac& o) const
    {
        if (o.m_num == 0)
            return invalid();
        const Wide sign = o.m_num < 0 ? -1 : 1;
        return make(sign * Wide(m_num) * o.m_den, sign * Wide(m_den) * o.m_num, o);
    }
    Frac& operator+=(const Frac& o) { return *this = *this + o; }
    Frac& operator-=(const Frac& o) { return *this = *this - o; }

    // Comparisons of valid fractions.
    bool operator==(const Frac& o) const { return m_num == o.m_num && m_den == o.m_den; }
    bool operator!=(const Frac& o) const { return !(*this == o); }
    bool operator<(const Frac& o) const { return Wide(m_num) * o.m_den < Wide(o.m_num) * m_den; }
    bool operator>(const Frac& o) const { return o < *this; }
    bool operator<=(const Frac& o) const { return !(o < *this); }
    bool operator>=(const Frac& o) const { return !(*this < o); }

    // The largest whole number not above the value.
    std::int64_t floor() const
    {
        const std::int64_t q = m_num / m_den;
        return (m_num % m_den != 0 && m_num < 0) ? q - 1 : q;
    }
    // value x scale rounded to the nearest whole number, halves upward.
    std::int64_t roundTimes(std::int64_t scale) const
    {
        const Wide twice = 2 * Wide(m_num) * scale + m_den;
        const Wide d = 2 * Wide(m_den);
        Wide q = twice / d;
        if (twice % d != 0 && twice < 0)
            --q;
        return std::int64_t(q);
    }

private:
    using Wide = __int128;

    void set(Wide num, Wide den)
    {
        if (den == 0) {
            m_num = 0;
            m_den = 0;
            return;
        }
        if (den < 0) {
            num = -num;
            den = -den;
        }
        Wide a = num < 0 ? -num : num;
        Wide b = den;
        while (b != 0) {
            const Wide t = a % b;
            a = b;
            b = t;
        }
        num /= a;
        den /= a;
        constexpr Wide kMax = INT64_MAX;
        if (num > kMax || num < -kMax || den > kMax) {
            m_num = 0;
            m_den = 0;
            return;
        }
        m_num = std::int64_t(num);
        m_den = std::int64_t(den);
    }
    Frac make(Wide num, Wide den, const Frac& o) const
    {
        if (!isValid() || !o.isValid())
            return invalid();
        Frac f;
        f.set(num, den);
        return f;
    }

    std::int64_t m_num = 0;
    std::int64_t m_den = 1;
};

inline Frac minFrac(const Frac& a, const Frac& b)
{
    return b < a ? b : a;
}

inline Frac maxFrac(const Frac& a, const Frac& b)
{
    return a < b ? b : a;
}

} // namespace trovex

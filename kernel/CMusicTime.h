#pragma once

#include <QMetaType>

#include "kernel/CRational.h"

class CSerializer;

// A time signature such as 3/4.
class CMusicTime
{
public:
    CMusicTime() = default;
    CMusicTime(int num, int den) : numerator(num), denominator(den) {}

    void set(int num, int den)
    {
        numerator = num;
        denominator = den;
    }
    // The bar length in whole notes (3/4 for 3/4 time, 1/1 for 4/4).
    CRational getLength() const { return CRational(numerator, denominator); }

    // A numerator 1..32 over a power-of-two denominator 1..32: what the notation settings
    // offer and what the bar arithmetic is made for.
    bool isValid() const;

    bool operator==(const CMusicTime& o) const
    {
        return numerator == o.numerator && denominator == o.denominator;
    }
    bool operator!=(const CMusicTime& o) const { return !(*this == o); }

    // int32 version 1, int32 numerator, int32 denominator.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

    int numerator = 4;
    int denominator = 4;
};

Q_DECLARE_METATYPE(CMusicTime)

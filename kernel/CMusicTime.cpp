#include "kernel/CMusicTime.h"

#include "foundation/CSerializer.h"

bool CMusicTime::isValid() const
{
    return numerator >= 1 && numerator <= 32 && denominator >= 1 && denominator <= 32
           && (denominator & (denominator - 1)) == 0;
}

void CMusicTime::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicTime();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &numerator);
    serInt32(ar, &denominator);
    if (!ar.isStoring() && (numerator <= 0 || denominator <= 0))
        *this = CMusicTime(); // only a damaged file holds a bar without length
}

#include "kernel/CMusicTime.h"

#include "foundation/CSerializer.h"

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

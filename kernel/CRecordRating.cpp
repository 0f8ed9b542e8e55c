#include "kernel/CRecordRating.h"

#include "foundation/CSerializer.h"

void CRecordRating::serialize(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serDouble(ar, &completeness);
    serDouble(ar, &meanError);
    serDouble(ar, &totalError);
}

#include "midi/CSpecImportOptions.h"

#include "foundation/CSerializer.h"

bool CSpecImportOptions::operator==(const CSpecImportOptions& o) const
{
    return importTempo == o.importTempo && importRepeat == o.importRepeat
           && importJump == o.importJump && importDynamic == o.importDynamic
           && importRhythm == o.importRhythm && importTrill == o.importTrill;
}

void CSpecImportOptions::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CSpecImportOptions();
    int version = 1;
    serInt32(ar, &version);
    serBool8(ar, &importTempo);
    serBool8(ar, &importRepeat);
    serBool8(ar, &importJump);
    serBool8(ar, &importDynamic);
    serBool8(ar, &importRhythm);
    serBool8(ar, &importTrill);
}

#include "kernel/CQuantSettings.h"

#include "foundation/CSerializer.h"

bool CQuantSettings::operator==(const CQuantSettings& o) const
{
    return raster == o.raster && minRest == o.minRest && triplets == o.triplets
           && chordLimitMs == o.chordLimitMs;
}

namespace {

// The quantisation fields in their stored form, shared by both records.
void serQuantFields(CSerializer& ar, quint8& raster, quint8& minRest, quint8& triplets,
                    short& chordLimitMs)
{
    int version = 2;
    serInt32(ar, &version);
    serBYTE(ar, &raster);
    serBYTE(ar, &minRest);
    if (ar.isStoring() || version >= 2)
        serBYTE(ar, &triplets);
    else
        triplets = 0; // older records know no triplets: off
    serShort16(ar, &chordLimitMs);
}

} // namespace

void CQuantSettings::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CQuantSettings();
    quint8 t = triplets ? 1 : 0;
    serQuantFields(ar, raster, minRest, t, chordLimitMs);
    triplets = (t == 1);
}

bool CSpToneSett::operator==(const CSpToneSett& o) const
{
    return raster == o.raster && minRest == o.minRest && triplets == o.triplets
           && chordLimitMs == o.chordLimitMs && spelling == o.spelling;
}

void CSpToneSett::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CSpToneSett();
    int version = 1;
    serInt32(ar, &version);
    serQuantFields(ar, raster, minRest, triplets, chordLimitMs);
    serShort16(ar, &spelling);
}

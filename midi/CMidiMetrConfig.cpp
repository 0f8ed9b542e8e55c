#include "midi/CMidiMetrConfig.h"

#include "foundation/CSerializer.h"

CMidiMetrConfig::CMidiMetrConfig()
{
    percKey[firstBeat][0] = 37;
    percKey[firstBeat][1] = 81;
    percKey[otherBeat][0] = 37;
    percKey[otherBeat][1] = -1;
    for (auto& kind : percVel)
        for (int& v : kind)
            v = 80;
}

bool CMidiMetrConfig::operator==(const CMidiMetrConfig& o) const
{
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 2; ++k)
            if (percKey[b][k] != o.percKey[b][k] || percVel[b][k] != o.percVel[b][k])
                return false;
    return true;
}

void CMidiMetrConfig::ser(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMidiMetrConfig();
    int version = 1;
    serInt32(ar, &version);
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 2; ++k) {
            serInt32(ar, &percKey[b][k]);
            serInt32(ar, &percVel[b][k]);
        }
}

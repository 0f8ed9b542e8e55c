#include "shell/CGuiConfig.h"

#include "foundation/CSerializer.h"

void CGuiConfig::ser(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &ratingMode);
}

#include "shell/CSpecImportParams.h"

#include "foundation/CSerializer.h"

#include <algorithm>

bool CSpecImportParams::operator==(const CSpecImportParams& o) const
{
    return countInBars == o.countInBars && optionsExpanded == o.optionsExpanded
           && options == o.options;
}

void CSpecImportParams::ser(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &countInBars);
    serBool8(ar, &optionsExpanded);
    options.ser(ar);
}

void CSpecImportParams::limitChoice(int& voice, int& level, const std::vector<int>& levelCounts)
{
    voice = std::max(0, std::min(voice, int(levelCounts.size()) - 1));
    const int count =
        size_t(voice) < levelCounts.size() ? std::max(levelCounts[size_t(voice)], 1) : 1;
    level = level > 0 ? std::min(level, count) : std::max(level, 1 - count);
}

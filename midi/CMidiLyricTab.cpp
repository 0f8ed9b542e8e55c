#include "midi/CMidiLyricTab.h"

#include "foundation/CSerializer.h"

void CMidiLyricTab::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CMidiLyricTab();
    int version = 1;
    serInt32(ar, &version);
    serVectorDouble(ar, times);
    serVectorString32(ar, texts);
    if (ar.isLoading() && times.size() != texts.size()) {
        ar.setCorrupt();
        *this = CMidiLyricTab();
    }
}

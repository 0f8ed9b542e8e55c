#include "kernel/CAlteration.h"

#include "foundation/CSerializer.h"

void CAlteration::setDefaultMajor()
{
    const bool v[count] = {true, false, true, true, false};
    for (int i = 0; i < count; ++i)
        raised[i] = v[i];
}

void CAlteration::setDefaultMinor()
{
    setAllSharp();
}

void CAlteration::setAllFlat()
{
    for (bool& b : raised)
        b = false;
}

void CAlteration::setAllSharp()
{
    for (bool& b : raised)
        b = true;
}

void CAlteration::getSpelling(std::vector<int>& stepOffsets, std::vector<int>& alterations) const
{
    stepOffsets = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    alterations = {0, -1, 0, -1, 0, 0, -1, 0, -1, 0, -1, 0};
    static const int blackKeys[count] = {1, 3, 6, 8, 10};
    for (int i = 0; i < count; ++i) {
        if (raised[i]) {
            stepOffsets[blackKeys[i]] -= 1;
            alterations[blackKeys[i]] = 1;
        }
    }
}

bool CAlteration::operator==(const CAlteration& o) const
{
    for (int i = 0; i < count; ++i)
        if (raised[i] != o.raised[i])
            return false;
    return true;
}

void CAlteration::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CAlteration();
    int version = 1;
    serInt32(ar, &version);
    for (bool& b : raised)
        serBool8(ar, &b);
}

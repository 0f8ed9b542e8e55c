#include "kernel/CMusicNote.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"
#include "kernel/CMusicKey.h"

namespace {

const int g_stepSemis[7] = {0, 2, 4, 5, 7, 9, 11};

} // namespace

int getStepInOct(short step)
{
    return modPos(step - 60, 7);
}

int limitStep(int step)
{
    while (step <= 24)
        step += 7;
    while (step > 94)
        step -= 7;
    return step;
}

int CMusicNote::getPitch() const
{
    const int k = divFloor(step - 60, 7);
    return 60 + 12 * k + g_stepSemis[getStepInOct(step)] + alteration;
}

void CMusicNote::setFromPitch(const CMusicKey& key, const std::vector<int>& keyStepAlters,
                              const std::vector<int>& stepOffsets,
                              const std::vector<int>& alterations, int pitch, int* unfoldedStep)
{
    const int d = pitch - (60 + 7 * key.fifths);
    const int m = floorToMultiple(d, 12);
    const int i = d - m;
    const int s = 60 + 4 * key.fifths + 7 * (m / 12) + stepOffsets[i];
    if (unfoldedStep)
        *unfoldedStep = s;
    step = short(limitStep(s));
    alteration = short(alterations[i] + keyStepAlters[getStepInOct(step)]);
}

void CMusicNote::normalize()
{
    int s = step;
    int a = alteration;
    while (a < -2) {
        const int inOct = modPos(s - 60, 7);
        a += (inOct == 0 || inOct == 3) ? 1 : 2; // c down to b, f down to e
        --s;
    }
    while (a > 2) {
        const int inOct = modPos(s - 60, 7);
        a -= (inOct == 2 || inOct == 6) ? 1 : 2; // e up to f, b up to c
        ++s;
    }
    step = short(limitStep(s));
    alteration = short(a);
}

bool CMusicNote::isEqual(const CMusicNote& o, bool withIndex) const
{
    return step == o.step && alteration == o.alteration
           && (!withIndex || scoreIndex == o.scoreIndex);
}

void CMusicNote::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicNote();
    quint8 version = 1;
    serBYTE(ar, &version);
    serShort8(ar, &step);
    serShort8(ar, &alteration);
}

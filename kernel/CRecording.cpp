#include "kernel/CRecording.h"

#include "foundation/CSerializer.h"

#include <algorithm>

CRecording::CRecording()
{
    samples.setSampleRate(sampleRate);
}

bool CRecording::hasPitch() const
{
    return std::any_of(frames.begin(), frames.end(), [](const CPitchFrame& f) { return f.voiced; });
}

void CRecording::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CRecording();
    int version = 1;
    serInt32(ar, &version);
    serString32(ar, &name);
    serObjVector(ar, frames);
    samples.serializeRunLength(ar, minSampleRun);
    serInt32(ar, &octShift);
    serBool8(ar, &octAuto);
    rating.ser(ar);
}

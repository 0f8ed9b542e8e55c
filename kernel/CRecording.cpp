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
    if (ar.isStoring()) {
        // The stored pitch is the shifted one; the frames themselves stay as they are.
        int count = int(frames.size());
        serInt32(ar, &count);
        for (int i = 0; i < count; ++i) {
            CPitchFrame& f = frames[size_t(i)];
            const float kept = f.rawPitch;
            f.rawPitch = float(getRawPitch(i));
            f.ser(ar);
            f.rawPitch = kept;
        }
    } else {
        serObjVector(ar, frames);
    }
    samples.serializeRunLength(ar, minSampleRun);
    serInt32(ar, &octShift);
    serBool8(ar, &octAuto);
    rating.ser(ar);
}

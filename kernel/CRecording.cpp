#include "kernel/CRecording.h"

#include "foundation/CSerializer.h"

#include <algorithm>

namespace {

// A stored pitch frame takes at least its version, three floats, an empty overtone list,
// three flags, a float, two shorts and a float.
constexpr qint64 kMinFrameBytes = 33;

} // namespace

CRecording::CRecording()
{
    samples.setSampleRate(sampleRate);
}

bool CRecording::hasPitch() const
{
    return std::any_of(frames.begin(), frames.end(), [](const CPitchFrame& f) { return f.voiced; });
}

void CRecording::ser(CSerializer& ar, int frameCount, int sampleCount)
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
    } else if (frameCount < 0) {
        serObjVector(ar, frames);
    } else {
        int count = 0;
        serInt32(ar, &count);
        if (count != frameCount || !ar.checkLoadCount(count, kMinFrameBytes)) {
            ar.setCorrupt();
            return;
        }
        frames.resize(size_t(count));
        for (size_t i = 0; i < frames.size() && ar.isOk(); ++i)
            frames[i].ser(ar);
    }
    if (ar.isStoring() || sampleCount < 0) {
        samples.serializeRunLength(ar, minSampleRun);
    } else {
        const qint64 limit = ar.getMaxExpandedCount();
        ar.setMaxExpandedCount(std::min<qint64>(limit, sampleCount));
        samples.serializeRunLength(ar, minSampleRun);
        ar.setMaxExpandedCount(limit);
        if (samples.getSize() != sampleCount)
            ar.setCorrupt();
    }
    serInt32(ar, &octShift);
    serBool8(ar, &octAuto);
    rating.ser(ar);
}

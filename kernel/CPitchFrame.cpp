#include "kernel/CPitchFrame.h"

#include "foundation/CSerializer.h"
#include "foundation/vecstats.h"

#include <algorithm>

bool CPitchFrame::operator==(const CPitchFrame& o) const
{
    return level == o.level && toneLevel == o.toneLevel && rawPitch == o.rawPitch
           && otAmps == o.otAmps && interpolated == o.interpolated && toneAboveThr == o.toneAboveThr
           && voiced == o.voiced && corrPitch == o.corrPitch && discrPitchRaw == o.discrPitchRaw
           && discrPitch == o.discrPitch && smoothPitch == o.smoothPitch;
}

void CPitchFrame::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CPitchFrame();
    quint16 version = 2;
    serWORD(ar, &version);
    serFloat(ar, &level);
    serFloat(ar, &toneLevel);
    serFloat(ar, &rawPitch);
    serVectorFloat(ar, otAmps);
    serBool8(ar, &interpolated);
    serBool8(ar, &toneAboveThr);
    serBool8(ar, &voiced);
    serFloat(ar, &corrPitch);
    serShort16(ar, &discrPitchRaw);
    serShort16(ar, &discrPitch);
    serFloat(ar, &smoothPitch);
}

namespace {

float lin(float a, float b, double t)
{
    return float(getLinInterpol(a, b, t));
}

} // namespace

void interpolatePitchFrame(const CPitchFrame& a, const CPitchFrame& b, double t, CPitchFrame& out,
                           bool withOt)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.001)
        t = 0.0;
    else if (t > 0.999)
        t = 1.0;

    // Built apart from out, which may be a or b.
    CPitchFrame r;
    r.level = lin(a.level, b.level, t);
    r.toneLevel = lin(a.toneLevel, b.toneLevel, t);
    r.rawPitch = lin(a.rawPitch, b.rawPitch, t);
    r.corrPitch = lin(a.corrPitch, b.corrPitch, t);

    if (t == 0.0 || t == 1.0) {
        const CPitchFrame& end = t == 0.0 ? a : b;
        if (withOt)
            r.otAmps = end.otAmps;
        r.interpolated = end.interpolated;
        r.toneAboveThr = end.toneAboveThr;
        r.voiced = end.voiced;
    } else {
        if (withOt) {
            const size_t n = std::max(a.otAmps.size(), b.otAmps.size());
            r.otAmps.resize(n);
            for (size_t k = 0; k < n; ++k) {
                const float va = k < a.otAmps.size() ? a.otAmps[k] : 0.0f;
                const float vb = k < b.otAmps.size() ? b.otAmps[k] : 0.0f;
                r.otAmps[k] = lin(va, vb, t);
            }
        }
        r.interpolated = true;
        r.toneAboveThr = a.toneAboveThr && b.toneAboveThr;
        r.voiced = a.voiced && b.voiced;
    }

    if (!r.voiced) {
        r.discrPitchRaw = out.discrPitchRaw;
        r.discrPitch = out.discrPitch;
        r.smoothPitch = out.smoothPitch;
    } else {
        const CPitchFrame& nearer = t <= 0.5 ? a : b;
        r.discrPitchRaw = nearer.discrPitchRaw;
        r.discrPitch = nearer.discrPitch;
        r.smoothPitch = a.discrPitch == b.discrPitch ? lin(a.smoothPitch, b.smoothPitch, t)
                                                     : nearer.smoothPitch;
    }
    out = std::move(r);
}

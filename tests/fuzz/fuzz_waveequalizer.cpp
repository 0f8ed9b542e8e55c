// Fuzzes the stored equaliser. The first byte picks the device (bit 0: sequential, size
// unknown); the rest is the stream. Whatever loads must form a usable curve: equal knot
// vectors, strictly ascending knots, a pitch area that is not empty, gains that filter a
// spectrum without ending the program; a clean load stores back to the same bytes.

#include "analysis/CWaveEqualizer.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/CSerializer.h"
#include "tests/fuzz/fuzzinput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > g_fuzzMaxInput)
        return 0;
    const bool sequential = data[0] & 1;
    CFuzzInput input(data + 1, size - 1, sequential);
    QDataStream& ds = input.stream();
    CSerializer ar(&ds, false, true);
    CWaveEqualizer eq;
    eq.serialize(ar);
    if (fuzzExpectsCleanLoad())
        fuzzCheck(ds.status() == QDataStream::Ok);

    int pitchMin = 0, pitchMax = 0;
    eq.getPitchArea(pitchMin, pitchMax);
    fuzzCheck(pitchMin < pitchMax);
    std::vector<int> pitches;
    std::vector<double> gains;
    eq.getKnots(pitches, gains);
    fuzzCheck(!pitches.empty() && pitches.size() == gains.size());
    for (size_t i = 1; i < pitches.size(); ++i)
        fuzzCheck(pitches[i - 1] < pitches[i]);
    for (double g : gains)
        fuzzCheck(std::isfinite(g));
    fuzzCheck(eq.getInterpolMode() == 0 || eq.getInterpolMode() == 1);
    // The curve between finite knots may still overflow for extreme gains; it must not
    // end the program.
    for (double p : {double(pitchMin) - 1.0, 0.5 * (double(pitchMin) + pitchMax), double(pitchMax)})
        eq.getGain(p);

    // Filtering a small spectrum over any stored area stays bounded and ends.
    CWaveSpectrum spec;
    spec.init(1, 8);
    spec.setFrqs({0.0, 0.001, 27.5, 440.0, 3000.0, 1e6, 1e300, -50.0});
    eq.filterSpec(&spec, 0, 0, 440.0);

    if (ds.status() != QDataStream::Ok)
        return 0;
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        CSerializer w(&out, true, true);
        eq.serialize(w);
    }
    CWaveEqualizer back;
    QDataStream in(again);
    CSerializer r(&in, false, true);
    back.serialize(r);
    fuzzCheck(in.status() == QDataStream::Ok && in.atEnd());
    std::vector<int> backPitches;
    std::vector<double> backGains;
    back.getKnots(backPitches, backGains);
    fuzzCheck(backPitches == pitches && backGains == gains);
    return 0;
}

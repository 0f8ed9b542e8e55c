// Fuzzes one recognition step. Byte 0 picks the settings (bits 0-2: pitch range, bits 3-4:
// standard pitch, bit 5: overtone limit 11025 Hz, bit 6: exactly 12 overtones, bit 7: the
// samples are raw 32-bit floats instead of 16-bit PCM); byte 1 is the start index; the rest
// are the samples, repeated to fill the window. Whatever the samples, the pitch must lie
// strictly inside the pitch range extended by half a semitone, the tone level must be a
// finite non-negative number and the overtone vector must have the asked size.
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "tests/fuzz/fuzzinput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Range
{
    int low, high;
};
constexpr Range ranges[8] = {{21, 108}, {40, 84}, {60, 62}, {69, 69},
                             {84, 108}, {21, 40}, {0, 127}, {-20, 10}};
constexpr double stdPitches[4] = {440.0, 415.0, 466.0, 220.0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > (1 << 16))
        return 0;
    const uint8_t flags = data[0];
    const int range = flags & 7;
    // A fresh recogniser per input: the previous analysis it keeps must not decide this one.
    CPitchRecog recog;
    recog.init(22050, 0.0, 0.05, 0.01, stdPitches[(flags >> 3) & 3], ranges[range].low,
               ranges[range].high);
    const int overtoneLimit = flags & 32 ? 11025 : flags & 64 ? -12 : 0;
    const bool rawFloats = flags & 128;
    const int start = data[1];
    const uint8_t* body = data + 2;
    const size_t bodySize = size - 2;
    const size_t width = rawFloats ? 4 : 2;
    const size_t count = bodySize / width;
    if (count == 0)
        return 0;

    CWavePool pool(start + recog.getWaveSize());
    pool.setSampleRate(22050);
    for (int i = 0; i < pool.getSize(); ++i) {
        const uint8_t* p = body + (size_t(i) % count) * width;
        if (rawFloats) {
            float v;
            std::memcpy(&v, p, 4);
            pool[i] = v;
        } else {
            pool[i] = float(int16_t(uint16_t(p[0] | p[1] << 8)) / 32768.0);
        }
    }

    double level = 0, tone = 0, pitch = 0;
    std::vector<float> ampl;
    recog.analyze(pool, start, level, tone, pitch, overtoneLimit, &ampl);
    fuzzCheck(pitch > ranges[range].low - 0.5 && pitch < ranges[range].high + 0.5);
    fuzzCheck(std::isfinite(tone) && tone >= 0);
    if (overtoneLimit == 0)
        fuzzCheck(ampl.empty());
    if (overtoneLimit < 0)
        fuzzCheck(ampl.size() == 12);
    if (!rawFloats)
        fuzzCheck(std::isfinite(level) && level >= 0 && level <= 1.0);
    return 0;
}

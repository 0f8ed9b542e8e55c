// Fuzzes the stored form of a wave spectrum and the per-frame operations on what loads.
// The first byte picks the form (bit 0: with frequency deviations) and the device (bit 1:
// sequential, size unknown); the rest is the stream. A spectrum that loads cleanly must
// be consistent, survive the analysis operations without undefined behaviour, and store
// and load back to the same content.
#include "analysis/COTStruct.h"
#include "analysis/CWaveRealValuesCalc.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/toneprofile.h"
#include "foundation/CSerializer.h"
#include "tests/fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > g_fuzzMaxInput)
        return 0;
    const quint8 flags = data[0];
    const bool withDev = flags & 1;
    const bool sequential = flags & 2;
    CFuzzInput input(data + 1, size - 1, sequential);
    QDataStream& ds = input.stream();
    CSerializer ar(&ds, false, true);

    // A fresh spectrum per input: nothing of an earlier input may decide this one.
    CWaveSpectrum sp;
    fuzzCheck(sp.serialize(ar, withDev, nullptr));
    if (fuzzExpectsCleanLoad())
        fuzzCheck(ds.status() == QDataStream::Ok && ds.atEnd());
    const int frqCount = sp.getFrqCount();
    fuzzCheck(int(sp.frqs().size()) == frqCount && int(sp.frqTags().size()) == frqCount
              && int(sp.phaseOffsets().size()) == frqCount);
    fuzzCheck(int(sp.samples().size()) == sp.getSampleCount());
    for (const CSpecSample& s : sp.samples())
        fuzzCheck(s.getSize() == frqCount);
    if (ds.status() != QDataStream::Ok) {
        fuzzCheck(sp.getSampleCount() == 0 && frqCount == 0);
        return 0;
    }

    // Store again before the operations change the deviations.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        CSerializer w(&out, true, true);
        fuzzCheck(sp.serialize(w, withDev, nullptr));
    }
    {
        QDataStream in(again);
        CSerializer r(&in, false, true);
        CWaveSpectrum back;
        fuzzCheck(back.serialize(r, withDev, nullptr));
        fuzzCheck(in.status() == QDataStream::Ok && in.atEnd());
        fuzzCheck(back.getSampleCount() == sp.getSampleCount() && back.getFrqCount() == frqCount);
        for (int i = 0; i < frqCount; ++i)
            fuzzCheck(sameBits(back.getFrq(i), sp.getFrq(i))
                      && back.getFrqTag(i) == sp.getFrqTag(i));
        for (int n = 0; n < sp.getSampleCount(); ++n) {
            fuzzCheck(sameBits(back.getSample(n).getTime(), sp.getSample(n).getTime()));
            for (int i = 0; i < frqCount; ++i) {
                const CSpecBin& a = back.getSample(n).m_bins[size_t(i)];
                const CSpecBin& b = sp.getSample(n).m_bins[size_t(i)];
                fuzzCheck(a.m_ampl == b.m_ampl && a.m_phase == b.m_phase
                          && a.m_frqDev == (withDev ? b.m_frqDev : 32767));
            }
        }
    }

    if (frqCount == 0)
        return 0;
    COTProfileFormat format;
    format.initExtToneScala(28, 72, 108, 3, 440.0);
    std::vector<double> tone;
    std::vector<COTStruct> ot;
    std::vector<double> smooth;
    const int samples = std::min(sp.getSampleCount(), 8);
    for (int n = 0; n < samples; ++n) {
        sp.calcRealFrqs(n);
        sp.calcRealFrq(n, n % frqCount, 2);
        const CSpecSample& s = sp.getSample(n);
        getToneProfileFromSpectrum(&sp, s, format, tone);
        smoothToneProfile(tone, 2, 1, 2.0);
        getOTProfileFromToneProfile(format, tone, ot);
        getOTProfileFromSpectrum(&sp, s, format, ot);
        sp.getSmoothedAmpl(s, n % 4, smooth);
        fuzzCheck(int(smooth.size()) == frqCount);
        fuzzCheck(sp.getFrqIndex(s.getTime() * 1000.0) < frqCount);
    }
    if (sp.isFFT() && frqCount <= 128 && sp.getSampleCount() > 0) {
        CWaveRealValuesCalc calc;
        calc.init(&sp, {0.0, sp.getTimeOffset()});
        double a = 0, p = 0, f = 0;
        calc.calcRealValues(sp.getSample(0), 0, frqCount - 1, 0, &a, &p, &f);
        calc.calcRealValues(sp.getSample(0), frqCount / 2, frqCount - 1, 1, &a, &p, &f);
    }
    return 0;
}

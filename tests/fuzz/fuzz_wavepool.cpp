// Fuzzes the two stored forms of the sample buffer. The first byte picks the form (bit 0:
// run-length), the device (bit 1: sequential, size unknown) and whether the pool holds
// samples before loading (bit 2); the rest is the stream. A pool that loads cleanly is
// stored again in the same form and must load back to the same samples.
#include "analysis/CWavePool.h"
#include "foundation/CSerializer.h"
#include "tests/fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void serPool(CSerializer& ar, CWavePool& pool, bool runLength)
{
    if (runLength)
        pool.serializeRunLength(ar, 20);
    else
        pool.serialize(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > g_fuzzMaxInput)
        return 0;
    const quint8 flags = data[0];
    const bool runLength = flags & 1;
    const bool sequential = flags & 2;
    CFuzzInput input(data + 1, size - 1, sequential);
    QDataStream& ds = input.stream();
    CSerializer ar(&ds, false, true);
    ar.setMaxExpandedCount(1 << 22);

    CWavePool pool(flags & 4 ? 100 : 0);
    serPool(ar, pool, runLength);
    // The seeds are valid streams: with QUORILO_FUZZ_EXPECT_OK set, anything but a clean
    // load aborts (to check them).
    if (fuzzExpectsCleanLoad())
        fuzzCheck(ds.status() == QDataStream::Ok && ds.atEnd());
    if (ds.status() != QDataStream::Ok) {
        fuzzCheck(ds.status() == QDataStream::ReadCorruptData);
        fuzzCheck(pool.getSize() == 0);
        return 0;
    }
    for (int i = 0; i < pool.getSize(); ++i)
        fuzzCheck(pool[i] >= -1.0f && pool[i] < 1.0f);

    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        CSerializer w(&out, true, true);
        serPool(w, pool, runLength);
    }
    QDataStream in(again);
    CSerializer r(&in, false, true);
    CWavePool back(0);
    serPool(r, back, runLength);
    fuzzCheck(in.status() == QDataStream::Ok && in.atEnd());
    fuzzCheck(back.getSampleRate() == pool.getSampleRate());
    fuzzCheck(back.getSamples() == pool.getSamples());
    return 0;
}

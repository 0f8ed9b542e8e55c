// Fuzzes the archive's readers. The first byte picks the device (bit 0: sequential, size
// unknown) and the byte order (bit 1: big-endian); the rest is an archive stream of
// records, each an op byte followed by the stream form of that op's value. Every value that
// loads cleanly is stored again, loaded back and stored once more: both stored forms must
// be the same bytes (so NaNs and date-times compare exactly too).
#include "foundation/CSerializer.h"
#include "tests/fuzz/fuzzinput.h"

#include <QDateTime>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct CFuzzRecord
{
    int version = 1;
    QString name;
    std::vector<double> values;
    void ser(CSerializer& ar)
    {
        serInt32(ar, version);
        serString32(ar, name);
        serVectorDouble(ar, values);
    }
};

template<class T, class Fn>
QByteArray storedForm(const T& value, bool bigEndian, Fn ser)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    if (bigEndian)
        ds.setByteOrder(QDataStream::BigEndian);
    CSerializer ar(&ds, true, !bigEndian);
    T copy = value;
    ser(ar, copy);
    fuzzCheck(ds.status() == QDataStream::Ok);
    return bytes;
}

// Stores value, loads it back into a fresh object and stores that: the same bytes.
template<class T, class Fn>
void roundTrip(const T& value, bool bigEndian, Fn ser)
{
    const QByteArray bytes = storedForm(value, bigEndian, ser);
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, !bigEndian);
    T back{};
    ser(ar, back);
    fuzzCheck(ds.status() == QDataStream::Ok);
    fuzzCheck(ds.atEnd());
    fuzzCheck(storedForm(back, bigEndian, ser) == bytes);
}

// Loads one value with ser and, when that went well, round-trips it.
template<class T, class Fn>
void loadAndRoundTrip(CSerializer& ar, bool bigEndian, T value, Fn ser)
{
    ser(ar, value);
    if (ar.isOk())
        roundTrip(value, bigEndian, ser);
}

// Reads one op; returns false when the stream has failed or ended.
bool readOne(CSerializer& ar, bool bigEndian)
{
    quint8 op = 0;
    serBYTE(ar, &op);
    if (!ar.isOk())
        return false;

    switch (op % 16) {
    case 0: {
        struct CScalars
        {
            int i = 0;
            quint32 dw = 0;
            bool b = false;
            short s = 0;
            short s2 = 0;
            quint16 w = 0;
            int i8 = 0;
            short s8 = 0;
            bool b8 = false;
            quint8 by = 0;
            float f = 0;
            double d = 0;
        };
        loadAndRoundTrip(ar, bigEndian, CScalars{}, [](CSerializer& a, CScalars& v) {
            serInt32(a, v.i);
            serDWORD(a, v.dw);
            serBool32(a, v.b);
            serShort16(a, v.s);
            serSHORT(a, v.s2);
            serWORD(a, v.w);
            serInt8(a, v.i8);
            serShort8(a, v.s8);
            serBool8(a, v.b8);
            serBYTE(a, v.by);
            serFloat(a, v.f);
            serDouble(a, v.d);
        });
        break;
    }
    case 1:
        loadAndRoundTrip(ar, bigEndian, QString(),
                         [](CSerializer& a, QString& v) { serString32(a, v); });
        break;
    case 2:
        loadAndRoundTrip(ar, bigEndian, QDateTime(),
                         [](CSerializer& a, QDateTime& v) { serDateTime(a, v); });
        break;
    case 3:
        loadAndRoundTrip(ar, bigEndian, std::vector<int>(),
                         [](CSerializer& a, std::vector<int>& x) { serVectorInt32(a, x); });
        break;
    case 4:
        loadAndRoundTrip(ar, bigEndian, QVector<short>(3, 1),
                         [](CSerializer& a, QVector<short>& x) { serVectorShort16(a, x); });
        break;
    case 5:
        loadAndRoundTrip(ar, bigEndian, std::vector<float>(),
                         [](CSerializer& a, std::vector<float>& x) { serVectorFloat(a, x); });
        break;
    case 6:
        loadAndRoundTrip(ar, bigEndian, std::vector<double>(),
                         [](CSerializer& a, std::vector<double>& x) { serVectorDouble(a, x); });
        break;
    case 7:
        loadAndRoundTrip(ar, bigEndian, std::vector<QString>(),
                         [](CSerializer& a, std::vector<QString>& x) { serVectorString32(a, x); });
        break;
    case 8:
        loadAndRoundTrip(ar, bigEndian, std::vector<quint8>(),
                         [](CSerializer& a, std::vector<quint8>& x) { serVectorBYTE(a, x); });
        break;
    case 9: {
        using Int2 = std::vector<std::vector<int>>;
        using String3 = std::vector<std::vector<std::vector<QString>>>;
        loadAndRoundTrip(ar, bigEndian, Int2(),
                         [](CSerializer& a, Int2& x) { serVector2DInt32(a, x); });
        loadAndRoundTrip(ar, bigEndian, String3(),
                         [](CSerializer& a, String3& x) { serVector3DString32(a, x); });
        break;
    }
    case 10: {
        using Double2 = std::vector<std::vector<double>>;
        using Float3 = std::vector<std::vector<std::vector<float>>>;
        using Short2 = std::vector<std::vector<short>>;
        loadAndRoundTrip(ar, bigEndian, Double2(),
                         [](CSerializer& a, Double2& x) { serVector2DDouble(a, x); });
        loadAndRoundTrip(ar, bigEndian, Float3(),
                         [](CSerializer& a, Float3& x) { serVector3DFloat(a, x); });
        loadAndRoundTrip(ar, bigEndian, Short2(),
                         [](CSerializer& a, Short2& x) { serVector2DShort16(a, x); });
        break;
    }
    case 11:
        loadAndRoundTrip(ar, bigEndian, std::vector<CFuzzRecord>(2),
                         [](CSerializer& a, std::vector<CFuzzRecord>& x) { serObjVector(a, x); });
        break;
    case 12:
        loadAndRoundTrip(ar, bigEndian, std::vector<quint8>(),
                         [](CSerializer& a, std::vector<quint8>& x) { serVectorBoolBits(a, x); });
        break;
    case 13: {
        std::vector<short> v(5, 7);
        serVectorRunLength(ar, &v, 20, serSHORT);
        if (ar.isOk()) {
            for (int minRepeat : {2, 20})
                roundTrip(v, bigEndian, [minRepeat](CSerializer& a, std::vector<short>& x) {
                    serVectorRunLength(a, &x, minRepeat, serSHORT);
                });
        }
        break;
    }
    case 14:
        loadAndRoundTrip(
            ar, bigEndian, std::vector<short>(5, 7), [](CSerializer& a, std::vector<short>& x) {
                serVectorRunLength(a, &x, 20, [](CSerializer& b, short* y) { serShort8(b, y); });
            });
        break;
    default: {
        std::vector<quint8> flags(size_t(op >> 4) + 1);
        serBoolBits(ar, flags.data(), int(flags.size()));
        break;
    }
    }
    return ar.isOk();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > g_fuzzMaxInput)
        return 0;
    const quint8 flags = data[0];
    const bool sequential = flags & 1;
    const bool bigEndian = flags & 2;
    CFuzzInput input(data + 1, size - 1, sequential);
    QDataStream& ds = input.stream();
    if (bigEndian)
        ds.setByteOrder(QDataStream::BigEndian);
    CSerializer ar(&ds, false, !bigEndian);
    ar.setMaxExpandedCount(1 << 22);
    for (int k = 0; k < 64 && !ds.atEnd() && readOne(ar, bigEndian); ++k) {
    }
    // A failed load always shows as ReadCorruptData. The seeds are valid streams: with
    // QUORILO_FUZZ_EXPECT_OK set, anything but a clean load aborts (to check them).
    fuzzCheck(ds.status() == QDataStream::Ok || ds.status() == QDataStream::ReadCorruptData);
    if (fuzzExpectsCleanLoad())
        fuzzCheck(ds.status() == QDataStream::Ok && ds.atEnd());
    return 0;
}

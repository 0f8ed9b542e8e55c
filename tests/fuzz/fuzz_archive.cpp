// Fuzzes the archive's readers. The first byte picks the device (bit 0: sequential, size
// unknown) and the byte order (bit 1: big-endian); the rest is an archive stream of
// records, each an op byte followed by the stream form of that op's value. Values that
// load cleanly are stored again and must load back to the same value.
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
    bool operator==(const CFuzzRecord& o) const
    {
        return version == o.version && name == o.name && values.size() == o.values.size();
    }
};

// Stores value, loads it back into a fresh copy and compares.
template<class T, class Fn>
void roundTrip(const T& value, bool bigEndian, Fn ser)
{
    QByteArray bytes;
    {
        QDataStream ds(&bytes, QIODevice::WriteOnly);
        if (bigEndian)
            ds.setByteOrder(QDataStream::BigEndian);
        CSerializer ar(&ds, true, !bigEndian);
        T copy = value;
        ser(ar, copy);
        fuzzCheck(ds.status() == QDataStream::Ok);
    }
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, !bigEndian);
    T back{};
    ser(ar, back);
    fuzzCheck(ds.status() == QDataStream::Ok);
    fuzzCheck(back == value);
    fuzzCheck(ds.atEnd());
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
        int i = 0;
        quint32 dw = 0;
        bool b = false;
        short s = 0;
        quint16 w = 0;
        quint8 by = 0;
        serInt32(ar, i);
        serDWORD(ar, dw);
        serBool32(ar, b);
        serShort16(ar, s);
        serSHORT(ar, s);
        serWORD(ar, w);
        serInt8(ar, i);
        serShort8(ar, s);
        serBool8(ar, b);
        serBYTE(ar, by);
        float f = 0;
        double d = 0;
        serFloat(ar, f);
        serDouble(ar, d);
        break;
    }
    case 1: {
        QString s;
        serString32(ar, s);
        if (ar.isOk())
            roundTrip(s, bigEndian, [](CSerializer& a, QString& v) { serString32(a, v); });
        break;
    }
    case 2: {
        QDateTime dt;
        serDateTime(ar, dt);
        break;
    }
    case 3: {
        std::vector<int> v;
        serVectorInt32(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, std::vector<int>& x) { serVectorInt32(a, x); });
        break;
    }
    case 4: {
        QVector<short> v(3, 1);
        serVectorShort16(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, QVector<short>& x) { serVectorShort16(a, x); });
        break;
    }
    case 5: {
        std::vector<float> v;
        serVectorFloat(ar, v);
        break;
    }
    case 6: {
        std::vector<double> v;
        serVectorDouble(ar, v);
        break;
    }
    case 7: {
        std::vector<QString> v;
        serVectorString32(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, std::vector<QString>& x) { serVectorString32(a, x); });
        break;
    }
    case 8: {
        std::vector<quint8> v;
        serVectorBYTE(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, std::vector<quint8>& x) { serVectorBYTE(a, x); });
        break;
    }
    case 9: {
        std::vector<std::vector<int>> v2;
        std::vector<std::vector<std::vector<QString>>> s3;
        serVector2DInt32(ar, v2);
        serVector3DString32(ar, s3);
        if (ar.isOk()) {
            roundTrip(v2, bigEndian, [](CSerializer& a, std::vector<std::vector<int>>& x) {
                serVector2DInt32(a, x);
            });
            roundTrip(s3, bigEndian,
                      [](CSerializer& a, std::vector<std::vector<std::vector<QString>>>& x) {
                          serVector3DString32(a, x);
                      });
        }
        break;
    }
    case 10: {
        std::vector<std::vector<double>> d2;
        std::vector<std::vector<std::vector<float>>> f3;
        std::vector<std::vector<short>> s2;
        serVector2DDouble(ar, d2);
        serVector3DFloat(ar, f3);
        serVector2DShort16(ar, s2);
        break;
    }
    case 11: {
        std::vector<CFuzzRecord> v(2);
        serObjVector(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, std::vector<CFuzzRecord>& x) { serObjVector(a, x); });
        break;
    }
    case 12: {
        std::vector<quint8> v;
        serVectorBoolBits(ar, v);
        if (ar.isOk())
            roundTrip(v, bigEndian,
                      [](CSerializer& a, std::vector<quint8>& x) { serVectorBoolBits(a, x); });
        break;
    }
    case 13:
    case 14: {
        std::vector<short> v(5, 7);
        if (op % 16 == 13)
            serVectorRunLength(ar, &v, 20, serSHORT);
        else
            serVectorRunLength(ar, &v, 20, [](CSerializer& a, short* x) { serShort8(a, x); });
        if (ar.isOk() && op % 16 == 13) {
            for (int minRepeat : {2, 20})
                roundTrip(v, bigEndian, [minRepeat](CSerializer& a, std::vector<short>& x) {
                    serVectorRunLength(a, &x, minRepeat, serSHORT);
                });
        }
        break;
    }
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

#pragma once

// The binary archive through which every stored format is written and read.
//
// A CSerializer wraps a QDataStream (not owned) and a direction. Each stored type has one
// ser function that calls the primitives below for its fields in a fixed order; the
// archive's storing flag decides whether they write or read, so both directions cannot
// drift apart:
//
//     QDataStream ds(&file);
//     CSerializer ar(&ds, false, true);      // loading, little-endian
//     serInt32(ar, &m_version);
//     serVectorDouble(ar, &m_values);
//     if (!ar.isOk()) ... report the file as damaged
//
// Every value function takes the archive and the value either by pointer or by reference
// (both forms exist for every function). Counts are int32, multi-byte values follow the
// stream's byte order (every user binds little-endian). The stream version is never
// touched, except that date-times are always written and read in the Qt 5.15 form.
//
// Damaged input. Loading never trusts a stored count: a negative count, a count larger
// than the bytes left in the stream could hold, run-length blocks that do not add up to
// their element count, or a stream that ends early set the stream status to
// QDataStream::ReadCorruptData (see setCorrupt) and leave the container being read empty.
// Once the stream status is not Ok, every further load yields 0, empty containers and
// null strings without reading. Callers that load files check isOk() (or
// QDataStream::status) afterwards and report the file as damaged. Containers are grown
// in bounded steps while they are read, so a hostile count cannot allocate memory that
// the stream's data does not back. Files written by the archive always load unchanged.

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>
#include <vector>

class CSerializer
{
public:
    // Elements one run-length vector may expand to when loading (about 3.4 hours at
    // 22050 Hz). A repeated run takes 7 bytes whatever its length, so the stream's size
    // cannot bound the decoded size; this plausibility limit does.
    static constexpr qint64 s_defaultMaxExpandedCount = qint64(1) << 28;

    CSerializer() = default;
    CSerializer(QDataStream* stream, bool storing, bool littleEndian);

    // Binds the stream and the mode; littleEndian switches the stream's byte order to
    // QDataStream::LittleEndian (otherwise the byte order is left as it is).
    void init(QDataStream* stream, bool storing, bool littleEndian);

    QDataStream* getStream() const { return m_pStream; }
    bool isStoring() const { return m_storing; }
    bool isLoading() const { return !m_storing; }

    // --- Status and damage checks -----------------------------------------------------

    // The stream's status is QDataStream::Ok.
    bool isOk() const;
    // Marks the stream as holding damaged data: its status becomes ReadCorruptData
    // (also when it was ReadPastEnd before).
    void setCorrupt();
    // Bytes left to read: -1 when the device is sequential and the size is unknown.
    qint64 getBytesLeft() const;
    // Checks a count just read for `count` elements of at least minElementBytes bytes
    // each: false (and setCorrupt) when the stream has failed, the count is negative or
    // the known rest of the stream cannot hold that many elements.
    bool checkLoadCount(qint64 count, qint64 minElementBytes);

    // Largest element count of a run-length vector that loading accepts.
    qint64 getMaxExpandedCount() const { return m_maxExpandedCount; }
    void setMaxExpandedCount(qint64 count) { m_maxExpandedCount = count; }

private:
    QDataStream* m_pStream = nullptr;
    bool m_storing = false;
    qint64 m_maxExpandedCount = s_defaultMaxExpandedCount;
};

// --- Primitives ----------------------------------------------------------------------
// Storing writes the value, loading reads into it.

void serInt32(CSerializer& ar, int* value);     // 4 bytes, signed
void serDWORD(CSerializer& ar, quint32* value); // 4 bytes, unsigned
void serBool32(CSerializer& ar, bool* value);   // 4 bytes 0/1; any non-zero reads as true
void serShort16(CSerializer& ar, short* value); // 2 bytes, signed
void serSHORT(CSerializer& ar, short* value);   // the same as serShort16
void serWORD(CSerializer& ar, quint16* value);  // 2 bytes, unsigned
void serInt8(CSerializer& ar, int* value);      // low 8 bits; sign-extended on load
void serShort8(CSerializer& ar, short* value);  // low 8 bits; sign-extended on load
void serBool8(CSerializer& ar, bool* value);    // 1 byte 0/1; any non-zero reads as true
void serBYTE(CSerializer& ar, quint8* value);   // 1 byte
void serFloat(CSerializer& ar, float* value);   // 4-byte IEEE, whatever the precision
void serDouble(CSerializer& ar, double* value); // 8-byte IEEE, whatever the precision
// QString stream form: quint32 length in bytes, then UTF-16 code units; a null string
// is 0xFFFFFFFF, an empty one 0. Null stays null on load.
void serString32(CSerializer& ar, QString* value);
// The same; loading a string of more than maxLength code units marks the stream corrupt
// before anything of it is read (for texts whose length has a natural bound, such as a
// file name).
void serString32(CSerializer& ar, QString* value, int maxLength);
// QDateTime in the Qt 5.15 stream form (date, time, time spec, offset or zone).
void serDateTime(CSerializer& ar, QDateTime* value);
// Writes length raw bytes without a length (a negative length means strlen(text)), in
// either mode; used only while storing.
void serChars(CSerializer& ar, const char* text, int length);

inline void serInt32(CSerializer& ar, int& value)
{
    serInt32(ar, &value);
}
inline void serDWORD(CSerializer& ar, quint32& value)
{
    serDWORD(ar, &value);
}
inline void serBool32(CSerializer& ar, bool& value)
{
    serBool32(ar, &value);
}
inline void serShort16(CSerializer& ar, short& value)
{
    serShort16(ar, &value);
}
inline void serSHORT(CSerializer& ar, short& value)
{
    serSHORT(ar, &value);
}
inline void serWORD(CSerializer& ar, quint16& value)
{
    serWORD(ar, &value);
}
inline void serInt8(CSerializer& ar, int& value)
{
    serInt8(ar, &value);
}
inline void serShort8(CSerializer& ar, short& value)
{
    serShort8(ar, &value);
}
inline void serBool8(CSerializer& ar, bool& value)
{
    serBool8(ar, &value);
}
inline void serBYTE(CSerializer& ar, quint8& value)
{
    serBYTE(ar, &value);
}
inline void serFloat(CSerializer& ar, float& value)
{
    serFloat(ar, &value);
}
inline void serDouble(CSerializer& ar, double& value)
{
    serDouble(ar, &value);
}
inline void serString32(CSerializer& ar, QString& value)
{
    serString32(ar, &value);
}
inline void serDateTime(CSerializer& ar, QDateTime& value)
{
    serDateTime(ar, &value);
}

// Bulk form of serShort16 for count values (one read or write on the stream).
void serShort16Array(CSerializer& ar, short* values, int count);

// --- Write-only helpers ---------------------------------------------------------------
// They take the value itself; on a loading archive they end in fatalError
// ("serInt32O - Storing mode not active" and so on).

void serInt32O(CSerializer& ar, int value);
void serShort16O(CSerializer& ar, int value); // low 16 bits
void serSHORTO(CSerializer& ar, int value);   // low 16 bits
void serBool8O(CSerializer& ar, bool value);
void serBYTEO(CSerializer& ar, int value); // low 8 bits
void serString32O(CSerializer& ar, const QString& value);

// --- Bit-packed flags -------------------------------------------------------------------
// (count + 7) / 8 bytes, no count of their own; flag 8j + k is bit k of byte j. Writing
// sets a bit for every non-zero flag; reading gives each flag 0 or 1. Flags are any
// byte-sized type (quint8, char, bool, ...).

template<class T>
void serBoolBits(CSerializer& ar, T* flags, int count);

// --- Run-length coding of short vectors -----------------------------------------------

// One block of a run-length split: first..last (inclusive), count = last - first + 1;
// a repeated block holds count copies of value, a literal block (value 0) count values.
struct CRunLengthBlock
{
    int first = 0;
    int last = -1;
    int count = 0;
    bool repeated = false;
    short value = 0;
};

// Element serialiser of a run-length vector, such as serSHORT.
using SerShortFunc = void (*)(CSerializer&, short*);

// Splits v into repeated blocks (at least minRepeat equal values) and literal blocks
// between them. minRepeat below 2 ends in fatalError.
void encodeRunLength(const std::vector<short>& v, int minRepeat,
                     std::vector<CRunLengthBlock>& blocks);

// int32 element count, int32 block count, then per block int32 count, bool8 repeated,
// and one value (repeated) or count values (literal) through serElement. Loading fails
// (ReadCorruptData, empty vector) when a count is negative, the blocks do not add up to
// the element count exactly, a literal block is longer than the rest of the stream, or
// the element count exceeds getMaxExpandedCount().
void serVectorRunLength(CSerializer& ar, std::vector<short>* v, int minRepeat,
                        SerShortFunc serElement);
inline void serVectorRunLength(CSerializer& ar, std::vector<short>& v, int minRepeat,
                               SerShortFunc serElement)
{
    serVectorRunLength(ar, &v, minRepeat, serElement);
}

// Receives the blocks of a run-length stream while it is loaded, in order.
class CRunLengthSink
{
public:
    // n copies of value.
    virtual void addRepeated(int n, short value) = 0;
    // n values; the pointer is valid during the call only (long literal blocks arrive in
    // several parts).
    virtual void addLiteral(const short* values, int n) = 0;

protected:
    ~CRunLengthSink() = default;
};

// The loading side of serVectorRunLength, without a vector of its own: reads and checks
// the element count and the blocks and hands the values to sink. Returns the element
// count, or -1 after marking the stream corrupt (the sink may have received a part).
int loadRunLength(CSerializer& ar, SerShortFunc serElement, CRunLengthSink& sink);

// --- Containers -------------------------------------------------------------------------
// int32 count, then every element. On load the container is resized to the count
// (surplus elements dropped, new ones value-initialised) and every element is read in
// place. Containers are std::vector or QVector of the named element type.

namespace serdetail {

// Elements allocated ahead of the data actually read from a stream of unknown size.
constexpr int kGrowStep = 4096;

template<class Vec>
using ValueOf = std::remove_cv_t<typename Vec::value_type>;

// Writes or reads count and elements; serElem(ar, element&) handles one element.
template<class Vec, class Fn>
void serContainer(CSerializer& ar, Vec& v, qint64 minElementBytes, Fn serElem)
{
    if (ar.isStoring()) {
        const qint64 size = qint64(v.size());
        if (size > INT_MAX) {
            ar.getStream()->setStatus(QDataStream::WriteFailed);
            return;
        }
        int count = int(size);
        serInt32(ar, &count);
        for (auto& element : v)
            serElem(ar, element);
        return;
    }

    int count = 0;
    serInt32(ar, &count);
    if (!ar.checkLoadCount(count, minElementBytes)) {
        v.clear();
        return;
    }
    if (count <= int(v.size()))
        v.resize(count);
    // Grow step by step, never more than the elements already read ahead of the data.
    for (int i = 0; i < count; ++i) {
        if (i == int(v.size())) {
            const qint64 ahead = std::max<qint64>(kGrowStep, qint64(v.size()));
            v.resize(int(std::min<qint64>(count, qint64(v.size()) + ahead)));
        }
        serElem(ar, v[i]);
        if (!ar.isOk())
            break;
    }
    if (!ar.isOk()) {
        ar.setCorrupt();
        v.clear();
    }
}

// Calls a record's own ser (or serialize) function, taking the archive by reference or
// by pointer.
template<class T, class = void>
struct HasSerRef : std::false_type
{};
template<class T>
struct HasSerRef<T, std::void_t<decltype(std::declval<T&>().ser(std::declval<CSerializer&>()))>>
    : std::true_type
{};
template<class T, class = void>
struct HasSerPtr : std::false_type
{};
template<class T>
struct HasSerPtr<T, std::void_t<decltype(std::declval<T&>().ser(std::declval<CSerializer*>()))>>
    : std::true_type
{};
template<class T, class = void>
struct HasSerializeRef : std::false_type
{};
template<class T>
struct HasSerializeRef<
    T, std::void_t<decltype(std::declval<T&>().serialize(std::declval<CSerializer&>()))>>
    : std::true_type
{};
template<class T, class = void>
struct HasSerializePtr : std::false_type
{};
template<class T>
struct HasSerializePtr<
    T, std::void_t<decltype(std::declval<T&>().serialize(std::declval<CSerializer*>()))>>
    : std::true_type
{};

} // namespace serdetail

// Runs obj's own ser function (named ser or serialize, archive by reference or pointer).
template<class T>
void serObject(CSerializer& ar, T& obj)
{
    if constexpr (serdetail::HasSerRef<T>::value)
        obj.ser(ar);
    else if constexpr (serdetail::HasSerPtr<T>::value)
        obj.ser(&ar);
    else if constexpr (serdetail::HasSerializeRef<T>::value)
        obj.serialize(ar);
    else if constexpr (serdetail::HasSerializePtr<T>::value)
        obj.serialize(&ar);
    else
        static_assert(sizeof(T) == 0, "serObject: the type has no ser/serialize(CSerializer&)");
}

#define QRL_SER_VECTOR(NAME, ELEM, ELEMFN, MINBYTES)                                               \
    template<class Vec>                                                                            \
    void NAME(CSerializer& ar, Vec& v)                                                             \
    {                                                                                              \
        static_assert(std::is_same<serdetail::ValueOf<Vec>, ELEM>::value,                          \
                      #NAME ": wrong element type");                                               \
        serdetail::serContainer(ar, v, MINBYTES, [](CSerializer& a, ELEM& e) { ELEMFN(a, &e); });  \
    }                                                                                              \
    template<class Vec>                                                                            \
    void NAME(CSerializer& ar, Vec* v)                                                             \
    {                                                                                              \
        NAME(ar, *v);                                                                              \
    }

QRL_SER_VECTOR(serVectorInt32, int, serInt32, 4)
QRL_SER_VECTOR(serVectorShort16, short, serShort16, 2)
QRL_SER_VECTOR(serVectorFloat, float, serFloat, 4)
QRL_SER_VECTOR(serVectorDouble, double, serDouble, 8)
QRL_SER_VECTOR(serVectorString32, QString, serString32, 4)

// Bytes: any byte-sized element type (quint8, char, qint8).
template<class Vec>
void serVectorBYTE(CSerializer& ar, Vec& v)
{
    using T = serdetail::ValueOf<Vec>;
    static_assert(sizeof(T) == 1 && std::is_integral<T>::value, "serVectorBYTE: bytes only");
    serdetail::serContainer(ar, v, 1, [](CSerializer& a, T& e) {
        quint8 b = quint8(e);
        serBYTE(a, &b);
        e = T(b);
    });
}
template<class Vec>
void serVectorBYTE(CSerializer& ar, Vec* v)
{
    serVectorBYTE(ar, *v);
}

// Two- and three-level vectors: a count, then every row through the level below.
#define QRL_SER_VECTOR_NESTED(NAME, INNER)                                                         \
    template<class Vec>                                                                            \
    void NAME(CSerializer& ar, Vec& v)                                                             \
    {                                                                                              \
        using Row = serdetail::ValueOf<Vec>;                                                       \
        serdetail::serContainer(ar, v, 4, [](CSerializer& a, Row& row) { INNER(a, row); });        \
    }                                                                                              \
    template<class Vec>                                                                            \
    void NAME(CSerializer& ar, Vec* v)                                                             \
    {                                                                                              \
        NAME(ar, *v);                                                                              \
    }

QRL_SER_VECTOR_NESTED(serVector2DInt32, serVectorInt32)
QRL_SER_VECTOR_NESTED(serVector2DShort16, serVectorShort16)
QRL_SER_VECTOR_NESTED(serVector2DFloat, serVectorFloat)
QRL_SER_VECTOR_NESTED(serVector2DDouble, serVectorDouble)
QRL_SER_VECTOR_NESTED(serVector2DString32, serVectorString32)
QRL_SER_VECTOR_NESTED(serVector3DInt32, serVector2DInt32)
QRL_SER_VECTOR_NESTED(serVector3DShort16, serVector2DShort16)
QRL_SER_VECTOR_NESTED(serVector3DFloat, serVector2DFloat)
QRL_SER_VECTOR_NESTED(serVector3DDouble, serVector2DDouble)
QRL_SER_VECTOR_NESTED(serVector3DString32, serVector2DString32)

#undef QRL_SER_VECTOR
#undef QRL_SER_VECTOR_NESTED

// Vector of records: new elements are default-constructed on load, then every element
// goes through its own ser function (see serObject).
template<class Vec>
void serObjVector(CSerializer& ar, Vec& v)
{
    using T = serdetail::ValueOf<Vec>;
    serdetail::serContainer(ar, v, 1, [](CSerializer& a, T& e) { serObject(a, e); });
}
template<class Vec>
void serObjVector(CSerializer& ar, Vec* v)
{
    serObjVector(ar, *v);
}

// int32 count, then serBoolBits over all flags (any byte-sized element type).
template<class Vec>
void serVectorBoolBits(CSerializer& ar, Vec& v)
{
    int count = int(v.size());
    serInt32(ar, &count);
    if (!ar.isStoring()) {
        if (count < 0) {
            ar.setCorrupt();
            v.clear();
            return;
        }
        if (!ar.checkLoadCount((qint64(count) + 7) / 8, 1)) {
            v.clear();
            return;
        }
        // Grow in steps of whole bytes, so a stream of unknown size that ends early has
        // not made the vector grow far beyond its data.
        v.clear();
        constexpr int step = 8 * serdetail::kGrowStep;
        for (int done = 0; done < count && ar.isOk();) {
            const int n = std::min(step, count - done);
            v.resize(done + n);
            serBoolBits(ar, v.data() + done, n);
            done += n;
        }
        if (!ar.isOk()) {
            ar.setCorrupt();
            v.clear();
        }
        return;
    }
    serBoolBits(ar, v.data(), count);
}
template<class Vec>
void serVectorBoolBits(CSerializer& ar, Vec* v)
{
    serVectorBoolBits(ar, *v);
}

template<class T>
void serBoolBits(CSerializer& ar, T* flags, int count)
{
    static_assert(sizeof(T) == 1, "serBoolBits: byte-sized flags only");
    if (count <= 0)
        return;
    const int bytes = int((qint64(count) + 7) / 8);
    for (int j = 0; j < bytes; ++j) {
        const int n = std::min(8, count - 8 * j);
        if (ar.isStoring()) {
            int b = 0;
            for (int k = 0; k < n; ++k)
                if (flags[8 * j + k])
                    b |= 1 << k;
            serBYTEO(ar, b);
        } else {
            quint8 b = 0;
            serBYTE(ar, &b);
            for (int k = 0; k < n; ++k)
                flags[8 * j + k] = T((b >> k) & 1);
        }
    }
}

// --- Settings values --------------------------------------------------------------------

// Stores obj (through its ser function, little-endian) as a QByteArray under key.
template<class T>
void saveToSettings(QSettings& settings, const QString& key, const T& obj)
{
    QByteArray bytes;
    {
        QDataStream ds(&bytes, QIODevice::WriteOnly);
        CSerializer ar(&ds, true, true);
        serObject(ar, const_cast<T&>(obj));
    }
    settings.setValue(key, QVariant(bytes));
}

// Reads obj back from the QByteArray under key. A missing key leaves obj unchanged and
// gives false; a damaged value gives false (the stream's status was not Ok).
template<class T>
bool loadFromSettings(QSettings& settings, const QString& key, T& obj)
{
    const QVariant value = settings.value(key, QVariant());
    if (!value.isValid())
        return false;
    const QByteArray bytes = value.toByteArray();
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, true);
    serObject(ar, obj);
    return ar.isOk();
}

// The same on the application's default QSettings.
template<class T>
void saveToSettings(const QString& key, const T& obj)
{
    QSettings settings;
    saveToSettings(settings, key, obj);
}
template<class T>
bool loadFromSettings(const QString& key, T& obj)
{
    QSettings settings;
    return loadFromSettings(settings, key, obj);
}

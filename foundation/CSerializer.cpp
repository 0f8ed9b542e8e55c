#include "foundation/CSerializer.h"

#include "foundation/fatalerror.h"

#include <QIODevice>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Date-times are always stored in this stream version's form, whatever the stream's
// version is, so stored dates survive a change of the Qt library.
constexpr int kDateTimeStreamVersion = QDataStream::Qt_5_15;

// Reads a primitive unless the stream has already failed; a short read marks the stream
// as damaged. Returns false when nothing valid was read.
template<class T>
bool readValue(CSerializer& ar, T& v)
{
    v = T(0);
    QDataStream* ds = ar.getStream();
    if (ds->status() != QDataStream::Ok)
        return false;
    *ds >> v;
    if (ds->status() != QDataStream::Ok) {
        v = T(0);
        ar.setCorrupt();
        return false;
    }
    return true;
}

bool streamIsLittleEndian(const QDataStream* ds)
{
    return ds->byteOrder() == QDataStream::LittleEndian;
}

void notStoring(const char* name)
{
    fatalError(QString::fromLatin1(name) + QStringLiteral(" - Storing mode not active"));
}

// A name as the time-zone database spells its zones and aliases (Europe/Berlin, Etc/UTC,
// Etc/GMT+5, EST5EDT): '/'-separated parts of letters, digits, '_', '+' and '-', each
// starting with a letter. Without dots it cannot lead out of the database folder.
bool isPlainZoneName(const QByteArray& id)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QByteArray& part : id.split('/')) {
        if (part.isEmpty() || !isLetter(part[0]))
            return false;
        for (const char c : part) {
            if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '+' && c != '-')
                return false;
        }
    }
    return true;
}

// The system zone of a stored id, or an invalid zone. Qt opens any id as a file path
// below the database (and parses what is not a file as a rule), so a damaged id reaches
// it only when it is a listed zone or a plain zone name.
QTimeZone systemZoneOf(const QByteArray& id)
{
    if (QTimeZone::isTimeZoneIdAvailable(id) || isPlainZoneName(id))
        return QTimeZone(id);
    return QTimeZone();
}

} // namespace

// --- CSerializer ------------------------------------------------------------------------

CSerializer::CSerializer(QDataStream* stream, bool storing, bool littleEndian)
{
    init(stream, storing, littleEndian);
}

void CSerializer::init(QDataStream* stream, bool storing, bool littleEndian)
{
    m_pStream = stream;
    m_storing = storing;
    if (littleEndian && m_pStream)
        m_pStream->setByteOrder(QDataStream::LittleEndian);
}

bool CSerializer::isOk() const
{
    return m_pStream && m_pStream->status() == QDataStream::Ok;
}

void CSerializer::setCorrupt()
{
    if (!m_pStream || m_pStream->status() == QDataStream::ReadCorruptData)
        return;
    // QDataStream ignores a new status until the old one is reset.
    m_pStream->resetStatus();
    m_pStream->setStatus(QDataStream::ReadCorruptData);
}

qint64 CSerializer::getBytesLeft() const
{
    QIODevice* dev = m_pStream ? m_pStream->device() : nullptr;
    if (!dev)
        return 0;
    if (dev->isSequential())
        return -1;
    return std::max<qint64>(0, dev->bytesAvailable());
}

bool CSerializer::checkLoadCount(qint64 count, qint64 minElementBytes)
{
    if (!isOk())
        return false;
    if (count < 0) {
        setCorrupt();
        return false;
    }
    const qint64 left = getBytesLeft();
    if (left >= 0 && minElementBytes > 0 && count > left / minElementBytes) {
        setCorrupt();
        return false;
    }
    return true;
}

// --- Primitives -----------------------------------------------------------------------------

void serInt32(CSerializer& ar, int* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << qint32(*value);
    } else {
        qint32 v;
        readValue(ar, v);
        *value = v;
    }
}

void serDWORD(CSerializer& ar, quint32* value)
{
    if (ar.isStoring())
        *ar.getStream() << *value;
    else
        readValue(ar, *value);
}

void serBool32(CSerializer& ar, bool* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << qint32(*value ? 1 : 0);
    } else {
        qint32 v;
        readValue(ar, v);
        *value = v != 0;
    }
}

void serShort16(CSerializer& ar, short* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << qint16(*value);
    } else {
        qint16 v;
        readValue(ar, v);
        *value = v;
    }
}

void serSHORT(CSerializer& ar, short* value)
{
    serShort16(ar, value);
}

void serWORD(CSerializer& ar, quint16* value)
{
    if (ar.isStoring())
        *ar.getStream() << *value;
    else
        readValue(ar, *value);
}

void serInt8(CSerializer& ar, int* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << quint8(*value & 0xFF);
    } else {
        qint8 v;
        readValue(ar, v);
        *value = v;
    }
}

void serShort8(CSerializer& ar, short* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << quint8(*value & 0xFF);
    } else {
        qint8 v;
        readValue(ar, v);
        *value = v;
    }
}

void serBool8(CSerializer& ar, bool* value)
{
    if (ar.isStoring()) {
        *ar.getStream() << quint8(*value ? 1 : 0);
    } else {
        quint8 v;
        readValue(ar, v);
        *value = v != 0;
    }
}

void serBYTE(CSerializer& ar, quint8* value)
{
    if (ar.isStoring())
        *ar.getStream() << *value;
    else
        readValue(ar, *value);
}

void serFloat(CSerializer& ar, float* value)
{
    QDataStream* ds = ar.getStream();
    const QDataStream::FloatingPointPrecision old = ds->floatingPointPrecision();
    ds->setFloatingPointPrecision(QDataStream::SinglePrecision);
    if (ar.isStoring())
        *ds << *value;
    else
        readValue(ar, *value);
    ds->setFloatingPointPrecision(old);
}

void serDouble(CSerializer& ar, double* value)
{
    QDataStream* ds = ar.getStream();
    const QDataStream::FloatingPointPrecision old = ds->floatingPointPrecision();
    ds->setFloatingPointPrecision(QDataStream::DoublePrecision);
    if (ar.isStoring())
        *ds << *value;
    else
        readValue(ar, *value);
    ds->setFloatingPointPrecision(old);
}

void serString32(CSerializer& ar, QString* value)
{
    serString32(ar, value, INT_MAX);
}

void serString32(CSerializer& ar, QString* value, int maxLength)
{
    QDataStream* ds = ar.getStream();
    if (ar.isStoring()) {
        *ds << *value;
        return;
    }

    // Read by hand so that a damaged length is caught before anything is allocated.
    *value = QString();
    quint32 bytes = 0;
    if (!readValue(ar, bytes) || bytes == 0xFFFFFFFFu)
        return;
    if (bytes == 0) {
        *value = QString(QLatin1String(""));
        return;
    }
    if ((bytes & 1u) || bytes / 2 > quint32(std::max(maxLength, 0))
        || !ar.checkLoadCount(qint64(bytes), 1)) {
        ar.setCorrupt();
        return;
    }
    // Grow in bounded steps: a sequential device may end long before the length.
    const int len = int(bytes / 2);
    constexpr int step = 1 << 20;
    QString s;
    for (int done = 0; done < len;) {
        const int n = std::min(step, len - done);
        s.resize(done + n);
        char* dst = reinterpret_cast<char*>(s.data() + done);
        if (ds->readRawData(dst, n * 2) != n * 2) {
            ar.setCorrupt();
            return;
        }
        done += n;
    }
    const bool swap =
        (ds->byteOrder() == QDataStream::BigEndian) != (QSysInfo::ByteOrder == QSysInfo::BigEndian);
    if (swap) {
        ushort* u = reinterpret_cast<ushort*>(s.data());
        for (int i = 0; i < len; ++i)
            u[i] = qbswap(u[i]);
    }
    *value = s;
}

void serDateTime(CSerializer& ar, QDateTime* value)
{
    QDataStream* ds = ar.getStream();
    if (ar.isStoring()) {
        const int oldVersion = ds->version();
        ds->setVersion(kDateTimeStreamVersion);
        // Qt cannot write a zone-bound date-time whose zone is invalid (it crashes);
        // such a value carries no instant, so it is stored as the null date-time.
        if (value->timeSpec() == Qt::TimeZone && !value->timeZone().isValid())
            *ds << QDateTime();
        else
            *ds << *value;
        ds->setVersion(oldVersion);
        return;
    }

    // The Qt 5.15 form, read field by field so that damaged values never reach the
    // time-zone database: qint64 Julian day, quint32 msecs of the day (0xFFFFFFFF for a
    // null time), qint8 Qt::TimeSpec, then an offset or a zone for those specs.
    *value = QDateTime();
    qint64 jd = 0;
    quint32 msecs = 0;
    qint8 spec = 0;
    if (!readValue(ar, jd) || !readValue(ar, msecs) || !readValue(ar, spec))
        return;
    const QDate date = QDate::fromJulianDay(jd);
    const QTime time = msecs == 0xFFFFFFFFu || msecs >= 86400000u
                           ? QTime()
                           : QTime::fromMSecsSinceStartOfDay(int(msecs));
    switch (spec) {
    case Qt::LocalTime:
        *value = QDateTime(date, time, Qt::LocalTime);
        break;
    case Qt::UTC:
        *value = QDateTime(date, time, Qt::UTC);
        break;
    case Qt::OffsetFromUTC: {
        qint32 offset = 0;
        if (!readValue(ar, offset))
            return;
        if (offset < -14 * 3600 - 59 * 60 || offset > 14 * 3600 + 59 * 60) {
            ar.setCorrupt();
            return;
        }
        *value = QDateTime(date, time, Qt::OffsetFromUTC, offset);
        break;
    }
    case Qt::TimeZone: {
        QString id;
        serString32(ar, &id);
        if (!ar.isOk())
            return;
        QTimeZone zone;
        if (id == QLatin1String("OffsetFromUtc")) {
            // A custom zone: id, offset, name, abbreviation, country, comment.
            int country = 0;
            QString name, abbreviation, comment;
            qint32 offset = 0;
            serString32(ar, &id);
            serInt32(ar, &offset);
            serString32(ar, &name);
            serString32(ar, &abbreviation);
            serInt32(ar, &country);
            serString32(ar, &comment);
            if (!ar.isOk())
                return;
            const QByteArray zoneId = id.toUtf8();
            zone = systemZoneOf(zoneId);
            if (!zone.isValid() && isPlainZoneName(zoneId) && offset >= -14 * 3600
                && offset <= 14 * 3600 && country >= 0 && country <= QLocale::LastCountry)
                zone = QTimeZone(zoneId, offset, name, abbreviation, QLocale::Country(country),
                                 comment);
        } else {
            zone = systemZoneOf(id.toUtf8());
        }
        // A zone this system does not know cannot be stored again: damaged data.
        if (!zone.isValid()) {
            ar.setCorrupt();
            return;
        }
        *value = QDateTime(date, time, zone);
        break;
    }
    default:
        ar.setCorrupt();
        break;
    }
}

void serChars(CSerializer& ar, const char* text, int length)
{
    if (length < 0)
        length = int(std::strlen(text));
    if (length > 0)
        ar.getStream()->writeRawData(text, length);
}

void serShort16Array(CSerializer& ar, short* values, int count)
{
    if (count <= 0)
        return;
    QDataStream* ds = ar.getStream();
    const bool swap = streamIsLittleEndian(ds) != (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    if (ar.isStoring()) {
        if (!swap) {
            ds->writeRawData(reinterpret_cast<const char*>(values), count * 2);
            return;
        }
        constexpr int chunk = 4096;
        qint16 buffer[chunk];
        for (int done = 0; done < count;) {
            const int n = std::min(chunk, count - done);
            for (int i = 0; i < n; ++i)
                buffer[i] = qbswap(qint16(values[done + i]));
            ds->writeRawData(reinterpret_cast<const char*>(buffer), n * 2);
            done += n;
        }
        return;
    }

    if (!ar.isOk()) {
        std::memset(values, 0, size_t(count) * 2);
        return;
    }
    if (ds->readRawData(reinterpret_cast<char*>(values), count * 2) != count * 2) {
        std::memset(values, 0, size_t(count) * 2);
        ar.setCorrupt();
        return;
    }
    if (swap) {
        for (int i = 0; i < count; ++i)
            values[i] = qbswap(qint16(values[i]));
    }
}

// --- Write-only helpers --------------------------------------------------------------------

void serInt32O(CSerializer& ar, int value)
{
    if (!ar.isStoring())
        notStoring("serInt32O");
    *ar.getStream() << qint32(value);
}

void serShort16O(CSerializer& ar, int value)
{
    if (!ar.isStoring())
        notStoring("serShort16O");
    *ar.getStream() << qint16(quint16(value & 0xFFFF));
}

void serSHORTO(CSerializer& ar, int value)
{
    if (!ar.isStoring())
        notStoring("serSHORTO");
    *ar.getStream() << qint16(quint16(value & 0xFFFF));
}

void serBool8O(CSerializer& ar, bool value)
{
    if (!ar.isStoring())
        notStoring("serBool8O");
    *ar.getStream() << quint8(value ? 1 : 0);
}

void serBYTEO(CSerializer& ar, int value)
{
    if (!ar.isStoring())
        notStoring("serBYTEO");
    *ar.getStream() << quint8(value & 0xFF);
}

void serString32O(CSerializer& ar, const QString& value)
{
    if (!ar.isStoring())
        notStoring("serString32O");
    *ar.getStream() << value;
}

// --- Run-length coding ------------------------------------------------------------------

void encodeRunLength(const std::vector<short>& v, int minRepeat,
                     std::vector<CRunLengthBlock>& blocks)
{
    if (minRepeat < 2)
        fatalError(QStringLiteral("encodeRunLength - Invalid min-repeat-value"));
    blocks.clear();
    const int n = int(v.size());
    if (n == 0)
        return;

    auto append = [&blocks](int first, int last, bool repeated, short value) {
        CRunLengthBlock b;
        b.first = first;
        b.last = last;
        b.count = last - first + 1;
        b.repeated = repeated;
        b.value = repeated ? value : short(0);
        blocks.push_back(b);
    };

    int start = 0;
    int len = 0;
    short value = 0;
    int lastEnd = -1;
    for (int i = 0; i <= n; ++i) {
        if (i < n && len > 0 && v[size_t(i)] == value) {
            ++len;
            continue;
        }
        if (i == n || len >= minRepeat) {
            const int literalEnd = len >= minRepeat ? start - 1 : i - 1;
            if (literalEnd > lastEnd) {
                append(lastEnd + 1, literalEnd, false, 0);
                lastEnd = literalEnd;
            }
            if (len >= minRepeat) {
                append(start, i - 1, true, value);
                lastEnd = i - 1;
            }
        }
        if (i < n) {
            start = i;
            value = v[size_t(i)];
            len = 1;
        }
    }
}

namespace {

bool isBulkShortFunc(SerShortFunc f)
{
    return f == static_cast<SerShortFunc>(&serSHORT) || f == static_cast<SerShortFunc>(&serShort16);
}

// Appends the decoded values to a vector of short.
class CShortVectorSink final : public CRunLengthSink
{
public:
    explicit CShortVectorSink(std::vector<short>& v) : m_v(v) {}
    void addRepeated(int n, short value) override { m_v.insert(m_v.end(), size_t(n), value); }
    void addLiteral(const short* values, int n) override
    {
        m_v.insert(m_v.end(), values, values + n);
    }

private:
    std::vector<short>& m_v;
};

} // namespace

int loadRunLength(CSerializer& ar, SerShortFunc serElement, CRunLengthSink& sink)
{
    // The blocks must cover exactly the element count. Literal blocks are read in steps
    // and checked against the bytes left, so they never outgrow the data that backs them;
    // repeated blocks stay within the plausibility limit of the element count.
    int count = 0;
    serInt32(ar, &count);
    if (!ar.isOk() || count < 0 || count > ar.getMaxExpandedCount()) {
        ar.setCorrupt();
        return -1;
    }
    int blockCount = 0;
    serInt32(ar, &blockCount);
    // Every block holds at least one element and takes at least 5 bytes.
    if (!ar.isOk() || blockCount < 0 || blockCount > count || !ar.checkLoadCount(blockCount, 5)) {
        ar.setCorrupt();
        return -1;
    }
    const bool bulk = isBulkShortFunc(serElement);
    const qint64 minElementBytes = bulk ? 2 : 1;
    constexpr int step = 1 << 14;
    std::vector<short> buffer;
    qint64 pos = 0;
    for (int k = 0; k < blockCount; ++k) {
        int n = 0;
        bool repeated = false;
        serInt32(ar, &n);
        serBool8(ar, &repeated);
        if (!ar.isOk() || n <= 0 || n > count - pos) {
            ar.setCorrupt();
            return -1;
        }
        if (repeated) {
            short value = 0;
            serElement(ar, &value);
            if (!ar.isOk()) {
                ar.setCorrupt();
                return -1;
            }
            sink.addRepeated(n, value);
        } else {
            if (!ar.checkLoadCount(n, minElementBytes)) {
                ar.setCorrupt();
                return -1;
            }
            buffer.resize(size_t(std::min(step, n)));
            for (int done = 0; done < n;) {
                const int m = std::min(step, n - done);
                if (bulk) {
                    serShort16Array(ar, buffer.data(), m);
                } else {
                    for (int i = 0; i < m && ar.isOk(); ++i)
                        serElement(ar, &buffer[size_t(i)]);
                }
                if (!ar.isOk()) {
                    ar.setCorrupt();
                    return -1;
                }
                sink.addLiteral(buffer.data(), m);
                done += m;
            }
        }
        pos += n;
    }
    if (pos != count) {
        ar.setCorrupt();
        return -1;
    }
    return count;
}

void serVectorRunLength(CSerializer& ar, std::vector<short>* v, int minRepeat,
                        SerShortFunc serElement)
{
    if (ar.isStoring()) {
        // serShort16 and serSHORT move literal blocks as whole arrays.
        const bool bulk = isBulkShortFunc(serElement);
        std::vector<CRunLengthBlock> blocks;
        encodeRunLength(*v, minRepeat, blocks);
        int count = int(v->size());
        serInt32(ar, &count);
        serInt32O(ar, int(blocks.size()));
        for (const CRunLengthBlock& b : blocks) {
            serInt32O(ar, b.count);
            serBool8O(ar, b.repeated);
            if (b.repeated) {
                short value = b.value;
                serElement(ar, &value);
            } else if (bulk) {
                serShort16Array(ar, v->data() + b.first, b.count);
            } else {
                for (int i = b.first; i <= b.last; ++i)
                    serElement(ar, &(*v)[size_t(i)]);
            }
        }
        return;
    }

    v->clear();
    CShortVectorSink sink(*v);
    if (loadRunLength(ar, serElement, sink) < 0)
        v->clear();
}

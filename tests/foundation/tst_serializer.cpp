// The binary archive: golden bytes of every primitive, container and the run-length form,
// round trips, and the clean failure of damaged input.
#include "foundation/CSerializer.h"

#include "support/CSequentialReader.h"
#include "support/fatalcase.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVector>
#include <QtTest>

#include <cmath>
#include <functional>
#include <random>

namespace {

// A small record with its own ser function: a version, a value and a name.
struct CTestRecord
{
    int version = 7;
    double value = 0.0;
    QString name = QStringLiteral("neu");

    void ser(CSerializer& ar)
    {
        serInt32(ar, version);
        serDouble(ar, value);
        serString32(ar, name);
    }
    bool operator==(const CTestRecord& o) const
    {
        return version == o.version && value == o.value && name == o.name
               && name.isNull() == o.name.isNull();
    }
};

// A record named the other way, taking the archive by pointer.
struct CTestFrame
{
    short pitch = -1;
    void serialize(CSerializer* ar) { serShort16(*ar, &pitch); }
};

using Writer = std::function<void(CSerializer&)>;

QByteArray store(const Writer& write)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    write(ar);
    return bytes;
}

// Loads from a buffer (size known) and reports the stream status afterwards.
QDataStream::Status load(const QByteArray& bytes, const Writer& read)
{
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, true);
    read(ar);
    return ds.status();
}

// Loads from a sequential device whose size is unknown.
QDataStream::Status loadSequential(const QByteArray& bytes, const Writer& read)
{
    CSequentialReader dev(bytes);
    QDataStream ds(&dev);
    CSerializer ar(&ds, false, true);
    read(ar);
    return ds.status();
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('|', ""));
}

// Primitive kinds of the golden table: stores the value and reads it back.
QByteArray storePrimitive(const QString& kind, const QVariant& v)
{
    return store([&](CSerializer& ar) {
        if (kind == "Int32") {
            int x = v.toInt();
            serInt32(ar, &x);
        } else if (kind == "DWORD") {
            quint32 x = v.toUInt();
            serDWORD(ar, &x);
        } else if (kind == "Bool32") {
            bool x = v.toBool();
            serBool32(ar, &x);
        } else if (kind == "Short16") {
            short x = short(v.toInt());
            serShort16(ar, &x);
        } else if (kind == "SHORT") {
            short x = short(v.toInt());
            serSHORT(ar, x);
        } else if (kind == "WORD") {
            quint16 x = quint16(v.toUInt());
            serWORD(ar, &x);
        } else if (kind == "Int8") {
            int x = v.toInt();
            serInt8(ar, &x);
        } else if (kind == "Short8") {
            short x = short(v.toInt());
            serShort8(ar, &x);
        } else if (kind == "Bool8") {
            bool x = v.toBool();
            serBool8(ar, &x);
        } else if (kind == "BYTE") {
            quint8 x = quint8(v.toUInt());
            serBYTE(ar, &x);
        } else if (kind == "Float") {
            float x = v.toFloat();
            serFloat(ar, &x);
        } else if (kind == "Double") {
            double x = v.toDouble();
            serDouble(ar, &x);
        } else if (kind == "String32") {
            QString x = v.toString();
            serString32(ar, &x);
        } else
            QFAIL("unknown kind");
    });
}

QVariant loadPrimitive(const QString& kind, const QByteArray& bytes, QDataStream::Status* status)
{
    QVariant result;
    *status = load(bytes, [&](CSerializer& ar) {
        if (kind == "Int32") {
            int x = 99;
            serInt32(ar, &x);
            result = x;
        } else if (kind == "DWORD") {
            quint32 x = 99;
            serDWORD(ar, &x);
            result = x;
        } else if (kind == "Bool32") {
            bool x = false;
            serBool32(ar, &x);
            result = x;
        } else if (kind == "Short16") {
            short x = 99;
            serShort16(ar, &x);
            result = int(x);
        } else if (kind == "SHORT") {
            short x = 99;
            serSHORT(ar, &x);
            result = int(x);
        } else if (kind == "WORD") {
            quint16 x = 99;
            serWORD(ar, &x);
            result = uint(x);
        } else if (kind == "Int8") {
            int x = 99;
            serInt8(ar, &x);
            result = x;
        } else if (kind == "Short8") {
            short x = 99;
            serShort8(ar, &x);
            result = int(x);
        } else if (kind == "Bool8") {
            bool x = false;
            serBool8(ar, &x);
            result = x;
        } else if (kind == "BYTE") {
            quint8 x = 99;
            serBYTE(ar, &x);
            result = uint(x);
        } else if (kind == "Float") {
            float x = 99;
            serFloat(ar, &x);
            result = x;
        } else if (kind == "Double") {
            double x = 99;
            serDouble(ar, &x);
            result = x;
        } else if (kind == "String32") {
            QString x = "old";
            serString32(ar, &x);
            result = x;
        }
    });
    return result;
}

std::vector<CRunLengthBlock> blocksOf(const std::vector<short>& v, int minRepeat)
{
    std::vector<CRunLengthBlock> blocks;
    encodeRunLength(v, minRepeat, blocks);
    return blocks;
}

// "first-last r|l value" per block, e.g. "0-2 r5 3-4 l 5-8 r7".
QString describe(const std::vector<CRunLengthBlock>& blocks)
{
    QStringList parts;
    for (const CRunLengthBlock& b : blocks) {
        if (b.count != b.last - b.first + 1)
            return QStringLiteral("bad count");
        parts << QStringLiteral("%1-%2 %3")
                     .arg(b.first)
                     .arg(b.last)
                     .arg(b.repeated ? QStringLiteral("r%1").arg(b.value) : QStringLiteral("l"));
    }
    return parts.join(' ');
}

QByteArray storeRunLength(std::vector<short> v, int minRepeat)
{
    return store([&](CSerializer& ar) { serVectorRunLength(ar, &v, minRepeat, serSHORT); });
}

// Write-only helpers on a loading archive and a minimum repeat below 2.
fatalcase::Cases fatalCases()
{
    auto onLoading = [](void (*call)(CSerializer&)) {
        return [call] {
            QByteArray bytes = hex("00000000 00000000");
            QDataStream ds(bytes);
            CSerializer ar(&ds, false, true);
            call(ar);
        };
    };
    return {
        {"serInt32O", onLoading([](CSerializer& ar) { serInt32O(ar, 1); })},
        {"serShort16O", onLoading([](CSerializer& ar) { serShort16O(ar, 1); })},
        {"serSHORTO", onLoading([](CSerializer& ar) { serSHORTO(ar, 1); })},
        {"serBool8O", onLoading([](CSerializer& ar) { serBool8O(ar, true); })},
        {"serBYTEO", onLoading([](CSerializer& ar) { serBYTEO(ar, 1); })},
        {"serString32O", onLoading([](CSerializer& ar) { serString32O(ar, QStringLiteral("x")); })},
        {"encodeRunLength",
         [] {
             blocksOf({1, 2}, 1);
         }},
    };
}

} // namespace

class TestSerializer : public QObject
{
    Q_OBJECT

private slots:
    void primitivesGolden_data();
    void primitivesGolden();
    void floatKeepsStreamPrecision();
    void bigEndianStream();
    void writeOnlyHelpers();
    void writeOnlyOnLoadingIsFatal_data();
    void writeOnlyOnLoadingIsFatal();
    void dateTimeRoundTrip_data();
    void dateTimeRoundTrip();
    void dateTimeFormIsPinned();
    void vectorGolden();
    void vectorsRoundTrip();
    void nestedVectorsRoundTrip();
    void objVector();
    void boolBits();
    void encodeRunLength_data();
    void encodeRunLength();
    void runLengthGolden_data();
    void runLengthGolden();
    void runLengthRoundTrip();
    void settingsValues();
    void damagedContainers_data();
    void damagedContainers();
    void damagedRunLength_data();
    void damagedRunLength();
    void sequentialDeviceGrowsInSteps();
    void failedStreamYieldsZeros();
};

void TestSerializer::primitivesGolden_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("int32") << "Int32" << QVariant(-2) << hex("FEFFFFFF") << QVariant(-2);
    QTest::newRow("dword") << "DWORD" << QVariant(0x89ABCDEFu) << hex("EFCDAB89")
                           << QVariant(0x89ABCDEFu);
    QTest::newRow("bool32") << "Bool32" << QVariant(true) << hex("01000000") << QVariant(true);
    QTest::newRow("short16") << "Short16" << QVariant(-300) << hex("D4FE") << QVariant(-300);
    QTest::newRow("SHORT") << "SHORT" << QVariant(258) << hex("0201") << QVariant(258);
    QTest::newRow("word") << "WORD" << QVariant(65535u) << hex("FFFF") << QVariant(65535u);
    QTest::newRow("int8 200") << "Int8" << QVariant(200) << hex("C8") << QVariant(-56);
    QTest::newRow("int8 -1") << "Int8" << QVariant(-1) << hex("FF") << QVariant(-1);
    QTest::newRow("short8") << "Short8" << QVariant(-128) << hex("80") << QVariant(-128);
    QTest::newRow("bool8") << "Bool8" << QVariant(true) << hex("01") << QVariant(true);
    QTest::newRow("byte") << "BYTE" << QVariant(0xABu) << hex("AB") << QVariant(0xABu);
    QTest::newRow("float") << "Float" << QVariant(1.5f) << hex("0000C03F") << QVariant(1.5f);
    QTest::newRow("double") << "Double" << QVariant(-2.0) << hex("00000000000000C0")
                            << QVariant(-2.0);
    QTest::newRow("string ab") << "String32" << QVariant(QStringLiteral("ab"))
                               << hex("04000000 6100 6200") << QVariant(QStringLiteral("ab"));
    QTest::newRow("string umlaut") << "String32" << QVariant(QStringLiteral("\u00fc"))
                                   << hex("02000000 FC00") << QVariant(QStringLiteral("\u00fc"));
}

void TestSerializer::primitivesGolden()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, readBack);

    QCOMPARE(storePrimitive(kind, value).toHex(), bytes.toHex());
    QDataStream::Status status;
    QCOMPARE(loadPrimitive(kind, bytes, &status), readBack);
    QCOMPARE(status, QDataStream::Ok);

    // Every primitive cut short fails cleanly and reads as zero.
    const QVariant truncated = loadPrimitive(kind, bytes.left(bytes.size() - 1), &status);
    QCOMPARE(status, QDataStream::ReadCorruptData);
    if (kind == "String32")
        QVERIFY(truncated.toString().isNull());
    else
        QCOMPARE(truncated.toDouble(), 0.0);
}

void TestSerializer::floatKeepsStreamPrecision()
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
    CSerializer ar(&ds, true, true);
    float f = 0.25f;
    serFloat(ar, &f);
    QCOMPARE(bytes.toHex(), hex("0000803E").toHex());
    QCOMPARE(ds.floatingPointPrecision(), QDataStream::DoublePrecision);

    ds.setFloatingPointPrecision(QDataStream::SinglePrecision);
    double d = 0.25;
    serDouble(ar, &d);
    QCOMPARE(bytes.size(), 12);
    QCOMPARE(ds.floatingPointPrecision(), QDataStream::SinglePrecision);

    // Bool8 reads any non-zero byte as true and writes it back as 01; Bool32 alike.
    bool b = false;
    QCOMPARE(load(hex("02"), [&](CSerializer& a) { serBool8(a, &b); }), QDataStream::Ok);
    QVERIFY(b);
    QCOMPARE(store([&](CSerializer& a) { serBool8(a, &b); }).toHex(), QByteArray("01"));
    b = false;
    QCOMPARE(load(hex("00010000"), [&](CSerializer& a) { serBool32(a, &b); }), QDataStream::Ok);
    QVERIFY(b);

    // Empty and null strings stay apart.
    QString empty(QLatin1String("")), null;
    QCOMPARE(store([&](CSerializer& a) { serString32(a, &empty); }).toHex(),
             QByteArray("00000000"));
    QCOMPARE(store([&](CSerializer& a) { serString32(a, &null); }).toHex(), QByteArray("ffffffff"));
    QString s = "x";
    load(hex("00000000"), [&](CSerializer& a) { serString32(a, &s); });
    QVERIFY(s.isEmpty() && !s.isNull());
    load(hex("FFFFFFFF"), [&](CSerializer& a) { serString32(a, &s); });
    QVERIFY(s.isNull());

    // A bounded string: up to the bound it loads; beyond it the stream is damaged and its
    // units are not read, also where the stream holds them all.
    const QByteArray ab = hex("04000000 6100 6200 07000000");
    int after = 0;
    QCOMPARE(load(ab,
                  [&](CSerializer& a) {
                      serString32(a, &s, 2);
                      serInt32(a, &after);
                  }),
             QDataStream::Ok);
    QCOMPARE(s, QStringLiteral("ab"));
    QCOMPARE(after, 7);
    QCOMPARE(load(ab,
                  [&](CSerializer& a) {
                      serString32(a, &s, 1);
                      serInt32(a, &after);
                  }),
             QDataStream::ReadCorruptData);
    QVERIFY(s.isNull());
    QCOMPARE(after, 0);
}

void TestSerializer::bigEndianStream()
{
    // Without the little-endian flag the stream's own order stays.
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, false);
    QCOMPARE(ds.byteOrder(), QDataStream::BigEndian);
    int i = 1;
    QString s = "ab";
    std::vector<short> v{1, 2, 3};
    serInt32(ar, &i);
    serString32(ar, &s);
    serVectorRunLength(ar, &v, 2, serSHORT);
    QCOMPARE(
        bytes.toHex(),
        hex("00000001 00000004 0061 0062 | 00000003 00000001 00000003 00 0001 0002 0003").toHex());

    QDataStream in(bytes);
    CSerializer ar2(&in, false, false);
    int i2 = 0;
    QString s2;
    std::vector<short> v2;
    serInt32(ar2, &i2);
    serString32(ar2, &s2);
    serVectorRunLength(ar2, &v2, 2, serSHORT);
    QCOMPARE(i2, 1);
    QCOMPARE(s2, s);
    QCOMPARE(v2, v);
}

void TestSerializer::writeOnlyHelpers()
{
    const QByteArray bytes = store([](CSerializer& ar) {
        serInt32O(ar, -1);
        serShort16O(ar, 70000); // low 16 bits: 0x1170
        serSHORTO(ar, -2);
        serBool8O(ar, true);
        serBYTEO(ar, 0x1FF);
        serString32O(ar, QStringLiteral("a"));
        serChars(ar, "RIFF", -1);
        serChars(ar, "WAVEfmt ", 4);
    });
    QCOMPARE(bytes.toHex(),
             hex("FFFFFFFF 7011 FEFF 01 FF 02000000 6100 52494646 57415645").toHex());
}

void TestSerializer::writeOnlyOnLoadingIsFatal_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    for (const char* name :
         {"serInt32O", "serShort16O", "serSHORTO", "serBool8O", "serBYTEO", "serString32O"})
        QTest::newRow(name) << name << QString(name) + " - Storing mode not active";
    QTest::newRow("min repeat 1") << "encodeRunLength"
                                  << "encodeRunLength - Invalid min-repeat-value";
}

void TestSerializer::writeOnlyOnLoadingIsFatal()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(what, message, &why), qPrintable(why));
}

void TestSerializer::dateTimeRoundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    const QDate d(2024, 3, 31);
    const QTime t(2, 30, 15, 250);
    QTest::newRow("local") << QDateTime(d, t, Qt::LocalTime);
    QTest::newRow("utc") << QDateTime(d, t, Qt::UTC);
    QTest::newRow("offset") << QDateTime(d, t, Qt::OffsetFromUTC, 5400);
    QTest::newRow("null") << QDateTime();
    QTest::newRow("date only") << QDateTime(d, QTime(), Qt::UTC);
    QTest::newRow("old date") << QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    if (QTimeZone::isTimeZoneIdAvailable("Europe/Berlin"))
        QTest::newRow("zone") << QDateTime(d, t, QTimeZone("Europe/Berlin"));
    QTest::newRow("custom zone") << QDateTime(
        d, t, QTimeZone("Quorilo/Test", 3600, "Test Time", "QTT", QLocale::AnyCountry, "test"));
    // Zones of the time-zone database that are not in its list of zones: aliases and the
    // fixed-offset zones (Debian's system zone is often Etc/UTC).
    for (const char* id : {"Etc/UTC", "Etc/GMT-2", "US/Eastern"}) {
        if (QTimeZone(id).isValid() && !QTimeZone::isTimeZoneIdAvailable(id))
            QTest::newRow(id) << QDateTime(d, t, QTimeZone(id));
    }
}

void TestSerializer::dateTimeRoundTrip()
{
    QFETCH(QDateTime, value);
    QDateTime in = value;
    const QByteArray bytes = store([&](CSerializer& ar) { serDateTime(ar, &in); });
    QDateTime out = QDateTime::currentDateTime();
    QCOMPARE(load(bytes, [&](CSerializer& ar) { serDateTime(ar, &out); }), QDataStream::Ok);
    QCOMPARE(out.isNull(), value.isNull());
    QCOMPARE(out, value);
    QCOMPARE(out.timeSpec(), value.timeSpec());
    if (value.timeSpec() == Qt::TimeZone)
        QCOMPARE(out.timeZone().id(), value.timeZone().id());

    // Our own reader agrees with Qt's reader of the same form.
    QDataStream ds(bytes);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.setVersion(QDataStream::Qt_5_15);
    QDateTime qtRead;
    ds >> qtRead;
    QCOMPARE(out, qtRead);
}

void TestSerializer::dateTimeFormIsPinned()
{
    // The Qt 5.15 form whatever version the stream carries, and the version is restored.
    QDateTime dt(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    const QByteArray golden = hex("98 8A 25 00 00 00 00 00 | 8E 88 A8 00 | 01");
    for (int version : {int(QDataStream::Qt_4_0), int(QDataStream::Qt_5_0),
                        int(QDataStream::Qt_5_15), int(QDataStream::Qt_DefaultCompiledVersion)}) {
        QByteArray bytes;
        QDataStream ds(&bytes, QIODevice::WriteOnly);
        ds.setVersion(version);
        CSerializer ar(&ds, true, true);
        int before = 5;
        serInt32(ar, &before);
        serDateTime(ar, &dt);
        QCOMPARE(ds.version(), version);
        QCOMPARE(bytes.mid(4).toHex(), golden.toHex());

        QDataStream in(bytes);
        in.setVersion(version);
        CSerializer ar2(&in, false, true);
        int after = 0;
        QDateTime back;
        serInt32(ar2, &after);
        serDateTime(ar2, &back);
        QCOMPARE(in.version(), version);
        QCOMPARE(back, dt);
        QCOMPARE(after, 5);
    }

    // A zone id that leads out of the time-zone database never reaches it, even where
    // the path ends at a real zone file (Qt's own reader would open it); neither does one
    // this system lacks. Both are damage: a date-time on an invalid zone could not even
    // be stored again.
    for (const char* id :
         {"../../../../usr/share/zoneinfo/Europe/Berlin", "/usr/share/zoneinfo/Europe/Berlin",
          "Europe/./Berlin", "No/Such_Zone"}) {
        QByteArray zoned = golden;
        zoned[12] = char(Qt::TimeZone);
        zoned += store([&](CSerializer& ar) { serString32O(ar, QString::fromLatin1(id)); });
        QDateTime z = QDateTime::currentDateTime();
        QCOMPARE(load(zoned, [&](CSerializer& ar) { serDateTime(ar, &z); }),
                 QDataStream::ReadCorruptData);
        QVERIFY2(z.isNull(), id);
    }
    // Such a value made in code is stored as the null date-time instead of crashing Qt.
    QDateTime invalidZone(QDate(2024, 1, 2), QTime(3, 4), QTimeZone("No/Such_Zone"));
    QCOMPARE(store([&](CSerializer& ar) { serDateTime(ar, &invalidZone); }),
             store([&](CSerializer& ar) {
                 QDateTime null;
                 serDateTime(ar, &null);
             }));

    // A time spec that no Qt version writes is damage.
    QDateTime out = QDateTime::currentDateTime();
    QByteArray bad = golden;
    bad[12] = 9;
    QCOMPARE(load(bad, [&](CSerializer& ar) { serDateTime(ar, &out); }),
             QDataStream::ReadCorruptData);
    QVERIFY(out.isNull());
}

void TestSerializer::vectorGolden()
{
    std::vector<int> v{1, -2};
    QCOMPARE(store([&](CSerializer& ar) { serVectorInt32(ar, &v); }).toHex(),
             hex("02000000 01000000 FEFFFFFF").toHex());
    std::vector<int> e;
    QCOMPARE(store([&](CSerializer& ar) { serVectorInt32(ar, e); }).toHex(),
             QByteArray("00000000"));

    std::vector<quint8> b{1, 0xFF};
    std::vector<short> s{-1};
    std::vector<float> f{1.0f};
    std::vector<double> d{1.0};
    std::vector<QString> str{QString(), QLatin1String(""), "a"};
    QCOMPARE(store([&](CSerializer& ar) {
                 serVectorBYTE(ar, b);
                 serVectorShort16(ar, s);
                 serVectorFloat(ar, f);
                 serVectorDouble(ar, d);
                 serVectorString32(ar, str);
             }).toHex(),
             hex("02000000 01 FF | 01000000 FFFF | 01000000 0000803F | 01000000 000000000000F03F"
                 "| 03000000 FFFFFFFF 00000000 02000000 6100")
                 .toHex());
}

void TestSerializer::vectorsRoundTrip()
{
    const std::vector<int> vi{5, -7, INT_MAX, INT_MIN};
    const QVector<short> vs{1, -32768, 32767};
    const std::vector<float> vf{0.5f, -1e30f, 3.0f};
    const std::vector<double> vd{M_PI, -0.0, 1e300};
    const std::vector<QString> vstr{"eins", QString(), QLatin1String(""), "\u00e4\u00f6\u00fc"};
    const std::vector<char> vb{'a', '\0', char(0xFE)};
    auto writeAll = [&](CSerializer& ar, auto& i, auto& s, auto& f, auto& d, auto& str, auto& b) {
        serVectorInt32(ar, i);
        serVectorShort16(ar, s);
        serVectorFloat(ar, f);
        serVectorDouble(ar, d);
        serVectorString32(ar, str);
        serVectorBYTE(ar, b);
    };
    auto ci = vi;
    auto cs = vs;
    auto cf = vf;
    auto cd = vd;
    auto cstr = vstr;
    auto cb = vb;
    const QByteArray bytes =
        store([&](CSerializer& ar) { writeAll(ar, ci, cs, cf, cd, cstr, cb); });

    // Targets both larger (surplus dropped) and smaller (grown) than the stored vectors.
    std::vector<int> i(10, 3);
    QVector<short> s(1, 4);
    std::vector<float> f;
    std::vector<double> d(100, 2.0);
    std::vector<QString> str(1, "alt");
    std::vector<char> b(7, 'x');
    QCOMPARE(load(bytes, [&](CSerializer& ar) { writeAll(ar, i, s, f, d, str, b); }),
             QDataStream::Ok);
    QCOMPARE(i, vi);
    QCOMPARE(s, vs);
    QCOMPARE(f, vf);
    QCOMPARE(d, vd);
    QCOMPARE(str, vstr);
    QVERIFY(str[1].isNull() && !str[2].isNull());
    QCOMPARE(b, vb);
}

void TestSerializer::nestedVectorsRoundTrip()
{
    std::vector<std::vector<int>> i2{{1, 2}, {}, {3}};
    std::vector<std::vector<double>> d2{{0.5}, {1.5, 2.5}};
    std::vector<std::vector<float>> f2{{}};
    std::vector<std::vector<short>> s2{{7, 8}};
    std::vector<std::vector<QString>> str2{{"a"}, {QString()}};
    std::vector<std::vector<std::vector<int>>> i3{{{1}, {2, 3}}, {}};
    std::vector<std::vector<std::vector<double>>> d3{{{4.0}}};
    std::vector<std::vector<std::vector<float>>> f3{{}, {{1.0f, 2.0f}}};
    std::vector<std::vector<std::vector<short>>> s3{{{-1}}};
    std::vector<std::vector<std::vector<QString>>> str3{{{"x", "y"}}};
    auto all = [&](CSerializer& ar, auto& a, auto& b, auto& c, auto& d, auto& e, auto& f, auto& g,
                   auto& h, auto& k, auto& l) {
        serVector2DInt32(ar, a);
        serVector2DDouble(ar, b);
        serVector2DFloat(ar, c);
        serVector2DShort16(ar, d);
        serVector2DString32(ar, e);
        serVector3DInt32(ar, f);
        serVector3DDouble(ar, g);
        serVector3DFloat(ar, h);
        serVector3DShort16(ar, k);
        serVector3DString32(ar, l);
    };
    const QByteArray bytes =
        store([&](CSerializer& ar) { all(ar, i2, d2, f2, s2, str2, i3, d3, f3, s3, str3); });
    // 2D golden: count 3, rows (2: 1 2), (0), (1: 3).
    QCOMPARE(bytes.left(28).toHex(),
             hex("03000000 02000000 01000000 02000000 00000000 01000000 03000000").toHex());

    decltype(i2) ri2{{9, 9, 9}};
    decltype(d2) rd2(5);
    decltype(f2) rf2;
    decltype(s2) rs2;
    decltype(str2) rstr2;
    decltype(i3) ri3(4);
    decltype(d3) rd3;
    decltype(f3) rf3;
    decltype(s3) rs3;
    decltype(str3) rstr3;
    QCOMPARE(load(bytes,
                  [&](CSerializer& ar) {
                      all(ar, ri2, rd2, rf2, rs2, rstr2, ri3, rd3, rf3, rs3, rstr3);
                  }),
             QDataStream::Ok);
    QCOMPARE(ri2, i2);
    QCOMPARE(rd2, d2);
    QCOMPARE(rf2, f2);
    QCOMPARE(rs2, s2);
    QCOMPARE(rstr2, str2);
    QCOMPARE(ri3, i3);
    QCOMPARE(rd3, d3);
    QCOMPARE(rf3, f3);
    QCOMPARE(rs3, s3);
    QCOMPARE(rstr3, str3);
}

void TestSerializer::objVector()
{
    std::vector<CTestRecord> recs(2);
    recs[0].value = 1.0;
    recs[0].name = "a";
    recs[1].version = 8;
    recs[1].name = QString();
    const QByteArray bytes = store([&](CSerializer& ar) { serObjVector(ar, recs); });
    QCOMPARE(bytes.toHex(), hex("02000000 | 07000000 000000000000F03F 02000000 6100"
                                "| 08000000 0000000000000000 FFFFFFFF")
                                .toHex());

    // Grown: the new element is default-constructed, then read.
    std::vector<CTestRecord> grown(1);
    grown[0].value = 5.0;
    QCOMPARE(load(bytes, [&](CSerializer& ar) { serObjVector(ar, &grown); }), QDataStream::Ok);
    QVERIFY(grown == recs);

    // Shrunk: surplus dropped.
    QVector<CTestRecord> shrunk(5);
    QCOMPARE(load(bytes, [&](CSerializer& ar) { serObjVector(ar, shrunk); }), QDataStream::Ok);
    QCOMPARE(shrunk.size(), 2);
    QVERIFY(shrunk[0] == recs[0] && shrunk[1] == recs[1]);

    // Records named the other way.
    std::vector<CTestFrame> frames(3);
    frames[1].pitch = 60;
    const QByteArray fb = store([&](CSerializer& ar) { serObjVector(ar, frames); });
    QCOMPARE(fb.toHex(), hex("03000000 FFFF 3C00 FFFF").toHex());
}

void TestSerializer::boolBits()
{
    std::vector<quint8> flags{1, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    QCOMPARE(store([&](CSerializer& ar) { serBoolBits(ar, flags.data(), 10); }).toHex(),
             QByteArray("8101"));
    // Any non-zero flag sets its bit.
    std::vector<char> chars{0, 5, char(0x80)};
    QCOMPARE(store([&](CSerializer& ar) { serVectorBoolBits(ar, chars); }).toHex(),
             hex("03000000 06").toHex());

    // Reading: bits beyond the count are ignored, flags become 0 or 1.
    std::vector<quint8> three(3, 9);
    QCOMPARE(load(hex("FF"), [&](CSerializer& ar) { serBoolBits(ar, three.data(), 3); }),
             QDataStream::Ok);
    QCOMPARE(three, (std::vector<quint8>{1, 1, 1}));
    std::vector<quint8> back;
    QCOMPARE(load(hex("0A000000 8101"), [&](CSerializer& ar) { serVectorBoolBits(ar, &back); }),
             QDataStream::Ok);
    QCOMPARE(back, flags);
    // Zero flags: no byte.
    std::vector<quint8> none;
    QCOMPARE(store([&](CSerializer& ar) { serVectorBoolBits(ar, none); }).toHex(),
             QByteArray("00000000"));
}

void TestSerializer::encodeRunLength_data()
{
    QTest::addColumn<QVector<short>>("values");
    QTest::addColumn<int>("minRepeat");
    QTest::addColumn<QString>("blocks");

    QTest::newRow("example") << QVector<short>{5, 5, 5, 1, 2, 7, 7, 7, 7} << 3
                             << "0-2 r5 3-4 l 5-8 r7";
    QTest::newRow("5 5 1") << QVector<short>{5, 5, 1} << 2 << "0-1 r5 2-2 l";
    QTest::newRow("1 2 3") << QVector<short>{1, 2, 3} << 2 << "0-2 l";
    QTest::newRow("empty") << QVector<short>{} << 2 << "";
    QTest::newRow("single") << QVector<short>{9} << 2 << "0-0 l";
    QTest::newRow("4 4") << QVector<short>{4, 4} << 2 << "0-1 r4";
    QTest::newRow("short runs stay literal")
        << QVector<short>{1, 1, 2, 2, 3, 3, 3} << 3 << "0-3 l 4-6 r3";
    QTest::newRow("run at end below min") << QVector<short>{0, 0, 0, 1, 1} << 3 << "0-2 r0 3-4 l";
    QTest::newRow("adjacent runs") << QVector<short>{2, 2, 3, 3, -1} << 2 << "0-1 r2 2-3 r3 4-4 l";
}

void TestSerializer::encodeRunLength()
{
    QFETCH(QVector<short>, values);
    QFETCH(int, minRepeat);
    QFETCH(QString, blocks);
    const std::vector<short> v(values.begin(), values.end());
    QCOMPARE(describe(blocksOf(v, minRepeat)), blocks);
}

void TestSerializer::runLengthGolden_data()
{
    QTest::addColumn<QVector<short>>("values");
    QTest::addColumn<int>("minRepeat");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("example") << QVector<short>{5, 5, 5, 1, 2, 7, 7, 7, 7} << 3
                             << hex("09000000 | 03000000 | 03000000 01 0500 | 02000000 00 0100 0200"
                                    "| 04000000 01 0700");
    QTest::newRow("empty") << QVector<short>{} << 2 << hex("00000000 00000000");
    QTest::newRow("single") << QVector<short>{-2} << 2 << hex("01000000 01000000 01000000 00 FEFF");
    QTest::newRow("4 4") << QVector<short>{4, 4} << 2 << hex("02000000 01000000 02000000 01 0400");
}

void TestSerializer::runLengthGolden()
{
    QFETCH(QVector<short>, values);
    QFETCH(int, minRepeat);
    QFETCH(QByteArray, bytes);
    const std::vector<short> v(values.begin(), values.end());
    QCOMPARE(storeRunLength(v, minRepeat).toHex(), bytes.toHex());

    std::vector<short> back(3, 42);
    QCOMPARE(load(bytes, [&](CSerializer& ar) { serVectorRunLength(ar, &back, 2, serSHORT); }),
             QDataStream::Ok);
    QCOMPARE(back, v);
    // The generic element path (one call per value) reads the same.
    back.assign(50, 1);
    QCOMPARE(load(bytes,
                  [&](CSerializer& ar) {
                      serVectorRunLength(ar, back, 2,
                                         [](CSerializer& a, short* x) { serShort16(a, x); });
                  }),
             QDataStream::Ok);
    QCOMPARE(back, v);
}

void TestSerializer::runLengthRoundTrip()
{
    // Silence with noisy phrases and runs of every length around the minimum.
    std::mt19937 rng(12345);
    std::vector<short> v;
    for (int k = 0; k < 300; ++k) {
        const int len = int(rng() % 45);
        const short value = short(int(rng() % 7) - 3);
        const bool noise = rng() % 3 == 0;
        for (int i = 0; i < len; ++i)
            v.push_back(noise ? short(int(rng() % 65536) - 32768) : value);
    }
    for (int minRepeat : {2, 3, 20, 1000}) {
        // The blocks cover everything in order, without gaps, and never two literals in a row.
        const std::vector<CRunLengthBlock> blocks = blocksOf(v, minRepeat);
        int next = 0;
        bool lastLiteral = false;
        for (const CRunLengthBlock& b : blocks) {
            QCOMPARE(b.first, next);
            QVERIFY(!(lastLiteral && !b.repeated));
            if (b.repeated) {
                QVERIFY(b.count >= minRepeat);
                for (int i = b.first; i <= b.last; ++i)
                    QCOMPARE(v[size_t(i)], b.value);
            }
            lastLiteral = !b.repeated;
            next = b.last + 1;
        }
        QCOMPARE(next, int(v.size()));

        const QByteArray bytes = storeRunLength(v, minRepeat);
        std::vector<short> back;
        QCOMPARE(load(bytes,
                      [&](CSerializer& ar) { serVectorRunLength(ar, &back, minRepeat, serSHORT); }),
                 QDataStream::Ok);
        QCOMPARE(back, v);
        back.clear();
        QCOMPARE(loadSequential(
                     bytes,
                     [&](CSerializer& ar) { serVectorRunLength(ar, &back, minRepeat, serSHORT); }),
                 QDataStream::Ok);
        QCOMPARE(back, v);
    }
}

void TestSerializer::settingsValues()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    CTestRecord rec;
    rec.value = 2.5;
    rec.name = "gespeichert";
    saveToSettings(settings, "gui/dialogs/Test/options", rec);
    QCOMPARE(settings.value("gui/dialogs/Test/options").toByteArray().toHex(),
             store([&](CSerializer& ar) { rec.ser(ar); }).toHex());

    CTestRecord back;
    QVERIFY(loadFromSettings(settings, "gui/dialogs/Test/options", back));
    QVERIFY(back == rec);

    // A missing key leaves the object as it was.
    CTestRecord untouched;
    untouched.value = -1.0;
    QVERIFY(!loadFromSettings(settings, "gui/dialogs/Missing/options", untouched));
    QCOMPARE(untouched.value, -1.0);
    QCOMPARE(untouched.name, QStringLiteral("neu"));

    // A damaged value is reported.
    settings.setValue("broken", QByteArray::fromHex("0700"));
    CTestRecord broken;
    QVERIFY(!loadFromSettings(settings, "broken", broken));
}

// Each class of damage, for each container reader: the stream status becomes
// ReadCorruptData, the container ends empty, and nothing was allocated for the bogus count.
void TestSerializer::damagedContainers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray negative = hex("FFFFFFFF 01000000");
    const QByteArray huge = hex("FFFFFF7F 01000000 02000000");
    const QByteArray truncated = hex("11000000 01");
    for (const char* kind :
         {"int32", "short16", "float", "double", "string", "byte", "obj", "2d", "3d", "boolbits"}) {
        QTest::newRow(qPrintable(QString("%1 negative count").arg(kind))) << kind << negative;
        QTest::newRow(qPrintable(QString("%1 count beyond data").arg(kind))) << kind << huge;
        QTest::newRow(qPrintable(QString("%1 ends early").arg(kind))) << kind << truncated;
        QTest::newRow(qPrintable(QString("%1 no count").arg(kind))) << kind << hex("0100");
    }
    QTest::newRow("string odd length") << "string" << hex("01000000 03000000 6100");
    QTest::newRow("string length beyond data") << "string" << hex("01000000 FEFFFF7F 6100");
    QTest::newRow("obj record ends early") << "obj" << hex("01000000 07000000 0000");
}

void TestSerializer::damagedContainers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);

    for (bool sequential : {false, true}) {
        std::vector<int> vi;
        std::vector<short> vs;
        std::vector<float> vf;
        std::vector<double> vd;
        std::vector<QString> vstr;
        std::vector<quint8> vb;
        std::vector<CTestRecord> vo;
        std::vector<std::vector<int>> v2;
        std::vector<std::vector<std::vector<int>>> v3;
        std::vector<quint8> bits;
        int after = 99;
        size_t capacity = 0;
        auto read = [&](CSerializer& ar) {
            if (kind == "int32") {
                serVectorInt32(ar, vi);
                capacity = vi.capacity();
                QVERIFY(vi.empty());
            } else if (kind == "short16") {
                serVectorShort16(ar, vs);
                capacity = vs.capacity();
                QVERIFY(vs.empty());
            } else if (kind == "float") {
                serVectorFloat(ar, vf);
                capacity = vf.capacity();
                QVERIFY(vf.empty());
            } else if (kind == "double") {
                serVectorDouble(ar, vd);
                capacity = vd.capacity();
                QVERIFY(vd.empty());
            } else if (kind == "string") {
                serVectorString32(ar, vstr);
                capacity = vstr.capacity();
                QVERIFY(vstr.empty());
            } else if (kind == "byte") {
                serVectorBYTE(ar, vb);
                capacity = vb.capacity();
                QVERIFY(vb.empty());
            } else if (kind == "obj") {
                serObjVector(ar, vo);
                capacity = vo.capacity();
                QVERIFY(vo.empty());
            } else if (kind == "2d") {
                serVector2DInt32(ar, v2);
                capacity = v2.capacity();
                QVERIFY(v2.empty());
            } else if (kind == "3d") {
                serVector3DInt32(ar, v3);
                capacity = v3.capacity();
                QVERIFY(v3.empty());
            } else if (kind == "boolbits") {
                serVectorBoolBits(ar, bits);
                capacity = bits.capacity();
                QVERIFY(bits.empty());
            }
            serInt32(ar, &after);
        };
        const QDataStream::Status status =
            sequential ? loadSequential(bytes, read) : load(bytes, read);
        QCOMPARE(status, QDataStream::ReadCorruptData);
        QCOMPARE(after, 0);
        // Never more than one growth step ahead of the data actually read.
        QVERIFY2(capacity <= 8 * 4096, qPrintable(QString::number(capacity)));
        if (!sequential)
            QVERIFY2(capacity <= 16, qPrintable(QString::number(capacity)));
    }
}

void TestSerializer::damagedRunLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxExpanded");

    const qint64 def = CSerializer::s_defaultMaxExpandedCount;
    QTest::newRow("negative count") << hex("FFFFFFFF 00000000") << def;
    QTest::newRow("negative block count") << hex("02000000 FFFFFFFF") << def;
    QTest::newRow("more blocks than elements")
        << hex("01000000 02000000 01000000 00 0100 01000000 00 0100") << def;
    QTest::newRow("blocks past count") << hex("02000000 01000000 05000000 01 0100") << def;
    QTest::newRow("second block past count")
        << hex("03000000 02000000 02000000 01 0100 02000000 00 0100 0200") << def;
    QTest::newRow("blocks short of count") << hex("05000000 01000000 02000000 01 0100") << def;
    QTest::newRow("zero-length block")
        << hex("01000000 02000000 00000000 01 0100 01000000 01 0100") << def;
    QTest::newRow("negative block length") << hex("01000000 01000000 FFFFFFFF 00") << def;
    QTest::newRow("literal beyond data") << hex("00000010 01000000 00000010 00 0100 0200") << def;
    QTest::newRow("ends in literal") << hex("04000000 01000000 04000000 00 0100 0200") << def;
    QTest::newRow("ends in header") << hex("04000000 01000000 0400") << def;
    QTest::newRow("ends before value") << hex("04000000 01000000 04000000 01") << def;
    QTest::newRow("block count beyond data") << hex("FFFFFF0F FFFFFF0F 01000000 01 0000") << def;
    // A consistent stream that expands beyond the plausibility limit.
    QTest::newRow("expands beyond limit")
        << hex("00000100 01000000 00000100 01 0000") << qint64(1000);
}

void TestSerializer::damagedRunLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxExpanded);

    for (bool sequential : {false, true}) {
        std::vector<short> v(3, 1);
        int after = 99;
        auto read = [&](CSerializer& ar) {
            ar.setMaxExpandedCount(maxExpanded);
            serVectorRunLength(ar, &v, 20, serSHORT);
            serInt32(ar, &after);
        };
        const QDataStream::Status status =
            sequential ? loadSequential(bytes, read) : load(bytes, read);
        QCOMPARE(status, QDataStream::ReadCorruptData);
        QVERIFY(v.empty());
        QVERIFY2(v.capacity() <= (1 << 16), qPrintable(QString::number(v.capacity())));
        QCOMPARE(after, 0);
    }
}

void TestSerializer::sequentialDeviceGrowsInSteps()
{
    // A valid stream of 10000 ints through a device that does not tell its size, and the
    // same count with only 100 ints behind it.
    std::vector<int> v(10000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = int(i) * 3 - 7;
    const QByteArray bytes = store([&](CSerializer& ar) { serVectorInt32(ar, v); });
    std::vector<int> back;
    QCOMPARE(loadSequential(bytes, [&](CSerializer& ar) { serVectorInt32(ar, back); }),
             QDataStream::Ok);
    QCOMPARE(back, v);

    back.clear();
    back.shrink_to_fit();
    QCOMPARE(loadSequential(bytes.left(404), [&](CSerializer& ar) { serVectorInt32(ar, back); }),
             QDataStream::ReadCorruptData);
    QVERIFY(back.empty());
    QVERIFY(back.capacity() <= 4096);

    // A string of 2 GB announced, 4 bytes behind it.
    QString s = "x";
    QCOMPARE(
        loadSequential(hex("FEFFFF7F 61006200"), [&](CSerializer& ar) { serString32(ar, &s); }),
        QDataStream::ReadCorruptData);
    QVERIFY(s.isNull());
}

void TestSerializer::failedStreamYieldsZeros()
{
    // After damage, later loads read nothing and give zeros, nulls and empty containers.
    const QByteArray bytes = hex("FFFFFFFF 05000000 01000000 02000000");
    int i = 9;
    double d = 9.0;
    QString s = "x";
    std::vector<int> vi{1};
    std::vector<short> vs{1};
    QDateTime dt = QDateTime::currentDateTime();
    QCOMPARE(load(bytes,
                  [&](CSerializer& ar) {
                      std::vector<int> bad;
                      serVectorInt32(ar, bad);
                      QVERIFY(!ar.isOk());
                      serInt32(ar, &i);
                      serDouble(ar, &d);
                      serString32(ar, &s);
                      serVectorInt32(ar, vi);
                      serVectorRunLength(ar, &vs, 20, serSHORT);
                      serDateTime(ar, &dt);
                  }),
             QDataStream::ReadCorruptData);
    QCOMPARE(i, 0);
    QCOMPARE(d, 0.0);
    QVERIFY(s.isNull());
    QVERIFY(vi.empty());
    QVERIFY(vs.empty());
    QVERIFY(dt.isNull());
}

FATAL_CASE_TEST_MAIN(TestSerializer, QCoreApplication, fatalCases())

#include "tst_serializer.moc"

#include "midi/CMidiParser.h"

#include "support/fatalcase.h"

#include "tests/midi/smfbuilder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

std::vector<char> toVector(const QByteArray& b)
{
    return std::vector<char>(b.begin(), b.end());
}

const QString kHeaderPrefix = QStringLiteral("Fehler beim Analysieren der Midi-Datei: ");

QString trackPrefix(int t)
{
    return QStringLiteral("Fehler beim Analysieren von Midi-Track %1: ").arg(t);
}

// One valid track with a note.
QByteArray noteTrack()
{
    smf::Track t;
    t.ev(0, {0x90, 60, 80}).ev(96, {0x80, 60, 0});
    return t.chunk();
}

FatalCases fatalCases()
{
    auto parsed = [] {
        static CMidiParser p;
        p.parseBytes(toVector(smf::file(1, 96, {noteTrack()})));
        return &p;
    };
    return {
        {"formatInvalid", [] { CMidiParser().getFormat(); }},
        {"totalInvalid", [] { CMidiParser().getNumTotalEvents(); }},
        {"trackNumber", [parsed] { parsed()->getNumTrackEvents(1); }},
        {"eventTrack", [parsed] { parsed()->getTrackEvent(-1, 0); }},
        {"eventNumber", [parsed] { parsed()->getTrackEvent(0, 3); }},
        {"totalNumber", [parsed] { parsed()->getTotalEvent(3); }},
        {"afterFailure",
         [] {
             CMidiParser p;
             p.parseBytes(toVector(smf::file(1, 96, {noteTrack()})));
             p.parseBytes({});
             p.getNumTracks();
         }},
    };
}

} // namespace

class TestMidiFile : public QObject
{
    Q_OBJECT

private slots:
    void rejections_data();
    void rejections();
    void missingFile();
    void readsFileFromDisk();
    void events();
    void runningStatusAfterMeta();
    void mergedOrder();
    void divisionLimits();
    void preconditions();
};

void TestMidiFile::rejections_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray track = noteTrack();
    auto body = [](const QByteArray& b) { return smf::Track().raw(b).chunk(false); };
    auto oneTrack = [](const QByteArray& chunk) { return smf::file(1, 96, {chunk}); };
    const QString h = kHeaderPrefix;
    const QString t0 = trackPrefix(0);

    QTest::newRow("empty") << QByteArray()
                           << h + "Datei ist keine Midi-Datei (ungültige Header-ID).";
    QTest::newRow("wrong id") << QByteArray("MThx") + smf::be32(6)
                              << h + "Datei ist keine Midi-Datei (ungültige Header-ID).";
    QTest::newRow("id only") << QByteArray("MThd") << h + "Ungültige Header-Größe.";
    QTest::newRow("header size 8") << QByteArray("MThd") + smf::be32(8) + smf::be16(1)
                                          + smf::be16(1) + smf::be16(96) + smf::be16(0) + track
                                   << h + "Ungültige Header-Größe.";
    QTest::newRow("no format") << QByteArray("MThd") + smf::be32(6) + QByteArray(1, 0)
                               << h + "Ungültiges Format. Unterstützt wird nur SMF-0 und SMF-1.";
    QTest::newRow("format 2") << smf::header(2, 1, 96) + track
                              << h + "Ungültiges Format. Unterstützt wird nur SMF-0 und SMF-1.";
    QTest::newRow("no track count") << QByteArray("MThd") + smf::be32(6) + smf::be16(1) + "\x01"
                                    << h + "Kann Track-Anzahl nicht lesen.";
    QTest::newRow("no tracks") << smf::header(1, 0, 96) << h + "Kein Track vorhanden.";
    QTest::newRow("no division") << QByteArray("MThd") + smf::be32(6) + smf::be16(1) + smf::be16(1)
                                 << h + "Kann zeitliche Auflösung nicht lesen.";
    const QString timeFormat = h
                               + "Ungültiges Zeitformat. Unterstützt werden nur positive Werte "
                                 "für Ticks-per-Quarter-Note (kein SMPTE).";
    QTest::newRow("division 0") << smf::header(1, 1, 0) + track << timeFormat;
    QTest::newRow("division SMPTE") << smf::header(1, 1, 0xE728) + track << timeFormat;
    QTest::newRow("division 0x8000") << smf::header(1, 1, 0x8000) + track << timeFormat;

    QTest::newRow("other chunk first")
        << smf::header(1, 1, 96) + "XFIL" + smf::be32(0) + track << t0 + "Ungültige Header-ID.";
    QTest::newRow("second track missing")
        << smf::header(1, 2, 96) + track << trackPrefix(1) + "Ungültige Header-ID.";
    QTest::newRow("no track length") << smf::header(1, 1, 96) + "MTrk" + smf::bytes({0, 0})
                                     << t0 + "Kann Track-Länge nicht lesen.";
    QTest::newRow("track length 3")
        << smf::header(1, 1, 96) + "MTrk" + smf::be32(3) + smf::bytes({0xFF, 0x2F, 0x00})
        << t0 + "Track-Länge zu klein.";
    QTest::newRow("track length negative")
        << smf::header(1, 1, 96) + "MTrk" + smf::be32(0xFFFFFFF0u) << t0 + "Track-Länge zu klein.";
    QTest::newRow("track length past end")
        << smf::header(1, 1, 96) + "MTrk" + smf::be32(5) + smf::bytes({0x00, 0xFF, 0x2F, 0x00})
        << t0 + "Track-Länge zu groß.";
    // The end is checked before any event is read (the first event here is broken too).
    QTest::newRow("track end") << oneTrack(body(smf::bytes({0x00, 0x40, 0x00, 0xFF, 0x2F, 0x01})))
                               << t0 + "Ungültiges Track-Ende.";
    QTest::newRow("negative delta")
        << oneTrack(body(smf::bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00})))
        << t0 + "Ungültiger Delta-Tick-Wert.";
    // A text payload swallows the end marker; the last byte is then read as a delta time.
    QTest::newRow("no status after delta")
        << oneTrack(body(smf::bytes({0x00, 0xFF, 0x7F, 0x02, 0xFF, 0x2F, 0x00})))
        << t0 + "Kann Event-Kommando-Byte nicht lesen.";
    QTest::newRow("no running status")
        << oneTrack(body(smf::bytes({0x00, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00})))
        << t0 + "Ungültiges Event-Kommando-Byte.";
    for (int status : {0xF1, 0xF6, 0xF8, 0xFE}) {
        QTest::addRow("status %x", status)
            << oneTrack(body(smf::bytes({0x00, status, 0x00, 0xFF, 0x2F, 0x00})))
            << t0 + "Ungültiges Event-Kommando-Byte.";
    }
    QTest::newRow("data byte") << oneTrack(smf::Track().ev(0, {0x90, 60, 0x80}).chunk())
                               << t0 + "Ungültige Event-Daten-Bytes.";
    QTest::newRow("data byte program") << oneTrack(smf::Track().ev(0, {0xC0, 0xC0}).chunk())
                                       << t0 + "Ungültige Event-Daten-Bytes.";
    // Running status is the meta status here: the byte after the delta is a meta type.
    QTest::newRow("no meta length")
        << oneTrack(body(smf::bytes({0x00, 0xFF, 0x7F, 0x01, 0xFF, 0x2F, 0x00})))
        << t0 + "Kann Länge von Meta-Event nicht lesen.";
    QTest::newRow("meta past end")
        << oneTrack(body(smf::bytes({0x00, 0xFF, 0x01, 0x7F, 0xFF, 0x2F, 0x00})))
        << t0 + "Länge von Meta-Event ungültig.";
    QTest::newRow("meta negative") << oneTrack(
        smf::Track().raw(smf::bytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})).chunk())
                                   << t0 + "Länge von Meta-Event ungültig.";
    QTest::newRow("sysex past end")
        << oneTrack(body(smf::bytes({0x00, 0xF0, 0x7F, 0xFF, 0x2F, 0x00})))
        << t0 + "Länge von SysEx-Event ungültig.";
    QTest::newRow("sysex negative") << oneTrack(
        smf::Track().raw(smf::bytes({0x00, 0xF7, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})).chunk())
                                    << t0 + "Länge von SysEx-Event ungültig.";
    QTest::newRow("two end markers")
        << oneTrack(smf::Track().ev(0, {0xFF, 0x2F, 0x00}).ev(0, {0x90, 60, 80}).chunk())
        << t0 + "Ungültige Anzahl von Track-Ende-Markierungen.";
    QTest::newRow("end marker in text")
        << oneTrack(body(smf::bytes({0x00, 0xFF, 0x01, 0x03, 0xFF, 0x2F, 0x00})))
        << t0 + "Ungültige Anzahl von Track-Ende-Markierungen.";
    QTest::newRow("end marker with payload")
        << oneTrack(smf::Track()
                        .ev(0, {0xFF, 0x2F, 0x01, 0x00})
                        .raw(smf::bytes({0x00, 0xFF, 0x2F, 0x00}))
                        .chunk(false))
        << QString();
}

void TestMidiFile::rejections()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    CMidiParser p;
    // A reader that held a good file before is not valid after a failure.
    QVERIFY(p.parseBytes(toVector(smf::file(0, 96, {noteTrack()}))));
    QCOMPARE(p.parseBytes(toVector(bytes)), error.isEmpty());
    QCOMPARE(p.isValid(), error.isEmpty());
    QCOMPARE(p.getErrorText(), error);
}

void TestMidiFile::missingFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("nicht da.mid");
    CMidiParser p;
    QVERIFY(!p.parseFile(name));
    QCOMPARE(p.getErrorText(), QStringLiteral("Fehler beim Laden der Datei '%1'.").arg(name));
}

void TestMidiFile::readsFileFromDisk()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("a.mid"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(smf::file(1, 480, {noteTrack(), noteTrack()}));
    f.close();
    CMidiParser p;
    QVERIFY(p.parseFile(f.fileName()));
    QCOMPARE(p.getFormat(), 1);
    QCOMPARE(p.getNumTracks(), 2);
    QCOMPARE(p.getTicksPerQuarter(), 480);
    QCOMPARE(p.getNumTotalEvents(), 6);
}

void TestMidiFile::events()
{
    smf::Track t;
    t.ev(10, {0x91, 60, 80})
        .ev(5, {62, 0})   // running status: a note-on with velocity 0
        .ev(0, {0xC1, 7}) // one data byte
        .ev(0x81, {0xE1, 0x00, 0x40})
        .ev(0, {0xF0, 0x02, 0x7E, 0x7F})
        .meta(0, 0x03, "Sopran")
        .ev(0, {0x20, 0x00}); // running status stays the meta status: type 0x20, length 0
    CMidiParser p;
    QVERIFY2(p.parseBytes(toVector(smf::file(0, 96, {t.chunk()}))), qPrintable(p.getErrorText()));
    QCOMPARE(p.getNumTrackEvents(0), 8);

    struct Expect
    {
        int tick, status, data1, data2;
        QByteArray payload;
    };
    const std::vector<Expect> expected = {
        {10, 0x91, 60, 80, {}},   {15, 0x81, 62, 0, {}},         {15, 0xC1, 7, 0, {}},
        {144, 0xE1, 0, 0x40, {}}, {144, 0xF0, 0, 0, "\x7E\x7F"}, {144, 0xFF, 0x03, 0, "Sopran"},
        {144, 0xFF, 0x20, 0, {}}, {144, 0xFF, 0x2F, 0, {}},
    };
    for (int i = 0; i < 8; ++i) {
        const CMidiEvent& e = p.getTrackEvent(0, i);
        const Expect& x = expected[size_t(i)];
        QCOMPARE(e.track, 0);
        QCOMPARE(e.tick, x.tick);
        QCOMPARE(int(e.status), x.status);
        QCOMPARE(int(e.data1), x.data1);
        QCOMPARE(int(e.data2), x.data2);
        QCOMPARE(e.dataLength, x.payload.size());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(e.data.data()), int(e.data.size())),
                 x.payload);
    }
    QCOMPARE(p.getTrackEvent(0, 1).getKind(), 8);
    QCOMPARE(p.getTrackEvent(0, 1).getChannel(), 1);
    QCOMPARE(p.getTrackEvent(0, 4).getChannel(), -1);
}

void TestMidiFile::runningStatusAfterMeta()
{
    // After a text event, a byte below 0x80 starts another meta event of that type.
    smf::Track t;
    t.meta(0, 0x01, "a").ev(0, {0x05, 0x02, 'l', 'a'});
    CMidiParser p;
    QVERIFY2(p.parseBytes(toVector(smf::file(1, 96, {t.chunk()}))), qPrintable(p.getErrorText()));
    const CMidiEvent& e = p.getTrackEvent(0, 1);
    QCOMPARE(int(e.status), 0xFF);
    QCOMPARE(int(e.data1), 0x05);
    QCOMPARE(e.dataLength, 2);
}

void TestMidiFile::mergedOrder()
{
    smf::Track a, b, c;
    a.ev(0, {0x90, 1, 1}).ev(10, {0x90, 2, 1}).ev(0, {0x90, 3, 1});
    b.ev(5, {0x91, 4, 1}).ev(20, {0x91, 5, 1});
    c.ev(10, {0x92, 6, 1}).ev(0, {0x92, 7, 1});
    CMidiParser p;
    QVERIFY(p.parseBytes(toVector(smf::file(1, 96, {a.chunk(), b.chunk(), c.chunk()}))));
    std::vector<std::pair<int, int>> order; // track, key (0 for end markers)
    for (int i = 0; i < p.getNumTotalEvents(); ++i) {
        const CMidiEvent& e = p.getTotalEvent(i);
        order.push_back({e.track, e.status < 0xF0 ? e.data1 : 0});
    }
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 4}, {0, 2}, {0, 3}, {0, 0},
                                                       {2, 6}, {2, 7}, {2, 0}, {1, 5}, {1, 0}};
    QCOMPARE(order, expected);
}

void TestMidiFile::divisionLimits()
{
    for (int division : {1, 0x7FFF}) {
        CMidiParser p;
        QVERIFY(p.parseBytes(toVector(smf::file(0, division, {noteTrack(), noteTrack()}))));
        QCOMPARE(p.getTicksPerQuarter(), division);
        // A format-0 file with several tracks is read like format 1.
        QCOMPARE(p.getNumTracks(), 2);
    }
}

void TestMidiFile::preconditions()
{
    QVERIFY_FATAL("formatInvalid",
                  "CMidiParser::getFormat - Call only allowed after seccessful parsing");
    QVERIFY_FATAL("totalInvalid",
                  "CMidiParser::getNumTotalEvents - Call only allowed after seccessful parsing");
    QVERIFY_FATAL("afterFailure",
                  "CMidiParser::getNumTracks - Call only allowed after seccessful parsing");
    QVERIFY_FATAL("trackNumber", "CMidiParser::getNumTrackEvents - Invalid track number");
    QVERIFY_FATAL("eventTrack", "CMidiParser::getTrackEvent - Invalid track number");
    QVERIFY_FATAL("eventNumber", "CMidiParser::getTrackEvent - Invalid event number");
    QVERIFY_FATAL("totalNumber", "CMidiParser::getTotalEvent - Invalid event number");
}

FATAL_CASE_TEST_MAIN(TestMidiFile, QCoreApplication, fatalCases())

#include "tst_midifile.moc"

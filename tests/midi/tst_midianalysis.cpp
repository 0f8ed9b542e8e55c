#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"

#include "support/fatalcase.h"
#include "tests/midi/smfbuilder.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A parser that has read the file (fails the test program when it cannot).
std::unique_ptr<CMidiParser> parse(const QByteArray& file)
{
    auto p = std::make_unique<CMidiParser>();
    if (!p->parseBytes(std::vector<char>(file.begin(), file.end())))
        qFatal("%s", qPrintable(p->getErrorText()));
    return p;
}

QByteArray namedTrack(const QString& name, int channel)
{
    smf::Track t;
    if (!name.isNull())
        t.meta(0, 0x03, name.toUtf8());
    t.ev(0, {0x90 | channel, 60, 80}).ev(96, {0x80 | channel, 60, 0});
    return t.chunk();
}

QByteArray metaOnlyTrack()
{
    smf::Track t;
    t.meta(0, 0x03, "Tempo").meta(0, 0x51, smf::bytes({0x07, 0xA1, 0x20})).meta(0, 0x01, "x");
    return t.chunk();
}

struct Voices
{
    std::vector<QString> names;
    std::vector<int> channels;
    std::vector<CMidiSampleMap> maps;
    std::vector<CMidiLyricTab> lyrics;
    std::vector<int> tracks;
};

Voices voicesOf(const QByteArray& file, double offset = 0.0)
{
    const auto p = parse(file);
    Voices v;
    CMidiParserAnalysis(p.get()).createVoices(v.names, v.channels, v.maps, v.lyrics, &v.tracks,
                                              offset);
    return v;
}

std::vector<std::pair<int, int>> notesOf(const CMidiSample& s)
{
    std::vector<std::pair<int, int>> n;
    for (const CMidiSampleNote& x : s.notes)
        n.push_back({x.pitch, x.onsetId});
    return n;
}

FatalCases fatalCases()
{
    static const QByteArray file = smf::file(1, 96, {namedTrack("a", 0)});
    auto run = [](auto fn) {
        return [fn] {
            static const auto p = parse(file);
            fn(CMidiParserAnalysis(p.get()));
        };
    };
    return {
        {"notParsed",
         [] {
             CMidiParser p;
             CMidiParserAnalysis a(&p);
         }},
        {"trackName", run([](const CMidiParserAnalysis& a) { a.getTrackName(1); })},
        {"channelEvents", run([](const CMidiParserAnalysis& a) {
             std::vector<int> c;
             a.countTrackChannelEvents(-1, c);
         })},
        {"trackChannel", run([](const CMidiParserAnalysis& a) { a.getTrackChannel(2); })},
        {"mapTrackFirst", run([](const CMidiParserAnalysis& a) {
             CMidiSampleMap m;
             a.createSampleMap(5, 0, m, -1.0);
         })},
        {"mapOffset", run([](const CMidiParserAnalysis& a) {
             CMidiSampleMap m;
             a.createSampleMap(0, 0, m, -0.5);
         })},
        {"tempoOffset", run([](const CMidiParserAnalysis& a) {
             CTempoMap m;
             a.createTempoMap(m, -1.0);
         })},
        {"lyricTrack", run([](const CMidiParserAnalysis& a) {
             CMidiLyricTab t;
             a.createLyricTab(1, t, 0.0);
         })},
        {"lyricOffset", run([](const CMidiParserAnalysis& a) {
             CMidiLyricTab t;
             a.createLyricTab(0, t, -2.0);
         })},
    };
}

} // namespace

class TestMidiAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void formatZeroVoices();
    void formatOneVoices();
    void equalNames();
    void equalChannels_data();
    void equalChannels();
    void sixteenVoices();
    void sampleMap();
    void lyrics_data();
    void lyrics();
    void lyricEncodings();
    void tempoMap();
    void signatures();
    void preconditions();
};

void TestMidiAnalysis::formatZeroVoices()
{
    smf::Track t;
    t.meta(0, 0x05, "la")
        .ev(0, {0x99, 36, 100})
        .ev(0, {0x90, 60, 80})
        .ev(48, {0x80, 60, 0})
        .ev(0, {0x89, 36, 0});
    const Voices v = voicesOf(smf::file(0, 96, {t.chunk()}), 1.0);
    QCOMPARE(v.names, (std::vector<QString>{"Kanal 1", "Kanal 10"}));
    QCOMPARE(v.channels, (std::vector<int>{0, 9}));
    QCOMPARE(v.tracks, (std::vector<int>{0, 0}));
    for (const CMidiLyricTab& tab : v.lyrics) {
        QCOMPARE(tab.texts, std::vector<QString>{"la"});
        QCOMPARE(tab.times, std::vector<double>{1.0});
    }
    QCOMPARE(notesOf(v.maps[0].getSampleAt(1.0)), (std::vector<std::pair<int, int>>{{60, 1}}));
    QCOMPARE(notesOf(v.maps[1].getSampleAt(1.0)), (std::vector<std::pair<int, int>>{{36, 1}}));
    QCOMPARE(v.maps[0].getEndTime(), 1.125);
}

void TestMidiAnalysis::formatOneVoices()
{
    // The first track has no channel messages: no voice, and "Stimme %1" counts voices.
    const Voices v = voicesOf(smf::file(1, 96,
                                        {metaOnlyTrack(), namedTrack(QString(), 2),
                                         namedTrack("Alt", 3), namedTrack(QString(), 4)}));
    QCOMPARE(v.names, (std::vector<QString>{"Stimme 1", "Alt", "Stimme 3"}));
    QCOMPARE(v.channels, (std::vector<int>{2, 3, 4}));
    QCOMPARE(v.tracks, (std::vector<int>{1, 2, 3}));
    QCOMPARE(int(v.maps.size()), 3);
    QCOMPARE(int(v.lyrics.size()), 3);

    // Without any channel message there is no voice at all.
    QVERIFY(voicesOf(smf::file(1, 96, {metaOnlyTrack()})).names.empty());
}

void TestMidiAnalysis::equalNames()
{
    const Voices v = voicesOf(
        smf::file(1, 96,
                  {namedTrack("Klavier", 0), namedTrack("Bass", 1), namedTrack("Klavier", 2),
                   namedTrack("Klavier", 3), namedTrack("Bass", 4)}));
    QCOMPARE(v.names,
             (std::vector<QString>{"Klavier (1. Stimme)", "Bass (1. Stimme)", "Klavier (2. Stimme)",
                                   "Klavier (3. Stimme)", "Bass (2. Stimme)"}));
    // A name that already looks numbered keeps clear of the numbers given.
    const Voices w = voicesOf(
        smf::file(1, 96, {namedTrack("A (1. Stimme)", 0), namedTrack("A", 1), namedTrack("A", 2)}));
    QCOMPARE(w.names, (std::vector<QString>{"A (1. Stimme)", "A (2. Stimme)", "A (3. Stimme)"}));
}

void TestMidiAnalysis::equalChannels_data()
{
    QTest::addColumn<std::vector<int>>("fileChannels");
    QTest::addColumn<std::vector<int>>("channels");
    QTest::newRow("0 0 9") << std::vector<int>{0, 0, 9} << std::vector<int>{0, 1, 9};
    QTest::newRow("used channels skipped")
        << std::vector<int>{1, 1, 0, 2} << std::vector<int>{1, 3, 0, 2};
    // Percussion stays on channel 10 (index 9), and no melodic voice moves onto it.
    QTest::newRow("two drum voices") << std::vector<int>{9, 0, 9} << std::vector<int>{9, 0, 9};
    QTest::newRow("skips 9") << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8}
                             << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
}

void TestMidiAnalysis::equalChannels()
{
    QFETCH(std::vector<int>, fileChannels);
    QFETCH(std::vector<int>, channels);
    std::vector<QByteArray> tracks;
    for (int c : fileChannels)
        tracks.push_back(namedTrack("v", c));
    const Voices v = voicesOf(smf::file(1, 96, tracks));
    QCOMPARE(v.channels, channels);
    // Only the playback channel moves: the map still holds the track's notes.
    for (const CMidiSampleMap& m : v.maps)
        QCOMPARE(int(m.getSampleAt(0.0).notes.size()), 1);
}

void TestMidiAnalysis::sixteenVoices()
{
    std::vector<QByteArray> tracks;
    for (int i = 0; i < 20; ++i)
        tracks.push_back(namedTrack(QString("T%1").arg(i), i % 16));
    const Voices v = voicesOf(smf::file(1, 96, tracks));
    QCOMPARE(int(v.names.size()), 16);
    QCOMPARE(v.names.back(), QString("T15"));
    QCOMPARE(v.tracks.back(), 15);
}

void TestMidiAnalysis::sampleMap()
{
    smf::Track t;
    t.ev(0, {0xB0, 7, 100})
        .ev(0, {0xB1, 7, 20}) // another channel: skipped
        .ev(0, {0xC0, 41})
        .ev(0, {0xB0, 64, 127}) // sustain: changes nothing
        .ev(0, {0x90, 60, 80})
        .ev(96, {0x90, 60, 90}) // struck again while sounding: a new onset
        .ev(0, {0x90, 64, 70})
        .ev(0, {0xE0, 0x00, 0x50})
        .ev(0, {0xA0, 60, 10}) // polyphonic pressure: nothing
        .ev(96, {0x80, 60, 0}) // one note-off ends the key
        .ev(0, {0x90, 64, 0})
        .ev(0, {0xB0, 10, 30})
        .ev(0, {0xB0, 11, 40});
    const auto p = parse(smf::file(1, 96, {t.chunk()}));
    const CMidiParserAnalysis a(p.get());
    QCOMPARE(a.getTrackChannel(0), 0);
    CMidiSampleMap map;
    a.createSampleMap(0, 0, map, 0.5);

    QCOMPARE(map.getTimes(), (std::vector<double>{0.0, 0.5, 0.75, 1.0}));
    CMidiSample s = map.getSample(1);
    QCOMPARE(int(s.volume), 100);
    QCOMPARE(int(s.program), 41);
    QCOMPARE(notesOf(s), (std::vector<std::pair<int, int>>{{60, 1}}));
    s = map.getSample(2);
    QCOMPARE(notesOf(s), (std::vector<std::pair<int, int>>{{60, 2}, {64, 3}}));
    QCOMPARE(int(s.notes[0].velocity), 90);
    QCOMPARE(int(s.pitchBend), 0x50 * 128);
    s = map.getSample(3);
    QVERIFY(s.notes.empty());
    QCOMPARE(int(s.pan), 30);
    QCOMPARE(int(s.expression), 40);
    QCOMPARE(int(s.volume), 100);

    // A channel without events, and channel -1, give the default map.
    a.createSampleMap(0, 5, map, 0.0);
    QVERIFY(map == CMidiSampleMap());
    a.createSampleMap(0, -1, map, 0.0);
    QVERIFY(map == CMidiSampleMap());
}

void TestMidiAnalysis::lyrics_data()
{
    QTest::addColumn<QStringList>("syllables");
    QTest::addColumn<std::vector<int>>("ticks");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<std::vector<double>>("times");
    QTest::newRow("hallelujah") << QStringList{"Hal-", "le-", "lu-", "ja", ","}
                                << std::vector<int>{0, 96, 192, 288, 384}
                                << QStringList{"Hal-", "le-", "lu-", "ja,"}
                                << std::vector<double>{0.0, 0.25, 0.5, 0.75};
    QTest::newRow("punctuation after hyphen dropped")
        << QStringList{"Hal-", "le-", "lu-", ","} << std::vector<int>{0, 96, 192, 288}
        << QStringList{"Hal-", "le-", "lu-"} << std::vector<double>{0.0, 0.25, 0.5};
    QTest::newRow("same time joined")
        << QStringList{"a", "b", "", "c"} << std::vector<int>{0, 0, 96, 96}
        << QStringList{"ab", "c"} << std::vector<double>{0.0, 0.25};
    QTest::newRow("underscore and hyphen open entries")
        << QStringList{"_", "-", "! "} << std::vector<int>{0, 96, 192} << QStringList{"_", "-"}
        << std::vector<double>{0.0, 0.25};
    QTest::newRow("first text of punctuation")
        << QStringList{"...", "Wort"} << std::vector<int>{0, 96} << QStringList{"...", "Wort"}
        << std::vector<double>{0.0, 0.25};
}

void TestMidiAnalysis::lyrics()
{
    QFETCH(QStringList, syllables);
    QFETCH(std::vector<int>, ticks);
    QFETCH(QStringList, texts);
    QFETCH(std::vector<double>, times);
    smf::Track t;
    int last = 0;
    for (int i = 0; i < syllables.size(); ++i) {
        t.meta(quint32(ticks[size_t(i)] - last), 0x05, syllables[i].toUtf8());
        last = ticks[size_t(i)];
    }
    t.ev(0, {0x90, 60, 80});
    const auto p = parse(smf::file(1, 96, {t.chunk()}));
    CMidiLyricTab tab;
    tab.times = {9.0};
    CMidiParserAnalysis(p.get()).createLyricTab(0, tab, 0.0);
    QCOMPARE(QStringList(tab.texts.begin(), tab.texts.end()), texts);
    QCOMPARE(tab.times, times);
}

void TestMidiAnalysis::lyricEncodings()
{
    smf::Track t;
    t.meta(0, 0x03, "S\xc3\xa4nger").meta(0, 0x05, "Gr\xfc\xdf").meta(96, 0x05, "sch\xc3\xb6n");
    t.ev(0, {0x90, 60, 80});
    const auto p = parse(smf::file(1, 96, {t.chunk()}));
    const CMidiParserAnalysis a(p.get());
    QCOMPARE(a.getTrackName(0), QString::fromUtf8("S\xc3\xa4nger"));
    CMidiLyricTab tab;
    a.createLyricTab(0, tab, 0.0);
    QCOMPARE(
        QStringList(tab.texts.begin(), tab.texts.end()),
        (QStringList{QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"), QString::fromUtf8("sch\xc3\xb6n")}));
}

void TestMidiAnalysis::tempoMap()
{
    auto tempoTrack = [](std::vector<std::pair<int, int>> tempos) {
        smf::Track t;
        int last = 0;
        for (auto [tick, us] : tempos) {
            t.meta(quint32(tick - last), 0x51, smf::bytes({us >> 16, (us >> 8) & 0xFF, us & 0xFF}));
            last = tick;
        }
        return t.chunk();
    };
    auto mapOf = [&](std::vector<std::pair<int, int>> tempos, double offset) {
        const auto p = parse(smf::file(1, 96, {tempoTrack(tempos), namedTrack("v", 0)}));
        CTempoMap map;
        CMidiParserAnalysis(p.get()).createTempoMap(map, offset);
        return map;
    };

    // No tempo event: 120 quarter beats a minute.
    CTempoMap m = mapOf({}, 0.0);
    QCOMPARE(m.getSecs(1.0), 2.0);
    // A count-in of one bar runs at the opening tempo.
    m = mapOf({{0, 500000}}, 1.0);
    QCOMPARE(m.getSecs(1.0), 2.0);
    QCOMPARE(m.getSecs(2.0), 4.0);
    m = mapOf({{0, 1000000}, {384, 500000}}, 1.0);
    QCOMPARE(m.getSecs(1.0), 4.0);
    QCOMPARE(m.getSecs(2.0), 8.0);
    QCOMPARE(m.getSecs(3.0), 10.0);
    // A first tempo after 0: 120 until then.
    m = mapOf({{192, 1000000}}, 0.0);
    QCOMPARE(m.getSecs(0.5), 1.0);
    QCOMPARE(m.getSecs(1.5), 5.0);
    // Two tempo events at one time: the later wins, also when it is the opening one.
    m = mapOf({{0, 1000000}, {0, 250000}, {192, 500000}, {192, 1000000}}, 0.0);
    QCOMPARE(m.getSecs(0.5), 0.5);
    QCOMPARE(m.getSecs(1.5), 4.5);
    // Tempo events of wrong length, zero or above 0x7FFFFF are no tempo.
    smf::Track bad;
    bad.meta(0, 0x51, smf::bytes({0, 0, 0})).meta(0, 0x51, smf::bytes({0x0F, 0x42, 0x40, 0}));
    bad.meta(0, 0x51, smf::bytes({0x80, 0x00, 0x00}));
    const auto p = parse(smf::file(1, 96, {bad.chunk()}));
    CMidiParserAnalysis(p.get()).createTempoMap(m, 0.0);
    QCOMPARE(m.getSecs(1.0), 2.0);
}

void TestMidiAnalysis::signatures()
{
    smf::Track a, b;
    a.meta(0, 0x58, smf::bytes({6, 6, 24, 8})) // 6/64: no time signature
        .meta(0, 0x58, smf::bytes({3, 2, 24})) // too short
        .meta(10, 0x59, smf::bytes({7, 1, 0})) // too long
        .meta(0, 0x59, smf::bytes({7, 1}))     // 7 sharps, minor
        .meta(0, 0x59, smf::bytes({0xFE, 0})); // later: ignored
    b.meta(5, 0x58, smf::bytes({3, 2, 24, 8})) // 3/4, earlier in the merged order
        .meta(0, 0x58, smf::bytes({5, 3, 24, 8}));
    const auto p = parse(smf::file(1, 96, {a.chunk(), b.chunk()}));
    const CMidiParserAnalysis an(p.get());
    CMusicKey key(3, false);
    an.getKeySignature(key);
    QCOMPARE(key.fifths, 6);
    QVERIFY(key.minor);
    CMusicTime time(2, 2);
    an.getTimeSignature(time);
    QVERIFY(time == CMusicTime(3, 4));

    // A file without both gives C major and 4/4; flats clamp to -6.
    smf::Track c;
    c.ev(0, {0x90, 60, 80});
    const auto q = parse(smf::file(1, 96, {c.chunk()}));
    CMidiParserAnalysis(q.get()).getKeySignature(key);
    CMidiParserAnalysis(q.get()).getTimeSignature(time);
    QVERIFY(key.fifths == 0 && !key.minor);
    QVERIFY(time == CMusicTime(4, 4));
    smf::Track d;
    d.meta(0, 0x59, smf::bytes({0xF8, 0}));
    const auto r = parse(smf::file(1, 96, {d.chunk()}));
    CMidiParserAnalysis(r.get()).getKeySignature(key);
    QCOMPARE(key.fifths, -6);
}

void TestMidiAnalysis::preconditions()
{
    QVERIFY_FATAL("notParsed", "CMidiParserAnalysis::CMidiParserAnalysis - Not valid parsed");
    QVERIFY_FATAL("trackName", "CMidiParserAnalysis::getTrackName - Invalid track number");
    QVERIFY_FATAL("channelEvents",
                  "CMidiParserAnalysis::countTrackChannelEvents - Invalid track number");
    QVERIFY_FATAL("trackChannel", "CMidiParserAnalysis::getTrackChannel - Invalid track number");
    QVERIFY_FATAL("mapTrackFirst", "CMidiParserAnalysis::createSampleMap - Invalid track number");
    QVERIFY_FATAL("mapOffset", "CMidiParserAnalysis::createSampleMap - Invalid rhythm-time offset");
    QVERIFY_FATAL("tempoOffset",
                  "CMidiParserAnalysis::createTempoMap - Invalid rhythm-time offset");
    QVERIFY_FATAL("lyricTrack", "CMidiParserAnalysis::createLyricTab - Invalid track number");
    QVERIFY_FATAL("lyricOffset",
                  "CMidiParserAnalysis::createLyricTab - Invalid rhythm-time offset");
}

FATAL_CASE_TEST_MAIN(TestMidiAnalysis, QCoreApplication, fatalCases())

#include "tst_midianalysis.moc"

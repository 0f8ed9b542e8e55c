#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"
#include "midi/CSpecImportOptions.h"
#include "midi/CTrovex.h"
#include "tests/midi/smfreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mman.h>

#include <QLibrary>

#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace {

const QString kScores = QStringLiteral(QUORILO_SOURCE_DIR "/tests/midi/scores/");

// A chord as steps and alterations, for comparing.
QString describe(const std::vector<CMusicChord>& chords)
{
    QStringList parts;
    for (const CMusicChord& c : chords) {
        QString text = QStringLiteral("%1/%2").arg(c.getDur().getNum()).arg(c.getDur().getDen());
        for (const CMusicNote& n : c.notes)
            text += QStringLiteral(" %1%2").arg(n.step).arg(
                n.alteration ? QStringLiteral("(%1)").arg(n.alteration) : QString());
        if (c.notes.empty())
            text += QStringLiteral(" r");
        parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

// The program's MIDI reader takes the written file; its voices come from the staves' tracks.
struct Voices
{
    std::vector<QString> names;
    std::vector<int> tracks;
    std::vector<CMidiLyricTab> lyrics;
};

bool readVoices(const QString& path, Voices& voices)
{
    CMidiParser parser;
    if (!parser.parseFile(path)) {
        qWarning() << parser.getErrorText();
        return false;
    }
    CMidiParserAnalysis analysis(&parser);
    std::vector<int> channels;
    std::vector<CMidiSampleMap> maps;
    analysis.createVoices(voices.names, channels, maps, voices.lyrics, &voices.tracks, 0.0);
    return true;
}

std::unique_ptr<CTrovex> loadedTrovex()
{
    auto trovex = std::make_unique<CTrovex>();
    if (!trovex->load())
        qWarning() << trovex->getErrorText();
    return trovex;
}

// A double of the library, copied as the library file into a folder of its own. The test
// holds the library loaded itself, so what it sets there stays while the binding loads and
// unloads it.
class FakeLibrary
{
public:
    explicit FakeLibrary(const QString& source)
    {
        QFile::copy(source, m_dir.filePath("trovex.dll"));
        m_lib.setFileName(m_dir.filePath("trovex.dll"));
        m_lib.load();
    }
    bool isValid() const { return m_lib.isLoaded(); }
    QString dir() const { return m_dir.path(); }
    QString log()
    {
        auto f = reinterpret_cast<const char* (*)()>(m_lib.resolve("FakeLog"));
        return QString::fromLatin1(f());
    }
    void clearLog() { reinterpret_cast<void (*)()>(m_lib.resolve("FakeClearLog"))(); }
    void setCodes(int load, int write, int midiIni)
    {
        reinterpret_cast<void (*)(int, int, int)>(m_lib.resolve("FakeSetCodes"))(load, write,
                                                                                 midiIni);
    }
    void setLists(quint32 staff, quint32 item, quint32 segment)
    {
        reinterpret_cast<void (*)(quint32, quint32, quint32)>(m_lib.resolve("FakeSetLists"))(
            staff, item, segment);
    }

private:
    QTemporaryDir m_dir;
    QLibrary m_lib;
};

// Records as the library lays them out, in memory below 4 GB.
class Records
{
public:
    using Event = std::array<uchar, 8>;
    struct Entry
    {
        int idA, idB;
        std::vector<Event> events;
    };

    Records()
    {
        void* p = mmap(nullptr, kSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        m_base = p == MAP_FAILED ? nullptr : static_cast<uchar*>(p);
    }
    ~Records()
    {
        if (m_base)
            munmap(m_base, kSize);
    }
    bool isValid() const { return m_base != nullptr; }

    static quint32 address(const uchar* r) { return quint32(reinterpret_cast<quintptr>(r)); }
    quint32 firstStaff() const { return m_staves.empty() ? 0 : address(m_staves.front()); }
    quint32 firstItem() const { return m_items.empty() ? 0 : address(m_items.front()); }
    quint32 firstSegment() const { return m_segments.empty() ? 0 : address(m_segments.front()); }

    void staff(int idA, int idB, int vote = 0, int transposition = -65, int track = 1)
    {
        uchar* r = alloc(32);
        r[5] = uchar(idA);
        r[6] = uchar(idB);
        r[7] = uchar(vote);
        r[23] = uchar(transposition);
        r[30] = uchar(track);
        link(m_staves, r, 0);
    }
    // An item; linked = false leaves it out of the item list.
    uchar* item(int start, int leadIn, const std::vector<Entry>& entries, bool linked = true)
    {
        uchar* r = alloc(40);
        put32(r, 16, quint32(start));
        r[36] = uchar(leadIn & 0xFF);
        r[37] = uchar(leadIn >> 8);
        uchar* last = nullptr;
        for (const Entry& e : entries) {
            uchar* entry = alloc(8 + 8 * e.events.size());
            entry[0] = uchar(e.idA);
            entry[1] = uchar(e.idB);
            for (size_t i = 0; i < e.events.size(); ++i)
                std::memcpy(entry + 8 + 8 * i, e.events[i].data(), 8);
            put32(last ? last : r, last ? 4 : 12, address(entry));
            last = entry;
        }
        if (linked)
            link(m_items, r, 8);
        return r;
    }
    void segment(const uchar* item, int start, int end)
    {
        uchar* r = alloc(28);
        put32(r, 12, address(item));
        put32(r, 20, quint32(start));
        put32(r, 24, quint32(end));
        link(m_segments, r, 8);
    }

    static Event keyClef(int key, int clef)
    {
        return {0x90, uchar(key), 0, uchar(clef), 0, 0, 0, 0};
    }
    static Event chord(int dur)
    {
        return {0x10, 0, 0, 0, 0, 0, uchar(dur & 0xFF), uchar(dur >> 8)};
    }
    static Event note(int acc, int step, int tie = 0)
    {
        return {uchar(0x20 + acc), 0, 0, uchar(step), uchar(tie & 0xFF), uchar(tie >> 8), 0, 0};
    }
    static Event rest(int dur) { return {0x80, 0, 0, 0, uchar(dur & 0xFF), uchar(dur >> 8), 0, 0}; }
    static Event end() { return {0xFF, 0, 0, 0, 0, 0, 0, 0}; }

private:
    static constexpr size_t kSize = 1 << 16;
    static void put32(uchar* r, int offset, quint32 v) { std::memcpy(r + offset, &v, 4); }
    uchar* alloc(size_t n)
    {
        uchar* p = m_base + m_used;
        m_used += (n + 7) & ~size_t(7);
        return p;
    }
    static void link(std::vector<uchar*>& list, uchar* r, int nextOffset)
    {
        if (!list.empty())
            put32(list.back(), nextOffset, address(r));
        list.push_back(r);
    }

    uchar* m_base = nullptr;
    size_t m_used = 0;
    std::vector<uchar*> m_staves, m_items, m_segments;
};

} // namespace

class TestTrovex : public QObject
{
    Q_OBJECT

private slots:
    void libraryPath();
    void missingLibrary();
    void notLoaded();
    void callSequence();
    void missingListEntries();
    void staffRecords();
    void itemChords();
    void voiceNotesInPlayOrder();
    void positionsBeyondTheIntRange();
    void keyVote();
    void iniFiles();
    void melodyWithLyrics_data();
    void melodyWithLyrics();
    void twoParts();
    void tiesAndTriplets();
    void transposing();
    void repeats();
    void jumps_data();
    void jumps();
    void damagedFiles_data();
    void damagedFiles();
    void oversizedScores_data();
    void oversizedScores();
};

void TestTrovex::libraryPath()
{
    // The library comes from the application directory, whatever the module directory.
    const CTrovex trovex;
    QCOMPARE(QDir::fromNativeSeparators(trovex.getLibraryPath()),
             QCoreApplication::applicationDirPath() + "/trovex.dll");
    QCOMPARE(CTrovexLibrary::entryName(0), QStringLiteral("C00"));
    QCOMPARE(CTrovexLibrary::entryName(7), QStringLiteral("C07"));
    QCOMPARE(CTrovexLibrary::entryName(186), QStringLiteral("C186"));
}

void TestTrovex::missingLibrary()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    CTrovex trovex(empty.path(), empty.path());
    QVERIFY(!trovex.load());
    const QString expected =
        QStringLiteral("Fehler beim Laden der trovex-Bibliothek ('%1/trovex.dll').")
            .arg(empty.path());
    QCOMPARE(trovex.getErrorText(), expected);

    // Every later use reports the kept failure and yields nothing.
    QVERIFY(!trovex.isLoaded());
    QCOMPARE(trovex.getErrorText(), expected);
    trovex.setImportOptions(CSpecImportOptions());
    QVERIFY(!trovex.loadFile(empty.filePath("song.vnl")));
    QCOMPARE(trovex.getErrorText(), expected);
    QVERIFY(!trovex.convertToMidi(empty.filePath("song.mid")));
    QVERIFY(!trovex.getFirstItemFlag());
    std::vector<int> idA{1}, idB{1}, transp{1}, tracks{1};
    trovex.getStaffAttributes(idA, idB, &transp, &tracks);
    QVERIFY(idA.empty() && idB.empty() && transp.empty() && tracks.empty());
    std::vector<CMusicChord> chords(3);
    CMusicClef clef(CMusicClef::bass, 1);
    CMusicKey key(3, true);
    bool clefFound = true, keyFound = true;
    trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, &clef, &clefFound, &key,
                         &keyFound);
    QVERIFY(chords.empty());
    QCOMPARE(clef, CMusicClef());
    QCOMPARE(key, CMusicKey());
    QVERIFY(!clefFound && !keyFound);
    key.set(2, false);
    trovex.getKeySignature(key);
    QCOMPARE(key, CMusicKey());
    QVERIFY(!empty.path().isEmpty() && QDir(empty.path()).isEmpty());
}

void TestTrovex::notLoaded()
{
    // Never loaded: the general text.
    QTemporaryDir empty;
    CTrovex trovex(empty.path(), empty.path());
    QVERIFY(!trovex.isLoaded());
    QCOMPARE(trovex.getErrorText(),
             QStringLiteral("Fehler: Die trovex-Bibliothek wurde nicht geladen."));
}

void TestTrovex::callSequence()
{
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
    QVERIFY(fake.isValid());
    fake.clearLog();
    {
        CTrovex trovex(fake.dir(), fake.dir());
        QVERIFY2(trovex.load(), qPrintable(trovex.getErrorText()));
        QCOMPARE(fake.log(),
                 QStringLiteral("C112(1) C105() C92(0x80000,0x80000) C135(1,0) C135(2,0) "
                                "C135(4,0) C135(5,0) C135(7,0) C32(0) C36(0,0,0) "
                                "C168(4,trovexDynamics.ini,0) C168(7,trovexMidi.ini,0) "
                                "C92(0x4,0x4) C92(0x80,0x0) C92(0x200,0x0) C92(0x1000,0x0) "
                                "C92(0x2000,0x2000) C92(0x100,0x0) C92(0x2,0x2) C92(0x1,0x1) "
                                "C92(0x40,0x40) C92(0x8,0x8) C92(0x20,0x20)"));
        fake.clearLog();
        CSpecImportOptions options;
        options.importTempo = false;
        options.importTrill = false;
        trovex.setImportOptions(options);
        QCOMPARE(fake.log(), QStringLiteral("C92(0x100,0x100) C92(0x2,0x2) C92(0x1,0x1) "
                                            "C92(0x40,0x40) C92(0x8,0x8) C92(0x20,0x0)"));
        fake.clearLog();
        QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
        QCOMPARE(fake.log(), QStringLiteral("C176(lied.vnl,0,0,0x111,0,0)"));
        QVERIFY(trovex.convertToMidi(fake.dir() + "/lied.mid"));

        // The library's codes reach the texts.
        fake.setCodes(7, 3, 0);
        QVERIFY(!trovex.loadFile(fake.dir() + "/lied.vnl"));
        QCOMPARE(trovex.getErrorText(),
                 QStringLiteral("Fehler beim Laden von varnel-Datei (Fehlercode: 7)."));
        QVERIFY(!trovex.convertToMidi(fake.dir() + "/lied.mid"));
        QCOMPARE(trovex.getErrorText(),
                 QStringLiteral("Fehler beim Umwandeln von varnel-Datei in Midi-Datei "
                                "(Fehlercode: 3)."));
        fake.clearLog();
    }
    QCOMPARE(fake.log(), QStringLiteral("C106()"));

    // A refused MIDI ini file: the library is released again.
    fake.setCodes(0, 0, 5);
    fake.clearLog();
    CTrovex trovex(fake.dir(), fake.dir());
    QVERIFY(!trovex.load());
    QCOMPARE(trovex.getErrorText(), QStringLiteral("Fehler beim Laden von ini-Datei ('%1').")
                                        .arg(fake.dir() + "/trovexMidi.ini"));
    QVERIFY(fake.log().endsWith("C168(7,trovexMidi.ini,0) C106()"));
    QVERIFY(!trovex.isLoaded());
}

void TestTrovex::missingListEntries()
{
    // A library without the entry points of the record lists cannot load files; their
    // answer of -1 is never followed as an address.
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_PARTIAL));
    QVERIFY(fake.isValid());
    CTrovex trovex(fake.dir(), fake.dir());
    QVERIFY(trovex.load());
    QVERIFY(!trovex.loadFile(fake.dir() + "/lied.vnl"));
    QCOMPARE(trovex.getErrorText(),
             QStringLiteral("Fehler beim Laden von varnel-Datei (Fehlercode: -1)."));
    QCOMPARE(trovex.getStaffCount() + trovex.getItemCount() + trovex.getPlaySegmentCount(), 0);
    CMusicKey key(3, false);
    trovex.getKeySignature(key);
    QCOMPARE(key, CMusicKey());
}

void TestTrovex::staffRecords()
{
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
    Records records;
    QVERIFY(fake.isValid() && records.isValid());
    records.staff(1, 1, 0, -65, 1);
    records.staff(1, 2, 0, 2, 255);
    records.staff(2, 1, 0x80, -3, 4);
    fake.setLists(records.firstStaff(), 0, 0);
    CTrovex trovex(fake.dir(), fake.dir());
    QVERIFY(trovex.load());
    QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
    std::vector<int> idA, idB, transp, tracks;
    trovex.getStaffAttributes(idA, idB, &transp, &tracks);
    QCOMPARE(idA, (std::vector<int>{1, 1, 2}));
    QCOMPARE(idB, (std::vector<int>{1, 2, 1}));
    QCOMPARE(transp, (std::vector<int>{0, -2, 3}));
    QCOMPARE(tracks, (std::vector<int>{1, -1, 4}));
    QVERIFY(!trovex.getFirstItemFlag());
    // Without items or play segments a staff has no notes.
    std::vector<CMusicChord> chords(2);
    trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr, nullptr,
                         nullptr);
    QVERIFY(chords.empty());
}

void TestTrovex::itemChords()
{
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
    Records records;
    QVERIFY(fake.isValid() && records.isValid());
    using R = Records;
    records.staff(1, 1);
    // Two key-and-clef events before the first chord: the second counts. A chord of
    // duration 0 loses its notes, a rest of duration 0 adds nothing, and a key after the
    // first chord changes the spelling but not the reported key.
    records.item(0, 0,
                 {{1,
                   1,
                   {R::keyClef(8, 0x18 | 1 << 6), R::keyClef(9, 0x0A | 1 << 6), R::chord(384),
                    R::note(2, 0), R::chord(0), R::note(2, 1), R::rest(0), R::rest(384),
                    R::keyClef(7, 0x11 | 2 << 6), R::chord(768), R::note(3, 2, 0x4000), R::end()}},
                  {1, 2, {R::keyClef(8, 0x18), R::end()}}});
    // No key before the first chord: the first one after it counts; clef octave codes.
    records.item(1536, 0,
                 {{1,
                   1,
                   {R::chord(384), R::note(2, 0, 0x8000), R::keyClef(6, 0x18 | 0 << 6),
                    R::keyClef(8, 0x0A | 3 << 6), R::keyClef(15, 0x09 | 2 << 6), R::end()}}});
    fake.setLists(records.firstStaff(), records.firstItem(), 0);
    CTrovex trovex(fake.dir(), fake.dir());
    QVERIFY(trovex.load());
    QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
    QCOMPARE(trovex.getItemCount(), 2);

    std::vector<CMusicChord> chords;
    CMusicClef clef;
    CMusicKey key;
    bool clefFound = false, keyFound = false;
    trovex.getItemChords(0, 1, 1, chords, &clef, &clefFound, &key, &keyFound);
    // D major: the tonic d' is step 61; in C major the stored step 2 is e', sharpened.
    QCOMPARE(describe(chords), QStringLiteral("1/4 61, 1/4 r, 1/2 62(1)"));
    QCOMPARE(chords[2].flags, int(CMusicChord::fTieStart));
    QVERIFY(keyFound && clefFound);
    QCOMPARE(key, CMusicKey(2, false));
    QCOMPARE(clef, CMusicClef(CMusicClef::bass, 0));

    trovex.getItemChords(1, 1, 1, chords, &clef, &clefFound, &key, &keyFound);
    QCOMPARE(describe(chords), QStringLiteral("1/4 60"));
    QCOMPARE(chords[0].flags, int(CMusicChord::fTieEnd));
    QCOMPARE(key, CMusicKey(-1, false));
    QCOMPARE(clef, CMusicClef(CMusicClef::treble, 1));

    // A staff without notes in the item, a staff the item lacks, an item out of range.
    trovex.getItemChords(0, 1, 2, chords, &clef, &clefFound, &key, &keyFound);
    QVERIFY(chords.empty() && keyFound && clefFound);
    QCOMPARE(key, CMusicKey(1, false));
    for (int item : {1, 2, -1}) {
        trovex.getItemChords(item, 1, 2, chords, &clef, &clefFound, &key, &keyFound);
        QVERIFY(chords.empty() && !keyFound && !clefFound);
        QCOMPARE(key, CMusicKey());
        QCOMPARE(clef, CMusicClef());
    }
}

void TestTrovex::voiceNotesInPlayOrder()
{
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
    Records records;
    QVERIFY(fake.isValid() && records.isValid());
    using R = Records;
    records.staff(1, 1);
    const uchar* first =
        records.item(0, 384,
                     {{1,
                       1,
                       {R::keyClef(7, 0x18 | 1 << 6), R::chord(384), R::note(2, 0), R::rest(384),
                        R::chord(768), R::note(2, 2, 0x4000), R::end()}}});
    const uchar* second =
        records.item(1536, 0, {{1, 1, {R::chord(384), R::note(2, 2, 0x8000), R::end()}}});
    // The first item, the second one with three quarters that no chord covers, then the
    // first again from its second quarter.
    records.segment(first, 0, 1536);
    records.segment(second, 1536, 3072);
    records.segment(first, 384, 1536);
    fake.setLists(records.firstStaff(), records.firstItem(), records.firstSegment());
    CTrovex trovex(fake.dir(), fake.dir());
    QVERIFY(trovex.load());
    QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
    QVERIFY(trovex.getFirstItemFlag());
    std::vector<CMusicChord> chords;
    trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr, nullptr,
                         nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/4 r, 1/4 60, 1/4 r, 1/2 62, 1/4 62, 1/2 r, "
                                              "1/4 r, 1/4 r, 1/2 62"));
    // The tie into the second item has its partner; the last one has none.
    QCOMPARE(chords[3].flags, int(CMusicChord::fTieStart));
    QCOMPARE(chords[4].flags, int(CMusicChord::fTieEnd));
    QCOMPARE(chords[8].flags, 0);

    // A segment that plays an item outside the item list empties the notes.
    const uchar* stray = records.item(0, 0, {{1, 1, {R::end()}}}, false);
    records.segment(stray, 0, 1536);
    QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
    trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr, nullptr,
                         nullptr);
    QVERIFY(chords.empty());
}

void TestTrovex::positionsBeyondTheIntRange()
{
    // Positions whose differences leave 32 bits, and a voice longer than any score: no
    // wrapped position and no fatal error, and notes only where they are sound.
    FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
    QVERIFY(fake.isValid());
    using R = Records;
    struct Case
    {
        const char* name;
        int itemStart;
        std::vector<std::pair<int, int>> segments;
        QString expected;
    };
    const int low = std::numeric_limits<int>::min();
    const int high = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        // A bar far after the item's start: only rests, a whole note long.
        {"far segment", low + 10, {{high - 1536, high}}, "1/1 r"},
        // One segment over the whole int range, and many that add up past the limit.
        {"whole range", 0, {{low, high}}, ""},
        {"sum past the limit", 0, std::vector<std::pair<int, int>>(3, {0, 1 << 27}), ""},
    };
    for (const Case& c : cases) {
        Records records;
        QVERIFY(records.isValid());
        records.staff(1, 1);
        const uchar* item =
            records.item(c.itemStart, 0, {{1, 1, {R::chord(1536), R::note(2, 0), R::end()}}});
        for (const auto& segment : c.segments)
            records.segment(item, segment.first, segment.second);
        fake.setLists(records.firstStaff(), records.firstItem(), records.firstSegment());
        CTrovex trovex(fake.dir(), fake.dir());
        QVERIFY(trovex.load());
        QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
        std::vector<CMusicChord> chords;
        trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                             nullptr, nullptr);
        QVERIFY2(describe(chords) == c.expected, c.name);
    }
}

void TestTrovex::keyVote()
{
    struct Case
    {
        std::vector<int> keys; // fifths + 7 per staff
        std::vector<int> votes;
        int expected;
    };
    const Case cases[] = {
        {{8, 8, 8, 6, 6}, {0, 0, 0, 0, 0}, 1}, // three in G, two in F
        {{8, 6}, {0, 0}, -1},                  // a tie goes to the fewer sharps
        {{8, 6, 6}, {0, 0x80, 0x81}, 1},       // staves outside the vote
    };
    for (const Case& c : cases) {
        FakeLibrary fake(QStringLiteral(TROVEX_FAKE_FULL));
        Records records;
        QVERIFY(fake.isValid() && records.isValid());
        std::vector<Records::Entry> entries;
        for (size_t s = 0; s < c.keys.size(); ++s) {
            records.staff(int(s) + 1, 1, c.votes[s]);
            entries.push_back({int(s) + 1, 1, {Records::keyClef(c.keys[s], 0x18), Records::end()}});
        }
        records.segment(records.item(0, 0, entries), 0, 1536);
        fake.setLists(records.firstStaff(), records.firstItem(), records.firstSegment());
        CTrovex trovex(fake.dir(), fake.dir());
        QVERIFY(trovex.load());
        QVERIFY(trovex.loadFile(fake.dir() + "/lied.vnl"));
        CMusicKey key;
        trovex.getKeySignature(key);
        QCOMPARE(key, CMusicKey(c.expected, false));
    }
}

void TestTrovex::iniFiles()
{
    // The library reads its two ini files from the module directory; without the MIDI
    // one, or with one that holds no section of its kind, loading fails and the library is
    // released again.
    QTemporaryDir moduleDir;
    const QString appDir = QCoreApplication::applicationDirPath();
    QVERIFY(QFile::copy(appDir + "/trovexDynamics.ini", moduleDir.filePath("trovexDynamics.ini")));
    {
        CTrovex trovex(QString(), moduleDir.path());
        QVERIFY(!trovex.load());
        const QString expected = QStringLiteral("Fehler beim Laden von ini-Datei ('%1').")
                                     .arg(moduleDir.filePath("trovexMidi.ini"));
        QCOMPARE(trovex.getErrorText(), expected);
        QVERIFY(!trovex.loadFile(kScores + "melody.vnl"));
        QCOMPARE(trovex.getErrorText(), expected);
    }
    QFile refused(moduleDir.filePath("trovexMidi.ini"));
    QVERIFY(refused.open(QIODevice::WriteOnly));
    refused.write("[andere]\nvelocity=80\n");
    refused.close();
    {
        CTrovex trovex(QString(), moduleDir.path());
        QVERIFY(!trovex.load());
        QVERIFY(trovex.getErrorText().contains("trovexMidi.ini"));
    }
    QVERIFY(QFile::remove(refused.fileName()));
    QVERIFY(QFile::copy(appDir + "/trovexMidi.ini", refused.fileName()));
    CTrovex trovex(QString(), moduleDir.path());
    QVERIFY2(trovex.load(), qPrintable(trovex.getErrorText()));
    QVERIFY(trovex.load());
    QVERIFY(trovex.isLoaded());
}

void TestTrovex::melodyWithLyrics_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "melody.vnl";
    QTest::newRow("compressed") << "melody.vnlx";
}

void TestTrovex::melodyWithLyrics()
{
    QFETCH(QString, file);
    auto trovex = loadedTrovex();
    QVERIFY2(trovex->loadFile(kScores + file), qPrintable(trovex->getErrorText()));
    std::vector<int> idA, idB, transp, tracks;
    trovex->getStaffAttributes(idA, idB, &transp, &tracks);
    QCOMPARE(idA, std::vector<int>{1});
    QCOMPARE(idB, std::vector<int>{1});
    QCOMPARE(transp, std::vector<int>{0});
    QCOMPARE(tracks, std::vector<int>{1});
    QCOMPARE(trovex->getItemCount(), 4);
    QCOMPARE(trovex->getPlaySegmentCount(), 4);
    // The one-beat pickup of 3/4 leaves half a bar before the first note.
    QVERIFY(trovex->getFirstItemFlag());

    std::vector<CMusicChord> chords;
    CMusicClef clef(CMusicClef::bass, 1);
    CMusicKey key;
    bool clefFound = false, keyFound = false;
    trovex->getVoiceNotes(1, 1, CMusicTime(3, 4), CRational(0, 1), chords, &clef, &clefFound, &key,
                          &keyFound);
    QCOMPARE(describe(chords), QStringLiteral("1/2 r, 1/4 67, 1/4 63, 1/4 63, 1/4 64, 1/4 63, "
                                              "1/4 66(-1), 1/4 65, 1/2 64, 1/4 r"));
    QVERIFY(clefFound && keyFound);
    QCOMPARE(clef, CMusicClef(CMusicClef::treble, 0));
    QCOMPARE(key, CMusicKey(-1, false));
    trovex->getKeySignature(key);
    QCOMPARE(key, CMusicKey(-1, false));

    QTemporaryDir out;
    const QString midiPath = out.filePath("song.mid");
    QVERIFY2(trovex->convertToMidi(midiPath), qPrintable(trovex->getErrorText()));
    MidiFile midi;
    QVERIFY(readMidi(midiPath, midi));
    QCOMPARE(midi.format, 1);
    QCOMPARE(midi.tracks, 2);
    QCOMPARE(midi.division, 384);
    // 90 quarter notes a minute, 3/4, F major.
    const auto tempos = midi.find(0, 0xFF, 0x51);
    QCOMPARE(int(tempos.size()), 1);
    QCOMPARE(tempos[0].payload, QByteArray::fromHex("0a2c2b"));
    QCOMPARE(midi.find(0, 0xFF, 0x58).at(0).payload, QByteArray::fromHex("03021808"));
    QCOMPARE(midi.find(0, 0xFF, 0x59).at(0).payload, QByteArray::fromHex("ff00"));
    QCOMPARE(midi.find(1, 0xFF, 0x03).at(0).payload, QByteArray("Sopran"));
    // The notes begin after the lead-in of half a whole note (768 ticks).
    const std::vector<std::array<int, 3>> expectedNotes = {
        {768, 72, 1152},  {1152, 65, 1536}, {1536, 65, 1920}, {1920, 67, 2304},
        {2304, 65, 2688}, {2688, 70, 3072}, {3072, 69, 3456}, {3456, 67, 4224}};
    QCOMPARE(midi.notes(1), expectedNotes);
    QStringList lyrics;
    std::vector<int> lyricTicks;
    for (const MidiEvent& e : midi.find(1, 0xFF, 0x05)) {
        lyrics << QString::fromUtf8(e.payload);
        lyricTicks.push_back(e.tick);
    }
    QCOMPARE(lyrics, QStringList({"Der", "Mond", "ist", "auf-", "ge-", "gan-", "gen"}));
    QCOMPARE(lyricTicks, (std::vector<int>{768, 1152, 1536, 1920, 2304, 2688, 3072}));

    Voices voices;
    QVERIFY(readVoices(midiPath, voices));
    QCOMPARE(voices.names, std::vector<QString>{"Sopran"});
    QCOMPARE(voices.tracks, std::vector<int>{1});
    QCOMPARE(voices.lyrics.at(0).times,
             (std::vector<double>{0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0}));
}

void TestTrovex::twoParts()
{
    auto trovex = loadedTrovex();
    QVERIFY2(trovex->loadFile(kScores + "twoparts.vnl"), qPrintable(trovex->getErrorText()));
    std::vector<int> idA, idB, tracks;
    trovex->getStaffAttributes(idA, idB, nullptr, &tracks);
    QCOMPARE(idA, (std::vector<int>{1, 2}));
    QCOMPARE(idB, (std::vector<int>{1, 1}));
    QCOMPARE(tracks, (std::vector<int>{1, 2}));
    QVERIFY(!trovex->getFirstItemFlag());

    std::vector<CMusicChord> chords;
    CMusicClef clef;
    bool clefFound = false;
    trovex->getVoiceNotes(2, 1, CMusicTime(4, 4), CRational(0, 1), chords, &clef, &clefFound,
                          nullptr, nullptr);
    // G B D, G C E, D F# A: F sharp is the key's own.
    QCOMPARE(describe(chords), QStringLiteral("1/2 57 59 61, 1/2 57 60 62, 1/1 54 56(1) 58"));
    QVERIFY(clefFound);
    QCOMPARE(clef, CMusicClef(CMusicClef::bass, 0));
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/4 68, 1/4 66, 1/2 64, 1/4 65, 1/4 66, 1/4 67, "
                                              "1/4 68"));
    // An unknown staff has no notes.
    trovex->getVoiceNotes(3, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QVERIFY(chords.empty());
    CMusicKey key;
    trovex->getKeySignature(key);
    QCOMPARE(key, CMusicKey(1, false));

    QTemporaryDir out;
    QVERIFY(trovex->convertToMidi(out.filePath("two.mid")));
    MidiFile midi;
    QVERIFY(readMidi(out.filePath("two.mid"), midi));
    QCOMPARE(midi.tracks, 3);
    const std::vector<std::array<int, 3>> accompaniment = {
        {0, 55, 768},    {0, 59, 768},     {0, 62, 768},     {768, 55, 1536}, {768, 60, 1536},
        {768, 64, 1536}, {1536, 50, 3072}, {1536, 54, 3072}, {1536, 57, 3072}};
    QCOMPARE(midi.notes(2), accompaniment);
    // Each part plays on its own channel.
    QCOMPARE(midi.find(1, 0x90).size(), size_t(7));
    QCOMPARE(midi.find(2, 0x91).size(), size_t(9));
    QCOMPARE(midi.find(2, 0xFF, 0x03).at(0).payload, QByteArray("Begleitung"));
    Voices voices;
    QVERIFY(readVoices(out.filePath("two.mid"), voices));
    QCOMPARE(voices.names, (std::vector<QString>{"Melodie", "Begleitung"}));
    QCOMPARE(voices.tracks, (std::vector<int>{1, 2}));
}

void TestTrovex::tiesAndTriplets()
{
    auto trovex = loadedTrovex();
    QVERIFY2(trovex->loadFile(kScores + "ties.vnl"), qPrintable(trovex->getErrorText()));
    std::vector<CMusicChord> chords;
    trovex->getVoiceNotes(1, 1, CMusicTime(2, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/12 62, 1/12 63, 1/12 64, 1/4 67, 1/4 67, 1/4 r"));
    const int t = CMusicChord::fTriplet;
    const std::vector<int> flags = {t | CMusicChord::fTripletFirst, t,
                                    t | CMusicChord::fTripletLast,  CMusicChord::fTieStart,
                                    CMusicChord::fTieEnd,           0};
    for (size_t i = 0; i < chords.size(); ++i)
        QCOMPARE(chords[i].flags, flags[i]);

    // The tied note sounds once, over both bars.
    QTemporaryDir out;
    QVERIFY(trovex->convertToMidi(out.filePath("ties.mid")));
    MidiFile midi;
    QVERIFY(readMidi(out.filePath("ties.mid"), midi));
    const std::vector<std::array<int, 3>> notes = {
        {0, 64, 128}, {128, 65, 256}, {256, 67, 384}, {384, 72, 1152}};
    QCOMPARE(midi.notes(1), notes);
}

void TestTrovex::transposing()
{
    auto trovex = loadedTrovex();
    QVERIFY2(trovex->loadFile(kScores + "transposing.vnl"), qPrintable(trovex->getErrorText()));
    std::vector<int> idA, idB, transp;
    trovex->getStaffAttributes(idA, idB, &transp, nullptr);
    // The clarinet is written a whole tone above its sound.
    QCOMPARE(transp, (std::vector<int>{0, 2}));
    std::vector<CMusicChord> chords;
    CMusicClef clef;
    bool clefFound = false;
    CMusicKey key;
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, &clef, &clefFound, &key,
                          nullptr);
    QCOMPARE(clef, CMusicClef(CMusicClef::treble, -1));
    QCOMPARE(describe(chords), QStringLiteral("1/1 60"));
    trovex->getVoiceNotes(2, 1, CMusicTime(4, 4), CRational(0, 1), chords, &clef, &clefFound, &key,
                          nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/1 68"));
    QCOMPARE(key, CMusicKey(1, false));
    // The untransposed tenor decides the key.
    trovex->getKeySignature(key);
    QCOMPARE(key, CMusicKey(-1, false));

    QTemporaryDir out;
    QVERIFY(trovex->convertToMidi(out.filePath("t.mid")));
    MidiFile midi;
    QVERIFY(readMidi(out.filePath("t.mid"), midi));
    QCOMPARE(midi.notes(1), (std::vector<std::array<int, 3>>{{0, 60, 1536}}));
    QCOMPARE(midi.notes(2), (std::vector<std::array<int, 3>>{{0, 72, 1536}}));
    QCOMPARE(midi.find(0, 0xFF, 0x59).at(0).payload, QByteArray::fromHex("ff00"));

    // Only transposed staves: their key, moved to where it sounds.
    QVERIFY(trovex->loadFile(kScores + "clarinet.vnl"));
    trovex->getKeySignature(key);
    QCOMPARE(key, CMusicKey(-1, false));
}

void TestTrovex::repeats()
{
    auto trovex = loadedTrovex();
    std::vector<CMusicChord> chords;
    QVERIFY2(trovex->loadFile(kScores + "repeats.vnl"), qPrintable(trovex->getErrorText()));
    QCOMPARE(trovex->getPlaySegmentCount(), 5);
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/1 60, 1/1 61, 1/1 60, 1/1 62, 1/1 63"));
    QTemporaryDir out;
    QVERIFY(trovex->convertToMidi(out.filePath("r.mid")));
    MidiFile midi;
    QVERIFY(readMidi(out.filePath("r.mid"), midi));
    std::vector<int> keys;
    for (const auto& n : midi.notes(1))
        keys.push_back(n[1]);
    QCOMPARE(keys, (std::vector<int>{60, 62, 60, 64, 65}));

    // Without repeats the measures sound once each, in the order of the score.
    CSpecImportOptions options;
    options.importRepeat = false;
    trovex->setImportOptions(options);
    QVERIFY(trovex->loadFile(kScores + "repeats.vnl"));
    QCOMPARE(trovex->getPlaySegmentCount(), 4);
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QCOMPARE(describe(chords), QStringLiteral("1/1 60, 1/1 61, 1/1 62, 1/1 63"));
}

void TestTrovex::jumps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<bool>("jumps");
    QTest::addColumn<QString>("steps");
    QTest::newRow("da capo") << "dacapo.vnl" << true << true << "60 61 62 60 61";
    QTest::newRow("da capo, jumps off") << "dacapo.vnl" << true << false << "60 61 62";
    QTest::newRow("dal segno al coda")
        << "dalsegno.vnl" << true << true << "60 61 62 61 63 64 61 63 65";
    QTest::newRow("dal segno, jumps off")
        << "dalsegno.vnl" << true << false << "60 61 62 61 63 64 65";
    QTest::newRow("dal segno, both off") << "dalsegno.vnl" << false << false << "60 61 62 63 64 65";
}

void TestTrovex::jumps()
{
    QFETCH(QString, file);
    QFETCH(bool, repeats);
    QFETCH(bool, jumps);
    QFETCH(QString, steps);
    auto trovex = loadedTrovex();
    CSpecImportOptions options;
    options.importRepeat = repeats;
    options.importJump = jumps;
    trovex->setImportOptions(options);
    QVERIFY2(trovex->loadFile(kScores + file), qPrintable(trovex->getErrorText()));
    std::vector<CMusicChord> chords;
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    QStringList found;
    for (const CMusicChord& c : chords)
        found << QString::number(c.notes.at(0).step);
    QCOMPARE(found.join(' '), steps);
}

void TestTrovex::damagedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    QTest::newRow("missing file") << "nosuchfile.vnl" << 1;
    QTest::newRow("bad XML") << "badxml.vnl" << 2;
    QTest::newRow("not a score") << "notascore.vnl" << 3;
    QTest::newRow("timewise score") << "timewise.vnl" << 4;
    QTest::newRow("no part") << "noparts.vnl" << 5;
    QTest::newRow("unlisted part") << "unlisted.vnl" << 5;
    QTest::newRow("no part list") << "nopartlist.vnl" << 5;
    QTest::newRow("damaged container") << "damaged.vnlx" << 6;
    QTest::newRow("container without score") << "noscore.vnlx" << 6;
    QTest::newRow("divisions of 0") << "zerodivisions.vnl" << 7;
}

void TestTrovex::damagedFiles()
{
    QFETCH(QString, file);
    QFETCH(int, code);
    auto trovex = loadedTrovex();
    // A failed load also drops the score loaded before.
    QVERIFY(trovex->loadFile(kScores + "melody.vnl"));
    QVERIFY(!trovex->loadFile(kScores + file));
    QCOMPARE(trovex->getErrorText(),
             QStringLiteral("Fehler beim Laden von varnel-Datei (Fehlercode: %1).").arg(code));
    QCOMPARE(trovex->getStaffCount(), 0);
    QCOMPARE(trovex->getItemCount(), 0);
    QCOMPARE(trovex->getPlaySegmentCount(), 0);
    QTemporaryDir out;
    QVERIFY(!trovex->convertToMidi(out.filePath("x.mid")));
    QCOMPARE(
        trovex->getErrorText(),
        QStringLiteral("Fehler beim Umwandeln von varnel-Datei in Midi-Datei (Fehlercode: 1)."));
    QVERIFY(!QFile::exists(out.filePath("x.mid")));
}

namespace {

// A score of one part: the part list and the given measures.
QByteArray scoreOf(int parts, const QString& measures)
{
    QString x = QStringLiteral("<score-partwise><part-list>");
    for (int p = 1; p <= parts; ++p)
        x += QStringLiteral("<score-part id=\"P%1\"><part-name>S</part-name></score-part>").arg(p);
    x += QStringLiteral("</part-list>");
    for (int p = 1; p <= parts; ++p)
        x += QStringLiteral("<part id=\"P%1\">%2</part>").arg(p).arg(measures);
    return (x + QStringLiteral("</score-partwise>")).toUtf8();
}

// count measures, each holding one note of the longest length a measure may have (a
// duration of 4000 quarters is cut to 2^20 units).
QString longMeasures(int count, const QString& firstBarline = {}, const QString& lastBarline = {})
{
    QString x;
    for (int i = 0; i < count; ++i)
        x += QStringLiteral("<measure>%1%2<note><pitch><step>C</step><octave>5</octave></pitch>"
                            "<duration>4000</duration></note>%3</measure>")
                 .arg(i == 0 ? QStringLiteral("<attributes><divisions>1</divisions></attributes>")
                             : QString(),
                      i == 0 ? firstBarline : QString(), i == count - 1 ? lastBarline : QString());
    return x;
}

} // namespace

void TestTrovex::oversizedScores_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<qint64>("size"); // when not 0: a file of this many zero bytes instead
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<int>("code"); // 0: it loads
    const QString forward = QStringLiteral("<barline><repeat direction=\"forward\"/></barline>");
    const QString backward =
        QStringLiteral("<barline><repeat direction=\"backward\" times=\"8\"/></barline>");
    QTest::newRow("over 64 MB") << QByteArray() << qint64((64 << 20) + 1) << true << 9;
    QTest::newRow("255 staves") << scoreOf(255, "<measure/>") << qint64(0) << true << 9;
    QTest::newRow("20 001 measures")
        << scoreOf(1, QString("<measure/>").repeated(20001)) << qint64(0) << true << 9;
    // 16 measures of the longest length are 2^24 units, the longest score.
    QTest::newRow("longest score") << scoreOf(1, longMeasures(16)) << qint64(0) << true << 0;
    QTest::newRow("one measure more") << scoreOf(1, longMeasures(17)) << qint64(0) << true << 10;
    // Thousands of long measures would wrap 32-bit positions.
    QTest::newRow("wrapping") << scoreOf(1, longMeasures(2100)) << qint64(0) << true << 10;
    // Four long measures played eight times are too long; once each they are not.
    QTest::newRow("long with repeats")
        << scoreOf(1, longMeasures(4, forward, backward)) << qint64(0) << true << 10;
    QTest::newRow("without repeats")
        << scoreOf(1, longMeasures(4, forward, backward)) << qint64(0) << false << 0;
}

void TestTrovex::oversizedScores()
{
    QFETCH(QByteArray, xml);
    QFETCH(qint64, size);
    QFETCH(bool, repeats);
    QFETCH(int, code);
    QTemporaryDir dir;
    QFile file(dir.filePath("score.vnl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(size > 0 ? file.resize(size) : file.write(xml) == xml.size());
    file.close();
    auto trovex = loadedTrovex();
    CSpecImportOptions options;
    options.importRepeat = repeats;
    trovex->setImportOptions(options);
    if (code != 0) {
        QVERIFY(!trovex->loadFile(file.fileName()));
        QCOMPARE(trovex->getErrorText(),
                 QStringLiteral("Fehler beim Laden von varnel-Datei (Fehlercode: %1).").arg(code));
        return;
    }
    QVERIFY2(trovex->loadFile(file.fileName()), qPrintable(trovex->getErrorText()));
    QVERIFY(trovex->convertToMidi(dir.filePath("score.mid")));
    MidiFile midi;
    QVERIFY(readMidi(dir.filePath("score.mid"), midi));
    const auto notes = midi.notes(1);
    QVERIFY(!notes.empty());
    QCOMPARE(notes.back()[2], int(notes.size()) << 20); // a tick is a unit
    // The voice reaches the end of the score in the notation as well.
    std::vector<CMusicChord> chords;
    trovex->getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                          nullptr, nullptr);
    CRational total;
    for (const CMusicChord& c : chords)
        total += c.getDur(true);
    QCOMPARE(total, CRational(int(notes.size()) << 20, 1536));
}

QTEST_GUILESS_MAIN(TestTrovex)
#include "tst_trovex.moc"

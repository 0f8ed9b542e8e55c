#include "midi/CMidiMetrConfig.h"
#include "midi/CMidiSample.h"
#include "midi/CMidiSampleMap.h"

#include "support/serbytes.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

CMidiSample withNotes(std::vector<CMidiSampleNote> notes, int program = 0)
{
    CMidiSample s;
    s.notes = std::move(notes);
    s.program = quint8(program);
    return s;
}

std::vector<int> pitchesOf(const CMidiSample& s)
{
    std::vector<int> p;
    s.getNotePitches(p);
    return p;
}

} // namespace

class TestMidiSample : public QObject
{
    Q_OBJECT

private slots:
    void newMap();
    void addSample();
    void lookup();
    void transpose_data();
    void transpose();
    void scaling();
    void noteTables();
    void mainProgram();
    void metronomeNotes_data();
    void metronomeNotes();
    void equality();
    void storedForms();
    void storedFormsRoundTrip();
    void damagedMap();
    void arbitraryBytes();
};

void TestMidiSample::newMap()
{
    CMidiSampleMap map;
    QCOMPARE(map.getSize(), 1);
    QCOMPARE(map.getTime(0), 0.0);
    QVERIFY(map.getSample(0) == CMidiSample());
    QVERIFY(map.getSampleAt(-3.0) == CMidiSample());
    QCOMPARE(map.getEndTime(), 0.0);
    QCOMPARE(map.getMaxNoteCount(), 0);
}

void TestMidiSample::addSample()
{
    const CMidiSample s = withNotes({CMidiSampleNote(60, 90)});
    CMidiSample other = s;
    other.volume = 100;

    CMidiSampleMap map;
    map.addSample(1.0, s);
    map.addSample(0.5, other); // before the last time: ignored
    QCOMPARE(map.getSize(), 2);
    QVERIFY(map.getSample(1) == s);

    map.addSample(2.0, s); // equal to the last state: ignored
    QCOMPARE(map.getSize(), 2);

    map.addSample(1.0, other); // same time: replaces
    QCOMPARE(map.getSize(), 2);
    QVERIFY(map.getSample(1) == other);

    map.addSample(1.0, CMidiSample()); // undone at the same moment: no trace
    QCOMPARE(map.getSize(), 1);
    QVERIFY(map.getSample(0) == CMidiSample());

    map.addSample(0.0, s); // the first state can be replaced too
    QCOMPARE(map.getSize(), 1);
    QVERIFY(map.getSample(0) == s);
}

void TestMidiSample::lookup()
{
    CMidiSampleMap map;
    const CMidiSample a = withNotes({CMidiSampleNote(60, 90)});
    const CMidiSample b = withNotes({CMidiSampleNote(64, 90)});
    map.addSample(1.0, a);
    map.addSample(2.5, b);
    QVERIFY(map.getSampleAt(0.999) == CMidiSample());
    QVERIFY(map.getSampleAt(1.0) == a);
    QVERIFY(map.getSampleAt(2.0) == a);
    QVERIFY(map.getSampleAt(2.5) == b);
    QVERIFY(map.getSampleAt(100.0) == b);
    QVERIFY(map.getSampleAt(std::nan("")) == CMidiSample());
    QCOMPARE(map.getEndTime(), 2.5);
}

void TestMidiSample::transpose_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<int>("expected");
    QTest::newRow("+12 from 120 folds back") << 120 << 12 << 120;
    QTest::newRow("-5 from 2 folds up") << 2 << -5 << 9;
    QTest::newRow("inside") << 60 << 7 << 67;
    QTest::newRow("to the top") << 115 << 12 << 127;
    QTest::newRow("far below") << 0 << -30 << 6;
}

void TestMidiSample::transpose()
{
    QFETCH(int, pitch);
    QFETCH(int, semitones);
    QFETCH(int, expected);
    CMidiSampleMap map;
    map.addSample(1.0, withNotes({CMidiSampleNote(quint8(pitch), 80)}));
    map.transpose(semitones);
    QCOMPARE(int(map.getSample(1).notes.at(0).pitch), expected);
}

void TestMidiSample::scaling()
{
    CMidiSample s = withNotes({CMidiSampleNote(60, 80)});
    s.scaleVolume(2.0, true);
    QCOMPARE(int(s.volume), 127);
    QCOMPARE(int(s.expression), 127);
    QCOMPARE(int(s.notes[0].velocity), 101);

    CMidiSample half = withNotes({CMidiSampleNote(60, 80)});
    half.expression = 100;
    half.scaleVolume(0.5, true);
    QCOMPARE(int(half.volume), 31); // 80/127 * 100/127 * 0.5 * 127 = 31.5 less a little
    QCOMPARE(int(half.expression), 127);
    QCOMPARE(int(half.notes[0].velocity), 80);

    CMidiSample quiet = withNotes({CMidiSampleNote(60, 80)});
    quiet.scaleVolume(-1.0, true);
    QCOMPARE(int(quiet.volume), 0);
    quiet.scaleVolume(std::nan(""), true);
    QCOMPARE(int(quiet.volume), 0);

    CMidiSample v =
        withNotes({CMidiSampleNote(60, 80), CMidiSampleNote(62, 100), CMidiSampleNote(64, 1)});
    v.scaleVelocities(1.5, false);
    QCOMPARE(int(v.notes[0].velocity), 120);
    QCOMPARE(int(v.notes[1].velocity), 127);
    QCOMPARE(int(v.notes[2].velocity), 2);
    v.scaleVelocities(0.2, true); // 2 * 0.2 rounds to 0 and goes
    QCOMPARE(pitchesOf(v), (std::vector<int>{60, 62}));
    v.scaleVelocities(0.0, true);
    QVERIFY(v.notes.empty());
}

void TestMidiSample::noteTables()
{
    const CMidiSample s = withNotes(
        {CMidiSampleNote(64, 70, 3), CMidiSampleNote(60, 90, 1), CMidiSampleNote(64, 50, 7)});
    std::vector<int> vel, ids;
    s.getNoteTables(vel, ids);
    QCOMPARE(int(vel.size()), 128);
    QCOMPARE(vel[60], 90);
    QCOMPARE(vel[64], 50); // the later note of one pitch wins
    QCOMPARE(ids[64], 7);
    QCOMPARE(vel[61], 0);

    CMidiSample t;
    t.setNoteTables(vel, ids);
    QCOMPARE(int(t.notes.size()), 2);
    QVERIFY(t.notes[0] == CMidiSampleNote(60, 90, 1));
    QVERIFY(t.notes[1] == CMidiSampleNote(64, 50, 7));
}

void TestMidiSample::mainProgram()
{
    CMidiSampleMap map;
    map.addSample(1.0, withNotes({CMidiSampleNote(60, 80)}, 5));
    QCOMPARE(map.getMainProgram(), 0); // the only state with notes is the last one

    map.addSample(2.0, withNotes({}, 5));
    map.addSample(3.0, withNotes({CMidiSampleNote(62, 80)}, 7));
    map.addSample(5.0, withNotes({CMidiSampleNote(62, 80)}, 9));
    map.addSample(7.0, CMidiSample());
    // 5 sounds 1.0, 7 sounds 2.0, 9 sounds 2.0: the lower of the tied programs wins.
    QCOMPARE(map.getMainProgram(), 7);
    QCOMPARE(map.getMaxNoteCount(), 1);
}

void TestMidiSample::metronomeNotes_data()
{
    QTest::addColumn<int>("key0");
    QTest::addColumn<int>("vel0");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("vel1");
    QTest::addColumn<QString>("notes");
    QTest::newRow("two keys in pitch order") << 81 << 70 << 37 << 90 << "37:90 81:70";
    QTest::newRow("equal keys, louder velocity") << 37 << 60 << 37 << 90 << "37:90";
    QTest::newRow("no keys") << -1 << 80 << -1 << 80 << "";
    QTest::newRow("second key only") << -1 << 80 << 42 << 50 << "42:50";
}

void TestMidiSample::metronomeNotes()
{
    QFETCH(int, key0);
    QFETCH(int, vel0);
    QFETCH(int, key1);
    QFETCH(int, vel1);
    QFETCH(QString, notes);
    CMidiMetrConfig cfg;
    cfg.percKey[1][0] = key0;
    cfg.percVel[1][0] = vel0;
    cfg.percKey[1][1] = key1;
    cfg.percVel[1][1] = vel1;
    CMidiSample s = withNotes({CMidiSampleNote(50, 50)});
    s.volume = 99;
    s.setMetrNotes(cfg, 1, 42);
    QStringList parts;
    for (const CMidiSampleNote& n : s.notes) {
        parts << QString("%1:%2").arg(n.pitch).arg(n.velocity);
        QCOMPARE(n.onsetId, 42);
    }
    QCOMPARE(parts.join(" "), notes);
    QCOMPARE(int(s.volume), 99);
}

void TestMidiSample::equality()
{
    CMidiSample a, b;
    QVERIFY(a == b);
    b.tuning = std::nanf("");
    a.tuning = b.tuning;
    QVERIFY(a != b);
    a = withNotes({CMidiSampleNote(60, 80, 1)});
    b = withNotes({CMidiSampleNote(60, 80, 2)});
    QVERIFY(a != b); // another strike of the same key
    QVERIFY(CMidiMetrConfig() == CMidiMetrConfig());
    CMidiMetrConfig c;
    c.percVel[0][1] = 81;
    QVERIFY(c != CMidiMetrConfig());
}

void TestMidiSample::storedForms()
{
    using serbytes::hex;
    using serbytes::store;
    QCOMPARE(store(CMidiSampleNote(60, 80, -2)), hex("01 3c 50 feffffff"));
    const QByteArray sample = hex("0100 50 7f 40 00000000 02 0020 00 01000000 013c5000000000");
    QCOMPARE(store(withNotes({CMidiSampleNote(60, 80)})), sample);
    QCOMPARE(store(CMidiSampleMap()), hex("01000000 01000000 0000000000000000 01000000 0100 50 7f "
                                          "40 00000000 02 0020 00 00000000"));
    QCOMPARE(
        store(CMidiMetrConfig()),
        hex("01000000 25000000 50000000 51000000 50000000 25000000 50000000 ffffffff 50000000"));

    // Loading resets first: fields the form holds replace the old state.
    CMidiSample back = withNotes({CMidiSampleNote(1, 1), CMidiSampleNote(2, 2)});
    back.volume = 3;
    QVERIFY(serbytes::load(sample, back));
    QVERIFY(back == withNotes({CMidiSampleNote(60, 80)}));
}

void TestMidiSample::storedFormsRoundTrip()
{
    CMidiSample s = withNotes({CMidiSampleNote(127, 1, 99), CMidiSampleNote(0, 127, -5)}, 73);
    s.volume = 1;
    s.expression = 2;
    s.pan = 3;
    s.tuning = -0.37f;
    s.bendRange = 12;
    s.pitchBend = 16383;
    CMidiSample sBack;
    QVERIFY(serbytes::load(serbytes::store(s), sBack));
    QVERIFY(sBack == s);

    CMidiSampleMap map;
    map.addSample(0.25, s);
    map.addSample(1.75, withNotes({CMidiSampleNote(64, 90)}));
    CMidiSampleMap mapBack;
    mapBack.addSample(9.0, s);
    QVERIFY(serbytes::load(serbytes::store(map), mapBack));
    QVERIFY(mapBack == map);

    CMidiMetrConfig cfg;
    cfg.percKey[0][0] = 56;
    cfg.percVel[1][1] = 127;
    CMidiMetrConfig cfgBack;
    QVERIFY(serbytes::load(serbytes::store(cfg), cfgBack));
    QVERIFY(cfgBack == cfg);
}

void TestMidiSample::damagedMap()
{
    // Two times but one state: the map falls back to its reset state, the load fails.
    const QByteArray bad = serbytes::hex("01000000 02000000 0000000000000000 000000000000f03f "
                                         "01000000 0100 50 7f 40 00000000 02 0020 00 00000000");
    CMidiSampleMap map;
    map.addSample(1.0, withNotes({CMidiSampleNote(60, 80)}));
    QVERIFY(!serbytes::load(bad, map));
    QVERIFY(map == CMidiSampleMap());
    QVERIFY(map.getSampleAt(5.0) == CMidiSample());

    // A stream that ends inside the states.
    QByteArray cut = serbytes::store(map).left(20);
    QVERIFY(!serbytes::load(cut, map));
    QCOMPARE(map.getSize(), 1);
}

void TestMidiSample::arbitraryBytes()
{
    // Whatever a damaged file holds, a loaded map keeps at least one state to look up.
    CMidiSampleMap good;
    good.addSample(0.5, withNotes({CMidiSampleNote(60, 80), CMidiSampleNote(64, 80)}));
    good.addSample(1.5, withNotes({CMidiSampleNote(62, 80)}));
    const QByteArray stored = serbytes::store(good);
    quint32 seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = stored;
        for (int k = 0; k < 1 + int(next() % 4); ++k)
            bytes[int(next() * 7 % quint32(bytes.size()))] = char(next());
        if (round % 3 == 0)
            bytes.truncate(int(next() % quint32(bytes.size())));
        CMidiSampleMap map;
        serbytes::load(bytes, map);
        QVERIFY(map.getSize() >= 1);
        QCOMPARE(int(map.getTimes().size()), map.getSize());
        map.getSampleAt(1.0);
        map.getMainProgram();
    }
}

QTEST_GUILESS_MAIN(TestMidiSample)
#include "tst_midisample.moc"

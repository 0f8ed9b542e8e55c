#include "kernel/CAlteration.h"
#include "kernel/CMusicChord.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicNote.h"
#include "kernel/CMusicTime.h"

#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QCoreApplication>
#include <QtTest>

#include <vector>

namespace {

// Spelling tables: 0 all flat, 1 the default major spelling, 2 all sharp.
void spellingTables(int kind, std::vector<int>& offsets, std::vector<int>& alters)
{
    CAlteration alt;
    if (kind == 0)
        alt.setAllFlat();
    else if (kind == 2)
        alt.setAllSharp();
    alt.getSpelling(offsets, alters);
}

CMusicNote spell(int fifths, int kind, int pitch, int* unfolded = nullptr)
{
    const CMusicKey key(fifths, false);
    std::vector<int> keyAlters, offsets, alters;
    key.getStepAlters(keyAlters);
    spellingTables(kind, offsets, alters);
    CMusicNote n;
    n.setFromPitch(key, keyAlters, offsets, alters, pitch, unfolded);
    return n;
}

CMusicChord chordOf(std::vector<CMusicNote> notes, int flags = 0)
{
    CMusicChord c;
    c.notes = std::move(notes);
    c.flags = flags;
    return c;
}

fatalcase::Cases fatalCases()
{
    return {
        {"keyName", [] { CMusicKey::getKeyToneName(7, false); }},
        {"clefName", [] { CMusicClef::getTypeName(4, true); }},
    };
}

} // namespace

class TestMusicNotation : public QObject
{
    Q_OBJECT

private slots:
    void spellPitch_data();
    void spellPitch();
    void spellingRoundTripsInEveryKey();
    void foldIntoStepRange();
    void keyTranspose_data();
    void keyTranspose();
    void keyTables();
    void clefPositions();
    void normalize_data();
    void normalize();
    void setDur_data();
    void setDur();
    void chordTies();
    void removeDupNotesKeepsLater();
    void sortByPitch();
    void transposeVoice();
    void storedForms();
    void storedFormsRoundTrip();
    void arbitraryBytes();
    void brokenPreconditions();
};

void TestMusicNotation::spellPitch_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("alteration");
    QTest::newRow("C: 61 c' sharp") << 0 << 1 << 61 << 60 << 1;
    QTest::newRow("C: 63 e' flat") << 0 << 1 << 63 << 62 << -1;
    QTest::newRow("C: 70 b' flat") << 0 << 1 << 70 << 66 << -1;
    QTest::newRow("C all sharp: 70 a' sharp") << 0 << 2 << 70 << 65 << 1;
    QTest::newRow("C all flat: 66 g' flat") << 0 << 0 << 66 << 64 << -1;
    QTest::newRow("G: 66 f' sharp (key)") << 1 << 1 << 66 << 63 << 1;
    QTest::newRow("G: 65 f' natural") << 1 << 1 << 65 << 63 << 0;
    QTest::newRow("F: 70 b' flat (key)") << -1 << 1 << 70 << 66 << -1;
    QTest::newRow("F: 71 b' natural") << -1 << 1 << 71 << 66 << 0;
    QTest::newRow("Ges: 59 c' flat") << -6 << 1 << 59 << 60 << -1;
    QTest::newRow("C: 48 c") << 0 << 1 << 48 << 53 << 0;
}

void TestMusicNotation::spellPitch()
{
    QFETCH(int, fifths);
    QFETCH(int, kind);
    QFETCH(int, pitch);
    QFETCH(int, step);
    QFETCH(int, alteration);
    CMusicNote n = spell(fifths, kind, pitch);
    QCOMPARE(int(n.step), step);
    QCOMPARE(int(n.alteration), alteration);
    QCOMPARE(n.getPitch(), pitch);
}

void TestMusicNotation::spellingRoundTripsInEveryKey()
{
    for (int fifths = -6; fifths <= 6; ++fifths)
        for (int kind = 0; kind < 3; ++kind)
            for (int pitch = 30; pitch <= 100; ++pitch) {
                const CMusicNote n = spell(fifths, kind, pitch);
                QVERIFY2(
                    n.getPitch() == pitch && n.alteration >= -2 && n.alteration <= 2,
                    qPrintable(
                        QString("fifths %1 kind %2 pitch %3").arg(fifths).arg(kind).arg(pitch)));
            }
}

void TestMusicNotation::foldIntoStepRange()
{
    int unfolded = 0;
    CMusicNote low = spell(0, 1, -12, &unfolded);
    QCOMPARE(unfolded, 18);
    QCOMPARE(int(low.step), 25);
    QCOMPARE(low.getPitch(), 0);
    CMusicNote high = spell(0, 1, 127, &unfolded);
    QCOMPARE(unfolded, 99);
    QCOMPARE(int(high.step), 92);
    QCOMPARE(high.getPitch(), 115);
    QCOMPARE(limitStep(24), 31);
    QCOMPARE(limitStep(94), 94);
    QCOMPARE(limitStep(95), 88);
    QCOMPARE(getStepInOct(59), 6);
    QCOMPARE(getStepInOct(67), 0);
}

void TestMusicNotation::keyTranspose_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");
    QTest::newRow("C +7 -> G") << 0 << 7 << 0 << 1;
    QTest::newRow("C +1 -> five flats") << 0 << 1 << 0 << -5;
    QTest::newRow("C -1 -> five sharps") << 0 << -1 << 0 << 5;
    QTest::newRow("C +6 -> six sharps") << 0 << 6 << 0 << 6;
    QTest::newRow("F +1 -> six flats") << -1 << 1 << 0 << -6;
    QTest::newRow("B +7 -> six sharps") << 5 << 7 << 0 << 6;
    QTest::newRow("C +6 down -> six flats") << 0 << 6 << -1 << -6;
    QTest::newRow("F +1 up -> six sharps") << -1 << 1 << 1 << 6;
    QTest::newRow("D +12 stays") << 2 << 12 << 0 << 2;
}

void TestMusicNotation::keyTranspose()
{
    QFETCH(int, fifths);
    QFETCH(int, semitones);
    QFETCH(int, direction);
    QFETCH(int, expected);
    CMusicKey key(fifths, true);
    key.transpose(semitones, direction);
    QCOMPARE(key.fifths, expected);
    QVERIFY(key.minor);
}

void TestMusicNotation::keyTables()
{
    std::vector<int> alters;
    CMusicKey(2, false).getStepAlters(alters);
    QCOMPARE(alters, (std::vector<int>{1, 0, 0, 1, 0, 0, 0}));
    CMusicKey(-3, false).getStepAlters(alters);
    QCOMPARE(alters, (std::vector<int>{0, 0, -1, 0, 0, -1, -1}));
    CMusicKey(0, false).getStepAlters(alters);
    QCOMPARE(alters, (std::vector<int>(7, 0)));

    QCOMPARE(CMusicKey::getKeyToneName(-6, false), QString("Ges"));
    QCOMPARE(CMusicKey::getKeyToneName(6, true), QString("dis"));
    QCOMPARE(CMusicKey(1, false).getFullName(), QString("G-Dur"));
    QCOMPARE(CMusicKey(1, true).getFullName(), QString("e-Moll"));
    QCOMPARE(CMusicKey(5, false).getFullName(), QString("H-Dur"));

    CMusicKey k(9, false);
    k.limit();
    QCOMPARE(k.fifths, 6);

    std::vector<int> offsets, alts;
    CAlteration().getSpelling(offsets, alts);
    QCOMPARE(offsets, (std::vector<int>{0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6}));
    QCOMPARE(alts, (std::vector<int>{0, 1, 0, -1, 0, 0, 1, 0, 1, 0, -1, 0}));
    CAlteration minor;
    minor.setDefaultMinor();
    CAlteration sharp;
    sharp.setAllSharp();
    QVERIFY(minor == sharp);
    QVERIFY(minor != CAlteration());
}

void TestMusicNotation::clefPositions()
{
    QCOMPARE(CMusicClef(0, 0).getLinePos(60), -6);
    QCOMPARE(CMusicClef(0, 0).getLinePos(66), 0);
    QCOMPARE(CMusicClef(1, 0).getLinePos(60), 0);
    QCOMPARE(CMusicClef(2, 0).getLinePos(60), 2);
    QCOMPARE(CMusicClef(3, 0).getLinePos(54), 0);
    QCOMPARE(CMusicClef(0, -1).getLinePos(60), 1);
    for (int type = 0; type < 4; ++type)
        for (int oct = -1; oct <= 1; ++oct)
            for (short step = 30; step < 90; step += 7)
                QCOMPARE(CMusicClef(type, oct).getStepFromLinePos(
                             CMusicClef(type, oct).getLinePos(step)),
                         int(step));
    QCOMPARE(CMusicClef::getTypeName(3, false), QString("Bass"));
    QCOMPARE(CMusicClef::getTypeName(0, true), QString::fromUtf8("Violinschlüssel"));
}

void TestMusicNotation::normalize_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("alteration");
    QTest::addColumn<int>("expStep");
    QTest::addColumn<int>("expAlteration");
    QTest::newRow("c' -3 -> b -2") << 60 << -3 << 59 << -2;
    QTest::newRow("e' +3 -> f' +2") << 62 << 3 << 63 << 2;
    QTest::newRow("d' -4 -> c' -2") << 61 << -4 << 60 << -2;
    QTest::newRow("in range unchanged") << 60 << 2 << 60 << 2;
    QTest::newRow("folded") << 95 << 0 << 88 << 0;
}

void TestMusicNotation::normalize()
{
    QFETCH(int, step);
    QFETCH(int, alteration);
    QFETCH(int, expStep);
    QFETCH(int, expAlteration);
    CMusicNote n{short(step), short(alteration)};
    n.normalize();
    QCOMPARE(int(n.step), expStep);
    QCOMPARE(int(n.alteration), expAlteration);
}

void TestMusicNotation::setDur_data()
{
    QTest::addColumn<CRational>("dur");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("flags");
    QTest::addColumn<CRational>("plainDur");
    QTest::newRow("1/4") << CRational(1, 4) << 4 << 0 << CRational(1, 4);
    QTest::newRow("3/8 dotted quarter") << CRational(3, 8) << 4 << 0x01 << CRational(3, 8);
    QTest::newRow("1/12 triplet eighth") << CRational(1, 12) << 8 << 0x02 << CRational(1, 12);
    QTest::newRow("1/6 triplet quarter") << CRational(1, 6) << 4 << 0x02 << CRational(1, 6);
    QTest::newRow("3/16 dotted eighth") << CRational(3, 16) << 8 << 0x01 << CRational(3, 16);
    QTest::newRow("5/16 explicit") << CRational(5, 16) << 4 << 0x40 << CRational(1, 4);
    QTest::newRow("1/64 explicit") << CRational(1, 64) << 32 << 0x40 << CRational(1, 32);
    QTest::newRow("3/2 dotted whole") << CRational(3, 2) << 1 << 0x01 << CRational(3, 2);
}

void TestMusicNotation::setDur()
{
    QFETCH(CRational, dur);
    QFETCH(int, value);
    QFETCH(int, flags);
    QFETCH(CRational, plainDur);
    CMusicChord c;
    c.flags = 0x01 | 0x02 | 0x40 | 0x04; // stale dot, triplet and duration go; the tie stays
    c.setDur(dur);
    QCOMPARE(int(c.value), value);
    QCOMPARE(c.flags, flags | 0x04);
    QCOMPARE(c.getDur(true), dur);
    QCOMPARE(c.getDur(false), plainDur);
}

void TestMusicNotation::chordTies()
{
    const CMusicNote n(60, 0);
    struct Case
    {
        std::vector<CMusicChord> in;
        std::vector<int> flags;
    };
    const std::vector<Case> cases = {
        {{chordOf({n}, 0x04), chordOf({})}, {0, 0}},        // tie into a rest
        {{chordOf({}), chordOf({n}, 0x08)}, {0, 0}},        // tie from a rest
        {{chordOf({n}, 0x04), chordOf({n})}, {0x04, 0x08}}, // missing tie end added
        {{chordOf({n}), chordOf({n}, 0x04)}, {0, 0}},       // tie start on the last chord
        {{chordOf({n}), chordOf({n}, 0x08)}, {0, 0}},       // tie end without a start
        {{chordOf({}, 0x0c)}, {0}},                         // rest keeps no ties
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        std::vector<CMusicChord> v = cases[k].in;
        checkChordTies(v);
        for (size_t i = 0; i < v.size(); ++i)
            QVERIFY2(v[i].flags == cases[k].flags[i],
                     qPrintable(QString("case %1 chord %2").arg(k).arg(i)));
    }
}

void TestMusicNotation::removeDupNotesKeepsLater()
{
    CMusicChord c =
        chordOf({CMusicNote(63, 1), CMusicNote(60, 0), CMusicNote(63, 0), CMusicNote(60, 1)});
    c.removeDupNotes();
    QCOMPARE(int(c.notes.size()), 2);
    QVERIFY(c.notes[0].isEqual(CMusicNote(63, 0), false));
    QVERIFY(c.notes[1].isEqual(CMusicNote(60, 1), false));
}

void TestMusicNotation::sortByPitch()
{
    std::vector<CMusicNote> notes = {CMusicNote(62, 0), CMusicNote(60, 0), CMusicNote(66, -1),
                                     CMusicNote(61, 0)};
    sortNotesByPitch(notes, true);
    std::vector<int> p;
    for (const CMusicNote& n : notes)
        p.push_back(n.getPitch());
    QCOMPARE(p, (std::vector<int>{70, 64, 62, 60}));
    sortNotesByPitch(notes, false);
    p.clear();
    for (const CMusicNote& n : notes)
        p.push_back(n.getPitch());
    QCOMPARE(p, (std::vector<int>{60, 62, 64, 70}));
}

void TestMusicNotation::transposeVoice()
{
    // C major up a fifth: c' e' g' become g' b' d'' in G major.
    std::vector<CMusicChord> voice = {
        chordOf({CMusicNote(60, 0), CMusicNote(62, 0), CMusicNote(64, 0)}), chordOf({})};
    CMusicKey newKey;
    transposeChords(CMusicKey(0, false), 7, newKey, &voice, 0);
    QCOMPARE(newKey.fifths, 1);
    QCOMPARE(int(voice[0].notes.size()), 3);
    QCOMPARE(int(voice[0].notes[0].step), 64);
    QCOMPARE(int(voice[0].notes[1].step), 66);
    QCOMPARE(int(voice[0].notes[2].step), 68);
    for (const CMusicNote& n : voice[0].notes)
        QCOMPARE(int(n.alteration), 0);

    // Up a semitone into D flat major: c' becomes d' flat, f' sharp becomes g'.
    voice = {chordOf({CMusicNote(60, 0), CMusicNote(63, 1)})};
    transposeChords(CMusicKey(0, false), 1, newKey, &voice, 0);
    QCOMPARE(newKey.fifths, -5);
    QVERIFY(voice[0].notes[0].isEqual(CMusicNote(61, -1), false));
    QVERIFY(voice[0].notes[1].isEqual(CMusicNote(64, 0), false));

    // Without a voice only the key moves.
    transposeChords(CMusicKey(0, false), 6, newKey, nullptr, -1);
    QCOMPARE(newKey.fifths, -6);
}

void TestMusicNotation::storedForms()
{
    using serbytes::hex;
    using serbytes::store;
    QCOMPARE(store(CMusicTime(3, 4)), hex("01000000 03000000 04000000"));
    QCOMPARE(store(CMusicKey(-2, true)), hex("01000000 feffffff 01"));
    QCOMPARE(store(CMusicClef(3, -1)), hex("01000000 03000000 ffffffff"));
    QCOMPARE(store(CAlteration()), hex("01000000 01 00 01 01 00"));
    CMusicNote note(66, -1);
    note.scoreIndex = 5;
    QCOMPARE(store(note), hex("01 42 ff"));

    CMusicChord chord = chordOf({CMusicNote(60, 0), CMusicNote(62, -1)}, 0x04);
    chord.setDur(CRational(1, 64));
    QCOMPARE(store(chord), hex("01 20 44000000 01000000 40000000 0200 013c00 013eff"));
    CMusicChord rest;
    rest.value = 2;
    rest.explicitDur = CRational(1, 3); // not flagged: not stored
    QCOMPARE(store(rest), hex("01 02 00000000 0000"));

    // A loaded note has score index 0; any non-zero minor byte is minor.
    CMusicNote backNote;
    backNote.scoreIndex = 9;
    QVERIFY(serbytes::load(hex("01 42 ff"), backNote));
    QVERIFY(backNote.isEqual(CMusicNote(66, -1), true));
    CMusicKey backKey;
    QVERIFY(serbytes::load(hex("01000000 02000000 02"), backKey));
    QVERIFY(backKey == CMusicKey(2, true));
    // Values only a damaged file holds are brought into the ranges the name tables know.
    QVERIFY(serbytes::load(hex("01000000 09000000 00"), backKey));
    QCOMPARE(backKey.fifths, 6);
    CMusicTime backTime(3, 8);
    QVERIFY(serbytes::load(hex("01000000 03000000 00000000"), backTime));
    QVERIFY(backTime == CMusicTime());
    CMusicClef backClef;
    QVERIFY(serbytes::load(hex("01000000 07000000 05000000"), backClef));
    QVERIFY(backClef == CMusicClef(0, 1));

    // Loading a chord resizes its notes to the stored count and drops a stale duration.
    CMusicChord backChord =
        chordOf({CMusicNote(70, 1), CMusicNote(71, 1), CMusicNote(72, 1)}, 0x40);
    backChord.explicitDur = CRational(1, 3);
    QVERIFY(serbytes::load(hex("01 08 01000000 0100 014000"), backChord));
    QCOMPARE(int(backChord.notes.size()), 1);
    QVERIFY(backChord.notes[0].isEqual(CMusicNote(64, 0), true));
    QCOMPARE(backChord.getDur(true), CRational(3, 16));
    QCOMPARE(backChord.explicitDur, CRational(0, 1));
}

void TestMusicNotation::storedFormsRoundTrip()
{
    auto roundTrip = [](auto obj) {
        decltype(obj) back{};
        return serbytes::load(serbytes::store(obj), back) && back == obj;
    };
    QVERIFY(roundTrip(CMusicTime(6, 8)));
    QVERIFY(roundTrip(CMusicKey(-5, true)));
    QVERIFY(roundTrip(CMusicClef(2, 1)));
    CAlteration alt;
    alt.raised[1] = true;
    alt.raised[4] = true;
    QVERIFY(roundTrip(alt));
    QVERIFY(roundTrip(CMusicNote(25, -2)));
    CMusicChord chord = chordOf({CMusicNote(94, 2), CMusicNote(30, -2)}, 0x3f);
    chord.value = 16;
    QVERIFY(roundTrip(chord));
    chord.setDur(CRational(5, 16));
    QVERIFY(roundTrip(chord));
    chord.setDur(CRational(1, 4)); // the explicit duration left behind is no longer valid
    QVERIFY(roundTrip(chord));

    std::vector<CMusicChord> voice = {chord, chordOf({}), chordOf({CMusicNote(60, 0)}, 0x02)};
    QByteArray bytes;
    {
        QDataStream ds(&bytes, QIODevice::WriteOnly);
        CSerializer ar(&ds, true, true);
        serObjVector(ar, voice);
    }
    QCOMPARE(bytes.left(4), serbytes::hex("03000000"));
    std::vector<CMusicChord> back;
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, true);
    serObjVector(ar, back);
    QVERIFY(ar.isOk());
    QVERIFY(back == voice);
}

void TestMusicNotation::arbitraryBytes()
{
    // Damaged voices load without touching memory they do not own.
    std::vector<CMusicChord> voice = {chordOf({CMusicNote(60, 0), CMusicNote(64, 1)}, 0x44),
                                      chordOf({})};
    voice[0].explicitDur = CRational(5, 16);
    QByteArray stored;
    {
        QDataStream ds(&stored, QIODevice::WriteOnly);
        CSerializer ar(&ds, true, true);
        serObjVector(ar, voice);
    }
    quint32 seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = stored;
        for (int k = 0; k < 1 + int(next() % 4); ++k)
            bytes[int(next() * 7 % quint32(bytes.size()))] = char(next());
        std::vector<CMusicChord> back;
        QDataStream ds(bytes);
        CSerializer ar(&ds, false, true);
        serObjVector(ar, back);
        for (const CMusicChord& c : back) {
            c.getDur(true);
            for (const CMusicNote& n : c.notes)
                n.getPitch();
        }
    }
}

void TestMusicNotation::brokenPreconditions()
{
    QString why;
    QVERIFY2(fatalcase::expectFatal("keyName", "CMusicKey::getKeyToneName : Invalid key", &why),
             qPrintable(why));
    QVERIFY2(fatalcase::expectFatal("clefName", "CMusicClef::getTypeName : Invalid type", &why),
             qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestMusicNotation, QCoreApplication, fatalCases())

#include "tst_musicnotation.moc"

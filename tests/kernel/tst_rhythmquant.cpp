#include "kernel/CTempoMap.h"
#include "kernel/rhythmquant.h"

#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

#include <vector>

using Vec = std::vector<double>;
using IntVec = std::vector<int>;
using SettVec = std::vector<CSpToneSett>;
Q_DECLARE_METATYPE(Vec)
Q_DECLARE_METATYPE(IntVec)
Q_DECLARE_METATYPE(SettVec)

namespace {

QString ratText(const CRational& r)
{
    return r.getDen() == 1 ? QString::number(r.getNum())
                           : QString("%1/%2").arg(r.getNum()).arg(r.getDen());
}

// One chord as text: value, "." dotted, "t" triplet, "=d" explicit duration, "~" tie
// start, "<" / ">" first / last of a triplet group, then the pitches or "r" for a rest.
// A tie end shows as the tie start of the chord before it.
QString voiceText(const std::vector<CMusicChord>& voice)
{
    QStringList parts;
    for (const CMusicChord& c : voice) {
        QString s = c.notes.empty() ? "r" : "";
        s += QString::number(c.value);
        if (c.flags & CMusicChord::fDotted)
            s += ".";
        if (c.flags & CMusicChord::fTriplet)
            s += "t";
        if (c.flags & CMusicChord::fExplicitDur)
            s += "=" + ratText(c.explicitDur);
        if (c.flags & CMusicChord::fTieStart)
            s += "~";
        if (c.flags & CMusicChord::fTripletFirst)
            s += "<";
        if (c.flags & CMusicChord::fTripletLast)
            s += ">";
        if (!c.notes.empty()) {
            QStringList pitches;
            for (const CMusicNote& n : c.notes)
                pitches << QString::number(n.getPitch());
            s += "(" + pitches.join(",") + ")";
        }
        parts << s;
    }
    return parts.join(" ");
}

QString timesText(const std::vector<CRational>& starts, const std::vector<CRational>& ends)
{
    QStringList parts;
    for (size_t i = 0; i < starts.size(); ++i)
        parts << ratText(starts[i]) + "-" + ratText(ends[i]);
    return parts.join(" ");
}

// Tie ends must always follow tie starts in the voices built here.
bool tiesConsistent(const std::vector<CMusicChord>& voice)
{
    for (size_t i = 0; i < voice.size(); ++i) {
        const bool start = voice[i].flags & CMusicChord::fTieStart;
        const bool nextEnd = i + 1 < voice.size() && (voice[i + 1].flags & CMusicChord::fTieEnd);
        if (start != nextEnd)
            return false;
    }
    return voice.empty() || !(voice.front().flags & CMusicChord::fTieEnd);
}

CQuantSettings quantOf(int raster, int minRest, bool triplets, int chordLimitMs)
{
    CQuantSettings q;
    q.raster = quint8(raster);
    q.minRest = quint8(minRest);
    q.triplets = triplets;
    q.chordLimitMs = short(chordLimitMs);
    return q;
}

void runPipeline(const Vec& startSecs, const Vec& endSecs, const IntVec& pitches,
                 const SettVec* setts, const CMusicTime& time, const CRational& offset,
                 const CQuantSettings& quant, std::vector<CRational>& starts,
                 std::vector<CRational>& ends, std::vector<CMusicChord>& voice)
{
    const CTempoMap tempo(2.0);
    Vec startR, endR;
    convertToneTimesToRhythmT(startSecs, endSecs, tempo, startR, endR);
    quantizeToneRhythmTimes(startSecs, endSecs, startR, endR, setts, time, offset, quant, starts,
                            ends);
    createChords(starts, ends, pitches, setts, time, offset, CMusicKey(), CAlteration(), voice);
}

fatalcase::Cases fatalCases()
{
    return {
        {"convertSizes",
         [] {
             Vec a, b;
             convertToneTimesToRhythmT({0.0}, {}, CTempoMap(), a, b);
         }},
        {"quantizeSizes",
         [] {
             std::vector<CRational> s, e;
             quantizeToneRhythmTimes({0.0}, {1.0}, {0.0}, {}, nullptr, CMusicTime(), CRational(),
                                     CQuantSettings(), s, e);
         }},
        {"quantizeUpbeat",
         [] {
             std::vector<CRational> s, e;
             quantizeToneRhythmTimes({0.0}, {1.0}, {0.0}, {0.5}, nullptr, CMusicTime(3, 4),
                                     CRational(3, 4), CQuantSettings(), s, e);
         }},
        {"chordsSizes",
         [] {
             std::vector<CMusicChord> v;
             createChords({CRational()}, {CRational(1, 4)}, {}, nullptr, CMusicTime(), CRational(),
                          CMusicKey(), CAlteration(), v);
         }},
        {"quantizeTime",
         [] {
             std::vector<CRational> s, e;
             quantizeToneRhythmTimes({0.0}, {1.0}, {0.0}, {0.5}, nullptr, CMusicTime(4, 0),
                                     CRational(), CQuantSettings(), s, e);
         }},
        {"barRestsTime",
         [] {
             std::vector<CMusicChord> v;
             appendBarRests(CMusicTime(0, 4), CRational(), CRational(), CRational(1, 1), v);
         }},
        {"chordsUpbeat",
         [] {
             std::vector<CMusicChord> v;
             createChords({}, {}, {}, nullptr, CMusicTime(), CRational(-1, 8), CMusicKey(),
                          CAlteration(), v);
         }},
    };
}

} // namespace

class TestRhythmQuant : public QObject
{
    Q_OBJECT

private slots:
    void pipeline_data();
    void pipeline();
    void chordLimitRefinesToFinestRaster();
    void tripletGroup();
    void spellingChoice();
    void fillRests_data();
    void fillRests();
    void tiedChordsAndBarRests_data();
    void tiedChordsAndBarRests();
    void quantSettingsStoredForm();
    void brokenPreconditions_data();
    void brokenPreconditions();
};

void TestRhythmQuant::pipeline_data()
{
    QTest::addColumn<Vec>("startSecs");
    QTest::addColumn<Vec>("endSecs");
    QTest::addColumn<IntVec>("pitches");
    QTest::addColumn<CQuantSettings>("quant");
    QTest::addColumn<SettVec>("setts");
    QTest::addColumn<CMusicTime>("time");
    QTest::addColumn<CRational>("offset");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("voice");

    const CQuantSettings def;
    const CMusicTime t44;
    const CRational o0;
    // 2 s per whole note throughout: 0.5 s is a quarter.
    QTest::newRow("two quarters, triplet candidate not strictly closer")
        << Vec{0.0, 0.52} << Vec{0.5, 1.0} << IntVec{60, 62} << def << SettVec() << t44 << o0
        << "0-1/4 1/4-1/2"
        << "4(60) 4(62) r2";
    QTest::newRow("gap shorter than smallest rest absorbed")
        << Vec{0.0, 0.5} << Vec{0.35, 1.0} << IntVec{60, 62} << quantOf(16, 8, true, 10000)
        << SettVec() << t44 << o0 << "0-1/4 1/4-1/2"
        << "4(60) 4(62) r2";
    QTest::newRow("smallest rest 8 keeps eighth and quarter rest")
        << Vec{0.0, 1.0} << Vec{0.25, 2.0} << IntVec{60, 62} << def << SettVec() << t44 << o0
        << "0-1/8 1/2-1"
        << "8(60) r8 r4 2(62)";
    QTest::newRow("smallest rest 4 lengthens the note")
        << Vec{0.0, 1.0} << Vec{0.25, 2.0} << IntVec{60, 62} << quantOf(8, 4, true, 10000)
        << SettVec() << t44 << o0 << "0-1/4 1/2-1"
        << "4(60) r4 2(62)";
    QTest::newRow("onsets 10 ms apart stay a chord")
        << Vec{0.0, 0.01} << Vec{0.5, 0.5} << IntVec{60, 64} << def << SettVec() << t44 << o0
        << "0-1/4 0-1/4"
        << "4(60,64) r4 r2";
    QTest::newRow("chord limit 5 ms, coinciding at 1/32: still a chord")
        << Vec{0.0, 0.01} << Vec{0.5, 0.5} << IntVec{60, 64} << quantOf(8, 8, true, 5) << SettVec()
        << t44 << o0 << "0-1/4 0-1/4"
        << "4(60,64) r4 r2";
    QTest::newRow("chord limit 5 ms splits onsets 90 ms apart")
        << Vec{0.0, 0.09} << Vec{0.5, 0.5} << IntVec{60, 64} << quantOf(8, 8, true, 5) << SettVec()
        << t44 << o0 << "0-1/16 1/16-1/4"
        << "16(60) 8.(64) r4 r2";
    QTest::newRow("complete triplet group")
        << Vec{0.0, 1.0 / 6, 1.0 / 3} << Vec{1.0 / 6, 1.0 / 3, 0.5} << IntVec{60, 62, 64} << def
        << SettVec() << t44 << o0 << "0-1/12 1/12-1/6 1/6-1/4"
        << "8t<(60) 8t(62) 8t>(64) r4 r2";
    QTest::newRow("incomplete triplet group falls back to the plain raster")
        << Vec{0.0, 1.0 / 6} << Vec{1.0 / 6, 0.5} << IntVec{60, 62} << def << SettVec() << t44 << o0
        << "0-1/8 1/8-1/4"
        << "8(60) 8(62) r4 r2";
    QTest::newRow("triplets off") << Vec{0.0, 1.0 / 6, 1.0 / 3} << Vec{1.0 / 6, 1.0 / 3, 0.5}
                                  << IntVec{60, 62, 64} << quantOf(8, 8, false, 10000) << SettVec()
                                  << t44 << o0 << "0-1/8 1/8-1/4 1/8-1/4"
                                  << "8(60) 8(62,64) r4 r2";
    QTest::newRow("smallest rest 0: chords reach the next tone or bar line")
        << Vec{0.5, 1.0} << Vec{0.7, 1.2} << IntVec{60, 62} << quantOf(8, 0, true, 10000)
        << SettVec() << t44 << o0 << "1/4-1/2 1/2-1"
        << "r4 4(60) 2(62)";
    QTest::newRow("long note tied over the bar line")
        << Vec{1.0} << Vec{3.0} << IntVec{60} << def << SettVec() << t44 << o0 << "1/2-3/2"
        << "r2 2~(60) 2(60) r2";
    QTest::newRow("upbeat of a quarter")
        << Vec{0.0} << Vec{2.0} << IntVec{60} << def << SettVec() << t44 << CRational(1, 4) << "0-1"
        << "2.~(60) 4(60) r4 r2";
    // An upbeat off the power-of-two raster: positions that no raster reaches get exact rests.
    QTest::newRow("upbeat of a triplet eighth")
        << Vec{0.0, 0.6} << Vec{0.5, 1.0} << IntVec{60, 62} << def << SettVec() << t44
        << CRational(1, 12) << "1/24-7/24 7/24-13/24"
        << "r32t=1/96> r32 4(60) 4(62) r8 r4";
    QTest::newRow("3/4 time") << Vec{0.0, 0.5} << Vec{0.5, 1.5} << IntVec{60, 62} << def
                              << SettVec() << CMusicTime(3, 4) << o0 << "0-1/4 1/4-3/4"
                              << "4(60) 2(62)";
    QTest::newRow("empty template")
        << Vec{} << Vec{} << IntVec{} << def << SettVec() << t44 << o0 << ""
        << "";

    SettVec fine(2);
    fine[1].raster = 16;
    QTest::newRow("per-tone raster") << Vec{0.0, 0.125} << Vec{0.125, 0.5} << IntVec{60, 62} << def
                                     << fine << t44 << o0 << "0-1/16 1/16-1/4"
                                     << "16(60) 8.(62) r4 r2";
    QTest::newRow("same tones with the global raster")
        << Vec{0.0, 0.125} << Vec{0.125, 0.5} << IntVec{60, 62} << def << SettVec(2) << t44 << o0
        << "0-1/8 1/8-1/4"
        << "8(60) 8(62) r4 r2";
    SettVec noTriplets(3);
    noTriplets[1].triplets = 0;
    noTriplets[2].triplets = 0;
    QTest::newRow("per-tone triplets off")
        << Vec{0.0, 1.0 / 6, 1.0 / 3} << Vec{1.0 / 6, 1.0 / 3, 0.5} << IntVec{60, 62, 64} << def
        << noTriplets << t44 << o0 << "0-1/8 1/8-1/4 1/8-1/4"
        << "8(60) 8(62,64) r4 r2";
    SettVec tripletsOn(3);
    for (CSpToneSett& st : tripletsOn)
        st.triplets = 1;
    QTest::newRow("per-tone triplets on, global off")
        << Vec{0.0, 1.0 / 6, 1.0 / 3} << Vec{1.0 / 6, 1.0 / 3, 0.5} << IntVec{60, 62, 64}
        << quantOf(8, 8, false, 10000) << tripletsOn << t44 << o0 << "0-1/12 1/12-1/6 1/6-1/4"
        << "8t<(60) 8t(62) 8t>(64) r4 r2";
    SettVec restQuarter(2);
    restQuarter[0].minRest = 4;
    QTest::newRow("per-tone smallest rest") << Vec{0.0, 1.0} << Vec{0.25, 2.0} << IntVec{60, 62}
                                            << def << restQuarter << t44 << o0 << "0-1/4 1/2-1"
                                            << "4(60) r4 2(62)";
    // The first tone snaps to a triplet point behind the second's plain point, and on the
    // finest raster no refinement can restore the order: the first tone gives up its triplet
    // position, joins the second as a chord, and the third's triplet group falls apart.
    SettVec plainSecond(3);
    plainSecond[1].triplets = 0;
    QTest::newRow("triplet position out of order on the finest raster")
        << Vec{127.1 / 48, 127.3 / 48, 130.0 / 48} << Vec{140.0 / 48, 140.0 / 48, 140.0 / 48}
        << IntVec{60, 64, 67} << quantOf(32, 8, true, 10000) << plainSecond << t44 << o0
        << "21/16-43/32 21/16-43/32 43/32-3/2"
        << "r1 r4 r16 32(60,64) 8~(67) 32(67) r2";
    SettVec tightChord(2);
    tightChord[0].chordLimitMs = 5;
    QTest::newRow("per-tone chord limit") << Vec{0.0, 0.09} << Vec{0.5, 0.5} << IntVec{60, 64}
                                          << def << tightChord << t44 << o0 << "0-1/16 1/16-1/4"
                                          << "16(60) 8.(64) r4 r2";
}

void TestRhythmQuant::pipeline()
{
    QFETCH(Vec, startSecs);
    QFETCH(Vec, endSecs);
    QFETCH(IntVec, pitches);
    QFETCH(CQuantSettings, quant);
    QFETCH(SettVec, setts);
    QFETCH(CMusicTime, time);
    QFETCH(CRational, offset);
    QFETCH(QString, times);
    QFETCH(QString, voice);

    std::vector<CRational> starts, ends;
    std::vector<CMusicChord> chords;
    runPipeline(startSecs, endSecs, pitches, setts.empty() ? nullptr : &setts, time, offset, quant,
                starts, ends, chords);
    QCOMPARE(timesText(starts, ends), times);
    QCOMPARE(voiceText(chords), voice);
    QVERIFY(tiesConsistent(chords));

    // The voice fills whole bars without gaps.
    CRational total;
    for (const CMusicChord& c : chords)
        total += c.getDur(true);
    QVERIFY(modPositive(total + offset, time.getLength()) == CRational());
}

void TestRhythmQuant::chordLimitRefinesToFinestRaster()
{
    // Onsets 40 ms apart (1/50 whole note) land apart only on the 1/32 raster.
    const Vec startSecs{0.2, 0.24};
    const Vec endSecs{0.5, 0.5};
    std::vector<CRational> starts, ends;
    std::vector<CMusicChord> chords;
    runPipeline(startSecs, endSecs, {60, 64}, nullptr, CMusicTime(), CRational(),
                quantOf(4, 8, false, 5), starts, ends, chords);
    QCOMPARE(timesText(starts, ends), QString("3/32-1/8 1/8-1/4"));
}

void TestRhythmQuant::tripletGroup()
{
    const std::vector<CRational> starts = {CRational(0, 1), CRational(1, 12), CRational(1, 6),
                                           CRational(1, 4), CRational(1, 3)};
    CRational len;
    int first = -1, last = -1;
    QVERIFY(findTripletGroup(starts, 1, CRational(1, 12), CRational(1, 3), CRational(), len, first,
                             last));
    QCOMPARE(len, CRational(1, 12));
    QCOMPARE(first, 0);
    QCOMPARE(last, 2);
    // 1/3 lies in the group 1/4 .. 1/2 whose third position (5/12) is missing.
    QVERIFY(!findTripletGroup(starts, 4, CRational(1, 12), CRational(1, 3), CRational(), len, first,
                              last));
    // A group of triplet quarters: 0, 1/6, 1/3.
    const std::vector<CRational> quarters = {CRational(0, 1), CRational(1, 6), CRational(1, 3)};
    QVERIFY(findTripletGroup(quarters, 1, CRational(1, 12), CRational(1, 3), CRational(), len,
                             first, last));
    QCOMPARE(len, CRational(1, 6));
    QVERIFY(!findTripletGroup(quarters, 1, CRational(1, 12), CRational(1, 12), CRational(), len,
                              first, last));
    QVERIFY(!findTripletGroup(quarters, 1, CRational(), CRational(1, 3), CRational(), len, first,
                              last));
}

void TestRhythmQuant::spellingChoice()
{
    CAlteration alt; // default: c sharp
    for (int choice : {-1, 0, 1}) {
        SettVec setts(1);
        setts[0].spelling = short(choice);
        std::vector<CMusicChord> voice;
        createChords({CRational()}, {CRational(1, 1)}, {61}, &setts, CMusicTime(), CRational(),
                     CMusicKey(), alt, voice);
        QCOMPARE(int(voice.size()), 1);
        const CMusicNote& n = voice[0].notes.at(0);
        if (choice == -1)
            QVERIFY(n.isEqual(CMusicNote(61, -1), false));
        else
            QVERIFY(n.isEqual(CMusicNote(60, 1), false));
        QCOMPARE(n.scoreIndex, 0);
    }
    alt.raised[0] = false;
    std::vector<CMusicChord> voice;
    createChords({CRational(), CRational(1, 2)}, {CRational(1, 2), CRational(1, 1)}, {60, 61},
                 nullptr, CMusicTime(), CRational(), CMusicKey(), alt, voice);
    QVERIFY(voice.at(1).notes.at(0).isEqual(CMusicNote(61, -1), false));
    QCOMPARE(voice.at(1).notes.at(0).scoreIndex, 1);
}

void TestRhythmQuant::fillRests_data()
{
    QTest::addColumn<CRational>("from");
    QTest::addColumn<CRational>("to");
    QTest::addColumn<QString>("voice");
    QTest::newRow("1/64 to 1/2") << CRational(1, 64) << CRational(1, 2) << "r32=1/64 r32 r16 r8 r4";
    QTest::newRow("empty") << CRational(1, 4) << CRational(1, 4) << "";
    QTest::newRow("reversed") << CRational(1, 2) << CRational(1, 4) << "";
    QTest::newRow("1/64 to 3/64") << CRational(1, 64) << CRational(3, 64) << "r32=1/64 r32=1/64";
    QTest::newRow("inside one cell") << CRational(1, 128) << CRational(3, 128) << "r32=1/64";
    QTest::newRow("triplet remainder") << CRational(0, 1) << CRational(1, 3) << "r4 r16 r32t";
}

void TestRhythmQuant::fillRests()
{
    QFETCH(CRational, from);
    QFETCH(CRational, to);
    QFETCH(QString, voice);
    std::vector<CMusicChord> chords;
    ::fillRests(CMusicTime(), CRational(), from, to, chords);
    QCOMPARE(voiceText(chords), voice);
}

void TestRhythmQuant::tiedChordsAndBarRests_data()
{
    QTest::addColumn<CRational>("from");
    QTest::addColumn<CRational>("to");
    QTest::addColumn<bool>("rests");
    QTest::addColumn<QString>("voice");
    QTest::newRow("5/8 in one bar")
        << CRational(0, 1) << CRational(5, 8) << false << "2~(60) 8(60)";
    QTest::newRow("3/4 from the middle of a bar")
        << CRational(1, 2) << CRational(5, 4) << false << "2~(60) 4(60)";
    QTest::newRow("dotted whole in a 4/4 bar is split")
        << CRational(0, 1) << CRational(3, 2) << false << "1~(60) 2(60)";
    QTest::newRow("triplet duration") << CRational(0, 1) << CRational(1, 6) << false << "4t(60)";
    // No single triplet value covers 5/12: the chord carries its true length.
    QTest::newRow("triplet duration without a single value")
        << CRational(0, 1) << CRational(5, 12) << false << "2t=5/12(60)";
    QTest::newRow("nothing for an empty span") << CRational(1, 2) << CRational(1, 2) << false << "";
    QTest::newRow("bar rests from 1/8") << CRational(1, 8) << CRational(1, 1) << true << "r8 r4 r2";
    QTest::newRow("bar rests over a bar line")
        << CRational(3, 4) << CRational(2, 1) << true << "r4 r1";
}

void TestRhythmQuant::tiedChordsAndBarRests()
{
    QFETCH(CRational, from);
    QFETCH(CRational, to);
    QFETCH(bool, rests);
    QFETCH(QString, voice);
    std::vector<CMusicChord> chords;
    if (rests) {
        appendBarRests(CMusicTime(), CRational(), from, to, chords);
    } else {
        CMusicChord proto;
        proto.notes = {CMusicNote(60, 0)};
        proto.flags = CMusicChord::fTieEnd; // only the notes are copied
        appendTiedChords(CMusicTime(), CRational(), from, to, proto, chords);
    }
    QCOMPARE(voiceText(chords), voice);
    QVERIFY(tiesConsistent(chords));
}

void TestRhythmQuant::quantSettingsStoredForm()
{
    using serbytes::hex;
    QCOMPARE(serbytes::store(CQuantSettings()), hex("02000000 08 08 01 1027"));
    QCOMPARE(serbytes::store(CSpToneSett()), hex("01000000 02000000 ff ff ff ffff 0000"));

    CQuantSettings q;
    QVERIFY(serbytes::load(hex("01000000 10 04 8813"), q)); // version 1: no triplets byte
    QVERIFY(q == quantOf(16, 4, false, 5000));
    QVERIFY(serbytes::load(hex("02000000 10 04 02 8813"), q)); // only 1 means on
    QVERIFY(!q.triplets);

    CSpToneSett s;
    QVERIFY(serbytes::load(hex("01000000 01000000 20 00 0500 ffff"), s));
    QCOMPARE(int(s.raster), 32);
    QCOMPARE(int(s.minRest), 0);
    QCOMPARE(int(s.triplets), 0);
    QCOMPARE(int(s.chordLimitMs), 5);
    QCOMPARE(int(s.spelling), -1);

    CQuantSettings q2 = quantOf(32, 0, false, 15);
    CQuantSettings qBack;
    QVERIFY(serbytes::load(serbytes::store(q2), qBack));
    QVERIFY(qBack == q2);
    CSpToneSett s2;
    s2.raster = 16;
    s2.triplets = 1;
    s2.chordLimitMs = 250;
    s2.spelling = 1;
    CSpToneSett sBack;
    QVERIFY(serbytes::load(serbytes::store(s2), sBack));
    QVERIFY(sBack == s2);
}

void TestRhythmQuant::brokenPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("convert sizes") << "convertSizes"
                                   << "convertToneTimesToRhythmT - Invalid vector sizes";
    QTest::newRow("quantize sizes") << "quantizeSizes"
                                    << "quantizeToneRhythmTimes - Invalid vector sizes";
    QTest::newRow("quantize upbeat") << "quantizeUpbeat"
                                     << "quantizeToneRhythmTimes - Invalid time upbeat";
    QTest::newRow("quantize time") << "quantizeTime"
                                   << "quantizeToneRhythmTimes - Invalid time signature";
    QTest::newRow("bar rests time") << "barRestsTime"
                                    << "appendBarRests - Invalid time signature";
    QTest::newRow("chords sizes") << "chordsSizes"
                                  << "createChords - Invalid vector sizes";
    QTest::newRow("chords upbeat") << "chordsUpbeat"
                                   << "createChords - Invalid time upbeat";
}

void TestRhythmQuant::brokenPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(name, message, &why), qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestRhythmQuant, QCoreApplication, fatalCases())

#include "tst_rhythmquant.moc"

// Target tones, notation and lyrics of the practice voice, built from a template's voices.
#include "kernel/CSongDoc.h"

#include <QCoreApplication>
#include <QtTest>

#define CHECK_DOC(doc)                                                                             \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2((doc).checkInvariants(&why_), qPrintable(why_));                                  \
    } while (0)

namespace {

// One channel state change: at rhythm time t the listed pitches sound, each with its
// onset id (a new id strikes the key again).
struct Step
{
    double t;
    std::vector<std::pair<int, int>> notes; // pitch, onset id
};

CMidiSampleMap makeMap(const std::vector<Step>& steps)
{
    CMidiSampleMap map;
    for (const Step& s : steps) {
        CMidiSample sample;
        for (const auto& n : s.notes)
            sample.notes.emplace_back(quint8(n.first), quint8(90), n.second);
        map.addSample(s.t, sample);
    }
    return map;
}

struct Lyric
{
    double t;
    QString text;
};

// A MIDI template of the voices (tempo 2 s per whole note) with their lyrics.
CSongTemplate makeTemplate(const std::vector<CMidiSampleMap>& maps,
                           const std::vector<std::vector<Lyric>>& lyrics = {})
{
    CSongTemplate t;
    for (size_t i = 0; i < maps.size(); ++i) {
        t.voiceNames.push_back(QString("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(int(i));
        t.voiceMaps.push_back(maps[i]);
        CMidiLyricTab tab;
        if (i < lyrics.size())
            for (const Lyric& l : lyrics[i]) {
                tab.times.push_back(l.t);
                tab.texts.push_back(l.text);
            }
        t.voiceLyrics.push_back(tab);
        t.voicePartCounts.push_back(1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    return t;
}

// The document with the template over secs of score mode, tones of the voice and part.
void build(CSongDoc& doc, const CSongTemplate& t, double secs, int voice = 0, int part = 1)
{
    doc.setTemplate(t, voice, part);
    doc.setDuration(CSongDoc::modeSpec, secs);
    doc.setSpTonesFromMidiVoice(voice, part);
}

// Notes of the practice chords as "step/alteration", rests as "r".
QStringList chordNotes(const CSongDoc& doc)
{
    QStringList out;
    for (const CMusicChord& c : doc.getPractChords())
        out << (c.isRest() ? QStringLiteral("r")
                           : QString("%1/%2").arg(c.notes[0].step).arg(c.notes[0].alteration));
    return out;
}

} // namespace

class TestPractVoice : public QObject
{
    Q_OBJECT

private slots:
    void partOfChord_data();
    void partOfChord();
    void toneBoundaries();
    void emptyVoice();
    void quantisedNotation();
    void accidentalsPerBar();
    void transposedNotation();
    void clefChoice_data();
    void clefChoice();
    void lyricGapFilling_data();
    void lyricGapFilling();
    void lyricVoiceChoice();
};

void TestPractVoice::partOfChord_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("pitch");
    QTest::newRow("1 highest") << 1 << 67;
    QTest::newRow("2 second highest") << 2 << 64;
    QTest::newRow("0 lowest") << 0 << 60;
    QTest::newRow("-1 second lowest") << -1 << 64;
    QTest::newRow("5 limited to the lowest") << 5 << 60;
    QTest::newRow("-7 limited to the highest") << -7 << 67;
}

void TestPractVoice::partOfChord()
{
    QFETCH(int, part);
    QFETCH(int, pitch);
    CSongDoc doc;
    build(doc, makeTemplate({makeMap({{0.0, {{60, 1}, {64, 2}, {67, 3}}}, {1.0, {}}})}), 5.0, 0,
          part);
    CHECK_DOC(doc);
    QCOMPARE(doc.getSpTonePitches(), std::vector<int>({pitch}));
    QCOMPARE(doc.getSpToneStarts(), std::vector<double>({0.0}));
    QCOMPARE(doc.getSpToneEnds(), std::vector<double>({2.0})); // 1 whole note at 2 s
}

void TestPractVoice::toneBoundaries()
{
    CSongDoc doc;
    // 0: C4; 0.5: E4 struck while C4 still sounds (legato); 0.75: C4 stops (not the open
    // tone); 1.0: E4 stops; 1.25: G4 up to beyond the end (3 s = rhythm 1.5); 1.5: A4
    // struck exactly at the end.
    const CMidiSampleMap map = makeMap({{0.0, {{60, 1}}},
                                        {0.5, {{60, 1}, {64, 2}}},
                                        {0.75, {{64, 2}}},
                                        {1.0, {}},
                                        {1.25, {{67, 3}}},
                                        {1.5, {{67, 3}, {69, 4}}},
                                        {2.0, {}}});
    build(doc, makeTemplate({map}), 3.0, 0, 1);
    CHECK_DOC(doc);
    QCOMPARE(doc.getSpTonePitches(), std::vector<int>({60, 64, 67}));
    QCOMPARE(doc.getSpToneStarts(), std::vector<double>({0.0, 1.0, 2.5}));
    QCOMPARE(doc.getSpToneEnds(), std::vector<double>({1.0, 2.0, 3.0}));
    QCOMPARE(doc.getSpToneLastChords(), std::vector<int>({-1, -1, -1}));
    QCOMPARE(doc.getSpToneLyrics(), std::vector<int>({-1, -1, -1}));
    QCOMPARE(doc.getFrameSpTone(150), 1);

    // A shorter score ends the sounding tone at its end and drops later onsets.
    doc.setDuration(CSongDoc::modeSpec, 1.5);
    doc.setSpTonesFromMidiVoice(0, 1);
    CHECK_DOC(doc);
    QCOMPARE(doc.getSpToneEnds(), std::vector<double>({1.0, 1.5}));
}

void TestPractVoice::emptyVoice()
{
    CSongDoc doc;
    build(doc, makeTemplate({CMidiSampleMap()}), 2.0);
    doc.updatePractVoiceScore();
    doc.updateLyrics();
    CHECK_DOC(doc);
    QCOMPARE(doc.getSpToneCount(), 0);
    QVERIFY(doc.getPractChords().empty());
    QVERIFY(doc.getLyricStarts().empty());
    CMusicClef clef(CMusicClef::alto, 1);
    doc.calcPractVoiceClef(&clef);
    QVERIFY(clef == CMusicClef());
}

void TestPractVoice::quantisedNotation()
{
    CSongDoc doc;
    // Quarter C4, quarter rest, half D4 tied over the bar line into a quarter.
    const CMidiSampleMap map =
        makeMap({{0.0, {{60, 1}}}, {0.25, {}}, {0.5, {{62, 2}}}, {1.25, {}}});
    build(doc, makeTemplate({map}), 4.0);
    CMusicClef clef(CMusicClef::bass, 0);
    doc.updatePractVoiceScore(&clef);
    CHECK_DOC(doc);
    // The bar is filled up with rests.
    QCOMPARE(chordNotes(doc), QStringList({"60/0", "r", "61/0", "61/0", "r", "r"}));
    QCOMPARE(doc.getChordStarts(), std::vector<double>({0.0, 0.25, 0.5, 1.0, 1.25, 1.5}));
    QCOMPARE(doc.getChordsLength(), 2.0);
    QCOMPARE(doc.getChordSpTones(), std::vector<int>({0, -1, 1, 1, -1, -1}));
    QCOMPARE(doc.getSpToneFirstChords(), std::vector<int>({0, 2}));
    QCOMPARE(doc.getSpToneLastChords(), std::vector<int>({0, 3}));
    QVERIFY(doc.getPractChords()[2].hasFlag(CMusicChord::fTieStart));
    QVERIFY(clef == CMusicClef(CMusicClef::treble, -1)); // mean step 61
}

void TestPractVoice::accidentalsPerBar()
{
    CSongDoc doc;
    // Quarters C4 C#4 C#4 C4 | C#4: the sharp once per bar, the natural when C returns.
    const CMidiSampleMap map = makeMap({{0.0, {{60, 1}}},
                                        {0.25, {{61, 2}}},
                                        {0.5, {{61, 3}}},
                                        {0.75, {{60, 4}}},
                                        {1.0, {{61, 5}}},
                                        {1.25, {}}});
    build(doc, makeTemplate({map}), 4.0);
    doc.updatePractVoiceScore();
    CHECK_DOC(doc);
    const short none = CSongDoc::kNoAccidental;
    QCOMPARE(doc.getChordAccidentals(), std::vector<short>({none, 1, none, 0, 1, none, none}));
    QCOMPARE(doc.getChordSpTones(), std::vector<int>({0, 1, 2, 3, 4, -1, -1}));
    QCOMPARE(doc.getSpToneFirstChords(), std::vector<int>({0, 1, 2, 3, 4}));
}

void TestPractVoice::transposedNotation()
{
    CSongDoc doc;
    const CMidiSampleMap map = makeMap({{0.0, {{60, 1}}}, {0.25, {{62, 2}}}, {0.5, {}}});
    build(doc, makeTemplate({map}), 4.0);
    CNoteSettings note = doc.getNoteSett();
    note.transp = 2; // shown a tone higher: D major, D and E
    doc.setNoteSett(note);
    doc.updatePractVoiceScore();
    CHECK_DOC(doc);
    QCOMPARE(chordNotes(doc).mid(0, 2), QStringList({"61/0", "62/0"}));
    QCOMPARE(doc.getChordAccidentals()[0], CSongDoc::kNoAccidental);
    // The tones themselves keep their pitch.
    QCOMPARE(doc.getSpTonePitches(), std::vector<int>({60, 62}));
}

void TestPractVoice::clefChoice_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("octave");
    QTest::newRow("c' treble 8vb") << 60 << 0 << -1;
    QTest::newRow("c bass") << 48 << 3 << 0;
    QTest::newRow("b' treble") << 71 << 0 << 0;
    QTest::newRow("e'' treble") << 76 << 0 << 0;
    QTest::newRow("C bass") << 36 << 3 << 0;
}

void TestPractVoice::clefChoice()
{
    QFETCH(int, pitch);
    QFETCH(int, type);
    QFETCH(int, octave);
    CSongDoc doc;
    build(doc, makeTemplate({makeMap({{0.0, {{pitch, 1}}}, {0.25, {}}})}), 2.0);
    CMusicClef clef(CMusicClef::alto, 1);
    doc.updatePractVoiceScore(&clef);
    QCOMPARE(clef.type, type);
    QCOMPARE(clef.octave, octave);
}

void TestPractVoice::lyricGapFilling_data()
{
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<bool>("fillGaps");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("gap filled") << "la" << true << QStringList({"la", "lu", "li"});
    QTest::newRow("held syllable") << "la_" << true << QStringList({"la_", "li"});
    QTest::newRow("filling off") << "la" << false << QStringList({"la", "li"});
}

void TestPractVoice::lyricGapFilling()
{
    QFETCH(QString, firstText);
    QFETCH(bool, fillGaps);
    QFETCH(QStringList, texts);
    // Practice voice: three quarters with syllables on the first and third; voice 2 has
    // a syllable at the start of the second; a syllable at 1.0 lies beyond the end.
    const CMidiSampleMap tones =
        makeMap({{0.0, {{60, 1}}}, {0.25, {{62, 2}}}, {0.5, {{64, 3}}}, {0.75, {}}});
    const CSongTemplate t =
        makeTemplate({tones, makeMap({})},
                     {{{0.0, firstText}, {0.5, "li"}, {1.0, "lo"}}, {{0.25, "lu"}, {0.3, "x"}}});
    CSongDoc doc;
    CDisplaySettings display = doc.getDisplaySett(CSongDoc::modeSpec);
    display.lyricsFillGaps = fillGaps;
    doc.setDisplaySett(CSongDoc::modeSpec, display);
    build(doc, t, 2.0);
    doc.updatePractVoiceScore();
    doc.updateLyrics();
    CHECK_DOC(doc);
    QCOMPARE(QStringList(doc.getLyricTexts().begin(), doc.getLyricTexts().end()), texts);
    const bool filled = texts.size() == 3;
    const std::vector<double> starts =
        filled ? std::vector<double>{0.0, 0.5, 1.0} : std::vector<double>{0.0, 1.0};
    QCOMPARE(doc.getLyricStarts(), starts);
    std::vector<double> ends(starts.begin() + 1, starts.end());
    ends.push_back(2.0);
    QCOMPARE(doc.getLyricEnds(), ends);
    const std::vector<int> links = filled ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2};
    QCOMPARE(doc.getLyricSpTones(), links);
    QCOMPARE(doc.getLyricSpTones2(), links);
    QCOMPARE(doc.getSpToneLyrics(),
             filled ? std::vector<int>({0, 1, 2}) : std::vector<int>({0, -1, 1}));
}

void TestPractVoice::lyricVoiceChoice()
{
    // The practice voice has no syllables; the chosen lyric voice (2) has one that starts
    // with no tone, so it is kept unlinked; an invalid choice falls to the first voice
    // with lyrics (1).
    const CMidiSampleMap tones = makeMap({{0.0, {{60, 1}}}, {0.25, {}}});
    const CSongTemplate t =
        makeTemplate({tones, makeMap({}), makeMap({})}, {{}, {{0.0, "eins"}}, {{0.5, "zwei"}}});
    CSongDoc doc;
    CDisplaySettings display = doc.getDisplaySett(CSongDoc::modeSpec);
    display.lyricsVoice = 2;
    doc.setDisplaySett(CSongDoc::modeSpec, display);
    build(doc, t, 2.0);
    doc.updateLyrics();
    CHECK_DOC(doc);
    QCOMPARE(doc.getLyricTexts(), std::vector<QString>({"eins", "zwei"})); // filled gap first
    QCOMPARE(doc.getLyricSpTones(), std::vector<int>({0, 0}));
    QCOMPARE(doc.getLyricSpTones2(), std::vector<int>({0, -1}));

    display.lyricsVoice = 7;
    display.lyricsFillGaps = false;
    doc.setDisplaySett(CSongDoc::modeSpec, display);
    doc.updateLyrics();
    QCOMPARE(doc.getLyricTexts(), std::vector<QString>({"eins"}));
    QCOMPARE(doc.getSpToneLyrics(), std::vector<int>({0}));
}

QTEST_GUILESS_MAIN(TestPractVoice)
#include "tst_practvoice.moc"

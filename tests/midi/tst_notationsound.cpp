// What notation files sound like through the conversion library stand-in: exact timing over
// long stretches, unisons of two voices, ornaments with the trill option set and clear,
// swing, a change of transposition, an open tie, and compound and free metres.

#include "midi/CSpecImportOptions.h"
#include "midi/CTrovex.h"
#include "tests/midi/smfreader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using Notes = std::vector<std::array<int, 3>>; // onset tick, key, end tick (384 a quarter)

// A note element: pitch as "G4", "Bb3", "F#5" or "r" for a rest, its duration in divisions,
// and further content of the note (voice, chord, notations, ...).
QString note(const QString& pitch, int duration, const QString& more = QString())
{
    QString body;
    if (pitch == QLatin1String("r")) {
        body = QStringLiteral("<rest/>");
    } else {
        const int alter = pitch.contains('#') ? 1 : pitch.mid(1).contains('b') ? -1 : 0;
        body = QStringLiteral("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
                   .arg(pitch.left(1),
                        alter ? QStringLiteral("<alter>%1</alter>").arg(alter) : QString(),
                        pitch.right(1));
    }
    return QStringLiteral("<note>%1<duration>%2</duration>%3</note>")
        .arg(body)
        .arg(duration)
        .arg(more);
}

QString grace(const QString& pitch, const QString& attributes, const QString& type)
{
    return QStringLiteral("<note><grace %1/><pitch><step>%2</step><octave>%3</octave></pitch>"
                          "<type>%4</type></note>")
        .arg(attributes, pitch.left(1), pitch.right(1), type);
}

QString ornament(const QString& content)
{
    return QStringLiteral("<notations><ornaments>%1</ornaments></notations>").arg(content);
}

QString backup(int duration)
{
    return QStringLiteral("<backup><duration>%1</duration></backup>").arg(duration);
}

QString attributes(int divisions, const QString& time, int fifths = 0, const QString& more = {})
{
    return QStringLiteral("<attributes><divisions>%1</divisions><key><fifths>%2</fifths></key>"
                          "<time>%3</time><clef><sign>G</sign><line>2</line></clef>%4</attributes>")
        .arg(divisions)
        .arg(fifths)
        .arg(time, more);
}

QString fourFour(int divisions, int fifths = 0)
{
    return attributes(divisions, QStringLiteral("<beats>4</beats><beat-type>4</beat-type>"),
                      fifths);
}

// A one-part score of the given measure contents.
QByteArray score(const QStringList& measures)
{
    QString x = QStringLiteral("<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
                               "<score-part id=\"P1\"><part-name>Stimme</part-name></score-part>"
                               "</part-list><part id=\"P1\">");
    for (int i = 0; i < measures.size(); ++i)
        x += QStringLiteral("<measure number=\"%1\">%2</measure>").arg(i + 1).arg(measures[i]);
    return (x + QStringLiteral("</part></score-partwise>")).toUtf8();
}

// Loads a score through the binding and the stand-in and converts it.
class Conversion
{
public:
    explicit Conversion(const QByteArray& xml, const CSpecImportOptions& options = {})
    {
        QFile f(m_dir.filePath("score.vnl"));
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
            return;
        f.close();
        if (!m_trovex.load())
            return;
        m_trovex.setImportOptions(options);
        m_ok = m_trovex.loadFile(f.fileName()) && m_trovex.convertToMidi(m_dir.filePath("s.mid"))
               && readMidi(m_dir.filePath("s.mid"), m_midi);
    }
    bool ok() const { return m_ok; }
    QString error() const { return m_trovex.getErrorText(); }
    const MidiFile& midi() const { return m_midi; }
    Notes notes() const { return m_midi.notes(1); }
    CTrovex& trovex() { return m_trovex; }

private:
    QTemporaryDir m_dir;
    CTrovex m_trovex;
    MidiFile m_midi;
    bool m_ok = false;
};

// Each onset's key, in order.
std::vector<int> keys(const Notes& notes)
{
    std::vector<int> k;
    for (const auto& n : notes)
        k.push_back(n[1]);
    return k;
}

} // namespace

Q_DECLARE_METATYPE(Notes)

class TestNotationSound : public QObject
{
    Q_OBJECT

private slots:
    void exactTiming_data();
    void exactTiming();
    void unisons_data();
    void unisons();
    void ornaments_data();
    void ornaments();
    void longTrill();
    void swing_data();
    void swing();
    void transpositionChange();
    void openTies();
    void metres_data();
    void metres();
};

void TestNotationSound::exactTiming_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("beats");
    QTest::addColumn<QList<int>>("beatPattern"); // note durations filling one beat
    // Triplet sixteenths as a file rounds them (42 + 43 + 43 of an eighth of 128).
    QTest::newRow("triplets at 256 in 3/4") << 256 << 3 << QList<int>{42, 43, 43, 42, 43, 43};
    // Septuplet sixteenths, exact at 7 and rounded to whole divisions at 10.
    QTest::newRow("septuplets at 7") << 7 << 4 << QList<int>{1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("septuplets at 10") << 10 << 4 << QList<int>{1, 2, 1, 2, 1, 2, 1};
    QTest::newRow("quintuplets at 5 in 2/4") << 5 << 2 << QList<int>{1, 1, 1, 1, 1};
}

void TestNotationSound::exactTiming()
{
    QFETCH(int, divisions);
    QFETCH(int, beats);
    QFETCH(QList<int>, beatPattern);
    // 200 bars of the pattern; each onset must be its exact position rounded to a tick,
    // and every bar line must stay where the time signature puts it.
    const int bars = 200;
    const char* const pitches[] = {"C5", "D5", "E5", "F5", "G5"};
    int beatDivisions = 0;
    for (int d : beatPattern)
        beatDivisions += d;
    const int beatsPerPattern = beatDivisions / divisions;
    QStringList measures;
    int n = 0;
    for (int b = 0; b < bars; ++b) {
        QString m = b == 0 ? attributes(divisions, QStringLiteral("<beats>%1</beats><beat-type>4"
                                                                  "</beat-type>")
                                                       .arg(beats))
                           : QString();
        for (int beat = 0; beat < beats; beat += beatsPerPattern)
            for (int d : beatPattern)
                m += note(QString::fromLatin1(pitches[n++ % 5]), d);
        measures << m;
    }
    Conversion c(score(measures));
    QVERIFY2(c.ok(), qPrintable(c.error()));
    const Notes notes = c.notes();
    QCOMPARE(int(notes.size()), n);
    qint64 divisionsSoFar = 0;
    for (int i = 0; i < n; ++i) {
        const int d = beatPattern[i % beatPattern.size()];
        const auto tick = [&](qint64 div) {
            return int((div * 384 * 2 + divisions) / (2 * divisions));
        };
        QCOMPARE(notes[size_t(i)][0], tick(divisionsSoFar));
        divisionsSoFar += d;
        QCOMPARE(notes[size_t(i)][2], tick(divisionsSoFar));
    }
    QCOMPARE(notes.back()[2], bars * beats * 384);

    // The notation adds up to the bars exactly as well.
    std::vector<CMusicChord> chords;
    c.trovex().getVoiceNotes(1, 1, CMusicTime(beats, 4), CRational(0, 1), chords, nullptr, nullptr,
                             nullptr, nullptr);
    CRational total;
    for (const CMusicChord& chord : chords)
        total += chord.getDur(true);
    QCOMPARE(total, CRational(bars * beats, 4));
}

void TestNotationSound::unisons_data()
{
    QTest::addColumn<QString>("voices");
    QTest::addColumn<Notes>("expected");
    const QString v2 = QStringLiteral("<voice>2</voice>");
    // Eighths on G4 against a quarter on G4: the key is held for the quarter.
    QTest::newRow("eighths against a quarter")
        << note("G4", 1) + note("G4", 1) + backup(2) + note("G4", 2, v2) + note("r", 6)
        << Notes{{0, 67, 384}};
    // Beginning together: one note, to the later end.
    QTest::newRow("a chord of two voices")
        << note("G4", 2) + note("r", 6) + backup(8) + note("G4", 4, v2) + note("r", 4, v2)
        << Notes{{0, 67, 768}};
    // Inside a longer note of the other voice, and touching notes of one voice.
    QTest::newRow("inside a long note")
        << note("r", 1) + note("G4", 1) + note("r", 6) + backup(8) + note("G4", 8, v2)
        << Notes{{0, 67, 1536}};
    QTest::newRow("repeated notes")
        << note("G4", 1) + note("G4", 1) + note("r", 6) << Notes{{0, 67, 192}, {192, 67, 384}};
    // Different keys are not touched.
    QTest::newRow("a second") << note("G4", 2) + note("r", 6) + backup(8) + note("A4", 8, v2)
                              << Notes{{0, 67, 384}, {0, 69, 1536}};
}

void TestNotationSound::unisons()
{
    QFETCH(QString, voices);
    QFETCH(Notes, expected);
    Conversion c(score({fourFour(2) + voices}));
    QVERIFY2(c.ok(), qPrintable(c.error()));
    QCOMPARE(c.notes(), expected);
}

void TestNotationSound::ornaments_data()
{
    QTest::addColumn<QString>("content"); // one 4/4 measure in G major, 8 divisions a quarter
    QTest::addColumn<Notes>("withOrnaments");
    QTest::addColumn<Notes>("without");
    const QString fill = note("r", 24);
    // A quarter E5 and its neighbours in G major: F#5 above, D5 below.
    const Notes plain = {{0, 76, 384}};
    QTest::newRow("turn") << note("E5", 8, ornament("<turn/>")) + fill
                          << Notes{{0, 78, 48}, {48, 76, 96}, {96, 74, 144}, {144, 76, 384}}
                          << plain;
    QTest::newRow("inverted turn")
        << note("E5", 8, ornament("<inverted-turn/>")) + fill
        << Notes{{0, 74, 48}, {48, 76, 96}, {96, 78, 144}, {144, 76, 384}} << plain;
    QTest::newRow("delayed turn")
        << note("E5", 8, ornament("<delayed-turn/>")) + fill
        << Notes{{0, 76, 192}, {192, 78, 240}, {240, 76, 288}, {288, 74, 336}, {336, 76, 384}}
        << plain;
    QTest::newRow("mordent") << note("E5", 8, ornament("<mordent/>")) + fill
                             << Notes{{0, 76, 48}, {48, 74, 96}, {96, 76, 384}} << plain;
    QTest::newRow("inverted mordent") << note("E5", 8, ornament("<inverted-mordent/>")) + fill
                                      << Notes{{0, 76, 48}, {48, 78, 96}, {96, 76, 384}} << plain;
    QTest::newRow("long mordent")
        << note("E5", 8, ornament("<mordent long=\"yes\"/>")) + fill
        << Notes{{0, 76, 48}, {48, 74, 96}, {96, 76, 144}, {144, 74, 192}, {192, 76, 384}} << plain;
    // An F natural earlier in the measure, and an accidental mark, choose the neighbour.
    QTest::newRow("neighbour after an accidental")
        << note("F5", 8) + note("E5", 8, ornament("<inverted-mordent/>")) + note("r", 16)
        << Notes{{0, 77, 384}, {384, 76, 432}, {432, 77, 480}, {480, 76, 768}}
        << Notes{{0, 77, 384}, {384, 76, 768}};
    QTest::newRow("accidental mark")
        << note("E5", 8,
                ornament("<mordent/><accidental-mark placement=\"below\">sharp"
                         "</accidental-mark>"))
               + fill
        << Notes{{0, 76, 48}, {48, 75, 96}, {96, 76, 384}} << plain;
    // A single tremolo of two marks repeats the half note in sixteenths.
    QTest::newRow("tremolo") << note("E5", 16, ornament("<tremolo type=\"single\">2</tremolo>"))
                                    + note("r", 16)
                             << Notes{{0, 76, 96},    {96, 76, 192},  {192, 76, 288},
                                      {288, 76, 384}, {384, 76, 480}, {480, 76, 576},
                                      {576, 76, 672}, {672, 76, 768}}
                             << Notes{{0, 76, 768}};
    // Two quarters in the time of a half each alternate in eighths over the whole bar.
    QTest::newRow("two-note tremolo")
        << note("C5", 16, ornament("<tremolo type=\"start\">1</tremolo>"))
               + note("E5", 16, ornament("<tremolo type=\"stop\">1</tremolo>"))
        << Notes{{0, 72, 192},   {192, 76, 384},  {384, 72, 576},   {576, 76, 768},
                 {768, 72, 960}, {960, 76, 1152}, {1152, 72, 1344}, {1344, 76, 1536}}
        << Notes{{0, 72, 768}, {768, 76, 1536}};
    // An appoggiatura takes its value from the note it leans on, an acciaccatura is short.
    QTest::newRow("appoggiatura") << grace("D5", "", "eighth") + note("E5", 8) + fill
                                  << Notes{{0, 74, 192}, {192, 76, 384}} << plain;
    QTest::newRow("acciaccatura") << grace("D5", "slash=\"yes\"", "eighth") + note("E5", 8) + fill
                                  << Notes{{0, 74, 48}, {48, 76, 384}} << plain;
    QTest::newRow("long appoggiatura") << grace("D5", "", "half") + note("E5", 8) + fill
                                       << Notes{{0, 74, 192}, {192, 76, 384}} << plain;
    // Grace notes after the last note of the measure end it.
    QTest::newRow("grace notes after")
        << note("r", 24) + note("E5", 8) + grace("D5", "", "16th") + grace("E5", "", "16th")
        << Notes{{1152, 76, 1344}, {1344, 74, 1440}, {1440, 76, 1536}} << Notes{{1152, 76, 1536}};
}

void TestNotationSound::ornaments()
{
    QFETCH(QString, content);
    QFETCH(Notes, withOrnaments);
    QFETCH(Notes, without);
    const QByteArray xml = score({fourFour(8, 1) + content});
    // The library holds one score at a time: each conversion is done before the next.
    std::vector<CMusicChord> played, plain;
    {
        Conversion c(xml);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QCOMPARE(c.notes(), withOrnaments);
        c.trovex().getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), played, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    {
        CSpecImportOptions options;
        options.importTrill = false;
        Conversion c(xml, options);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QCOMPARE(c.notes(), without);
        c.trovex().getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), plain, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    // The notation shows the written notes either way, without the grace notes.
    QCOMPARE(played.size(), plain.size());
    for (size_t i = 0; i < played.size(); ++i)
        QVERIFY(played[i].notes == plain[i].notes);
}

void TestNotationSound::longTrill()
{
    // A trill on a half note tied to a quarter trills over the whole tied length with the
    // key's upper neighbour (F#5 in G major), ending on the main note; "start-note" begins it
    // above.
    for (const bool upperFirst : {false, true}) {
        const QString mark = upperFirst ? QStringLiteral("<trill-mark start-note=\"upper\"/>")
                                        : QStringLiteral("<trill-mark/>");
        const QString tieStart = QStringLiteral("<tie type=\"start\"/><notations><tied "
                                                "type=\"start\"/><ornaments>%1</ornaments>"
                                                "</notations>")
                                     .arg(mark);
        const QString tieStop = QStringLiteral("<tie type=\"stop\"/><notations><tied "
                                               "type=\"stop\"/></notations>");
        Conversion c(score(
            {fourFour(2, 1) + note("E5", 4, tieStart) + note("E5", 2, tieStop) + note("r", 2)}));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        const Notes notes = c.notes();
        // Thirty-seconds over three quarters: 24, one fewer to end on the main note when
        // the trill starts on it.
        QCOMPARE(int(notes.size()), upperFirst ? 24 : 23);
        for (size_t i = 0; i < notes.size(); ++i) {
            QCOMPARE(notes[i][1], (i % 2 == 0) != upperFirst ? 76 : 78);
            QCOMPARE(notes[i][0], i == 0 ? 0 : notes[i - 1][2]);
        }
        QCOMPARE(notes.back()[1], 76);
        QCOMPARE(notes.back()[2], 3 * 384);
    }
}

void TestNotationSound::swing_data()
{
    QTest::addColumn<QString>("swing");
    QTest::addColumn<bool>("rhythm");
    QTest::addColumn<std::vector<int>>("onsets");
    const QString twoToOne = QStringLiteral(
        "<direction><direction-type><words>Swing</words></direction-type><sound><swing>"
        "<first>2</first><second>1</second><swing-type>eighth</swing-type></swing></sound>"
        "</direction>");
    const QString sixteenths = QStringLiteral(
        "<sound><swing><first>3</first><second>1</second><swing-type>16th</swing-type>"
        "</swing></sound>");
    // Eighths: the second of each pair comes late, a quarter stays on the beat.
    QTest::newRow("eighths 2:1") << twoToOne << true
                                 << std::vector<int>{0, 256, 384, 640, 768, 1152};
    QTest::newRow("option off") << twoToOne << false
                                << std::vector<int>{0, 192, 384, 576, 768, 1152};
    QTest::newRow("sixteenths 3:1")
        << sixteenths << true << std::vector<int>{0, 192, 384, 576, 768, 1152};
    QTest::newRow("straight") << QStringLiteral("<sound><swing><straight/></swing></sound>") << true
                              << std::vector<int>{0, 192, 384, 576, 768, 1152};
}

void TestNotationSound::swing()
{
    QFETCH(QString, swing);
    QFETCH(bool, rhythm);
    QFETCH(std::vector<int>, onsets);
    CSpecImportOptions options;
    options.importRhythm = rhythm;
    Conversion c(score({fourFour(2) + swing + note("C5", 1) + note("D5", 1) + note("E5", 1)
                        + note("F5", 1) + note("G5", 2) + note("A5", 2)}),
                 options);
    QVERIFY2(c.ok(), qPrintable(c.error()));
    std::vector<int> found;
    for (const auto& n : c.notes())
        found.push_back(n[0]);
    QCOMPARE(found, onsets);
    // Each note lasts to the next onset.
    const Notes notes = c.notes();
    for (size_t i = 0; i + 1 < notes.size(); ++i)
        QCOMPARE(notes[i][2], notes[i + 1][0]);
}

void TestNotationSound::transpositionChange()
{
    // Sounding a minor third up, then a whole tone down from bar 2: written C5 each bar.
    const auto transpose = [](int chromatic) {
        return QStringLiteral("<attributes><transpose><diatonic>0</diatonic><chromatic>%1"
                              "</chromatic></transpose></attributes>")
            .arg(chromatic);
    };
    Conversion c(score({fourFour(1) + transpose(3) + note("C5", 4), transpose(-2) + note("C5", 4),
                        note("C5", 4)}));
    QVERIFY2(c.ok(), qPrintable(c.error()));
    QCOMPARE(keys(c.notes()), (std::vector<int>{75, 70, 70}));
    // The staff keeps its first transposition for the notation.
    std::vector<int> idA, idB, transpositions;
    c.trovex().getStaffAttributes(idA, idB, &transpositions, nullptr);
    QCOMPARE(transpositions, std::vector<int>{-3});
}

void TestNotationSound::openTies()
{
    const QString start = QStringLiteral("<tie type=\"start\"/><notations><tied type=\"start\"/>"
                                         "</notations>");
    // A tie start before the same key without a tie stop is held; before another key it is
    // dropped, and the key's next note is struck again.
    Conversion c(score({fourFour(1) + note("C5", 2, start) + note("C5", 2),
                        note("D5", 2, start) + note("E5", 1) + note("D5", 1)}));
    QVERIFY2(c.ok(), qPrintable(c.error()));
    QCOMPARE(c.notes(),
             (Notes{{0, 72, 1536}, {1536, 74, 2304}, {2304, 76, 2688}, {2688, 74, 3072}}));
}

void TestNotationSound::metres_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QList<int>>("barQuarters");       // the content of each bar, in quarters
    QTest::addColumn<QList<QByteArray>>("signatures"); // time signature payloads, in hex
    QTest::newRow("3+2/8") << "<beats>3+2</beats><beat-type>8</beat-type>" << QList<int>{}
                           << QList<QByteArray>{"05031808"};
    QTest::newRow("3/8+2/8+3/4")
        << "<beats>3</beats><beat-type>8</beat-type><beats>2</beats><beat-type>8</beat-type>"
           "<beats>3</beats><beat-type>4</beat-type>"
        << QList<int>{} << QList<QByteArray>{"0b031808"};
    // Without metre each measure is as long as its content.
    QTest::newRow("senza misura") << "<senza-misura/>" << QList<int>{7, 3, 3}
                                  << QList<QByteArray>{"07021808", "03021808"};
}

void TestNotationSound::metres()
{
    QFETCH(QString, time);
    QFETCH(QList<int>, barQuarters);
    QFETCH(QList<QByteArray>, signatures);
    // Three bars of eighths filling the bar (for a signature) or the given content.
    const bool free = !barQuarters.isEmpty();
    const int eighthsPerBar = time.contains("3+2") ? 5 : 11;
    QStringList measures;
    for (int b = 0; b < 3; ++b) {
        QString m = b == 0 ? attributes(2, time) : QString();
        const int eighths = free ? 2 * barQuarters[b] : eighthsPerBar;
        for (int e = 0; e < eighths; ++e)
            m += note(e == 0 ? "C5" : "G4", 1);
        measures << m;
    }
    Conversion c(score(measures));
    QVERIFY2(c.ok(), qPrintable(c.error()));
    // No false pickup: each bar's first note (C5) on the bar line.
    QVERIFY(!c.trovex().getFirstItemFlag());
    std::vector<int> barStarts;
    for (const auto& n : c.notes())
        if (n[1] == 72)
            barStarts.push_back(n[0]);
    std::vector<int> expected;
    int t = 0;
    for (int b = 0; b < 3; ++b) {
        expected.push_back(t);
        t += free ? barQuarters[b] * 384 : eighthsPerBar * 192;
    }
    QCOMPARE(barStarts, expected);
    QList<QByteArray> found;
    for (const MidiEvent& e : c.midi().find(0, 0xFF, 0x58))
        found << e.payload.toHex();
    QCOMPARE(found, signatures);
}

QTEST_GUILESS_MAIN(TestNotationSound)
#include "tst_notationsound.moc"

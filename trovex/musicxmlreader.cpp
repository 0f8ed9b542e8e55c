#include "trovex/musicxmlreader.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace trovex {

namespace {

constexpr int kMaxStavesPerPart = 16;

// A measure whose content differs from its time signature by less than this has the
// signature's length: files that round tuplets to whole divisions (43 + 43 + 43 for a beat
// of 128) keep their bar lines.
const Frac kBarTolerance(1, 32);
// An acciaccatura is played as a thirty-second note, or shorter when written shorter.
const Frac kAcciaccatura(1, 8);

struct StaffState
{
    int fifths = 0;
    bool minor = false;
    int clefCode = kClefTreble;
    int clefOctave = 0;
    QString mainVoice;         // the voice whose notes the notation stream holds
    bool headerPending = true; // the stream of this measure has no key-and-clef entry yet
    Frac mainPos;              // where the next entry of the main voice begins
    int firstFifths = 0;
    bool firstMinor = false;
    bool headerSeen = false;
    int transposition = 0;            // sounding minus written, from the latest transpose
    std::map<int, int> measureAlters; // diatonic step -> alteration in force in this measure
};

struct PartMeasure
{
    Measure info; // everything but the staves
    bool implicit = false;
    std::map<int, StaffMeasure> staves;
};

struct Part
{
    QString id;
    int staves = 1;
    int transposition = 0;
    bool transposing = false;
    bool percussion = false;
    std::vector<PartMeasure> measures;
    std::vector<StaffState> state;
};

struct PartInfo
{
    QString name;
    int program = -1;
};

// A staff and a voice of a part.
using VoiceKey = std::pair<int, QString>;

// A grace note waiting for the note it leans on.
struct GraceNote
{
    VoiceKey voice;
    bool chord = false; // sounds with the grace note before it
    int pitch = 60;
    int velocity = 80;
    Frac value;              // its notated value
    bool slash = false;      // an acciaccatura
    int stealFollowing = -1; // percent of the main note it takes, when the file says
};

// The notes of a two-note tremolo: the first chord alternates with the second over both.
struct TremoloPair
{
    VoiceKey voice;
    std::vector<size_t> first, second; // indices into the staff's sounds
    Frac value;
};

int toInt(const QStringRef& s, int fallback)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int toInt(const QString& s, int fallback)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

double toDouble(const QString& s, double fallback)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

int stepIndex(const QString& letter)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    const QString l = letter.trimmed().toUpper();
    return l.size() == 1 ? letters.indexOf(l.at(0)) : -1;
}

int clefCodeOf(const QString& sign, int line)
{
    if (sign == QLatin1String("G") && line == 2)
        return kClefTreble;
    if (sign == QLatin1String("C") && line == 3)
        return kClefAlto;
    if (sign == QLatin1String("C") && line == 4)
        return kClefTenor;
    if (sign == QLatin1String("F") && line == 4)
        return kClefBass;
    return kClefOther;
}

// The numbers of an ending ("1", "1, 2", "1 2").
std::vector<int> endingNumbers(const QString& text)
{
    std::vector<int> numbers;
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    for (const QString& part : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int n = toInt(part, 0);
        if (n > 0 && n < 100)
            numbers.push_back(n);
    }
    return numbers;
}

// The length in quarters of a note type ("quarter", "eighth", ...); 0 when unknown.
Frac typeValue(const QString& type)
{
    static const std::pair<const char*, Frac> values[] = {
        {"maxima", Frac(32)},    {"long", Frac(16)},      {"breve", Frac(8)},
        {"whole", Frac(4)},      {"half", Frac(2)},       {"quarter", Frac(1)},
        {"eighth", Frac(1, 2)},  {"16th", Frac(1, 4)},    {"32nd", Frac(1, 8)},
        {"64th", Frac(1, 16)},   {"128th", Frac(1, 32)},  {"256th", Frac(1, 64)},
        {"512th", Frac(1, 128)}, {"1024th", Frac(1, 256)}};
    for (const auto& v : values)
        if (type == QLatin1String(v.first))
            return v.second;
    return Frac();
}

// The alteration of an accidental mark; false for marks without a whole-tone meaning.
bool accidentalAlter(const QString& text, int& alter)
{
    static const std::pair<const char*, int> marks[] = {
        {"natural", 0},      {"sharp", 1},         {"flat", -1},
        {"double-sharp", 2}, {"sharp-sharp", 2},   {"flat-flat", -2},
        {"double-flat", -2}, {"natural-sharp", 1}, {"natural-flat", -1}};
    for (const auto& m : marks)
        if (text == QLatin1String(m.first)) {
            alter = m.second;
            return true;
        }
    return false;
}

// The smallest time signature n/d (d a power of two up to 64, n up to 255) that is a
// given length in quarters; false when there is none.
bool signatureOf(const Frac& quarters, int& beats, int& beatType)
{
    for (int d = 1; d <= 64; d *= 2) {
        const Frac n = quarters * Frac(d, 4);
        if (n.isValid() && n.den() == 1 && n.num() > 0 && n.num() <= 255) {
            beats = int(n.num());
            beatType = d;
            return true;
        }
    }
    return false;
}

class Reader
{
public:
    Reader(const QByteArray& xml, const ReadSettings& settings) : r(xml), m_settings(settings) {}
    int read(Score& score);

private:
    struct NoteInput;
    void readPartList();
    void readPart(Part& part);
    void readMeasure(Part& part, PartMeasure& m);
    void readAttributes(Part& part, PartMeasure& m);
    void readTime();
    void readNote(Part& part, PartMeasure& m);
    void readNotations(NoteInput& in);
    void takeTremolo(const NoteInput& in, const VoiceKey& voice, size_t index, SoundNote& sound);
    void readDirection(PartMeasure& m);
    void readBarline(PartMeasure& m);
    void readSound(PartMeasure& m, const Frac& pos);
    void flushHeader(Part& part, PartMeasure& m, int staffNo);
    Frac placeGraces(std::vector<GraceNote>& graces, const Frac& start, const Frac& mainLength,
                     StaffMeasure& sm);
    void finishMeasure(PartMeasure& m);
    // A duration in divisions as quarters, within one measure's limit.
    Frac quarters(int duration)
    {
        if (duration <= 0)
            return Frac();
        return minFrac(Frac(duration, m_divisions), maxMeasureLength());
    }
    // Checks a position just computed; an invalid one marks the file as bad.
    Frac checked(const Frac& f)
    {
        if (f.isValid())
            return f;
        m_badValue = true;
        return Frac();
    }
    StaffMeasure& staffOf(PartMeasure& m, int staffNo)
    {
        StaffMeasure& s = m.staves[staffNo];
        s.present = true;
        return s;
    }

    QXmlStreamReader r;
    const ReadSettings& m_settings;
    std::map<QString, PartInfo> m_partList;
    bool m_havePartList = false;
    bool m_badValue = false;
    bool m_tooLarge = false;
    size_t m_staffCount = 0;
    size_t m_staffMeasures = 0; // measures times staves, over the parts
    size_t m_noteCount = 0;
    // Per part while it is read.
    int m_divisions = 1;
    Frac m_pos;
    Frac m_maxPos;
    Frac m_lastStart;
    int m_velocity = 80;
    std::vector<int> m_ending; // the ending that the measures being read belong to
    int m_beats = 4;
    int m_beatType = 4;
    bool m_unmeasured = false;
    // Per measure while it is read.
    std::vector<GraceNote> m_graces;                 // waiting for their main note
    std::map<VoiceKey, std::vector<size_t>> m_chord; // the last chord of each voice
    Frac m_graceShift;                               // where the current chord's grace notes end
    std::vector<TremoloPair> m_tremolos;
    std::map<VoiceKey, TremoloPair> m_tremoloStarts;
};

void Reader::readPartList()
{
    m_havePartList = true;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("score-part")) {
            r.skipCurrentElement();
            continue;
        }
        PartInfo& info = m_partList[r.attributes().value(QLatin1String("id")).toString()];
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("part-name")) {
                info.name = r.readElementText(QXmlStreamReader::SkipChildElements).simplified();
            } else if (r.name() == QLatin1String("midi-instrument")) {
                while (r.readNextStartElement()) {
                    const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                    if (r.name() == QLatin1String("midi-program") && info.program < 0)
                        info.program = std::clamp(toInt(text, 1) - 1, 0, 127);
                }
            } else {
                r.skipCurrentElement();
            }
        }
    }
}

void Reader::flushHeader(Part& part, PartMeasure& m, int staffNo)
{
    StaffState& st = part.state[size_t(staffNo - 1)];
    if (!st.headerPending)
        return;
    st.headerPending = false;
    if (!st.headerSeen) {
        st.headerSeen = true;
        st.firstFifths = st.fifths;
        st.firstMinor = st.minor;
    }
    NotationEvent ev;
    ev.kind = NotationEvent::keyClef;
    ev.fifths = st.fifths;
    ev.hasKey = !part.percussion;
    ev.clefCode = st.clefCode;
    ev.clefOctave = st.clefOctave;
    staffOf(m, staffNo).events.push_back(ev);
}

void Reader::readTime()
{
    // beats and beat-type come in pairs (3/8+2/8+3/4); beats may itself be a sum (3+2).
    Frac length;
    int pairs = 0;
    int largestType = 0;
    int beats = 0;
    int lastBeats = 0;
    int lastType = 0;
    bool valid = true;
    bool senzaMisura = false;
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("senza-misura")) {
            senzaMisura = true;
            r.skipCurrentElement();
            continue;
        }
        const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
        if (r.name() == QLatin1String("beats")) {
            beats = 0;
            for (const QString& b : text.split(QLatin1Char('+'))) {
                const int n = toInt(b, 0);
                valid &= n > 0 && n <= 255;
                beats += std::clamp(n, 0, 255);
            }
        } else if (r.name() == QLatin1String("beat-type")) {
            const int type = toInt(text, 0);
            valid &= beats > 0 && type > 0 && type <= 64 && (type & (type - 1)) == 0;
            if (!valid)
                continue;
            length += Frac(4 * beats, type);
            largestType = std::max(largestType, type);
            lastBeats = beats;
            lastType = type;
            beats = 0;
            ++pairs;
        }
    }
    if (senzaMisura && pairs == 0) {
        m_unmeasured = true;
        return;
    }
    if (!valid || pairs == 0)
        return;
    if (pairs == 1) {
        if (lastBeats > 64)
            return;
        m_beats = lastBeats;
        m_beatType = lastType;
    } else {
        // A compound signature as one of its whole length over its smallest beat.
        const Frac n = length * Frac(largestType, 4);
        if (n.den() != 1 || n.num() > 255)
            return;
        m_beats = int(n.num());
        m_beatType = largestType;
    }
    m_unmeasured = false;
}

void Reader::readAttributes(Part& part, PartMeasure& m)
{
    // Which staves changed key or clef; the others keep their stream as it is.
    std::vector<bool> changed(size_t(kMaxStavesPerPart) + 1, false);
    auto staffFrom = [&](int fallbackAll) {
        return toInt(r.attributes().value(QLatin1String("number")), fallbackAll);
    };
    while (r.readNextStartElement()) {
        const QStringRef name = r.name();
        if (name == QLatin1String("divisions")) {
            const int d = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 0);
            if (d <= 0)
                m_badValue = true;
            else
                m_divisions = d;
        } else if (name == QLatin1String("staves")) {
            const int n =
                std::clamp(toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 1), 1,
                           kMaxStavesPerPart);
            if (n > part.staves) {
                m_staffCount += size_t(n - part.staves);
                part.staves = n;
                part.state.resize(size_t(n));
            }
        } else if (name == QLatin1String("key")) {
            const int n = staffFrom(0);
            int fifths = 0;
            bool minor = false;
            while (r.readNextStartElement()) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.name() == QLatin1String("fifths"))
                    fifths = std::clamp(toInt(text, 0), -7, 7);
                else if (r.name() == QLatin1String("mode"))
                    minor = text.trimmed() == QLatin1String("minor");
            }
            for (int s = 1; s <= int(part.state.size()); ++s)
                if (n == 0 || n == s) {
                    part.state[size_t(s - 1)].fifths = fifths;
                    part.state[size_t(s - 1)].minor = minor;
                    changed[size_t(s)] = true;
                }
        } else if (name == QLatin1String("time")) {
            readTime();
            m.info.timeChanged = true;
        } else if (name == QLatin1String("clef")) {
            const int n = staffFrom(1);
            QString sign;
            int line = 0;
            int octave = 0;
            while (r.readNextStartElement()) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.name() == QLatin1String("sign"))
                    sign = text.trimmed();
                else if (r.name() == QLatin1String("line"))
                    line = toInt(text, 0);
                else if (r.name() == QLatin1String("clef-octave-change"))
                    octave = std::clamp(toInt(text, 0), -2, 1);
            }
            if (line == 0)
                line = sign == QLatin1String("F") ? 4 : sign == QLatin1String("C") ? 3 : 2;
            if (sign == QLatin1String("percussion"))
                part.percussion = true;
            if (n >= 1 && n <= int(part.state.size())) {
                StaffState& st = part.state[size_t(n - 1)];
                st.clefCode = clefCodeOf(sign, line);
                st.clefOctave = octave;
                changed[size_t(n)] = true;
            }
        } else if (name == QLatin1String("transpose")) {
            // A later transposition changes what sounds from here on; the staff record
            // keeps the first one.
            const int n = staffFrom(0);
            int chromatic = 0;
            int octave = 0;
            while (r.readNextStartElement()) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.name() == QLatin1String("chromatic"))
                    chromatic = std::clamp(toInt(text, 0), -48, 48);
                else if (r.name() == QLatin1String("octave-change"))
                    octave = std::clamp(toInt(text, 0), -4, 4);
            }
            const int transposition = std::clamp(chromatic + 12 * octave, -48, 48);
            if (!part.transposing) {
                part.transposing = true;
                part.transposition = transposition;
            }
            for (int s = 1; s <= int(part.state.size()); ++s)
                if (n == 0 || n == s)
                    part.state[size_t(s - 1)].transposition = transposition;
        } else {
            r.skipCurrentElement();
        }
    }
    // A change after the staff's first entry of this measure stands where it happens.
    for (int s = 1; s <= int(part.state.size()); ++s) {
        StaffState& st = part.state[size_t(s - 1)];
        if (changed[size_t(s)] && !st.headerPending) {
            st.headerPending = true;
            flushHeader(part, m, s);
        }
    }
}

void Reader::readSound(PartMeasure& m, const Frac& pos)
{
    const QXmlStreamAttributes a = r.attributes();
    Measure& info = m.info;
    info.segno |= a.hasAttribute(QLatin1String("segno"));
    info.coda |= a.hasAttribute(QLatin1String("coda"));
    info.daCapo |= a.value(QLatin1String("dacapo")) == QLatin1String("yes");
    info.dalSegno |= a.hasAttribute(QLatin1String("dalsegno"));
    info.fine |= a.hasAttribute(QLatin1String("fine"));
    info.toCoda |= a.hasAttribute(QLatin1String("tocoda"));
    if (a.hasAttribute(QLatin1String("tempo"))) {
        const double tempo = toDouble(a.value(QLatin1String("tempo")).toString(), 0.0);
        if (tempo >= 1.0 && tempo <= 1000.0)
            m.info.tempos.emplace_back(pos, tempo);
    }
    if (a.hasAttribute(QLatin1String("dynamics")) && m_settings.useDynamics) {
        const double dyn = toDouble(a.value(QLatin1String("dynamics")).toString(), -1.0);
        if (dyn >= 0.0)
            m_velocity = std::clamp(int(std::lround(dyn * 0.9)), 1, 127);
    }
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("swing")) {
            r.skipCurrentElement();
            continue;
        }
        Swing swing;
        bool straight = false;
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("straight")) {
                straight = true;
                r.skipCurrentElement();
                continue;
            }
            const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
            if (r.name() == QLatin1String("first"))
                swing.first = toInt(text, 0);
            else if (r.name() == QLatin1String("second"))
                swing.second = toInt(text, 0);
            else if (r.name() == QLatin1String("swing-type"))
                swing.unit = text.trimmed() == QLatin1String("16th") ? Frac(1, 4) : Frac(1, 2);
        }
        if (straight)
            swing = Swing();
        else if (swing.first <= 0 || swing.first > 100 || swing.second <= 0 || swing.second > 100)
            continue;
        if (m_settings.swing)
            m.info.swings.emplace_back(pos, swing);
    }
}

void Reader::readDirection(PartMeasure& m)
{
    double metronome = 0.0;
    bool soundTempo = false;
    const size_t temposBefore = m.info.tempos.size();
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("direction-type")) {
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("dynamics")) {
                    while (r.readNextStartElement()) {
                        const QString mark = r.name().toString();
                        r.skipCurrentElement();
                        const auto found = m_settings.dynamics.find(mark);
                        if (m_settings.useDynamics && found != m_settings.dynamics.end())
                            m_velocity = std::clamp(found->second, 1, 127);
                    }
                } else if (r.name() == QLatin1String("segno")) {
                    m.info.segno = true;
                    r.skipCurrentElement();
                } else if (r.name() == QLatin1String("coda")) {
                    m.info.coda = true;
                    r.skipCurrentElement();
                } else if (r.name() == QLatin1String("metronome")) {
                    QString unit;
                    double perMinute = 0.0;
                    bool dotted = false;
                    while (r.readNextStartElement()) {
                        if (r.name() == QLatin1String("beat-unit"))
                            unit = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                        else if (r.name() == QLatin1String("per-minute"))
                            perMinute = toDouble(
                                r.readElementText(QXmlStreamReader::SkipChildElements), 0.0);
                        else if (r.name() == QLatin1String("beat-unit-dot")) {
                            dotted = true;
                            r.skipCurrentElement();
                        } else
                            r.skipCurrentElement();
                    }
                    double quarters = typeValue(unit).toDouble();
                    if (dotted)
                        quarters *= 1.5;
                    metronome = perMinute * quarters;
                } else {
                    r.skipCurrentElement();
                }
            }
        } else if (r.name() == QLatin1String("sound")) {
            soundTempo = r.attributes().hasAttribute(QLatin1String("tempo"));
            readSound(m, m_pos);
        } else {
            r.skipCurrentElement();
        }
    }
    if (!soundTempo && m.info.tempos.size() == temposBefore && metronome >= 1.0
        && metronome <= 1000.0)
        m.info.tempos.emplace_back(m_pos, metronome);
}

void Reader::readBarline(PartMeasure& m)
{
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1String("repeat")) {
            if (a.value(QLatin1String("direction")) == QLatin1String("forward"))
                m.info.repeatForward = true;
            else if (a.value(QLatin1String("direction")) == QLatin1String("backward"))
                m.info.repeatTimes = std::clamp(toInt(a.value(QLatin1String("times")), 2), 2, 16);
        } else if (r.name() == QLatin1String("ending")) {
            const QStringRef type = a.value(QLatin1String("type"));
            if (type == QLatin1String("start")) {
                m_ending = endingNumbers(a.value(QLatin1String("number")).toString());
                m.info.endingNumbers = m_ending;
            } else {
                if (m.info.endingNumbers.empty())
                    m.info.endingNumbers = m_ending;
                m_ending.clear();
            }
        }
        r.skipCurrentElement();
    }
}

// What one note element holds.
struct Reader::NoteInput
{
    bool grace = false, slash = false, cue = false, chord = false, rest = false, pitched = false;
    int stealFollowing = -1;
    int stepIdx = -1, octave = 4, duration = 0, staffNo = 1;
    double alter = 0.0;
    bool tieStart = false, tieStop = false;
    QString voice = QStringLiteral("1");
    QString type;
    QString lyric;
    bool lyricTaken = false;
    Ornament ornament = Ornament::none;
    bool longOrnament = false;
    bool startUpper = false;
    bool hasUpperMark = false, hasLowerMark = false;
    int upperMark = 0, lowerMark = 0;
    QString tremoloType; // single, start, stop, unmeasured; empty: none
    int tremoloMarks = 0;
};

void Reader::readNotations(NoteInput& in)
{
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("tied")) {
            const QStringRef type = r.attributes().value(QLatin1String("type"));
            in.tieStart |= type == QLatin1String("start");
            in.tieStop |= type == QLatin1String("stop");
            r.skipCurrentElement();
            continue;
        }
        if (r.name() != QLatin1String("ornaments")) {
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            const QString name = r.name().toString();
            const QXmlStreamAttributes a = r.attributes();
            const bool isLong = a.value(QLatin1String("long")) == QLatin1String("yes");
            if (name == QLatin1String("trill-mark") || name == QLatin1String("shake")) {
                in.ornament = Ornament::trill;
                in.startUpper = a.value(QLatin1String("start-note")) == QLatin1String("upper");
            } else if (name == QLatin1String("mordent")) {
                in.ornament = Ornament::mordent;
                in.longOrnament = isLong;
            } else if (name == QLatin1String("inverted-mordent")) {
                in.ornament = Ornament::invertedMordent;
                in.longOrnament = isLong;
            } else if (name == QLatin1String("turn") || name == QLatin1String("vertical-turn")) {
                in.ornament = Ornament::turn;
            } else if (name == QLatin1String("inverted-turn")
                       || name == QLatin1String("inverted-vertical-turn")) {
                in.ornament = Ornament::invertedTurn;
            } else if (name == QLatin1String("delayed-turn")) {
                in.ornament = Ornament::delayedTurn;
            } else if (name == QLatin1String("delayed-inverted-turn")) {
                in.ornament = Ornament::delayedInvertedTurn;
            } else if (name == QLatin1String("tremolo")) {
                const QStringRef type = a.value(QLatin1String("type"));
                in.tremoloType = type.isEmpty() ? QStringLiteral("single") : type.toString();
                in.tremoloMarks = std::clamp(
                    toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 3), 0, 8);
                continue;
            } else if (name == QLatin1String("accidental-mark")) {
                const bool below = a.value(QLatin1String("placement")) == QLatin1String("below");
                int alter = 0;
                if (accidentalAlter(
                        r.readElementText(QXmlStreamReader::SkipChildElements).trimmed(), alter)) {
                    (below ? in.hasLowerMark : in.hasUpperMark) = true;
                    (below ? in.lowerMark : in.upperMark) = alter;
                }
                continue;
            }
            r.skipCurrentElement();
        }
    }
}

Frac Reader::placeGraces(std::vector<GraceNote>& graces, const Frac& start, const Frac& mainLength,
                         StaffMeasure& sm)
{
    // Each grace note (with the grace notes sounding with it) takes its notated value, an
    // acciaccatura a thirty-second at most, or the share of the main note the file gives;
    // together at most half of the main note, on the beat.
    std::vector<Frac> values;
    for (const GraceNote& g : graces) {
        if (g.chord && !values.empty())
            continue;
        Frac value = g.value > Frac() ? g.value : Frac(1, 2);
        if (g.stealFollowing >= 0)
            value = mainLength * Frac(std::min(g.stealFollowing, 100), 100);
        else if (g.slash)
            value = minFrac(value, kAcciaccatura);
        values.push_back(value);
    }
    Frac total;
    for (const Frac& v : values)
        total += v;
    const Frac limit = mainLength * Frac(1, 2);
    if (!(total > Frac()) || !(limit > Frac()))
        return Frac();
    const Frac scale = total > limit ? limit / total : Frac(1);
    Frac pos = start;
    size_t slot = 0;
    for (size_t i = 0; i < graces.size(); ++i) {
        if (i > 0 && !graces[i].chord) {
            pos = checked(pos + values[slot] * scale);
            ++slot;
        }
        SoundNote note;
        note.start = pos;
        note.duration = checked(values[slot] * scale);
        note.pitch = graces[i].pitch;
        note.velocity = graces[i].velocity;
        sm.sounds.push_back(note);
        ++m_noteCount;
    }
    return checked(total * scale);
}

void Reader::takeTremolo(const NoteInput& in, const VoiceKey& voice, size_t index, SoundNote& sound)
{
    const bool unmeasured = in.tremoloType == QLatin1String("unmeasured");
    if (in.tremoloMarks == 0 && !unmeasured)
        return;
    const Frac value = unmeasured ? kAcciaccatura : Frac(1, std::int64_t(1) << in.tremoloMarks);
    if (in.tremoloType == QLatin1String("single") || unmeasured) {
        if (sound.ornament == Ornament::none) {
            sound.ornament = Ornament::tremolo;
            sound.tremoloValue = value;
        }
    } else if (in.tremoloType == QLatin1String("start")) {
        TremoloPair& pair = m_tremoloStarts[voice];
        if (!in.chord)
            pair = TremoloPair();
        pair.voice = voice;
        pair.value = value;
        pair.first.push_back(index);
    } else if (in.tremoloType == QLatin1String("stop")) {
        const auto found = m_tremoloStarts.find(voice);
        if (found == m_tremoloStarts.end())
            return;
        if (!in.chord)
            m_tremolos.push_back(found->second);
        if (!m_tremolos.empty() && m_tremolos.back().voice == voice)
            m_tremolos.back().second.push_back(index);
    }
}

void Reader::readNote(Part& part, PartMeasure& m)
{
    NoteInput in;
    while (r.readNextStartElement()) {
        const QStringRef name = r.name();
        if (name == QLatin1String("grace")) {
            in.grace = true;
            in.slash = r.attributes().value(QLatin1String("slash")) == QLatin1String("yes");
            const QStringRef steal = r.attributes().value(QLatin1String("steal-time-following"));
            if (!steal.isEmpty())
                in.stealFollowing = std::max(int(std::lround(toDouble(steal.toString(), 0.0))), 0);
            r.skipCurrentElement();
        } else if (name == QLatin1String("cue")) {
            in.cue = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("chord")) {
            in.chord = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("rest")) {
            in.rest = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("pitch") || name == QLatin1String("unpitched")) {
            in.pitched = true;
            if (name == QLatin1String("unpitched"))
                part.percussion = true;
            while (r.readNextStartElement()) {
                const QString n = r.name().toString();
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (n == QLatin1String("step") || n == QLatin1String("display-step"))
                    in.stepIdx = stepIndex(text);
                else if (n == QLatin1String("octave") || n == QLatin1String("display-octave"))
                    in.octave = std::clamp(toInt(text, 4), 0, 9);
                else if (n == QLatin1String("alter"))
                    in.alter = toDouble(text, 0.0);
            }
        } else if (name == QLatin1String("duration")) {
            in.duration = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 0);
        } else if (name == QLatin1String("type")) {
            in.type = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (name == QLatin1String("tie")) {
            const QStringRef type = r.attributes().value(QLatin1String("type"));
            in.tieStart |= type == QLatin1String("start");
            in.tieStop |= type == QLatin1String("stop");
            r.skipCurrentElement();
        } else if (name == QLatin1String("voice")) {
            in.voice = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (name == QLatin1String("staff")) {
            in.staffNo = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 1);
        } else if (name == QLatin1String("notations")) {
            readNotations(in);
        } else if (name == QLatin1String("lyric")) {
            const QStringRef number = r.attributes().value(QLatin1String("number"));
            const bool take = !in.lyricTaken && (number.isEmpty() || number == QLatin1String("1"));
            QString syllabic, text;
            bool extend = false;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("syllabic"))
                    syllabic = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                else if (r.name() == QLatin1String("text"))
                    text += r.readElementText(QXmlStreamReader::SkipChildElements);
                else if (r.name() == QLatin1String("extend")) {
                    extend = true;
                    r.skipCurrentElement();
                } else
                    r.skipCurrentElement();
            }
            if (take && !text.isEmpty()) {
                in.lyricTaken = true;
                in.lyric = text;
                if (syllabic == QLatin1String("begin") || syllabic == QLatin1String("middle"))
                    in.lyric += QLatin1Char('-');
                else if (extend)
                    in.lyric += QLatin1Char('_');
            }
        } else {
            r.skipCurrentElement();
        }
    }
    if (++m_noteCount > kMaxNotes) {
        m_tooLarge = true;
        return;
    }
    const bool sounding = !in.cue && !in.rest && in.pitched && in.stepIdx >= 0;
    const int staffNo = std::clamp(in.staffNo, 1, part.staves);
    StaffState& st = part.state[size_t(staffNo - 1)];
    static const int semitones[7] = {0, 2, 4, 5, 7, 9, 11};
    const int alterSemis = int(std::lround(std::clamp(in.alter, -9.0, 9.0)));
    auto soundingKey = [&](int stepIdx, int octave, int alter) {
        return std::clamp((octave + 1) * 12 + semitones[stepIdx] + alter + st.transposition, 0,
                          127);
    };
    const VoiceKey voice(staffNo, in.voice);

    // Grace notes take no time of their own: they wait for the note they lean on.
    if (in.grace) {
        if (sounding && m_settings.ornaments) {
            GraceNote g;
            g.voice = voice;
            g.chord = in.chord;
            g.pitch = soundingKey(in.stepIdx, in.octave, alterSemis);
            g.velocity = m_velocity;
            g.value = typeValue(in.type);
            g.slash = in.slash;
            g.stealFollowing = in.stealFollowing;
            m_graces.push_back(g);
            st.measureAlters[in.octave * 7 + in.stepIdx] = alterSemis;
        }
        return;
    }

    const Frac dur = quarters(in.duration);
    const Frac start = in.chord ? m_lastStart : m_pos;
    if (!in.chord) {
        m_lastStart = m_pos;
        m_pos = checked(minFrac(m_pos + dur, maxMeasureLength()));
        m_maxPos = maxFrac(m_maxPos, m_pos);
    }
    if (!sounding && !(in.rest && !in.cue))
        return;
    StaffMeasure& sm = staffOf(m, staffNo);

    if (!in.chord) {
        // The grace notes of this voice lean on this note (a rest takes them as well).
        std::vector<GraceNote> graces;
        for (auto it = m_graces.begin(); it != m_graces.end();) {
            if (it->voice == voice) {
                graces.push_back(*it);
                it = m_graces.erase(it);
            } else {
                ++it;
            }
        }
        m_graceShift = graces.empty() ? Frac() : placeGraces(graces, start, dur, sm);
        if (in.rest)
            m_graceShift = Frac();
        m_chord[voice].clear();
    }

    NotationEvent::Note note;
    if (sounding) {
        note.step = 60 + (in.octave - 4) * 7 + in.stepIdx;
        note.alter = std::clamp(alterSemis, -2, 2);
        note.tieStart = in.tieStart;
        note.tieStop = in.tieStop;
        SoundNote sound;
        sound.start = checked(start + m_graceShift);
        sound.duration = dur > m_graceShift ? checked(dur - m_graceShift) : Frac();
        sound.pitch = soundingKey(in.stepIdx, in.octave, alterSemis);
        sound.velocity = m_velocity;
        sound.tieStart = in.tieStart;
        sound.tieStop = in.tieStop;
        sound.lyric = in.lyric;
        if (m_settings.ornaments) {
            // The neighbours as the key and the accidentals before it in the measure have
            // them, unless an accidental mark says otherwise.
            auto neighbour = [&](int direction, bool marked, int mark) {
                int stepIdx = in.stepIdx + direction;
                int octave = in.octave;
                if (stepIdx > 6) {
                    stepIdx = 0;
                    ++octave;
                } else if (stepIdx < 0) {
                    stepIdx = 6;
                    --octave;
                }
                int keyAlter[7];
                keyAlters(st.fifths, keyAlter);
                const auto inMeasure = st.measureAlters.find(octave * 7 + stepIdx);
                const int alter = marked                                ? mark
                                  : inMeasure != st.measureAlters.end() ? inMeasure->second
                                                                        : keyAlter[stepIdx];
                return soundingKey(stepIdx, octave, alter);
            };
            sound.ornament = in.ornament;
            sound.longOrnament = in.longOrnament;
            sound.startUpper = in.startUpper;
            sound.upper = neighbour(1, in.hasUpperMark, in.upperMark);
            sound.lower = neighbour(-1, in.hasLowerMark, in.lowerMark);
        }
        st.measureAlters[in.octave * 7 + in.stepIdx] = alterSemis;
        if (sound.duration > Frac()) {
            const size_t index = sm.sounds.size();
            m_chord[voice].push_back(index);
            sm.sounds.push_back(sound);
            if (m_settings.ornaments)
                takeTremolo(in, voice, index, sm.sounds.back());
        }
    }

    if (st.mainVoice.isEmpty())
        st.mainVoice = in.voice;
    if (in.voice != st.mainVoice)
        return;
    if (in.chord) {
        if (sounding && !sm.events.empty() && sm.events.back().kind == NotationEvent::chord)
            sm.events.back().notes.push_back(note);
        return;
    }
    flushHeader(part, m, staffNo);
    if (start < st.mainPos)
        return; // overlaps what the voice already holds
    if (start > st.mainPos) {
        NotationEvent gap;
        gap.kind = NotationEvent::rest;
        gap.duration = checked(start - st.mainPos);
        sm.events.push_back(gap);
    }
    NotationEvent ev;
    ev.kind = sounding ? NotationEvent::chord : NotationEvent::rest;
    ev.duration = dur;
    if (sounding)
        ev.notes.push_back(note);
    sm.events.push_back(ev);
    st.mainPos = checked(start + dur);
}

void Reader::finishMeasure(PartMeasure& m)
{
    // Grace notes after the last note of their voice are played at its end, taking their
    // time from it.
    while (!m_graces.empty()) {
        const VoiceKey voice = m_graces.front().voice;
        const auto others = std::stable_partition(
            m_graces.begin(), m_graces.end(), [&](const GraceNote& g) { return g.voice == voice; });
        std::vector<GraceNote> graces(m_graces.begin(), others);
        m_graces.erase(m_graces.begin(), others);
        const auto chord = m_chord.find(voice);
        if (chord == m_chord.end() || chord->second.empty())
            continue;
        StaffMeasure& sm = staffOf(m, voice.first);
        const SoundNote main = sm.sounds[chord->second.front()];
        // Placed at the main note's start first, then moved to its end.
        const size_t first = sm.sounds.size();
        const Frac taken = placeGraces(graces, main.start, main.duration, sm);
        const Frac offset = checked(main.duration - taken);
        for (size_t i = first; i < sm.sounds.size(); ++i)
            sm.sounds[i].start = checked(sm.sounds[i].start + offset);
        for (size_t i : chord->second)
            sm.sounds[i].duration =
                sm.sounds[i].duration > taken ? checked(sm.sounds[i].duration - taken) : Frac();
    }

    // Two-note tremolos: the two chords alternate over the time of both.
    for (const TremoloPair& pair : m_tremolos) {
        StaffMeasure& sm = staffOf(m, pair.voice.first);
        if (pair.first.empty() || pair.second.empty())
            continue;
        const SoundNote a = sm.sounds[pair.first.front()];
        const SoundNote b = sm.sounds[pair.second.front()];
        const Frac span = checked(b.start + b.duration - a.start);
        if (!(span > Frac()) || !(pair.value > Frac()))
            continue;
        const std::int64_t count =
            std::clamp<std::int64_t>((span / pair.value).roundTimes(1), 2, std::int64_t(kMaxNotes));
        if (m_noteCount + size_t(count) > kMaxNotes) {
            m_tooLarge = true;
            return;
        }
        m_noteCount += size_t(count);
        const Frac slot = checked(span / Frac(count));
        std::vector<SoundNote> played;
        for (std::int64_t k = 0; k < count; ++k)
            for (size_t i : (k % 2 == 0 ? pair.first : pair.second)) {
                SoundNote n = sm.sounds[i];
                n.start = checked(a.start + slot * Frac(k));
                n.duration = slot;
                n.tieStart = n.tieStop = false;
                if (k > 0)
                    n.lyric.clear();
                played.push_back(n);
            }
        for (size_t i : pair.first)
            sm.sounds[i].duration = Frac();
        for (size_t i : pair.second)
            sm.sounds[i].duration = Frac();
        sm.sounds.insert(sm.sounds.end(), played.begin(), played.end());
    }
    for (auto& staff : m.staves) {
        std::vector<SoundNote>& sounds = staff.second.sounds;
        sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                                    [](const SoundNote& n) { return !(n.duration > Frac()); }),
                     sounds.end());
    }
    m_graces.clear();
    m_chord.clear();
    m_tremolos.clear();
    m_tremoloStarts.clear();
}

void Reader::readMeasure(Part& part, PartMeasure& m)
{
    m.implicit = r.attributes().value(QLatin1String("implicit")) == QLatin1String("yes");
    m.info.endingNumbers = m_ending;
    m_pos = m_maxPos = m_lastStart = Frac();
    for (StaffState& st : part.state) {
        st.headerPending = true;
        st.mainPos = Frac();
        st.measureAlters.clear();
    }
    while (r.readNextStartElement() && !m_tooLarge) {
        const QStringRef name = r.name();
        if (name == QLatin1String("attributes")) {
            readAttributes(part, m);
        } else if (name == QLatin1String("note")) {
            readNote(part, m);
        } else if (name == QLatin1String("backup") || name == QLatin1String("forward")) {
            const bool forward = name == QLatin1String("forward");
            int duration = 0;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("duration"))
                    duration = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 0);
                else
                    r.skipCurrentElement();
            }
            const Frac d = quarters(duration);
            m_pos = forward ? checked(minFrac(m_pos + d, maxMeasureLength()))
                            : (m_pos > d ? checked(m_pos - d) : Frac());
            m_maxPos = maxFrac(m_maxPos, m_pos);
        } else if (name == QLatin1String("direction")) {
            readDirection(m);
        } else if (name == QLatin1String("sound")) {
            readSound(m, m_pos);
        } else if (name == QLatin1String("barline")) {
            readBarline(m);
        } else {
            r.skipCurrentElement();
        }
    }
    if (m_tooLarge)
        return;
    finishMeasure(m);
    for (int s = 1; s <= part.staves; ++s) {
        flushHeader(part, m, s);
        staffOf(m, s);
    }
    m.info.length = m_maxPos;
    m.info.beats = m_beats;
    m.info.beatType = m_beatType;
    m.info.unmeasured = m_unmeasured;
}

void Reader::readPart(Part& part)
{
    part.state.resize(1);
    ++m_staffCount;
    m_divisions = 1;
    m_velocity = m_settings.velocity;
    m_ending.clear();
    m_beats = m_beatType = 4;
    m_unmeasured = false;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("measure")) {
            r.skipCurrentElement();
            continue;
        }
        m_staffMeasures += size_t(part.staves);
        if (part.measures.size() >= size_t(kMaxMeasures) || m_staffCount > size_t(kMaxStaves)
            || m_staffMeasures > kMaxStaffMeasures)
            m_tooLarge = true;
        if (m_tooLarge)
            return;
        part.measures.emplace_back();
        readMeasure(part, part.measures.back());
    }
}

int Reader::read(Score& score)
{
    score = Score();
    if (!r.readNextStartElement())
        return r.hasError() ? loadBadXml : loadNotScore;
    if (r.name() == QLatin1String("score-timewise"))
        return loadTimewise;
    if (r.name() != QLatin1String("score-partwise"))
        return loadNotScore;

    std::vector<std::unique_ptr<Part>> parts;
    bool unlisted = false;
    while (!m_tooLarge && r.readNextStartElement()) {
        if (r.name() == QLatin1String("part-list")) {
            readPartList();
        } else if (r.name() == QLatin1String("part")) {
            auto part = std::make_unique<Part>();
            part->id = r.attributes().value(QLatin1String("id")).toString();
            unlisted |= m_partList.find(part->id) == m_partList.end();
            readPart(*part);
            parts.push_back(std::move(part));
        } else {
            r.skipCurrentElement();
        }
    }
    if (m_tooLarge)
        return loadTooLarge;
    if (r.hasError())
        return loadBadXml;
    if (m_badValue)
        return loadBadValue;
    if (!m_havePartList || unlisted || parts.empty())
        return loadNoParts;
    if (m_staffCount > size_t(kMaxStaves))
        return loadTooLarge;

    // The staves, part by part; each pitched staff plays on a channel of its own (9 is
    // the percussion channel).
    int nextChannel = 0;
    auto takeChannel = [&nextChannel]() {
        if (nextChannel % 16 == 9)
            ++nextChannel;
        return nextChannel++ % 16;
    };
    size_t measureCount = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part& part = *parts[p];
        const PartInfo& info = m_partList[part.id];
        measureCount = std::max(measureCount, part.measures.size());
        for (int s = 1; s <= part.staves; ++s) {
            Staff staff;
            staff.part = int(p);
            staff.staffNo = s;
            staff.name = info.name;
            if (part.staves > 1)
                staff.name += QStringLiteral(" %1").arg(s);
            staff.transposition = part.transposition;
            staff.transposing = part.transposing;
            staff.percussion = part.percussion;
            staff.program = std::max(info.program, 0);
            staff.channel = part.percussion ? 9 : takeChannel();
            staff.firstFifths = part.state[size_t(s - 1)].firstFifths;
            staff.minor = part.state[size_t(s - 1)].firstMinor;
            score.staves.push_back(staff);
        }
    }
    if (measureCount == 0)
        return loadNoParts;
    if (measureCount * score.staves.size() > kMaxStaffMeasures)
        return loadTooLarge;

    // The measures: the structure of the first part that has each, the longest length.
    // A measure as long as its time signature within the tolerance has the signature's
    // length; one without metre has the length of its content.
    score.measures.resize(measureCount);
    Frac total;
    for (size_t i = 0; i < measureCount; ++i) {
        Measure& measure = score.measures[i];
        bool infoTaken = false;
        Frac length;
        for (const auto& part : parts) {
            if (i >= part->measures.size())
                continue;
            const PartMeasure& pm = part->measures[i];
            if (!infoTaken) {
                measure = pm.info;
                infoTaken = true;
            } else {
                measure.tempos.insert(measure.tempos.end(), pm.info.tempos.begin(),
                                      pm.info.tempos.end());
                measure.swings.insert(measure.swings.end(), pm.info.swings.begin(),
                                      pm.info.swings.end());
            }
            length = maxFrac(length, pm.info.length);
        }
        const auto byPosition = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(measure.tempos.begin(), measure.tempos.end(), byPosition);
        std::stable_sort(measure.swings.begin(), measure.swings.end(), byPosition);
        if (measure.unmeasured) {
            measure.length = length;
            if (!signatureOf(length, measure.beats, measure.beatType))
                measure.beats = measure.beatType = 0; // no signature can say it
        } else {
            const Frac bar(4 * measure.beats, measure.beatType);
            const Frac difference = length > bar ? length - bar : bar - length;
            const bool empty = !(length > Frac());
            measure.length = empty || difference < kBarTolerance ? bar : length;
            if (i == 0 && measure.length < bar) {
                measure.pickup = true;
                score.leadIn = bar - measure.length;
            }
        }
        total = checked(total + measure.length);
        for (auto& part : parts)
            for (int s = 1; s <= part->staves; ++s) {
                StaffMeasure sm;
                if (i < part->measures.size()) {
                    const auto found = part->measures[i].staves.find(s);
                    if (found != part->measures[i].staves.end())
                        sm = std::move(found->second);
                }
                measure.staves.push_back(std::move(sm));
            }
    }
    if (m_badValue)
        return loadBadValue;
    if (toUnits(total) > kMaxScoreUnits)
        return loadTooLong;
    return loadOk;
}

} // namespace

int readMusicXml(const QByteArray& xml, const ReadSettings& settings, Score& score)
{
    Reader reader(xml, settings);
    const int code = reader.read(score);
    if (code != loadOk)
        score = Score();
    return code;
}

int checkPlayLength(const Score& score, const std::vector<int>& order)
{
    Frac total = score.leadIn;
    for (int i : order) {
        total += score.measures[size_t(i)].length;
        if (!total.isValid() || toUnits(total) > kMaxScoreUnits)
            return loadTooLong;
    }
    return loadOk;
}

} // namespace trovex

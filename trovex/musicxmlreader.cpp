#include "trovex/musicxmlreader.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace trovex {

namespace {

// No duration or position of a measure goes beyond this (about 680 whole notes), so sums
// of measures stay far inside the records' 32-bit positions.
constexpr int kMaxUnits = 1 << 20;
constexpr int kMaxStaves = 16;

struct StaffState
{
    int fifths = 0;
    bool minor = false;
    int clefCode = kClefTreble;
    int clefOctave = 0;
    QString mainVoice;         // the voice whose notes the notation stream holds
    bool headerPending = true; // the stream of this measure has no key-and-clef entry yet
    int mainPos = 0;           // where the next entry of the main voice begins
    int firstFifths = 0;
    bool firstMinor = false;
    bool headerSeen = false;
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

int clampUnits(double v)
{
    if (!(v > 0))
        return 0;
    return v > kMaxUnits ? kMaxUnits : int(std::lround(v));
}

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

class Reader
{
public:
    Reader(const QByteArray& xml, const ReadSettings& settings) : r(xml), m_settings(settings) {}
    int read(Score& score);

private:
    void readPartList();
    void readPart(Part& part);
    void readMeasure(Part& part, PartMeasure& m);
    void readAttributes(Part& part, PartMeasure& m);
    void readNote(Part& part, PartMeasure& m);
    void readDirection(PartMeasure& m);
    void readBarline(PartMeasure& m);
    void readSound(PartMeasure& m, int pos);
    void flushHeader(Part& part, PartMeasure& m, int staffNo);
    int units(int duration) const
    {
        return clampUnits(duration * double(kUnitsPerQuarter) / m_divisions);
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
    // Per part while it is read.
    int m_divisions = 1;
    int m_pos = 0;
    int m_maxPos = 0;
    int m_lastStart = 0;
    int m_velocity = 80;
    std::vector<int> m_ending; // the ending that the measures being read belong to
    int m_beats = 4;
    int m_beatType = 4;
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

void Reader::readAttributes(Part& part, PartMeasure& m)
{
    // Which staves changed key or clef; the others keep their stream as it is.
    std::vector<bool> changed(size_t(kMaxStaves) + 1, false);
    auto staffFrom = [&](int fallbackAll) {
        const int n = toInt(r.attributes().value(QLatin1String("number")), fallbackAll);
        return n;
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
            const int n = std::clamp(
                toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 1), 1, kMaxStaves);
            if (n > part.staves) {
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
            int beats = 0;
            int beatType = 0;
            while (r.readNextStartElement()) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.name() == QLatin1String("beats")) {
                    for (const QString& b : text.split(QLatin1Char('+')))
                        beats += toInt(b, 0);
                } else if (r.name() == QLatin1String("beat-type")) {
                    beatType = toInt(text, 0);
                }
            }
            if (beats > 0 && beats <= 64 && beatType > 0 && beatType <= 64
                && (beatType & (beatType - 1)) == 0) {
                m_beats = beats;
                m_beatType = beatType;
                m.info.timeChanged = true;
            }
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
            int chromatic = 0;
            int octave = 0;
            while (r.readNextStartElement()) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.name() == QLatin1String("chromatic"))
                    chromatic = toInt(text, 0);
                else if (r.name() == QLatin1String("octave-change"))
                    octave = toInt(text, 0);
            }
            if (!part.transposing) {
                part.transposing = true;
                part.transposition = std::clamp(chromatic + 12 * octave, -48, 48);
            }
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

void Reader::readSound(PartMeasure& m, int pos)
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
                    double quarters = unit == QLatin1String("half")      ? 2.0
                                      : unit == QLatin1String("eighth")  ? 0.5
                                      : unit == QLatin1String("whole")   ? 4.0
                                      : unit == QLatin1String("quarter") ? 1.0
                                                                         : 0.0;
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
            r.skipCurrentElement();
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

void Reader::readNote(Part& part, PartMeasure& m)
{
    bool grace = false, cue = false, chord = false, rest = false, pitched = false;
    int stepIdx = -1, octave = 4, duration = 0, staffNo = 1;
    double alter = 0.0;
    bool tieStart = false, tieStop = false;
    QString voice = QStringLiteral("1");
    QString lyric;
    bool lyricTaken = false;
    while (r.readNextStartElement()) {
        const QStringRef name = r.name();
        if (name == QLatin1String("grace")) {
            grace = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("cue")) {
            cue = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("chord")) {
            chord = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("rest")) {
            rest = true;
            r.skipCurrentElement();
        } else if (name == QLatin1String("pitch") || name == QLatin1String("unpitched")) {
            pitched = true;
            if (name == QLatin1String("unpitched"))
                part.percussion = true;
            while (r.readNextStartElement()) {
                const QString n = r.name().toString();
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (n == QLatin1String("step") || n == QLatin1String("display-step"))
                    stepIdx = stepIndex(text);
                else if (n == QLatin1String("octave") || n == QLatin1String("display-octave"))
                    octave = std::clamp(toInt(text, 4), 0, 9);
                else if (n == QLatin1String("alter"))
                    alter = toDouble(text, 0.0);
            }
        } else if (name == QLatin1String("duration")) {
            duration = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 0);
        } else if (name == QLatin1String("tie")) {
            const QStringRef type = r.attributes().value(QLatin1String("type"));
            tieStart |= type == QLatin1String("start");
            tieStop |= type == QLatin1String("stop");
            r.skipCurrentElement();
        } else if (name == QLatin1String("voice")) {
            voice = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (name == QLatin1String("staff")) {
            staffNo = toInt(r.readElementText(QXmlStreamReader::SkipChildElements), 1);
        } else if (name == QLatin1String("notations")) {
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("tied")) {
                    const QStringRef type = r.attributes().value(QLatin1String("type"));
                    tieStart |= type == QLatin1String("start");
                    tieStop |= type == QLatin1String("stop");
                }
                r.skipCurrentElement();
            }
        } else if (name == QLatin1String("lyric")) {
            const QStringRef number = r.attributes().value(QLatin1String("number"));
            const bool take = !lyricTaken && (number.isEmpty() || number == QLatin1String("1"));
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
                lyricTaken = true;
                lyric = text;
                if (syllabic == QLatin1String("begin") || syllabic == QLatin1String("middle"))
                    lyric += QLatin1Char('-');
                else if (extend)
                    lyric += QLatin1Char('_');
            }
        } else {
            r.skipCurrentElement();
        }
    }
    if (grace)
        return;
    const int dur = units(duration);
    const int start = chord ? m_lastStart : m_pos;
    if (!chord) {
        m_lastStart = m_pos;
        m_pos = std::min(m_pos + dur, kMaxUnits);
        m_maxPos = std::max(m_maxPos, m_pos);
    }
    if (cue || (!rest && (!pitched || stepIdx < 0)))
        return;
    staffNo = std::clamp(staffNo, 1, part.staves);
    StaffMeasure& sm = staffOf(m, staffNo);
    StaffState& st = part.state[size_t(staffNo - 1)];

    static const int semitones[7] = {0, 2, 4, 5, 7, 9, 11};
    const int alterSemis = int(std::lround(alter));
    NotationEvent::Note note;
    if (!rest) {
        note.step = 60 + (octave - 4) * 7 + stepIdx;
        note.alter = std::clamp(alterSemis, -2, 2);
        note.tieStart = tieStart;
        note.tieStop = tieStop;
        SoundNote sound;
        sound.start = start;
        sound.duration = dur;
        sound.pitch = std::clamp(
            (octave + 1) * 12 + semitones[stepIdx] + alterSemis + part.transposition, 0, 127);
        sound.velocity = m_velocity;
        sound.tieStart = tieStart;
        sound.tieStop = tieStop;
        sound.lyric = lyric;
        if (dur > 0)
            sm.sounds.push_back(sound);
    }

    if (st.mainVoice.isEmpty())
        st.mainVoice = voice;
    if (voice != st.mainVoice)
        return;
    if (chord) {
        if (!rest && !sm.events.empty() && sm.events.back().kind == NotationEvent::chord)
            sm.events.back().notes.push_back(note);
        return;
    }
    flushHeader(part, m, staffNo);
    if (start < st.mainPos)
        return; // overlaps what the voice already holds
    if (start > st.mainPos) {
        NotationEvent gap;
        gap.kind = NotationEvent::rest;
        gap.duration = start - st.mainPos;
        sm.events.push_back(gap);
    }
    NotationEvent ev;
    ev.kind = rest ? NotationEvent::rest : NotationEvent::chord;
    ev.duration = dur;
    if (!rest)
        ev.notes.push_back(note);
    sm.events.push_back(ev);
    st.mainPos = start + dur;
}

void Reader::readMeasure(Part& part, PartMeasure& m)
{
    m.implicit = r.attributes().value(QLatin1String("implicit")) == QLatin1String("yes");
    m.info.endingNumbers = m_ending;
    m_pos = m_maxPos = m_lastStart = 0;
    for (StaffState& st : part.state) {
        st.headerPending = true;
        st.mainPos = 0;
    }
    while (r.readNextStartElement()) {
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
            const int d = units(duration);
            m_pos = forward ? std::min(m_pos + d, kMaxUnits) : std::max(m_pos - d, 0);
            m_maxPos = std::max(m_maxPos, m_pos);
        } else if (name == QLatin1String("direction")) {
            readDirection(m);
        } else if (name == QLatin1String("sound")) {
            readSound(m, m_pos);
            r.skipCurrentElement();
        } else if (name == QLatin1String("barline")) {
            readBarline(m);
        } else {
            r.skipCurrentElement();
        }
    }
    for (int s = 1; s <= part.staves; ++s) {
        flushHeader(part, m, s);
        staffOf(m, s);
    }
    m.info.length = m_maxPos;
    m.info.beats = m_beats;
    m.info.beatType = m_beatType;
}

void Reader::readPart(Part& part)
{
    part.state.resize(1);
    m_divisions = 1;
    m_velocity = m_settings.velocity;
    m_ending.clear();
    m_beats = m_beatType = 4;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("measure")) {
            r.skipCurrentElement();
            continue;
        }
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
    while (r.readNextStartElement()) {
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
    if (r.hasError())
        return loadBadXml;
    if (m_badValue)
        return loadBadValue;
    if (!m_havePartList || unlisted || parts.empty())
        return loadNoParts;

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

    // The measures: the structure of the first part that has each, the longest length.
    score.measures.resize(measureCount);
    for (size_t i = 0; i < measureCount; ++i) {
        Measure& measure = score.measures[i];
        bool infoTaken = false;
        int length = 0;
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
            }
            length = std::max(length, pm.info.length);
        }
        const int bar = kUnitsPerWhole * measure.beats / measure.beatType;
        measure.length = length > 0 ? length : bar;
        std::stable_sort(measure.tempos.begin(), measure.tempos.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (i == 0 && measure.length < bar) {
            measure.pickup = true;
            score.leadIn = bar - measure.length;
        }
        for (const auto& part : parts)
            for (int s = 1; s <= part->staves; ++s) {
                StaffMeasure sm;
                if (i < part->measures.size()) {
                    const auto found = part->measures[i].staves.find(s);
                    if (found != part->measures[i].staves.end())
                        sm = found->second;
                }
                measure.staves.push_back(std::move(sm));
            }
    }
    return loadOk;
}

} // namespace

int readMusicXml(const QByteArray& xml, const ReadSettings& settings, Score& score)
{
    Reader reader(xml, settings);
    return reader.read(score);
}

} // namespace trovex

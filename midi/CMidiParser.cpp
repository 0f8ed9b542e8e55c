#include "midi/CMidiParser.h"

#include "foundation/fatalerror.h"
#include "foundation/filetools.h"

#include <QFileInfo>

#include <climits>
#include <queue>
#include <string>
#include <utility>

namespace {

// Reading primitives over the whole file: every read is bounded by the end of the file.
class CByteReader
{
public:
    explicit CByteReader(const std::vector<char>& bytes) : m_bytes(bytes) {}

    size_t size() const { return m_bytes.size(); }
    bool has(size_t pos, size_t n) const
    {
        return pos <= m_bytes.size() && n <= m_bytes.size() - pos;
    }
    quint8 at(size_t pos) const { return quint8(m_bytes[pos]); }

    bool read16(size_t pos, int& value) const
    {
        if (!has(pos, 2))
            return false;
        value = at(pos) * 256 + at(pos + 1);
        return true;
    }
    bool read32(size_t pos, qint32& value) const
    {
        if (!has(pos, 4))
            return false;
        quint32 v = 0;
        for (size_t k = 0; k < 4; ++k)
            v = (v << 8) | at(pos + k);
        value = qint32(v);
        return true;
    }
    // A variable-length quantity: as many bytes as have their top bit set, bits beyond 32
    // are lost. False when the file ends inside it.
    bool readVarLen(size_t& pos, qint32& value) const
    {
        quint32 v = 0;
        for (;;) {
            if (!has(pos, 1))
                return false;
            const quint8 b = at(pos++);
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        value = qint32(v);
        return true;
    }

private:
    const std::vector<char>& m_bytes;
};

} // namespace

bool CMidiParser::failHeader(const char* message)
{
    m_errorText = tr("Fehler beim Analysieren der Midi-Datei: ") + tr(message);
    return false;
}

bool CMidiParser::failTrack(int track, const char* message)
{
    m_errorText = tr("Fehler beim Analysieren von Midi-Track %1: ").arg(track) + tr(message);
    return false;
}

bool CMidiParser::failTooLarge()
{
    m_errorText = tr("Fehler beim Analysieren der Midi-Datei: ")
                  + tr("Die Datei ist größer als %1 MB.").arg(kMaxFileSize >> 20);
    return false;
}

bool CMidiParser::parseFile(const QString& fileName)
{
    m_valid = false;
    // Reading takes many times the file's size; no score needs such a file.
    if (QFileInfo(fileName).size() > kMaxFileSize)
        return failTooLarge();
    std::vector<char> bytes;
    if (!readFileBytes(fileName, bytes)) {
        m_errorText = tr("Fehler beim Laden der Datei '%1'.").arg(fileName);
        return false;
    }
    return parseBytes(std::move(bytes));
}

bool CMidiParser::parseBytes(std::vector<char> bytes)
{
    m_valid = false;
    if (qint64(bytes.size()) > kMaxFileSize)
        return failTooLarge();
    m_fileBytes = std::move(bytes);
    if (!parse())
        return false;
    buildMergedOrder();
    m_valid = true;
    return true;
}

bool CMidiParser::parse()
{
    const CByteReader in(m_fileBytes);
    if (!in.has(0, 4) || std::string(m_fileBytes.data(), 4) != "MThd")
        return failHeader(QT_TR_NOOP("Datei ist keine Midi-Datei (ungültige Header-ID)."));
    qint32 headerSize = 0;
    if (!in.read32(4, headerSize) || headerSize != 6)
        return failHeader(QT_TR_NOOP("Ungültige Header-Größe."));
    if (!in.read16(8, m_format) || (m_format != 0 && m_format != 1))
        return failHeader(QT_TR_NOOP("Ungültiges Format. Unterstützt wird nur SMF-0 und SMF-1."));
    if (!in.read16(10, m_trackCount))
        return failHeader(QT_TR_NOOP("Kann Track-Anzahl nicht lesen."));
    if (m_trackCount == 0)
        return failHeader(QT_TR_NOOP("Kein Track vorhanden."));
    if (!in.read16(12, m_ticksPerQuarter))
        return failHeader(QT_TR_NOOP("Kann zeitliche Auflösung nicht lesen."));
    if (m_ticksPerQuarter == 0 || (m_ticksPerQuarter & 0x8000))
        return failHeader(QT_TR_NOOP("Ungültiges Zeitformat. Unterstützt werden nur positive "
                                     "Werte für Ticks-per-Quarter-Note (kein SMPTE)."));

    m_tracks.assign(size_t(m_trackCount), std::vector<CMidiEvent>());
    m_mergedTrack.clear();
    m_mergedIndex.clear();
    size_t pos = 14;
    for (int t = 0; t < m_trackCount; ++t)
        if (!parseTrack(t, pos))
            return false;
    return true;
}

bool CMidiParser::parseTrack(int t, size_t& pos)
{
    const CByteReader in(m_fileBytes);
    if (!in.has(pos, 4) || std::string(m_fileBytes.data() + pos, 4) != "MTrk")
        return failTrack(t, QT_TR_NOOP("Ungültige Header-ID."));
    pos += 4;
    qint32 length = 0;
    if (!in.read32(pos, length))
        return failTrack(t, QT_TR_NOOP("Kann Track-Länge nicht lesen."));
    pos += 4;
    if (length < 4)
        return failTrack(t, QT_TR_NOOP("Track-Länge zu klein."));
    if (!in.has(pos, size_t(length)))
        return failTrack(t, QT_TR_NOOP("Track-Länge zu groß."));
    const size_t end = pos + size_t(length);
    if (in.at(end - 3) != 0xFF || in.at(end - 2) != 0x2F || in.at(end - 1) != 0x00)
        return failTrack(t, QT_TR_NOOP("Ungültiges Track-Ende."));

    std::vector<CMidiEvent>& events = m_tracks[size_t(t)];
    // An event takes at least two bytes of the chunk (most take three or more).
    events.reserve(size_t(length) / 3);
    qint64 tick = 0;
    int runningStatus = 0;
    int endCount = 0;
    while (pos < end) {
        qint32 delta = 0;
        // A sum beyond the int range would wrap and put later events before earlier ones.
        if (!in.readVarLen(pos, delta) || delta < 0 || tick + delta > INT_MAX)
            return failTrack(t, QT_TR_NOOP("Ungültiger Delta-Tick-Wert."));
        tick += delta;

        if (!in.has(pos, 1))
            return failTrack(t, QT_TR_NOOP("Kann Event-Kommando-Byte nicht lesen."));
        if (in.at(pos) >= 0x80)
            runningStatus = in.at(pos++);
        const int status = runningStatus;
        if (!(status >= 0x80 && status <= 0xF0) && status != 0xF7 && status != 0xFF)
            return failTrack(t, QT_TR_NOOP("Ungültiges Event-Kommando-Byte."));

        CMidiEvent ev;
        ev.track = t;
        ev.tick = qint32(tick);
        ev.status = quint8(status);
        if (status < 0xF0) {
            const int kind = status >> 4;
            const int n = (kind == 12 || kind == 13) ? 1 : 2;
            if (!in.has(pos, size_t(n)))
                return failTrack(t, QT_TR_NOOP("Kann Event-Daten-Byte nicht lesen."));
            ev.data1 = in.at(pos);
            ev.data2 = n == 2 ? in.at(pos + 1) : 0;
            pos += size_t(n);
            if (ev.data1 >= 0x80 || ev.data2 >= 0x80)
                return failTrack(t, QT_TR_NOOP("Ungültige Event-Daten-Bytes."));
            if (kind == 9 && ev.data2 == 0)
                ev.status = quint8(0x80 | (status & 0x0F));
        } else {
            const bool meta = status == 0xFF;
            if (meta) {
                if (!in.has(pos, 1))
                    return failTrack(t, QT_TR_NOOP("Kann Meta-Event-Kommando-Byte nicht lesen."));
                ev.data1 = in.at(pos++);
            }
            qint32 n = 0;
            if (!in.readVarLen(pos, n))
                return failTrack(t, meta ? QT_TR_NOOP("Kann Länge von Meta-Event nicht lesen.")
                                         : QT_TR_NOOP("Kann Länge von SysEx-Event nicht lesen."));
            if (n < 0 || !in.has(pos, size_t(n)))
                return failTrack(t, meta ? QT_TR_NOOP("Länge von Meta-Event ungültig.")
                                         : QT_TR_NOOP("Länge von SysEx-Event ungültig."));
            ev.setData(reinterpret_cast<const quint8*>(m_fileBytes.data() + pos), n);
            pos += size_t(n);
            if (meta && ev.data1 == 0x2F && n == 0)
                ++endCount;
        }
        events.push_back(std::move(ev));
    }
    if (endCount != 1)
        return failTrack(t, QT_TR_NOOP("Ungültige Anzahl von Track-Ende-Markierungen."));
    return true;
}

void CMidiParser::buildMergedOrder()
{
    size_t total = 0;
    for (const auto& events : m_tracks)
        total += events.size();
    m_mergedTrack.assign(total, 0);
    m_mergedIndex.assign(total, 0);

    // Each track's next event, smallest tick first and the lower track among equal ticks:
    // the same choice as scanning all tracks for every position, without that cost.
    using Key = std::pair<int, int>; // tick, track
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> next;
    std::vector<size_t> cursor(m_tracks.size(), 0);
    for (size_t t = 0; t < m_tracks.size(); ++t)
        if (!m_tracks[t].empty())
            next.push({m_tracks[t][0].tick, int(t)});
    for (size_t k = 0; k < total; ++k) {
        const int t = next.top().second;
        next.pop();
        size_t& c = cursor[size_t(t)];
        m_mergedTrack[k] = t;
        m_mergedIndex[k] = int(c);
        ++c;
        if (c < m_tracks[size_t(t)].size())
            next.push({m_tracks[size_t(t)][c].tick, t});
    }
}

int CMidiParser::getFormat() const
{
    if (!m_valid)
        fatalError("CMidiParser::getFormat - Call only allowed after seccessful parsing");
    return m_format;
}

int CMidiParser::getTicksPerQuarter() const
{
    if (!m_valid)
        fatalError("CMidiParser::getTicksPerQuarter - Call only allowed after seccessful parsing");
    return m_ticksPerQuarter;
}

int CMidiParser::getNumTracks() const
{
    if (!m_valid)
        fatalError("CMidiParser::getNumTracks - Call only allowed after seccessful parsing");
    return m_trackCount;
}

int CMidiParser::getNumTrackEvents(int track) const
{
    if (!m_valid)
        fatalError("CMidiParser::getNumTrackEvents - Call only allowed after seccessful parsing");
    if (track < 0 || track >= m_trackCount)
        fatalError("CMidiParser::getNumTrackEvents - Invalid track number");
    return int(m_tracks[size_t(track)].size());
}

const CMidiEvent& CMidiParser::getTrackEvent(int track, int index) const
{
    if (!m_valid)
        fatalError("CMidiParser::getTrackEvent - Call only allowed after seccessful parsing");
    if (track < 0 || track >= m_trackCount)
        fatalError("CMidiParser::getTrackEvent - Invalid track number");
    const auto& events = m_tracks[size_t(track)];
    if (index < 0 || index >= int(events.size()))
        fatalError("CMidiParser::getTrackEvent - Invalid event number");
    return events[size_t(index)];
}

int CMidiParser::getNumTotalEvents() const
{
    if (!m_valid)
        fatalError("CMidiParser::getNumTotalEvents - Call only allowed after seccessful parsing");
    return int(m_mergedTrack.size());
}

const CMidiEvent& CMidiParser::getTotalEvent(int index) const
{
    if (!m_valid)
        fatalError("CMidiParser::getTotalEvent - Call only allowed after seccessful parsing");
    if (index < 0 || index >= int(m_mergedTrack.size()))
        fatalError("CMidiParser::getTotalEvent - Invalid event number");
    return m_tracks[size_t(m_mergedTrack[size_t(index)])][size_t(m_mergedIndex[size_t(index)])];
}

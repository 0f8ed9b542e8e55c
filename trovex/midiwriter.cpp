#include "trovex/midiwriter.h"

#include "trovex/performer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace trovex {

namespace {

struct Event
{
    std::int64_t tick = 0;
    int rank = 0; // among equal ticks: note-offs, then meta events, then note-ons
    QByteArray bytes;
};

void appendVarLen(QByteArray& out, std::uint32_t v)
{
    unsigned char buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        buf[n++] = 0x80 | (v & 0x7F);
    while (n > 0)
        out.append(char(buf[--n]));
}

void append32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

QByteArray meta(int type, const QByteArray& payload)
{
    QByteArray b;
    b.append(char(0xFF));
    b.append(char(type));
    appendVarLen(b, std::uint32_t(payload.size()));
    b.append(payload);
    return b;
}

QByteArray channelMessage(int status, int channel, int d1, int d2 = -1)
{
    QByteArray b;
    b.append(char(status | channel));
    b.append(char(d1 & 0x7F));
    if (d2 >= 0)
        b.append(char(d2 & 0x7F));
    return b;
}

QByteArray tempoMeta(double quartersPerMinute)
{
    const std::uint32_t us =
        std::uint32_t(std::clamp(std::lround(60000000.0 / quartersPerMinute), 1L, 0x7FFFFFL));
    QByteArray p;
    p.append(char(us >> 16));
    p.append(char((us >> 8) & 0xFF));
    p.append(char(us & 0xFF));
    return meta(0x51, p);
}

QByteArray track(std::vector<Event>& events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.rank < b.rank;
    });
    QByteArray body;
    std::int64_t last = 0;
    for (const Event& e : events) {
        appendVarLen(body, std::uint32_t(e.tick - last));
        body.append(e.bytes);
        last = e.tick;
    }
    appendVarLen(body, 0);
    body.append(meta(0x2F, QByteArray()));
    QByteArray chunk("MTrk");
    append32(chunk, std::uint32_t(body.size()));
    chunk.append(body);
    return chunk;
}

// The key that sounds: the first untransposed staff's, else the first staff's moved by
// its transposition.
void soundingKey(const Score& score, int& fifths, bool& minor)
{
    fifths = 0;
    minor = false;
    for (const Staff& s : score.staves)
        if (!s.percussion && s.transposition == 0) {
            fifths = s.firstFifths;
            minor = s.minor;
            return;
        }
    for (const Staff& s : score.staves)
        if (!s.percussion) {
            // Each semitone up adds seven fifths; keep the spelling with the fewest signs.
            int f = s.firstFifths + 7 * s.transposition;
            f = ((f % 12) + 12) % 12;
            fifths = f > 6 ? f - 12 : f;
            minor = s.minor;
            return;
        }
}

} // namespace

bool writeMidi(const Score& score, const std::vector<int>& order, const MidiSettings& settings,
               QByteArray& file)
{
    file.clear();
    // Where each played measure begins, exactly; ticks are rounded from these.
    std::vector<Frac> starts;
    Frac t = score.leadIn;
    for (int i : order) {
        starts.push_back(t);
        t += score.measures[size_t(i)].length;
    }
    auto ticks = [](const Frac& quarters) { return quarters.roundTimes(kUnitsPerQuarter); };
    // The swing in force at the start of each played measure.
    std::vector<Swing> swings;
    {
        Swing swing;
        for (int i : order) {
            swings.push_back(swing);
            const Measure& m = score.measures[size_t(i)];
            if (!m.swings.empty())
                swing = m.swings.back().second;
        }
    }

    std::vector<Event> conductor;
    {
        int fifths = 0;
        bool minor = false;
        soundingKey(score, fifths, minor);
        QByteArray key;
        key.append(char(std::clamp(fifths, -7, 7)));
        key.append(char(minor ? 1 : 0));
        conductor.push_back({0, 1, meta(0x59, key)});
        double opening = settings.tempo;
        if (!score.measures.empty() && !score.measures.front().tempos.empty()
            && score.measures.front().tempos.front().first == Frac())
            opening = score.measures.front().tempos.front().second;
        conductor.push_back({0, 1, tempoMeta(opening)});
        int lastBeats = 0, lastBeatType = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const Measure& m = score.measures[size_t(order[k])];
            if (m.beats > 0 && (m.beats != lastBeats || m.beatType != lastBeatType)) {
                QByteArray sig;
                sig.append(char(m.beats));
                int power = 0;
                while ((1 << power) < m.beatType)
                    ++power;
                sig.append(char(power));
                sig.append(char(24));
                sig.append(char(8));
                // The pickup's time signature stands at 0, before its lead-in.
                conductor.push_back({k == 0 ? 0 : ticks(starts[k]), 1, meta(0x58, sig)});
                lastBeats = m.beats;
                lastBeatType = m.beatType;
            }
            if (settings.tempoChanges)
                for (const auto& tempo : m.tempos)
                    if (k > 0 || order[k] != 0 || tempo.first > Frac())
                        conductor.push_back(
                            {ticks(starts[k] + tempo.first), 1, tempoMeta(tempo.second)});
        }
    }

    const int trackCount = int(std::min<size_t>(score.staves.size(), 254)) + 1;
    file.append("MThd");
    append32(file, 6);
    file.append(char(0));
    file.append(char(1));
    file.append(char(trackCount >> 8));
    file.append(char(trackCount & 0xFF));
    file.append(char(kUnitsPerQuarter >> 8));
    file.append(char(kUnitsPerQuarter & 0xFF));
    file.append(track(conductor));

    size_t budget = kMaxNotes;
    for (size_t s = 0; s + 1 < size_t(trackCount); ++s) {
        const Staff& staff = score.staves[s];
        std::vector<PlayedNote> notes;
        for (size_t k = 0; k < order.size(); ++k) {
            const Measure& m = score.measures[size_t(order[k])];
            if (s >= m.staves.size())
                continue;
            for (const SoundNote& n : m.staves[s].sounds) {
                if (notes.size() >= budget)
                    return false;
                // The swing in force where the note begins.
                Swing swing = swings[k];
                for (const auto& change : m.swings)
                    if (change.first <= n.start)
                        swing = change.second;
                PlayedNote p;
                p.start = starts[k] + swungPosition(n.start, swing);
                p.end = starts[k] + swungPosition(n.start + n.duration, swing);
                p.pitch = n.pitch;
                p.velocity = n.velocity;
                p.tieStart = n.tieStart;
                p.lyric = n.lyric;
                p.source = &n;
                notes.push_back(std::move(p));
            }
        }
        std::stable_sort(notes.begin(), notes.end(), [](const PlayedNote& a, const PlayedNote& b) {
            return a.start < b.start;
        });
        joinTies(notes);
        if (!playOrnaments(notes, budget))
            return false;
        mergeUnisons(notes);

        std::vector<Event> events;
        events.push_back({0, 1, meta(0x03, staff.name.toUtf8())});
        bool anyNote = false;
        for (const PlayedNote& n : notes) {
            const std::int64_t on = ticks(n.start);
            const std::int64_t off = ticks(n.end);
            if (!n.lyric.isEmpty())
                events.push_back({on, 1, meta(0x05, n.lyric.toUtf8())});
            if (off <= on)
                continue; // shorter than a tick
            anyNote = true;
            events.push_back({on, 2, channelMessage(0x90, staff.channel, n.pitch, n.velocity)});
            events.push_back({off, 0, channelMessage(0x80, staff.channel, n.pitch, 0)});
        }
        // A staff without notes holds no channel message, so it gives no voice.
        if (anyNote && !staff.percussion)
            events.push_back({0, 1, channelMessage(0xC0, staff.channel, staff.program)});
        file.append(track(events));
    }
    return true;
}

} // namespace trovex

#pragma once

// Standard MIDI Files read back event by event, as a test checks what was written.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <vector>

// One event of a Standard MIDI File, as the test reads it back.
struct MidiEvent
{
    int track = 0;
    int tick = 0;
    int status = 0;
    int data1 = 0; // meta type for meta events
    int data2 = 0;
    QByteArray payload;
};

struct MidiFile
{
    int format = -1;
    int division = 0;
    int tracks = 0;
    std::vector<MidiEvent> events;

    std::vector<MidiEvent> find(int track, int status, int type = -1) const
    {
        std::vector<MidiEvent> found;
        for (const MidiEvent& e : events)
            if (e.track == track && e.status == status && (type < 0 || e.data1 == type))
                found.push_back(e);
        return found;
    }
    // Note-ons of a track as (tick, key, tick of its note-off).
    std::vector<std::array<int, 3>> notes(int track) const
    {
        std::vector<std::array<int, 3>> result;
        for (size_t i = 0; i < events.size(); ++i) {
            const MidiEvent& on = events[i];
            if (on.track != track || (on.status & 0xF0) != 0x90 || on.data2 == 0)
                continue;
            int off = -1;
            for (size_t j = i + 1; j < events.size() && off < 0; ++j)
                if (events[j].track == track && (events[j].status & 0xF0) == 0x80
                    && events[j].data1 == on.data1)
                    off = events[j].tick;
            result.push_back({on.tick, on.data1, off});
        }
        return result;
    }
};

inline bool readMidi(const QString& path, MidiFile& midi)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    auto u8 = [&](int i) { return i < b.size() ? int(uchar(b[i])) : -1; };
    auto u16 = [&](int i) { return u8(i) * 256 + u8(i + 1); };
    auto u32 = [&](int i) { return (u16(i) << 16) | u16(i + 2); };
    if (!b.startsWith("MThd") || u32(4) != 6)
        return false;
    midi.format = u16(8);
    midi.tracks = u16(10);
    midi.division = u16(12);
    int pos = 14;
    for (int t = 0; t < midi.tracks; ++t) {
        if (b.mid(pos, 4) != "MTrk")
            return false;
        const int end = pos + 8 + u32(pos + 4);
        pos += 8;
        int tick = 0, status = 0;
        auto varLen = [&]() {
            int v = 0, c;
            do {
                c = u8(pos++);
                v = (v << 7) | (c & 0x7F);
            } while (c & 0x80);
            return v;
        };
        while (pos < end) {
            tick += varLen();
            if (u8(pos) & 0x80)
                status = u8(pos++);
            MidiEvent e;
            e.track = t;
            e.tick = tick;
            e.status = status;
            if (status == 0xFF) {
                e.data1 = u8(pos++);
                const int n = varLen();
                e.payload = b.mid(pos, n);
                pos += n;
            } else {
                e.data1 = u8(pos++);
                if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0)
                    e.data2 = u8(pos++);
            }
            midi.events.push_back(e);
        }
        if (pos != end)
            return false;
    }
    return true;
}

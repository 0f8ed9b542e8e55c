#pragma once

#include <QtGlobal>

#include <vector>

// One event of one track of a Standard MIDI File, at its absolute tick.
struct CMidiEvent
{
    // The kind of a channel message (status >> 4).
    int getKind() const { return status >> 4; }
    // The channel of a channel message, -1 for system exclusive and meta events.
    int getChannel() const { return status >= 0xF0 ? -1 : (status & 0x0F); }
    // Replaces the payload by a copy of n bytes (none for n <= 0).
    void setData(const quint8* bytes, int n)
    {
        if (n > 0 && bytes) {
            data.assign(bytes, bytes + n);
            dataLength = n;
        } else {
            data.clear();
            data.shrink_to_fit();
            dataLength = 0;
        }
    }

    int track = 0; // index of the track that holds the event
    int tick = 0;  // sum of all delta times up to and including this event's
    // 0x80..0xEF channel message (a note-on with velocity 0 is stored as 0x8n),
    // 0xF0 or 0xF7 system exclusive, 0xFF meta event.
    quint8 status = 0;
    quint8 data1 = 0; // first data byte; the meta type of a meta event
    quint8 data2 = 0; // second data byte of a two-byte channel message
    int dataLength = 0;
    std::vector<quint8> data; // payload of a meta or system-exclusive event
};

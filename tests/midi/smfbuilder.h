#pragma once

// Standard MIDI Files spelled in a test: tracks of events with their delta times, joined
// into a file with its header.
//     smf::Track t; t.ev(0, {0x90, 60, 80}).meta(96, 0x05, "ja");
//     QByteArray file = smf::file(1, 96, {t.chunk()});

#include <QByteArray>

#include <initializer_list>
#include <vector>

namespace smf {

inline QByteArray be16(int v)
{
    QByteArray b;
    b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
    return b;
}

inline QByteArray be32(quint32 v)
{
    QByteArray b;
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((v >> s) & 0xFF));
    return b;
}

inline QByteArray varLen(quint32 v)
{
    QByteArray b(1, char(v & 0x7F));
    while (v >>= 7)
        b.prepend(char(0x80 | (v & 0x7F)));
    return b;
}

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int x : list)
        b.append(char(x));
    return b;
}

class Track
{
public:
    // One event: the delta time, then the bytes as given (running status: leave out the
    // status byte).
    Track& ev(quint32 delta, std::initializer_list<int> list)
    {
        body += varLen(delta) + bytes(list);
        return *this;
    }
    Track& meta(quint32 delta, int type, const QByteArray& payload)
    {
        body += varLen(delta) + bytes({0xFF, type}) + varLen(quint32(payload.size())) + payload;
        return *this;
    }
    Track& raw(const QByteArray& b)
    {
        body += b;
        return *this;
    }
    // The chunk: "MTrk", the length and the body, with an end-of-track event appended
    // unless withEnd is false.
    QByteArray chunk(bool withEnd = true) const
    {
        const QByteArray b = withEnd ? body + bytes({0x00, 0xFF, 0x2F, 0x00}) : body;
        return QByteArray("MTrk") + be32(quint32(b.size())) + b;
    }

    QByteArray body;
};

inline QByteArray header(int format, int trackCount, int ticksPerQuarter)
{
    return QByteArray("MThd") + be32(6) + be16(format) + be16(trackCount) + be16(ticksPerQuarter);
}

inline QByteArray file(int format, int ticksPerQuarter, const std::vector<QByteArray>& chunks)
{
    QByteArray f = header(format, int(chunks.size()), ticksPerQuarter);
    for (const QByteArray& c : chunks)
        f += c;
    return f;
}

} // namespace smf

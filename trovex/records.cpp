#include "trovex/records.h"

#include <sys/mman.h>

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace trovex {

namespace {

constexpr size_t kStaffSize = 32;
constexpr size_t kItemSize = 40;
constexpr size_t kSegmentSize = 32;
constexpr size_t kEventSize = 8;
constexpr size_t kEntryHeader = 8;
constexpr int kNoTransposition = -65;
constexpr int kNoTrack = 255;

// The tonic's step within the octave (7 for seven flats).
int tonicStep(int fifths)
{
    if (fifths == -7)
        return 7;
    return ((4 * fifths) % 7 + 7) % 7;
}

void put8(unsigned char* r, size_t offset, int v)
{
    r[offset] = static_cast<unsigned char>(v);
}

void put16(unsigned char* r, size_t offset, int v)
{
    qToLittleEndian<quint16>(quint16(v), r + offset);
}

void put32(unsigned char* r, size_t offset, std::int64_t v)
{
    qToLittleEndian<quint32>(quint32(v), r + offset);
}

size_t entrySize(const StaffMeasure& sm)
{
    size_t events = 1; // the end of the stream
    for (const NotationEvent& ev : sm.events)
        events += 1 + (ev.kind == NotationEvent::chord ? ev.notes.size() : 0);
    return kEntryHeader + kEventSize * events;
}

// Writes the event stream of one staff entry from offset 8. Each duration is the distance
// of the rounded positions of its ends, counted from the item's exact start, so the
// durations of a stream add up to the rounded positions.
void writeEvents(unsigned char* entry, const StaffMeasure& sm, const Frac& itemStart)
{
    Frac pos = itemStart;
    auto units = [&pos](const Frac& duration) {
        const Frac end = pos + duration;
        const std::int64_t d = toUnits(end) - toUnits(pos);
        pos = end;
        return d;
    };
    unsigned char* ev = entry + kEntryHeader;
    int alters[7];
    keyAlters(0, alters);
    int tonic = 0;
    for (const NotationEvent& e : sm.events) {
        std::memset(ev, 0, kEventSize);
        switch (e.kind) {
        case NotationEvent::keyClef:
            put8(ev, 0, 0x90);
            put8(ev, 1, e.hasKey ? e.fifths + 7 : 0xFF);
            put8(ev, 3, (e.clefCode & 0x3F) | ((1 - std::clamp(e.clefOctave, -2, 1)) << 6));
            if (e.hasKey) {
                keyAlters(e.fifths, alters);
                tonic = tonicStep(e.fifths);
            }
            ev += kEventSize;
            break;
        case NotationEvent::chord:
            put8(ev, 0, 0x10);
            put16(ev, 6, int(std::clamp<std::int64_t>(units(e.duration), 0, 0xFFFF)));
            ev += kEventSize;
            for (const NotationEvent::Note& n : e.notes) {
                std::memset(ev, 0, kEventSize);
                const int inOctave = ((n.step - 60) % 7 + 7) % 7;
                put8(ev, 0, 0x20 + std::clamp(2 + n.alter - alters[inOctave], 0, 4));
                put8(ev, 3, std::clamp(n.step - 60 - tonic, -128, 127));
                put16(ev, 4, (n.tieStart ? 0x4000 : 0) | (n.tieStop ? 0x8000 : 0));
                ev += kEventSize;
            }
            break;
        case NotationEvent::rest:
            put8(ev, 0, 0x80);
            put32(ev, 4, units(e.duration));
            ev += kEventSize;
            break;
        }
    }
    std::memset(ev, 0, kEventSize);
    put8(ev, 0, 0xFF);
}

} // namespace

std::vector<int> playOrder(const Score& score, bool unrollRepeats, bool followJumps)
{
    const int n = int(score.measures.size());
    std::vector<int> order;
    // No score plays longer than this; a loop of broken repeat marks stops there.
    const size_t limit = size_t(n) * 32 + 16;
    int i = 0;
    int start = 0; // where the current repeat section begins
    int pass = 1;
    bool jumped = false;
    while (i < n && order.size() < limit) {
        const Measure& m = score.measures[size_t(i)];
        if (unrollRepeats && !jumped) {
            const bool afterEnding = i > 0 && m.endingNumbers.empty()
                                     && !score.measures[size_t(i - 1)].endingNumbers.empty();
            if ((m.repeatForward || afterEnding) && i != start) {
                start = i;
                pass = 1;
            }
            if (!m.endingNumbers.empty()
                && std::find(m.endingNumbers.begin(), m.endingNumbers.end(), pass)
                       == m.endingNumbers.end()) {
                ++i;
                continue;
            }
        } else if (unrollRepeats && jumped && !m.endingNumbers.empty()
                   && std::find(m.endingNumbers.begin(), m.endingNumbers.end(), 1)
                          != m.endingNumbers.end()) {
            ++i;
            continue;
        }
        order.push_back(i);
        if (unrollRepeats && !jumped && m.repeatTimes > 0) {
            if (pass < m.repeatTimes) {
                ++pass;
                i = start;
                continue;
            }
            start = i + 1;
            pass = 1;
        }
        if (followJumps && jumped) {
            if (m.fine)
                break;
            if (m.toCoda) {
                int coda = i + 1;
                while (coda < n && !score.measures[size_t(coda)].coda)
                    ++coda;
                if (coda < n) {
                    i = coda;
                    continue;
                }
            }
        }
        if (followJumps && !jumped && (m.daCapo || m.dalSegno)) {
            jumped = true;
            int target = 0;
            if (m.dalSegno)
                for (int k = i; k >= 0; --k)
                    if (score.measures[size_t(k)].segno) {
                        target = k;
                        break;
                    }
            i = target;
            continue;
        }
        ++i;
    }
    return order;
}

bool CRecordBlock::build(const Score& score, const std::vector<int>& order)
{
    release();
    const size_t staffCount = score.staves.size();
    size_t size =
        kStaffSize * staffCount + kItemSize * score.measures.size() + kSegmentSize * order.size();
    for (const Measure& m : score.measures)
        for (const StaffMeasure& sm : m.staves)
            if (sm.present)
                size += entrySize(sm);
    size = std::max<size_t>(size, 8);
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_32BIT
    flags |= MAP_32BIT;
#endif
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (p == MAP_FAILED)
        return false;
    m_base = static_cast<unsigned char*>(p);
    m_size = size;
    if (reinterpret_cast<quintptr>(m_base) + size > 0xFFFFFFFFull) {
        release();
        return false;
    }
    std::memset(m_base, 0, size);
    auto address = [](const unsigned char* r) {
        return std::uint32_t(reinterpret_cast<quintptr>(r));
    };

    size_t offset = 0;
    std::vector<unsigned char*> staves;
    for (size_t s = 0; s < staffCount; ++s) {
        const Staff& staff = score.staves[s];
        unsigned char* r = m_base + offset;
        offset += kStaffSize;
        put8(r, 5, std::min(staff.part + 1, 255));
        put8(r, 6, std::min(staff.staffNo, 255));
        put8(r, 7, staff.percussion ? 0x80 : 0);
        put8(r, 23, staff.transposing ? staff.transposition : kNoTransposition);
        put8(r, 30, s + 1 < size_t(kNoTrack) ? int(s + 1) : kNoTrack);
        if (!staves.empty())
            put32(staves.back(), 0, address(r));
        staves.push_back(r);
    }

    // Positions in the order of the measures; the reader keeps their sum within the limit.
    std::vector<unsigned char*> items;
    std::vector<std::int64_t> itemStarts;
    Frac start;
    for (size_t i = 0; i < score.measures.size(); ++i) {
        const Measure& m = score.measures[i];
        unsigned char* item = m_base + offset;
        offset += kItemSize;
        put32(item, 16, toUnits(start));
        if (i == 0)
            put16(item, 36, int(std::clamp<std::int64_t>(toUnits(score.leadIn), 0, 0xFFFF)));
        unsigned char* lastEntry = nullptr;
        for (size_t s = 0; s < m.staves.size() && s < staffCount; ++s) {
            const StaffMeasure& sm = m.staves[s];
            if (!sm.present)
                continue;
            unsigned char* entry = m_base + offset;
            offset += entrySize(sm);
            put8(entry, 0, std::min(score.staves[s].part + 1, 255));
            put8(entry, 1, std::min(score.staves[s].staffNo, 255));
            writeEvents(entry, sm, start);
            if (lastEntry)
                put32(lastEntry, 4, address(entry));
            else
                put32(item, 12, address(entry));
            lastEntry = entry;
        }
        if (!items.empty())
            put32(items.back(), 8, address(item));
        items.push_back(item);
        itemStarts.push_back(toUnits(start));
        start += m.length;
    }
    itemStarts.push_back(toUnits(start));

    unsigned char* lastSegment = nullptr;
    for (int i : order) {
        unsigned char* seg = m_base + offset;
        offset += kSegmentSize;
        put32(seg, 12, address(items[size_t(i)]));
        put32(seg, 20, itemStarts[size_t(i)]);
        put32(seg, 24, itemStarts[size_t(i) + 1]);
        if (lastSegment)
            put32(lastSegment, 8, address(seg));
        else
            m_firstSegment = address(seg);
        lastSegment = seg;
    }
    m_firstStaff = staves.empty() ? 0 : address(staves.front());
    m_firstItem = items.empty() ? 0 : address(items.front());
    return true;
}

void CRecordBlock::release()
{
    if (m_base)
        munmap(m_base, m_size);
    m_base = nullptr;
    m_size = 0;
    m_firstStaff = m_firstItem = m_firstSegment = 0;
}

} // namespace trovex

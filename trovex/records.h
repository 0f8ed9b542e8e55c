#pragma once

#include "trovex/score.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trovex {

// The order in which the measures sound: in score order, or with repeats and their endings
// unrolled, and with the jumps (da capo, dal segno, fine, to coda) followed. After a jump,
// repeats are not taken again and first endings are passed over.
std::vector<int> playOrder(const Score& score, bool unrollRepeats, bool followJumps = false);

// The library's records of a loaded score (staves, items with their per-staff event
// streams, play segments) in one block of memory below 4 GB, so that every record pointer
// fits the records' 4-byte slots.
class CRecordBlock
{
public:
    CRecordBlock() = default;
    ~CRecordBlock() { release(); }
    CRecordBlock(const CRecordBlock&) = delete;
    CRecordBlock& operator=(const CRecordBlock&) = delete;

    // Writes the records; false when no memory below 4 GB is to be had.
    bool build(const Score& score, const std::vector<int>& order);
    void release();

    std::uint32_t firstStaff() const { return m_firstStaff; }
    std::uint32_t firstItem() const { return m_firstItem; }
    std::uint32_t firstPlaySegment() const { return m_firstSegment; }

private:
    unsigned char* m_base = nullptr;
    size_t m_size = 0;
    std::uint32_t m_firstStaff = 0;
    std::uint32_t m_firstItem = 0;
    std::uint32_t m_firstSegment = 0;
};

} // namespace trovex

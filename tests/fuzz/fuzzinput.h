#pragma once

// What the loaders of a fuzz target read: the input after its leading flag byte, on a
// buffer of known size or on a sequential device that does not tell its size.

#include "tests/support/CSequentialReader.h"

#include <QBuffer>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class CFuzzInput
{
public:
    CFuzzInput(const uint8_t* data, size_t size, bool sequential)
        : m_bytes(reinterpret_cast<const char*>(data), int(size)), m_sequential(m_bytes)
    {
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_stream.setDevice(sequential ? static_cast<QIODevice*>(&m_sequential) : &m_buffer);
    }

    QDataStream& stream() { return m_stream; }

private:
    QByteArray m_bytes;
    CSequentialReader m_sequential;
    QBuffer m_buffer;
    QDataStream m_stream;
};

// Inputs beyond this size are passed over: they only slow the run down.
constexpr size_t g_fuzzMaxInput = size_t(1) << 20;

// A broken invariant ends the run so the fuzzer keeps the input.
inline void fuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// The seeds are valid streams: with QUORILO_FUZZ_EXPECT_OK set, anything but a clean
// load aborts, which checks them.
inline bool fuzzExpectsCleanLoad()
{
    return std::getenv("QUORILO_FUZZ_EXPECT_OK") != nullptr;
}

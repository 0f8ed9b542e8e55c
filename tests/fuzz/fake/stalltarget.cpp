// A stand-in fuzz target for the test of the timed runs' driver. An input that is exactly
// "hang" never ends; "stall" never ends the first time it runs (a file at the path in
// QUORILO_FAKE_STALL_MARKER records that), as when the machine stalls; "crash" aborts;
// anything else returns at once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// FNV-1a. The words are compared by their hashes: a plain comparison would hand them to the
// fuzzer (it learns the operands of memcmp and of compares), which would then make "crash" or
// "hang" out of the inputs it mutates while the run of a "stall" goes on.
uint64_t hash(const uint8_t* data, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

bool is(const uint8_t* data, size_t size, const char* word)
{
    return hash(data, size) == hash(reinterpret_cast<const uint8_t*>(word), std::strlen(word));
}

[[noreturn]] void hang()
{
    for (;;)
        pause(); // the fuzzer's timer ends the process
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (is(data, size, "hang"))
        hang();
    if (is(data, size, "crash"))
        std::abort();
    if (is(data, size, "stall")) {
        const char* marker = std::getenv("QUORILO_FAKE_STALL_MARKER");
        if (marker && access(marker, F_OK) != 0) {
            if (FILE* f = std::fopen(marker, "w"))
                std::fclose(f);
            hang();
        }
    }
    return 0;
}

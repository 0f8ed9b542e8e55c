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

bool is(const uint8_t* data, size_t size, const char* word)
{
    return size == std::strlen(word) && std::memcmp(data, word, size) == 0;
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

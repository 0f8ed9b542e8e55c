// A double of the conversion library for the binding's tests: it logs every call, answers
// with codes and record lists that the test sets, and (built as the partial variant) lacks
// the entry points that hand out the record lists.

#include <cstdint>
#include <cstdio>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string s_log;
std::uint32_t s_staff = 0, s_item = 0, s_segment = 0;
int s_loadCode = 0, s_writeCode = 0, s_midiIniCode = 0;

void logText(const std::string& text)
{
    if (!s_log.empty())
        s_log += ' ';
    s_log += text;
}

void log(const char* format, long a = 0, long b = 0, long c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    logText(buf);
}

std::string fileName(const char16_t* path)
{
    std::string p;
    for (; path && *path; ++path)
        p += *path < 0x80 ? char(*path) : '?';
    return p.substr(p.find_last_of('/') + 1);
}

} // namespace

FAKE_EXPORT const char* FakeLog()
{
    return s_log.c_str();
}

FAKE_EXPORT void FakeClearLog()
{
    s_log.clear();
}

FAKE_EXPORT void FakeSetLists(std::uint32_t staff, std::uint32_t item, std::uint32_t segment)
{
    s_staff = staff;
    s_item = item;
    s_segment = segment;
}

FAKE_EXPORT void FakeSetCodes(int load, int write, int midiIni)
{
    s_loadCode = load;
    s_writeCode = write;
    s_midiIniCode = midiIni;
}

FAKE_EXPORT int C32(int a)
{
    log("C32(%ld)", a);
    return 0;
}

FAKE_EXPORT int C36(int a, int b, int c)
{
    log("C36(%ld,%ld,%ld)", a, b, c);
    return 0;
}

FAKE_EXPORT int C92(int mask, int value)
{
    log("C92(0x%lx,0x%lx)", mask, value);
    return 0;
}

FAKE_EXPORT int C105()
{
    log("C105()");
    return 0;
}

FAKE_EXPORT int C106()
{
    log("C106()");
    return 0;
}

FAKE_EXPORT int C112(int a)
{
    log("C112(%ld)", a);
    return 0;
}

FAKE_EXPORT int C135(int a, int b)
{
    log("C135(%ld,%ld)", a, b);
    return 0;
}

FAKE_EXPORT int C168(int kind, const char16_t* path, int c)
{
    logText("C168(" + std::to_string(kind) + "," + fileName(path) + "," + std::to_string(c) + ")");
    return kind == 7 ? s_midiIniCode : 0;
}

FAKE_EXPORT int C176(const char16_t* path, int a, int b, int flags, int c, int d)
{
    char rest[96];
    std::snprintf(rest, sizeof rest, ",%d,%d,0x%x,%d,%d)", a, b, unsigned(flags), c, d);
    logText("C176(" + fileName(path) + rest);
    return s_loadCode;
}

FAKE_EXPORT int C179(const char16_t*)
{
    log("C179()");
    return s_writeCode;
}

#ifndef TROVEX_FAKE_PARTIAL
FAKE_EXPORT std::uint32_t C146(int)
{
    return s_item;
}

FAKE_EXPORT std::uint32_t C182(int)
{
    return s_segment;
}

FAKE_EXPORT std::uint32_t C183(int, int)
{
    return s_staff;
}
#endif

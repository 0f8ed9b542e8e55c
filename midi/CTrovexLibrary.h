#pragma once

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

// The notation conversion library, loaded at run time. Its entry points are found by the
// names "C00" .. "C186". An entry point that the library does not export answers -1 and
// is never called; record pointers travel in 4-byte slots (TrovexAddress).
using TrovexAddress = std::uint32_t;

// The types of the entry points the program calls (paths are UTF-16, zero-terminated).
using TrovexFunc0 = int (*)();
using TrovexFunc1 = int (*)(int);
using TrovexFunc2 = int (*)(int, int);
using TrovexFunc3 = int (*)(int, int, int);
using TrovexFuncIni = int (*)(int, const char16_t*, int);
using TrovexFuncLoad = int (*)(const char16_t*, int, int, int, int, int);
using TrovexFuncWrite = int (*)(const char16_t*);
using TrovexFuncList1 = TrovexAddress (*)(int);
using TrovexFuncList2 = TrovexAddress (*)(int, int);

class CTrovexLibrary
{
public:
    static constexpr int kEntryCount = 187;
    static constexpr int kMissing = -1;

    CTrovexLibrary() { m_entries.fill(nullptr); }
    ~CTrovexLibrary() { unload(); }
    CTrovexLibrary(const CTrovexLibrary&) = delete;
    CTrovexLibrary& operator=(const CTrovexLibrary&) = delete;

    // Loads the library file (a path in native separators), resolves every entry point
    // and starts the library with C112(arg) and C105(). 0 on success, -1 when the file
    // cannot be loaded (every entry point then answers -1).
    int load(const QString& path, int arg);
    // C106() and release, when loaded.
    void unload();
    bool isLoaded() const { return m_library.isLoaded(); }
    // The name of entry point k: "C" + k with at least two digits.
    static QString entryName(int k);
    bool hasEntry(int k) const;

    // Calls entry point k with the exact argument types of its kind; -1 (as int or as
    // address) when the library lacks it.
    template<typename Func, typename... Args>
    auto call(int k, Args... args) const -> decltype(std::declval<Func>()(args...))
    {
        using Result = decltype(std::declval<Func>()(args...));
        if (!hasEntry(k))
            return Result(kMissing);
        return reinterpret_cast<Func>(m_entries[size_t(k)])(args...);
    }

private:
    QLibrary m_library;
    std::array<QFunctionPointer, kEntryCount> m_entries;
};

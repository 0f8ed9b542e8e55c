#include "midi/CTrovexLibrary.h"

int CTrovexLibrary::load(const QString& path, int arg)
{
    unload();
    m_entries.fill(nullptr);
    m_library.setFileName(path);
    if (!m_library.load())
        return kMissing;
    for (int k = 0; k < kEntryCount; ++k)
        m_entries[size_t(k)] = m_library.resolve(entryName(k).toLatin1().constData());
    call<TrovexFunc1>(112, arg);
    call<TrovexFunc0>(105);
    return 0;
}

void CTrovexLibrary::unload()
{
    if (!m_library.isLoaded())
        return;
    call<TrovexFunc0>(106);
    m_library.unload();
    m_entries.fill(nullptr);
}

QString CTrovexLibrary::entryName(int k)
{
    return QString::asprintf("C%02i", k);
}

bool CTrovexLibrary::hasEntry(int k) const
{
    return k >= 0 && k < kEntryCount && m_entries[size_t(k)] != nullptr;
}

#pragma once

// Saves that fail as on a full disk, without a disk of that size: a file-size limit of the
// process (writes past it stop part-way, as when the disk fills during a save) and the
// save files' device seam turned to "/dev/full" (every write fails with "no space left").

#include "foundation/CSaveFile.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace fulldisk {

// While it lives, no file of the process grows beyond bytes: a write past it fails the way
// a full disk does.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(qint64 bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_kept) != 0)
            return;
        rlimit small = m_kept;
        small.rlim_cur = rlim_t(bytes);
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~CFileSizeLimit()
    {
        if (m_ok)
            setrlimit(RLIMIT_FSIZE, &m_kept);
        std::signal(SIGXFSZ, m_handler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    bool isOk() const { return m_ok; }

private:
    rlimit m_kept{};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

// While it lives, every save of the program (CSaveFile) writes to "/dev/full", and the
// files to be saved stay as they are.
class CFullDiskSaves
{
public:
    CFullDiskSaves()
    {
        CSaveFile::setDeviceFactory(
            [](const QString&) { return std::make_unique<QFile>(QStringLiteral("/dev/full")); });
    }
    ~CFullDiskSaves() { CSaveFile::setDeviceFactory({}); }
    CFullDiskSaves(const CFullDiskSaves&) = delete;
    CFullDiskSaves& operator=(const CFullDiskSaves&) = delete;
};

} // namespace fulldisk

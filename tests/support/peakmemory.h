#pragma once

// How far the resident memory of this process rose at its peak while a CPeakMemory lived.
// The sanitizers reserve far more address space than they use, so a limit on the address
// space (RLIMIT_AS) cannot tell a large allocation apart; the resident peak can. Linux
// resets the peak on request (/proc/self/clear_refs), so earlier work does not hide it.

#include <QByteArray>
#include <QFile>

class CPeakMemory
{
public:
    CPeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        m_ok = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
        m_start = status("VmRSS:");
        m_ok = m_ok && m_start > 0;
    }

    // False when the peak could not be reset: the growth says nothing then.
    bool isOk() const { return m_ok; }
    // Bytes the resident peak lies above the resident memory at construction.
    qint64 getGrowth() const { return status("VmHWM:") - m_start; }

private:
    // A "kB" line of /proc/self/status in bytes; -1 when missing.
    static qint64 status(const char* key)
    {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong()
                       * 1024;
        }
        return -1;
    }

    qint64 m_start = -1;
    bool m_ok = false;
};

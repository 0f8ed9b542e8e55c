#pragma once

// Courses for the course tests: a small description written into a temporary folder, whole
// files written and read, and worked exercise states.

#include "course/CCourse.h"

#include "foundation/CBackgrWorkProt.h"
#include "support/fulldisk.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace coursefixture {

using fulldisk::CFileSizeLimit;

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two chapters of two exercises each.
inline QByteArray smallCourse()
{
    return R"(<course>
    <chapter desc="Schritte" info="1">
        <exercise name="Violinschlüssel, C-Dur" file="ex_01_01.mid"/>
        <exercise name="Violinschlüssel, G-Dur" file="ex_01_02.mid"/>
    </chapter>
    <chapter desc="Sprünge" info="2">
        <exercise name="Bassschlüssel, F-Dur" file="ex_02_01.mid"/>
        <exercise name="Bassschlüssel, a-Moll" file="ex_02_02.mid"/>
    </chapter>
</course>)";
}

// A course on its own (no list) read from a description written into dir; its users
// live in dir + "/users".
inline std::unique_ptr<CCourse> courseFrom(const QTemporaryDir& dir,
                                           const QByteArray& xml = smallCourse())
{
    const QString path = writeFile(dir.filePath(QStringLiteral("course.xml")), xml);
    return std::make_unique<CCourse>(nullptr, path, CCourseSett(), QStringLiteral(":/courses/t"),
                                     dir.filePath(QStringLiteral("users")), 0x23057802, 1);
}

inline CCourseExState workedState(double meanError, int day)
{
    CCourseExState s;
    s.worked = true;
    s.date = QDateTime(QDate(2024, 1, day), QTime(3, 4, 5, 6), Qt::UTC);
    s.rating.completeness = 0.75;
    s.rating.meanError = meanError;
    s.rating.totalError = 0.75 * meanError + 0.25;
    return s;
}

inline QStringList idsOf(const CCourseProgress& p)
{
    return QStringList(p.exIds.begin(), p.exIds.end());
}

// A file that cannot be deleted while the object lives: for a user without privileges its
// folder loses the write permission, for root the file gets the immutable flag.
class CUndeletable
{
public:
    explicit CUndeletable(const QString& file) : m_file(file)
    {
        if (geteuid() != 0) {
            m_folder = QFileInfo(file).absolutePath();
            m_ok = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            m_ok = setImmutable(true);
        }
    }
    ~CUndeletable()
    {
        if (!m_ok)
            return;
        if (m_folder.isEmpty())
            setImmutable(false);
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    CUndeletable(const CUndeletable&) = delete;
    CUndeletable& operator=(const CUndeletable&) = delete;

    bool isOk() const { return m_ok; }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_file;
    QString m_folder;
    bool m_ok = false;
};

// Records the fractions it is given; cancels at the call numbered cancelAt (1-based; 0:
// never).
class CProgressRecorder : public CBackgrWorkProt
{
public:
    explicit CProgressRecorder(int cancelAt = 0) : m_cancelAt(cancelAt) {}
    bool setTotalProgress(double total) override
    {
        fractions.push_back(total);
        return int(fractions.size()) != m_cancelAt;
    }
    std::vector<double> fractions;

private:
    int m_cancelAt;
};

} // namespace coursefixture

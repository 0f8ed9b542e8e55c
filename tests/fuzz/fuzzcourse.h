#pragma once

// The built-in course of the course fuzz targets, with its users in a temporary folder a
// few levels deep (so that a name climbing out of a user's folder still lands below the
// folder and is seen). The folder is emptied before every input.

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "tests/fuzz/fuzzinput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class CFuzzCourse
{
public:
    CFuzzCourse()
        : m_list(m_root.filePath(QStringLiteral("a/b/c")), QStringLiteral("en"), 0x23057802, 1)
    {
        fuzzCheck(m_root.isValid());
        m_course = m_list.getCourse(g_courseId);
        fuzzCheck(m_course != nullptr);
    }

    // The course with no user and no files, as a program started afresh sees it.
    CCourse& reset()
    {
        QDir users(usersPath());
        fuzzCheck(users.removeRecursively() && QDir().mkpath(users.path()));
        for (const QString& name : QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_root.filePath(name));
        m_course->setUser(QString());
        return *m_course;
    }

    QString rootPath(const QString& name) const { return m_root.filePath(name); }
    QString usersPath() const { return m_root.filePath(QStringLiteral("a/b/c/") + g_courseId); }
    QString userPath(const QString& user) const { return usersPath() + QLatin1Char('/') + user; }

    // Every path below the root except the users' folder and its parents.
    QStringList listAll() const
    {
        QStringList paths;
        QDirIterator it(m_root.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path != usersPath() && !usersPath().startsWith(path + QLatin1Char('/')))
                paths << path;
        }
        return paths;
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeAll(const QString& path, const uint8_t* data, size_t size)
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly)
                  && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

private:
    QTemporaryDir m_root;
    CCourseList m_list;
    CCourse* m_course = nullptr;
};

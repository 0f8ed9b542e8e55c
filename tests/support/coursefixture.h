#pragma once

// Courses for the course tests: a small description written into a temporary folder, whole
// files written and read, and worked exercise states.

#include "course/CCourse.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace coursefixture {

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

} // namespace coursefixture

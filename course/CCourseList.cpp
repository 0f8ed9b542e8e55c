#include "course/CCourseList.h"

#include "course/CCourse.h"
#include "foundation/appconsts.h"

#include <QDir>

#include <algorithm>

// The rules of the built-in course: every one is set.
static CCourseSett builtInCourseSett()
{
    CCourseSett s;
    s.timeZoom = 120.0;
    s.pitchZoom = 10.0;
    s.lockTolerance = true;
    s.displayProfile = 9; // the built-in display profile of the course
    s.lockDisplayProfile = s.lockBackgrClav = s.lockDiscrPitch = s.lockScore = true;
    s.blinkDiscrPitchOnPass = s.realtimeOffAtStart = s.lockRealtime = s.realtimeOnPass = true;
    s.showScoreSign = 1;
    s.showClav = 0;
    s.noMagnifier = s.noOvertone = s.noRestoreView = s.firstToneOnly = true;
    s.noModeFree = s.rateUnsungTones = s.noSelectAll = s.noAreaMarking = true;
    return s;
}

CCourseList::CCourseList(const QString& baseDir, const QString& language, int bundleMagic,
                         int bundleVersion)
{
    // The course resources live in this (static) library; register them.
    Q_INIT_RESOURCE(courses);

    QDir().mkpath(baseDir); // a failure shows when the users' files are written
    const QString& id = g_courseId;
    const QString resourceDir = QStringLiteral(":/courses/") + id;
    const QString xmlPath =
        resourceDir + QLatin1Char('/') + id + QLatin1Char('_') + language + QStringLiteral(".xml");
    m_courseIds.push_back(id);
    m_courses.push_back(std::make_unique<CCourse>(this, xmlPath, builtInCourseSett(), resourceDir,
                                                  baseDir + QLatin1Char('/') + id, bundleMagic,
                                                  bundleVersion));
}

CCourseList::~CCourseList() = default;

CCourse* CCourseList::getCourse(const QString& id) const
{
    const auto it = std::find(m_courseIds.begin(), m_courseIds.end(), id);
    return it == m_courseIds.end() ? nullptr : m_courses[size_t(it - m_courseIds.begin())].get();
}

QString CCourseList::getCourseId(const CCourse* course) const
{
    for (size_t i = 0; i < m_courses.size(); ++i)
        if (m_courses[i].get() == course)
            return m_courseIds[i];
    return QString();
}

CCourse* CCourseList::getCurrCourse() const
{
    return isExerciseOpen() ? getCourse(m_currEx.courseId) : nullptr;
}

CCourseSett CCourseList::getCurrCourseSett() const
{
    const CCourse* course = getCurrCourse();
    return course ? course->getSett() : CCourseSett();
}

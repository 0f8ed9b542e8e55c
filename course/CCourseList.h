#pragma once

#include "course/CCourseExRef.h"
#include "course/CCourseSett.h"

#include <QString>

#include <memory>
#include <vector>

class CCourse;

// The courses of the program (the one built-in course) and the course exercise that is
// open in the main window. Owned by the kernel; everything runs in the GUI thread.
class CCourseList
{
public:
    // Builds the built-in course from its description for the user-interface language
    // (":/courses/courseZelta/courseZelta_<language>.xml"; a missing one is fatal). Its
    // users live in baseDir + "/courseZelta"; baseDir is created when missing. The last
    // two arguments are the magic and version of the courses' export bundles.
    CCourseList(const QString& baseDir, const QString& language, int bundleMagic,
                int bundleVersion);
    ~CCourseList();

    CCourseList(const CCourseList&) = delete;
    CCourseList& operator=(const CCourseList&) = delete;

    // The course of that id (case-sensitive); null when there is none.
    CCourse* getCourse(const QString& id) const;
    // The id of that course object; empty when it is not one of the list's.
    QString getCourseId(const CCourse* course) const;

    void setCurrExercise(const CCourseExRef& ref) { m_currEx = ref; }
    void clearCurrExercise() { m_currEx = CCourseExRef(); }
    bool isExerciseOpen() const { return !m_currEx.courseId.isEmpty(); }
    CCourseExRef getCurrExercise() const { return m_currEx; }
    // The course of the open exercise; null when none is open.
    CCourse* getCurrCourse() const;
    // The rules of the open exercise's course; the default record (imposing nothing)
    // when none is open.
    CCourseSett getCurrCourseSett() const;

private:
    std::vector<QString> m_courseIds;
    std::vector<std::unique_ptr<CCourse>> m_courses; // in the order of m_courseIds
    CCourseExRef m_currEx;
};

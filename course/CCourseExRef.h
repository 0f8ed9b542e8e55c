#pragma once

#include <QString>

// The identity of one course exercise as the main window holds it. An empty courseId
// means "no exercise".
struct CCourseExRef
{
    QString courseId;
    QString user;
    QString exId;

    bool operator==(const CCourseExRef& o) const
    {
        return courseId == o.courseId && user == o.user && exId == o.exId;
    }
    bool operator!=(const CCourseExRef& o) const { return !(*this == o); }
};

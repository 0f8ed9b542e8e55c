#pragma once

#include "course/CCourseExState.h"
#include "course/CCourseSett.h"

#include <QString>

#include <vector>

class CCourseList;

// One chapter of a course, as its description gives it.
struct CCourseChapter
{
    QString desc; // shown in the course table
    QString info; // shown beside it (the chapter's number in the built-in course)
};

// One exercise of a course. The default is what a failed lookup returns.
struct CCourseExercise
{
    QString name = QStringLiteral("Übung");
    // The complete base name of file (everything before its last dot): names the
    // exercise in every user's progress and names its project file.
    QString id = QStringLiteral("Uebung");
    QString file = QStringLiteral("Uebung.vnlx"); // score file inside the course's resources
    int chapter = 0;                              // 0-based index of its chapter
};

// One course: its description, read once from an XML file, the rules it imposes on
// practising, and the progress of its users. A user is a folder in the course's user
// folder; it holds "content.inf" (the user's progress) and one project file per worked
// exercise (exercise id + ".prj").
//
// The description: the document element (its name is not checked) holds "chapter"
// elements with the attributes "desc" and "info"; each holds "exercise" elements with
// "name" (not empty) and "file" (its complete base name not empty). Other elements,
// attributes and text are ignored. A description that cannot be read or breaks these
// rules is a programming error, since it is part of the program's resources: the
// constructor ends in fatalError.
//
// The progress of the current user is cached; every operation that takes a user name
// makes that user current first, and switching to another user reloads the cache from
// disk. Every change is written at once.
class CCourse
{
public:
    // owner: the list that holds the course (not owned; may be null for a course on its
    // own). The last two arguments are the magic and version of the course's export
    // bundle.
    CCourse(CCourseList* owner, const QString& xmlPath, const CCourseSett& sett,
            const QString& resourceDir, const QString& userDir, int bundleMagic, int bundleVersion);

    CCourse(const CCourse&) = delete;
    CCourse& operator=(const CCourse&) = delete;

    CCourseList* getOwner() const { return m_owner; }
    std::vector<CCourseChapter> getChapters() const { return m_chapters; }
    std::vector<CCourseExercise> getExercises() const { return m_exercises; }
    // The index range in getExercises of the chapter's exercises; the chapter index must
    // be valid (it is not checked).
    void getChapterRange(int chapter, int& first, int& last) const;
    int getChapterExCount(int chapter) const;
    // The first exercise with that id (case-sensitive); false and the default exercise
    // when there is none.
    bool getExercise(const QString& id, CCourseExercise& out) const;
    CCourseSett getSett() const { return m_sett; }
    // The resource path of the exercise's score.
    QString getExerciseFilePath(const CCourseExercise& exercise) const;
    // The path of the user's project file of the exercise.
    QString getProjectPath(const QString& user, const CCourseExercise& exercise) const;

    // --- Progress ------------------------------------------------------------------------

    // Makes the user current (empty: none); another user than the current one reloads
    // the cached progress from disk.
    void setUser(const QString& user);
    // Makes the user current and copies its progress.
    void getProgress(const QString& user, CCourseProgress& out);
    // Makes the user current and copies the exercise's state (the default state when it
    // has not been worked).
    void getExState(const QString& user, const QString& exId, CCourseExState& out);
    // Makes the user current and records the exercise's state: a worked state replaces
    // the exercise's entry in place or appends one; a state that is not worked removes
    // the entry and deletes the exercise's project file. Writes "content.inf".
    void setExState(const QString& user, const QString& exId, const CCourseExState& state);

private:
    QString getContentPath() const;
    // Reads "content.inf" of the current user into the cache. A missing, damaged or newer
    // file gives an empty progress; nothing is reported.
    void loadProgress();
    // Writes the cache to "content.inf" of the current user. A file of a newer program
    // that could not be read is left as it is; a failure to write leaves the old file.
    void saveProgress();

    CCourseList* m_owner;
    std::vector<CCourseChapter> m_chapters;
    std::vector<CCourseExercise> m_exercises;
    std::vector<int> m_chapterFirst; // per chapter the index of its first exercise
    std::vector<int> m_chapterLast;  // per chapter the index of its last exercise
    CCourseSett m_sett;
    QString m_resourceDir;
    QString m_userDir;

    QString m_currUser;
    CCourseProgress m_progress;
    // The current user's "content.inf" was written by a newer program and not read.
    bool m_progressNewer = false;
};

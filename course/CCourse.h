#pragma once

#include "course/CCourseExState.h"
#include "course/CCourseSett.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

class CBackgrWorkProt;
class CCourseList;
class CSerializer;
class QDataStream;
class QFile;

// One chapter of a course, as its description gives it.
struct CCourseChapter
{
    QString desc; // shown in the course table
    QString info; // shown beside it (the chapter's number in the built-in course)
};

// One exercise of a course. The default is what a failed lookup returns.
struct CCourseExercise
{
    QString name = QCoreApplication::translate("CCourse", "Übung");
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
// disk. Every change is written at once; a change that cannot be written is undone, so
// the cache holds what the file holds, or, for a damaged file, what could be read of it
// and of the folder until the next change writes that. The export bundle names the
// course by its id in the owning list (empty for a course on its own).
class CCourse
{
    Q_DECLARE_TR_FUNCTIONS(CCourse)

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

    // --- Users -----------------------------------------------------------------------------
    // Operations that can fail return false and leave a text (context "CCourse") in error.

    // Not empty, none of \ / : * ? " < > | and no NUL, neither "." nor "..".
    static bool isValidUserName(const QString& name);
    // The names of the folders in the user folder, sorted by character codes. With none,
    // the user "Standard" (translated) is created and returned. The current user stays.
    std::vector<QString> getUsers();
    // Creates the user's folder; the new user is not made current.
    bool addUser(const QString& name, QString& error);
    // Deletes the user's folder with everything in it; fails while an exercise of the user
    // is open, and reports a folder that could not be deleted whole. Leaves no current user.
    bool removeUser(const QString& name, QString& error);
    // Renames the user's folder; fails while an exercise of the old user is open. Leaves no
    // current user.
    bool renameUser(const QString& oldName, const QString& newName, QString& error);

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
    // the entry and deletes the exercise's project file. Writes "content.inf"; a damaged
    // one is first set aside under a name of its own in the user's folder. When the
    // write fails (also when the user's file is of a newer program or cannot be opened,
    // and so is kept as it is), the progress and the project file stay as they were on
    // disk and error holds "Kann Datei '%1' nicht speichern:\n%2".
    bool setExState(const QString& user, const QString& exId, const CCourseExState& state,
                    QString& error);

    // --- Export bundle -------------------------------------------------------------------
    // One file (".pemzoc") with every file of a user's folder, copied through in pieces
    // (the memory taken does not grow with the files), at most getMaxBundleFiles files of
    // getMaxBundleBytes in all. A
    // progress object, when given, learns the fraction done; when it cancels, the
    // operation fails with an empty error text and leaves nothing behind.

    // What the files of one bundle may hold together. A take of one minute holds about
    // 2.7 MB of samples and pitch curve, and an exercise's project file keeps every take
    // of it: a user who keeps ten long takes of each of the course's 100 exercises holds
    // under 3 GB.
    static constexpr qint64 getMaxBundleBytes() { return 4000 * qint64(1000000); }
    // How many files one bundle may hold: a user's folder holds "content.inf", one project
    // per exercise and the odd file set aside.
    static constexpr int getMaxBundleFiles() { return 10000; }

    // The summed byte size of the files an export of the user would write.
    bool getExportSize(const QString& user, qint64& size, QString& error);
    // Writes the bundle of the user to path. A target inside the user's folder is left out
    // of the bundle; a failed write leaves an existing target file as it was.
    bool exportUser(const QString& user, const QString& path, QString& error,
                    CBackgrWorkProt* progress = nullptr);
    // Checks the header of a bundle and gives the user name stored in it.
    bool readImportHeader(const QString& path, QString& user, QString& error);
    // Creates the user (not the stored one) with the bundle's files. A damaged bundle, one
    // whose file names are not plain names of one folder, or one too large, is refused
    // before the user is created; whatever fails later removes the new user again. A
    // damaged "content.inf" in the bundle is set aside and rebuilt as a save does, and
    // notice (when given) says so; otherwise notice is emptied.
    bool importUser(const QString& user, const QString& path, QString& error,
                    CBackgrWorkProt* progress = nullptr, QString* notice = nullptr);

private:
    // What became of a user's "content.inf" when it was read.
    enum ContentState {
        contentNone,       // none yet (or empty): a save writes it
        contentCached,     // the cache holds what the file holds
        contentNewer,      // written by a newer program: kept, never overwritten
        contentUnreadable, // cannot be opened: kept, never overwritten
        contentDamaged,    // damaged: set aside by the next save, which writes a new one
    };
    // One file of a bundle: its name, where its bytes start, its byte count.
    struct BundleEntry
    {
        QString name;
        qint64 offset = 0;
        int count = 0;
    };

    QString getUserPath(const QString& user) const;
    // A path as a message shows it: a long one loses its middle.
    static QString shortPath(const QString& path);
    // Reads "content.inf" of a user's folder. A damaged file gives what can still be read
    // of it, and every exercise whose project file lies in the folder but has no entry as
    // worked at the time of that file, without a rating. Missing, newer and unreadable
    // files give an empty progress.
    ContentState readContent(const QString& folder, CCourseProgress& out) const;
    // Writes "content.inf" of a user's folder through a temporary file, so a failure
    // leaves the old file whole. A file in state contentDamaged is renamed aside first (to
    // "content-damaged-N.inf"; aside, when given, learns the path); a newer or
    // unreadable one is left as it is and the write fails.
    bool writeContent(const QString& folder, const CCourseProgress& progress, ContentState state,
                      QString& error, QString* aside = nullptr) const;
    // Reads "content.inf" of the current user into the cache (see readContent).
    void loadProgress();
    // Writes the cache to "content.inf" of the current user (see writeContent).
    bool saveProgress(QString& error);
    // The user's files that an export writes (steps shared by the size and the export),
    // without skipPath; fails for an invalid or missing user, a user without files, or a
    // file too large for the bundle.
    bool listExportFiles(const QString& user, const QString& skipPath, QStringList& files,
                         qint64& size, QString& error) const;
    // Opens a bundle and reads its header up to the stored user name.
    bool openBundle(QFile& file, QDataStream& ds, CSerializer& ar, const QString& path,
                    QString& user, QString& error) const;
    // Walks the files of an opened bundle without reading their bytes: checks their
    // names, their counts and their total, and notes where their bytes lie.
    bool scanBundleFiles(CSerializer& ar, std::vector<BundleEntry>& entries, QString& error) const;
    // Copies the scanned files of the bundle into a new user's folder.
    bool copyBundleFiles(QFile& bundle, const std::vector<BundleEntry>& entries,
                         const QString& folder, QString& error, CBackgrWorkProt* progress) const;
    // Rebuilds a damaged "content.inf" that an import brought into folder.
    bool repairImportedContent(const QString& folder, QString& error, QString* notice) const;
    // True when the open exercise of the course list belongs to this course and user.
    bool isUserExerciseOpen(const QString& user) const;

    CCourseList* m_owner;
    int m_bundleMagic;
    int m_bundleVersion;
    std::vector<CCourseChapter> m_chapters;
    std::vector<CCourseExercise> m_exercises;
    std::vector<int> m_chapterFirst; // per chapter the index of its first exercise
    std::vector<int> m_chapterLast;  // per chapter the index of its last exercise
    CCourseSett m_sett;
    QString m_resourceDir;
    QString m_userDir;

    QString m_currUser;
    CCourseProgress m_progress;
    ContentState m_contentState = contentNone;
};

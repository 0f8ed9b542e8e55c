#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CBackgrWorkProt;
class CCourse;
class CStarDrawer;
class CourseZeltaCellWidget;
struct CCourseExRef;
struct CCourseProgress;
struct CRecordRating;

namespace Ui {
class CourseZeltaDlg;
}

// The modal window of the built-in sight-singing course: a table with one row per chapter
// and one cell per exercise, the course user to work as, how much of the course that user
// has worked and the average rating, and the user commands. exec() returns Accepted only
// after a click on an exercise that is not open in the main window; getResult then names
// it. A new dialog is made for every use; its destructor stores the geometry, the table's
// scroll position and the current user.
class CourseZeltaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CourseZeltaDlg(QWidget* parent);
    ~CourseZeltaDlg() override;
    CourseZeltaDlg(const CourseZeltaDlg&) = delete;
    CourseZeltaDlg& operator=(const CourseZeltaDlg&) = delete;

    // The chosen exercise; meaningful after exec() returned Accepted.
    void getResult(CCourseExRef& ref) const;
    QString getCurrUser() const { return m_currUser; }
    // The star painter that every cell shares.
    CStarDrawer* getStarDrawer() const { return m_starDrawer.get(); }
    const std::vector<CourseZeltaCellWidget*>& getCells() const { return m_cells; }

    // Brings the user combo, every cell, the completeness bar and the average up to date.
    void refresh();

    // The rating display mode of the GUI configuration (stars without a GUI controller).
    static int getGradeMode();
    // The display value of a take rating in the course: its total error when the course
    // counts unsung tones, else its mean error, as stars or a grade; -1 without a rating.
    static double getGradeValue(const CCourse& course, const CRecordRating& rating, int mode);
    // The course summary of a progress: the share of the course's exercises worked and
    // the average display value of their rated takes (-1 when none is rated). Entries
    // whose ids are no exercises of the course (from an older or another course's bundle)
    // count for neither.
    static void calcSummary(const CCourse& course, const CCourseProgress& progress, int mode,
                            double& completeness, double& average);

    // The export's announced size in megabytes with one decimal; never "0.0".
    static QString getExportSizeText(qint64 bytes);

    // What reports the progress of an export or import (the progress dialog unless
    // replaced, for tests); an empty function restores the dialog.
    using ProgressFactory = std::function<std::unique_ptr<CBackgrWorkProt>(QWidget* parent)>;
    static void setProgressFactory(ProgressFactory factory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void initScroll();
    void _on_cbUser(const QString& sEntry);
    void _on_buUserAdd();
    void _on_buUserRemove();
    void _on_buUserRename();
    void _on_buUserExport();
    void _on_buUserImport();
    void _on_exClicked(QString sExID, bool bIsOpen);
    void _on_exReset(QString sExID, bool bIsOpen);
    void _on_help();

private:
    void buildTable();
    // The settings key of one of the dialog's values (geometry, scroll position).
    QString dialogKey(const QString& key) const;
    // Closes the exercise open in the main window when it belongs to the user of this
    // course.
    void closeUserExercise(const QString& user);
    std::unique_ptr<CBackgrWorkProt> makeProgress();
    // Closes the progress dialog as soon as the work has returned.
    static void closeProgress(CBackgrWorkProt* progress);

    QString m_scrollKey;
    CCourse* m_course;
    Ui::CourseZeltaDlg* m_ui = nullptr;
    std::vector<CourseZeltaCellWidget*> m_cells;
    std::unique_ptr<CStarDrawer> m_starDrawer;
    QString m_currUser;
    std::unique_ptr<CCourseExRef> m_result;
};

#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class CCourse;
class CourseZeltaDlg;
class QAction;
struct CCourseExState;

// One exercise of the course table: shows, for the course dialog's current user, whether
// the exercise was worked, when, and how well (stars or a school grade), and whether it
// is the exercise open in the main window (an orange frame). A left press chooses the
// exercise; the context menu offers to reset it. The cell keeps nothing but the
// exercise's identity: it reads the progress anew for every update, paint, press and
// reset, so a change of user needs only updateState.
class CourseZeltaCellWidget : public QWidget
{
    Q_OBJECT

public:
    // Made without a parent; the table takes it over as a cell widget. The course and the
    // dialog must outlive the cell.
    CourseZeltaCellWidget(CCourse* course, CourseZeltaDlg* dlg, int exNumber, const QString& exName,
                          const QString& exId);
    ~CourseZeltaCellWidget() override;
    CourseZeltaCellWidget(const CourseZeltaCellWidget&) = delete;
    CourseZeltaCellWidget& operator=(const CourseZeltaCellWidget&) = delete;

    // The cell size under the interface language: 80 x 40 for "nl" (its words are
    // longer), else 70 x 40.
    static QSize getCellSize();
    static QSize getCellSize(const QString& language);
    QSize sizeHint() const override;

    // The exercise's state for the dialog's current user, its display value (stars 0 to 5
    // or grade 1.0 to 5.0 in the current rating mode; -1 without a rating) and whether it
    // is the exercise open in the main window.
    void fetchState(CCourseExState& state, double& value, bool& open) const;
    // Cursor, tool tip and the reset action's enabled state from the progress; repaints.
    void updateState();

    const QString& getExId() const { return m_exId; }
    QAction* getResetAction() const { return m_resetAction; }

signals:
    void si_exClicked(QString sExID, bool bIsOpen);
    void si_exReset(QString sExID, bool bIsOpen);

public slots:
    void on_reset();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CCourse* m_course;
    CourseZeltaDlg* m_dlg;
    int m_exNumber;
    QString m_exName;
    QString m_exId;
    QAction* m_resetAction;
};

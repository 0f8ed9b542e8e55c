#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QDoubleSpinBox;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

// The practice-range panel: the slim bar along the bottom of the practice plane that shows
// while a range is marked. It switches loop playback of the range and punch-in recording
// ("Stelle üben") with its lead-in (seconds in free practice, beats in score mode, in a
// menu under the expand button) and removes the mark.
//
// Its controls fit the width the plane gives it, whatever the font: where the row of texts is
// too wide, the check boxes show their icons only, then the remove button a close icon, and
// at last loop and punch-in go into a menu behind a chevron button; the tool tips still name
// them. The panel never asks for more width than the plane has, so that it does not widen
// the window when it comes, and it keeps the height of its tallest form.
//
// It keeps no state of its own: every control writes into the document's sound settings
// through the kernel, and the practice plane calls updateControls when the document, its
// sound settings, the range or the sound state change, which brings the stored values back
// into every control. Its children carry their member names as object names. GUI thread
// only.
class ActionAreaWidget : public QWidget
{
    Q_OBJECT

public:
    // The practice plane places it along its bottom edge.
    explicit ActionAreaWidget(QWidget* parent = nullptr);

    // Visible exactly while a range is marked, disabled while recording; the controls
    // show the document's sound settings.
    void updateControls();

    // The forms of the row, widest first.
    enum Form {
        formTexts = 0,  // every control with its text
        formCheckIcons, // the check boxes with their icons only
        formIcons,      // the remove button too, with a close icon
        formMenu,       // loop and punch-in in the chevron button's menu
        formCount
    };
    Form form() const { return m_form; }
    // The width the row takes in that form.
    int formWidth(Form form) const { return m_formSizes[size_t(form)].width(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected slots:
    void on_chkLoop(bool on);
    void on_chkPunch(bool on);
    void on_buPunchExpand();
    void on_buHide();
    void on_dsbPunchPreS(double s);
    void on_slPunchPreS(int v);
    void on_sbPunchPreBeats(int n);
    void on_slPunchPreBeats(int n);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shows the row in that form.
    void applyForm(Form form);
    // Takes the row's size in every form (after a new font or style).
    void measureForms();
    // The widest form that fits the panel's width (the last one where none does).
    void fitForm();

    QCheckBox* m_chkLoop = nullptr;
    QCheckBox* m_chkPunch = nullptr;
    QToolButton* m_buPunchExpand = nullptr;
    // The lead-in in seconds (one decimal) and in tenths of a second; in beats twice.
    QDoubleSpinBox* m_dsbPunchPreS = nullptr;
    QSlider* m_slPunchPreS = nullptr;
    QSpinBox* m_sbPunchPreBeats = nullptr;
    QSlider* m_slPunchPreBeats = nullptr;
    QPushButton* m_buHide = nullptr;
    QFrame* m_sepPunch = nullptr;
    // The chevron button of formMenu and its menu: loop, punch-in and the lead-in row's menu.
    QToolButton* m_buMore = nullptr;
    QMenu* m_menuMore = nullptr;
    QAction* m_actLoop = nullptr;
    QAction* m_actPunch = nullptr;
    // The texts of the controls that a narrow form leaves out.
    QString m_loopText;
    QString m_punchText;
    QString m_hideText;
    Form m_form = formTexts;
    std::array<QSize, formCount> m_formSizes{};
    // Each holds one row (label, spin box, slider) as the default widget of its action.
    QMenu* m_menuPunchPreS = nullptr;
    QMenu* m_menuPunchPreBeats = nullptr;
};

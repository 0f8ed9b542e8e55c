#pragma once

#include <QWidget>

class QCheckBox;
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

private:
    QCheckBox* m_chkLoop = nullptr;
    QCheckBox* m_chkPunch = nullptr;
    QToolButton* m_buPunchExpand = nullptr;
    // The lead-in in seconds (one decimal) and in tenths of a second; in beats twice.
    QDoubleSpinBox* m_dsbPunchPreS = nullptr;
    QSlider* m_slPunchPreS = nullptr;
    QSpinBox* m_sbPunchPreBeats = nullptr;
    QSlider* m_slPunchPreBeats = nullptr;
    QPushButton* m_buHide = nullptr;
    // Each holds one row (label, spin box, slider) as the default widget of its action.
    QMenu* m_menuPunchPreS = nullptr;
    QMenu* m_menuPunchPreBeats = nullptr;
};

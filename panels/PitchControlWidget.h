#pragma once

#include <QWidget>

class QComboBoxX;
class QSlider;
class QSpinBox;

// The control strip of the pitch meter: the rating tolerance of the current practice mode
// in cent, as named steps in a combo box and in single cents in a spin box and a slider.
// Every edit goes to the kernel as a whole copy of the rating settings; the kernel's
// signal brings the stored value back through fillControls, which fills the controls
// quietly. A tolerance that is no named step leaves the combo box without a current
// item. GUI thread only.
class PitchControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PitchControlWidget(QWidget* parent);

    // The offered steps and the current mode's tolerance, without emitting anything.
    void fillControls();
    // Disabled while recording and, in score mode, while the open course exercise fixes
    // the tolerance.
    void updateEnabled();
    // The tolerance combo box's list is open (the mouse is then outside the strip).
    bool isPopupShown() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

protected slots:
    void on_tolEntryChanged();
    void on_tolValueChanged(int nValue);

private:
    // Hands the tolerance of the current mode to the kernel.
    static void setTolerance(int cent);

    QComboBoxX* m_cbTol;
    QSpinBox* m_sbTol;
    QSlider* m_slTol;
};

#pragma once

#include <QWidget>

class OvertoneWidget;
class QCheckBox;
class QComboBoxX;
class QPushButton;
class QSlider;

// The overtone window's control strip. Row 1: the axis kind, the window's x scroll bar and
// the "Mehr" button that folds row 2 open; row 2: the scales, the background visibility
// and anti-flicker. Every control change is announced by si_controlsChanged; the window
// then reads the controls back (readControls), so that the strip itself keeps no state.
class OvertoneControl : public QWidget
{
    Q_OBJECT

public:
    // Builds the strip with the given x bar in row 1 and shows the owner's settings.
    OvertoneControl(OvertoneWidget* owner, QWidget* xBar);

    // Shows the owner's settings without emitting si_controlsChanged.
    void syncControls();
    // Copies the controls into the owner's settings.
    void readControls();
    bool isAxisPopupShown() const;

    QWidget* row2() const { return m_row2; }
    QPushButton* moreButton() const { return m_moreButton; }
    QComboBoxX* axisCombo() const { return m_axisCombo; }
    QSlider* scalesSlider() const { return m_scalesSlider; }
    QSlider* backgrSlider() const { return m_backgrSlider; }
    QCheckBox* antiFlickerCheck() const { return m_antiFlickerCheck; }

signals:
    void si_controlsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OvertoneWidget* m_owner;
    QWidget* m_row1 = nullptr;
    QWidget* m_row2 = nullptr;
    QPushButton* m_moreButton = nullptr;
    QComboBoxX* m_axisCombo = nullptr;
    QSlider* m_scalesSlider = nullptr;
    QSlider* m_backgrSlider = nullptr;
    QCheckBox* m_antiFlickerCheck = nullptr;
};

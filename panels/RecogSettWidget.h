#pragma once

#include "kernel/CRecogSettings.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

// The recognition settings panel of the sound tool bar's drop-down: the pitch range of
// the recognition (chosen in RecogPitchAreaDlg), the time windows of the semitone
// computation and of the smoothing (a spin box and a slider each, 0 to 0.3 s), the
// outlier correction, the soft tolerance for short target tones, and the buttons that add,
// remove and make default a recognition profile.
//
// It shows a copy of the settings: every edit changes the copy and emits all of it; the
// owner stores it and hands the stored settings back through setSettings, which brings
// each spin box and its slider into line. The profile commands are the owner's. GUI
// thread only.
class RecogSettWidget : public QWidget
{
    Q_OBJECT

public:
    // Parentless: the tool bar's widget action owns it. The controls stay empty until the
    // first setSettings.
    RecogSettWidget();

    // Shows the settings without emitting anything. The soft tolerance is offered only in
    // score mode (free practice has no target tones) but travels in every copy emitted.
    void setSettings(const CRecogSettings& sett, bool bScoreMode, bool bRemoveEnabled);

signals:
    void si_settChanged(const CRecogSettings& sett);
    void si_profileAdd();
    void si_profileRemove();
    void si_profileDef();

protected slots:
    // Runs the pitch-range dialog; only an accepted range is emitted.
    void on_pitchAreaChange();
    void on_discrPitchBoxChanged(double dValue);
    void on_smoothBoxChanged(double dValue);
    void on_discrPitchSliderChanged(int nValue);
    void on_smoothSliderChanged(int nValue);
    void on_pitchCorrChanged(bool bEn);
    void on_softTolChanged(bool bEn);

private:
    QLabel* m_lbPitchArea;
    QPushButton* m_buPitchArea;
    QDoubleSpinBox* m_sbDiscrPitch;
    QSlider* m_slDiscrPitch;
    QDoubleSpinBox* m_sbSmooth;
    QSlider* m_slSmooth;
    QCheckBox* m_chkPitchCorr;
    QCheckBox* m_chkSoftTol;
    QPushButton* m_buProfileAdd;
    QPushButton* m_buProfileRemove;
    QPushButton* m_buProfileDef;
    CRecogSettings m_sett;
};

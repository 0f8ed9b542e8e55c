#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWizard>

#include <vector>

class CRecogSettManager;
struct CRecogSettings;
class CSoundWizard;
class CWavePool;
class QTimer;

namespace Ui {
class SoundWizardDlg;
}

// The sound set-up wizard: wave output, MIDI output, input device and level threshold,
// the recognition profile for new projects and, optionally, the timed calibration of the
// latencies, on thirteen pages of a Designer form. On the first start it runs with a
// welcome page and a closing page, and cancelling it means quitting the program (its
// caller ends it). Otherwise it starts on the general page and offers the calibration
// pages after the recognition page.
class SoundWizardDlg : public QWizard
{
    Q_OBJECT

public:
    // Builds the form, fills the recognition profiles from the manager and sets up the
    // pages of a first-start run or a later one. Every change goes at once into the engine
    // (devices, volumes, gain, latencies) or into the caller's variables (threshold,
    // recognition settings, calibration choice), which must outlive the dialog.
    SoundWizardDlg(QWidget* parent, CSoundWizard* wizard, const CRecogSettManager* recogSettManager,
                   bool firstRun, double* threshold, CRecogSettings* recogSett, bool* calibrate);
    ~SoundWizardDlg() override;

    // Brings every control and the wizard buttons in line with the engine and the
    // caller's variables; sets no control's signals off.
    void updateGui();
    // Re-reads the device names; changed (when given) tells whether any list differs.
    void updateDeviceLists(bool* changed = nullptr);

public slots:
    void _on_configChanged();
    void _on_calibrChanged();
    void _on_actionStarted(int nAct);
    void _on_actionStopped(int nAct);
    void _on_midiOutCalibrNote(double dProgress);
    void _on_waveInCalibrRecProgr(int nProgress);
    void _on_waveInCalibrRecNote(double dProgress);
    void _on_waveInLevel(double dVolRMS0, double dVolRMS1);
    void _on_pageChanged();
    void _on_timer();
    // Cancel, Esc or closing the window: nothing while the Cancel button is disabled (an
    // action runs); otherwise the dialog is rejected once the user confirms.
    void reject() override;
    void _on_cbWaveOutDev();
    void _on_buWaveOutTest(bool bChecked);
    void _on_cbMidiOutDev();
    void _on_buMidiOutTest(bool bChecked);
    void _on_cbWaveInDev();
    void _on_levWaveIn1Level(double dThr);
    void _on_cbrecogSett(int nInd);
    void _on_rbCalibrNo();
    void _on_rbCalibrYes();
    void _on_buMidiOutCalibr(bool bChecked);
    void _on_slMidiOutCalibrLat(int nValue);
    void _on_buWaveOutCalibr(bool bChecked);
    void _on_slWaveOutCalibrLat(int nValue);
    void _on_buWaveInCalibrRec(bool bChecked);
    void _on_buWaveInCalibrSync(bool bChecked);
    void _on_slWaveInCalibrLat(int nValue);
    void _on_midiOutVol(int nValue);
    void _on_waveOutVol(int nValue);
    void _on_chkWaveInAmplif(bool bChecked);
    void _on_slWaveInAmplif(int nValue);
    void _on_lbWaveInHintMicro();

protected:
    // The dialog fits the screen's available area where it shows, and again with the frame
    // the window manager gave it: the pages give up rows (and columns) and scroll, so that
    // the buttons stay on the screen.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitToScreen();
    void connectControls();
    // Starts an action when checked (an error box with the title when it fails), stops
    // the running one otherwise.
    template<class Start>
    void runAction(bool checked, const char* title, Start start);
    void showNote(double progress, class QLabel* label, int& shown,
                  class SoundWizardBallWidget* ball);

    Ui::SoundWizardDlg* m_ui;
    CSoundWizard* m_wizard;
    const CRecogSettManager* m_recogSettManager;
    bool m_firstRun;
    double* m_threshold;
    CRecogSettings* m_recogSett;
    bool* m_calibrate;
    std::vector<QString> m_midiOutDeviceNames;
    std::vector<QString> m_waveOutDeviceNames;
    std::vector<QString> m_waveInDeviceNames;
    CWavePool* m_testSound = nullptr;
    QPixmap m_noteNonePixmap;
    QPixmap m_notePixmaps[4];
    int m_midiOutCalibrNoteShown = -1;
    int m_waveInCalibrNoteShown = -1;
    QTimer* m_timer = nullptr;
    // What every page is given at least, where the screen has room.
    QSize m_preferredPageSize;
    // The window manager has framed the dialog.
    bool m_framed = false;
};

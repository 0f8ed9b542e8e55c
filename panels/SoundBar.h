#pragma once

#include "kernel/CKernel.h"
#include "kernel/CRecogSettings.h"

#include <QIcon>
#include <QMargins>
#include <QString>
#include <QToolBar>

class CRecogSettManager;
class LevelWidget;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QWidgetAction;
class RecogSettWidget;
class VolumeSlider;

// The sound tool bar at the bottom of the practice view: rewind, play, mouse mode and
// record; the input level meter with its draggable recording threshold; the tempo and the
// recording tempo in a drop-down panel; the recognition settings in a drop-down panel
// beside the recognition profile combo box; the wave and MIDI master volumes. The volumes
// follow the row where it holds them, and take a second row below it where the bar is too
// narrow (a narrow window with a docked panel beside the practice view), so that they never
// go into the bar's overflow menu.
//
// It changes nothing itself: every user action leaves as one of its signals, which the GUI
// controller performs through the kernel, and what the kernel then reports comes back
// through the setters, which update the controls quietly. So the bar always shows the
// kernel's state, not the click: a refused play or record request leaves the buttons as
// they were. Only the recognition profiles (a list kept beyond the project) are stored
// here directly. GUI thread only.
class SoundBar : public QToolBar
{
    Q_OBJECT

public:
    // Tempo slider units per doubling of the tempo; the slider spans three doublings
    // either way (12.5 % to 800 %).
    static constexpr int kTempoStepsPerDoubling = 100;
    static constexpr int kTempoSliderRange = 3 * kTempoStepsPerDoubling;

    // The profile manager is the kernel's and outlives the bar. The bar has no parent
    // until it is put into a layout or window.
    explicit SoundBar(CRecogSettManager* profiles);
    // Clears the controller's pointer to the bar.
    ~SoundBar() override;
    SoundBar(const SoundBar&) = delete;
    SoundBar& operator=(const SoundBar&) = delete;

    // The setters emit nothing.
    // Sets the transport buttons' enabled and checked states from the state (while
    // recording, Space stops the recording too) and the tempo and recognition controls'
    // enabled states.
    void setSoundState(CKernel::SoundState state);
    CKernel::SoundState getSoundState() const { return m_soundState; }
    void setWaveInLevel(double dLevel);
    void setWaveInThr(double dThr);
    void setWaveOutVol(int nVol);
    void setMidiOutVol(int nVol);
    // The shown tempo and recording tempo, relative to the template's own tempo (1.0 =
    // 100 %); a recording tempo of 0 or below means there is none (free practice).
    void setTempo(double dTempo);
    void setRecTempo(double dRecTempo);
    double getTempo() const { return m_tempo; }
    double getRecTempo() const { return m_recTempo; }
    void setRecogSett(const CRecogSettings& sett, bool bScoreMode);

    // The tempo slider's value for a tempo (the nearest step of 2^(1/100), limited to the
    // slider's range; a tempo that is not positive gives the slowest step), and back.
    static int tempoToSliderValue(double dTempo);
    static double sliderValueToTempo(int nValue);

    QAction* getRewindAction() const { return m_actRewind; }
    QAction* getPlayAction() const { return m_actPlay; }
    QAction* getMouseAction() const { return m_actMouse; }
    QAction* getRecordAction() const { return m_actRecord; }
    QAction* getTempoAction() const { return m_actTempo; }
    QAction* getRecogAction() const { return m_actRecog; }
    // The tempo drop-down while it is shown, else null.
    QMenu* getTempoMenu() const { return m_tempoMenu; }
    // The panels of the two drop-downs (owned by their widget actions, without a parent
    // while no drop-down shows them).
    QWidget* getTempoPanel() const;
    RecogSettWidget* getRecogPanel() const { return m_recogPanel; }

signals:
    void si_stateRequest(CKernel::SoundState state);
    void si_rewind();
    void si_waveInThrChanged(double dThr);
    void si_tempoChanged(double dTempo);
    void si_recTempoRequest(double dRecTempo);
    void si_recogSettChanged(const CRecogSettings& sett);
    // True just before the recognition drop-down opens, false after it closed.
    void si_recogSettOpen(bool bOpen);
    void si_waveOutVolChanged(int nVol);
    void si_midiOutVolChanged(int nVol);

protected slots:
    void on_soundButton(bool bChecked);
    void on_tempoButton();
    void on_tempoChanged(int nTempo);
    void on_tempoResetRec();
    void on_tempoResetOr();
    void on_recTempoSet();
    void on_recogButton();
    void on_recogProfileChanged();
    void on_recogProfileAdd();
    void on_recogProfileRemove();
    void on_recogProfileDef();
    void on_waveVolChanged(int nVol);
    void on_midiVolChanged(int nVol);

public:
    // Whether the volumes lie in the second row.
    bool volumesBelow() const { return m_volumesBelow; }

protected:
    // Tool tips of the transport buttons and the level meter appear 60 pixels higher, so
    // that they do not cover the practice view's bottom row.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    void createTempoPanel();
    void createRecogControls();
    void createVolumeControls();
    void fillToolBar();
    void updateTempoControls();
    void updateRecogControls();
    // Runs the menu holding the widget action as a drop-down above the action's button.
    void runDropDown(QMenu* menu, QWidgetAction* panel, QAction* anchor);
    // The four transport buttons and the level meter.
    bool isLiftedTipWidget(const QObject* object) const;
    // The volume panel lies after the row's last item where the bar is wide enough for
    // both, else in a second row at the bar's right end; the bar's contents margins keep
    // the row's layout clear of it.
    QMargins volumeMargins(bool below) const;
    bool volumesFitRow() const;
    // Places the panel in its current row, and has moveVolumePanel called once the event
    // loop is back where the bar's width asks for the other row.
    void placeVolumePanel();
    // Takes the row that the bar's width asks for, with its margins.
    void moveVolumePanel();

    CRecogSettManager* m_profiles;
    QIcon m_iconTempo;
    QIcon m_iconTempoDown;
    QIcon m_iconTempoUp;
    QAction* m_actRewind = nullptr;
    QAction* m_actPlay = nullptr;
    QAction* m_actMouse = nullptr;
    QAction* m_actRecord = nullptr;
    QAction* m_actTempo = nullptr;
    QAction* m_actRecog = nullptr;
    LevelWidget* m_levWaveIn = nullptr;
    QLabel* m_lbTempo = nullptr;
    QSlider* m_slTempo = nullptr;
    QLabel* m_lbTempoPercent = nullptr;
    QPushButton* m_buTempoResetRec = nullptr;
    QPushButton* m_buTempoResetOr = nullptr;
    QFrame* m_lineRecTempo = nullptr;
    QLabel* m_lbRecTempo = nullptr;
    QPushButton* m_buRecTempoSet = nullptr;
    RecogSettWidget* m_recogPanel = nullptr;
    QComboBox* m_cbRecogProfile = nullptr;
    QLabel* m_lbWave = nullptr;
    VolumeSlider* m_volWave = nullptr;
    QLabel* m_lbMidi = nullptr;
    VolumeSlider* m_volMidi = nullptr;
    QWidget* m_volumePanel = nullptr;
    QFrame* m_lineVolumes = nullptr;
    bool m_volumesBelow = false;
    bool m_volumesMovePending = false;
    QWidgetAction* m_tempoPanelAction = nullptr;
    QMenu* m_tempoMenu = nullptr;
    QWidgetAction* m_recogPanelAction = nullptr;
    CKernel::SoundState m_soundState = CKernel::soundOff;
    double m_tempo = 1.0;
    double m_recTempo = -1.0;
    CRecogSettings m_recogSett;
    bool m_scoreMode = false;
    QString m_lastUserProfileName;
};

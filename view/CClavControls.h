#pragma once

#include <QObject>

#include <vector>

class Claviature;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;
class VolumeSlider;

// What a playable keyboard panel shares with the other: the keys, which sound through the
// kernel as the panel's keyboard and, while held, are the current pitch of the GUI
// controller (the other views mark it and its harmonics); and the three menu buttons and
// what they open: the volume slider, the instruments (programs 0 and 73, the alternative
// program and the instrument dialog) and the view options (C markers, octave separators).
// Every change goes as a copy of the document's settings of the keyboard to
// CKernel::setClavSett; syncMenus and applyClavSett bring the stored settings back.
//
// The panel places the buttons in strips of its own and hands them over with setStrips;
// the strips show while the mouse is over the panel (enter, leave) or a menu is open, and
// a 200 ms timer hides them once the mouse has gone.
class CClavControls : public QObject
{
    Q_OBJECT

public:
    // The keyboard's standard instruments: piano and flute.
    static constexpr int kStdInstr[2] = {0, 73};

    // Makes clav the panel's playable keyboard: keys sound while held and toggle with the
    // hold pedal, hover texts (key name, MIDI number, pedal hint) in the main window's
    // status bar, tone names of the interface, no geometry until the panel places it.
    // Menus and timer become children of the panel; the buttons have no parent until a
    // strip's layout takes them.
    CClavControls(QWidget* panel, Claviature* clav, int clavId);

    // The kernel let the keyboard's keys up: the keyboard shows them up, and none of them
    // is the current pitch any more.
    void resetKeys();
    // Silences every key of the keyboard (its panel hides).
    void keysOff();

    void setStrips(const std::vector<QWidget*>& strips);
    // The mouse entered or left the panel.
    void enter();
    void leave();

    // The menus from the document's settings of the keyboard.
    void syncMenus();
    // C marker and octave separators of the document's settings on the keyboard.
    void applyClavSett(Claviature* clav) const;

    int clavId() const { return m_clavId; }
    bool isMouseInside() const { return m_mouseInside; }
    bool isMenuOpen() const { return m_menuOpen; }
    bool isStripShown() const { return m_stripShown; }
    QPushButton* volButton() const { return m_volButton; }
    QPushButton* instrButton() const { return m_instrButton; }
    QPushButton* viewButton() const { return m_viewButton; }
    QMenu* volMenu() const { return m_volMenu; }
    QMenu* instrMenu() const { return m_instrMenu; }
    QMenu* viewMenu() const { return m_viewMenu; }
    VolumeSlider* volSlider() const { return m_volSlider; }
    QAction* instrAction(int i) const { return m_instrActions[i]; }
    QAction* instrAltAction() const { return m_instrAltAction; }
    QAction* instrMoreAction() const { return m_instrMoreAction; }
    QAction* cMarkerAction() const { return m_cMarkerAction; }
    QAction* octSepAction() const { return m_octSepAction; }

protected slots:
    // A key went down or up; keys beyond the MIDI range (the overtone keyboard reaches
    // past 127 under a low standard pitch) make no sound and change nothing.
    void on_keyPressed(int nPitch);
    void on_keyReleased(int nPitch);
    void on_buVol();
    void on_slVol(int nVol);
    void on_buInstr();
    void on_instrList();
    void on_instrAlt();
    void on_instrChoose();
    void on_buView();
    void on_cMarker(bool bEn);
    void on_octSep(bool bEn);
    void on_timer();

private:
    void openMenu(QPushButton* button, QMenu* menu);
    void showStrips(bool show);
    // Hands the document's settings of the keyboard, changed by edit, to the kernel.
    template<class Edit>
    void changeClavSett(Edit edit);

    QWidget* m_panel;
    Claviature* m_clav;
    int m_clavId;
    std::vector<QWidget*> m_strips;
    QPushButton* m_volButton = nullptr;
    QPushButton* m_instrButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QMenu* m_volMenu = nullptr;
    VolumeSlider* m_volSlider = nullptr;
    QMenu* m_instrMenu = nullptr;
    QAction* m_instrActions[2] = {nullptr, nullptr};
    QAction* m_instrAltAction = nullptr;
    QAction* m_instrMoreAction = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_cMarkerAction = nullptr;
    QAction* m_octSepAction = nullptr;
    bool m_mouseInside = false;
    bool m_menuOpen = false;
    bool m_stripShown = false;
    QTimer* m_timer = nullptr;
};

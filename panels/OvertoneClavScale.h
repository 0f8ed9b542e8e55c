#pragma once

#include <QWidget>

class Claviature;
class OvertoneWidget;
class QAction;
class QMenu;
class QPainter;
class QPushButton;
class QTimer;
class VolumeSlider;

// The playable keyboard below the overtone plot, lined up with its x axis. It sounds
// through the kernel as keyboard 1 with the volume, instrument and view options of the
// document's settings for that keyboard, marks the current pitch and its harmonics 2 to 8,
// and pales the keys above the shown pitch range. A strip of three menu buttons shows at
// its top right corner while the mouse is over it. Its height follows the window's height
// (13 %, at most 40 pixels).
class OvertoneClavScale : public QWidget
{
    Q_OBJECT

public:
    // The keyboard's id in the kernel and the document.
    static constexpr int kClavId = 1;

    explicit OvertoneClavScale(OvertoneWidget* owner);

    QSize sizeHint() const override { return QSize(0, m_clavHeight); }

    // The menus from the document's settings of the keyboard.
    void syncMenus();
    // C marker and octave separators of the document's settings on the keyboard.
    void applyClavSett();
    // Height and layout of the keyboard from the window.
    void relayout();
    // Marks the window's current pitch and its harmonics 2 to 8.
    void updateKeyCols();

    Claviature* clav() const { return m_clav; }
    int clavHeight() const { return m_clavHeight; }
    bool isMenuOpen() const { return m_menuOpen; }
    QWidget* buttonStrip() const { return m_buttonStrip; }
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
    void on_keyPressed(int pitch);
    void on_keyReleased(int pitch);
    void on_buVol();
    void on_slVol(int value);
    void on_buInstr();
    void on_instrList();
    void on_instrAlt();
    void on_instrChoose();
    void on_buView();
    void on_cMarker(bool on);
    void on_octSep(bool on);
    void on_timer();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static void paintOverlay(void* data, Claviature* clav, QPainter* painter, const QRect& rect);
    void openMenu(QPushButton* button, QMenu* menu);
    // Hands the document's settings of the keyboard, changed by edit, to the kernel.
    template<class Edit>
    void changeClavSett(Edit edit);

    int m_clavId = kClavId;
    OvertoneWidget* m_owner;
    Claviature* m_clav = nullptr;
    int m_clavHeight = 0;
    QWidget* m_buttonStrip = nullptr;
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

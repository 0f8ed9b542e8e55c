#pragma once

#include <QWidget>

#include "view/CClavControls.h"

class Claviature;
class OvertoneWidget;
class QPainter;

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
    void syncMenus() { m_controls->syncMenus(); }
    // C marker and octave separators of the document's settings on the keyboard.
    void applyClavSett() { m_controls->applyClavSett(m_clav); }
    // Height and layout of the keyboard from the window.
    void relayout();
    // Marks the window's current pitch and its harmonics 2 to 8.
    void updateKeyCols();

    Claviature* clav() const { return m_clav; }
    int clavHeight() const { return m_clavHeight; }
    bool isMenuOpen() const { return m_controls->isMenuOpen(); }
    QWidget* buttonStrip() const { return m_buttonStrip; }
    CClavControls* controls() const { return m_controls; }
    QPushButton* volButton() const { return m_controls->volButton(); }
    QPushButton* instrButton() const { return m_controls->instrButton(); }
    QPushButton* viewButton() const { return m_controls->viewButton(); }
    QMenu* volMenu() const { return m_controls->volMenu(); }
    QMenu* instrMenu() const { return m_controls->instrMenu(); }
    QMenu* viewMenu() const { return m_controls->viewMenu(); }
    VolumeSlider* volSlider() const { return m_controls->volSlider(); }
    QAction* instrAction(int i) const { return m_controls->instrAction(i); }
    QAction* instrAltAction() const { return m_controls->instrAltAction(); }
    QAction* instrMoreAction() const { return m_controls->instrMoreAction(); }
    QAction* cMarkerAction() const { return m_controls->cMarkerAction(); }
    QAction* octSepAction() const { return m_controls->octSepAction(); }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static void paintOverlay(void* data, Claviature* clav, QPainter* painter, const QRect& rect);

    int m_clavId = kClavId;
    OvertoneWidget* m_owner;
    Claviature* m_clav = nullptr;
    int m_clavHeight = 0;
    QWidget* m_buttonStrip = nullptr;
    CClavControls* m_controls = nullptr;
};

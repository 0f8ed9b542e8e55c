#pragma once

#include <QSize>
#include <QWidget>

class Claviature;

// A piano keyboard strip with a marked range of keys whose ends the user drags with the
// left mouse button: pointing at the lowest or highest marked key turns the cursor into a
// horizontal resize arrow, and while the button is held the range spans from the other
// end to the key under the pointer (it may shrink to one key or jump past that end). The
// octave labels C1, C2, ... sit in a strip below the keys.
//
// Both ranges always end on white keys and the marked range lies inside the keyboard
// range: a marked range that does not is corrected, and only the corrected range is kept
// and reported. GUI thread only.
class PitchAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PitchAreaWidget(QWidget* parent = nullptr);

    // The keyboard's range; both ends white keys and nPitch0 <= nPitch1, else fatal. A new
    // range ends a drag, narrows the marked range into it and reports both changes.
    void setClavArea(int nPitch0, int nPitch1);
    // The marked range, corrected into the keyboard range; reported when it changed.
    void setMarkArea(int nPitch0, int nPitch1);

    int getClavPitch0() const { return m_clavPitch0; }
    int getClavPitch1() const { return m_clavPitch1; }
    int getMarkPitch0() const { return m_markPitch0; }
    int getMarkPitch1() const { return m_markPitch1; }

    // Six pixels per key, a tenth of that as high; the minimum four pixels per key.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void si_clavAreaChanged(int nClavPitch0, int nClavPitch1);
    void si_markAreaChanged(int nMarkPitch0, int nMarkPitch1);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Clamps the marked range into the keyboard range (an inverted range collapses onto its
    // low end) and moves black ends outwards; true when an end changed.
    bool limitMarkArea();
    // Hands the range and the marks of the keys inside the marked range to the keyboard.
    void updateClav();
    int keyCount() const { return m_clavPitch1 - m_clavPitch0 + 1; }

    Claviature* m_clav;
    int m_clavPitch0 = 21;
    int m_clavPitch1 = 108;
    int m_markPitch0 = 21;
    int m_markPitch1 = 108;
    // The end that stays put while the other one is dragged; INT_MIN while the pointer is
    // not over an end of the marked range.
    int m_anchor;
    bool m_dragging = false;
};

#pragma once

#include "kernel/CAlteration.h"

#include <QSize>
#include <QWidget>

class Claviature;
class QPainter;
class QRect;

// A one-octave keyboard on which every black key carries a white sharp or flat: the
// spelling of the five black keys as a raised or a lowered note. A click with any mouse
// button on a black key flips its spelling. In the major layout the keyboard runs from C
// to C; in the minor layout from A to A, the fifth black key (A#/Bb) then standing below
// the C. The flag a black key controls never changes with the layout.
class AlterClavWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AlterClavWidget(QWidget* parent = nullptr);

    // Nothing when equal to the current flags; otherwise repaints and emits si_altChanged.
    void setAlteration(const CAlteration& alt);
    CAlteration getAlteration() const { return m_alt; }
    // Nothing when equal; otherwise lays the keyboard out again and emits si_majorChanged.
    void setMajor(bool bMajor);
    bool isMajor() const { return m_major; }
    // The pitch (C = 0) of the key that stands for the flag 0..4 in the current layout.
    int getBlackKeyPitch(int flag) const { return m_blackPitches[flag]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Flips the flag of a black key; other pitches are ignored, the button is not looked at.
    void on_keyClicked(int nPitch, Qt::MouseButton button);

signals:
    void si_altChanged(CAlteration alt);
    void si_majorChanged(bool bMajor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The keyboard's overlay: the white sign of every black key.
    static void paintAlterIcons(void* data, Claviature* clav, QPainter* painter, const QRect& rect);
    void updateClav();

    Claviature* m_clav = nullptr;
    int m_blackPitches[CAlteration::count] = {1, 3, 6, 8, 10};
    CAlteration m_alt;
    bool m_major = true;
};

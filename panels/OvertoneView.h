#pragma once

#include "kernel/CPitchFrame.h"

#include <QPixmap>
#include <QWidget>

class Claviature;
class OvertoneWidget;
class QSlider;
class QTimer;
class QToolButton;

// The overtone window's plot: for the frame at the play cursor (while playing or recording)
// or at the mouse cursor, each harmonic as a line with a dot at its amplitude over a smooth
// curve through the amplitudes, on a cached background of a keyboard image and a kHz grid
// (as the window's scales setting chooses) and, in free practice, the marked keyboard
// pitches. An amplitude a lies at y = H - H * zoom * a. With anti-flicker the values decay
// towards a new frame by 0.95 per 10 ms instead of jumping, and a 100 ms timer keeps the
// decay going while the cursor rests. The amplitude zoom controls at the right edge show
// only while the mouse is over the window.
class OvertoneView : public QWidget
{
    Q_OBJECT

public:
    explicit OvertoneView(OvertoneWidget* owner);

    QSize sizeHint() const override { return QSize(600, 200); }
    QSize minimumSizeHint() const override { return QSize(100, 80); }

    // Slider value and amplitude zoom: v = round(sqrt(zoom) * 100), zoom = (v / 100)^2.
    static int zoomToSlider(double zoom);
    static double sliderToZoom(int value);
    // The slider shows the owner's zoom, without si_controlsChanged.
    void syncSlider();
    // The owner's zoom from the slider.
    void readSlider();
    void setButtonsVisible(bool visible);
    // The next paint builds the background anew; asked while painting (a layout that the
    // keyboard's rendering activates may resize the window), after this paint.
    void dropBackground();

    // Weight of the frame shown before after dt seconds of anti-flicker decay.
    static double decayFactor(double dt);

    QToolButton* zoomOutButton() const { return m_zoomOutButton; }
    QToolButton* zoomInButton() const { return m_zoomInButton; }
    QSlider* zoomSlider() const { return m_zoomSlider; }
    bool hasBackground() const { return !m_background.isNull(); }
    const CPitchFrame& shownFrame() const { return m_shownFrame; }

signals:
    void si_controlsChanged();

protected slots:
    void on_zoomBut();
    void on_timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap buildBackground(int w, int h);
    // The frame at the relevant cursor (unvoiced past the end of the take).
    void readFrame(CPitchFrame& frame) const;
    void paintMarkedPitches(QPainter& painter, int h) const;
    void paintOvertones(QPainter& painter, int w, int h) const;
    // The dot of a harmonic, drawn once per resolution: hundreds of harmonics of a low
    // voice would otherwise each rasterise a circle.
    const QPixmap& dotPixmap(bool octave, double dpr) const;

    OvertoneWidget* m_owner;
    QToolButton* m_zoomOutButton = nullptr;
    QToolButton* m_zoomInButton = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QPixmap m_background;
    bool m_painting = false;
    // The background was dropped while painting.
    bool m_backgroundDropped = false;
    Claviature* m_backgrClav = nullptr;
    CPitchFrame m_shownFrame;
    double m_lastPaintTime = 0.0;
    mutable QPixmap m_dotPixmaps[2];
    mutable double m_dotDpr = 0.0;
    QTimer* m_timer = nullptr;
};

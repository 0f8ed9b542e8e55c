#pragma once

#include "kernel/CKernel.h"
#include "kernel/CMusicNote.h"
#include "kernel/CMusicString.h"

#include <QWidget>

class PitchControlWidget;
class QPainter;
class QTimer;

// The pitch and rating meter of the dock "Tonhöhe und Bewertung". A semicircular scale
// like a tuning needle shows how far the smoothed pitch of the take lies from the current
// semitone, in cent, against the zones within the tolerance (green, centre) and too low
// or too high (red, left and right); the display line below shows the note name, the
// octave and the deviation. The values come from the take at the play cursor while
// playing or recording, else at the mouse cursor; the current semitone and its rating
// come from the GUI controller (CGui::getCurrDiscretePitch). In score mode the tolerance
// zone widens smoothly over short target tones and a label says so.
//
// While the mouse is inside, the control strip (PitchControlWidget) covers the display
// line and the practice views draw the smoothed curve (si_showAlwaysSmoothedCurve). The
// needle, the zone width and the label fade move by the real time (elapsedSeconds) since
// the previous drawing; a 50 ms timer keeps them moving. GUI thread only.
class PitchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PitchWidget(QWidget* parent = nullptr);
    ~PitchWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Fixes the height to the one that fits the current width and frees it again 100 ms
    // later, so that the dock layout gives the meter that height.
    void adaptHeight();

    PitchControlWidget* getControl() const { return m_control; }
    // The meter area (the needle part and the display line).
    QRect getMeterRect() const
    {
        return QRect(m_meterLeft, m_meterTop, m_meterWidth, m_meterHeight);
    }
    // The animated values as the last drawing left them: the soft-tolerance factor, the
    // needle's deviation in semitones and the short-tone label's opacity.
    double getTolFactor() const { return m_tolFactor; }
    double getNeedlePos() const { return m_needlePos; }
    double getShortToneOpacity() const { return m_shortToneOpacity; }

    // The scale: the deviation in semitones at either end (free practice 0.5; score mode
    // 1.5 times the effective tolerance, at least 0.5), the angle in degrees from the
    // vertical of a deviation (60 at the end of the scale), and the number of tick steps
    // to each side (5 of 10 cent when 5 cent span less than 4 pixels at radius, else 10
    // of 5 cent).
    static double calcRange(int mode, double effTol);
    static double calcAngle(double semitones, double range);
    static int calcTickCount(double range, double radius);

signals:
    void si_showAlwaysSmoothedCurve(bool bAlwaysSmoothed);

public slots:
    void on_update();
    void on_songSampleUpdate(int nSample0, int nSample1);
    void on_recogSettUpdate();
    void on_ratingSettUpdate();
    void on_displaySettUpdate();
    void on_playCursorUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_currDiscretePitchUpdate(int nPitch, int nRating, CMusicNote score);

protected slots:
    void on_timer();
    void resetMinMaxHeight();
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void drawMeasure(QPainter* pG, int x0, int y0, int b, int h, int nDiscrPitch, int nRating,
                     int nCentDif);
    void drawDisplay(QPainter* pG, int x0, int y0, int b, int h, int nDiscrPitch, int nRating,
                     int nCentDif);

private:
    // The strip shown or hidden, with a repaint and the signal.
    void showControl(bool show);
    // The time whose frame the meter shows: the play cursor while playing, else the mouse
    // cursor.
    double cursorTime() const;

    // Meter height (needle part and display line) and needle part height per width.
    static constexpr double kHeightFactor = 0.62;
    static constexpr double kNeedleHeightFactor = 0.45;

    PitchControlWidget* m_control;
    int m_meterLeft = 0;
    int m_meterTop = 0;
    int m_meterWidth = 0;
    int m_meterHeight = 0;
    bool m_playing = false;
    bool m_hover = false;
    double m_tolFactor = 1.0;
    double m_needlePos = 0.0;
    double m_shortToneOpacity = 0.0;
    double m_lastMeasureTime = 0.0;
    QTimer* m_timer;
    CMusicString m_noteName; // the note name with sharp and flat glyphs
};

#pragma once

#include "kernel/CKernel.h"
#include "view/CSongCurvePainter.h"

#include <QWidget>

#include <memory>

class QPixmap;
class QSlider;
class QToolButton;
struct CViewSettings;

// The magnifier of the dock "Lupe": a square, strongly zoomed time-and-pitch view around
// the current moment (the mouse cursor while nothing plays, the play cursor while playing
// or recording) and the pitch sung there, inside a round lens. It draws the keyboard rows
// (one cached octave picture repeated by a brush), the marked pitches and range, the staff
// lines, the take's semitone boxes and pitch curve (through its own curve painter), the
// cursors and the pitch dot. It always follows the display settings of free practice.
// Zoom buttons and sliders appear while the mouse is over it; the wheel zooms both axes,
// with Shift the time axis only, with Ctrl the pitch axis only. Both practice modes share
// its zooms, which the view state keeps. GUI thread only.
//
// Coordinates: centreTime lies on the middle of pixel column centreX and centrePitch on
// the middle of row centreY; time runs right at timeZoom pixels per second, pitch up at
// pitchZoom pixels per semitone.
class MagnifierWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MagnifierWidget(QWidget* parent = nullptr);
    ~MagnifierWidget() override;

    QSize sizeHint() const override { return QSize(220, 220); }
    QSize minimumSizeHint() const override { return QSize(100, 100); }

    // The owner operations of the curve painter.
    double timeToX(double t) const;
    double xToTime(double x) const;
    double pitchToY(double p) const;
    double yToPitch(double y) const;
    double staffPosToY(int pos) const;
    // Top and bottom row of a semitone on the keyboard background; both 0 before the
    // background picture exists.
    void keyRows(int pitch, int& top, int& bottom) const;

    // Writes both zooms into the view state (shared by the practice modes).
    void storeViewState(CViewSettings& sett, int mode) const;

    double getCentreTime() const { return m_centreTime; }
    double getCentrePitch() const { return m_centrePitch; }
    double getTimeZoom() const { return m_timeZoom; }
    int getPitchZoom() const { return m_pitchZoom; }
    // The square drawing plane.
    QRect getPlaneRect() const { return QRect(m_planeLeft, m_planeTop, m_planeSize, m_planeSize); }
    // The cached keyboard picture of one octave (C at the bottom), null before the first
    // paint.
    const QPixmap* getClavPixmap() const { return m_clavPixmap.get(); }

public slots:
    void on_update();
    void on_songSampleUpdate(int nSample0, int nSample1);
    void on_recogSettUpdate();
    void on_ratingSettUpdate();
    void on_displaySettUpdate();
    void on_playCursorUpdate(double dPos);
    void on_playStartUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_clavMarkPitchUpdate();
    void on_areaUpdate(double dTime0, double dTime1);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_showAlwaysSmoothedCurve(bool bAlwaysSmoothed);

protected slots:
    void on_zoomBut();
    void on_zoomSlider();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kClavWidth = 30;
    static constexpr int kHighlightRadius = 30;
    static constexpr int kPitchDotRadius = 6;

    // Glides the centre pitch towards the pitch at the centre time.
    void recentre();
    // The zooms of the document's view state, limited to the sliders' ranges.
    void takeZooms();
    // Where the keyboard picture's octave lies for the centre pitch.
    void updateClavOrigin();
    // Rebuilds the keyboard picture when the pitch zoom or the keyboard settings changed.
    void updateClavPixmap(int intens, int octSep);
    void setControlsVisible(bool visible);

    QToolButton* m_butZoomOutTime;
    QToolButton* m_butZoomOutPitch;
    QToolButton* m_butZoomInTime;
    QToolButton* m_butZoomInPitch;
    QSlider* m_slZoomTime;
    QSlider* m_slZoomPitch;
    int m_planeLeft = 0;
    int m_planeTop = 0;
    int m_planeSize = 1;
    int m_centreX = 0;
    int m_centreY = 0;
    double m_timeZoom = 250.0;
    int m_pitchZoom = 50;
    bool m_playing = false;
    double m_centreTime = 0.0;
    double m_centrePitch = 60.0;
    std::unique_ptr<QPixmap> m_clavPixmap;
    int m_clavIntens = 0;
    int m_clavOctSep = 0;
    int m_clavOriginY = 0;
    int m_octaveBase = 60;
    int m_wheelDelta = 0;
    std::unique_ptr<CSongCurvePainter<MagnifierWidget>> m_curvePainter;
    bool m_showAlwaysSmoothed = false;
};

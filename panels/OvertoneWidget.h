#pragma once

#include "kernel/CKernel.h"
#include "kernel/CMusicNote.h"

#include <QFont>
#include <QWidget>

#include <climits>
#include <vector>

class Claviature;
class OvertoneClavScale;
class OvertoneControl;
class OvertoneFrqScale;
class OvertoneView;
class QPixmap;
class QTimer;
class ScrollZoomWidget;
struct CViewSettings;

// The overtone window: the harmonic make-up of the current take at the play cursor (while
// playing or recording) or at the mouse cursor, over an x axis linear in frequency or in
// pitch. From top to bottom: the control strip (axis kind, x scroll bar, scales,
// background, anti-flicker), the kHz scale, the plot and a playable keyboard.
//
// The window holds what the four share: the axis range (half a semitone below the shown
// pitch range up to 11025 Hz), the mapping between plot pixels, frequencies and pitches,
// the kHz ticks per plot pixel column and its settings, which live in the document's view
// state (one x start and zoom per axis kind). The strip and the plot's zoom controls show
// only while the mouse is over the window. GUI thread only; needs the kernel (g_pKernel).
class OvertoneWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OvertoneWidget(QWidget* parent = nullptr);
    ~OvertoneWidget() override;

    // Writes the window's settings and the x position of the current axis kind into the
    // record; the mode is not used (both practice modes share them).
    void storeViewState(CViewSettings& sett, int mode);

    // The mapping of the current axis; x in pixels from the plot's left edge.
    double pitchToX(double pitch) const;
    double frqToX(double frq) const;
    double xToPitch(double x) const;
    double xToFrq(double x) const;
    // Lines the keyboard up with the x axis, at top y with that height in its parent: its
    // key of pitch p is centred at pitchToX(p); it usually reaches beyond both edges.
    void layoutClav(Claviature* clav, int y, int height) const;

    double frqLow() const { return m_frqLow; }
    double pitchLow() const { return m_pitchLow; }
    double frqHigh() const { return m_frqHigh; }
    double pitchHigh() const { return m_pitchHigh; }
    int shownPitchMin() const { return m_shownPitchMin; }
    int shownPitchMax() const { return m_shownPitchMax; }
    bool isMoreShown() const { return m_moreShown; }
    bool isPitchAxis() const { return m_pitchAxis; }
    int scales() const { return m_scales; }
    int backgrVisibility() const { return m_backgrVisibility; }
    bool isAntiFlicker() const { return m_antiFlicker; }
    double amplZoom() const { return m_amplZoom; }
    // Set by the plot's zoom slider.
    void setAmplZoom(double zoom) { m_amplZoom = zoom; }
    const QFont& labelFont() const { return m_font; }
    // Per plot pixel column: -1 no tick, 0 main tick, 1 help tick; the exact x of the tick
    // drawn there; the value of a main tick in kHz.
    const std::vector<int>& tickKinds() const { return m_tickKinds; }
    const std::vector<double>& tickPos() const { return m_tickPos; }
    const std::vector<double>& tickValues() const { return m_tickValues; }
    int tickDecimals() const { return m_tickDecimals; }
    bool isPlaying() const { return m_playing; }
    // The current discrete pitch, INT_MIN for none.
    int currPitch() const { return m_currPitch; }
    bool areControlsShown() const { return m_controlsShown; }

    OvertoneControl* control() const { return m_control; }
    OvertoneFrqScale* frqScale() const { return m_frqScale; }
    OvertoneClavScale* clavScale() const { return m_clavScale; }
    OvertoneView* view() const { return m_view; }
    ScrollZoomWidget* xBar() const { return m_xBar; }

    // The amplitude zoom the mouse wheel reaches: a little beyond the slider's range, so
    // that no value without a limit reaches the slider or the stored settings.
    static constexpr double kMinAmplZoom = 1e-5;
    static constexpr double kMaxAmplZoom = 1e3;

public slots:
    void on_update();
    void on_songSampleUpdate(int sample0, int sample1);
    void on_recogSettUpdate();
    void on_clavSettUpdate(int clavId);
    void on_playCursorUpdate(double pos);
    void on_mouseCursorUpdate(double pos);
    void on_clavMarkPitchUpdate();
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_clavReset(int clavId);
    void on_currDiscretePitchUpdate(int pitch, int rating, const CMusicNote& note);

protected slots:
    void on_controlsChanged();
    void on_xScrollZoomUpdate();
    void on_getXScrZBackgrPixmap(int length, QPixmap*& pixmap);
    void on_timer();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class OvertoneControl;

    void readPitchRange();
    void readViewState();
    void setupXBar();
    // The x bar's start and zoom into the record's values of the current axis kind.
    void storeXState(CViewSettings& sett) const;
    void calcFrqTicks();
    void applyScaleVisibility();
    // The tail every refresh ends with: ticks, scale, keyboard, plot background.
    void refreshAxis();
    void hideControls();
    // The pointer lies over the kHz scale, the keyboard or the x bar.
    bool isOverScale(const QPoint& pos) const;

    OvertoneControl* m_control = nullptr;
    OvertoneFrqScale* m_frqScale = nullptr;
    OvertoneClavScale* m_clavScale = nullptr;
    OvertoneView* m_view = nullptr;
    ScrollZoomWidget* m_xBar = nullptr;
    int m_marginLeft = 5;
    int m_marginRight = 5;
    double m_frqLow = 0.0;
    double m_pitchLow = 0.0;
    double m_frqHigh = 0.0;
    double m_pitchHigh = 0.0;
    int m_shownPitchMin = 0;
    int m_shownPitchMax = 0;
    bool m_moreShown = false;
    bool m_pitchAxis = false;
    int m_scales = 0;
    int m_backgrVisibility = 60;
    bool m_antiFlicker = true;
    double m_amplZoom = 5.0;
    QFont m_font;
    std::vector<int> m_tickKinds;
    std::vector<double> m_tickPos;
    std::vector<double> m_tickValues;
    int m_tickDecimals = 0;
    bool m_playing = false;
    bool m_mouseInside = false;
    bool m_controlsShown = false;
    int m_currPitch = INT_MIN;
    // Wheel turns not yet worth a whole notch (high-resolution wheels), in eighths of a
    // degree.
    int m_wheelRest = 0;
    QTimer* m_timer = nullptr;
};

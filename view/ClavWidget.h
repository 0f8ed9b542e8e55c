#pragma once

#include "kernel/CMusicNote.h"

#include <QWidget>

class CClavControls;
class Claviature;
class QPainter;
class QPushButton;

// The narrow keyboard panel between the practice plane and the pitch bar: a vertical
// keyboard (keyboard 0 of the kernel) whose keys line up with the plane's semitone rows.
// It takes its key size and scroll position from the pitch bar of the GUI controller,
// sounds its keys through the kernel (with the hold pedal), marks the current semitone in
// its rating colour and pales the front of the keys outside the recognition range. Three
// small menu buttons (volume, instrument, view options) show while the mouse is over it.
//
// The settings live in the document's keyboard settings; the panel keeps no copy. It
// registers itself with the GUI controller and clears its entry when destroyed. GUI
// thread only.
class ClavWidget : public QWidget
{
    Q_OBJECT

public:
    // How long after its first showing the hold-pedal hint shows again on entering.
    static constexpr double kPedalHintSecs = 5.0;

    explicit ClavWidget(QWidget* parent = nullptr);
    ~ClavWidget() override;

    QSize sizeHint() const override { return QSize(m_panelWidth, 0); }

    Claviature* clav() const { return m_clav; }
    CClavControls* controls() const { return m_controls; }
    QWidget* topStrip() const { return m_topStrip; }
    QWidget* bottomStrip() const { return m_bottomStrip; }
    int clavId() const { return m_clavId; }
    int clavX() const { return m_clavX; }
    int clavY() const { return m_clavY; }
    int panelWidth() const { return m_panelWidth; }
    int clavLength() const { return m_clavLength; }
    double pedalHintTime() const { return m_pedalHintTime; }

public slots:
    void on_update();
    void on_recogSettUpdate();
    void on_displaySettUpdate();
    void on_clavSettUpdate(int nClavID);
    // The pitch bar's window or the central widget's size changed.
    void on_scrollZoomUpdate();
    void on_clavReset(int nClavID);
    void on_currDiscretePitchUpdate(int nPitch, int nRating, const CMusicNote& score);

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Size and position of the keyboard from the pitch bar.
    void relayout();
    // The keyboard's range from the document's shown pitch range.
    void setClavRange();
    // Marks the current semitone in its rating colour.
    void updateKeyCols();
    // Pales the front fifth of the keys outside the recognition range.
    static void paintOverlay(void* data, Claviature* clav, QPainter* painter, const QRect& rect);
    // The width of the central widget (the parent) that limits the panel to 11 %;
    // INT_MAX without a parent.
    int centralWidth() const;

    int m_clavId = 0;
    Claviature* m_clav = nullptr;
    int m_clavX = 0;
    int m_clavY = 0;
    int m_panelWidth = 0;
    int m_clavLength = 0;
    QWidget* m_topStrip = nullptr;
    QWidget* m_bottomStrip = nullptr;
    CClavControls* m_controls = nullptr;
    double m_pedalHintTime = 0.0;
};

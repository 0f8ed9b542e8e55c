#pragma once

#include "kernel/CKernel.h"

#include <QWidget>

#include <climits>
#include <memory>

class QPixmap;

// The time ruler under the practice plane: minutes and seconds of the time bar's visible
// window with main and help ticks, and over them the marked practice range and the three
// cursors of the plane (play start, mouse cursor, play cursor). Its horizontal scale is the
// time bar's (pixel = zoomF * (t - x1)); the labels show the time multiplied by the
// recording tempo of the practice mode, the lines the plane's time unscaled.
//
// Ticks and labels are drawn into a cached picture that is redrawn only when the size or
// the label range changes; the cursor slots repaint only when a cursor's pixel column
// changes. It registers itself with the GUI controller and clears its entry when
// destroyed. GUI thread only.
class ScaleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScaleWidget(QWidget* parent = nullptr);
    ~ScaleWidget() override;

    QSize sizeHint() const override { return QSize(0, m_rulerHeight); }

    // The time bar's map between the plane's time and the ruler's pixels (0 without a bar).
    double timeToPixel(double t) const;
    double pixelToTime(double p) const;

    // The label range the cached ticks were drawn for, and the cursor columns of the last
    // paint (INT_MIN before the first).
    double cacheStart() const { return m_cacheStart; }
    double cacheEnd() const { return m_cacheEnd; }
    bool hasCache() const { return m_backgroundCache != nullptr; }
    // The cached picture's key; another key means the ticks were drawn anew.
    qint64 cacheKey() const;
    int playCursorPixel() const { return m_playCursorPixel; }
    int playStartPixel() const { return m_playStartPixel; }
    int mouseCursorPixel() const { return m_mouseCursorPixel; }

public slots:
    void on_update();
    void on_scrollZoomUpdate();
    void on_playCursorUpdate(double dPos);
    void on_playStartUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_areaUpdate(double dTime0, double dTime1);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_mouseCursorSuprUpdate(bool bSupress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The truncated pixel column of a time.
    int pixelOf(double t) const { return int(timeToPixel(t)); }
    // Repaints when the column of the time differs from the one painted last.
    void updateCursor(double dPos, int lastPixel);
    void drawBackground(int w, int h, double a, double b);

    int m_rulerHeight = 20;
    std::unique_ptr<QPixmap> m_backgroundCache;
    double m_cacheStart = 0.0;
    double m_cacheEnd = 0.0;
    int m_playCursorPixel = INT_MIN;
    int m_playStartPixel = INT_MIN;
    int m_mouseCursorPixel = INT_MIN;
};

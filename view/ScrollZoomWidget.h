#pragma once

#include "foundation/CPixelScale.h"

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QWidget>

#include <vector>

class QPainter;
class QPropertyAnimation;

// A scroll bar whose handle can also be stretched. It shows the visible window [x1, x2] of
// a total value range [totalX1, totalX2]; the handle's length is the window's share of the
// total range. Dragging the handle scrolls, dragging one of its edges zooms (about the
// centre, or only that edge while Ctrl or Shift is held), a click beside the handle pages
// by pageFactor of the window with a short animation.
//
// A total range whose first bound is the larger one runs reversed: pixel 0 shows the larger
// value and x1 > x2 (the pitch bar, high pitches at the top).
//
// The owner says how many pixels of its own view show the window (viewPixels); the zoom is
// then pixels per value unit. Behind the handle lies a picture that the owner paints on
// request (si_getBackgrPixmap, a direct connection), with cursor lines and coloured marked
// areas in the same value units on top. An optional view strip along the top (left side
// of a vertical bar) draws a funnel from the owner's view to the handle.
//
// Cursor and area ids that the bar does not know are broken preconditions (fatalError).
// GUI thread only.
class ScrollZoomWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double x1 READ x1 WRITE setX1)

public:
    explicit ScrollZoomWidget(QWidget* parent = nullptr);
    ~ScrollZoomWidget() override;

    double totalX1() const { return m_totalX1; }
    double totalX2() const { return m_totalX2; }
    int viewPixels() const { return m_viewPixels; }
    double maxZoomF() const { return m_maxZoomF; }
    double x1() const { return m_x1; }
    double x2() const { return m_x2; }
    double centerX() const { return (m_x1 + m_x2) / 2.0; }
    // Pixels of the owner's view per value unit; signedZoomF is negative on a reversed axis.
    double zoomF() const;
    double signedZoomF() const;
    double pageFactor() const { return m_pageFactor; }
    Qt::Orientation orientation() const { return m_orientation; }
    bool isViewStripVisible() const { return m_viewStripVisible; }
    int viewStripFrom() const { return m_viewStripFrom; }
    int viewStripTo() const { return m_viewStripTo; }
    bool isAnimating() const;
    // elapsedSeconds of the last scroll the user made on the bar; while a drag is under way
    // it is the current time.
    double lastUserScrollTime() const;

    // Window operations. Every one keeps the window inside the total range and at least
    // viewPixels / maxZoomF wide; a change of the window repaints and emits si_update.
    void setViewPixels(int pixels, bool keepCentre);
    // zoom 0 stretches the window to the end of the total range.
    void setStartZoomF(double x, double zoom);
    // zoom 0 shows the whole total range.
    void setCenterZoomF(double centre, double zoom);
    void setArea(double x1, double x2, bool keepCentre);
    // Zooms about the centre, at most to maxZoomF; 0 shows the whole total range.
    void setZoomF(double zoom);
    // Moves the window to start at x, keeping its width.
    void setX1(double x);
    // Scrolls to start at x (kept inside the total range) with an in-out easing; a move of
    // at most one view pixel happens at once.
    void scrollToAnimated(double x, double seconds);
    void stopAnimation();
    // t1 == t2 is fatal.
    void setTotalX(double t1, double t2, bool keepCentre);
    // z <= 0 is fatal; a window zoomed in further is zoomed out to z.
    void setMaxZoomF(double z, bool keepCentre);
    // Share of the window one click beside the handle scrolls, limited to [0, 1].
    void setPageFactor(double f);

    // Appearance.
    void setOrientation(Qt::Orientation orientation);
    // Drops the picture and asks the owner for a new one (si_getBackgrPixmap). The picture
    // must be barLength logical pixels long (its device pixel ratio counts); its other
    // extent becomes the bar's thickness. Without one the default thickness is used.
    void forceNewBackground();
    void setViewStripVisible(bool visible);
    // Pixel range along the bar that the funnel's outer edge spans; from < 0: the whole bar.
    void setViewStripRange(int from, int to);
    // Hint arrows on the handle requested by another widget.
    void setHints(bool scrollHint, bool zoomHint);
    bool hasScrollHint() const { return m_scrollHint; }
    bool hasZoomHint() const { return m_zoomHint; }

    // Cursor lines; ids are kept when others are removed, a new one gets the largest id + 1.
    int addCursor(double pos, const QPen& pen);
    void setCursorPos(int id, double pos);
    double cursorPos(int id) const;
    void setCursorPen(int id, const QPen& pen);
    QPen cursorPen(int id) const;
    void removeCursor(int id);

    // Marked areas; start >= end hides an area.
    int addMarkArea(double start, double end, const QColor& colour);
    void setMarkAreaPos(int id, double start, double end);
    void getMarkAreaPos(int id, double& start, double& end) const;
    void setMarkAreaCol(int id, const QColor& colour);
    QColor markAreaCol(int id) const;
    void removeMarkArea(int id);

    // Bar geometry of the last change: pixels along the bar (at least 2), the handle's
    // first and last pixel, the picture band's thickness across.
    int barLength() const { return m_barLength; }
    int handleStart() const { return m_handleStart; }
    int handleEnd() const { return m_handleEnd; }
    int thickness() const { return m_thickness; }
    // The pixel along the bar that shows the value (rounded half away from zero).
    int valueToPixel(double v) const;
    // What a left-button drag from the mouse position changes: -1 nothing, 0 the whole
    // window, 1 the start edge, 2 the end edge.
    int dragMode() const { return m_dragMode; }
    bool isDragging() const { return m_dragging; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The window, viewPixels or the total range changed.
    void si_update();
    // Request for a picture b pixels long; the receiver may store a new QPixmap in
    // pPixmap, which the bar then owns. Must be connected directly.
    void si_getBackgrPixmap(int b, QPixmap*& pPixmap);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cursor
    {
        int id;
        double pos;
        QPen pen;
        int pixel; // of the last paint
    };
    struct MarkArea
    {
        int id;
        double start;
        double end;
        QColor colour;
        int pixelStart; // of the last paint
        int pixelEnd;
    };

    bool isReversed() const { return m_totalX1 > m_totalX2; }
    // Thickness of the view strip when it is shown, else 0.
    int stripOffset() const { return m_viewStripVisible ? m_stripSize : 0; }
    void clampWindow(bool keepCentre);
    // Ends a window operation: when the window differs from (oldX1, oldX2), calcBar,
    // repaint and si_update.
    void finishWindowChange(double oldX1, double oldX2);
    void calcBar();
    void updateSizePolicy();
    void updateHover(int along, int across);
    // The event position split into (along, across) by the orientation.
    QPoint alongAcross(const QMouseEvent* event) const;
    void drawArrow(QPainter* painter, double along, double across, bool forwards) const;

    int m_margin = 3;
    int m_defaultThickness = 25;
    int m_stripSize = 15;
    int m_minHandlePixels = 15;
    double m_totalX1 = 0.0;
    double m_totalX2 = 300.0;
    int m_viewPixels = 100;
    double m_maxZoomF = 1000.0;
    double m_x1 = 0.0;
    double m_x2 = 300.0;
    double m_pageFactor = 0.9;
    mutable double m_lastUserScrollTime = 0.0;
    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_viewStripVisible = false;
    int m_viewStripFrom = -1;
    int m_viewStripTo = -1;
    int m_thickness = 25;
    QPixmap m_background;
    int m_backgroundRequests = 0;
    std::vector<Cursor> m_cursors;
    std::vector<MarkArea> m_areas;
    bool m_scrollHint = false;
    bool m_zoomHint = false;
    int m_barLength = 2;
    CPixelScale m_barScale;
    int m_handleStart = 0;
    int m_handleEnd = 1;
    double m_pixelsPerUnit = 1.0;
    bool m_hover = false;
    int m_dragMode = -1;
    bool m_dragging = false;
    int m_dragStartPixel = 0;
    double m_dragStartX1 = 0.0;
    double m_dragStartX2 = 0.0;
    QPropertyAnimation* m_animation = nullptr;
};

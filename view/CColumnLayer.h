#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

// A layer of the practice plane that is the same down each of its columns (beats, bar
// lines): it is drawn once into a row of device pixels over the update columns and then
// laid over its rows as a brush, so that its cost does not grow with the plane's height.
// Only black of varying alpha is drawn into such layers by the plane, and black layers
// may be laid in any order. GUI thread only.
class CColumnLayer
{
public:
    // Opens the row for the columns l .. r - 1 of target's device; painter() then draws in
    // target's logical columns (any row is the row).
    void begin(const QPainter& target, int l, int r);
    QPainter& painter() { return m_painter; }
    // The update columns of the last begin: l and r.
    int left() const { return m_left; }
    int right() const { return m_right; }
    // Something was drawn into the row.
    void markDrawn() { m_drawn = true; }
    // Closes the row and, when something was drawn, lays it over the rows given.
    void end(QPainter& target, const QRectF& rows);

private:
    QImage m_row;
    QPainter m_painter;
    int m_left = 0;
    int m_right = 0;
    qreal m_dpr = 1.0;
    bool m_drawn = false;
};

#pragma once

#include <QPixmap>

class QPainter;

// Registers the foundation's own pictures (":/include/images/star*.png"). A resource
// file in a static library is not registered by itself; CStarDrawer calls this, and so
// may any code that loads the pictures directly. Safe to call more than once.
void initFoundationResources();

// Draws a row of rating stars (empty, full and half pictures scaled to one size).
class CStarDrawer
{
public:
    CStarDrawer() = default;

    // Edge length of one star in pixels (at least 1); reloads the pictures on change.
    void setSize(int size);
    int size() const { return m_size; }

    // `count` stars with their top-left corners at (x + i * size, y); the rating is
    // counted in half stars, rounded half away from zero.
    void drawStars(QPainter* painter, int x, int y, int count, double rating) const;

private:
    int m_size = 0;
    QPixmap m_stars[3]; // empty, full, half
};

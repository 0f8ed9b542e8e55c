#pragma once

// Shared painting helpers: colour blends, a single line from doubles, font size
// scaling and fitting, text base lines and rounded rectilinear paths. The painter
// scope guards live in CPainterGuards.h (included here for convenience).

#include "foundation/CPainterGuards.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>

class QPainter;

// Linear RGB mix: f = 0 gives c1, f = 1 gives c2 (f clamped); alpha 0..255.
QColor blendCol(double f, const QColor& c1, const QColor& c2, int alpha);
// Mix weighted by the two alphas: a transparent colour adds nothing to the hue.
QColor blendColAlpha(double f, const QColor& c1, const QColor& c2);

void drawLineF(QPainter* painter, double x1, double y1, double x2, double y2);

// Scales the point size, or the pixel size (at least 1) of a pixel-sized font.
void scaleFontSize(QFont& font, double factor);
// Base line y for text that should sit at y with the vertical alignment given.
double getTextBaseY(double y, const QFontMetricsF& metrics, int alignment);
// Largest pixel size from max(maxPixelSize, lower bound) down to the lower bound
// (minPixelSize, at least 1) at which the text fits the width; false when none fits
// (the font then keeps the lower bound).
bool fitFontPixelSize(QFont& font, const QString& text, int width, int maxPixelSize,
                      int minPixelSize);

// Path along an axis-parallel polyline with each corner replaced by a quarter circle
// of at most maxRadius (and at most half of the shorter neighbouring segment). Points
// where the polyline runs straight on get no arc; a negative maxRadius rounds nothing.
QPainterPath getRoundedPath(const QVector<QPointF>& points, double maxRadius, bool closed);

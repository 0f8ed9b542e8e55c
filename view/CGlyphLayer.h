#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <vector>

class CTextPictures;
class QPainter;

// The glyphs of a score too wide to draw one by one on every paint (the whole take in the
// plane's width): the glyphs of a paint are collected, drawn into a kept picture of the
// plane's rows that hold them, and that picture is laid over the plane. A later paint
// with the same glyphs at the same places lays the kept picture again. GUI thread only.
class CGlyphLayer
{
public:
    // Starts collecting for target, whose transform is a device pixel ratio only.
    void begin(const QPainter& target);
    // A glyph as CTextPictures::draw draws it, at the opacity given.
    void add(const QPointF& pos, double squeeze, ushort glyph, const QColor& col, double opacity);
    // Lays the glyphs collected since begin over target's columns l .. r - 1 within the
    // area (0, 0) .. size, drawing them anew with pictures when they differ from the kept
    // ones.
    void end(QPainter& target, CTextPictures& pictures, int l, int r, const QSize& area);
    // How often the kept picture was drawn anew.
    int builds() const { return m_builds; }

private:
    struct Glyph
    {
        QPointF pos;
        double squeeze;
        double opacity;
        QRgb col;
        ushort glyph;
        bool operator==(const Glyph& o) const
        {
            return pos == o.pos && squeeze == o.squeeze && opacity == o.opacity && col == o.col
                   && glyph == o.glyph;
        }
    };

    std::vector<Glyph> m_glyphs;
    std::vector<Glyph> m_kept;
    QImage m_image;
    QFont m_keptFont;
    qreal m_dpr = 1.0;
    qreal m_keptDpr = 0.0;
    int m_top = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_builds = 0;
};

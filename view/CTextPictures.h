#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

class QPainter;

// Pictures of the short texts one font draws again and again (the note glyphs of the
// score, the lyric syllables), so that a plane full of them costs one picture copy each
// instead of a text layout and a glyph rasterisation. A text is drawn as QPainter would
// draw it, squeezed horizontally by a factor; its picture is made on first use for the
// painter's scale, the squeeze, the colour and the position within a device pixel (in
// eighths), at device resolution, and kept until the font changes or too many are kept.
// Advances are kept the same way. GUI thread only.
class CTextPictures
{
public:
    // Drawn from the text's baseline origin (drawText at a point).
    static constexpr int kBaseline = -1;

    // Empties both caches when the font differs from the one they were made with.
    void setFont(const QFont& font);
    const QFont& font() const { return m_font; }
    const QFontMetricsF& metrics() const { return m_metrics; }
    // QFontMetricsF::horizontalAdvance of the text.
    double advance(const QString& text);
    // Draws text in col at pos as QPainter::drawText(pos, text) does (flags kBaseline) or
    // as drawText(QRectF(pos, QSizeF()), flags, text), after a horizontal scale by squeeze
    // about pos, at the painter's opacity. Painters turned or sheared, and texts too large for a
    // kept picture, draw directly.
    void draw(QPainter& p, const QPointF& pos, double squeeze, const QString& text,
              const QColor& col, int flags = kBaseline);
    void clear();
    int pictureCount() const { return m_pictures.size(); }

    struct Key
    {
        QString text;
        int flags;
        // Device scale in 1/8192, the position within a device pixel in eighths.
        int scaleX;
        int scaleY;
        int phaseX;
        int phaseY;
        QRgb col;
        bool operator==(const Key& o) const
        {
            return scaleX == o.scaleX && scaleY == o.scaleY && phaseX == o.phaseX
                   && phaseY == o.phaseY && col == o.col && flags == o.flags && text == o.text;
        }
    };

private:
    struct Picture
    {
        QImage image;
        // The picture's top left corner relative to the device pixel of the position.
        QPoint offset;
        // Too large to keep: the text is drawn directly.
        bool tooLarge = false;
    };
    Picture makePicture(const Key& key) const;

    QFont m_font;
    QFontMetricsF m_metrics{QFont()};
    bool m_hasFont = false;
    QHash<QString, double> m_advances;
    QHash<Key, Picture> m_pictures;
    qint64 m_bytes = 0;
};

uint qHash(const CTextPictures::Key& key, uint seed = 0);

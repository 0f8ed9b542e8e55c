#include "view/CTextPictures.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScaleSteps = 8192.0;
constexpr int kPhaseSteps = 8;
// Beyond these the pictures are dropped and made again as they are used.
constexpr int kMaxPictures = 20000;
constexpr qint64 kMaxBytes = 64 << 20;
// Positions further out than this (in device pixels) are never on screen.
constexpr double kMaxPosition = 1e9;
// A text whose picture would take more device pixels than this (a note glyph of a plane
// zoomed in far) is drawn directly: its picture would cost more to make than it saves.
constexpr qint64 kMaxPicturePixels = 1 << 20;

// The bounds of the pixels of image that are not fully transparent.
QRect inkBounds(const QImage& image)
{
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void drawTextAt(QPainter& p, const QPointF& pos, const QString& text, int flags)
{
    if (flags == CTextPictures::kBaseline)
        p.drawText(pos, text);
    else
        p.drawText(QRectF(pos, QSizeF(0.0, 0.0)), flags, text);
}

} // namespace

uint qHash(const CTextPictures::Key& key, uint seed)
{
    uint h = qHash(key.text, seed);
    for (const int v : {key.flags, key.scaleX, key.scaleY, key.phaseX, key.phaseY, int(key.col)})
        h = h * 31u + uint(v);
    return h;
}

void CTextPictures::setFont(const QFont& font)
{
    if (m_hasFont && font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetricsF(font);
    m_hasFont = true;
    m_advances.clear();
    clear();
}

double CTextPictures::advance(const QString& text)
{
    auto it = m_advances.constFind(text);
    if (it == m_advances.constEnd()) {
        if (m_advances.size() >= kMaxPictures)
            m_advances.clear();
        it = m_advances.insert(text, m_metrics.horizontalAdvance(text));
    }
    return it.value();
}

void CTextPictures::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}

void CTextPictures::draw(QPainter& p, const QPointF& pos, double squeeze, const QString& text,
                         const QColor& col, int flags)
{
    if (text.isEmpty() || !(squeeze > 0.0))
        return;
    const auto drawDirectly = [&] {
        p.save();
        p.translate(pos.x(), 0.0);
        p.scale(squeeze, 1.0);
        p.setPen(col);
        p.setFont(m_font);
        drawTextAt(p, QPointF(0.0, pos.y()), text, flags);
        p.restore();
    };
    const QTransform& device = p.deviceTransform();
    const QPointF o = device.map(pos);
    const double sx = device.m11() * squeeze;
    const double sy = device.m22();
    if (device.type() > QTransform::TxScale || !(sx > 0.0) || !(sy > 0.0)
        || !(std::abs(o.x()) < kMaxPosition) || !(std::abs(o.y()) < kMaxPosition))
        return drawDirectly();
    const double ix = std::floor(o.x());
    const double iy = std::floor(o.y());
    const Key key{text,
                  flags,
                  int(std::lround(sx * kScaleSteps)),
                  int(std::lround(sy * kScaleSteps)),
                  std::clamp(int((o.x() - ix) * kPhaseSteps), 0, kPhaseSteps - 1),
                  std::clamp(int((o.y() - iy) * kPhaseSteps), 0, kPhaseSteps - 1),
                  col.rgba()};
    auto it = m_pictures.constFind(key);
    if (it == m_pictures.constEnd()) {
        Picture picture = makePicture(key);
        if (picture.tooLarge)
            return drawDirectly();
        if (m_pictures.size() >= kMaxPictures || m_bytes > kMaxBytes)
            clear();
        m_bytes += picture.image.sizeInBytes();
        it = m_pictures.insert(key, picture);
    }
    const Picture& picture = it.value();
    if (picture.image.isNull())
        return;
    const QPoint target(int(ix) + picture.offset.x(), int(iy) + picture.offset.y());
    if (device.type() <= QTransform::TxTranslate) {
        p.drawImage(QPointF(target.x() - device.dx(), target.y() - device.dy()), picture.image);
        return;
    }
    // The picture's pixels go onto device pixels one to one: the world transform becomes
    // the translation to them, undone by the device's own scale.
    const QTransform world = p.worldTransform();
    const QTransform deviceOnly = world.inverted() * device;
    p.setWorldTransform(QTransform::fromTranslate(target.x(), target.y()) * deviceOnly.inverted());
    p.drawImage(QPointF(0.0, 0.0), picture.image);
    p.setWorldTransform(world);
}

CTextPictures::Picture CTextPictures::makePicture(const Key& key) const
{
    const double sx = key.scaleX / kScaleSteps;
    const double sy = key.scaleY / kScaleSteps;
    // The middle of the position's eighth of a pixel.
    const double phaseX = (key.phaseX + 0.5) / kPhaseSteps;
    const double phaseY = (key.phaseY + 0.5) / kPhaseSteps;

    // A box that holds the text wherever the flags align it; the picture is cut down to
    // the pixels drawn.
    const double advance = m_metrics.horizontalAdvance(key.text);
    const QRectF bounds = m_metrics.boundingRect(key.text);
    const double pad = m_metrics.height() + 2.0;
    const double x0 = std::min({0.0, bounds.left(), -advance}) - pad;
    const double x1 = std::max(advance, bounds.right()) + pad;
    const double y0 = bounds.top() - pad;
    const double y1 = bounds.bottom() + m_metrics.ascent() + pad;
    // The picture's pixels with a margin of two, before anything is made of them.
    if (!((x1 - x0) * sx + 4.0 < kMaxPicturePixels && (y1 - y0) * sy + 4.0 < kMaxPicturePixels
          && ((x1 - x0) * sx + 4.0) * ((y1 - y0) * sy + 4.0) < kMaxPicturePixels)) {
        Picture none;
        none.tooLarge = true;
        return none;
    }
    const int left = int(std::floor(x0 * sx));
    const int top = int(std::floor(y0 * sy));
    const int width = int(std::ceil(x1 * sx)) - left + 2;
    const int height = int(std::ceil(y1 * sy)) - top + 2;

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        ip.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        ip.setFont(m_font);
        ip.setPen(QColor::fromRgba(key.col));
        ip.setTransform(QTransform(sx, 0.0, 0.0, sy, phaseX - left, phaseY - top));
        drawTextAt(ip, QPointF(0.0, 0.0), key.text, key.flags);
    }
    const QRect ink = inkBounds(image);
    if (ink.isEmpty())
        return {};
    return {image.copy(ink), QPoint(left, top) + ink.topLeft()};
}

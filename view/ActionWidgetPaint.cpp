// The practice plane's painting and its keyboard image.
#include "view/ActionWidget.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace {

// The veil over the keyboard image: intensity 100 leaves alpha 35, intensity 1 almost hides
// the keys.
constexpr double kVeilRange = 220.0;

} // namespace

void ActionWidget::updateClavPixmap()
{
    const ScrollZoomWidget* bar = pitchBar();
    const double z = bar ? bar->zoomF() : 1.0;
    const int length = std::max(1, roundToInt(m_clavPitchCount * z));
    // How far the visible window lies below the top of the whole pitch range.
    const int offset = bar ? roundToInt(z * (bar->totalX1() - bar->x1())) : 0;
    const int h = height();
    const CDisplaySettings& sett = doc().getDisplaySett(doc().getPractMode());
    const int intens = sett.backgrClav ? sett.backgrClavIntens : 0;
    const int octSep = sett.backgrClav ? sett.backgrClavOctSep : 0;
    if (m_clavPixmap && length == m_clavPixLength && offset == m_clavPixOffset
        && roundToInt(m_clavPixmap->height() / m_clavPixmap->devicePixelRatioF()) == h
        && intens == m_clavPixIntens && octSep == m_clavPixOctSep)
        return;

    delete m_clavPixmap;
    m_clavPixmap = nullptr;
    if (m_backgrClav->size() != QSize(kClavTileWidth, length))
        m_backgrClav->resize(kClavTileWidth, length);

    const qreal dpr = devicePixelRatioF();
    QPixmap image(QSize(kClavTileWidth, std::max(1, h)) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (intens != 0) {
        // The part of the keyboard level with the view; beyond its ends the plane is white.
        const QRect part =
            QRect(0, offset, kClavTileWidth, h) & QRect(0, 0, kClavTileWidth, length);
        if (!part.isEmpty())
            painter.drawPixmap(QPoint(0, part.top() - offset), m_backgrClav->grab(part));
        painter.fillRect(QRect(0, 0, kClavTileWidth, h),
                         QColor(255, 255, 255, 255 - roundToInt(intens / 100.0 * kVeilRange)));
    } else {
        // The grab lays the keys out for the new length, which keyRows reads.
        m_backgrClav->grab(QRect(0, 0, 1, 1));
    }
    if (octSep > 0) {
        std::vector<double> positions;
        std::vector<double> widths;
        m_backgrClav->getOctSepLines(positions, widths);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QColor col = g_colBlue;
        col.setAlpha(roundToInt(octSep / 100.0 * 255.0));
        for (size_t i = 0; i < positions.size(); ++i) {
            const double w = widths[i];
            const double y = (length - offset) - positions[i];
            if (y <= -2.0 * w || y >= h + 2.0 * w)
                continue;
            painter.setPen(QPen(col, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            drawLineF(&painter, 0.0, y, kClavTileWidth, y);
        }
    }
    painter.end();

    m_clavPixmap = new QPixmap(image);
    m_clavPixLength = length;
    m_clavPixOffset = offset;
    m_clavPixIntens = intens;
    m_clavPixOctSep = octSep;
}

void ActionWidget::paintEvent(QPaintEvent* event)
{
    const QRect r = event->rect();
    if (width() * planeHeight() == 0 || r.isEmpty())
        return;
    QPainter painter(this);
    updateClavPixmap();
    // The keyboard's keys as horizontal stripes through the whole plane.
    for (int x = 0; x < width(); x += kClavTileWidth)
        if (x + kClavTileWidth > r.left() && x <= r.right())
            painter.drawPixmap(x, 0, *m_clavPixmap);
}

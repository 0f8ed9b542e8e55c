#include "view/ScrollZoomWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/areatools.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/texttools.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPropertyAnimation>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

ScrollZoomWidget::ScrollZoomWidget(QWidget* parent) : QWidget(parent)
{
    updateSizePolicy();
    calcBar();
    setAttribute(Qt::WA_MouseTracking, true);
}

ScrollZoomWidget::~ScrollZoomWidget()
{
    // The animation is a child object and goes with the bar; stopped first so that no
    // step reaches a half-destroyed bar.
    if (m_animation)
        m_animation->stop();
}

double ScrollZoomWidget::zoomF() const
{
    return m_viewPixels / std::abs(m_x2 - m_x1);
}

double ScrollZoomWidget::signedZoomF() const
{
    return m_viewPixels / (m_x2 - m_x1);
}

bool ScrollZoomWidget::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

double ScrollZoomWidget::lastUserScrollTime() const
{
    if (m_dragging)
        m_lastUserScrollTime = elapsedSeconds();
    return m_lastUserScrollTime;
}

// --- Window ------------------------------------------------------------------------------

void ScrollZoomWidget::clampWindow(bool keepCentre)
{
    // Guards of the rules below: a window that is not a number (a damaged stored zoom)
    // becomes the whole range; one running against the axis (a negative zoom, or a total
    // range turned round while the window kept its width) is turned round.
    if (!std::isfinite(m_x1) || !std::isfinite(m_x2)) {
        m_x1 = m_totalX1;
        m_x2 = m_totalX2;
    }
    if (isReversed() ? m_x1 < m_x2 : m_x1 > m_x2)
        std::swap(m_x1, m_x2);

    const double total = std::abs(m_totalX2 - m_totalX1);
    const double w = std::abs(m_x2 - m_x1);
    const double wMin = m_viewPixels / m_maxZoomF;
    const double n = std::min(total, std::max(wMin, w));
    const double c = (m_x1 + m_x2) / 2.0;
    if (!isReversed()) {
        if (n != w) {
            if (keepCentre) {
                m_x1 = c - n / 2.0;
                m_x2 = c + n / 2.0;
            } else {
                m_x2 = m_x1 + n;
            }
        }
        if (m_x1 < m_totalX1) {
            m_x2 += m_totalX1 - m_x1;
            m_x1 = m_totalX1;
        }
        if (m_x2 > m_totalX2) {
            m_x1 -= m_x2 - m_totalX2;
            m_x2 = m_totalX2;
        }
        m_x1 = std::max(m_x1, m_totalX1);
        m_x2 = std::min(m_x2, m_totalX2);
    } else {
        if (n != w) {
            if (keepCentre) {
                m_x1 = c + n / 2.0;
                m_x2 = c - n / 2.0;
            } else {
                m_x2 = m_x1 - n;
            }
        }
        if (m_x1 > m_totalX1) {
            m_x2 -= m_x1 - m_totalX1;
            m_x1 = m_totalX1;
        }
        if (m_x2 < m_totalX2) {
            m_x1 += m_totalX2 - m_x2;
            m_x2 = m_totalX2;
        }
        m_x1 = std::min(m_x1, m_totalX1);
        m_x2 = std::max(m_x2, m_totalX2);
    }
}

void ScrollZoomWidget::finishWindowChange(double oldX1, double oldX2)
{
    if (m_x1 == oldX1 && m_x2 == oldX2)
        return;
    calcBar();
    update();
    emit si_update();
}

void ScrollZoomWidget::setViewPixels(int pixels, bool keepCentre)
{
    pixels = std::max(1, pixels);
    if (pixels == m_viewPixels)
        return;
    const double z = m_viewPixels / (m_x2 - m_x1); // signed: keeps the axis direction
    if (keepCentre) {
        const double c = centerX();
        m_x1 = c - (pixels / 2.0) / z;
        m_x2 = c + (pixels / 2.0) / z;
    } else {
        m_x2 = m_x1 + pixels / z;
    }
    m_viewPixels = pixels;
    clampWindow(keepCentre);
    calcBar();
    update();
    emit si_update();
}

void ScrollZoomWidget::setStartZoomF(double x, double zoom)
{
    if (isReversed())
        zoom = -zoom;
    const double oldX1 = m_x1, oldX2 = m_x2;
    m_x1 = x;
    m_x2 = zoom == 0.0 ? m_totalX2 : x + m_viewPixels / zoom;
    clampWindow(false);
    finishWindowChange(oldX1, oldX2);
}

void ScrollZoomWidget::setCenterZoomF(double centre, double zoom)
{
    if (isReversed())
        zoom = -zoom;
    const double oldX1 = m_x1, oldX2 = m_x2;
    if (zoom == 0.0) {
        m_x1 = m_totalX1;
        m_x2 = m_totalX2;
    } else {
        m_x1 = centre - (m_viewPixels / 2.0) / zoom;
        m_x2 = centre + (m_viewPixels / 2.0) / zoom;
    }
    clampWindow(true);
    finishWindowChange(oldX1, oldX2);
}

void ScrollZoomWidget::setArea(double x1, double x2, bool keepCentre)
{
    const double oldX1 = m_x1, oldX2 = m_x2;
    m_x1 = x1;
    m_x2 = x2;
    clampWindow(keepCentre);
    finishWindowChange(oldX1, oldX2);
}

void ScrollZoomWidget::setZoomF(double zoom)
{
    zoom = std::min(zoom, m_maxZoomF);
    if (isReversed())
        zoom = -zoom;
    if (zoom == 0.0) {
        setArea(m_totalX1, m_totalX2, true);
        return;
    }
    const double c = centerX();
    const double half = (m_viewPixels / 2.0) / zoom;
    setArea(c - half, c + half, true);
}

void ScrollZoomWidget::setX1(double x)
{
    const double oldX1 = m_x1, oldX2 = m_x2;
    m_x2 = x + (m_x2 - m_x1);
    m_x1 = x;
    clampWindow(false);
    finishWindowChange(oldX1, oldX2);
}

void ScrollZoomWidget::scrollToAnimated(double x, double seconds)
{
    stopAnimation();
    const double w = m_x2 - m_x1;
    if (isReversed())
        x = std::min(m_totalX1, std::max(x, m_totalX2 - w));
    else
        x = std::max(m_totalX1, std::min(x, m_totalX2 - w));
    const double z = m_viewPixels / std::abs(w);
    const int ms = roundToInt(seconds * 1000.0);
    if (std::abs(z * x - z * m_x1) <= 1.0 || ms <= 0) {
        setX1(x);
        return;
    }
    m_animation = new QPropertyAnimation(this, QByteArrayLiteral("x1"), this);
    m_animation->setDuration(ms);
    m_animation->setStartValue(m_x1);
    m_animation->setEndValue(x);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->start(QAbstractAnimation::KeepWhenStopped);
}

void ScrollZoomWidget::stopAnimation()
{
    if (!m_animation)
        return;
    // Deleted later: this may run inside a step of the animation itself (a receiver of
    // si_update that starts a new scroll).
    m_animation->stop();
    m_animation->deleteLater();
    m_animation = nullptr;
}

void ScrollZoomWidget::setTotalX(double t1, double t2, bool keepCentre)
{
    if (t1 == t2)
        fatalError(QStringLiteral("ScrollZoomWidget::setTotalX - Invalid range"));
    if (t1 == m_totalX1 && t2 == m_totalX2)
        return;
    m_totalX1 = t1;
    m_totalX2 = t2;
    clampWindow(keepCentre);
    calcBar();
    update();
    emit si_update();
}

void ScrollZoomWidget::setMaxZoomF(double z, bool keepCentre)
{
    if (!(z > 0.0))
        fatalError(QStringLiteral("ScrollZoomWidget::setMaxZoomF - Invalid value"));
    if (z == m_maxZoomF)
        return;
    m_maxZoomF = z;
    if (z < zoomF()) {
        if (keepCentre)
            setCenterZoomF(centerX(), z);
        else
            setStartZoomF(m_totalX1, z);
    }
}

void ScrollZoomWidget::setPageFactor(double f)
{
    m_pageFactor = !(f > 0.0) ? 0.0 : std::min(f, 1.0);
}

// --- Appearance --------------------------------------------------------------------------

void ScrollZoomWidget::updateSizePolicy()
{
    if (m_orientation == Qt::Horizontal)
        setSizePolicy(
            QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    else
        setSizePolicy(
            QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding, QSizePolicy::DefaultType));
}

void ScrollZoomWidget::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    updateSizePolicy();
    calcBar();
    forceNewBackground();
    updateGeometry();
    update();
}

void ScrollZoomWidget::forceNewBackground()
{
    // The owner may render widgets for the picture, which can run a pending layout that
    // resizes the bar and asks again: the answer to the latest request is the one kept.
    const int request = ++m_backgroundRequests;
    QPixmap* answer = nullptr;
    emit si_getBackgrPixmap(m_barLength, answer);
    const std::unique_ptr<QPixmap> picture(answer);
    if (request != m_backgroundRequests)
        return;
    m_background = picture ? *picture : QPixmap();

    const int oldThickness = m_thickness;
    if (!m_background.isNull()) {
        // Compared in logical pixels: a picture grabbed on a screen with a device pixel
        // ratio of 2 holds twice as many device pixels.
        const double ratio = m_background.devicePixelRatioF();
        const int width = roundToInt(m_background.width() / ratio);
        const int height = roundToInt(m_background.height() / ratio);
        if (m_orientation == Qt::Horizontal) {
            if (width != m_barLength)
                fatalError(QStringLiteral(
                    "ScrollZoomWidget::forceNewBackground - Pixmap has invalid width"));
            m_thickness = height;
        } else {
            if (height != m_barLength)
                fatalError(QStringLiteral(
                    "ScrollZoomWidget::forceNewBackground - Pixmap has invalid height"));
            m_thickness = width;
        }
    } else {
        m_thickness = m_defaultThickness;
    }
    if (m_thickness != oldThickness)
        updateGeometry();
    update();
}

void ScrollZoomWidget::setViewStripVisible(bool visible)
{
    m_viewStripVisible = visible;
    updateGeometry();
    update();
}

void ScrollZoomWidget::setViewStripRange(int from, int to)
{
    m_viewStripFrom = from;
    m_viewStripTo = to;
    if (m_viewStripVisible)
        update();
}

void ScrollZoomWidget::setHints(bool scrollHint, bool zoomHint)
{
    if (scrollHint == m_scrollHint && zoomHint == m_zoomHint)
        return;
    m_scrollHint = scrollHint;
    m_zoomHint = zoomHint;
    update();
}

// --- Cursors and marked areas ------------------------------------------------------------

namespace {

// Cursors and marked areas: a new entry gets the largest id + 1 (1 for the first), so the
// ids of the others survive a removal.
template<class Entry>
int getNextId(const std::vector<Entry>& entries)
{
    int id = 1;
    for (const Entry& e : entries)
        id = std::max(id, e.id + 1);
    return id;
}

// The index of the entry with the id; an unknown id is a broken precondition of the method.
template<class Entry>
int getIdIndex(const std::vector<Entry>& entries, int id, const char* method)
{
    for (size_t i = 0; i < entries.size(); i++) {
        if (entries[i].id == id)
            return int(i);
    }
    fatalError(QStringLiteral("ScrollZoomWidget::%1 - Invalid ID").arg(QLatin1String(method)));
}

} // namespace

int ScrollZoomWidget::addCursor(double pos, const QPen& pen)
{
    const int id = getNextId(m_cursors);
    m_cursors.push_back({id, pos, pen, INT_MIN});
    update();
    return id;
}

void ScrollZoomWidget::setCursorPos(int id, double pos)
{
    Cursor& c = m_cursors[getIdIndex(m_cursors, id, "setCursorPos")];
    c.pos = pos;
    // The play cursor moves many times per second; most moves stay on the same pixel.
    if (valueToPixel(pos) != c.pixel)
        update();
}

double ScrollZoomWidget::cursorPos(int id) const
{
    return m_cursors[getIdIndex(m_cursors, id, "cursorPos")].pos;
}

void ScrollZoomWidget::setCursorPen(int id, const QPen& pen)
{
    Cursor& c = m_cursors[getIdIndex(m_cursors, id, "setCursorPen")];
    if (c.pen == pen)
        return;
    c.pen = pen;
    update();
}

QPen ScrollZoomWidget::cursorPen(int id) const
{
    return m_cursors[getIdIndex(m_cursors, id, "cursorPen")].pen;
}

void ScrollZoomWidget::removeCursor(int id)
{
    m_cursors.erase(m_cursors.begin() + getIdIndex(m_cursors, id, "removeCursor"));
    update();
}

int ScrollZoomWidget::addMarkArea(double start, double end, const QColor& colour)
{
    const int id = getNextId(m_areas);
    m_areas.push_back({id, start, end, colour, INT_MIN, INT_MIN});
    update();
    return id;
}

void ScrollZoomWidget::setMarkAreaPos(int id, double start, double end)
{
    MarkArea& a = m_areas[getIdIndex(m_areas, id, "setMarkAreaPos")];
    a.start = start;
    a.end = end;
    if (start < end) {
        if (valueToPixel(start) != a.pixelStart || valueToPixel(end) != a.pixelEnd)
            update();
    } else if (a.pixelStart != 0 || a.pixelEnd != -1) {
        update();
    }
}

void ScrollZoomWidget::getMarkAreaPos(int id, double& start, double& end) const
{
    const MarkArea& a = m_areas[getIdIndex(m_areas, id, "getMarkAreaPos")];
    start = a.start;
    end = a.end;
}

void ScrollZoomWidget::setMarkAreaCol(int id, const QColor& colour)
{
    MarkArea& a = m_areas[getIdIndex(m_areas, id, "setMarkAreaCol")];
    if (a.colour == colour)
        return;
    a.colour = colour;
    update();
}

QColor ScrollZoomWidget::markAreaCol(int id) const
{
    return m_areas[getIdIndex(m_areas, id, "markAreaCol")].colour;
}

void ScrollZoomWidget::removeMarkArea(int id)
{
    m_areas.erase(m_areas.begin() + getIdIndex(m_areas, id, "removeMarkArea"));
    update();
}

// --- Geometry ----------------------------------------------------------------------------

int ScrollZoomWidget::valueToPixel(double v) const
{
    const CPixelScale& s = m_barScale;
    return addRoundedOffset(s.pix0(),
                            (v - s.val0()) * (s.pix1() - s.pix0()) / (s.val1() - s.val0()));
}

void ScrollZoomWidget::calcBar()
{
    m_barLength = std::max(2, m_orientation == Qt::Horizontal ? width() : height());
    m_barScale.init(0, m_barLength - 1, m_totalX1, m_totalX2);
    m_handleStart = valueToPixel(m_x1);
    m_handleEnd = valueToPixel(m_x2);
    const int length = m_handleEnd - m_handleStart + 1;
    if (length < m_minHandlePixels) {
        // Lengthened about its middle, the odd pixel to the end, and kept inside the bar.
        const int d = m_minHandlePixels - length;
        m_handleStart =
            std::max(0, std::min(m_handleStart - d / 2, m_barLength - m_minHandlePixels));
        m_handleEnd =
            std::min(m_barLength - 1, std::max(m_handleEnd + (d + 1) / 2, m_minHandlePixels - 1));
    }
    m_pixelsPerUnit = m_barLength / (m_totalX2 - m_totalX1);
}

QSize ScrollZoomWidget::sizeHint() const
{
    const int cross = m_thickness + 2 * m_margin + stripOffset();
    return m_orientation == Qt::Horizontal ? QSize(0, cross) : QSize(cross, 0);
}

QSize ScrollZoomWidget::minimumSizeHint() const
{
    const int cross = m_thickness + 2 * m_margin + stripOffset();
    return m_orientation == Qt::Horizontal ? QSize(100, cross) : QSize(cross, 100);
}

void ScrollZoomWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calcBar();
    forceNewBackground();
}

// --- Mouse -------------------------------------------------------------------------------

QPoint ScrollZoomWidget::alongAcross(const QMouseEvent* event) const
{
    const QPoint pos = event->pos();
    return m_orientation == Qt::Horizontal ? pos : QPoint(pos.y(), pos.x());
}

void ScrollZoomWidget::updateHover(int along, int across)
{
    m_dragMode = -1;
    if (across < stripOffset()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // Distances to the edges (taken 0.1 pixel outside the handle) in tenths of a pixel,
    // so that equal distances compare equal: each edge grabs the five pixels centred on
    // it, and a tie goes to the start edge.
    const qint64 a10 = 10 * qint64(along);
    const qint64 dS = std::abs(10 * qint64(m_handleStart) - 1 - a10);
    const qint64 dE = std::abs(10 * qint64(m_handleEnd) + 1 - a10);
    const Qt::CursorShape sizeCursor =
        m_orientation == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    if (dS <= 25 && !(dE <= 25 && dE < dS)) {
        m_dragMode = 1;
        setCursor(sizeCursor);
    } else if (dE <= 25) {
        m_dragMode = 2;
        setCursor(sizeCursor);
    } else if (along >= m_handleStart && along <= m_handleEnd) {
        m_dragMode = 0;
        setCursor(Qt::ClosedHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void ScrollZoomWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_dragging)
        return;
    const QPoint aa = alongAcross(event);
    const int along = aa.x();
    updateHover(along, aa.y()); // the press may come without a move before it
    if (m_dragMode < 0) {
        if (m_pageFactor <= 0.0 || aa.y() < stripOffset())
            return;
        const double step = m_pageFactor * (m_x2 - m_x1);
        if (along < m_handleStart) {
            m_lastUserScrollTime = elapsedSeconds();
            scrollToAnimated(m_x1 - step, 0.3);
        } else if (along > m_handleEnd) {
            m_lastUserScrollTime = elapsedSeconds();
            scrollToAnimated(m_x1 + step, 0.3);
        }
        return;
    }
    // A page scroll still under way would fight the drag over x1.
    stopAnimation();
    m_dragStartX1 = m_x1;
    m_dragStartX2 = m_x2;
    m_dragStartPixel = along;
    m_dragging = true;
}

void ScrollZoomWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint aa = alongAcross(event);
    if (m_dragging && !(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (a popup took the mouse): the drag is over.
        m_lastUserScrollTime = elapsedSeconds();
        m_dragging = false;
    }
    if (!m_dragging) {
        updateHover(aa.x(), aa.y());
        return;
    }

    const double d = (aa.x() - m_dragStartPixel) / m_pixelsPerUnit;
    const double wMin = m_viewPixels / m_maxZoomF;
    const double oldX1 = m_x1, oldX2 = m_x2;
    const bool reversed = isReversed();
    if (m_dragMode == 0) {
        m_x1 = m_dragStartX1 + d;
        m_x2 = m_dragStartX2 + d;
        clampWindow(false);
    } else if (getKeyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Only the dragged edge moves.
        m_x1 = m_dragStartX1;
        m_x2 = m_dragStartX2;
        if (m_dragMode == 1) {
            m_x1 += d;
            m_x1 = reversed ? std::min(m_totalX1, std::max(m_x1, m_x2 + wMin))
                            : std::max(m_totalX1, std::min(m_x1, m_x2 - wMin));
        } else {
            m_x2 += d;
            m_x2 = reversed ? std::max(m_totalX2, std::min(m_x2, m_x1 - wMin))
                            : std::min(m_totalX2, std::max(m_x2, m_x1 + wMin));
        }
    } else {
        // Both edges move symmetrically: a zoom about the centre of the window.
        const double c = (m_dragStartX1 + m_dragStartX2) / 2.0;
        const double h = wMin / 2.0;
        const double s = m_dragMode == 1 ? d : -d;
        m_x1 = m_dragStartX1 + s;
        m_x2 = m_dragStartX2 - s;
        if (reversed) {
            m_x1 = std::min(m_totalX1, std::max(m_x1, c + h));
            m_x2 = std::max(m_totalX2, std::min(m_x2, c - h));
        } else {
            m_x1 = std::max(m_totalX1, std::min(m_x1, c - h));
            m_x2 = std::min(m_totalX2, std::max(m_x2, c + h));
        }
    }
    finishWindowChange(oldX1, oldX2);
}

void ScrollZoomWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_lastUserScrollTime = elapsedSeconds();
    m_dragging = false;
    const QPoint aa = alongAcross(event);
    updateHover(aa.x(), aa.y());
}

void ScrollZoomWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    update();
}

void ScrollZoomWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    update();
}

// --- Painting ----------------------------------------------------------------------------

void ScrollZoomWidget::drawArrow(QPainter* painter, double along, double across,
                                 bool forwards) const
{
    const double tip = forwards ? along + 5.0 : along - 5.0;
    QPolygonF triangle;
    if (m_orientation == Qt::Horizontal)
        triangle << QPointF(along, across - 5.0) << QPointF(along, across + 5.0)
                 << QPointF(tip, across);
    else
        triangle << QPointF(across - 5.0, along) << QPointF(across + 5.0, along)
                 << QPointF(across, tip);
    painter->drawPolygon(triangle);
}

void ScrollZoomWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int off = stripOffset();
    const int a = off + m_margin;
    const int b = a + m_thickness;
    const int cross = horizontal ? height() : width();
    // Points and rectangles given along and across the bar.
    const auto point = [horizontal](double along, double across) {
        return horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    const auto rect = [&point](double along0, double along1, double across0, double across1) {
        return QRectF(point(along0, across0), point(along1, across1));
    };

    if (!m_background.isNull())
        painter.drawPixmap(point(0, a), m_background);

    {
        CPainterPenGuard pen(&painter, QColor(0, 0, 0, 64), 1);
        CPainterBrushGuard brush(&painter, Qt::NoBrush);
        for (MarkArea& area : m_areas) {
            if (area.start < area.end) {
                area.pixelStart = valueToPixel(area.start);
                area.pixelEnd = valueToPixel(area.end);
                brush.change(QBrush(area.colour));
                painter.drawRect(
                    rect(area.pixelStart + 0.5, area.pixelEnd + 0.5, a + 0.5, b - 0.5));
            } else {
                area.pixelStart = 0;
                area.pixelEnd = -1;
            }
        }

        pen.changeCol(QColor(0, 0, 0, 128), 1);
        const bool lit = m_hover || m_scrollHint || m_zoomHint;
        brush.change(QBrush(lit ? QColor(0, 128, 255, 50) : QColor(0, 0, 255, 50)));
        painter.drawRect(rect(m_handleStart + 0.5, m_handleEnd + 0.5, off + 0.5, cross - 0.5));

        for (Cursor& c : m_cursors) {
            c.pixel = valueToPixel(c.pos);
            pen.change(c.pen);
            painter.drawLine(point(c.pixel + 0.5, a + 0.5), point(c.pixel + 0.5, b - 0.5));
        }

        if (m_viewStripVisible) {
            pen.change(g_noPen);
            QLinearGradient gradient(point(0, 0), point(0, off));
            gradient.setColorAt(0.0, QColor(230, 230, 230, 230));
            gradient.setColorAt(1.0, QColor(0, 0, 255, 100));
            brush.change(QBrush(gradient));
            const bool whole = m_viewStripFrom < 0;
            const double from = whole ? 0 : m_viewStripFrom;
            const double to = whole ? m_barLength : m_viewStripTo;
            QPolygonF funnel;
            funnel << point(from, 0) << point(to, 0) << point(m_handleEnd + 1, off)
                   << point(m_handleStart, off);
            painter.drawPolygon(funnel, Qt::OddEvenFill);
        }
    }

    bool middleArrows = m_hover || m_scrollHint;
    bool edgeArrows = m_hover || m_zoomHint;
    if (!middleArrows && !edgeArrows)
        return;
    const bool wide = m_handleEnd - m_handleStart >= 40;
    if (middleArrows && !wide) {
        middleArrows = false;
        edgeArrows = true;
    }
    CPainterPenGuard pen(&painter, g_noPen);
    CPainterBrushGuard brush(&painter, QBrush(QColor(0, 0, 255, 200)));
    const double m = off + m_margin + m_thickness / 2 + 0.5;
    if (middleArrows) {
        const double mid = (m_handleStart + m_handleEnd) / 2 + 0.5;
        drawArrow(&painter, mid - 1.0, m, false);
        drawArrow(&painter, mid + 1.0, m, true);
    }
    if (edgeArrows) {
        drawArrow(&painter, m_handleStart + 0.5 - 2.0, m, false);
        drawArrow(&painter, m_handleEnd + 0.5 + 2.0, m, true);
        if (wide) {
            drawArrow(&painter, m_handleStart + 0.5 + 2.0, m, true);
            drawArrow(&painter, m_handleEnd + 0.5 - 2.0, m, false);
        }
    }
}

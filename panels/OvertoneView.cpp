#include "panels/OvertoneView.h"

#include "analysis/interpolation.h"
#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "panels/OvertoneWidget.h"
#include "view/Claviature.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kClavImageHeight = 30;
// The square a dot's picture covers: the circle of radius 5 and its outline.
constexpr int kDotSize = 12;

const QColor kMainGridCol(64, 64, 64, 255);
const QColor kHelpGridCol(180, 180, 180, 255);
const QColor kCurveFill(128, 0, 255, 100);
const QColor kLineCol(0, 0, 255, 255);
const QColor kOctaveLineCol(128, 0, 64, 255);
const QColor kDotOutline(0, 0, 0, 128);
const QColor kDotCol(0, 0, 255, 170);
const QColor kOctaveDotCol(255, 0, 128, 170);

// Amplitudes are drawn by their square root; a damaged value counts as silence.
double amplitudeValue(float a)
{
    return std::isfinite(a) && a > 0.0f ? std::sqrt(double(a)) : 0.0;
}

// A pixel column of a coordinate that may lie far outside the view.
int toColumn(double x)
{
    return roundToInt(std::clamp(x, -1e8, 1e8));
}

QToolButton* newZoomButton(QWidget* parent, const QString& icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->hide();
    button->setIcon(QIcon(icon));
    button->setAutoRepeat(true);
    setToolStatusTip(button, tip);
    return button;
}

} // namespace

OvertoneView::OvertoneView(OvertoneWidget* owner) : m_owner(owner)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_zoomOutButton =
        newZoomButton(this, QStringLiteral(":/gui/icons/zoomOut.png"), tr("Verkleinern (y-Achse)"));
    connect(m_zoomOutButton, &QToolButton::clicked, this, &OvertoneView::on_zoomBut);
    m_zoomInButton =
        newZoomButton(this, QStringLiteral(":/gui/icons/zoomIn.png"), tr("Vergrößern (y-Achse)"));
    connect(m_zoomInButton, &QToolButton::clicked, this, &OvertoneView::on_zoomBut);

    m_zoomSlider = new QSlider(Qt::Vertical, this);
    m_zoomSlider->hide();
    m_zoomSlider->setRange(1, 1000);
    setToolStatusTip(m_zoomSlider, tr("Zoom (y-Achse)"));
    connect(m_zoomSlider, &QSlider::valueChanged, this, &OvertoneView::si_controlsChanged);

    m_backgrClav = new Claviature(this);
    m_backgrClav->setFlatKeys(true);
    m_backgrClav->setGeometry(QRect());
    m_backgrClav->hide();

    syncSlider();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &OvertoneView::on_timer);
    m_timer->start(100);
}

int OvertoneView::zoomToSlider(double zoom)
{
    return roundToInt(std::sqrt(zoom) * 100.0);
}

double OvertoneView::sliderToZoom(int value)
{
    const double v = value / 100.0;
    return v * v;
}

void OvertoneView::syncSlider()
{
    const QSignalBlocker block(this);
    m_zoomSlider->setValue(zoomToSlider(m_owner->amplZoom()));
}

void OvertoneView::readSlider()
{
    m_owner->setAmplZoom(sliderToZoom(m_zoomSlider->value()));
}

void OvertoneView::setButtonsVisible(bool visible)
{
    m_zoomOutButton->setVisible(visible);
    m_zoomInButton->setVisible(visible);
    m_zoomSlider->setVisible(visible);
}

void OvertoneView::dropBackground()
{
    if (m_painting) {
        m_backgroundDropped = true;
        return;
    }
    m_background = QPixmap();
}

double OvertoneView::decayFactor(double dt)
{
    return std::pow(0.95, dt / 0.01);
}

void OvertoneView::on_zoomBut()
{
    const int step = sender() == m_zoomInButton ? 20 : -20;
    m_zoomSlider->setValue(m_zoomSlider->value() + step);
}

void OvertoneView::on_timer()
{
    if (m_owner->isAntiFlicker() && elapsedSeconds() > m_lastPaintTime + 0.05)
        update();
}

void OvertoneView::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    const int b = m_zoomOutButton->sizeHint().width();
    m_zoomInButton->setGeometry(w - b, 0, b, b);
    m_zoomOutButton->setGeometry(w - b, h - b, b, b);
    m_zoomSlider->setGeometry(QRect(QPoint(w - b, b), QPoint(w - 1, h - 1 - b)));
}

QPixmap OvertoneView::buildBackground(int w, int h)
{
    // At the screen's resolution, so that keys and grid stay sharp on a scaled desktop.
    const double dpr = devicePixelRatioF();
    QPixmap background(QSize(w, h) * dpr);
    background.setDevicePixelRatio(dpr);
    background.fill(Qt::white);
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const int scales = m_owner->scales();
    const int visibility = m_owner->backgrVisibility();
    const QRectF all(0.0, 0.0, w, h);
    if (scales >= 0 && visibility >= 0) {
        // The keyboard's part over the view's columns, repeated downwards: every key
        // becomes a vertical stripe.
        m_owner->layoutClav(m_backgrClav, 0, kClavImageHeight);
        QPixmap image(QSize(w, kClavImageHeight) * dpr);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        m_backgrClav->render(&image, QPoint(), QRegion(-m_backgrClav->x(), 0, w, kClavImageHeight));
        painter.drawTiledPixmap(all, image);
        if (scales == 0) {
            QLinearGradient veil(0.0, 0.0, 0.0, h);
            veil.setColorAt(0.0, QColor(255, 255, 255, 255));
            veil.setColorAt(1.0, QColor(255, 255, 255, 255 - roundToInt(visibility / 100.0 * 105)));
            painter.fillRect(all, veil);
        } else {
            painter.fillRect(all, QColor(255, 255, 255, 255 - roundToInt(visibility / 100.0 * 65)));
        }
    }

    const std::vector<int>& kinds = m_owner->tickKinds();
    if (scales <= 0 && visibility >= 0 && int(kinds.size()) == w) {
        CPainterOpacityGuard opacity(&painter, visibility / 100.0);
        QBrush brushes[2];
        const QColor cols[2] = {kMainGridCol, kHelpGridCol};
        for (int k = 0; k < 2; ++k) {
            if (scales < 0) {
                brushes[k] = QBrush(cols[k]);
            } else {
                QLinearGradient fade(0.0, 0.0, 0.0, h);
                fade.setColorAt(0.0, cols[k]);
                fade.setColorAt(1.0, Qt::transparent);
                brushes[k] = QBrush(fade);
            }
        }
        const std::vector<double>& pos = m_owner->tickPos();
        double prev = -100.0;
        for (int i = 0; i < w; ++i) {
            const int k = kinds[size_t(i)];
            if (k < 0)
                continue;
            const double x = pos[size_t(i)];
            // Sparse lines sit crisply on whole pixels, dense ones where they belong.
            const double xc = x - prev > 5.0 ? i + 0.5 : x;
            painter.fillRect(QRectF(xc - 0.5, 0.0, 1.0, h), brushes[std::min(k, 1)]);
            prev = x;
        }
    }
    painter.end();
    return background;
}

void OvertoneView::readFrame(CPitchFrame& frame) const
{
    const double t =
        m_owner->isPlaying() ? g_pKernel->getPlayCursorPos() : g_pKernel->getMouseCursorPos();
    frame = CPitchFrame();
    g_pKernel->getRecPitchFrame(t, frame, true);
}

void OvertoneView::paintMarkedPitches(QPainter& painter, int h) const
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    if (doc.getPractMode() != CSongDoc::modeFree)
        return;
    for (int k : doc.getMarkedKeys()) {
        const int xa = int(m_owner->pitchToX(k - 0.5));
        const int xb = int(m_owner->pitchToX(k + 0.5));
        painter.fillRect(QRect(xa, 0, std::max(xb, xa + 1) - xa, h), g_colYellowA128);
    }
}

void OvertoneView::paintOvertones(QPainter& painter, int w, int h) const
{
    const CPitchFrame& frame = m_shownFrame;
    const int n = int(frame.otAmps.size());
    if (!frame.voiced || n < 1)
        return;
    const double f0 = g_pKernel->pitchToFrq(frame.corrPitch);
    if (!std::isfinite(f0) || f0 <= 0.0)
        return;
    const int xs = toColumn(m_owner->frqToX(f0));
    const int xe = toColumn(m_owner->frqToX((n + 1) * f0));
    if (xe <= 0 || xs >= w || xs >= xe)
        return;

    std::vector<double> values(size_t(n) + 1, 0.0);
    for (int k = 0; k < n; ++k)
        values[size_t(k)] = amplitudeValue(frame.otAmps[size_t(k)]);
    CInterPoly curve;
    curve.init(values);

    const double zoom = m_owner->amplZoom();
    const int start = std::max(xs, 0);
    const int end = std::min(w, xe);
    QPainterPath path;
    for (int j = start; j <= end; ++j) {
        const double frq = std::max(m_owner->xToFrq(j), f0);
        const double idx = frq / f0 - 1.0;
        const double y = std::clamp(h - h * zoom * curve.calcValue(idx), 0.0, double(h));
        if (j == start)
            path.moveTo(j, y);
        else
            path.lineTo(j, y);
    }
    path.lineTo(end, h);
    path.lineTo(start, h);
    path.closeSubpath();
    painter.fillPath(path, kCurveFill);

    CPainterPenGuard pen(&painter, kLineCol, 1.0);
    for (int k = 0; k < n; ++k) {
        const double x = m_owner->frqToX((k + 1) * f0);
        if (x < start - 5 || x > end + 5)
            continue;
        const bool octave = k > 0 && isPowerOf(2, k + 1);
        const double y = std::max(std::min(h - h * zoom * values[size_t(k)], double(h)), -10.0);
        pen.changeCol(octave ? kOctaveLineCol : kLineCol, 1.0);
        painter.drawLine(QPointF(x, h), QPointF(x, y));
        if (y >= -5.0)
            painter.drawPixmap(QPointF(x - kDotSize / 2.0, y - kDotSize / 2.0),
                               dotPixmap(octave, painter.device()->devicePixelRatioF()));
    }
}

const QPixmap& OvertoneView::dotPixmap(bool octave, double dpr) const
{
    if (dpr != m_dotDpr) {
        m_dotDpr = dpr;
        for (int i = 0; i < 2; ++i) {
            QPixmap& dot = m_dotPixmaps[i];
            dot = QPixmap(QSize(kDotSize, kDotSize) * dpr);
            dot.setDevicePixelRatio(dpr);
            dot.fill(Qt::transparent);
            QPainter painter(&dot);
            painter.setRenderHint(QPainter::Antialiasing, true);
            CPainterPenGuard pen(&painter, kDotOutline, 1.0);
            painter.setBrush(i ? kOctaveDotCol : kDotCol);
            const double c = kDotSize / 2.0;
            painter.drawEllipse(QRectF(c - 5.0, c - 5.0, 10.0, 10.0));
        }
    }
    return m_dotPixmaps[octave ? 1 : 0];
}

void OvertoneView::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    if (m_background.size() != QSize(w, h) * devicePixelRatioF())
        m_background = QPixmap();

    // Rendering the keyboard may run a pending layout, which may resize the window and
    // drop the background: this paint keeps its own copy, and a drop waits until it ends.
    m_painting = true;
    m_backgroundDropped = false;
    const QPixmap background = m_background.isNull() ? buildBackground(w, h) : m_background;
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawPixmap(0, 0, background);
        paintMarkedPitches(painter, h);

        CPitchFrame frame;
        readFrame(frame);
        const double now = elapsedSeconds();
        if (m_owner->isAntiFlicker() && m_shownFrame.voiced) {
            const CPitchFrame old = m_shownFrame;
            interpolatePitchFrame(frame, old, decayFactor(now - m_lastPaintTime), m_shownFrame,
                                  true);
        } else {
            m_shownFrame = frame;
        }
        m_lastPaintTime = now;

        paintOvertones(painter, w, h);
    }
    m_painting = false;
    if (m_backgroundDropped) {
        m_background = QPixmap();
        update();
    } else {
        m_background = background;
    }
}

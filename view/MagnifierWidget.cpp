#include "view/MagnifierWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/texttools.h"
#include "foundation/widgettools.h"
#include "kernel/CViewSettings.h"
#include "shell/CGui.h"
#include "view/Claviature.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTimeZoomMin = 40;
constexpr int kTimeZoomMax = 1000;
constexpr int kPitchZoomMin = 5;
constexpr int kPitchZoomMax = 200;
constexpr double kButtonFactor = 1.2;
constexpr double kWheelFactor = 1.1;
constexpr int kWheelStep = 120;

// The lowest and highest key of the keyboard the octave picture is cut from: one key
// beyond the octave C4..B4 at either end.
constexpr int kClavLow = 59;
constexpr int kClavHigh = 72;

const CDisplaySettings& freeSett()
{
    return g_pKernel->getSongDoc()->getDisplaySett(CSongDoc::modeFree);
}

} // namespace

MagnifierWidget::MagnifierWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(overtoneicons); // the zoom icons
    takeZooms();
    m_centreTime = g_pKernel->getMouseCursorPos();
    m_curvePainter = std::make_unique<CSongCurvePainter<MagnifierWidget>>(this);

    const QString shift = getModifierText(Qt::ShiftModifier);
    const QString ctrl = getModifierText(Qt::ControlModifier);
    setToolTip(tr("Lupe.\nZoom: Mausrad (+ %1/%2).\nDie Ansicht der Lupe entspricht den\n"
                  "Einstellungen im FREIEN Übemodus.")
                   .arg(shift, ctrl));
    setStatusTip(tr("Lupe. Zoom: Mausrad (+ %1/%2).").arg(shift, ctrl));

    auto makeButton = [this](const char* name, const char* icon, const QString& text) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setAutoRepeat(true);
        setToolStatusTip(button, text);
        button->hide();
        connect(button, &QToolButton::clicked, this, &MagnifierWidget::on_zoomBut);
        return button;
    };
    auto makeSlider = [this](const char* name, Qt::Orientation orientation, int low, int high,
                             int value, const QString& text) {
        auto* slider = new QSlider(orientation, this);
        slider->setObjectName(QLatin1String(name));
        slider->setRange(low, high);
        slider->setValue(value);
        setToolStatusTip(slider, text);
        slider->hide();
        connect(slider, &QSlider::valueChanged, this, &MagnifierWidget::on_zoomSlider);
        return slider;
    };
    const char* zoomOut = ":/gui/icons/zoomOut.png";
    const char* zoomIn = ":/gui/icons/zoomIn.png";
    m_butZoomOutTime = makeButton("butZoomOutTime", zoomOut, tr("Verkleinern (Zeitachse)"));
    m_butZoomInTime = makeButton("butZoomInTime", zoomIn, tr("Vergrößern (Zeitachse)"));
    m_slZoomTime = makeSlider("slZoomTime", Qt::Horizontal, kTimeZoomMin, kTimeZoomMax,
                              roundToInt(m_timeZoom), tr("Lupen-Zoom (Zeitachse)"));
    m_butZoomOutPitch = makeButton("butZoomOutPitch", zoomOut, tr("Verkleinern (Tonhöhenachse)"));
    m_butZoomInPitch = makeButton("butZoomInPitch", zoomIn, tr("Vergrößern (Tonhöhenachse)"));
    m_slZoomPitch = makeSlider("slZoomPitch", Qt::Vertical, kPitchZoomMin, kPitchZoomMax,
                               m_pitchZoom, tr("Lupen-Zoom (Tonhöhenachse)"));
}

MagnifierWidget::~MagnifierWidget()
{
    if (g_pGui && g_pGui->getMagnifierWidget() == this)
        g_pGui->setMagnifierWidget(nullptr, nullptr);
}

// --- Coordinates -----------------------------------------------------------------------------

double MagnifierWidget::timeToX(double t) const
{
    return (m_centreX + 0.5) + m_timeZoom * (t - m_centreTime);
}

double MagnifierWidget::xToTime(double x) const
{
    return m_centreTime + (x - (m_centreX + 0.5)) / m_timeZoom;
}

double MagnifierWidget::pitchToY(double p) const
{
    return (m_centreY + 0.5) - m_pitchZoom * (p - m_centrePitch);
}

double MagnifierWidget::yToPitch(double y) const
{
    return m_centrePitch - (y - (m_centreY + 0.5)) / m_pitchZoom;
}

double MagnifierWidget::staffPosToY(int pos) const
{
    return pitchToY(g_pKernel->getStaffLinePitch(pos));
}

void MagnifierWidget::keyRows(int pitch, int& top, int& bottom) const
{
    // A pitch outside the MIDI range has no key.
    if (!m_clavPixmap || pitch < 0 || pitch > 127) {
        top = bottom = 0;
        return;
    }
    top = (m_octaveBase - pitch + 11) * m_pitchZoom + m_clavOriginY;
    bottom = top + m_pitchZoom;
}

void MagnifierWidget::storeViewState(CViewSettings& sett, int) const
{
    sett.magnTimeZoom = m_timeZoom;
    sett.magnPitchZoom = m_pitchZoom;
}

void MagnifierWidget::takeZooms()
{
    // A damaged project may hold any number; the sliders' ranges bound the zooms.
    const CViewSettings& view = g_pKernel->getSongDoc()->getViewSett();
    const double time = view.magnTimeZoom;
    m_timeZoom = std::isfinite(time) ? std::clamp(time, double(kTimeZoomMin), double(kTimeZoomMax))
                                     : CViewSettings().magnTimeZoom;
    m_pitchZoom = std::clamp(view.magnPitchZoom, kPitchZoomMin, kPitchZoomMax);
}

// --- Slots -----------------------------------------------------------------------------------

void MagnifierWidget::on_update()
{
    takeZooms();
    {
        const QSignalBlocker blockTime(m_slZoomTime);
        const QSignalBlocker blockPitch(m_slZoomPitch);
        m_slZoomTime->setValue(roundToInt(m_timeZoom));
        m_slZoomPitch->setValue(m_pitchZoom);
    }
    m_centreTime = g_pKernel->getMouseCursorPos();
    recentre();
    update();
}

void MagnifierWidget::on_songSampleUpdate(int, int)
{
    update();
}

void MagnifierWidget::on_recogSettUpdate()
{
    update();
}

void MagnifierWidget::on_ratingSettUpdate()
{
    update();
}

void MagnifierWidget::on_displaySettUpdate()
{
    update();
}

void MagnifierWidget::on_playCursorUpdate(double dPos)
{
    if (!m_playing)
        return;
    m_centreTime = dPos;
    recentre();
    update();
}

void MagnifierWidget::on_playStartUpdate(double)
{
    update();
}

void MagnifierWidget::on_mouseCursorUpdate(double dPos)
{
    if (m_playing)
        return;
    m_centreTime = dPos;
    recentre();
    update();
}

void MagnifierWidget::on_clavMarkPitchUpdate()
{
    update();
}

void MagnifierWidget::on_areaUpdate(double, double)
{
    update();
}

void MagnifierWidget::on_soundStateUpdate(CKernel::SoundState state)
{
    m_playing = state == CKernel::soundPlay || state == CKernel::soundRec;
    m_centreTime = m_playing ? g_pKernel->getPlayCursorPos() : g_pKernel->getMouseCursorPos();
    recentre();
    update();
}

void MagnifierWidget::on_showAlwaysSmoothedCurve(bool bAlwaysSmoothed)
{
    m_showAlwaysSmoothed = bAlwaysSmoothed;
    update();
}

void MagnifierWidget::on_zoomBut()
{
    const QObject* button = sender();
    const bool pitch = button == m_butZoomInPitch || button == m_butZoomOutPitch;
    const bool zoomIn = button == m_butZoomInTime || button == m_butZoomInPitch;
    QSlider* slider = pitch ? m_slZoomPitch : m_slZoomTime;
    const double value = slider->value();
    slider->setValue(roundToInt(zoomIn ? value * kButtonFactor : value / kButtonFactor));
}

void MagnifierWidget::on_zoomSlider()
{
    if (sender() == m_slZoomPitch)
        m_pitchZoom = m_slZoomPitch->value();
    else
        m_timeZoom = m_slZoomTime->value();
    recentre();
    update();
}

// --- Following -------------------------------------------------------------------------------

void MagnifierWidget::recentre()
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const int i = g_pKernel->timeToPitchInd(m_centreTime);
    double p = 0.0;
    if (doc.getPractMode() == CSongDoc::modeSpec) {
        const int tone = doc.getFrameSpTone(i);
        if (tone < 0)
            return;
        p = doc.getSpTonePitches()[size_t(tone)];
    } else {
        // A take shorter than its mode is silent past its last frame.
        const std::vector<CPitchFrame>& frames = doc.getCurrRec()->frames;
        if (i < 0 || i >= int(frames.size()) || !frames[size_t(i)].voiced)
            return;
        const CPitchFrame& f = frames[size_t(i)];
        p = freeSett().songCurve ? double(f.corrPitch) : double(f.discrPitch);
    }
    const double c = 0.95 * m_centrePitch + 0.05 * p;
    // The sung pitch stays within the middle 80 % of the plane.
    const double d = 0.4 * m_planeSize / m_pitchZoom;
    m_centrePitch = std::clamp(c, p - d, p + d);
    updateClavOrigin();
}

void MagnifierWidget::updateClavOrigin()
{
    m_clavOriginY =
        roundToInt((m_centreY + 0.5) - m_pitchZoom * (11.5 - fmodPos(m_centrePitch, 12.0)));
    m_octaveBase = int(floorToMultipleF(m_centrePitch, 12.0));
}

// --- Mouse and size --------------------------------------------------------------------------

void MagnifierWidget::setControlsVisible(bool visible)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_butZoomOutTime, m_butZoomInTime, m_slZoomTime,
                                         m_butZoomOutPitch, m_butZoomInPitch, m_slZoomPitch})
        w->setVisible(visible);
}

void MagnifierWidget::enterEvent(QEvent*)
{
    setControlsVisible(true);
}

void MagnifierWidget::leaveEvent(QEvent*)
{
    setControlsVisible(false);
}

void MagnifierWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    m_wheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    if (std::abs(m_wheelDelta) < kWheelStep)
        return;
    const int steps = m_wheelDelta / kWheelStep;
    m_wheelDelta = 0;
    const double f = std::pow(kWheelFactor, steps);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool timeOnly = mods.testFlag(Qt::ShiftModifier);
    const bool pitchOnly = !timeOnly && mods.testFlag(Qt::ControlModifier);
    if (!pitchOnly)
        m_slZoomTime->setValue(roundToInt(m_slZoomTime->value() * f));
    if (!timeOnly)
        m_slZoomPitch->setValue(roundToInt(m_slZoomPitch->value() * f));
}

void MagnifierWidget::resizeEvent(QResizeEvent*)
{
    m_planeSize = std::max(1, std::min(width(), height()));
    m_planeLeft = (width() - m_planeSize) / 2;
    m_planeTop = 0;
    m_centreX = m_planeLeft + roundToInt(0.5 * m_planeSize);
    m_centreY = m_planeTop + roundToInt(0.5 * m_planeSize);

    // Every control in cells of b x b: the time controls along the bottom, the pitch
    // controls down the right edge, the bottom-right cell free.
    const int b = m_butZoomOutTime->sizeHint().width();
    const int right = m_planeLeft + m_planeSize;
    const int bottom = m_planeTop + m_planeSize;
    const int span = std::max(0, m_planeSize - 3 * b);
    m_butZoomOutTime->setGeometry(m_planeLeft, bottom - b, b, b);
    m_slZoomTime->setGeometry(m_planeLeft + b, bottom - b, span, b);
    m_butZoomInTime->setGeometry(right - 2 * b, bottom - b, b, b);
    m_butZoomInPitch->setGeometry(right - b, m_planeTop, b, b);
    m_slZoomPitch->setGeometry(right - b, m_planeTop + b, b, span);
    m_butZoomOutPitch->setGeometry(right - b, bottom - 2 * b, b, b);

    updateClavOrigin();
    recentre();
}

// --- Painting --------------------------------------------------------------------------------

void MagnifierWidget::updateClavPixmap(int intens, int octSep)
{
    const int height = 12 * m_pitchZoom;
    // Keyed by the logical height: the picture is made at a device pixel ratio of 1.
    if (m_clavPixmap && m_clavPixmap->height() == height && intens == m_clavIntens
        && octSep == m_clavOctSep)
        return;
    m_clavPixmap = std::make_unique<QPixmap>(kClavWidth, height);
    m_clavPixmap->setDevicePixelRatio(1.0);
    m_clavPixmap->fill(Qt::white);
    m_clavIntens = intens;
    m_clavOctSep = octSep;
    if (intens == 0 && octSep == 0)
        return;

    // One octave of a flat vertical keyboard, C at the bottom, B at the top.
    Claviature clav;
    clav.setOrientation(Qt::Vertical);
    clav.setFlatKeys(true);
    clav.setPitches(kClavLow, kClavHigh);
    clav.resize(kClavWidth, (kClavHigh - kClavLow + 1) * m_pitchZoom);
    clav.render(m_clavPixmap.get(), QPoint(), QRegion(0, m_pitchZoom, kClavWidth, height));

    QPainter p(m_clavPixmap.get());
    p.setRenderHint(QPainter::Antialiasing, true);
    const int veil = std::max(35, 255 - roundToInt(intens / 100.0 * 350.0));
    p.fillRect(QRect(0, 0, kClavWidth, height), QColor(255, 255, 255, veil));
    if (octSep > 0) {
        std::vector<double> positions;
        std::vector<double> widths;
        clav.getOctSepLines(positions, widths);
        QColor col = g_colBlue;
        col.setAlpha(roundToInt(octSep / 100.0 * 255.0));
        CPainterPenGuard pen(&p, col, 1.0);
        const double base = (kClavHigh - kClavLow) * m_pitchZoom;
        for (size_t i = 0; i < positions.size(); ++i) {
            pen.changeCol(col, widths[i]);
            const double y = base - positions[i];
            p.drawLine(QPointF(0.0, y), QPointF(kClavWidth, y));
        }
    }
}

void MagnifierWidget::paintEvent(QPaintEvent* event)
{
    if (width() <= 0 || height() <= 0)
        return;
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const CDisplaySettings& sett = freeSett();
    const int right = m_planeLeft + m_planeSize;
    const int bottom = m_planeTop + m_planeSize;
    const QRect plane = getPlaneRect();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Keyboard rows, one cached octave repeated.
    updateClavPixmap(sett.backgrClav ? sett.backgrClavIntens : 0,
                     sett.backgrClav ? sett.backgrClavOctSep : 0);
    updateClavOrigin();
    p.setBrushOrigin(0, m_clavOriginY);
    p.fillRect(plane, QBrush(*m_clavPixmap));
    p.setBrushOrigin(0, 0);

    // Marked keyboard pitches (free practice).
    if (doc.getPractMode() == CSongDoc::modeFree) {
        for (int pitch : doc.getMarkedKeys()) {
            int top = 0;
            int bot = 0;
            keyRows(pitch, top, bot);
            if (bot > top)
                p.fillRect(QRect(m_planeLeft, top, m_planeSize, bot - top), g_colYellowA128);
        }
    }

    // Marked range.
    if (g_pKernel->hasArea()) {
        const int mode = doc.getPractMode();
        int xs = CSongCurvePainterBase::truncPixel(timeToX(doc.getAreaStart(mode)));
        int xe = CSongCurvePainterBase::truncPixel(timeToX(doc.getAreaEnd(mode)));
        if (xe >= m_planeLeft && xs < right) {
            xs = std::max(xs, m_planeLeft - 5);
            xe = std::min(xe, right + 4);
            p.fillRect(QRect(QPoint(xs, m_planeTop), QPoint(xe, bottom - 1)), g_colMarkedRange);
            CPainterPenGuard pen(&p, QColor(0, 0, 0, 128), 1.0);
            for (int x : {xs, xe})
                p.drawLine(QPointF(x + 0.5, m_planeTop), QPointF(x + 0.5, bottom));
        }
    }

    // Staff lines.
    if (sett.score && sett.scoreLineIntens > 0) {
        CPainterOpacityGuard opacity(&p, sett.scoreLineIntens / 100.0);
        CPainterPenGuard pen(&p, g_colBlack, 0.08203125 * (staffPosToY(0) - staffPosToY(2)));
        for (int pos = -4; pos <= 4; pos += 2) {
            const double y = staffPosToY(pos);
            p.drawLine(QPointF(m_planeLeft, y), QPointF(right, y));
        }
    }

    // The take, over the dirty columns.
    const int x0 = std::max(event->rect().left() - 10, m_planeLeft);
    const int x1 = std::min(right, event->rect().right() + 10);
    m_curvePainter->drawSpToneBoxes(p, x0, x1, m_centreTime, m_centreX, kHighlightRadius, &sett);
    m_curvePainter->drawCurve(p, x0, x1, m_pitchZoom, m_showAlwaysSmoothed, false, m_centreTime,
                              m_centreX, kHighlightRadius, &sett);

    // Play start and centre line.
    const QColor& startCol =
        g_pKernel->getSoundState() == CKernel::soundRec ? g_colRecordCursor : g_colPlayCursor;
    {
        CPainterPenGuard pen(
            &p, QPen(QBrush(startCol), 0.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        const double x =
            CSongCurvePainterBase::truncPixel(timeToX(g_pKernel->getPlayStartPos())) + 0.5;
        p.drawLine(QPointF(x, m_planeTop), QPointF(x, bottom));
    }
    {
        CPainterPenGuard pen(&p, m_playing ? startCol : g_colMouseCursor, 1.0);
        p.drawLine(QPointF(m_centreX + 0.5, m_planeTop), QPointF(m_centreX + 0.5, bottom));
    }
    m_curvePainter->drawPitchDot(p, m_centreTime, m_centreX, kPitchDotRadius, &sett);

    // The lens: clear in the middle, a soft edge, light blue around it.
    {
        const double cx = m_planeLeft + m_planeSize / 2.0;
        const double cy = m_planeTop + m_planeSize / 2.0;
        const double r = m_planeSize / 2.0;
        const double rl = std::sqrt(cx * cx + cy * cy) + 5.0;
        QRadialGradient lens(cx, cy, rl);
        const QColor surround(200, 200, 255, 255);
        lens.setColorAt(0.0, Qt::transparent);
        lens.setColorAt(0.85 * r / rl, Qt::transparent);
        lens.setColorAt(r / rl, surround);
        lens.setColorAt(1.0, surround);
        CPainterPenGuard pen(&p, g_noPen);
        CPainterBrushGuard brush(&p, QBrush(lens));
        p.drawEllipse(QPointF(cx, cy), rl, rl);
    }

    if (bottom < height())
        p.fillRect(QRect(0, bottom, width(), height() - bottom), palette().brush(QPalette::Window));
}

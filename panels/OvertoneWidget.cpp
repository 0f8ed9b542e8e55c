#include "panels/OvertoneWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/CPixelScale.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/texttools.h"
#include "kernel/CViewSettings.h"
#include "panels/OvertoneClavScale.h"
#include "panels/OvertoneControl.h"
#include "panels/OvertoneFrqScale.h"
#include "panels/OvertoneView.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"
#include "shell/CGui.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Half the sample rate: the highest frequency the analysis knows.
constexpr double kTopFrq = 11025.0;
// Largest x zoom per axis kind: pixels per Hz, pixels per semitone.
constexpr double kMaxXZoom[2] = {1.0, 100.0};
// Height of the x bar's keyboard picture, which sets the bar's thickness.
constexpr int kXBarPictureHeight = 18;

CSongDoc& doc()
{
    return *g_pKernel->getSongDoc();
}

} // namespace

OvertoneWidget::OvertoneWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(overtoneicons);
    m_font.setPixelSize(11);
    readPitchRange();
    readViewState();

    m_xBar = new ScrollZoomWidget;
    m_control = new OvertoneControl(this, m_xBar);
    m_frqScale = new OvertoneFrqScale(this);
    m_clavScale = new OvertoneClavScale(this);
    m_view = new OvertoneView(this);

    const QString ctrl = getModifierText(Qt::ControlModifier);
    const QString shift = getModifierText(Qt::ShiftModifier);
    const QString plotTip = tr("Obertöne.\nZoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad.\n"
                               "Scrollen x-Achse: %2 + Mausrad.")
                                .arg(ctrl, shift);
    const QString plotStatus = tr("Obertöne. Zoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad. "
                                  "Scrollen x-Achse: %2 + Mausrad.")
                                   .arg(ctrl, shift);
    for (QWidget* w : {static_cast<QWidget*>(m_control), static_cast<QWidget*>(m_view)}) {
        w->setToolTip(plotTip);
        w->setStatusTip(plotStatus);
    }
    m_frqScale->setToolTip(tr("Frequenzskala.\nScrollen x-Achse: Mausrad. Zoom x-Achse: %1 + "
                              "Mausrad.\nZoom y-Achse: %2 + Mausrad.")
                               .arg(ctrl, shift));
    m_frqScale->setStatusTip(tr("Frequenzskala. Scrollen x-Achse: Mausrad. Zoom x-Achse: %1 + "
                                "Mausrad. Zoom y-Achse: %2 + Mausrad.")
                                 .arg(ctrl, shift));

    m_control->hide();

    connect(m_control, &OvertoneControl::si_controlsChanged, this,
            &OvertoneWidget::on_controlsChanged);
    connect(m_view, &OvertoneView::si_controlsChanged, this, &OvertoneWidget::on_controlsChanged);
    connect(m_xBar, &ScrollZoomWidget::si_update, this, &OvertoneWidget::on_xScrollZoomUpdate);
    connect(m_xBar, &ScrollZoomWidget::si_getBackgrPixmap, this,
            &OvertoneWidget::on_getXScrZBackgrPixmap, Qt::DirectConnection);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_marginLeft, 3, m_marginRight, 3);
    layout->setSpacing(2);
    layout->addWidget(m_control);
    layout->addWidget(m_frqScale);
    layout->addWidget(m_view);
    layout->addWidget(m_clavScale);

    setupXBar();
    calcFrqTicks();
    applyScaleVisibility();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &OvertoneWidget::on_timer);
    m_timer->start(200);
}

OvertoneWidget::~OvertoneWidget()
{
    if (g_pGui && g_pGui->getOvertoneWidget() == this)
        g_pGui->setOvertoneWidget(nullptr, nullptr);
}

// --- Settings --------------------------------------------------------------------------------

void OvertoneWidget::readPitchRange()
{
    const CRecogSettings& recog = doc().getRecogSett();
    m_shownPitchMin = recog.pitchMin;
    m_shownPitchMax = recog.pitchMax;
    m_pitchLow = recog.pitchMin - 0.5;
    m_frqLow = g_pKernel->pitchToFrq(m_pitchLow);
    m_pitchHigh = std::max(m_pitchLow + 1.0, g_pKernel->frqToPitch(kTopFrq));
    m_frqHigh = g_pKernel->pitchToFrq(m_pitchHigh);
}

void OvertoneWidget::readViewState()
{
    // Values from a project file: kept inside what the controls can show.
    const CViewSettings& sett = doc().getViewSett();
    m_moreShown = sett.ovtMoreShown;
    m_pitchAxis = sett.ovtPitchAxis;
    m_scales = std::clamp(sett.ovtScales, -2, 2);
    m_backgrVisibility = std::clamp(sett.ovtBackgrVisibility, 0, 100);
    m_antiFlicker = sett.ovtAntiFlicker;
    m_amplZoom = std::isnan(sett.ovtAmplZoom)
                     ? CViewSettings().ovtAmplZoom
                     : std::clamp(sett.ovtAmplZoom, kMinAmplZoom, kMaxAmplZoom);
}

void OvertoneWidget::storeViewState(CViewSettings& sett, int)
{
    sett.ovtMoreShown = m_moreShown;
    sett.ovtPitchAxis = m_pitchAxis;
    sett.ovtScales = m_scales;
    sett.ovtBackgrVisibility = m_backgrVisibility;
    sett.ovtAntiFlicker = m_antiFlicker;
    sett.ovtAmplZoom = m_amplZoom;
    storeXState(sett);
}

void OvertoneWidget::setupXBar()
{
    const CViewSettings& sett = doc().getViewSett();
    const int kind = m_pitchAxis ? 1 : 0;
    if (m_pitchAxis)
        m_xBar->setTotalX(m_pitchLow, m_pitchHigh, false);
    else
        m_xBar->setTotalX(m_frqLow, m_frqHigh, false);
    m_xBar->setMaxZoomF(kMaxXZoom[kind], false);
    m_xBar->setStartZoomF(sett.ovtXStart[kind], sett.ovtXZoom[kind]);
    m_xBar->forceNewBackground();
}

void OvertoneWidget::storeXState(CViewSettings& sett) const
{
    const int kind = m_pitchAxis ? 1 : 0;
    sett.ovtXStart[kind] = m_xBar->x1();
    sett.ovtXZoom[kind] = m_xBar->zoomF();
}

void OvertoneWidget::applyScaleVisibility()
{
    m_frqScale->setVisible(m_scales != 2);
    m_clavScale->setVisible(m_scales != -2);
}

// --- Axis ------------------------------------------------------------------------------------

double OvertoneWidget::pitchToX(double pitch) const
{
    if (m_pitchAxis)
        return m_xBar->zoomF() * (pitch - m_xBar->x1());
    return frqToX(g_pKernel->pitchToFrq(pitch));
}

double OvertoneWidget::frqToX(double frq) const
{
    if (m_pitchAxis)
        return pitchToX(g_pKernel->frqToPitch(frq));
    return m_xBar->zoomF() * (frq - m_xBar->x1());
}

double OvertoneWidget::xToPitch(double x) const
{
    if (m_pitchAxis)
        return m_xBar->x1() + x / m_xBar->zoomF();
    return g_pKernel->frqToPitch(xToFrq(x));
}

double OvertoneWidget::xToFrq(double x) const
{
    if (m_pitchAxis)
        return g_pKernel->pitchToFrq(xToPitch(x));
    return std::max(m_xBar->x1() + x / m_xBar->zoomF(), 0.001);
}

void OvertoneWidget::calcFrqTicks()
{
    if (m_scales == 2)
        return;
    const int w = std::max(0, width() - m_marginLeft - m_marginRight);
    m_tickKinds.assign(size_t(w), -1);
    m_tickPos.assign(size_t(w), 0.0);
    m_tickValues.assign(size_t(w), 0.0);
    m_tickDecimals = 0;
    if (w == 0)
        return;

    const int lw = QFontMetrics(m_font).horizontalAdvance(QStringLiteral("00.00 kHz"));
    const double f0 = xToFrq(0.0);
    const double f1 = xToFrq(w);
    if (!(f1 > f0))
        return;
    // On the pitch axis the frequencies are not linear: the ticks are spaced for a linear
    // scale of the density found between 20 % and 30 % of the width.
    int u = w;
    if (m_pitchAxis) {
        const double d = 0.1 * w / (xToFrq(0.3 * w) - xToFrq(0.2 * w));
        u = std::max(1, roundToInt(std::min((f1 - f0) * d, 1e8)));
    }
    CPixelScale scale;
    scale.init(0, u, f0 * 0.001, f1 * 0.001);
    std::vector<int> pixels, kinds;
    std::vector<double> values, pixelsF;
    int stepFactor = 1;
    scale.calcScaleLines(true, true, true, -2, 1, 10, lw + 45, pixels, kinds, values,
                         m_tickDecimals, stepFactor, &pixelsF);
    for (size_t k = 0; k < kinds.size(); ++k) {
        const double x = m_pitchAxis ? frqToX(values[k] * 1000.0) : pixelsF[k];
        if (!(x >= 0.0 && x < w))
            continue;
        const size_t i = size_t(x);
        if (kinds[k] == 0) {
            m_tickKinds[i] = 0;
            m_tickPos[i] = x;
            m_tickValues[i] = values[k];
        } else if (m_tickKinds[i] == -1) {
            // Help ticks (of every finer level) never replace a main tick.
            m_tickKinds[i] = 1;
            m_tickPos[i] = x;
        }
    }
}

void OvertoneWidget::layoutClav(Claviature* clav, int y, int height) const
{
    clav->setLinearFrq(!m_pitchAxis);
    int lo = int(std::floor(m_pitchLow + 0.5));
    if (isBlackKey(lo))
        lo--;
    int hi = int(std::ceil(m_pitchHigh - 0.5));
    if (isBlackKey(hi))
        hi++;
    clav->setPitches(lo, hi);
    const int xa = roundToInt(pitchToX(lo - 0.5));
    const int xb = roundToInt(pitchToX(hi + 0.5));
    const int v = m_xBar->viewPixels();
    clav->setGeometry(
        QRect(QPoint(std::min(xa, 0), y), QPoint(std::max(xb, v) - 1, y + height - 1)));
}

// --- Refreshes -------------------------------------------------------------------------------

void OvertoneWidget::refreshAxis()
{
    calcFrqTicks();
    m_frqScale->update();
    m_clavScale->relayout();
    m_view->dropBackground();
    m_view->update();
}

void OvertoneWidget::on_update()
{
    readPitchRange();
    readViewState();
    m_control->syncControls();
    m_view->syncSlider();
    applyScaleVisibility();
    setupXBar();
    calcFrqTicks();
    m_frqScale->update();
    m_clavScale->relayout();
    m_clavScale->syncMenus();
    m_clavScale->applyClavSett();
    m_view->dropBackground();
    m_view->update();
}

void OvertoneWidget::on_recogSettUpdate()
{
    const CRecogSettings& recog = doc().getRecogSett();
    if (recog.pitchMin == m_shownPitchMin && recog.pitchMax == m_shownPitchMax)
        return;
    readPitchRange();
    setupXBar();
    refreshAxis();
}

void OvertoneWidget::on_controlsChanged()
{
    // The x position of the axis kind shown until now goes first, so that each kind keeps
    // its own start and zoom.
    CViewSettings sett = doc().getViewSett();
    storeXState(sett);
    doc().setViewSett(sett);
    m_control->readControls();
    m_view->readSlider();
    applyScaleVisibility();
    setupXBar();
    refreshAxis();
}

void OvertoneWidget::on_xScrollZoomUpdate()
{
    refreshAxis();
}

void OvertoneWidget::on_songSampleUpdate(int, int)
{
    m_view->update();
}

void OvertoneWidget::on_clavSettUpdate(int clavId)
{
    if (clavId != OvertoneClavScale::kClavId)
        return;
    m_clavScale->syncMenus();
    m_clavScale->applyClavSett();
}

void OvertoneWidget::on_playCursorUpdate(double)
{
    if (m_playing)
        m_view->update();
}

void OvertoneWidget::on_mouseCursorUpdate(double)
{
    if (!m_playing)
        m_view->update();
}

void OvertoneWidget::on_clavMarkPitchUpdate()
{
    m_view->update();
}

void OvertoneWidget::on_soundStateUpdate(CKernel::SoundState state)
{
    m_playing = state == CKernel::soundPlay || state == CKernel::soundRec;
    m_view->update();
}

void OvertoneWidget::on_clavReset(int clavId)
{
    if (clavId == OvertoneClavScale::kClavId)
        m_clavScale->controls()->resetKeys();
}

void OvertoneWidget::on_currDiscretePitchUpdate(int pitch, int, const CMusicNote&)
{
    if (pitch == m_currPitch)
        return;
    m_currPitch = pitch;
    m_clavScale->updateKeyCols();
}

// --- The x bar's picture ---------------------------------------------------------------------

void OvertoneWidget::on_getXScrZBackgrPixmap(int length, QPixmap*& pixmap)
{
    const int n = std::max(length, 1);
    const int h = kXBarPictureHeight;
    int p0 = 0, p1 = 0, clavLength = 0, offset = 0;
    Claviature::calcClavArea(m_pitchLow, m_pitchHigh, n, !m_pitchAxis, p0, p1, clavLength, offset);
    Claviature clav;
    clav.setPitches(p0, p1);
    clav.setKeyCol(60, g_colRedA150);
    clav.resize(clavLength, h);
    clav.setLinearFrq(!m_pitchAxis);

    // At a device pixel ratio of 1 whatever the screen's: the bar measures its picture in
    // logical pixels, and a grab on a scaled screen would hold more.
    pixmap = new QPixmap(n, h);
    pixmap->fill(Qt::white);
    clav.render(pixmap, QPoint(), QRegion(offset, 0, n, h));

    QPainter painter(pixmap);
    CPainterAntialiasGuard antialias(&painter, true);
    const QColor veil(255, 255, 255, 150);
    painter.fillRect(QRect(0, 0, n, h), veil);
    // The keys above the shown pitch range look paler.
    const int r = doc().getRecogSett().pitchMax;
    if (r < clav.maxPitch()) {
        const int m = int(clav.getKeyRect(std::max(r + 1, p0), false).left() - offset);
        if (m < n) {
            painter.fillRect(QRect(m, 1, n - m, h - 1), veil);
            CPainterPenGuard pen(&painter, QColor(0, 0, 0, 64), 1.0);
            painter.drawLine(QPointF(m + 0.5, 1.0), QPointF(m + 0.5, h));
        }
    }
}

// --- Mouse -----------------------------------------------------------------------------------

bool OvertoneWidget::isOverScale(const QPoint& pos) const
{
    for (const QWidget* w : {static_cast<QWidget*>(m_frqScale), static_cast<QWidget*>(m_clavScale),
                             static_cast<QWidget*>(m_xBar)})
        if (w->isVisible() && w->rect().contains(w->mapFrom(this, pos)))
            return true;
    return false;
}

void OvertoneWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Whole notches of 120; the turns of a fine wheel add up until they make one.
    const int delta = event->angleDelta().y();
    if ((delta > 0) != (m_wheelRest > 0))
        m_wheelRest = 0;
    m_wheelRest += delta;
    const int step = m_wheelRest / 120;
    m_wheelRest -= step * 120;
    if (step == 0)
        return;

    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = !ctrl && (mods & Qt::ShiftModifier);
    const bool overScale = isOverScale(event->position().toPoint());
    if (ctrl) {
        m_xBar->setZoomF(std::pow(1.1, step) * m_xBar->zoomF());
    } else if (overScale != shift) {
        m_xBar->setX1(m_xBar->x1() - step * 0.05 * (m_xBar->x2() - m_xBar->x1()));
    } else {
        m_amplZoom = std::clamp(m_amplZoom * std::pow(1.1, step), kMinAmplZoom, kMaxAmplZoom);
        m_view->syncSlider();
        m_view->update();
    }
}

void OvertoneWidget::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    m_control->show();
    m_view->setButtonsVisible(true);
    m_controlsShown = true;
    QWidget::enterEvent(event);
}

void OvertoneWidget::hideControls()
{
    m_control->hide();
    m_view->setButtonsVisible(false);
    m_controlsShown = false;
}

void OvertoneWidget::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    if (!m_control->isAxisPopupShown() && !m_clavScale->isMenuOpen())
        hideControls();
    QWidget::leaveEvent(event);
}

void OvertoneWidget::on_timer()
{
    if (!m_mouseInside && m_controlsShown && !m_control->isAxisPopupShown()
        && !m_clavScale->isMenuOpen())
        hideControls();
}

void OvertoneWidget::resizeEvent(QResizeEvent* event)
{
    m_xBar->setViewPixels(std::max(0, width() - m_marginLeft - m_marginRight), false);
    m_clavScale->relayout();
    QWidget::resizeEvent(event);
}

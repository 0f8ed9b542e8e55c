#include "panels/PitchWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "kernel/CPitchFrame.h"
#include "panels/PitchControlWidget.h"
#include "shell/CGui.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kScaleDegrees = 60.0; // the angle of either end of the scale
constexpr double kTimerSecs = 0.025;   // the timer repaints drawings older than this
const QColor kBackgroundLeft(255, 255, 200, 255);
const QColor kBackgroundRight(230, 230, 220, 255);
const QColor kMainTickCol(64, 64, 64, 255);
const QColor kTickCol(128, 128, 128, 255);
const QColor kWhite(255, 255, 255, 255);

// The point at angle phi (degrees from the vertical, positive to the right) and radius rho
// around the pivot.
QPointF polar(double cx, double cy, double phi, double rho)
{
    const double a = degToRad(phi);
    return QPointF(cx + rho * std::sin(a), cy - rho * std::cos(a));
}

// The ring between radius 0.7 R and 0.8 R from angle phi0 clockwise to phi1.
QPainterPath ringSector(double cx, double cy, double R, double phi0, double phi1)
{
    const QRectF outer(cx - 0.8 * R, cy - 0.8 * R, 1.6 * R, 1.6 * R);
    const QRectF inner(cx - 0.7 * R, cy - 0.7 * R, 1.4 * R, 1.4 * R);
    // Qt counts angles counter-clockwise from three o'clock.
    const double start = 90.0 - phi0;
    const double sweep = -(phi1 - phi0);
    QPainterPath path;
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, sweep);
    path.arcTo(inner, start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

QFont arialFont(double pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, roundToInt(pixels)));
    return font;
}

// Moves value towards target by at most step, never past it.
double approach(double value, double target, double step)
{
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

} // namespace

PitchWidget::PitchWidget(QWidget* parent) : QWidget(parent)
{
    m_control = new PitchControlWidget(this);
    m_control->hide();

    const QString tip =
        tr("Tonhöhe und Bewertung.\nDie Anzeige richtet sich nach der geglätteten "
           "Tonhöhenkurve (sichtbar,\nwährend die Maus in diesem Fenster; kann dauerhaft "
           "sichtbar gemacht\nwerden im Fenster 'Anzeige' unter 'Tonhöhenkurve').\nDie Stärke "
           "der Glättung ist einstellbar in der Sound-Leiste unter\n'Optimierung Erkennung'.");
    const QString statusTip = tr("Tonhöhe und Bewertung. Verwendet wird die geglättete Tonhöhe.");
    for (QWidget* w : std::initializer_list<QWidget*>{this, m_control}) {
        w->setToolTip(tip);
        w->setStatusTip(statusTip);
    }

    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &PitchWidget::on_timer);
    m_timer->start();
}

PitchWidget::~PitchWidget()
{
    if (g_pGui && g_pGui->getPitchWidget() == this)
        g_pGui->setPitchWidget(nullptr, nullptr);
}

// --- Size ------------------------------------------------------------------------------------

QSize PitchWidget::sizeHint() const
{
    const int a = std::max(220, m_control->minimumSizeHint().width());
    return QSize(a, std::max(roundToInt(kHeightFactor * a),
                             roundToInt(kNeedleHeightFactor * a) + m_control->sizeHint().height()));
}

QSize PitchWidget::minimumSizeHint() const
{
    const int a = std::max(100, m_control->minimumSizeHint().width());
    return QSize(a, roundToInt(kHeightFactor * a));
}

void PitchWidget::adaptHeight()
{
    const int w = width();
    const int h = std::max(roundToInt(kHeightFactor * w),
                           roundToInt(kNeedleHeightFactor * w) + m_control->sizeHint().height());
    setMinimumHeight(h);
    setMaximumHeight(h);
    QTimer::singleShot(100, this, &PitchWidget::resetMinMaxHeight);
}

void PitchWidget::resetMinMaxHeight()
{
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

void PitchWidget::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    if (roundToInt(kHeightFactor * w) > h) {
        m_meterHeight = h;
        m_meterWidth = roundToInt(h / kHeightFactor);
    } else {
        m_meterWidth = w;
        m_meterHeight = roundToInt(kHeightFactor * w);
    }
    m_meterLeft = (w - m_meterWidth) / 2;
    m_meterTop = 0;

    // Over the display line, never below the widget's bottom.
    const QSize hint = m_control->sizeHint();
    const int y = std::min(roundToInt(kNeedleHeightFactor * m_meterWidth), h - hint.height());
    m_control->setGeometry(0, y, std::max(w, m_control->minimumSizeHint().width()), hint.height());
}

// --- Slots -----------------------------------------------------------------------------------

void PitchWidget::on_update()
{
    update();
    m_control->fillControls();
    m_control->updateEnabled();
}

void PitchWidget::on_songSampleUpdate(int, int)
{
    update();
}

void PitchWidget::on_recogSettUpdate()
{
    update();
}

void PitchWidget::on_ratingSettUpdate()
{
    update();
    m_control->fillControls();
}

void PitchWidget::on_displaySettUpdate()
{
    update();
}

void PitchWidget::on_playCursorUpdate(double)
{
    if (m_playing)
        update();
}

void PitchWidget::on_mouseCursorUpdate(double)
{
    if (!m_playing)
        update();
}

void PitchWidget::on_soundStateUpdate(CKernel::SoundState state)
{
    m_playing = state == CKernel::soundPlay || state == CKernel::soundRec;
    update();
    m_control->updateEnabled();
}

void PitchWidget::on_currDiscretePitchUpdate(int, int, CMusicNote)
{
    update();
}

void PitchWidget::on_timer()
{
    // A strip left open by a popup that closed outside the widget.
    if (!m_hover && !m_control->isHidden() && !m_control->isPopupShown())
        showControl(false);
    if (elapsedSeconds() - m_lastMeasureTime > kTimerSecs)
        update();
}

void PitchWidget::enterEvent(QEvent*)
{
    m_hover = true;
    showControl(true);
}

void PitchWidget::leaveEvent(QEvent*)
{
    m_hover = false;
    // The mouse is over the open popup, outside the widget.
    if (!m_control->isPopupShown())
        showControl(false);
}

void PitchWidget::showControl(bool show)
{
    m_control->setVisible(show);
    update();
    emit si_showAlwaysSmoothedCurve(show);
}

double PitchWidget::cursorTime() const
{
    return m_playing ? g_pKernel->getPlayCursorPos() : g_pKernel->getMouseCursorPos();
}

// --- Scale -----------------------------------------------------------------------------------

double PitchWidget::calcRange(int mode, double effTol)
{
    return mode == CSongDoc::modeFree ? 0.5 : std::max(0.5, 1.5 * effTol);
}

double PitchWidget::calcAngle(double semitones, double range)
{
    return kScaleDegrees * semitones / range;
}

int PitchWidget::calcTickCount(double range, double radius)
{
    const double arc5Cent = degToRad(calcAngle(0.05, range)) * radius;
    return arc5Cent < 4.0 ? 5 : 10;
}

// --- Painting --------------------------------------------------------------------------------

void PitchWidget::paintEvent(QPaintEvent*)
{
    if (m_meterWidth <= 0 || m_meterHeight <= 0)
        return;
    QPainter p(this);
    const int d = roundToInt(kNeedleHeightFactor * m_meterWidth);

    int pitch = INT_MIN;
    int rating = -1;
    CMusicNote note;
    if (g_pGui)
        g_pGui->getCurrDiscretePitch(pitch, rating, note);
    // Only 0 and 1 are ratings; -1 (and anything else) means none, as for a held key.
    if (rating != 0 && rating != 1)
        rating = -1;

    int cent = INT_MIN;
    if (pitch != INT_MIN && rating >= 0) {
        CPitchFrame frame;
        g_pKernel->getRecPitchFrame(cursorTime(), frame, false);
        if (frame.voiced)
            cent = roundToInt((double(frame.smoothPitch) - pitch) * 100.0);
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    drawMeasure(&p, m_meterLeft, m_meterTop, m_meterWidth, d, pitch, rating, cent);
    const int lineTop = m_meterTop + d;
    if (!m_control->isHidden())
        p.fillRect(QRect(QPoint(0, lineTop), QPoint(width() - 1, m_meterTop + m_meterHeight - 1)),
                   palette().brush(QPalette::Current, QPalette::Window));
    else
        drawDisplay(&p, m_meterLeft, lineTop, m_meterWidth, m_meterHeight - d, pitch, rating, cent);
}

void PitchWidget::drawMeasure(QPainter* pG, int x0, int y0, int b, int h, int nDiscrPitch,
                              int nRating, int nCentDif)
{
    Q_UNUSED(nDiscrPitch);
    const double now = elapsedSeconds();
    const double dt = now - m_lastMeasureTime;
    m_lastMeasureTime = now;
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const int mode = doc.getPractMode();
    const double tol = doc.getRatingSett().tolCent[mode] / 100.0;

    // The soft tolerance of the target tone at the cursor.
    double target = 1.0;
    if (mode == CSongDoc::modeSpec) {
        const int tone = doc.findSpTone(cursorTime());
        if (tone >= 0)
            target = doc.getTolFactor(tone);
        m_tolFactor = std::max(1.0, approach(m_tolFactor, target, dt));
    } else {
        m_tolFactor = 1.0;
    }
    const double effTol = tol * m_tolFactor;
    const double range = calcRange(mode, effTol);

    const double cx = x0 + b / 2 + 0.5;
    const double cy = y0 + b / 2 + 0.5;
    const double R = 0.4 * b;

    // Background.
    QLinearGradient background(0.0, y0, width(), y0 + h);
    background.setColorAt(0.0, kBackgroundLeft);
    background.setColorAt(1.0, kBackgroundRight);
    pG->fillRect(QRect(0, y0, width(), h), background);

    // Ticks from -50 to +50 cent.
    {
        const int n = calcTickCount(range, R);
        const double step = n == 5 ? 0.1 : 0.05;
        CPainterPenGuard pen(pG, kTickCol, 1.0);
        for (int i = -n; i <= n; ++i) {
            double inner = 0.9;
            if (i % n == 0) {
                pen.changeCol(kMainTickCol, 3.0);
            } else if (n == 10 && i % 2 == 0) {
                pen.changeCol(kTickCol, 2.0);
            } else {
                pen.changeCol(kTickCol, 1.0);
                inner = 0.95;
            }
            const double phi = calcAngle(i * step, range);
            pG->drawLine(polar(cx, cy, phi, R), polar(cx, cy, phi, inner * R));
        }
    }

    // Scale labels and the unit.
    {
        CPainterPenGuard pen(pG, g_colBlue, 1.0);
        CPainterFontGuard font(pG, arialFont(0.06 * b));
        static const char* const texts[] = {"-50", "0", "+50"};
        static const int flags[] = {Qt::AlignRight | Qt::AlignVCenter,
                                    Qt::AlignHCenter | Qt::AlignBottom,
                                    Qt::AlignLeft | Qt::AlignVCenter};
        for (int j = -1; j <= 1; ++j) {
            const QPointF at =
                polar(cx, cy, calcAngle(j * 0.5, range), 1.05 * R) + QPointF(j * 0.04 * R, 0.0);
            pG->drawText(QRectF(at, QSizeF(0.0, 0.0)),
                         flags[j + 1] | Qt::TextSingleLine | Qt::TextDontClip,
                         QLatin1String(texts[j + 1]));
        }
        pG->drawText(QRectF(QPointF(x0 + 0.04 * b, y0 + 0.04 * b), QSizeF(0.0, 0.0)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     tr("Cent"));
    }

    // Zones: 0 left (too low), 1 right (too high), 2 centre.
    {
        int active = -1;
        if (nCentDif != INT_MIN)
            active = nRating == 0 ? 2 : (nCentDif >= 0 ? 1 : 0);
        const double edge = calcAngle(effTol, range);
        const QPainterPath zones[3] = {ringSector(cx, cy, R, -kScaleDegrees, -edge),
                                       ringSector(cx, cy, R, edge, kScaleDegrees),
                                       ringSector(cx, cy, R, -edge, edge)};
        const QColor& green = g_colRatingGood;
        const QColor& red = g_colRatingBad;
        const CDisplaySettings& disp = doc.getDisplaySett(mode);
        const bool gradient = disp.discrPitch && disp.discrPitchRating == 2;
        CPainterPenGuard pen(pG, kMainTickCol, 1.0);
        CPainterBrushGuard brush(pG, g_noBrush);
        for (int z = 0; z < 3; ++z) {
            if (gradient) {
                const double f = z == active ? 0.0 : 0.5;
                const double p1 = std::min(0.5, (effTol / range) * kScaleDegrees / 360.0);
                const double p2 = std::min(0.5, (1.5 * effTol / range) * kScaleDegrees / 360.0);
                const QColor g = blendCol(f, green, kWhite, 255);
                const QColor m = blendCol(f, blendCol(0.5, green, red, 255), kWhite, 255);
                const QColor r = blendCol(f, red, kWhite, 255);
                QConicalGradient conical(cx, cy, 90.0);
                conical.setColorAt(0.0, g);
                conical.setColorAt(p1, m);
                conical.setColorAt(p2, r);
                conical.setColorAt(1.0 - p2, r);
                conical.setColorAt(1.0 - p1, m);
                conical.setColorAt(1.0, g);
                brush.change(QBrush(conical));
            } else {
                const double f = z == active ? 0.0 : 0.7;
                brush.change(QBrush(blendCol(f, z == 2 ? green : red, kWhite, 255)));
            }
            pG->drawPath(zones[z]);
        }
    }

    // The unwidened tolerance while a short tone widens it.
    if (m_tolFactor > 1.0) {
        QPen dashed(g_colBlack, 1.0, Qt::CustomDashLine, Qt::FlatCap);
        dashed.setDashPattern({1.0, 1.0});
        CPainterPenGuard pen(pG, dashed);
        for (double phi : {calcAngle(-tol, range), calcAngle(tol, range)})
            pG->drawLine(polar(cx, cy, phi, 0.8 * R), polar(cx, cy, phi, 0.7 * R));
    }

    // The needle, damped: 5 % of the way per 10 ms.
    if (nCentDif != INT_MIN) {
        const double aim = std::clamp(nCentDif / 100.0, -range, range);
        const double k = std::pow(0.95, dt / 0.01);
        if (std::abs(aim - m_needlePos) < 0.002)
            m_needlePos = aim;
        else
            m_needlePos = k * m_needlePos + (1.0 - k) * aim;
        CPainterPenGuard pen(pG, g_colBlue, 1.0);
        const double phi = calcAngle(std::clamp(m_needlePos, -range, range), range);
        pG->drawLine(polar(cx, cy, phi, R), QPointF(cx, cy));
    }

    // The short-tone label fades in while the tone widens the tolerance.
    m_shortToneOpacity = std::clamp(m_shortToneOpacity + (target > 1.0 ? dt : -dt), 0.0, 1.0);
    if (m_shortToneOpacity > 0.0) {
        CPainterOpacityGuard opacity(pG, m_shortToneOpacity);
        CPainterFontGuard font(pG, arialFont(0.06 * b));
        CPainterPenGuard pen(pG, kMainTickCol, 1.0);
        CPainterBrushGuard brush(pG, QBrush(QColor(255, 255, 0, 128)));
        const QString text = tr("Kurzer Ton: Größere Toleranz");
        const QFontMetricsF metrics(pG->font());
        const double hw = metrics.horizontalAdvance(text) / 2.0 + 0.02 * b;
        const double hh = metrics.height() / 2.0 + 0.01 * b;
        const double ym = y0 + 0.38 * b;
        const QRectF box(QPointF(std::trunc(cx - hw) + 0.5, std::trunc(ym - hh) + 0.5),
                         QPointF(std::trunc(cx + hw) + 0.5, std::trunc(ym + hh) + 0.5));
        pG->drawRect(box);
        pG->drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
}

void PitchWidget::drawDisplay(QPainter* pG, int x0, int y0, int b, int h, int nDiscrPitch,
                              int nRating, int nCentDif)
{
    Q_UNUSED(nRating);
    QLinearGradient background(0.0, 0.0, width(), 0.0);
    background.setColorAt(0.0, kBackgroundLeft);
    background.setColorAt(1.0, kBackgroundRight);
    pG->fillRect(QRect(0, y0, width(), h), background);
    {
        CPainterPenGuard pen(pG, QColor(Qt::gray), 1.0);
        drawLineF(pG, 0.0, y0 + 0.5, width(), y0 + 0.5);
        drawLineF(pG, 0.0, y0 + h - 0.5, width(), y0 + h - 0.5);
    }

    const QFont large = arialFont(0.5 * h);
    const QFont small = arialFont(0.4 * h);
    CPainterPenGuard pen(pG, g_colBlue, 1.0);
    CPainterFontGuard font(pG, large);
    if (nDiscrPitch != INT_MIN) {
        QString name = getPitchClassName(g_pKernel->getToneNamesEn(), nDiscrPitch);
        name.replace(QLatin1Char('/'), QStringLiteral(" / "));
        m_noteName.setFont(large);
        m_noteName.draw(pG, x0 + 0.02 * b, y0 + 0.5 * h, name, Qt::AlignLeft | Qt::AlignVCenter);
        font.change(small);
        pG->drawText(QRectF(x0, y0, b - 0.02 * b, h),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     tr("Okt: %1").arg(getOctave(nDiscrPitch)));
        font.change(large);
    }
    if (nCentDif != INT_MIN)
        pG->drawText(QRectF(x0, y0, b, h), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::asprintf("%+d", nCentDif));
}

#include "view/ClavWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "foundation/texttools.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/CClavControls.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// A strip at the panel's right edge for the buttons, margins 2 and no spacing.
QWidget* newStrip(QWidget* panel, std::initializer_list<QPushButton*> buttons)
{
    auto* strip = new QWidget(panel);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (QPushButton* b : buttons)
        layout->addWidget(b);
    return strip;
}

QHBoxLayout* rightAligned(QWidget* strip)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(strip);
    return row;
}

} // namespace

ClavWidget::ClavWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(MainWindow::kClavWidgetName);
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));

    m_clav = new Claviature(this);
    m_clav->setOrientation(Qt::Vertical);
    setClavRange();
    m_clav->setPaintCallback(this, &ClavWidget::paintOverlay);
    m_controls = new CClavControls(this, m_clav, m_clavId);
    m_topStrip = newStrip(this, {m_controls->volButton(), m_controls->instrButton()});
    m_bottomStrip = newStrip(this, {m_controls->viewButton()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(rightAligned(m_topStrip));
    layout->addStretch();
    layout->addLayout(rightAligned(m_bottomStrip));
    m_controls->setStrips({m_topStrip, m_bottomStrip});

    m_controls->syncMenus();
    m_controls->applyClavSett(m_clav);

    if (g_pGui)
        g_pGui->setClavWidget(this);
}

ClavWidget::~ClavWidget()
{
    if (g_pGui && g_pGui->getClavWidget() == this)
        g_pGui->setClavWidget(nullptr);
}

// --- Document -------------------------------------------------------------------------------

void ClavWidget::setClavRange()
{
    const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
    if (recog.pitchMin != m_clav->minPitch() || recog.pitchMax != m_clav->maxPitch())
        m_clav->setPitches(recog.pitchMin, recog.pitchMax);
}

void ClavWidget::on_update()
{
    setClavRange();
    m_clav->update();
    updateKeyCols();
    m_controls->syncMenus();
    m_controls->applyClavSett(m_clav);
}

void ClavWidget::on_recogSettUpdate()
{
    setClavRange();
    m_clav->update();
    updateKeyCols();
}

void ClavWidget::on_displaySettUpdate()
{
    updateKeyCols();
}

void ClavWidget::on_clavSettUpdate(int nClavID)
{
    if (nClavID != m_clavId)
        return;
    m_controls->syncMenus();
    m_controls->applyClavSett(m_clav);
}

void ClavWidget::on_clavReset(int nClavID)
{
    if (nClavID == m_clavId)
        m_controls->resetKeys();
}

void ClavWidget::on_currDiscretePitchUpdate(int, int, const CMusicNote&)
{
    updateKeyCols();
}

void ClavWidget::on_scrollZoomUpdate()
{
    relayout();
}

void ClavWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_controls->keysOff();
}

// --- Layout and colours ---------------------------------------------------------------------

int ClavWidget::centralWidth() const
{
    return parentWidget() ? parentWidget()->width() : INT_MAX;
}

void ClavWidget::relayout()
{
    const ScrollZoomWidget* bar = g_pGui ? g_pGui->getYScrZWidget() : nullptr;
    if (!bar)
        return;
    const double z = bar->zoomF();
    const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
    m_clavLength = roundToInt(z * recog.getPitchAreaSize());
    const int w = roundToInt(z * Claviature::keyLengthF());
    const int central = centralWidth();
    const int c = central == INT_MAX ? w : roundToInt(0.11 * central);
    const int strips = std::max(m_topStrip->sizeHint().width(), m_bottomStrip->sizeHint().width());
    const int width = std::max(strips, std::min(w, c));
    m_clavX = 0;
    // The pitch bar runs from the top pitch downwards: x1 <= totalX1.
    m_clavY = roundToInt(z * (bar->x1() - bar->totalX1()));
    m_clav->setGeometry(m_clavX, m_clavY, width, m_clavLength);
    if (width != m_panelWidth) {
        m_panelWidth = width;
        updateGeometry();
    }
}

void ClavWidget::updateKeyCols()
{
    int pitch = INT_MIN;
    int rating = -1;
    CMusicNote note;
    if (g_pGui)
        g_pGui->getCurrDiscretePitch(pitch, rating, note);
    if (pitch == INT_MIN) {
        m_clav->setSingleKeyCol(INT_MIN, QColor());
        return;
    }
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const CDisplaySettings& display = doc.getDisplaySett(doc.getPractMode());
    QColor colour = g_colPurple;
    if (rating >= 0 && !(display.discrPitch && display.discrPitchRating == 0))
        colour = rating == 0 ? g_colRatingGood : g_colRatingBad;
    colour = isBlackKey(pitch) ? blendCol(0.5, colour, Qt::white, 200)
                               : QColor(colour.red(), colour.green(), colour.blue(), 100);
    m_clav->setSingleKeyCol(pitch, colour);
}

void ClavWidget::paintOverlay(void*, Claviature* clav, QPainter* painter, const QRect&)
{
    const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
    const int low = clav->minPitch();
    const int high = clav->maxPitch();
    const int lo = recog.recPitchMin;
    const int hi = recog.recPitchMax;
    const double w = clav->width();
    const double c = roundToInt(0.8 * w);
    CPainterAntialiasGuard antialias(painter, true);
    const auto pale = [&](double top, double bottom) {
        painter->fillRect(QRectF(c, top, w - c, bottom - top), g_colRedA40);
    };
    // The recognition range is loaded with the document and may lie partly or wholly
    // outside the shown keys: only its ends inside the keyboard are asked for their keys,
    // and a range beside the keyboard pales all of it.
    if (hi < low || lo > high || lo > hi) {
        pale(clav->getKeyRect(high, false).top(), clav->getKeyRect(low, false).bottom());
        return;
    }
    if (low < lo)
        pale(clav->getKeyRect(lo, false).bottom(), clav->getKeyRect(low, false).bottom());
    if (hi < high)
        pale(clav->getKeyRect(high, false).top(), clav->getKeyRect(hi, false).top());
}

// --- Mouse over the panel -------------------------------------------------------------------

void ClavWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_controls->enter();
    // The strips just shown take their places now: the hint stands under the top one.
    layout()->activate();
    const double now = elapsedSeconds();
    if ((m_pedalHintTime == 0.0 || m_pedalHintTime + kPedalHintSecs > now)
        && !m_controls->isMenuOpen()) {
        const QPoint at(5, m_topStrip->y() + m_topStrip->height());
        QToolTip::showText(mapToGlobal(at),
                           tr("Halte-Pedal: %1-Taste").arg(getModifierText(Qt::ControlModifier)),
                           this);
        if (m_pedalHintTime == 0.0)
            m_pedalHintTime = now;
    }
}

void ClavWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_controls->leave();
}

bool ClavWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || m_pedalHintTime == 0.0
        || m_pedalHintTime + kPedalHintSecs > elapsedSeconds())
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint p = m_clav->mapFromGlobal(help->globalPos());
    const int pitch = m_clav->getPitchAt(p.x(), p.y());
    const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
    if (pitch == INT_MIN || (pitch >= recog.recPitchMin && pitch <= recog.recPitchMax)) {
        QToolTip::showText(help->globalPos(), QString());
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(),
                           tr("Tonhöhe außerhalb des Erkennungsbereichs.\nEinstellbar unter "
                              "'Optimierung Erkennung' in der Sound-Leiste."));
    }
    return true;
}

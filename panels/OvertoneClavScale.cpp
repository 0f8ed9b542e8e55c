#include "panels/OvertoneClavScale.h"

#include "foundation/CPainterGuards.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "kernel/CKernel.h"
#include "panels/OvertoneWidget.h"
#include "view/Claviature.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

OvertoneClavScale::OvertoneClavScale(OvertoneWidget* owner) : m_owner(owner)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_clav = new Claviature(this);
    m_clav->setPaintCallback(this, &OvertoneClavScale::paintOverlay);
    m_controls = new CClavControls(this, m_clav, m_clavId);

    m_buttonStrip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(m_buttonStrip);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    stripLayout->setSpacing(0);
    for (QPushButton* b : {volButton(), instrButton(), viewButton()})
        stripLayout->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch();
    top->addWidget(m_buttonStrip);
    layout->addLayout(top);
    layout->addStretch();
    m_controls->setStrips({m_buttonStrip});

    syncMenus();
    applyClavSett();
}

void OvertoneClavScale::hideEvent(QHideEvent* event)
{
    m_controls->keysOff();
    QWidget::hideEvent(event);
}

// --- Layout and painting --------------------------------------------------------------------

void OvertoneClavScale::relayout()
{
    const int k = std::max(std::min(roundToInt(0.13 * m_owner->height()), 40),
                           m_buttonStrip->sizeHint().height());
    m_owner->layoutClav(m_clav, 0, k);
    updateKeyCols();
    if (k != m_clavHeight) {
        m_clavHeight = k;
        updateGeometry();
    }
}

void OvertoneClavScale::updateKeyCols()
{
    const QColor blue(0, 0, 255, 130);
    const QColor blueBlack = blendCol(0.3, QColor(0, 0, 255), Qt::white, 200);
    const QColor pink(255, 0, 128, 130);
    const QColor pinkBlack = blendCol(0.3, QColor(255, 0, 128), Qt::white, 200);
    std::vector<QColor> cols(size_t(m_clav->keyCount()), QColor(Qt::transparent));
    const int pitch = m_owner->currPitch();
    if (pitch != INT_MIN) {
        // The fundamental and the harmonics 2 to 8, rounded to semitones.
        for (int offset : {0, 12, 19, 24, 28, 31, 34, 36}) {
            const int p = pitch + offset;
            if (!m_clav->hasPitch(p))
                continue;
            const bool octave = offset != 0 && offset % 12 == 0;
            const bool black = isBlackKey(p);
            cols[size_t(p - m_clav->minPitch())] =
                octave ? (black ? pinkBlack : pink) : (black ? blueBlack : blue);
        }
    }
    m_clav->setKeyCols(cols);
}

void OvertoneClavScale::paintOverlay(void*, Claviature* clav, QPainter* painter, const QRect&)
{
    // Pales the keys above the shown pitch range.
    const int r = g_pKernel->getSongDoc()->getRecogSett().pitchMax;
    if (r >= clav->maxPitch())
        return;
    const int first = std::max(r + 1, clav->minPitch());
    const int g = int(clav->getKeyRect(first, false).left());
    const int e = int(clav->getKeyRect(clav->maxPitch(), false).right());
    CPainterAntialiasGuard antialias(painter, true);
    painter->fillRect(QRectF(g, 1.0, e - g, clav->height() - 1), QColor(255, 255, 255, 180));
    CPainterPenGuard pen(painter, QColor(0, 0, 0, 128), 1.0);
    painter->drawLine(QPointF(g + 0.5, 1.0), QPointF(g + 0.5, clav->height()));
}

// --- Button strip ---------------------------------------------------------------------------

void OvertoneClavScale::enterEvent(QEvent* event)
{
    m_controls->enter();
    QWidget::enterEvent(event);
}

void OvertoneClavScale::leaveEvent(QEvent* event)
{
    m_controls->leave();
    QWidget::leaveEvent(event);
}

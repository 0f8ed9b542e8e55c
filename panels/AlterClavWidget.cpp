#include "panels/AlterClavWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/numtools.h"
#include "kernel/musicsymbols.h"
#include "view/Claviature.h"

#include <QIcon>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

AlterClavWidget::AlterClavWidget(QWidget* parent) : QWidget(parent)
{
    m_clav = new Claviature(this);
    m_clav->setPaintCallback(this, &AlterClavWidget::paintAlterIcons);
    connect(m_clav, &Claviature::si_keyClicked, this, &AlterClavWidget::on_keyClicked);
    updateClav();
}

void AlterClavWidget::setAlteration(const CAlteration& alt)
{
    if (alt == m_alt)
        return;
    m_alt = alt;
    m_clav->update();
    emit si_altChanged(m_alt);
}

void AlterClavWidget::setMajor(bool bMajor)
{
    if (bMajor == m_major)
        return;
    m_major = bMajor;
    updateClav();
    m_clav->update();
    emit si_majorChanged(m_major);
}

QSize AlterClavWidget::sizeHint() const
{
    return QSize(195, roundToInt(Claviature::keyLengthF() * 0.65 * 15));
}

QSize AlterClavWidget::minimumSizeHint() const
{
    return QSize(130, roundToInt(Claviature::keyLengthF() * 0.65 * 10));
}

void AlterClavWidget::on_keyClicked(int nPitch, Qt::MouseButton /*button*/)
{
    for (int i = 0; i < CAlteration::count; ++i) {
        if (m_blackPitches[i] == nPitch) {
            m_alt.raised[i] = !m_alt.raised[i];
            m_clav->update();
            emit si_altChanged(m_alt);
            return;
        }
    }
}

void AlterClavWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_clav->setGeometry(0, 0, width(), height());
}

void AlterClavWidget::updateClav()
{
    m_blackPitches[4] = m_major ? 10 : -2;
    if (m_major)
        m_clav->setPitches(0, 12);
    else
        m_clav->setPitches(-3, 9);
    for (int pitch : m_blackPitches)
        m_clav->setKeyCursor(pitch, Qt::PointingHandCursor);
}

void AlterClavWidget::paintAlterIcons(void* data, Claviature* clav, QPainter* painter,
                                      const QRect& /*rect*/)
{
    const auto* self = static_cast<const AlterClavWidget*>(data);
    CPainterAntialiasGuard antialias(painter, true);
    const QRectF first = clav->getKeyRect(self->m_blackPitches[0], false);
    const double ky = first.y();
    const double kh = first.height();
    const double signWidth = 1.4 * clav->width() / 13.0;
    const double m = std::min(first.width(), kh);
    const double bandTop = ky + 0.1 * kh;
    const double bandHeight = ky + kh - 0.6 * m - bandTop;
    for (int i = 0; i < CAlteration::count; ++i) {
        const QRectF key = clav->getKeyRect(self->m_blackPitches[i], false);
        const double cx = key.x() + key.width() / 2.0;
        const QRect target(int(cx - signWidth / 2.0), int(bandTop), roundToInt(signWidth),
                           roundToInt(bandHeight));
        getAlterIcon(self->m_alt.raised[i], true)
            .paint(painter, target, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}

#include "panels/OvertoneFrqScale.h"

#include "foundation/CPainterGuards.h"
#include "panels/OvertoneWidget.h"

#include <QFontMetrics>
#include <QPainter>

OvertoneFrqScale::OvertoneFrqScale(OvertoneWidget* owner) : m_owner(owner)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OvertoneFrqScale::paintEvent(QPaintEvent*)
{
    const std::vector<int>& kinds = m_owner->tickKinds();
    const std::vector<double>& pos = m_owner->tickPos();
    const std::vector<double>& values = m_owner->tickValues();
    const int w = width();
    const int h = m_scaleHeight;
    if (w != int(kinds.size()))
        return;

    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    CPainterFontGuard font(&painter, m_owner->labelFont());
    CPainterPenGuard pen(&painter, QColor(64, 64, 64), 1.0);
    painter.drawLine(QPointF(0.0, h - 0.5), QPointF(w, h - 0.5));

    const QFontMetrics metrics(m_owner->labelFont());
    const int lw = metrics.horizontalAdvance(QStringLiteral("00.00 kHz")) + 40;
    const bool pitchAxis = m_owner->isPitchAxis();
    double prev = -100.0;
    double lastLabel = -100.0;
    for (int i = 0; i < w; ++i) {
        const int k = kinds[size_t(i)];
        if (k < 0)
            continue;
        const double x = pos[size_t(i)];
        // Sparse ticks sit crisply on the pixel centre, dense ones where they belong.
        const double xc = x - prev > 5.0 ? i + 0.5 : x;
        const int len = k == 0 ? 5 : 3;
        painter.drawLine(QPointF(xc, h - 1 - len + 0.5), QPointF(xc, h - 0.5));
        prev = x;
        if (k != 0 || (pitchAxis && x < lastLabel + lw))
            continue;
        const QString label = QStringLiteral("%1 kHz").arg(values[size_t(i)], 0, 'f',
                                                           m_owner->tickDecimals());
        const int half = metrics.horizontalAdvance(label) / 2;
        if (i <= half || i >= w - 1 - half)
            continue;
        painter.drawText(QRectF(i + 0.5, h - 1 - 5 + 0.5, 0.0, 0.0),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip
                             | Qt::TextSingleLine,
                         label);
        lastLabel = x;
    }
}

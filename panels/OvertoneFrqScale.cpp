#include "panels/OvertoneFrqScale.h"

#include "foundation/CPainterGuards.h"
#include "panels/OvertoneWidget.h"

#include <QFontMetrics>
#include <QPainter>

OvertoneFrqScale::OvertoneFrqScale(OvertoneWidget* owner) : m_owner(owner)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OvertoneFrqScale::calcMarks(std::vector<Tick>& ticks, std::vector<Label>& labels) const
{
    ticks.clear();
    labels.clear();
    const std::vector<int>& kinds = m_owner->tickKinds();
    const std::vector<double>& pos = m_owner->tickPos();
    const std::vector<double>& values = m_owner->tickValues();
    const int w = width();
    if (w != int(kinds.size()))
        return;

    const QFontMetrics metrics(m_owner->labelFont());
    // The least distance of two labels on the pitch axis.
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
        ticks.push_back({x - prev > 5.0 ? i + 0.5 : x, k == 0 ? 5 : 3});
        prev = x;
        if (k != 0 || (pitchAxis && x < lastLabel + lw))
            continue;
        const QString text =
            QStringLiteral("%1 kHz").arg(values[size_t(i)], 0, 'f', m_owner->tickDecimals());
        const int half = metrics.horizontalAdvance(text) / 2;
        if (i <= half || i >= w - 1 - half)
            continue;
        labels.push_back({i, text});
        lastLabel = x;
    }
}

void OvertoneFrqScale::paintEvent(QPaintEvent*)
{
    std::vector<Tick> ticks;
    std::vector<Label> labels;
    calcMarks(ticks, labels);
    if (width() != int(m_owner->tickKinds().size()))
        return;

    const int h = m_scaleHeight;
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    CPainterFontGuard font(&painter, m_owner->labelFont());
    CPainterPenGuard pen(&painter, QColor(64, 64, 64), 1.0);
    painter.drawLine(QPointF(0.0, h - 0.5), QPointF(width(), h - 0.5));
    for (const Tick& t : ticks)
        painter.drawLine(QPointF(t.x, h - 1 - t.length + 0.5), QPointF(t.x, h - 0.5));
    // Each label's bottom on the top of its main tick.
    for (const Label& l : labels)
        painter.drawText(QRectF(l.column + 0.5, h - 1 - 5 + 0.5, 0.0, 0.0),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip | Qt::TextSingleLine,
                         l.text);
}

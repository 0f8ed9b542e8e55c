#include "course/GradeWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/CUniScale.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/stardrawer.h"
#include "kernel/CRecordRating.h"
#include "shell/CGuiConfig.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStarCount = 5;
constexpr double kMaxValue = 5.0;

QString starText(double value)
{
    return CRecordRating::getText(CRecordRating::gradeStars, value, false);
}

QString markText(double value)
{
    return CRecordRating::getText(CRecordRating::gradeSchool, value, true);
}

} // namespace

GradeWidget::GradeWidget(QWidget* parent)
    : QWidget(parent), m_starSize(roundToInt(16.9)), m_fontPixelSize(roundToInt(m_barHeight * 0.5)),
      m_font(QStringLiteral("Arial")), m_starDrawer(std::make_unique<CStarDrawer>())
{
    m_font.setWeight(QFont::Bold);
    m_font.setPixelSize(m_fontPixelSize);

    // The widest texts, stepped by adding 0.1 as the values are shown.
    const QFontMetrics metrics(m_font);
    double v = 0.0;
    for (int i = 0; i <= 50; ++i, v += 0.1)
        m_starTextWidth = std::max(m_starTextWidth, metrics.horizontalAdvance(starText(v)));
    v = 1.0;
    for (int i = 0; i <= 40; ++i, v += 0.1)
        m_markTextWidth = std::max(m_markTextWidth, metrics.horizontalAdvance(markText(v)));

    setSizePolicy(QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    updateWidth();
}

GradeWidget::~GradeWidget() = default;

void GradeWidget::setValue(double value)
{
    // A damaged rating (from a stored progress file) shows as unrated.
    if (std::isnan(value) || value < 0.0)
        value = -1.0;
    else
        value = std::min(value, kMaxValue);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void GradeWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateWidth();
    updateGeometry();
    update();
}

void GradeWidget::updateWidth()
{
    if (m_mode != gradeModeStars)
        m_prefWidth = m_markTextWidth + 2 * m_margin;
    else
        m_prefWidth = kStarCount * m_starSize + m_starTextWidth + 2 * m_margin + m_gap;
}

QSize GradeWidget::sizeHint() const
{
    return QSize(m_prefWidth, m_barHeight);
}

QSize GradeWidget::minimumSizeHint() const
{
    return QSize(m_gap + 2 * m_margin + 50, m_barHeight);
}

void GradeWidget::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w * h == 0)
        return;
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    CPainterPenGuard pen(&painter, QColor(128, 128, 128), 1.0);
    CPainterBrushGuard brush(&painter, QBrush(Qt::white, Qt::SolidPattern));
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    painter.drawRects(&r, 1);
    const QColor unrated(0, 0, 0, 30);

    if (m_mode == gradeModeStars) {
        const int s = std::max(0, (w - m_starTextWidth - 2 * m_margin - m_gap) / kStarCount);
        const int x0 = (w - (kStarCount * s + m_gap + m_starTextWidth)) / 2;
        if (m_value < 0.0) {
            brush.change(QBrush(unrated, Qt::SolidPattern));
            painter.drawRects(&r, 1);
            return;
        }
        m_starDrawer->setSize(s);
        m_starDrawer->drawStars(&painter, x0, (h - s) / 2, kStarCount, m_value);
        CPainterFontGuard font(&painter, m_font);
        pen.changeCol(Qt::black, 1.0);
        const double x = x0 + kStarCount * s + m_gap + 0.5 * m_starTextWidth;
        painter.drawText(QRectF(x, r.top(), 0.0, r.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine
                             | Qt::TextDontClip,
                         starText(m_value));
        return;
    }

    QColor fill = unrated;
    if (m_value >= 0.0) {
        CUniScale scale;
        scale.init(1.0, 5.0, 0.0, 1.0);
        fill = blendCol(scale.getY(m_value), QColor(0, 255, 0), QColor(255, 0, 0), 80);
    }
    brush.change(QBrush(fill, Qt::SolidPattern));
    painter.drawRects(&r, 1);
    if (m_value < 0.0)
        return;
    const QString text = markText(m_value);
    QFont font = m_font;
    fitFontPixelSize(font, text, w - 2 * m_margin, m_fontPixelSize, 1);
    CPainterFontGuard fontGuard(&painter, font);
    pen.changeCol(Qt::black, 1.0);
    painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

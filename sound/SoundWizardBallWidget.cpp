#include "sound/SoundWizardBallWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/numtools.h"
#include "foundation/vecstats.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadius = 10.0;
// Centre height where the ball touches the top edge (its pen included).
constexpr double kTopY = 10.5;

} // namespace

SoundWizardBallWidget::SoundWizardBallWidget(QWidget* parent) : QWidget(parent)
{
    m_pathX.init({11.0, 50.0, 89.0, 50.0, 11.0});
}

void SoundWizardBallWidget::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

void SoundWizardBallWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);

    const double lowY = height() - 0.5 - kRadius;
    double x = width() * 0.5;
    double y = height() * 0.5;
    // A progress that is not a number rests the ball like the idle state.
    if (m_progress >= 0.0 && std::isfinite(m_progress)) {
        // 1 on the beat, 0 half-way between two beats; the power makes the ball linger
        // near the top and fall fast into the beat.
        const double onBeat = std::fabs(fmodPos(m_progress, 1.0) - 0.5) * 2.0;
        y = getLinInterpol(kTopY, lowY, std::pow(onBeat, 1.5));
        x = m_pathX.calcValue(std::min(m_progress, 4.0));
    }

    CPainterBrushGuard brush(&painter, QBrush(QColor(255, 64, 64)));
    CPainterPenGuard pen(&painter, QColor(64, 64, 64), 1.0);
    painter.drawEllipse(QRectF(x - kRadius, y - kRadius, 2.0 * kRadius, 2.0 * kRadius));
}

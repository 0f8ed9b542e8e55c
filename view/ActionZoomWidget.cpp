#include "view/ActionZoomWidget.h"

#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/texttools.h"
#include "foundation/vecstats.h"
#include "panels/NoteWidget.h"
#include "shell/CGui.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QToolButton>

ActionZoomWidget::ActionZoomWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(practiceview);
    // The zoom buttons' icons are the overtone window's.
    Q_INIT_RESOURCE(overtoneicons);
    setAttribute(Qt::WA_NoMousePropagation);

    m_zoomImage = new QPixmap(QStringLiteral(":/gui/images/zoom.png"));
    // The picture counts as a square of its width.
    m_imageSide = m_zoomImage->width();
    m_halfImageSide = roundToInt(0.5 * m_imageSide);

    setStatusTip(tr("Zoom - auch durch %1 + R-Maustaste oder %1 + (%2 +) Mausrad")
                     .arg(getModifierText(Qt::CTRL), getModifierText(Qt::SHIFT)));

    auto newButton = [this](const char* icon, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setAutoRepeat(true);
        button->setToolTip(tip);
        button->setStatusTip(tip);
        connect(button, &QToolButton::clicked, this, &ActionZoomWidget::on_butZoom);
        return button;
    };
    m_butZoomOutTime = newButton(":/gui/icons/zoomOut.png", tr("Verkleinern (Zeitachse)"));
    m_butZoomInTime = newButton(":/gui/icons/zoomIn.png", tr("Vergrößern (Zeitachse)"));
    m_butZoomOutPitch = newButton(":/gui/icons/zoomOut.png", tr("Verkleinern (Tonhöhenachse)"));
    m_butZoomInPitch = newButton(":/gui/icons/zoomIn.png", tr("Vergrößern (Tonhöhenachse)"));
    const QSize hint = m_butZoomOutTime->sizeHint();
    m_buttonWidth = hint.width();
    m_buttonHeight = hint.height();

    // Placed once, for the expanded overlay: the time buttons left and right of the
    // picture, the pitch buttons below and above it, each centred on it.
    const QRect image = imageRect(1.0);
    const QSize expanded = sizeForFactor(1.0);
    const int cx = (image.left() + image.right()) / 2;
    const int cy = (image.top() + image.bottom()) / 2;
    const int bx = cx - m_buttonWidth / 2;
    const int by = cy - m_buttonHeight / 2;
    m_butZoomOutTime->setGeometry(kMargin, by, m_buttonWidth, m_buttonHeight);
    m_butZoomInTime->setGeometry(expanded.width() - kMargin - m_buttonWidth, by, m_buttonWidth,
                                 m_buttonHeight);
    m_butZoomOutPitch->setGeometry(bx, expanded.height() - kMargin - m_buttonHeight, m_buttonWidth,
                                   m_buttonHeight);
    m_butZoomInPitch->setGeometry(bx, kMargin, m_buttonWidth, m_buttonHeight);

    m_expandFactor = -1.0;
    setExpandFactor(0.0);
}

ActionZoomWidget::~ActionZoomWidget()
{
    delete m_animation;
    delete m_zoomImage;
}

void ActionZoomWidget::setExpandFactor(double f)
{
    f = clampNumber(f, 0.0, 1.0);
    if (f == m_expandFactor)
        return;
    m_expandFactor = f;
    resize(sizeForFactor(f));
    for (QToolButton* button :
         {m_butZoomOutTime, m_butZoomInTime, m_butZoomOutPitch, m_butZoomInPitch})
        button->setVisible(f == 1.0);
    update();
}

QRect ActionZoomWidget::imageRect(double f) const
{
    const int x = roundToInt(getLinInterpol(kMargin, kMargin + m_buttonWidth + kGap, f));
    const int y = roundToInt(getLinInterpol(kMargin, kMargin + m_buttonHeight + kGap, f));
    const int side = roundToInt(getLinInterpol(m_halfImageSide, m_imageSide, f));
    return QRect(x, y, side, side);
}

QSize ActionZoomWidget::sizeForFactor(double f) const
{
    const QRect r0 = imageRect(0.0);
    const QRect r1 = imageRect(1.0);
    const int w = roundToInt(getLinInterpol(r0.right() + 1 + kMargin,
                                            r1.right() + 1 + kGap + m_buttonWidth + kMargin, f));
    const int h = roundToInt(getLinInterpol(r0.bottom() + 1 + kMargin,
                                            r1.bottom() + 1 + kGap + m_buttonHeight + kMargin, f));
    return QSize(w, h);
}

void ActionZoomWidget::animateTo(double end, bool hints)
{
    delete m_animation;
    // Every animation takes the full time from where the last one stopped, so a reversal
    // half-way is smooth.
    m_animation = new QPropertyAnimation(this, QByteArrayLiteral("expandFactor"));
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(m_expandFactor);
    m_animation->setEndValue(end);
    m_animation->start(QAbstractAnimation::KeepWhenStopped);
    if (!g_pGui)
        return;
    for (ScrollZoomWidget* bar : {g_pGui->getXScrZWidget(), g_pGui->getYScrZWidget()})
        if (bar)
            bar->setHints(false, hints);
    // The staff-header column keeps its width still while the hints show.
    if (NoteWidget* column = g_pGui->getNoteWidget())
        column->setWidthLocked(hints);
}

void ActionZoomWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    animateTo(1.0, true);
}

void ActionZoomWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    animateTo(0.0, false);
}

void ActionZoomWidget::on_butZoom()
{
    const QObject* button = sender();
    const bool pitch = button == m_butZoomOutPitch || button == m_butZoomInPitch;
    const bool zoomIn = button == m_butZoomInTime || button == m_butZoomInPitch;
    ScrollZoomWidget* bar = !g_pGui ? nullptr
                            : pitch ? g_pGui->getYScrZWidget()
                                    : g_pGui->getXScrZWidget();
    if (!bar)
        return;
    const double zoom = bar->zoomF() * (zoomIn ? kZoomStep : 1.0 / kZoomStep);
    ActionWidget* plane = g_pGui->getActionWidget();
    if (pitch && plane)
        plane->zoomPitch(zoom);
    else
        bar->setZoomF(zoom);
}

void ActionZoomWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    {
        // Frame and fill fade in with the expansion.
        CPainterBrushGuard brush(&painter,
                                 QBrush(blendColAlpha(m_expandFactor, m_fillCol0, m_fillCol1)));
        CPainterPenGuard pen(&painter, blendColAlpha(m_expandFactor, m_frameCol0, m_frameCol1),
                             1.0);
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
    // The picture is shown at half size and in between.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(imageRect(m_expandFactor), *m_zoomImage);
}

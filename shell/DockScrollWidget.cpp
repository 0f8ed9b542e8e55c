#include "shell/DockScrollWidget.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The dock never asks for more of the screen's width than this share.
constexpr double kMaxScreenShare = 0.4;
// Rows of text the dock keeps, however short the window.
constexpr int kMinRows = 4;

} // namespace

DockScrollWidget::DockScrollWidget(QWidget* panel)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(panel);
    // A panel that unfolds or folds a section asks the dock for another size.
    panel->installEventFilter(this);
}

int DockScrollWidget::scrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

QSize DockScrollWidget::sizeHint() const
{
    const QWidget* panel = widget();
    if (!panel)
        return QScrollArea::sizeHint();
    const QSize wanted = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    return QSize(std::max(wanted.width() + scrollBarWidth(), minimumSizeHint().width()),
                 wanted.height());
}

QSize DockScrollWidget::minimumSizeHint() const
{
    const QWidget* panel = widget();
    if (!panel)
        return QScrollArea::minimumSizeHint();
    int width = panel->minimumSizeHint().width() + scrollBarWidth();
    if (const QScreen* s = screen())
        width = std::min(width, int(kMaxScreenShare * s->availableGeometry().width()));
    const int height =
        std::min(panel->minimumSizeHint().height(), kMinRows * fontMetrics().height());
    return QSize(std::max(width, scrollBarWidth()), std::max(height, 0));
}

bool DockScrollWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

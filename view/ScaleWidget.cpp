#include "view/ScaleWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/CPixelScale.h"
#include "foundation/appconsts.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/ScrollZoomWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace {

const QColor kRulerLine(64, 64, 64, 255);
const QColor kAreaLine(0, 0, 0, 128);

const ScrollZoomWidget* timeBar()
{
    return g_pGui ? g_pGui->getXScrZWidget() : nullptr;
}

void verticalLine(QPainter& painter, int x, int h)
{
    painter.drawLine(QPointF(x + 0.5, 0.0), QPointF(x + 0.5, h));
}

} // namespace

ScaleWidget::ScaleWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(MainWindow::kScaleWidgetName);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    setStatusTip(tr("Zeit (Minuten:Sekunden, ggf. Teilsekunden)"));
    if (g_pGui)
        g_pGui->setScaleWidget(this);
}

ScaleWidget::~ScaleWidget()
{
    if (g_pGui && g_pGui->getScaleWidget() == this)
        g_pGui->setScaleWidget(nullptr);
}

double ScaleWidget::timeToPixel(double t) const
{
    const ScrollZoomWidget* bar = timeBar();
    return bar ? bar->zoomF() * (t - bar->x1()) : 0.0;
}

double ScaleWidget::pixelToTime(double p) const
{
    const ScrollZoomWidget* bar = timeBar();
    return bar ? bar->x1() + p / bar->zoomF() : 0.0;
}

qint64 ScaleWidget::cacheKey() const
{
    return m_backgroundCache ? m_backgroundCache->cacheKey() : 0;
}

// --- Slots ----------------------------------------------------------------------------------

void ScaleWidget::on_update()
{
    update();
}

void ScaleWidget::on_scrollZoomUpdate()
{
    update();
}

void ScaleWidget::updateCursor(double dPos, int lastPixel)
{
    if (pixelOf(dPos) != lastPixel)
        update();
}

void ScaleWidget::on_playCursorUpdate(double dPos)
{
    updateCursor(dPos, m_playCursorPixel);
}

void ScaleWidget::on_playStartUpdate(double dPos)
{
    updateCursor(dPos, m_playStartPixel);
}

void ScaleWidget::on_mouseCursorUpdate(double dPos)
{
    updateCursor(dPos, m_mouseCursorPixel);
}

void ScaleWidget::on_areaUpdate(double, double)
{
    update();
}

void ScaleWidget::on_soundStateUpdate(CKernel::SoundState)
{
    update();
}

void ScaleWidget::on_mouseCursorSuprUpdate(bool)
{
    update();
}

// --- Painting -------------------------------------------------------------------------------

void ScaleWidget::drawBackground(int w, int h, double a, double b)
{
    m_backgroundCache = std::make_unique<QPixmap>(w, h);
    m_cacheStart = a;
    m_cacheEnd = b;
    QPainter painter(m_backgroundCache.get());
    // Pen, brush and font from the widget, as QPainter::initFrom did.
    painter.setPen(palette().color(foregroundRole()));
    painter.setBrush(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(0, 0, w, h, palette().brush(QPalette::Current, QPalette::Window));

    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int labelRoom = metrics.horizontalAdvance(QStringLiteral("00:00,000")) + 5;

    painter.setPen(QPen(kRulerLine, 1.0));
    painter.drawLine(QPointF(0.0, 0.5), QPointF(w, 0.5));
    // The time bar keeps its window inside a total range from 0 and the recording tempo is
    // positive; a label range that is not a proper one gets no ticks.
    if (!(a >= 0.0 && a < b))
        return;
    CPixelScale scale;
    scale.init(0, w - 1, a, b);
    std::vector<int> pixels;
    std::vector<int> levels;
    std::vector<QString> labels;
    scale.calcTimeScaleLines(3, labelRoom, pixels, levels, labels);
    static constexpr int kTickLength[3] = {5, 3, 1};
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = pixels[i];
        const int level = std::clamp(levels[i], 0, 2);
        const double bottom = kTickLength[level] + 0.5;
        painter.drawLine(QPointF(x + 0.5, 0.5), QPointF(x + 0.5, bottom));
        if (level != 0 || i >= labels.size())
            continue;
        // A label that would be cut at either end is left out; its tick stays.
        const int half = metrics.horizontalAdvance(labels[i]) / 2;
        if (half < x && x < (w - 1) - half)
            painter.drawText(
                QRectF(x + 0.5, bottom, 0.0, 0.0),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, labels[i]);
    }
}

void ScaleWidget::paintEvent(QPaintEvent*)
{
    const int w = std::max(width(), 2);
    const int h = std::max(height(), 1);
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    const ScrollZoomWidget* bar = timeBar();
    const double tempo = doc.getRecTempo(mode);
    const double a = bar ? bar->x1() * tempo : 0.0;
    const double b = bar ? bar->x2() * tempo : 0.0;
    if (!m_backgroundCache || m_backgroundCache->size() != QSize(w, h) || m_cacheStart != a
        || m_cacheEnd != b)
        drawBackground(w, h, a, b);

    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_backgroundCache);
    if (!bar)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool recording = kernel.getSoundState() == CKernel::soundRec;

    if (kernel.hasArea()) {
        CPainterPenGuard pen(&painter, kAreaLine, 1.0);
        verticalLine(painter, pixelOf(doc.getAreaStart(mode)), h);
        verticalLine(painter, pixelOf(doc.getAreaEnd(mode)), h);
    }

    m_playStartPixel = pixelOf(kernel.getPlayStartPos());
    {
        const QColor colour = recording ? g_colRecordCursor : g_colPlayCursor;
        CPainterPenGuard pen(&painter, QPen(QBrush(colour), 0.0, Qt::DashLine));
        verticalLine(painter, m_playStartPixel, h);
    }

    m_playCursorPixel = pixelOf(kernel.getPlayCursorPos());
    m_mouseCursorPixel = pixelOf(kernel.getMouseCursorPos());
    if (recording) {
        CPainterPenGuard pen(&painter, g_colRecordCursor, 1.0);
        verticalLine(painter, m_playCursorPixel, h);
        return;
    }
    CPainterPenGuard pen(&painter, g_colMouseCursor, 1.0);
    if (!(g_pGui && g_pGui->isMouseCursorSupr()))
        verticalLine(painter, m_mouseCursorPixel, h);
    pen.changeCol(g_colPlayCursor, 1.0);
    verticalLine(painter, m_playCursorPixel, h);
}

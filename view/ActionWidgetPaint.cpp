// The practice plane's painting and its keyboard image.
#include "view/ActionWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "shell/CGui.h"
#include "view/CPlaneSight.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The veil over the keyboard image: intensity 100 leaves alpha 35, intensity 1 almost hides
// the keys.
constexpr double kVeilRange = 220.0;
// Bar lines are 21/256 of a staff space wide.
constexpr double kLineWidthF = 0.08203125;
// Most beats or bars one paint walks through; more would be narrower than a pixel each.
constexpr double kMaxMetreSteps = 1e6;
// The bar-number boxes' top row where the lyrics band leaves it free.
constexpr double kBarNumberTop = 10.0;
// Rows kept free under the bar-number boxes.
constexpr double kBarNumberGap = 2.0;

const QColor kRatingBarBackground(230, 230, 230, 255);
const QColor kEdgeLine(0, 0, 0, 128);

// The score's length in whole notes: the end of its last chord, else the template's.
double scoreLength(const CSongDoc& d)
{
    if (d.getChordsLength() > 0.0)
        return d.getChordsLength();
    return d.getTempoMap().getRhythmT(d.getSpecDuration());
}

QSize logicalSize(const QPixmap& pixmap)
{
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatioF()).toSize();
}

// Bar length and shift in whole notes; false when the bar has no length.
bool barGeometry(const CSongDoc& d, double& barLen, double& shift)
{
    const CNoteSettings& ns = d.getNoteSett();
    barLen = ns.time.getLength().toDouble();
    shift = ns.getBarShift().toDouble();
    return barLen > 0.0 && std::isfinite(barLen) && std::isfinite(shift);
}

} // namespace

void ActionWidget::updateClavPixmap()
{
    const ScrollZoomWidget* bar = pitchBar();
    const double z = bar ? bar->zoomF() : 1.0;
    const int length = std::max(1, roundToInt(m_clavPitchCount * z));
    // How far the visible window lies below the top of the whole pitch range.
    const int offset = bar ? roundToInt(z * (bar->totalX1() - bar->x1())) : 0;
    const int h = height();
    const CDisplaySettings& sett = doc().getDisplaySett(doc().getPractMode());
    const int intens = sett.backgrClav ? sett.backgrClavIntens : 0;
    const int octSep = sett.backgrClav ? sett.backgrClavOctSep : 0;
    if (!m_clavPixmap.isNull() && length == m_clavPixLength && offset == m_clavPixOffset
        && roundToInt(m_clavPixmap.height() / m_clavPixmap.devicePixelRatioF()) == h
        && intens == m_clavPixIntens && octSep == m_clavPixOctSep)
        return;

    m_clavPixmap = QPixmap();
    if (m_backgrClav->size() != QSize(kClavTileWidth, length))
        m_backgrClav->resize(kClavTileWidth, length);

    const qreal dpr = devicePixelRatioF();
    QPixmap image(QSize(kClavTileWidth, std::max(1, h)) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (intens != 0) {
        // The part of the keyboard level with the view; beyond its ends the plane is white.
        const QRect part =
            QRect(0, offset, kClavTileWidth, h) & QRect(0, 0, kClavTileWidth, length);
        if (!part.isEmpty())
            painter.drawPixmap(QPoint(0, part.top() - offset), m_backgrClav->grab(part));
        painter.fillRect(QRect(0, 0, kClavTileWidth, h),
                         QColor(255, 255, 255, 255 - roundToInt(intens / 100.0 * kVeilRange)));
    } else {
        // The grab lays the keys out for the new length, which keyRows reads.
        m_backgrClav->grab(QRect(0, 0, 1, 1));
    }
    if (octSep > 0) {
        std::vector<double> positions;
        std::vector<double> widths;
        m_backgrClav->getOctSepLines(positions, widths);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QColor col = g_colBlue;
        col.setAlpha(roundToInt(octSep / 100.0 * 255.0));
        for (size_t i = 0; i < positions.size(); ++i) {
            const double w = widths[i];
            const double y = (length - offset) - positions[i];
            if (y <= -2.0 * w || y >= h + 2.0 * w)
                continue;
            painter.setPen(QPen(col, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            drawLineF(&painter, 0.0, y, kClavTileWidth, y);
        }
    }
    painter.end();

    m_clavPixmap = image;
    ++m_clavPixBuilds;
    m_clavPixLength = length;
    m_clavPixOffset = offset;
    m_clavPixIntens = intens;
    m_clavPixOctSep = octSep;
}

QRect ActionWidget::pageTurnIconRect() const
{
    if (!m_pageTurnPixmap || m_pageTurnPixmap->isNull())
        return QRect();
    const QSize size = logicalSize(*m_pageTurnPixmap);
    const int mark = roundToInt(width() * getPageTurnF(doc().getPractMode()));
    return QRect(QPoint(mark - size.width(), planeHeight() - size.height()), size);
}

void ActionWidget::paintEvent(QPaintEvent* event)
{
    const QRect rect = event->rect();
    const int w = width();
    const int fullH = height();
    const int h = planeHeight();
    if (w * h == 0 || rect.isEmpty())
        return;
    const int l = rect.left();
    const int r = l + rect.width();
    const int barTop = fullH - kRatingBarHeight;

    if (m_paintRecord)
        *m_paintRecord = PaintRecord();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CSongDoc& d = doc();
    const CKernel::SoundState state = kernel().getSoundState();
    const bool recording = state == CKernel::soundRec;
    const bool playing = state == CKernel::soundPlay || recording;
    const bool dragging = m_rightDragMode >= 0 || m_pageMarkDrag;
    const bool ratingBar = isRatingBarVisible();
    const int highlight = (playing || !dragging) ? m_currSpTone : -1;

    // The keyboard's keys as horizontal stripes through the whole plane. Grabbing the
    // keyboard may run a pending layout that reaches this plane: the paint holds its own
    // copy of the picture.
    updateClavPixmap();
    const QPixmap clavPixmap = m_clavPixmap;
    for (int x = 0; x < w; x += kClavTileWidth)
        if (x + kClavTileWidth > l && x < r)
            painter.drawPixmap(x, 0, clavPixmap);

    if (!isScorePractice()) {
        for (int pitch : d.getMarkedKeys()) {
            int top = 0;
            int bottom = 0;
            keyRows(pitch, top, bottom);
            if (top < bottom)
                painter.fillRect(QRect(0, top, w, bottom - top), g_colYellowA128);
        }
    }
    if (ratingBar)
        painter.fillRect(QRect(l, barTop, r - l, fullH - barTop), kRatingBarBackground);

    if (kernel().hasArea()) {
        const int mode = d.getPractMode();
        const int x0 = toColumn(timeToX(d.getAreaStart(mode)));
        const int x1 = toColumn(timeToX(d.getAreaEnd(mode)));
        if (x1 >= l && x0 < r) {
            // Only the update columns widened by five, so edges outside stay unpainted.
            const int a = std::max(x0, l - 5);
            const int b = std::min(x1, r + 4);
            painter.fillRect(QRect(a, 0, b - a + 1, fullH), g_colMarkedRange);
            CPainterPenGuard pen(&painter, kEdgeLine, 1.0);
            drawLineF(&painter, a + 0.5, 0.0, a + 0.5, fullH);
            drawLineF(&painter, b + 0.5, 0.0, b + 0.5, fullH);
        }
    }

    // The full-height lines of the bars and the beats go into one layer.
    m_metreLayer.begin(painter, l, r);
    drawBarLines(painter, l, r);
    drawBeats();
    m_metreLayer.end(painter, QRectF(l, 0, r - l, fullH));

    const QRect planeClip(0, 0, w, barTop);
    if (ratingBar)
        painter.setClipRect(planeClip);
    drawScore(painter, l, r, highlight);

    const double cursorTime = playing ? kernel().getPlayCursorPos() : kernel().getMouseCursorPos();
    const int cursorX = playing ? m_playCursorX : m_mouseCursorX;
    const int radius = (playing || !dragging) ? kHighlightRadius : 0;
    const ScrollZoomWidget* bar = pitchBar();
    const double z = bar ? bar->zoomF() : 1.0;
    m_curvePainter->drawSpToneBoxes(painter, l - 10, r + 10, cursorTime, cursorX, radius, nullptr,
                                    m_paintRecord ? &m_paintRecord->toneBoxes : nullptr);
    m_curvePainter->drawCurve(painter, l - 10, r + 10, z, m_showAlwaysSmoothed, true, cursorTime,
                              cursorX, radius);
    painter.setClipping(false);

    if (ratingBar) {
        m_curvePainter->drawRatingStrip(painter, l - 10, r + 10, playing || !dragging, cursorTime,
                                        fullH - kRatingBarHeight + 4, fullH - 3);
        CPainterPenGuard pen(&painter, kEdgeLine, 1.0);
        drawLineF(&painter, 0.0, barTop + 0.5, w, barTop + 0.5);
    }

    const QColor playCol = recording ? g_colRecordCursor : g_colPlayCursor;
    {
        const double x = toColumn(timeToX(kernel().getPlayStartPos())) + 0.5;
        CPainterPenGuard pen(&painter,
                             QPen(playCol, 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        drawLineF(&painter, x, 0.0, x, fullH);
    }

    const bool mouseCursor = !dragging && !recording && !(g_pGui && g_pGui->isMouseCursorSupr());
    if (mouseCursor)
        drawCursor(painter, m_mouseCursorX, g_colMouseCursor, playing ? nullptr : &cursorTime);
    drawCursor(painter, m_playCursorX, playCol, playing ? &cursorTime : nullptr);

    if (ratingBar)
        painter.setClipRect(planeClip);
    // The band stands where the view rule puts it; a later cursor that moves it repaints
    // the whole band.
    m_paintedBand = lyricsBandRect();
    drawLyrics(painter, l, r, highlight, m_paintedBand);
    drawBarNumbers(painter, l, r, m_paintedBand);

    const int mark = roundToInt(w * m_pageTurnF[d.getPractMode() == 0 ? 0 : 1]);
    if (m_pageTurnPixmap && !m_pageTurnPixmap->isNull()) {
        const QRect icon = pageTurnIconRect();
        if (m_paintRecord)
            m_paintRecord->icon = icon;
        CPainterOpacityGuard opacity(
            &painter, (m_hoverTarget == hoverPageMark || m_pageMarkDrag) ? 0.8 : 0.5);
        painter.drawPixmap(icon.topLeft(), *m_pageTurnPixmap);
        if (m_pageMarkDrag) {
            opacity.restore();
            drawPageMarkHelp(painter, mark, icon.top());
        }
    }

    if (m_rightDragMode == 1 && m_zoomPixmap && !m_zoomPixmap->isNull()) {
        const QSize size = logicalSize(*m_zoomPixmap);
        CPainterOpacityGuard opacity(&painter, 0.5);
        painter.drawPixmap(m_rightDragX - size.width() / 2, m_rightDragY - size.height() / 2,
                           *m_zoomPixmap);
    }
}

void ActionWidget::drawCursor(QPainter& p, int column, const QColor& col, const double* dotTime)
{
    const int h = planeHeight();
    const int fullH = height();
    const double x = column + 0.5;
    const double s = kCursorMarkSize;
    {
        CPainterPenGuard pen(&p, col, 1.0);
        drawLineF(&p, x, s, x, h - s);
        if (h < fullH)
            drawLineF(&p, x, h + 0.5, x, fullH);
    }
    {
        CPainterPenGuard pen(&p, Qt::NoPen);
        CPainterBrushGuard brush(&p, col);
        const QPointF top[3] = {{x - s, 0.0}, {x + s, 0.0}, {x, s}};
        const QPointF bottom[3] = {{x - s, double(h)}, {x + s, double(h)}, {x, h - s}};
        p.drawPolygon(top, 3);
        p.drawPolygon(bottom, 3);
    }
    if (dotTime) {
        const bool clip = isRatingBarVisible();
        if (clip)
            p.setClipRect(QRect(0, 0, width(), fullH - kRatingBarHeight));
        m_curvePainter->drawPitchDot(p, *dotTime, toColumn(x), kPitchDotRadius);
        if (clip)
            p.setClipping(false);
    }
}

void ActionWidget::drawPageMarkHelp(QPainter& p, int mark, int top) const
{
    const QString scroll = tr("Linke Bildhälfte: Kontinuierliches Scrollen");
    const QString turn = tr("Rechte Bildhälfte: Umblättern");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    CPainterFontGuard fontGuard(&p, font);
    const QFontMetricsF fm(font);
    const double boxW =
        std::max({0.0, fm.horizontalAdvance(scroll), fm.horizontalAdvance(turn)}) + 10.0;
    {
        CPainterPenGuard pen(&p, g_colDarkGrey, 1.0);
        CPainterBrushGuard brush(&p, QColor(255, 255, 0, 128));
        p.drawRect(QRectF(mark - 34.5, top - 24.5, boxW, 40.0));
    }
    const bool scrolling = m_pageTurnF[doc().getPractMode() == 0 ? 0 : 1] < kPageTurnSplit;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    CPainterPenGuard pen(&p, scrolling ? g_colBlack : g_colGrey, 1.0);
    p.drawText(QRectF(mark - 29.5, top - 19.5, 0.0, 0.0), flags, scroll);
    pen.changeCol(scrolling ? g_colGrey : g_colBlack, 1.0);
    p.drawText(QRectF(mark - 29.5, top - 3.5, 0.0, 0.0), flags, turn);
}

void ActionWidget::drawBarLines(QPainter& p, int l, int r)
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    double barLen = 0.0;
    double shift = 0.0;
    if (!isScorePractice() || !sett.metr || !sett.metrBarLines || !barGeometry(d, barLen, shift))
        return;
    const double space = staffPosToY(0) - staffPosToY(2);
    const double lw = space * kLineWidthF;
    const CTempoMap& tm = d.getTempoMap();
    const double r0 = tm.getRhythmT(xToTime(l - 1 - lw));
    const double r1 = tm.getRhythmT(xToTime(r + 2 + lw));
    const double j0 = std::ceil((r0 - shift) / barLen);
    const double j1 = std::floor((r1 - shift) / barLen);
    if (!(j1 >= j0) || j1 - j0 > kMaxMetreSteps)
        return;

    const int lineAlpha = sett.score ? roundToInt(sett.scoreLineIntens * 255 / 100.0) : 0;
    const int bgAlpha =
        sett.backgrClav ? std::min(255, roundToInt(sett.backgrClavIntens * 500 / 100.0)) : 0;
    QColor staffCol = g_colBlack;
    staffCol.setAlpha(std::clamp(lineAlpha, 0, 255));
    QColor bgCol = g_colBlack;
    bgCol.setAlpha(std::clamp(bgAlpha - lineAlpha, 0, 255));
    const QPen staffPen = CPainterPenGuard::makePen(staffCol, lw);
    QPen barPen = staffPen;
    barPen.setCapStyle(Qt::FlatCap);
    const QPen bgPen = CPainterPenGuard::makePen(bgCol, lw);

    const bool background = sett.backgrClav && sett.backgrClavIntens > 0;
    const bool staff = sett.score && sett.scoreLineIntens > 0;
    const bool ratingBar = staff && isRatingBarVisible();
    const double length = scoreLength(d);
    const int fullH = height();
    const double top = staffPosToY(4);
    const double bottom = staffPosToY(-4);
    // Each line is the same down its rows: the background lines join the metre layer, the
    // staff's and the rating bar's parts have layers of their own.
    if (staff)
        m_staffLayer.begin(p, l, r);
    if (ratingBar)
        m_ratingBarLayer.begin(p, l, r);
    for (double j = j0; j <= j1; ++j) {
        const double y = shift + j * barLen;
        if (y <= 0.0)
            continue;
        if (y > length)
            break;
        const double x = timeToX(tm.getSecs(y));
        if (background)
            drawColumnLine(m_metreLayer, bgPen, x);
        if (staff)
            drawColumnLine(m_staffLayer, staffPen, x);
        if (ratingBar)
            drawColumnLine(m_ratingBarLayer, barPen, x);
    }
    // The staff pen's square ends reach half a line width beyond the staff.
    if (staff)
        m_staffLayer.end(p, QRectF(l, top - lw / 2.0, r - l, bottom - top + lw));
    if (ratingBar)
        m_ratingBarLayer.end(p, QRectF(l, fullH - kRatingBarHeight, r - l, kRatingBarHeight));
}

void ActionWidget::drawColumnLine(CColumnLayer& layer, const QPen& pen, double x)
{
    QPainter& row = layer.painter();
    row.setPen(pen);
    drawLineF(&row, x, -1.0, x, 2.0);
    layer.markDrawn();
}

void ActionWidget::drawBeats()
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    double barLen = 0.0;
    double shift = 0.0;
    const int den = d.getNoteSett().time.denominator;
    if (!isScorePractice() || !sett.metr || sett.metrBeatIntens == 0 || den <= 0
        || !barGeometry(d, barLen, shift))
        return;
    const int l = m_metreLayer.left();
    const int r = m_metreLayer.right();
    const double beatLen = 1.0 / den;
    const CTempoMap& tm = d.getTempoMap();
    const double r0 = tm.getRhythmT(xToTime(l - 1));
    const double r1 = tm.getRhythmT(xToTime(r + 2));
    const double k0 = std::floor((r0 - shift) / beatLen);
    const double k1 = std::max(k0, std::floor((r1 - shift) / beatLen));
    if (!std::isfinite(k0) || !std::isfinite(k1) || k1 - k0 > kMaxMetreSteps)
        return;
    const int alpha = std::clamp(roundToInt(sett.metrBeatIntens * 80 / 100.0), 0, 255);
    QPainter& row = m_metreLayer.painter();
    QLinearGradient gradient;
    gradient.setColorAt(0.0, QColor(0, 0, 0, alpha));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 0));
    for (double k = k0; k <= k1; ++k) {
        const double start = shift + k * beatLen;
        if (start < 0.0)
            continue;
        const int x0 = toColumn(timeToX(tm.getSecs(start)));
        const int x1 = toColumn(timeToX(tm.getSecs(start + beatLen)));
        if (x0 >= x1 || x1 <= l || x0 >= r)
            continue;
        gradient.setStart(x0, 0.0);
        gradient.setFinalStop(x1, 0.0);
        row.fillRect(QRect(x0, 0, x1 - x0, 1), gradient);
        m_metreLayer.markDrawn();
    }
}

bool ActionWidget::barNumberLook(double& barLen, double& shift, double& length, QFont& font) const
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    if (!isScorePractice() || !sett.metr || !sett.metrBarNumbers || !barGeometry(d, barLen, shift))
        return false;
    length = scoreLength(d);
    if (length <= 0.0)
        length = barLen;
    const CTempoMap& tm = d.getTempoMap();
    const double perBar = (timeToX(tm.getSecs(length)) - timeToX(0.0)) / (length / barLen);
    font = QFont(QStringLiteral("Arial"));
    font.setPixelSize(std::clamp(roundToInt(perBar * 0.2), 1, 20));
    return true;
}

int ActionWidget::barNumberBoxHeight(const QFontMetricsF& fm)
{
    return roundToInt(1.1 * fm.height());
}

double ActionWidget::barNumberRows() const
{
    double barLen = 0.0;
    double shift = 0.0;
    double length = 0.0;
    QFont font;
    if (!barNumberLook(barLen, shift, length, font))
        return 0.0;
    return kBarNumberTop + barNumberBoxHeight(QFontMetricsF(font)) + kBarNumberGap;
}

void ActionWidget::drawBarNumbers(QPainter& p, int l, int r, const QRectF& bandRect) const
{
    double barLen = 0.0;
    double shift = 0.0;
    double length = 0.0;
    QFont font;
    if (!barNumberLook(barLen, shift, length, font))
        return;
    const CSongDoc& d = doc();
    const CTempoMap& tm = d.getTempoMap();
    const double r0 = tm.getRhythmT(xToTime(l - 1));
    const double r1 = tm.getRhythmT(xToTime(r + 2));
    const double j0 = std::max(0.0, std::trunc((r0 - shift) / barLen));
    const double j1 = std::max(j0, std::trunc((r1 - shift) / barLen));
    if (!std::isfinite(j1) || j1 - j0 > kMaxMetreSteps)
        return;

    CPainterFontGuard fontGuard(&p, font);
    CPainterPenGuard pen(&p, g_colBlack, 1.0);
    CPainterBrushGuard brush(&p, g_colLightYellow);
    const QFontMetricsF fm(font);
    const double fh = fm.height();
    const int th = barNumberBoxHeight(fm);
    // The boxes stand at the plane's top, or beside the lyrics band or under the tones where
    // those lie there.
    const CPlaneSight::Rows band{std::floor(bandRect.top()), std::floor(bandRect.bottom()) + 1.0};
    const double planeBottom = planeHeight();
    const int firstNum = d.getFirstBarNum();
    for (double j = j0; j <= j1; ++j) {
        const double start = shift + j * barLen;
        if (start >= length)
            break;
        const int n = int(j) + firstNum;
        if (n <= 0 || start < 0.0)
            continue;
        const int x0 = toColumn(timeToX(tm.getSecs(start)));
        const int x1 = toColumn(timeToX(tm.getSecs(start + barLen)));
        // The box is at most x1 - 10 - (x0 + 10) wide; too narrow a bar shows no number.
        if (x1 - x0 - 20 <= 4)
            continue;
        const QString text = QString::number(n);
        const int tw = roundToInt(fm.horizontalAdvance(text) + 0.5 * fh);
        const int left = x0 + 10;
        const int bw = std::min(x1 - 10, left + tw) - left;
        if (bw <= 4)
            continue;
        CPlaneSight::Rows tones;
        if (const CPlaneSight::Extent e = toneExtent(xToTime(left), xToTime(left + bw)); e.valid)
            tones = {std::floor(pitchToY(e.top)), std::floor(pitchToY(e.bottom)) + 1.0};
        const double top = CPlaneSight::barNumberTop(kBarNumberTop, th, band, tones, planeBottom);
        const QRectF box(left + 0.5, top + 0.5, bw - 1, th - 1);
        if (m_paintRecord)
            m_paintRecord->barNumbers.push_back(box);
        pen.changeCol(g_colGrey, 1.0);
        p.drawRect(box);
        pen.changeCol(g_colGrey2, 1.0);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

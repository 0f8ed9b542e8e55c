#pragma once

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/containers.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/CKernel.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CSpToneRating.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRadialGradient>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

// What the painter needs that does not depend on its owner: the colours of the semitone
// boxes, their frames and the pitch-curve strokes.
class CSongCurvePainterBase
{
public:
    CSongCurvePainterBase();

    // The non-premultiplied ARGB of one box column. ratingMode: 0 one colour, 1 good or
    // bad, 2 the gradient. error: 0..1, negative or not a number when the column has no
    // rating. A highlighted box is the more opaque the nearer column lies to highlightX.
    QRgb calcColumnColour(int ratingMode, double error, int boxAlpha, int column, bool highlighted,
                          int highlightX, int highlightRadius) const;

    // Alpha of the box fill and frames, of the curve, and the curve's width from the pitch
    // zoom (pixels per semitone).
    static int calcBoxAlpha(int intens);
    static int calcCurveAlpha(int intens);
    static double calcPenWidth(double pitchZoom);
    // A double pixel position truncated towards zero, kept far inside the int range.
    static int truncPixel(double x);
    // From this many frames per column on, the curve goes through the curve layer.
    static constexpr int kLayerFramesPerColumn = 8;

    // The two-pixel frame around the columns xs .. xe - 1 and the rows top .. bottom - 1;
    // the vertical edges only where asked.
    static void drawBoxFrame(QPainter& p, int xs, int xe, int top, int bottom, const QColor& col,
                             bool leftEdge = true, bool rightEdge = true);
    // One stroke piece from p0 to p1, 2h wide, each end reaching h / 2 beyond its point.
    static void drawQuad(QPainter& p, const QPointF& p0, const QPointF& p1, double h);

protected:
    // The points of one column of a curve pass: the highest (lo, smallest y) and the
    // lowest (hi) point that a frame put there.
    struct ColumnPoints
    {
        QPointF lo;
        QPointF hi;
    };
    // Reduces a pass's points (in time order) to one pair per pixel column into columns.
    static void reduceColumns(const std::vector<QPointF>& points,
                              std::vector<ColumnPoints>& columns);
    // The dashed centre line of a semitone box (columns xs .. xe - 1, rows top ..
    // bottom - 1) at row y, its dash pattern dashOffset pixels on at xs.
    static void drawCentreLine(QPainter& p, int xs, int xe, int top, int bottom, double y,
                               int dashOffset);
    // Strokes the reduced columns from left to right with the painter's brush, or collects
    // the strokes for the curve layer while it is open.
    void strokeColumns(QPainter& p, const std::vector<ColumnPoints>& columns, double h);
    // The curve layer: a curve with many frames per column (a long take in a narrow view)
    // is collected between begin and end and drawn into a kept picture of the columns x0 ..
    // x1 and the rows of 0 .. height - 1 that its strokes reach, which a later paint of the
    // same strokes lays again.
    void beginCurveLayer(bool collect);
    void endCurveLayer(QPainter& p, int x0, int x1, int height);
    // The box image: its first colours.size() columns and height rows take the colours
    // given, column by column; the rest is left over from earlier boxes. One image serves
    // every box, so that its paint engine is made once.
    QImage& fillBoxImage(const std::vector<QRgb>& colours, int height);
    void drawBoxImage(QPainter& p, int x, int y, int width, int height) const
    {
        p.drawImage(QPoint(x, y), m_boxImage, QRect(0, 0, width, height));
    }

    // Green (error 0) to red (error 1) in 256 steps, opaque.
    std::array<QRgb, 256> m_ratingColours;
    // Work buffers of one paint.
    QImage m_boxImage;
    std::vector<QRgb> m_colours;
    std::vector<double> m_errors;
    std::vector<QPointF> m_points;
    std::vector<ColumnPoints> m_columns;

private:
    struct Quad
    {
        QPointF p0;
        QPointF p1;
        double h;
        QRgb col;
        bool operator==(const Quad& o) const
        {
            return p0 == o.p0 && p1 == o.p1 && h == o.h && col == o.col;
        }
    };
    bool m_collecting = false;
    std::vector<Quad> m_quads;
    std::vector<Quad> m_keptQuads;
    QImage m_curveImage;
    QRect m_curveRect;
    qreal m_curveDpr = 0.0;
};

// Draws the current take into a time-and-pitch view: the semitone boxes (in free practice
// along the take's own semitones, in score mode along the target tones), the dashed
// semitone centre lines, the pitch curve in one or two passes, the rating strip of the
// target tones and the dot at the pitch of one moment.
//
// The owner maps between its pixels and time or pitch and paints through it:
//     double timeToX(double secs); double xToTime(double x); double pitchToY(double pitch);
//     void keyRows(int pitch, int& top, int& bottom); int height();
// keyRows gives the rows of a semitone on the owner's keyboard, both 0 when it shows none.
// The painter reads the document through g_pKernel and changes nothing; GUI thread only.
// x0 and x1 are the first and last pixel column to repaint. Every operation leaves the
// painter's pen, brush, opacity and antialiasing as it found them. A display-settings
// record of null means the document's record of the current practice mode.
template<class Owner>
class CSongCurvePainter : public CSongCurvePainterBase
{
public:
    explicit CSongCurvePainter(Owner* owner) : m_owner(owner) {}

    // Score mode: the box of every target tone in the range, coloured column by column by
    // the rating of the frame sung there. Where drawn is given, each box's tone and
    // rectangle are added to it (also of a box that lies beyond the owner's rows).
    void drawSpToneBoxes(QPainter& p, int x0, int x1, double cursorTime, int highlightX,
                         int highlightRadius, const CDisplaySettings* sett = nullptr,
                         std::vector<std::pair<int, QRect>>* drawn = nullptr);
    // The voiced runs of the take from 4 pixels left of the range to 4 right of it.
    void drawCurve(QPainter& p, int x0, int x1, double pitchZoom, bool alwaysSmoothed,
                   bool snapCentreLine, double cursorTime, int highlightX, int highlightRadius,
                   const CDisplaySettings* sett = nullptr);
    // One voiced run (frames first .. last): free-practice boxes, the centre lines, the
    // curve passes. A box cut at xMin or xMax stays open there. highlightSemitone: INT_MIN
    // for none.
    void drawCurveRun(QPainter& p, int first, int last, double penWidth, bool alwaysSmoothed,
                      bool snapCentreLine, int highlightSemitone, int highlightX,
                      int highlightRadius, int xMin, int xMax, const CDisplaySettings* sett);
    // Score mode: one rating cell per target tone between the rows yTop and yBottom - 1,
    // with an arrow towards the target for a badly sung tone that is wide enough.
    void drawRatingStrip(QPainter& p, int x0, int x1, bool cursorValid, double cursorTime, int yTop,
                         int yBottom);
    // A dot at the take's pitch at that time, at column x.
    void drawPitchDot(QPainter& p, double time, int x, double radius,
                      const CDisplaySettings* sett = nullptr);

private:
    static CKernel& kernel() { return *g_pKernel; }
    static const CSongDoc& doc() { return *g_pKernel->getSongDoc(); }
    static const CDisplaySettings& settOrDoc(const CDisplaySettings* sett)
    {
        return sett ? *sett : doc().getDisplaySett(doc().getPractMode());
    }
    // The target tones [first, last) that reach into the columns x0..x1; false for none.
    bool findTones(int x0, int x1, int& first, int& last) const;
    // The tone's top and bottom row; false when the row lies outside the owner.
    bool toneRows(int pitch, int& top, int& bottom) const;
    // One curve pass over the frames first .. last.
    void drawPass(QPainter& p, int first, int last, bool smoothed, const QColor& col, double h);

    Owner* m_owner;
};

template<class Owner>
bool CSongCurvePainter<Owner>::findTones(int x0, int x1, int& first, int& last) const
{
    const double t0 = m_owner->xToTime(x0 - 2 + 0.5);
    const double t1 = m_owner->xToTime(x1 - 2 + 0.5);
    first = getUpperBoundInd(doc().getSpToneEnds(), t0);
    last = getUpperBoundInd(doc().getSpToneStarts(), t1);
    return first < last;
}

template<class Owner>
bool CSongCurvePainter<Owner>::toneRows(int pitch, int& top, int& bottom) const
{
    top = 0;
    bottom = 0;
    m_owner->keyRows(pitch, top, bottom);
    return bottom > top && bottom > 0 && top < m_owner->height();
}

template<class Owner>
void CSongCurvePainter<Owner>::drawSpToneBoxes(QPainter& p, int x0, int x1, double cursorTime,
                                               int highlightX, int highlightRadius,
                                               const CDisplaySettings* sett,
                                               std::vector<std::pair<int, QRect>>* drawn)
{
    const CDisplaySettings& s = settOrDoc(sett);
    const CSongDoc& d = doc();
    if (d.getPractMode() != CSongDoc::modeSpec || !s.discrPitch)
        return;
    const int highlighted = d.findSpTone(cursorTime);
    int first = 0;
    int last = 0;
    if (!findTones(x0, x1, first, last))
        return;
    CPainterAntialiasGuard antialias(&p, true);
    const int alpha = calcBoxAlpha(s.discrPitchIntens);
    const QColor frameCol(0, 0, 0, alpha);
    const CRatingSettings& rating = d.getRatingSett();
    CPitchFrame frame;
    for (int k = first; k < last; ++k) {
        const size_t i = size_t(k);
        const int pitch = d.getSpTonePitches()[i];
        const double tolFactor = d.getTolFactor(k);
        const int xs = truncPixel(m_owner->timeToX(d.getSpToneStarts()[i]));
        const int xe = truncPixel(m_owner->timeToX(d.getSpToneEnds()[i]));
        int top = 0;
        int bottom = 0;
        const bool inside = toneRows(pitch, top, bottom);
        if (drawn && bottom > top)
            drawn->emplace_back(k, QRect(xs, top, xe - xs, bottom - top));
        if (!inside)
            continue;
        drawBoxFrame(p, xs, xe, top, bottom, frameCol);

        const int c0 = std::max(xs, x0);
        const int c1 = std::min(xe, x1 + 1);
        if (c1 <= c0)
            continue;
        m_colours.resize(size_t(c1 - c0));
        for (int x = c0; x < c1; ++x) {
            double error = -1.0;
            if (s.discrPitchRating != 0) {
                kernel().getRecPitchFrame(m_owner->xToTime(x + 0.5), frame, false);
                error = rating.calcSpToneFrameError(frame, pitch, tolFactor);
            }
            m_colours[size_t(x - c0)] = calcColumnColour(
                s.discrPitchRating, error, alpha, x, k == highlighted, highlightX, highlightRadius);
        }
        fillBoxImage(m_colours, bottom - top);
        drawBoxImage(p, c0, top, c1 - c0, bottom - top);
    }
}

template<class Owner>
void CSongCurvePainter<Owner>::drawCurve(QPainter& p, int x0, int x1, double pitchZoom,
                                         bool alwaysSmoothed, bool snapCentreLine,
                                         double cursorTime, int highlightX, int highlightRadius,
                                         const CDisplaySettings* sett)
{
    const CDisplaySettings& s = settOrDoc(sett);
    if (!s.songCurve && !s.discrPitch)
        return;
    CPainterAntialiasGuard antialias(&p, true);
    const double penWidth = calcPenWidth(pitchZoom);
    const CSongDoc& d = doc();
    const CRecording& rec = *d.getCurrRec();

    int highlightSemitone = INT_MIN;
    if (d.getPractMode() == CSongDoc::modeFree) {
        CPitchFrame f;
        kernel().getRecPitchFrame(cursorTime, f, false);
        if (f.voiced)
            highlightSemitone = f.discrPitch;
    }

    // A take shorter than its mode holds nothing past its last frame.
    const int first = kernel().timeToPitchInd(m_owner->xToTime(x0 - 4 + 0.5));
    const int last = std::min(kernel().timeToPitchInd(m_owner->xToTime(x1 + 4 + 0.5)),
                              int(rec.frames.size()) - 1);
    beginCurveLayer(last - first > kLayerFramesPerColumn * (x1 - x0 + 1));
    int runStart = -1;
    for (int i = first; i <= last + 1; ++i) {
        const bool voiced = i <= last && rec.frames[size_t(i)].voiced;
        if (voiced && runStart < 0) {
            runStart = i;
        } else if (!voiced && runStart >= 0) {
            drawCurveRun(p, runStart, i - 1, penWidth, alwaysSmoothed, snapCentreLine,
                         highlightSemitone, highlightX, highlightRadius, x0 - 1, x1 + 2, &s);
            runStart = -1;
        }
    }
    endCurveLayer(p, x0 - 4, x1 + 4, m_owner->height());
}

template<class Owner>
void CSongCurvePainter<Owner>::drawCurveRun(QPainter& p, int first, int last, double penWidth,
                                            bool alwaysSmoothed, bool snapCentreLine,
                                            int highlightSemitone, int highlightX,
                                            int highlightRadius, int xMin, int xMax,
                                            const CDisplaySettings* sett)
{
    const CDisplaySettings& s = settOrDoc(sett);
    const CSongDoc& d = doc();
    const bool free = d.getPractMode() == CSongDoc::modeFree;
    const double tFirst = CKernel::pitchIndToTime(first);
    const double tLast = CKernel::pitchIndToTime(last);
    const int xFirst = truncPixel(m_owner->timeToX(tFirst));
    const int xLast = truncPixel(m_owner->timeToX(tLast));

    if (s.discrPitch) {
        const int alpha = calcBoxAlpha(s.discrPitchIntens);
        const QColor frameCol(0, 0, 0, alpha);
        const CRatingSettings& rating = d.getRatingSett();
        const int dashOffset = truncPixel(roundToInt(m_owner->timeToX(0.0)));
        CPitchFrame frame;
        m_errors.clear();
        int xs = xFirst;
        int semitone = INT_MIN;
        for (int x = xFirst; x <= xLast + 1; ++x) {
            int columnSemitone = INT_MIN;
            double error = -1.0;
            if (x <= xLast) {
                const double t = std::clamp(m_owner->xToTime(x), tFirst, tLast);
                kernel().getRecPitchFrame(t, frame, false);
                columnSemitone = frame.discrPitch;
                if (free)
                    error = rating.calcFrameError(frame);
            }
            if (x > xFirst && (columnSemitone != semitone || x > xLast)) {
                // The segment xs .. x - 1 ends here.
                int top = 0;
                int bottom = 0;
                if (toneRows(semitone, top, bottom)) {
                    const int xe = x;
                    if (free) {
                        drawBoxFrame(p, xs, xe, top, bottom, frameCol,
                                     xs > xMin && xs<xMax, xe> xMin && xe < xMax);
                        m_colours.resize(size_t(std::max(0, xe - xs)));
                        for (int c = xs; c < xe; ++c)
                            m_colours[size_t(c - xs)] = calcColumnColour(
                                s.discrPitchRating, m_errors[size_t(c - xs)], alpha, c,
                                semitone == highlightSemitone, highlightX, highlightRadius);
                        fillBoxImage(m_colours, bottom - top);
                        drawBoxImage(p, xs, top, xe - xs, bottom - top);
                    }
                    double y = m_owner->pitchToY(semitone);
                    if (snapCentreLine)
                        y = std::trunc(y) + 0.5;
                    drawCentreLine(p, xs, xe, top, bottom, y, modPos(xs - dashOffset, 6));
                }
                xs = x;
                m_errors.clear();
            }
            semitone = columnSemitone;
            m_errors.push_back(error);
        }
    }

    if (s.songCurve && s.songCurveIntens > 0) {
        CPainterPenGuard pen(&p, g_noPen);
        CPainterBrushGuard brush(&p, g_noBrush);
        const int alpha = calcCurveAlpha(s.songCurveIntens);
        QColor thin = g_colDarkGrey;
        QColor full = g_colDarkBlue;
        thin.setAlpha(alpha);
        full.setAlpha(alpha);
        // Which pitch each pass draws: the thin grey one (0) and the full blue one (1).
        const int smooth = s.songCurveSmooth;
        if (smooth != 0 || alwaysSmoothed)
            drawPass(p, first, last, smooth != 2, thin, penWidth / 4.0);
        drawPass(p, first, last, smooth == 2, full, penWidth / 2.0);
    }
}

template<class Owner>
void CSongCurvePainter<Owner>::drawPass(QPainter& p, int first, int last, bool smoothed,
                                        const QColor& col, double h)
{
    const CRecording& rec = *doc().getCurrRec();
    m_points.clear();
    for (int i = first; i <= last; ++i) {
        const CPitchFrame& f = rec.frames[size_t(i)];
        m_points.emplace_back(m_owner->timeToX(CKernel::pitchIndToTime(i)),
                              m_owner->pitchToY(smoothed ? f.smoothPitch : f.corrPitch));
    }
    reduceColumns(m_points, m_columns);
    p.setBrush(col);
    strokeColumns(p, m_columns, h);
}

template<class Owner>
void CSongCurvePainter<Owner>::drawRatingStrip(QPainter& p, int x0, int x1, bool cursorValid,
                                               double cursorTime, int yTop, int yBottom)
{
    const CSongDoc& d = doc();
    if (d.getPractMode() != CSongDoc::modeSpec)
        return;
    const int highlighted = cursorValid ? d.findSpTone(cursorTime) : -1;
    int first = 0;
    int last = 0;
    if (!findTones(x0, x1, first, last))
        return;
    CPainterAntialiasGuard antialias(&p, true);
    CPainterPenGuard pen(&p, g_colDarkGrey, 1.0);
    const QColor borderCol(0, 0, 0, 128);
    for (int k = first; k < last; ++k) {
        const size_t i = size_t(k);
        const int xs = truncPixel(m_owner->timeToX(d.getSpToneStarts()[i]));
        const int xe = truncPixel(m_owner->timeToX(d.getSpToneEnds()[i]));
        CSpToneRating r;
        kernel().getSpToneRating(k, r);
        // A damaged error counts as no rating.
        const bool rated = r.rated && !std::isnan(r.error);

        const int c0 = std::max(xs, x0);
        const int c1 = std::min(xe, x1 + 1);
        if (c1 > c0) {
            QColor col =
                !rated ? QColor(Qt::white) : (r.error <= 0.5 ? g_colRatingGood : g_colRatingBad);
            col.setAlpha(k == highlighted ? 160 : 80);
            p.fillRect(QRect(QPoint(c0, yTop), QPoint(c1 - 1, yBottom - 1)), col);
        }
        drawBoxFrame(p, xs, xe, yTop, yBottom, borderCol);

        if (rated && r.error > 0.5 && xe - xs > 15) {
            const int xm = truncPixel((xs + xe) * 0.5);
            const int m = roundToInt((yBottom - yTop) * 0.15);
            antialias.change(false);
            p.drawLine(xm, yTop + m, xm, yBottom - 1 - m);
            if (r.dev > 0.0) { // sung too high: the arrow points down
                const int yb = yBottom - 1 - m;
                p.drawLine(xm - 4, yb - 4, xm, yb);
                p.drawLine(xm + 4, yb - 4, xm, yb);
            } else {
                const int yt = yTop + m;
                p.drawLine(xm - 4, yt + 4, xm, yt);
                p.drawLine(xm + 4, yt + 4, xm, yt);
            }
            antialias.change(true);
        }
    }
}

template<class Owner>
void CSongCurvePainter<Owner>::drawPitchDot(QPainter& p, double time, int x, double radius,
                                            const CDisplaySettings* sett)
{
    const CDisplaySettings& s = settOrDoc(sett);
    if (!s.songCurve || s.songCurveIntens == 0)
        return;
    CPitchFrame f;
    kernel().getRecPitchFrame(time, f, false);
    if (!f.voiced)
        return;
    const double pitch = s.songCurveSmooth == 2 ? f.smoothPitch : f.corrPitch;
    const double cx = x + 0.5;
    const double cy = m_owner->pitchToY(pitch);

    CPainterAntialiasGuard antialias(&p, true);
    CPainterOpacityGuard opacity(&p, std::min(2.0 * s.songCurveIntens / 100.0, 1.0));
    CPainterPenGuard pen(&p, QColor(255, 255, 255, 200), 1.0);
    QRadialGradient gradient(cx, cy, radius);
    QColor inner = g_colDarkBlue;
    QColor outer = g_colDarkBlue;
    inner.setAlpha(150);
    outer.setAlpha(100);
    gradient.setColorAt(0.0, inner);
    gradient.setColorAt(1.0, outer);
    CPainterBrushGuard brush(&p, QBrush(gradient));
    p.drawEllipse(QRectF(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius));
}

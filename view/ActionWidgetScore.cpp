// The practice plane's score image and lyrics band.
#include "view/ActionWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/containers.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/CMusicKey.h"
#include "kernel/CSpToneRating.h"
#include "kernel/musicsymbols.h"
#include "panels/NoteWidget.h"
#include "shell/CGui.h"
#include "view/CPlaneScore.h"
#include "view/CPlaneSight.h"
#include "view/CTextPictures.h"
#include "view/ScrollZoomWidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

// Staff lines and ledger lines are 21/256 of a staff space wide, the triplet bracket 23/256.
constexpr double kLineWidthF = 0.08203125;
constexpr double kBracketWidthF = 0.08984375;
// How far a strip repaint walks back to the first chord of a triplet group.
constexpr int kMaxTripletReach = 10;
// From this many chords in a paint on, their glyphs go through the kept glyph layer.
constexpr int kLayerChords = 200;
// The lyrics' pixel sizes for the size setting -2 .. 2.
constexpr int kLyricsSizes[5] = {10, 15, 20, 30, 40};
// Antialiasing reaches this far beyond a glyph's outline.
constexpr double kInkMarginPx = 1.0;
// Pixels kept between the staff header's control strip and the staff or notes under it.
constexpr double kHeaderStripGap = 2.0;
// The text's top under the band's top, in font sizes.
constexpr double kLyricsTextTop = 0.15;
const QColor kLyricsBand(255, 255, 200, 255);
const QColor kLyricsBandLine(200, 200, 200, 255);

QString glyphText(ushort glyph)
{
    return glyph ? QString(QChar(glyph)) : QString();
}

} // namespace

void ActionWidget::chordSpan(int chord, double& x0, double& x1) const
{
    const CSongDoc& d = doc();
    const CTempoMap& tm = d.getTempoMap();
    const double start = d.getChordStarts()[size_t(chord)];
    const double end = start + d.getPractChords()[size_t(chord)].getDur().toDouble();
    CPlaneScore::chordSpan(timeToX(tm.getSecs(start)), timeToX(tm.getSecs(end)), x0, x1);
}

void ActionWidget::drawScore(QPainter& p, int l, int r, int highlight)
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    if (!sett.score)
        return;
    const double space = staffPosToY(0) - staffPosToY(2);
    const double half = space / 2.0;
    const double lw = space * kLineWidthF;
    const double noteOpacity = sett.scoreNoteIntens / 100.0;
    const double highOpacity = std::min(1.0, noteOpacity + 0.5);
    CPainterAntialiasGuard antialias(&p, true);
    CPainterOpacityGuard opacity(&p, p.opacity());
    CPainterPenGuard pen(&p, p.pen());

    if (sett.scoreLineIntens > 0) {
        opacity.change(sett.scoreLineIntens / 100.0);
        pen.changeCol(g_colBlack, lw);
        for (int k = -4; k <= 4; k += 2) {
            const double y = staffPosToY(k);
            drawLineF(&p, l - 1, y, r + 2, y);
        }
    }

    const std::vector<CMusicChord>& chords = d.getPractChords();
    const std::vector<double>& starts = d.getChordStarts();
    if (!isScorePractice() || chords.empty() || starts.size() < chords.size())
        return;
    const CTempoMap& tm = d.getTempoMap();
    int first = 0;
    int last = -1;
    CPlaneScore::chordRange(starts, chords, tm.getRhythmT(xToTime(l - 1)),
                            tm.getRhythmT(xToTime(r + 2)), first, last);
    if (last < first)
        return;

    const CNoteSettings& ns = d.getNoteSett();
    const std::vector<int> keyAlters = scoreKeyAlters();
    CTextPictures& glyphs = m_scoreGlyphs;
    glyphs.setFont(getMusicFont(space));
    const std::vector<int>& chordTones = d.getChordSpTones();
    const bool lyricsShown = sett.lyrics && !d.getLyricTexts().empty();
    const bool barLines = scoreBarLines();
    const QColor good = blendCol(0.5, g_colRatingGood, g_colBlack, 255);
    const QColor bad = blendCol(0.2, g_colRatingBad, g_colBlack, 255);
    double groupX = -DBL_MAX;
    double tieX = 0.0;
    const bool layered = last - first + 1 >= kLayerChords;
    if (layered)
        m_scoreLayer.begin(p);
    // owner: the target tone whose note the glyph belongs to, -1 for rests and brackets.
    const auto drawGlyph = [&](const QPointF& pos, double squeeze, ushort glyph,
                               const QColor& glyphCol, int owner) {
        if (m_paintRecord)
            m_paintRecord->glyphs.push_back({owner, glyph, glyphs.font(), pos, squeeze});
        if (layered)
            m_scoreLayer.add(pos, squeeze, glyph, glyphCol, p.opacity());
        else
            glyphs.draw(p, pos, squeeze, glyphText(glyph), glyphCol);
    };

    for (int i = first; i <= last; ++i) {
        const CMusicChord& chord = chords[size_t(i)];
        const int tone = i < int(chordTones.size()) ? chordTones[size_t(i)] : -1;
        const int owner = chord.isRest() ? -1 : tone;
        QColor col = g_colBlack;
        if (sett.scoreRating != 0 && tone >= 0 && tone < d.getSpToneCount()) {
            CSpToneRating rating;
            kernel().getSpToneRating(tone, rating);
            if (rating.rated)
                col = sett.scoreRating == 1 ? (rating.error <= 0.5 ? good : bad)
                                            : blendCol(rating.error, good, bad, 255);
        }
        pen.changeCol(col, lw);
        opacity.change(highlight >= 0 && tone == highlight ? highOpacity : noteOpacity);

        const bool whole = chord.value == 1;
        const double ledgerEndF = whole ? 1.8 : 1.3;
        const double tieStartF = whole ? 1.0 : 0.7;
        double x0 = 0.0;
        double x1 = 0.0;
        chordSpan(i, x0, x1);

        const ChordGlyphs g = chordGlyphs(i, keyAlters, barLines);
        const int k = g.pos;
        const int dir = g.dir;
        const ushort head = g.glyph;
        const ushort accGlyph = g.accidental;
        double v = 0.0;
        double u = 0.0;
        double accX = 0.0;
        double ledgerStart = 0.0;
        double ledgerEnd = 0.0;
        if (!chord.isRest()) {
            v = g.accidentalWidth * half;
            const double headW = glyphs.advance(glyphText(head));
            u = accGlyph
                    ? headW + v
                    : std::max(headW, glyphs.advance(glyphText(getNoteGlyph(chord.value, -dir))))
                          + v;
            if (k < -5 || k > 5) {
                ledgerStart = -0.2 * space + v;
                if (ledgerStart < 0.0) {
                    accX = -ledgerStart;
                    v -= ledgerStart;
                    u -= ledgerStart;
                    ledgerStart = 0.0;
                }
                ledgerEnd = ledgerEndF * space + v;
                u = std::max(u, ledgerEnd);
            }
        } else {
            v = half / 2.0;
            u = glyphs.advance(glyphText(head)) + v;
        }

        double dotX = 0.0;
        if (g.dot) {
            const double headAdvance = glyphs.advance(glyphText(g.bareHead)) / half;
            dotX = CPlaneScore::dotOffset(headAdvance, g.dotOffsetDouble) * half + v;
            u = std::max(u, dotX + glyphs.advance(glyphText(g.dot)));
        }

        const double f = CPlaneScore::squeezeFactor(u, x1 - x0);
        const double squeeze = std::min(f, 1.0);
        const std::vector<int> ledgers = CPlaneScore::ledgerPositions(k);
        if (!ledgers.empty()) {
            p.save();
            p.translate(x0, 0.0);
            if (f < 1.0)
                p.scale(f, 1.0);
            for (int pos : ledgers) {
                const double y = staffPosToY(pos);
                drawLineF(&p, ledgerStart, y, ledgerEnd, y);
            }
            p.restore();
        }
        const double y = staffPosToY(k);
        if (accGlyph)
            drawGlyph(QPointF(x0 + accX * squeeze, y), squeeze, accGlyph, col, owner);
        drawGlyph(QPointF(x0 + v * squeeze, y), squeeze, head, col, owner);
        if (g.dot)
            drawGlyph(QPointF(x0 + dotX * squeeze, staffPosToY(g.dotPos)), squeeze, g.dot, col,
                      owner);

        if (i > first && chord.hasFlag(CMusicChord::fTieEnd)
            && chords[size_t(i - 1)].hasFlag(CMusicChord::fTieStart)) {
            const double yb = staffPosToY(k) + 1.2 * dir * half;
            const double te = x0 + (0.4 * space + v) * f;
            tieX = std::min(tieX, te);
            const double len = te - tieX;
            QPainterPath tie(QPointF(tieX, yb));
            tie.cubicTo(tieX + 0.25 * len, yb + 1.2 * dir * half, tieX + 0.75 * len,
                        yb + 1.2 * dir * half, te, yb);
            tie.cubicTo(tieX + 0.75 * len, yb + 0.8 * dir * half, tieX + 0.25 * len,
                        yb + 0.8 * dir * half, tieX, yb);
            tie.closeSubpath();
            p.fillPath(tie, col);
        }
        tieX = x0 + (tieStartF * space + v) * f;
        if (chord.hasFlag(CMusicChord::fTripletFirst))
            groupX = x0 + v * f;
        if (chord.hasFlag(CMusicChord::fTripletLast) && groupX > -DBL_MAX) {
            int g = i;
            for (int n = 0; n < kMaxTripletReach && g > 0
                            && !chords[size_t(g)].hasFlag(CMusicChord::fTripletFirst);
                 ++n)
                --g;
            const std::vector<CMusicChord> group(chords.begin() + g, chords.begin() + i + 1);
            bool below = false;
            double outer = 0.0;
            double inner = 0.0;
            ushort number = 0;
            CMusicChord::getDrawInfoTripletBracket(ns.clef, group, below, outer, inner, number,
                                                   lyricsShown ? std::optional<bool>(false)
                                                               : std::nullopt);
            opacity.change(noteOpacity);
            const double right = x0 + (1.1 * space + v) * f;
            const double left = std::min(groupX, right);
            const double mid = (left + right) / 2.0;
            const double tw = 1.5 * glyphs.advance(glyphText(number));
            const double halfLen = (right - left) / 2.0;
            const double gap = std::min(tw, halfLen);
            const double y0 = staffPosToY(0);
            const double yL = y0 - outer * half;
            const double yH = y0 - inner * half;
            pen.change(QPen(g_colBlack, space * kBracketWidthF, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
            const QPointF leftHook[3] = {{left, yH}, {left, yL}, {mid - gap / 2.0, yL}};
            const QPointF rightHook[3] = {{right, yH}, {right, yL}, {mid + gap / 2.0, yL}};
            p.drawPolyline(leftHook, 3);
            p.drawPolyline(rightHook, 3);
            drawGlyph(QPointF(mid - gap / 3.0, yL), (tw > halfLen && tw > 0.0) ? halfLen / tw : 1.0,
                      number, g_colBlack, -1);
            groupX = -DBL_MAX;
        }
    }
    if (layered)
        m_scoreLayer.end(p, glyphs, l, r, size());
}

QFont ActionWidget::lyricsFont(const CDisplaySettings& sett)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kLyricsSizes[std::clamp(sett.lyricsSize, -2, 2) + 2]);
    return font;
}

double ActionWidget::lyricsBandHeight() const
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    if (!isScorePractice() || !sett.lyrics || d.getLyricTexts().empty())
        return 0.0;
    // 1.4 sizes, or more where the font that stands in for Arial needs it below the text's
    // top at 0.15 sizes.
    const QFont font = lyricsFont(sett);
    const double size = font.pixelSize();
    return std::max(1.4 * size, kLyricsTextTop * size + QFontMetricsF(font).height());
}

QRectF ActionWidget::lyricsBandRect() const
{
    const double height = lyricsBandHeight();
    if (!(height > 0.0) || !pitchBar())
        return QRectF();
    return QRectF(0.0, CPlaneSight::bandRow(sightScene()), width(), height);
}

double ActionWidget::lyricsReachBelow() const
{
    const double height = lyricsBandHeight();
    if (!(height > 0.0))
        return 0.0;
    return height + kLyricsMargin + pageTurnIconRect().height() + (this->height() - planeHeight());
}

bool ActionWidget::isLyricsInSight() const
{
    const QRectF band = lyricsBandRect();
    // A hundredth of a pixel of rounding is no step out of sight.
    constexpr double kSlack = 0.01;
    return band.isEmpty()
           || (band.top() >= -kSlack && band.top() <= height() - lyricsReachBelow() + kSlack);
}

std::vector<int> ActionWidget::scoreKeyAlters() const
{
    const CNoteSettings& ns = doc().getNoteSett();
    CMusicKey key = ns.key;
    key.transpose(ns.transp, 0);
    std::vector<int> alters;
    key.getStepAlters(alters);
    return alters;
}

bool ActionWidget::scoreBarLines() const
{
    const CDisplaySettings& sett = doc().getDisplaySett(doc().getPractMode());
    return sett.metr && sett.metrBarLines;
}

ActionWidget::ChordGlyphs ActionWidget::chordGlyphs(int chord, const std::vector<int>& keyAlters,
                                                    bool barLines) const
{
    const CSongDoc& d = doc();
    const CMusicChord& c = d.getPractChords()[size_t(chord)];
    ChordGlyphs g;
    if (c.isRest()) {
        g.glyph = getRestGlyph(c.value);
        g.bareHead = g.glyph;
    } else {
        const CMusicNote& note = c.notes.front();
        g.pos = d.getNoteSett().clef.getLinePos(note.step);
        g.dir = g.pos < 0 ? 1 : -1;
        const std::vector<short>& accidentals = d.getChordAccidentals();
        const int docAcc = chord < int(accidentals.size()) ? accidentals[size_t(chord)]
                                                           : CPlaneScore::kNoAccidental;
        const int keyAlter = keyAlters.size() == 7 ? keyAlters[size_t(getStepInOct(note.step))] : 0;
        const int acc = CPlaneScore::chooseAccidental(c.hasFlag(CMusicChord::fTieEnd), barLines,
                                                      docAcc, note.alteration, keyAlter);
        if (acc != CPlaneScore::kNoAccidental)
            getAlterGlyph(acc, g.accidental, g.accidentalWidth);
        g.glyph = getNoteGlyph(c.value, g.dir);
        g.bareHead = getNoteGlyph(c.value, 0);
    }
    if (c.hasFlag(CMusicChord::fDotted)) {
        getDotGlyph(c.value, g.dot, g.dotOffsetDouble);
        g.dotPos = CPlaneScore::dotPosition(g.pos, c.isRest());
    }
    return g;
}

QRectF ActionWidget::glyphInk(ushort glyph, const QFont& font) const
{
    if (font.pixelSize() != m_glyphInkSize || font.family() != m_glyphInkFamily) {
        m_glyphInk.clear();
        m_glyphInkSize = font.pixelSize();
        m_glyphInkFamily = font.family();
    }
    auto it = m_glyphInk.constFind(glyph);
    if (it == m_glyphInk.constEnd())
        it = m_glyphInk.insert(glyph, QFontMetricsF(font).boundingRect(QChar(glyph)));
    return it.value();
}

void ActionWidget::noteRows(const ChordGlyphs& g, const QFont& font, CPlaneSight::Rows& head,
                            CPlaneSight::Rows& stem) const
{
    const double y = staffPosToY(g.pos);
    const QRectF note = glyphInk(g.glyph, font);
    // The head of a note glyph with its stem is its end away from the stem, about as high
    // above the note's row as below it.
    const double reach = std::max(0.0, g.dir > 0 ? note.bottom() : -note.top());
    head = {y - reach, y + reach};
    const auto add = [](CPlaneSight::Rows& rows, double top, double bottom) {
        rows.top = std::min(rows.top, top);
        rows.bottom = std::max(rows.bottom, bottom);
    };
    if (g.accidental) {
        const QRectF acc = glyphInk(g.accidental, font);
        add(head, y + acc.top(), y + acc.bottom());
    }
    if (g.dot) {
        const double dotY = staffPosToY(g.dotPos);
        const QRectF dot = glyphInk(g.dot, font);
        add(head, dotY + dot.top(), dotY + dot.bottom());
    }
    stem = head;
    add(stem, y + note.top(), y + note.bottom());
    // Antialiased edges reach into the next pixel.
    for (CPlaneSight::Rows* rows : {&head, &stem}) {
        rows->top -= kInkMarginPx;
        rows->bottom += kInkMarginPx;
    }
}

CPlaneSight::Extent ActionWidget::toneExtent(double t0, double t1) const
{
    CPlaneSight::Extent extent;
    const ScrollZoomWidget* bar = pitchBar();
    if (!isScorePractice() || !bar)
        return extent;
    const CSongDoc& d = doc();
    const std::vector<double>& starts = d.getSpToneStarts();
    const std::vector<double>& ends = d.getSpToneEnds();
    const std::vector<int>& pitches = d.getSpTonePitches();
    const std::vector<int>& firstChords = d.getSpToneFirstChords();
    const std::vector<int>& lastChords = d.getSpToneLastChords();
    const std::vector<CMusicChord>& chords = d.getPractChords();
    const size_t count = std::min({starts.size(), ends.size(), pitches.size()});
    const bool heads = d.getDisplaySett(d.getPractMode()).score && !chords.empty();
    // The note glyphs as drawScore paints them: the same decisions, the same font.
    const std::vector<int> keyAlters = heads ? scoreKeyAlters() : std::vector<int>();
    const bool barLines = scoreBarLines();
    const QFont font = getMusicFont(staffPosToY(0) - staffPosToY(2));
    const double zoom = bar->zoomF();
    const double x1 = bar->x1();
    // Pitches from rows of the current window.
    const auto pitchAt = [zoom, x1](double row) { return x1 - row / zoom; };
    const auto take = [&extent](double top, double bottom, double stemTop, double stemBottom) {
        if (!extent.valid) {
            extent = {true, top, bottom, stemTop, stemBottom};
            return;
        }
        extent.top = std::max(extent.top, top);
        extent.bottom = std::min(extent.bottom, bottom);
        extent.stemTop = std::max(extent.stemTop, stemTop);
        extent.stemBottom = std::min(extent.stemBottom, stemBottom);
    };
    for (size_t i = 0; i < count; ++i) {
        if (!(starts[i] < t1 && ends[i] > t0))
            continue;
        take(pitches[i] + 0.5, pitches[i] - 0.5, pitches[i] + 0.5, pitches[i] - 0.5);
        if (!heads || i >= firstChords.size() || i >= lastChords.size())
            continue;
        const int last = std::min(lastChords[i], int(chords.size()) - 1);
        for (int c = std::max(0, firstChords[i]); c <= last; ++c) {
            if (chords[size_t(c)].isRest())
                continue;
            CPlaneSight::Rows head;
            CPlaneSight::Rows stem;
            noteRows(chordGlyphs(c, keyAlters, barLines), font, head, stem);
            take(pitchAt(head.top), pitchAt(head.bottom), pitchAt(stem.top), pitchAt(stem.bottom));
        }
    }
    return extent;
}

CPlaneSight::Scene ActionWidget::sightScene(int columns) const
{
    if (columns < 0)
        columns = width();
    CPlaneSight::Scene scene;
    const ScrollZoomWidget* bar = pitchBar();
    if (!bar)
        return scene;
    scene.zoom = bar->zoomF();
    scene.start = bar->x1();
    scene.planeRows = planeHeight();
    const double bandHeight = lyricsBandHeight();
    if (bandHeight > 0.0) {
        scene.band = true;
        scene.bandTop = m_lyricsTopPitch;
        scene.bandHeight = bandHeight;
        scene.iconHeight = pageTurnIconRect().height();
    }
    scene.topRows = barNumberRows();
    if (const NoteWidget* header = g_pGui ? g_pGui->getNoteWidget() : nullptr;
        header && header->isVisible() && isScorePractice()) {
        scene.headerRows = header->clefReach().strip + kHeaderStripGap;
        scene.staffTop = kernel().getStaffLinePitch(4) + kHeaderStripGap / scene.zoom;
    }
    const double t0 = xToTime(0.0);
    const double t1 = xToTime(columns);
    scene.tones = toneExtent(t0, t1);
    if (!isScorePractice() || !(t1 > t0))
        return scene;
    // Around the play cursor, or the visible edge it lies beyond.
    const double reach = (t1 - t0) * kCursorTonesReachF;
    const double cursor = std::clamp(kernel().getPlayCursorPos(), t0, t1);
    scene.cursorTones = toneExtent(cursor - reach, cursor + reach);
    scene.cursorTonesInSight =
        toneExtent(std::max(t0, cursor - reach), std::min(t1, cursor + reach));
    if (scene.cursorTones.valid)
        return scene;
    // In a rest: the nearest tone.
    const CSongDoc& d = doc();
    const std::vector<double>& starts = d.getSpToneStarts();
    const std::vector<double>& ends = d.getSpToneEnds();
    double nearest = DBL_MAX;
    double at = cursor;
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        const double distance = std::max({starts[i] - cursor, cursor - ends[i], 0.0});
        if (distance < nearest) {
            nearest = distance;
            at = std::clamp(cursor, starts[i], ends[i]);
        }
    }
    if (nearest < DBL_MAX)
        scene.cursorTones = toneExtent(std::nextafter(at, -DBL_MAX), std::nextafter(at, DBL_MAX));
    return scene;
}

bool ActionWidget::isNotesInSight() const
{
    return !pitchBar() || planeHeight() <= 0 || CPlaneSight::isInSight(sightScene());
}

void ActionWidget::keepNotesInSight()
{
    ScrollZoomWidget* bar = pitchBar();
    if (!bar || planeHeight() <= 0)
        return;
    if (const ScrollZoomWidget* times = timeBar(); times && times->isAnimating()) {
        m_sightAfterScroll = true;
        m_sightTime = elapsedSeconds();
    }
    const CPlaneSight::Scene scene = sightScene();
    if (CPlaneSight::isInSight(scene))
        return;
    // A scroll under way was aimed at the view before this change.
    bar->stopAnimation();
    bar->setX1(CPlaneSight::windowStart(scene));
}

void ActionWidget::drawLyrics(QPainter& p, int l, int r, int highlight, const QRectF& band)
{
    const CSongDoc& d = doc();
    const CDisplaySettings& sett = d.getDisplaySett(d.getPractMode());
    const std::vector<QString>& texts = d.getLyricTexts();
    if (!isScorePractice() || !sett.lyrics || texts.empty())
        return;
    const std::vector<double>& starts = d.getLyricStarts();
    const std::vector<double>& ends = d.getLyricEnds();
    int first = 0;
    int last = -1;
    CPlaneScore::syllableRange(starts, ends, xToTime(l - 1), xToTime(r + 2), first, last);
    last = std::min(last, int(texts.size()) - 1);
    if (last < first)
        return;

    const double textOpacity = sett.lyricsIntens / 100.0;
    const double highOpacity = std::min(1.0, textOpacity + 0.5);
    const double bandOpacity = std::min(1.0, 1.2 * textOpacity);
    const QFont font = lyricsFont(sett);
    const int size = font.pixelSize();
    CTextPictures& syllables = m_lyricTexts;
    syllables.setFont(font);
    CPainterAntialiasGuard antialias(&p, true);
    CPainterOpacityGuard opacity(&p, bandOpacity);
    CPainterPenGuard pen(&p, kLyricsBandLine, 1.0);
    const QFontMetricsF& fm = syllables.metrics();
    const int w = width();
    if (m_paintRecord)
        m_paintRecord->band = band;
    const double yT = band.top();
    const double ty = yT + kLyricsTextTop * size;
    const double yB = band.bottom();
    const double ye = int(fm.ascent() + ty) + 0.5;
    p.fillRect(band, kLyricsBand);
    drawLineF(&p, 0.0, int(yT) + 0.5, w, int(yT) + 0.5);
    drawLineF(&p, 0.0, int(yB) + 0.5, w, int(yB) + 0.5);

    const CTempoMap& tm = d.getTempoMap();
    const std::vector<int>& tones1 = d.getLyricSpTones();
    const std::vector<int>& tones2 = d.getLyricSpTones2();
    const std::vector<int>& firstChords = d.getSpToneFirstChords();
    const std::vector<int>& lastChords = d.getSpToneLastChords();
    const std::vector<CMusicChord>& chords = d.getPractChords();
    const std::vector<double>& chordStarts = d.getChordStarts();
    const int toneCount = d.getSpToneCount();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    bool hasNext = false;
    double nx = 0.0;
    for (int i = last; i >= first; --i) {
        const size_t si = size_t(i);
        int tone = -1;
        if (si < tones1.size() && si < tones2.size() && tones2[si] >= tones1[si] && tones1[si] >= 0
            && tones1[si] < toneCount)
            tone = tones1[si];
        int toneChord = -1;
        if (tone >= 0 && size_t(tone) < firstChords.size() && size_t(tone) < lastChords.size()
            && lastChords[size_t(tone)] >= firstChords[size_t(tone)]
            && firstChords[size_t(tone)] >= 0 && firstChords[size_t(tone)] < int(chords.size()))
            toneChord = firstChords[size_t(tone)];

        const double xs = timeToX(starts[si]);
        const double xe = timeToX(ends[si]);
        double x = xs + std::min(10.0, 0.1 * (xe - xs));
        if (sett.score && toneChord >= 0) {
            double cx0 = 0.0;
            double cx1 = 0.0;
            chordSpan(toneChord, cx0, cx1);
            if (cx0 > xs && cx0 < xe)
                x = cx0;
        }

        QString text = texts[si];
        bool hyphen = false;
        bool extended = false;
        if (text.endsWith(QLatin1Char('-'))) {
            text.chop(1);
            hyphen = true;
        } else if (text.endsWith(QLatin1Char('_'))) {
            text.chop(1);
            extended = true;
        }
        double tr = x;
        if (!text.isEmpty()) {
            const QString measured =
                text.endsWith(QLatin1Char(' ')) ? text : text + QLatin1Char(' ');
            const double tw = syllables.advance(measured);
            const bool high = highlight >= 0 && tone == highlight;
            opacity.change(high ? highOpacity : textOpacity);
            const double room = xe - x;
            const double f = (tw > room && tw > 0.0) ? std::max(0.0, room) / tw : 1.0;
            syllables.draw(p, QPointF(x, ty), f, text,
                           high && sett.lyricsColAccent ? g_colMagenta : g_colBlack2, flags);
            tr = x + tw * f;
        }

        double centre = 0.0;
        if (hyphen && CPlaneScore::hyphenCentre(tr, hasNext, nx, centre)) {
            const QString dash = QStringLiteral("-");
            const double dw = syllables.advance(dash);
            opacity.change(textOpacity);
            syllables.draw(p, QPointF(centre, ty),
                           (dw > nx - tr && dw > 0.0) ? (nx - tr) / dw : 1.0, dash, g_colBlack2,
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
        }

        if (extended) {
            bool hasLimit = false;
            double limit = 0.0;
            if (d.isFromNotationFile()) {
                const double rs = tm.getRhythmT(starts[si]) + 0.0001;
                int c = std::min(int(chords.size()), getUpperBoundInd(chordStarts, rs));
                if (toneChord >= 0)
                    c = std::max(c, toneChord + 1);
                while (c < int(chords.size()) && chords[size_t(c)].isRest())
                    ++c;
                if (c < int(chords.size()) && c < int(chordStarts.size())) {
                    hasLimit = true;
                    limit = timeToX(tm.getSecs(chordStarts[size_t(c)]
                                               + chords[size_t(c)].getDur().toDouble() / 2.0));
                }
            } else if (tone >= 0 && tone + 1 < toneCount) {
                hasLimit = true;
                limit = timeToX(
                    (d.getSpToneStarts()[size_t(tone + 1)] + d.getSpToneEnds()[size_t(tone + 1)])
                    / 2.0);
            }
            double end = 0.0;
            if (CPlaneScore::extenderEnd(tr, hasNext, nx, hasLimit, limit, end)) {
                pen.changeCol(g_colBlack2, 1.0);
                opacity.change(textOpacity);
                drawLineF(&p, tr, ye, end, ye);
            }
        }
        hasNext = true;
        nx = x;
    }
}

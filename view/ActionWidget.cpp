#include "view/ActionWidget.h"

#include "foundation/SpacerWidget.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "shell/CGui.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionZoomWidget.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QPixmap>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Period of the plane's timer (mouse interaction).
constexpr int kTimerMs = 50;
// A user who touched a bar this recently is not overridden by the following.
constexpr double kUserScrollPause = 2.0;
// During playback the mouse cursor hides after this long without mouse motion.
constexpr double kMouseIdleSecs = 1.0;
// Margins of the strip repaints: changed pitch frames and a moved cursor.
constexpr int kMinFrameStripMargin = 10;
constexpr int kMinCursorStripMargin = 60;
// Following: a page turn shows the position this far ahead at kPageAheadF of the width,
// animated over kPageTurnSecs; continuous scrolling closes this share of the distance to
// the mark per update; the view keeps kPlayRangePixels beside the play range.
constexpr double kPageAheadSecs = 1.0;
constexpr double kPageAheadF = 0.1;
constexpr double kPageTurnSecs = 1.0;
constexpr double kContinuousKeep = 0.95;
constexpr double kPlayRangePixels = 10.0;
// Continuous scrolling against the play range's limits moves a tenth of the way.
constexpr double kClampedStep = 0.1;
// The pitch follows outside the middle of the plane (these fractions of its height), a
// tenth of the way per update; planes this small do not follow.
constexpr double kPitchBandLow = 0.2;
constexpr double kPitchBandHigh = 0.8;
constexpr double kPitchStep = 0.1;
constexpr int kMinFollowPixels = 20;

// The lowest white key at or below the pitch, the highest at or above it.
int whiteKeyDown(int pitch)
{
    return isBlackKey(pitch) ? pitch - 1 : pitch;
}

int whiteKeyUp(int pitch)
{
    return isBlackKey(pitch) ? pitch + 1 : pitch;
}

} // namespace

ActionWidget::ActionWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(practiceview);
    if (g_pGui)
        g_pGui->setActionWidget(this);

    m_zoomWidget = new ActionZoomWidget(this);
    m_zoomWidget->move(3, 3);
    // Made as children, so that neither ever shows as a window of its own.
    m_areaWidget = new ActionAreaWidget(this);
    m_areaWidget->installEventFilter(this);
    m_ratingBarSpacer = new SpacerWidget(0, kRatingBarHeight, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_areaWidget);
    layout->addWidget(m_ratingBarSpacer);

    m_backgrClav = new Claviature(this);
    m_backgrClav->setOrientation(Qt::Vertical);
    m_backgrClav->setFlatKeys(true);
    m_backgrClav->setGeometry(QRect());
    m_backgrClav->hide();
    updateClavRange();
    m_curvePainter = new CSongCurvePainter<ActionWidget>(this);
    updateLyricsPos();

    const QSettings settings;
    for (int mode = 0; mode < 2; ++mode)
        m_pageTurnF[mode] = readPageTurnF(settings, mode);

    updateCursorX(true, true);
    updateCurrSpTone(false);
    m_soundState = kernel().getSoundState();
    m_zoomPixmap = new QPixmap(QStringLiteral(":/gui/images/zoom.png"));
    m_pageTurnPixmap = new QPixmap(QStringLiteral(":/gui/images/pageTurn.png"));
    m_zoomWidget->setVisible(m_zoomWidgetShown);
    updateRatingBar();
    setAttribute(Qt::WA_MouseTracking);
    createAltMenu();

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ActionWidget::on_timer);
    timer->start(kTimerMs);
}

ActionWidget::~ActionWidget()
{
    QSettings settings;
    for (int mode = 0; mode < 2; ++mode)
        settings.setValue(g_keyGuiPageTurnF.arg(mode), m_pageTurnF[mode]);
    delete m_curvePainter;
    delete m_zoomPixmap;
    delete m_pageTurnPixmap;
    if (g_pGui && g_pGui->getActionWidget() == this)
        g_pGui->setActionWidget(nullptr);
}

double ActionWidget::readPageTurnF(const QSettings& settings, int mode)
{
    const double def = kDefaultPageTurnF[mode == 0 ? 0 : 1];
    bool ok = false;
    const double f = settings.value(g_keyGuiPageTurnF.arg(mode), def).toDouble(&ok);
    if (!ok || !std::isfinite(f))
        return def;
    return std::clamp(f, kMinPageTurnF, kMaxPageTurnF);
}

// --- Helpers -----------------------------------------------------------------------------

ScrollZoomWidget* ActionWidget::timeBar()
{
    return g_pGui ? g_pGui->getXScrZWidget() : nullptr;
}

ScrollZoomWidget* ActionWidget::pitchBar()
{
    return g_pGui ? g_pGui->getYScrZWidget() : nullptr;
}

bool ActionWidget::isScorePractice() const
{
    return doc().getPractMode() == CSongDoc::modeSpec;
}

int ActionWidget::toColumn(double x)
{
    return CSongCurvePainterBase::truncPixel(x);
}

bool ActionWidget::isRatingBarVisible() const
{
    return m_ratingBarSpacer->isVisibleTo(this);
}

// --- Coordinates ---------------------------------------------------------------------------
// Without a bar the axis maps one unit to one pixel, time from 0 and pitch from the top
// of the keyboard.

double ActionWidget::timeToX(double t) const
{
    const ScrollZoomWidget* bar = timeBar();
    return bar ? bar->zoomF() * (t - bar->x1()) : t;
}

double ActionWidget::xToTime(double x) const
{
    const ScrollZoomWidget* bar = timeBar();
    return bar ? bar->x1() + x / bar->zoomF() : x;
}

double ActionWidget::pitchToY(double p) const
{
    const ScrollZoomWidget* bar = pitchBar();
    return bar ? bar->zoomF() * (bar->x1() - p) : m_clavHighEdge - p;
}

double ActionWidget::yToPitch(double y) const
{
    const ScrollZoomWidget* bar = pitchBar();
    return bar ? bar->x1() - y / bar->zoomF() : m_clavHighEdge - y;
}

double ActionWidget::staffPosToY(int k) const
{
    return pitchToY(kernel().getStaffLinePitch(k));
}

void ActionWidget::keyRows(int pitch, int& top, int& bottom) const
{
    top = 0;
    bottom = 0;
    if (m_clavPixmap.isNull() || !m_backgrClav->hasPitch(pitch))
        return;
    const QRectF key = m_backgrClav->getKeyRect(pitch, true);
    top = roundToInt(key.top() - m_clavPixOffset);
    bottom = roundToInt(key.bottom() - m_clavPixOffset);
}

int ActionWidget::planeHeight() const
{
    int h = height();
    if (m_areaWidget->isVisibleTo(this))
        h -= m_areaWidget->height();
    if (isRatingBarVisible())
        h -= kRatingBarHeight;
    return std::max(0, h);
}

QRect ActionWidget::spToneRect(int spTone) const
{
    const CSongDoc& d = doc();
    if (spTone < 0 || spTone >= d.getSpToneCount())
        return QRect();
    const size_t i = size_t(spTone);
    double t0 = d.getSpToneStarts()[i];
    double t1 = d.getSpToneEnds()[i];
    if (isScorePractice()) {
        const std::vector<CMusicChord>& chords = d.getPractChords();
        const CTempoMap& tempo = d.getTempoMap();
        const int last = std::min(d.getSpToneLastChords()[i], int(chords.size()) - 1);
        for (int c = std::max(0, d.getSpToneFirstChords()[i]); c <= last; ++c) {
            const double r0 = d.getChordStarts()[size_t(c)];
            const double r1 = r0 + chords[size_t(c)].getDur().toDouble();
            t0 = std::min(t0, tempo.getSecs(r0));
            t1 = std::max(t1, tempo.getSecs(r1));
        }
        const int lyric = d.getSpToneLyrics()[i];
        if (d.getDisplaySett(CSongDoc::modeSpec).lyrics && lyric >= 0
            && lyric < int(d.getLyricStarts().size())) {
            t0 = std::min(t0, d.getLyricStarts()[size_t(lyric)]);
            t1 = std::max(t1, d.getLyricEnds()[size_t(lyric)]);
        }
    }
    const int x0 = toColumn(timeToX(t0)) - 5;
    const int x1 = toColumn(timeToX(t1)) + 4;
    if (x1 < 0 || x0 > width() - 1)
        return QRect();
    return QRect(QPoint(x0, 0), QPoint(x1, height() - 1)) & rect();
}

double ActionWidget::getCursorViewF() const
{
    const double f = getPageTurnF(doc().getPractMode());
    return f >= kPageTurnSplit ? kPageAheadF : f;
}

// --- Derived state -----------------------------------------------------------------------

void ActionWidget::updateClavRange()
{
    const CRecogSettings& recog = doc().getRecogSett();
    // The keyboard needs white keys at both ends: a damaged range is widened to them.
    int low = whiteKeyDown(std::min(recog.pitchMin, recog.pitchMax));
    int high = whiteKeyUp(std::max(recog.pitchMin, recog.pitchMax));
    m_clavLowPitch = low;
    m_clavHighPitch = high;
    m_clavPitchCount = high - low + 1;
    m_clavLowEdge = low - 0.5;
    m_clavHighEdge = high + 0.5;
    m_backgrClav->setPitches(low, high);
    m_clavPixmap = QPixmap();
}

void ActionWidget::updateLyricsPos()
{
    const CSongDoc& d = doc();
    if (d.getSpToneCount() == 0) {
        m_lyricsTopPitch = (m_clavLowEdge + m_clavHighEdge) / 2.0;
        return;
    }
    const std::vector<int>& pitches = d.getSpTonePitches();
    double p = *std::min_element(pitches.begin(), pitches.end()) - 1.5;
    if (d.hasSpec()) {
        // Below the staff, and below the lowest note head.
        const double s0 = kernel().getStaffLinePitch(0);
        const double sp = kernel().getStaffLinePitch(2) - s0;
        p = std::min(p, s0 - 3.5 * sp - 1.0);
        int lowestStep = INT_MAX;
        for (const CMusicChord& chord : d.getPractChords())
            if (!chord.notes.empty())
                lowestStep = std::min(lowestStep, int(chord.notes.front().step));
        if (lowestStep != INT_MAX) {
            const int pos = d.getNoteSett().clef.getLinePos(short(lowestStep));
            p = std::min(p, s0 + 0.5 * sp * (pos - 3) - 0.2);
        }
    }
    m_lyricsTopPitch = p;
}

void ActionWidget::updateCursorX(bool play, bool mouse)
{
    if (play)
        m_playCursorX = toColumn(timeToX(kernel().getPlayCursorPos()));
    if (mouse)
        m_mouseCursorX = toColumn(timeToX(kernel().getMouseCursorPos()));
}

void ActionWidget::updateCurrSpTone(bool repaint)
{
    int curr = -1;
    int atMouse = -1;
    if (isScorePractice()) {
        const CKernel::SoundState state = kernel().getSoundState();
        atMouse = doc().findSpTone(kernel().getMouseCursorPos());
        curr = state == CKernel::soundPlay || state == CKernel::soundRec
                   ? doc().findSpTone(kernel().getPlayCursorPos())
                   : atMouse;
    }
    const int old = m_currSpTone;
    m_currSpTone = curr;
    m_mouseSpTone = atMouse;
    if (repaint && curr != old) {
        update(spToneRect(old));
        update(spToneRect(curr));
    }
}

void ActionWidget::updateRatingBar()
{
    const bool shown = isScorePractice() && m_ratingBarShown;
    if (shown == m_ratingBarSpacer->isVisibleTo(this))
        return;
    m_ratingBarSpacer->setVisible(shown);
    // Its rows come from the plane's or go back to them.
    checkPlaneRows();
}

void ActionWidget::updateAreaControls()
{
    m_areaWidget->updateControls();
}

void ActionWidget::updateColumns(int x0, int x1)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width() - 1);
    if (x1 >= x0)
        update(QRect(x0, 0, x1 - x0 + 1, height()));
}

void ActionWidget::updateCursorStrip(int a, int b)
{
    const int m = std::max(kMinCursorStripMargin, kRepaintMargin + 1);
    updateColumns(std::min(a, b) - m, std::max(a, b) + m);
}

// --- Kernel signals --------------------------------------------------------------------------

void ActionWidget::on_update()
{
    // A held tone press must not outlive the document it was taken from.
    endTonePress(true);
    const CRecogSettings& recog = doc().getRecogSett();
    if (recog.pitchMin != m_clavLowPitch || recog.pitchMax != m_clavHighPitch)
        updateClavRange();
    updateLyricsPos();
    updateCursorX(true, true);
    updateCurrSpTone(false);
    updateAreaControls();
    updateRatingBar();
    m_lyricsBandHeight = lyricsBandRect().height();
    keepNotesInSight();
    update();
}

void ActionWidget::on_songSampleUpdate(int nSample0, int nSample1)
{
    const int x0 = toColumn(timeToX(CKernel::pitchIndToTime(nSample0 - 1)));
    const int x1 = toColumn(timeToX(CKernel::pitchIndToTime(nSample1 + 1)));
    const int m = std::max(kMinFrameStripMargin, kRepaintMargin + 1);
    if (x1 + m < 0 || x0 - m > width() - 1)
        return;
    updateColumns(x0 - m, std::min(width(), x1 + m) - 1);
}

void ActionWidget::on_recogSettUpdate()
{
    const CRecogSettings& recog = doc().getRecogSett();
    if (recog.pitchMin != m_clavLowPitch || recog.pitchMax != m_clavHighPitch) {
        updateClavRange();
        updateLyricsPos();
    }
    update();
}

void ActionWidget::on_ratingSettUpdate()
{
    update();
}

void ActionWidget::on_displaySettUpdate()
{
    updateLyricsPos();
    // Lyrics that come into the plane or change their size are shown; other changes of the
    // display leave the view as it is.
    const double bandHeight = lyricsBandRect().height();
    if (bandHeight != m_lyricsBandHeight)
        keepNotesInSight();
    m_lyricsBandHeight = bandHeight;
    update();
}

void ActionWidget::on_soundSettUpdate()
{
    updateAreaControls();
}

void ActionWidget::on_noteSettUpdate() {}

void ActionWidget::on_scrollZoomUpdate()
{
    updateCursorX(true, true);
    update();
    // A page turn brings other tones into the plane while it plays: the pitch window keeps
    // them in sight as it does on every step of the cursor.
    const ScrollZoomWidget* times = timeBar();
    const double timeX1 = times ? times->x1() : 0.0;
    const bool turned = timeX1 != m_followedTimeX1;
    m_followedTimeX1 = timeX1;
    const CKernel::SoundState state = kernel().getSoundState();
    if (turned && (state == CKernel::soundPlay || state == CKernel::soundRec))
        followTones();
}

void ActionWidget::zoomPitch(double zoom)
{
    ScrollZoomWidget* bar = pitchBar();
    if (!bar)
        return;
    const bool inSight = isNotesInSight();
    bar->setZoomF(zoom);
    if (inSight)
        keepNotesInSight();
}

void ActionWidget::on_spToneRatingUpdate(int nInd)
{
    if (doc().getDisplaySett(doc().getPractMode()).scoreRating == 0 && !m_ratingBarShown)
        return;
    if (nInd < 0)
        update();
    else
        update(spToneRect(nInd));
}

void ActionWidget::on_playStartUpdate(double)
{
    update();
}

void ActionWidget::on_mouseCursorUpdate(double dPos)
{
    const int old = m_mouseCursorX;
    updateCursorX(false, true);
    if (m_mouseCursorX == old)
        return;
    updateCursorStrip(old, m_mouseCursorX);
    updateCurrSpTone(true);
    if (kernel().getSoundState() == CKernel::soundMouse)
        followPitch(dPos);
}

void ActionWidget::on_clavMarkPitchUpdate()
{
    update();
}

void ActionWidget::on_areaUpdate(double, double)
{
    update();
    updateAreaControls();
}

void ActionWidget::on_soundStateUpdate(CKernel::SoundState state)
{
    // Whatever ended mouse mode (a save, another document, the sound bar) ends a tone
    // press first, so that its preview settings are never kept.
    if (state != CKernel::soundMouse)
        endTonePress(false);
    // Stopping ends the following's page turn where it is; a scroll made for a cursor
    // that someone put (Back) goes on to show it.
    if (state == CKernel::soundOff)
        if (ScrollZoomWidget* bar = timeBar())
            if (bar->isAnimating() && bar->targetX1() == m_pageTurnEndX1)
                bar->stopAnimation();
    updateCurrSpTone(false);
    update();
    updateAreaControls();
    if (state != CKernel::soundPlay && g_pGui)
        g_pGui->setMouseCursorSupr(false);
    // A take or a playback begins or ends: the view that the following made, or the one
    // it starts from, shows the lyrics.
    const auto running = [](CKernel::SoundState s) {
        return s == CKernel::soundPlay || s == CKernel::soundRec;
    };
    if (running(state) != running(m_soundState))
        keepNotesInSight();
    m_soundState = state;
}

void ActionWidget::on_mouseCursorSuprUpdate(bool)
{
    update();
}

void ActionWidget::on_adaptMouseCursor()
{
    if (testAttribute(Qt::WA_UnderMouse))
        handleMouseMove(m_mouseX, m_mouseY);
}

void ActionWidget::on_showAlwaysSmoothedCurve(bool bAlwaysSmoothed)
{
    m_showAlwaysSmoothed = bAlwaysSmoothed;
    update();
}

void ActionWidget::on_showZoomWidget(bool bShow)
{
    m_zoomWidgetShown = bShow;
    m_zoomWidget->setVisible(bShow);
}

void ActionWidget::on_showSpToneRatings(bool bShow)
{
    m_ratingBarShown = bShow;
    updateRatingBar();
}

// --- Following ---------------------------------------------------------------------------------

void ActionWidget::on_playCursorUpdate(double dPos)
{
    const double now = elapsedSeconds();
    const int old = m_playCursorX;
    updateCursorX(true, false);
    if (m_playCursorX == old)
        return;
    updateCursorStrip(old, m_playCursorX);
    updateCurrSpTone(true);
    // The band gives way to the tones around the cursor: where those moved it, it is
    // painted anew whole.
    if (!m_paintedBand.isNull() && lyricsBandRect() != m_paintedBand)
        update();

    const CKernel::SoundState state = kernel().getSoundState();
    if (state != CKernel::soundPlay && state != CKernel::soundRec)
        return;
    followPlayCursor(dPos, old, now);
    followPitch(dPos);
    if (state == CKernel::soundPlay && now > m_lastMouseMoveTime + kMouseIdleSecs && !isDragging()
        && !m_pageMarkDrag && g_pGui)
        g_pGui->setMouseCursorSupr(true);
}

void ActionWidget::followPlayCursor(double t, int oldX, double now)
{
    ScrollZoomWidget* bar = timeBar();
    const int w = width();
    // A page-mark drag does not stop the following, so that its effect shows at once.
    if (!bar || w - 1 < kMinFollowPixels || isDragging())
        return;
    const double x1 = bar->x1();
    const double x2 = bar->x2();
    const double zoom = bar->zoomF();

    const int mode = doc().getPractMode();
    const double f = getPageTurnF(mode);
    const bool pageMode = f >= kPageTurnSplit;
    const int mark = roundToInt(f * w);
    const bool needed =
        pageMode ? m_playCursorX > mark || m_playCursorX < 0 : m_playCursorX != mark;
    if (!needed)
        return;

    double a0 = 0.0;
    double a1 = 0.0;
    kernel().getPlayArea(a0, a1);
    const double o = kPlayRangePixels / zoom;
    a0 = std::max(0.0, a0 - o);
    a1 = std::min(doc().getDuration(mode), a1 + o);
    if ((a0 >= x1 && a1 <= x2) || bar->isAnimating()
        || !(now > bar->lastUserScrollTime() + kUserScrollPause))
        return;

    const double target =
        pageMode ? kernel().getPlayPosAhead(kPageAheadSecs) - kPageAheadF * w / zoom
                 : t - (mark + std::trunc(kContinuousKeep * (oldX - mark)) + 0.5) / zoom;
    // The view stays inside the widened play range; one shorter than the view is shown
    // whole.
    const double rangeLen = a1 - a0;
    const double viewLen = x2 - x1;
    double s = target;
    if (viewLen >= rangeLen) {
        s = a0 < x1 ? a0 : target;
        if (a1 > x2)
            s = a1 - viewLen;
    } else {
        s = std::min(std::max(a0, target), a1 - viewLen);
    }

    if (pageMode) {
        bar->scrollToAnimated(s, kPageTurnSecs);
        m_pageTurnEndX1 = bar->targetX1();
        return;
    }
    if (s != target && std::abs(s - x1) > 0.5 / zoom)
        s = (1.0 - kClampedStep) * x1 + kClampedStep * s;
    bar->setX1(s);
    on_adaptMouseCursor();
}

void ActionWidget::followPitch(double t)
{
    const int h = planeHeight();
    ScrollZoomWidget* bar = pitchBar();
    if (!bar || h <= kMinFollowPixels || m_rightDragMode >= 0)
        return;

    const CSongDoc& d = doc();
    const int i = kernel().timeToPitchInd(t);
    // In a rest of the template, or where the take is silent, only the tones are kept in
    // sight.
    bool hasPitch = false;
    double pitch = 0.0;
    if (isScorePractice()) {
        const int tone = d.getFrameSpTone(i);
        hasPitch = tone >= 0;
        if (hasPitch)
            pitch = d.getSpTonePitches()[size_t(tone)];
    } else {
        // A take shorter than its mode is silent beyond its last frame.
        const std::vector<CPitchFrame>& frames = d.getCurrRec()->frames;
        if (i < 0 || size_t(i) >= frames.size() || !frames[size_t(i)].voiced)
            return;
        const CPitchFrame& frame = frames[size_t(i)];
        hasPitch = true;
        pitch = d.getDisplaySett(CSongDoc::modeFree).songCurve ? frame.corrPitch
                                                               : double(frame.discrPitch);
    }

    if (!mayFollow())
        return;
    CPlaneSight::Scene scene = sightScene();
    const double y = pitchToY(pitch);
    if (hasPitch && (y < kPitchBandLow * h || y > kPitchBandHigh * h)) {
        const double band = y < kPitchBandLow * h ? kPitchBandLow * h : kPitchBandHigh * h;
        const double target = pitch + band / bar->zoomF();
        scene.start = (1.0 - kPitchStep) * bar->x1() + kPitchStep * target;
    }
    // The pitch goes only as far as the tones in sight stay with the lyrics under them; the
    // tones a page turn brings are shown too.
    const double start = CPlaneSight::windowStart(scene);
    if (start != bar->x1())
        bar->setX1(start);
}

bool ActionWidget::mayFollow() const
{
    const ScrollZoomWidget* bar = pitchBar();
    if (!bar || bar->isAnimating())
        return false;
    double lastUserScroll = bar->lastUserScrollTime();
    if (const ScrollZoomWidget* times = timeBar())
        lastUserScroll = std::max(lastUserScroll, times->lastUserScrollTime());
    return elapsedSeconds() > lastUserScroll + kUserScrollPause;
}

void ActionWidget::followTones()
{
    ScrollZoomWidget* bar = pitchBar();
    if (!bar || planeHeight() <= kMinFollowPixels || m_rightDragMode >= 0 || !mayFollow())
        return;
    const CPlaneSight::Scene scene = sightScene();
    if (!CPlaneSight::isInSight(scene))
        bar->setX1(CPlaneSight::windowStart(scene));
}

// --- Geometry ------------------------------------------------------------------------------------

void ActionWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (ScrollZoomWidget* bar = timeBar())
        bar->setViewPixels(width(), false);
    if (ScrollZoomWidget* bar = pitchBar())
        bar->setViewPixels(height(), true);
    updateViewStrip();
    // A new width shows other tones: a view the program made is made again for them. It
    // leaves a view the singer scrolled (and zoomed, which widens the staff header) and a
    // pitch scroll under way (such as the centring on a new template while the staff header
    // takes its width), which shows them.
    const ScrollZoomWidget* pitches = pitchBar();
    m_viewRows = planeHeight();
    if (event->size().height() != event->oldSize().height())
        remakeViewLater();
    else if (event->size().width() != event->oldSize().width() && pitches && !pitches->isAnimating()
             && event->oldSize().width() > 0
             && CPlaneSight::isInSight(sightScene(event->oldSize().width())))
        remakeViewLater();
}

bool ActionWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The practice-range panel gives the plane's rows back or takes them.
    if (watched == m_areaWidget
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide
            || event->type() == QEvent::Resize))
        checkPlaneRows();
    return QWidget::eventFilter(watched, event);
}

void ActionWidget::checkPlaneRows()
{
    const int rows = planeHeight();
    if (rows == m_viewRows)
        return;
    m_viewRows = rows;
    remakeViewLater();
    update();
}

void ActionWidget::remakeViewLater()
{
    if (m_viewRemakeQueued)
        return;
    m_viewRemakeQueued = true;
    // After the layout has settled: a window resize goes on to break the tool bars and to
    // size the panels, each of which may change the plane's rows again.
    QTimer::singleShot(0, this, [this] {
        m_viewRemakeQueued = false;
        keepNotesInSight();
        update();
    });
}

void ActionWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    updateViewStrip();
}

void ActionWidget::updateViewStrip()
{
    ScrollZoomWidget* bar = timeBar();
    if (!bar)
        return;
    // The bar's columns that the plane covers, measured in their common window.
    const int x0 = mapTo(window(), QPoint(0, 0)).x() - bar->mapTo(bar->window(), QPoint(0, 0)).x();
    bar->setViewStripRange(x0, x0 + width());
}

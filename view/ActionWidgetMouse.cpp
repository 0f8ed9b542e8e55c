// The practice plane under the mouse: hover, clicks, drags, the timer and tool tips.
#include "view/ActionWidget.h"

#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "foundation/texttools.h"
#include "kernel/musicsymbols.h"
#include "panels/NoteWidget.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A press that moves less than this many pixels is a click, not a range drag.
constexpr int kDragPixels = 5;
// Hover reach of the play cursor and the playback start line.
constexpr int kCursorHoverPixels = 5;
// A right-button drag of this many pixels doubles or halves the visible span.
constexpr double kZoomPixels = 70.0;
// Edge scrolling during a drag moves by this share of the overshoot per tick.
constexpr double kDragEdgeShare = 0.5;
// Mouse mode: zones at both edges where the plane scrolls, the widest reach per tick in
// seconds, and the narrowest plane that scrolls (width - 1).
constexpr int kEdgeZone = 30;
constexpr double kEdgeSecs = 0.1;
constexpr int kMinEdgeScrollWidth = 90;
// A target tone plays at least this loud while it is pressed.
constexpr int kTonePressVolume = 100;
// The tone tip's hint shows for this many different tones per kind in a program run.
constexpr int kToneHintCount = 2;

// Per kind (0 target tone, 1 rating bar): different tones hovered and the last one; the
// kind of the last tone tip. Kept for the whole run of the program.
struct ToneTipHistory
{
    int count[2] = {0, 0};
    int last[2] = {-1, -1};
    int lastKind = -1;
};
ToneTipHistory s_toneTips;

// The staff-header column keeps its width while the right button scrolls or zooms.
void lockNoteWidgetWidth(bool locked)
{
    if (NoteWidget* column = g_pGui ? g_pGui->getNoteWidget() : nullptr)
        column->setWidthLocked(locked);
}

QStatusBar* mainStatusBar()
{
    MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr;
    return window ? window->statusBar() : nullptr;
}

} // namespace

// --- Alteration menu -----------------------------------------------------------------------

void ActionWidget::createAltMenu()
{
    m_altMenu = new QMenu(this);
    auto add = [this](const QIcon& icon, const QString& text, int data, const QString& tip) {
        QAction* a = m_altMenu->addAction(icon, text);
        a->setData(data);
        a->setStatusTip(tip);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &ActionWidget::on_spToneAlt);
        return a;
    };
    m_actAltGlobal = add(QIcon(), tr("&Global"), 0,
                         tr("Alteration gemäß der globalen Einstellung -> Fenster "
                            "'Notenzeilenkopf', Knopf 'Mehr'"));
    m_altMenu->addSeparator();
    m_actAltSharp =
        add(getAlterIcon(true, false), tr("&Erhöhung"), 1, tr("Alteration: als Erhöhung"));
    m_actAltFlat = add(getAlterIcon(false, false), tr("E&rniedrigung"), -1,
                       tr("Alteration: als Erniedrigung"));
}

void ActionWidget::openAltMenu()
{
    const std::vector<CSpToneSett>& setts = doc().getSpToneSetts();
    if (m_mouseSpTone < 0 || m_mouseSpTone >= int(setts.size()))
        return;
    // The timer and the kernel's signals go on while the menu runs: the tone is the one
    // under the mouse now, not when an entry fires.
    m_altMenuSpTone = m_mouseSpTone;
    const int spelling = setts[size_t(m_altMenuSpTone)].spelling;
    m_actAltGlobal->setChecked(spelling == 0);
    m_actAltSharp->setChecked(spelling == 1);
    m_actAltFlat->setChecked(spelling == -1);
    m_altMenu->exec(QCursor::pos());
    m_altMenuSpTone = -1;
}

void ActionWidget::on_spToneAlt()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    const std::vector<CSpToneSett>& setts = doc().getSpToneSetts();
    const int i = m_altMenuSpTone;
    if (!action || i < 0 || i >= int(setts.size()))
        return;
    CSpToneSett sett = setts[size_t(i)];
    sett.spelling = short(action->data().toInt());
    kernel().setSpToneSett(i, sett);
}

// --- Events ----------------------------------------------------------------------------------

bool ActionWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (showToolTip(static_cast<QHelpEvent*>(event)))
            event->accept();
        else
            event->ignore();
        return true;
    case QEvent::Hide:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        // No release will come.
        cancelDrags();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ActionWidget::mousePressEvent(QMouseEvent* event)
{
    if (isDragging() || m_pageMarkDrag)
        return;
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    // Hover target and the tone under the mouse are those of the press point.
    handleMouseMove(x, y);
    const CKernel::SoundState state = kernel().getSoundState();

    if (event->button() == Qt::RightButton) {
        if (m_hoverTarget == hoverSpTone && state != CKernel::soundPlay
            && state != CKernel::soundRec && !doc().isFromNotationFile()) {
            openAltMenu();
            return;
        }
        lockNoteWidgetWidth(true);
        checkRightDragMode(x, y);
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_hoverTarget == hoverPageMark) {
        m_pageMarkDrag = true;
        m_pageMarkDragX = x;
        m_pageMarkDragF = getPageTurnF(doc().getPractMode());
        update();
        return;
    }
    if (state == CKernel::soundRec)
        return;
    if (m_hoverTarget == hoverSpTone || m_hoverTarget == hoverRatingBar)
        pressLeftOnTone(x, event->modifiers());
    else
        pressLeftOnPlane(x, event->modifiers());
}

void ActionWidget::pressLeftOnPlane(int x, Qt::KeyboardModifiers modifiers)
{
    const bool hasArea = kernel().hasArea();
    if (hasArea && (modifiers & Qt::ControlModifier)) {
        kernel().setArea(0.0, -1.0);
        return;
    }
    // The press means the time under the mouse in the view as it is: a scroll under way
    // stops there, so that a play cursor put there stays in sight.
    if (ScrollZoomWidget* bar = timeBar())
        bar->stopAnimation();
    const double u = xToTime(x + 0.5);
    if (modifiers & Qt::ShiftModifier) {
        if (!hasArea)
            return;
        // The far end stays: the drag moves the nearer one.
        const int mode = doc().getPractMode();
        const double t0 = doc().getAreaStart(mode);
        const double t1 = doc().getAreaEnd(mode);
        m_dragAnchorTime = std::abs(u - t1) >= std::abs(u - t0) ? t1 : t0;
        m_areaDragStarted = true;
    } else {
        m_dragAnchorTime = u;
        m_areaDragStarted = false;
    }
    m_timeDrag = true;
    m_dragStartedMouseMode = false;
    if (kernel().getSoundState() == CKernel::soundOff) {
        kernel().setSoundState(CKernel::soundMouse);
        m_dragStartedMouseMode = true;
    }
    dragArea(x);
}

void ActionWidget::pressLeftOnTone(int x, Qt::KeyboardModifiers modifiers)
{
    const CSongDoc& d = doc();
    const int i = m_mouseSpTone;
    const int mode = d.getPractMode();
    const bool hasArea = kernel().hasArea();
    const double t0 = d.getAreaStart(mode);
    const double t1 = d.getAreaEnd(mode);
    const std::vector<double>& starts = d.getSpToneStarts();
    const std::vector<double>& ends = d.getSpToneEnds();
    if (hasArea
        && ((modifiers & Qt::ControlModifier)
            || (t0 == starts[size_t(i)] && t1 == ends[size_t(i)]))) {
        kernel().setArea(0.0, -1.0);
        return;
    }

    int anchor = i;
    if (modifiers & Qt::ShiftModifier) {
        if (!hasArea)
            return;
        // The tone at the far end of the range anchors; the first nearest one wins.
        const double u = xToTime(x + 0.5);
        const bool keepEnd = std::abs(u - t1) >= std::abs(u - t0);
        const std::vector<double>& times = keepEnd ? ends : starts;
        const double target = keepEnd ? t1 : t0;
        double best = std::numeric_limits<double>::infinity();
        for (size_t k = 0; k < times.size(); ++k)
            if (std::abs(times[k] - target) < best) {
                best = std::abs(times[k] - target);
                anchor = int(k);
            }
    }

    m_anchorSpTone = anchor;
    m_toneDrag = true;
    m_tonePlayStarted = false;
    const CCourseSett rules = kernel().getCourseSett();
    const bool onTone = m_hoverTarget == hoverSpTone;
    if (!(rules.noAreaMarking && rules.firstToneOnly && onTone && !d.isExercisePassed()))
        setCursor(Qt::SizeHorCursor);
    if (rules.noAreaMarking)
        kernel().setSoundState(CKernel::soundOff);

    if (kernel().getSoundState() == CKernel::soundOff) {
        m_savedSoundSett = d.getSoundSett();
        m_savedSoundGeneration = kernel().getDocGeneration();
        if (onTone) {
            // Only the pressed tone is heard, and clearly.
            CSoundSettings preview = m_savedSoundSett;
            preview.recOn[CSongDoc::modeSpec] = false;
            preview.specOn = true;
            preview.specVol = std::max(preview.specVol, kTonePressVolume);
            preview.accOn = false;
            preview.metrOn = false;
            kernel().setSoundSett(preview, false);
        }
        kernel().setMouseSpToneInd(i);
        if (kernel().setSoundState(CKernel::soundMouse)) {
            m_tonePlayStarted = true;
        } else {
            // Without sound the preview settings would only linger.
            kernel().setSoundSett(m_savedSoundSett, false);
            kernel().setMouseSpToneInd(0);
        }
    }
    if (m_mouseSpTone >= 0)
        markToneRange(m_mouseSpTone);
}

void ActionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        if (m_pageMarkDrag) {
            m_pageMarkDrag = false;
            update();
            handleMouseMove(m_mouseX, m_mouseY);
        } else if (m_timeDrag) {
            if (m_dragStartedMouseMode)
                kernel().setSoundState(CKernel::soundOff);
            m_dragStartedMouseMode = false;
            m_timeDrag = false;
            if (!m_areaDragStarted && kernel().getSoundState() != CKernel::soundRec
                && !(isCourseLock(&CCourseSett::firstToneOnly) && !doc().isExercisePassed()
                     && !doc().getCurrRec()->hasPitch()))
                kernel().setPlayCursorPos(m_dragAnchorTime);
        } else if (m_toneDrag) {
            if (m_tonePlayStarted)
                endTonePress(true);
            m_toneDrag = false;
            setCursor(Qt::ArrowCursor);
        }
        break;
    case Qt::RightButton:
        if (m_rightDragMode >= 0) {
            endRightDrag();
            handleMouseMove(m_mouseX, m_mouseY);
        }
        break;
    case Qt::MiddleButton:
        if (!isDragging() && !m_pageMarkDrag && g_pGui) {
            // The middle button toggles mouse mode.
            const CKernel::SoundState state = kernel().getSoundState();
            if (state == CKernel::soundMouse)
                g_pGui->on_soundStateRequest(CKernel::soundOff);
            else if (state != CKernel::soundRec)
                g_pGui->on_soundStateRequest(CKernel::soundMouse);
        }
        break;
    default:
        break;
    }
}

void ActionWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseReleaseEvent(event);
    if (isDragging() || m_pageMarkDrag || event->button() != Qt::LeftButton || !g_pGui)
        return;
    // The first click moved the play cursor: play from there.
    g_pGui->on_soundStateRequest(kernel().getSoundState() == CKernel::soundOff ? CKernel::soundPlay
                                                                               : CKernel::soundOff);
}

void ActionWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMouseMoveTime = elapsedSeconds();
    // Any motion shows the mouse cursor again.
    if (g_pGui)
        g_pGui->setMouseCursorSupr(false);
    handleMouseMove(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

void ActionWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (kernel().getSoundState() == CKernel::soundMouse)
        kernel().setMouseOutOfView(false);
}

void ActionWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (kernel().getSoundState() == CKernel::soundMouse)
        kernel().setMouseOutOfView(true);
}

// --- Ending drags ----------------------------------------------------------------------------

void ActionWidget::endRightDrag()
{
    m_rightDragMode = -1;
    setCursor(Qt::ArrowCursor);
    update();
    for (ScrollZoomWidget* bar : {timeBar(), pitchBar()})
        if (bar)
            bar->setHints(false, false);
    lockNoteWidgetWidth(false);
}

void ActionWidget::endTonePress(bool switchOff)
{
    if (!m_tonePlayStarted)
        return;
    m_tonePlayStarted = false;
    // A document that replaced the one the settings came from keeps its own.
    if (m_savedSoundGeneration == kernel().getDocGeneration())
        kernel().setSoundSett(m_savedSoundSett, false);
    if (switchOff)
        kernel().setSoundState(CKernel::soundOff);
    kernel().setMouseSpToneInd(0);
}

void ActionWidget::cancelDrags()
{
    if (!isDragging() && !m_pageMarkDrag)
        return;
    if (m_toneDrag) {
        endTonePress(true);
        m_toneDrag = false;
    }
    if (m_timeDrag) {
        if (m_dragStartedMouseMode)
            kernel().setSoundState(CKernel::soundOff);
        m_dragStartedMouseMode = false;
        m_timeDrag = false;
    }
    if (m_rightDragMode >= 0)
        endRightDrag();
    if (m_pageMarkDrag) {
        m_pageMarkDrag = false;
        update();
    }
    setCursor(Qt::ArrowCursor);
}

// --- Mouse move ------------------------------------------------------------------------------

void ActionWidget::handleMouseMove(int x, int y)
{
    m_mouseX = x;
    m_mouseY = y;
    if (m_rightDragMode < 0 && !m_pageMarkDrag) {
        kernel().setMouseCursorPos(xToTime(x + 0.5));
        updateCurrSpTone(true);
    }
    if (m_timeDrag)
        dragArea(x);
    else if (m_toneDrag && m_mouseSpTone >= 0)
        markToneRange(m_mouseSpTone);

    if (m_rightDragMode >= 0) {
        checkRightDragMode(x, y);
        ScrollZoomWidget* times = timeBar();
        ScrollZoomWidget* pitches = pitchBar();
        const double dx = x - m_rightDragX;
        const double dy = y - m_rightDragY;
        if (times && pitches && m_rightDragMode == 0) {
            // The plane follows the hand.
            times->setX1(m_rightDragT1 - dx / m_rightDragZoomX);
            pitches->setX1(m_rightDragP1 + dy / m_rightDragZoomY);
        } else if (times && pitches) {
            // Around the grabbed point; never beyond a bar's maximum zoom.
            const double fx =
                std::max(std::pow(2.0, -dx / kZoomPixels), m_rightDragZoomX / times->maxZoomF());
            const double fy =
                std::max(std::pow(2.0, dy / kZoomPixels), m_rightDragZoomY / pitches->maxZoomF());
            const double tA = m_rightDragTime;
            const double pA = m_rightDragPitch;
            times->setArea(tA - (tA - m_rightDragT1) * fx, tA + (m_rightDragT2 - tA) * fx, false);
            pitches->setArea(pA - (pA - m_rightDragP1) * fy, pA + (m_rightDragP2 - pA) * fy, false);
        }
    }

    if (m_pageMarkDrag) {
        const int mode = doc().getPractMode();
        m_pageTurnF[mode == 0 ? 0 : 1] =
            std::clamp(m_pageMarkDragF + double(x - m_pageMarkDragX) / std::max(1, width()),
                       kMinPageTurnF, kMaxPageTurnF);
        update();
    }

    if (!isDragging() && !m_pageMarkDrag) {
        findHoverTarget();
        showStatusText();
    }
}

void ActionWidget::findHoverTarget()
{
    const int x = m_mouseX;
    const int y = m_mouseY;
    const int old = m_hoverTarget;
    m_hoverTarget = hoverNone;

    const int mark = roundToInt(getPageTurnF(doc().getPractMode()) * width());
    const int w = m_pageTurnPixmap ? m_pageTurnPixmap->width() : 0;
    const int h = m_pageTurnPixmap ? m_pageTurnPixmap->height() : 0;
    const int ph = planeHeight();
    if (mark - w / 2 <= x && x < mark && ph - h / 2 <= y && y < ph) {
        m_hoverTarget = hoverPageMark;
    } else if (isOverSpTone()) {
        m_hoverTarget = hoverSpTone;
    } else if (isOverRatingBar()) {
        m_hoverTarget = hoverRatingBar;
    } else if (std::abs(x - m_playCursorX) <= kCursorHoverPixels) {
        m_hoverTarget = hoverPlayCursor;
    } else if (std::abs(x - toColumn(timeToX(kernel().getPlayStartPos()))) <= kCursorHoverPixels) {
        m_hoverTarget = hoverPlayStart;
    } else if (!isScorePractice()) {
        for (int p : doc().getMarkedKeys()) {
            int top = 0;
            int bottom = 0;
            keyRows(p, top, bottom);
            if (top <= y && y < bottom) {
                m_hoverTarget = hoverMarkedPitch;
                break;
            }
        }
    }

    if (m_hoverTarget != old)
        update();
    switch (m_hoverTarget) {
    case hoverPageMark:
        setCursor(Qt::SizeHorCursor);
        break;
    case hoverSpTone:
    case hoverRatingBar:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QString ActionWidget::hoverStatusText() const
{
    const QString toneRange =
        kernel().getCourseSett().noAreaMarking
            ? QString()
            : tr(" Klicken und ziehen, um einen Übebereich mit mehreren Tönen aufzuziehen.");
    switch (m_hoverTarget) {
    case hoverPlayCursor:
        return tr("Play-Cursor. Bewegen durch Linksklick auf neue Stelle.");
    case hoverPlayStart:
        return tr("Letzter Vorspielanfang. Zurück-Knopf in der Sound-Leiste springt dorthin "
                  "zurück.");
    case hoverMarkedPitch:
        return tr("Markierung zum Üben einzelner Töne. Veränderbar durch Klick auf Klaviatur "
                  "(rechts).");
    case hoverPageMark:
        return tr("Umblättermarke. Ziehen mit Maustaste. Linke Bildhälfte -> kontinuierliches "
                  "Mitscrollen.");
    case hoverSpTone:
        return tr("Klicken, um den Ton vorzuspielen.") + toneRange;
    case hoverRatingBar:
        return tr("Bewertungsleiste Töne.") + toneRange;
    default:
        return tr("Scrollen: R-Maustaste; (%1 +) Mausrad.  Zoom: %2 + R-Maustaste; %2 + (%3 +) "
                  "Mausrad.")
            .arg(getModifierText(Qt::SHIFT), getModifierText(Qt::CTRL), getModifierText(Qt::SHIFT));
    }
}

void ActionWidget::showStatusText()
{
    QStatusBar* bar = mainStatusBar();
    if (!bar)
        return;
    const QString text = hoverStatusText();
    if (bar->currentMessage() != text)
        bar->showMessage(text);
}

bool ActionWidget::isOverSpTone() const
{
    const CSongDoc& d = doc();
    const int i = m_mouseSpTone;
    if (i < 0 || i >= d.getSpToneCount() || kernel().getSoundState() == CKernel::soundRec
        || m_mouseY >= planeHeight())
        return false;
    int top = 0;
    int bottom = 0;
    keyRows(d.getSpTonePitches()[size_t(i)], top, bottom);
    if (d.hasSpec()) {
        // The note head counts too.
        const std::vector<CMusicChord>& chords = d.getPractChords();
        const int first = d.getSpToneFirstChords()[size_t(i)];
        if (first >= 0 && first < int(chords.size()) && !chords[size_t(first)].notes.empty()) {
            const short step = chords[size_t(first)].notes.front().step;
            const double yN = staffPosToY(d.getNoteSett().clef.getLinePos(step));
            const double e = (staffPosToY(0) - staffPosToY(2)) / 2.0;
            const int headTop = int(yN - e);
            const int headBottom = int(yN + e);
            const bool noKey = top == bottom;
            top = noKey ? headTop : std::min(top, headTop);
            bottom = noKey ? headBottom : std::max(bottom, headBottom);
        }
    }
    return top <= m_mouseY && m_mouseY < bottom;
}

bool ActionWidget::isOverRatingBar() const
{
    const int i = m_mouseSpTone;
    return i >= 0 && i < doc().getSpToneCount() && kernel().getSoundState() != CKernel::soundRec
           && isRatingBarVisible() && height() - kRatingBarHeight + 4 <= m_mouseY
           && m_mouseY < height() - 3;
}

bool ActionWidget::isCourseLock(bool CCourseSett::*rule) const
{
    return isScorePractice() && kernel().getCourseSett().*rule;
}

// --- Drags -------------------------------------------------------------------------------------

void ActionWidget::checkRightDragMode(int x, int y)
{
    const int mode = (getKeyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) ? 1 : 0;
    if (mode == m_rightDragMode)
        return;
    ScrollZoomWidget* times = timeBar();
    ScrollZoomWidget* pitches = pitchBar();
    // The singer's own view from here on.
    m_sightAfterScroll = false;
    m_rightDragMode = mode;
    m_rightDragX = x;
    m_rightDragY = y;
    m_rightDragTime = xToTime(x);
    m_rightDragPitch = yToPitch(y);
    if (times) {
        m_rightDragT1 = times->x1();
        m_rightDragT2 = times->x2();
        m_rightDragZoomX = times->zoomF();
        times->setHints(mode == 0, mode == 1);
    }
    if (pitches) {
        m_rightDragP1 = pitches->x1();
        m_rightDragP2 = pitches->x2();
        m_rightDragZoomY = pitches->zoomF();
        pitches->setHints(mode == 0, mode == 1);
    }
    update();
}

void ActionWidget::dragArea(int x)
{
    const double u = std::clamp(xToTime(x + 0.5), 0.0, doc().getDuration(doc().getPractMode()));
    double lo = std::min(m_dragAnchorTime, u);
    double hi = std::max(m_dragAnchorTime, u);
    if (toColumn(timeToX(hi)) - toColumn(timeToX(lo)) < kDragPixels) {
        // Still a click, or back near the anchor: an empty range.
        if (!m_areaDragStarted)
            return;
        hi = lo;
    } else {
        m_areaDragStarted = true;
    }
    if (!isCourseLock(&CCourseSett::noSelectAll))
        kernel().setArea(lo, hi);
}

void ActionWidget::markToneRange(int spTone)
{
    const CSongDoc& d = doc();
    const int n = d.getSpToneCount();
    if (spTone < 0 || spTone >= n || m_anchorSpTone < 0 || m_anchorSpTone >= n
        || isCourseLock(&CCourseSett::noAreaMarking))
        return;
    const size_t first = size_t(std::min(spTone, m_anchorSpTone));
    const size_t last = size_t(std::max(spTone, m_anchorSpTone));
    kernel().setArea(d.getSpToneStarts()[first], d.getSpToneEnds()[last]);
}

// --- Timer -------------------------------------------------------------------------------------

void ActionWidget::on_timer()
{
    if (m_timeDrag || m_toneDrag)
        edgeScrollDrag();
    if (m_rightDragMode >= 0)
        checkRightDragMode(m_mouseX, m_mouseY);
    if (!isDragging() && !m_pageMarkDrag && kernel().getSoundState() == CKernel::soundMouse
        && !kernel().isMouseOutOfView())
        edgeScrollMouse();
    // The view made while the time window scrolled is made again for where it came to,
    // unless the singer has scrolled since.
    const ScrollZoomWidget* times = timeBar();
    const ScrollZoomWidget* pitches = pitchBar();
    if (m_sightAfterScroll && times && pitches && !times->isAnimating()) {
        m_sightAfterScroll = false;
        if (std::max(times->lastUserScrollTime(), pitches->lastUserScrollTime()) <= m_sightTime
            && m_rightDragMode < 0)
            keepNotesInSight();
    }
}

void ActionWidget::edgeScrollDrag()
{
    const int w = width();
    if (m_mouseX >= 0 && m_mouseX <= w - 1)
        return;
    ScrollZoomWidget* bar = timeBar();
    if (!bar || bar->isAnimating())
        return;
    const int d = m_mouseX > w - 1 ? m_mouseX - (w - 1) : m_mouseX;
    bar->setX1(bar->x1() + d * kDragEdgeShare * (xToTime(1) - xToTime(0)));
    handleMouseMove(m_mouseX, m_mouseY);
}

void ActionWidget::edgeScrollMouse()
{
    const int w = width();
    if (w - 1 < kMinEdgeScrollWidth)
        return;
    double b = 0.0;
    if (m_mouseX < kEdgeZone)
        b = double(m_mouseX - kEdgeZone) / kEdgeZone;
    else if (m_mouseX > w - kEdgeZone)
        b = double(m_mouseX - (w - 1) + kEdgeZone - 1) / kEdgeZone;
    else
        return;
    b = std::clamp(b, -1.0, 1.0);
    ScrollZoomWidget* bar = timeBar();
    if (!bar || bar->isAnimating())
        return;
    bar->setX1(bar->x1() + (b < 0.0 ? -1.0 : 1.0) * kEdgeSecs * b * b);
    handleMouseMove(m_mouseX, m_mouseY);
}

// --- Tool tips -----------------------------------------------------------------------------------

bool ActionWidget::showToolTip(const QHelpEvent* event)
{
    QString text;
    int kind = -1;
    switch (m_hoverTarget) {
    case hoverPlayCursor:
        text = tr("Play-Cursor.\nBewegen durch Linksklick auf neue Stelle.");
        break;
    case hoverPlayStart:
        text = tr("Letzter Vorspielanfang.\nZurück-Knopf in der Sound-Leiste verwenden, um "
                  "hierhin zu springen.");
        break;
    case hoverMarkedPitch:
        text = tr("Markierung zum Üben einzelner Töne.\nMarkieren Sie einen Ton durch Klick auf "
                  "die Klaviatur (rechts),\nund versuchen Sie dann, ihn nachzusingen.\nSie "
                  "können auch mehrere Töne gleichzeitig markieren\n(Haltepedal: %1-Taste).\n"
                  "Löschen durch erneuten Klick auf die gleiche Klaviertaste.")
                   .arg(getModifierText(Qt::CTRL));
        break;
    case hoverPageMark:
        text = tr("Umblättermarke.\nZiehen Sie diese an die Stelle, an der beim Vorspielen "
                  "umgeblättert\nwerden soll.\nWenn sich die Marke in der linken Bildhälfte "
                  "befindet, wird nicht\numgeblättert, sondern kontinuierlich mitgescrollt "
                  "(wobei der Cursor\nan der Markenposition fixiert wird).");
        break;
    case hoverSpTone:
        if (isOverSpTone())
            kind = 0;
        break;
    case hoverRatingBar:
        if (isOverRatingBar())
            kind = 1;
        break;
    default:
        break;
    }

    const QPoint pos = event->globalPos();
    if (kind >= 0) {
        const int tone = m_mouseSpTone;
        // A new place: the tip moves there instead of staying where it was.
        const bool moved = tone != s_toneTips.last[kind] || kind != s_toneTips.lastKind;
        text = toneToolTip(tone, kind);
        if (moved)
            QToolTip::showText(pos, QStringLiteral(" "), this);
        QToolTip::showText(pos, text, this);
        return true;
    }
    QToolTip::showText(pos, text, this);
    return !text.isEmpty();
}

QString ActionWidget::toneToolTip(int spTone, int kind)
{
    const CSongDoc& d = doc();
    const bool en = kernel().getToneNamesEn();
    const size_t i = size_t(spTone);
    QString name;
    const std::vector<CMusicChord>& chords = d.getPractChords();
    const int first = d.getSpToneFirstChords()[i];
    if (d.hasSpec() && first >= 0 && first < int(chords.size())
        && !chords[size_t(first)].notes.empty()) {
        const CMusicNote& note = chords[size_t(first)].notes.front();
        name = getToneName(en, modPos(note.step - 60, 7), note.alteration);
    }
    if (name.isEmpty())
        name = getPitchClassName(en, d.getSpTonePitches()[i]);

    QString text = QStringLiteral("<p style='white-space:pre'><b>%1</b>").arg(name);
    CSpToneRating rating;
    kernel().getSpToneRating(spTone, rating);
    if (rating.rated) {
        const QColor black(0, 0, 0);
        text += QStringLiteral("<br>");
        if (rating.error <= 0.5)
            text += tr("<font color=%1><b>ok</b></font>")
                        .arg(blendCol(0.5, g_colRatingGood, black, 255).name());
        else
            text += (rating.dev > 0.0 ? tr("<font color=%1><b>zu hoch</b></font>")
                                      : tr("<font color=%1><b>zu tief</b></font>"))
                        .arg(blendCol(0.2, g_colRatingBad, black, 255).name());
        text += tr(" (%1 Cent)").arg(QString::asprintf("%+d", roundToInt(rating.dev * 100.0)));
    }

    // The hint is for the first tones a user meets in a program run.
    const bool locked = kernel().getCourseSett().noAreaMarking;
    if (spTone != s_toneTips.last[kind] && !locked)
        ++s_toneTips.count[kind];
    if (s_toneTips.count[kind] <= kToneHintCount && !locked) {
        if (kind == 1) {
            text += tr("<br>Klicken und ziehen, um einen Übebereich mit mehreren Tönen zu "
                       "markieren.");
        } else {
            text += tr("<br>Klicken und ziehen Sie, um einen Übebereich<br>mit mehreren Tönen "
                       "zu markieren.");
            if (!d.isFromNotationFile())
                text += tr("<br>R-Maustaste: Alteration festlegen (fis/ges).");
        }
    }
    text += QStringLiteral("</p>");
    s_toneTips.last[kind] = spTone;
    s_toneTips.lastKind = kind;
    return text;
}

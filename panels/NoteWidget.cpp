#include "panels/NoteWidget.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/CNoteSettings.h"
#include "kernel/CPitchFrame.h"
#include "kernel/musicsymbols.h"
#include "panels/AlterScoreWidget.h"
#include "panels/CClefPlacement.h"
#include "panels/NoteControlWidget.h"
#include "shell/CGui.h"
#include "view/ScrollZoomWidget.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Staff lines and ledger lines are this many staff spaces thick.
constexpr double kLineWidthF = 21.0 / 256.0;
// Staff spaces of the header besides the key signature's accidentals: the clef, then the
// current note's accidental and head.
constexpr double kClefSpaces = 3.2;
constexpr double kNoteSpaces = 2.5;
// The column asks for at most this share of the central widget's width.
constexpr double kMaxWidthShare = 0.15;
constexpr int kTimerMs = 200;

const CSongDoc& doc()
{
    return *g_pKernel->getSongDoc();
}

void drawGlyph(QPainter& painter, double x, double y, ushort glyph)
{
    painter.drawText(QPointF(x, y), QString(QChar(glyph)));
}

} // namespace

NoteWidget::NoteWidget() : QWidget(nullptr)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The column places the strip itself (relayout): at the bottom, or at the top where
    // the staff leaves no room below.
    m_controlWidget = new NoteControlWidget(this);
    m_controlWidget->installEventFilter(this);
    connect(m_controlWidget, &QObject::destroyed, this, [this] { m_controlWidget = nullptr; });

    const QString tip = tr("Fenster 'Notenzeilenkopf'. Einstellungen zur Notendarstellung.");
    setStatusTip(tip);
    m_controlWidget->setStatusTip(tip);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &NoteWidget::on_timer);
    m_timer->start(kTimerMs);

    if (g_pGui)
        g_pGui->setNoteWidget(this);
}

NoteWidget::~NoteWidget()
{
    if (m_controlWidget) {
        // The strip outlives this part of the column while QWidget deletes the children.
        disconnect(m_controlWidget, nullptr, this, nullptr);
        m_controlWidget->removeEventFilter(this);
        // Beside the column the strip is the parent's child.
        if (m_controlWidget->parentWidget() != this)
            delete m_controlWidget;
    }
    if (g_pGui && g_pGui->getNoteWidget() == this)
        g_pGui->setNoteWidget(nullptr);
}

QSize NoteWidget::sizeHint() const
{
    return QSize(std::max(m_columnWidth, m_controlWidget->fullSize().width()), 0);
}

QSize NoteWidget::minimumSizeHint() const
{
    const QSize strip = m_controlWidget->fullSize();
    return QSize(std::max(m_columnWidth, strip.width()), strip.height());
}

void NoteWidget::setWidthLocked(bool locked)
{
    if (locked == m_widthLocked)
        return;
    m_widthLocked = locked;
    if (!locked)
        on_scrollZoomUpdate();
}

double NoteWidget::staffPosToY(int pos) const
{
    const ScrollZoomWidget* bar = g_pGui ? g_pGui->getYScrZWidget() : nullptr;
    if (!bar)
        return 0.0;
    return (bar->x1() - g_pKernel->getStaffLinePitch(pos)) * bar->zoomF();
}

double NoteWidget::staffSpace() const
{
    return staffPosToY(0) - staffPosToY(2);
}

CMusicKey NoteWidget::shownKey()
{
    const CNoteSettings& sett = doc().getNoteSett();
    CMusicKey key = sett.key;
    key.transpose(sett.transp, 0);
    return key;
}

int NoteWidget::wantedWidth() const
{
    const int fifths = std::abs(shownKey().fifths);
    const int width = roundToInt((fifths + kClefSpaces + kNoteSpaces) * staffSpace());
    return width > 0 ? width : 1;
}

double NoteWidget::squeeze(int w) const
{
    const int wanted = wantedWidth();
    return w < wanted ? double(w) / wanted : 1.0;
}

void NoteWidget::dropStaffPixmap()
{
    m_staffPixmap = QPixmap();
}

void NoteWidget::on_update()
{
    // A new key can ask for another width, so the width is taken again too.
    on_scrollZoomUpdate();
    m_controlWidget->updateControls(false);
    updateGeometry();
    relayout();
}

void NoteWidget::on_displaySettUpdate()
{
    dropStaffPixmap();
    update();
}

void NoteWidget::on_noteSettUpdate()
{
    on_update();
}

void NoteWidget::on_scrollZoomUpdate()
{
    if (!m_widthLocked) {
        int width = wantedWidth();
        if (const QWidget* central = parentWidget())
            width = std::min(width, roundToInt(kMaxWidthShare * central->width()));
        width = std::max(width, 1);
        if (width != m_columnWidth) {
            m_columnWidth = width;
            updateGeometry();
        }
    }
    dropStaffPixmap();
    update();
    relayout();
}

void NoteWidget::on_songSampleUpdate(int /*nSample0*/, int /*nSample1*/)
{
    if (doc().getNoteSett().realTime)
        update();
}

void NoteWidget::on_playCursorUpdate(double /*dPos*/)
{
    if (doc().getNoteSett().realTime && m_playing)
        update();
}

void NoteWidget::on_mouseCursorUpdate(double /*dPos*/)
{
    if (doc().getNoteSett().realTime && !m_playing)
        update();
}

void NoteWidget::on_soundStateUpdate(CKernel::SoundState state)
{
    m_playing = state == CKernel::soundPlay || state == CKernel::soundRec;
    update();
    m_controlWidget->setEnabled(state == CKernel::soundOff);
}

void NoteWidget::on_currDiscretePitchUpdate(int nPitch, int nRating, const CMusicNote& score)
{
    m_currPitch = nPitch;
    m_currRating = nRating;
    m_currScoreNote = score;
    update();
    relayout();
}

void NoteWidget::on_timer()
{
    // A popup that reached outside the column kept the strip open when the mouse left.
    foldUnlessHovered();
}

void NoteWidget::foldUnlessHovered()
{
    if (!m_mouseInside && !m_mouseInStrip && m_controlWidget->isExpanded()
        && !m_controlWidget->isPopupOpen())
        setExpanded(false);
}

void NoteWidget::setExpanded(bool expanded)
{
    m_controlWidget->setExpanded(expanded);
    relayout();
}

void NoteWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_mouseInside = true;
    setExpanded(true);
}

void NoteWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_mouseInside = false;
    // Beside the column, the mouse may be on its way into the strip: its Enter comes right
    // after this Leave, before the queued look.
    if (m_layout.beside)
        QMetaObject::invokeMethod(this, &NoteWidget::foldUnlessHovered, Qt::QueuedConnection);
    else
        foldUnlessHovered();
}

bool NoteWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controlWidget) {
        switch (event->type()) {
        case QEvent::Enter:
            m_mouseInStrip = true;
            break;
        case QEvent::Leave:
            m_mouseInStrip = false;
            QMetaObject::invokeMethod(this, &NoteWidget::foldUnlessHovered, Qt::QueuedConnection);
            break;
        case QEvent::LayoutRequest:
            // Beside the column the strip's height requests go to the column's parent.
            if (m_layout.beside)
                relayout();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

NoteWidget::NoteLook NoteWidget::currentNoteLook() const
{
    NoteLook look;
    look.pitch = m_currPitch;
    if (m_currPitch == INT_MIN)
        return look;
    const CNoteSettings& sett = doc().getNoteSett();
    const CMusicKey key = shownKey();
    std::vector<int> keyAlters;
    key.getStepAlters(keyAlters);
    if (m_currScoreNote.scoreIndex != 0) {
        look.note = m_currScoreNote;
    } else {
        std::vector<int> stepOffsets, alterations;
        sett.alt.getSpelling(stepOffsets, alterations);
        look.note.setFromPitch(key, keyAlters, stepOffsets, alterations, m_currPitch + sett.transp);
    }
    look.linePos = sett.clef.getLinePos(look.note.step);
    look.sign = look.note.alteration != keyAlters[size_t(getStepInOct(look.note.step))];

    if (sett.realTime && m_currRating >= 0) {
        const double t = m_playing ? g_pKernel->getPlayCursorPos() : g_pKernel->getMouseCursorPos();
        CPitchFrame frame;
        g_pKernel->getRecPitchFrame(t, frame, false);
        if (frame.voiced) {
            look.deviationShown = true;
            look.deviation = std::clamp(double(frame.smoothPitch) - m_currPitch, -0.5, 0.5);
        }
    }

    const CDisplaySettings& display = doc().getDisplaySett(doc().getPractMode());
    if (m_currRating < 0 || !sett.realTime || (display.discrPitch && display.discrPitchRating == 0))
        look.headCol = g_colPurple;
    else
        look.headCol = m_currRating == 0 ? g_colRatingGood : g_colRatingBad;
    look.headCol.setAlpha(150);
    return look;
}

void NoteWidget::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)));
    if (m_staffPixmap.size() != pixels || m_staffPixmap.devicePixelRatioF() != dpr) {
        QPixmap staff(pixels);
        staff.setDevicePixelRatio(dpr);
        drawStaffPixmap(staff, w, h);
        m_staffPixmap = staff;
    }
    // Its own copy: a drop of the cached picture while painting frees nothing painted.
    const QPixmap staff = m_staffPixmap;

    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    painter.save();
    painter.drawPixmap(0, 0, staff);
    drawCurrentNote(painter, w);
    painter.restore();
    drawTranspLabel(painter, w);
}

void NoteWidget::drawStaffPixmap(QPixmap& staff, int w, int /*h*/)
{
    staff.fill(QColor(255, 255, 255));
    const double s = staffSpace();
    if (s <= 0.0)
        return;
    QPainter painter(&staff);
    CPainterAntialiasGuard antialias(&painter, true);
    {
        CPainterPenGuard pen(&painter, g_colBlack, s * kLineWidthF);
        for (int pos = -4; pos <= 4; pos += 2) {
            const double y = staffPosToY(pos);
            drawLineF(&painter, 0.0, y, w, y);
        }
    }
    // Clef and key signature are squeezed into a narrower column; the lines above span
    // the whole width all the same.
    painter.scale(squeeze(w), 1.0);
    CPainterFontGuard font(&painter, getMusicFont(s));
    CPainterPenGuard pen(&painter, g_colBlack, 1.0);

    const CMusicClef clef = doc().getNoteSett().clef;
    CClefPlacement::draw(painter, m_layout.clef);

    ushort keyGlyph = glyphNone;
    std::vector<int> keyPositions;
    shownKey().getDrawInfo(clef, keyGlyph, keyPositions);
    for (size_t i = 0; i < keyPositions.size(); ++i)
        drawGlyph(painter, (double(i) + kClefSpaces) * s, staffPosToY(keyPositions[i]), keyGlyph);
}

CStaffHeaderLayout::Layout NoteWidget::headerLayout(int h) const
{
    const double s = staffSpace();
    CStaffHeaderLayout::Input input;
    input.width = width();
    input.height = h;
    input.header.clefX = 1.5 * s;
    input.header.space = s;
    input.header.middleY = staffPosToY(0);
    const bool expanded = m_controlWidget->isExpanded();
    input.stripHeights.push_back(m_controlWidget->stateHeight(expanded, false));
    if (expanded) {
        input.stripHeights.push_back(m_controlWidget->stateHeight(true, true));
        if (const QWidget* parent = parentWidget())
            input.besideRoom = parent->width() - geometry().right() - 1;
    }
    const QFont musicFont = getMusicFont(std::max(s, 1.0));
    if (s > 0.0) {
        // The staff lines with their pen, and the current note's head with its ledger
        // lines (and the live head within half a space of it).
        const double pen = s * kLineWidthF;
        input.inkTop = staffPosToY(4) - pen;
        input.inkBottom = staffPosToY(-4) + pen;
        const NoteLook look = currentNoteLook();
        if (look.pitch != INT_MIN) {
            const QRectF head = QFontMetricsF(musicFont).boundingRect(QChar(getNoteGlyph(4, 0)));
            const double y = staffPosToY(look.linePos);
            const double live = doc().getNoteSett().realTime ? 0.5 * s : 0.0;
            input.inkTop = std::min(input.inkTop, y + head.top() - live);
            input.inkBottom = std::max(input.inkBottom, y + head.bottom() + live);
        }
    }
    return CStaffHeaderLayout::place(doc().getNoteSett().clef, musicFont, input);
}

void NoteWidget::relayout()
{
    const CStaffHeaderLayout::Layout layout = headerLayout(height());
    m_controlWidget->setCompact(layout.form > 0);
    QWidget* home = layout.beside ? parentWidget() : this;
    if (m_controlWidget->parentWidget() != home) {
        // setParent hides the strip and takes the focus from a control in it.
        QWidget* focus = QApplication::focusWidget();
        const bool focusInStrip = focus && m_controlWidget->isAncestorOf(focus);
        m_controlWidget->setParent(home);
        m_controlWidget->show();
        if (focusInStrip)
            focus->setFocus();
    }
    QRect strip = layout.strip.toAlignedRect();
    if (layout.beside) {
        strip.translate(pos());
        m_controlWidget->raise();
    }
    if (m_controlWidget->geometry() != strip)
        m_controlWidget->setGeometry(strip);
    const CClefPlacement::Engraving& a = layout.clef;
    const CClefPlacement::Engraving& b = m_layout.clef;
    const bool same = layout.atTop == m_layout.atTop && layout.beside == m_layout.beside
                      && layout.strip == m_layout.strip && a.clefGlyph == b.clefGlyph
                      && a.clefAt == b.clefAt && a.scale == b.scale && a.markShown == b.markShown
                      && a.markAt == b.markAt;
    m_layout = layout;
    if (!same) {
        // The clef is in the cached staff picture; the whole column shows the new one,
        // not only the rows the strip uncovered.
        dropStaffPixmap();
        update();
    }
}

bool NoteWidget::event(QEvent* event)
{
    // The strip asks for another height (its rows, its fonts).
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void NoteWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NoteWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_layout.beside)
        relayout();
}

void NoteWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A strip beside the column would stay on the plane: it folds back into the column.
    m_mouseInside = false;
    m_mouseInStrip = false;
    if (m_controlWidget && m_controlWidget->isExpanded())
        setExpanded(false);
}

NoteWidget::ClefReach NoteWidget::clefReach() const
{
    ClefReach reach;
    const double s = staffSpace();
    if (s <= 0.0)
        return reach;
    CClefPlacement::Header header;
    header.space = s;
    header.middleY = staffPosToY(0);
    header.freeTop = -std::numeric_limits<double>::infinity();
    header.freeBottom = std::numeric_limits<double>::infinity();
    const CClefPlacement::Engraving e =
        CClefPlacement::engrave(doc().getNoteSett().clef, getMusicFont(s), header);
    const QRectF ink = e.markShown ? e.clefBox.united(e.markBox) : e.clefBox;
    reach.above = std::max(0.0, staffPosToY(4) - ink.top());
    reach.below = std::max(0.0, ink.bottom() - staffPosToY(-4));
    reach.strip = m_controlWidget->stateHeight(false, false);
    return reach;
}

void NoteWidget::drawCurrentNote(QPainter& painter, int w)
{
    const NoteLook look = currentNoteLook();
    const double s = staffSpace();
    if (look.pitch == INT_MIN || s <= 0.0)
        return;
    const double fifths = std::abs(shownKey().fifths);
    const double xNote = (fifths + kClefSpaces + 1.0) * s;
    const double xSign = (fifths + kClefSpaces) * s;
    const double yNote = staffPosToY(look.linePos);

    CPainterPenGuard pen(&painter, QColor(Qt::black), 1.0);
    CPainterFontGuard font(&painter, getMusicFont(s));
    painter.scale(squeeze(w), 1.0);

    pen.changeCol(g_colBlack, s * kLineWidthF);
    for (int pos : AlterScoreWidget::ledgerPositions(look.linePos)) {
        const double y = staffPosToY(pos);
        drawLineF(&painter, xNote - 0.2 * s, y, xNote + 1.3 * s, y);
    }

    const ushort head = getNoteGlyph(4, 0);
    if (look.deviationShown) {
        QColor col = g_colDarkBlue;
        col.setAlpha(200);
        pen.changeCol(col, 1.0);
        drawGlyph(painter, xNote, yNote - look.deviation * s, head);
    }
    pen.changeCol(look.headCol, 1.0);
    if (look.sign) {
        ushort sign = glyphNone;
        int signWidth = 0;
        getAlterGlyph(look.note.alteration, sign, signWidth);
        drawGlyph(painter, xSign, yNote, sign);
    }
    drawGlyph(painter, xNote, yNote, head);
}

QString NoteWidget::transpText(int transp)
{
    if (transp == 0)
        return QString();
    return transp > 0 ? tr("+%1 Halbtöne").arg(transp) : tr("-%1 Halbtöne").arg(-transp);
}

void NoteWidget::drawTranspLabel(QPainter& painter, int w)
{
    const QString text = transpText(doc().getNoteSett().transp);
    if (text.isEmpty())
        return;
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setItalic(true);
    fitFontPixelSize(labelFont, text, w - 10, 15, 1);
    CPainterFontGuard font(&painter, labelFont);
    CPainterBgModeGuard bgMode(&painter, Qt::OpaqueMode);
    CPainterBackgroundGuard background(&painter, QBrush(QColor(255, 255, 0, 128)));
    CPainterPenGuard pen(&painter, QColor(0, 0, 255), 1.0);
    // Below the strip where the strip lies at the top.
    const int top = 5 + (m_layout.atTop ? roundToInt(m_layout.strip.bottom()) : 0);
    painter.drawText(QRect(5, top, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

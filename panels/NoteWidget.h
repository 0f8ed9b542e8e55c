#pragma once

#include "kernel/CKernel.h"
#include "kernel/CMusicNote.h"
#include "panels/CClefPlacement.h"
#include "panels/CStaffHeaderLayout.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <climits>

class NoteControlWidget;
class QPainter;
class QTimer;

// The staff-header column at the left edge of the practice plane: the beginning of a staff
// line as a score shows it (five lines, clef, key signature) drawn on the plane's own pitch
// axis, so that every staff line lies at the height of its pitch on the plane beside it,
// and the current note (the semitone sung or pointed at) with its accidental, ledger lines
// and rating colour. In real-time mode a translucent second head shows the live deviation
// from that semitone. A yellow label in the top left corner names the notation's
// transposition. The notation control strip sits at the bottom and expands while the mouse
// is over the column; where it would cover clef, octave mark, staff or note, it goes to the
// top, gets shorter, opens expanded beside the column as a panel over the practice plane
// (the column's parent holds it then, raised) or the clef is drawn smaller
// (CStaffHeaderLayout); it folds when the mouse has left both column and panel. Every change of what
// the placement depends on (height, zoom, notation settings, note, strip state, the strip's
// fonts) places them anew outside painting and repaints the whole column.
//
// The column's wanted width follows the pitch bar's zoom (wider staff spaces need a wider
// header), at most 15 % of the central widget (its parent); while the width is locked (a
// right-button drag on the plane, the mouse over the zoom overlay) it stays still and
// catches up on unlocking. Staff lines, clef and key signature are drawn once into a
// cached picture that every repaint of the same size and settings reuses.
//
// Reads the pitch bar through the GUI controller (g_pGui) and the document through the
// kernel (g_pKernel); registers itself in the controller. GUI thread only.
class NoteWidget : public QWidget
{
    Q_OBJECT

public:
    NoteWidget();
    ~NoteWidget() override;
    NoteWidget(const NoteWidget&) = delete;
    NoteWidget& operator=(const NoteWidget&) = delete;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Freezes the width (true) or lets it follow the zoom again at once (false).
    void setWidthLocked(bool locked);
    bool isWidthLocked() const { return m_widthLocked; }

    NoteControlWidget* controlWidget() const { return m_controlWidget; }
    // The width the column asks for (at least 1).
    int columnWidth() const { return m_columnWidth; }
    bool isPlaying() const { return m_playing; }
    bool hasStaffPixmap() const { return !m_staffPixmap.isNull(); }

    // The staff geometry on the pitch bar's axis: the pixel row of a staff position (0 the
    // middle line, one step per diatonic step) and the staff space in pixels; 0 without a
    // pitch bar.
    double staffPosToY(int pos) const;
    double staffSpace() const;
    // The width the key signature and the clef ask for, uncapped: (accidentals + 5.7)
    // staff spaces, rounded, at least 1.
    int wantedWidth() const;

    // Where the control strip goes and how clef and octave mark are engraved in a column
    // of height h in the strip's current state (expanded or not): the strip leaves clef,
    // mark, staff and current note in sight where the rows allow (CStaffHeaderLayout).
    CStaffHeaderLayout::Layout headerLayout(int h) const;
    CClefPlacement::Engraving clefEngraving(int h) const { return headerLayout(h).clef; }
    // The layout the column shows now.
    const CStaffHeaderLayout::Layout& currentLayout() const { return m_layout; }
    // How far clef and octave mark reach beyond the staff at their full size, in pixels:
    // above the top line and below the bottom line; and the height of the folded control
    // strip, which they stay above.
    struct ClefReach
    {
        double above = 0.0;
        double below = 0.0;
        double strip = 0.0;
    };
    ClefReach clefReach() const;

    // What the current note looks like, as paintEvent draws it; pitch INT_MIN: none.
    struct NoteLook
    {
        int pitch = INT_MIN;
        CMusicNote note;   // spelled in the shown key
        int linePos = 0;   // staff position
        bool sign = false; // note.alteration is written before the head
        QColor headCol;
        bool deviationShown = false;
        double deviation = 0.0; // semitones, within +-0.5
    };
    NoteLook currentNoteLook() const;
    // The text of the transposition label ("+2 Halbtöne", "-3 Halbtöne"); empty for 0.
    static QString transpText(int transp);

public slots:
    void on_update();
    void on_displaySettUpdate();
    void on_noteSettUpdate();
    void on_scrollZoomUpdate();
    void on_songSampleUpdate(int nSample0, int nSample1);
    void on_playCursorUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_currDiscretePitchUpdate(int nPitch, int nRating, const CMusicNote& score);

protected slots:
    void on_timer();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Places the strip and the clef for the current height, staff, note and strip state;
    // a new placement draws the whole column anew.
    void relayout();
    void setExpanded(bool expanded);
    // Folds the strip unless the mouse is over the column or the strip or a popup is open.
    void foldUnlessHovered();
    void dropStaffPixmap();
    void drawStaffPixmap(QPixmap& staff, int w, int h);
    void drawCurrentNote(QPainter& painter, int w);
    void drawTranspLabel(QPainter& painter, int w);
    // The notation settings' key at their transposition.
    static CMusicKey shownKey();
    // The horizontal squeeze of clef, key signature and note: 1 unless the column is
    // narrower than it wants to be.
    double squeeze(int w) const;

    // Owned by the column, also while the column's parent holds it beside the column
    // (null once the parent has deleted it first).
    NoteControlWidget* m_controlWidget = nullptr;
    int m_columnWidth = 1;
    QPixmap m_staffPixmap;
    CStaffHeaderLayout::Layout m_layout;
    bool m_playing = false;
    bool m_mouseInside = false;
    bool m_mouseInStrip = false;
    bool m_widthLocked = false;
    // The current discrete pitch as last handed over by the GUI controller.
    int m_currPitch = INT_MIN;
    int m_currRating = -1;
    CMusicNote m_currScoreNote;
    QTimer* m_timer = nullptr;
};

#pragma once

#include "kernel/CKernel.h"
#include "kernel/CSoundSettings.h"
#include "view/CColumnLayer.h"
#include "view/CGlyphLayer.h"
#include "view/CPlaneSight.h"
#include "view/CSongCurvePainter.h"
#include "view/CTextPictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <vector>

class ActionAreaWidget;
class ActionZoomWidget;
struct CDisplaySettings;
class Claviature;
class QAction;
class QHelpEvent;
class QMenu;
class QPainter;
class QSettings;
class ScrollZoomWidget;
class SpacerWidget;

// The practice plane: time runs from left to right, pitch from bottom to top, over a faint
// piano keyboard whose keys run as horizontal stripes through the plane. It shows the
// target tones, the current take's pitch curve and ratings, the cursors and the marked
// practice range; the zoom overlay floats in its top left corner, the practice-range
// panel and the space of the tone rating bar lie along its bottom edge.
//
// The visible window of both axes belongs to the two scroll-and-zoom bars that the GUI
// controller keeps (g_pGui: the time bar and the pitch bar); the plane maps through them
// and, while playing or recording, moves them to follow the play cursor and the sung
// pitch. The document is read through g_pKernel and changed only through its operations.
// The kernel's signals arrive through the GUI controller in the public slots below.
//
// Pixel columns computed from doubles are truncated towards zero unless said otherwise.
// GUI thread only.
class ActionWidget : public QWidget
{
    Q_OBJECT

public:
    // What lies under the mouse.
    enum HoverTarget {
        hoverNone = -1,
        hoverPlayCursor = 0,
        hoverPlayStart = 1,
        hoverMarkedPitch = 2, // a marked pitch band (free practice)
        hoverPageMark = 3,
        hoverSpTone = 4,
        hoverRatingBar = 5 // the rating bar under a target tone
    };

    // Width of the background keyboard image, repeated across the plane.
    static constexpr int kClavTileWidth = 50;
    // Rows of the tone rating bar at the bottom of the plane.
    static constexpr int kRatingBarHeight = 21;
    // A page-turn mark at or right of this fraction of the width turns pages, left of it
    // the view scrolls continuously.
    static constexpr double kPageTurnSplit = 0.5;
    // Reach of the cursor highlight the curve painter draws around the active cursor.
    static constexpr int kHighlightRadius = 30;
    // Half width and height of the triangles at both ends of a cursor line.
    static constexpr int kCursorMarkSize = 7;
    static constexpr int kPitchDotRadius = 6;
    // Base margin added around changed columns when only a strip is repainted.
    static constexpr int kRepaintMargin = 30;
    // The page-turn mark of each practice mode when the settings hold none (or a value
    // that is not a number), and the range a mark is kept in.
    static constexpr double kDefaultPageTurnF[2] = {0.7, 0.6};
    static constexpr double kMinPageTurnF = 0.1;
    static constexpr double kMaxPageTurnF = 1.0;
    // Pixels kept free between the lyrics band and the page-turn icon under it.
    static constexpr double kLyricsMargin = CPlaneSight::kBandMargin;
    // The tones around the play cursor reach this share of the width to either side of it
    // (about a bar in a plane showing a few).
    static constexpr double kCursorTonesReachF = 0.2;

    // Reads the page-turn marks ("gui/pageTurnF0", "gui/pageTurnF1"), loads the pictures
    // and takes the keyboard range, cursors and current tones from the document. Registers
    // itself with the GUI controller.
    explicit ActionWidget(QWidget* parent = nullptr);
    // Writes the page-turn marks back and clears the GUI controller's entry.
    ~ActionWidget() override;

    // --- Coordinates (also the curve painter's owner interface) ------------------------

    double timeToX(double t) const;
    double xToTime(double x) const;
    // Pitches grow upwards: y 0 is the top of the pitch bar's window.
    double pitchToY(double p) const;
    double yToPitch(double y) const;
    // The row of staff position k (0 the middle line, +-2 per line).
    double staffPosToY(int k) const;
    // The pixel rows [top, bottom) of the semitone's stripe on the background keyboard;
    // both 0 before the keyboard image exists and for a pitch outside the keyboard.
    void keyRows(int pitch, int& top, int& bottom) const;
    // The height without the practice-range panel and the rating bar while they show.
    int planeHeight() const;
    // The columns a target tone occupies (with its score chords and lyric syllable), over
    // the full height; empty for an invalid index or columns outside the widget.
    QRect spToneRect(int spTone) const;
    // Where a jump puts the play cursor, as a fraction of the width: 0.1 in page mode,
    // else the page-turn mark.
    double getCursorViewF() const;

    // --- State ---------------------------------------------------------------------------

    int getPlayCursorX() const { return m_playCursorX; }
    int getMouseCursorX() const { return m_mouseCursorX; }
    // The target tone highlighted (at the play cursor while playing or recording, else at
    // the mouse cursor) and the one at the mouse cursor; -1 outside score practice.
    int getCurrSpTone() const { return m_currSpTone; }
    int getMouseSpTone() const { return m_mouseSpTone; }
    int getClavLowPitch() const { return m_clavLowPitch; }
    int getClavHighPitch() const { return m_clavHighPitch; }
    // Pitch-axis position of the top of the lyrics band.
    double getLyricsTopPitch() const { return m_lyricsTopPitch; }
    // The lyrics' font, at the pixel size of the display settings' lyrics size.
    static QFont lyricsFont(const CDisplaySettings& sett);
    // The lyrics band's height, enough for its text in the lyrics font; 0 when no lyrics
    // are shown.
    double lyricsBandHeight() const;
    // Where the lyrics band lies in the plane's pixels (the view rule's place, see
    // CPlaneSight::bandRow); empty when no lyrics are shown.
    QRectF lyricsBandRect() const;
    // The pixels the lyrics band needs from its top down to the widget's bottom edge to
    // stand whole in sight: its height, kLyricsMargin, the page-turn icon over the plane's
    // bottom and the rows under the plane (practice-range panel, rating bar); 0 when no
    // lyrics are shown.
    double lyricsReachBelow() const;
    // The lyrics band stands whole between the plane's top and the page-turn icon (true
    // when no lyrics are shown).
    bool isLyricsInSight() const;
    // The rows at the plane's top down to the bar-number boxes' bottom and a gap under them;
    // 0 where no bar numbers show.
    double barNumberRows() const;
    // The tones and the lyrics band as the view rule sees them now: the pitch window, the
    // plane's free rows, the template's tones in the visible time range and those around
    // the play cursor (kept in the visible range), note heads included, and the band; the
    // visible range that many columns wide (negative: the width).
    CPlaneSight::Scene sightScene(int columns = -1) const;
    // The pitches that the template's tones meeting the times t0..t1 cover, with their note
    // heads, accidentals, dots and stems as drawScore paints them where the score shows;
    // invalid outside score practice or where none meets them.
    CPlaneSight::Extent toneExtent(double t0, double t1) const;
    // The pitch window is where keepNotesInSight leaves it.
    bool isNotesInSight() const;
    // Every view the program makes by itself goes through here: opening a document, the
    // following during a take and its end, a rewind, the restored view, the rating bar and
    // the practice-range panel coming or going, a new plane size, a zoom of the pitch axis
    // that began in such a view. It moves the pitch window the least that shows the tones
    // of the visible time range with the lyrics band whole under them (see CPlaneSight):
    // where the plane is too low for both, the tones around the play cursor win. A time
    // scroll under way (Back, a page turn) is followed to its end. A view the singer
    // scrolled by hand stays until the program makes the next view.
    void keepNotesInSight();
    // Zooms the pitch axis about the window's centre (the zoom overlay, the wheel); a view
    // that keepNotesInSight made is made again for the new zoom.
    void zoomPitch(double zoom);
    // Where the page-turn icon stands: its right edge at the mark, its bottom on the plane's.
    QRect pageTurnIconRect() const;
    // The page-turn mark of a practice mode as a fraction of the width.
    double getPageTurnF(int mode) const { return m_pageTurnF[mode == 0 ? 0 : 1]; }
    bool isZoomWidgetShown() const { return m_zoomWidgetShown; }
    bool isRatingBarShown() const { return m_ratingBarShown; }
    // The rating bar takes its rows: score practice and the user wants it.
    bool isRatingBarVisible() const;
    bool isShowAlwaysSmoothed() const { return m_showAlwaysSmoothed; }
    // How often the background keyboard image was made (a rebuild costs a keyboard grab).
    int getClavPixmapBuilds() const { return m_clavPixBuilds; }
    int getHoverTarget() const { return m_hoverTarget; }
    ActionZoomWidget* getZoomWidget() const { return m_zoomWidget; }
    ActionAreaWidget* getAreaWidget() const { return m_areaWidget; }

    // What a paint drew where, in the plane's pixels, for checks of the painted geometry:
    // each glyph of the score as it was handed to the glyph pictures (owner: the target
    // tone of its note, -1 for rests and brackets), the target tones' boxes, the lyrics
    // band, the page-turn icon and the bar-number boxes.
    struct PaintedGlyph
    {
        int owner;
        ushort glyph;
        QFont font;
        QPointF pos;
        double squeeze;
    };
    struct PaintRecord
    {
        std::vector<PaintedGlyph> glyphs;
        // The target tones' boxes: the tone and its rectangle.
        std::vector<std::pair<int, QRect>> toneBoxes;
        QRectF band;
        QRect icon;
        std::vector<QRectF> barNumbers;
    };
    // Every paint from now on starts the record anew and fills it (nullptr: none).
    void setPaintRecord(PaintRecord* record) { m_paintRecord = record; }

    // The stored page-turn mark of a mode: limited to kMinPageTurnF..kMaxPageTurnF (a mark
    // outside could not be grabbed back), the default for a missing value or one that is
    // not a number.
    static double readPageTurnF(const QSettings& settings, int mode);

public slots:
    // Kernel signals (through the GUI controller).
    void on_update();
    void on_songSampleUpdate(int nSample0, int nSample1);
    void on_recogSettUpdate();
    void on_ratingSettUpdate();
    void on_displaySettUpdate();
    void on_soundSettUpdate();
    void on_noteSettUpdate();
    // si_update of both bars.
    void on_scrollZoomUpdate();
    void on_spToneRatingUpdate(int nInd);
    // Moves the play cursor and, while playing or recording, the view after it.
    void on_playCursorUpdate(double dPos);
    void on_playStartUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_clavMarkPitchUpdate();
    void on_areaUpdate(double dTime0, double dTime1);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_mouseCursorSuprUpdate(bool bSupress);
    // Evaluates the mouse position again after the view moved under a resting mouse.
    void on_adaptMouseCursor();
    void on_showAlwaysSmoothedCurve(bool bAlwaysSmoothed);
    // The main window's switches of the zoom overlay and of the tone rating bar.
    void on_showZoomWidget(bool bShow);
    void on_showSpToneRatings(bool bShow);

protected slots:
    // The alteration menu's entries.
    void on_spToneAlt();
    // Every 50 ms: edge scrolling, and the view after a time scroll (keepNotesInSight).
    void on_timer();

protected:
    bool event(QEvent* event) override;
    // The practice-range panel's height and visibility take rows from the plane.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static CKernel& kernel() { return *g_pKernel; }
    static const CSongDoc& doc() { return *g_pKernel->getSongDoc(); }
    static ScrollZoomWidget* timeBar();
    static ScrollZoomWidget* pitchBar();
    bool isScorePractice() const;
    // A pixel column from a double, truncated towards zero and kept inside the int range.
    static int toColumn(double x);

    // --- Derived state -----------------------------------------------------------------
    // The shown pitch range of the recognition settings into the keyboard members; drops
    // the keyboard image.
    void updateClavRange();
    void updateLyricsPos();
    void updateCursorX(bool play, bool mouse);
    void updateCurrSpTone(bool repaint);
    void updateRatingBar();
    // The practice-range panel follows the document (when it exists).
    void updateAreaControls();
    // The plane's rows changed: the view is made again once the layout has settled
    // (keepNotesInSight, once for any number of changes in between).
    void remakeViewLater();
    // Remakes the view where the practice-range panel or the rating bar changed the
    // plane's rows.
    void checkPlaneRows();

    // --- Repaints of strips --------------------------------------------------------------
    // Columns x0..x1 (both included, clipped to the widget) over the full height.
    void updateColumns(int x0, int x1);
    // A cursor moved from column a to column b.
    void updateCursorStrip(int a, int b);
    // Tells the time bar which of its columns the plane covers.
    void updateViewStrip();

    // --- Following -----------------------------------------------------------------------
    // Keeps the pitch sounding at time t inside the middle 60 % of the plane's height, as
    // far as the view keepNotesInSight makes allows.
    void followPitch(double t);
    // Moves the time window after the play cursor (page turns or continuous scrolling).
    void followPlayCursor(double t, int oldX, double now);
    // The following may move the pitch window: it does not scroll, and the singer has not
    // touched a bar for a while.
    bool mayFollow() const;
    // While the time window moves during playback, the pitch window shows the tones that
    // come into the plane as keepNotesInSight would.
    void followTones();
    // A range, tone or right-button drag is in progress.
    bool isDragging() const { return m_timeDrag || m_toneDrag || m_rightDragMode >= 0; }

    // --- Painting (ActionWidgetPaint.cpp) --------------------------------------------
    // Makes the background keyboard image current for the pitch window, the widget's
    // height and the keyboard intensities; keyRows reads the keys it was made for.
    void updateClavPixmap();
    // The layers of paintEvent; l and r are the first column of the update rectangle and
    // the column just right of it.
    // Bar lines and beats go into the metre layer, which paintEvent opens and lays.
    void drawBarLines(QPainter& p, int l, int r);
    void drawBeats();
    // A vertical line with pen at column x into a layer's row.
    static void drawColumnLine(CColumnLayer& layer, const QPen& pen, double x);
    // The bars' length and start shift in whole notes, the score's length and the bar
    // numbers' font, sized by the bars' width on screen; false where no numbers show.
    bool barNumberLook(double& barLen, double& shift, double& length, QFont& font) const;
    static int barNumberBoxHeight(const QFontMetricsF& fm);
    void drawBarNumbers(QPainter& p, int l, int r, const QRectF& bandRect) const;
    // The cursor line in column with its end triangles (the dot with the pitch at time
    // when dotTime is given).
    void drawCursor(QPainter& p, int column, const QColor& col, const double* dotTime);
    void drawPageMarkHelp(QPainter& p, int mark, int top) const;

    // --- Score image and lyrics (ActionWidgetScore.cpp) --------------------------------
    // What one chord of the score draws, by staff position: its note with the stem in dir
    // (or its rest), the note's bare head, its accidental (accidentalWidth half staff spaces
    // wide) and its augmentation dot. The painting and the view rule both place a chord
    // from here.
    struct ChordGlyphs
    {
        int pos = 0;
        int dir = 1;
        ushort glyph = 0;
        ushort bareHead = 0;
        ushort accidental = 0;
        int accidentalWidth = 0;
        ushort dot = 0;
        bool dotOffsetDouble = false;
        int dotPos = 0;
    };
    ChordGlyphs chordGlyphs(int chord, const std::vector<int>& keyAlters, bool barLines) const;
    // The notation key's accidental per diatonic step, and whether bar lines show (which
    // decide the accidentals drawn).
    std::vector<int> scoreKeyAlters() const;
    bool scoreBarLines() const;
    // A glyph's outline in the music font from its baseline origin.
    QRectF glyphInk(ushort glyph, const QFont& font) const;
    // The rows a chord's note covers in the plane, in the music font: its head with the
    // accidental and the dot, and all of it with the stem and flag.
    void noteRows(const ChordGlyphs& g, const QFont& font, CPlaneSight::Rows& head,
                  CPlaneSight::Rows& stem) const;
    void drawScore(QPainter& p, int l, int r, int highlight);
    void drawLyrics(QPainter& p, int l, int r, int highlight, const QRectF& band);
    // Pixel columns of a chord's drawing room: 10 % to 80 % of its duration.
    void chordSpan(int chord, double& x0, double& x1) const;

    // --- Mouse interaction (ActionWidgetMouse.cpp) -------------------------------------
    // What a mouse move at (x, y) changes; also run again after the view moved.
    void handleMouseMove(int x, int y);
    void createAltMenu();
    void findHoverTarget();
    // The status-bar text of the hover target.
    QString hoverStatusText() const;
    void showStatusText();
    bool isOverSpTone() const;
    bool isOverRatingBar() const;
    // A course rule that holds in score practice (whether the exercise is passed or not).
    bool isCourseLock(bool CCourseSett::*rule) const;
    // Scroll (0) or zoom (1) from the modifiers; a change restarts the drag at (x, y).
    void checkRightDragMode(int x, int y);
    void dragArea(int x);
    void markToneRange(int spTone);
    void pressLeftOnPlane(int x, Qt::KeyboardModifiers modifiers);
    void pressLeftOnTone(int x, Qt::KeyboardModifiers modifiers);
    void openAltMenu();
    void edgeScrollDrag();
    void edgeScrollMouse();
    // Answers a tool-tip event; false when nothing lies under the mouse.
    bool showToolTip(const QHelpEvent* event);
    QString toneToolTip(int spTone, int kind);
    // A right-button drag ends: the bars lose their hints.
    void endRightDrag();
    // A sounding tone press ends: the sound settings go back (only into the document they
    // were taken from), then, with switchOff, the sound goes off.
    void endTonePress(bool switchOff);
    // The mouse was taken away (hidden, grab or focus lost): every drag ends without the
    // effect of its release.
    void cancelDrags();

    // The keyboard range shown: the first pitch pair of the recognition settings.
    int m_clavLowPitch = 21;
    int m_clavHighPitch = 108;
    int m_clavPitchCount = 88;
    double m_clavLowEdge = 20.5;
    double m_clavHighEdge = 108.5;
    ActionZoomWidget* m_zoomWidget = nullptr;
    ActionAreaWidget* m_areaWidget = nullptr;
    // Empty, kRatingBarHeight high, under the practice-range panel: visible exactly when
    // the rating bar is shown, it keeps its rows free.
    SpacerWidget* m_ratingBarSpacer = nullptr;
    // The alteration menu of a target tone and its three checkable entries.
    QMenu* m_altMenu = nullptr;
    QAction* m_actAltGlobal = nullptr;
    QAction* m_actAltSharp = nullptr;
    QAction* m_actAltFlat = nullptr;
    // Hidden vertical keyboard (low pitches at the bottom, flat keys) that renders the
    // background and gives the rows of the semitones.
    Claviature* m_backgrClav = nullptr;
    // Cached image of the visible part of the background keyboard and what it was made
    // for: keyboard length, offset of the view within it, the two intensities.
    QPixmap m_clavPixmap;
    int m_clavPixLength = 0;
    int m_clavPixOffset = 0;
    int m_clavPixIntens = 0;
    int m_clavPixOctSep = 0;
    int m_clavPixBuilds = 0;
    CSongCurvePainter<ActionWidget>* m_curvePainter = nullptr;
    // The layers that are the same down their columns: the full-height metre (beats and
    // the bar lines' background), the bar lines through the staff and through the rating bar.
    CColumnLayer m_metreLayer;
    CColumnLayer m_staffLayer;
    CColumnLayer m_ratingBarLayer;
    // Pictures of the score's glyphs and of the lyric syllables.
    CTextPictures m_scoreGlyphs;
    // The glyphs of a wide score, kept between paints.
    CGlyphLayer m_scoreLayer;
    CTextPictures m_lyricTexts;
    bool m_showAlwaysSmoothed = false;
    double m_lyricsTopPitch = 64.5;
    // A view was made while the time window scrolled: it is made again at the scroll's end.
    bool m_sightAfterScroll = false;
    double m_sightTime = 0.0;
    // The lyrics band's height at the last change of the display settings (0 without one).
    double m_lyricsBandHeight = 0.0;
    // The sound state of the last change: a take or playback begins or ends.
    CKernel::SoundState m_soundState = CKernel::soundOff;
    // Where the following's last page turn ends; a scroll of the time bar that ends
    // elsewhere (Back, a page by hand) is someone else's.
    double m_pageTurnEndX1 = -1.0;
    bool m_zoomWidgetShown = true;
    // The user wants the tone rating bar (it shows in score practice only).
    bool m_ratingBarShown = true;
    // Page-turn mark per practice mode as a fraction of the width.
    double m_pageTurnF[2] = {kDefaultPageTurnF[0], kDefaultPageTurnF[1]};
    int m_mouseX = 0;
    int m_mouseY = 0;
    // elapsedSeconds at the last mouse move.
    double m_lastMouseMoveTime = 0.0;
    int m_hoverTarget = hoverNone;
    int m_playCursorX = 0;
    int m_mouseCursorX = 0;
    int m_currSpTone = -1;
    int m_mouseSpTone = -1;
    // Range drag: a left press on free plane is held.
    bool m_timeDrag = false;
    double m_dragAnchorTime = 0.0;
    bool m_areaDragStarted = false;
    bool m_dragStartedMouseMode = false;
    // Tone drag: a left press on a target tone or on the rating bar is held.
    bool m_toneDrag = false;
    int m_anchorSpTone = -1;
    bool m_tonePlayStarted = false;
    CSoundSettings m_savedSoundSett;
    // The document generation savedSoundSett was taken from.
    int m_savedSoundGeneration = -1;
    // The target tone whose alteration menu is open.
    int m_altMenuSpTone = -1;
    // Right-button drag: -1 none, 0 scroll, 1 zoom; where and with which windows and
    // zooms the current drag mode began.
    int m_rightDragMode = -1;
    int m_rightDragX = 0;
    int m_rightDragY = 0;
    double m_rightDragT1 = 0.0;
    double m_rightDragP1 = 0.0;
    double m_rightDragT2 = 0.0;
    double m_rightDragP2 = 0.0;
    double m_rightDragTime = 0.0;
    double m_rightDragPitch = 0.0;
    double m_rightDragZoomX = 0.0;
    double m_rightDragZoomY = 0.0;
    // The page-turn mark is dragged: from column pageMarkDragX, with that mark.
    bool m_pageMarkDrag = false;
    int m_pageMarkDragX = 0;
    double m_pageMarkDragF = 0.0;
    QPixmap* m_zoomPixmap = nullptr;
    QPixmap* m_pageTurnPixmap = nullptr;
    // The outlines of the music font's glyphs at one size.
    mutable QHash<ushort, QRectF> m_glyphInk;
    mutable int m_glyphInkSize = -1;
    mutable QString m_glyphInkFamily;
    // Where the last paint put the lyrics band.
    QRectF m_paintedBand;
    PaintRecord* m_paintRecord = nullptr;
    bool m_viewRemakeQueued = false;
    // The time window's start at the last scroll update.
    double m_followedTimeX1 = 0.0;
    // The plane's rows the view was last made or kept for.
    int m_viewRows = -1;
};

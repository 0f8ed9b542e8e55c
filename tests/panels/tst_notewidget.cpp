// The staff-header column: its width from the pitch zoom and the key, capped by the
// central widget and frozen while locked; the staff on the pitch axis, squeezed when the
// column is narrower than it wants to be; the current note's ledger lines, rating colours
// and real-time deviation head; the transposition label; which signals repaint; the strip
// expanding and collapsing around popups; every clef and octave choice against the plane's
// staff lines and the notation dialog, its octave mark in sight; and pictures of the column.
#include "panels/NoteWidget.h"

#include "foundation/QComboBoxX.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/CDisplaySettings.h"
#include "kernel/CRecording.h"
#include "kernel/musicsymbols.h"
#include "panels/CClefPlacement.h"
#include "panels/CStaffHeaderLayout.h"
#include "panels/NoteControlWidget.h"
#include "shell/CGui.h"

#include "support/kerneltest.h"
#include "support/layoutwatch.h"
#include "support/notefixture.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

using namespace widgettest;
using notefixture::ColumnHost;

namespace {

constexpr double kSpace = 16.0;
constexpr int kMidLine = 200;
// Zoomed in so far that the staff can stand anywhere in the column.
constexpr double kWideSpace = 2.0 * kSpace;

int grey(const QColor& c)
{
    return (c.red() + c.green() + c.blue()) / 3;
}

// A palette colour at alpha 150 over white, as the head is painted.
QColor headOnWhite(const QColor& c)
{
    auto mix = [](int v) { return (v * 150 + 255 * 105) / 255; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// A colour that is neither a grey (staff, glyphs, white) nor the strip's yellowish fill.
bool isColoured(const QColor& c)
{
    const int hi = std::max({c.red(), c.green(), c.blue()});
    const int lo = std::min({c.red(), c.green(), c.blue()});
    return hi - lo > 40;
}

// Counts the dark runs down one pixel column, outside the rows [skipFrom, skipTo].
int darkRuns(const QImage& img, int x, int skipFrom, int skipTo, int bottom)
{
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < bottom; ++y) {
        const bool dark = y < skipFrom || y > skipTo ? grey(pixel(img, x, y)) < 180 : false;
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

// The desktop font's family, for the pictures' names.
QString fontTag()
{
    return QFontInfo(QApplication::font()).family().remove(' ');
}

QString boxText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The share of dark pixels inside the box (one pixel in from its edges).
double darkShare(const QImage& img, const QRectF& box)
{
    const QRect inner = box.toAlignedRect().adjusted(1, 1, -1, -1);
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            dark += grey(pixel(img, x, y)) < 128 ? 1 : 0;
    return inner.isEmpty() ? 0.0 : double(dark) / (inner.width() * inner.height());
}

// Makes the application's text that much larger for a scope, as a desktop's text scaling
// (125 %) does, and restores it.
struct TextScale
{
    explicit TextScale(double factor) : saved(QApplication::font())
    {
        QFont f = saved;
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * factor);
        else
            f.setPixelSize(qRound(f.pixelSize() * factor));
        QApplication::setFont(f);
    }
    ~TextScale() { QApplication::setFont(saved); }
    TextScale(const TextScale&) = delete;
    TextScale& operator=(const TextScale&) = delete;
    QFont saved;
};

// Whether the strip lies over the box by more than an antialiased edge.
bool covers(const QRectF& strip, const QRectF& box)
{
    const QRectF both = strip & box;
    return both.width() > CStaffHeaderLayout::kTouchPixels
           && both.height() > CStaffHeaderLayout::kTouchPixels;
}

// The rows of one staff position's line in the image: the row holding its centre.
int row(double y)
{
    return int(std::floor(y));
}

} // namespace

class TestNoteWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void width_data();
    void width();
    void widthLock();
    void staffLines_data();
    void staffLines();
    void squeezed();
    void ledgerLines_data();
    void ledgerLines();
    void headColour_data();
    void headColour();
    void deviationHead_data();
    void deviationHead();
    void deviationHeadPosition();
    void spelling_data();
    void spelling();
    void transpLabel();
    void noCurrentPitch();
    void repaints_data();
    void repaints();
    void stripFollowsMouse();
    void stripStaysOpenForMenu();
    void soundState_data();
    void soundState();
    void registration();
    void pictures_data();
    void pictures();
    void clefChoices_data();
    void clefChoices();
    void octaveMarkEngraved_data();
    void octaveMarkEngraved();
    void octaveMarkChosenInStrip();
    void clefPictures();
    void clefHeightPictures();
    void stripLeavesStaffFree_data();
    void stripLeavesStaffFree();
    void stripBesideFollowsMouse();
    void noStaleMarkAfterHover();
    void stripHoldsAtEveryPlace_data();
    void stripHoldsAtEveryPlace();

private:
    CSongDoc& doc() { return m_s.doc(); }
    // A host of that width, shown, the staff at kSpace with its middle line at kMidLine.
    ColumnHost& openHost(int width = 1400, int height = 560);
    NoteWidget* column() { return m_host->column; }
    // The note head's left edge and row of the current note (unsqueezed column).
    double headX(double space = kSpace);
    void setDisplay(bool discrPitch, int discrPitchRating);
    // What the strip covers of the clef, its octave mark and the current note, as the
    // column shows them now; empty when nothing. The note's box comes from the notation
    // font's metrics for its head, at its row.
    QString coverFault();
    // The strip's rectangle in the column's coordinates, also where it lies beside it.
    QRect stripInColumn();
    // The column and, where it lies beside it, the strip as the host shows them.
    QImage grabColumnAndStrip();

    notefixture::Session m_s;
    std::unique_ptr<ColumnHost> m_host;
};

void TestNoteWidget::initTestCase()
{
    QVERIFY(m_s.start());
}

void TestNoteWidget::init()
{
    m_s.reset();
}

void TestNoteWidget::cleanup()
{
    m_host.reset();
}

ColumnHost& TestNoteWidget::openHost(int width, int height)
{
    m_host = std::make_unique<ColumnHost>(width, height);
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        qFatal("host not exposed");
    m_host->placeStaff(kSpace, kMidLine);
    QCoreApplication::processEvents();
    return *m_host;
}

double TestNoteWidget::headX(double space)
{
    const CMusicKey key = doc().getNoteSett().key;
    CMusicKey shown = key;
    shown.transpose(doc().getNoteSett().transp, 0);
    return (std::abs(shown.fifths) + 4.2) * space;
}

QRect TestNoteWidget::stripInColumn()
{
    QWidget* strip = column()->controlWidget();
    return QRect(strip->mapTo(m_host.get(), QPoint()) - column()->mapTo(m_host.get(), QPoint()),
                 strip->size());
}

QString TestNoteWidget::coverFault()
{
    const QRect strip = stripInColumn();
    const CStaffHeaderLayout::Layout& layout = column()->currentLayout();
    if (!column()->controlWidget()->isVisible() || QRectF(strip) != layout.strip)
        return QStringLiteral("strip at %1, placed at %2")
            .arg(boxText(strip), boxText(layout.strip));
    const CClefPlacement::Engraving& e = layout.clef;
    QString fault;
    const auto check = [&](const QString& what, const QRectF& box) {
        if (covers(QRectF(strip), box))
            fault += QStringLiteral("%1 %2 under the strip %3; ")
                         .arg(what, boxText(box), boxText(strip));
    };
    check(QStringLiteral("clef"), e.clefBox);
    if (e.markGlyph != 0 && !e.markShown)
        fault += QStringLiteral("octave mark left out; ");
    if (e.markShown)
        check(QStringLiteral("octave mark"), e.markBox);
    const NoteWidget::NoteLook look = column()->currentNoteLook();
    if (look.pitch != INT_MIN) {
        const double s = column()->staffSpace();
        const QRectF head = QFontMetricsF(getMusicFont(s)).boundingRect(QChar(getNoteGlyph(4, 0)));
        // A column narrower than it wants draws clef, key and note squeezed.
        const double squeeze = std::min(1.0, column()->width() / double(column()->wantedWidth()));
        const QRectF box = head.translated(headX(s), column()->staffPosToY(look.linePos));
        check(QStringLiteral("note"),
              QRectF(squeeze * box.left(), box.top(), squeeze * box.width(), box.height()));
    }
    return fault;
}

QImage TestNoteWidget::grabColumnAndStrip()
{
    const QRect both = QRect(QPoint(), column()->size()) | stripInColumn();
    QPixmap pix = m_host->grab(both.translated(column()->pos()));
    pix.setDevicePixelRatio(1.0);
    return pix.toImage().convertToFormat(QImage::Format_ARGB32);
}

void TestNoteWidget::setDisplay(bool discrPitch, int discrPitchRating)
{
    CDisplaySettings display = doc().getDisplaySett(doc().getPractMode());
    display.discrPitch = discrPitch;
    display.discrPitchRating = discrPitchRating;
    m_s.kernel->setDisplaySett(display);
}

// The wanted width is (accidentals of the shown key + 5.7) staff spaces, at most 15 % of
// the central widget and at least 1; the column is never narrower than the full strip.
void TestNoteWidget::width_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("transp");
    QTest::addColumn<double>("space");
    QTest::addColumn<int>("hostWidth");
    QTest::addColumn<bool>("withBar");
    QTest::addColumn<int>("expected");
    QTest::newRow("C major: 5.7 spaces") << 0 << 0 << 16.0 << 1400 << true << 91;
    QTest::newRow("six sharps: 11.7 spaces") << 6 << 0 << 16.0 << 1400 << true << 187;
    QTest::newRow("six flats: 11.7 spaces") << -6 << 0 << 16.0 << 1400 << true << 187;
    QTest::newRow("zoomed in") << 0 << 0 << 24.0 << 1400 << true << 137;
    QTest::newRow("transposed C to D flat: five flats") << 0 << 1 << 16.0 << 1400 << true << 171;
    QTest::newRow("capped at 15 % of the central widget") << 6 << 0 << 30.0 << 1000 << true << 150;
    QTest::newRow("no pitch bar: at least 1") << 0 << 0 << 16.0 << 1400 << false << 1;
}

void TestNoteWidget::width()
{
    QFETCH(int, fifths);
    QFETCH(int, transp);
    QFETCH(double, space);
    QFETCH(int, hostWidth);
    QFETCH(bool, withBar);
    QFETCH(int, expected);

    m_s.editNoteSett([&](CNoteSettings& s) {
        s.key.set(fifths, false);
        s.transp = transp;
    });
    ColumnHost& host = openHost(hostWidth);
    host.placeStaff(space, kMidLine);
    if (!withBar) {
        g_pGui->setYScrZWidget(nullptr);
        column()->on_scrollZoomUpdate();
    }
    QCOMPARE(column()->columnWidth(), expected);

    const int strip = column()->controlWidget()->fullSize().width();
    QCOMPARE(column()->sizeHint().width(), std::max(expected, strip));
    QCOMPARE(column()->minimumSizeHint().height(), column()->controlWidget()->fullSize().height());
    QTRY_COMPARE(column()->width(), std::max(expected, strip));
}

// While locked the width stays, though the staff is drawn anew; unlocking catches up.
void TestNoteWidget::widthLock()
{
    openHost();
    QCOMPARE(column()->columnWidth(), 91);
    column()->grab();
    QVERIFY(column()->hasStaffPixmap());

    column()->setWidthLocked(true);
    column()->setWidthLocked(true);
    m_host->placeStaff(17.0, kMidLine);
    QCOMPARE(column()->columnWidth(), 91);
    QVERIFY(!column()->hasStaffPixmap());
    m_s.editNoteSett([](CNoteSettings& s) { s.key.set(-6, false); });
    QCOMPARE(column()->columnWidth(), 91);

    column()->setWidthLocked(false);
    QCOMPARE(column()->columnWidth(), roundToInt(11.7 * 17.0));
    QVERIFY(!column()->isWidthLocked());
}

// The five lines lie on the pitch bar's axis at the clef's positions (and move with the
// transposition); the spaces between them stay white.
void TestNoteWidget::staffLines_data()
{
    QTest::addColumn<int>("clefType");
    QTest::addColumn<int>("transp");
    QTest::newRow("treble") << int(CMusicClef::treble) << 0;
    QTest::newRow("bass") << int(CMusicClef::bass) << 0;
    QTest::newRow("treble, transposed a fifth") << int(CMusicClef::treble) << 7;
}

void TestNoteWidget::staffLines()
{
    QFETCH(int, clefType);
    QFETCH(int, transp);
    m_s.editNoteSett([&](CNoteSettings& s) {
        s.clef.set(clefType, 0);
        s.transp = transp;
    });
    openHost();
    const ScrollZoomWidget* bar = m_host->pitchBar;
    const QImage img = grabImage(column());
    const int x = img.width() - 3;
    for (int pos = -4; pos <= 4; ++pos) {
        const double y = (bar->x1() - m_s.kernel->getStaffLinePitch(pos)) * bar->zoomF();
        QVERIFY2(std::abs(y - column()->staffPosToY(pos)) < 1e-9, qPrintable(QString::number(pos)));
        const int g = grey(pixel(img, x, row(y)));
        if (pos % 2 == 0)
            QVERIFY2(g < 140,
                     qPrintable(QStringLiteral("line %1 at %2: %3").arg(pos).arg(y).arg(g)));
        else
            QVERIFY2(g > 240,
                     qPrintable(QStringLiteral("space %1 at %2: %3").arg(pos).arg(y).arg(g)));
    }
}

// Narrower than it wants to be, the column squeezes clef, key and note sideways: the note
// head stands at its squeezed place inside the column, the lines still cross it.
void TestNoteWidget::squeezed()
{
    m_s.editNoteSett([](CNoteSettings& s) { s.key.set(-6, false); });
    ColumnHost& host = openHost(1000);
    const double space = 30.0;
    host.placeStaff(space, 260);
    const int w = column()->width();
    const int wanted = roundToInt(11.7 * space);
    QVERIFY2(w < wanted, qPrintable(QString::number(w)));
    // F4 in G flat major: a space below the middle, no accidental.
    column()->on_currDiscretePitchUpdate(65, -1, CMusicNote());
    const QImage img = grabImage(column());

    const double f = double(w) / wanted;
    const int yHead = row(column()->staffPosToY(-3));
    int left = INT_MAX, right = -1;
    for (int x = 0; x < img.width(); ++x)
        if (isColoured(pixel(img, x, yHead))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    QVERIFY2(right >= 0, "no note head");
    QVERIFY2(
        std::abs(left - (6 + 4.2) * space * f) <= 2.0,
        qPrintable(QStringLiteral("head at %1, wanted %2").arg(left).arg((6 + 4.2) * space * f)));
    QVERIFY(right < w);
    for (int pos = -4; pos <= 4; pos += 2)
        QVERIFY(grey(pixel(img, w - 1, row(column()->staffPosToY(pos)))) < 160);
}

// Ledger lines only beyond the staff's +-5: one for positions 6 and -6, none for 5 and -5.
void TestNoteWidget::ledgerLines_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("expected");
    QTest::newRow("C4, position -6") << 60 << 1;
    QTest::newRow("D4, position -5") << 62 << 0;
    QTest::newRow("A5, position 6") << 81 << 1;
    QTest::newRow("G5, position 5") << 79 << 0;
    QTest::newRow("C6, position 8") << 84 << 2;
    QTest::newRow("A3, position -8") << 57 << 2;
    QTest::newRow("B4, on the middle line") << 71 << 0;
}

void TestNoteWidget::ledgerLines()
{
    QFETCH(int, pitch);
    QFETCH(int, expected);
    openHost();
    column()->on_currDiscretePitchUpdate(pitch, 0, CMusicNote());
    const QImage img = grabImage(column());
    // Just left of the head only a ledger line is drawn.
    const int x = int(headX() - 0.1 * kSpace);
    const int top = row(column()->staffPosToY(4) - kSpace / 2);
    const int bottom = row(column()->staffPosToY(-4) + kSpace / 2);
    const int stripTop = column()->controlWidget()->y();
    QCOMPARE(darkRuns(img, x, top, bottom, stripTop), expected);
}

// The head's colour: the rating's colour in real-time mode, purple without a rating, with
// real time off, or where the practice view shows its semitone boxes without rating.
void TestNoteWidget::headColour_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<int>("boxRating");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("no rating") << -1 << true << true << 2 << g_colPurple;
    QTest::newRow("good") << 0 << true << true << 2 << g_colRatingGood;
    QTest::newRow("bad") << 1 << true << true << 2 << g_colRatingBad;
    QTest::newRow("real time off") << 0 << false << true << 2 << g_colPurple;
    QTest::newRow("boxes without rating") << 1 << true << true << 0 << g_colPurple;
    QTest::newRow("no boxes, rating none") << 1 << true << false << 0 << g_colRatingBad;
}

void TestNoteWidget::headColour()
{
    QFETCH(int, rating);
    QFETCH(bool, realTime);
    QFETCH(bool, boxes);
    QFETCH(int, boxRating);
    QFETCH(QColor, expected);
    m_s.editNoteSett([&](CNoteSettings& s) { s.realTime = realTime; });
    setDisplay(boxes, boxRating);
    openHost();
    // A4 in a space; the new take is silent, so no deviation head.
    column()->on_currDiscretePitchUpdate(69, rating, CMusicNote());
    const QImage img = grabImage(column());
    const QColor c = pixel(img, int(headX() + 0.5 * kSpace), row(column()->staffPosToY(-1)));
    QVERIFY2(
        isNearColour(c, headOnWhite(expected), 20),
        qPrintable(QStringLiteral("%1 instead of %2").arg(c.name(), headOnWhite(expected).name())));
}

// The translucent head shows the live deviation of the take at the cursor that drives the
// column, within half a semitone; never without real time, without a rating, on an
// unvoiced frame or beyond the end of a short take. The rated head stays in every case.
void TestNoteWidget::deviationHead_data()
{
    QTest::addColumn<double>("cursor");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("shortTake");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("deviation");
    QTest::newRow("sung 0.3 sharp") << 2.0 << false << true << 0 << false << true << 0.3;
    QTest::newRow("sung 0.8 sharp: half a semitone")
        << 5.0 << false << true << 1 << false << true << 0.5;
    QTest::newRow("sung 0.7 flat: half a semitone")
        << 8.0 << false << true << 1 << false << true << -0.5;
    QTest::newRow("playing: the play cursor") << 2.0 << true << true << 0 << false << true << 0.3;
    QTest::newRow("unvoiced frame") << 3.5 << false << true << 0 << false << false << 0.0;
    QTest::newRow("beyond a short take") << 5.0 << false << true << 0 << true << false << 0.0;
    QTest::newRow("real time off") << 2.0 << false << false << 0 << false << false << 0.0;
    QTest::newRow("no rating") << 2.0 << false << true << -1 << false << false << 0.0;
}

void TestNoteWidget::deviationHead()
{
    QFETCH(double, cursor);
    QFETCH(bool, playing);
    QFETCH(bool, realTime);
    QFETCH(int, rating);
    QFETCH(bool, shortTake);
    QFETCH(bool, shown);
    QFETCH(double, deviation);

    practicedoc::sing(*m_s.kernel, CSongDoc::modeFree,
                      {{1.0, 3.0 - practicedoc::kLate, 69, {0.3}},
                       {4.0, 6.0 - practicedoc::kLate, 70, {-0.2}},
                       {7.0, 9.0 - practicedoc::kLate, 68, {0.3}}});
    if (shortTake) {
        CRecording& rec =
            *doc().getRec(CSongDoc::modeFree, doc().getCurrRecIndex(CSongDoc::modeFree));
        rec.frames.resize(size_t(4.5 * CSongDoc::framesPerSec));
    }
    m_s.editNoteSett([&](CNoteSettings& s) { s.realTime = realTime; });
    openHost();
    if (playing) {
        m_s.kernel->setPlayCursorPos(cursor);
        m_s.kernel->setMouseCursorPos(3.5);
        column()->on_soundStateUpdate(CKernel::soundPlay);
    } else {
        m_s.kernel->setMouseCursorPos(cursor);
        m_s.kernel->setPlayCursorPos(3.5);
    }
    column()->on_currDiscretePitchUpdate(69, rating, CMusicNote());

    const NoteWidget::NoteLook look = column()->currentNoteLook();
    QCOMPARE(look.pitch, 69);
    QCOMPARE(look.deviationShown, shown);
    if (shown)
        QVERIFY2(std::abs(look.deviation - deviation) < 0.05,
                 qPrintable(QString::number(look.deviation)));
    // The rated head is drawn in every case.
    const QImage img = grabImage(column());
    QVERIFY(isColoured(pixel(img, int(headX() + 0.5 * kSpace), row(column()->staffPosToY(-1)))));
}

// A sharp deviation lifts the translucent head by deviation x staff space.
void TestNoteWidget::deviationHeadPosition()
{
    // B4 on the middle line: the space above the head stays white.
    practicedoc::sing(*m_s.kernel, CSongDoc::modeFree,
                      {{1.0, 3.0 - practicedoc::kLate, 71, {0.3}}});
    openHost();
    column()->on_currDiscretePitchUpdate(71, 0, CMusicNote());
    auto topInk = [this] {
        const QImage img = grabImage(column());
        const int x = int(headX() + 0.5 * kSpace);
        const int y0 = row(column()->staffPosToY(0));
        int top = y0;
        while (top > y0 - 2 * kSpace && grey(pixel(img, x, top - 1)) < 245)
            --top;
        return top;
    };
    m_s.kernel->setMouseCursorPos(3.5); // silence: the rated head alone
    const int plain = topInk();
    m_s.kernel->setMouseCursorPos(2.0);
    const int lifted = topInk();
    QVERIFY2(std::abs((plain - lifted) - 0.3 * kSpace) <= 1.5,
             qPrintable(QStringLiteral("lifted by %1").arg(plain - lifted)));
}

// The note is spelled in the shown key with the document's black-key spelling, at the
// transposition; a score note is taken as it is. A sign is written where the note differs
// from the key signature, a natural where the key has one and the note has none.
void TestNoteWidget::spelling_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("transp");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("scoreStep");
    QTest::addColumn<int>("scoreAlter");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("alteration");
    QTest::addColumn<bool>("sign");
    QTest::newRow("F sharp in C major") << 0 << 0 << 66 << 0 << 0 << 63 << 1 << true;
    QTest::newRow("F sharp in G major: in the key") << 1 << 0 << 66 << 0 << 0 << 63 << 1 << false;
    QTest::newRow("F in G major: natural") << 1 << 0 << 65 << 0 << 0 << 63 << 0 << true;
    QTest::newRow("G flat in six flats") << -6 << 0 << 66 << 0 << 0 << 64 << -1 << false;
    QTest::newRow("transposed up a tone: A sounding B")
        << 0 << 2 << 69 << 0 << 0 << 66 << 0 << false;
    QTest::newRow("score note E sharp") << 0 << 0 << 65 << 62 << 1 << 62 << 1 << true;
}

void TestNoteWidget::spelling()
{
    QFETCH(int, fifths);
    QFETCH(int, transp);
    QFETCH(int, pitch);
    QFETCH(int, scoreStep);
    QFETCH(int, scoreAlter);
    QFETCH(int, step);
    QFETCH(int, alteration);
    QFETCH(bool, sign);
    m_s.editNoteSett([&](CNoteSettings& s) {
        s.key.set(fifths, false);
        s.transp = transp;
    });
    openHost();
    CMusicNote score;
    if (scoreStep) {
        score = CMusicNote(short(scoreStep), short(scoreAlter));
        score.scoreIndex = 1;
    }
    column()->on_currDiscretePitchUpdate(pitch, 0, score);
    const NoteWidget::NoteLook look = column()->currentNoteLook();
    QCOMPARE(int(look.note.step), step);
    QCOMPARE(int(look.note.alteration), alteration);
    QCOMPARE(look.sign, sign);
    QCOMPARE(look.linePos, doc().getNoteSett().clef.getLinePos(short(step)));
}

// A yellow label names the transposition; none without one.
void TestNoteWidget::transpLabel()
{
    QCOMPARE(NoteWidget::transpText(0), QString());
    QCOMPARE(NoteWidget::transpText(2), QStringLiteral("+2 Halbtöne"));
    QCOMPARE(NoteWidget::transpText(-3), QStringLiteral("-3 Halbtöne"));

    auto yellowIn = [this] {
        const QImage img = grabImage(column());
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = pixel(img, x, y);
                n += c.red() > 200 && c.green() > 200 && c.blue() < 160;
            }
        return n;
    };
    openHost();
    QCOMPARE(yellowIn(), 0);
    m_s.editNoteSett([](CNoteSettings& s) { s.transp = -3; });
    QVERIFY(yellowIn() > 50);
}

// Without a current pitch only the staff shows: nothing coloured above the strip.
void TestNoteWidget::noCurrentPitch()
{
    openHost();
    column()->on_currDiscretePitchUpdate(69, 0, CMusicNote());
    column()->on_currDiscretePitchUpdate(INT_MIN, -1, CMusicNote());
    const QImage img = grabImage(column());
    const int stripTop = column()->controlWidget()->y();
    for (int y = 0; y < stripTop; ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(!isColoured(pixel(img, x, y)),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// Which signals repaint the column; none of them draws the cached staff anew.
void TestNoteWidget::repaints_data()
{
    QTest::addColumn<int>("signal"); // 0 samples, 1 play cursor, 2 mouse cursor, 3 pitch
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("repainted");
    QTest::newRow("samples, real time") << 0 << true << false << true;
    QTest::newRow("samples, no real time") << 0 << false << false << false;
    QTest::newRow("play cursor while playing") << 1 << true << true << true;
    QTest::newRow("play cursor, not playing") << 1 << true << false << false;
    QTest::newRow("play cursor, no real time") << 1 << false << true << false;
    QTest::newRow("mouse cursor, not playing") << 2 << true << false << true;
    QTest::newRow("mouse cursor while playing") << 2 << true << true << false;
    QTest::newRow("new current pitch, no real time") << 3 << false << false << true;
}

void TestNoteWidget::repaints()
{
    QFETCH(int, signal);
    QFETCH(bool, realTime);
    QFETCH(bool, playing);
    QFETCH(bool, repainted);
    m_s.editNoteSett([&](CNoteSettings& s) { s.realTime = realTime; });
    openHost();
    column()->on_soundStateUpdate(playing ? CKernel::soundPlay : CKernel::soundOff);
    QCoreApplication::processEvents();
    QTRY_VERIFY(column()->hasStaffPixmap());

    struct PaintCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    column()->installEventFilter(&counter);
    // Paints still due from showing the host come first (a layout pass posts more, a busy
    // machine delivers them late): until 20 ms pass without one, at most 2 s.
    for (int round = 0, before = -1; round < 100 && counter.count != before; ++round) {
        before = counter.count;
        QTest::qWait(20);
    }
    counter.count = 0;
    switch (signal) {
    case 0:
        column()->on_songSampleUpdate(0, 100);
        break;
    case 1:
        column()->on_playCursorUpdate(1.0);
        break;
    case 2:
        column()->on_mouseCursorUpdate(1.0);
        break;
    default:
        column()->on_currDiscretePitchUpdate(69, 0, CMusicNote());
    }
    // A requested repaint is a posted event: one round of the event loop delivers it.
    QCoreApplication::processEvents();
    QCOMPARE(counter.count > 0, repainted);
    QVERIFY(column()->hasStaffPixmap());
    column()->removeEventFilter(&counter);

    column()->on_displaySettUpdate();
    QVERIFY(!column()->hasStaffPixmap());
}

// The strip expands while the mouse is over the column and collapses when it leaves,
// unless a combo popup is open; then the next timer tick after the popup closed does it.
void TestNoteWidget::stripFollowsMouse()
{
    openHost();
    NoteControlWidget* strip = column()->controlWidget();
    QVERIFY(!strip->isExpanded());
    sendEnter(column());
    QVERIFY(strip->isExpanded());
    QVERIFY(strip->row(NoteControlWidget::rowMore)->isVisible());
    sendLeave(column());
    QVERIFY(!strip->isExpanded());
    QVERIFY(!strip->row(NoteControlWidget::rowMore)->isVisible());

    for (QComboBoxX* combo : {strip->clefTypeCombo(), strip->keyCombo()}) {
        sendEnter(column());
        combo->showPopup();
        QVERIFY(strip->isPopupOpen());
        sendLeave(column());
        QVERIFY(strip->isExpanded());
        QVERIFY(QMetaObject::invokeMethod(column(), "on_timer"));
        QVERIFY(strip->isExpanded());
        combo->hidePopup();
        QVERIFY(!strip->isPopupOpen());
        QVERIFY(QMetaObject::invokeMethod(column(), "on_timer"));
        QVERIFY2(!strip->isExpanded(), combo->objectName().toLatin1());
    }
    // The timer leaves an expanded strip alone while the mouse is inside.
    sendEnter(column());
    QVERIFY(QMetaObject::invokeMethod(column(), "on_timer"));
    QVERIFY(strip->isExpanded());
}

// The bar-line menu keeps the strip open in the same way.
void TestNoteWidget::stripStaysOpenForMenu()
{
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    openHost();
    NoteControlWidget* strip = column()->controlWidget();
    sendEnter(column());
    setLastPopupMenuCloseTime(-100.0);
    bool openWhileShown = false;
    bool expandedWhileShown = false;
    const auto watch = handleNextModal([&](QWidget* popup) {
        openWhileShown = strip->isPopupOpen();
        sendLeave(column());
        QMetaObject::invokeMethod(column(), "on_timer");
        expandedWhileShown = strip->isExpanded();
        closeModal(popup);
    });
    strip->barShiftButton()->click();
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("QMenu"));
    QVERIFY(openWhileShown);
    QVERIFY(expandedWhileShown);
    QVERIFY(!strip->isPopupOpen());
    QVERIFY(QMetaObject::invokeMethod(column(), "on_timer"));
    QVERIFY(!strip->isExpanded());
}

void TestNoteWidget::soundState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("off") << int(CKernel::soundOff) << false << true;
    QTest::newRow("play") << int(CKernel::soundPlay) << true << false;
    QTest::newRow("mouse") << int(CKernel::soundMouse) << false << false;
    QTest::newRow("record") << int(CKernel::soundRec) << true << false;
}

void TestNoteWidget::soundState()
{
    QFETCH(int, state);
    QFETCH(bool, playing);
    QFETCH(bool, enabled);
    openHost();
    column()->on_soundStateUpdate(CKernel::soundRec);
    column()->on_soundStateUpdate(CKernel::SoundState(state));
    QCOMPARE(column()->isPlaying(), playing);
    QCOMPARE(column()->controlWidget()->isEnabled(), enabled);
}

// The column registers itself in the controller and clears only its own entry.
void TestNoteWidget::registration()
{
    auto first = std::make_unique<NoteWidget>();
    QCOMPARE(g_pGui->getNoteWidget(), first.get());
    auto second = std::make_unique<NoteWidget>();
    QCOMPARE(g_pGui->getNoteWidget(), second.get());
    first.reset();
    QCOMPARE(g_pGui->getNoteWidget(), second.get());
    second.reset();
    QCOMPARE(g_pGui->getNoteWidget(), static_cast<NoteWidget*>(nullptr));
    QCOMPARE(QString(NoteWidget().statusTip()),
             QStringLiteral("Fenster 'Notenzeilenkopf'. Einstellungen zur Notendarstellung."));
}

// The column with the strip expanded, for a look: treble in score practice with a good
// note and its live deviation, bass with a bad note below the staff, six flats with a
// natural sign and a transposition.
void TestNoteWidget::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("clefType");
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("transp");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("rating");
    QTest::newRow("treble") << "treble" << int(CMusicClef::treble) << 1 << 0 << 66 << 0;
    QTest::newRow("bass") << "bass" << int(CMusicClef::bass) << 0 << 0 << 40 << 1;
    QTest::newRow("six flats") << "sixflats" << int(CMusicClef::treble) << -4 << -2 << 74 << 0;
}

void TestNoteWidget::pictures()
{
    QFETCH(QString, name);
    QFETCH(int, clefType);
    QFETCH(int, fifths);
    QFETCH(int, transp);
    QFETCH(int, pitch);
    QFETCH(int, rating);
    QVERIFY(practicedoc::build(*m_s.kernel));
    practicedoc::sing(*m_s.kernel, CSongDoc::modeSpec,
                      {{1.0, 3.0 - practicedoc::kLate, pitch, {0.2}}});
    m_s.editNoteSett([&](CNoteSettings& s) {
        s.clef.set(clefType, 0);
        s.key.set(fifths, false);
        s.transp = transp;
        s.realTime = true;
    });
    openHost(1400, 640);
    const double space = 24.0;
    m_host->placeStaff(space, 200);
    m_s.kernel->setMouseCursorPos(2.0);
    column()->on_currDiscretePitchUpdate(pitch, rating, CMusicNote());
    sendEnter(column());
    QTRY_VERIFY(column()->controlWidget()->row(NoteControlWidget::rowMore)->isVisible());

    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(widgettest::savePicture(
        grabImage(column()), QStringLiteral("%1/notewidget-%2-%3.png").arg(dir, name, fontTag())));
    // The expanded strip leaves clef, staff and note free.
    const QString fault = coverFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QRect strip = column()->controlWidget()->geometry();
    const double pen = space * 21.0 / 256.0;
    QVERIFY(strip.top() >= column()->staffPosToY(-4) + pen
            || strip.bottom() < column()->staffPosToY(4) - pen);
}

void TestNoteWidget::clefChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("bottomLine"); // the sounding pitch of the lowest staff line
    QTest::addColumn<int>("topLine");
    const struct
    {
        const char* name;
        int type;
        int bottom; // E4, F3, D3, G2
        int top;    // F5, G4, E4, A3
    } clefs[] = {{"treble", CMusicClef::treble, 64, 77},
                 {"alto", CMusicClef::alto, 53, 67},
                 {"tenor", CMusicClef::tenor, 50, 64},
                 {"bass", CMusicClef::bass, 43, 57}};
    for (const auto& c : clefs)
        for (int octave : {-1, 0, 1})
            QTest::addRow("%s, octave %d", c.name, octave)
                << c.type << octave << c.bottom + 12 * octave << c.top + 12 * octave;
}

// Every clef and octave choice: the plane's staff lines lie at the pitches the clef gives
// them, the column and the notation dialog draw the same clef, and with room around the
// staff the octave mark stands whole below the staff for an octave lower, above it for an
// octave higher, none without.
void TestNoteWidget::clefChoices()
{
    QFETCH(int, type);
    QFETCH(int, octave);
    QFETCH(int, bottomLine);
    QFETCH(int, topLine);
    m_s.editNoteSett([&](CNoteSettings& s) { s.clef.set(type, octave); });
    // Diatonic steps are spread evenly over the plane's pitch axis: within a semitone.
    QVERIFY(std::abs(m_s.kernel->getStaffLinePitch(-4) - bottomLine) < 1.0);
    QVERIFY(std::abs(m_s.kernel->getStaffLinePitch(4) - topLine) < 1.0);

    openHost(800, 700);
    const CClefPlacement::Engraving shown = column()->clefEngraving(column()->height());
    CClefPlacement::Header roomy;
    roomy.space = kSpace;
    roomy.middleY = 400.0;
    roomy.freeBottom = 800.0;
    const CClefPlacement::Engraving dialog =
        CClefPlacement::engrave(CMusicClef(type, octave), getMusicFont(kSpace), roomy);
    QCOMPARE(shown.clefGlyph, dialog.clefGlyph);
    QCOMPARE(shown.clefPos, dialog.clefPos);
    QCOMPARE(shown.markGlyph, dialog.markGlyph);
    QCOMPARE(shown.markShown, octave != 0);
    QCOMPARE(shown.scale, 1.0); // the column has room: nothing shrinks
    if (octave < 0)
        QVERIFY(shown.markBox.top() > column()->staffPosToY(-4));
    if (octave > 0)
        QVERIFY(shown.markBox.bottom() < column()->staffPosToY(4));
}

void TestNoteWidget::octaveMarkEngraved_data()
{
    QTest::addColumn<int>("height"); // of the window holding the column
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("near"); // the staff a space from the strip (or the top edge)
    for (int height : {260, 400, 560, 760})
        for (int type = CMusicClef::treble; type <= CMusicClef::bass; ++type)
            for (int octave : {-1, 0, 1})
                for (bool near : {false, true})
                    QTest::addRow("%d px, %s, octave %d%s", height,
                                  qPrintable(CMusicClef::getTypeName(type, false)), octave,
                                  near ? ", staff at the edge" : "")
                        << height << type << octave << near;
}

// A table over column heights and the clef and octave choices, the staff taking the same
// share of the column at every height (as the plane shows the same tones): the octave mark
// stands a fixed small gap from the clef, under its tail or over its head, never over the
// clef, the staff lines or the control strip, and inside the column unless the staff stands
// so near its edge that the full-size mark reaches past it; where the rows are few, clef and
// mark are drawn smaller; the mark is really painted where it is said to be.
void TestNoteWidget::octaveMarkEngraved()
{
    QFETCH(int, height);
    QFETCH(int, type);
    QFETCH(int, octave);
    QFETCH(bool, near);
    m_s.editNoteSett([&](CNoteSettings& s) { s.clef.set(type, octave); });
    openHost(1600, height); // a resize of the window to that height
    const double space = height / 20.0;
    int middle = int(height * (octave > 0 ? 0.4 : 0.5));
    if (near)
        middle = octave > 0 ? int(3 * space) : column()->controlWidget()->y() - int(3 * space);
    m_host->placeStaff(space, middle);
    QCoreApplication::processEvents();
    const QImage image = grabImage(column());
    const CClefPlacement::Engraving e = column()->clefEngraving(column()->height());
    const QRect strip = column()->controlWidget()->geometry();
    const double s = column()->staffSpace();
    QVERIFY(std::abs(s - space) < 0.5);

    QCOMPARE(e.markGlyph != 0, octave != 0);
    if (!e.markShown) {
        QCOMPARE(e.markBox, QRectF());
        // Left out only where the rows are few.
        QVERIFY2(octave == 0 || near, "mark left out");
        return;
    }
    const auto text = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString boxes = QStringLiteral("mark %1, clef %2, strip %3, scale %4")
                              .arg(text(e.markBox), text(e.clefBox), text(strip))
                              .arg(e.scale);
    QVERIFY2(e.scale <= 1.0 && e.scale >= CClefPlacement::kMinScale, qPrintable(boxes));
    QVERIFY2(!e.markBox.intersects(e.clefBox), qPrintable(boxes));
    QVERIFY2(!covers(QRectF(strip), e.markBox), qPrintable(boxes));
    // Inside the column; where the staff stands so near an edge that the full-size mark
    // reaches past it, clef and mark keep their full size, cut by the edge.
    const QRectF inColumn(0, 0, column()->width(), column()->height());
    QVERIFY2(inColumn.contains(e.markBox)
                 || (near && e.scale == 1.0 && inColumn.intersects(e.clefBox)),
             qPrintable(boxes));
    // The staff lines, with the width of their pen.
    const double pen = s * 21.0 / 256.0;
    const QRectF staff(0.0, column()->staffPosToY(4) - pen, column()->width(),
                       column()->staffPosToY(-4) - column()->staffPosToY(4) + 2 * pen);
    QVERIFY2(!e.markBox.intersects(staff), qPrintable(boxes));
    // A fixed gap to the clef (or the staff, where the clef ends inside it), under the clef.
    const double gap = CClefPlacement::kGapSpaces * s * e.scale;
    const double apart = octave < 0
                             ? e.markBox.top() - std::max(e.clefBox.bottom(), staff.bottom() - pen)
                             : std::min(e.clefBox.top(), staff.top() + pen) - e.markBox.bottom();
    QVERIFY2(std::abs(apart - gap) < 0.01,
             qPrintable(boxes + QStringLiteral(", gap %1").arg(apart)));
    QVERIFY2(e.markBox.center().x() > e.clefBox.left()
                 && e.markBox.center().x() < e.clefBox.right(),
             qPrintable(boxes));
    // Big enough rows keep clef and mark whole.
    if (height >= 560 && !near)
        QCOMPARE(e.scale, 1.0);

    // The mark's ink is there (the column draws unsqueezed at this width).
    QVERIFY(column()->width() >= column()->wantedWidth());
    const QRect inner = e.markBox.toAlignedRect().adjusted(1, 1, -1, -1);
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            dark += grey(pixel(image, x, y)) < 128 ? 1 : 0;
    QVERIFY2(dark > inner.width() * inner.height() / 8, qPrintable(boxes));
}

// The singer picks "octave below" in the strip under the column, with the keyboard, and
// leaves the column: the strip folds and the mark stands whole above it.
void TestNoteWidget::octaveMarkChosenInStrip()
{
    openHost(1400, 480);
    sendEnter(column());
    QTRY_VERIFY(column()->controlWidget()->row(NoteControlWidget::rowClefOct)->isVisible());
    QComboBoxX* octaves = column()->controlWidget()->clefOctCombo();
    octaves->setFocus();
    for (int i = 0; i < octaves->count() && octaves->currentData().toInt() != -1; ++i)
        QTest::keyClick(octaves, Qt::Key_Down);
    QCOMPARE(doc().getNoteSett().clef.octave, -1);
    m_host->placeStaff(24.0, 300); // the staff, an octave lower now, low near the strip
    sendLeave(column());
    QTRY_VERIFY(!column()->controlWidget()->isExpanded());
    QCoreApplication::processEvents();
    const QImage image = grabImage(column());
    const CClefPlacement::Engraving e = column()->clefEngraving(column()->height());
    QVERIFY2(e.markShown, qPrintable(QStringLiteral("clef bottom %1, strip at %2, scale %3")
                                         .arg(e.clefBox.bottom())
                                         .arg(column()->controlWidget()->y())
                                         .arg(e.scale)));
    QVERIFY(e.markBox.bottom() <= column()->controlWidget()->y());
    QVERIFY(!e.markBox.intersects(e.clefBox));
    const QRect inner = e.markBox.toAlignedRect().adjusted(1, 1, -1, -1);
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            dark += grey(pixel(image, x, y)) < 128 ? 1 : 0;
    QVERIFY(dark > inner.width() * inner.height() / 8);
    QVERIFY(widgettest::savePicture(image, testOutputDir() + "/notewidget-octave-chosen.png"));
}

// The column for every clef and octave choice, with room around the staff (top row) and
// with the staff at the control strip (bottom row): test-output/notewidget-clefs.png.
void TestNoteWidget::clefPictures()
{
    openHost(800, 480);
    const int w = column()->width();
    const int h = column()->height();
    QImage sheet(12 * (w + 4), 2 * (h + 4), QImage::Format_ARGB32);
    sheet.fill(QColor(90, 90, 90));
    QPainter painter(&sheet);
    int i = 0;
    for (int type = CMusicClef::treble; type <= CMusicClef::bass; ++type) {
        for (int octave : {-1, 0, 1}) {
            m_s.editNoteSett([&](CNoteSettings& s) { s.clef.set(type, octave); });
            const int stripTop = column()->controlWidget()->y();
            const int near = octave > 0 ? int(4 * kWideSpace) : stripTop - int(4 * kWideSpace);
            for (int variant = 0; variant < 2; ++variant) {
                m_host->placeStaff(kWideSpace, variant == 0 ? h / 3 : near);
                QCoreApplication::processEvents();
                painter.drawImage(i * (w + 4), variant * (h + 4), grabImage(column()));
            }
            ++i;
        }
    }
    painter.end();
    QVERIFY(widgettest::savePicture(sheet, testOutputDir() + "/notewidget-clefs.png"));
}

// The column with "treble, octave below" and "treble, octave above" at three window
// heights, the staff taking the same share of each: test-output/notewidget-clef-heights.png.
void TestNoteWidget::clefHeightPictures()
{
    const int heights[] = {260, 480, 760};
    QImage sheet(6 * 240, 760 + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(90, 90, 90));
    QPainter painter(&sheet);
    int i = 0;
    for (int height : heights) {
        for (int octave : {-1, 1}) {
            m_s.editNoteSett([&](CNoteSettings& s) { s.clef.set(CMusicClef::treble, octave); });
            openHost(1600, height);
            m_host->placeStaff(height / 20.0, int(height * (octave > 0 ? 0.4 : 0.5)));
            QCoreApplication::processEvents();
            painter.drawImage(i * 240 + 4, 4, grabImage(column()));
            ++i;
        }
    }
    painter.end();
    QVERIFY(widgettest::savePicture(sheet, testOutputDir() + "/notewidget-clef-heights.png"));
}

void TestNoteWidget::stripLeavesStaffFree_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("height"); // of the column
    QTest::addColumn<double>("textScale");
    QTest::addColumn<bool>("score");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("staff"); // 0 fitted above the strip, 1 in the middle, 2 low
    QTest::addColumn<int>("sheetIndex");
    // The column's heights in the program's window (English, window manager): 1280 x 600,
    // 870 x 680 with the tool bars in two rows, and 1280 wide at 768 and 1024 (the same
    // bars above and below as at 600).
    const struct
    {
        const char* window;
        int column;
    } heights[] = {{"1280x600", 375}, {"870x680", 415}, {"1280x768", 543}, {"1280x1024", 799}};
    const char* staffNames[] = {"staff fitted above the strip", "staff in the middle", "staff low"};
    for (const auto& h : heights) {
        int index = 0;
        for (double scale : {1.0, 1.25})
            for (bool score : {true, false})
                for (bool expanded : {false, true})
                    for (int staff : {0, 1, 2})
                        QTest::addRow("window %s, text %d %%, %s, %s, %s", h.window,
                                      int(scale * 100), score ? "score" : "free",
                                      expanded ? "expanded" : "folded", staffNames[staff])
                            << QString::fromLatin1(h.window) << h.column << scale << score
                            << expanded << staff << index++;
    }
}

// At the window heights a singer meets, with the desktop's font and 125 % text: the control
// strip, folded in free and score practice, never covers the clef "treble, octave below",
// its 8 or the current note two ledger lines under the staff, wherever the view leaves the
// staff (as the view fits the tones: the clef's reach just above the folded strip; in the
// middle; low, the 8 at the column's bottom edge), expanded too: where the column has no
// room for it on one side of them, it opens beside the column, over the plane (the topmost
// widget there), the clef at full size; in the tallest column with the staff in the middle it
// stays in the column. The 8 and the note are painted where the placement says. A sheet per
// window height and font: test-output/notewidget-room-<window>-<font>.png.
void TestNoteWidget::stripLeavesStaffFree()
{
    QFETCH(QString, window);
    QFETCH(int, height);
    QFETCH(double, textScale);
    QFETCH(bool, score);
    QFETCH(bool, expanded);
    QFETCH(int, staff);
    QFETCH(int, sheetIndex);
    const TextScale text(textScale);
    m_s.kernel->setPractMode(score ? CSongDoc::modeSpec : CSongDoc::modeFree);
    m_s.editNoteSett([](CNoteSettings& s) {
        s.clef.set(CMusicClef::treble, -1);
        s.realTime = false;
    });
    openHost(1400, height);
    const double space = height / 20.0;
    m_host->placeStaff(space, height / 2);
    const NoteWidget::ClefReach reach = column()->clefReach();
    const double strip = reach.strip;
    int middle = height / 2;
    if (staff == 0)
        middle = int(height - strip - reach.below - 2 * space);
    else if (staff == 2)
        middle = int(height - reach.below - 2 * space - 2);
    m_host->placeStaff(space, middle);
    const int pitch = roundToInt(m_s.kernel->getStaffLinePitch(-8));
    column()->on_currDiscretePitchUpdate(pitch, 0, CMusicNote());
    if (expanded) {
        sendEnter(column());
        QTRY_VERIFY(column()->controlWidget()->row(NoteControlWidget::rowMore)->isVisible());
    }
    QCoreApplication::processEvents();
    const QImage img = grabImage(column());

    // 24 cases a window height, eight in a row, each as wide as the widest column (15 % of
    // the host) with a strip beside it.
    static QImage sheet;
    const int perRow = 8;
    const int cellWidth = 2 * roundToInt(0.15 * m_host->width()) + 8;
    const int cellHeight = height + 8;
    if (sheetIndex == 0) {
        sheet = QImage(perRow * cellWidth, 3 * cellHeight, QImage::Format_ARGB32);
        sheet.fill(QColor(90, 90, 90));
    }
    {
        // A strip wider than the cell (a large desktop font) is drawn smaller to fit.
        QImage picture = grabColumnAndStrip();
        if (picture.width() > cellWidth - 8)
            picture = picture.scaledToWidth(cellWidth - 8, Qt::SmoothTransformation);
        QPainter painter(&sheet);
        painter.drawImage((sheetIndex % perRow) * cellWidth + 4,
                          (sheetIndex / perRow) * cellHeight + 4, picture);
    }
    QVERIFY(widgettest::savePicture(
        sheet,
        testOutputDir() + QStringLiteral("/notewidget-room-%1-%2.png").arg(window, fontTag())));

    const CStaffHeaderLayout::Layout& layout = column()->currentLayout();
    const CClefPlacement::Engraving& e = layout.clef;
    NoteControlWidget* stripWidget = column()->controlWidget();
    if (layout.beside) {
        QVERIFY(expanded);
        QCOMPARE(e.scale, 1.0);
        // Over the plane, right of the column, and on top there.
        QCOMPARE(stripWidget->parentWidget(), column()->parentWidget());
        QCOMPARE(stripInColumn().left(), column()->width());
        QVERIFY(stripInColumn().bottom() < column()->height());
        const QWidget* under = m_host->childAt(stripWidget->geometry().center());
        QVERIFY(under == stripWidget || stripWidget->isAncestorOf(under));
    } else {
        QCOMPARE(stripWidget->parentWidget(), column());
    }
    if (height >= 799 && staff == 1)
        QVERIFY(!layout.beside);
    const QString fault = coverFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(darkShare(img, e.markBox) > 0.125, qPrintable(boxText(e.markBox)));
    // The head, in its colour, at its row.
    const double y = column()->staffPosToY(column()->currentNoteLook().linePos);
    QVERIFY(isColoured(pixel(img, int(headX(space) + 0.5 * space), row(y))));
    // Where the view leaves room (the staff fitted or in the middle), the clef keeps its size
    // while the strip is folded.
    if (staff < 2 && !expanded)
        QCOMPARE(e.scale, 1.0);
}

// In a low column with the staff in the middle, the strip opens beside the column. The mouse
// goes on from the column into the strip: it stays open, also when the mouse goes back into
// the column; when the mouse leaves the strip for the plane, it folds back into the column,
// and it does so when the column is hidden while it is open.
void TestNoteWidget::stripBesideFollowsMouse()
{
    m_s.editNoteSett([](CNoteSettings& s) { s.clef.set(CMusicClef::treble, -1); });
    openHost(1280, 375);
    m_host->placeStaff(375 / 20.0, 375 / 2);
    column()->on_currDiscretePitchUpdate(roundToInt(m_s.kernel->getStaffLinePitch(-8)), 0,
                                         CMusicNote());
    NoteControlWidget* strip = column()->controlWidget();
    const auto inColumn = [&] {
        return strip->parentWidget() == column() && !column()->currentLayout().beside
               && QRect(QPoint(), column()->size()).contains(strip->geometry());
    };
    QVERIFY(inColumn());

    sendEnter(column());
    QVERIFY(strip->isExpanded());
    QVERIFY(column()->currentLayout().beside);
    QCOMPARE(strip->parentWidget(), m_host.get());
    QVERIFY(strip->isVisible());
    // Qt's order when the mouse crosses over: Leave for the column, then Enter for the strip.
    sendLeave(column());
    sendEnter(strip);
    QCoreApplication::processEvents();
    QVERIFY(strip->isExpanded());
    QVERIFY(QMetaObject::invokeMethod(column(), "on_timer"));
    QVERIFY(strip->isExpanded());
    sendLeave(strip);
    sendEnter(column());
    QCoreApplication::processEvents();
    QVERIFY(strip->isExpanded());
    sendLeave(column());
    sendEnter(strip);
    QCoreApplication::processEvents();
    QVERIFY(strip->isExpanded());
    QVERIFY(
        widgettest::savePicture(grabColumnAndStrip(), testOutputDir() + "/notewidget-beside.png"));

    sendLeave(strip);
    QTRY_VERIFY(!strip->isExpanded());
    QVERIFY(inColumn());
    QVERIFY(strip->isVisible());
    QVERIFY(coverFault().isEmpty());

    sendEnter(column());
    QVERIFY(column()->currentLayout().beside);
    column()->hide();
    QVERIFY(!strip->isExpanded());
    QVERIFY(inColumn());
    QVERIFY(!strip->isVisible());
    column()->show();
    QVERIFY(strip->isVisible());
}

// The hover panel is open while a project with another practice mode and clef opens and
// the window gets another height; then the mouse leaves. The column on the screen (its
// painted pixels, not a fresh rendering) shows the octave mark once, where the placement
// says: it equals a fresh rendering of the column.
void TestNoteWidget::noStaleMarkAfterHover()
{
    m_s.editNoteSett([](CNoteSettings& s) { s.clef.set(CMusicClef::treble, -1); });
    openHost(1400, 640);
    m_host->placeStaff(28.0, 300);
    sendEnter(column());
    QTRY_VERIFY(column()->controlWidget()->isExpanded());
    QCoreApplication::processEvents();

    // The new project: score practice, its own clef and view, a lower window.
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    m_s.editNoteSett([](CNoteSettings& s) { s.clef.set(CMusicClef::treble, -1); });
    m_host->resize(1400, 420);
    QTRY_COMPARE(column()->height(), 420);
    m_host->placeStaff(18.0, 260);
    QCoreApplication::processEvents();
    sendLeave(column());
    QTRY_VERIFY(!column()->controlWidget()->isExpanded());
    // Every requested paint delivered: the screen's picture stops changing.
    QImage shown;
    QVERIFY(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            const QImage now = m_host->screen()->grabWindow(m_host->winId()).toImage();
            const bool same = now == shown;
            shown = now;
            return same;
        },
        5000));
    const QRect where(column()->mapTo(m_host.get(), QPoint(0, 0)), column()->size());
    const QImage painted = shown.copy(where).convertToFormat(QImage::Format_RGB32);
    const QImage fresh = grabImage(column()).convertToFormat(QImage::Format_RGB32);
    QVERIFY(widgettest::savePicture(painted, testOutputDir() + "/notewidget-after-hover.png"));
    const CClefPlacement::Engraving& e = column()->currentLayout().clef;
    QVERIFY(e.markShown);
    QVERIFY2(darkShare(painted, e.markBox) > 0.125, qPrintable(boxText(e.markBox)));
    QCOMPARE(painted.size(), fresh.size());
    int differing = 0;
    QRect stale;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (!isNearColour(pixel(painted, x, y), pixel(fresh, x, y), 24)) {
                ++differing;
                stale |= QRect(x, y, 1, 1);
            }
    QVERIFY2(
        differing == 0,
        qPrintable(QStringLiteral("%1 stale pixels in %2").arg(differing).arg(boxText(stale))));
    const QString fault = coverFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestNoteWidget::stripHoldsAtEveryPlace_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("height"); // of the column
    QTest::addColumn<double>("textScale");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("octave");
    QTest::addColumn<double>("spaces"); // staff spaces in the column's height
    // The column's heights in the program's window (English, window manager): 1280 x 600
    // and 800 x 600 maximised, 870 x 680 with the tool bars in two rows.
    const struct
    {
        const char* window;
        int width;
        int column;
    } windows[] = {{"1280x600", 1280, 375}, {"870x680", 870, 415}, {"800x600", 800, 341}};
    for (const auto& w : windows)
        for (double scale : {1.0, 1.25})
            for (bool expanded : {false, true})
                for (int octave : {-1, 1})
                    for (double spaces : {20.0, 12.0})
                        QTest::addRow("window %s, text %d %%, %s, 8 %s, %g spaces", w.window,
                                      int(scale * 100), expanded ? "expanded" : "folded",
                                      octave < 0 ? "below" : "above", spaces)
                            << w.width << w.column << scale << expanded << octave << spaces;
}

// The staff goes through the whole column in steps of 3 px, from above its top edge to
// below its bottom edge, with the current note two ledger lines under the staff. At every
// place: the strip covers nothing that is in sight of the clef, its 8, the staff lines and
// the note wherever a place of the strip (at the top or the bottom, any of its forms) leaves
// them free with the clef at some size, and never the clef; where some place leaves the
// full-size clef with its 8, the staff and the note free, the clef is drawn at its full size
// with its 8. The full-size clef and the rows of staff and note come from
// the notation font's metrics. A sheet per row: test-output/notewidget-sweep-<row>.png.
void TestNoteWidget::stripHoldsAtEveryPlace()
{
    QFETCH(int, windowWidth);
    QFETCH(int, height);
    QFETCH(double, textScale);
    QFETCH(bool, expanded);
    QFETCH(int, octave);
    QFETCH(double, spaces);
    const TextScale text(textScale);
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    m_s.editNoteSett([octave](CNoteSettings& s) {
        s.clef.set(CMusicClef::treble, octave);
        s.realTime = false;
    });
    openHost(windowWidth, height);
    const double space = height / spaces;
    m_host->placeStaff(space, height / 2);
    const int pitch = roundToInt(m_s.kernel->getStaffLinePitch(-8));
    column()->on_currDiscretePitchUpdate(pitch, 0, CMusicNote());
    if (expanded) {
        sendEnter(column());
        QTRY_VERIFY(column()->controlWidget()->row(NoteControlWidget::rowMore)->isVisible());
    }
    const NoteWidget::ClefReach reach = column()->clefReach();
    const QFont musicFont = getMusicFont(column()->staffSpace());
    const QRectF head = QFontMetricsF(musicFont).boundingRect(QChar(getNoteGlyph(4, 0)));
    const NoteControlWidget* strip = column()->controlWidget();
    std::vector<double> forms{double(strip->stateHeight(expanded, false))};
    if (expanded)
        forms.push_back(strip->stateHeight(true, true));

    QStringList faults;
    std::vector<QImage> shots;
    const int first = int(-2.0 * space - reach.below - 4.0);
    const int last = int(height + 2.0 * space + reach.above + 4.0);
    LayoutWatch watch(column());
    for (int middle = first; middle <= last; middle += 3) {
        watch.reset();
        m_host->placeStaff(space, middle);
        QCoreApplication::processEvents();
        const CStaffHeaderLayout::Layout& layout = column()->currentLayout();
        const CClefPlacement::Engraving& e = layout.clef;
        const QString at = QStringLiteral("middle line at %1: ").arg(middle);
        // The column's own layout handling (the strip's new form, its place) settles.
        if (!watch.settle() || watch.maxDepth > 2)
            faults << at
                          + QStringLiteral("%1 layout events, nested %2 deep")
                                .arg(watch.events)
                                .arg(watch.maxDepth);

        // The full-size clef and mark where the staff puts them, and the rows of staff and
        // note; a place of the strip leaves them free when it crosses none of their rows.
        CClefPlacement::Header open;
        open.clefX = 1.5 * column()->staffSpace();
        open.space = column()->staffSpace();
        open.middleY = column()->staffPosToY(0);
        open.freeTop = -1e9;
        open.freeBottom = 1e9;
        const CClefPlacement::Engraving full =
            CClefPlacement::engrave(doc().getNoteSett().clef, musicFont, open);
        const double noteY = column()->staffPosToY(column()->currentNoteLook().linePos);
        const double pen = column()->staffSpace() * 21.0 / 256.0; // the staff lines' pen
        std::vector<std::pair<double, double>> rows{
            {full.clefBox.top(), full.clefBox.bottom()},
            {full.markBox.top(), full.markBox.bottom()},
            {column()->staffPosToY(4) - pen, column()->staffPosToY(-4) + pen},
            {noteY + head.top(), noteY + head.bottom()}};
        // Which places of the strip leave staff, note, clef and 8 free: the full-size ones
        // (cut by the column's edge where the staff stands past it) or a smaller engraving
        // between the strip and the other edge.
        bool allFit = false;
        bool fullFits = false;
        for (double h : forms)
            for (const double top : {0.0, height - h}) {
                const auto free = [&](const std::pair<double, double>& r) {
                    const double touch = CStaffHeaderLayout::kTouchPixels;
                    return r.second <= top + touch || r.first >= top + h - touch;
                };
                if (!free(rows[2]) || !free(rows[3]))
                    continue;
                const bool full = free(rows[0]) && free(rows[1]);
                CClefPlacement::Header between = open;
                between.freeTop = top > 0.0 ? 0.0 : h;
                between.freeBottom = top > 0.0 ? top : height;
                const CClefPlacement::Engraving smaller =
                    CClefPlacement::engrave(doc().getNoteSett().clef, musicFont, between);
                fullFits = fullFits || full;
                allFit = allFit || full || smaller.markShown;
            }
        const QString fault = coverFault();
        if (!fault.isEmpty() && (allFit || layout.beside || fault.contains("clef")))
            faults << at + fault;
        if (fullFits && (e.scale != 1.0 || !e.markShown))
            faults << at
                          + QStringLiteral("the clef drawn at %1 %2 though a place of the strip "
                                           "leaves it free at full size")
                                .arg(e.scale)
                                .arg(e.markShown ? "" : "without its 8");
        if (layout.beside && e.scale != 1.0)
            faults << at + QStringLiteral("beside the column, the clef at %1").arg(e.scale);
        if ((middle - first) % 45 == 0)
            shots.push_back(grabColumnAndStrip());
    }

    // The sheet: every 15th place, left to right.
    int sheetWidth = 4;
    for (const QImage& shot : shots)
        sheetWidth += shot.width() + 4;
    QImage sheet(sheetWidth, height + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(90, 90, 90));
    {
        QPainter painter(&sheet);
        int x = 4;
        for (const QImage& shot : shots) {
            painter.drawImage(x, 4, shot);
            x += shot.width() + 4;
        }
    }
    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QVERIFY(widgettest::savePicture(
        sheet, testOutputDir() + QStringLiteral("/notewidget-sweep-%1.png").arg(name)));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of the places fail, e.g.\n%2")
                                              .arg(faults.size())
                                              .arg(faults.mid(0, 6).join('\n'))));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestNoteWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notewidget.moc"

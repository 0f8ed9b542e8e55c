// The practice plane without its painting and mouse handling: the maps of time and pitch
// against both bars, the keyboard rows, the strips repainted for changed frames, cursors
// and ratings, the lyrics position, the page-turn marks in the settings, and the following
// of the play cursor and the sung pitch while playing, recording and in mouse mode.
#include "view/ActionWidget.h"

#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"
#include "view/ActionAreaWidget.h"
#include "view/ScrollZoomWidget.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using planehost::PlaneHost;
using planehost::recordFrames;
using planehost::s_now;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;

// Collects the regions the widget is painted in.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintLog() override { m_widget->removeEventFilter(this); }

    // Lets every pending paint happen, then forgets it.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        region = QRegion();
    }
    // Lets the paints of what the test triggered happen; the region they covered.
    QRegion collect()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return region;
    }

    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* m_widget;
};

// Columns first..last over the full height, or none.
QRect columns(int first, int last, int height)
{
    return last < first ? QRect() : QRect(first, 0, last - first + 1, height);
}

void storePageTurnF(double f0, double f1)
{
    QSettings settings;
    settings.setValue(g_keyGuiPageTurnF.arg(0), f0);
    settings.setValue(g_keyGuiPageTurnF.arg(1), f1);
}

} // namespace

class TestActionWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void coordinates_data();
    void coordinates();
    void keyRows_data();
    void keyRows();
    void planeHeight();
    void kernelSignals();
    void stripRepaints_data();
    void stripRepaints();
    void ratingRepaints_data();
    void ratingRepaints();
    void lyricsPosition_data();
    void lyricsPosition();
    void lyricsStandWholeInSight_data();
    void lyricsStandWholeInSight();
    void pageTurnSettings_data();
    void pageTurnSettings();
    void followPlayCursor_data();
    void followPlayCursor();
    void pageTurnWhileAnimating();
    void followPitch_data();
    void followPitch();
    void mouseCursorHides();
    void recordingTurnsPages();
    void recordingScrolls();

private:
    CKernel& kernel() { return *m_session->kernel; }
    CSongDoc& doc() { return *kernel().getSongDoc(); }
    // A shown host whose plane is kWidth x kHeight pixels.
    void makeHost();
    void enterState(CKernel::SoundState state);
    // Touches the time bar (a press and release on its handle) at the current clock.
    void touchBar(ScrollZoomWidget* bar);

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<PlaneHost> m_host;
};

void TestActionWidget::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
}

void TestActionWidget::init()
{
    m_session->reset();
    storePageTurnF(0.7, 0.6);
}

void TestActionWidget::cleanup()
{
    m_host.reset();
}

void TestActionWidget::cleanupTestCase()
{
    m_host.reset();
    m_session.reset();
}

void TestActionWidget::makeHost()
{
    m_host = std::make_unique<PlaneHost>(kWidth, kHeight);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QCOMPARE(m_host->plane->size(), QSize(kWidth, kHeight));
}

void TestActionWidget::enterState(CKernel::SoundState state)
{
    QVERIFY2(kernel().setSoundState(state), qPrintable(kernel().getLastError()));
    QCOMPARE(kernel().getSoundState(), state);
}

void TestActionWidget::touchBar(ScrollZoomWidget* bar)
{
    const QPoint handle = bar->orientation() == Qt::Horizontal
                              ? QPoint((bar->handleStart() + bar->handleEnd()) / 2, 10)
                              : QPoint(10, (bar->handleStart() + bar->handleEnd()) / 2);
    widgettest::sendMousePress(bar, handle);
    widgettest::sendMouseRelease(bar, handle);
    QCOMPARE(bar->lastUserScrollTime(), s_now);
}

// --- Coordinates ---------------------------------------------------------------------------------

void TestActionWidget::coordinates_data()
{
    QTest::addColumn<double>("timeX1");
    QTest::addColumn<double>("timeZoom");
    QTest::addColumn<double>("pitchCentre");
    QTest::addColumn<double>("pitchZoom");

    QTest::newRow("origin") << 0.0 << 100.0 << 60.0 << 10.0;
    QTest::newRow("scrolled, zoomed in") << 12.5 << 37.5 << 71.3 << 15.5;
    QTest::newRow("zoomed out") << 0.0 << 13.4 << 64.5 << 5.7;
}

// Time runs right from the window's start, pitch up from the window's centre in the middle
// of the plane; the staff positions lie 12/7 semitone apart per step.
void TestActionWidget::coordinates()
{
    QFETCH(double, timeX1);
    QFETCH(double, timeZoom);
    QFETCH(double, pitchCentre);
    QFETCH(double, pitchZoom);
    makeHost();
    m_host->timeBar->setStartZoomF(timeX1, timeZoom);
    m_host->pitchBar->setCenterZoomF(pitchCentre, pitchZoom);
    const ActionWidget& p = *m_host->plane;

    QCOMPARE(p.timeToX(timeX1), 0.0);
    QVERIFY(std::abs(p.timeToX(timeX1 + 2.0) - 2.0 * timeZoom) < 1e-9);
    QVERIFY(std::abs(p.xToTime(p.timeToX(timeX1 + 3.7)) - (timeX1 + 3.7)) < 1e-9);

    QVERIFY(std::abs(p.pitchToY(pitchCentre) - kHeight / 2.0) < 1e-9);
    // Higher pitches lie higher up.
    QVERIFY(std::abs(p.pitchToY(pitchCentre + 1.0) - (kHeight / 2.0 - pitchZoom)) < 1e-9);
    QVERIFY(std::abs(p.yToPitch(p.pitchToY(pitchCentre - 2.25)) - (pitchCentre - 2.25)) < 1e-9);
    QVERIFY(std::abs(p.staffPosToY(2) - p.staffPosToY(0) + pitchZoom * 24.0 / 7.0) < 1e-9);
}

void TestActionWidget::keyRows_data()
{
    QTest::addColumn<double>("pitchCentre");
    QTest::addColumn<double>("pitchZoom");

    QTest::newRow("10 px per semitone") << 60.0 << 10.0;
    QTest::newRow("fractional zoom and scroll") << 71.3 << 15.5;
    QTest::newRow("whole keyboard") << 64.5 << 5.7;
    QTest::newRow("at the top") << 105.0 << 20.0;
}

// The stripes of the background keyboard line up with the pitch axis: each semitone's rows
// span its pitch +- 0.5 (within a pixel) and meet the neighbours' rows.
void TestActionWidget::keyRows()
{
    QFETCH(double, pitchCentre);
    QFETCH(double, pitchZoom);
    int top = -1;
    int bottom = -1;
    {
        PlaneHost hidden(kWidth, kHeight);
        hidden.plane->keyRows(60, top, bottom);
        QCOMPARE(QPoint(top, bottom), QPoint(0, 0)); // no keyboard image yet
    }
    makeHost();
    m_host->pitchBar->setCenterZoomF(pitchCentre, pitchZoom);
    ActionWidget& plane = *m_host->plane;
    plane.grab();
    int checked = 0;
    int aboveTop = INT_MIN;
    for (int pitch = plane.getClavHighPitch(); pitch >= plane.getClavLowPitch(); --pitch) {
        plane.keyRows(pitch, top, bottom);
        const double yTop = plane.pitchToY(pitch + 0.5);
        const double yBottom = plane.pitchToY(pitch - 0.5);
        if (yBottom < 0 || yTop > kHeight)
            continue;
        QVERIFY2(std::abs(top - yTop) <= 1.0 && std::abs(bottom - yBottom) <= 1.0,
                 qPrintable(QStringLiteral("%1: %2..%3, axis %4..%5")
                                .arg(pitch)
                                .arg(top)
                                .arg(bottom)
                                .arg(yTop)
                                .arg(yBottom)));
        if (aboveTop != INT_MIN)
            QCOMPARE(aboveTop, top);
        aboveTop = bottom;
        ++checked;
    }
    QVERIFY(checked > 10);
    for (int outside : {plane.getClavLowPitch() - 1, plane.getClavHighPitch() + 1}) {
        plane.keyRows(outside, top, bottom);
        QCOMPARE(QPoint(top, bottom), QPoint(0, 0));
    }
}

// The practice-range panel and the rating bar take their rows from the plane; the main
// window's switch hides the rating bar.
void TestActionWidget::planeHeight()
{
    makeHost();
    ActionWidget& p = *m_host->plane;
    QCOMPARE(p.planeHeight(), kHeight); // free practice, nothing marked

    kernel().setArea(2.0, 4.0);
    QVERIFY(p.getAreaWidget()->isVisible());
    QTRY_VERIFY(p.planeHeight() < kHeight - 10); // once laid out
    QCOMPARE(p.planeHeight(), kHeight - p.getAreaWidget()->height());

    QVERIFY(practicedoc::build(kernel()));
    QVERIFY(p.isRatingBarVisible());
    QCOMPARE(p.planeHeight(), kHeight - ActionWidget::kRatingBarHeight);
    p.on_showSpToneRatings(false);
    QVERIFY(!p.isRatingBarVisible());
    QCOMPARE(p.planeHeight(), kHeight);
    p.on_showSpToneRatings(true);
    kernel().setPractMode(CSongDoc::modeFree);
    QVERIFY(!p.isRatingBarVisible());
}

// The kernel's signals bring the document's state into the plane.
void TestActionWidget::kernelSignals()
{
    makeHost();
    ActionWidget& p = *m_host->plane;
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMin = 36;
    recog.pitchMax = 84;
    kernel().setRecogSett(recog);
    QCOMPARE(p.getClavLowPitch(), 36);
    QCOMPARE(p.getClavHighPitch(), 84);
    QCOMPARE(p.getLyricsTopPitch(), 60.0); // no target tones: the keyboard's middle

    kernel().setPlayCursorPos(3.0);
    QCOMPARE(p.getPlayCursorX(), int(p.timeToX(3.0)));
    m_host->timeBar->setStartZoomF(1.0, 50.0);
    QCOMPARE(p.getPlayCursorX(), 100);

    QVERIFY(practicedoc::build(kernel()));
    kernel().setMouseCursorPos(doc().getSpToneStarts()[4] + 0.01);
    QCOMPARE(p.getMouseSpTone(), 4);
    QCOMPARE(p.getCurrSpTone(), 4); // not playing: the tone at the mouse
    kernel().setPlayCursorPos(doc().getSpToneStarts()[1] + 0.01);
    enterState(CKernel::soundPlay);
    // Playing: the tone at the play cursor (which a count-in may have moved).
    QCOMPARE(p.getCurrSpTone(), doc().findSpTone(kernel().getPlayCursorPos()));
    QVERIFY(p.getCurrSpTone() != 4);
    QCOMPARE(p.getMouseSpTone(), 4);
    enterState(CKernel::soundOff);
    QCOMPARE(p.getCurrSpTone(), 4);
    kernel().setPractMode(CSongDoc::modeFree);
    QCOMPARE(p.getCurrSpTone(), -1);
    QCOMPARE(p.getMouseSpTone(), -1);
}

// --- Repaints ------------------------------------------------------------------------------------

void TestActionWidget::stripRepaints_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QRect>("expected");

    // 100 px per second from 0: frame i (its centre) at column i; the strip reaches 31
    // columns left of the frame before the first and 30 right of the one after the last.
    QTest::newRow("frames in the view") << "frames" << 100.0 << 110.0 << columns(68, 141, kHeight);
    QTest::newRow("frames at the start") << "frames" << 0.0 << 5.0 << columns(0, 36, kHeight);
    QTest::newRow("frames just beyond the view")
        << "frames" << 820.0 << 830.0 << columns(788, 799, kHeight);
    QTest::newRow("frames far beyond the view") << "frames" << 900.0 << 910.0 << QRect();
    QTest::newRow("play cursor") << "play" << 2.0 << 2.5 << columns(140, 310, kHeight);
    QTest::newRow("mouse cursor") << "mouse" << 4.0 << 3.0 << columns(240, 460, kHeight);
    QTest::newRow("cursor within its column") << "play" << 2.0 << 2.005 << QRect();
}

void TestActionWidget::stripRepaints()
{
    QFETCH(QString, change);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QRect, expected);
    makeHost();
    m_host->timeBar->setStartZoomF(0.0, 100.0);
    ActionWidget& p = *m_host->plane;
    if (change == QLatin1String("play"))
        kernel().setPlayCursorPos(from);
    else if (change == QLatin1String("mouse"))
        kernel().setMouseCursorPos(from);
    PaintLog log(&p);
    log.settle();

    if (change == QLatin1String("frames"))
        p.on_songSampleUpdate(int(from), int(to));
    else if (change == QLatin1String("play"))
        kernel().setPlayCursorPos(to);
    else
        kernel().setMouseCursorPos(to);
    QCOMPARE(log.collect().boundingRect(), expected);
}

void TestActionWidget::ratingRepaints_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ratingBar");
    QTest::addColumn<int>("scoreRating");
    QTest::addColumn<QRect>("expected");

    // The second tone runs from 1.0 to 1.5 s, at 100 px per second.
    QTest::newRow("one tone") << 1 << true << 0 << columns(95, 154, kHeight);
    QTest::newRow("one tone, score ratings only") << 1 << false << 2 << columns(95, 154, kHeight);
    QTest::newRow("every tone") << -1 << true << 0 << QRect(0, 0, kWidth, kHeight);
    QTest::newRow("no ratings shown") << 1 << false << 0 << QRect();
}

void TestActionWidget::ratingRepaints()
{
    QFETCH(int, index);
    QFETCH(bool, ratingBar);
    QFETCH(int, scoreRating);
    QFETCH(QRect, expected);
    kernelfixture::setScore(kernel(), 10.0, {{0.2, 0.8, 60}, {1.0, 1.5, 62}, {2.0, 3.0, 64}});
    CDisplaySettings display = doc().getDisplaySett(CSongDoc::modeSpec);
    display.scoreRating = scoreRating;
    doc().setDisplaySett(CSongDoc::modeSpec, display);
    makeHost();
    m_host->timeBar->setStartZoomF(0.0, 100.0);
    ActionWidget& p = *m_host->plane;
    p.on_showSpToneRatings(ratingBar);
    QCOMPARE(p.spToneRect(1), columns(95, 154, kHeight));
    QCOMPARE(p.spToneRect(3), QRect());
    PaintLog log(&p);
    log.settle();

    p.on_spToneRatingUpdate(index);
    QCOMPARE(log.collect().boundingRect(), expected);
}

// --- Lyrics position -----------------------------------------------------------------------------

void TestActionWidget::lyricsPosition_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<double>("expected");

    // Treble clef: the middle line (B4) at 59.5 + 6.5 * 12/7, a staff space 24/7 semitones.
    const double s0 = 59.5 + 6.5 * 12.0 / 7.0;
    const double sp = 24.0 / 7.0;
    QTest::newRow("no target tones: the keyboard's middle") << "empty" << 64.5;
    QTest::newRow("target tones without a score: below the lowest") << "tones" << 58.5;
    QTest::newRow("score: below the staff") << "small" << s0 - 3.5 * sp - 1.0;
    // C4 on the first ledger line, six steps below the middle line.
    QTest::newRow("score: below a low note head") << "low" << s0 + 0.5 * sp * (-6 - 3) - 0.2;
}

void TestActionWidget::lyricsPosition()
{
    QFETCH(QString, document);
    QFETCH(double, expected);
    if (document == QLatin1String("tones")) {
        kernelfixture::setScore(kernel(), 5.0, {{0.5, 1.0, 64}, {1.0, 2.0, 60}});
    } else if (document == QLatin1String("small")) {
        QVERIFY(practicedoc::build(kernel()));
    } else if (document == QLatin1String("low")) {
        practicedoc::TrackWriter melody("Melodie");
        const int q = practicedoc::kTicksPerQuarter;
        const int pitches[] = {67, 72, 76, 60, 71, 74, 69, 67};
        for (int i = 0; i < 8; ++i)
            melody.note(i * q, q, 0, pitches[i]);
        const QByteArray smf =
            smf::file(1, q, {practicedoc::conductor({{0, 500000}}).chunk(), melody.chunk()});
        QString error;
        QVERIFY2(practicedoc::start(kernel(), smf, QStringLiteral("Melodie"), &error),
                 qPrintable(error));
        QCOMPARE(doc().getNoteSett().clef, CMusicClef(CMusicClef::treble, 0));
    }
    makeHost();
    QVERIFY2(std::abs(m_host->plane->getLyricsTopPitch() - expected) < 1e-9,
             qPrintable(QString::number(m_host->plane->getLyricsTopPitch(), 'g', 12)));
}

// Centring the view on the template keeps the lyrics whole in sight: the band, high enough
// for its text in the lyrics font, between the plane's top and the page-turn icon, clear of
// the rating bar and the practice-range panel under the plane, with the tones in sight too;
// in planes as low as a small window's and with every lyrics size.
void TestActionWidget::lyricsStandWholeInSight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lyricsSize");
    QTest::addColumn<bool>("ratingBar");
    QTest::addColumn<bool>("area");
    for (const int height : {230, 330, 760})
        for (const int size : {-2, 0, 2})
            for (const bool bar : {true, false})
                QTest::addRow("%d px, size %d%s", height, size, bar ? ", rating bar" : "")
                    << height << size << bar << false;
    QTest::newRow("230 px, practice range marked") << 230 << 0 << true << true;
}

void TestActionWidget::lyricsStandWholeInSight()
{
    QFETCH(int, height);
    QFETCH(int, lyricsSize);
    QFETCH(bool, ratingBar);
    QFETCH(bool, area);
    QVERIFY(practicedoc::build(kernel()));
    CDisplaySettings sett = doc().getDisplaySett(CSongDoc::modeSpec);
    sett.lyrics = true;
    sett.lyricsSize = lyricsSize;
    kernel().setDisplaySett(sett);
    if (area)
        kernel().setArea(1.0, 4.0);
    m_host = std::make_unique<PlaneHost>(kWidth, height);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    ActionWidget& p = *m_host->plane;
    p.on_showSpToneRatings(ratingBar);
    QCoreApplication::processEvents();
    QCOMPARE(p.isRatingBarVisible(), ratingBar);
    const auto* areaPanel = p.findChild<ActionAreaWidget*>();
    QCOMPARE(areaPanel->isVisible(), area);

    g_pGui->centerYViewOnSpTones();
    QVERIFY(QTest::qWaitFor([this] { return !m_host->pitchBar->isAnimating(); }, 20000));

    const QRectF band = p.lyricsBandRect();
    QVERIFY(!band.isEmpty());
    const QFont font = ActionWidget::lyricsFont(doc().getDisplaySett(CSongDoc::modeSpec));
    const QFontMetricsF fm(font);
    // The text's top lies a little under the band's top.
    QVERIFY2(
        band.top() + 0.15 * font.pixelSize() + fm.height() <= band.bottom(),
        qPrintable(
            QStringLiteral("band %1 px for text %2 px high").arg(band.height()).arg(fm.height())));
    // What covers the plane's lowest rows.
    double free = p.height();
    if (ratingBar)
        free -= ActionWidget::kRatingBarHeight;
    if (area)
        free = std::min(free, double(areaPanel->y()));
    const QRect icon = p.pageTurnIconRect();
    QVERIFY(!icon.isEmpty());
    QCOMPARE(double(icon.bottom() + 1), free);
    const QString where = QStringLiteral("band %1..%2, page icon from %3, plane %4 high")
                              .arg(band.top())
                              .arg(band.bottom())
                              .arg(icon.top())
                              .arg(p.height());
    QVERIFY2(band.top() >= 0.0 && band.bottom() <= icon.top(), qPrintable(where));
    // The tones stay in sight above it.
    const auto& pitches = doc().getSpTonePitches();
    const auto [lowest, highest] = std::minmax_element(pitches.begin(), pitches.end());
    QVERIFY2(p.pitchToY(*highest + 0.5) >= 0.0 && p.pitchToY(*lowest - 0.5) <= band.top(),
             qPrintable(where));
}

// --- Page-turn marks -----------------------------------------------------------------------------

void TestActionWidget::pageTurnSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("expected");

    QTest::newRow("none: the default") << QVariant() << 0.6;
    QTest::newRow("inside") << QVariant(0.35) << 0.35;
    QTest::newRow("ends") << QVariant(1.0) << 1.0;
    QTest::newRow("too small") << QVariant(0.05) << 0.1;
    QTest::newRow("negative") << QVariant(-3.0) << 0.1;
    QTest::newRow("too large") << QVariant(1.7) << 1.0;
    QTest::newRow("not a number") << QVariant(std::nan("")) << 0.6;
    QTest::newRow("infinite") << QVariant(HUGE_VAL) << 0.6;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 0.6;
}

// Read limited to 0.1 .. 1.0 (a mark beyond the plane could not be grabbed back), the
// default for what is no number; written back when the plane goes.
void TestActionWidget::pageTurnSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    {
        QSettings settings;
        if (stored.isValid())
            settings.setValue(g_keyGuiPageTurnF.arg(1), stored);
        else
            settings.remove(g_keyGuiPageTurnF.arg(1));
        settings.setValue(g_keyGuiPageTurnF.arg(0), 0.45);
    }
    m_host = std::make_unique<PlaneHost>(kWidth, kHeight);
    QCOMPARE(m_host->plane->getPageTurnF(1), expected);
    QCOMPARE(m_host->plane->getPageTurnF(0), 0.45);
    m_host.reset();
    QCOMPARE(QSettings().value(g_keyGuiPageTurnF.arg(1)).toDouble(), expected);
    QCOMPARE(QSettings().value(g_keyGuiPageTurnF.arg(0)).toDouble(), 0.45);
}

// --- Following the play cursor ---------------------------------------------------------------------

void TestActionWidget::followPlayCursor_data()
{
    QTest::addColumn<double>("pageTurnF");
    QTest::addColumn<double>("loopStart"); // a looped marked range, or none (-1)
    QTest::addColumn<double>("loopEnd");
    QTest::addColumn<double>("viewX1");
    QTest::addColumn<double>("from"); // the cursor before, and where it moves
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("touchedAgo"); // the user touched the time bar; -1 never
    QTest::addColumn<double>("expectedX1");

    // 800 px at 80 px per second: a 10 s view; 10 px are 0.125 s; page marks at 0.7 and 0.3
    // lie at columns 560 and 240. Free practice, 60 s.
    QTest::newRow("page: before the mark")
        << 0.7 << -1.0 << -1.0 << 0.0 << 5.0 << 6.0 << -1.0 << 0.0;
    // One second ahead (8.5 s) at a tenth of the width (1 s).
    QTest::newRow("page: past the mark") << 0.7 << -1.0 << -1.0 << 0.0 << 6.0 << 7.5 << -1.0 << 7.5;
    QTest::newRow("page: left of the view")
        << 0.7 << -1.0 << -1.0 << 20.0 << 25.0 << 5.0 << -1.0 << 5.0;
    QTest::newRow("page: near the end")
        << 0.7 << -1.0 << -1.0 << 45.0 << 52.0 << 58.0 << -1.0 << 50.0;
    // The cursor, from column 320, comes a twentieth nearer the mark: column 316.
    QTest::newRow("continuous: a twentieth nearer")
        << 0.3 << -1.0 << -1.0 << 0.0 << 4.0 << 4.05 << -1.0 << 4.05 - 316.5 / 80.0;
    QTest::newRow("continuous: on the mark stays")
        << 0.3 << -1.0 << -1.0 << 10.0 << 13.0 << 13.5 << -1.0 << 13.5 - 240.5 / 80.0;
    QTest::newRow("continuous: not before the start")
        << 0.3 << -1.0 << -1.0 << 0.0 << 1.0 << 1.05 << -1.0 << 0.0;
    // A range shorter than the view is shown whole, ending 10 px after the range.
    QTest::newRow("page: short range shown whole")
        << 0.7 << 20.0 << 25.0 << 0.0 << 21.0 << 21.5 << -1.0 << 25.125 - 10.0;
    // Continuous scrolling goes there a tenth of the way per update.
    QTest::newRow("continuous: short range shown whole")
        << 0.3 << 20.0 << 25.0 << 40.0 << 21.0 << 21.5 << -1.0 << 0.9 * 40.0 + 0.1 * 19.875;
    // A long range: continuous scrolling goes a tenth of the way towards the range's start
    // (less 10 px) and never before it.
    QTest::newRow("continuous: towards a long range")
        << 0.3 << 20.0 << 40.0 << 0.0 << 20.0 << 20.5 << -1.0 << 1.9875;
    QTest::newRow("continuous: at a long range's start")
        << 0.3 << 20.0 << 40.0 << 19.875 << 21.0 << 21.05 << -1.0 << 19.875;
    QTest::newRow("touched 1.5 s ago: still")
        << 0.7 << -1.0 << -1.0 << 0.0 << 6.0 << 7.5 << 1.5 << 0.0;
    QTest::newRow("touched 2.5 s ago: turns")
        << 0.7 << -1.0 << -1.0 << 0.0 << 6.0 << 7.5 << 2.5 << 7.5;
}

void TestActionWidget::followPlayCursor()
{
    QFETCH(double, pageTurnF);
    QFETCH(double, loopStart);
    QFETCH(double, loopEnd);
    QFETCH(double, viewX1);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, touchedAgo);
    QFETCH(double, expectedX1);
    storePageTurnF(pageTurnF, 0.6);
    if (loopStart >= 0.0) {
        CSoundSettings sound = doc().getSoundSett();
        sound.loop = true;
        doc().setSoundSett(sound);
        kernel().setArea(loopStart, loopEnd);
    }
    makeHost();
    ScrollZoomWidget& bar = *m_host->timeBar;
    bar.setStartZoomF(viewX1, 80.0);
    QCOMPARE(bar.x1(), viewX1);
    if (touchedAgo >= 0.0) {
        s_now -= touchedAgo;
        touchBar(&bar);
        s_now += touchedAgo;
        bar.setStartZoomF(viewX1, 80.0);
    }
    kernel().setPlayCursorPos(from);
    enterState(CKernel::soundPlay);
    QCOMPARE(bar.x1(), viewX1);

    kernel().setPlayCursorPos(to);
    QCOMPARE(kernel().getPlayCursorPos(), to);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isAnimating(), 5000);
    QVERIFY2(std::abs(bar.x1() - expectedX1) < 1e-9,
             qPrintable(QString::number(bar.x1(), 'g', 12)));
}

// A page turn runs its second out before the next one is considered; stopping the sound
// ends it where it is.
void TestActionWidget::pageTurnWhileAnimating()
{
    makeHost();
    ScrollZoomWidget& bar = *m_host->timeBar;
    bar.setStartZoomF(0.0, 80.0);
    kernel().setPlayCursorPos(6.0);
    enterState(CKernel::soundPlay);
    kernel().setPlayCursorPos(7.5);
    QVERIFY(bar.isAnimating());
    kernel().setPlayCursorPos(30.0);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isAnimating(), 5000);
    QCOMPARE(bar.x1(), 7.5);

    kernel().setPlayCursorPos(15.0);
    QVERIFY(bar.isAnimating());
    enterState(CKernel::soundOff);
    QVERIFY(!bar.isAnimating());
    const double stopped = bar.x1();
    QVERIFY(stopped >= 7.5 && stopped < 15.0);
    QTest::qWait(50);
    QCOMPARE(bar.x1(), stopped);
}

// --- Following the pitch ---------------------------------------------------------------------------

void TestActionWidget::followPitch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("pitch");    // sung from 1 s to 3 s (free practice) or the tone's
    QTest::addColumn<bool>("voiced");     // the frames are voiced
    QTest::addColumn<int>("takeFrames");  // frames the take keeps, 0 all
    QTest::addColumn<QString>("touched"); // the bar touched a second ago: "time", "pitch"
    QTest::addColumn<double>("band");     // where the pitch is pulled to (fraction of the
                                          // height), 0 for nowhere

    const int free = CSongDoc::modeFree;
    const int score = CSongDoc::modeSpec;
    // The pitch window is centred on 60 at 10 px per semitone: the middle 60 % spans
    // about 60 +- 15.
    QTest::newRow("inside the middle") << free << 70.0 << true << 0 << "" << 0.0;
    QTest::newRow("above: towards 20 %") << free << 82.0 << true << 0 << "" << 0.2;
    QTest::newRow("below: towards 80 %") << free << 40.0 << true << 0 << "" << 0.8;
    QTest::newRow("unvoiced") << free << 82.0 << false << 0 << "" << 0.0;
    QTest::newRow("beyond a short take") << free << 82.0 << true << 150 << "" << 0.0;
    QTest::newRow("pitch bar touched") << free << 82.0 << true << 0 << "pitch" << 0.0;
    QTest::newRow("time bar touched") << free << 82.0 << true << 0 << "time" << 0.0;
    QTest::newRow("score: the target tone") << score << 84.0 << false << 0 << "" << 0.2;
}

// In mouse mode every move of the mouse cursor to a new column pulls a pitch outside the
// middle 60 % of the plane a tenth of the way towards 20 % or 80 % of its height.
void TestActionWidget::followPitch()
{
    QFETCH(int, mode);
    QFETCH(double, pitch);
    QFETCH(bool, voiced);
    QFETCH(int, takeFrames);
    QFETCH(QString, touched);
    QFETCH(double, band);
    if (mode == CSongDoc::modeSpec) {
        kernelfixture::setScore(kernel(), 5.0, {{1.0, 3.0, int(pitch)}});
        // The steps alone: the tones' place under the bar numbers is the view rule's own.
        CDisplaySettings sett = doc().getDisplaySett(CSongDoc::modeSpec);
        sett.metrBarNumbers = false;
        kernel().setDisplaySett(sett);
    } else {
        CRecording& take = *doc().getCurrRec();
        if (voiced)
            kernelfixture::sing(take, 1.0, 3.0, pitch);
        kernel().calcRecPitchCurve();
        if (takeFrames > 0)
            take.frames.resize(size_t(takeFrames));
    }
    makeHost();
    ActionWidget& p = *m_host->plane;
    ScrollZoomWidget& bar = *m_host->pitchBar;
    m_host->timeBar->setStartZoomF(0.0, 100.0);
    bar.setCenterZoomF(60.0, 10.0);
    const int h = p.planeHeight();
    if (!touched.isEmpty()) {
        s_now -= 1.0;
        touchBar(touched == QLatin1String("pitch") ? &bar : m_host->timeBar);
        s_now += 1.0;
        bar.setCenterZoomF(60.0, 10.0);
    }
    enterState(CKernel::soundMouse);

    // The pitch followed: the target tone's, or the corrected pitch sung.
    auto followed = [&](double t) {
        const std::vector<CPitchFrame>& frames = doc().getCurrRec()->frames;
        const size_t i = size_t(kernel().timeToPitchInd(t));
        return mode == CSongDoc::modeSpec || i >= frames.size() ? pitch
                                                                : double(frames[i].corrPitch);
    };
    for (double t : {1.5, 1.6, 1.7}) {
        const double x1 = bar.x1();
        const double y = p.pitchToY(followed(t));
        kernel().setMouseCursorPos(t);
        const double yNew = p.pitchToY(followed(t));
        if (band == 0.0) {
            QCOMPARE(bar.x1(), x1);
        } else {
            // A tenth of the way.
            QVERIFY2(std::abs((yNew - band * h) - 0.9 * (y - band * h)) < 1e-6,
                     qPrintable(QStringLiteral("%1 -> %2").arg(y).arg(yNew)));
        }
    }
}

// During playback the mouse cursor hides after a second without motion; motion and every
// state but playing show it again.
void TestActionWidget::mouseCursorHides()
{
    makeHost();
    ActionWidget& p = *m_host->plane;
    m_host->timeBar->setStartZoomF(0.0, 80.0);
    widgettest::sendMouseMove(&p, QPoint(300, 200));
    enterState(CKernel::soundPlay);
    s_now += 0.5;
    kernel().setPlayCursorPos(2.0);
    QVERIFY(!g_pGui->isMouseCursorSupr());
    s_now += 0.6;
    kernel().setPlayCursorPos(2.1);
    QVERIFY(g_pGui->isMouseCursorSupr());

    widgettest::sendMouseMove(&p, QPoint(310, 200));
    QVERIFY(!g_pGui->isMouseCursorSupr());
    s_now += 1.5;
    kernel().setPlayCursorPos(2.2);
    QVERIFY(g_pGui->isMouseCursorSupr());
    enterState(CKernel::soundOff);
    QVERIFY(!g_pGui->isMouseCursorSupr());
}

// --- A recording ---------------------------------------------------------------------------------------

// Page mode (mark at 0.7 of a 20 s view): the cursor runs to the mark, then the page turns
// so that the position one second ahead stands at a tenth of the width; the cursor never
// leaves the view.
void TestActionWidget::recordingTurnsPages()
{
    makeHost();
    ActionWidget& p = *m_host->plane;
    ScrollZoomWidget& bar = *m_host->timeBar;
    bar.setStartZoomF(0.0, 40.0);
    enterState(CKernel::soundRec);
    const int mark = 560;
    int turns = 0;
    for (int k0 = 0; k0 < 3500; k0 += 10) {
        const double x1 = bar.x1();
        recordFrames(k0, k0 + 9, 60.0);
        QCOMPARE(kernel().getSoundState(), CKernel::soundRec);
        QTRY_VERIFY_WITH_TIMEOUT(!bar.isAnimating(), 5000);
        const double pos = kernel().getPlayCursorPos();
        if (bar.x1() != x1) {
            ++turns;
            QVERIFY2(std::abs((pos + 1.0 - bar.x1()) * 40.0 - 80.0) < 1.0,
                     qPrintable(QStringLiteral("%1 at %2").arg(bar.x1()).arg(pos)));
        }
        QVERIFY2(p.getPlayCursorX() >= 0 && p.getPlayCursorX() <= mark + 4,
                 qPrintable(QString::number(p.getPlayCursorX())));
    }
    QCOMPARE(turns, 2); // at about 14 s and 27 s
}

// Continuous mode (mark at 0.3): the cursor runs towards the mark, the view never before
// the start; once the cursor is a twentieth nearer per update than it runs, the view takes
// it the rest of the way, and then scrolls with the cursor held on the mark.
void TestActionWidget::recordingScrolls()
{
    storePageTurnF(0.3, 0.6);
    makeHost();
    ActionWidget& p = *m_host->plane;
    ScrollZoomWidget& bar = *m_host->timeBar;
    bar.setStartZoomF(0.0, 40.0);
    enterState(CKernel::soundRec);
    const int mark = 240;
    int column = 0;
    for (int k0 = 0; k0 < 2500; k0 += 10) {
        recordFrames(k0, k0 + 9, 60.0);
        QVERIFY(!bar.isAnimating());
        QVERIFY(bar.x1() >= 0.0);
        const double pos = kernel().getPlayCursorPos();
        QVERIFY2(p.getPlayCursorX() >= column && p.getPlayCursorX() <= mark,
                 qPrintable(QStringLiteral("%1 after %2").arg(p.getPlayCursorX()).arg(column)));
        column = p.getPlayCursorX();
        if (pos < 1.0)
            QCOMPARE(bar.x1(), 0.0);
        if (pos > 20.0) {
            QCOMPARE(column, mark);
            QVERIFY(std::abs(bar.x1() - (pos - 240.5 / 40.0)) < 1e-9);
        }
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestActionWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionwidget.moc"

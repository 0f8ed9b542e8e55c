// The lyrics band in the main window's practice plane stays whole in sight in every view the
// program makes by itself: a project opened with a view that hid the band, the following
// during a take, the take's end, the Back button, View -> Restore, the rating bar switched
// off and on, a range marked by a drag (the range panel comes), a zoom with the zoom overlay,
// new window sizes, maximised and back. In sight means: the template's tones of the visible
// time range stand inside the plane above the band, and the band, high enough for its text in
// the lyrics font, lies between the plane's top and whatever covers its bottom (the rating
// bar, the range panel) and clear of the page-turn icon; where the plane cannot hold the
// tones with the band, the tone at the play cursor is in sight and the band gets what is left
// (support/notesinsight.h). Window sizes of small screens, the
// text at 100 % and 125 %. Tones or a band the singer scrolls away by hand (a right-button
// drag, the pitch bar's handle) stay away, a zoom leaves them away too, until the next such
// view.
// Pictures: test-output/lyricsinsight-<case>-<step>.png.

#include "kernel/CKernel.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "sound/CSoundManager.h"
#include "support/kerneltest.h"
#include "support/notesinsight.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionWidget.h"
#include "view/MainWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using planehost::s_step;

namespace {

// The score's frames (10 ms each) and how many a batch of the take holds.
constexpr int kTakeFrames = 940;
constexpr int kTakeBatch = 50;
// A zoom at which the tones and the lyrics under them are higher than the plane.
constexpr double kTakeZoom = 25.0;

QString describe(const QRectF& r)
{
    return QStringLiteral("%1..%2").arg(r.top()).arg(r.bottom());
}

} // namespace

class TestLyricsInSight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void programViewsShowLyrics_data();
    void programViewsShowLyrics();
    void handScrollIsLeftAlone_data();
    void handScrollIsLeftAlone();

private:
    CKernel& kernel() { return *g_pKernel; }
    ActionWidget& plane() { return *g_pGui->getActionWidget(); }
    ScrollZoomWidget& pitchBar() { return *g_pGui->getYScrZWidget(); }
    // The window at that size (the offscreen windows have no frame), settled.
    void resizeWindow(QSize size);
    // Lets layouts, paints and scrolls under way end, and the view made at a scroll's end.
    void settle();
    // The plane's rows above the range panel and the rating bar while they show.
    double freeRows();
    // The faults of the lyrics band against what covers the plane, each naming the step.
    QStringList lyricsFaults(const QString& step);
    // The faults of the tones in sight and, where the plane holds them and the band, of
    // the band (notesinsight.h).
    QStringList sightFaults(const QString& step);
    // Checks the band after a step and leaves a picture of the window.
    void checkStep(const QString& step);
    // The document with its lyrics, opened from a project whose stored view left the band
    // and the tones above the plane's top.
    void openWithHiddenBand();
    // A take through the sound manager's seams, following the tones; the band is checked
    // after every batch. Ends with the take.
    void singTake();
    void clickBack();
    void triggerRestore();
    QAction* ratingBarAction();
    void markRangeByDrag();
    // Zooms the pitch axis by notches of the wheel (in when positive).
    void zoomPitch(int notches);
    // A right-button drag on the plane (the pitch window scrolled by hand) that takes the
    // tones out of the plane, below it with the band raised over the icon (direction 1), or
    // the band with them above it (-1).
    void scrollBandAway(int direction);
    QString m_case;
    QFont m_defaultFont;
    QTemporaryDir m_dir;
    std::unique_ptr<planehost::Session> m_session;
    MainWindow* m_window = nullptr;
    QStringList m_faults;
};

void TestLyricsInSight::initTestCase()
{
    QSettings().clear();
    QVERIFY(m_dir.isValid());
    m_defaultFont = QApplication::font();
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
    g_pGui->connectAll();
    m_window = g_pGui->getMainWindow();
    QVERIFY(m_window);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window, 5000));
}

void TestLyricsInSight::init()
{
    m_session->reset();
    m_faults.clear();
}

void TestLyricsInSight::cleanup()
{
    QApplication::setFont(m_defaultFont);
    m_window->showNormal();
}

void TestLyricsInSight::cleanupTestCase()
{
    m_session->reset();
    m_window = nullptr;
    m_session.reset();
}

void TestLyricsInSight::settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(QTest::qWaitFor([this] { return !pitchBar().isAnimating(); }, 5000));
    QVERIFY(QTest::qWaitFor([] { return !g_pGui->getXScrZWidget()->isAnimating(); }, 5000));
    // The plane makes the view again for where a time scroll ended on its next 50 ms tick.
    QTest::qWait(120);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void TestLyricsInSight::resizeWindow(QSize size)
{
    m_window->resize(size);
    settle();
}

double TestLyricsInSight::freeRows()
{
    // What covers the plane's bottom rows, from the widgets themselves.
    const ActionWidget& p = plane();
    double free = p.height();
    const auto* areaPanel = p.findChild<ActionAreaWidget*>();
    if (areaPanel && areaPanel->isVisible())
        free = std::min(free, double(areaPanel->y()));
    if (p.isRatingBarVisible())
        free = std::min(free, double(p.height() - ActionWidget::kRatingBarHeight));
    return free;
}

QStringList TestLyricsInSight::sightFaults(const QString& step)
{
    const notesinsight::Result notes =
        notesinsight::check(plane(), freeRows(), m_case + ", " + step);
    QStringList faults = notes.faults;
    if (notes.bandWhole)
        faults << lyricsFaults(step);
    return faults;
}

QStringList TestLyricsInSight::lyricsFaults(const QString& step)
{
    const ActionWidget& p = plane();
    const QRectF band = p.lyricsBandRect();
    const QString where = m_case + ", " + step + ": ";
    if (band.isEmpty())
        return {where + "no lyrics band"};
    QStringList faults;
    // The text, measured in the lyrics font, holds in the band.
    const QFont font =
        ActionWidget::lyricsFont(kernel().getSongDoc()->getDisplaySett(CSongDoc::modeSpec));
    const double textBottom = band.top() + 0.15 * font.pixelSize() + QFontMetricsF(font).height();
    if (textBottom > band.bottom())
        faults << where
                      + QStringLiteral("text to %1 in the band %2")
                            .arg(textBottom)
                            .arg(describe(band));
    const double free = freeRows();
    const QRect icon = p.pageTurnIconRect();
    if (band.top() < 0.0 || band.bottom() > free)
        faults << where
                      + QStringLiteral("band %1 out of the plane's free rows 0..%2")
                            .arg(describe(band))
                            .arg(free);
    if (icon.isEmpty() || band.intersects(QRectF(icon)) || icon.bottom() + 1 > free)
        faults << where
                      + QStringLiteral("band %1, page-turn icon %2..%3")
                            .arg(describe(band))
                            .arg(icon.top())
                            .arg(icon.bottom());
    return faults;
}

void TestLyricsInSight::checkStep(const QString& step)
{
    settle();
    m_faults << sightFaults(step);
    QString name = m_case + "-" + step;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QVERIFY(
        widgettest::savePicture(widgettest::grabImage(m_window),
                                widgettest::testOutputDir() + "/lyricsinsight-" + name + ".png"));
}

void TestLyricsInSight::openWithHiddenBand()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    settle();
    // The band's place and the tones above the plane's top.
    ScrollZoomWidget& bar = pitchBar();
    const ActionWidget& p = plane();
    bar.setX1(p.getLyricsTopPitch() - 3.0);
    QVERIFY(!p.isLyricsInSight());
    QVERIFY(!p.isNotesInSight());
    const QString path = m_dir.filePath(QStringLiteral("hidden.qrl"));
    QVERIFY2(kernel().saveDoc(path), qPrintable(kernel().getLastError()));
    kernel().newDoc();
    QVERIFY2(kernel().loadDoc(path), qPrintable(kernel().getLastError()));
    QCOMPARE(kernel().getSongDoc()->getPractMode(), int(CSongDoc::modeSpec));
}

void TestLyricsInSight::singTake()
{
    // Zoomed in, so that the rising tones take the view up with them.
    // The band at the plane's top, the tones above the plane: the view has to follow them.
    ScrollZoomWidget& bar = pitchBar();
    bar.setCenterZoomF(bar.centerX(), kTakeZoom);
    bar.setX1(plane().getLyricsTopPitch());
    settle();
    QVERIFY2(kernel().setSoundState(CKernel::soundRec), qPrintable(kernel().getLastError()));
    const double startX1 = pitchBar().x1();
    bool moved = false;
    for (int k = 0; k < kTakeFrames; k += kTakeBatch) {
        planehost::recordFrames(k, k + kTakeBatch - 1, 67.0);
        // The player reports where it plays (the template's voices, or the sound).
        const double t = CKernel::pitchIndToTime(k + kTakeBatch);
        CSoundManager* sound = kernel().getSoundManager();
        sound->on_playPosMidi(t);
        sound->on_playPosWave(int(std::lround(t * CSongDoc::samplesPerSec)));
        QCoreApplication::processEvents();
        moved = moved || pitchBar().x1() != startX1;
        const QStringList faults =
            sightFaults(QStringLiteral("take at %1 s").arg(kernel().getPlayCursorPos()));
        if (!faults.isEmpty()) {
            m_faults << faults;
            break;
        }
    }
    // The view followed the tones.
    if (!moved)
        m_faults << m_case + ": the take did not move the pitch window";
    checkStep(QStringLiteral("take"));
    // A recording drains by the clock.
    s_step = 0.05;
    kernel().setSoundState(CKernel::soundOff);
    s_step = 0.0;
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
}

void TestLyricsInSight::clickBack()
{
    SoundBar* bar = g_pGui->getSoundBar();
    auto* back = bar->findChild<QAction*>(QStringLiteral("actRewind"));
    QVERIFY(back);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(back));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestLyricsInSight::triggerRestore()
{
    // View -> Restore -> View.
    QAction* restore = nullptr;
    for (QMenu* menu : m_window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("&Wiederherstellen"))
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("&Ansicht"))
                    restore = a;
    QVERIFY(restore && restore->isEnabled());
    restore->trigger();
}

QAction* TestLyricsInSight::ratingBarAction()
{
    return m_window->findChild<QAction*>(QStringLiteral("spToneRatingBar"));
}

void TestLyricsInSight::markRangeByDrag()
{
    ActionWidget& p = plane();
    // On the lyrics band: free plane under the tones.
    const int y = int(p.lyricsBandRect().center().y());
    const QPoint from(p.width() / 5, y);
    const QPoint to(p.width() / 2, y);
    widgettest::sendMouseMove(&p, from);
    widgettest::sendMousePress(&p, from);
    widgettest::sendMouseMove(&p, (from + to) / 2, Qt::LeftButton);
    widgettest::sendMouseMove(&p, to, Qt::LeftButton);
    widgettest::sendMouseRelease(&p, to);
    QVERIFY(kernel().hasArea());
}

void TestLyricsInSight::zoomPitch(int notches)
{
    // Ctrl and the wheel over the pitch bar, which the central widget takes.
    MainWidget* central = g_pGui->getMainWidget();
    const QPoint at = pitchBar().mapTo(central, pitchBar().rect().center());
    widgettest::sendWheel(central, at, notches * MainWidget::kWheelNotch, 0, Qt::ControlModifier);
}

void TestLyricsInSight::scrollBandAway(int direction)
{
    ActionWidget& p = plane();
    const QRectF band = p.lyricsBandRect();
    // Down by half the plane's height, the lower tones under the band; or up until the
    // band's own place lies above the plane.
    const double hang = pitchBar().zoomF() * (pitchBar().x1() - p.getLyricsTopPitch());
    const int dy = direction > 0 ? p.planeHeight() / 2 + 10 : -int(hang + band.height()) - 10;
    // From the band, which no tone covers (a right press on a tone opens its menu).
    const QPoint from(p.width() / 3, int(band.center().y()));
    const QPoint to = from + QPoint(0, dy);
    widgettest::sendMouseMove(&p, from);
    widgettest::sendMousePress(&p, from, Qt::RightButton);
    widgettest::sendMouseMove(&p, (from + to) / 2, Qt::RightButton);
    widgettest::sendMouseMove(&p, to, Qt::RightButton);
    widgettest::sendMouseRelease(&p, to, Qt::RightButton);
}

// --- Views the program makes --------------------------------------------------------------

void TestLyricsInSight::programViewsShowLyrics_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("textScale");
    QTest::addColumn<int>("lyricsSize");
    QTest::addColumn<QSize>("resized"); // the next window size

    const QSize sizes[] = {{1280, 600}, {870, 680}, {800, 600}};
    for (const QSize& size : sizes)
        for (const double scale : {1.0, 1.25})
            QTest::addRow("%dx%d, %d %%", size.width(), size.height(), int(scale * 100))
                << size << scale << 0 << (size == sizes[0] ? sizes[2] : sizes[0]);
    QTest::newRow("800x600, 125 %, large lyrics")
        << QSize(800, 600) << 1.25 << 2 << QSize(870, 680);
}

void TestLyricsInSight::programViewsShowLyrics()
{
    QFETCH(QSize, window);
    QFETCH(double, textScale);
    QFETCH(int, lyricsSize);
    QFETCH(QSize, resized);
    m_case = QString::fromLatin1(QTest::currentDataTag());
    QFont font = m_defaultFont;
    font.setPointSizeF(font.pointSizeF() * textScale);
    QApplication::setFont(font);
    resizeWindow(window);

    openWithHiddenBand();
    checkStep(QStringLiteral("opened"));
    // Without the score image: under the sanitizers its glyphs, drawn anew at every step of
    // the pitch window, make each paint of a take last seconds.
    CDisplaySettings sett = kernel().getSongDoc()->getDisplaySett(CSongDoc::modeSpec);
    sett.score = false;
    sett.lyricsSize = lyricsSize;
    kernel().setDisplaySett(sett);
    checkStep(QStringLiteral("lyrics size"));

    singTake();
    checkStep(QStringLiteral("take ended"));
    clickBack();
    checkStep(QStringLiteral("back"));
    clickBack();
    checkStep(QStringLiteral("back to the start"));

    // The band scrolled away by hand, then View -> Restore.
    scrollBandAway(1);
    settle();
    QVERIFY(!plane().isNotesInSight());
    triggerRestore();
    checkStep(QStringLiteral("restored"));

    // The rating bar switched one way and back.
    QAction* ratingBar = ratingBarAction();
    QVERIFY(ratingBar && ratingBar->isVisible());
    for (int i = 0; i < 2; ++i) {
        ratingBar->trigger();
        QCOMPARE(plane().isRatingBarVisible(), ratingBar->isChecked());
        checkStep(ratingBar->isChecked() ? QStringLiteral("rating bar on")
                                         : QStringLiteral("rating bar off"));
    }
    // The range panel comes over the rating bar.
    if (!ratingBar->isChecked())
        ratingBar->trigger();

    markRangeByDrag();
    checkStep(QStringLiteral("range marked"));

    zoomPitch(3);
    checkStep(QStringLiteral("zoomed in"));
    zoomPitch(-5);
    checkStep(QStringLiteral("zoomed out"));

    resizeWindow(resized);
    checkStep(QStringLiteral("resized"));
    resizeWindow(QSize(resized.width(), resized.height() * 3 / 4));
    checkStep(QStringLiteral("lower"));
    m_window->showMaximized();
    QVERIFY(QTest::qWaitFor([this] { return m_window->isMaximized(); }, 5000));
    checkStep(QStringLiteral("maximised"));
    m_window->showNormal();
    QVERIFY(QTest::qWaitFor([this] { return !m_window->isMaximized(); }, 5000));
    resizeWindow(window);
    checkStep(QStringLiteral("normal"));

    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join('\n')));
}

// --- Hand scrolls -------------------------------------------------------------------------

void TestLyricsInSight::handScrollIsLeftAlone_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("direction"); // the drag: 1 down (the band goes below), -1 up

    QTest::newRow("870x680, tones below") << QSize(870, 680) << 1;
    QTest::newRow("800x600, band above") << QSize(800, 600) << -1;
}

// The singer's own view stays: what the singer does next (a move over the plane, the pitch
// bar's handle, a zoom) does not pull the band back; the next view the program makes does.
void TestLyricsInSight::handScrollIsLeftAlone()
{
    QFETCH(QSize, window);
    QFETCH(int, direction);
    m_case = QString::fromLatin1(QTest::currentDataTag());
    resizeWindow(window);
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    settle();
    QVERIFY(plane().isLyricsInSight());

    ActionWidget& p = plane();
    ScrollZoomWidget& bar = pitchBar();
    scrollBandAway(direction);
    settle();
    QVERIFY(!p.isNotesInSight());
    const double x1 = bar.x1();

    // A move over the plane and a wait of its timer.
    widgettest::sendMouseMove(&p, QPoint(p.width() / 2, 5));
    QTest::qWait(120);
    settle();
    QCOMPARE(bar.x1(), x1);
    // The pitch bar's handle, a little further.
    const QPoint handle(bar.width() / 2, (bar.handleStart() + bar.handleEnd()) / 2);
    widgettest::sendMousePress(&bar, handle);
    widgettest::sendMouseMove(&bar, handle + QPoint(0, -direction * 3), Qt::LeftButton);
    widgettest::sendMouseRelease(&bar, handle + QPoint(0, -direction * 3));
    settle();
    QVERIFY(bar.x1() != x1);
    QVERIFY(!p.isNotesInSight());
    zoomPitch(2);
    settle();
    QVERIFY(!p.isNotesInSight());

    clickBack();
    checkStep(QStringLiteral("back"));
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join('\n')));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestLyricsInSight test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lyricsinsight.moc"

// Where a take or a replay starts when the singer asks for it while the time bar still
// scrolls: in the main window on the fake sound threads, through the program's own event
// loop and the time bar's real animation. A take (or a replay) runs to the end, Back puts
// the play cursor at the play start and scrolls the view there over half a second, and
// Record or Play comes after 0 to 0.45 s, by the sound bar's buttons or by keys, also with
// a page scroll of the time bar still under way: every take starts where Back put the
// cursor; so does a take after Back and Stop during a replay. A cursor the singer scrolled
// out of view by hand still goes to the start of the view the scroll ends in, never to a
// frame it passes.

#include "kernel/CKernel.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "sound/CSoundManager.h"
#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using planehost::s_now;
using planehost::s_step;

namespace {

// The view's width in seconds, against the example's length.
constexpr double kViewSecs = 3.0;
// Frames the take hands over at a time.
constexpr int kBatch = 150;

enum class Before {
    take,   // a take to the end
    replay, // a replay to the end
    page    // a replay to the end, then a page back by hand that is still under way at Back
};

enum class Way {
    mouse, // the sound bar's buttons
    keys   // Home, then Return (Record) or Space (Play)
};

} // namespace

Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Way)

class TestTakeStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsWhereBackPutTheCursor_data();
    void startsWhereBackPutTheCursor();
    void backDuringReplay_data();
    void backDuringReplay();
    void cursorScrolledAwayGoesIntoView_data();
    void cursorScrolledAwayGoesIntoView();

private:
    CKernel& kernel() { return *g_pKernel; }
    const CSongDoc& doc() { return *g_pKernel->getSongDoc(); }
    ActionWidget& plane() { return *g_pGui->getActionWidget(); }
    ScrollZoomWidget& timeBar() { return *g_pGui->getXScrZWidget(); }
    SoundBar& soundBar() { return *g_pGui->getSoundBar(); }
    // Waits for the time bar's scroll under way to end.
    void settle();
    // The document, the view kViewSecs wide showing the play start a little in, and a take
    // (record) or a replay from the play start to the end through the sound manager's seams;
    // the view is left at the end, as the following leaves it, and the sound off.
    // With keepRunning the sound stays on, the cursor near the end.
    void runToEnd(double playStart, bool record, bool keepRunning = false);
    // The sound bar's action: its button clicked, or its key typed on the practice plane.
    void press(const char* action, Way way, Qt::Key key);
    // A click beside the time bar's handle: a page back (-1) or on (1). Gives the start of
    // the view the page goes to.
    double pageByHand(int direction);
    // Stops what the request started.
    void stopSound();

    std::unique_ptr<planehost::Session> m_session;
    MainWindow* m_window = nullptr;
};

void TestTakeStart::initTestCase()
{
    QSettings().clear();
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
    g_pGui->connectAll();
    m_window = g_pGui->getMainWindow();
    QVERIFY(m_window);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window, 5000));
    m_session->reset();
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
}

void TestTakeStart::init()
{
    // The example with its takes stays; each case's take replaces the last. The controller
    // keeps the time of the last Back: one case's Back is no second press in the next.
    stopSound();
    s_now += 100.0;
    settle();
}

void TestTakeStart::cleanup()
{
    stopSound();
    settle();
}

void TestTakeStart::cleanupTestCase()
{
    m_session->reset();
    m_window = nullptr;
    m_session.reset();
}

void TestTakeStart::settle()
{
    QVERIFY(QTest::qWaitFor([this] { return !timeBar().isAnimating(); }, 10000));
    QCoreApplication::processEvents();
}

void TestTakeStart::stopSound()
{
    // A recording drains by the clock.
    s_step = 0.05;
    kernel().setSoundState(CKernel::soundOff);
    s_step = 0.0;
}

void TestTakeStart::runToEnd(double playStart, bool record, bool keepRunning)
{
    ScrollZoomWidget& bar = timeBar();
    const double duration = doc().getDuration(doc().getPractMode());
    bar.setStartZoomF(playStart - 0.1 * kViewSecs, bar.viewPixels() / kViewSecs);
    QVERIFY(std::abs(bar.x2() - bar.x1() - kViewSecs) < 1e-6);
    kernel().setPlayCursorPos(playStart);
    QVERIFY2(kernel().setSoundState(record ? CKernel::soundRec : CKernel::soundPlay),
             qPrintable(kernel().getLastError()));
    QCOMPARE(doc().getPlayStart(doc().getPractMode()), playStart);
    CSoundManager* sound = kernel().getSoundManager();
    const int first = kernel().timeToPitchInd(playStart);
    // A replay that goes on stops short of the end.
    const int last = kernel().timeToPitchInd(keepRunning ? duration - 1.0 : duration);
    for (int k = first; k < last; k += kBatch) {
        if (record)
            planehost::recordFrames(k, std::min(k + kBatch, last) - 1, 67.0);
        // The player reports where it plays.
        const double t = CKernel::pitchIndToTime(std::min(k + kBatch, last));
        sound->on_playPosMidi(t);
        sound->on_playPosWave(int(std::lround(t * CSongDoc::samplesPerSec)));
        QCoreApplication::processEvents();
    }
    if (!keepRunning) {
        stopSound();
        QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    }
    // The following ends at the end, showing the cursor.
    bar.stopAnimation();
    bar.setX1(duration);
    kernel().setPlayCursorPos(keepRunning ? duration - 1.0 : duration);
    QVERIFY(bar.x1() > playStart);
    QVERIFY(kernel().getPlayCursorPos() > bar.x1());
}

void TestTakeStart::press(const char* action, Way way, Qt::Key key)
{
    QAction* a = soundBar().findChild<QAction*>(QLatin1String(action));
    QVERIFY(a && a->isEnabled());
    if (way == Way::mouse) {
        auto* button = qobject_cast<QToolButton*>(soundBar().widgetForAction(a));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QVERIFY(a->shortcuts().contains(QKeySequence(key)));
        plane().setFocus();
        QTest::keyClick(&plane(), key);
    }
}

double TestTakeStart::pageByHand(int direction)
{
    ScrollZoomWidget& bar = timeBar();
    const int along = direction < 0 ? bar.handleStart() - 4 : bar.handleEnd() + 4;
    const double w = bar.x2() - bar.x1();
    const double target =
        std::clamp(bar.x1() + direction * bar.pageFactor() * w, bar.totalX1(), bar.totalX2() - w);
    if (along <= 0 || along >= bar.width() - 1)
        return std::nan("");
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(along, bar.height() - 3));
    return bar.isAnimating() ? target : std::nan("");
}

void TestTakeStart::startsWhereBackPutTheCursor_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("record"); // or play
    QTest::addColumn<Way>("way");
    QTest::addColumn<double>("delay"); // s from Back to the request

    const double delays[] = {0.0, 0.05, 0.1, 0.2, 0.3, 0.45};
    for (const double d : delays) {
        const QByteArray after = QByteArray::number(d) + " s after Back";
        QTest::newRow("take, Record by mouse " + after) << Before::take << true << Way::mouse << d;
        QTest::newRow("take, Record by keys " + after) << Before::take << true << Way::keys << d;
        QTest::newRow("replay, Play by mouse " + after)
            << Before::replay << false << Way::mouse << d;
        QTest::newRow("replay, Play by keys " + after) << Before::replay << false << Way::keys << d;
        QTest::newRow("page scroll, Record by mouse " + after)
            << Before::page << true << Way::mouse << d;
        QTest::newRow("page scroll, Play by keys " + after)
            << Before::page << false << Way::keys << d;
    }
}

void TestTakeStart::startsWhereBackPutTheCursor()
{
    QFETCH(Before, before);
    QFETCH(bool, record);
    QFETCH(Way, way);
    QFETCH(double, delay);

    ScrollZoomWidget& bar = timeBar();
    const double duration = doc().getDuration(doc().getPractMode());
    QVERIFY(duration > 3.0 * kViewSecs);
    // With a page back under way, the play start lies in the view the page goes to, not in
    // the one it comes from.
    const double playStart =
        before == Before::page ? duration - 1.5 * kViewSecs : duration - 2.2 * kViewSecs;
    runToEnd(playStart, before == Before::take);
    if (before == Before::page) {
        const double pageX1 = pageByHand(-1);
        QVERIFY(pageX1 < playStart && playStart < pageX1 + kViewSecs);
    }

    press("actRewind", way, Qt::Key_Home);
    QElapsedTimer sinceBack;
    sinceBack.start();
    QCOMPARE(kernel().getPlayCursorPos(), playStart);
    // Right after Back the view has not yet left the end.
    QVERIFY(bar.isAnimating());
    QVERIFY(playStart < bar.x1());
    const int waitMs = int(std::lround(delay * 1000.0)) - int(sinceBack.elapsed());
    if (waitMs > 0)
        QTest::qWait(waitMs);

    if (record)
        press("actRecord", way, Qt::Key_Return);
    else
        press("actPlay", way, Qt::Key_Space);
    QCOMPARE(kernel().getSoundState(), record ? CKernel::soundRec : CKernel::soundPlay);
    QCOMPARE(doc().getPlayStart(doc().getPractMode()), playStart);
    QCOMPARE(kernel().getPlayStartPos(), playStart);

    // The view comes to show the start.
    settle();
    QVERIFY2(bar.x1() <= playStart && playStart <= bar.x2(),
             qPrintable(QStringLiteral("%1 in %2..%3").arg(playStart).arg(bar.x1()).arg(bar.x2())));
}

void TestTakeStart::backDuringReplay_data()
{
    QTest::addColumn<double>("delay"); // s from Back to Stop, and from Stop to Record

    QTest::newRow("at once") << 0.0;
    QTest::newRow("0.1 s apart") << 0.1;
    QTest::newRow("0.2 s apart") << 0.2;
}

// Back while a replay runs, then Stop and Record while the view still scrolls back: the
// stop leaves the scroll to the play start running, and the take starts there.
void TestTakeStart::backDuringReplay()
{
    QFETCH(double, delay);

    ScrollZoomWidget& bar = timeBar();
    const double duration = doc().getDuration(doc().getPractMode());
    const double playStart = duration - 2.2 * kViewSecs;
    runToEnd(playStart, false, true);
    QCOMPARE(kernel().getSoundState(), CKernel::soundPlay);
    press("actRewind", Way::mouse, Qt::Key_Home);
    QCOMPARE(kernel().getPlayCursorPos(), playStart);
    QVERIFY(bar.isAnimating());
    if (delay > 0.0)
        QTest::qWait(int(std::lround(delay * 1000.0)));
    press("actPlay", Way::mouse, Qt::Key_unknown);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    if (delay > 0.0)
        QTest::qWait(int(std::lround(delay * 1000.0)));
    press("actRecord", Way::mouse, Qt::Key_unknown);
    QCOMPARE(kernel().getSoundState(), CKernel::soundRec);
    QCOMPARE(doc().getPlayStart(doc().getPractMode()), playStart);
    settle();
    QVERIFY(bar.x1() <= playStart && playStart <= bar.x2());
}

void TestTakeStart::cursorScrolledAwayGoesIntoView_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<double>("delay"); // s from the page click to the request

    QTest::newRow("Record at once") << true << 0.0;
    QTest::newRow("Play 0.1 s later") << false << 0.1;
    QTest::newRow("Record 0.2 s later") << true << 0.2;
}

// Back has shown the play start; the singer pages on, past it: the take starts at the start
// of the view the page ends in.
void TestTakeStart::cursorScrolledAwayGoesIntoView()
{
    QFETCH(bool, record);
    QFETCH(double, delay);

    ScrollZoomWidget& bar = timeBar();
    runToEnd(1.0, false);
    press("actRewind", Way::mouse, Qt::Key_Home);
    QCOMPARE(kernel().getPlayCursorPos(), 1.0);
    settle();
    QVERIFY(bar.x1() <= 1.0 && 1.0 <= bar.x2());

    const double pageX1 = pageByHand(1);
    QElapsedTimer sincePage;
    sincePage.start();
    QVERIFY(pageX1 > 1.0);
    const int waitMs = int(std::lround(delay * 1000.0)) - int(sincePage.elapsed());
    if (waitMs > 0)
        QTest::qWait(waitMs);
    press(record ? "actRecord" : "actPlay", Way::mouse, Qt::Key_unknown);
    QCOMPARE(kernel().getSoundState(), record ? CKernel::soundRec : CKernel::soundPlay);
    QVERIFY2(std::abs(doc().getPlayStart(doc().getPractMode()) - pageX1) < 1e-9,
             qPrintable(QString::number(doc().getPlayStart(doc().getPractMode()))));
    settle();
    QVERIFY(std::abs(bar.x1() - pageX1) < 1e-9);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestTakeStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_takestart.moc"

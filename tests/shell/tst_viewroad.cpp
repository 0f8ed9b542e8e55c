// The staff header and the lyrics band on a singer's road through the real window: the test
// runs itself again on virtual X servers of their own with a window manager, the program in
// English with its real sound threads on the test run's PulseAudio server. Three roads:
// the window maximised on a 1280 x 1024 screen (made 870 x 680 at its end), a window of
// 870 x 680 on that screen (maximised at its end) and the window maximised on an 800 x 600
// screen. On each the first example (the round with the lyrics) is opened, a take is made
// with the Record button (looked at every few seconds while it runs) and ends at the
// piece's end (or by the button after 40 s), Back is clicked, the tones' rating bar is
// switched in the View menu until it has been off and is on again, a range is marked by a
// drag on the plane, the staff is scrolled down and up again by four right-button drags of
// 40 px each, and the view is restored in the View menu. The mouse goes through the window
// system's entry as the X server's events do, so that grabs and held buttons are real; each
// road runs to its end and lists every fault it met. One road alone runs where
// QUORILO_VIEWROAD_ROAD holds its index.
//
// In every state:
// - the staff header's control strip lies over nothing of the clef, its octave mark ("8"),
//   the staff lines and the current note that is in sight; wherever clef and mark can
//   stand whole in the column at their full size with the strip at its top or its bottom
//   (leaving staff lines and note free), they do: the clef at full size and the mark shown;
// - in every view the program makes by itself (not after the singer's own right-button
//   scrolling) the template's tones in the visible time range stand inside the practice
//   plane with the lyrics band under them, whole in the plane's visible part, above the
//   range panel and the rating bar, and apart from the page-turn icon; where the plane
//   cannot hold both, the tone at the play cursor is in sight (planechecks.h).
// Every fault is said as the singer sees it, with the rectangles (column or plane pixels).
// Pictures: test-output/viewroad-<road>-<step>.png.

#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "kernel/musicsymbols.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSynthPort.h"
#include "panels/CStaffHeaderLayout.h"
#include "panels/NoteControlWidget.h"
#include "panels/NoteWidget.h"
#include "panels/SoundBar.h"
#include "planechecks.h"
#include "programdriver.h"
#include "roadhand.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"
#include "windowsteps.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRectF>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>

using namespace programdriver;
using namespace windowsteps;
using planechecks::boxText;
using planechecks::covers;
using namespace roadhand;

namespace {

constexpr char kChildVariable[] = "QUORILO_VIEWROAD_CHILD";
constexpr char kRoadVariable[] = "QUORILO_VIEWROAD_ROAD";
// A right-button drag scrolls the staff by this many pixels.
constexpr int kScrollDrag = 40;
constexpr int kScrollDrags = 4;
// How long the take may run before the Record button stops it, and how often it is looked
// at meanwhile.
constexpr int kTakeMs = 40000;
constexpr int kTakeLookMs = 2500;
constexpr int kTakeLooks = 4;
// How long one road may go on, in ticks of the program driver (runProgram): a busy machine
// holds the road and the ticks back alike (it takes about 80 s on an idle one).
constexpr int kRoadMs = 400000;

struct Road
{
    const char* name;
    QSize screen;
    QSize window; // empty: maximised
};

const Road kRoads[] = {
    {"1280x1024-max", {1280, 1024}, {}},
    {"1280x1024-870x680", {1280, 1024}, {870, 680}},
    {"800x600-max", {800, 600}, {}},
};

App* s_app = nullptr;

// --- What the staff header shows -------------------------------------------------------

// Something the column shows, with its ink in the column's pixels.
struct Ink
{
    QString name;
    QRectF box;
};

// The staff lines and the current note's head, as the column draws them: the lines on the
// pitch bar's axis with their pen, the head's ink from the notation font's metrics at the
// staff space (across the whole column: where it stands in the row does not matter here).
QVector<Ink> staffInk(const NoteWidget* column)
{
    QVector<Ink> ink;
    const double s = column->staffSpace();
    if (s <= 0.0)
        return ink;
    const double pen = std::max(1.0, s * 21.0 / 256.0);
    const char* const names[] = {"top", "second", "middle", "fourth", "bottom"};
    for (int k = 4, i = 0; k >= -4; k -= 2, ++i) {
        const double y = column->staffPosToY(k);
        ink << Ink{QStringLiteral("the %1 staff line").arg(QLatin1String(names[i])),
                   QRectF(0.0, y - pen / 2, column->width(), pen)};
    }
    const NoteWidget::NoteLook look = column->currentNoteLook();
    if (look.pitch != INT_MIN) {
        const QRectF head = QFontMetricsF(getMusicFont(s)).boundingRect(QChar(getNoteGlyph(4, 0)));
        const double y = column->staffPosToY(look.linePos);
        ink << Ink{QStringLiteral("the current note"),
                   QRectF(0.0, y + head.top(), column->width(), head.height())};
    }
    return ink;
}

// The strip's rectangle in the column's pixels (also when it opens beside the column).
QRectF stripInColumn(const NoteWidget* column)
{
    const NoteControlWidget* strip = column->controlWidget();
    if (!strip || !strip->isVisible())
        return QRectF();
    const QWidget* top = column->window();
    return QRectF(QRect(strip->mapTo(top, QPoint()) - column->mapTo(top, QPoint()), strip->size()));
}

QStringList checkHeader(const QString& where)
{
    const NoteWidget* column = g_pGui->getNoteWidget();
    if (!column || !column->isVisible())
        return {where + ": the staff header is not shown"};
    const QRectF inSight(0.0, 0.0, column->width(), column->height());
    const QRectF strip = stripInColumn(column);
    const CStaffHeaderLayout::Layout& layout = column->currentLayout();
    const CClefPlacement::Engraving& clef = layout.clef;
    QStringList faults;
    if (clef.markGlyph == 0)
        faults << where + ": the example's clef has no octave mark";

    QVector<Ink> ink = {{QStringLiteral("the clef"), clef.clefBox}};
    if (clef.markShown)
        ink << Ink{QStringLiteral("the clef's 8"), clef.markBox};
    const QVector<Ink> staff = staffInk(column);
    ink << staff;
    for (const Ink& i : qAsConst(ink)) {
        const QRectF seen = i.box.intersected(inSight);
        if (strip.isEmpty() || !covers(seen, strip))
            continue;
        // Which part of the clef the singer misses.
        QString name = i.name;
        if (name == QLatin1String("the clef")) {
            const QRectF hidden = seen.intersected(strip);
            const bool head = hidden.top() <= i.box.top() + 1.0;
            const bool tail = hidden.bottom() >= i.box.bottom() - 1.0;
            name = head && tail ? QStringLiteral("the whole clef")
                   : head       ? QStringLiteral("the clef's head")
                   : tail       ? QStringLiteral("the clef's tail")
                                : QStringLiteral("the clef's middle");
        }
        faults << where
                      + QStringLiteral(": the strip covers %1 in a column %2x%3: strip %4, %5 %6 "
                                       "(clef at %7 of its size, its 8 %8)")
                            .arg(name)
                            .arg(column->width())
                            .arg(column->height())
                            .arg(boxText(strip), i.name, boxText(i.box))
                            .arg(clef.scale, 0, 'f', 2)
                            .arg(clef.markShown ? "shown" : "left out");
    }

    // Clef and mark at their full size, with the rows they would take.
    const double s = column->staffSpace();
    CClefPlacement::Header header;
    header.clefX = 1.5 * s;
    header.space = s;
    header.middleY = column->staffPosToY(0);
    header.freeTop = -std::numeric_limits<double>::infinity();
    header.freeBottom = std::numeric_limits<double>::infinity();
    const CClefPlacement::Engraving full = CClefPlacement::engrave(
        g_pKernel->getSongDoc()->getNoteSett().clef, getMusicFont(std::max(s, 1.0)), header);
    const QRectF fullInk = full.markShown ? full.clefBox.united(full.markBox) : full.clefBox;
    // Where the strip could lie at the top or the bottom and leave them, the staff lines
    // and the note in sight and free.
    const double h = column->height();
    const double stripH = strip.height();
    const auto leavesFree = [&](double top, double bottom) {
        const QRectF band(0.0, top, column->width(), bottom - top);
        if (fullInk.top() < 0.0 || fullInk.bottom() > h || covers(fullInk, band))
            return false;
        for (const Ink& i : staff)
            if (covers(i.box.intersected(inSight), band))
                return false;
        return true;
    };
    if (s > 0.0 && stripH > 0.0 && !layout.beside) {
        const bool atBottom = leavesFree(h - stripH, h);
        const bool atTop = leavesFree(0.0, stripH);
        if ((atBottom || atTop) && (clef.scale < 1.0 || (full.markShown && !clef.markShown)))
            faults << where
                          + QStringLiteral(
                                ": the clef is drawn at %1 of its size, its 8 %2, though "
                                "both stand whole at full size %3 (%4) with the strip "
                                "%5 high at the %6 of the column 0..%7")
                                .arg(clef.scale, 0, 'f', 2)
                                .arg(clef.markShown ? "shown" : "left out")
                                .arg(full.markShown ? "clef and 8" : "clef")
                                .arg(boxText(fullInk))
                                .arg(stripH)
                                .arg(atBottom ? "bottom" : "top")
                                .arg(h);
    }
    return faults;
}

} // namespace

class TestViewRoad : public QObject
{
    Q_OBJECT

private slots:
    void headerAndLyricsHoldOnTheRoad();
};

void TestViewRoad::headerAndLyricsHoldOnTheRoad()
{
    const int roadIndex = qEnvironmentVariableIntValue(kRoadVariable);
    QVERIFY(roadIndex >= 0 && roadIndex < int(std::size(kRoads)));
    const Road& road = kRoads[roadIndex];
    QVERIFY(QDir().mkpath(outputDir()));
    // The pictures of an earlier run of this road go.
    QDir output(outputDir());
    for (const QString& old : output.entryList(
             {QStringLiteral("viewroad-%1-*.png").arg(QLatin1String(road.name))}, QDir::Files))
        output.remove(old);
    QVERIFY(startInLanguage(QStringLiteral("en")));
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server: run through ./test.sh");
    useTestServerSound();

    QStringList faults;
    QStringList pictures;
    int step = 0;
    // Photographs the window and checks the header, and the lyrics where the program made
    // the view.
    QElapsedTimer clock;
    clock.start();
    const auto look = [&](MainWindow* window, const QString& name, const QString& when,
                          bool lyrics) {
        settle();
        qInfo().noquote() << clock.elapsed() << "ms:" << name;
        const QString where = QStringLiteral("at %1 %2").arg(QLatin1String(road.name), when);
        pictures << photographStep(window, QStringLiteral("viewroad"), QLatin1String(road.name),
                                   ++step, name, where, faults);
        faults << checkHeader(where);
        if (lyrics)
            faults << planechecks::checkPlane(where);
    };

    // What came up while the road ran (the program's driver waits while a step runs):
    // boxes are answered with OK, other dialogs closed, and a menu that pops up during a
    // drag on the plane is closed.
    RoadAnswers answers(step);

    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            if (!waitMaximized(window))
                faults << "the window was not maximised at the start";
            if (road.window.isValid() && !resizeWindow(window, road.window))
                faults << "the window did not take " + rectText(QRect(QPoint(), road.window));
            if (!openExample(window)) {
                faults << "the example did not open";
                return window->closeWithoutAsking();
            }
            answers.start();
            look(window, QStringLiteral("opened"), QStringLiteral("after opening the example"),
                 true);

            // A take with the Record button, looked at while it runs, to its end or stopped.
            if (!clickCommand(window, QStringLiteral("Record")))
                faults << "no Record button";
            if (!waitForSound(CKernel::soundRec, 15000)) {
                faults << "the take did not start: " + g_pKernel->getLastError();
            } else {
                for (int i = 1;
                     i <= kTakeLooks && waitForSound(CKernel::soundOff, kTakeLookMs) == false; ++i)
                    look(window, QStringLiteral("take-%1").arg(i),
                         QStringLiteral("during the take (look %1)").arg(i), true);
                if (!waitForSound(CKernel::soundOff, kTakeMs - kTakeLooks * kTakeLookMs))
                    (void)clickCommand(window, QStringLiteral("Record"));
                if (!waitForSound(CKernel::soundOff, 5000))
                    faults << "the take did not end";
            }
            look(window, QStringLiteral("take-end"), QStringLiteral("at the take's end"), true);

            if (!clickCommand(window, QStringLiteral("Back")))
                faults << "no Back button";
            look(window, QStringLiteral("back"), QStringLiteral("after Back"), true);

            // The tones' rating bar switched in the View menu until it has been off and
            // is on again.
            const QStringList ratingBar = {QStringLiteral("View"),
                                           QStringLiteral("Rating Bar of the Tones")};
            bool wasOff = false;
            for (int i = 0; i < 3 && !(wasOff && g_pGui->getActionWidget()->isRatingBarVisible());
                 ++i) {
                if (!clickMenuPath(window, ratingBar))
                    faults << "no rating bar entry in the View menu";
                const bool on = g_pGui->getActionWidget()->isRatingBarVisible();
                wasOff = wasOff || !on;
                look(window,
                     on ? QStringLiteral("rating-bar-on") : QStringLiteral("rating-bar-off"),
                     on ? QStringLiteral("after switching the rating bar on")
                        : QStringLiteral("after switching the rating bar off"),
                     true);
            }
            if (!g_pGui->getActionWidget()->isRatingBarVisible())
                faults << "the View menu does not switch the rating bar on";

            // A range marked by a drag over a fifth of the plane.
            ActionWidget* plane = g_pGui->getActionWidget();
            const QPoint from = freePoint(plane, 0);
            if (from.isNull()) {
                faults << "no free point on the plane to mark a range from";
            } else {
                answers.popupsToo = true;
                drag(plane, from, from + QPoint(plane->width() / 5, 0), Qt::LeftButton);
                answers.popupsToo = false;
                if (!QTest::qWaitFor([] { return g_pKernel->hasArea(); }, kHangGuardMs))
                    faults << "the drag marked no range";
            }
            look(window, QStringLiteral("range"), QStringLiteral("with a range marked"), true);

            // The singer scrolls the staff down and up again: the lyrics may go out of view,
            // the header must hold.
            for (int dir : {1, -1})
                for (int i = 1; i <= kScrollDrags; ++i) {
                    const QPoint at = freePoint(plane, dir * kScrollDrag);
                    const QString name =
                        QStringLiteral("%1-%2").arg(dir > 0 ? "down" : "up").arg(i);
                    const QString when = dir > 0
                                             ? QStringLiteral("after %1 right-drags down").arg(i)
                                             : QStringLiteral("after %1 right-drags down and %2 up")
                                                   .arg(kScrollDrags)
                                                   .arg(i);
                    if (at.isNull()) {
                        faults << road.name + QStringLiteral(" ") + when
                                      + ": no free point on the plane to drag from";
                        continue;
                    }
                    const double top = g_pGui->getYScrZWidget()->x1();
                    answers.popupsToo = true;
                    drag(plane, at, at + QPoint(0, dir * kScrollDrag), Qt::RightButton);
                    answers.popupsToo = false;
                    if (g_pGui->getYScrZWidget()->x1() == top)
                        faults << road.name + QStringLiteral(" ") + when
                                      + ": the staff did not move";
                    look(window, name, when, false);
                }
            moveTo(plane, QPoint(plane->width() / 2, 5));

            if (!clickMenuPath(window, {QStringLiteral("View"), QStringLiteral("Restore"),
                                        QStringLiteral("View")}))
                faults << "no View > Restore > View entry";
            look(window, QStringLiteral("restored"), QStringLiteral("after View > Restore > View"),
                 true);

            if (road.screen.height() > 700 && !road.window.isValid()) {
                if (!resizeWindow(window, QSize(870, 680)))
                    faults << "the window did not take 870x680";
                look(window, QStringLiteral("unmaximised"),
                     QStringLiteral("after un-maximising to 870x680"), true);
            } else if (road.window.isValid()) {
                window->showMaximized();
                if (!waitMaximized(window) || !waitPlaneSettled())
                    faults << "the window did not maximise";
                look(window, QStringLiteral("maximised"), QStringLiteral("after maximising"), true);
            }
            window->closeWithoutAsking();
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::Ok); }, {}, kRoadMs);

    CSoundManager::setWorkersFactory(nullptr);
    qInfo().noquote() << "pictures:" << pictures.join(' ');
    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(answers.cameUp.isEmpty(), qPrintable(answers.cameUp.join('\n')));
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults, QLatin1String(road.name))));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        // One road only where the caller names it.
        const bool one = qEnvironmentVariableIsSet(kRoadVariable);
        for (int i = 0; i < int(std::size(kRoads)); ++i) {
            if (one && i != qEnvironmentVariableIntValue(kRoadVariable))
                continue;
            qputenv(kRoadVariable, QByteArray::number(i));
            failed += virtualx::rerun(argc, argv, kChildVariable, kRoads[i].screen, true) != 0;
        }
        return failed;
    }
    return runPhotographed<TestViewRoad>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_viewroad.moc"

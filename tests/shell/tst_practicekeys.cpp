// The practice commands' keys after the view changes of the real window: the test runs itself
// again on a virtual X server of its own (1100 x 620) with a window manager, the program in
// English with its real sound threads on the test run's PulseAudio server. The first example
// (the round with the lyrics) opens in the maximised window; then the window is un-maximised
// and maximised again, the view restored in the View menu, the octave tool bar's Auto box
// clicked before the window is un-maximised (which moves that bar to a row of its own), the
// rating bar of the tones switched off and the staff header hidden and shown again in the
// View menu, a box of the display panel clicked before the panel is hidden in the View menu,
// a range marked by a drag on the plane (its panel shows), the range panel's loop box clicked
// before Esc clears the range (and the panel goes), and the time signature clicked before the
// view is restored. After each of these the keys go through the window system's entry, as the
// X server's do: Space starts and stops the playback, Home takes the play cursor back, Return
// starts and stops a take, and none of them changes the staff header's time signature. Each
// fault names the key, the step and the widget that had the focus.
// Pictures: test-output/practicekeys-<step>.png.

#include "kernel/CKernel.h"
#include "panels/NoteControlWidget.h"
#include "panels/NoteWidget.h"
#include "programdriver.h"
#include "roadhand.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionWidget.h"
#include "windowsteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QWindow>

using namespace programdriver;
using namespace windowsteps;
using namespace roadhand;

namespace {

constexpr char kChildVariable[] = "QUORILO_PRACTICEKEYS_CHILD";
const QSize kScreen(1100, 620);
// How long the road may go on, in ticks of the program driver (runProgram): about 45 s on an
// idle machine; a busy one holds the road and the ticks back alike.
constexpr int kRoadMs = 600000;
// How long a key's command may take to answer: a take waits for the input's first block.
constexpr int kPlayStartMs = 10000;
constexpr int kTakeStartMs = 15000;
constexpr int kStopMs = 5000;
// The playback runs at least this far before it is stopped, so that Home has a way back.
constexpr double kPlayedSecs = 0.5;

App* s_app = nullptr;

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(w->objectName());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            text += QStringLiteral(" in \"%1\"").arg(p->objectName());
            break;
        }
    return text;
}

// A key pressed and released through the window system's entry of the active window, as
// the X server's key events come in (shortcuts first, then the widget with the focus).
void pressKey(Qt::Key key)
{
    QWidget* top = QApplication::activeWindow();
    if (!top)
        top = g_pGui->getMainWindow();
    QTest::keyClick(top->windowHandle(), key);
}

// The time signature's numerator field of the staff header.
QSpinBox* timeBox()
{
    const NoteWidget* column = g_pGui->getNoteWidget();
    return column ? column->controlWidget()->timeNumBox() : nullptr;
}

// Asks the window manager to activate the window until Qt has it as the active window (at
// most three times); false when it did not become active.
bool activate(QWidget* window)
{
    for (int i = 0; i < 3 && QApplication::activeWindow() != window; ++i) {
        window->activateWindow();
        (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    }
    return QApplication::activeWindow() == window;
}

// Two clicks through the window system's entry on a check box, which leave it as it was and
// give it the focus, as a singer's click does; false when it did not get the focus.
bool clickTwice(QWidget* w)
{
    for (int i = 0; i < 2; ++i) {
        moveTo(w, w->rect().center());
        press(w, w->rect().center(), Qt::LeftButton);
        release(w, w->rect().center(), Qt::LeftButton);
        QTest::qWait(100);
    }
    return QTest::qWaitFor([w] { return w->hasFocus(); }, kHangGuardMs);
}

} // namespace

class TestPracticeKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysReachTheCommandsAfterViewChanges();
};

void TestPracticeKeys::keysReachTheCommandsAfterViewChanges()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QDir output(outputDir());
    for (const QString& old : output.entryList({QStringLiteral("practicekeys-*.png")}, QDir::Files))
        output.remove(old);
    QVERIFY(startInLanguage(QStringLiteral("en")));
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server: run through ./test.sh");
    useTestServerSound();

    QStringList faults;
    QStringList pictures;
    int step = 0;
    QElapsedTimer clock;
    clock.start();

    // What came up while the road ran: boxes are answered with OK, other dialogs closed.
    RoadAnswers answers(step);

    // The keys after a view change: each must reach its command, and the header's time
    // signature keep its value.
    const auto tryKeys = [&](MainWindow* window, const QString& name, const QString& when) {
        settle();
        qInfo().noquote() << clock.elapsed() << "ms:" << name << "window"
                          << rectText(window->frameGeometry()) << "focus"
                          << describe(QApplication::focusWidget());
        const QString file = outputDir()
                             + QStringLiteral("/practicekeys-%1-%2.png")
                                   .arg(++step, 2, 10, QLatin1Char('0'))
                                   .arg(name);
        QString why;
        if (virtualx::photograph(file, &why, window->frameGeometry()))
            pictures << QFileInfo(file).fileName();
        else
            faults << when + ": " + why;
        // The window manager hands the activation back after a change of the window.
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; },
                             kHangGuardMs))
            faults << when + ": the main window is not the active window but "
                          + describe(QApplication::activeWindow());

        QSpinBox* box = timeBox();
        if (!box) {
            faults << when + ": no time signature in the staff header";
            return;
        }
        const QString numerator = box->text();
        const auto fault = [&](const QString& what) {
            faults << QStringLiteral("%1: %2 (the focus in %3)")
                          .arg(when, what, describe(QApplication::focusWidget()));
        };
        // A key through the window system; the time signature must not take it.
        const auto press = [&](Qt::Key key, const QString& name) {
            pressKey(key);
            if (box->text() != numerator)
                fault(QStringLiteral("%1 went into the time signature: \"%2\" became \"%3\"")
                          .arg(name, numerator, box->text()));
        };
        // Back to silence through the transport bar, where a key did not get there.
        const auto silence = [&] {
            if (g_pKernel->getSoundState() == CKernel::soundPlay)
                (void)clickCommand(window, QStringLiteral("Play"));
            else if (g_pKernel->getSoundState() == CKernel::soundRec)
                (void)clickCommand(window, QStringLiteral("Record"));
            (void)waitForSound(CKernel::soundOff, kStopMs);
        };

        // Space plays (for a while, so that the cursor moves) and stops.
        const double start = g_pKernel->getPlayCursorPos();
        press(Qt::Key_Space, QStringLiteral("Space"));
        if (!waitForSound(CKernel::soundPlay, kPlayStartMs)) {
            fault(QStringLiteral("Space did not start the playback"));
        } else {
            (void)QTest::qWaitFor(
                [&] { return g_pKernel->getPlayCursorPos() >= start + kPlayedSecs; }, kHangGuardMs);
            press(Qt::Key_Space, QStringLiteral("Space"));
            if (!waitForSound(CKernel::soundOff, kStopMs))
                fault(QStringLiteral("Space did not stop the playback"));
        }
        silence();

        // Home takes the cursor back (to where the playback started, or to the start).
        const double played = g_pKernel->getPlayCursorPos();
        press(Qt::Key_Home, QStringLiteral("Home"));
        if (!QTest::qWaitFor([&] { return g_pKernel->getPlayCursorPos() < played; }, kHangGuardMs))
            fault(QStringLiteral("Home did not take the play cursor back from %1 s").arg(played));

        // Return records and stops the take.
        press(Qt::Key_Return, QStringLiteral("Return"));
        if (!waitForSound(CKernel::soundRec, kTakeStartMs)) {
            fault(QStringLiteral("Return did not start a take: ") + g_pKernel->getLastError());
        } else {
            press(Qt::Key_Return, QStringLiteral("Return"));
            if (!waitForSound(CKernel::soundOff, kStopMs))
                fault(QStringLiteral("Return did not stop the take"));
        }
        silence();
    };

    const auto menu = [&](MainWindow* window, const QStringList& path) {
        if (!clickMenuPath(window, path))
            faults << "no menu entry " + path.join(QStringLiteral(" > "));
        waitPlaneSettled();
    };

    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            if (!waitMaximized(window))
                faults << "the window was not maximised at the start";
            if (!openExample(window)) {
                faults << "the example did not open";
                return window->closeWithoutAsking();
            }
            answers.start();
            // The singer's first click into the window activates it: the import's quick
            // box may have left the window manager's focus on it without Qt's.
            if (!activate(window))
                faults << "the main window did not become the active window";
            const QString view = QStringLiteral("View");
            tryKeys(window, QStringLiteral("opened"), QStringLiteral("after opening the example"));

            window->showNormal();
            if (!QTest::qWaitFor([window] { return !window->isMaximized(); }, kHangGuardMs)
                || !waitPlaneSettled())
                faults << "the window was not un-maximised";
            tryKeys(window, QStringLiteral("unmaximised"), QStringLiteral("after un-maximising"));

            window->showMaximized();
            if (!waitMaximized(window) || !waitPlaneSettled())
                faults << "the window did not maximise";
            tryKeys(window, QStringLiteral("maximised"), QStringLiteral("after maximising"));

            menu(window, {view, QStringLiteral("Restore"), view});
            tryKeys(window, QStringLiteral("restored"),
                    QStringLiteral("after View > Restore > View"));

            // The octave tool bar's "Auto" box clicked (twice), then the window un-maximised:
            // the narrower window pushes the box out of its row with the focus in it.
            QCheckBox* octaveAuto = nullptr;
            if (const auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolBarOct")))
                octaveAuto = bar->findChild<QCheckBox*>();
            if (!octaveAuto || !octaveAuto->isVisible() || !clickTwice(octaveAuto))
                faults << "the octave tool bar's Auto box did not take the focus at a click";
            window->showNormal();
            if (!QTest::qWaitFor([window] { return !window->isMaximized(); }, kHangGuardMs)
                || !waitPlaneSettled())
                faults << "the window was not un-maximised";
            tryKeys(window, QStringLiteral("auto-unmaximised"),
                    QStringLiteral("after a click on the octave's Auto box and un-maximising"));
            window->showMaximized();
            if (!waitMaximized(window) || !waitPlaneSettled())
                faults << "the window did not maximise";

            menu(window, {view, QStringLiteral("Rating Bar of the Tones")});
            tryKeys(window, QStringLiteral("rating-bar"),
                    QStringLiteral("after switching the rating bar in the View menu"));

            menu(window, {view, QStringLiteral("Staff Header")});
            menu(window, {view, QStringLiteral("Staff Header")});
            tryKeys(window, QStringLiteral("header"),
                    QStringLiteral("after hiding and showing the staff header"));

            // The display panel shown, a box of it clicked (twice, so that it stays as it
            // was), and the panel hidden again with the focus in it.
            menu(window, {view, QStringLiteral("Display")});
            QCheckBox* check = nullptr;
            if (const QDockWidget* dock = g_pGui->getDisplayDock())
                for (QCheckBox* c : dock->findChildren<QCheckBox*>())
                    if (!check && c->isVisible() && c->isEnabled())
                        check = c;
            if (!check || !clickTwice(check))
                faults << "no check box of the display panel took the focus at a click";
            menu(window, {view, QStringLiteral("Display")});
            tryKeys(window, QStringLiteral("display-panel"),
                    QStringLiteral("after a click in the display panel and hiding it"));

            // A range marked by a drag on the plane (its panel shows); then the panel's loop
            // box clicked (twice) and the range cleared with Esc, which takes the panel away
            // with the focus in it.
            ActionWidget* plane = g_pGui->getActionWidget();
            markRange(plane, faults);
            tryKeys(window, QStringLiteral("range"), QStringLiteral("with a range marked"));
            auto* loop = plane->getAreaWidget()->findChild<QCheckBox*>(QStringLiteral("chkLoop"));
            if (!loop || !loop->isVisible() || !clickTwice(loop))
                faults << "the range panel's loop box did not take the focus at a click";
            pressKey(Qt::Key_Escape);
            if (!QTest::qWaitFor([] { return !g_pKernel->hasArea(); }, kHangGuardMs))
                faults << "Esc did not clear the range";
            tryKeys(window, QStringLiteral("range-cleared"),
                    QStringLiteral("after a click on the range panel's loop box and Esc"));

            // The singer clicks into the time signature (the field has the keys then), and
            // restores the view: the keys are the practice commands' again.
            QSpinBox* box = timeBox();
            if (box && box->isVisible()) {
                moveTo(box, box->rect().center());
                settle();
                press(box, box->rect().center(), Qt::LeftButton);
                release(box, box->rect().center(), Qt::LeftButton);
                if (!QTest::qWaitFor([box] { return box->hasFocus(); }, kHangGuardMs))
                    faults << "a click into the time signature did not give it the focus";
                moveTo(plane, QPoint(plane->width() / 2, 5));
            } else {
                faults << "the time signature is not shown to click into";
            }
            menu(window, {view, QStringLiteral("Restore"), view});
            tryKeys(window, QStringLiteral("field-restored"),
                    QStringLiteral("after a click into the time signature and View > Restore > "
                                   "View"));
            window->closeWithoutAsking();
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::Ok); }, {}, kRoadMs);

    CSoundManager::setWorkersFactory(nullptr);
    qInfo().noquote() << "pictures:" << pictures.join(' ');
    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(answers.cameUp.isEmpty(), qPrintable(answers.cameUp.join('\n')));
    for (const QString& fault : qAsConst(faults))
        qInfo().noquote() << "FAULT" << fault;
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        return virtualx::rerun(argc, argv, kChildVariable, kScreen, true);
    }
    return runPhotographed<TestPracticeKeys>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_practicekeys.moc"

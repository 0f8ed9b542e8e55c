// The practice view in the main window: the central widget's grid (staff header, plane,
// keyboard and pitch bar side by side, the ruler under the plane, time bar and sound tool
// bar below) with the spacers that go with their parts; the mouse wheel routed to the
// axis under the pointer; the status bar's fields and how they follow the cursor; and the
// note that reports an automatic octave change.

#include "foundation/SpacerWidget.h"
#include "kernel/CKernel.h"
#include "kernel/CMusicTime.h"
#include "panels/NoteWidget.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ClavWidget.h"
#include "view/MainWidget.h"
#include "view/ScaleWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest>
#include <qtestspontaneevent.h>

#include <climits>
#include <cmath>
#include <memory>

namespace {

enum Part { plane, ruler, clav, staff, timeBar, pitchBar, soundBar, margin };
enum Axis { none, timeAxis, pitchAxis };

// A hand-made wheel event at pos of the widget (angle in eighths of a degree, positive
// away from the user), as from the window system, so that a widget that ignores it passes
// it on to its parent; whether some widget accepted it.
bool wheel(QWidget* widget, const QPoint& pos, int angle, Qt::KeyboardModifiers mods)
{
    QWheelEvent ev(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angle),
                   Qt::NoButton, mods, Qt::NoScrollPhase, false);
    // As QTest does: sendEvent would make it a programme's own event, which Qt does not
    // pass on to the parent.
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(widget, &ev);
    return ev.isAccepted();
}

// The label of a status-bar field by its placeholder's tool tip is fragile; the fields
// are found by their order in the status bar instead.
QList<QLabel*> statusLabels(MainWindow* window)
{
    QList<QLabel*> texts;
    for (QFrame* frame : window->statusBar()->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QList<QLabel*> labels = frame->findChildren<QLabel*>();
        if (labels.size() == 2)
            texts << labels[1];
    }
    std::sort(texts.begin(), texts.end(), [](QLabel* a, QLabel* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(Axis)

class TestPracticeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void gridLayout();
    void spacersGoWithTheirParts();
    void timeBarMenuChoosesPicture();
    void wheelRouting_data();
    void wheelRouting();
    void wheelZoomIsCapped();
    void wheelScrollsFivePercent();
    void partNotchesAddUp();
    void timeText_data();
    void timeText();
    void barBeatText_data();
    void barBeatText();
    void pitchText_data();
    void pitchText();
    void tempo_data();
    void tempo();
    void statusBarFollowsTheCursor();
    void automaticOctaveNote();

private:
    CGui& gui() { return *g_pGui; }
    CKernel& kernel() { return *g_pKernel; }
    QWidget* partWidget(Part part) const;
    void buildDoc();

    std::unique_ptr<planehost::Session> m_session;
    MainWindow* m_window = nullptr;
};

void TestPracticeView::initTestCase()
{
    QSettings().clear();
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
    gui().connectAll();
    m_window = gui().getMainWindow();
    QVERIFY(m_window);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1200, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window, 5000));
}

void TestPracticeView::init()
{
    m_session->reset();
    QVERIFY(gui().getMainWidget());
}

void TestPracticeView::cleanupTestCase()
{
    m_session->reset();
    m_window = nullptr;
    m_session.reset();
}

void TestPracticeView::buildDoc()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
}

QWidget* TestPracticeView::partWidget(Part part) const
{
    CGui& g = *g_pGui;
    switch (part) {
    case plane:
        return g.getActionWidget();
    case ruler:
        return g.getScaleWidget();
    case clav:
        return g.getClavWidget();
    case staff:
        return g.getNoteWidget();
    case timeBar:
        return g.getXScrZWidget();
    case pitchBar:
        return g.getYScrZWidget();
    case soundBar:
        return g.getSoundBar();
    case margin:
        return g.getMainWidget();
    }
    return nullptr;
}

// Every part in its cell: the columns line up left to right, the ruler spans the plane's
// columns only, the bars and the sound tool bar fill the bottom rows.
void TestPracticeView::gridLayout()
{
    buildDoc();
    MainWidget* central = gui().getMainWidget();
    QCOMPARE(m_window->centralWidget(), central);
    QCOMPARE(central->sizeHint(), QSize(900, 550));
    QAction* showScale = nullptr;
    for (QAction* a : m_window->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Z&eitskala") && a->isCheckable() && !a->actionGroup())
            showScale = a;
    QVERIFY(showScale);
    showScale->setChecked(true);
    QApplication::processEvents();

    const auto geo = [central](Part p, const TestPracticeView* t) {
        QWidget* w = t->partWidget(p);
        return QRect(w->mapTo(central, QPoint()), w->size());
    };
    const QRect rNote = geo(staff, this), rPlane = geo(plane, this), rClav = geo(clav, this);
    const QRect rPitch = geo(pitchBar, this), rScale = geo(ruler, this);
    const QRect rTime = geo(timeBar, this), rSound = geo(soundBar, this);

    QCOMPARE(rNote.left(), 5);
    QCOMPARE(rPlane.left(), rNote.right() + 1 + 2);
    QCOMPARE(rClav.left(), rPlane.right() + 1 + 2);
    QCOMPARE(rPitch.left(), rClav.right() + 1 + 2);
    QCOMPARE(rPitch.right(), central->width() - 1 - 5);
    for (const QRect& r : {rNote, rClav, rPitch})
        QCOMPARE(r.top(), rPlane.top());
    QCOMPARE(rPlane.top(), 5);
    QCOMPARE(rScale.left(), rPlane.left());
    QCOMPARE(rScale.width(), rPlane.width());
    QCOMPARE(rScale.top(), rPlane.bottom() + 1 + 2);
    QCOMPARE(rTime.top(), rScale.bottom() + 1 + 2);
    QCOMPARE(rTime.left(), 5);
    QCOMPARE(rTime.width(), central->width() - 10);
    QCOMPARE(rSound.top(), rTime.bottom() + 1 + 2);
    QCOMPARE(rSound.bottom(), central->height() - 1 - 2);
    // The plane takes what is left: most of the width and height.
    QVERIFY(rPlane.width() > central->width() / 2);
    QVERIFY(rPlane.height() > central->height() / 2);

    // Object names by which the window keeps their visibility, and the bars' set-up.
    QCOMPARE(partWidget(staff)->objectName(), MainWindow::kNoteWidgetName);
    QCOMPARE(partWidget(clav)->objectName(), MainWindow::kClavWidgetName);
    QCOMPARE(partWidget(ruler)->objectName(), MainWindow::kScaleWidgetName);
    QCOMPARE(partWidget(timeBar)->objectName(), MainWindow::kXScrZWidgetName);
    QCOMPARE(partWidget(pitchBar)->objectName(), QStringLiteral("yScrZWidget"));
    ScrollZoomWidget* pitch = gui().getYScrZWidget();
    const CRecogSettings& recog = kernel().getSongDoc()->getRecogSett();
    QCOMPARE(pitch->totalX1(), recog.pitchMax + 0.5);
    QCOMPARE(pitch->totalX2(), recog.pitchMin - 0.5);
    QCOMPARE(gui().getXScrZWidget()->maxZoomF(), 500.0);
    QCOMPARE(pitch->maxZoomF(), 100.0);
    QVERIFY(!gui().getXScrZWidget()->statusTip().isEmpty());

    const QString file = widgettest::testOutputDir() + QStringLiteral("/practiceview-window.png");
    QVERIFY(widgettest::savePicture(widgettest::grabImage(m_window), file));
    showScale->setChecked(false);
}

// Hiding the staff header, the keyboard or the ruler takes its 2-pixel spacer with it.
void TestPracticeView::spacersGoWithTheirParts()
{
    struct Toggle
    {
        const char* text;
        SpacerWidget* spacer;
        QWidget* part;
    };
    const Toggle toggles[] = {
        {"&Notenzeilenkopf", gui().getSpacerScoreSign(), partWidget(staff)},
        {"&Klaviatur", gui().getSpacerClav(), partWidget(clav)},
        {"Z&eitskala", gui().getSpacerScale(), partWidget(ruler)},
    };
    for (const Toggle& t : toggles) {
        QAction* toggle = nullptr;
        for (QAction* a : m_window->findChildren<QAction*>())
            if (a->text() == QLatin1String(t.text) && a->isCheckable() && !a->actionGroup())
                toggle = a;
        QVERIFY2(toggle && t.spacer, t.text);
        toggle->setChecked(true);
        QVERIFY(t.spacer->isVisible() && t.part->isVisible());
        toggle->setChecked(false);
        QVERIFY2(!t.spacer->isVisible() && !t.part->isVisible(), t.text);
        toggle->setChecked(true);
    }
    // Without the staff header the plane starts at the margin.
    for (QAction* a : m_window->findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Notenzeilenkopf") && a->isCheckable())
            a->setChecked(false);
    QApplication::processEvents();
    QCOMPARE(partWidget(plane)->mapTo(gui().getMainWidget(), QPoint()).x(), 5);
    for (QAction* a : m_window->findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Notenzeilenkopf") && a->isCheckable())
            a->setChecked(true);
}

// The time bar's context menu is the window's choice of its picture.
void TestPracticeView::timeBarMenuChoosesPicture()
{
    ScrollZoomWidget* bar = gui().getXScrZWidget();
    QCOMPARE(bar->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(bar->actions(), m_window->xScrZStateActions());
    m_window->xScrZStateActions().at(1)->trigger();
    QCOMPARE(gui().getXScrZState(), 1);
    m_window->xScrZStateActions().at(0)->trigger();
    QCOMPARE(gui().getXScrZState(), 0);
}

void TestPracticeView::wheelRouting_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<int>("mods");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<bool>("zoom");

    const int shift = int(Qt::ShiftModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("plane scrolls time") << plane << 0 << timeAxis << false;
    QTest::newRow("ruler scrolls time") << ruler << 0 << timeAxis << false;
    QTest::newRow("keyboard scrolls pitch") << clav << 0 << pitchAxis << false;
    QTest::newRow("staff header scrolls pitch") << staff << 0 << pitchAxis << false;
    QTest::newRow("time bar scrolls time") << timeBar << 0 << timeAxis << false;
    QTest::newRow("pitch bar scrolls pitch") << pitchBar << 0 << pitchAxis << false;
    QTest::newRow("shift over plane: pitch") << plane << shift << pitchAxis << false;
    QTest::newRow("shift over keyboard: time") << clav << shift << timeAxis << false;
    QTest::newRow("ctrl over plane zooms time") << plane << ctrl << timeAxis << true;
    QTest::newRow("ctrl+shift over plane zooms pitch") << plane << (ctrl | shift) << pitchAxis
                                                       << true;
    QTest::newRow("ctrl over keyboard zooms pitch") << clav << ctrl << pitchAxis << true;
    QTest::newRow("sound tool bar: to the window") << soundBar << 0 << none << false;
    QTest::newRow("margin: to the window") << margin << 0 << none << false;
}

// A wheel turn works on the bar of the axis under the pointer; over the tool bar and the
// margins it stays unhandled for the window.
void TestPracticeView::wheelRouting()
{
    QFETCH(Part, part);
    QFETCH(int, mods);
    QFETCH(Axis, axis);
    QFETCH(bool, zoom);
    buildDoc();
    ScrollZoomWidget* time = gui().getXScrZWidget();
    ScrollZoomWidget* pitch = gui().getYScrZWidget();
    // Both windows zoomed in and in the middle, so they can move either way.
    time->setArea(2.0, 4.0, false);
    pitch->setArea(72.0, 60.0, false);
    const double t1 = time->x1(), tz = time->zoomF();
    const double p1 = pitch->x1(), pz = pitch->zoomF();

    QWidget* w = partWidget(part);
    const QPoint pos = part == margin ? QPoint(2, 2) : w->rect().center();
    const bool accepted = wheel(w, pos, 120, Qt::KeyboardModifiers(mods));
    QCOMPARE(accepted, axis != none);

    ScrollZoomWidget* moved = axis == timeAxis ? time : axis == pitchAxis ? pitch : nullptr;
    for (ScrollZoomWidget* bar : {time, pitch}) {
        const double x1 = bar == time ? t1 : p1;
        const double z = bar == time ? tz : pz;
        if (bar != moved) {
            QCOMPARE(bar->x1(), x1);
            QCOMPARE(bar->zoomF(), z);
        } else if (zoom) {
            QVERIFY(qFuzzyCompare(bar->zoomF(), 1.1 * z));
        } else {
            QCOMPARE(bar->zoomF(), z);
            // Away from the user: earlier time, higher pitch.
            QVERIFY(bar == time ? bar->x1() < x1 : bar->x1() > x1);
        }
    }
}

// Three notches with Ctrl zoom by 1.1^3, but never beyond 500 pixels per second.
void TestPracticeView::wheelZoomIsCapped()
{
    buildDoc();
    ScrollZoomWidget* time = gui().getXScrZWidget();
    QWidget* w = partWidget(plane);
    time->setArea(0.0, 8.0, false);
    const double z = time->zoomF();
    for (int i = 0; i < 3; ++i)
        wheel(w, w->rect().center(), 120, Qt::ControlModifier);
    QVERIFY2(std::abs(time->zoomF() / z - 1.331) < 1e-6, qPrintable(QString::number(time->zoomF() / z)));
    for (int i = 0; i < 100; ++i)
        wheel(w, w->rect().center(), 120, Qt::ControlModifier);
    QCOMPARE(time->zoomF(), 500.0);
}

// One notch moves a 10 s window by 0.5 s; at the start the window stays at 0.
void TestPracticeView::wheelScrollsFivePercent()
{
    buildDoc();
    kernel().setPractMode(CSongDoc::modeFree);
    ScrollZoomWidget* time = gui().getXScrZWidget();
    QWidget* w = partWidget(plane);
    time->setArea(20.0, 30.0, false);
    wheel(w, w->rect().center(), -120, Qt::NoModifier);
    QVERIFY(std::abs(time->x1() - 20.5) < 1e-9);
    wheel(w, w->rect().center(), 120, Qt::NoModifier);
    QVERIFY(std::abs(time->x1() - 20.0) < 1e-9);
    time->setArea(0.0, 10.0, false);
    wheel(w, w->rect().center(), 120, Qt::NoModifier);
    QCOMPARE(time->x1(), 0.0);
    QVERIFY(std::abs(time->x2() - 10.0) < 1e-9);
}

// High-resolution wheels and touchpads report parts of a notch: eight steps of 15 make
// one notch, and what is left over counts towards the next.
void TestPracticeView::partNotchesAddUp()
{
    buildDoc();
    kernel().setPractMode(CSongDoc::modeFree);
    ScrollZoomWidget* time = gui().getXScrZWidget();
    QWidget* w = partWidget(plane);
    time->setArea(20.0, 30.0, false);
    for (int i = 0; i < 7; ++i)
        QVERIFY(wheel(w, w->rect().center(), -15, Qt::NoModifier));
    QCOMPARE(time->x1(), 20.0);
    wheel(w, w->rect().center(), -15, Qt::NoModifier);
    QVERIFY(std::abs(time->x1() - 20.5) < 1e-9);
    // 90 + 30 = 120: the rest of the first turn counts.
    wheel(w, w->rect().center(), -90, Qt::NoModifier);
    QVERIFY(std::abs(time->x1() - 20.5) < 1e-9);
    wheel(w, w->rect().center(), -30, Qt::NoModifier);
    QVERIFY(std::abs(time->x1() - 21.0) < 1e-9);
}

void TestPracticeView::timeText_data()
{
    QTest::addColumn<double>("secs");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.0 << "00:00,00";
    QTest::newRow("hundredths truncated") << 83.456 << "01:23,45";
    QTest::newRow("rounded to the millisecond first") << 1.9999 << "00:02,00";
    QTest::newRow("just under an hour") << 3599.99 << "59:59,99";
    QTest::newRow("past the hour: total minutes") << 62.0 * 60.0 << "62:00,00";
    QTest::newRow("before the start") << -0.5 << "00:00,00";
}

void TestPracticeView::timeText()
{
    QFETCH(double, secs);
    QFETCH(QString, text);
    QCOMPARE(MainWindow::timeText(secs), text);
}

void TestPracticeView::barBeatText_data()
{
    QTest::addColumn<double>("rhythmT");
    QTest::addColumn<double>("shift");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("firstBar");
    QTest::addColumn<QString>("text");
    QTest::newRow("4/4, 2.25 whole notes") << 2.25 << 0.0 << 4 << 4 << 1 << "3, 2";
    QTest::newRow("start") << 0.0 << 0.0 << 4 << 4 << 1 << "1, 1";
    QTest::newRow("before the first bar line") << -0.25 << 0.0 << 4 << 4 << 1 << "0, 4";
    QTest::newRow("well before it") << -1.0 << 0.0 << 4 << 4 << 1 << "0, 1";
    QTest::newRow("bar lines shifted") << 1.0 << 0.25 << 4 << 4 << 1 << "1, 4";
    QTest::newRow("3/4 from bar 5") << 1.5 << 0.0 << 3 << 4 << 5 << "7, 1";
    QTest::newRow("6/8") << 0.875 << 0.0 << 6 << 8 << 1 << "2, 2";
    QTest::newRow("numerator 0") << 1.0 << 0.0 << 0 << 4 << 1 << "";
    QTest::newRow("negative numerator") << 1.0 << 0.0 << -3 << 4 << 1 << "";
    QTest::newRow("denominator 0") << 1.0 << 0.0 << 4 << 0 << 1 << "";
}

void TestPracticeView::barBeatText()
{
    QFETCH(double, rhythmT);
    QFETCH(double, shift);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, firstBar);
    QFETCH(QString, text);
    QCOMPARE(MainWindow::barBeatText(rhythmT, shift, CMusicTime(num, den), firstBar), text);
}

void TestPracticeView::pitchText_data()
{
    QTest::addColumn<double>("pitch");
    QTest::addColumn<int>("discrete");
    QTest::addColumn<QString>("text");
    QTest::newRow("above") << 60.37 << 60 << "60.37 = 60 + 0.37";
    QTest::newRow("below") << 59.8 << 60 << "59.80 = 60 - 0.20";
    QTest::newRow("on it") << 60.0 << 60 << "60.00 = 60 + 0.00";
    QTest::newRow("other semitone") << 61.6 << 60 << "61.60 = 60 + 1.60";
    QTest::newRow("no discrete pitch") << 57.123 << INT_MIN << "57.12";
}

void TestPracticeView::pitchText()
{
    QFETCH(double, pitch);
    QFETCH(int, discrete);
    QFETCH(QString, text);
    QCOMPARE(MainWindow::pitchText(pitch, discrete), text);
}

void TestPracticeView::tempo_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("den");
    QTest::addColumn<double>("wholeSecs");
    QTest::addColumn<int>("bpm");
    QTest::newRow("4/4 at 1.0") << 1.0 << 4 << 2.0 << 120;
    QTest::newRow("4/4 at 0.8") << 0.8 << 4 << 2.0 << 96;
    QTest::newRow("6/8 counts eighths") << 1.0 << 8 << 2.0 << 240;
    QTest::newRow("2/2 counts halves") << 1.0 << 2 << 2.0 << 60;
    QTest::newRow("empty segment") << 1.0 << 4 << 0.0 << 0;
}

void TestPracticeView::tempo()
{
    QFETCH(double, factor);
    QFETCH(int, den);
    QFETCH(double, wholeSecs);
    QFETCH(int, bpm);
    QCOMPARE(MainWindow::tempoBpm(factor, den, wholeSecs), bpm);
}

// The fields show the mouse cursor's position, the play cursor's while playing; bar,
// beat and tempo only in score practice.
void TestPracticeView::statusBarFollowsTheCursor()
{
    buildDoc();
    const QList<QLabel*> labels = statusLabels(m_window);
    QCOMPARE(labels.size(), 4);
    QLabel* time = labels[0];
    QLabel* barBeat = labels[1];
    QLabel* pitch = labels[2];
    QLabel* tempo = labels[3];
    // The small document: bars 1-2 at 120 bpm (2 s each), from bar 3 on 90 bpm.
    kernel().setMouseCursorPos(2.5);
    QCOMPARE(time->text(), QStringLiteral("00:02,50"));
    QCOMPARE(barBeat->text(), QStringLiteral("2, 2"));
    QCOMPARE(tempo->text(), QStringLiteral("120 / min"));
    QVERIFY(barBeat->parentWidget()->isVisible() && tempo->parentWidget()->isVisible());
    kernel().setMouseCursorPos(4.0 + 2.0 / 3.0 + 0.01);
    QCOMPARE(barBeat->text(), QStringLiteral("3, 2"));
    QCOMPARE(tempo->text(), QStringLiteral("90 / min"));

    // A sung tone shows its pitch against the target's semitone.
    int tonePitch = INT_MIN;
    int rating = -1;
    practicedoc::cursorInTone(kernel(), practicedoc::toneGood, 0.2, tonePitch, rating);
    CPitchFrame frame;
    kernel().getRecPitchFrame(kernel().getMouseCursorPos(), frame, false);
    QVERIFY(frame.voiced);
    int discrete = INT_MIN;
    CMusicNote note;
    gui().getCurrDiscretePitch(discrete, rating, note);
    QCOMPARE(discrete, tonePitch);
    QCOMPARE(pitch->text(), MainWindow::pitchText(frame.corrPitch, tonePitch));

    // While playing the play cursor counts.
    kernel().setPlayCursorPos(1.0);
    kernel().setMouseCursorPos(3.0);
    QCOMPARE(time->text(), QStringLiteral("00:03,00"));
    QVERIFY(kernel().setSoundState(CKernel::soundPlay));
    QCOMPARE(time->text(), QStringLiteral("00:01,00"));
    kernel().setSoundState(CKernel::soundOff);

    kernel().setPractMode(CSongDoc::modeFree);
    kernel().setMouseCursorPos(40.0);
    QCOMPARE(time->text(), QStringLiteral("00:40,00"));
    QVERIFY(!barBeat->parentWidget()->isVisible() && !tempo->parentWidget()->isVisible());
    QCOMPARE(pitch->text(), QString());
}

// An automatic octave change during a recording shows a note under the octave combo and
// tints the combo for 5 s; the note then goes away for good.
void TestPracticeView::automaticOctaveNote()
{
    buildDoc();
    auto* combo = m_window->findChild<QComboBox*>();
    QVERIFY(combo);
    // A change by hand shows nothing.
    m_window->on_recOctUpdate(1, false, false);
    QVERIFY(!m_window->findChild<QFrame*>(QStringLiteral("octPopup")));
    QVERIFY(combo->styleSheet().isEmpty());

    m_window->on_recOctUpdate(1, true, true);
    QPointer<QFrame> note = m_window->findChild<QFrame*>(QStringLiteral("octPopup"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QVERIFY(note->testAttribute(Qt::WA_DeleteOnClose));
    QStringList texts;
    for (QLabel* l : note->findChildren<QLabel*>())
        texts << l->text();
    QVERIFY2(texts.join('|').contains(QStringLiteral("1 Oktave(n) tiefer")), qPrintable(texts.join('|')));
    // Under the combo, centred on it.
    const QPoint comboBottom = combo->mapToGlobal(QPoint(combo->width() / 2, combo->height()));
    QVERIFY(note->geometry().top() >= comboBottom.y());
    QVERIFY(note->geometry().left() <= comboBottom.x() && note->geometry().right() >= comboBottom.x());
    QVERIFY(!combo->styleSheet().isEmpty());
    QVERIFY(widgettest::savePicture(widgettest::grabImage(note),
                                    widgettest::testOutputDir()
                                        + QStringLiteral("/practiceview-octave.png")));

    QElapsedTimer shown;
    shown.start();
    QTest::qWait(1000);
    if (shown.elapsed() < 4500)
        QVERIFY(note);
    QTRY_VERIFY_WITH_TIMEOUT(!note, 8000);
    QVERIFY(shown.elapsed() >= 3900);
    QTRY_VERIFY_WITH_TIMEOUT(combo->styleSheet().isEmpty(), 2000);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestPracticeView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practiceview.moc"

// The keyboard panel beside the practice plane: its width from the pitch zoom within its
// limits, the keyboard following the pitch bar in whole pixels, the mark of the current
// semitone, the overlay outside the recognition range (also a range beside the shown
// keys), the keys sounding as keyboard 0 through the fake sound threads (hold pedal,
// hiding), the menus and the instrument dialog through the kernel, the button strips and
// the hold-pedal hint on the test clock. Leaves pictures in test-output.
#include "view/ClavWidget.h"

#include "foundation/VolumeSlider.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "midi/CMidiInstr.h"
#include "panels/OvertoneClavScale.h"
#include "panels/OvertoneWidget.h"
#include "shell/MainWindow.h"
#include "sound/CSoundManager.h"
#include "view/CClavControls.h"
#include "view/Claviature.h"

#include "support/centralhost.h"
#include "support/instrchoice.h"
#include "support/planehost.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

using namespace widgettest;

namespace {

// A point on the key that the mouse hits (the front of a white key, beside the blacks).
QPoint keyPoint(const Claviature& clav, int pitch)
{
    const QRectF r = clav.getKeyRect(pitch, true);
    if (isBlackKey(pitch))
        return r.center().toPoint();
    return QPoint(int(r.right()) - 5, int(r.center().y()));
}

// Hides the tool tip and waits until it is gone (the tip label hides after a delay).
bool hideTip()
{
    QToolTip::hideText();
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
}

// The held modifier keys reach the keyboard's pedal at once through key events.
void sendModifierKey(QEvent::Type type, int key, Qt::KeyboardModifiers mods)
{
    QWidget focus;
    QKeyEvent ev(type, key, mods);
    QApplication::sendEvent(&focus, &ev);
}

} // namespace

class TestClavWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void panelWidth_data();
    void panelWidth();
    void followsPitchScroll();
    void keyMark_data();
    void keyMark();
    void overlay_data();
    void overlay();
    void keysSoundAsKeyboardZero();
    void heldKeyIsTheCurrentPitch_data();
    void heldKeyIsTheCurrentPitch();
    void menusAndInstrumentDialog();
    void stripsStayWhileMenuOpen();
    void pedalHintThenRangeTip();

private:
    CKernel& kernel() { return *m_session->kernel; }
    CGui& gui() { return *m_session->gui; }
    CSongDoc& doc() { return *kernel().getSongDoc(); }
    CSoundManager& sound() { return *kernel().getSoundManager(); }
    // A shown host of that size with the bars laid out from the document.
    void openHost(int width = 900, int height = 600);
    void setRanges(int shownLo, int shownHi, int recLo, int recHi);

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<centralhost::CentralHost> m_host;
};

void TestClavWidget::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY2(m_session->initOk, qPrintable(kernel().getLastError()));
    QVERIFY(kernel().getSoundManager());
    gui().connectAll();
}

void TestClavWidget::init()
{
    m_session->reset();
    gui().setClavKeyPitch(INT_MIN);
    QToolTip::hideText();
}

void TestClavWidget::cleanup()
{
    m_host.reset();
    kernel().clavKeysOff(-1);
}

void TestClavWidget::cleanupTestCase()
{
    m_host.reset();
    m_session.reset();
}

void TestClavWidget::openHost(int width, int height)
{
    m_host = std::make_unique<centralhost::CentralHost>(width, height);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_host->layoutBars();
}

void TestClavWidget::setRanges(int shownLo, int shownHi, int recLo, int recHi)
{
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMin = shownLo;
    recog.pitchMax = shownHi;
    recog.recPitchMin = recLo;
    recog.recPitchMax = recHi;
    // As a loaded document brings them, without the kernel's checks.
    doc().setRecogSett(recog);
    gui().on_docRecogSettUpdate();
}

// --- Size and position ----------------------------------------------------------------------

enum Limit {
    byKeys,
    byCentral,
    byStrips
};
Q_DECLARE_METATYPE(Limit)

void TestClavWidget::panelWidth_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("central");
    QTest::addColumn<int>("height");
    QTest::addColumn<Limit>("limit");

    QTest::newRow("10 px per semitone: 68") << 10.0 << 1000 << 900 << byKeys;
    QTest::newRow("11 % of a narrow window") << 14.0 << 700 << 900 << byCentral;
    QTest::newRow("at least the buttons") << 4.0 << 900 << 300 << byStrips;
}

void TestClavWidget::panelWidth()
{
    QFETCH(double, zoom);
    QFETCH(int, central);
    QFETCH(int, height);
    QFETCH(Limit, limit);
    openHost(central, height);
    m_host->pitchBar->setCenterZoomF(66.0, zoom);
    ClavWidget* clav = m_host->clav;
    const double z = m_host->pitchBar->zoomF();
    QCOMPARE(z, zoom);

    const int keys = roundToInt(z * 6.8);
    const int cap = roundToInt(0.11 * central);
    const int strips =
        std::max(clav->topStrip()->sizeHint().width(), clav->bottomStrip()->sizeHint().width());
    int expected = 0;
    switch (limit) {
    case byKeys:
        QVERIFY(keys < cap && keys > strips);
        expected = keys;
        break;
    case byCentral:
        QVERIFY(cap < keys && cap > strips);
        expected = cap;
        break;
    case byStrips:
        QVERIFY(strips > keys);
        expected = strips;
        break;
    }
    if (limit == byKeys)
        QCOMPARE(expected, 68);
    QCOMPARE(clav->panelWidth(), expected);
    QCOMPARE(clav->sizeHint().width(), expected);
    QCOMPARE(clav->clav()->width(), expected);
    QCOMPARE(clav->clavLength(), roundToInt(z * 88));
    QTRY_COMPARE(clav->width(), expected);
}

void TestClavWidget::followsPitchScroll()
{
    openHost();
    ClavWidget* clav = m_host->clav;
    ScrollZoomWidget* bar = m_host->pitchBar;
    const double z = 12.5;
    // No centre puts the keyboard's top on half a pixel, where float noise decides the rounding.
    for (double centre : {100.0, 66.0, 62.25, 40.75}) {
        bar->setCenterZoomF(centre, z);
        const int y = roundToInt(z * (bar->x1() - bar->totalX1()));
        QCOMPARE(clav->clavY(), y);
        QCOMPARE(clav->clav()->geometry(), QRect(0, y, clav->panelWidth(), roundToInt(z * 88)));
        // Each black key lies at its semitone row of the plane (pixel 0 shows x1), and the
        // keyboard's ends at the ends of the shown range.
        const auto row = [&](double pitch) { return (bar->x1() - pitch) * z; };
        for (int pitch : {49, 61, 70}) {
            const double keyMid = y + clav->clav()->getKeyRect(pitch, false).center().y();
            QVERIFY2(qAbs(keyMid - row(pitch)) <= 1.0,
                     qPrintable(QStringLiteral("pitch %1: key %2, row %3")
                                    .arg(pitch)
                                    .arg(keyMid)
                                    .arg(row(pitch))));
        }
        QVERIFY(qAbs(y - row(108.5)) <= 0.5);
        QVERIFY(qAbs(y + clav->clavLength() - row(20.5)) <= 1.0);
    }
    QVERIFY(clav->clavY() < 0);
    QTRY_COMPARE(clav->width(), clav->panelWidth());
    QVERIFY(widgettest::savePicture(widgettest::grabImage(m_host.get()),
                                    testOutputDir() + "/clavwidget-scrolled.png"));
}

// --- Marks and overlay ----------------------------------------------------------------------

void TestClavWidget::keyMark_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("discrPitchRating"); // of the display settings
    QTest::addColumn<QColor>("colour");

    QTest::newRow("no semitone") << INT_MIN << -1 << 2 << QColor();
    QTest::newRow("held white key") << 60 << -1 << 2 << QColor(170, 70, 170, 100);
    QTest::newRow("held black key, half way to white")
        << 61 << -1 << 2 << QColor(212, 162, 212, 200);
    QTest::newRow("good white key") << 64 << 0 << 2 << QColor(0, 255, 0, 100);
    QTest::newRow("bad black key") << 66 << 1 << 1 << QColor(255, 127, 127, 200);
    QTest::newRow("rated, shown without colours") << 64 << 0 << 0 << QColor(170, 70, 170, 100);
}

void TestClavWidget::keyMark()
{
    QFETCH(int, pitch);
    QFETCH(int, rating);
    QFETCH(int, discrPitchRating);
    QFETCH(QColor, colour);
    openHost();
    const int mode = doc().getPractMode();
    CDisplaySettings display = doc().getDisplaySett(mode);
    display.discrPitch = true;
    display.discrPitchRating = discrPitchRating;
    kernel().setDisplaySett(display);

    ClavWidget* clav = m_host->clav;
    clav->clav()->setSingleKeyCol(62, Qt::blue); // a mark left over
    gui().setCurrDiscretePitch(pitch, rating, CMusicNote());
    clav->on_currDiscretePitchUpdate(pitch, rating, CMusicNote());
    for (int p = 21; p <= 108; ++p) {
        const QColor got = clav->clav()->getKeyCol(p);
        if (p != pitch) {
            QCOMPARE(got.alpha(), 0);
            continue;
        }
        QVERIFY2(isNearColour(got, colour, 1),
                 qPrintable(QStringLiteral("%1 instead of %2")
                                .arg(got.name(QColor::HexArgb), colour.name(QColor::HexArgb))));
    }
}

void TestClavWidget::overlay_data()
{
    QTest::addColumn<int>("shownLo");
    QTest::addColumn<int>("shownHi");
    QTest::addColumn<int>("recLo");
    QTest::addColumn<int>("recHi");
    QTest::addColumn<QVector<int>>("paled");
    QTest::addColumn<QVector<int>>("clear");

    QTest::newRow("the shown range: none")
        << 21 << 108 << 21 << 108 << QVector<int>{} << QVector<int>{21, 47, 60, 73, 108};
    QTest::newRow("48 to 72") << 21 << 108 << 48 << 72 << QVector<int>{21, 45, 47, 74, 108}
                              << QVector<int>{48, 60, 72};
    QTest::newRow("reaching beyond both ends")
        << 36 << 84 << 24 << 96 << QVector<int>{} << QVector<int>{36, 60, 84};
    QTest::newRow("one end beyond")
        << 36 << 84 << 60 << 100 << QVector<int>{36, 59} << QVector<int>{60, 84};
    QTest::newRow("wholly above the keys")
        << 21 << 60 << 72 << 96 << QVector<int>{21, 40, 60} << QVector<int>{};
    QTest::newRow("wholly below the keys")
        << 60 << 96 << 21 << 48 << QVector<int>{60, 96} << QVector<int>{};
}

// Pixel test in the front fifth of the keys against the keyboard painted without overlay;
// the back of the keys stays as it was.
void TestClavWidget::overlay()
{
    QFETCH(int, shownLo);
    QFETCH(int, shownHi);
    QFETCH(int, recLo);
    QFETCH(int, recHi);
    QFETCH(QVector<int>, paled);
    QFETCH(QVector<int>, clear);
    openHost();
    setRanges(shownLo, shownHi, shownLo, shownHi);
    m_host->pitchBar->setCenterZoomF((shownLo + shownHi) / 2.0, 8.0);
    Claviature* clav = m_host->clav->clav();
    QCOMPARE(clav->minPitch(), shownLo);
    const QImage plain = grabImage(clav);
    setRanges(shownLo, shownHi, recLo, recHi);
    const QImage img = grabImage(clav);
    QVERIFY(widgettest::savePicture(
        img,
        testOutputDir() + QStringLiteral("/clavwidget-overlay-%1-%2.png").arg(recLo).arg(recHi)));

    const int w = clav->width();
    const int front = w - 3;
    const int back = w / 3;
    const auto check = [&](int pitch, bool pale) {
        const int y = int(clav->getKeyRect(pitch, false).center().y());
        const QColor before = pixel(plain, front, y);
        const QColor after = pixel(img, front, y);
        const bool reddened = after.green() < before.green() - 8 && after.red() >= before.red() - 2;
        QVERIFY2(
            reddened == pale,
            qPrintable(
                QStringLiteral("key %1: %2 -> %3").arg(pitch).arg(before.name(), after.name())));
        QCOMPARE(pixel(img, back, y), pixel(plain, back, y));
    };
    for (int p : paled)
        check(p, true);
    for (int p : clear)
        check(p, false);
}

// --- Keys -----------------------------------------------------------------------------------

void TestClavWidget::keysSoundAsKeyboardZero()
{
    openHost();
    m_host->pitchBar->setCenterZoomF(64.0, 12.0);
    Claviature* clav = m_host->clav->clav();
    const auto press = [clav](int pitch) {
        const QPoint pt = keyPoint(*clav, pitch);
        sendMouseMove(clav, pt);
        sendMousePress(clav, pt);
    };
    const auto release = [clav](int pitch) { sendMouseRelease(clav, keyPoint(*clav, pitch)); };
    const auto lastQueuedHas = [](int pitch) {
        const auto& queued = fakesound::state().queued;
        if (queued.empty())
            return false;
        std::vector<int> pitches;
        queued.back().sample.getNotePitches(pitches);
        return std::find(pitches.begin(), pitches.end(), pitch) != pitches.end();
    };

    // A click sounds the key on the MIDI output while the button holds it, and the panel
    // marks it as the current semitone without a rating.
    press(64);
    QVERIFY(sound().isClavKeyDown(0, 64));
    QVERIFY(!sound().isClavKeyDown(1, 64));
    QVERIFY(lastQueuedHas(64));
    QCOMPARE(int(fakesound::state().queued.back().sample.program), doc().getClavSett(0).instr);
    QCOMPARE(gui().getClavKeyPitch(), 64);
    QCOMPARE(clav->getKeyCol(64), QColor(170, 70, 170, 100));
    release(64);
    QVERIFY(!sound().isClavKeyDown(0, 64));
    QVERIFY(!lastQueuedHas(64));
    QCOMPARE(gui().getClavKeyPitch(), INT_MIN);
    QCOMPARE(clav->getKeyCol(64).alpha(), 0);

    // With Shift held the key keeps sounding after the button; releasing Shift stops it.
    sendModifierKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    press(60);
    release(60);
    QVERIFY(sound().isClavKeyDown(0, 60));
    sendModifierKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(!sound().isClavKeyDown(0, 60));

    // Hiding the panel stops every key of keyboard 0.
    sendModifierKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    press(60);
    release(60);
    press(67);
    release(67);
    QVERIFY(sound().isClavKeyDown(0, 60) && sound().isClavKeyDown(0, 67));
    m_host->clav->hide();
    QVERIFY(!sound().isClavKeyDown(0, 60));
    QVERIFY(!sound().isClavKeyDown(0, 67));
    QVERIFY(!clav->isKeyDown(60));
    // Nor is the last key still taken for the current semitone.
    QCOMPARE(gui().getClavKeyPitch(), INT_MIN);
    QCOMPARE(clav->getKeyCol(67).alpha(), 0);
    sendModifierKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
}

void TestClavWidget::heldKeyIsTheCurrentPitch_data()
{
    QTest::addColumn<bool>("overtone"); // the overtone window's keyboard, else the panel's
    QTest::addColumn<int>("key");       // one wide enough to hit on that keyboard
    QTest::newRow("keyboard panel") << false << 64;
    QTest::newRow("overtone keyboard") << true << 96;
}

// Either keyboard: the key held down is the current pitch of every view (the meter and the
// staff column read it from the controller; the overtone keyboard marks its harmonics)
// until it is let go.
void TestClavWidget::heldKeyIsTheCurrentPitch()
{
    QFETCH(bool, overtone);
    QFETCH(int, key);
    openHost();
    m_host->pitchBar->setCenterZoomF(64.0, 12.0);
    OvertoneWidget* window = gui().getOvertoneWidget();
    QVERIFY(window);
    auto* dock = gui().getMainWindow()->findChild<QDockWidget*>("dockWidgetOvertones");
    QVERIFY(dock);
    dock->setFloating(true);
    dock->resize(720, 320);
    dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    Claviature* overtoneClav = window->clavScale()->clav();
    // Laid out along the frequency axis: the high keys are the wide ones.
    QTRY_VERIFY_WITH_TIMEOUT(overtoneClav->getKeyRect(96, true).width() > 4, 5000);
    Claviature* clav = overtone ? overtoneClav : m_host->clav->clav();
    const QPoint point = overtone ? clav->getKeyRect(key, true).center().toPoint()
                                  : keyPoint(*clav, key);
    sendMouseMove(clav, point);
    sendMousePress(clav, point);
    QVERIFY(sound().isClavKeyDown(overtone ? 1 : 0, key));
    int pitch = INT_MIN;
    int rating = 0;
    CMusicNote note;
    gui().getCurrDiscretePitch(pitch, rating, note);
    QCOMPARE(pitch, key);
    QCOMPARE(window->currPitch(), key);
    // The octave above in pink.
    QCOMPARE(overtoneClav->getKeyCol(key + 12), QColor(255, 0, 128, 130));

    sendMouseRelease(clav, point);
    QVERIFY(!sound().isClavKeyDown(overtone ? 1 : 0, key));
    QCOMPARE(gui().getClavKeyPitch(), INT_MIN);
    QCOMPARE(window->currPitch(), INT_MIN);
    QCOMPARE(overtoneClav->getKeyCol(key + 12).alpha(), 0);
    dock->hide();
}

// --- Menus ----------------------------------------------------------------------------------

void TestClavWidget::menusAndInstrumentDialog()
{
    openHost();
    ClavWidget* panel = m_host->clav;
    CClavControls* c = panel->controls();
    const CClavSettings other = doc().getClavSett(1);

    c->volSlider()->setValue(150);
    QCOMPARE(doc().getClavSett(0).vol, 150);
    c->octSepAction()->trigger();
    QCOMPARE(doc().getClavSett(0).octSep, false);
    QCOMPARE(panel->clav()->getOctSepCol().alpha(), 0);
    c->cMarkerAction()->trigger();
    QCOMPARE(panel->clav()->isCMarker(), false);

    const auto choose = [c](int program, bool accept) {
        return instrchoice::choose(c->instrMoreAction(), program, accept);
    };
    // 73 and 0 keep the alternative instrument, 40 becomes it; cancelling changes nothing.
    QVERIFY(choose(73, true));
    QCOMPARE(doc().getClavSett(0).instr, 73);
    QCOMPARE(doc().getClavSett(0).instrAlt, 0);
    QVERIFY(c->instrAction(1)->isChecked());
    QVERIFY(!c->instrAltAction()->isVisible());
    QVERIFY(choose(40, true));
    QVERIFY(choose(0, true));
    QCOMPARE(doc().getClavSett(0).instr, 0);
    QCOMPARE(doc().getClavSett(0).instrAlt, 40);
    QVERIFY(c->instrAltAction()->isVisible());
    QVERIFY(!c->instrAltAction()->isChecked());
    QCOMPARE(c->instrAltAction()->text(), CMidiInstr::getInstrName(40));
    c->instrAltAction()->trigger();
    QCOMPARE(doc().getClavSett(0).instr, 40);
    QVERIFY(c->instrAltAction()->isChecked());
    const CClavSettings before = doc().getClavSett(0);
    QVERIFY(choose(12, false));
    QVERIFY(doc().getClavSett(0) == before);
    // Keyboard 1 is not touched; its changes do not reach this panel.
    QVERIFY(doc().getClavSett(1) == other);
    CClavSettings one = other;
    one.vol = 20;
    kernel().setClavSett(1, one);
    QCOMPARE(c->volSlider()->value(), 150);
}

void TestClavWidget::stripsStayWhileMenuOpen()
{
    openHost();
    ClavWidget* panel = m_host->clav;
    QVERIFY(!panel->topStrip()->isVisible() && !panel->bottomStrip()->isVisible());
    sendEnter(panel);
    QVERIFY(panel->topStrip()->isVisible() && panel->bottomStrip()->isVisible());
    // The strips stand at the panel's right corners, over the keyboard.
    QTRY_COMPARE(panel->topStrip()->geometry().right(), panel->width() - 1);
    QCOMPARE(panel->topStrip()->y(), 0);
    QTRY_COMPARE(panel->bottomStrip()->geometry().bottom(), panel->height() - 1);
    QVERIFY(widgettest::savePicture(widgettest::grabImage(panel),
                                    testOutputDir() + "/clavwidget-strips.png"));

    planehost::s_now += 1.0;
    bool openWhileMenu = false;
    auto watch = handleNextModal([&](QWidget* menu) {
        // The mouse leaves while the menu is open: the strips stay.
        sendLeave(panel);
        openWhileMenu = panel->controls()->isMenuOpen() && panel->topStrip()->isVisible();
        closeModal(menu);
    });
    panel->controls()->volButton()->click();
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("QMenu"));
    QVERIFY(openWhileMenu);
    QVERIFY(!panel->controls()->isMenuOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!panel->topStrip()->isVisible(), 5000);
    QVERIFY(!panel->bottomStrip()->isVisible());
}

void TestClavWidget::pedalHintThenRangeTip()
{
    openHost();
    setRanges(21, 108, 48, 72);
    m_host->pitchBar->setCenterZoomF(60.0, 10.0);
    ClavWidget* panel = m_host->clav;
    const auto enter = [&](double at) {
        planehost::s_now = at;
        if (!hideTip())
            return false;
        sendLeave(panel);
        sendEnter(panel);
        return QToolTip::isVisible()
               && QToolTip::text().startsWith(QStringLiteral("Halte-Pedal: "));
    };
    const auto tipOver = [&](double at, int pitch) {
        planehost::s_now = at;
        if (!hideTip())
            return QStringLiteral("tip stuck");
        const QPoint inClav = keyPoint(*panel->clav(), pitch);
        const QPoint local = panel->clav()->mapTo(panel, inClav);
        QHelpEvent ev(QEvent::ToolTip, local, panel->mapToGlobal(local));
        QApplication::sendEvent(panel, &ev);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    QCOMPARE(panel->pedalHintTime(), 0.0);
    QVERIFY(!tipOver(1000.0, 40).contains(QStringLiteral("Erkennungsbereich")));
    QVERIFY(enter(1000.0));
    QCOMPARE(panel->pedalHintTime(), 1000.0);
    QVERIFY(enter(1004.5));
    QCOMPARE(panel->pedalHintTime(), 1000.0);
    // During the hint period the keys outside the range get no tip of their own.
    QVERIFY(!tipOver(1004.9, 40).contains(QStringLiteral("Erkennungsbereich")));
    QVERIFY(!enter(1005.0));
    QVERIFY(!enter(1100.0));

    QVERIFY(tipOver(1100.0, 40)
                .startsWith(QStringLiteral("Tonhöhe außerhalb des Erkennungsbereichs.")));
    QVERIFY(tipOver(1100.0, 80).contains(QStringLiteral("Sound-Leiste")));
    QCOMPARE(tipOver(1100.0, 60), QString());
    QCOMPARE(tipOver(1100.0, 48), QString());
}

QTEST_MAIN(TestClavWidget)
#include "tst_clavwidget.moc"

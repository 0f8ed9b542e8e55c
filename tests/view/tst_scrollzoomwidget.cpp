// The scroll-and-zoom bar: window clamping on normal and reversed axes, the window
// operations, the pixel rule and the handle, hover zones, drags with and without Ctrl or
// Shift, page clicks and their animation, cursor and area repaints, ids, the picture
// contract, painting, and the fatal texts of broken preconditions.
#include "view/ScrollZoomWidget.h"

#include "foundation/clock.h"
#include "foundation/texttools.h"

#include "support/fatalcase.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <future>
#include <memory>

using namespace widgettest;

namespace {

double s_now = 0.0;
double testNow()
{
    return s_now;
}

Qt::KeyboardModifiers s_modifiers = Qt::NoModifier;
Qt::KeyboardModifiers testModifiers()
{
    return s_modifiers;
}

constexpr int kAcross = 15; // a position across the bar inside the picture band

// A shown bar `length` pixels along and 31 across with the total range t1 .. t2.
std::unique_ptr<ScrollZoomWidget> makeBar(Qt::Orientation orientation, int length, double t1,
                                          double t2)
{
    auto bar = std::make_unique<ScrollZoomWidget>();
    bar->setOrientation(orientation);
    bar->setTotalX(t1, t2, false);
    if (orientation == Qt::Horizontal)
        bar->resize(length, 31);
    else
        bar->resize(31, length);
    bar->show();
    return bar;
}

// The widget point at a position along and across the bar.
QPoint barPoint(const ScrollZoomWidget& bar, int along, int across = kAcross)
{
    return bar.orientation() == Qt::Horizontal ? QPoint(along, across) : QPoint(across, along);
}

// The bar's picture: a pale band with darker blocks, `length` along, `thick` across.
QPixmap* makePicture(Qt::Orientation orientation, int length, int thick)
{
    const bool horizontal = orientation == Qt::Horizontal;
    auto* pix = horizontal ? new QPixmap(length, thick) : new QPixmap(thick, length);
    pix->fill(QColor(235, 245, 225));
    QPainter p(pix);
    for (int i = 0; i + 12 < length; i += 37) {
        const int across = 4 + (i * 7) % (thick - 8);
        const QRect block = horizontal ? QRect(i, across, 24, 4) : QRect(across, i, 4, 24);
        p.fillRect(block, QColor(60, 130, 60));
    }
    return pix;
}

// Waits until a running scroll animation has ended. (Its steps move the window through
// setX1, whose width may drift by a rounding error, so the end value is compared with
// QCOMPARE's tolerance afterwards rather than polled for exact equality.)
bool animationEnds(const ScrollZoomWidget& bar)
{
    return QTest::qWaitFor([&] { return !bar.isAnimating(); }, 5000);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            count++;
        return false;
    }
};

// Paint events the widget receives for what `action` does.
int paintsFor(QWidget* widget, const std::function<void()>& action)
{
    QCoreApplication::processEvents();
    PaintCounter counter(widget);
    action();
    QCoreApplication::processEvents();
    widget->removeEventFilter(&counter);
    return counter.count;
}

// Fatal cases: a bar needs a GUI application; with no message box installed fatalError
// writes its text to stderr.
void withBar(const std::function<void(ScrollZoomWidget&)>& action)
{
    static int argc = 1;
    static char name[] = "tst_scrollzoomwidget";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ScrollZoomWidget bar;
    const int first = bar.addCursor(1.0, QPen(Qt::red));
    bar.addCursor(2.0, QPen(Qt::blue));
    bar.removeCursor(first); // an id of a removed entry is unknown
    const int area = bar.addMarkArea(1.0, 2.0, Qt::yellow);
    bar.addMarkArea(3.0, 4.0, Qt::yellow);
    bar.removeMarkArea(area);
    action(bar);
}

void answerPicture(ScrollZoomWidget& bar, int width, int height)
{
    QObject::connect(&bar, &ScrollZoomWidget::si_getBackgrPixmap, &bar,
                     [width, height](int, QPixmap*& pix) { pix = new QPixmap(width, height); });
}

fatalcase::Cases fatalCases()
{
    return {
        {"setCursorPos", [] { withBar([](ScrollZoomWidget& b) { b.setCursorPos(1, 0.0); }); }},
        {"cursorPos", [] { withBar([](ScrollZoomWidget& b) { b.cursorPos(1); }); }},
        {"setCursorPen", [] { withBar([](ScrollZoomWidget& b) { b.setCursorPen(1, QPen()); }); }},
        {"cursorPen", [] { withBar([](ScrollZoomWidget& b) { b.cursorPen(1); }); }},
        {"removeCursor", [] { withBar([](ScrollZoomWidget& b) { b.removeCursor(1); }); }},
        {"setMarkAreaPos",
         [] { withBar([](ScrollZoomWidget& b) { b.setMarkAreaPos(1, 0.0, 1.0); }); }},
        {"getMarkAreaPos",
         [] {
             withBar([](ScrollZoomWidget& b) {
                 double s = 0.0, e = 0.0;
                 b.getMarkAreaPos(1, s, e);
             });
         }},
        {"setMarkAreaCol",
         [] { withBar([](ScrollZoomWidget& b) { b.setMarkAreaCol(1, Qt::red); }); }},
        {"markAreaCol", [] { withBar([](ScrollZoomWidget& b) { b.markAreaCol(1); }); }},
        {"removeMarkArea", [] { withBar([](ScrollZoomWidget& b) { b.removeMarkArea(1); }); }},
        {"setTotalX", [] { withBar([](ScrollZoomWidget& b) { b.setTotalX(5.0, 5.0, false); }); }},
        {"setMaxZoomF", [] { withBar([](ScrollZoomWidget& b) { b.setMaxZoomF(0.0, false); }); }},
        {"pictureWidth",
         [] {
             withBar([](ScrollZoomWidget& b) {
                 b.resize(200, 31);
                 answerPicture(b, 199, 30);
                 b.forceNewBackground();
             });
         }},
        {"pictureHeight",
         [] {
             withBar([](ScrollZoomWidget& b) {
                 b.resize(31, 200);
                 b.setOrientation(Qt::Vertical);
                 answerPicture(b, 20, 201);
                 b.forceNewBackground();
             });
         }},
    };
}

} // namespace

class TestScrollZoomWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void clampWindow_data();
    void clampWindow();
    void windowOperations_data();
    void windowOperations();
    void totalRange();
    void pixelRule_data();
    void pixelRule();
    void handlePixels_data();
    void handlePixels();
    void hoverZones_data();
    void hoverZones();
    void drag_data();
    void drag();
    void pageClicks_data();
    void pageClicks();
    void clicksWithoutEffect();
    void scrollToAnimated();
    void dragStopsAnimation();
    void userScrollTime();
    void repaintsOnPixelChange();
    void idsAfterRemoval();
    void picture();
    void painting_data();
    void painting();
    void hintArrows_data();
    void hintArrows();
    void screenshot();
    void fatalTexts();
};

void TestScrollZoomWidget::init()
{
    s_now = 0.0;
    s_modifiers = Qt::NoModifier;
    setElapsedSecondsSource(testNow);
    setKeyboardModifiersSource(testModifiers);
}

void TestScrollZoomWidget::cleanup()
{
    setElapsedSecondsSource(nullptr);
    setKeyboardModifiersSource(nullptr);
}

void TestScrollZoomWidget::construction()
{
    // Along the bar it stretches, across it keeps the picture band, the margins and the
    // view strip; mouse tracking lets hovering pick the drag mode.
    ScrollZoomWidget bar;
    QVERIFY(bar.hasMouseTracking());
    QCOMPARE(bar.sizeHint(), QSize(0, bar.thickness() + 6));
    QCOMPARE(bar.minimumSizeHint(), QSize(100, bar.thickness() + 6));
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    bar.setOrientation(Qt::Vertical);
    bar.setViewStripVisible(true);
    QCOMPARE(bar.sizeHint(), QSize(bar.thickness() + 21, 0));
    QCOMPARE(bar.minimumSizeHint(), QSize(bar.thickness() + 21, 100));
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    for (const auto& [in, out] : {std::pair{-0.5, 0.0}, {0.25, 0.25}, {1.5, 1.0}}) {
        bar.setPageFactor(in);
        QCOMPARE(bar.pageFactor(), out);
    }
}

void TestScrollZoomWidget::clampWindow_data()
{
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("inX1");
    QTest::addColumn<double>("inX2");
    QTest::addColumn<bool>("keepCentre");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");

    // viewPixels 100, maxZoomF 10: the narrowest window is 10 units wide.
    for (bool keep : {false, true}) {
        const QByteArray k = keep ? " (keep centre)" : "";
        QTest::newRow("normal: inside" + k)
            << 0.0 << 300.0 << 50.0 << 150.0 << keep << 50.0 << 150.0;
        QTest::newRow("normal: wider than the range" + k)
            << 0.0 << 300.0 << -50.0 << 400.0 << keep << 0.0 << 300.0;
        QTest::newRow("normal: before the start, shifted" + k)
            << 0.0 << 300.0 << -20.0 << 30.0 << keep << 0.0 << 50.0;
        QTest::newRow("normal: after the end, shifted" + k)
            << 0.0 << 300.0 << 280.0 << 330.0 << keep << 250.0 << 300.0;
        QTest::newRow("reversed: inside" + k)
            << 300.0 << 0.0 << 150.0 << 50.0 << keep << 150.0 << 50.0;
        QTest::newRow("reversed: wider than the range" + k)
            << 300.0 << 0.0 << 400.0 << -50.0 << keep << 300.0 << 0.0;
        QTest::newRow("reversed: above the start, shifted" + k)
            << 300.0 << 0.0 << 320.0 << 270.0 << keep << 300.0 << 250.0;
        QTest::newRow("reversed: below the end, shifted" + k)
            << 300.0 << 0.0 << 30.0 << -20.0 << keep << 50.0 << 0.0;
        // Range narrower than the narrowest window: the whole range.
        QTest::newRow("normal: range below the narrowest window" + k)
            << 0.0 << 5.0 << 1.0 << 2.0 << keep << 0.0 << 5.0;
        QTest::newRow("reversed: range below the narrowest window" + k)
            << 5.0 << 0.0 << 2.0 << 1.0 << keep << 5.0 << 0.0;
        // A window running against the axis is turned round.
        QTest::newRow("normal: against the axis" + k)
            << 0.0 << 300.0 << 150.0 << 50.0 << keep << 50.0 << 150.0;
        QTest::newRow("reversed: against the axis" + k)
            << 300.0 << 0.0 << 50.0 << 150.0 << keep << 150.0 << 50.0;
    }
    // Too narrow: widened to 10 from the start, or about the centre.
    QTest::newRow("normal: narrow, keep start")
        << 0.0 << 300.0 << 100.0 << 102.0 << false << 100.0 << 110.0;
    QTest::newRow("normal: narrow, keep centre")
        << 0.0 << 300.0 << 100.0 << 102.0 << true << 96.0 << 106.0;
    QTest::newRow("normal: narrow at the end, keep start")
        << 0.0 << 300.0 << 298.0 << 299.0 << false << 290.0 << 300.0;
    QTest::newRow("normal: narrow at the start, keep centre")
        << 0.0 << 300.0 << 0.0 << 2.0 << true << 0.0 << 10.0;
    QTest::newRow("reversed: narrow, keep start")
        << 300.0 << 0.0 << 102.0 << 100.0 << false << 102.0 << 92.0;
    QTest::newRow("reversed: narrow, keep centre")
        << 300.0 << 0.0 << 102.0 << 100.0 << true << 106.0 << 96.0;
    QTest::newRow("reversed: narrow at the end, keep start")
        << 300.0 << 0.0 << 5.0 << 4.0 << false << 10.0 << 0.0;
    QTest::newRow("reversed: narrow at the top, keep centre")
        << 300.0 << 0.0 << 300.0 << 298.0 << true << 300.0 << 290.0;
    // The pitch bar: 108.5 .. 20.5; the narrowest window 1 unit.
    QTest::newRow("pitch bar: NaN becomes the whole range")
        << 108.5 << 20.5 << qQNaN() << 60.0 << false << 108.5 << 20.5;
}

void TestScrollZoomWidget::clampWindow()
{
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, inX1);
    QFETCH(double, inX2);
    QFETCH(bool, keepCentre);
    QFETCH(double, x1);
    QFETCH(double, x2);

    ScrollZoomWidget bar;
    bar.setMaxZoomF(10.0, false);
    bar.setTotalX(t1, t2, false);
    bar.setArea(inX1, inX2, keepCentre);
    QCOMPARE(bar.x1(), x1);
    QCOMPARE(bar.x2(), x2);
}

enum WindowOp {
    opStartZoom,
    opCentreZoom,
    opZoom,
    opX1,
    opViewPixelsStart,
    opViewPixelsCentre,
    opMaxZoomStart,
    opMaxZoomCentre
};

void TestScrollZoomWidget::windowOperations_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<int>("updates");

    // Start: total 0 .. 300 (reversed 300 .. 0), window 100 .. 200, viewPixels 100.
    QTest::newRow("start and zoom")
        << false << int(opStartZoom) << 50.0 << 2.0 << 50.0 << 100.0 << 1;
    QTest::newRow("start, zoom 0: to the end")
        << false << int(opStartZoom) << 50.0 << 0.0 << 50.0 << 300.0 << 1;
    QTest::newRow("start near the end: shifted back")
        << false << int(opStartZoom) << 280.0 << 2.0 << 250.0 << 300.0 << 1;
    QTest::newRow("same start and zoom: no signal")
        << false << int(opStartZoom) << 100.0 << 1.0 << 100.0 << 200.0 << 0;
    QTest::newRow("centre and zoom")
        << false << int(opCentreZoom) << 120.0 << 2.0 << 95.0 << 145.0 << 1;
    QTest::newRow("centre, zoom 0: whole range")
        << false << int(opCentreZoom) << 120.0 << 0.0 << 0.0 << 300.0 << 1;
    QTest::newRow("zoom about the centre")
        << false << int(opZoom) << 2.0 << 0.0 << 125.0 << 175.0 << 1;
    QTest::newRow("zoom above the maximum")
        << false << int(opZoom) << 5000.0 << 0.0 << 149.95 << 150.05 << 1;
    QTest::newRow("zoom 0: whole range") << false << int(opZoom) << 0.0 << 0.0 << 0.0 << 300.0 << 1;
    QTest::newRow("x1 keeps the width")
        << false << int(opX1) << 250.0 << 0.0 << 200.0 << 300.0 << 1;
    QTest::newRow("view pixels, keep start")
        << false << int(opViewPixelsStart) << 50.0 << 0.0 << 100.0 << 150.0 << 1;
    QTest::newRow("view pixels, keep centre")
        << false << int(opViewPixelsCentre) << 50.0 << 0.0 << 125.0 << 175.0 << 1;
    QTest::newRow("same view pixels: nothing")
        << false << int(opViewPixelsStart) << 100.0 << 0.0 << 100.0 << 200.0 << 0;
    QTest::newRow("view pixels 0 counts as 1")
        << false << int(opViewPixelsStart) << 0.0 << 0.0 << 100.0 << 101.0 << 1;
    QTest::newRow("max zoom below: from the range start")
        << false << int(opMaxZoomStart) << 0.5 << 0.0 << 0.0 << 200.0 << 1;
    QTest::newRow("max zoom below: about the centre")
        << false << int(opMaxZoomCentre) << 0.5 << 0.0 << 50.0 << 250.0 << 1;
    QTest::newRow("max zoom above: unchanged")
        << false << int(opMaxZoomStart) << 2.0 << 0.0 << 100.0 << 200.0 << 0;

    QTest::newRow("reversed: start and zoom")
        << true << int(opStartZoom) << 250.0 << 2.0 << 250.0 << 200.0 << 1;
    QTest::newRow("reversed: start, zoom 0: to the end")
        << true << int(opStartZoom) << 250.0 << 0.0 << 250.0 << 0.0 << 1;
    QTest::newRow("reversed: centre and zoom")
        << true << int(opCentreZoom) << 120.0 << 2.0 << 145.0 << 95.0 << 1;
    QTest::newRow("reversed: centre, zoom 0")
        << true << int(opCentreZoom) << 120.0 << 0.0 << 300.0 << 0.0 << 1;
    QTest::newRow("reversed: zoom") << true << int(opZoom) << 2.0 << 0.0 << 175.0 << 125.0 << 1;
    QTest::newRow("reversed: x1 near the end")
        << true << int(opX1) << 20.0 << 0.0 << 100.0 << 0.0 << 1;
    QTest::newRow("reversed: view pixels, keep start")
        << true << int(opViewPixelsStart) << 50.0 << 0.0 << 200.0 << 150.0 << 1;
    QTest::newRow("reversed: view pixels, keep centre")
        << true << int(opViewPixelsCentre) << 50.0 << 0.0 << 175.0 << 125.0 << 1;
    QTest::newRow("reversed: max zoom, from the range start")
        << true << int(opMaxZoomStart) << 0.5 << 0.0 << 300.0 << 100.0 << 1;
    QTest::newRow("reversed: max zoom, about the centre")
        << true << int(opMaxZoomCentre) << 0.5 << 0.0 << 250.0 << 50.0 << 1;
}

void TestScrollZoomWidget::windowOperations()
{
    QFETCH(bool, reversed);
    QFETCH(int, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(int, updates);

    ScrollZoomWidget bar;
    if (reversed) {
        bar.setTotalX(300.0, 0.0, false);
        bar.setArea(200.0, 100.0, false);
    } else {
        bar.setArea(100.0, 200.0, false);
    }
    QSignalSpy spy(&bar, &ScrollZoomWidget::si_update);
    switch (WindowOp(op)) {
    case opStartZoom:
        bar.setStartZoomF(a, b);
        break;
    case opCentreZoom:
        bar.setCenterZoomF(a, b);
        break;
    case opZoom:
        bar.setZoomF(a);
        break;
    case opX1:
        bar.setX1(a);
        break;
    case opViewPixelsStart:
    case opViewPixelsCentre:
        bar.setViewPixels(int(a), op == opViewPixelsCentre);
        break;
    case opMaxZoomStart:
    case opMaxZoomCentre:
        bar.setMaxZoomF(a, op == opMaxZoomCentre);
        break;
    }
    QCOMPARE(bar.x1(), x1);
    QCOMPARE(bar.x2(), x2);
    QCOMPARE(spy.count(), updates);
    QCOMPARE(bar.centerX(), (x1 + x2) / 2.0);
    QCOMPARE(bar.zoomF(), bar.viewPixels() / std::abs(x2 - x1));
    QCOMPARE(bar.signedZoomF(), bar.viewPixels() / (x2 - x1));
}

void TestScrollZoomWidget::totalRange()
{
    ScrollZoomWidget bar;
    bar.setArea(100.0, 200.0, false);
    QSignalSpy spy(&bar, &ScrollZoomWidget::si_update);
    bar.setTotalX(0.0, 300.0, true);
    QCOMPARE(spy.count(), 0);

    // A narrower range: the window keeps its width and is shifted inside.
    bar.setTotalX(0.0, 150.0, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar.x1(), 50.0);
    QCOMPARE(bar.x2(), 150.0);

    // The pitch bar's set-up from a fresh bar: reversed, the window shrinks about its centre
    // and comes to lie inside.
    ScrollZoomWidget pitch;
    pitch.setMaxZoomF(100.0, true);
    pitch.setTotalX(108.5, 20.5, true);
    QCOMPARE(pitch.x1(), 108.5);
    QCOMPARE(pitch.x2(), 20.5);
    pitch.setCenterZoomF(60.0, 10.0);
    QCOMPARE(pitch.x1(), 65.0);
    QCOMPARE(pitch.x2(), 55.0);

    // Turned round with the window as wide as the range: the window turns with it.
    ScrollZoomWidget turned;
    turned.setTotalX(300.0, 0.0, false);
    QCOMPARE(turned.x1(), 300.0);
    QCOMPARE(turned.x2(), 0.0);
    QVERIFY(turned.signedZoomF() < 0.0);
}

void TestScrollZoomWidget::pixelRule_data()
{
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");

    // A 301-pixel bar: pixels 0 .. 300 show the values t1 .. t2.
    QTest::newRow("normal: inside") << 0.0 << 300.0 << 10.4 << 10;
    QTest::newRow("normal: half rounds up") << 0.0 << 300.0 << 10.5 << 11;
    QTest::newRow("normal: half below 0 rounds down") << 0.0 << 300.0 << -0.5 << -1;
    QTest::newRow("normal: end") << 0.0 << 300.0 << 300.0 << 300;
    QTest::newRow("reversed: first bound at 0") << 300.0 << 0.0 << 300.0 << 0;
    QTest::newRow("reversed: half") << 300.0 << 0.0 << 289.5 << 11;
    QTest::newRow("reversed: half before pixel 0") << 300.0 << 0.0 << 300.5 << -1;
    QTest::newRow("reversed: last bound") << 300.0 << 0.0 << 0.0 << 300;
}

void TestScrollZoomWidget::pixelRule()
{
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, value);
    QFETCH(int, pixel);

    const auto bar = makeBar(Qt::Horizontal, 301, t1, t2);
    QCOMPARE(bar->barLength(), 301);
    QCOMPARE(bar->valueToPixel(value), pixel);
}

void TestScrollZoomWidget::handlePixels_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // 2 units of 300 on 500 pixels: 4 computed pixels, lengthened to 15 about them.
    QTest::newRow("2 of 300: middle") << 500 << false << 149.0 << 151.0 << 243 << 257;
    QTest::newRow("2 of 300: at the start") << 500 << false << 0.0 << 2.0 << 0 << 14;
    QTest::newRow("2 of 300: at the end") << 500 << false << 298.0 << 300.0 << 485 << 499;
    QTest::newRow("reversed 2 of 300: middle") << 500 << true << 151.0 << 149.0 << 243 << 257;
    QTest::newRow("reversed 2 of 300: at the top") << 500 << true << 300.0 << 298.0 << 0 << 14;
    QTest::newRow("long enough: as computed") << 500 << false << 30.0 << 90.0 << 50 << 150;
    QTest::newRow("bar shorter than the handle") << 10 << false << 100.0 << 102.0 << 0 << 9;
}

void TestScrollZoomWidget::handlePixels()
{
    QFETCH(int, length);
    QFETCH(bool, reversed);
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(int, start);
    QFETCH(int, end);

    QWidget parent; // a child may be narrower than a window
    ScrollZoomWidget bar(&parent);
    bar.setTotalX(reversed ? 300.0 : 0.0, reversed ? 0.0 : 300.0, false);
    bar.setGeometry(0, 0, length, 31);
    parent.show();
    bar.setArea(x1, x2, false);
    QCOMPARE(bar.x1(), x1);
    QCOMPARE(bar.handleStart(), start);
    QCOMPARE(bar.handleEnd(), end);
}

void TestScrollZoomWidget::hoverZones_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cursor");

    // Handle 100 .. 300 on a 500-pixel bar; the view strip covers across 0 .. 14.
    const int sizeH = Qt::SizeHorCursor, sizeV = Qt::SizeVerCursor;
    const int hand = Qt::ClosedHandCursor, arrow = Qt::ArrowCursor;
    for (bool vertical : {false, true}) {
        const QByteArray o = vertical ? "vertical " : "horizontal ";
        const int size = vertical ? sizeV : sizeH;
        QTest::newRow(o + "before the start edge") << vertical << 500 << 97 << 20 << -1 << arrow;
        QTest::newRow(o + "start edge, outer pixel") << vertical << 500 << 98 << 20 << 1 << size;
        QTest::newRow(o + "start edge, inner pixel") << vertical << 500 << 102 << 20 << 1 << size;
        QTest::newRow(o + "handle after the start edge")
            << vertical << 500 << 103 << 20 << 0 << hand;
        QTest::newRow(o + "handle before the end edge")
            << vertical << 500 << 297 << 20 << 0 << hand;
        QTest::newRow(o + "end edge, inner pixel") << vertical << 500 << 298 << 20 << 2 << size;
        QTest::newRow(o + "end edge, outer pixel") << vertical << 500 << 302 << 20 << 2 << size;
        QTest::newRow(o + "after the end edge") << vertical << 500 << 303 << 20 << -1 << arrow;
        QTest::newRow(o + "view strip over the handle")
            << vertical << 500 << 200 << 14 << -1 << arrow;
        QTest::newRow(o + "below the strip") << vertical << 500 << 200 << 15 << 0 << hand;
    }
    // A 5-pixel bar: the handle is 0 .. 4 and pixel 2 is as far from both edges.
    QTest::newRow("tie goes to the start edge") << false << 5 << 2 << 20 << 1 << sizeH;
    QTest::newRow("nearer the end edge") << false << 5 << 3 << 20 << 2 << sizeH;
    QTest::newRow("nearer the start edge") << false << 5 << 1 << 20 << 1 << sizeH;
}

void TestScrollZoomWidget::hoverZones()
{
    QFETCH(bool, vertical);
    QFETCH(int, length);
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(int, mode);
    QFETCH(int, cursor);

    QWidget parent;
    ScrollZoomWidget bar(&parent);
    bar.setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    bar.setViewStripVisible(true);
    bar.setTotalX(0.0, 499.0, false);
    bar.setGeometry(vertical ? QRect(0, 0, 46, length) : QRect(0, 0, length, 46));
    parent.show();
    bar.setArea(100.0, 300.0, false);
    if (length == 500) {
        QCOMPARE(bar.handleStart(), 100);
        QCOMPARE(bar.handleEnd(), 300);
    }
    sendMouseMove(&bar, barPoint(bar, along, across));
    QCOMPARE(bar.dragMode(), mode);
    QCOMPARE(int(bar.cursor().shape()), cursor);
}

void TestScrollZoomWidget::drag_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");

    // 500 pixels for 250 units (2 pixels per unit), window 50 .. 150 on a horizontal bar
    // (200 .. 100 on a vertical reversed one), handle 100 .. 299; the narrowest window is
    // 10 units.
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("handle: scrolls") << false << 200 << 260 << none << 80.0 << 180.0;
    QTest::newRow("handle: modifiers do not matter")
        << false << 200 << 260 << ctrl << 80.0 << 180.0;
    QTest::newRow("handle: stops at the end") << false << 200 << 600 << none << 150.0 << 250.0;
    QTest::newRow("start edge: zooms about the centre")
        << false << 100 << 80 << none << 40.0 << 160.0;
    QTest::newRow("start edge with Ctrl: only the start")
        << false << 100 << 80 << ctrl << 40.0 << 150.0;
    QTest::newRow("end edge: zooms about the centre")
        << false << 299 << 339 << none << 30.0 << 170.0;
    QTest::newRow("end edge with Shift: only the end")
        << false << 299 << 339 << shift << 50.0 << 170.0;
    QTest::newRow("start edge: the narrowest window")
        << false << 100 << 300 << none << 95.0 << 105.0;
    QTest::newRow("start edge with Ctrl: the narrowest window")
        << false << 100 << 300 << ctrl << 140.0 << 150.0;
    QTest::newRow("end edge: beyond the range") << false << 299 << 699 << none << 0.0 << 250.0;
    QTest::newRow("end edge with Ctrl: beyond the range")
        << false << 299 << 699 << ctrl << 50.0 << 250.0;

    QTest::newRow("reversed handle: down lowers both")
        << true << 200 << 260 << none << 170.0 << 70.0;
    QTest::newRow("reversed handle: stops at the top")
        << true << 200 << -200 << none << 250.0 << 150.0;
    QTest::newRow("reversed start edge: zooms about the centre")
        << true << 100 << 80 << none << 210.0 << 90.0;
    QTest::newRow("reversed start edge with Ctrl") << true << 100 << 80 << ctrl << 210.0 << 100.0;
    QTest::newRow("reversed end edge: zooms about the centre")
        << true << 299 << 339 << none << 220.0 << 80.0;
    QTest::newRow("reversed end edge with Shift") << true << 299 << 339 << shift << 200.0 << 80.0;
    QTest::newRow("reversed start edge: the narrowest window")
        << true << 100 << 300 << none << 155.0 << 145.0;
    QTest::newRow("reversed end edge with Ctrl: the narrowest window")
        << true << 299 << 50 << ctrl << 200.0 << 190.0;
}

void TestScrollZoomWidget::drag()
{
    QFETCH(bool, reversed);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, modifiers);
    QFETCH(double, x1);
    QFETCH(double, x2);

    const auto bar = reversed ? makeBar(Qt::Vertical, 500, 250.0, 0.0)
                              : makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    bar->setMaxZoomF(10.0, false);
    if (reversed)
        bar->setArea(200.0, 100.0, false);
    else
        bar->setArea(50.0, 150.0, false);
    QCOMPARE(bar->handleStart(), 100);
    QCOMPARE(bar->handleEnd(), 299);

    s_modifiers = Qt::KeyboardModifiers(modifiers);
    QSignalSpy spy(bar.get(), &ScrollZoomWidget::si_update);
    dragMouse(bar.get(), barPoint(*bar, from), barPoint(*bar, to));
    QCOMPARE(bar->x1(), x1);
    QCOMPARE(bar->x2(), x2);
    QVERIFY(spy.count() >= 1);
    QVERIFY(!bar->isDragging());
    QVERIFY(!bar->isAnimating());
}

void TestScrollZoomWidget::pageClicks_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("along");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");

    // The set-up of drag(): 90 % of the 100-unit window per click.
    QTest::newRow("before the handle: back, stops at 0") << false << 50 << 0.0 << 100.0;
    QTest::newRow("after the handle: forward") << false << 400 << 140.0 << 240.0;
    QTest::newRow("reversed, above the handle: up, stops at the top")
        << true << 50 << 250.0 << 150.0;
    QTest::newRow("reversed, below the handle: down") << true << 400 << 110.0 << 10.0;
}

void TestScrollZoomWidget::pageClicks()
{
    QFETCH(bool, reversed);
    QFETCH(int, along);
    QFETCH(double, x1);
    QFETCH(double, x2);

    const auto bar = reversed ? makeBar(Qt::Vertical, 500, 250.0, 0.0)
                              : makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    if (reversed)
        bar->setArea(200.0, 100.0, false);
    else
        bar->setArea(50.0, 150.0, false);
    s_now = 12.5;
    sendMousePress(bar.get(), barPoint(*bar, along));
    sendMouseRelease(bar.get(), barPoint(*bar, along));
    QVERIFY(bar->isAnimating());
    QCOMPARE(bar->lastUserScrollTime(), 12.5);
    QVERIFY(animationEnds(*bar));
    QCOMPARE(bar->x1(), x1);
    QCOMPARE(bar->x2(), x2);
}

void TestScrollZoomWidget::clicksWithoutEffect()
{
    const auto bar = makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    bar->setArea(50.0, 150.0, false);
    bar->setViewStripVisible(true);
    bar->resize(500, 46);
    QSignalSpy spy(bar.get(), &ScrollZoomWidget::si_update);

    // In the view strip.
    sendMousePress(bar.get(), QPoint(400, 5));
    QVERIFY(!bar->isAnimating());
    // Beside the handle with a page factor of 0.
    bar->setPageFactor(0.0);
    sendMousePress(bar.get(), QPoint(400, 30));
    QVERIFY(!bar->isAnimating());
    // Other buttons.
    bar->setPageFactor(0.9);
    sendMousePress(bar.get(), QPoint(400, 30), Qt::RightButton);
    sendMousePress(bar.get(), QPoint(200, 30), Qt::MiddleButton);
    QVERIFY(!bar->isAnimating());
    QVERIFY(!bar->isDragging());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(bar->lastUserScrollTime(), 0.0);
}

void TestScrollZoomWidget::scrollToAnimated()
{
    const auto bar = makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    bar->setArea(50.0, 150.0, false); // 1 view pixel per unit

    // At most one view pixel: at once.
    bar->scrollToAnimated(51.0, 1.0);
    QVERIFY(!bar->isAnimating());
    QCOMPARE(bar->x1(), 51.0);

    QCOMPARE(bar->targetX1(), 51.0);
    QCOMPARE(bar->targetX2(), 151.0);

    // Beyond the end: stops at the end minus the width, with an animation. Where it is going
    // is known from its start.
    bar->scrollToAnimated(1000.0, 0.2);
    QVERIFY(bar->isAnimating());
    QCOMPARE(bar->targetX1(), 150.0);
    QCOMPARE(bar->targetX2(), 250.0);
    QVERIFY(animationEnds(*bar));
    QCOMPARE(bar->x1(), 150.0);
    QCOMPARE(bar->x2(), 250.0);

    // stopAnimation leaves the window where the animation had brought it, and there it goes.
    bar->scrollToAnimated(0.0, 10.0);
    QTRY_VERIFY(bar->x1() < 149.0);
    QCOMPARE(bar->targetX1(), 0.0);
    // A wider window on the way: the end keeps the new width inside the range.
    bar->setArea(bar->x1() - 20.0, bar->x2() + 180.0, false);
    QVERIFY(bar->isAnimating());
    QCOMPARE(bar->targetX1(), 0.0);
    QCOMPARE(bar->targetX2(), bar->x2() - bar->x1());
    bar->stopAnimation();
    QVERIFY(!bar->isAnimating());
    QCOMPARE(bar->targetX1(), bar->x1());
    QCOMPARE(bar->targetX2(), bar->x2());
    const double stopped = bar->x1();
    QTest::qWait(50);
    QCOMPARE(bar->x1(), stopped);

    // Reversed: limited the other way round.
    const auto pitch = makeBar(Qt::Vertical, 500, 108.5, 20.5);
    pitch->setArea(80.0, 60.0, false);
    pitch->scrollToAnimated(200.0, 0.2);
    QVERIFY(animationEnds(*pitch));
    QCOMPARE(pitch->x1(), 108.5);
    pitch->scrollToAnimated(-50.0, 0.2);
    QVERIFY(animationEnds(*pitch));
    QCOMPARE(pitch->x1(), 40.5);
    QCOMPARE(pitch->x2(), 20.5);
}

void TestScrollZoomWidget::dragStopsAnimation()
{
    const auto bar = makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    bar->setArea(50.0, 150.0, false);
    bar->scrollToAnimated(140.0, 5.0);
    QTRY_VERIFY(bar->x1() > 52.0);
    QVERIFY(bar->isAnimating());

    // A drag on the handle takes over: the animation ends, the window follows the hand.
    const int middle = (bar->handleStart() + bar->handleEnd()) / 2;
    sendMouseMove(bar.get(), QPoint(middle, kAcross));
    QCOMPARE(bar->dragMode(), 0);
    sendMousePress(bar.get(), QPoint(middle, kAcross));
    QVERIFY(!bar->isAnimating());
    const double atPress = bar->x1();
    sendMouseMove(bar.get(), QPoint(middle + 20, kAcross), Qt::LeftButton);
    sendMouseRelease(bar.get(), QPoint(middle + 20, kAcross));
    QCOMPARE(bar->x1(), atPress + 10.0);
    QTest::qWait(100);
    QCOMPARE(bar->x1(), atPress + 10.0);
}

void TestScrollZoomWidget::userScrollTime()
{
    const auto bar = makeBar(Qt::Horizontal, 500, 0.0, 250.0);
    bar->setArea(50.0, 150.0, false);
    s_now = 3.0;
    sendMouseMove(bar.get(), QPoint(200, kAcross));
    sendMousePress(bar.get(), QPoint(200, kAcross));
    QVERIFY(bar->isDragging());
    s_now = 4.0;
    QCOMPARE(bar->lastUserScrollTime(), 4.0); // now, while the drag lasts
    sendMouseMove(bar.get(), QPoint(210, kAcross), Qt::LeftButton);
    s_now = 5.5;
    sendMouseRelease(bar.get(), QPoint(210, kAcross));
    s_now = 9.0;
    QCOMPARE(bar->lastUserScrollTime(), 5.5);
    QCOMPARE(bar->dragMode(), 0); // hover again after the release

    // A release that never arrived (a popup took the mouse): the next move without the
    // button ends the drag.
    sendMousePress(bar.get(), QPoint(210, kAcross));
    QVERIFY(bar->isDragging());
    s_now = 10.0;
    sendMouseMove(bar.get(), QPoint(260, kAcross));
    QVERIFY(!bar->isDragging());
    QCOMPARE(bar->x1(), 55.0);
    s_now = 20.0;
    QCOMPARE(bar->lastUserScrollTime(), 10.0);
}

void TestScrollZoomWidget::repaintsOnPixelChange()
{
    const auto bar = makeBar(Qt::Horizontal, 500, 0.0, 499.0); // one pixel per unit
    const int cursor = bar->addCursor(100.0, QPen(Qt::red));
    const int area = bar->addMarkArea(10.0, 20.0, Qt::yellow);

    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPos(cursor, 100.6); }), 1);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPos(cursor, 100.9); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPos(cursor, 101.4); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPos(cursor, 101.5); }), 1);
    QCOMPARE(bar->cursorPos(cursor), 101.5);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPen(cursor, QPen(Qt::red)); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setCursorPen(cursor, QPen(Qt::blue)); }), 1);
    QCOMPARE(bar->cursorPen(cursor), QPen(Qt::blue));

    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaPos(area, 10.2, 19.8); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaPos(area, 10.2, 21.0); }), 1);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaPos(area, 11.0, 21.0); }), 1);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaPos(area, 30.0, 30.0); }), 1); // hidden
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaPos(area, 40.0, 35.0); }), 0);
    double s = 0.0, e = 0.0;
    bar->getMarkAreaPos(area, s, e);
    QCOMPARE(s, 40.0);
    QCOMPARE(e, 35.0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaCol(area, Qt::yellow); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setMarkAreaCol(area, Qt::green); }), 1);
    QCOMPARE(bar->markAreaCol(area), QColor(Qt::green));

    // Hints and the strip range repaint only when they matter.
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setHints(false, false); }), 0);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setHints(false, true); }), 1);
    QCOMPARE(paintsFor(bar.get(), [&] { bar->setViewStripRange(10, 100); }), 0);
    QCOMPARE(bar->viewStripFrom(), 10);
    QCOMPARE(bar->viewStripTo(), 100);
}

void TestScrollZoomWidget::idsAfterRemoval()
{
    ScrollZoomWidget bar;
    QCOMPARE(bar.addCursor(1.0, QPen(Qt::red)), 1);
    QCOMPARE(bar.addCursor(2.0, QPen(Qt::green)), 2);
    QCOMPARE(bar.addCursor(3.0, QPen(Qt::blue)), 3);
    bar.removeCursor(2);
    QCOMPARE(bar.cursorPos(1), 1.0);
    QCOMPARE(bar.cursorPos(3), 3.0);
    QCOMPARE(bar.cursorPen(3), QPen(Qt::blue));
    QCOMPARE(bar.addCursor(4.0, QPen(Qt::black)), 4);
    bar.removeCursor(4);
    QCOMPARE(bar.addCursor(5.0, QPen(Qt::black)), 4); // the largest remaining id + 1
    bar.removeCursor(1);
    bar.removeCursor(3);
    bar.removeCursor(4);
    QCOMPARE(bar.addCursor(6.0, QPen(Qt::black)), 1);

    QCOMPARE(bar.addMarkArea(1.0, 2.0, Qt::red), 1);
    QCOMPARE(bar.addMarkArea(3.0, 4.0, Qt::green), 2);
    bar.removeMarkArea(1);
    QCOMPARE(bar.markAreaCol(2), QColor(Qt::green));
    QCOMPARE(bar.addMarkArea(5.0, 6.0, Qt::blue), 3);
}

void TestScrollZoomWidget::picture()
{
    QWidget parent;
    ScrollZoomWidget bar(&parent);
    QList<int> requests;
    int thick = 30;
    bool answer = true;
    connect(&bar, &ScrollZoomWidget::si_getBackgrPixmap, &bar, [&](int b, QPixmap*& pix) {
        QVERIFY(!pix); // the old picture is gone
        requests << b;
        if (answer)
            pix = makePicture(bar.orientation(), b, thick);
    });

    // Every resize asks for a picture of the new length; its other extent is the thickness.
    bar.setGeometry(0, 0, 400, 36);
    parent.show();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.last(), 400);
    QCOMPARE(bar.thickness(), 30);
    QCOMPARE(bar.sizeHint(), QSize(0, 36));
    bar.resize(321, 36);
    QCOMPARE(requests.last(), 321);
    const int before = requests.size();
    bar.setArea(10.0, 20.0, false);
    bar.update();
    QCoreApplication::processEvents();
    QCOMPARE(requests.size(), before); // never per paint or window change

    // The picture lies in the band below the margin.
    const QImage img = grabImage(&bar);
    QCOMPARE(pixel(img, 300, 3), QColor(235, 245, 225));

    // No picture: the default thickness.
    answer = false;
    bar.forceNewBackground();
    QCOMPARE(bar.thickness(), 25);
    QCOMPARE(bar.sizeHint(), QSize(0, 31));

    // Vertical: the length is the height, the thickness the width.
    answer = true;
    thick = 18;
    bar.setOrientation(Qt::Vertical);
    QCOMPARE(requests.last(), 36);
    bar.resize(24, 250);
    QCOMPARE(requests.last(), 250);
    QCOMPARE(bar.thickness(), 18);
    QCOMPARE(bar.sizeHint(), QSize(24, 0));
    bar.setViewStripVisible(true);
    QCOMPARE(bar.sizeHint(), QSize(39, 0));
}

void TestScrollZoomWidget::painting_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addRow("horizontal, normal") << false;
    QTest::addRow("vertical, reversed") << true;
}

void TestScrollZoomWidget::painting()
{
    QFETCH(bool, reversed);

    // 400 pixels for 399 units: the pixel of a value is the value (reversed: 399 - value).
    const auto bar = reversed ? makeBar(Qt::Vertical, 400, 399.0, 0.0)
                              : makeBar(Qt::Horizontal, 400, 0.0, 399.0);
    const auto at = [&](double v) { return reversed ? 399.0 - v : v; };
    bar->setArea(at(100.0), at(200.0), false);
    bar->addCursor(at(300.0), QPen(QColor(255, 0, 0), 1));
    bar->addMarkArea(std::min(at(20.0), at(60.0)), std::max(at(20.0), at(60.0)),
                     QColor(255, 200, 0));
    const QImage img = grabImage(bar.get());
    const auto px = [&](int along, int across) {
        return reversed ? pixel(img, across, along) : pixel(img, along, across);
    };
    const QColor back = bar->palette().color(QPalette::Window);

    // The cursor line: one pixel wide, across the picture band 3 .. 27.
    QCOMPARE(px(300, 15), QColor(255, 0, 0));
    QCOMPARE(px(300, 4), QColor(255, 0, 0));
    QCOMPARE(px(301, 15), back);
    QCOMPARE(px(299, 15), back);
    // The marked area: its colour under a thin frame; outside it the background.
    QCOMPARE(px(40, 15), QColor(255, 200, 0));
    QCOMPARE(px(10, 15), back);
    QCOMPARE(px(70, 15), back);
    // The handle: (0, 0, 255, 50) over the background, whole cross section.
    const QColor handle = px(150, 15);
    QVERIFY2(handle.blue() > handle.red() + 30, qPrintable(handle.name()));
    QCOMPARE(px(150, 1), handle);
    QCOMPARE(px(150, 29), handle);
    QCOMPARE(px(250, 15), back);
}

void TestScrollZoomWidget::hintArrows_data()
{
    QTest::addColumn<double>("x2");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("scrollHint");
    QTest::addColumn<bool>("zoomHint");
    QTest::addColumn<bool>("middle");
    QTest::addColumn<bool>("inward");
    QTest::addColumn<bool>("outward");

    // Handle 100 .. 100 + width.
    QTest::newRow("none") << 200.0 << false << false << false << false << false << false;
    QTest::newRow("hover, wide") << 200.0 << true << false << false << true << true << true;
    QTest::newRow("hover, narrow") << 139.0 << true << false << false << false << false << true;
    QTest::newRow("hover, 40 is wide") << 140.0 << true << false << false << true << true << true;
    QTest::newRow("scroll hint, wide") << 200.0 << false << true << false << true << false << false;
    QTest::newRow("scroll hint, narrow: edge arrows")
        << 139.0 << false << true << false << false << false << true;
    QTest::newRow("zoom hint, wide") << 200.0 << false << false << true << false << true << true;
}

void TestScrollZoomWidget::hintArrows()
{
    QFETCH(double, x2);
    QFETCH(bool, hover);
    QFETCH(bool, scrollHint);
    QFETCH(bool, zoomHint);
    QFETCH(bool, middle);
    QFETCH(bool, inward);
    QFETCH(bool, outward);

    const auto bar = makeBar(Qt::Horizontal, 400, 0.0, 399.0);
    bar->setArea(100.0, x2, false);
    bar->setHints(scrollHint, zoomHint);
    if (hover) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(bar.get(), &enter);
    }
    const QImage img = grabImage(bar.get());
    // Arrows are (0, 0, 255, 200) triangles on the centre line, 15; a point 2 pixels in
    // from an arrow's base lies inside it.
    const auto isArrow = [&](int along) {
        const QColor c = pixel(img, along, 15);
        return c.blue() > 200 && c.red() < 80 && c.green() < 100;
    };
    const int hs = bar->handleStart(), he = bar->handleEnd();
    const int mid = (hs + he) / 2;
    QCOMPARE(isArrow(mid - 3), middle);
    QCOMPARE(isArrow(mid + 3), middle);
    QCOMPARE(isArrow(hs + 4), inward);
    QCOMPARE(isArrow(he - 4), inward);
    QCOMPARE(isArrow(hs - 4), outward);
    QCOMPARE(isArrow(he + 4), outward);
}

void TestScrollZoomWidget::screenshot()
{
    // The time bar (mini tones, three cursors, the marked range, the view strip) and the
    // reversed pitch bar (a keyboard picture), both hovered, saved for a look by eye.
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* plane = new QLabel(QStringLiteral("practice plane"));
    plane->setAlignment(Qt::AlignCenter);
    plane->setMinimumSize(480, 200);
    grid->addWidget(plane, 0, 0);

    auto* time = new ScrollZoomWidget;
    connect(time, &ScrollZoomWidget::si_getBackgrPixmap, time,
            [](int b, QPixmap*& pix) { pix = makePicture(Qt::Horizontal, b, 30); });
    time->setViewStripVisible(true);
    time->setTotalX(0.0, 120.0, false);
    time->setViewPixels(480, false);
    time->setStartZoomF(30.0, 12.0);
    time->addCursor(45.0, QPen(QColor(0, 128, 0, 220), 2));
    time->addCursor(36.0, QPen(QColor(0, 0, 0, 160), 1, Qt::DashLine));
    time->addCursor(52.5, QPen(QColor(0, 110, 190, 200), 1));
    time->addMarkArea(33.0, 48.0, QColor(255, 200, 0, 80));
    grid->addWidget(time, 2, 0);

    auto* pitch = new ScrollZoomWidget;
    connect(pitch, &ScrollZoomWidget::si_getBackgrPixmap, pitch, [](int b, QPixmap*& pix) {
        // A keyboard seen from the side: black keys darker, veiled.
        pix = new QPixmap(20, b);
        pix->fill(Qt::white);
        QPainter p(pix);
        const double perKey = b / 88.0;
        for (int k = 0; k < 88; k++) {
            const int pc = (108 - k) % 12;
            const bool black = pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
            const QRectF key(0, k * perKey, black ? 12 : 20, perKey);
            p.fillRect(key, black ? QColor(40, 40, 40) : QColor(250, 250, 250));
            p.setPen(QColor(180, 180, 180));
            p.drawLine(QPointF(0, key.bottom()), QPointF(20, key.bottom()));
        }
        p.fillRect(pix->rect(), QColor(255, 255, 255, 150));
    });
    pitch->setOrientation(Qt::Vertical);
    pitch->setViewStripVisible(true);
    pitch->setMaxZoomF(100.0, true);
    pitch->setTotalX(108.5, 20.5, true);
    pitch->setViewPixels(200, true);
    pitch->setCenterZoomF(64.0, 8.0);
    pitch->addCursor(69.0, QPen(QColor(255, 0, 0, 200), 1));
    grid->addWidget(pitch, 0, 1);
    window.resize(560, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    time->setViewStripRange(plane->x() - time->x(), plane->x() - time->x() + plane->width());
    time->setHints(false, true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pitch, &enter);

    QCOMPARE(time->barLength(), time->width());
    QCOMPARE(pitch->barLength(), pitch->height());
    QCOMPARE(pitch->thickness(), 20);
    const QImage img = grabImage(&window);
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR) + QStringLiteral("/test-output");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(widgettest::savePicture(img, dir + QStringLiteral("/scrollzoom_bars.png")));
    QVERIFY(widgettest::savePicture(img.scaled(img.size() * 2),
                                    dir + QStringLiteral("/scrollzoom_bars_x2.png")));
}

void TestScrollZoomWidget::fatalTexts()
{
    const QString p = QStringLiteral("ScrollZoomWidget::");
    std::vector<std::pair<QString, QString>> cases;
    for (const char* method :
         {"setCursorPos", "cursorPos", "setCursorPen", "cursorPen", "removeCursor",
          "setMarkAreaPos", "getMarkAreaPos", "setMarkAreaCol", "markAreaCol", "removeMarkArea"})
        cases.emplace_back(QLatin1String(method), p + QLatin1String(method) + " - Invalid ID");
    cases.emplace_back("setTotalX", p + "setTotalX - Invalid range");
    cases.emplace_back("setMaxZoomF", p + "setMaxZoomF - Invalid value");
    cases.emplace_back("pictureWidth", p + "forceNewBackground - Pixmap has invalid width");
    cases.emplace_back("pictureHeight", p + "forceNewBackground - Pixmap has invalid height");

    // Each case ends its own child process; the children run side by side.
    std::vector<std::future<QString>> failures;
    for (const auto& [name, message] : cases)
        failures.push_back(std::async(std::launch::async, [name = name, message = message] {
            QString why;
            return fatalcase::expectFatal(name, message, &why) ? QString() : why;
        }));
    for (auto& failure : failures) {
        const QString why = failure.get();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

FATAL_CASE_TEST_MAIN(TestScrollZoomWidget, QApplication, fatalCases())

#include "tst_scrollzoomwidget.moc"

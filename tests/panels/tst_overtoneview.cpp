// The overtone plot: its amplitude zoom and slider, the anti-flicker decay on a clock of
// the test's own, the harmonics' lines, dots and colours, the background layers per scales
// setting, the marked pitches, the frames it shows for takes without one, and the window
// resized while the plot builds its background.
#include "panels/OvertoneView.h"

#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "panels/OvertoneControl.h"
#include "panels/OvertoneWidget.h"
#include "support/kerneltest.h"
#include "support/overtonefixture.h"
#include "support/widgettest.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace widgettest;
using namespace overtonefixture;

namespace {

double s_now = 100.0;
double testClock()
{
    return s_now;
}

// The first three harmonics of the test voice: fundamental, octave, twelfth.
const std::vector<float> kAmps = {0.01f, 0.0025f, 0.0049f};

// Lets the pending layout and paints run (a layout pass posts further paints).
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs an action once, when the watched widget is painted (as QWidget::render paints it).
class OnFirstPaint : public QObject
{
public:
    OnFirstPaint(QWidget* watched, std::function<void()> action) : m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool done = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            m_action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

bool isBlueDot(const QColor& c)
{
    return c.red() < 110 && c.blue() > 200 && c.green() < 110;
}

bool isPinkDot(const QColor& c)
{
    return c.red() > 180 && c.green() < 110 && c.blue() > 110 && c.blue() < 220;
}

} // namespace

class TestOvertoneView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sliderAndZoom_data();
    void sliderAndZoom();
    void zoomButtons();
    void antiFlicker_data();
    void antiFlicker();
    void antiFlickerClearsAndTimer();
    void harmonics();
    void harmonicsOutsideTheView();
    void background_data();
    void background();
    void markedPitches();
    void takesWithoutFrame();
    void resizedWhileBuilding_data();
    void resizedWhileBuilding();

private:
    CSongDoc& doc() { return m_s.doc(); }
    // The window on the frequency axis at 1 pixel per Hz from 30.5 Hz, so that the
    // harmonics of 110 Hz lie on pixel centres.
    OvertoneWidget* openWindow(QSize size = QSize(710, 300));
    // The plot painted with the mouse cursor at t.
    QImage paintAt(OvertoneWidget* w, double t);

    Session m_s;
};

void TestOvertoneView::initTestCase()
{
    setElapsedSecondsSource(&testClock);
    QVERIFY(m_s.start());
}

void TestOvertoneView::init()
{
    s_now = 100.0;
    m_s.reset();
    // A2 (110 Hz) from 1 s to 2 s, then one octave up from 2 s to 3 s, louder.
    sing(*m_s.kernel, CSongDoc::modeFree, 1.0, 2.0, 45.0, kAmps);
    sing(*m_s.kernel, CSongDoc::modeFree, 2.0, 3.0, 57.0, {0.04f, 0.01f});
    editViewSett(*m_s.kernel, [](CViewSettings& s) {
        s.ovtXStart[0] = 30.5;
        s.ovtXZoom[0] = 1.0;
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_s.host.get()));
}

void TestOvertoneView::cleanup()
{
    m_s.host.reset();
}

void TestOvertoneView::cleanupTestCase()
{
    m_s.kernel.reset();
    setElapsedSecondsSource(nullptr);
}

OvertoneWidget* TestOvertoneView::openWindow(QSize size)
{
    OvertoneWidget* w = m_s.openWindow(size);
    // The first paints on the screen, before the clock or the cursor moves.
    settle();
    return w;
}

QImage TestOvertoneView::paintAt(OvertoneWidget* w, double t)
{
    m_s.kernel->setMouseCursorPos(t);
    return grabImage(w->view());
}

// v = round(sqrt(zoom) * 100) within the slider's 1..1000, and back (v / 100)^2; the
// window's refill of the slider is no user input.
void TestOvertoneView::sliderAndZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("slider");
    QTest::newRow("default") << 5.0 << 224;
    QTest::newRow("lowest") << 0.0001 << 1;
    QTest::newRow("highest") << 100.0 << 1000;
    QTest::newRow("below the slider") << 1e-5 << 1;
    QTest::newRow("above the slider") << 1000.0 << 1000;
}

void TestOvertoneView::sliderAndZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, slider);
    OvertoneWidget* w = openWindow();
    QSignalSpy changed(w->view(), &OvertoneView::si_controlsChanged);
    w->setAmplZoom(zoom);
    w->view()->syncSlider();
    QCOMPARE(w->view()->zoomSlider()->value(), slider);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w->amplZoom(), zoom);
    w->view()->readSlider();
    QVERIFY(std::abs(w->amplZoom() - std::pow(slider / 100.0, 2)) < 1e-12);
}

// The buttons move the slider by 20 within its range, and the window takes the new zoom.
void TestOvertoneView::zoomButtons()
{
    OvertoneWidget* w = openWindow();
    QSlider* slider = w->view()->zoomSlider();
    w->view()->zoomInButton()->click();
    QCOMPARE(slider->value(), 244);
    QVERIFY(std::abs(w->amplZoom() - 2.44 * 2.44) < 1e-12);
    slider->setValue(10);
    w->view()->zoomOutButton()->click();
    QCOMPARE(slider->value(), 1);
    QVERIFY(std::abs(w->amplZoom() - 0.0001) < 1e-12);
}

// The blend after dt seconds keeps 0.95^(dt / 0.01) of the old values; the ends snap to
// the new frame alone (after more than 1.3467 s) or to the old one (within 0.000195 s).
void TestOvertoneView::antiFlicker_data()
{
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("kept");
    QTest::newRow("10 ms") << 0.01 << 0.95;
    QTest::newRow("100 ms") << 0.1 << 0.598737;
    QTest::newRow("just below the snap") << 1.34 << 0.0010351;
    QTest::newRow("past 1.3467 s") << 1.35 << 0.0;
    QTest::newRow("within 0.000195 s") << 0.00019 << 1.0;
}

void TestOvertoneView::antiFlicker()
{
    QFETCH(double, dt);
    QFETCH(double, kept);
    OvertoneWidget* w = openWindow();
    QVERIFY(w->isAntiFlicker());
    paintAt(w, 1.5);
    QCOMPARE(w->view()->shownFrame().otAmps, kAmps);
    s_now += dt;
    paintAt(w, 2.5);
    const CPitchFrame& shown = w->view()->shownFrame();
    QVERIFY(shown.voiced);
    if (kept == 0.0) {
        QCOMPARE(shown.otAmps, std::vector<float>({0.04f, 0.01f}));
        QCOMPARE(shown.corrPitch, 57.0f);
        return;
    }
    if (kept == 1.0) {
        QCOMPARE(shown.otAmps, kAmps);
        return;
    }
    QVERIFY(std::abs(OvertoneView::decayFactor(dt) - kept) < 1e-6);
    // The longer list; a harmonic only the old frame has counts as 0 in the new one.
    QCOMPARE(int(shown.otAmps.size()), 3);
    const double expected0 = (1.0 - kept) * 0.04 + kept * 0.01;
    QVERIFY2(std::abs(shown.otAmps[0] - expected0) < 1e-6,
             qPrintable(QString::number(shown.otAmps[0])));
    QVERIFY(std::abs(shown.otAmps[2] - kept * 0.0049) < 1e-6);
}

// With anti-flicker an unvoiced frame clears the overtones at the next paint; the 100 ms
// timer repaints a resting cursor only with anti-flicker on.
void TestOvertoneView::antiFlickerClearsAndTimer()
{
    OvertoneWidget* w = openWindow();
    paintAt(w, 1.5);
    s_now += 0.1;
    paintAt(w, 5.0);
    QVERIFY(!w->view()->shownFrame().voiced);

    // The cursor moves on to the octave; then the decay runs on timer ticks.
    paintAt(w, 1.5);
    m_s.kernel->setMouseCursorPos(2.5);
    s_now += 0.03;
    QVERIFY(QMetaObject::invokeMethod(w->view(), "on_timer"));
    QTest::qWait(50);
    QCOMPARE(w->view()->shownFrame().otAmps[0], 0.01f); // not yet 0.05 s
    s_now += 0.03;
    QVERIFY(QMetaObject::invokeMethod(w->view(), "on_timer"));
    QTRY_VERIFY_WITH_TIMEOUT(w->view()->shownFrame().otAmps[0] > 0.011f, 5000);

    w->control()->antiFlickerCheck()->setChecked(false);
    settle();
    grabImage(w->view());
    const float now = w->view()->shownFrame().otAmps[0];
    QCOMPARE(now, 0.04f); // without anti-flicker the new frame at once
    m_s.kernel->setMouseCursorPos(1.5);
    s_now += 1.0;
    QVERIFY(QMetaObject::invokeMethod(w->view(), "on_timer"));
    QTest::qWait(50);
    QCOMPARE(w->view()->shownFrame().otAmps[0], now);
}

// Each harmonic h at x = frqToX(h f0) with its dot at y = H - H zoom sqrt(a): octaves in
// (128, 0, 64) with pink dots, the others blue; no dot above y = -5, the line still drawn.
void TestOvertoneView::harmonics()
{
    OvertoneWidget* w = openWindow();
    w->control()->antiFlickerCheck()->setChecked(false);
    QImage img = paintAt(w, 1.5);
    const int h = w->view()->height();
    const double zoom = w->amplZoom();
    const double f0 = m_s.kernel->pitchToFrq(w->view()->shownFrame().corrPitch);
    struct Harmonic
    {
        int number;
        bool octave;
    };
    for (const Harmonic& hm : {Harmonic{1, false}, Harmonic{2, true}, Harmonic{3, false}}) {
        const double x = w->frqToX(hm.number * f0);
        QVERIFY2(std::abs(x - std::floor(x) - 0.5) < 0.01, qPrintable(QString::number(x)));
        const int col = int(x);
        const double y = h - h * zoom * std::sqrt(double(kAmps[size_t(hm.number - 1)]));
        const QString what = QStringLiteral("harmonic %1").arg(hm.number);
        // The line between the dot and the bottom.
        QCOMPARE(pixel(img, col, (int(y) + h) / 2 + 4),
                 hm.octave ? QColor(128, 0, 64) : QColor(0, 0, 255));
        // The dot beside the line, and nothing of it 8 pixels above.
        const QColor dot = pixel(img, col + 3, int(y));
        QVERIFY2(hm.octave ? isPinkDot(dot) : isBlueDot(dot), qPrintable(what + dot.name()));
        const QColor above = pixel(img, col + 3, int(y) - 8);
        QVERIFY2(!isPinkDot(above) && !isBlueDot(above), qPrintable(what + above.name()));
    }

    // The fundamental 9 times the height above the top: its line reaches the top, no dot.
    w->setAmplZoom(zoom * 100.0);
    img = grabImage(w->view());
    const int col = int(w->frqToX(f0));
    QCOMPARE(pixel(img, col, 1), QColor(0, 0, 255));
    for (int x = col - 4; x <= col + 4; ++x)
        if (x != col)
            QVERIFY2(!isBlueDot(pixel(img, x, 1)), qPrintable(QString::number(x)));
    // A dot centre 3 pixels above the top is still drawn.
    w->setAmplZoom((h + 3.0) / (h * 0.1));
    img = grabImage(w->view());
    QVERIFY(isBlueDot(pixel(img, col + 2, 0)));
}

// A fundamental right of the view or a last harmonic left of it draws nothing; a harmonic
// up to 5 pixels outside the curve's span still gets its dot.
void TestOvertoneView::harmonicsOutsideTheView()
{
    OvertoneWidget* w = openWindow();
    w->control()->antiFlickerCheck()->setChecked(false);
    // The window starts 3 pixels right of the fundamental.
    w->xBar()->setStartZoomF(113.0, 1.0);
    QImage img = paintAt(w, 1.5);
    QVERIFY(isBlueDot(pixel(img, 0, int(w->view()->height() * (1.0 - 0.5)))));

    // All four harmonic positions (up to 440 Hz) left of the window.
    w->xBar()->setStartZoomF(445.0, 1.0);
    const QImage empty = paintAt(w, 5.0);
    img = paintAt(w, 1.5);
    QCOMPARE(img, empty);

    // The fundamental right of the window.
    w->xBar()->setStartZoomF(30.5, 1.0);
    w->resize(60, 300);
    QVERIFY(w->frqToX(110.0) > w->view()->width());
    const QImage narrow = paintAt(w, 5.0);
    QCOMPARE(paintAt(w, 1.5), narrow);
}

void TestOvertoneView::background_data()
{
    QTest::addColumn<int>("scales");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("-2") << -2 << true << false;
    QTest::newRow("-1") << -1 << true << false;
    QTest::newRow("0") << 0 << true << true;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("2") << 2 << false << true;
}

// The grid only for scales <= 0 (solid below 0, fading downwards at 0), the keyboard
// image only for scales >= 0.
void TestOvertoneView::background()
{
    QFETCH(int, scales);
    QFETCH(bool, grid);
    QFETCH(bool, keyboard);
    editViewSett(*m_s.kernel, [&](CViewSettings& s) {
        s.ovtScales = scales;
        s.ovtBackgrVisibility = 100;
        s.ovtXStart[0] = 30.0;
        s.ovtXZoom[0] = 0.1;
    });
    OvertoneWidget* w = openWindow();
    const QImage img = paintAt(w, 5.0);
    const int h = img.height();
    // Without the frequency scale the window computes no ticks.
    QCOMPARE(w->tickKinds().empty(), scales == 2);
    // The ticks of the window: sparse, each on a pixel centre.
    std::vector<bool> nearTick(size_t(img.width()), false);
    int mainCol = -1;
    for (int i = 0; i < int(w->tickKinds().size()); ++i) {
        if (w->tickKinds()[size_t(i)] < 0)
            continue;
        if (w->tickKinds()[size_t(i)] == 0 && mainCol < 0 && i > 200)
            mainCol = i;
        for (int d = -1; d <= 1; ++d)
            if (i + d >= 0 && i + d < img.width())
                nearTick[size_t(i + d)] = true;
    }
    QCOMPARE(mainCol > 0, scales != 2);
    if (mainCol > 0)
        QCOMPARE(pixel(img, mainCol, 2).lightness() < 100, grid);
    if (scales < 0)
        QCOMPARE(pixel(img, mainCol, h - 2).lightness() < 100, true);
    if (scales == 0) // fading out downwards
        QVERIFY(pixel(img, mainCol, h - 2).lightness() > pixel(img, mainCol, 2).lightness() + 50);
    // Black-key stripes between the ticks at the bottom.
    int dark = 0;
    for (int x = 0; x < img.width() - 30; ++x)
        dark += !nearTick[size_t(x)] && pixel(img, x, h - 2).lightness() < 215;
    QCOMPARE(dark > 20, keyboard);
}

// The pitches marked on a keyboard lie on the plot in free practice only.
void TestOvertoneView::markedPitches()
{
    OvertoneWidget* w = openWindow();
    doc().setMarkedKeys({69});
    w->on_clavMarkPitchUpdate();
    const int x = int(w->pitchToX(69.0));
    const int y = w->view()->height() / 2;
    QImage img = paintAt(w, 5.0);
    const QColor marked = pixel(img, x, y);
    QVERIFY2(marked.blue() < marked.red() - 60 && marked.blue() < marked.green() - 60,
             qPrintable(marked.name()));
    QVERIFY(pixel(img, int(w->pitchToX(67.0)), y).blue() > 200);

    doc().setPractMode(CSongDoc::modeSpec);
    img = grabImage(w->view());
    QVERIFY(pixel(img, x, y).blue() > 200);
}

// A take without frames, or a cursor beyond a short take, shows the background only.
void TestOvertoneView::takesWithoutFrame()
{
    OvertoneWidget* w = openWindow();
    w->control()->antiFlickerCheck()->setChecked(false);
    const QImage plain = paintAt(w, 5.0);
    QVERIFY(!w->view()->shownFrame().voiced);

    CRecording& take = *doc().getCurrRec();
    take.frames.resize(200); // up to 2 s
    paintAt(w, 1.5);
    QVERIFY(w->view()->shownFrame().voiced);
    QCOMPARE(paintAt(w, 2.5), plain);
    QVERIFY(!w->view()->shownFrame().voiced);

    take.frames.clear();
    QCOMPARE(paintAt(w, 1.5), plain);
    QCOMPARE(paintAt(w, 0.0), plain);
}

// The window resized while the plot renders the keyboard of its background (a layout change
// still pending when the plot first paints, as in a dock shown on a small screen), narrower,
// wider and down to a few pixels: the plot paints with what it has built, which nothing frees
// meanwhile, and then builds its background anew for the new size.
void TestOvertoneView::resizedWhileBuilding_data()
{
    QTest::addColumn<int>("sideWidth");
    QTest::addColumn<QSize>("squeezed");
    QTest::newRow("the layout narrows it") << 300 << QSize();
    QTest::newRow("the layout widens it") << 0 << QSize();
    QTest::newRow("a few pixels") << -1 << QSize(12, 8);
    QTest::newRow("one pixel") << -1 << QSize(1, 1);
    QTest::newRow("no width") << -1 << QSize(0, 200);
}

void TestOvertoneView::resizedWhileBuilding()
{
    QFETCH(int, sideWidth);
    QFETCH(QSize, squeezed);
    editViewSett(*m_s.kernel, [](CViewSettings& s) {
        s.ovtScales = 0;
        s.ovtBackgrVisibility = 100;
    });
    OvertoneWidget* w = nullptr;
    QWidget* side = nullptr;
    QHBoxLayout* layout = nullptr;
    if (sideWidth >= 0) {
        // The window beside a panel in a layout, as in the main window's dock area.
        auto* box = new QWidget(m_s.host.get());
        layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        side = new QWidget;
        side->setFixedWidth(150);
        layout->addWidget(side);
        w = new OvertoneWidget;
        layout->addWidget(w);
        box->setGeometry(0, 0, 900, 300);
        box->show();
        settle();
    } else {
        // A dock squeezed below the window's minimum.
        w = openWindow(QSize(750, 300));
    }
    const QSize before = w->size();
    w->view()->dropBackground();

    Claviature* keys = nullptr;
    for (auto* clav : w->view()->findChildren<Claviature*>())
        if (clav->isHidden())
            keys = clav;
    QVERIFY(keys);
    const OnFirstPaint resize(keys, [&] {
        if (layout) {
            side->setFixedWidth(sideWidth);
            layout->activate();
        } else {
            w->resize(squeezed);
        }
    });
    w->view()->repaint();
    QVERIFY(resize.done);
    settle();
    QVERIFY(w->size() != before);
    if (!layout)
        QCOMPARE(w->size(), squeezed);

    // What it shows now is what a window of that size shows from the start.
    const QImage shown = grabImage(w->view());
    if (!w->view()->size().isEmpty()) {
        QVERIFY(w->view()->hasBackground());
        OvertoneWidget* fresh = openWindow(w->size());
        fresh->move(0, 320);
        settle();
        QCOMPARE(fresh->view()->size(), w->view()->size());
        QCOMPARE(shown, grabImage(fresh->view()));
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestOvertoneView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overtoneview.moc"

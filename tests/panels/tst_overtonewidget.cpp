// The overtone window: the axis range from the shown pitch range and the standard pitch,
// the two mappings, the kHz ticks, the x bar with its keyboard picture, the control strip
// with the stored settings and per-axis positions, the mouse wheel, and showing and hiding
// the controls. Ends with pictures of the window on both axis kinds.
#include "panels/OvertoneWidget.h"

#include "foundation/QComboBoxX.h"
#include "foundation/numtools.h"
#include "panels/OvertoneClavScale.h"
#include "panels/OvertoneControl.h"
#include "panels/OvertoneFrqScale.h"
#include "panels/OvertoneView.h"
#include "support/kerneltest.h"
#include "support/overtonefixture.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"
#include "view/ScrollZoomWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace widgettest;
using namespace overtonefixture;

namespace {

double pitchOfFrq(double frq, double stdFrq)
{
    return 69.0 + 12.0 * std::log2(frq / stdFrq);
}

} // namespace

class TestOvertoneWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pitchRange_data();
    void pitchRange();
    void mappings_data();
    void mappings();
    void ticks_data();
    void ticks();
    void narrowWindowAndHiddenScale();
    void axisSwitchKeepsEachPosition();
    void viewStateRoundTrip();
    void recogSettUpdate();
    void xBarPicture();
    void wheel_data();
    void wheel();
    void wheelNotchesAndLimit();
    void controlsShowAndHide();
    void pictures_data();
    void pictures();

private:
    CSongDoc& doc() { return m_s.doc(); }
    void setShownRange(int low, int high);
    OvertoneWidget* openWindow(QSize size = QSize(700, 320));

    Session m_s;
};

void TestOvertoneWidget::initTestCase()
{
    QVERIFY(m_s.start());
}

void TestOvertoneWidget::init()
{
    m_s.reset();
    QVERIFY(QTest::qWaitForWindowExposed(m_s.host.get()));
}

void TestOvertoneWidget::cleanup()
{
    m_s.host.reset();
}

void TestOvertoneWidget::cleanupTestCase()
{
    m_s.kernel.reset();
}

void TestOvertoneWidget::setShownRange(int low, int high)
{
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMin = low;
    recog.pitchMax = high;
    m_s.kernel->setRecogSett(recog);
}

OvertoneWidget* TestOvertoneWidget::openWindow(QSize size)
{
    return m_s.openWindow(size);
}

// The axis reaches from half a semitone below the shown range up to 11025 Hz at the
// document's standard pitch, and at least one semitone.
void TestOvertoneWidget::pitchRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<double>("stdFrq");
    QTest::addColumn<double>("high");
    QTest::newRow("A0 at 440 Hz") << 21 << 440.0 << pitchOfFrq(11025.0, 440.0);
    QTest::newRow("C3 at 220 Hz") << 48 << 220.0 << pitchOfFrq(11025.0, 220.0);
    QTest::newRow("A0 at 880 Hz") << 21 << 880.0 << pitchOfFrq(11025.0, 880.0);
    QTest::newRow("G9: one semitone") << 127 << 440.0 << 127.5;
}

void TestOvertoneWidget::pitchRange()
{
    QFETCH(int, low);
    QFETCH(double, stdFrq);
    QFETCH(double, high);
    m_s.kernel->setStdPitch(stdFrq);
    setShownRange(low, 127);
    OvertoneWidget w;
    QCOMPARE(w.pitchLow(), low - 0.5);
    QVERIFY(std::abs(w.pitchHigh() - high) < 1e-9);
    QVERIFY(std::abs(w.frqLow() - stdFrq * std::pow(2.0, (low - 0.5 - 69) / 12.0)) < 1e-9);
    QVERIFY(std::abs(w.frqHigh() - stdFrq * std::pow(2.0, (high - 69) / 12.0)) < 1e-6);
    QCOMPARE(w.shownPitchMin(), low);
    QCOMPARE(w.shownPitchMax(), 127);
    // The x bar spans the frequency range.
    QCOMPARE(w.xBar()->totalX1(), w.frqLow());
    QCOMPARE(w.xBar()->totalX2(), w.frqHigh());
}

void TestOvertoneWidget::mappings_data()
{
    QTest::addColumn<bool>("pitchAxis");
    QTest::newRow("frequency axis") << false;
    QTest::newRow("pitch axis") << true;
}

// Both mappings and their inverses agree, each axis is linear in its own unit, and the
// frequency axis never hands out a frequency below 0.001 Hz.
void TestOvertoneWidget::mappings()
{
    QFETCH(bool, pitchAxis);
    editViewSett(*m_s.kernel, [&](CViewSettings& s) {
        s.ovtPitchAxis = pitchAxis;
        s.ovtXStart[0] = 200.0;
        s.ovtXZoom[0] = 0.25;
        s.ovtXStart[1] = 50.0;
        s.ovtXZoom[1] = 12.0;
    });
    OvertoneWidget& w = *openWindow(QSize(610, 300));
    const double zoom = pitchAxis ? 12.0 : 0.25;
    QVERIFY(std::abs(w.xBar()->zoomF() - zoom) < 1e-9);
    for (double x : {-40.0, 0.0, 123.4, 599.0, 2000.0}) {
        QVERIFY2(std::abs(w.pitchToX(w.xToPitch(x)) - x) < 1e-6, qPrintable(QString::number(x)));
        QVERIFY2(std::abs(w.frqToX(w.xToFrq(x)) - x) < 1e-6, qPrintable(QString::number(x)));
    }
    for (double p : {30.0, 69.0, 100.0})
        QVERIFY(std::abs(w.xToPitch(w.pitchToX(p)) - p) < 1e-9);
    if (pitchAxis) {
        QVERIFY(std::abs(w.pitchToX(62.0) - w.pitchToX(61.0) - zoom) < 1e-9);
        QVERIFY(std::abs(w.pitchToX(50.0)) < 1e-9);
    } else {
        QVERIFY(std::abs(w.frqToX(1001.0) - w.frqToX(1000.0) - zoom) < 1e-9);
        QVERIFY(std::abs(w.frqToX(200.0)) < 1e-9);
        QCOMPARE(w.xToFrq(-10000.0), 0.001);
    }
}

void TestOvertoneWidget::ticks_data()
{
    QTest::addColumn<bool>("pitchAxis");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("zoom");
    QTest::newRow("frequency, 27 Hz up") << false << 27.0 << 0.1;
    QTest::newRow("frequency, zoomed in") << false << 440.0 << 1.0;
    QTest::newRow("pitch, whole range") << true << 0.0 << 0.0;
    QTest::newRow("pitch, from C3") << true << 48.0 << 10.0;
}

// Every main tick of the value scale sits in its column with its value (help ticks that
// fall into the same column never replace it), help ticks lie between, and labelled main
// ticks on the frequency axis keep their distance.
void TestOvertoneWidget::ticks()
{
    QFETCH(bool, pitchAxis);
    QFETCH(double, start);
    QFETCH(double, zoom);
    editViewSett(*m_s.kernel, [&](CViewSettings& s) {
        s.ovtPitchAxis = pitchAxis;
        s.ovtXStart[pitchAxis ? 1 : 0] = start;
        s.ovtXZoom[pitchAxis ? 1 : 0] = zoom;
    });
    OvertoneWidget& w = *openWindow(QSize(810, 300));
    const int width = 800;
    QCOMPARE(int(w.tickKinds().size()), width);
    QCOMPARE(int(w.tickPos().size()), width);
    QCOMPARE(int(w.tickValues().size()), width);

    std::vector<double> mains;
    int helps = 0;
    for (int i = 0; i < width; ++i) {
        const int kind = w.tickKinds()[size_t(i)];
        if (kind < 0)
            continue;
        const double x = w.tickPos()[size_t(i)];
        QVERIFY2(x >= i && x < i + 1, qPrintable(QStringLiteral("column %1 at %2").arg(i).arg(x)));
        if (kind == 0) {
            const double v = w.tickValues()[size_t(i)];
            QVERIFY(std::abs(w.frqToX(v * 1000.0) - x) < 1e-6);
            mains.push_back(v);
        } else {
            helps++;
        }
    }
    QVERIFY(mains.size() >= 3);
    QVERIFY(helps > 0);
    // The step of the main ticks, from the two lowest; every multiple of it inside the
    // axis is a main tick (in the column of its x, give or take the rounding of a value
    // that lies on a column border).
    const double step = mains[1] - mains[0];
    const double f0 = w.xToFrq(0.0) / 1000.0, f1 = w.xToFrq(width) / 1000.0;
    for (long k = long(std::ceil(f0 / step)); k * step <= f1; ++k) {
        const double v = k * step;
        const double x = w.frqToX(v * 1000.0);
        if (x < 0.0 || x >= width)
            continue;
        const auto kindAt = [&](double c) {
            return c >= 0.0 && c < width ? w.tickKinds()[size_t(c)] : -1;
        };
        QVERIFY2(kindAt(x - 1e-6) == 0 || kindAt(x + 1e-6) == 0,
                 qPrintable(QStringLiteral("%1 kHz at %2 is no main tick").arg(v).arg(x)));
    }
    const int decimals = w.tickDecimals();
    QVERIFY(std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals)))
            < 1e-6);
    if (!pitchAxis) {
        const int lw = QFontMetrics(w.labelFont()).horizontalAdvance(QStringLiteral("00.00 kHz"));
        QVERIFY(w.frqToX(mains[1] * 1000.0) - w.frqToX(mains[0] * 1000.0) >= lw + 45 - 1);
    }
}

// A window narrower than its margins has no ticks and asks the bar for the smallest view;
// with the frequency scale hidden the ticks stay as they were.
void TestOvertoneWidget::narrowWindowAndHiddenScale()
{
    OvertoneWidget& w = *openWindow(QSize(8, 200));
    QVERIFY(w.tickKinds().empty());
    QVERIFY(w.tickPos().empty());
    QVERIFY(w.tickValues().empty());
    QCOMPARE(w.xBar()->viewPixels(), 1);
    grabImage(&w); // paints without ticks

    w.resize(600, 200);
    QCOMPARE(int(w.tickKinds().size()), 590);
    w.control()->scalesSlider()->setValue(2);
    QCOMPARE(w.scales(), 2);
    QVERIFY(!w.frqScale()->isVisibleTo(&w));
    const std::vector<int> kinds = w.tickKinds();
    const std::vector<double> pos = w.tickPos();
    w.resize(500, 200);
    w.xBar()->setZoomF(w.xBar()->zoomF() * 2.0);
    QCOMPARE(w.tickKinds(), kinds);
    QCOMPARE(w.tickPos(), pos);
}

// Switching the axis kind keeps each kind's own start and zoom: frequency -> pitch ->
// frequency restores the frequency axis exactly, and the pitch axis comes back as left.
void TestOvertoneWidget::axisSwitchKeepsEachPosition()
{
    OvertoneWidget& w = *openWindow(QSize(610, 300));
    QComboBox* axis = w.control()->axisCombo();
    QCOMPARE(axis->currentIndex(), 0);
    w.xBar()->setStartZoomF(333.3, 0.37);
    const double frqX1 = w.xBar()->x1(), frqZoom = w.xBar()->zoomF();
    QCOMPARE(frqX1, 333.3);

    axis->setCurrentIndex(1);
    QVERIFY(w.isPitchAxis());
    QCOMPARE(w.xBar()->totalX1(), w.pitchLow());
    QCOMPARE(w.xBar()->x1(), 48.0);
    QVERIFY(std::abs(w.xBar()->zoomF() - 10.0) < 1e-9);
    w.xBar()->setStartZoomF(55.25, 17.0);
    const double pitchX1 = w.xBar()->x1(), pitchZoom = w.xBar()->zoomF();

    axis->setCurrentIndex(0);
    QCOMPARE(w.xBar()->x1(), frqX1);
    QCOMPARE(w.xBar()->zoomF(), frqZoom);
    QCOMPARE(doc().getViewSett().ovtXStart[1], pitchX1);
    QCOMPARE(doc().getViewSett().ovtXZoom[1], pitchZoom);

    axis->setCurrentIndex(1);
    QCOMPARE(w.xBar()->x1(), pitchX1);
    QCOMPARE(w.xBar()->zoomF(), pitchZoom);
}

// The window writes its settings into the view state and takes them back on a document
// update; damaged stored values come back inside the controls' ranges. A change of the
// controls does not mark the document modified.
void TestOvertoneWidget::viewStateRoundTrip()
{
    OvertoneWidget& w = *openWindow(QSize(610, 300));
    QSignalSpy modified(m_s.kernel.get(), &CKernel::si_docModified);
    OvertoneControl* c = w.control();
    c->moreButton()->setChecked(true);
    c->scalesSlider()->setValue(-1);
    c->backgrSlider()->setValue(35);
    c->antiFlickerCheck()->setChecked(false);
    w.view()->zoomSlider()->setValue(300);
    w.xBar()->setStartZoomF(500.0, 0.5);
    QCOMPARE(modified.count(), 0);

    CViewSettings stored;
    w.storeViewState(stored, 1);
    QCOMPARE(stored.ovtMoreShown, true);
    QCOMPARE(stored.ovtPitchAxis, false);
    QCOMPARE(stored.ovtScales, -1);
    QCOMPARE(stored.ovtBackgrVisibility, 35);
    QCOMPARE(stored.ovtAntiFlicker, false);
    QCOMPARE(stored.ovtAmplZoom, 9.0);
    QCOMPARE(stored.ovtXStart[0], 500.0);
    QCOMPARE(stored.ovtXZoom[0], 0.5);
    QCOMPARE(stored.ovtXStart[1], CViewSettings().ovtXStart[1]);

    // Back from another record, with the pitch axis current.
    CViewSettings other = stored;
    other.ovtMoreShown = false;
    other.ovtPitchAxis = true;
    other.ovtScales = 1;
    other.ovtBackgrVisibility = 80;
    other.ovtAntiFlicker = true;
    other.ovtAmplZoom = 2.25;
    other.ovtXStart[1] = 40.0;
    other.ovtXZoom[1] = 20.0;
    doc().setViewSett(other);
    w.on_update();
    QVERIFY(!c->moreButton()->isChecked());
    QVERIFY(!c->row2()->isVisibleTo(c));
    QCOMPARE(c->axisCombo()->currentIndex(), 1);
    QCOMPARE(c->scalesSlider()->value(), 1);
    QCOMPARE(c->backgrSlider()->value(), 80);
    QVERIFY(c->antiFlickerCheck()->isChecked());
    QCOMPARE(w.view()->zoomSlider()->value(), 150);
    QCOMPARE(w.xBar()->x1(), 40.0);
    QVERIFY(std::abs(w.xBar()->zoomF() - 20.0) < 1e-9);
    QCOMPARE(modified.count(), 0);

    // Damaged values from a file.
    other.ovtScales = 9;
    other.ovtBackgrVisibility = -5;
    for (double zoom : {std::nan(""), -1.0, HUGE_VAL}) {
        other.ovtAmplZoom = zoom;
        doc().setViewSett(other);
        w.on_update();
        QCOMPARE(w.scales(), 2);
        QCOMPARE(w.backgrVisibility(), 0);
        QVERIFY(std::isfinite(w.amplZoom()) && w.amplZoom() > 0.0);
        QVERIFY(w.amplZoom() <= OvertoneWidget::kMaxAmplZoom);
    }
}

// Only a new shown range rebuilds the axes; other recognition settings leave the window
// alone, its plot background included.
void TestOvertoneWidget::recogSettUpdate()
{
    OvertoneWidget* w = openWindow();
    Wiring wiring(*m_s.kernel, *w);
    grabImage(w->view());
    QVERIFY(w->view()->hasBackground());
    const double total2 = w->xBar()->totalX2();

    CRecogSettings recog = doc().getRecogSett();
    recog.smoothWin = 0.4;
    recog.recPitchMin = 40;
    m_s.kernel->setRecogSett(recog);
    QVERIFY(w->view()->hasBackground());
    QCOMPARE(w->pitchLow(), 20.5);

    setShownRange(36, 84);
    QCOMPARE(w->pitchLow(), 35.5);
    QCOMPARE(w->shownPitchMax(), 84);
    QCOMPARE(w->xBar()->totalX1(), w->frqLow());
    QCOMPARE(w->xBar()->totalX2(), total2);
    QVERIFY(!w->view()->hasBackground());
}

// The x bar's picture is a keyboard over the whole axis, 18 pixels high at a device pixel
// ratio of 1, with pitch 60 marked and the keys above the shown range paler.
void TestOvertoneWidget::xBarPicture()
{
    setShownRange(21, 72);
    editViewSett(*m_s.kernel, [](CViewSettings& s) { s.ovtPitchAxis = true; });
    OvertoneWidget& w = *openWindow(QSize(610, 300));
    QCOMPARE(w.xBar()->thickness(), 18);

    const int n = 600;
    QPixmap* picture = nullptr;
    emit w.xBar()->si_getBackgrPixmap(n, picture);
    QVERIFY(picture);
    std::unique_ptr<QPixmap> owned(picture);
    QCOMPARE(picture->size(), QSize(n, 18));
    QCOMPARE(picture->devicePixelRatioF(), 1.0);
    const QImage img = picture->toImage().convertToFormat(QImage::Format_ARGB32);
    auto xOf = [&](double pitch) {
        return (pitch - w.pitchLow()) / (w.pitchHigh() - w.pitchLow()) * n;
    };
    // Middle C: red on the front of the key, other white keys grey-white.
    const QColor c4 = pixel(img, int(xOf(60.0)), 15);
    const QColor d4 = pixel(img, int(xOf(62.0)), 15);
    QVERIFY2(c4.red() > c4.green() + 40, qPrintable(c4.name()));
    QVERIFY2(std::abs(d4.red() - d4.green()) < 15, qPrintable(d4.name()));
    // Above 72 the keys are veiled once more: the black-key band is brighter there.
    auto bandLightness = [&](int x0, int x1) {
        double sum = 0.0;
        for (int x = x0; x < x1; ++x)
            for (int y = 2; y < 9; ++y)
                sum += pixel(img, x, y).lightness();
        return sum / ((x1 - x0) * 7);
    };
    const int m = int(xOf(72.5));
    const double below = bandLightness(int(xOf(48.5)), int(xOf(72.5)) - 2);
    const double above = bandLightness(m + 2, int(xOf(96.5)));
    QVERIFY2(above > below + 20, qPrintable(QStringLiteral("%1 / %2").arg(below).arg(above)));
}

void TestOvertoneWidget::wheel_data()
{
    QTest::addColumn<bool>("overScale");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("scale") << true << 0 << "scroll x";
    QTest::newRow("scale, Ctrl") << true << ctrl << "zoom x";
    QTest::newRow("scale, Shift") << true << shift << "zoom y";
    QTest::newRow("scale, Ctrl+Shift") << true << (ctrl | shift) << "zoom x";
    QTest::newRow("plot") << false << 0 << "zoom y";
    QTest::newRow("plot, Ctrl") << false << ctrl << "zoom x";
    QTest::newRow("plot, Shift") << false << shift << "scroll x";
}

// The wheel's table: over the kHz scale or the keyboard it scrolls, elsewhere it zooms the
// amplitudes; the modifiers come from the event.
void TestOvertoneWidget::wheel()
{
    QFETCH(bool, overScale);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    editViewSett(*m_s.kernel, [](CViewSettings& s) {
        s.ovtXStart[0] = 2000.0;
        s.ovtXZoom[0] = 0.2;
    });
    OvertoneWidget* w = openWindow();
    const QWidget* target = overScale ? static_cast<QWidget*>(w->clavScale()) : w->view();
    const QPoint pos = target->mapTo(w, target->rect().center());
    const double x1 = w->xBar()->x1(), zoom = w->xBar()->zoomF(), ampl = w->amplZoom();

    sendWheel(w, pos, 120, 0, Qt::KeyboardModifiers(modifiers));
    const bool scrolled = w->xBar()->x1() != x1 && std::abs(w->xBar()->zoomF() - zoom) < 1e-9;
    const bool zoomedX = std::abs(w->xBar()->zoomF() - zoom * 1.1) < 1e-9;
    const bool zoomedY = std::abs(w->amplZoom() - ampl * 1.1) < 1e-9;
    QCOMPARE(scrolled, effect == "scroll x");
    QCOMPARE(zoomedX, effect == "zoom x");
    QCOMPARE(zoomedY, effect == "zoom y");
    if (scrolled) {
        // A notch away from the user goes 5 % of the visible width towards lower values.
        const double width = w->xBar()->x2() - w->xBar()->x1();
        QVERIFY(std::abs(w->xBar()->x1() - (x1 - 0.05 * width)) < 1e-6);
    }
}

// Fine wheels add up to whole notches; the amplitude zoom the wheel reaches stays finite
// and inside its limits, and moving the slider afterwards sets the slider's value.
void TestOvertoneWidget::wheelNotchesAndLimit()
{
    OvertoneWidget* w = openWindow();
    const QPoint plot = w->view()->geometry().center();
    const double ampl = w->amplZoom();
    sendWheel(w, plot, 40);
    sendWheel(w, plot, 40);
    QCOMPARE(w->amplZoom(), ampl);
    sendWheel(w, plot, 40);
    QVERIFY(std::abs(w->amplZoom() - ampl * 1.1) < 1e-9);

    for (int i = 0; i < 200; ++i)
        sendWheel(w, plot, 120);
    QCOMPARE(w->amplZoom(), OvertoneWidget::kMaxAmplZoom);
    QCOMPARE(w->view()->zoomSlider()->value(), 1000);
    for (int i = 0; i < 400; ++i)
        sendWheel(w, plot, -120);
    QCOMPARE(w->amplZoom(), OvertoneWidget::kMinAmplZoom);
    QCOMPARE(w->view()->zoomSlider()->value(), 1);
    w->view()->zoomSlider()->setValue(224);
    QVERIFY(std::abs(w->amplZoom() - 5.0176) < 1e-9);
}

// The strip and the plot's zoom controls show while the mouse is inside; leaving hides
// them unless the axis popup is open, and then the timer hides them once it has closed.
void TestOvertoneWidget::controlsShowAndHide()
{
    OvertoneWidget* w = openWindow();
    QVERIFY(!w->control()->isVisible());
    QVERIFY(!w->view()->zoomSlider()->isVisible());
    sendEnter(w);
    QVERIFY(w->control()->isVisible());
    QVERIFY(w->view()->zoomSlider()->isVisible());
    QVERIFY(w->view()->zoomInButton()->isVisible());
    sendLeave(w);
    QVERIFY(!w->control()->isVisible());
    QVERIFY(!w->view()->zoomOutButton()->isVisible());

    sendEnter(w);
    w->control()->axisCombo()->showPopup();
    QVERIFY(w->control()->isAxisPopupShown());
    sendLeave(w);
    QVERIFY(w->control()->isVisible());
    QVERIFY(QMetaObject::invokeMethod(w, "on_timer"));
    QVERIFY(w->control()->isVisible());
    w->control()->axisCombo()->hidePopup();
    QVERIFY(QMetaObject::invokeMethod(w, "on_timer"));
    QVERIFY(!w->control()->isVisible());
    QVERIFY(!w->areControlsShown());
}

void TestOvertoneWidget::pictures_data()
{
    QTest::addColumn<bool>("practiceDoc");
    QTest::newRow("practice document") << true;
    QTest::newRow("low voice") << false;
}

// The window with its strip open on both axis kinds: on the practice document's score-mode
// take (a D5 with vibrato, four harmonics), and on a man's voice on A2 with 60 harmonics of
// the size the recogniser measures.
void TestOvertoneWidget::pictures()
{
    QFETCH(bool, practiceDoc);
    double cursor = 2.0;
    double amplZoom = CViewSettings().ovtAmplZoom;
    if (practiceDoc) {
        QString error;
        QVERIFY2(practicedoc::build(*m_s.kernel, &error), qPrintable(error));
        cursor = doc().getSpToneStarts()[practicedoc::toneVibrato] + 0.4;
        amplZoom = 0.5; // its amplitudes reach 1
    } else {
        sing(*m_s.kernel, CSongDoc::modeFree, 1.0, 3.0, 45.0, voiceAmplitudes(60));
    }
    m_s.kernel->setMouseCursorPos(cursor);
    editViewSett(*m_s.kernel, [&](CViewSettings& s) {
        s.ovtMoreShown = true;
        s.ovtXStart[0] = 60.0;
        s.ovtXZoom[0] = 0.25;
        s.ovtXStart[1] = 40.0;
        s.ovtXZoom[1] = 11.0;
        s.ovtAmplZoom = amplZoom;
    });
    OvertoneWidget* w = openWindow(QSize(900, 380));
    CPitchFrame frame;
    m_s.kernel->getRecPitchFrame(cursor, frame, false);
    QVERIFY(frame.voiced);
    w->on_currDiscretePitchUpdate(frame.discrPitch, 0, CMusicNote());
    sendEnter(w);
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    const QString name = practiceDoc ? QStringLiteral("overtone-practicedoc-%1.png")
                                     : QStringLiteral("overtone-lowvoice-%1.png");
    for (int axis : {0, 1}) {
        w->control()->axisCombo()->setCurrentIndex(axis);
        QTRY_VERIFY(w->control()->row2()->isVisible());
        const QImage img = grabImage(w);
        QVERIFY(widgettest::savePicture(
            img, QDir(dir).filePath(name.arg(axis ? QStringLiteral("pitch-axis")
                                                  : QStringLiteral("frequency-axis")))));
        QVERIFY(w->view()->shownFrame().voiced);
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestOvertoneWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overtonewidget.moc"

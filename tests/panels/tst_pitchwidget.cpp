// The pitch and rating meter: the needle's angle on the scale of each mode, the zone that
// lights up and its colours, the tick density, what the display line shows, the soft
// tolerance widening and narrowing by the clock, the tolerance controls and their edits,
// the control strip on hover and with its popup open, disabled while recording or locked
// by a course, the layout for the widget's size, and pictures of the dock.
#include "panels/PitchWidget.h"

#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/CKernel.h"
#include "panels/PitchControlWidget.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

using namespace widgettest;

namespace {

double s_now = 1000.0;
double s_step = 0.0;
double fakeClock()
{
    return s_now += s_step;
}

constexpr int kWidth = 300; // the meter: b = 300, pivot (150.5, 150.5), R = 120
constexpr double kRadius = 120.0;
constexpr double kCx = 150.5;
constexpr double kCy = 150.5;

// The point at angle phi (degrees from the vertical, positive to the right) and radius.
QPoint at(double phi, double radius, double cx = kCx, double cy = kCy)
{
    const double a = degToRad(phi);
    return QPoint(int(std::floor(cx + radius * std::sin(a))),
                  int(std::floor(cy - radius * std::cos(a))));
}

int blueness(QRgb c)
{
    return qBlue(c) - (qRed(c) + qGreen(c)) / 2;
}

// The angle of the needle: where the pixels between 0.5 R and 0.65 R are bluest; NaN when
// no blue line is there.
double needleAngle(const QImage& image)
{
    double best = NAN;
    int bestSum = 0;
    for (double phi = -66.0; phi <= 66.0; phi += 0.25) {
        int sum = 0;
        for (double f : {0.5, 0.55, 0.6, 0.65})
            sum += std::max(0, blueness(image.pixel(at(phi, f * kRadius))));
        if (sum > bestSum) {
            bestSum = sum;
            best = phi;
        }
    }
    return bestSum > 4 * 60 ? best : NAN;
}

// Blue pixels (text) in a rectangle.
int bluePixels(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += blueness(image.pixel(x, y)) > 60;
    return n;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

bool nearRgb(QRgb a, const QColor& b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
           && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

template<class T = QWidget>
T* control(const QWidget& widget, const char* name)
{
    T* w = widget.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
    return out;
}

// The zones: 0 left, 1 right, 2 centre; -1 none.
enum Zone {
    zoneNone = -1,
    zoneLeft = 0,
    zoneRight = 1,
    zoneCentre = 2
};

} // namespace

class TestPitchWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void needleAndDisplay_data();
    void needleAndDisplay();
    void zones_data();
    void zones();
    void tickDensity_data();
    void tickDensity();
    void softToleranceByTheClock();
    void toleranceItems_data();
    void toleranceItems();
    void toleranceEdits_data();
    void toleranceEdits();
    void stripOnHover();
    void stripDisabled();
    void layoutForSize_data();
    void layoutForSize();
    void dockPictures();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // A document of 2 s in that mode whose take sings smoothPitch throughout (score mode:
    // one target tone C4 over the whole time), the tolerance of the mode, the mouse
    // cursor at 1 s.
    void sungDoc(int mode, int tolCent, double smoothPitch);
    void setTolerance(int mode, int cent);
    // The meter of kWidth drawn once.
    QImage paint(PitchWidget& meter, int width = kWidth);
    void enterState(CKernel::SoundState state);

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
};

void TestPitchWidget::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
}

void TestPitchWidget::init()
{
    s_step = 0.05; // a recording that stops waits for its input by the clock
    m_kernel->setSoundState(CKernel::soundOff);
    s_step = 0.0;
    s_now = 1000.0;
    fakesound::state().inputRunning = true;
    m_kernel->getCourseList()->clearCurrExercise();
    m_kernel->newDoc();
    m_gui->setCurrDiscretePitch(INT_MIN, -1, CMusicNote());
}

void TestPitchWidget::cleanupTestCase()
{
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    s_step = 0.05;
    m_kernel.reset();
    setElapsedSecondsSource(nullptr);
}

void TestPitchWidget::setTolerance(int mode, int cent)
{
    CRatingSettings rating = doc().getRatingSett();
    rating.tolCent[mode] = cent;
    m_kernel->setRatingSett(rating);
}

void TestPitchWidget::sungDoc(int mode, int tolCent, double smoothPitch)
{
    if (mode == CSongDoc::modeSpec) {
        kernelfixture::setScore(*m_kernel, 2.0, {{0.0, 2.0, 60}});
    } else {
        doc().setDuration(CSongDoc::modeFree, 2.0);
        doc().resetRecs(CSongDoc::modeFree);
        doc().setPractMode(CSongDoc::modeFree);
    }
    for (CPitchFrame& f : doc().getCurrRec()->frames) {
        f.voiced = true;
        f.corrPitch = float(smoothPitch);
        f.smoothPitch = float(smoothPitch);
        f.discrPitch = 60;
    }
    setTolerance(mode, tolCent);
    m_kernel->setMouseCursorPos(1.0);
}

QImage TestPitchWidget::paint(PitchWidget& meter, int width)
{
    meter.resize(width, roundToInt(0.62 * width));
    return grabImage(&meter);
}

void TestPitchWidget::enterState(CKernel::SoundState state)
{
    s_step = 0.05;
    QVERIFY2(m_kernel->setSoundState(state), qPrintable(m_kernel->getLastError()));
    s_step = 0.0;
    QCOMPARE(m_kernel->getSoundState(), state);
}

// --- Needle, zones, ticks, display ------------------------------------------------------

void TestPitchWidget::needleAndDisplay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tolCent");
    QTest::addColumn<double>("sung");     // smoothed pitch of the take (the semitone is 60)
    QTest::addColumn<int>("rating");      // as the controller hands it out
    QTest::addColumn<int>("takeFrames");  // -1: the whole take
    QTest::addColumn<double>("expected"); // needle angle, NaN for none

    const int free = CSongDoc::modeFree;
    const int spec = CSongDoc::modeSpec;
    QTest::newRow("free 30 cent sharp") << free << 20 << 60.3 << 1 << -1 << 36.0;
    QTest::newRow("free 30 cent flat") << free << 20 << 59.7 << 1 << -1 << -36.0;
    QTest::newRow("free 80 cent: end of scale") << free << 20 << 60.8 << 1 << -1 << 60.0;
    QTest::newRow("free 2 semitones flat") << free << 20 << 58.0 << 1 << -1 << -60.0;
    QTest::newRow("free on the spot") << free << 50 << 60.0 << 0 << -1 << 0.0;
    QTest::newRow("score 50: 50 cent at 40 deg") << spec << 50 << 60.5 << 0 << -1 << 40.0;
    QTest::newRow("score 30: scale 0.5") << spec << 30 << 60.2 << 0 << -1 << 24.0;
    QTest::newRow("score 100: 1 semitone at 40 deg") << spec << 100 << 61.0 << 0 << -1 << 40.0;
    QTest::newRow("score 50: 80 cent at the end") << spec << 50 << 60.8 << 1 << -1 << 60.0;
    QTest::newRow("held key: no rating") << free << 20 << 60.3 << -1 << -1 << double(NAN);
    QTest::newRow("rating 255 is none") << free << 20 << 60.3 << 255 << -1 << double(NAN);
    QTest::newRow("beyond a short take") << free << 20 << 60.3 << 1 << 50 << double(NAN);
    QTest::newRow("empty take") << spec << 50 << 60.3 << 1 << 0 << double(NAN);
}

void TestPitchWidget::needleAndDisplay()
{
    QFETCH(int, mode);
    QFETCH(int, tolCent);
    QFETCH(double, sung);
    QFETCH(int, rating);
    QFETCH(int, takeFrames);
    QFETCH(double, expected);
    sungDoc(mode, tolCent, sung);
    if (takeFrames >= 0)
        doc().getCurrRec()->frames.resize(size_t(takeFrames));
    m_gui->setCurrDiscretePitch(60, rating, CMusicNote());

    PitchWidget meter;
    const QImage image = paint(meter);
    const double angle = needleAngle(image);
    if (std::isnan(expected)) {
        QVERIFY2(std::isnan(angle), qPrintable(QString::number(angle)));
    } else {
        QVERIFY2(std::abs(angle - expected) <= 1.0,
                 qPrintable(QStringLiteral("needle at %1").arg(angle)));
        const double range = PitchWidget::calcRange(mode, tolCent / 100.0);
        QCOMPARE(meter.getNeedlePos(), std::clamp(sung - 60.0, -range, range));
    }

    // The display line under the needle part: the note name at the left (a semitone is
    // current), the deviation in the middle (only with a needle).
    const int top = roundToInt(0.45 * kWidth) + 2;
    const int bottom = roundToInt(0.62 * kWidth) - 3;
    QVERIFY(bluePixels(image, QRect(QPoint(6, top), QPoint(80, bottom))) > 20);
    const int deviation = bluePixels(image, QRect(QPoint(120, top), QPoint(180, bottom)));
    QCOMPARE(deviation > 20, !std::isnan(expected));

    // Without a semitone the line stays empty.
    m_gui->setCurrDiscretePitch(INT_MIN, -1, CMusicNote());
    const QImage silent = paint(meter);
    QVERIFY(std::isnan(needleAngle(silent)));
    QCOMPARE(bluePixels(silent, QRect(QPoint(0, top), QPoint(kWidth - 1, bottom))), 0);
}

void TestPitchWidget::zones_data()
{
    QTest::addColumn<bool>("gradient");
    QTest::addColumn<int>("rating");
    QTest::addColumn<double>("sung");
    QTest::addColumn<int>("active");

    QTest::newRow("flat, silence") << false << -1 << 60.0 << int(zoneNone);
    QTest::newRow("flat, within") << false << 0 << 60.05 << int(zoneCentre);
    QTest::newRow("flat, too high") << false << 1 << 60.3 << int(zoneRight);
    QTest::newRow("flat, too low") << false << 1 << 59.7 << int(zoneLeft);
    QTest::newRow("flat, held key") << false << -1 << 60.3 << int(zoneNone);
    QTest::newRow("gradient, too high") << true << 1 << 60.3 << int(zoneRight);
    QTest::newRow("gradient, within") << true << 0 << 59.9 << int(zoneCentre);
    QTest::newRow("gradient, silence") << true << -1 << 60.0 << int(zoneNone);
}

void TestPitchWidget::zones()
{
    QFETCH(bool, gradient);
    QFETCH(int, rating);
    QFETCH(double, sung);
    QFETCH(int, active);
    // Free practice at 20 cent: the centre zone reaches 24 deg, red from 36 deg on.
    sungDoc(CSongDoc::modeFree, 20, sung);
    CDisplaySettings sett = doc().getDisplaySett(CSongDoc::modeFree);
    sett.discrPitch = true;
    sett.discrPitchRating = gradient ? 2 : 1;
    m_kernel->setDisplaySett(sett);
    m_gui->setCurrDiscretePitch(60, rating, CMusicNote());

    PitchWidget meter;
    const QImage image = paint(meter);
    const QColor white(255, 255, 255);
    const double inactive = gradient ? 0.5 : 0.7;
    const struct
    {
        int zone;
        double phi;
        const QColor& colour;
    } samples[] = {{zoneLeft, -50.0, g_colRatingBad},
                   {zoneCentre, 0.0, g_colRatingGood},
                   {zoneRight, 50.0, g_colRatingBad}};
    for (const auto& s : samples) {
        const QColor want = blendCol(s.zone == active ? 0.0 : inactive, s.colour, white, 255);
        const QRgb got = image.pixel(at(s.phi, 0.75 * kRadius));
        QVERIFY2(nearRgb(got, want, 3), qPrintable(QStringLiteral("zone %1: %2, want %3")
                                                       .arg(s.zone)
                                                       .arg(describe(got), describe(want.rgb()))));
    }
}

void TestPitchWidget::tickDensity_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fiveCentTicks");
    // 5 cent span 6 deg in free practice: 4 pixels from R = 38.2 on.
    QTest::newRow("95 px") << 95 << false;
    QTest::newRow("96 px") << 96 << true;
    QTest::newRow("300 px") << 300 << true;
}

void TestPitchWidget::tickDensity()
{
    QFETCH(int, width);
    QFETCH(bool, fiveCentTicks);
    sungDoc(CSongDoc::modeFree, 20, 60.0);
    PitchWidget meter;
    const QImage image = paint(meter, width);
    const double cx = width / 2 + 0.5;
    const double radius = 0.4 * width;
    QCOMPARE(PitchWidget::calcTickCount(0.5, radius), fiveCentTicks ? 10 : 5);
    // Just inside the scale's rim, where only the ticks reach.
    auto ticked = [&](double phi) {
        return qRed(image.pixel(at(phi, 0.975 * radius, cx, cx))) < 235;
    };
    // Free practice: 1.2 deg per cent.
    for (int cent : {-50, -20, -10, 0, 10, 40, 50})
        QVERIFY2(ticked(1.2 * cent), qPrintable(QString::number(cent)));
    for (int cent : {-45, -15, 5, 35})
        QVERIFY2(ticked(1.2 * cent) == fiveCentTicks, qPrintable(QString::number(cent)));
}

// --- Soft tolerance ---------------------------------------------------------------------------

void TestPitchWidget::softToleranceByTheClock()
{
    // Score mode: a long tone, a short one of 0.2 s (tolerance doubled), a long one.
    kernelfixture::setScore(*m_kernel, 3.0, {{0.0, 1.0, 60}, {1.0, 1.2, 62}, {1.2, 3.0, 64}});
    QVERIFY(doc().getRecogSett().softTol);
    QCOMPARE(doc().getTolFactor(1), 2.0);
    m_kernel->setMouseCursorPos(0.5);
    PitchWidget meter;
    paint(meter);
    QCOMPARE(meter.getTolFactor(), 1.0);
    QCOMPARE(meter.getShortToneOpacity(), 0.0);

    // Into the short tone: 1.0 per second, stopping at the target; the label fades in.
    m_kernel->setMouseCursorPos(1.1);
    const double in[] = {1.25, 1.5, 1.75, 2.0, 2.0};
    for (double want : in) {
        s_now += 0.25;
        paint(meter);
        QVERIFY2(std::abs(meter.getTolFactor() - want) < 1e-9,
                 qPrintable(QString::number(meter.getTolFactor())));
        QVERIFY(std::abs(meter.getShortToneOpacity() - std::min(1.0, want - 1.0)) < 1e-9);
    }
    // After it: back at the same rate, never below 1.0.
    m_kernel->setMouseCursorPos(2.0);
    const double out[] = {1.75, 1.5, 1.25, 1.0, 1.0};
    for (double want : out) {
        s_now += 0.25;
        paint(meter);
        QVERIFY2(std::abs(meter.getTolFactor() - want) < 1e-9,
                 qPrintable(QString::number(meter.getTolFactor())));
        QVERIFY(std::abs(meter.getShortToneOpacity() - (want - 1.0)) < 1e-9);
    }
    // One long step lands on the target at once.
    m_kernel->setMouseCursorPos(1.1);
    s_now += 5.0;
    paint(meter);
    QCOMPARE(meter.getTolFactor(), 2.0);

    // Free practice has no soft tolerance.
    m_kernel->setPractMode(CSongDoc::modeFree);
    s_now += 0.1;
    paint(meter);
    QCOMPARE(meter.getTolFactor(), 1.0);
}

// --- Tolerance controls -------------------------------------------------------------------------

void TestPitchWidget::toleranceItems_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tolCent");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("maximum");

    const QStringList free = {QStringLiteral("Ton treffen=50"),
                              QStringLiteral("Ton sauber treffen=30"),
                              QStringLiteral("Ton sehr sauber treffen=20")};
    const QStringList spec = QStringList{QStringLiteral("Ton ungefähr treffen=80")} + free;
    QTest::newRow("free 20") << int(CSongDoc::modeFree) << 20 << free << 2 << 50;
    QTest::newRow("free 42") << int(CSongDoc::modeFree) << 42 << free << -1 << 50;
    QTest::newRow("score 80") << int(CSongDoc::modeSpec) << 80 << spec << 0 << 200;
    QTest::newRow("score 42") << int(CSongDoc::modeSpec) << 42 << spec << -1 << 200;
    QTest::newRow("score 150") << int(CSongDoc::modeSpec) << 150 << spec << -1 << 200;
}

void TestPitchWidget::toleranceItems()
{
    QFETCH(int, mode);
    QFETCH(int, tolCent);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    QFETCH(int, maximum);
    sungDoc(mode, tolCent, 60.0);
    PitchWidget meter;
    meter.on_update();
    const auto* combo = control<QComboBox>(meter, "cbTol");
    const auto* box = control<QSpinBox>(meter, "sbTol");
    const auto* slider = control<QSlider>(meter, "slTol");
    QCOMPARE(itemTexts(combo), items);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(box->minimum(), 1);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(box->value(), tolCent);
    QCOMPARE(slider->value(), tolCent);
}

void TestPitchWidget::toleranceEdits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("comboIndex");

    QTest::newRow("free, spin box") << int(CSongDoc::modeFree) << "sbTol" << 42 << -1;
    QTest::newRow("free, slider") << int(CSongDoc::modeFree) << "slTol" << 30 << 1;
    QTest::newRow("free, combo") << int(CSongDoc::modeFree) << "cbTol" << 50 << 0;
    QTest::newRow("score, spin box") << int(CSongDoc::modeSpec) << "sbTol" << 150 << -1;
    QTest::newRow("score, combo") << int(CSongDoc::modeSpec) << "cbTol" << 80 << 0;
}

void TestPitchWidget::toleranceEdits()
{
    QFETCH(int, mode);
    QFETCH(QString, edit);
    QFETCH(int, value);
    QFETCH(int, comboIndex);
    sungDoc(mode, 20, 60.0);
    const int other = doc().getRatingSett().tolCent[1 - mode];
    PitchWidget meter;
    // As the controller passes the kernel's signal on.
    connect(m_kernel.get(), &CKernel::si_docRatingSettUpdate, &meter,
            &PitchWidget::on_ratingSettUpdate);
    auto* combo = control<QComboBox>(meter, "cbTol");
    auto* box = control<QSpinBox>(meter, "sbTol");
    auto* slider = control<QSlider>(meter, "slTol");
    if (edit == QLatin1String("sbTol"))
        box->setValue(value);
    else if (edit == QLatin1String("slTol"))
        slider->setValue(value);
    else
        combo->setCurrentIndex(combo->findData(value));

    QCOMPARE(doc().getRatingSett().tolCent[mode], value);
    QCOMPARE(doc().getRatingSett().tolCent[1 - mode], other);
    QCOMPARE(combo->currentIndex(), comboIndex);
    QCOMPARE(box->value(), value);
    QCOMPARE(slider->value(), value);
}

// --- Control strip ------------------------------------------------------------------------------

void TestPitchWidget::stripOnHover()
{
    PitchWidget meter;
    meter.resize(kWidth, 186);
    meter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meter));
    PitchControlWidget* strip = meter.getControl();
    QVERIFY(strip->isHidden());
    QSignalSpy spy(&meter, &PitchWidget::si_showAlwaysSmoothedCurve);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&meter, &enter);
    QVERIFY(!strip->isHidden());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), true);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&meter, &leave);
    QVERIFY(strip->isHidden());
    QCOMPARE(spy.last().at(0).toBool(), false);

    // Leaving for the open popup keeps the strip; once the popup has closed outside the
    // widget, the timer hides it.
    QApplication::sendEvent(&meter, &enter);
    auto* combo = control<QComboBox>(meter, "cbTol");
    combo->showPopup();
    QVERIFY(strip->isPopupShown());
    spy.clear();
    QApplication::sendEvent(&meter, &leave);
    QVERIFY(!strip->isHidden());
    QTest::qWait(120); // the timer runs, the popup is still open
    QVERIFY(!strip->isHidden());
    QVERIFY(spy.isEmpty());
    combo->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(strip->isHidden(), 5000);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), false);
}

void TestPitchWidget::stripDisabled()
{
    sungDoc(CSongDoc::modeFree, 20, 60.0);
    PitchWidget meter;
    meter.on_update();
    PitchControlWidget* strip = meter.getControl();
    QVERIFY(strip->isEnabled());

    enterState(CKernel::soundRec);
    meter.on_soundStateUpdate(CKernel::soundRec);
    QVERIFY(!strip->isEnabled());
    enterState(CKernel::soundOff);
    meter.on_soundStateUpdate(CKernel::soundOff);
    QVERIFY(strip->isEnabled());

    // The built-in course fixes the tolerance of its exercises, in score mode only.
    kernelfixture::setScore(*m_kernel, 2.0, {{0.0, 2.0, 60}});
    m_kernel->getCourseList()->setCurrExercise(
        {g_courseId, QStringLiteral("u"), QStringLiteral("e")});
    QVERIFY(m_kernel->getCourseSett().lockTolerance);
    meter.on_update();
    QVERIFY(!strip->isEnabled());
    m_kernel->setPractMode(CSongDoc::modeFree);
    meter.on_update();
    QVERIFY(strip->isEnabled());
}

// --- Size -------------------------------------------------------------------------------------------

void TestPitchWidget::layoutForSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("meter");

    QTest::newRow("width-limited") << QSize(300, 250) << QRect(0, 0, 300, 186);
    QTest::newRow("exact") << QSize(300, 186) << QRect(0, 0, 300, 186);
    QTest::newRow("height-limited") << QSize(300, 100) << QRect(69, 0, 161, 100);
}

void TestPitchWidget::layoutForSize()
{
    QFETCH(QSize, size);
    QFETCH(QRect, meter);
    PitchWidget w;
    const PitchControlWidget* strip = w.getControl();
    const QSize hint = strip->sizeHint();
    const int minStrip = strip->minimumSizeHint().width();

    w.resize(size);
    grabImage(&w); // a hidden widget gets its resize event when grabbed
    QCOMPARE(w.getMeterRect(), meter);
    // Over the display line, inside the widget.
    const QRect g = strip->geometry();
    QCOMPARE(g.x(), 0);
    QCOMPARE(g.y(), std::min(roundToInt(0.45 * meter.width()), size.height() - hint.height()));
    QCOMPARE(g.width(), std::max(size.width(), minStrip));
    QCOMPARE(g.height(), hint.height());

    const int a = std::max(220, minStrip);
    QCOMPARE(w.sizeHint(),
             QSize(a, std::max(roundToInt(0.62 * a), roundToInt(0.45 * a) + hint.height())));
    QCOMPARE(w.minimumSizeHint(),
             QSize(std::max(100, minStrip), roundToInt(0.62 * std::max(100, minStrip))));

    // adaptHeight fixes the height for the width, then lets it go.
    w.adaptHeight();
    const int h =
        std::max(roundToInt(0.62 * size.width()), roundToInt(0.45 * size.width()) + hint.height());
    QCOMPARE(w.minimumHeight(), h);
    QCOMPARE(w.maximumHeight(), h);
    QTRY_COMPARE_WITH_TIMEOUT(w.maximumHeight(), QWIDGETSIZE_MAX, 5000);
    QCOMPARE(w.minimumHeight(), 0);
}

// --- Pictures ---------------------------------------------------------------------------------

void TestPitchWidget::dockPictures()
{
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    QMainWindow window;
    auto* meter = new PitchWidget;
    QDockWidget* dock = showInDock(window, meter, QStringLiteral("Tonhöhe und Bewertung"),
                                   QStringLiteral("dockWidgetPitch"), QSize(560, 320));
    QVERIFY(dock);
    // As the main window lets the dock layout fit the meter to its width.
    const int title = dock->height() - meter->height();
    window.resize(560, title + roundToInt(0.62 * meter->width()));
    QTRY_COMPARE_WITH_TIMEOUT(meter->height(), roundToInt(0.62 * meter->width()), 5000);

    // The cursor on a target tone as the controller finds it: its pitch and rating.
    auto cursorOn = [&](int tone, double into) {
        int pitch = 0;
        int rating = 0;
        practicedoc::cursorInTone(*m_kernel, tone, into, pitch, rating);
        m_gui->setCurrDiscretePitch(pitch, rating, CMusicNote());
        s_now += 5.0; // the needle and the zone settle
        grabImage(meter);
        s_now += 0.05;
        meter->on_mouseCursorUpdate(m_kernel->getMouseCursorPos());
    };
    const struct
    {
        int tone;
        double into;
        bool hover;
        const char* file;
    } shots[] = {{practicedoc::toneSharp, 0.25, false, "pitchwidget_sharp.png"},
                 {practicedoc::toneFlat, 0.25, false, "pitchwidget_flat.png"},
                 {practicedoc::toneGood, 0.3, true, "pitchwidget_hover.png"},
                 {5, 0.1, false, "pitchwidget_shorttone.png"},
                 {practicedoc::toneWrong, 0.15, false, "pitchwidget_blackkey.png"}};
    for (const auto& s : shots) {
        cursorOn(s.tone, s.into);
        if (s.hover) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(meter, &enter);
        }
        QVERIFY(
            widgettest::savePicture(grabImage(dock), QDir(dir).filePath(QLatin1String(s.file))));
        if (s.hover) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(meter, &leave);
        }
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestPitchWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pitchwidget.moc"

// The magnifier: its coordinate mapping and keyboard rows, which cursor it follows, the
// centre pitch gliding towards the sung pitch, wheel and button zooms within the sliders'
// ranges, the zooms in the view state, the cached keyboard picture with its veil and
// octave lines, the lens and the square plane, the hover controls, and pictures of the dock.
#include "view/MagnifierWidget.h"

#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "kernel/CKernel.h"
#include "kernel/CViewSettings.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace widgettest;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

template<class T = QWidget>
T* control(const QWidget& widget, const char* name)
{
    T* w = widget.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

int lightness(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

const char* const kControls[] = {"butZoomOutTime", "slZoomTime",  "butZoomInTime",
                                 "butZoomInPitch", "slZoomPitch", "butZoomOutPitch"};

} // namespace

class TestMagnifierWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void coordinates_data();
    void coordinates();
    void followsTheCursors();
    void recentring_data();
    void recentring();
    void wheelZoom_data();
    void wheelZoom();
    void zoomButtons_data();
    void zoomButtons();
    void zoomsInTheViewState();
    void keyboardPicture_data();
    void keyboardPicture();
    void lensAndPlane_data();
    void lensAndPlane();
    void hoverControls();
    void dockPictures();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Free practice of 2 s; the take voiced at pitch on that semitone (NaN: silent).
    void freeTake(double pitch, int semitone);
    void setFreeDisplay(const std::function<void(CDisplaySettings&)>& edit);
    // The magnifier at that size, laid out and painted once.
    QImage show(MagnifierWidget& w, QSize size = QSize(200, 200));

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
};

void TestMagnifierWidget::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
}

void TestMagnifierWidget::init()
{
    m_kernel->newDoc();
}

void TestMagnifierWidget::cleanupTestCase()
{
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    m_kernel.reset();
}

void TestMagnifierWidget::freeTake(double pitch, int semitone)
{
    doc().setDuration(CSongDoc::modeFree, 2.0);
    doc().resetRecs(CSongDoc::modeFree);
    doc().setPractMode(CSongDoc::modeFree);
    if (std::isnan(pitch))
        return;
    for (CPitchFrame& f : doc().getCurrRec()->frames) {
        f.voiced = true;
        f.corrPitch = float(pitch);
        f.smoothPitch = float(pitch);
        f.discrPitch = short(semitone);
    }
}

void TestMagnifierWidget::setFreeDisplay(const std::function<void(CDisplaySettings&)>& edit)
{
    CDisplaySettings s = doc().getDisplaySett(CSongDoc::modeFree);
    edit(s);
    doc().setDisplaySett(CSongDoc::modeFree, s);
}

QImage TestMagnifierWidget::show(MagnifierWidget& w, QSize size)
{
    w.resize(size);
    return grabImage(&w); // a hidden widget is laid out when grabbed
}

// --- Coordinates and following ------------------------------------------------------------

void TestMagnifierWidget::coordinates_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pitchZoom");
    QTest::addColumn<double>("sung"); // where the centre pitch glides to

    QTest::newRow("200, 50 px") << QSize(200, 200) << 50 << 64.37;
    QTest::newRow("odd size, 17 px") << QSize(201, 151) << 17 << 58.81;
    QTest::newRow("large zoom, low") << QSize(300, 300) << 130 << 37.5;
}

void TestMagnifierWidget::coordinates()
{
    QFETCH(QSize, size);
    QFETCH(int, pitchZoom);
    QFETCH(double, sung);
    freeTake(sung, int(std::round(sung)));
    CViewSettings view = doc().getViewSett();
    view.magnPitchZoom = pitchZoom;
    doc().setViewSett(view);
    MagnifierWidget w;
    w.on_update();
    show(w, size);
    for (int i = 0; i < 7; ++i)
        w.on_mouseCursorUpdate(0.5 + 0.1 * i);
    show(w, size);

    // Centre time and pitch on the middle of the centre pixel.
    const QRect plane = w.getPlaneRect();
    const double cx = plane.left() + std::round(0.5 * plane.width()) + 0.5;
    const double cy = plane.top() + std::round(0.5 * plane.height()) + 0.5;
    const double t = w.getCentreTime();
    const double p = w.getCentrePitch();
    QCOMPARE(t, 1.1);
    QCOMPARE(w.timeToX(t), cx);
    QCOMPARE(w.timeToX(t + 0.2), cx + 0.2 * w.getTimeZoom());
    QCOMPARE(w.pitchToY(p), cy);
    QCOMPARE(w.pitchToY(p + 1.0), cy - pitchZoom);
    for (double x : {1.0, 17.25, cx, 199.0})
        QCOMPARE(w.timeToX(w.xToTime(x)), x);
    for (double y : {1.0, 33.5, cy, 150.0})
        QCOMPARE(w.pitchToY(w.yToPitch(y)), y);
    for (int pos : {-4, 0, 3})
        QCOMPARE(w.staffPosToY(pos), w.pitchToY(m_kernel->getStaffLinePitch(pos)));

    // Every semitone's keyboard row lies around its pitch's row.
    for (int k = int(p) - 14; k <= int(p) + 14; ++k) {
        int top = 0;
        int bottom = 0;
        w.keyRows(k, top, bottom);
        QCOMPARE(bottom - top, pitchZoom);
        QVERIFY2(std::abs(0.5 * (top + bottom) - w.pitchToY(k)) <= 0.5,
                 qPrintable(QStringLiteral("pitch %1: rows %2..%3, centre %4")
                                .arg(k)
                                .arg(top)
                                .arg(bottom)
                                .arg(w.pitchToY(k))));
    }
}

void TestMagnifierWidget::followsTheCursors()
{
    freeTake(NAN, 0);
    m_kernel->setMouseCursorPos(0.3);
    m_kernel->setPlayCursorPos(1.0);
    MagnifierWidget w;
    QCOMPARE(w.getCentreTime(), 0.3);
    w.on_playCursorUpdate(1.2);
    QCOMPARE(w.getCentreTime(), 0.3);

    w.on_soundStateUpdate(CKernel::soundPlay);
    QCOMPARE(w.getCentreTime(), 1.0);
    w.on_mouseCursorUpdate(0.5);
    QCOMPARE(w.getCentreTime(), 1.0);
    w.on_playCursorUpdate(1.2);
    QCOMPARE(w.getCentreTime(), 1.2);

    w.on_soundStateUpdate(CKernel::soundOff);
    QCOMPARE(w.getCentreTime(), 0.3);
    w.on_mouseCursorUpdate(0.5);
    QCOMPARE(w.getCentreTime(), 0.5);
    w.on_soundStateUpdate(CKernel::soundRec);
    QCOMPARE(w.getCentreTime(), 1.0);
}

void TestMagnifierWidget::recentring_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("songCurve");
    QTest::addColumn<double>("sung"); // NaN: silent
    QTest::addColumn<int>("takeFrames");
    QTest::addColumn<double>("cursor");
    QTest::addColumn<int>("pitchZoom");
    QTest::addColumn<int>("calls");
    QTest::addColumn<double>("expected");

    const int free = CSongDoc::modeFree;
    const int spec = CSongDoc::modeSpec;
    // 5 % of the way from 60; within 0.4 * 200 / zoom of the target.
    QTest::newRow("free, curve") << free << true << 67.3 << -1 << 0.5 << 5 << 1 << 60.365;
    QTest::newRow("free, twice") << free << true << 67.3 << -1 << 0.5 << 5 << 2 << 60.71175;
    QTest::newRow("free, semitone") << free << false << 67.3 << -1 << 0.5 << 5 << 1 << 60.35;
    QTest::newRow("free, held in the plane")
        << free << true << 67.3 << -1 << 0.5 << 50 << 1 << 65.7;
    QTest::newRow("free, from above") << free << true << 50.2 << -1 << 0.5 << 50 << 1 << 51.8;
    QTest::newRow("free, silent") << free << true << double(NAN) << -1 << 0.5 << 5 << 1 << 60.0;
    QTest::newRow("free, beyond a short take")
        << free << true << 67.3 << 40 << 0.5 << 5 << 1 << 60.0;
    QTest::newRow("free, empty take") << free << true << 67.3 << 0 << 0.5 << 5 << 1 << 60.0;
    QTest::newRow("score, in a tone") << spec << true << double(NAN) << -1 << 0.5 << 5 << 1 << 60.6;
    QTest::newRow("score, held in the plane")
        << spec << true << double(NAN) << -1 << 0.5 << 50 << 1 << 70.4;
    QTest::newRow("score, between tones")
        << spec << true << double(NAN) << -1 << 1.2 << 5 << 1 << 60.0;
}

void TestMagnifierWidget::recentring()
{
    QFETCH(int, mode);
    QFETCH(bool, songCurve);
    QFETCH(double, sung);
    QFETCH(int, takeFrames);
    QFETCH(double, cursor);
    QFETCH(int, pitchZoom);
    QFETCH(int, calls);
    QFETCH(double, expected);
    // Nothing to follow at time 0, where the widget starts.
    if (mode == CSongDoc::modeSpec)
        kernelfixture::setScore(*m_kernel, 2.0, {{0.2, 1.0, 72}, {1.5, 2.0, 48}});
    else
        freeTake(NAN, 0);
    setFreeDisplay([&](CDisplaySettings& s) { s.songCurve = songCurve; });
    CViewSettings view = doc().getViewSett();
    view.magnPitchZoom = pitchZoom;
    doc().setViewSett(view);
    MagnifierWidget w;
    show(w);
    QCOMPARE(w.getCentrePitch(), 60.0);

    if (mode == CSongDoc::modeFree && !std::isnan(sung))
        freeTake(sung, 67);
    if (takeFrames >= 0)
        doc().getCurrRec()->frames.resize(size_t(takeFrames));
    for (int i = 0; i < calls; ++i)
        w.on_mouseCursorUpdate(cursor + 0.01 * i);
    QVERIFY2(std::abs(w.getCentrePitch() - expected) < 1e-5, // pitches are floats
             qPrintable(QString::number(w.getCentrePitch(), 'g', 12)));
}

// --- Zooms -------------------------------------------------------------------------------------

void TestMagnifierWidget::wheelZoom_data()
{
    QTest::addColumn<std::vector<int>>("deltas");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("timeZoom");
    QTest::addColumn<int>("pitchZoom");

    const int none = Qt::NoModifier;
    QTest::newRow("half a notch") << std::vector<int>{60} << none << 250 << 50;
    QTest::newRow("two halves") << std::vector<int>{60, 60} << none << 275 << 55;
    QTest::newRow("halves that cancel") << std::vector<int>{60, -60, 60} << none << 250 << 50;
    QTest::newRow("a notch back") << std::vector<int>{-120} << none << 227 << 45;
    QTest::newRow("three notches") << std::vector<int>{360} << none << 333 << 67;
    QTest::newRow("Shift: time only")
        << std::vector<int>{120} << int(Qt::ShiftModifier) << 275 << 50;
    QTest::newRow("Ctrl: pitch only")
        << std::vector<int>{120} << int(Qt::ControlModifier) << 250 << 55;
    QTest::newRow("Ctrl+Shift: time only")
        << std::vector<int>{120} << int(Qt::ControlModifier | Qt::ShiftModifier) << 275 << 50;
    QTest::newRow("up to the sliders' ends") << std::vector<int>{4800} << none << 1000 << 200;
    QTest::newRow("down to the sliders' ends") << std::vector<int>{-4800} << none << 40 << 5;
}

void TestMagnifierWidget::wheelZoom()
{
    QFETCH(std::vector<int>, deltas);
    QFETCH(int, modifiers);
    QFETCH(int, timeZoom);
    QFETCH(int, pitchZoom);
    MagnifierWidget w;
    show(w);
    QCOMPARE(w.getTimeZoom(), 250.0);
    QCOMPARE(w.getPitchZoom(), 50);
    for (int d : deltas)
        sendWheel(&w, QPoint(100, 100), d, 0, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.getTimeZoom(), double(timeZoom));
    QCOMPARE(w.getPitchZoom(), pitchZoom);
    QCOMPARE(control<QSlider>(w, "slZoomTime")->value(), timeZoom);
    QCOMPARE(control<QSlider>(w, "slZoomPitch")->value(), pitchZoom);
}

void TestMagnifierWidget::zoomButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("timeZoom");
    QTest::addColumn<int>("pitchZoom");

    QTest::newRow("in, time") << "butZoomInTime" << 1 << 300 << 50;
    QTest::newRow("out, time") << "butZoomOutTime" << 1 << 208 << 50;
    QTest::newRow("in, pitch") << "butZoomInPitch" << 1 << 250 << 60;
    QTest::newRow("out, pitch") << "butZoomOutPitch" << 1 << 250 << 42;
    QTest::newRow("out, pitch, to the end") << "butZoomOutPitch" << 30 << 250 << 5;
    QTest::newRow("in, time, to the end") << "butZoomInTime" << 30 << 1000 << 50;
}

void TestMagnifierWidget::zoomButtons()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(int, timeZoom);
    QFETCH(int, pitchZoom);
    MagnifierWidget w;
    show(w);
    auto* b = control<QToolButton>(w, qPrintable(button));
    QVERIFY(b->autoRepeat());
    for (int i = 0; i < clicks; ++i)
        b->click();
    QCOMPARE(w.getTimeZoom(), double(timeZoom));
    QCOMPARE(w.getPitchZoom(), pitchZoom);
}

void TestMagnifierWidget::zoomsInTheViewState()
{
    {
        MagnifierWidget w;
        m_gui->setMagnifierWidget(&w, nullptr);
        show(w);
        control<QSlider>(w, "slZoomTime")->setValue(444);
        control<QSlider>(w, "slZoomPitch")->setValue(33);
        // Every edit that rebuilds the views first stores their state, for both modes.
        for (int mode : {CSongDoc::modeFree, CSongDoc::modeSpec}) {
            doc().setPractMode(mode);
            m_kernel->setDisplaySett(doc().getDisplaySett(mode));
            QCOMPARE(doc().getViewSett().magnTimeZoom, 444.0);
            QCOMPARE(doc().getViewSett().magnPitchZoom, 33);
            CViewSettings reset = doc().getViewSett();
            reset.magnTimeZoom = 250.0;
            reset.magnPitchZoom = 50;
            doc().setViewSett(reset);
        }

        // Taken back on update, quietly; a damaged record's zooms within the sliders' ranges.
        const struct
        {
            double time;
            int pitch;
            double wantTime;
            int wantPitch;
        } cases[] = {{120.0, 80, 120.0, 80},
                     {0.0, 0, 40.0, 5},
                     {1e12, 100000, 1000.0, 200},
                     {double(NAN), -3, 250.0, 5}};
        for (const auto& c : cases) {
            CViewSettings view = doc().getViewSett();
            view.magnTimeZoom = c.time;
            view.magnPitchZoom = c.pitch;
            doc().setViewSett(view);
            w.on_update();
            QCOMPARE(w.getTimeZoom(), c.wantTime);
            QCOMPARE(w.getPitchZoom(), c.wantPitch);
            QCOMPARE(control<QSlider>(w, "slZoomTime")->value(), roundToInt(c.wantTime));
            QCOMPARE(control<QSlider>(w, "slZoomPitch")->value(), c.wantPitch);
            grabImage(&w);
        }
        QCOMPARE(m_gui->getMagnifierWidget(), &w);
    }
    // The destroyed widget leaves the controller.
    QCOMPARE(m_gui->getMagnifierWidget(), nullptr);
    CViewSettings view;
    m_gui->storeViewState(view, 0);
    QVERIFY(view == CViewSettings());
}

// --- Painting ---------------------------------------------------------------------------------

void TestMagnifierWidget::keyboardPicture_data()
{
    QTest::addColumn<bool>("backgrClav");
    QTest::addColumn<int>("intens");
    QTest::addColumn<int>("octSep");
    QTest::addColumn<QString>("kind"); // "white", "keys" or the intensity it equals

    QTest::newRow("off") << false << 100 << 100 << "white";
    QTest::newRow("0, 0") << true << 0 << 0 << "white";
    QTest::newRow("20") << true << 20 << 0 << "keys";
    QTest::newRow("63 veils as 100") << true << 63 << 0 << "100";
    QTest::newRow("80 veils as 100") << true << 80 << 0 << "100";
    QTest::newRow("octave lines only") << true << 0 << 100 << "keys";
    QTest::newRow("with octave lines") << true << 63 << 60 << "keys";
}

void TestMagnifierWidget::keyboardPicture()
{
    QFETCH(bool, backgrClav);
    QFETCH(int, intens);
    QFETCH(int, octSep);
    QFETCH(QString, kind);
    constexpr int pz = 20;
    auto picture = [&](bool on, int i, int s) {
        setFreeDisplay([&](CDisplaySettings& d) {
            d.backgrClav = on;
            d.backgrClavIntens = i;
            d.backgrClavOctSep = s;
        });
        CViewSettings view = doc().getViewSett();
        view.magnPitchZoom = pz;
        doc().setViewSett(view);
        MagnifierWidget w;
        show(w);
        const QPixmap* pix = w.getClavPixmap();
        if (!pix)
            qFatal("no keyboard picture");
        // keyRows works with or without keys in the picture.
        int top = 0;
        int bottom = 0;
        w.keyRows(61, top, bottom);
        if (bottom - top != pz)
            qFatal("no rows");
        return pix->toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage image = picture(backgrClav, intens, octSep);
    QCOMPARE(image.size(), QSize(30, 12 * pz));
    // Rows from the top: B (0) down to C (11); C# in row 10, its black key at the left.
    auto rowCentre = [](int pitchClass) { return (11 - pitchClass) * pz + pz / 2; };
    const QRgb cSharp = image.pixel(5, rowCentre(1));
    const QRgb c = image.pixel(5, rowCentre(0));
    const QRgb octaveEdge = image.pixel(25, 0);

    if (kind == QLatin1String("white")) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
        return;
    }
    if (kind == QLatin1String("keys")) {
        QCOMPARE(lightness(cSharp) < lightness(c) - 30, intens > 0);
    } else {
        // The veil is at its thinnest: a stronger setting draws the same picture.
        QCOMPARE(image, picture(true, kind.toInt(), octSep));
        QVERIFY(lightness(cSharp) < 120);
        // A weaker one veils more.
        const QImage weaker = picture(true, 40, octSep);
        QVERIFY(lightness(weaker.pixel(5, rowCentre(1))) > lightness(cSharp) + 20);
    }
    // The octave lines half at the top and half at the bottom, tiling into one.
    const bool blue = qBlue(octaveEdge) > qRed(octaveEdge) + 40;
    QVERIFY2(blue == (octSep > 0), qPrintable(describe(octaveEdge)));
    const QRgb bottomEdge = image.pixel(25, image.height() - 1);
    QCOMPARE(qBlue(bottomEdge) > qRed(bottomEdge) + 40, octSep > 0);
}

void TestMagnifierWidget::lensAndPlane_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("plane");

    QTest::newRow("square") << QSize(200, 200) << QRect(0, 0, 200, 200);
    QTest::newRow("tall") << QSize(200, 300) << QRect(0, 0, 200, 200);
    QTest::newRow("wide") << QSize(301, 200) << QRect(50, 0, 200, 200);
}

void TestMagnifierWidget::lensAndPlane()
{
    QFETCH(QSize, size);
    QFETCH(QRect, plane);
    freeTake(NAN, 0);
    // Bare white keys: C4 lies in the middle.
    setFreeDisplay([](CDisplaySettings& d) {
        d.backgrClav = true;
        d.backgrClavIntens = 100;
        d.backgrClavOctSep = 0;
        d.score = false;
    });
    MagnifierWidget w;
    const QImage image = show(w, size);
    QCOMPARE(w.getPlaneRect(), plane);
    const QColor surround(200, 200, 255);
    const QPoint centre = plane.center() + QPoint(1, 1);

    // The plane's corners and what lies beside it: the lens surround.
    std::vector<QPoint> outside = {plane.topLeft(), plane.topRight(), plane.bottomLeft(),
                                   plane.bottomRight(), QPoint(size.width() - 1, 1)};
    if (size.width() > plane.width())
        outside.push_back(QPoint(0, plane.height() / 2));
    for (QPoint p : outside) {
        QString why;
        QVERIFY2(isAreaColour(image, QRect(p, QSize(1, 1)), surround, 2, &why), qPrintable(why));
    }
    // Clear through the middle: the keyboard picture repeated, every 30 pixels across from
    // the widget's left edge, every octave down from where C4's row lies.
    const QImage keys = w.getClavPixmap()->toImage().convertToFormat(QImage::Format_ARGB32);
    const int pz = w.getPitchZoom();
    int top = 0;
    int bottom = 0;
    w.keyRows(60, top, bottom);
    int checked = 0;
    for (int y = plane.top(); y <= plane.bottom(); y += 3) {
        for (int x = plane.left(); x <= plane.right(); x += 3) {
            const QPoint d = QPoint(x, y) - centre;
            if (d.x() * d.x() + d.y() * d.y() > 80 * 80 || std::abs(d.x()) < 2)
                continue; // the lens's soft edge, the centre line
            const QColor want = keys.pixel(x % 30, modPos(y - top + 11 * pz, 12 * pz));
            QString why;
            QVERIFY2(isAreaColour(image, QRect(x, y, 1, 1), want, 1, &why), qPrintable(why));
            ++checked;
        }
    }
    QVERIFY(checked > 1000);
    // C# has its black key at the left of the tile, C is a white key.
    QVERIFY(lightness(keys.pixel(5, 10 * pz + pz / 2)) < 120);
    QVERIFY(lightness(keys.pixel(5, 11 * pz + pz / 2)) > 200);
    // Below the plane of a tall widget, the window colour.
    if (size.height() > plane.height()) {
        QString why;
        QVERIFY2(
            isAreaColour(image,
                         QRect(0, plane.bottom() + 1, size.width(), size.height() - plane.height()),
                         w.palette().color(QPalette::Window), 0, &why),
            qPrintable(why));
    }
}

void TestMagnifierWidget::hoverControls()
{
    MagnifierWidget w;
    w.resize(240, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char* name : kControls)
        QVERIFY2(!control(w, name)->isVisible(), name);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&w, &enter);
    const QRect plane = w.getPlaneRect();
    const int b = control(w, "butZoomOutTime")->sizeHint().width();
    const QRect freeCell(plane.right() - b + 1, plane.bottom() - b + 1, b, b);
    for (const char* name : kControls) {
        const QWidget* c = control(w, name);
        QVERIFY2(c->isVisible(), name);
        QVERIFY2(plane.contains(c->geometry()), name);
        QVERIFY2(!c->geometry().intersects(freeCell), name);
    }
    // The time controls along the bottom, the pitch controls down the right edge.
    QCOMPARE(control(w, "butZoomOutTime")->geometry(),
             QRect(plane.left(), plane.bottom() - b + 1, b, b));
    QCOMPARE(control(w, "slZoomTime")->geometry(),
             QRect(plane.left() + b, plane.bottom() - b + 1, plane.width() - 3 * b, b));
    QCOMPARE(control(w, "butZoomInTime")->geometry().left(), plane.right() - 2 * b + 1);
    QCOMPARE(control(w, "butZoomInPitch")->geometry(), QRect(plane.right() - b + 1, 0, b, b));
    QCOMPARE(control(w, "slZoomPitch")->geometry(),
             QRect(plane.right() - b + 1, b, b, plane.height() - 3 * b));
    QCOMPARE(control(w, "butZoomOutPitch")->geometry().top(), plane.bottom() - 2 * b + 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    for (const char* name : kControls)
        QVERIFY2(!control(w, name)->isVisible(), name);
}

void TestMagnifierWidget::dockPictures()
{
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));

    QMainWindow window;
    auto* magnifier = new MagnifierWidget;
    QDockWidget* dock = showInDock(window, magnifier, QStringLiteral("Lupe"),
                                   QStringLiteral("dockWidgetMagnifier"), QSize(560, 300));
    QVERIFY(dock);

    // The mouse resting on a tone long enough for the centre to settle.
    auto rest = [&](double t) {
        m_kernel->setMouseCursorPos(t);
        for (int i = 0; i < 150; ++i)
            magnifier->on_mouseCursorUpdate(t);
    };
    const double sharp = doc().getSpToneStarts()[practicedoc::toneSharp] + 0.2;
    const double vibrato = doc().getSpToneStarts()[practicedoc::toneVibrato] + 0.35;
    rest(sharp);
    QVERIFY(widgettest::savePicture(grabImage(dock),
                                    QDir(dir).filePath(QStringLiteral("magnifier_score.png"))));
    rest(vibrato);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(magnifier, &enter);
    QVERIFY(widgettest::savePicture(grabImage(dock),
                                    QDir(dir).filePath(QStringLiteral("magnifier_hover.png"))));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(magnifier, &leave);

    m_kernel->setPractMode(CSongDoc::modeFree);
    magnifier->on_update();
    rest(practicedoc::kFreePhrase[7].start + 0.6);
    QVERIFY(widgettest::savePicture(grabImage(dock),
                                    QDir(dir).filePath(QStringLiteral("magnifier_free.png"))));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestMagnifierWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magnifierwidget.moc"

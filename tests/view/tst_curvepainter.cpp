// The pitch-curve painter through a stand-in owner with linear maps: box colours and alphas,
// the free-practice boxes and centre lines, the curve passes, the rating strip, the pitch
// dot, takes shorter than their mode, the painter state, and pictures of the shared
// practice document for a look.
#include "view/CSongCurvePainter.h"

#include "foundation/appconsts.h"
#include "foundation/pitchtools.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/linearowner.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Painter = CSongCurvePainter<LinearOwner>;

QImage transparentImage(int width = 200, int height = 250)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Channels within tolerance, alpha included.
bool near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance
           && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

QRgb withAlpha(const QColor& c, int alpha)
{
    return qRgba(c.red(), c.green(), c.blue(), alpha);
}

// The most opaque pixel of a column within rows y - 2 .. y + 2.
QRgb strongest(const QImage& image, int x, int y)
{
    QRgb best = 0;
    for (int r = y - 2; r <= y + 2; ++r)
        if (qAlpha(image.pixel(x, r)) > qAlpha(best))
            best = image.pixel(x, r);
    return best;
}

// "blue", "grey" or "none" for a stroke pixel.
QString strokeKind(QRgb c)
{
    if (qAlpha(c) < 40)
        return QStringLiteral("none");
    if (qBlue(c) - qRed(c) > 60)
        return QStringLiteral("blue");
    if (std::abs(qRed(c) - qBlue(c)) < 30)
        return QStringLiteral("grey");
    return describe(c);
}

// The bounding rectangle of the pixels with alpha above the threshold.
QRect paintedRect(const QImage& image, int threshold = 0)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > threshold)
                r |= QRect(x, y, 1, 1);
    return r;
}

bool isEmpty(const QImage& image)
{
    return paintedRect(image).isNull();
}

} // namespace

class TestCurvePainter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void scoreBoxColumns_data();
    void scoreBoxColumns();
    void damagedErrors();
    void freeBoxesAndCentreLines();
    void dashesFollowTheTimeAxis();
    void curvePasses_data();
    void curvePasses();
    void oneFrameRun();
    void keptCurveLayer();
    void ratingStrip_data();
    void ratingStrip();
    void pitchDot_data();
    void pitchDot();
    void shortTakes_data();
    void shortTakes();
    void painterStateRestored();
    void practiceDocumentPictures();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    CRecording& take() { return *doc().getCurrRec(); }
    // Score mode of 2 s with target tones and an empty take; then the mode.
    void plainDoc(int mode, const std::vector<kernelfixture::Tone>& tones = {});
    // Frames first .. last voiced at the pitch (corrected and smoothed) on the semitone.
    void voice(int first, int last, double pitch, int semitone, double smoothPitch = NAN);
    // Frames 20 .. 79 corrected on C4 and smoothed on E4, the curve settings given.
    void twoCurves(int smooth, int intens);
    // Display settings of the current mode changed by edit, stored in the document.
    void setDisplay(const std::function<void(CDisplaySettings&)>& edit);

    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
    LinearOwner m_owner;
};

void TestCurvePainter::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestCurvePainter::init()
{
    m_owner = LinearOwner();
    m_kernel->newDoc();
}

void TestCurvePainter::cleanupTestCase()
{
    m_kernel.reset();
}

void TestCurvePainter::plainDoc(int mode, const std::vector<kernelfixture::Tone>& tones)
{
    kernelfixture::setScore(*m_kernel, 2.0, tones);
    doc().setPractMode(mode);
}

void TestCurvePainter::voice(int first, int last, double pitch, int semitone, double smoothPitch)
{
    for (int i = first; i <= last; ++i) {
        CPitchFrame& f = take().frames[size_t(i)];
        f.voiced = true;
        f.corrPitch = float(pitch);
        f.smoothPitch = float(std::isnan(smoothPitch) ? pitch : smoothPitch);
        f.discrPitch = f.discrPitchRaw = short(semitone);
    }
}

void TestCurvePainter::twoCurves(int smooth, int intens)
{
    voice(20, 79, 60.0, 60, 64.0);
    setDisplay([&](CDisplaySettings& s) {
        s.songCurveSmooth = smooth;
        s.songCurveIntens = intens;
    });
}

void TestCurvePainter::setDisplay(const std::function<void(CDisplaySettings&)>& edit)
{
    CDisplaySettings s = doc().getDisplaySett(doc().getPractMode());
    edit(s);
    doc().setDisplaySett(doc().getPractMode(), s);
}

// One target tone C4 from 0.1 s to 0.5 s (columns 10 .. 49 at one frame per column), each
// column's frame set on its own; the colour in the middle row of the box.
void TestCurvePainter::scoreBoxColumns_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("intens");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("highlightRadius");
    QTest::addColumn<QRgb>("expected");

    const QColor good = g_colRatingGood;
    const QColor bad = g_colRatingBad;
    const QColor none = g_colPurple;
    const QRgb half = blendCol(128 / 255.0, good, bad, 210).rgba(); // error 0.5: index 128
    // Columns: 20 error 0.5, 21 error 0.25, 22 unvoiced, 23 on C#4, 24 error 0, 25 error 1.
    QTest::newRow("two colours: error 0.5 is good") << 1 << 100 << 20 << 0 << withAlpha(good, 210);
    QTest::newRow("two colours: error 1 is bad") << 1 << 100 << 25 << 0 << withAlpha(bad, 210);
    QTest::newRow("gradient at 0.5") << 2 << 100 << 20 << 0 << half;
    QTest::newRow("gradient at 0.25: index 64")
        << 2 << 100 << 21 << 0 << blendCol(64 / 255.0, good, bad, 210).rgba();
    QTest::newRow("gradient at 0") << 2 << 100 << 24 << 0 << withAlpha(good, 210);
    QTest::newRow("unvoiced") << 2 << 100 << 22 << 0 << withAlpha(none, 210);
    QTest::newRow("other semitone") << 1 << 100 << 23 << 0 << withAlpha(none, 210);
    QTest::newRow("no rating colours") << 0 << 100 << 24 << 0 << withAlpha(none, 210);
    QTest::newRow("intensity 60") << 2 << 60 << 24 << 0 << withAlpha(good, 126);
    // The highlight is strongest at highlightX = 30 with a radius of 20.
    QTest::newRow("highlight at its column") << 2 << 100 << 30 << 20 << withAlpha(good, 255);
    QTest::newRow("highlight at 40 of 60") << 2 << 40 << 30 << 20 << withAlpha(good, 84 + 127);
    QTest::newRow("highlight halfway") << 2 << 40 << 40 << 20 << withAlpha(good, 84 + 64);
    QTest::newRow("highlight at its reach") << 2 << 40 << 24 << 6 << withAlpha(good, 84);
}

void TestCurvePainter::scoreBoxColumns()
{
    QFETCH(int, rating);
    QFETCH(int, intens);
    QFETCH(int, column);
    QFETCH(int, highlightRadius);
    QFETCH(QRgb, expected);

    plainDoc(CSongDoc::modeSpec, {{0.1, 0.5, 60}});
    CRatingSettings r = doc().getRatingSett();
    r.tolCent[CSongDoc::modeSpec] = 50;
    doc().setRatingSett(r);
    voice(10, 49, 60.0, 60);
    voice(20, 20, 60.5, 60);
    voice(21, 21, 60.25, 60);
    take().frames[22].voiced = false;
    voice(23, 23, 61.0, 61);
    voice(25, 25, 59.4, 60); // 0.6 semitones away at a tolerance of 0.5: error 0.7
    setDisplay([&](CDisplaySettings& s) {
        s.discrPitchRating = rating;
        s.discrPitchIntens = intens;
    });

    QImage image = transparentImage();
    QPainter p(&image);
    Painter painter(&m_owner);
    // The cursor at 0.3 s lies in the tone, so the tone is the highlighted one.
    painter.drawSpToneBoxes(p, 0, 199, 0.3, 30, highlightRadius);
    p.end();
    int top = 0;
    int bottom = 0;
    m_owner.keyRows(60, top, bottom);
    const QRgb got = image.pixel(column, (top + bottom) / 2);
    QVERIFY2(near(got, expected), qPrintable(describe(got) + " != " + describe(expected)));
    // The black frame: two pixels around the box, with the box alpha.
    const QRgb frame = qRgba(0, 0, 0, CSongCurvePainterBase::calcBoxAlpha(intens));
    QVERIFY(near(image.pixel(30, top - 1), frame));
    QVERIFY(near(image.pixel(9, (top + bottom) / 2), frame));
    QVERIFY(near(image.pixel(5, top - 1), 0));
    QVERIFY(near(image.pixel(8, (top + bottom) / 2), 0));
}

// An error that is not a number has no rating, one beyond 0..1 stays inside the gradient.
void TestCurvePainter::damagedErrors()
{
    const CSongCurvePainterBase base;
    const struct
    {
        int rating;
        double error;
        QRgb expected;
    } cases[] = {{2, double(NAN), g_colPurple.rgb()}, {1, double(NAN), g_colPurple.rgb()},
                 {2, 1.7, g_colRatingBad.rgb()},      {2, 1e300, g_colRatingBad.rgb()},
                 {2, -1e300, g_colPurple.rgb()},      {2, double(INFINITY), g_colRatingBad.rgb()}};
    for (const auto& c : cases) {
        const QRgb got = base.calcColumnColour(c.rating, c.error, 255, 0, false, 0, 0);
        QVERIFY2(got == c.expected, qPrintable(QString::number(c.error) + " " + describe(got)));
    }
}

// Free practice: boxes along the take's own semitones with the error against them, the
// highlighted semitone, edges open where the repaint range cuts a run; score mode draws
// only the dashed centre lines.
void TestCurvePainter::freeBoxesAndCentreLines()
{
    voice(10, 29, 60.1, 60); // error 0.1 / (2 x 0.2) = 0.25
    voice(30, 49, 62.0, 62);
    setDisplay([](CDisplaySettings& s) {
        s.songCurve = false;
        s.discrPitchIntens = 60;
    });
    int top60 = 0, bottom60 = 0, top62 = 0, bottom62 = 0;
    m_owner.keyRows(60, top60, bottom60);
    m_owner.keyRows(62, top62, bottom62);
    const int mid60 = top60 + 2; // away from the centre line
    const QRgb frame = qRgba(0, 0, 0, 126);

    auto paint = [&](int x0, int x1, double cursorTime) {
        QImage image = transparentImage();
        QPainter p(&image);
        Painter(&m_owner).drawCurve(p, x0, x1, 10.0, false, true, cursorTime, 20, 10);
        return image;
    };
    // The whole run, the cursor on a frame of C4: its box is highlighted around column 20.
    QImage whole = paint(0, 199, 0.205);
    const QRgb quarter = blendCol(64 / 255.0, g_colRatingGood, g_colRatingBad, 126 + 64).rgba();
    QVERIFY2(near(whole.pixel(15, mid60), quarter), qPrintable(describe(whole.pixel(15, mid60))));
    QVERIFY(std::abs(qAlpha(whole.pixel(20, mid60)) - (126 + 127)) <= 1);
    QVERIFY(std::abs(qAlpha(whole.pixel(25, mid60)) - (126 + 64)) <= 1);
    QVERIFY(std::abs(qAlpha(whole.pixel(11, mid60)) - (126 + 13)) <= 1);
    QVERIFY(std::abs(qAlpha(whole.pixel(40, top62 + 2)) - 126) <= 1); // D4: no highlight
    QVERIFY(near(whole.pixel(9, mid60), frame));                      // left edge
    QVERIFY(near(whole.pixel(50, top62 + 2), frame));                 // right edge
    QVERIFY(near(whole.pixel(15, top60 - 1), frame));                 // top edge

    // Repainting columns 20 .. 40 leaves the boxes open at the cut (frames 16 .. 44).
    QImage cut = paint(20, 40, 0.205);
    QVERIFY(near(cut.pixel(15, mid60), 0));
    QVERIFY(qAlpha(cut.pixel(16, mid60)) > 0);
    QVERIFY(!near(cut.pixel(16, mid60), frame, 20));
    QVERIFY(!near(cut.pixel(44, top62 + 2), frame, 20));
    QVERIFY(near(cut.pixel(45, top62 + 2), 0));

    // The cursor off the take: nothing is highlighted.
    QVERIFY(std::abs(qAlpha(paint(0, 199, 1.0).pixel(20, mid60)) - 126) <= 1);

    // Score mode: no boxes, the dashed centre line alone (C4's middle is y = 125, snapped
    // to 125.5, so the line fills row 125).
    plainDoc(CSongDoc::modeSpec);
    voice(10, 29, 60.1, 60);
    setDisplay([](CDisplaySettings& s) { s.songCurve = false; });
    const QRect r = paintedRect(paint(0, 199, 0.205));
    QCOMPARE(r.top(), 125);
    QCOMPARE(r.bottom(), 125);
    QVERIFY2(r.left() >= 9 && r.right() <= 30,
             qPrintable(QStringLiteral("%1..%2").arg(r.left()).arg(r.right())));
}

// Scrolled by one pixel, the dashes of a centre line move with the time axis.
void TestCurvePainter::dashesFollowTheTimeAxis()
{
    voice(20, 79, 60.0, 60);
    setDisplay([](CDisplaySettings& s) {
        s.songCurve = false;
        s.discrPitchIntens = 0; // the centre line alone
    });
    auto row = [&](double originX) {
        m_owner.originX = originX;
        QImage image = transparentImage();
        QPainter p(&image);
        Painter(&m_owner).drawCurve(p, 0, 199, 10.0, false, true, -1.0, 0, 0);
        p.end();
        std::vector<int> alphas;
        for (int x = 0; x < image.width(); ++x)
            alphas.push_back(qAlpha(image.pixel(x, 125)));
        return alphas;
    };
    for (double origin : {0.0, 3.0}) {
        const std::vector<int> a = row(origin);
        const std::vector<int> b = row(origin - 1.0);
        int dashes = 0;
        for (int x = 30; x < 70; ++x) {
            QCOMPARE(b[size_t(x - 1)], a[size_t(x)]);
            dashes += a[size_t(x)] > a[size_t(x + 1)] + 20;
        }
        // A dash ends every 6 pixels.
        QVERIFY2(dashes >= 6, qPrintable(QString::number(dashes)));
    }
}

// Which pitch each pass traces: corrected C4 and smoothed E4, far enough apart to tell.
void TestCurvePainter::curvePasses_data()
{
    QTest::addColumn<int>("smooth");
    QTest::addColumn<bool>("alwaysSmoothed");
    QTest::addColumn<int>("intens");
    QTest::addColumn<QString>("atCorrected");
    QTest::addColumn<QString>("atSmoothed");
    QTest::newRow("none") << 0 << false << 100 << "blue"
                          << "none";
    QTest::newRow("none, always smoothed") << 0 << true << 100 << "blue"
                                           << "grey";
    QTest::newRow("thin") << 1 << false << 100 << "blue"
                          << "grey";
    QTest::newRow("thin, always smoothed") << 1 << true << 100 << "blue"
                                           << "grey";
    QTest::newRow("thick") << 2 << false << 100 << "grey"
                           << "blue";
    QTest::newRow("thick, always smoothed") << 2 << true << 100 << "grey"
                                            << "blue";
    QTest::newRow("intensity 0") << 1 << true << 0 << "none"
                                 << "none";
}

void TestCurvePainter::curvePasses()
{
    QFETCH(int, smooth);
    QFETCH(bool, alwaysSmoothed);
    QFETCH(int, intens);
    QFETCH(QString, atCorrected);
    QFETCH(QString, atSmoothed);

    twoCurves(smooth, intens);
    QImage image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawCurve(p, 0, 199, 20.0, alwaysSmoothed, true, -1.0, 0, 0);
    }
    // The boxes stay whatever the curve does.
    QVERIFY(qAlpha(image.pixel(50, 121)) > 0);
    setDisplay([](CDisplaySettings& s) { s.discrPitch = false; });
    image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawCurve(p, 0, 199, 20.0, alwaysSmoothed, true, -1.0, 0, 0);
    }
    QCOMPARE(strokeKind(strongest(image, 50, int(m_owner.pitchToY(60.0)))), atCorrected);
    QCOMPARE(strokeKind(strongest(image, 50, int(m_owner.pitchToY(64.0)))), atSmoothed);
}

// A run of one frame is a rectangle 2h wide and h high: with a pitch zoom of 20 the pen is
// 2 pixels wide and the full pass's h is 1.
void TestCurvePainter::oneFrameRun()
{
    m_owner.originX = -0.5; // frame 40's centre on the boundary of columns 39 and 40
    m_owner.zoom = 2;       // 59.75 lies in the middle of row 25
    voice(40, 40, 59.75, 60);
    setDisplay([](CDisplaySettings& s) { s.discrPitch = false; });
    QImage image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawCurve(p, 0, 199, 20.0, false, true, -1.0, 0, 0);
    }
    // Centre (40, 25.5): x 39 .. 41 and y 25 .. 26, just columns 39 and 40 of row 25.
    QCOMPARE(m_owner.pitchToY(59.75), 25.5);
    QCOMPARE(paintedRect(image), QRect(39, 25, 2, 1));
    QVERIFY(near(image.pixel(39, 25), g_colDarkBlue.rgba()));
    QVERIFY(near(image.pixel(40, 25), g_colDarkBlue.rgba()));
}

// Ten frames per column go through the kept layer: it shows what direct drawing shows, and
// a changed take or a scroll is drawn anew, not taken from the kept picture.
void TestCurvePainter::keptCurveLayer()
{
    m_owner.pxPerSec = 10.0;
    QVERIFY(take().frames.size() >= 200);
    take().frames.resize(200);
    for (int i = 0; i < 200; ++i)
        voice(i, i, 60.0 + 3.0 * std::sin(i / 7.0), 60);
    take().frames[95].voiced = false;
    setDisplay([](CDisplaySettings& s) { s.discrPitch = false; });
    const auto paint = [&](Painter& painter, int x1) {
        QImage image = transparentImage();
        QPainter p(&image);
        p.setClipRect(QRect(0, 0, 20, image.height()));
        painter.drawCurve(p, 0, x1, 20.0, true, true, -1.0, 0, 0);
        return image;
    };
    const auto same = [](const QImage& a, const QImage& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!near(a.pixel(x, y), b.pixel(x, y)))
                    return false;
        return true;
    };
    Painter kept(&m_owner);
    // 20 columns hold the whole take (layered); 200 hold too few frames each (direct).
    const QImage layered = paint(kept, 19);
    QVERIFY(!isEmpty(layered));
    Painter direct(&m_owner);
    QVERIFY(same(layered, paint(direct, 199)));
    QVERIFY(same(layered, paint(kept, 19)));

    for (int i = 0; i < 200; ++i)
        voice(i, i, 66.0 - 2.0 * std::cos(i / 5.0), 66);
    Painter fresh(&m_owner);
    const QImage changed = paint(kept, 19);
    QVERIFY(!same(changed, layered));
    QVERIFY(same(changed, paint(fresh, 19)));

    m_owner.originX = -3.0;
    Painter scrolled(&m_owner);
    QVERIFY(same(paint(kept, 19), paint(scrolled, 19)));
}

// Two badly sung tones 15 and 16 pixels wide, one too high and one too low, a tone rated
// at exactly 0.5 and an unrated one; the strip at rows 200 .. 229.
void TestCurvePainter::ratingStrip_data()
{
    QTest::addColumn<double>("dev");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QRgb>("cell");
    const QRgb bad = withAlpha(g_colRatingBad, 80);
    QTest::newRow("too high, 16 px") << 0.45 << 16 << "down" << bad;
    QTest::newRow("too low, 16 px") << -0.45 << 16 << "up" << bad;
    QTest::newRow("too high, 15 px") << 0.45 << 15 << "none" << bad;
    QTest::newRow("error exactly 0.5") << 0.25 << 40 << "none" << withAlpha(g_colRatingGood, 80);
    QTest::newRow("not sung") << 0.0 << 40 << "none" << withAlpha(Qt::white, 80);
}

void TestCurvePainter::ratingStrip()
{
    QFETCH(double, dev);
    QFETCH(int, width);
    QFETCH(QString, arrow);
    QFETCH(QRgb, cell);

    // The tone from column 40, then a tone from column 100 that the cursor highlights.
    plainDoc(CSongDoc::modeSpec, {{0.4025, 0.4025 + width / 100.0, 60}, {1.0025, 1.3025, 62}});
    CRatingSettings r = doc().getRatingSett();
    r.tolCent[CSongDoc::modeSpec] = 25;
    doc().setRatingSett(r);
    CRecogSettings recog = doc().getRecogSett();
    recog.softTol = false; // short tones keep the tolerance
    doc().setRecogSett(recog);
    if (cell != withAlpha(Qt::white, 80))
        voice(40, 40 + width - 1, 60.0 + dev, 60);
    voice(100, 129, 62.0, 62);
    m_kernel->calcSpToneRating(-1);

    QImage image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawRatingStrip(p, 0, 199, true, 1.1, 200, 230);
    }
    const int xm = 40 + width / 2;
    const QRgb arrowCol = g_colDarkGrey.rgba();
    // m = round(30 x 0.15) = 5: the shaft from row 205 to row 224.
    const bool shaft = near(image.pixel(xm, 215), arrowCol, 20);
    const bool headDown = near(image.pixel(xm - 3, 221), arrowCol, 20);
    const bool headUp = near(image.pixel(xm - 3, 208), arrowCol, 20);
    const QString got = !shaft                ? QStringLiteral("none")
                        : headDown && !headUp ? QStringLiteral("down")
                        : headUp && !headDown ? QStringLiteral("up")
                                              : QStringLiteral("unclear");
    QCOMPARE(got, arrow);
    QVERIFY2(near(image.pixel(41, 203), cell), qPrintable(describe(image.pixel(41, 203))));
    // The highlighted tone's cell, its borders and the empty space between the tones.
    QVERIFY(near(image.pixel(110, 203), withAlpha(g_colRatingGood, 160)));
    QVERIFY(near(image.pixel(110, 199), qRgba(0, 0, 0, 128)));
    QVERIFY(near(image.pixel(99, 215), qRgba(0, 0, 0, 128)));
    QVERIFY(near(image.pixel(90, 215), 0));

    // Free practice has no strip.
    doc().setPractMode(CSongDoc::modeFree);
    image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawRatingStrip(p, 0, 199, true, 1.1, 200, 230);
    }
    QVERIFY(isEmpty(image));
}

void TestCurvePainter::pitchDot_data()
{
    QTest::addColumn<int>("smooth");
    QTest::addColumn<int>("intens");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("expectedPitch"); // NaN: no dot
    QTest::addColumn<double>("opacity");
    QTest::newRow("corrected") << 0 << 100 << 0.5 << 60.0 << 1.0;
    QTest::newRow("thin smoothing: corrected") << 1 << 100 << 0.5 << 60.0 << 1.0;
    QTest::newRow("thick smoothing: smoothed") << 2 << 100 << 0.5 << 64.0 << 1.0;
    QTest::newRow("half intensity is opaque") << 0 << 50 << 0.5 << 60.0 << 1.0;
    QTest::newRow("quarter intensity") << 0 << 25 << 0.5 << 60.0 << 0.5;
    QTest::newRow("intensity 0") << 0 << 0 << 0.5 << double(NAN) << 0.0;
    QTest::newRow("unvoiced") << 0 << 100 << 1.5 << double(NAN) << 0.0;
}

void TestCurvePainter::pitchDot()
{
    QFETCH(int, smooth);
    QFETCH(int, intens);
    QFETCH(double, time);
    QFETCH(double, expectedPitch);
    QFETCH(double, opacity);

    twoCurves(smooth, intens);
    QImage image = transparentImage();
    {
        QPainter p(&image);
        Painter(&m_owner).drawPitchDot(p, time, 100, 6.0);
    }
    if (std::isnan(expectedPitch)) {
        QVERIFY(isEmpty(image));
        return;
    }
    const int cy = int(m_owner.pitchToY(expectedPitch));
    const QRect r = paintedRect(image);
    QVERIFY2(std::abs(r.center().x() - 100) <= 1 && std::abs(r.center().y() - cy) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(r.center().x()).arg(r.center().y())));
    QVERIFY2(r.width() >= 12 && r.width() <= 16, qPrintable(QString::number(r.width())));
    // The gradient's centre: palette colour 6 at alpha 150, times the opacity.
    const QRgb centre = image.pixel(100, cy);
    QVERIFY2(near(centre, withAlpha(g_colDarkBlue, int(150 * opacity + 0.5)), 4),
             qPrintable(describe(centre)));
}

// A take shorter than its mode, or empty, is unvoiced past its last frame: nothing of the
// curve there, boxes of target tones without rating, no dot.
void TestCurvePainter::shortTakes_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("empty") << 0;
    QTest::newRow("one frame") << 1;
    QTest::newRow("half") << 467;
}

void TestCurvePainter::shortTakes()
{
    QFETCH(int, frames);
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    m_owner.topPitch = 80;
    m_owner.lowPitch = 50;
    m_owner.pxPerSec = 50.0; // the whole 9.33 s in 467 columns
    const double takeEnd = frames / 100.0;
    // Past the last frame and the stroke of its centre.
    const int lastX = int(m_owner.timeToX(takeEnd)) + 2;

    for (int mode : {CSongDoc::modeSpec, CSongDoc::modeFree}) {
        doc().setPractMode(mode);
        take().frames.resize(size_t(frames));
        if (mode == CSongDoc::modeSpec)
            m_kernel->calcSpToneRating(-1);
        const QString what = QStringLiteral("mode %1").arg(mode);
        Painter painter(&m_owner);
        QImage curve = transparentImage(600, 320);
        QImage dot = transparentImage(600, 320);
        QImage boxes = transparentImage(600, 320);
        {
            QPainter p(&curve);
            painter.drawCurve(p, 0, 599, 10.0, true, true, 5.0, 250, 30);
            QPainter d(&dot);
            for (double t : {takeEnd + 0.02, 9.0, 12.0, 59.0, 1e6})
                painter.drawPitchDot(d, t, 100, 6.0);
            QPainter b(&boxes);
            painter.drawSpToneBoxes(b, 0, 599, 5.0, 250, 30);
            painter.drawRatingStrip(b, 0, 599, true, 5.0, 300, 320);
        }
        QVERIFY2(isEmpty(curve) || paintedRect(curve).right() < lastX, qPrintable(what));
        QVERIFY2(isEmpty(dot), qPrintable(what));
        if (mode != CSongDoc::modeSpec)
            continue;
        // A target tone after the take's end: a purple box and an unrated cell.
        for (int k = 0; k < doc().getSpToneCount(); ++k) {
            const double start = doc().getSpToneStarts()[size_t(k)];
            if (start < takeEnd + 0.05)
                continue;
            int top = 0, bottom = 0;
            m_owner.keyRows(doc().getSpTonePitches()[size_t(k)], top, bottom);
            const int x = int(m_owner.timeToX(start)) + 3;
            const QRgb box = boxes.pixel(x, (top + bottom) / 2) | 0xFF000000;
            const QRgb cell = boxes.pixel(x, 310) | 0xFF000000;
            QVERIFY2(near(box, g_colPurple.rgba()), qPrintable(what + describe(box)));
            QVERIFY2(near(cell, qRgb(255, 255, 255)), qPrintable(what + describe(cell)));
        }
    }
}

// Every operation leaves pen, brush, opacity and antialiasing as it found them.
void TestCurvePainter::painterStateRestored()
{
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    m_owner.topPitch = 80;
    m_owner.lowPitch = 50;
    QImage image = transparentImage(1000, 320);
    QPainter p(&image);
    const QPen pen(QColor(1, 2, 3), 3.0, Qt::DashLine);
    const QBrush brush(QColor(4, 5, 6), Qt::Dense3Pattern);
    Painter painter(&m_owner);
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"boxes", [&] { painter.drawSpToneBoxes(p, 0, 999, 2.5, 250, 30); }},
        {"curve", [&] { painter.drawCurve(p, 0, 999, 14.0, true, true, 2.5, 250, 30); }},
        {"strip", [&] { painter.drawRatingStrip(p, 0, 999, true, 2.5, 300, 320); }},
        {"dot", [&] { painter.drawPitchDot(p, 2.5, 250, 8.0); }}};
    for (int mode : {CSongDoc::modeSpec, CSongDoc::modeFree}) {
        doc().setPractMode(mode);
        for (const auto& [name, op] : ops) {
            for (bool antialias : {false, true}) {
                p.setPen(pen);
                p.setBrush(brush);
                p.setOpacity(0.7);
                p.setRenderHint(QPainter::Antialiasing, antialias);
                op();
                const QString what = QStringLiteral("%1 in mode %2").arg(name).arg(mode);
                QVERIFY2(p.pen() == pen, qPrintable(what));
                QVERIFY2(p.brush() == brush, qPrintable(what));
                QVERIFY2(p.opacity() == 0.7, qPrintable(what));
                QVERIFY2(p.testRenderHint(QPainter::Antialiasing) == antialias, qPrintable(what));
            }
        }
    }
}

// The shared practice document as the practice plane would show it: over white with
// faint black-key rows, boxes, curve, rating strip and pitch dot, in both modes.
void TestCurvePainter::practiceDocumentPictures()
{
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));

    const struct
    {
        int mode;
        double pxPerSec;
        double startTime; // at column 20
        int lowPitch;
        int topPitch;
        int zoom;
        double cursor;
        const char* file;
    } pictures[] = {
        {CSongDoc::modeSpec, 120.0, 0.0, 60, 79, 14, 4.5, "curvepainter-score.png"},
        {CSongDoc::modeSpec, 400.0, 3.3, 63, 77, 30, 4.5, "curvepainter-score-zoomed.png"},
        {CSongDoc::modeFree, 90.0, 0.0, 52, 77, 14, 7.2, "curvepainter-free.png"}};
    for (const auto& pic : pictures) {
        doc().setPractMode(pic.mode);
        m_owner.pxPerSec = pic.pxPerSec;
        m_owner.originX = 20.0 - pic.startTime * pic.pxPerSec;
        m_owner.lowPitch = pic.lowPitch;
        m_owner.topPitch = pic.topPitch;
        m_owner.zoom = pic.zoom;
        const int stripTop = m_owner.height() + 4;
        const int width = 1200;
        QImage image(width, stripTop + 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        for (int pitch = m_owner.lowPitch; pitch <= m_owner.topPitch; ++pitch) {
            int top = 0, bottom = 0;
            m_owner.keyRows(pitch, top, bottom);
            if (isBlackKey(pitch))
                p.fillRect(0, top, width, bottom - top, QColor(0, 0, 0, 18));
            if (pitch % 12 == 0)
                p.fillRect(0, bottom - 1, width, 1, QColor(0, 0, 0, 60));
        }
        Painter painter(&m_owner);
        const int cursorX = int(m_owner.timeToX(pic.cursor));
        painter.drawSpToneBoxes(p, 0, width - 1, pic.cursor, cursorX, 30);
        painter.drawCurve(p, 0, width - 1, m_owner.zoom, false, true, pic.cursor, cursorX, 30);
        painter.drawRatingStrip(p, 0, width - 1, true, pic.cursor, stripTop, stripTop + 26);
        p.setPen(g_colPlayCursor);
        p.drawLine(cursorX, 0, cursorX, stripTop - 4);
        painter.drawPitchDot(p, pic.cursor, cursorX, 7.0);
        p.end();
        QVERIFY(widgettest::savePicture(image, QDir(dir).filePath(QString::fromLatin1(pic.file))));
        // The curve shows: many strongly blue pixels.
        int blue = 0;
        for (int y = 0; y < m_owner.height(); ++y)
            for (int x = 0; x < width; ++x)
                blue += qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 100;
        QVERIFY2(blue > 1000, qPrintable(QString::number(blue)));
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestCurvePainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_curvepainter.moc"

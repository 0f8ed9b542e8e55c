// The time ruler under the practice plane: the label range handed to the ticks (scaled by
// the recording tempo) while the cursors keep the plane's time, the cursor columns and
// colours in each sound state, the marked range (none when empty), labels left out at the
// ends, and repainting only when a cursor changes its pixel column, with the tick picture
// kept. Leaves pictures in test-output.
#include "view/ScaleWidget.h"

#include "foundation/appconsts.h"

#include "support/centralhost.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QPixmap>
#include <QtTest>

#include <memory>

using namespace widgettest;

// The line a pixel column shows over the ruler painted without cursors: its colour where it
// differs most from the plain picture, none where nothing differs.
enum Line {
    noLine,
    green,
    red,
    blue,
    grey
};
Q_DECLARE_METATYPE(Line)

namespace {

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

Line lineAt(const QImage& img, const QImage& plain, int x)
{
    int best = -1;
    Line kind = noLine;
    for (int y = 1; y < img.height(); ++y) {
        const QColor c = pixel(img, x, y);
        const QColor p = pixel(plain, x, y);
        const int diff =
            qAbs(c.red() - p.red()) + qAbs(c.green() - p.green()) + qAbs(c.blue() - p.blue());
        if (diff <= best || diff < 30)
            continue;
        best = diff;
        if (c.green() > c.red() + 30 && c.green() > c.blue())
            kind = green;
        else if (c.red() > c.green() + 30 && c.red() > c.blue() + 30)
            kind = red;
        else if (c.blue() > c.red() + 30)
            kind = blue;
        else
            kind = grey;
    }
    return kind;
}

} // namespace

class TestScaleWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void labelRange_data();
    void labelRange();
    void cursorLines_data();
    void cursorLines();
    void markedRange();
    void labelsAtTheEnds();
    void repaintOnlyOnPixelChange();

private:
    CKernel& kernel() { return *m_session->kernel; }
    CGui& gui() { return *m_session->gui; }
    CSongDoc& doc() { return *kernel().getSongDoc(); }
    void openHost(int width = 900);
    // The ruler as painted now.
    QImage paintRuler() { return grabImage(m_host->ruler); }
    void stopSound();

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<centralhost::CentralHost> m_host;
};

void TestScaleWidget::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY2(m_session->initOk, qPrintable(kernel().getLastError()));
    gui().connectAll();
}

void TestScaleWidget::init()
{
    m_session->reset();
    gui().setMouseCursorSupr(false);
}

void TestScaleWidget::cleanup()
{
    stopSound();
    m_host.reset();
}

void TestScaleWidget::cleanupTestCase()
{
    m_host.reset();
    m_session.reset();
}

void TestScaleWidget::stopSound()
{
    planehost::s_step = 0.05;
    kernel().setSoundState(CKernel::soundOff);
    planehost::s_step = 0.0;
}

void TestScaleWidget::openHost(int width)
{
    m_host = std::make_unique<centralhost::CentralHost>(width, 400);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_host->layoutBars();
    QCOMPARE(m_host->timeBar->viewPixels(), m_host->ruler->width());
}

// --- Scale ----------------------------------------------------------------------------------

void TestScaleWidget::labelRange_data()
{
    QTest::addColumn<bool>("score");
    QTest::addColumn<double>("recTempo");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");

    QTest::newRow("free practice") << false << 1.0 << 2.0 << 12.0;
    QTest::newRow("score at 100 %") << true << 1.0 << 0.0 << 8.0;
    QTest::newRow("score at 50 %: 0..16 s reads 0..8") << true << 0.5 << 0.0 << 16.0;
    QTest::newRow("score at 200 %") << true << 2.0 << 1.0 << 4.0;
}

void TestScaleWidget::labelRange()
{
    QFETCH(bool, score);
    QFETCH(double, recTempo);
    QFETCH(double, x1);
    QFETCH(double, x2);
    if (score) {
        QString error;
        QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
        kernel().setPractMode(CSongDoc::modeSpec);
        QVERIFY2(kernel().setRecTempo(recTempo), qPrintable(kernel().getLastError()));
    } else {
        kernel().setPractMode(CSongDoc::modeFree);
    }
    openHost();
    m_host->timeBar->setArea(x1, x2, false);
    QCOMPARE(m_host->timeBar->x1(), x1);
    QCOMPARE(m_host->timeBar->x2(), x2);
    const double middle = (x1 + x2) / 2.0;
    kernel().setPlayCursorPos(middle);
    QCOMPARE(kernel().getPlayCursorPos(), middle);

    const QImage img = paintRuler();
    QVERIFY(widgettest::savePicture(
        img,
        testOutputDir() + QStringLiteral("/scalewidget-tempo-%1.png").arg(int(recTempo * 100))));
    ScaleWidget* ruler = m_host->ruler;
    QCOMPARE(ruler->cacheStart(), x1 * recTempo);
    QCOMPARE(ruler->cacheEnd(), x2 * recTempo);
    // The cursor keeps the plane's time: the middle of the window is the middle column.
    QVERIFY(qAbs(ruler->playCursorPixel() - ruler->width() / 2) <= 1);
    QCOMPARE(ruler->playCursorPixel(), int(ruler->timeToPixel(middle)));
}

void TestScaleWidget::cursorLines_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("supr");
    QTest::addColumn<Line>("play");
    QTest::addColumn<Line>("start");
    QTest::addColumn<Line>("mouse");

    QTest::newRow("off") << int(CKernel::soundOff) << false << green << green << blue;
    QTest::newRow("off, mouse cursor suppressed")
        << int(CKernel::soundOff) << true << green << green << noLine;
    QTest::newRow("recording") << int(CKernel::soundRec) << false << red << red << noLine;
}

void TestScaleWidget::cursorLines()
{
    QFETCH(int, state);
    QFETCH(bool, supr);
    QFETCH(Line, play);
    QFETCH(Line, start);
    QFETCH(Line, mouse);
    kernel().setPractMode(CSongDoc::modeFree);
    openHost();
    m_host->timeBar->setArea(0.0, 20.0, false);
    const QImage plain = paintRuler();

    doc().setPlayStart(CSongDoc::modeFree, 3.0);
    kernel().setPlayCursorPos(state == CKernel::soundRec ? 3.0 : 7.0);
    kernel().setMouseCursorPos(11.0);
    if (state == CKernel::soundRec)
        QVERIFY(kernel().setSoundState(CKernel::soundRec));
    gui().setMouseCursorSupr(supr);
    const QImage img = paintRuler();
    QVERIFY(widgettest::savePicture(
        img,
        testOutputDir()
            + QStringLiteral("/scalewidget-cursors-%1%2.png").arg(state).arg(supr ? "-supr" : "")));

    ScaleWidget* ruler = m_host->ruler;
    QCOMPARE(ruler->playStartPixel(), int(ruler->timeToPixel(3.0)));
    QCOMPARE(ruler->mouseCursorPixel(), int(ruler->timeToPixel(11.0)));
    QCOMPARE(lineAt(img, plain, ruler->playStartPixel()), start);
    QCOMPARE(lineAt(img, plain, ruler->mouseCursorPixel()), mouse);
    QCOMPARE(lineAt(img, plain, ruler->playCursorPixel()), play);
    // The solid play cursor runs over the full height, the play start is dashed.
    const int x = ruler->playCursorPixel();
    for (int y = 1; y < img.height(); ++y)
        QVERIFY(pixel(img, x, y) != pixel(plain, x, y));
    if (state != CKernel::soundRec) {
        int gaps = 0;
        for (int y = 1; y < img.height(); ++y)
            gaps +=
                pixel(img, ruler->playStartPixel(), y) == pixel(plain, ruler->playStartPixel(), y);
        QVERIFY(gaps > 0);
    }
}

void TestScaleWidget::markedRange()
{
    kernel().setPractMode(CSongDoc::modeFree);
    openHost();
    m_host->timeBar->setArea(0.0, 20.0, false);
    kernel().setMouseCursorPos(1.0);
    const QImage plain = paintRuler();
    // An empty range draws nothing.
    kernel().setArea(6.0, 6.0);
    QVERIFY(!kernel().hasArea());
    QCOMPARE(paintRuler(), plain);

    kernel().setArea(6.0, 14.0);
    const QImage img = paintRuler();
    QVERIFY(widgettest::savePicture(img, testOutputDir() + "/scalewidget-area.png"));
    ScaleWidget* ruler = m_host->ruler;
    for (double t : {6.0, 14.0}) {
        const int x = int(ruler->timeToPixel(t));
        QCOMPARE(lineAt(img, plain, x), grey);
        QCOMPARE(lineAt(img, plain, x + 2), noLine);
    }
}

void TestScaleWidget::labelsAtTheEnds()
{
    kernel().setPractMode(CSongDoc::modeFree);
    openHost(700);
    kernel().setMouseCursorPos(10.0);
    m_host->timeBar->setArea(0.0, 20.0, false);
    const QImage img = paintRuler();
    QVERIFY(widgettest::savePicture(img, testOutputDir() + "/scalewidget-ends.png"));
    const QColor back = pixel(img, 4, 14);
    // The label of 0:00 would stand across the left end: it is left out, its tick stays.
    QVERIFY(isAreaColour(img, QRect(1, 7, 6, img.height() - 7), back));
    QVERIFY(pixel(img, 0, 3) != back);
    // Labels inside: some text below the ticks in the middle half.
    bool text = false;
    for (int x = img.width() / 4; x < img.width() * 3 / 4 && !text; ++x)
        for (int y = 8; y < img.height() && !text; ++y)
            text = pixel(img, x, y) != back && x != m_host->ruler->mouseCursorPixel()
                   && x != m_host->ruler->playCursorPixel() && x != m_host->ruler->playStartPixel();
    QVERIFY(text);
}

// --- Repainting ----------------------------------------------------------------------------

void TestScaleWidget::repaintOnlyOnPixelChange()
{
    kernel().setPractMode(CSongDoc::modeFree);
    openHost();
    ScaleWidget* ruler = m_host->ruler;
    m_host->timeBar->setArea(0.0, 20.0, false);
    PaintCounter paints(ruler);
    QTRY_VERIFY_WITH_TIMEOUT(ruler->hasCache() && paints.count > 0, 5000);
    const int col = int(ruler->timeToPixel(5.0));
    const double t = ruler->pixelToTime(col + 0.25);
    kernel().setPlayCursorPos(t);
    QTRY_COMPARE_WITH_TIMEOUT(ruler->playCursorPixel(), col, 5000);
    const qint64 cache = ruler->cacheKey();

    // Within the same column: no paint (the settled widget is given time to show one).
    paints.count = 0;
    ruler->on_playCursorUpdate(ruler->pixelToTime(col + 0.75));
    ruler->on_mouseCursorUpdate(kernel().getMouseCursorPos());
    ruler->on_playStartUpdate(kernel().getPlayStartPos());
    QTest::qWait(100);
    QCOMPARE(paints.count, 0);

    // The next column repaints with the same tick picture.
    kernel().setPlayCursorPos(ruler->pixelToTime(col + 1.5));
    QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 5000);
    QCOMPARE(ruler->playCursorPixel(), col + 1);
    QCOMPARE(ruler->cacheKey(), cache);

    // A scroll of the time bar draws the ticks anew.
    m_host->timeBar->setX1(1.0);
    QTRY_VERIFY_WITH_TIMEOUT(ruler->cacheKey() != cache, 5000);
    QCOMPARE(ruler->cacheStart(), 1.0);
}

QTEST_MAIN(TestScaleWidget)
#include "tst_scalewidget.moc"

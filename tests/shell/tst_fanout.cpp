// The GUI controller passing the kernel's signals on, on the fake sound threads and a clock
// the test sets: the current discrete pitch (free practice and score, a held keyboard key),
// the time bar's cursor pens, the live picture's redraw limit while recording, the marked
// area taken from the document, the view state written before a rebuild and read back
// after it, the pictures behind both bars, and the rows of the keyboard panel and the time
// ruler.
#include "shell/CGui.h"

#include "kernel/CKernel.h"
#include "kernel/CPitchFrame.h"
#include "panels/SoundBar.h"
#include "shell/MainWindow.h"
#include "view/ClavWidget.h"
#include "view/Claviature.h"
#include "view/ScaleWidget.h"
#include "view/MainWidget.h"
#include "view/ScrollZoomWidget.h"

#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

const QColor kBackgrGrey(210, 210, 210);
const QColor kOutlineGrey(128, 128, 128);

bool near(QRgb a, const QColor& b, int tol = 3)
{
    return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol
           && std::abs(qBlue(a) - b.blue()) <= tol;
}

QString outputDir()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestFanout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void currDiscretePitch_data();
    void currDiscretePitch();
    void cursorPens();
    void recRedrawLimit();
    void areaFromDocument();
    void viewStateRoundTrip();
    void miniTonesFree();
    void miniTonesScore();
    void timeScale();
    void clavPicture_data();
    void clavPicture();
    void degenerateBars();
    void keyboardPanelRows();
    void rulerRows();
    void firstToneOnlyRewind_data();
    void firstToneOnlyRewind();
    // Last: it takes the main window away.
    void exPassedBoxSurvivesCommands();

private:
    CKernel& kernel() { return *m_session->kernel; }
    CGui& gui() { return *m_session->gui; }
    CSongDoc& doc() { return *kernel().getSongDoc(); }
    void buildDoc();
    void stopSound();

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<ScrollZoomWidget> m_timeBar;
    std::unique_ptr<ScrollZoomWidget> m_pitchBar;
    int m_renewals = 0;
};

void TestFanout::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY2(m_session->initOk, qPrintable(kernel().getLastError()));
    // The controller drives the test's own bars instead of the main window's practice view.
    gui().connectAll();
    delete gui().getMainWidget();
    m_timeBar = std::make_unique<ScrollZoomWidget>();
    m_timeBar->setOrientation(Qt::Horizontal);
    m_timeBar->setMaxZoomF(500.0, false);
    m_timeBar->setViewPixels(800, false);
    m_pitchBar = std::make_unique<ScrollZoomWidget>();
    m_pitchBar->setOrientation(Qt::Vertical);
    m_pitchBar->setMaxZoomF(100.0, true);
    m_pitchBar->setViewPixels(400, true);
    gui().setXScrZWidget(m_timeBar.get());
    gui().setYScrZWidget(m_pitchBar.get());
    gui().setXScrZIds(m_timeBar->addCursor(0.0, QPen()), m_timeBar->addCursor(0.0, QPen()),
                      m_timeBar->addCursor(0.0, QPen()),
                      m_timeBar->addMarkArea(0.0, 0.0, Qt::yellow));
    connect(m_timeBar.get(), &ScrollZoomWidget::si_getBackgrPixmap, &gui(),
            &CGui::on_getXScrZBackgrPixmap);
    connect(m_pitchBar.get(), &ScrollZoomWidget::si_getBackgrPixmap, &gui(),
            &CGui::on_getYScrZBackgrPixmap);
    connect(m_timeBar.get(), &ScrollZoomWidget::si_getBackgrPixmap, this,
            [this](int, QPixmap*&) { ++m_renewals; });
}

void TestFanout::init()
{
    m_session->reset();
    gui().setClavKeyPitch(0);
    gui().setXScrZState(0);
    gui().setMouseCursorSupr(false);
    m_renewals = 0;
}

void TestFanout::cleanupTestCase()
{
    stopSound();
    gui().setXScrZWidget(nullptr);
    gui().setYScrZWidget(nullptr);
    m_timeBar.reset();
    m_pitchBar.reset();
    m_session.reset();
}

void TestFanout::stopSound()
{
    planehost::s_step = 0.05;
    kernel().setSoundState(CKernel::soundOff);
    planehost::s_step = 0.0;
}

void TestFanout::buildDoc()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
}

// --- Current discrete pitch --------------------------------------------------------------------

enum Where { freeVoiced, freeSilent, scoreGood, scoreSharp, scoreMissing, scoreAfterEnd };
Q_DECLARE_METATYPE(Where)

void TestFanout::currDiscretePitch_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<int>("heldKey"); // 0: none; -1: the found pitch; else that key
    QTest::addColumn<int>("pitch");   // expected; -1 the found one
    QTest::addColumn<int>("rating");  // expected; 2: the frame's own rating
    QTest::addColumn<bool>("hasNote");

    QTest::newRow("free voiced") << freeVoiced << 0 << 59 << 2 << false;
    QTest::newRow("free silent") << freeSilent << 0 << INT_MIN << -1 << false;
    QTest::newRow("free silent, key held") << freeSilent << 64 << 64 << -1 << false;
    QTest::newRow("score good") << scoreGood << 0 << -1 << 0 << true;
    QTest::newRow("score sharp") << scoreSharp << 0 << -1 << 1 << true;
    QTest::newRow("score unsung") << scoreMissing << 0 << -1 << -1 << true;
    QTest::newRow("score after the last tone") << scoreAfterEnd << 0 << INT_MIN << -1 << false;
    QTest::newRow("key equal to the tone") << scoreGood << -1 << -1 << 0 << true;
    QTest::newRow("key other than the tone") << scoreGood << 62 << 62 << -1 << false;
    QTest::newRow("key out of range is no key") << scoreSharp << 109 << -1 << 1 << true;
}

void TestFanout::currDiscretePitch()
{
    QFETCH(Where, where);
    QFETCH(int, heldKey);
    QFETCH(int, pitch);
    QFETCH(int, rating);
    QFETCH(bool, hasNote);
    buildDoc();

    int tonePitch = INT_MIN;
    int toneRating = -1;
    switch (where) {
    case freeVoiced:
    case freeSilent: {
        kernel().setPractMode(CSongDoc::modeFree);
        const double t = where == freeVoiced ? 1.75 : 30.0;
        kernel().setMouseCursorPos(t);
        CPitchFrame frame;
        kernel().getRecPitchFrame(t, frame, false);
        toneRating = doc().getRatingSett().calcFrameError(frame) > 0.5 ? 1 : 0;
        break;
    }
    case scoreGood:
        practicedoc::cursorInTone(kernel(), practicedoc::toneGood, 0.25, tonePitch, toneRating);
        break;
    case scoreSharp:
        practicedoc::cursorInTone(kernel(), practicedoc::toneSharp, 0.25, tonePitch, toneRating);
        break;
    case scoreMissing:
        practicedoc::cursorInTone(kernel(), practicedoc::toneMissing, 0.1, tonePitch, toneRating);
        break;
    case scoreAfterEnd:
        kernel().setMouseCursorPos(doc().getSpToneEnds().back() + 0.2);
        break;
    }
    if (pitch == -1)
        pitch = tonePitch;
    if (rating == 2)
        rating = toneRating;
    gui().setClavKeyPitch(heldKey == -1 ? tonePitch : heldKey);

    int gotPitch = 0;
    int gotRating = 0;
    CMusicNote note;
    gui().getCurrDiscretePitch(gotPitch, gotRating, note);
    QCOMPARE(gotPitch, pitch);
    QCOMPARE(gotRating, rating);
    QCOMPARE(note.scoreIndex, hasNote ? 1 : 0);
    if (hasNote)
        QCOMPARE(note.getPitch(), pitch);
}

// --- Time bar --------------------------------------------------------------------------------------

void TestFanout::cursorPens()
{
    const int play = gui().getPlayCursorID();
    const int start = gui().getPlayStartID();
    const int mouse = gui().getMouseCursorID();
    struct Case {
        CKernel::SoundState state;
        bool supr;
        QColor play;
        int mouseAlpha;
    };
    const Case cases[] = {{CKernel::soundRec, false, QColor(255, 0, 0, 200), 0},
                          {CKernel::soundPlay, false, QColor(0, 128, 0, 220), 200},
                          {CKernel::soundPlay, true, QColor(0, 128, 0, 220), 0},
                          {CKernel::soundOff, false, QColor(0, 128, 0, 220), 200}};
    for (const Case& c : cases) {
        gui().setMouseCursorSupr(c.supr);
        gui().on_soundStateUpdate(c.state);
        QCOMPARE(m_timeBar->cursorPen(play).color(), c.play);
        const QPen startPen = m_timeBar->cursorPen(start);
        QCOMPARE(startPen.color(), c.play);
        QCOMPARE(startPen.style(), Qt::DashLine);
        QCOMPARE(startPen.capStyle(), Qt::SquareCap);
        QCOMPARE(m_timeBar->cursorPen(mouse).color().alpha(), c.mouseAlpha);
    }
    // Lifting the suppression shows the blue mouse cursor again at once.
    gui().setMouseCursorSupr(true);
    QCOMPARE(m_timeBar->cursorPen(mouse).color().alpha(), 0);
    gui().setMouseCursorSupr(false);
    QCOMPARE(m_timeBar->cursorPen(mouse).color(), QColor(0, 110, 190, 200));
}

void TestFanout::recRedrawLimit()
{
    // Free practice, mini tones, recording: sample updates every 10 ms for one second
    // renew the picture about ten times.
    QVERIFY(kernel().setSoundState(CKernel::soundRec));
    QCOMPARE(kernel().getSoundState(), CKernel::soundRec);
    m_renewals = 0;
    for (int i = 0; i < 100; ++i) {
        planehost::s_now += 0.01;
        gui().on_docSongSampleUpdate(0, 0);
    }
    QVERIFY2(m_renewals >= 8 && m_renewals <= 10, qPrintable(QString::number(m_renewals)));

    // The time scale does not show the take: no renewal.
    gui().setXScrZState(1);
    m_renewals = 0;
    for (int i = 0; i < 30; ++i) {
        planehost::s_now += 0.01;
        gui().on_docSongSampleUpdate(0, 0);
    }
    QCOMPARE(m_renewals, 0);
    stopSound();

    // Not recording: every update renews; setting the same picture kind again does not.
    gui().setXScrZState(0);
    m_renewals = 0;
    gui().on_docSongSampleUpdate(0, 0);
    gui().on_docSongSampleUpdate(0, 0);
    gui().setXScrZState(0);
    QCOMPARE(m_renewals, 2);
}

void TestFanout::areaFromDocument()
{
    buildDoc();
    kernel().setArea(2.0, 4.0);
    const int mode = doc().getPractMode();
    gui().on_areaUpdate(7.0, 8.0);
    double start = 0.0;
    double end = 0.0;
    m_timeBar->getMarkAreaPos(gui().getMarkAreaID(), start, end);
    QCOMPARE(start, doc().getAreaStart(mode));
    QCOMPARE(end, doc().getAreaEnd(mode));
}

void TestFanout::viewStateRoundTrip()
{
    // A mode switch writes the view state of the mode left and sets up the bars from the
    // mode entered; coming back shows the same windows again.
    buildDoc();
    kernel().setPractMode(CSongDoc::modeFree);
    QCOMPARE(m_timeBar->totalX2(), doc().getDuration(CSongDoc::modeFree));
    m_timeBar->setArea(12.0, 20.0, false);
    m_pitchBar->setCenterZoomF(62.0, 25.0);
    const double x1 = m_timeBar->x1();
    const double zoom = m_timeBar->zoomF();
    const double centre = m_pitchBar->centerX();

    kernel().setPractMode(CSongDoc::modeSpec);
    QCOMPARE(m_timeBar->totalX2(), doc().getDuration(CSongDoc::modeSpec));
    QVERIFY(m_timeBar->x1() != x1);
    kernel().setPractMode(CSongDoc::modeFree);
    QCOMPARE(m_timeBar->x1(), x1);
    QCOMPARE(m_timeBar->zoomF(), zoom);
    QCOMPARE(m_pitchBar->centerX(), centre);
}

// --- Pictures --------------------------------------------------------------------------------------

void TestFanout::miniTonesFree()
{
    kernel().setPractMode(CSongDoc::modeFree);
    const double duration = doc().getDuration(CSongDoc::modeFree);
    QVERIFY(duration >= 30.0);
    const int b = 600;
    // An empty take: background and the two frame lines only.
    std::unique_ptr<QPixmap> empty(gui().makeXScrZBackgrPixmap(b));
    QVERIFY(empty);
    QCOMPARE(empty->size(), QSize(b, 30));
    const QImage e = empty->toImage();
    QVERIFY(near(e.pixel(b / 2, 15), kBackgrGrey));
    QVERIFY(near(e.pixel(0, 15), QColor(180, 180, 180)));
    QVERIFY(near(e.pixel(b - 1, 15), QColor(180, 180, 180)));

    // One held semitone over the second sixth of the tape: drawn in the middle of a range of
    // one semitone below and above it, a box with its edges.
    practicedoc::sing(kernel(), CSongDoc::modeFree,
                      {{duration / 6.0, duration / 3.0, 64, {}}});
    std::unique_ptr<QPixmap> one(gui().makeXScrZBackgrPixmap(b));
    const QImage img = one->toImage();
    QVERIFY(widgettest::savePicture(img, outputDir() + "/fanout-minitones-free.png"));
    const int x = b / 4;
    const int y = 10;    // the middle of rows 1 .. 19
    QVERIFY(near(img.pixel(x, y + 4), gui().getRatingGradient()[0], 40));
    QVERIFY(near(img.pixel(x, y), kOutlineGrey));
    QVERIFY(near(img.pixel(x, y + 9), kOutlineGrey));
    QVERIFY(near(img.pixel(x, y - 1), kBackgrGrey));
    QVERIFY(near(img.pixel(x, y + 10), kBackgrGrey));
    // The run's side edges: the first column and the one after the last.
    int first = -1;
    int last = -1;
    for (int i = 1; i < b - 1; ++i)
        if (near(img.pixel(i, y + 4), kOutlineGrey)) {
            if (first < 0)
                first = i;
            last = i;
        }
    QVERIFY(first > 0);
    QVERIFY(qAbs(first - b / 6) <= 3);
    QVERIFY(qAbs(last - b / 3) <= 3);
}

void TestFanout::miniTonesScore()
{
    buildDoc();
    // 100 pixels over 9.33 s: the eighth notes (0.25 s) are short tones.
    const int b = 100;
    std::unique_ptr<QPixmap> pixmap(gui().makeXScrZBackgrPixmap(b));
    QVERIFY(pixmap);
    QCOMPARE(pixmap->size(), QSize(b, 30));
    const QImage img = pixmap->toImage();
    QVERIFY(widgettest::savePicture(img, outputDir() + "/fanout-minitones-score.png"));
    const QImage wide = std::unique_ptr<QPixmap>(gui().makeXScrZBackgrPixmap(900))->toImage();
    QVERIFY(widgettest::savePicture(wide, outputDir() + "/fanout-minitones-score-wide.png"));

    CPixelScale xs;
    xs.init(0, b - 1, 0.0, doc().getDuration(CSongDoc::modeSpec));
    const auto& starts = doc().getSpToneStarts();
    const auto& ends = doc().getSpToneEnds();
    // The sung eighth B4 (good) gets a green stripe over the full height, row 0 included.
    const int p0 = xs.getPix(starts[5]);
    const int p1 = xs.getPix(ends[5]);
    QVERIFY(p1 - p0 <= 3);
    QVERIFY(near(img.pixel(p0 - 2, 0), gui().getColGood(), 2));
    // A long good tone's box is filled light green, the sharp one light red.
    const auto fillOf = [&](int tone) {
        return (xs.getPix(starts[size_t(tone)]) + xs.getPix(ends[size_t(tone)])) / 2;
    };
    bool sawGood = false;
    bool sawBad = false;
    for (int tone : {int(practicedoc::toneGood), int(practicedoc::toneSharp)}) {
        const int x = fillOf(tone);
        for (int r = 1; r < 29; ++r) {
            sawGood |= tone == practicedoc::toneGood && near(img.pixel(x, r), gui().getColGood(), 2);
            sawBad |= tone == practicedoc::toneSharp && near(img.pixel(x, r), gui().getColBad(), 2);
        }
    }
    QVERIFY(sawGood);
    QVERIFY(sawBad);
}

void TestFanout::timeScale()
{
    buildDoc();
    gui().setXScrZState(1);
    m_timeBar->setTotalX(0.0, doc().getDuration(CSongDoc::modeSpec), false);
    const int b = 700;
    std::unique_ptr<QPixmap> pixmap(gui().makeXScrZBackgrPixmap(b));
    QVERIFY(pixmap);
    QCOMPARE(pixmap->size(), QSize(b, 20));
    const QImage img = pixmap->toImage();
    QVERIFY(widgettest::savePicture(img, outputDir() + "/fanout-timescale.png"));
    // The base line along the bottom and the end marks; nothing above row 7 at the ends.
    QVERIFY(qAlpha(img.pixel(b / 2, 19)) > 100);
    QVERIFY(qAlpha(img.pixel(0, 10)) > 100);
    QVERIFY(qAlpha(img.pixel(b - 1, 10)) > 100);
    QCOMPARE(qAlpha(img.pixel(0, 3)), 0);
    // The label of 0 s would stand across the left end: it is left out.
    for (int x = 1; x < 4; ++x)
        for (int y = 0; y < 12; ++y)
            QCOMPARE(qAlpha(img.pixel(x, y)), 0);
}

void TestFanout::clavPicture_data()
{
    QTest::addColumn<int>("pitchMin");
    QTest::addColumn<int>("pitchMax");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");

    QTest::newRow("88 keys, 400 px") << 21 << 108 << 400 << 30;
    QTest::newRow("88 keys, 200 px") << 21 << 108 << 200 << 15;
    QTest::newRow("88 keys, 100 px: at least 15") << 21 << 108 << 100 << 15;
    QTest::newRow("88 keys, 300 px") << 21 << 108 << 300 << 23;
    QTest::newRow("black-key ends") << 37 << 78 << 150 << 24;
}

void TestFanout::clavPicture()
{
    QFETCH(int, pitchMin);
    QFETCH(int, pitchMax);
    QFETCH(int, length);
    QFETCH(int, width);
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMin = pitchMin;
    recog.pitchMax = pitchMax;
    kernel().setRecogSett(recog);
    std::unique_ptr<QPixmap> pixmap(gui().makeYScrZBackgrPixmap(length));
    QVERIFY(pixmap);
    QCOMPARE(pixmap->devicePixelRatio(), 1.0);
    QCOMPARE(pixmap->size(), QSize(width, length));
    pixmap->save(outputDir() + QStringLiteral("/fanout-clav-%1-%2.png").arg(pitchMin).arg(length));
    // The pitch bar follows a new range with a new picture.
    QCOMPARE(m_pitchBar->totalX1(), pitchMax + 0.5);
    QCOMPARE(m_pitchBar->totalX2(), pitchMin - 0.5);
}

void TestFanout::degenerateBars()
{
    // Too short for a scale: no picture, so the bar keeps its default thickness.
    for (int state : {0, 1}) {
        gui().setXScrZState(state);
        QVERIFY(!std::unique_ptr<QPixmap>(gui().makeXScrZBackgrPixmap(1)));
        QVERIFY(!std::unique_ptr<QPixmap>(gui().makeXScrZBackgrPixmap(0)));
    }
    QVERIFY(!std::unique_ptr<QPixmap>(gui().makeYScrZBackgrPixmap(1)));
    // An unknown picture kind gives none.
    gui().setXScrZState(5);
    QVERIFY(!std::unique_ptr<QPixmap>(gui().makeXScrZBackgrPixmap(300)));
}

// --- Keyboard panel and time ruler ----------------------------------------------------------

void TestFanout::keyboardPanelRows()
{
    auto panel = std::make_unique<ClavWidget>();
    QCOMPARE(gui().getClavWidget(), panel.get());
    Claviature* clav = panel->clav();

    // The shown range reaches the keyboard, the pitch bar its size and place.
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMin = 36;
    recog.pitchMax = 84;
    kernel().setRecogSett(recog);
    QCOMPARE(clav->minPitch(), 36);
    QCOMPARE(clav->maxPitch(), 84);
    m_pitchBar->setCenterZoomF(60.0, 12.0);
    const double z = m_pitchBar->zoomF();
    QCOMPARE(panel->clavLength(), roundToInt(z * 49));
    QCOMPARE(panel->clavY(), roundToInt(z * (m_pitchBar->x1() - m_pitchBar->totalX1())));

    // Settings of keyboard 0 reach the menus and the keyboard, those of keyboard 1 do not.
    CClavSettings sett = doc().getClavSett(0);
    sett.cMarker = !sett.cMarker;
    kernel().setClavSett(0, sett);
    QCOMPARE(clav->isCMarker(), sett.cMarker);
    CClavSettings other = doc().getClavSett(1);
    other.cMarker = !sett.cMarker;
    kernel().setClavSett(1, other);
    QCOMPARE(clav->isCMarker(), sett.cMarker);
    // A new document brings its settings back.
    kernel().newDoc();
    QCOMPARE(clav->isCMarker(), doc().getClavSett(0).cMarker);
    QCOMPARE(clav->minPitch(), doc().getRecogSett().pitchMin);

    // The current discrete pitch marks its key.
    gui().setClavKeyPitch(64);
    QCOMPARE(clav->getKeyCol(64).alpha(), 100);
    gui().setClavKeyPitch(INT_MIN);
    QCOMPARE(clav->getKeyCol(64).alpha(), 0);

    // The kernel's reset of keyboard 0 lets its keys up.
    clav->resize(60, 400);
    const QPoint key = clav->getKeyRect(61, true).center().toPoint();
    widgettest::sendMouseMove(clav, key);
    widgettest::sendMousePress(clav, key);
    QVERIFY(clav->isKeyDown(61));
    gui().on_clavReset(1);
    QVERIFY(clav->isKeyDown(61));
    kernel().clavKeysOff(0);
    QVERIFY(!clav->isKeyDown(61));
    widgettest::sendMouseRelease(clav, key);

    panel.reset();
    QVERIFY(!gui().getClavWidget());
    kernel().newDoc();
}

void TestFanout::rulerRows()
{
    kernel().setPractMode(CSongDoc::modeFree);
    auto ruler = std::make_unique<ScaleWidget>();
    QCOMPARE(gui().getScaleWidget(), ruler.get());
    ruler->resize(800, 20);
    ruler->show();
    QVERIFY(QTest::qWaitForWindowExposed(ruler.get()));
    m_timeBar->setArea(0.0, 20.0, false);
    QTRY_COMPARE_WITH_TIMEOUT(ruler->cacheStart(), 0.0, 5000);
    const auto column = [&](double t) { return int(ruler->timeToPixel(t)); };

    // The cursors' rows and the time bar's scroll each bring a paint.
    kernel().setPlayCursorPos(4.0);
    QTRY_COMPARE_WITH_TIMEOUT(ruler->playCursorPixel(), column(4.0), 5000);
    kernel().setMouseCursorPos(6.0);
    QTRY_COMPARE_WITH_TIMEOUT(ruler->mouseCursorPixel(), column(6.0), 5000);
    m_timeBar->setArea(2.0, 22.0, false);
    QTRY_COMPARE_WITH_TIMEOUT(ruler->cacheStart(), 2.0, 5000);
    QCOMPARE(ruler->playCursorPixel(), column(4.0));
    const qint64 cache = ruler->cacheKey();
    ruler->resize(600, 20);
    QTRY_VERIFY_WITH_TIMEOUT(ruler->cacheKey() != cache, 5000);

    ruler.reset();
    QVERIFY(!gui().getScaleWidget());
}

// --- Course exercises ------------------------------------------------------------------------------

void TestFanout::firstToneOnlyRewind_data()
{
    QTest::addColumn<bool>("sung");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("rewound");

    QTest::newRow("listened only") << false << int(CKernel::soundPlay) << true;
    QTest::newRow("recorded nothing") << false << int(CKernel::soundRec) << true;
    QTest::newRow("sung take stays") << true << int(CKernel::soundPlay) << false;
    QTest::newRow("off to off stays") << false << int(CKernel::soundOff) << false;
}

void TestFanout::firstToneOnlyRewind()
{
    QFETCH(bool, sung);
    QFETCH(int, before);
    QFETCH(bool, rewound);
    buildDoc();
    if (!sung)
        practicedoc::sing(kernel(), CSongDoc::modeSpec, {});
    kernel().getCourseList()->setCurrExercise(
        {g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    QVERIFY(kernel().getCourseSett().firstToneOnly);
    m_timeBar->setArea(2.0, 6.0, false);
    kernel().setPlayCursorPos(3.0);

    gui().on_soundStateUpdate(CKernel::SoundState(before));
    gui().on_soundStateUpdate(CKernel::soundOff);
    QCOMPARE(kernel().getPlayCursorPos(), rewound ? 0.0 : 3.0);
    if (rewound)
        QTRY_COMPARE_WITH_TIMEOUT(m_timeBar->x1(), 0.0, 10000);
    else
        QCOMPARE(m_timeBar->x1(), 2.0);
    kernel().getCourseList()->clearCurrExercise();
}

void TestFanout::exPassedBoxSurvivesCommands()
{
    // Outside the built-in course only the display panel hears of it: no box.
    {
        auto watch = widgettest::handleNextModal({}, 300);
        gui().on_exPassed();
        QVERIFY(!watch->handled);
    }
    buildDoc();
    kernel().getCourseList()->setCurrExercise(
        {g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    // While the box is open the user records again and closes the program.
    QString text;
    auto watch = widgettest::handleNextModal([this, &text](QWidget* box) {
        text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        gui().on_soundStateRequest(CKernel::soundRec);
        stopSound();
        kernel().newDoc();
        gui().getMainWindow()->closeWithoutAsking();
        delete gui().getMainWindow();
    }, 30000);
    gui().on_exPassed();
    QVERIFY(watch->handled);
    QVERIFY(text.contains(QStringLiteral("Herzlichen Glückwunsch")));
    QVERIFY(!gui().getMainWindow());
    QVERIFY(!gui().getPitchWidget());
    QVERIFY(!gui().getDisplayWidget());
    // The kernel's signals still arrive, with no panel left to call.
    kernel().newDoc();
    kernel().setMouseCursorPos(1.0);
}

QTEST_MAIN(TestFanout)
#include "tst_fanout.moc"

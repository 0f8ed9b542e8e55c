// The practice plane's painting, checked at pixels whose colour the layers fix: the white
// plane, the cursors by sound state, the marked range in a strip repaint, the beats, the
// score heads coloured by rating and the rating bar's rows; and how often the background
// keyboard image is made, also when a layout resizes the plane while it grabs the keyboard.
// Pictures go to the build's test-output folder.
#include "view/ActionWidget.h"

#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "kernel/CSpToneRating.h"
#include "shell/CGui.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using planehost::PlaneHost;
using widgettest::isNearColour;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

// A colour of the given alpha laid over white.
QColor overWhite(const QColor& c)
{
    const double a = c.alphaF();
    auto mix = [a](int v) { return int(std::lround(v * a + 255.0 * (1.0 - a))); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Antialiased one-pixel lines at x + 0.5 and blending leave a little rounding.
constexpr int kTolerance = 8;

QString describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestActionPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void whitePlaneAndCursors_data();
    void whitePlaneAndCursors();
    void keyboardImageRebuilds();
    void resizedWhileGrabbingKeyboard();
    void rangeInStripRepaint();
    void beatFadesFromItsStart();
    void headsColouredByRating();
    void ratingBarRowsStayFree();

private:
    CKernel& kernel() { return *m_session->kernel; }
    const CSongDoc& doc() { return *kernel().getSongDoc(); }
    void makeHost();
    // Everything off but what the test names.
    CDisplaySettings bareSettings();
    QImage grabPlane(const QString& name = QString());

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<PlaneHost> m_host;
};

void TestActionPaint::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
    QVERIFY(QDir().mkpath(outputDir()));
}

void TestActionPaint::init()
{
    m_session->reset();
    g_pGui->setMouseCursorSupr(false);
}

void TestActionPaint::cleanup()
{
    m_host.reset();
}

void TestActionPaint::cleanupTestCase()
{
    m_host.reset();
    m_session.reset();
}

void TestActionPaint::makeHost()
{
    m_host = std::make_unique<PlaneHost>(kWidth, kHeight);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

CDisplaySettings TestActionPaint::bareSettings()
{
    CDisplaySettings s = doc().getDisplaySett(doc().getPractMode());
    s.backgrClav = false;
    s.songCurve = false;
    s.discrPitch = false;
    s.score = false;
    s.metr = false;
    s.lyrics = false;
    return s;
}

QImage TestActionPaint::grabPlane(const QString& name)
{
    QImage image = m_host->plane->grab().toImage();
    if (!name.isEmpty()
        && !widgettest::savePicture(image, outputDir() + QStringLiteral("/plane-%1.png").arg(name)))
        QTest::qFail("the plane's picture is not saved", __FILE__, __LINE__);
    return image;
}

void TestActionPaint::whitePlaneAndCursors_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<QColor>("playCol");
    QTest::addColumn<bool>("mouseShown");

    QTest::newRow("off") << int(CKernel::soundOff) << false << g_colPlayCursor << true;
    QTest::newRow("off, mouse suppressed")
        << int(CKernel::soundOff) << true << g_colPlayCursor << false;
    QTest::newRow("recording") << int(CKernel::soundRec) << false << g_colRecordCursor << false;
}

void TestActionPaint::whitePlaneAndCursors()
{
    QFETCH(int, state);
    QFETCH(bool, suppressed);
    QFETCH(QColor, playCol);
    QFETCH(bool, mouseShown);

    makeHost();
    ActionWidget* plane = m_host->plane;
    kernel().setDisplaySett(bareSettings());
    kernel().setPlayCursorPos(plane->xToTime(200.5));
    kernel().setMouseCursorPos(plane->xToTime(400.5));
    if (state != CKernel::soundOff)
        QVERIFY2(kernel().setSoundState(CKernel::SoundState(state)),
                 qPrintable(kernel().getLastError()));
    g_pGui->setMouseCursorSupr(suppressed);
    QCoreApplication::processEvents();

    const QImage image = grabPlane(QStringLiteral("cursors-%1").arg(QTest::currentDataTag()));
    const int y = plane->planeHeight() / 2;
    // Away from the cursors the plane is white.
    for (int x : {60, 300, 500, 700})
        QVERIFY2(
            isNearColour(image.pixelColor(x, y), Qt::white, 0),
            qPrintable(QStringLiteral("x %1: %2").arg(x).arg(describe(image.pixelColor(x, y)))));
    const QColor play = image.pixelColor(plane->getPlayCursorX(), y);
    QVERIFY2(isNearColour(play, overWhite(playCol), kTolerance), qPrintable(describe(play)));
    const QColor mouse = image.pixelColor(plane->getMouseCursorX(), y);
    if (mouseShown)
        QVERIFY2(isNearColour(mouse, overWhite(g_colMouseCursor), kTolerance),
                 qPrintable(describe(mouse)));
    else
        QVERIFY2(isNearColour(mouse, Qt::white, 0), qPrintable(describe(mouse)));
}

void TestActionPaint::keyboardImageRebuilds()
{
    makeHost();
    ActionWidget* plane = m_host->plane;
    grabPlane(QStringLiteral("keyboard"));
    const int builds = plane->getClavPixmapBuilds();
    QVERIFY(builds > 0);
    grabPlane();
    QCOMPARE(plane->getClavPixmapBuilds(), builds);

    // A time scroll keeps the image.
    ScrollZoomWidget* timeBar = m_host->timeBar;
    timeBar->setStartZoomF(timeBar->x1() + 2.0, timeBar->zoomF());
    grabPlane();
    QCOMPARE(plane->getClavPixmapBuilds(), builds);

    // A pitch scroll moves the stripes: a new image.
    ScrollZoomWidget* pitchBar = m_host->pitchBar;
    pitchBar->setCenterZoomF((pitchBar->x1() + pitchBar->x2()) / 2.0 - 3.0, pitchBar->zoomF());
    grabPlane();
    QCOMPARE(plane->getClavPixmapBuilds(), builds + 1);
}

// A pending layout that runs while the plane grabs its keyboard (the grab activates it) and
// makes the plane lower: the paint ends with the picture it built, and the next paint builds
// one for the new height, as a fresh build shows it.
void TestActionPaint::resizedWhileGrabbingKeyboard()
{
    makeHost();
    ActionWidget* plane = m_host->plane;
    grabPlane();
    Claviature* keys = nullptr;
    for (auto* clav : plane->findChildren<Claviature*>())
        if (clav->isHidden())
            keys = clav;
    QVERIFY(keys);

    struct OnGrab : QObject
    {
        std::function<void()> action;
        bool done = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !done) {
                done = true;
                action();
            }
            return false;
        }
    } onGrab;
    const int height = plane->height();
    onGrab.action = [&] {
        m_host->timeBar->setFixedHeight(m_host->timeBar->height() + 120);
        m_host->layout()->activate();
    };
    keys->installEventFilter(&onGrab);
    // A pitch scroll asks for a new keyboard image.
    ScrollZoomWidget* pitchBar = m_host->pitchBar;
    pitchBar->setCenterZoomF((pitchBar->x1() + pitchBar->x2()) / 2.0 - 3.0, pitchBar->zoomF());
    plane->repaint();
    keys->removeEventFilter(&onGrab);
    QVERIFY(onGrab.done);
    QCOMPARE(plane->height(), height - 120);

    const QImage after = grabPlane(QStringLiteral("resized-while-grabbing"));
    pitchBar->setCenterZoomF((pitchBar->x1() + pitchBar->x2()) / 2.0 + 1.0, pitchBar->zoomF());
    pitchBar->setCenterZoomF((pitchBar->x1() + pitchBar->x2()) / 2.0 - 1.0, pitchBar->zoomF());
    QCOMPARE(after, grabPlane());
}

void TestActionPaint::rangeInStripRepaint()
{
    makeHost();
    ActionWidget* plane = m_host->plane;
    kernel().setDisplaySett(bareSettings());
    kernel().setPlayCursorPos(plane->xToTime(20.5));
    kernel().setMouseCursorPos(plane->xToTime(30.5));
    kernel().setArea(plane->xToTime(100.5), plane->xToTime(600.5));
    QVERIFY(kernel().hasArea());
    QCoreApplication::processEvents();

    const QColor untouched(255, 0, 255);
    const QColor fill = overWhite(g_colMarkedRange);
    const int y = plane->planeHeight() / 2;
    struct Strip
    {
        int left;
        int edge; // a true edge of the range inside the strip, -1 for none
    };
    for (const Strip& s : {Strip{300, -1}, Strip{80, 100}, Strip{590, 600}}) {
        QImage image(plane->size(), QImage::Format_ARGB32);
        image.fill(untouched);
        plane->render(&image, QPoint(s.left, 0), QRegion(s.left, 0, 40, plane->height()));
        QVERIFY(isNearColour(image.pixelColor(s.left - 1, y), untouched, 0));
        QVERIFY(isNearColour(image.pixelColor(s.left + 40, y), untouched, 0));
        for (int x = s.left; x < s.left + 40; ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool inside = x >= plane->timeToX(plane->xToTime(100.5)) - 0.5 && x <= 600;
            if (x == s.edge)
                QVERIFY2(c.red() < fill.red() - 40,
                         qPrintable(QStringLiteral("edge %1: %2").arg(x).arg(describe(c))));
            else if (inside)
                QVERIFY2(isNearColour(c, fill, kTolerance),
                         qPrintable(QStringLiteral("x %1: %2").arg(x).arg(describe(c))));
            else
                QVERIFY2(isNearColour(c, Qt::white, 0),
                         qPrintable(QStringLiteral("x %1: %2").arg(x).arg(describe(c))));
        }
    }
}

void TestActionPaint::beatFadesFromItsStart()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    makeHost();
    ActionWidget* plane = m_host->plane;
    plane->on_showSpToneRatings(false);
    CDisplaySettings s = bareSettings();
    s.metr = true;
    s.metrBeatIntens = 100;
    s.metrBarLines = false;
    s.metrBarNumbers = false;
    kernel().setDisplaySett(s);
    const CTempoMap& tm = doc().getTempoMap();
    // The second beat of bar 1 and its successor, away from the cursors.
    const int x0 = int(plane->timeToX(tm.getSecs(0.25)));
    const int x1 = int(plane->timeToX(tm.getSecs(0.5)));
    QVERIFY(x1 - x0 > 20);
    kernel().setPlayCursorPos(plane->xToTime(x1 + 40.5));
    kernel().setMouseCursorPos(plane->xToTime(x1 + 60.5));
    QCoreApplication::processEvents();
    const QImage image = grabPlane(QStringLiteral("beats"));
    const int y = plane->planeHeight() / 3;
    const QColor start = image.pixelColor(x0, y);
    // Alpha 80 (intensity 100) at the beat's start, nearly nothing just before the next.
    QVERIFY2(isNearColour(start, overWhite(QColor(0, 0, 0, 80)), 4), qPrintable(describe(start)));
    QVERIFY(image.pixelColor(x1 - 1, y).red() > 245);
    QVERIFY(image.pixelColor((x0 + x1) / 2, y).red() > start.red() + 20);
}

void TestActionPaint::headsColouredByRating()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    makeHost();
    ActionWidget* plane = m_host->plane;
    CDisplaySettings s = bareSettings();
    s.score = true;
    s.scoreLineIntens = 0;
    s.scoreNoteIntens = 100;
    s.scoreRating = 1;
    kernel().setDisplaySett(s);
    kernel().setPlayCursorPos(plane->xToTime(kWidth - 20.5));
    kernel().setMouseCursorPos(plane->xToTime(kWidth - 10.5));
    QCoreApplication::processEvents();
    const QImage image = grabPlane(QStringLiteral("rated-heads"));

    // Each rated chord's head: dark green for a good tone, dark red for a bad one.
    const CSongDoc& d = doc();
    const CTempoMap& tm = d.getTempoMap();
    int good = 0;
    int bad = 0;
    for (size_t i = 0; i < d.getPractChords().size(); ++i) {
        const CMusicChord& chord = d.getPractChords()[i];
        const int tone = d.getChordSpTones()[i];
        if (chord.isRest() || tone < 0)
            continue;
        CSpToneRating rating;
        kernel().getSpToneRating(tone, rating);
        if (!rating.rated)
            continue;
        const double a = plane->timeToX(tm.getSecs(d.getChordStarts()[i]));
        const double b =
            plane->timeToX(tm.getSecs(d.getChordStarts()[i] + chord.getDur().toDouble()));
        if (a < 0.0 || b > kWidth - 40)
            continue; // not whole in the picture, or under the cursors
        const int k = d.getNoteSett().clef.getLinePos(chord.notes.front().step);
        const double y = plane->staffPosToY(k);
        const double space = plane->staffPosToY(0) - plane->staffPosToY(2);
        int greenish = 0;
        int reddish = 0;
        for (int x = int(a + 0.1 * (b - a)); x < int(a + 0.8 * (b - a)); ++x)
            for (int yy = int(y - space); yy <= int(y + space); ++yy) {
                if (!image.rect().contains(x, yy))
                    continue;
                const QColor c = image.pixelColor(x, yy);
                if (c.green() > c.red() + 60 && c.green() < 200)
                    ++greenish;
                if (c.red() > c.green() + 60 && c.red() < 240)
                    ++reddish;
            }
        const bool isGood = rating.error <= 0.5;
        QVERIFY2(isGood ? (greenish > 5 && reddish == 0) : (reddish > 5 && greenish == 0),
                 qPrintable(QStringLiteral("chord %1 error %2: green %3 red %4")
                                .arg(i)
                                .arg(rating.error)
                                .arg(greenish)
                                .arg(reddish)));
        (isGood ? good : bad)++;
    }
    QVERIFY(good > 0);
    QVERIFY(bad > 0);
}

void TestActionPaint::ratingBarRowsStayFree()
{
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    makeHost();
    ActionWidget* plane = m_host->plane;
    QVERIFY(plane->isRatingBarVisible());
    CDisplaySettings s = bareSettings();
    s.score = true;
    s.scoreLineIntens = 100;
    s.scoreNoteIntens = 100;
    s.songCurve = true;
    s.discrPitch = true;
    s.lyrics = true;
    kernel().setDisplaySett(s);

    // The staff's middle line a few rows into the rating bar.
    const int fullH = plane->height();
    ScrollZoomWidget* pitchBar = m_host->pitchBar;
    for (int pass = 0; pass < 3; ++pass) {
        const double shift = (plane->staffPosToY(0) - (fullH - 12)) / pitchBar->zoomF();
        pitchBar->setCenterZoomF((pitchBar->x1() + pitchBar->x2()) / 2.0 - shift,
                                 pitchBar->zoomF());
    }
    QVERIFY(std::abs(plane->staffPosToY(0) - (fullH - 12)) < 2.0);
    kernel().setPlayCursorPos(plane->xToTime(kWidth - 20.5));
    kernel().setMouseCursorPos(plane->xToTime(kWidth - 10.5));
    QCoreApplication::processEvents();
    const QImage image = grabPlane(QStringLiteral("rating-bar"));

    // Rows between the bar's top line and its strip, and below the strip: the bar's grey
    // everywhere but at the play start mark and the cursors.
    const QColor bar(230, 230, 230);
    const int top = fullH - ActionWidget::kRatingBarHeight;
    for (int y : {top + 2, fullH - 2}) {
        QString why;
        QVERIFY2(widgettest::isAreaColour(image, QRect(4, y, kWidth - 44, 1), bar, 2, &why),
                 qPrintable(why));
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestActionPaint test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionpaint.moc"

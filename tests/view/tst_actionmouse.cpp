// The practice plane under the mouse: clicks and range drags by time and by tones, the tone
// press and every way it ends, right-button scrolling and zooming, the page-turn mark, edge
// scrolling, the middle button and the double click, tool tips, status texts and the
// alteration menu, driven by hand-made events on the small practice document.
#include "view/ActionWidget.h"

#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/texttools.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/ScrollZoomWidget.h"

#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>

using planehost::PlaneHost;
using widgettest::sendMouseMove;
using widgettest::sendMousePress;
using widgettest::sendMouseRelease;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;
// The time window: 10 s over the plane; the pitch window: 10 pixels per semitone.
constexpr double kTimeZoom = 100.0;
constexpr double kPitchZoom = 10.0;
// A row above every target tone.
constexpr int kFreeY = 20;

Qt::KeyboardModifiers s_modifiers = Qt::NoModifier;
Qt::KeyboardModifiers heldModifiers()
{
    return s_modifiers;
}

CKernel& kernel()
{
    return *g_pKernel;
}

const CSongDoc& doc()
{
    return *g_pKernel->getSongDoc();
}

bool hasArea(double& t0, double& t1)
{
    const int mode = doc().getPractMode();
    t0 = doc().getAreaStart(mode);
    t1 = doc().getAreaEnd(mode);
    return kernel().hasArea();
}

} // namespace

class TestActionMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void toolTips();
    void statusTexts();
    void rangeDrag_data();
    void rangeDrag();
    void toneRange();
    void tonePress();
    void tonePressEnds_data();
    void tonePressEnds();
    void rightDrag_data();
    void rightDrag();
    void rightDragSwitchesMode();
    void pageMarkDrag_data();
    void pageMarkDrag();
    void edgeScroll_data();
    void edgeScroll();
    void middleAndDoubleClick();
    void alterationMenu();
    void rightPressWithoutMenu();
    void integration();

private:
    ActionWidget* plane() const { return m_host->plane; }
    void makeHost();
    // A point inside target tone i (its middle column, the middle of the rows that hover it).
    QPoint toneAt(int i);
    QPoint ratingBarAt(int i);
    int xOf(double t) const { return int(plane()->timeToX(t)); }
    void hover(const QPoint& p) { sendMouseMove(plane(), p); }
    void timerTick() { QVERIFY(QMetaObject::invokeMethod(plane(), "on_timer")); }
    void setSoundSett(int specVol, bool specOn);
    QString toolTipAt(const QPoint& p);
    QString statusText() const { return m_window->statusBar()->currentMessage(); }
    void openExercise();

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PlaneHost> m_host;
};

void TestActionMouse::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
    setKeyboardModifiersSource(&heldModifiers);
    // The main window is not shown: its status bar is all these tests read.
    m_window = std::make_unique<MainWindow>();
}

void TestActionMouse::init()
{
    m_session->reset();
    s_modifiers = Qt::NoModifier;
    // The page-turn marks as a new user has them.
    QSettings settings;
    for (int mode = 0; mode < 2; ++mode)
        settings.setValue(g_keyGuiPageTurnF.arg(mode), ActionWidget::kDefaultPageTurnF[mode]);
    QString error;
    QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
    makeHost();
}

void TestActionMouse::cleanup()
{
    m_host.reset();
    kernel().getCourseList()->clearCurrExercise();
}

void TestActionMouse::cleanupTestCase()
{
    m_host.reset();
    m_window.reset();
    setKeyboardModifiersSource(nullptr);
    m_session.reset();
}

void TestActionMouse::makeHost()
{
    m_host = std::make_unique<PlaneHost>(kWidth, kHeight);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QCOMPARE(plane()->size(), QSize(kWidth, kHeight));
    m_host->timeBar->setStartZoomF(0.0, kTimeZoom);
    m_host->pitchBar->setCenterZoomF(68.0, kPitchZoom);
    // Paint once, so that the background keyboard gives its rows.
    plane()->repaint();
}

QPoint TestActionMouse::toneAt(int i)
{
    const double t = 0.5 * (doc().getSpToneStarts()[size_t(i)] + doc().getSpToneEnds()[size_t(i)]);
    const int x = xOf(t);
    int first = -1;
    int last = -1;
    for (int y = 0; y < plane()->planeHeight(); ++y) {
        hover(QPoint(x, y));
        if (plane()->getHoverTarget() == ActionWidget::hoverSpTone) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    if (first < 0)
        qFatal("no rows hover tone %d", i);
    if (qEnvironmentVariableIsSet("DEBUG_ROWS")) {
        QString rows;
        for (int y = 0; y < plane()->planeHeight(); ++y) {
            hover(QPoint(x, y));
            rows += plane()->getHoverTarget() == ActionWidget::hoverSpTone ? '#' : '.';
        }
        qWarning("tone %d x %d: %s", i, x, qPrintable(rows));
    }
    return QPoint(x, (first + last) / 2);
}

QPoint TestActionMouse::ratingBarAt(int i)
{
    const QPoint p = toneAt(i);
    return QPoint(p.x(), plane()->height() - ActionWidget::kRatingBarHeight / 2);
}

void TestActionMouse::setSoundSett(int specVol, bool specOn)
{
    CSoundSettings s = doc().getSoundSett();
    s.specVol = specVol;
    s.specOn = specOn;
    s.accOn = true;
    s.metrOn = true;
    s.recOn[CSongDoc::modeSpec] = true;
    kernel().setSoundSett(s);
}

QString TestActionMouse::toolTipAt(const QPoint& p)
{
    hover(p);
    QHelpEvent event(QEvent::ToolTip, p, plane()->mapToGlobal(p));
    QApplication::sendEvent(plane(), &event);
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

void TestActionMouse::openExercise()
{
    // The built-in course sets every rule.
    kernel().getCourseList()->setCurrExercise({g_courseId, QStringLiteral("u"), QStringLiteral("e")});
    QVERIFY(kernel().getCourseSett().noAreaMarking);
}

// --- Tool tips and status texts ---------------------------------------------------------------

void TestActionMouse::toolTips()
{
    // The hint counters run for the whole program: this test meets its tones first.
    auto deviation = [](int tone) {
        CSpToneRating r;
        kernel().getSpToneRating(tone, r);
        return QString::asprintf("%+d", roundToInt(r.dev * 100.0));
    };
    const QString hint = QStringLiteral("Klicken und ziehen Sie, um einen Übebereich");
    const QString alterHint = QStringLiteral("R-Maustaste: Alteration festlegen (fis/ges).");
    const QString barHint = QStringLiteral("Klicken und ziehen, um einen Übebereich mit mehreren");

    struct Row
    {
        int tone;
        bool ratingBar;
        const char* verdict;
        bool withHint;
    };
    using namespace practicedoc;
    const Row rows[] = {{toneSharp, false, "zu hoch", true},
                        {toneSharp, false, "zu hoch", true}, // the same tone again
                        {toneFlat, false, "zu tief", true},
                        {toneGood, false, "ok", false}, // the third tone: no hint
                        {toneSharp, false, "zu hoch", false},
                        {toneFlat, true, "zu tief", true}, // the rating bar counts apart
                        {toneGood, true, "ok", true},
                        {toneGlide, true, nullptr, false}};
    for (const Row& row : rows) {
        const QPoint p = row.ratingBar ? ratingBarAt(row.tone) : toneAt(row.tone);
        const QString tip = toolTipAt(p);
        const QString where = QStringLiteral("tone %1 %2").arg(row.tone).arg(row.ratingBar);
        QVERIFY2(tip.startsWith(QStringLiteral("<p style='white-space:pre'><b>")), qPrintable(where));
        if (row.verdict) {
            QVERIFY2(tip.contains(QLatin1String(row.verdict)), qPrintable(tip));
            if (QLatin1String(row.verdict) != QLatin1String("ok"))
                QVERIFY2(tip.contains(QStringLiteral(" (%1 Cent)").arg(deviation(row.tone))),
                         qPrintable(tip));
        }
        const QString& expectedHint = row.ratingBar ? barHint : hint;
        QCOMPARE(tip.contains(expectedHint), row.withHint);
        QCOMPARE(tip.contains(alterHint), row.withHint && !row.ratingBar);
    }
    // The name is the spelled note: F# of the G major notation.
    QVERIFY(toolTipAt(toneAt(toneWrong)).contains(QStringLiteral("<b>F#</b>")));

    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    toolTipAt(toneAt(toneSharp));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            QVERIFY(widgettest::savePicture(widgettest::grabImage(w),
                                            dir + QStringLiteral("/actionmouse_tonetip.png")));

    // Free plane: the tip is hidden; the play cursor has its own.
    QCOMPARE(toolTipAt(QPoint(300, kFreeY)), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
    kernel().setPlayCursorPos(plane()->xToTime(300.5));
    QCOMPARE(toolTipAt(QPoint(302, kFreeY)),
             QStringLiteral("Play-Cursor.\nBewegen durch Linksklick auf neue Stelle."));

    // While recording a tone offers nothing.
    const QPoint tone = toneAt(toneFlat);
    QVERIFY(kernel().setSoundState(CKernel::soundRec));
    QCOMPARE(toolTipAt(tone), QString());
    QVERIFY(plane()->getHoverTarget() != ActionWidget::hoverSpTone);
    QCOMPARE(plane()->cursor().shape(), Qt::ArrowCursor);
}

void TestActionMouse::statusTexts()
{
    const QString nothing =
        QStringLiteral("Scrollen: R-Maustaste; (%1 +) Mausrad.  Zoom: %2 + R-Maustaste; %2 + (%3 +) "
                       "Mausrad.")
            .arg(getModifierText(Qt::SHIFT), getModifierText(Qt::CTRL), getModifierText(Qt::SHIFT));
    const QString drag =
        QStringLiteral(" Klicken und ziehen, um einen Übebereich mit mehreren Tönen aufzuziehen.");
    const QPoint tone = toneAt(practicedoc::toneVibrato);
    hover(QPoint(300, kFreeY));
    QCOMPARE(statusText(), nothing);
    hover(tone);
    QCOMPARE(statusText(), QStringLiteral("Klicken, um den Ton vorzuspielen.") + drag);
    QCOMPARE(plane()->cursor().shape(), Qt::PointingHandCursor);
    hover(ratingBarAt(practicedoc::toneVibrato));
    QCOMPARE(statusText(), QStringLiteral("Bewertungsleiste Töne.") + drag);
    kernel().setPlayCursorPos(plane()->xToTime(300.5));
    hover(QPoint(304, kFreeY));
    QCOMPARE(statusText(), QStringLiteral("Play-Cursor. Bewegen durch Linksklick auf neue Stelle."));

    // The course hides the range hint; a drag leaves the text alone.
    openExercise();
    hover(tone);
    QCOMPARE(statusText(), QStringLiteral("Klicken, um den Ton vorzuspielen."));
    sendMousePress(plane(), QPoint(500, kFreeY));
    QCOMPARE(statusText(), nothing);
    sendMouseMove(plane(), tone, Qt::LeftButton);
    QCOMPARE(statusText(), nothing);
    sendMouseRelease(plane(), tone);
}

// --- Range drags -------------------------------------------------------------------------------

void TestActionMouse::rangeDrag_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("area0"); // an area marked before (none when negative)
    QTest::addColumn<double>("area1");
    QTest::addColumn<QVector<int>>("path"); // press column, move columns, release at the last
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<bool>("emptyTake");
    QTest::addColumn<double>("expect0"); // the area afterwards (none when negative)
    QTest::addColumn<double>("expect1");
    QTest::addColumn<double>("cursor"); // the play cursor afterwards (-1: where it was)

    const int none = Qt::NoModifier;
    auto t = [](int x) { return (x + 0.5) / kTimeZoom; };
    QTest::newRow("click") << none << -1.0 << -1.0 << QVector<int>{200, 203} << false << false
                           << -1.0 << -1.0 << t(200);
    QTest::newRow("drag") << none << -1.0 << -1.0 << QVector<int>{200, 250, 300} << false
                          << false << t(200) << t(300) << -1.0;
    QTest::newRow("drag leftwards") << none << -1.0 << -1.0 << QVector<int>{300, 204}
                                    << false << false << t(204) << t(300) << -1.0;
    QTest::newRow("back near the anchor") << none << -1.0 << -1.0 << QVector<int>{200, 300, 202}
                                          << false << false << -1.0 << -1.0 << -1.0;
    QTest::newRow("shift without area") << int(Qt::ShiftModifier) << -1.0 << -1.0
                                        << QVector<int>{200, 300} << false << false << -1.0
                                        << -1.0 << -1.0;
    QTest::newRow("shift moves the nearer end")
        << int(Qt::ShiftModifier) << 2.0 << 5.0 << QVector<int>{380, 480} << false << false
        << 2.0 << t(480) << -1.0;
    QTest::newRow("shift moves the start") << int(Qt::ShiftModifier) << 2.0 << 5.0
                                           << QVector<int>{180, 100} << false << false << t(100)
                                           << 5.0 << -1.0;
    QTest::newRow("ctrl clears") << int(Qt::ControlModifier) << 2.0 << 5.0
                                 << QVector<int>{300, 400} << false << false << -1.0 << -1.0
                                 << -1.0;
    QTest::newRow("course: no range") << none << -1.0 << -1.0 << QVector<int>{200, 300} << true
                                      << false << -1.0 << -1.0 << -1.0;
    QTest::newRow("course: click after singing")
        << none << -1.0 << -1.0 << QVector<int>{200} << true << false << -1.0 << -1.0 << t(200);
    QTest::newRow("course: click before singing")
        << none << -1.0 << -1.0 << QVector<int>{200} << true << true << -1.0 << -1.0 << -1.0;
}

void TestActionMouse::rangeDrag()
{
    QFETCH(int, modifiers);
    QFETCH(double, area0);
    QFETCH(double, area1);
    QFETCH(QVector<int>, path);
    QFETCH(bool, exercise);
    QFETCH(bool, emptyTake);
    QFETCH(double, expect0);
    QFETCH(double, expect1);
    QFETCH(double, cursor);

    if (area0 >= 0.0)
        kernel().setArea(area0, area1);
    if (emptyTake)
        kernel().clearRec(0.0, doc().getDuration(CSongDoc::modeSpec));
    if (exercise)
        openExercise();
    const double oldCursor = kernel().getPlayCursorPos();
    const auto mods = Qt::KeyboardModifiers(modifiers);

    hover(QPoint(path.front(), kFreeY));
    sendMousePress(plane(), QPoint(path.front(), kFreeY), Qt::LeftButton, mods);
    for (int x : path.mid(1))
        sendMouseMove(plane(), QPoint(x, kFreeY), Qt::LeftButton, mods);
    sendMouseRelease(plane(), QPoint(path.back(), kFreeY), Qt::LeftButton, mods);

    double t0 = 0.0;
    double t1 = 0.0;
    if (expect0 < 0.0) {
        QVERIFY(!hasArea(t0, t1));
    } else {
        QVERIFY(hasArea(t0, t1));
        QCOMPARE(t0, expect0);
        QCOMPARE(t1, expect1);
    }
    QCOMPARE(kernel().getPlayCursorPos(), cursor < 0.0 ? oldCursor : cursor);
    // The drag's mouse mode ends with it.
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
}

void TestActionMouse::toneRange()
{
    using namespace practicedoc;
    const QPoint a = toneAt(toneGlide);
    const QPoint b = toneAt(toneVibrato);
    const std::vector<double>& starts = doc().getSpToneStarts();
    const std::vector<double>& ends = doc().getSpToneEnds();
    double t0 = 0.0;
    double t1 = 0.0;

    // Press on one tone, drag to another: the range covers both and all between.
    hover(a);
    sendMousePress(plane(), a);
    sendMouseMove(plane(), b, Qt::LeftButton);
    sendMouseRelease(plane(), b);
    QVERIFY(hasArea(t0, t1));
    QCOMPARE(t0, starts[toneGlide]);
    QCOMPARE(t1, ends[toneVibrato]);

    // Shift on the rating bar nearer the start: the last tone anchors, the start moves.
    const QPoint c = ratingBarAt(toneSharp);
    hover(c);
    sendMousePress(plane(), c, Qt::LeftButton, Qt::ShiftModifier);
    sendMouseRelease(plane(), c, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(hasArea(t0, t1));
    QCOMPARE(t0, starts[toneSharp]);
    QCOMPARE(t1, ends[toneVibrato]);

    // A click on the one tone that forms the range clears it; so does Ctrl on another.
    kernel().setArea(starts[toneSharp], ends[toneSharp]);
    const QPoint s = toneAt(toneSharp);
    sendMousePress(plane(), s);
    QVERIFY(!kernel().hasArea());
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    sendMouseRelease(plane(), s);
    kernel().setArea(1.0, 4.0);
    sendMousePress(plane(), b, Qt::LeftButton, Qt::ControlModifier);
    sendMouseRelease(plane(), b, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!kernel().hasArea());

    // The course forbids marking by tones, and the tone press stops a playback first.
    openExercise();
    QVERIFY(kernel().setSoundState(CKernel::soundMouse));
    hover(a);
    sendMousePress(plane(), a);
    sendMouseMove(plane(), b, Qt::LeftButton);
    QVERIFY(!kernel().hasArea());
    QCOMPARE(kernel().getSoundState(), CKernel::soundMouse); // now the press's own sound
    sendMouseRelease(plane(), b);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
}

// --- The tone press ------------------------------------------------------------------------------

void TestActionMouse::tonePress()
{
    setSoundSett(60, false);
    const CSoundSettings before = doc().getSoundSett();
    const QPoint p = toneAt(practicedoc::toneSharp);
    QSignalSpy modified(&kernel(), &CKernel::si_docModified);
    QSignalSpy areas(&kernel(), &CKernel::si_areaUpdate);

    sendMousePress(plane(), p);
    QCOMPARE(kernel().getSoundState(), CKernel::soundMouse);
    QCOMPARE(plane()->cursor().shape(), Qt::SizeHorCursor);
    const CSoundSettings& during = doc().getSoundSett();
    QVERIFY(!during.recOn[CSongDoc::modeSpec]);
    QVERIFY(during.recOn[CSongDoc::modeFree]);
    QVERIFY(during.specOn);
    QCOMPARE(during.specVol, 100);
    QVERIFY(!during.accOn);
    QVERIFY(!during.metrOn);

    sendMouseRelease(plane(), p);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    QVERIFY(doc().getSoundSett() == before);
    // Only the marked range changed the document, not the preview.
    QVERIFY(areas.count() > 0);
    QCOMPARE(modified.count(), areas.count());

    // A louder setting stays as loud; the rating bar plays without a preview.
    setSoundSett(150, true);
    const CSoundSettings loud = doc().getSoundSett();
    sendMousePress(plane(), p);
    QCOMPARE(doc().getSoundSett().specVol, 150);
    sendMouseRelease(plane(), p);
    const QPoint bar = ratingBarAt(practicedoc::toneSharp);
    hover(bar);
    sendMousePress(plane(), bar);
    QCOMPARE(kernel().getSoundState(), CKernel::soundMouse);
    QVERIFY(doc().getSoundSett() == loud);
    sendMouseRelease(plane(), bar);
    QVERIFY(doc().getSoundSett() == loud);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
}

void TestActionMouse::tonePressEnds_data()
{
    QTest::addColumn<QString>("ending");
    // Whether the settings before the press are those of the document afterwards (else
    // those of a new document).
    QTest::addColumn<bool>("sameDoc");
    QTest::newRow("release") << "release" << true;
    QTest::newRow("sound bar stops") << "soundOff" << true;
    QTest::newRow("save") << "save" << true;
    QTest::newRow("new document") << "newDoc" << false;
    QTest::newRow("other project") << "load" << false;
    QTest::newRow("hidden") << "hide" << true;
    QTest::newRow("window deactivated") << "deactivate" << true;
    QTest::newRow("document rebuilt") << "docUpdate" << true;
}

void TestActionMouse::tonePressEnds()
{
    QFETCH(QString, ending);
    QFETCH(bool, sameDoc);

    // The application name holds a "/": the folder is named here.
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("actionmouse-XXXXXX")));
    QVERIFY(dir.isValid());
    // Another project, saved before the press: a single voice, its own settings.
    const QString other = dir.filePath(QStringLiteral("other.pemzo"));
    CSoundSettings otherSett;
    if (ending == QLatin1String("load")) {
        m_host.reset();
        kernel().newDoc();
        QVERIFY(kernel().saveDoc(other));
        otherSett = doc().getSoundSett();
        QString error;
        QVERIFY2(practicedoc::build(kernel(), &error), qPrintable(error));
        makeHost();
    }
    setSoundSett(60, false);
    const CSoundSettings before = doc().getSoundSett();
    const QPoint p = toneAt(practicedoc::toneSharp);
    sendMousePress(plane(), p);
    QCOMPARE(kernel().getSoundState(), CKernel::soundMouse);
    QVERIFY(doc().getSoundSett() != before);

    const QString saved = dir.filePath(QStringLiteral("saved.pemzo"));
    if (ending == QLatin1String("release")) {
        sendMouseRelease(plane(), p);
    } else if (ending == QLatin1String("soundOff")) {
        QVERIFY(kernel().setSoundState(CKernel::soundOff));
    } else if (ending == QLatin1String("save")) {
        QVERIFY(kernel().saveDoc(saved));
    } else if (ending == QLatin1String("newDoc")) {
        kernel().newDoc();
        otherSett = doc().getSoundSett();
    } else if (ending == QLatin1String("load")) {
        QVERIFY2(kernel().loadDoc(other), qPrintable(kernel().getLastError()));
    } else if (ending == QLatin1String("hide")) {
        plane()->hide();
    } else if (ending == QLatin1String("deactivate")) {
        QEvent event(QEvent::WindowDeactivate);
        QApplication::sendEvent(plane(), &event);
    } else if (ending == QLatin1String("docUpdate")) {
        kernel().setPractMode(CSongDoc::modeFree);
    }

    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    if (sameDoc) {
        QVERIFY(doc().getSoundSett() == before);
    } else {
        QVERIFY(doc().getSoundSett() == otherSett);
        QCOMPARE(doc().getSoundSett().getVoiceCount(), otherSett.getVoiceCount());
    }
    // A late release changes nothing.
    const CSoundSettings after = doc().getSoundSett();
    sendMouseRelease(plane(), p);
    QVERIFY(doc().getSoundSett() == after);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);

    if (ending == QLatin1String("save")) {
        QVERIFY2(kernel().loadDoc(saved), qPrintable(kernel().getLastError()));
        QVERIFY(doc().getSoundSett() == before);
    }
}

// --- Right-button drag -------------------------------------------------------------------------

void TestActionMouse::rightDrag_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("move");
    // Expected windows relative to the start: the time span and pitch span factors, and for
    // a scroll the shift of both starts.
    QTest::addColumn<double>("timeF");
    QTest::addColumn<double>("pitchF");
    QTest::addColumn<double>("timeShift");
    QTest::addColumn<double>("pitchShift");

    QTest::newRow("scroll") << int(Qt::NoModifier) << QPoint(80, 30) << 1.0 << 1.0
                            << -80 / (2 * kTimeZoom) << 30 / kPitchZoom;
    QTest::newRow("zoom in on time") << int(Qt::ControlModifier) << QPoint(70, 0) << 0.5 << 1.0
                                     << 0.0 << 0.0;
    QTest::newRow("zoom in on pitch") << int(Qt::ShiftModifier) << QPoint(0, -70) << 1.0 << 0.5
                                      << 0.0 << 0.0;
    QTest::newRow("zoom out") << int(Qt::ControlModifier) << QPoint(-70, 35) << 2.0
                              << std::sqrt(2.0) << 0.0 << 0.0;
    // 500 pixels per second at most: 1.6 s over the plane.
    QTest::newRow("capped") << int(Qt::ControlModifier) << QPoint(600, 0) << 2 * kTimeZoom / 500.0
                            << 1.0 << 0.0 << 0.0;
}

void TestActionMouse::rightDrag()
{
    QFETCH(int, modifiers);
    QFETCH(QPoint, move);
    QFETCH(double, timeF);
    QFETCH(double, pitchF);
    QFETCH(double, timeShift);
    QFETCH(double, pitchShift);

    ScrollZoomWidget* times = m_host->timeBar;
    ScrollZoomWidget* pitches = m_host->pitchBar;
    times->setStartZoomF(2.0, 2 * kTimeZoom);
    const double t1 = times->x1();
    const double t2 = times->x2();
    const double p1 = pitches->x1();
    const double p2 = pitches->x2();
    const QPoint from(400, 60);
    const double grabT = plane()->xToTime(from.x());
    const double grabP = plane()->yToPitch(from.y());
    s_modifiers = Qt::KeyboardModifiers(modifiers);

    hover(from);
    sendMousePress(plane(), from, Qt::RightButton);
    const bool zoom = modifiers != Qt::NoModifier;
    QCOMPARE(times->hasZoomHint(), zoom);
    QCOMPARE(pitches->hasScrollHint(), !zoom);
    QCOMPARE(plane()->cursor().shape(), Qt::ClosedHandCursor);
    const double mouseTime = kernel().getMouseCursorPos();
    sendMouseMove(plane(), from + move, Qt::RightButton);
    // The mouse cursor stays during the drag.
    QCOMPARE(kernel().getMouseCursorPos(), mouseTime);
    sendMouseRelease(plane(), from + move, Qt::RightButton);
    QVERIFY(!times->hasZoomHint() && !times->hasScrollHint());
    QVERIFY(!pitches->hasZoomHint() && !pitches->hasScrollHint());

    constexpr double eps = 1e-9;
    QVERIFY(std::abs((times->x2() - times->x1()) - (t2 - t1) * timeF) < eps);
    QVERIFY(std::abs((pitches->x2() - pitches->x1()) - (p2 - p1) * pitchF) < eps);
    if (zoom) {
        // The grabbed point keeps its place.
        QVERIFY(std::abs(plane()->xToTime(from.x()) - grabT) < eps);
        QVERIFY(std::abs(plane()->yToPitch(from.y()) - grabP) < eps);
    } else {
        QVERIFY(std::abs(times->x1() - (t1 + timeShift)) < eps);
        QVERIFY(std::abs(pitches->x1() - (p1 + pitchShift)) < eps);
    }
}

void TestActionMouse::rightDragSwitchesMode()
{
    ScrollZoomWidget* times = m_host->timeBar;
    times->setStartZoomF(2.0, 2 * kTimeZoom);
    const QPoint from(400, 60);
    hover(from);
    sendMousePress(plane(), from, Qt::RightButton);
    sendMouseMove(plane(), from + QPoint(40, 0), Qt::RightButton);
    QCOMPARE(times->x1(), 2.0 - 40 / (2 * kTimeZoom));

    // Ctrl down without motion: the timer switches to zoom at this point.
    s_modifiers = Qt::ControlModifier;
    timerTick();
    QVERIFY(times->hasZoomHint());
    const QPoint at = from + QPoint(40, 0);
    const double grab = plane()->xToTime(at.x());
    sendMouseMove(plane(), at + QPoint(70, 0), Qt::RightButton);
    QCOMPARE(times->zoomF(), 4 * kTimeZoom);
    QVERIFY(std::abs(plane()->xToTime(at.x()) - grab) < 1e-9);

    // Released: scrolling again from where the mouse is.
    s_modifiers = Qt::NoModifier;
    const double x1 = times->x1();
    sendMouseMove(plane(), at + QPoint(90, 0), Qt::RightButton);
    QVERIFY(times->hasScrollHint());
    QCOMPARE(times->zoomF(), 4 * kTimeZoom);
    QCOMPARE(times->x1(), x1);
    sendMouseMove(plane(), at + QPoint(50, 0), Qt::RightButton);
    QVERIFY(std::abs(times->x1() - (x1 + 40 / (4 * kTimeZoom))) < 1e-9);
    sendMouseRelease(plane(), at + QPoint(50, 0), Qt::RightButton);
}

// --- Page-turn mark ----------------------------------------------------------------------------

void TestActionMouse::pageMarkDrag_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<double>("expected");
    QTest::newRow("left a little") << -80 << 0.5;
    QTest::newRow("beyond the left edge") << -900 << 0.1;
    QTest::newRow("beyond the right edge") << 700 << 1.0;
}

void TestActionMouse::pageMarkDrag()
{
    QFETCH(int, dx);
    QFETCH(double, expected);
    const int mode = CSongDoc::modeSpec;
    const double f = plane()->getPageTurnF(mode);
    const QPoint mark(roundToInt(f * kWidth) - 2, plane()->planeHeight() - 2);
    hover(mark);
    QCOMPARE(plane()->getHoverTarget(), int(ActionWidget::hoverPageMark));
    QCOMPARE(plane()->cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(statusText(), QStringLiteral("Umblättermarke. Ziehen mit Maustaste. Linke Bildhälfte -> "
                                          "kontinuierliches Mitscrollen."));
    const double mouseTime = kernel().getMouseCursorPos();
    sendMousePress(plane(), mark);
    sendMouseMove(plane(), mark + QPoint(dx, -100), Qt::LeftButton);
    QVERIFY(std::abs(plane()->getPageTurnF(mode) - expected) < 1e-9);
    QCOMPARE(kernel().getMouseCursorPos(), mouseTime);
    sendMouseRelease(plane(), mark + QPoint(dx, -100));
    QVERIFY(std::abs(plane()->getPageTurnF(mode) - expected) < 1e-9);
    QVERIFY(!kernel().hasArea());
}

// --- Edge scrolling --------------------------------------------------------------------------------

void TestActionMouse::edgeScroll_data()
{
    QTest::addColumn<bool>("drag");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("shift"); // the time bar's start moves by this per tick
    const double secsPerPixel = 1.0 / kTimeZoom;
    QTest::newRow("drag right of the plane") << true << kWidth + 50 << 51 * 0.5 * secsPerPixel;
    QTest::newRow("drag left of the plane") << true << -20 << -20 * 0.5 * secsPerPixel;
    QTest::newRow("drag inside") << true << kWidth - 1 << 0.0;
    const double b = (5 - 30) / 30.0;
    QTest::newRow("mouse mode at the left edge") << false << 5 << -0.1 * b * b;
    // The last column lies at b = 29/30.
    QTest::newRow("mouse mode at the right edge") << false << kWidth - 1 << 0.1 * (29 / 30.0) * (29 / 30.0);
    QTest::newRow("mouse mode in the middle") << false << 400 << 0.0;
}

void TestActionMouse::edgeScroll()
{
    QFETCH(bool, drag);
    QFETCH(int, x);
    QFETCH(double, shift);
    ScrollZoomWidget* times = m_host->timeBar;
    times->setStartZoomF(1.0, kTimeZoom);
    if (drag) {
        hover(QPoint(400, kFreeY));
        sendMousePress(plane(), QPoint(400, kFreeY));
        sendMouseMove(plane(), QPoint(x, kFreeY), Qt::LeftButton);
    } else {
        QVERIFY(kernel().setSoundState(CKernel::soundMouse));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(plane(), &enter);
        hover(QPoint(x, kFreeY));
    }
    const double x1 = times->x1();
    timerTick();
    QVERIFY2(std::abs(times->x1() - (x1 + shift)) < 1e-9,
             qPrintable(QStringLiteral("%1 -> %2").arg(x1).arg(times->x1())));
    if (drag) {
        // The range grows with the scroll.
        if (shift > 0.0)
            QCOMPARE(doc().getAreaEnd(CSongDoc::modeSpec),
                     std::min(plane()->xToTime(x + 0.5), doc().getDuration(CSongDoc::modeSpec)));
        sendMouseRelease(plane(), QPoint(x, kFreeY));
    } else {
        // Outside the plane nothing scrolls.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(plane(), &leave);
        QVERIFY(kernel().isMouseOutOfView());
        const double rest = times->x1();
        timerTick();
        QCOMPARE(times->x1(), rest);
    }
}

// --- Sound requests ------------------------------------------------------------------------------

void TestActionMouse::middleAndDoubleClick()
{
    const QPoint p(300, kFreeY);
    hover(p);
    sendMouseRelease(plane(), p, Qt::MiddleButton);
    QCOMPARE(kernel().getSoundState(), CKernel::soundMouse);
    sendMouseRelease(plane(), p, Qt::MiddleButton);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);

    // The first click moves the play cursor, the double click plays from there.
    sendMousePress(plane(), p);
    sendMouseRelease(plane(), p);
    QCOMPARE(kernel().getPlayCursorPos(), plane()->xToTime(300.5));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), plane()->mapToGlobal(p),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plane(), &dbl);
    sendMouseRelease(plane(), p);
    QCOMPARE(kernel().getSoundState(), CKernel::soundPlay);
    QCOMPARE(kernel().getPlayStartPos(), plane()->xToTime(300.5));
    QApplication::sendEvent(plane(), &dbl);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);

    // Recording: the middle button does not switch to mouse mode.
    QVERIFY(kernel().setSoundState(CKernel::soundRec));
    sendMouseRelease(plane(), p, Qt::MiddleButton);
    QCOMPARE(kernel().getSoundState(), CKernel::soundRec);
}

// --- Alteration menu ------------------------------------------------------------------------------

void TestActionMouse::alterationMenu()
{
    using namespace practicedoc;
    const QPoint p = toneAt(toneWrong);
    const int other = toneGood;
    const std::vector<CSpToneSett>& setts = doc().getSpToneSetts();
    QCOMPARE(setts[toneWrong].spelling, short(0));
    QStringList checked;
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);

    // While the menu is open the mouse cursor moves on (the kernel's signals go on): the
    // entry still belongs to the tone the menu opened on.
    auto watch = widgettest::handleNextModal([&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        QVERIFY(menu);
        QVERIFY(widgettest::savePicture(widgettest::grabImage(menu),
                                        dir + QStringLiteral("/actionmouse_altmenu.png")));
        QAction* sharp = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isChecked())
                checked << a->text();
            if (a->text() == QStringLiteral("&Erhöhung"))
                sharp = a;
        }
        QVERIFY(sharp);
        kernel().setMouseCursorPos(doc().getSpToneStarts()[size_t(other)] + 0.1);
        QCOMPARE(plane()->getMouseSpTone(), other);
        sharp->trigger();
        menu->close();
    });
    hover(p);
    sendMousePress(plane(), p, Qt::RightButton);
    QVERIFY(watch->handled);
    QCOMPARE(checked, QStringList{QStringLiteral("&Global")});
    QCOMPARE(doc().getSpToneSetts()[toneWrong].spelling, short(1));
    QCOMPARE(doc().getSpToneSetts()[other].spelling, short(0));
    // The menu leaves no drag behind.
    QVERIFY(!m_host->timeBar->hasScrollHint());

    // Opened again, the tone's choice is checked.
    checked.clear();
    auto again = widgettest::handleNextModal([&](QWidget* w) {
        for (QAction* a : qobject_cast<QMenu*>(w)->actions())
            if (a->isChecked())
                checked << a->text();
        widgettest::closeModal(w);
    });
    const QPoint q = toneAt(toneWrong);
    sendMousePress(plane(), q, Qt::RightButton);
    QVERIFY(again->handled);
    QCOMPARE(checked, QStringList{QStringLiteral("&Erhöhung")});
}

void TestActionMouse::rightPressWithoutMenu()
{
    // While playing a right press on a tone scrolls instead.
    const QPoint p = toneAt(practicedoc::toneSharp);
    QVERIFY(kernel().setSoundState(CKernel::soundPlay));
    hover(p);
    sendMousePress(plane(), p, Qt::RightButton);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(m_host->timeBar->hasScrollHint());
    sendMouseRelease(plane(), p, Qt::RightButton);
    QVERIFY(!m_host->timeBar->hasScrollHint());
}

// --- Together ------------------------------------------------------------------------------------

void TestActionMouse::integration()
{
    using namespace practicedoc;
    setSoundSett(80, true);
    const CSoundSettings before = doc().getSoundSett();

    // Mark tones 1..4 by dragging over them.
    const QPoint a = toneAt(toneGlide);
    const QPoint b = toneAt(toneVibrato);
    hover(a);
    sendMousePress(plane(), a);
    QCOMPARE(doc().getSoundSett().specVol, 100);
    for (int i = 1; i <= 4; ++i)
        sendMouseMove(plane(), a + (b - a) * i / 4, Qt::LeftButton);
    sendMouseRelease(plane(), b);
    QVERIFY(doc().getSoundSett() == before);

    // Zoom in on the time axis with the right button and Ctrl.
    ScrollZoomWidget* times = m_host->timeBar;
    ScrollZoomWidget* pitches = m_host->pitchBar;
    const double pitchSpan = pitches->x1() - pitches->x2();
    s_modifiers = Qt::ControlModifier;
    const QPoint from(xOf(2.0), 250);
    hover(from);
    sendMousePress(plane(), from, Qt::RightButton);
    sendMouseMove(plane(), from + QPoint(70, -70), Qt::RightButton);
    sendMouseRelease(plane(), from + QPoint(70, -70), Qt::RightButton);
    s_modifiers = Qt::NoModifier;

    const int mode = CSongDoc::modeSpec;
    QCOMPARE(doc().getAreaStart(mode), doc().getSpToneStarts()[toneGlide]);
    QCOMPARE(doc().getAreaEnd(mode), doc().getSpToneEnds()[toneVibrato]);
    QVERIFY(doc().getSoundSett() == before);
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
    QCOMPARE(times->zoomF(), 2 * kTimeZoom);
    QVERIFY(std::abs((pitches->x1() - pitches->x2()) - pitchSpan / 2) < 1e-9);
    QVERIFY(std::abs(plane()->xToTime(from.x()) - 2.0) < 1.0 / kTimeZoom);
    // Both bars are free of hints and the plane maps through their new windows.
    QVERIFY(!times->hasZoomHint() && !pitches->hasZoomHint());
    QCOMPARE(plane()->timeToX(times->x1()), 0.0);
}

QTEST_MAIN(TestActionMouse)
#include "tst_actionmouse.moc"

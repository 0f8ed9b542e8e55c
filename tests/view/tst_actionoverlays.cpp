// The widgets floating over the practice plane: the practice-range panel (its controls write
// the document's sound settings and show them again, its menus and its visibility, its forms
// at every width and text scale, the chevron menu of the narrowest one) and the
// zoom overlay (its geometry while it grows, its animations, buttons and bar hints), with
// pictures of both on the plane.
#include "view/ActionAreaWidget.h"
#include "view/ActionZoomWidget.h"

#include "foundation/clock.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "panels/NoteWidget.h"
#include "shell/CGui.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using planehost::PlaneHost;
using planehost::s_now;

namespace {

QString outputDir()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

void sendEnterLeave(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestActionOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void panelRoundTrip_data();
    void panelRoundTrip();
    void panelVisibility();
    void panelMenus_data();
    void panelMenus();
    void panelPainting();
    void panelFitsEveryWidth_data();
    void panelFitsEveryWidth();
    void panelChevronMenu();

    void overlayGeometry_data();
    void overlayGeometry();
    void expandFactorRules();
    void enterAndLeave();
    void leaveHalfWay();
    void zoomButtons_data();
    void zoomButtons();
    void pictures();

private:
    CKernel& kernel() { return *m_session->kernel; }
    CSongDoc& doc() { return *kernel().getSongDoc(); }
    void makeHost();
    ActionAreaWidget& panel() { return *m_host->plane->getAreaWidget(); }
    ActionZoomWidget& overlay() { return *m_host->plane->getZoomWidget(); }
    template<class T>
    T* child(const char* name)
    {
        T* w = panel().findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QToolButton* zoomButton(const QString& tip);

    std::unique_ptr<planehost::Session> m_session;
    std::unique_ptr<PlaneHost> m_host;
};

void TestActionOverlays::initTestCase()
{
    m_session = std::make_unique<planehost::Session>();
    QVERIFY(m_session->initOk);
}

void TestActionOverlays::init()
{
    m_session->reset();
    setLastPopupMenuCloseTime(0.0);
}

void TestActionOverlays::cleanup()
{
    m_host.reset();
}

void TestActionOverlays::cleanupTestCase()
{
    m_host.reset();
    m_session.reset();
}

void TestActionOverlays::makeHost()
{
    m_host = std::make_unique<PlaneHost>(800, 400);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

QToolButton* TestActionOverlays::zoomButton(const QString& tip)
{
    for (QToolButton* b : overlay().findChildren<QToolButton*>())
        if (b->toolTip() == tip)
            return b;
    qFatal("no zoom button %s", qPrintable(tip));
    return nullptr;
}

// --- Practice-range panel ----------------------------------------------------------------------

void TestActionOverlays::panelRoundTrip_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("secs"); // punchPreSecs stored and shown
    QTest::addColumn<int>("beats");   // punchPreBeats stored and shown
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("punch");

    // The document's defaults: 2.0 s, 4 beats, loop and punch-in on.
    QTest::newRow("seconds slider") << "slPunchPreS" << 25.0 << 2.5 << 4 << true << true;
    QTest::newRow("seconds box, one decimal") << "dsbPunchPreS" << 3.14 << 3.1 << 4 << true << true;
    QTest::newRow("beats slider") << "slPunchPreBeats" << 7.0 << 2.0 << 7 << true << true;
    QTest::newRow("beats box") << "sbPunchPreBeats" << 12.0 << 2.0 << 12 << true << true;
    QTest::newRow("loop off") << "chkLoop" << 0.0 << 2.0 << 4 << false << true;
    QTest::newRow("punch-in off") << "chkPunch" << 0.0 << 2.0 << 4 << true << false;
}

// A control writes into the document; the kernel's signal brings the value back into the
// control's sibling.
void TestActionOverlays::panelRoundTrip()
{
    QFETCH(QString, control);
    QFETCH(double, value);
    QFETCH(double, secs);
    QFETCH(int, beats);
    QFETCH(bool, loop);
    QFETCH(bool, punch);
    makeHost();
    kernel().setArea(1.0, 3.0);

    QObject* c = panel().findChild<QObject*>(control);
    QVERIFY(c);
    if (auto* slider = qobject_cast<QSlider*>(c))
        slider->setValue(int(value));
    else if (auto* box = qobject_cast<QDoubleSpinBox*>(c))
        box->setValue(value);
    else if (auto* box = qobject_cast<QSpinBox*>(c))
        box->setValue(int(value));
    else if (auto* check = qobject_cast<QCheckBox*>(c))
        check->setChecked(value != 0.0);

    const CSoundSettings& sound = doc().getSoundSett();
    QCOMPARE(sound.punchPreS, secs);
    QCOMPARE(sound.punchPreBeats, beats);
    QCOMPARE(sound.loop, loop);
    QCOMPARE(sound.punch, punch);
    QCOMPARE(child<QDoubleSpinBox>("dsbPunchPreS")->value(), secs);
    QCOMPARE(child<QSlider>("slPunchPreS")->value(), int(std::lround(secs * 10)));
    QCOMPARE(child<QSpinBox>("sbPunchPreBeats")->value(), beats);
    QCOMPARE(child<QSlider>("slPunchPreBeats")->value(), beats);
    QCOMPARE(child<QCheckBox>("chkLoop")->isChecked(), loop);
    QCOMPARE(child<QCheckBox>("chkPunch")->isChecked(), punch);
    QCOMPARE(child<QToolButton>("buPunchExpand")->isEnabled(), punch);
}

// Shown exactly while a range is marked, disabled while recording (when the range cannot
// be removed either); its button removes the range.
void TestActionOverlays::panelVisibility()
{
    makeHost();
    QVERIFY(!panel().isVisible());
    kernel().setArea(1.0, 3.0);
    QVERIFY(panel().isVisible());
    QVERIFY(panel().isEnabled());

    QVERIFY(kernel().setSoundState(CKernel::soundRec));
    QVERIFY(panel().isVisible());
    QVERIFY(!panel().isEnabled());
    child<QPushButton>("buHide")->click();
    QVERIFY(kernel().hasArea());
    planehost::s_step = 0.05;
    QVERIFY(kernel().setSoundState(CKernel::soundOff));
    planehost::s_step = 0.0;
    QVERIFY(panel().isEnabled());

    child<QPushButton>("buHide")->click();
    QVERIFY(!kernel().hasArea());
    QVERIFY(!panel().isVisible());
}

void TestActionOverlays::panelMenus_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("menu");

    QTest::newRow("free practice: seconds") << int(CSongDoc::modeFree) << "menuPunchPreS";
    QTest::newRow("score: beats") << int(CSongDoc::modeSpec) << "menuPunchPreBeats";
}

// The expand button opens the lead-in menu of the mode above the check box; a click within
// 0.2 s of the menu closing opens nothing.
void TestActionOverlays::panelMenus()
{
    QFETCH(int, mode);
    QFETCH(QString, menu);
    if (mode == CSongDoc::modeSpec)
        QVERIFY(practicedoc::build(kernel()));
    makeHost();
    kernel().setArea(1.0, 3.0);
    QToolButton* expand = child<QToolButton>("buPunchExpand");
    QCheckBox* punch = child<QCheckBox>("chkPunch");

    QString opened;
    QRect geometry;
    auto watch = widgettest::handleNextModal([&](QWidget* w) {
        opened = w->objectName();
        geometry = w->geometry();
        QVERIFY(widgettest::savePicture(
            widgettest::grabImage(w),
            QDir(outputDir()).filePath(w->objectName() + QStringLiteral(".png"))));
        w->close();
    });
    expand->click();
    QVERIFY(watch->handled);
    QCOMPARE(opened, menu);
    const QPoint punchTopLeft = punch->mapToGlobal(QPoint(0, 0));
    QCOMPARE(geometry.left(), punchTopLeft.x());
    QCOMPARE(geometry.bottom(), punchTopLeft.y() - 2);

    s_now += 0.1;
    auto again = widgettest::handleNextModal({}, 300);
    expand->click();
    QTest::qWait(400);
    QVERIFY(!again->handled);

    s_now += 0.2;
    auto later = widgettest::handleNextModal();
    expand->click();
    QVERIFY(later->handled);
}

// White, veiled by the range's amber that grows darker and more opaque to the right, and a
// grey line along the top.
void TestActionOverlays::panelPainting()
{
    makeHost();
    kernel().setArea(1.0, 3.0);
    QTRY_VERIFY(panel().height() > 10);
    const QImage image = widgettest::grabImage(&panel());
    const QColor left = widgettest::pixel(image, 1, image.height() - 2);
    const QColor right = widgettest::pixel(image, image.width() - 2, image.height() - 2);
    // (255, 200, 0) at alpha 80 over white.
    QVERIFY2(widgettest::isNearColour(left, QColor(255, 239, 175), 3), qPrintable(left.name()));
    QVERIFY(right.green() < left.green() && right.blue() < left.blue());
    const QColor top = widgettest::pixel(image, image.width() / 2, 0);
    QVERIFY2(top.red() < 200, qPrintable(top.name()));
}

void TestActionOverlays::panelFitsEveryWidth_data()
{
    QTest::addColumn<double>("textScale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
}

// The plane is made as wide as each form of the panel takes, and a pixel narrower: the panel
// shows the widest form that fits, every button whole at the width it asks for, always at
// the same height; the panel asks the plane for no width of its own. Pictures of each form:
// test-output/rangepanel-<percent>-<form>.png.
void TestActionOverlays::panelFitsEveryWidth()
{
    QFETCH(double, textScale);
    const QFont saved = QApplication::font();
    QFont font = saved;
    font.setPointSizeF(saved.pointSizeF() * textScale);
    QApplication::setFont(font);
    const auto restore = qScopeGuard([&] { QApplication::setFont(saved); });
    makeHost();
    const int planeMinimum = m_host->plane->minimumSizeHint().width();
    kernel().setArea(1.0, 3.0);
    QTRY_VERIFY(panel().isVisible());
    QCOMPARE(m_host->plane->minimumSizeHint().width(), planeMinimum);
    const int height = panel().height();
    const int besides = m_host->width() - m_host->plane->width();

    for (int f = ActionAreaWidget::formTexts; f < ActionAreaWidget::formCount; ++f) {
        const auto form = ActionAreaWidget::Form(f);
        QVERIFY(f == 0
                || panel().formWidth(form) < panel().formWidth(ActionAreaWidget::Form(f - 1)));
        for (int less : {0, 1}) {
            const int width = panel().formWidth(form) - less;
            m_host->resize(width + besides, m_host->height());
            QTRY_COMPARE(panel().width(), width);
            const int expected = std::min(f + less, int(ActionAreaWidget::formMenu));
            QCOMPARE(int(panel().form()), expected);
            QTRY_COMPARE(panel().height(), height);
            if (less == 0) {
                for (const QAbstractButton* b : panel().findChildren<QAbstractButton*>()) {
                    if (!b->isVisibleTo(&panel()))
                        continue;
                    QVERIFY2(panel().rect().contains(b->geometry())
                                 && b->width() >= b->sizeHint().width(),
                             qPrintable(b->objectName()));
                }
                QVERIFY(widgettest::savePicture(widgettest::grabImage(&panel()),
                                                QDir(outputDir())
                                                    .filePath(QStringLiteral("rangepanel-%1-%2.png")
                                                                  .arg(int(textScale * 100))
                                                                  .arg(f))));
            }
        }
    }
}

// In the narrowest form the chevron button holds loop and punch-in: a click opens its menu,
// whose entries show the settings and switch them, and which offers the lead-in of the mode.
void TestActionOverlays::panelChevronMenu()
{
    makeHost();
    kernel().setArea(1.0, 3.0);
    QTRY_VERIFY(panel().isVisible());
    m_host->resize(panel().formWidth(ActionAreaWidget::formIcons) - 1 + m_host->width()
                       - m_host->plane->width(),
                   m_host->height());
    QTRY_COMPARE(int(panel().form()), int(ActionAreaWidget::formMenu));
    QVERIFY(!child<QCheckBox>("chkLoop")->isVisible());
    QToolButton* more = child<QToolButton>("buMore");
    QVERIFY(more->isVisible());
    QVERIFY(doc().getSoundSett().loop);

    QStringList entries;
    bool secondsOffered = false;
    bool beatsOffered = true;
    auto watch = widgettest::handleNextModal([&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        QVERIFY(menu);
        QVERIFY(widgettest::savePicture(widgettest::grabImage(menu),
                                        QDir(outputDir()).filePath("rangepanel-chevron-menu.png")));
        for (QAction* a : menu->actions()) {
            if (a->menu() == child<QMenu>("menuPunchPreS"))
                secondsOffered = a->isVisible() && a->isEnabled();
            else if (a->menu() == child<QMenu>("menuPunchPreBeats"))
                beatsOffered = a->isVisible();
            else if (!a->isSeparator())
                entries << a->text() + (a->isChecked() ? "+" : "-");
        }
        QAction* loop = menu->actions().value(0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(loop).center());
    });
    QTest::mouseClick(more, Qt::LeftButton);
    QVERIFY(watch->handled);
    QCOMPARE(entries, QStringList({"&Endlosschleife+", "&Stelle üben+"}));
    QVERIFY(secondsOffered);
    QVERIFY(!beatsOffered);
    QTRY_VERIFY(!doc().getSoundSett().loop);
    QVERIFY(!child<QCheckBox>("chkLoop")->isChecked());
}

// --- Zoom overlay -------------------------------------------------------------------------------

void TestActionOverlays::overlayGeometry_data()
{
    QTest::addColumn<double>("f");
    QTest::newRow("collapsed") << 0.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("expanded") << 1.0;
}

// Collapsed: a 5-pixel margin around the picture at half size; expanded: margin, button,
// gap, picture, gap, button, margin both ways; half-way the mean of both, rounded.
void TestActionOverlays::overlayGeometry()
{
    QFETCH(double, f);
    makeHost();
    const ActionZoomWidget& z = overlay();
    const int side = z.imageSide();
    QCOMPARE(side, 48);
    const QSize button = z.buttonSize();
    QVERIFY(button.width() >= 16 && button.height() >= 16);
    const QRect collapsed(5, 5, 24, 24);
    const QRect expanded(5 + button.width() + 3, 5 + button.height() + 3, 48, 48);
    const QSize collapsedSize(34, 34);
    const QSize expandedSize(48 + 2 * button.width() + 16, 48 + 2 * button.height() + 16);
    auto mean = [f](int a, int b) { return int(std::floor(a + f * (b - a) + 0.5)); };

    const QRect r = z.imageRect(f);
    QCOMPARE(r, QRect(mean(collapsed.x(), expanded.x()), mean(collapsed.y(), expanded.y()),
                      mean(24, 48), mean(24, 48)));
    QCOMPARE(z.sizeForFactor(f), QSize(mean(collapsedSize.width(), expandedSize.width()),
                                       mean(collapsedSize.height(), expandedSize.height())));
}

// Limited to 0..1, the buttons only at exactly 1, the same value again does nothing.
void TestActionOverlays::expandFactorRules()
{
    makeHost();
    ActionZoomWidget& z = overlay();
    const QList<QToolButton*> buttons = z.findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 4);
    auto shown = [&] {
        int n = 0;
        for (QToolButton* b : buttons)
            n += b->isVisible();
        return n;
    };
    QCOMPARE(z.pos(), QPoint(3, 3));
    QCOMPARE(z.size(), z.sizeForFactor(0.0));
    QCOMPARE(shown(), 0);

    z.setExpandFactor(1.7);
    QCOMPARE(z.expandFactor(), 1.0);
    QCOMPARE(z.size(), z.sizeForFactor(1.0));
    QCOMPARE(shown(), 4);
    z.setExpandFactor(0.999);
    QCOMPARE(shown(), 0);
    z.setExpandFactor(-2.0);
    QCOMPARE(z.expandFactor(), 0.0);

    z.resize(77, 77);
    z.setExpandFactor(0.0);
    QCOMPARE(z.size(), QSize(77, 77));
    // Each button sits centred on the expanded picture, beside it.
    z.setExpandFactor(1.0);
    const QRect image = z.imageRect(1.0);
    for (QToolButton* b : buttons) {
        const QPoint c = b->geometry().topLeft() + QPoint(b->width() / 2, b->height() / 2);
        const bool time = b->toolTip().contains(QStringLiteral("Zeit"));
        if (time)
            QCOMPARE(c.y(), (image.top() + image.bottom()) / 2);
        else
            QCOMPARE(c.x(), (image.left() + image.right()) / 2);
        QVERIFY(!b->geometry().intersects(image));
        QVERIFY(QRect(QPoint(0, 0), z.size()).contains(b->geometry()));
    }
}

// Entering grows the overlay in 300 ms with the bars' zoom hints on and the staff-header
// column's width frozen; the buttons show only at the end. Leaving shrinks it, hides the
// buttons at once and lets the column's width follow again.
void TestActionOverlays::enterAndLeave()
{
    makeHost();
    const NoteWidget column;
    ActionZoomWidget& z = overlay();
    QToolButton* button = zoomButton(QStringLiteral("Vergrößern (Zeitachse)"));
    sendEnterLeave(&z, QEvent::Enter);
    QVERIFY(m_host->timeBar->hasZoomHint() && m_host->pitchBar->hasZoomHint());
    QVERIFY(column.isWidthLocked());
    QVERIFY(!m_host->timeBar->hasScrollHint());
    QElapsedTimer timer;
    timer.start();
    while (z.expandFactor() < 1.0 && timer.elapsed() < 5000) {
        QCOMPARE(button->isVisible(), false);
        QTest::qWait(10);
    }
    QCOMPARE(z.expandFactor(), 1.0);
    QVERIFY(timer.elapsed() >= 250);
    QVERIFY(button->isVisible());

    sendEnterLeave(&z, QEvent::Leave);
    QVERIFY(!m_host->timeBar->hasZoomHint() && !m_host->pitchBar->hasZoomHint());
    QVERIFY(!column.isWidthLocked());
    QTRY_VERIFY(z.expandFactor() < 1.0);
    QVERIFY(!button->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(z.expandFactor(), 0.0, 5000);
    QCOMPARE(z.size(), z.sizeForFactor(0.0));
}

// Leaving during the growth shrinks from the value reached, over the full 300 ms, without
// ever showing the buttons.
void TestActionOverlays::leaveHalfWay()
{
    makeHost();
    ActionZoomWidget& z = overlay();
    z.setExpandFactor(0.4); // where the growth had come
    QElapsedTimer timer;
    timer.start();
    sendEnterLeave(&z, QEvent::Leave);
    double last = 0.4;
    while (z.expandFactor() > 0.0 && timer.elapsed() < 5000) {
        QVERIFY(z.expandFactor() <= last);
        QVERIFY(!zoomButton(QStringLiteral("Vergrößern (Zeitachse)"))->isVisible());
        last = z.expandFactor();
        QTest::qWait(10);
    }
    QCOMPARE(z.expandFactor(), 0.0);
    QVERIFY(timer.elapsed() >= 250);
}

void TestActionOverlays::zoomButtons_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<double>("factor");

    QTest::newRow("time out") << "Verkleinern (Zeitachse)" << false << 1.0 / 1.1;
    QTest::newRow("time in") << "Vergrößern (Zeitachse)" << false << 1.1;
    QTest::newRow("pitch out") << "Verkleinern (Tonhöhenachse)" << true << 1.0 / 1.1;
    QTest::newRow("pitch in") << "Vergrößern (Tonhöhenachse)" << true << 1.1;
}

// One step zooms its bar by 1.1; held, the button repeats until the bar's limit.
void TestActionOverlays::zoomButtons()
{
    QFETCH(QString, tip);
    QFETCH(bool, pitch);
    QFETCH(double, factor);
    makeHost();
    ScrollZoomWidget& bar = pitch ? *m_host->pitchBar : *m_host->timeBar;
    ScrollZoomWidget& other = pitch ? *m_host->timeBar : *m_host->pitchBar;
    if (pitch)
        bar.setCenterZoomF(60.0, 12.0);
    else
        bar.setStartZoomF(10.0, 50.0);
    const double zoom = bar.zoomF();
    const double otherZoom = other.zoomF();
    overlay().setExpandFactor(1.0);
    QToolButton* button = zoomButton(tip);
    QVERIFY(button->autoRepeat());
    button->click();
    QVERIFY2(std::abs(bar.zoomF() / zoom - factor) < 1e-9,
             qPrintable(QString::number(bar.zoomF())));
    QCOMPARE(other.zoomF(), otherZoom);

    for (int i = 0; i < 80; ++i)
        button->click();
    const double limit =
        factor > 1.0 ? bar.maxZoomF() : bar.viewPixels() / std::abs(bar.totalX2() - bar.totalX1());
    QVERIFY2(std::abs(bar.zoomF() - limit) < 1e-6 * limit,
             qPrintable(QString::number(bar.zoomF())));
}

// The panel and the overlay over the plane, collapsed and expanded, for a look.
void TestActionOverlays::pictures()
{
    QVERIFY(practicedoc::build(kernel()));
    makeHost();
    kernel().setArea(1.0, 3.0);
    QTRY_VERIFY(panel().height() > 10);
    const QString dir = outputDir();
    QVERIFY(
        widgettest::savePicture(widgettest::grabImage(m_host.get()),
                                QDir(dir).filePath(QStringLiteral("actionplane-collapsed.png"))));
    overlay().setExpandFactor(1.0);
    QVERIFY(
        widgettest::savePicture(widgettest::grabImage(m_host.get()),
                                QDir(dir).filePath(QStringLiteral("actionplane-expanded.png"))));
    QVERIFY(widgettest::savePicture(widgettest::grabImage(&panel()),
                                    QDir(dir).filePath(QStringLiteral("actionareawidget.png"))));
    QVERIFY(widgettest::savePicture(widgettest::grabImage(&overlay()),
                                    QDir(dir).filePath(QStringLiteral("actionzoomwidget.png"))));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestActionOverlays test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionoverlays.moc"

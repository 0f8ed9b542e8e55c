// The main window on small and large screens, as a singer meets it: the test runs itself
// again on virtual X servers of their own with a window manager, at 1280 x 1024, 1280 x 600
// and 800 x 600, with the program in English. On the large screen the window is first made
// 870 x 680 (the size of the tutorial videos) and the first example is opened: the rating,
// the lyrics line and the clef with its octave mark must be in sight; then 800 px wide, also
// with the pitch window docked: the rating and the transport bar's volumes still are; maximised
// again, the lyrics still are. On the low screens the example opens in the maximised window,
// with the rating, the lyrics and the clef in sight. The lyrics are in sight when their band
// holds its text and stands whole above the page-turn icon. Then, on both
// screens maximised, the pitch, display and sound windows are shown by their tool-bar
// buttons and every section of the display and sound windows is unfolded by a click: the
// window stays within the screen's available area with its transport bar and status bar in
// sight, the rating stays in the tool bar, the volumes stay in the transport bar (in a second
// row of it where the row cannot hold them) and the dock tabs show their whole titles.
// Pictures: test-output/windowfit-<screen>-<step>.png.

#include "course/GradeWidget.h"
#include "kernel/CKernel.h"
#include "panels/CStaffHeaderLayout.h"
#include "panels/CompletenessWidget.h"
#include "panels/NoteControlWidget.h"
#include "panels/NoteWidget.h"
#include "panels/SoundBar.h"
#include "programdriver.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"
#include "windowsteps.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFontMetricsF>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace programdriver;
using namespace windowsteps;

namespace {

constexpr char kChildVariable[] = "QUORILO_WINDOWFIT_CHILD";
const QSize kScreens[] = {{1280, 1024}, {1280, 600}, {800, 600}};

App* s_app = nullptr;

// Clicks every folded section's button of the dock's panel, scrolling it into sight first,
// as a singer would; the number of sections, and those still folded into *folded.
int unfoldSections(QDockWidget* dock, QStringList* folded)
{
    int sections = 0;
    auto* scroll = qobject_cast<QScrollArea*>(dock->widget());
    for (QToolButton* fold : dock->findChildren<QToolButton*>()) {
        if (!fold->objectName().endsWith(QLatin1String("Expand")) || !fold->isCheckable()
            || !fold->isVisibleTo(dock))
            continue;
        ++sections;
        if (!fold->isChecked()) {
            if (scroll)
                scroll->ensureWidgetVisible(fold);
            QTest::qWait(50);
            QTest::mouseClick(fold, Qt::LeftButton);
            QTest::qWait(100);
        }
        if (!fold->isChecked())
            *folded << fold->objectName();
    }
    return sections;
}

// What a singer must see of the window, as faults.
QStringList checkInSight(MainWindow* window, const QString& where)
{
    QStringList faults;
    const QRect avail = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!avail.contains(frame))
        faults << where + ": window " + rectText(frame) + " leaves the screen " + rectText(avail);
    const QRect inside = globalRect(window);
    const auto seen = [&](const QWidget* w, const QString& name) {
        if (!w || !w->isVisible())
            faults << where + ": " + name + " hidden";
        else if (!inside.contains(globalRect(w)) || !avail.contains(globalRect(w)))
            faults << where + ": " + name + " at " + rectText(globalRect(w)) + " out of sight";
    };
    seen(g_pGui->getSoundBar(), QStringLiteral("transport bar"));
    seen(window->statusBar(), QStringLiteral("status bar"));

    // The rating, whole, in its tool bar (not in the bar's overflow menu).
    const QToolBar* ratingBar = window->findChild<QToolBar*>(QStringLiteral("toolBarRating"));
    const auto* completeness = window->findChild<CompletenessWidget*>();
    const auto* grade = window->findChild<GradeWidget*>();
    seen(completeness, QStringLiteral("completeness"));
    seen(grade, QStringLiteral("stars"));
    for (const QWidget* w :
         {static_cast<const QWidget*>(completeness), static_cast<const QWidget*>(grade)})
        if (w && ratingBar
            && (!globalRect(ratingBar).contains(globalRect(w))
                || w->width() < w->sizeHint().width()))
            faults << where + ": " + w->metaObject()->className() + " squeezed or in the overflow ("
                          + rectText(globalRect(w)) + ")";

    // The volumes, whole, in the transport bar (its row or its second row, not its overflow
    // menu).
    const QToolBar* soundBar = g_pGui->getSoundBar();
    for (const char* name : {"volWave", "volMidi"}) {
        const auto* volume =
            soundBar ? soundBar->findChild<QSlider*>(QLatin1String(name)) : nullptr;
        seen(volume, QLatin1String(name));
        if (volume && soundBar
            && (!globalRect(soundBar).contains(globalRect(volume))
                || volume->width() < volume->sizeHint().width()))
            faults << where + ": " + name + " squeezed or in the overflow ("
                          + rectText(globalRect(volume)) + ")";
    }

    // Dock tabs with their whole titles.
    for (const QTabBar* bar :
         window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const int text = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            const int room = bar->tabRect(i).width() - bar->iconSize().width()
                             - bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            if (room < text)
                faults << where + ": tab \"" + bar->tabText(i) + "\" cut (" + QString::number(room)
                              + " px for " + QString::number(text) + ")";
        }
    }
    return faults;
}

// The lyrics band lies whole in the practice plane's free part, above the page-turn icon
// (which stands on the plane's bottom, over the rating bar), and holds its text.
QStringList checkLyrics(const QString& where)
{
    const ActionWidget* plane = g_pGui->getActionWidget();
    if (!plane)
        return {where + ": no practice plane"};
    const QRectF band = plane->lyricsBandRect();
    if (band.isEmpty())
        return {where + ": no lyrics"};
    const QRect icon = plane->pageTurnIconRect();
    const QRect ratingBar = plane->isRatingBarVisible()
                                ? QRect(0, plane->height() - ActionWidget::kRatingBarHeight,
                                        plane->width(), ActionWidget::kRatingBarHeight)
                                : QRect();
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const QFont font = ActionWidget::lyricsFont(doc.getDisplaySett(doc.getPractMode()));
    const double textBottom = band.top() + 0.15 * font.pixelSize() + QFontMetricsF(font).height();
    if (band.top() < 0.0 || band.bottom() > icon.top() || icon.intersects(ratingBar)
        || textBottom > band.bottom())
        return {where
                + QStringLiteral(": lyrics band at %1..%2 (text to %3) in a plane %4 high, the "
                                 "page icon from %5")
                      .arg(band.top())
                      .arg(band.bottom())
                      .arg(textBottom)
                      .arg(plane->height())
                      .arg(icon.top())};
    return {};
}

// The staff header shows its clef whole, with the octave mark of the example's clef
// ("treble, octave below") under it; at its full size unless the rows are few (fullSize
// false), where the clef may be drawn smaller.
QStringList checkClef(const QString& where, bool fullSize)
{
    const NoteWidget* column = g_pGui->getNoteWidget();
    if (!column || !column->isVisible())
        return {where + ": no staff header"};
    const CClefPlacement::Engraving e = column->clefEngraving(column->height());
    if (e.markGlyph == 0 || !e.markShown || (fullSize && e.scale < 1.0))
        return {where
                + QStringLiteral(": clef at %1 of its size, its octave mark %2")
                      .arg(e.scale)
                      .arg(e.markShown ? "shown" : "left out")};
    // Less than half a pixel past an edge or under the strip is an antialiased edge, as the
    // header's layout counts it.
    const double touch = CStaffHeaderLayout::kTouchPixels;
    const QRectF strip = QRectF(column->controlWidget()->geometry()).adjusted(0, touch, 0, -touch);
    if (e.clefBox.top() < -touch || e.markBox.bottom() > column->height() + touch
        || e.clefBox.intersects(strip) || e.markBox.intersects(strip))
        return {where + ": clef or octave mark out of sight"};
    return {};
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void dockedPanelsStayOnScreen();
};

void TestWindowFit::dockedPanelsStayOnScreen()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QVERIFY(startInLanguage(QStringLiteral("en")));

    QStringList faults;
    QString why;
    QString screenName;
    const auto shoot = [&](MainWindow* window, const QString& step) {
        QTest::qWait(500);
        const QString file =
            outputDir() + QStringLiteral("/windowfit-%1-%2.png").arg(screenName, step);
        if (!virtualx::photograph(file, &why, window->frameGeometry()))
            faults << step + ": " + why;
    };
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            const QSize screen = window->screen()->size();
            screenName = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            (void)waitMaximized(window);
            if (screen.height() > 700) {
                // The size of the tutorial videos, then the narrowest window the rating
                // keeps its place in.
                if (!resizeWindow(window, QSize(870, 680)))
                    faults << "870x680: window " + rectText(window->frameGeometry());
                if (!openExample(window))
                    faults << "the example did not open";
                // The view moves to the tones.
                (void)QTest::qWaitFor([] { return !g_pGui->getYScrZWidget()->isAnimating(); },
                                      3000);
                shoot(window, QStringLiteral("870x680"));
                faults << checkInSight(window, QStringLiteral("870x680"))
                       << checkLyrics(QStringLiteral("870x680"))
                       << checkClef(QStringLiteral("870x680"), true);
                if (!resizeWindow(window, QSize(800, 680)))
                    faults << "800x680: window " + rectText(window->frameGeometry());
                QTest::qWait(300);
                faults << checkInSight(window, QStringLiteral("800x680"));
                if (!clickCommand(window, QStringLiteral("Pitch and Rating")))
                    faults << "no button for the pitch window";
                QTest::qWait(300);
                shoot(window, QStringLiteral("800x680-pitch"));
                faults << checkInSight(window, QStringLiteral("800x680 with the pitch window"));
                if (!clickCommand(window, QStringLiteral("Pitch and Rating")))
                    faults << "no button for the pitch window";
                window->showMaximized();
                (void)waitMaximized(window);
                if (!waitPlaneSettled())
                    faults << "maximised: the practice plane did not settle";
                shoot(window, QStringLiteral("maximised"));
                faults << checkLyrics(QStringLiteral("maximised"));
            } else {
                if (!openExample(window))
                    faults << "the example did not open";
                (void)QTest::qWaitFor([] { return !g_pGui->getYScrZWidget()->isAnimating(); },
                                      3000);
                shoot(window, QStringLiteral("example"));
                faults << checkInSight(window, QStringLiteral("example"))
                       << checkLyrics(QStringLiteral("example"))
                       << checkClef(QStringLiteral("example"), false);
            }

            int sections = 0;
            QStringList folded;
            for (const char* title : {"Pitch and Rating", "Display", "Sound"}) {
                if (!clickCommand(window, QLatin1String(title)))
                    faults << QStringLiteral("no button for %1").arg(QLatin1String(title));
                QTest::qWait(300);
                for (QDockWidget* dock : window->findChildren<QDockWidget*>())
                    if (dock->windowTitle() == QLatin1String(title))
                        sections += unfoldSections(dock, &folded);
            }
            if (sections < 9 || !folded.isEmpty())
                faults << QStringLiteral("%1 sections, folded: %2")
                              .arg(sections)
                              .arg(folded.join(' '));
            QTest::qWait(500);
            shoot(window, QStringLiteral("docks"));
            faults << checkInSight(window, QStringLiteral("docks unfolded"));
            closeSoon(window);
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::No); }, {}, 120000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        for (const QSize& screen : kScreens)
            failed += virtualx::rerun(argc, argv, kChildVariable, screen, true) != 0 ? 1 : 0;
        return failed;
    }
    return runPhotographed<TestWindowFit>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_windowfit.moc"

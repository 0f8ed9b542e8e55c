// The main window widened and narrowed one pixel at a time, as a singer drags its edge, on a
// virtual X server with a window manager, at 100 %, 125 % and 150 % text (QT_FONT_DPI 96, 120,
// 144), at 454 and 600 px high (or the least height the window takes): through 775 to 790
// px and through the width where the transport bar's volumes change rows. At every width the transport bar's and the window's
// resize and layout handling settles without nesting, and the volumes stay whole in the bar.
// Pictures: test-output/resizesweep-<dpi>-<height>-<row|below>.png.

#include "panels/SoundBar.h"
#include "programdriver.h"
#include "support/layoutwatch.h"
#include "support/virtualx.h"
#include "windowsteps.h"

#include <QDir>
#include <QLayout>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <algorithm>

using namespace programdriver;
using namespace windowsteps;

namespace {

constexpr char kChildVariable[] = "QUORILO_RESIZESWEEP_CHILD";
constexpr int kHeights[] = {454, 600};

App* s_app = nullptr;

QString dpiName()
{
    const QByteArray dpi = qgetenv("QT_FONT_DPI");
    return dpi.isEmpty() ? QStringLiteral("96") : QString::fromLatin1(dpi);
}

} // namespace

class TestResizeSweep : public QObject
{
    Q_OBJECT

private slots:
    void volumesSettleAtEveryWidth();
};

void TestResizeSweep::volumesSettleAtEveryWidth()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QVERIFY(startInLanguage(QStringLiteral("en")));

    QStringList faults;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            (void)waitMaximized(window);
            SoundBar* bar = g_pGui->getSoundBar();
            if (!bar) {
                faults << "no transport bar";
                closeSoon(window);
                return;
            }
            const QWidget* panel = bar->findChild<QWidget*>(QStringLiteral("wiVolumes"));
            LayoutWatch barWatch(bar);
            LayoutWatch windowWatch(window);
            // One pixel, as the window manager passes a drag of the edge on (at least as
            // high as the window may be); false below the window's least width.
            const auto widen = [&](int width, int height) {
                const QSize margins = window->frameGeometry().size() - window->size();
                const QSize least =
                    window->minimumSize().expandedTo(window->minimumSizeHint()) + margins;
                if (width < least.width())
                    return false;
                const QSize frame(width, std::max(height, least.height()));
                barWatch.reset();
                windowWatch.reset();
                window->resize(frame - margins);
                // A window manager may refuse a size below the window's minimum.
                (void)QTest::qWaitFor([&] { return window->frameGeometry().size() == frame; },
                                      1000);
                const bool settled = barWatch.settle() && windowWatch.settle();
                const QString at = QStringLiteral("%1 x %2 (%3 dpi)")
                                       .arg(frame.width())
                                       .arg(frame.height())
                                       .arg(dpiName());
                if (!settled || barWatch.maxDepth > 2 || windowWatch.maxDepth > 2)
                    faults << at
                                  + QStringLiteral(": %1 layout events of the bar nested %2 "
                                                   "deep, %3 of the window nested %4 deep%5")
                                        .arg(barWatch.events)
                                        .arg(barWatch.maxDepth)
                                        .arg(windowWatch.events)
                                        .arg(windowWatch.maxDepth)
                                        .arg(settled ? "" : ", not settled");
                for (const char* name : {"volWave", "volMidi"}) {
                    const auto* volume = bar->findChild<QSlider*>(QLatin1String(name));
                    if (!volume || !volume->isVisible()
                        || !globalRect(bar).contains(globalRect(volume)))
                        faults << at + QStringLiteral(": %1 not whole in the bar").arg(name);
                }
                return true;
            };
            for (const int height : kHeights) {
                // As high as the window may be, up to the height.
                (void)resizeWindow(window, QSize(800, height));
                // The width where the bar's row just holds the volumes.
                const int fits = window->frameGeometry().width() - bar->width()
                                 + bar->layout()->sizeHint().width() + panel->sizeHint().width();
                for (int width = 775; width <= 790; ++width)
                    (void)widen(width, height);
                for (int width = fits - 8; width <= fits + 8; ++width)
                    (void)widen(width, height);
                for (int width = fits + 8; width >= fits - 8; --width)
                    (void)widen(width, height);
                for (const bool below : {false, true}) {
                    if (!widen(below ? fits - 8 : fits + 8, height))
                        continue;
                    QTest::qWait(300);
                    QString why;
                    const QString file = outputDir()
                                         + QStringLiteral("/resizesweep-%1-%2-%3.png")
                                               .arg(dpiName())
                                               .arg(height)
                                               .arg(below ? "below" : "row");
                    if (!virtualx::photograph(file, &why, window->frameGeometry()))
                        faults << why;
                    if (bar->volumesBelow() != below)
                        faults << QStringLiteral("%1 px high: the volumes %2 the row")
                                      .arg(height)
                                      .arg(below ? "stay in" : "leave");
                }
            }
            closeSoon(window);
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::No); }, {}, 240000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        for (const char* dpi : {"", "120", "144"}) {
            if (*dpi)
                qputenv("QT_FONT_DPI", dpi);
            else
                qunsetenv("QT_FONT_DPI");
            failed += virtualx::rerun(argc, argv, kChildVariable, QSize(1280, 1024), true) != 0;
        }
        return failed;
    }
    return runPhotographed<TestResizeSweep>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_resizesweep.moc"

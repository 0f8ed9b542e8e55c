// The panels that come and go in the practice plane never change the main window's size or
// its minimum size: the range panel (a range marked by a drag on the plane, removed by its
// button) and the tones' rating bar (switched in the View menu), alone and together. The test
// runs itself again on a virtual X server with a window manager once for each text scale,
// 100, 125 and 150 % (QT_FONT_DPI 96, 120, 144), the program in English, with the example
// open in a window of 900 x 700 and in one as narrow as the window can be. The range panel's
// controls lie whole in it, none squeezed below the width its text asks for.
// Pictures: test-output/panelwidth-<percent>-<window>-<step>.png (the window) and
// panelwidth-<percent>-<window>-range-panel.png (the range panel).

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "roadhand.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"
#include "windowsteps.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <iterator>

using namespace programdriver;
using namespace roadhand;
using namespace windowsteps;

namespace {

constexpr char kChildVariable[] = "QUORILO_PANELWIDTH_CHILD";
constexpr char kDpiVariable[] = "QT_FONT_DPI";
const int kDpis[] = {96, 120, 144};
const QSize kScreen(1280, 1024);
const QSize kWindow(900, 700);

App* s_app = nullptr;

// What of the window a panel must leave alone.
struct WindowSize
{
    QSize size;
    QSize minimum;     // set on the window (what the window manager keeps it from)
    QSize minimumHint; // asked for by its layout

    static WindowSize of(const QWidget* window)
    {
        return {window->size(), window->minimumSize(), window->minimumSizeHint()};
    }
    bool operator==(const WindowSize& o) const
    {
        return size == o.size && minimum == o.minimum && minimumHint == o.minimumHint;
    }
    QString text() const
    {
        const auto sz = [](QSize s) {
            return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
        };
        return QStringLiteral("size %1, minimum %2, asked minimum %3")
            .arg(sz(size), sz(minimum), sz(minimumHint));
    }
};

// The range panel's buttons that are squeezed or reach out of it.
QStringList panelFaults(const QWidget* panel)
{
    QStringList faults;
    for (const QAbstractButton* b : panel->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(panel))
            continue;
        const QRect r = b->geometry();
        if (!panel->rect().contains(r) || r.width() < b->sizeHint().width())
            faults << QStringLiteral("%1 \"%2\" at %3 (asks %4 px) in a panel %5 px wide")
                          .arg(b->objectName(), b->text(), rectText(r))
                          .arg(b->sizeHint().width())
                          .arg(panel->width());
    }
    return faults;
}

} // namespace

class TestPanelWidth : public QObject
{
    Q_OBJECT

private slots:
    void panelsKeepTheWindowSize();
};

void TestPanelWidth::panelsKeepTheWindowSize()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QVERIFY(startInLanguage(QStringLiteral("en")));
    const QString percent = QString::number(qRound(qgetenv(kDpiVariable).toDouble() / 0.96));
    const QStringList ratingBar = {QStringLiteral("View"),
                                   QStringLiteral("Rating Bar of the Tones")};

    QStringList faults;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            (void)waitMaximized(window);
            if (!resizeWindow(window, kWindow))
                faults << "900x700: window " + rectText(window->frameGeometry());
            if (!openExample(window))
                faults << "the example did not open";
            settle();
            ActionWidget* plane = g_pGui->getActionWidget();
            ActionAreaWidget* panel = plane->getAreaWidget();

            // The steps in a window of that frame size.
            const auto sweep = [&](QSize frame) {
                const QString name = QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height());
                if (!resizeWindow(window, frame))
                    faults << name + ": window " + rectText(window->frameGeometry());
                settle();
                const WindowSize before = WindowSize::of(window);
                const auto check = [&](const QString& step) {
                    settle();
                    const WindowSize now = WindowSize::of(window);
                    if (!(now == before))
                        faults << QStringLiteral("%1, %2: %3 (before: %4)")
                                      .arg(name, step, now.text(), before.text());
                    QString why;
                    const QString file =
                        outputDir()
                        + QStringLiteral("/panelwidth-%1-%2-%3.png").arg(percent, name, step);
                    if (!virtualx::photograph(file, &why, window->frameGeometry()))
                        faults << step + ": " + why;
                };

                const QPoint from = freePoint(plane, 0);
                if (from.isNull()) {
                    faults << name + ": no free point on the plane to mark a range from";
                    return;
                }
                drag(plane, from, from + QPoint(plane->width() / 5, 0), Qt::LeftButton);
                if (!QTest::qWaitFor([panel] { return panel->isVisible(); }, kHangGuardMs))
                    faults << name + ": the drag showed no range panel";
                check(QStringLiteral("range"));
                for (const QString& fault : panelFaults(panel))
                    faults << name + ": " + fault;
                if (!widgettest::savePicture(
                        panel->grab().toImage(),
                        outputDir()
                            + QStringLiteral("/panelwidth-%1-%2-range-panel.png")
                                  .arg(percent, name)))
                    faults << name + ": no picture of the range panel";
                for (int i = 0; i < 2; ++i) {
                    if (!clickMenuPath(window, ratingBar))
                        faults << "no rating bar entry in the View menu";
                    check(QStringLiteral("range-rating-bar-%1")
                              .arg(plane->isRatingBarVisible() ? "on" : "off"));
                }
                QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("buHide")),
                                  Qt::LeftButton);
                if (!QTest::qWaitFor([panel] { return !panel->isVisible(); }, kHangGuardMs))
                    faults << name + ": the range panel stayed";
                check(QStringLiteral("range-removed"));
                for (int i = 0; i < 2; ++i) {
                    if (!clickMenuPath(window, ratingBar))
                        faults << "no rating bar entry in the View menu";
                    check(QStringLiteral("rating-bar-%1")
                              .arg(plane->isRatingBarVisible() ? "on" : "off"));
                }
            };
            sweep(kWindow);
            // As narrow as the window can be at this text scale.
            const QSize margins = window->frameGeometry().size() - window->size();
            const int narrowest =
                std::max(window->minimumSize().width(), window->minimumSizeHint().width());
            sweep(QSize(narrowest + margins.width(), kWindow.height()));
            closeSoon(window);
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::No); }, {}, 240000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        for (const int dpi : kDpis) {
            qputenv(kDpiVariable, QByteArray::number(dpi));
            failed += virtualx::rerun(argc, argv, kChildVariable, kScreen, true) != 0 ? 1 : 0;
        }
        return failed;
    }
    return runPhotographed<TestPanelWidth>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_panelwidth.moc"

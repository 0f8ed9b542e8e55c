// The practice plane's tones and lyrics on a road of window sizes through the real window:
// the test runs itself again on virtual X servers of their own (1920 x 1080, with a window
// manager), the program in English, at 100, 125 and 150 % text (QT_FONT_DPI 96, 120, 144).
// The first example (the round with the lyrics) opens in the maximised window; on one road
// of each text size the rating bar of the tones is switched off in the View menu, on the
// other a range is marked by a drag on the plane with the rating bar on. Then the window is
// un-maximised, made 1366 x 768, 1200 x 650, 900 x 560 and 682 x 512 by its frame's edge
// (or as near as its minimum size lets it), maximised again, and the view restored in the
// View menu. After every step, a view the program made: the tones of the visible time range
// stand inside the plane with the lyrics band whole under them where the plane holds both,
// and the tone at the play cursor where it does not (planechecks.h). One road alone runs
// where QUORILO_RESIZEROAD_ROAD holds its index.
// Pictures: test-output/resizeroad-<road>-<step>.png.

#include "kernel/CKernel.h"
#include "planelooks.h"
#include "programdriver.h"
#include "roadhand.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"
#include "windowsteps.h"

#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <iterator>

using namespace programdriver;
using namespace windowsteps;
using namespace roadhand;

namespace {

constexpr char kChildVariable[] = "QUORILO_RESIZEROAD_CHILD";
constexpr char kRoadVariable[] = "QUORILO_RESIZEROAD_ROAD";
const QSize kScreen(1920, 1080);
// How long one road may go on, in ticks of the program driver (runProgram): a busy machine
// holds the road and the ticks back alike.
constexpr int kRoadMs = 240000;

struct Road
{
    const char* name;
    int fontDpi;
    // A range marked with the rating bar on; else the rating bar off and no range.
    bool marked;
};

const Road kRoads[] = {
    {"100-plain", 96, false},  {"100-marked", 96, true},  {"125-plain", 120, false},
    {"125-marked", 120, true}, {"150-plain", 144, false}, {"150-marked", 144, true},
};

const QSize kSizes[] = {{1366, 768}, {1200, 650}, {900, 560}, {682, 512}};

App* s_app = nullptr;

} // namespace

class TestResizeRoad : public QObject
{
    Q_OBJECT

private slots:
    void tonesStayInSight();
};

void TestResizeRoad::tonesStayInSight()
{
    const int roadIndex = qEnvironmentVariableIntValue(kRoadVariable);
    QVERIFY(roadIndex >= 0 && roadIndex < int(std::size(kRoads)));
    const Road& road = kRoads[roadIndex];
    PlaneLooks looks(QStringLiteral("resizeroad"), QLatin1String(road.name));
    QVERIFY(looks.clearPictures());
    QVERIFY(startInLanguage(QStringLiteral("en")));
    QStringList& faults = looks.faults;
    const auto look = [&](MainWindow* window, const QString& name, const QString& when) {
        looks.look(window, name, when);
    };

    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            if (!openExampleMaximised(window, faults))
                return window->closeWithoutAsking();
            look(window, QStringLiteral("opened"), QStringLiteral("after opening the example"));

            ActionWidget* plane = g_pGui->getActionWidget();
            const QStringList ratingBar = {QStringLiteral("View"),
                                           QStringLiteral("Rating Bar of the Tones")};
            for (int i = 0; i < 2 && plane->isRatingBarVisible() != road.marked; ++i)
                if (!clickMenuPath(window, ratingBar))
                    faults << "no rating bar entry in the View menu";
            if (plane->isRatingBarVisible() != road.marked)
                faults << "the View menu does not switch the rating bar";
            if (road.marked) {
                markRange(plane, faults);
                look(window, QStringLiteral("range"), QStringLiteral("with a range marked"));
            } else {
                look(window, QStringLiteral("rating-bar-off"),
                     QStringLiteral("with the rating bar off"));
            }

            window->showNormal();
            if (!QTest::qWaitFor([window] { return !window->isMaximized(); }, kHangGuardMs)
                || !waitPlaneSettled())
                faults << "the window was not un-maximised";
            look(window, QStringLiteral("unmaximised"), QStringLiteral("after un-maximising"));
            for (const QSize& size : kSizes) {
                // A window whose minimum size is larger stops there; the plane is looked
                // at all the same.
                if (!resizeWindow(window, size))
                    qInfo().noquote()
                        << "the window took" << rectText(window->frameGeometry()) << "for" << size;
                const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
                look(window, name, QStringLiteral("after resizing to ") + name);
            }
            window->showMaximized();
            if (!waitMaximized(window) || !waitPlaneSettled())
                faults << "the window did not maximise";
            look(window, QStringLiteral("maximised"), QStringLiteral("after maximising"));
            if (!clickMenuPath(window, {QStringLiteral("View"), QStringLiteral("Restore"),
                                        QStringLiteral("View")}))
                faults << "no View > Restore > View entry";
            look(window, QStringLiteral("restored"), QStringLiteral("after View > Restore > View"));
            window->closeWithoutAsking();
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::Ok); }, {}, kRoadMs);

    qInfo().noquote() << "pictures:" << looks.pictures().join(' ');
    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults, QLatin1String(road.name))));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        const bool one = qEnvironmentVariableIsSet(kRoadVariable);
        for (int i = 0; i < int(std::size(kRoads)); ++i) {
            if (one && i != qEnvironmentVariableIntValue(kRoadVariable))
                continue;
            qputenv(kRoadVariable, QByteArray::number(i));
            // The text scale of the road, as the desktop sets it.
            qputenv("QT_FONT_DPI", QByteArray::number(kRoads[i].fontDpi));
            failed += virtualx::rerun(argc, argv, kChildVariable, kScreen, true) != 0;
        }
        return failed;
    }
    return runPhotographed<TestResizeRoad>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_resizeroad.moc"

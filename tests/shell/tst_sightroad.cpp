// The notes and the lyrics whole in the windows a singer's desktop gives: the test runs itself
// again on virtual X servers of their own with a window manager, each a screen size, a
// desktop font and a text size (QT_FONT_DPI 96, 120, 144), the program in English. The first
// example (the round with the lyrics) opens in the maximised window; then the window is
// un-maximised, resized by its frame's edge (a height alone in steps of 40 px down to the
// window's minimum, a width one pixel narrower), the range panel and the rating bar come,
// and the view is restored in the View menu. After every step the plane is painted and what
// the paint drew is judged (support/notesinsight.h): the note heads and the lyrics band
// whole where the plane holds them, else the tone at the play cursor whole with the band
// under it. One road alone runs where QUORILO_SIGHTROAD_ROAD holds its index.
// Pictures: test-output/sightroad-<road>-<step>.png.

#include "kernel/CKernel.h"
#include "planelooks.h"
#include "programdriver.h"
#include "roadhand.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "windowsteps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

using namespace programdriver;
using namespace windowsteps;
using namespace roadhand;

namespace {

constexpr char kChildVariable[] = "QUORILO_SIGHTROAD_CHILD";
constexpr char kRoadVariable[] = "QUORILO_SIGHTROAD_ROAD";
// How long one road may go on, in ticks of the program driver (runProgram): a busy machine
// holds the road and the ticks back alike.
constexpr int kRoadMs = 240000;
// A height alone shrinks in steps of this many pixels.
constexpr int kHeightStep = 40;

// What a road does after the example opened in the maximised window.
enum class Steps {
    // Un-maximise; then the height alone in steps down to the minimum, the width a pixel
    // narrower, View -> Restore.
    unmaximise,
    // Un-maximise, then resize to the first size and the height alone to the second.
    unmaximiseResize,
    // Maximised: the rating bar off, a range marked (the range panel comes), the rating bar
    // on, View -> Restore.
    panels,
};

struct Road
{
    const char* name;
    QSize screen;
    const char* font;
    int fontDpi;
    Steps steps;
    QSize size = {};
    int height = 0;
};

const Road kRoads[] = {
    {"1600-dejavu", {1600, 900}, "DejaVu Sans", 96, Steps::unmaximise},
    {"1600-nimbus", {1600, 900}, "Nimbus Sans", 96, Steps::unmaximise},
    {"1280-dejavu-125", {1280, 720}, "DejaVu Sans", 120, Steps::unmaximise},
    {"1280-dejavu-125-resized",
     {1280, 720},
     "DejaVu Sans",
     120,
     Steps::unmaximiseResize,
     {1152, 648},
     438},
    {"1100-liberation", {1100, 620}, "Liberation Sans", 96, Steps::unmaximiseResize, {990, 558}},
    {"1024-liberation-150", {1024, 600}, "Liberation Sans", 144, Steps::panels},
};

App* s_app = nullptr;

// The desktop font of a road: fontconfig's sans-serif, which Qt takes without a desktop
// theme, read from the private configuration folder that the child's environment copies.
bool writeFontConfig(const QString& folder, const char* family)
{
    if (!QDir().mkpath(folder + QStringLiteral("/fontconfig")))
        return false;
    QFile file(folder + QStringLiteral("/fontconfig/fonts.conf"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig>\n"
                       "  <alias binding=\"strong\"><family>sans-serif</family><prefer>"
                       "<family>%1</family></prefer></alias>\n"
                       "  <alias binding=\"strong\"><family>Sans Serif</family><prefer>"
                       "<family>%1</family></prefer></alias>\n"
                       "</fontconfig>\n")
            .arg(QLatin1String(family))
            .toUtf8());
    return file.error() == QFile::NoError;
}

} // namespace

class TestSightRoad : public QObject
{
    Q_OBJECT

private slots:
    void notesAndLyricsWhole();
};

void TestSightRoad::notesAndLyricsWhole()
{
    const int roadIndex = qEnvironmentVariableIntValue(kRoadVariable);
    QVERIFY(roadIndex >= 0 && roadIndex < int(std::size(kRoads)));
    const Road& road = kRoads[roadIndex];
    // The road's desktop font is the one the program got.
    const QString family = QFontInfo(QApplication::font()).family();
    QVERIFY2(family.startsWith(QLatin1String(road.font)),
             qPrintable(QStringLiteral("the desktop font is %1, not %2 (is it installed?)")
                            .arg(family, QLatin1String(road.font))));
    PlaneLooks looks(QStringLiteral("sightroad"), QLatin1String(road.name));
    QVERIFY(looks.clearPictures());
    QVERIFY(startInLanguage(QStringLiteral("en")));
    QStringList& faults = looks.faults;
    const auto look = [&](MainWindow* window, const QString& name, const QString& when) {
        looks.look(window, name, when);
    };
    // The frame's height alone in steps down to where the window stops shrinking.
    const auto shrinkHeight = [&](MainWindow* window) {
        for (int i = 0; i < 12; ++i) {
            const QSize before = window->frameGeometry().size();
            const QSize wanted(before.width(), before.height() - kHeightStep);
            resizeWindow(window, wanted);
            const QSize now = window->frameGeometry().size();
            look(window, QStringLiteral("height-%1").arg(now.height()),
                 QStringLiteral("after making the window %1 high").arg(now.height()));
            if (now.height() > wanted.height())
                break;
        }
    };
    const auto restore = [&](MainWindow* window) {
        if (!clickMenuPath(window, {QStringLiteral("View"), QStringLiteral("Restore"),
                                    QStringLiteral("View")}))
            faults << "no View > Restore > View entry";
        look(window, QStringLiteral("restored"), QStringLiteral("after View > Restore > View"));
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
            if (road.steps == Steps::panels) {
                if (plane->isRatingBarVisible() && !clickMenuPath(window, ratingBar))
                    faults << "no rating bar entry in the View menu";
                look(window, QStringLiteral("rating-bar-off"),
                     QStringLiteral("with the rating bar off"));
                markRange(plane, faults);
                look(window, QStringLiteral("range"), QStringLiteral("with a range marked"));
                if (!clickMenuPath(window, ratingBar))
                    faults << "no rating bar entry in the View menu";
                if (!plane->isRatingBarVisible())
                    faults << "the View menu does not switch the rating bar on";
                look(window, QStringLiteral("rating-bar"),
                     QStringLiteral("with the range and the rating bar"));
                restore(window);
                return window->closeWithoutAsking();
            }

            window->showNormal();
            if (!QTest::qWaitFor([window] { return !window->isMaximized(); }, kHangGuardMs)
                || !waitPlaneSettled())
                faults << "the window was not un-maximised";
            look(window, QStringLiteral("unmaximised"), QStringLiteral("after un-maximising"));
            if (road.steps == Steps::unmaximiseResize) {
                const QString name =
                    QStringLiteral("%1x%2").arg(road.size.width()).arg(road.size.height());
                if (!resizeWindow(window, road.size))
                    qInfo().noquote()
                        << "the window took" << rectText(window->frameGeometry()) << "for" << name;
                look(window, name, QStringLiteral("after resizing to ") + name);
                if (road.height > 0) {
                    const QSize size(window->frameGeometry().width(), road.height);
                    resizeWindow(window, size);
                    look(window, QStringLiteral("height-%1").arg(road.height),
                         QStringLiteral("after making the window %1 high").arg(road.height));
                }
                return window->closeWithoutAsking();
            }
            shrinkHeight(window);
            const QSize now = window->frameGeometry().size();
            resizeWindow(window, QSize(now.width() - 1, now.height()));
            look(window, QStringLiteral("narrower"),
                 QStringLiteral("after making the window a pixel narrower"));
            restore(window);
            window->closeWithoutAsking();
        },
        [](QMessageBox* box) { clickButton(box, QMessageBox::Ok); }, {}, kRoadMs);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults, QLatin1String(road.name))));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        const bool one = qEnvironmentVariableIsSet(kRoadVariable);
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        for (int i = 0; i < int(std::size(kRoads)); ++i) {
            if (one && i != qEnvironmentVariableIntValue(kRoadVariable))
                continue;
            const Road& road = kRoads[i];
            QTemporaryDir config;
            if (!config.isValid() || !writeFontConfig(config.path(), road.font)) {
                std::fprintf(stderr, "%s: no font configuration for %s\n", argv[0], road.name);
                ++failed;
                continue;
            }
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
            qputenv(kRoadVariable, QByteArray::number(i));
            // The text size of the road, as the desktop sets it.
            qputenv("QT_FONT_DPI", QByteArray::number(road.fontDpi));
            failed += virtualx::rerun(argc, argv, kChildVariable, road.screen, true) != 0;
            qputenv("XDG_CONFIG_HOME", configHome);
        }
        return failed;
    }
    return runPhotographed<TestSightRoad>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_sightroad.moc"

// The practice view in the running program on a real X server: the test runs itself again on a
// virtual X server of its own with a window manager and gives the program a project file on its
// command line. Once the maximised window shows that project, the practice view must be laid out
// (staff header, plane, keyboard and pitch bar side by side, ruler and time bar under the plane,
// the sound tool bar at the bottom), the real mouse pointer is moved over the plane and the status
// bar's time must follow it. The screen goes to the build's "test-output" folder as
// practice-view.png.

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "panels/NoteWidget.h"
#include "view/ActionWidget.h"
#include "view/ClavWidget.h"
#include "view/MainWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <vector>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_PRACTICESHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
const char* const kProject = QUORILO_SOURCE_DIR "/tests/kernel/data/rich.pemzo";

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

class TestPracticeScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void practiceViewFollowsTheMouse();
};

void TestPracticeScreenshot::practiceViewFollowsTheMouse()
{
    QVERIFY(QDir().mkpath(outputDir()));
    const QString file = outputDir() + QStringLiteral("/practice-view.png");
    QFile::remove(file);

    QString why;
    QString opened;
    bool taken = false;
    QStringList problems;
    QString timeBefore;
    QString timeAfter;
    QString timeExpected;

    markFirstStartDone();
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            // The program's start opened the project named on its command line.
            opened = window->getCurFile();
            auto* poll = new QTimer(window);
            poll->setInterval(50);
            int ticks = 0;
            QObject::connect(poll, &QTimer::timeout, window, [&, window, poll]() mutable {
                // Wait for the window manager to maximise the window (at most 3 s).
                if (window->frameGeometry().width() < window->screen()->availableSize().width()
                    && ++ticks < 60)
                    return;
                poll->stop();
                QTest::qWait(300);

                const CGui& gui = *g_pGui;
                const QRect note = globalRect(gui.getNoteWidget());
                const QRect plane = globalRect(gui.getActionWidget());
                const QRect clav = globalRect(gui.getClavWidget());
                const QRect pitchBar = globalRect(gui.getYScrZWidget());
                const QRect timeBar = globalRect(gui.getXScrZWidget());
                const QRect central = globalRect(window->centralWidget());
                if (!(note.right() < plane.left() && plane.right() < clav.left()
                      && clav.right() < pitchBar.left()))
                    problems << QStringLiteral("columns out of order");
                if (!(plane.bottom() < timeBar.top() && timeBar.width() > central.width() - 12))
                    problems << QStringLiteral("time bar not under the plane");
                if (plane.width() < central.width() / 2 || plane.height() < central.height() / 2)
                    problems << QStringLiteral("plane %1x%2 in %3x%4")
                                    .arg(plane.width())
                                    .arg(plane.height())
                                    .arg(central.width())
                                    .arg(central.height());

                // The real pointer over the plane: the status bar shows the time under it.
                QLabel* time = nullptr;
                for (QLabel* l : window->statusBar()->findChildren<QLabel*>())
                    if (l->toolTip().startsWith(QStringLiteral("Zeit")) && !l->text().isEmpty())
                        time = l;
                if (!time) {
                    problems << QStringLiteral("no time field");
                } else {
                    ActionWidget* actionWidget = gui.getActionWidget();
                    const QPoint at(actionWidget->width() * 2 / 3, actionWidget->height() / 3);
                    QCursor::setPos(actionWidget->mapToGlobal(QPoint(10, 10)));
                    QTest::qWait(200);
                    timeBefore = time->text();
                    QCursor::setPos(actionWidget->mapToGlobal(at));
                    // Bounded wait: a failure must still close the window.
                    QElapsedTimer waited;
                    waited.start();
                    while (time->text() == timeBefore && waited.elapsed() < 5000)
                        QTest::qWait(20);
                    timeAfter = time->text();
                    const CSongDoc& doc = *g_pKernel->getSongDoc();
                    const double mouse = g_pKernel->getMouseCursorPos();
                    timeExpected = MainWindow::timeText(mouse * doc.getRecTempo(doc.getPractMode()));
                    // The cursor stands at the pointer's column.
                    const double pixel = actionWidget->xToTime(at.x() + 1) - actionWidget->xToTime(at.x());
                    if (std::abs(mouse - actionWidget->xToTime(at.x())) > pixel)
                        problems << QStringLiteral("mouse cursor at %1 s, pointer at %2 s")
                                        .arg(mouse)
                                        .arg(actionWidget->xToTime(at.x()));
                }
                QTest::qWait(300);
                taken = virtualx::photograph(file, &why);
                // Opening made no change: no save question.
                QTimer::singleShot(0, window, &MainWindow::closeWithoutAsking);
            });
            poll->start();
        },
        {}, {}, 120000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(QString::fromUtf8(kProject)).canonicalFilePath());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY2(taken, qPrintable(why));
    QCOMPARE(timeAfter, timeExpected);
    QVERIFY(timeAfter != timeBefore);
    const QImage shot(file);
    QCOMPARE(shot.size(), QSize(kScreenWidth, kScreenHeight));
    QVERIFY(virtualx::coveredShare(shot, shot.rect()) > 0.95);
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable))
        return virtualx::rerun(argc, argv, kChildVariable, QSize(kScreenWidth, kScreenHeight), true);
    kerneltest::Environment env(argc, argv);
    // The program's own arguments, then the project to open.
    std::vector<char*> args(env.appArgv(), env.appArgv() + env.appArgc());
    QByteArray project(kProject);
    args.push_back(project.data());
    int appArgc = int(args.size());
    args.push_back(nullptr);
    App application(appArgc, args.data());
    s_app = &application;
    TestPracticeScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practicescreenshot.moc"

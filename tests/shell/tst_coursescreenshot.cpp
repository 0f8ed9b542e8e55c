// The course dialog in the running program on a real X server with a window manager: a
// user who has worked a few exercises (one of them open in the main window) looks at the
// course, and the screen is photographed into the build's "test-output" folder as
// quorilo-course.png.

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "programdriver.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_COURSE_SCREENSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

App* s_app = nullptr;

// Seven worked exercises of the first two chapters, from very good to poor.
bool seedProgress(QString& error)
{
    CCourse* course = g_pKernel->findCourse(g_courseId);
    const std::vector<CCourseExercise> exercises = course->getExercises();
    const double errors[] = {0.0, 0.1, 0.35, 0.6, 0.9, 0.05, 0.2};
    const QString user = course->getUsers().front();
    for (int i = 0; i < 7; ++i) {
        CCourseExState state;
        state.worked = true;
        state.date = QDateTime(QDate(2024, 3, 1 + i), QTime(9, 0), Qt::UTC);
        state.rating.completeness = 1.0;
        state.rating.meanError = state.rating.totalError = errors[i];
        if (!course->setExState(user, exercises[size_t(i)].id, state, error))
            return false;
    }
    g_pKernel->getCourseList()->setCurrExercise(CCourseExRef{g_courseId, user, exercises[5].id});
    return true;
}

} // namespace

class TestCourseScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void courseDialogOverTheWindow();
};

void TestCourseScreenshot::courseDialogOverTheWindow()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/quorilo-course.png");
    QFile::remove(file);

    QString why;
    bool taken = false;
    bool seeded = false;
    QRect dialogFrame;
    markFirstStartDone();
    const RunLog log = runProgram(*s_app, [&](MainWindow* window) {
        seeded = seedProgress(why);
        // Shown without its own event loop, so that the driver leaves it alone.
        auto* dlg = new CourseZeltaDlg(window);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
        // The dialog settles (and its table glides to the stored position) first.
        QTimer::singleShot(1500, window, [&, window, dlg] {
            dialogFrame = dlg->frameGeometry();
            taken = virtualx::photograph(file, &why);
            dlg->close();
            closeSoon(window);
        });
    });

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(seeded, qPrintable(why));
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(taken, qPrintable(why));
    const QImage shot(file);
    QCOMPARE(shot.size(), QSize(kScreenWidth, kScreenHeight));
    // The whole dialog is on the screen.
    QVERIFY(QRect(0, 0, kScreenWidth, kScreenHeight).contains(dialogFrame));
    QVERIFY(dialogFrame.width() >= 1000);
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable))
        return virtualx::rerun(argc, argv, kChildVariable, QSize(kScreenWidth, kScreenHeight),
                               true);

    kerneltest::Environment env(argc, argv);
    App app(env.appArgc(), env.appArgv());
    s_app = &app;
    TestCourseScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_coursescreenshot.moc"

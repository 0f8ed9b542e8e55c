// The program on a real X server: the test runs itself again on a virtual X server of its own with
// a window manager, so that the splash shows, the main window opens maximised, and both are
// photographed (the root window, through the test's own X connection) into the build's
// "test-output" folder: quorilo-splash.png and quorilo-main.png.

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTest>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_SCREENSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

} // namespace

class TestScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void splashThenMaximisedWindow();
};

void TestScreenshot::splashThenMaximisedWindow()
{
    QVERIFY(QDir().mkpath(outputDir()));
    const QString splashFile = outputDir() + QStringLiteral("/quorilo-splash.png");
    const QString mainFile = outputDir() + QStringLiteral("/quorilo-main.png");
    QFile::remove(splashFile);
    QFile::remove(mainFile);

    QString why;
    bool splashTaken = false;
    bool mainTaken = false;
    QString title;
    QRect frame;
    int ticksWaited = 0;
    markFirstStartDone();
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            // The window manager maximises the window shortly after it was mapped, later on
            // a busy machine; give it up to 15 s before the picture is taken anyway.
            auto* poll = new QTimer(window);
            poll->setInterval(50);
            QObject::connect(poll, &QTimer::timeout, window, [&, window, poll] {
                const QSize avail = window->screen()->availableSize();
                if (window->frameGeometry().width() < avail.width() && ++ticksWaited < 300)
                    return;
                poll->stop();
                // Let the window paint once more before the picture.
                QTest::qWait(300);
                title = window->windowTitle();
                frame = window->frameGeometry();
                mainTaken = virtualx::photograph(mainFile, &why);
                closeSoon(window);
            });
            poll->start();
        },
        {},
        [&] {
            if (splashTaken
                || (g_pGui && g_pGui->getMainWindow() && g_pGui->getMainWindow()->isVisible()))
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QSplashScreen*>(w) && w->isVisible()) {
                    QTest::qWait(200); // the splash paints itself
                    splashTaken = virtualx::photograph(splashFile, &why);
                }
        });

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(splashTaken, qPrintable(why));
    QVERIFY2(mainTaken, qPrintable(why));
    QCOMPARE(title, QStringLiteral("Unbenannt[*] - quorilo 1.1"));

    const QImage splash(splashFile);
    QCOMPARE(splash.size(), QSize(kScreenWidth, kScreenHeight));
    // The splash picture sits in the middle of the otherwise black screen.
    const QSize splashSize = QImage(QStringLiteral(":/gui/images/splashScreen.png")).size();
    const QRect splashArea(
        QPoint((kScreenWidth - splashSize.width()) / 2, (kScreenHeight - splashSize.height()) / 2),
        splashSize);
    QVERIFY(virtualx::coveredShare(splash, splashArea.adjusted(4, 4, -4, -4)) > 0.95);
    QVERIFY(virtualx::coveredShare(splash, QRect(0, 0, kScreenWidth, splashArea.top() - 4)) < 0.05);

    const QImage shot(mainFile);
    QCOMPARE(shot.size(), QSize(kScreenWidth, kScreenHeight));
    QVERIFY2(
        frame.width() >= kScreenWidth - 2,
        qPrintable(QStringLiteral("window frame %1x%2").arg(frame.width()).arg(frame.height())));
    QVERIFY(virtualx::coveredShare(shot, shot.rect()) > 0.95);
}

int main(int argc, char** argv)
{
    return runPhotographed<TestScreenshot>(argc, argv, kChildVariable,
                                           QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_screenshot.moc"

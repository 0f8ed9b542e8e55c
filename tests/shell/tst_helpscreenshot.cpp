// The program's help in the real Qt Assistant: the test runs itself again on a virtual X server of
// its own with a window manager, runs the program with the built help and the viewer link of the
// build in its module folder, asks for a help page at an anchor and then for the contents,
// photographs the screen once the viewer's window is up (test-output/qtassistant-<lang>.png), and
// checks that the end of the program stops the viewer.

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "shell/QtAssistant.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <signal.h>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_HELP_SCREENSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// The viewer builds its search index on its first start, which takes a while under load.
constexpr int kViewerWaitMs = 60000;
// A program run that has not ended by then fails the test instead of hanging it.
constexpr int kRunLimitMs = kViewerWaitMs + 30000;

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

// True once a top-level window of that title is mapped on the X server.
bool windowShown(const QString& title)
{
    QProcess tool;
    tool.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit
           && tool.exitCode() == 0
           && QString::fromUtf8(tool.readAllStandardOutput()).contains('"' + title + '"');
}

} // namespace

class TestHelpScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void viewerOpensAtAnchor_data();
    void viewerOpensAtAnchor();
};

void TestHelpScreenshot::viewerOpensAtAnchor_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title"); // of the viewer's window
    QTest::newRow("de") << "de"
                        << "Quorilo Hilfe";
    QTest::newRow("en") << "en"
                        << "Quorilo Help";
}

void TestHelpScreenshot::viewerOpensAtAnchor()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QDir().mkpath(outputDir()));
    const QString shot = outputDir() + QStringLiteral("/qtassistant-%1.png").arg(language);
    QFile::remove(shot);

    // The module folder holds what the program's folder of the build holds for help and
    // for the English texts of the window around it.
    const QDir module(kerneltest::moduleDir());
    for (const char* name : {"assistant", "help", "translations"}) {
        QFile::remove(module.filePath(QLatin1String(name)));
        QVERIFY(QFile::link(QStringLiteral(QUORILO_BINARY_DIR "/bin/") + name,
                            module.filePath(QLatin1String(name))));
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings().clear();
    QSettings().setValue(QStringLiteral("kernel/language"), language);
    markFirstStartDone();

    qint64 viewerPid = 0;
    bool shown = false;
    bool onePid = false;
    bool taken = false;
    QString why;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            window->on_helpGoPractModeSpec();
            QtAssistant* viewer = g_pGui->getQtAssistant();
            viewerPid = viewer->processId();
            shown = QTest::qWaitFor([&] { return windowShown(title); }, kViewerWaitMs);
            // The page and its pictures need a moment after the window is mapped.
            QTest::qWait(1500);
            taken = virtualx::photograph(shot, &why);
            window->on_helpContents();
            onePid = viewer->isRunning() && viewer->processId() == viewerPid;
            closeSoon(window);
        },
        {}, {}, kRunLimitMs);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY(viewerPid > 0);
    QVERIFY2(shown, qPrintable(title));
    QVERIFY(onePid);
    QVERIFY2(taken, qPrintable(why));
    const QImage image(shot);
    QCOMPARE(image.size(), QSize(kScreenWidth, kScreenHeight));
    QVERIFY(virtualx::coveredShare(image, image.rect()) > 0.9);
    // The program's end stopped the viewer.
    QCOMPARE(::kill(pid_t(viewerPid), 0), -1);
}

int main(int argc, char** argv)
{
    return runPhotographed<TestHelpScreenshot>(argc, argv, kChildVariable,
                                               QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_helpscreenshot.moc"

// The tutorial video playing in its dialog, on a real X server: the test runs itself again on a
// virtual X server of its own with a window manager, runs the program with the videos of the build
// in its module folder, opens the video from the help menu, waits until the first video has played
// a while and photographs the screen (test-output/quorilo-video.png).

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "shell/VideoDlg.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QSlider>
#include <QTest>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_VIDEO_SCREENSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// How far (ms) the video plays before the picture; the decoder starts slowly under load.
constexpr int kPlayedMs = 5000;
constexpr int kPlayWaitMs = 60000;

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

} // namespace

class TestVideoScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void firstVideoPlays();
};

void TestVideoScreenshot::firstVideoPlays()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QDir().mkpath(outputDir()));
    const QString shot = outputDir() + QStringLiteral("/quorilo-video.png");
    QFile::remove(shot);
    // The module folder holds the language folders of the build, with the videos.
    const QDir module(kerneltest::moduleDir());
    QFile::remove(module.filePath(QStringLiteral("language")));
    QVERIFY(QFile::link(QStringLiteral(QUORILO_BINARY_DIR "/bin/language"),
                        module.filePath(QStringLiteral("language"))));
    markFirstStartDone();

    int played = 0;
    QString title;
    QRect canvas;
    bool taken = false;
    QString why;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            window->on_helpVideo();
            VideoDlg* dlg = g_pGui->getVideoDlg();
            auto* position = dlg->findChild<QSlider*>(QStringLiteral("slPos"));
            const bool reached =
                QTest::qWaitFor([&] { return position->value() >= kPlayedMs; }, kPlayWaitMs);
            Q_UNUSED(reached) // the position is checked below
            played = position->value();
            title = dlg->findChild<QComboBox*>(QStringLiteral("cbVideo"))->currentText();
            QWidget* picture = dlg->findChild<QWidget*>(QStringLiteral("wiCanvas"));
            canvas = QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size());
            taken = virtualx::photograph(shot, &why);
            closeSoon(window);
        },
        {}, {}, kPlayWaitMs + 30000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(played >= kPlayedMs, qPrintable(QString::number(played)));
    QCOMPARE(title, QStringLiteral("1/2: Üben mit Vorlage"));
    QVERIFY2(taken, qPrintable(why));
    const QImage image(shot);
    QCOMPARE(image.size(), QSize(kScreenWidth, kScreenHeight));
    // The picture area shows a slide, not just the canvas's black.
    QSet<QRgb> colours;
    const QRect area = canvas.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
}

int main(int argc, char** argv)
{
    return runPhotographed<TestVideoScreenshot>(argc, argv, kChildVariable,
                                                QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_videoscreenshot.moc"

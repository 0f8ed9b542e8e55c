// Every shipped tutorial video played to its end through the program's own player, as a
// singer watches them: the test runs itself again on a virtual X server of its own with a
// window manager, starts the program in each language that ships videos (sound through the
// test's sound server, as a singer's program plays), opens Help > Watch Video with clicks
// and lets the dialog play both videos one after the other. An error of the player (the
// dialog's error box) fails the test; at the end of each video the dialog is photographed
// (test-output/video-end-<file name>.png).

#include "foundation/appconsts.h"
#include "programdriver.h"
#include "shell/CVideoPlayer.h"
#include "shell/VideoDlg.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_VIDEO_PLAYBACK_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Both videos of a language last about a minute; the rest is for the decoder's start and a
// busy machine.
constexpr int kPlayWaitMs = 150000;

App* s_app = nullptr;

QString videoDir(const QString& language)
{
    return QStringLiteral(QUORILO_SOURCE_DIR "/resources/language/%1/video").arg(language);
}

// What the program's player met, watched from before the dialog connects to it: at the
// end of a video the picture is taken before the dialog goes on to the next one.
struct Watch
{
    QStringList files; // the videos of the language, in the dialog's order
    QStringList ended; // the base names of the videos that reached their end
    QStringList pictures;
    QString why;    // why a picture failed
    QString errors; // the player's errors, with where they came
    CVideoPlayer* player = nullptr;
};
Watch* s_watch = nullptr;

CVideoPlayer* makeWatchedPlayer()
{
    auto* player = new CMediaVideoPlayer;
    Watch& watch = *s_watch;
    watch.player = player;
    QObject::connect(player, &CVideoPlayer::errorOccurred, [player, &watch] {
        watch.errors += QStringLiteral("%1 at %2 of %3 ms\n")
                            .arg(player->errorString())
                            .arg(player->position())
                            .arg(player->duration());
        // The dialog's error box runs a loop of its own: it is read and closed from there.
        QTimer::singleShot(200, [&watch] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                watch.errors += box->text() + '\n';
                box->reject();
            }
        });
    });
    QObject::connect(player, &CVideoPlayer::mediaStatusChanged,
                     [&watch](QMediaPlayer::MediaStatus s) {
                         if (s != QMediaPlayer::EndOfMedia)
                             return;
                         const QString name =
                             QFileInfo(watch.files.value(watch.ended.size())).completeBaseName();
                         watch.ended << name;
                         VideoDlg* dlg = g_pGui ? g_pGui->getVideoDlg() : nullptr;
                         if (!dlg)
                             return;
                         const QString picture = widgettest::testOutputDir()
                                                 + QStringLiteral("/video-end-%1.png").arg(name);
                         QFile::remove(picture);
                         if (virtualx::photograph(picture, &watch.why, dlg->frameGeometry()))
                             watch.pictures << picture;
                     });
    return player;
}

} // namespace

class TestVideoPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyVideoPlaysToItsEnd_data();
    void everyVideoPlaysToItsEnd();
    void cleanupTestCase();
};

void TestVideoPlayback::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The module folder holds the language folders of the build, with the videos.
    const QDir module(kerneltest::moduleDir());
    QFile::remove(module.filePath(QStringLiteral("language")));
    QVERIFY(QFile::link(QStringLiteral(QUORILO_BINARY_DIR "/bin/language"),
                        module.filePath(QStringLiteral("language"))));
    CGui::setVideoPlayerFactory(&makeWatchedPlayer);
}

void TestVideoPlayback::cleanupTestCase()
{
    CGui::setVideoPlayerFactory(nullptr);
}

void TestVideoPlayback::everyVideoPlaysToItsEnd_data()
{
    QTest::addColumn<QString>("language");
    const QDir root(QStringLiteral(QUORILO_SOURCE_DIR "/resources/language"));
    int languages = 0;
    for (const QString& code : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QDir(videoDir(code)).entryList({QStringLiteral("*.wmv")}, QDir::Files).isEmpty())
            continue;
        QTest::newRow(qPrintable(code)) << code;
        ++languages;
    }
    QVERIFY(languages >= 2);
}

void TestVideoPlayback::everyVideoPlaysToItsEnd()
{
    QFETCH(QString, language);
    Watch watch;
    for (const QString& pattern : g_videoFallbackPatterns)
        watch.files
            << QDir(videoDir(language)).filePath(QFileInfo(pattern.arg(language)).fileName());
    // Every shipped video is one of the dialog's.
    QStringList shipped =
        QDir(videoDir(language)).entryList({QStringLiteral("*.wmv")}, QDir::Files);
    for (const QString& file : watch.files)
        shipped.removeAll(QFileInfo(file).fileName());
    QVERIFY2(shipped.isEmpty(), qPrintable(shipped.join(' ')));
    s_watch = &watch;

    markFirstStartDone();
    QSettings().setValue(QStringLiteral("kernel/language"), language);
    QString title;
    bool clicked = false;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            QAction* video = nullptr;
            for (QAction* a : window->findChildren<QAction*>())
                if (a->text() == MainWindow::tr("Vi&deo ansehen"))
                    video = a;
            clicked = video && widgettest::clickMenuEntry(window->menuBar(), video);
            VideoDlg* dlg = g_pGui->getVideoDlg();
            if (dlg) {
                // Whether they ended is checked below.
                (void)QTest::qWaitFor(
                    [&] {
                        return watch.ended.size() == watch.files.size() || !watch.errors.isEmpty();
                    },
                    kPlayWaitMs);
                title = dlg->findChild<QComboBox*>(QStringLiteral("cbVideo"))->currentText();
            }
            closeSoon(window);
        },
        {}, {}, kPlayWaitMs + 30000);
    s_watch = nullptr;

    QCOMPARE(log.exitCode, 0);
    QVERIFY(clicked);
    QVERIFY2(watch.errors.isEmpty(), qPrintable(watch.errors + title));
    // The dialog's own error boxes (none may have come).
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QCOMPARE(watch.ended.size(), watch.files.size());
    QVERIFY2(watch.pictures.size() == watch.files.size(), qPrintable(watch.why));
    // Each picture shows the video's last frame, not just the black canvas.
    for (const QString& picture : watch.pictures) {
        const QImage image(picture);
        QVERIFY2(virtualx::coveredShare(image, image.rect()) > 0.5, qPrintable(picture));
    }
}

int main(int argc, char** argv)
{
    return runPhotographed<TestVideoPlayback>(argc, argv, kChildVariable,
                                              QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_videoplayback.moc"

// Every shipped tutorial video played to its end through the program's own player, as a
// singer watches them: the test runs itself again on a virtual X server of its own with a
// window manager, starts the program in each language that ships videos (sound through the
// test's sound server, as a singer's program plays), opens Help > Watch Video with clicks
// and lets the dialog play both videos one after the other. An error box of the dialog
// fails the test (a stream error that the dialog meets by loading the video again, as on a
// busy machine at a video's start, is only written to the log), and so does any error of
// the player in the seconds after the last video's end, when the dialog must still show
// that video's last frame with its button offering Play, and after the dialog is closed
// there and opened again from the menu; a click on Play then starts the video again from
// its start. At the end of each video the dialog
// is photographed (test-output/video-end-<file name>.png), and the picture again a few
// seconds after the last end (video-after-end-<file name>.png).

#include "foundation/appconsts.h"
#include "programdriver.h"
#include "shell/CVideoPlayer.h"
#include "shell/VideoCanvas.h"
#include "shell/VideoDlg.h"
#include "support/audiotest.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "support/widgettest.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_VIDEO_PLAYBACK_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Both videos of a language last about a minute; the rest is for the decoder's start and a
// busy machine.
constexpr int kPlayWaitMs = 150000;
// How long the dialog is watched after the last end, and then after Play, for errors.
constexpr int kAfterEndMs = 4000;
// A played-again video has left its start behind within this time, also on a busy machine.
constexpr int kRestartWaitMs = 20000;
constexpr qint64 kRestartedMs = 1500;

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
    QString why;        // why a picture failed
    QString errors;     // the player's errors after the last end, and the error boxes
    QString playErrors; // the player's errors while the videos play
    QImage endPicture;  // the video picture at the last end
    CVideoPlayer* player = nullptr;
};
Watch* s_watch = nullptr;

VideoCanvas* canvasOf(VideoDlg* dlg)
{
    return dlg ? dlg->findChild<VideoCanvas*>(QStringLiteral("wiCanvas")) : nullptr;
}

// The video picture's area on the screen.
QRect pictureOnScreen(VideoDlg* dlg)
{
    const VideoCanvas* canvas = canvasOf(dlg);
    return canvas ? QRect(canvas->mapToGlobal(QPoint(0, 0)), canvas->size()) : QRect();
}

// Every 4th pixel in both directions: the share that differs between two pictures of one
// size by more than a little in a channel (1 when the sizes differ), and the number of
// different colours.
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int differing = 0;
    int all = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++all)
            if (!widgettest::isNearColour(a.pixelColor(x, y), b.pixelColor(x, y), 8))
                ++differing;
    return all ? double(differing) / all : 1.0;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

CVideoPlayer* makeWatchedPlayer()
{
    auto* player = new CMediaVideoPlayer;
    Watch& watch = *s_watch;
    watch.player = player;
    QObject::connect(player, &CVideoPlayer::errorOccurred, [player, &watch] {
        const QString what = QStringLiteral("%1 at %2 of %3 ms\n")
                                 .arg(player->errorString())
                                 .arg(player->position())
                                 .arg(player->duration());
        if (watch.ended.size() < watch.files.size()) {
            watch.playErrors += what;
            qInfo("while playing: %s", qPrintable(what));
        } else {
            watch.errors += what;
        }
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
                         if (!virtualx::photograph(picture, &watch.why, dlg->frameGeometry()))
                             return;
                         watch.pictures << picture;
                         watch.endPicture = QImage(picture).copy(
                             pictureOnScreen(dlg).translated(-dlg->frameGeometry().topLeft()));
                     });
    return player;
}

// After the last end: no error for a while, the last frame still in the picture and the
// button offering Play; the dialog closed and opened again (reopen) without error; a click
// on Play plays the video again from its start, without error. What was wrong, as faults
// (the errors themselves are in the watch).
QStringList watchAfterTheEnd(VideoDlg* dlg, Watch& watch, const std::function<bool()>& reopen)
{
    const auto errorWithin = [&watch](int ms) {
        return QTest::qWaitFor([&watch] { return !watch.errors.isEmpty(); }, ms);
    };
    if (errorWithin(kAfterEndMs))
        return {QStringLiteral("an error after the end")};
    QStringList faults;
    CVideoPlayer* player = watch.player;
    auto* play = dlg->findChild<QPushButton*>(QStringLiteral("buPlay"));
    if (play->isChecked())
        faults << QStringLiteral("after the end the button offers Pause");
    if (player->state() != QMediaPlayer::StoppedState)
        faults << QStringLiteral("after the end the player is in state %1").arg(player->state());

    const QString name = QFileInfo(watch.files.constLast()).completeBaseName();
    const QString file =
        widgettest::testOutputDir() + QStringLiteral("/video-after-end-%1.png").arg(name);
    QString why;
    if (!virtualx::photograph(file, &why, pictureOnScreen(dlg))) {
        faults << why;
    } else {
        const QImage after(file);
        const double differing = differingShare(watch.endPicture, after);
        if (differing > 0.02)
            faults << QStringLiteral("the picture changed after the end (%1 of it)").arg(differing);
        if (colourCount(after) < 16)
            faults << QStringLiteral("after the end the picture is plain");
    }

    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("buClose")), Qt::LeftButton);
    if (dlg->isVisible())
        faults << QStringLiteral("the close button left the dialog open");
    if (errorWithin(kAfterEndMs))
        return faults << QStringLiteral("an error after closing at the end");
    if (!reopen() || g_pGui->getVideoDlg() != dlg || !dlg->isVisible())
        return faults << QStringLiteral("the menu did not show the dialog again");
    if (play->isChecked())
        faults << QStringLiteral("opened again after the end the button offers Pause");

    const qint64 atEnd = player->position();
    qint64 lowest = atEnd;
    QTest::mouseClick(play, Qt::LeftButton);
    const bool restarted = QTest::qWaitFor(
        [&] {
            lowest = std::min(lowest, player->position());
            return !watch.errors.isEmpty()
                   || (player->state() == QMediaPlayer::PlayingState && lowest < kRestartedMs
                       && player->position() >= kRestartedMs);
        },
        kRestartWaitMs);
    if (!restarted || lowest >= kRestartedMs)
        faults << QStringLiteral("Play at the end (%1 ms) did not start again from the start: "
                                 "state %2, position %3 ms, lowest %4 ms")
                      .arg(atEnd)
                      .arg(player->state())
                      .arg(player->position())
                      .arg(lowest);
    else if (!play->isChecked())
        faults << QStringLiteral("while playing again the button offers Play");
    (void)errorWithin(kAfterEndMs);
    return faults;
}

} // namespace

class TestVideoPlayback : public QObject
{
    Q_OBJECT

public:
    TestVideoPlayback() { audiotest::endAsTheProgram(); }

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
    QStringList faults; // what the dialog showed wrong after the last end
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
                if (watch.ended.size() == watch.files.size() && watch.errors.isEmpty())
                    faults = watchAfterTheEnd(dlg, watch, [&] {
                        return widgettest::clickMenuEntry(window->menuBar(), video);
                    });
            }
            closeSoon(window);
        },
        {}, {}, kPlayWaitMs + 30000);
    s_watch = nullptr;

    QCOMPARE(log.exitCode, 0);
    QVERIFY(clicked);
    QVERIFY2(watch.errors.isEmpty(), qPrintable(watch.errors + watch.playErrors + title));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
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

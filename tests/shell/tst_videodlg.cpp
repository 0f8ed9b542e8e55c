// The tutorial video dialog driven through its slots with a player stand-in (play, pause,
// the end of a video, seeking, volume, errors, closing while playing and after the end),
// the size fitting, the GUI controller's reused non-modal dialog, the language dialog, and
// the shipped videos, which the real player loads.
#include "foundation/appconsts.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/CVideoPlayer.h"
#include "shell/LanguageDlg.h"
#include "shell/MainWindow.h"
#include "shell/VideoCanvas.h"
#include "shell/VideoDlg.h"
#include "support/audiotest.h"
#include "support/fakevideoplayer.h"
#include "support/helplog.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QVideoWidget>
#include <QtTest>

#include <memory>

using namespace widgettest;

namespace {

const QString kVolumeKey = QStringLiteral("gui/videoVolume");
const std::vector<QString> kTitles = {QStringLiteral("1/2: Üben mit Vorlage"),
                                      QStringLiteral("2/2: Freies Üben")};
const std::vector<QString> kFiles = {QStringLiteral("/v/one.wmv"), QStringLiteral("/v/two.wmv")};

// A dialog over a player stand-in; the player is the dialog's.
struct Fixture
{
    explicit Fixture(int first = 0, int last = 1, bool modal = true, bool otherLanguage = false)
        : player(new FakeVideoPlayer),
          dlg(std::make_unique<VideoDlg>(nullptr, modal, kTitles, kFiles, first, last,
                                         QSize(872, 680), kVolumeKey, otherLanguage,
                                         QStringLiteral("https://example.org/videos"), player))
    {}
    void call(const char* slot) { QVERIFY(QMetaObject::invokeMethod(dlg.get(), slot)); }
    void callBool(const char* slot, bool b)
    {
        QVERIFY(QMetaObject::invokeMethod(dlg.get(), slot, Q_ARG(bool, b)));
    }
    QComboBox* combo() const { return child<QComboBox>(dlg.get(), "cbVideo"); }
    QPushButton* play() const { return child<QPushButton>(dlg.get(), "buPlay"); }

    FakeVideoPlayer* player;
    std::unique_ptr<VideoDlg> dlg;
};

QAction* findAction(MainWindow* window, const QString& menu, const QString& text)
{
    for (QAction* m : window->menuBar()->actions())
        if (m->menu() && m->text() == menu)
            for (QAction* a : m->menu()->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

CVideoPlayer* makeFakePlayer()
{
    return new FakeVideoPlayer;
}

} // namespace

class TestVideoDlg : public QObject
{
    Q_OBJECT

public:
    TestVideoDlg() { audiotest::endAsTheProgram(); }

private slots:
    void init();

    void opensOnTheFirstVideo_data();
    void opensOnTheFirstVideo();
    void playButtonFollowsThePlayer();
    void endOfVideoAdvancesInsideTheRange_data();
    void endOfVideoAdvancesInsideTheRange();
    void lastFrameStaysAndPlayStartsOver();
    void closingPausesOnlyAPlayingVideo_data();
    void closingPausesOnlyAPlayingVideo();
    void sliderSeeksOnlyOnDrags();
    void volumeStoredAtOnce();
    void playerErrorIsShown();
    void playerStreamErrorGoesOnOnce_data();
    void playerStreamErrorGoesOnOnce();
    void fitFactor_data();
    void fitFactor();
    void nonModalDialogIsReused();
    void languageDialog_data();
    void languageDialog();
    void languageFromTheExtrasMenu();
    void shippedVideosLoad();
    void pictures();
};

void TestVideoDlg::init()
{
    QSettings().clear();
}

void TestVideoDlg::opensOnTheFirstVideo_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("otherLanguage");
    QTest::addColumn<QVariant>("storedVolume");
    QTest::addColumn<int>("volume");
    QTest::newRow("modal, first video, no volume stored") << 0 << true << false << QVariant() << 75;
    QTest::newRow("from the menu, second video, in another language")
        << 1 << false << true << QVariant(30) << 30;
}

void TestVideoDlg::opensOnTheFirstVideo()
{
    QFETCH(int, first);
    QFETCH(bool, modal);
    QFETCH(bool, otherLanguage);
    QFETCH(QVariant, storedVolume);
    QFETCH(int, volume);
    if (storedVolume.isValid())
        QSettings().setValue(kVolumeKey, storedVolume);

    Fixture f(first, 1, modal, otherLanguage);
    QCOMPARE(f.player->calls, (QStringList{QStringLiteral("file ") + kFiles[size_t(first)],
                                           QStringLiteral("play")}));
    QCOMPARE(f.player->volume, volume);
    QCOMPARE(child<QSlider>(f.dlg.get(), "volVolume")->value(), volume);
    QVERIFY(f.player->videoOutput);
    QCOMPARE(f.combo()->count(), 2);
    QCOMPARE(f.combo()->currentText(), kTitles[size_t(first)]);
    QCOMPARE(child<QPushButton>(f.dlg.get(), "buClose")->text(),
             modal ? QStringLiteral("Weiter") : QStringLiteral("Schließen"));
    QCOMPARE(child<QWidget>(f.dlg.get(), "wiProblems")->isVisibleTo(f.dlg.get()), otherLanguage);
    QVERIFY(child<QLabel>(f.dlg.get(), "lbInternet")
                ->text()
                .contains(QStringLiteral("href=\"https://example.org/videos\"")));
    QCOMPARE(f.dlg->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), !modal);
    QVERIFY(f.play()->isChecked()); // the stand-in plays at once
}

// The button shows the player's state, not the click; play at the end starts over.
void TestVideoDlg::playButtonFollowsThePlayer()
{
    Fixture f;
    f.player->calls.clear();
    f.callBool("_on_buPlay", false);
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("pause")});
    QVERIFY(!f.play()->isChecked());

    f.player->dur = 5000;
    f.player->pos = 2000;
    f.player->calls.clear();
    f.callBool("_on_buPlay", true);
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("play")});
    QVERIFY(f.play()->isChecked());

    f.player->setState(QMediaPlayer::PausedState);
    QVERIFY(!f.play()->isChecked());
    f.player->pos = 5000;
    f.player->calls.clear();
    f.callBool("_on_buPlay", true);
    QCOMPARE(f.player->calls, (QStringList{QStringLiteral("pos 0"), QStringLiteral("play")}));

    f.player->calls.clear();
    f.call("_on_buBack");
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("pos 0")});
}

void TestVideoDlg::endOfVideoAdvancesInsideTheRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("ending");   // the video that ends
    QTest::addColumn<QString>("next"); // the file started next; empty: none
    QTest::newRow("first of two") << 0 << 1 << 0 << kFiles[1];
    QTest::newRow("last of two") << 0 << 1 << 1 << QString();
    QTest::newRow("range of one") << 1 << 1 << 1 << QString();
    QTest::newRow("chosen outside the range") << 1 << 1 << 0 << QString();
}

void TestVideoDlg::endOfVideoAdvancesInsideTheRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, ending);
    QFETCH(QString, next);
    Fixture f(first, last);
    f.combo()->setCurrentIndex(ending);
    f.player->dur = 4000;
    f.player->calls.clear();
    f.player->reachEnd();

    // The player stops by itself; nothing more is asked of it unless a next video comes.
    QStringList expected;
    if (!next.isEmpty())
        expected << QStringLiteral("file ") + next << QStringLiteral("play");
    QCOMPARE(f.player->calls, expected);
    QCOMPARE(f.combo()->currentIndex(), next.isEmpty() ? ending : ending + 1);
    QCOMPARE(f.play()->isChecked(), !next.isEmpty());
}

// At the end of the last video the player stops and the canvas holds the picture the
// video widget showed at the end's position; Play and Back load the video again (going on
// after the end without that fails in Qt's player) and show the video widget again.
void TestVideoDlg::lastFrameStaysAndPlayStartsOver()
{
    Fixture f;
    f.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dlg.get()));
    f.combo()->setCurrentIndex(1);
    auto* canvas = child<VideoCanvas>(f.dlg.get(), "wiCanvas");
    QVERIFY(f.player->videoOutput == canvas->getVideoWidget());
    const QString file = QStringLiteral("file ") + kFiles[1];

    for (const char* button : {"buPlay", "buBack"}) {
        f.player->dur = 4000;
        emit f.player->positionChanged(3000);
        QVERIFY(!canvas->isHoldingPicture());
        f.player->calls.clear();
        f.player->reachEnd();
        QVERIFY(f.player->calls.isEmpty());
        QVERIFY(!f.play()->isChecked());
        QVERIFY(canvas->isHoldingPicture());
        QVERIFY(!canvas->getVideoWidget()->isVisible());

        QTest::mouseClick(child<QPushButton>(f.dlg.get(), button), Qt::LeftButton);
        const bool play = QLatin1String(button) == QLatin1String("buPlay");
        const QStringList expected =
            play ? QStringList{file, QStringLiteral("play")} : QStringList{file};
        QCOMPARE(f.player->calls, expected);
        QCOMPARE(f.play()->isChecked(), play);
        QVERIFY(!canvas->isHoldingPicture());
        QVERIFY(canvas->getVideoWidget()->isVisible());
    }
}

void TestVideoDlg::closingPausesOnlyAPlayingVideo_data()
{
    QTest::addColumn<QString>("way"); // how the dialog is closed
    QTest::addColumn<bool>("ended");
    QTest::newRow("close button while playing") << "buClose" << false;
    QTest::newRow("close button after the end") << "buClose" << true;
    QTest::newRow("Esc after the end") << "Esc" << true;
    QTest::newRow("close box after the end") << "close" << true;
}

// A video that plays is paused when the dialog closes; after the end the player is left
// alone (Qt's GStreamer player, paused there, loads the video again and fails), and the
// dialog opened again still offers Play, which starts the video anew.
void TestVideoDlg::closingPausesOnlyAPlayingVideo()
{
    QFETCH(QString, way);
    QFETCH(bool, ended);
    Fixture f(0, 1, false);
    f.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dlg.get()));
    f.combo()->setCurrentIndex(1);
    auto* canvas = child<VideoCanvas>(f.dlg.get(), "wiCanvas");
    f.player->dur = 4000;
    emit f.player->positionChanged(3000);
    if (ended)
        f.player->reachEnd();
    f.player->calls.clear();

    if (way == QLatin1String("Esc"))
        QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    else if (way == QLatin1String("close"))
        f.dlg->close();
    else
        QTest::mouseClick(child<QPushButton>(f.dlg.get(), qPrintable(way)), Qt::LeftButton);
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.player->calls, ended ? QStringList() : QStringList{QStringLiteral("pause")});

    f.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dlg.get()));
    QCOMPARE(canvas->isHoldingPicture(), ended);
    QVERIFY(!f.play()->isChecked());
    f.player->calls.clear();
    QTest::mouseClick(f.play(), Qt::LeftButton);
    const QStringList expected =
        ended ? QStringList{QStringLiteral("file ") + kFiles[1], QStringLiteral("play")}
              : QStringList{QStringLiteral("play")};
    QCOMPARE(f.player->calls, expected);
    QVERIFY(f.play()->isChecked());
}

void TestVideoDlg::sliderSeeksOnlyOnDrags()
{
    Fixture f;
    auto* slider = child<QSlider>(f.dlg.get(), "slPos");
    QCOMPARE(slider->maximum(), 0);
    emit f.player->durationChanged(9000);
    QCOMPARE(slider->maximum(), 9000);
    f.player->calls.clear();
    emit f.player->positionChanged(1234);
    QCOMPARE(slider->value(), 1234);
    QVERIFY(f.player->calls.isEmpty());
    slider->setSliderDown(true);
    slider->setSliderPosition(4000); // a drag
    slider->setSliderDown(false);
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("pos 4000")});
}

// Stored with every change, so that the close box (which only hides) loses nothing.
void TestVideoDlg::volumeStoredAtOnce()
{
    Fixture f(0, 1, false);
    QSignalSpy geometry(f.dlg.get(), &VideoDlg::si_saveGeometry);
    f.dlg->show();
    child<QSlider>(f.dlg.get(), "volVolume")->setValue(40);
    QCOMPARE(QSettings().value(kVolumeKey).toInt(), 40);
    QCOMPARE(f.player->volume, 40);
    f.player->calls.clear();
    f.dlg->close();
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("pause")});
    QCOMPARE(geometry.count(), 1);
    QCOMPARE(geometry.at(0).at(0).toRect(), f.dlg->geometry());
    QCOMPARE(QSettings().value(kVolumeKey).toInt(), 40);
}

void TestVideoDlg::playerErrorIsShown()
{
    Fixture f;
    f.player->calls.clear();
    emit f.player->errorOccurred(QMediaPlayer::NoError);
    QVERIFY(f.player->calls.isEmpty());

    f.player->err = QMediaPlayer::FormatError;
    f.player->errText = QStringLiteral("no decoder");
    QString seen;
    {
        const auto watch = handleNextModal([&seen](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                seen = box->windowTitle() + '|' + box->text();
            closeModal(w);
        });
        emit f.player->errorOccurred(QMediaPlayer::FormatError);
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("Video|Fehler beim Zeigen des Videos: no decoder"));
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("stop")});
}

void TestVideoDlg::playerStreamErrorGoesOnOnce_data()
{
    QTest::addColumn<qint64>("pos");
    QTest::newRow("after a while") << qint64(16400);
    QTest::newRow("at its start") << qint64(0);
}

// A stream error, after the video has played a while or at its start (a busy computer's
// video output): the video is loaded again and goes on where it stopped, without a box; a
// second error of that video is shown.
void TestVideoDlg::playerStreamErrorGoesOnOnce()
{
    QFETCH(qint64, pos);
    Fixture f;
    const QString file = f.player->calls.first().mid(5);
    if (pos > 0)
        emit f.player->positionChanged(pos);
    f.player->calls.clear();
    f.player->err = QMediaPlayer::ResourceError;
    f.player->errText = QStringLiteral("Internal data stream error.");
    {
        // A box here would be the fault: it is closed, and noted.
        const auto watch = handleNextModal(closeModal, 200);
        emit f.player->errorOccurred(f.player->err);
        QVERIFY(!watch->handled);
    }
    QCOMPARE(f.player->calls, (QStringList{"file " + file, QStringLiteral("pos %1").arg(pos),
                                           QStringLiteral("play")}));

    f.player->calls.clear();
    emit f.player->positionChanged(pos + 1600);
    QString seen;
    {
        const auto watch = handleNextModal([&seen](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                seen = box->text();
            closeModal(w);
        });
        emit f.player->errorOccurred(f.player->err);
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("Fehler beim Zeigen des Videos: Internal data stream error."));
    QCOMPARE(f.player->calls, QStringList{QStringLiteral("stop")});
}

void TestVideoDlg::fitFactor_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");
    // The frame is the picture plus 20 x 60 pixels of controls and border.
    QTest::newRow("large screen") << QSize(1920, 1040) << 1.0;
    QTest::newRow("exactly the full size") << QSize(892, 740) << 1.0;
    QTest::newRow("one pixel too low") << QSize(892, 739) << 0.9;
    QTest::newRow("small laptop") << QSize(1024, 550) << 0.7;
    QTest::newRow("tiny: never below 0.3") << QSize(200, 150) << 0.3;
}

void TestVideoDlg::fitFactor()
{
    QFETCH(QSize, available);
    QFETCH(double, factor);
    QList<double> tried;
    const double f = VideoDlg::fitFactor(available, [&tried](double x) {
        tried << x;
        return QSize(qRound(872 * x) + 20, qRound(680 * x) + 60);
    });
    QCOMPARE(f, factor);
    QVERIFY(tried.size() <= 8);
    QCOMPARE(tried.last(), factor);
}

// The help menu's dialog: created once, raised while shown, shown again where it was
// after it was moved and closed; the window's close deletes it.
void TestVideoDlg::nonModalDialogIsReused()
{
    CPlainGuiServices plain;
    CKernel kernel;
    QVERIFY(kernel.init());
    CGui::setVideoPlayerFactory(&makeFakePlayer);
    {
        CGui gui;
        kernel.setGuiServices(&gui);
        gui.connectAll();
        MainWindow* window = gui.getMainWindow();
        QAction* video =
            findAction(window, QStringLiteral("&Hilfe"), QStringLiteral("Vi&deo ansehen"));
        QVERIFY(video);
        video->trigger();
        VideoDlg* dlg = gui.getVideoDlg();
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->parent());
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        const QRect shown = dlg->geometry();
        QVERIFY(!gui.showIntroVideos(false, 0, 1));
        QCOMPARE(gui.getVideoDlg(), dlg);
        QCOMPARE(dlg->geometry(), shown);

        const QRect moved = shown.translated(37, 23);
        dlg->setGeometry(moved);
        dlg->close();
        QVERIFY(!dlg->isVisible());
        dlg->setGeometry(shown); // moved while hidden: the place it was closed at wins
        video->trigger();
        QCOMPARE(gui.getVideoDlg(), dlg);
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->geometry(), moved);

        window->closeWithoutAsking();
        QVERIFY(!gui.getVideoDlg());
        kernel.setGuiServices(&plain);
    }
    CGui::setVideoPlayerFactory(nullptr);
}

void TestVideoDlg::languageDialog_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("choose"); // -1: keep the selection
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::newRow("unknown code opens on automatic, OK stores empty")
        << "fr"
        << "[Automatisch]" << -1 << true << "";
    QTest::newRow("English chosen") << ""
                                    << "[Automatisch]" << 2 << true << "en";
    QTest::newRow("cancel keeps the code") << "de"
                                           << "Deutsch" << 2 << false << "de";
}

void TestVideoDlg::languageDialog()
{
    QFETCH(QString, current);
    QFETCH(QString, shown);
    QFETCH(int, choose);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    HelpLog help;
    QString language = current;
    LanguageDlg dlg(nullptr, {QStringLiteral("de"), QStringLiteral("en")},
                    {QStringLiteral("Deutsch"), QStringLiteral("English")}, &language);
    auto* combo = child<QComboBox>(&dlg, "cbLang");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), shown);
    if (choose >= 0)
        combo->setCurrentIndex(choose);
    auto* box = child<QDialogButtonBox>(&dlg, "buBox");
    box->button(QDialogButtonBox::Help)->click();
    QCOMPARE(help.topics, QStringList{g_helpLanguage});
    box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    QCOMPARE(dlg.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(language, result);
}

// Reached from "Extras"; the choice is the kernel's language for the next start, and the
// running program keeps its language.
void TestVideoDlg::languageFromTheExtrasMenu()
{
    CPlainGuiServices plain;
    CKernel kernel;
    QVERIFY(kernel.init());
    const QString running = kernel.getLanguage();
    {
        CGui gui;
        kernel.setGuiServices(&gui);
        gui.connectAll();
        QAction* action = findAction(gui.getMainWindow(), QStringLiteral("&Extras"),
                                     QStringLiteral("S&prache..."));
        QVERIFY(action);
        for (bool accept : {false, true}) {
            const auto watch = handleNextModal([accept](QWidget* w) {
                child<QComboBox>(w, "cbLang")->setCurrentIndex(2);
                if (accept)
                    static_cast<QDialog*>(w)->accept();
                else
                    static_cast<QDialog*>(w)->reject();
            });
            action->trigger();
            QVERIFY(watch->handled);
            QCOMPARE(kernel.getNewLanguage(), accept ? QStringLiteral("en") : QString());
        }
        QCOMPARE(kernel.getLanguage(), running);
        kernel.setGuiServices(&plain);
    }
}

// Each shipped video loads in Qt Multimedia (GStreamer with the packages of the test
// set-up) and knows its duration.
void TestVideoDlg::shippedVideosLoad()
{
    const QDir videoRoot(QStringLiteral(QUORILO_SOURCE_DIR "/resources/language"));
    QStringList files;
    for (const QString& code : {QStringLiteral("de"), QStringLiteral("en")})
        for (int i = 0; i < 2; ++i)
            files << videoRoot.filePath(code + '/' + g_videoFallbackPatterns[i].arg(code));
    for (const QString& file : files) {
        QVERIFY2(QFile::exists(file), qPrintable(file));
        CMediaVideoPlayer player;
        QSignalSpy errors(&player, &CVideoPlayer::errorOccurred);
        player.setFile(file);
        QTRY_VERIFY2_WITH_TIMEOUT(player.mediaStatus() == QMediaPlayer::LoadedMedia
                                      || !errors.isEmpty(),
                                  qPrintable(file), 20000);
        QVERIFY2(errors.isEmpty(), qPrintable(file + ": " + player.errorString()));
        QTRY_VERIFY2_WITH_TIMEOUT(player.duration() > 1000, qPrintable(file), 10000);
    }
}

void TestVideoDlg::pictures()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    Fixture video(0, 1, true, true);
    video.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(video.dlg.get()));
    QVERIFY(
        widgettest::savePicture(grabImage(video.dlg.get()), QDir(dir).filePath("videodialog.png")));

    QString language = QStringLiteral("de");
    LanguageDlg lang(nullptr, {QStringLiteral("de"), QStringLiteral("en")},
                     {QStringLiteral("Deutsch"), QStringLiteral("English")}, &language);
    lang.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lang));
    QVERIFY(widgettest::savePicture(grabImage(&lang), QDir(dir).filePath("languagedialog.png")));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestVideoDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videodlg.moc"

#include "shell/VideoDlg.h"

#include "ui_VideoDlg.h"

#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "shell/CVideoPlayer.h"
#include "shell/VideoCanvas.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QUrl>

namespace {

constexpr int kDefaultVolume = 75;
constexpr int kVolumeScaleLines = 4;
// The picture shrinks in tenths of the video size, at most this many steps from 1.0.
constexpr int kFitSteps = 8;

} // namespace

VideoDlg::VideoDlg(QWidget* parent, bool modal, const std::vector<QString>& titles,
                   const std::vector<QString>& files, int first, int last, QSize videoSize,
                   const QString& volumeKey, bool otherLanguage, const QString& webPage,
                   CVideoPlayer* player)
    : QDialog(modal ? parent : nullptr),
      m_modal(modal),
      m_titles(titles),
      m_files(files),
      m_first(first),
      m_last(last),
      m_videoSize(videoSize),
      m_volumeKey(volumeKey),
      m_ui(new Ui::VideoDlg),
      m_player(player ? player : new CMediaVideoPlayer)
{
    Q_INIT_RESOURCE(shell);         // the program icon
    Q_INIT_RESOURCE(soundbaricons); // back to the start
    Q_INIT_RESOURCE(soundwizard);   // play
    Q_INIT_RESOURCE(videodialog);   // pause and the window icon

    const int volume = QSettings().value(m_volumeKey, kDefaultVolume).toInt();

    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/gui/icons/video256.png")));
    removeHelpButton(this);
    if (!m_modal)
        setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);

    fillComboBox(m_ui->cbVideo, m_titles);
    setComboByData(m_ui->cbVideo, m_first);

    m_ui->slPos->setRange(0, 0);
    m_ui->slPos->setMinimumWidth(40);
    m_ui->volVolume->setScaleLineCount(kVolumeScaleLines);
    m_ui->volVolume->setRange(0, 100);
    m_ui->volVolume->setMaximumWidth(m_ui->volVolume->sizeHint().width());
    m_ui->volVolume->setValue(volume);
    m_ui->buClose->setText(m_modal ? tr("Weiter") : tr("Schließen"));

    QString internet = m_ui->lbInternet->text();
    internet.replace(QLatin1String("_LINK_"), webPage);
    m_ui->lbInternet->setText(internet);
    m_ui->lbInternet->setOpenExternalLinks(true);
    // Windows Vista's own display problems have no counterpart here.
    m_ui->wiProblems->setVisible(otherLanguage);

    fitSize(parent);

    m_player->setVideoOutput(m_ui->wiCanvas->getVideoWidget());
    m_player->setVolume(volume);

    connect(m_ui->cbVideo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoDlg::_on_cbVideo);
    connect(m_ui->buBack, &QAbstractButton::clicked, this, &VideoDlg::_on_buBack);
    connect(m_ui->buPlay, &QAbstractButton::toggled, this, &VideoDlg::_on_buPlay);
    connect(m_ui->slPos, &QSlider::sliderMoved, this, &VideoDlg::_on_slPos);
    connect(m_ui->volVolume, &QSlider::valueChanged, this, &VideoDlg::_on_volVolume);
    connect(m_ui->lbStartDirect, &QLabel::linkActivated, this, &VideoDlg::_on_lbStartDirect);
    connect(m_ui->buClose, &QAbstractButton::clicked, this, &VideoDlg::reject);
    connect(m_player, &CVideoPlayer::durationChanged, this, &VideoDlg::_on_mediaDurationChanged);
    connect(m_player, &CVideoPlayer::positionChanged, this, &VideoDlg::_on_mediaPosChanged);
    connect(m_player, &CVideoPlayer::stateChanged, this, &VideoDlg::_on_mediaStateChanged);
    connect(m_player, &CVideoPlayer::errorOccurred, this, &VideoDlg::_on_mediaError);
    connect(m_player, &CVideoPlayer::mediaStatusChanged, this, &VideoDlg::_on_mediaStatusChanged);

    playIndex(m_first);
}

VideoDlg::~VideoDlg()
{
    // The player lets go of the video widget before the form goes.
    delete m_player;
    delete m_ui;
}

double VideoDlg::fitFactor(const QSize& available, const std::function<QSize(double)>& frameSizeAt)
{
    double factor = 1.0;
    for (int step = 0; step < kFitSteps; ++step) {
        factor = (10 - step) / 10.0;
        const QSize frame = frameSizeAt(factor);
        if (frame.width() <= available.width() && frame.height() <= available.height())
            break;
    }
    return factor;
}

void VideoDlg::fitSize(QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    const auto applyFactor = [this](double factor) {
        m_ui->wiCanvas->setVideoSize(roundToInt(m_videoSize.width() * factor),
                                     roundToInt(m_videoSize.height() * factor));
        resize(sizeHint());
    };
    const double factor = fitFactor(available, [&](double f) {
        applyFactor(f);
        return frameGeometry().size();
    });
    applyFactor(factor);
}

int VideoDlg::currentIndex() const
{
    return getComboData(m_ui->cbVideo, -1).toInt();
}

void VideoDlg::playIndex(int index)
{
    if (index < 0 || size_t(index) >= m_files.size())
        return;
    m_lastPos = 0;
    m_resumedIndex = -1;
    loadIndex(index);
    m_player->play();
}

void VideoDlg::loadIndex(int index)
{
    m_ended = false;
    m_ui->wiCanvas->releasePicture();
    m_player->setFile(m_files[size_t(index)]);
}

void VideoDlg::pausePlaying()
{
    // Only a playing video: Qt's GStreamer player, asked to pause after the end, goes back,
    // loads the video again and fails ("Internal data stream error.").
    if (m_player->state() == QMediaPlayer::PlayingState)
        m_player->pause();
}

bool VideoDlg::reloadEnded()
{
    // Qt's GStreamer player, asked to go on after the end, loads the video again by itself
    // and fails to show its first frame ("Internal data stream error."); loaded anew by us
    // it plays.
    const int index = currentIndex();
    if (!m_ended || index < 0 || size_t(index) >= m_files.size())
        return false;
    loadIndex(index);
    return true;
}

void VideoDlg::_on_cbVideo()
{
    playIndex(currentIndex());
}

void VideoDlg::_on_buBack()
{
    if (!reloadEnded())
        m_player->setPosition(0);
}

void VideoDlg::_on_buPlay(bool bChecked)
{
    // The button shows the player's state, not the click's.
    {
        const QSignalBlocker blocker(m_ui->buPlay);
        m_ui->buPlay->setChecked(!bChecked);
    }
    if (!bChecked) {
        m_player->pause();
        return;
    }
    // At the end the video starts again from its start.
    if (!reloadEnded() && m_player->position() == m_player->duration())
        m_player->setPosition(0);
    m_player->play();
}

void VideoDlg::_on_slPos(int nPos)
{
    reloadEnded();
    m_player->setPosition(nPos);
}

void VideoDlg::_on_volVolume(int nVol)
{
    m_player->setVolume(nVol);
    QSettings().setValue(m_volumeKey, nVol);
}

void VideoDlg::_on_lbStartDirect()
{
    pausePlaying();
    const int index = currentIndex();
    if (index >= 0 && size_t(index) < m_files.size())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_files[size_t(index)]));
}

void VideoDlg::_on_mediaDurationChanged(qint64 nDur)
{
    m_ui->slPos->setRange(0, int(nDur));
}

void VideoDlg::_on_mediaPosChanged(qint64 nPos)
{
    m_lastPos = nPos;
    m_ui->slPos->setValue(int(nPos));
    // The player reports the end's position before its output stops and drops the picture:
    // the canvas keeps it.
    if (m_player->duration() > 0 && nPos >= m_player->duration())
        m_ui->wiCanvas->holdPicture();
}

void VideoDlg::_on_mediaStateChanged()
{
    const QSignalBlocker blocker(m_ui->buPlay);
    m_ui->buPlay->setChecked(m_player->state() == QMediaPlayer::PlayingState);
}

void VideoDlg::_on_mediaError()
{
    if (m_player->error() == QMediaPlayer::NoError)
        return;
    // A stream error (seen on some desktops' video output after a while, and at a video's
    // start on a busy computer, where Qt's video output gives up when the window answers
    // late) is met once by loading the video anew and going on where it stopped; so is any
    // error of a video that has played a while. Other errors at the start, and a second
    // error of the video, are reported.
    const int index = currentIndex();
    const bool streamError = m_player->error() == QMediaPlayer::ResourceError;
    if ((m_lastPos > 0 || streamError) && index != m_resumedIndex && index >= 0
        && size_t(index) < m_files.size()) {
        m_resumedIndex = index;
        const qint64 pos = m_lastPos;
        m_player->setFile(m_files[size_t(index)]);
        m_player->setPosition(pos);
        m_player->play();
        return;
    }
    m_player->stop();
    QMessageBox::critical(this, tr("Video"),
                          tr("Fehler beim Zeigen des Videos: ") + m_player->errorString(),
                          QMessageBox::Ok);
}

void VideoDlg::_on_mediaStatusChanged()
{
    // The player stops by itself at the end, and the canvas holds the last frame. (A pause
    // here would load the video again, which fails as going on after the end does.)
    if (m_player->mediaStatus() != QMediaPlayer::EndOfMedia)
        return;
    m_ended = true;
    const int index = currentIndex();
    if (m_first <= index && index < m_last)
        setComboByData(m_ui->cbVideo, index + 1);
}

void VideoDlg::reject()
{
    pausePlaying();
    emit si_saveGeometry(geometry());
    QDialog::reject();
}

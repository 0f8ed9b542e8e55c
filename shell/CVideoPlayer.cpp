#include "shell/CVideoPlayer.h"

#include <QUrl>
#include <QVideoWidget>

CMediaVideoPlayer::CMediaVideoPlayer()
{
    connect(&m_player, &QMediaPlayer::durationChanged, this, &CVideoPlayer::durationChanged);
    connect(&m_player, &QMediaPlayer::positionChanged, this, &CVideoPlayer::positionChanged);
    connect(&m_player, &QMediaPlayer::stateChanged, this, &CVideoPlayer::stateChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this,
            &CVideoPlayer::mediaStatusChanged);
    connect(&m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            &CVideoPlayer::errorOccurred);
}

void CMediaVideoPlayer::setVideoOutput(QVideoWidget* output)
{
    m_player.setVideoOutput(output);
}

void CMediaVideoPlayer::setFile(const QString& file)
{
    m_player.setMedia(QUrl::fromLocalFile(file));
}

#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QString>

class QVideoWidget;

// What the tutorial video dialog needs of a media player: Qt Multimedia's QMediaPlayer
// in the program (CMediaVideoPlayer), a stand-in in tests that need no decoder. The
// signals are QMediaPlayer's, with its state, status and error values.
class CVideoPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setVideoOutput(QVideoWidget* output) = 0;
    // Loads a local file (replacing the current one).
    virtual void setFile(const QString& file) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Positions and durations in ms; the duration is 0 until it is known.
    virtual qint64 position() const = 0;
    virtual void setPosition(qint64 pos) = 0;
    virtual qint64 duration() const = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    virtual QMediaPlayer::State state() const = 0;
    virtual QMediaPlayer::MediaStatus mediaStatus() const = 0;
    virtual QMediaPlayer::Error error() const = 0;
    virtual QString errorString() const = 0;

signals:
    void durationChanged(qint64 duration);
    void positionChanged(qint64 position);
    void stateChanged(QMediaPlayer::State state);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error);
};

// The player of the program: a QMediaPlayer (GStreamer decodes on Linux).
class CMediaVideoPlayer : public CVideoPlayer
{
    Q_OBJECT

public:
    CMediaVideoPlayer();

    void setVideoOutput(QVideoWidget* output) override;
    void setFile(const QString& file) override;
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    qint64 position() const override { return m_player.position(); }
    void setPosition(qint64 pos) override { m_player.setPosition(pos); }
    qint64 duration() const override { return m_player.duration(); }
    void setVolume(int volume) override { m_player.setVolume(volume); }
    QMediaPlayer::State state() const override { return m_player.state(); }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_player.mediaStatus(); }
    QMediaPlayer::Error error() const override { return m_player.error(); }
    QString errorString() const override { return m_player.errorString(); }

private:
    QMediaPlayer m_player;
};

#pragma once

#include "shell/CVideoPlayer.h"

#include <QStringList>

// A video player without decoder: it records what the dialog asks of it, and a test sets
// its duration, position, state and status and sends the player's signals by hand.
class FakeVideoPlayer : public CVideoPlayer
{
public:
    void setVideoOutput(QVideoWidget* output) override { videoOutput = output; }
    void setFile(const QString& file) override
    {
        calls << QStringLiteral("file ") + file;
        pos = 0;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        setState(QMediaPlayer::PlayingState);
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        if (playerState == QMediaPlayer::PlayingState)
            setState(QMediaPlayer::PausedState);
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        setState(QMediaPlayer::StoppedState);
    }
    qint64 position() const override { return pos; }
    void setPosition(qint64 p) override
    {
        calls << QStringLiteral("pos %1").arg(p);
        pos = p;
    }
    qint64 duration() const override { return dur; }
    void setVolume(int v) override { volume = v; }
    QMediaPlayer::State state() const override { return playerState; }
    QMediaPlayer::MediaStatus mediaStatus() const override { return status; }
    QMediaPlayer::Error error() const override { return err; }
    QString errorString() const override { return errText; }

    void setState(QMediaPlayer::State s)
    {
        playerState = s;
        emit stateChanged(s);
    }
    // The end of the current video as Qt's player meets it: the position at the duration,
    // the player stops, then the status tells the end.
    void reachEnd()
    {
        pos = dur;
        emit positionChanged(pos);
        setState(QMediaPlayer::StoppedState);
        status = QMediaPlayer::EndOfMedia;
        emit mediaStatusChanged(status);
    }

    QStringList calls;
    QVideoWidget* videoOutput = nullptr;
    qint64 pos = 0;
    qint64 dur = 0;
    int volume = -1;
    QMediaPlayer::State playerState = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus status = QMediaPlayer::NoMedia;
    QMediaPlayer::Error err = QMediaPlayer::NoError;
    QString errText;
};

#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class CVideoPlayer;

namespace Ui {
class VideoDlg;
}

// The small player of the tutorial videos: a choice of video, back to the start, play and
// pause, the position, a volume that is stored at once, links for display problems and
// the picture. The video at `first` plays at once; at the end of a video the next one of
// the range [first, last] starts by itself; at the end of the last one its last frame stays
// and Play starts it again from its start. Modal it has the caller's window as parent;
// otherwise it is a window of its own that closing only hides (the caller reuses it and
// keeps the geometry it reports).
class VideoDlg : public QDialog
{
    Q_OBJECT

public:
    // titles and files: one entry per video, same order; videoSize the pictures' size;
    // volumeKey the QSettings key of the volume (75 when missing); otherLanguage: the
    // videos are not in the interface language (the problem links show); webPage the
    // address of the videos on the web. player: null for Qt Multimedia's, else a
    // stand-in that the dialog owns.
    VideoDlg(QWidget* parent, bool modal, const std::vector<QString>& titles,
             const std::vector<QString>& files, int first, int last, QSize videoSize,
             const QString& volumeKey, bool otherLanguage, const QString& webPage,
             CVideoPlayer* player = nullptr);
    ~VideoDlg() override;
    VideoDlg(const VideoDlg&) = delete;
    VideoDlg& operator=(const VideoDlg&) = delete;

    // The first of the factors 1.0, 0.9, ... 0.3 at which the frame (frameSizeAt a
    // factor of the video size) fits into the available size; 0.3 when none does.
    static double fitFactor(const QSize& available, const std::function<QSize(double)>& frameSizeAt);

signals:
    void si_saveGeometry(const QRect& rect);

public slots:
    // Pauses a playing video, reports the geometry and hides (the close button, Esc and the
    // close box).
    void reject() override;

protected slots:
    void _on_cbVideo();
    void _on_buBack();
    void _on_buPlay(bool bChecked);
    void _on_slPos(int nPos);
    void _on_volVolume(int nVol);
    void _on_lbStartDirect();
    void _on_mediaDurationChanged(qint64 nDur);
    void _on_mediaPosChanged(qint64 nPos);
    void _on_mediaStateChanged();
    void _on_mediaError();
    void _on_mediaStatusChanged();

private:
    // Gives the picture the largest size of the factor steps at which the dialog fits
    // the screen of the parent (or the primary screen).
    void fitSize(QWidget* parent);
    void playIndex(int index);
    // Loads the video (stopped), showing the video widget again.
    void loadIndex(int index);
    // Pauses the video if it plays (the close button and the link to another player).
    void pausePlaying();
    // After the end of a video: loads it again and true; else false.
    bool reloadEnded();
    int currentIndex() const;

    bool m_modal;
    std::vector<QString> m_titles;
    std::vector<QString> m_files;
    int m_first;
    int m_last;
    QSize m_videoSize;
    QString m_volumeKey;
    // The last position the player reported, and the video that went on from there after an
    // error (-1: none since it was chosen).
    qint64 m_lastPos = 0;
    int m_resumedIndex = -1;
    // The current video has played to its end (and not been loaded again since).
    bool m_ended = false;
    Ui::VideoDlg* m_ui;
    CVideoPlayer* m_player;
};

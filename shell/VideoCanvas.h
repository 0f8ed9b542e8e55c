#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

class QVideoWidget;

// The black area of the tutorial video dialog that holds the video picture. Its size hint
// is the video size it is given, so that the dialog can size itself to the picture. It can
// hold the picture the video widget shows, painting it in the widget's place, for the time
// the player shows none (Qt's video widget drops its picture when the player stops).
class VideoCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit VideoCanvas(QWidget* parent = nullptr);

    QVideoWidget* getVideoWidget() const { return m_videoWidget; }
    // The preferred size; (0, 0) until set.
    void setVideoSize(int width, int height);
    // Takes the picture the video widget shows now and shows it instead of the widget,
    // until releasePicture().
    void holdPicture();
    void releasePicture();
    bool isHoldingPicture() const { return !m_heldPicture.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QVideoWidget* m_videoWidget;
    QImage m_heldPicture;
};

#include "shell/VideoCanvas.h"

#include <QPainter>
#include <QVideoWidget>

VideoCanvas::VideoCanvas(QWidget* parent) : QWidget(parent), m_videoWidget(new QVideoWidget(this))
{
}

void VideoCanvas::holdPicture()
{
    m_heldPicture = m_videoWidget->grab().toImage();
    m_videoWidget->hide();
    update();
}

void VideoCanvas::releasePicture()
{
    m_heldPicture = QImage();
    m_videoWidget->show();
    update();
}

void VideoCanvas::setVideoSize(int width, int height)
{
    m_videoWidth = width;
    m_videoHeight = height;
    updateGeometry();
}

QSize VideoCanvas::sizeHint() const
{
    return QSize(m_videoWidth, m_videoHeight);
}

QSize VideoCanvas::minimumSizeHint() const
{
    return QSize(150, 100);
}

void VideoCanvas::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (isHoldingPicture()) {
        // Taken at the video widget's size, which is the canvas's.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_heldPicture);
    }
}

void VideoCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_videoWidget->setGeometry(rect());
}

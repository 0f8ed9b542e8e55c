#pragma once

#include <QSlider>

// Horizontal volume slider drawn as a blue wedge growing to the right, optionally cut
// into segments by scale lines, with a small translucent handle on top.
class VolumeSlider : public QSlider
{
    Q_OBJECT

public:
    explicit VolumeSlider(QWidget* parent = nullptr);

    void setScaleLineCount(int count);
    int scaleLineCount() const { return m_scaleLineCount; }
    void setNarrow(bool narrow);
    bool isNarrow() const { return m_narrow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_narrowWidth = 50;
    int m_normalWidth = 70;
    int m_scaleLineCount = 1;
    bool m_narrow = false;
};

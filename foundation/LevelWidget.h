#pragma once

#include <QWidget>

// Input level meter: a horizontal bar filled up to the level, with a draggable
// threshold mark (two triangles pointing at the bar and a line through it).
class LevelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LevelWidget(QWidget* parent = nullptr);

    double level() const { return m_level; }
    double threshold() const { return m_threshold; }
    bool isThresholdVisible() const { return m_thresholdVisible; }

    // Pixel range of the bar, from the last resize.
    int barLeft() const { return m_barLeft; }
    int barRight() const { return m_barRight; }
    int barTop() const { return m_barTop; }
    int barBottom() const { return m_barBottom; }
    // Left pixel of the two-pixel threshold mark.
    int thresholdPix() const;
    // 0 idle, 1 over the threshold mark, 2 dragging it.
    int mouseState() const { return m_mouseState; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setLevel(double level);
    // Clamped to [0, 1]; emits si_thrChanged when the stored value changes.
    void setThreshold(double threshold);
    void setThresholdVisible(bool visible);

signals:
    void si_thrChanged(double threshold);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_level = 0.0;
    double m_threshold = 0.0;
    bool m_thresholdVisible = true;
    int m_barLeft = 0;
    int m_barRight = 1;
    int m_barTop = 0;
    int m_barBottom = 1;
    int m_mouseState = 0;
    int m_dragOffset = 0;
};

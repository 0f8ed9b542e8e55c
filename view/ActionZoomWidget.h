#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>

class QPixmap;
class QPropertyAnimation;
class QToolButton;

// The zoom overlay in the top left corner of the practice plane. At rest it is the zoom
// picture at half size; when the mouse enters, it grows within 300 ms into a frame with the
// full-size picture and four auto-repeating buttons around it, which zoom the time axis
// (left and right) and the pitch axis (bottom and top) by the factor 1.1 on the GUI
// controller's bars; when the mouse leaves, it shrinks back. While it grows or shrinks the
// bars show their zoom hints. GUI thread only.
class ActionZoomWidget : public QWidget
{
    Q_OBJECT
    // 0 collapsed, 1 expanded; driven by the enter and leave animations.
    Q_PROPERTY(double expandFactor READ expandFactor WRITE setExpandFactor)

public:
    // Pixels between the frame and the buttons, and between a button and the picture.
    static constexpr int kMargin = 5;
    static constexpr int kGap = 3;
    // The factor of one step of a zoom button, and the animations' duration.
    static constexpr double kZoomStep = 1.1;
    static constexpr int kAnimationMs = 300;

    // The overlay starts collapsed.
    explicit ActionZoomWidget(QWidget* parent = nullptr);
    ~ActionZoomWidget() override;

    double expandFactor() const { return m_expandFactor; }
    // Limited to 0..1; a change resizes the overlay to sizeForFactor, shows the buttons
    // exactly at 1 and repaints.
    void setExpandFactor(double f);
    // The picture's square at that expansion.
    QRect imageRect(double f) const;
    // The overlay's size at that expansion.
    QSize sizeForFactor(double f) const;

    // The picture's side (its width) and a button's size.
    int imageSide() const { return m_imageSide; }
    QSize buttonSize() const { return QSize(m_buttonWidth, m_buttonHeight); }

protected slots:
    // A zoom button was clicked (or repeats while held).
    void on_butZoom();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a new animation from the current expansion to the end value, and tells the
    // bars whether to show their zoom hints.
    void animateTo(double end, bool hints);

    int m_halfImageSide = 0;
    int m_imageSide = 0;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    // Fill and frame, collapsed and expanded.
    QColor m_fillCol0 = QColor(255, 255, 255, 0);
    QColor m_fillCol1 = QColor(255, 255, 255, 200);
    QColor m_frameCol0 = QColor(160, 160, 160, 0);
    QColor m_frameCol1 = QColor(160, 160, 160, 255);
    QPixmap* m_zoomImage = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    double m_expandFactor = 0.0;
    QToolButton* m_butZoomOutTime = nullptr;
    QToolButton* m_butZoomOutPitch = nullptr;
    QToolButton* m_butZoomInTime = nullptr;
    QToolButton* m_butZoomInPitch = nullptr;
};

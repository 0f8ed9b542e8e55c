#pragma once

#include <QSize>
#include <QWidget>

class QWheelEvent;
class ScrollZoomWidget;

// The central widget of the main window: the practice view in one grid. The staff-header
// column, the practice plane, the keyboard panel and the pitch bar stand side by side; the
// time ruler lies under the plane; the time bar and the sound tool bar fill the bottom rows.
// It sets up both bars from the document, registers itself, its parts and three of its
// spacers in the GUI controller (which connects and drives them), and turns the mouse
// wheel over its parts into scrolling or zooming of the bar of the axis under the pointer.
// GUI thread only.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    // One notch of a common wheel, in eighths of a degree.
    static constexpr int kWheelNotch = 120;
    // Zoom factor and share of the window scrolled per notch.
    static constexpr double kWheelZoomF = 1.1;
    static constexpr double kWheelScrollF = 0.05;
    // Most pixels per second on the time bar and per semitone on the pitch bar.
    static constexpr double kMaxTimeZoomF = 500.0;
    static constexpr double kMaxPitchZoomF = 100.0;

    explicit MainWidget(QWidget* parent = nullptr);
    // Clears the controller's entries of the central widget and of both bars.
    ~MainWidget() override;

    QSize sizeHint() const override { return QSize(900, 550); }

protected:
    // The keyboard panel's and the staff-header column's widths depend on ours.
    void resizeEvent(QResizeEvent* event) override;
    // Over the plane and the ruler the wheel works on the time axis, over the keyboard and
    // the staff header on the pitch axis, over a bar on its own axis; Shift swaps the axis,
    // Ctrl zooms instead of scrolling. Elsewhere the event goes on to the window.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Eighths of a degree turned since the last whole notch, for wheels and touchpads
    // that report parts of a notch; dropped when the wheel turns another axis or mode.
    int m_wheelDelta = 0;
    ScrollZoomWidget* m_wheelTarget = nullptr;
    bool m_wheelZoom = false;
};

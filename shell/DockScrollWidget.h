#pragma once

#include <QScrollArea>
#include <QSize>

// The frame of a dock's panel: the panel fills the dock, and where the dock has less room
// than the panel asks for (its sections unfolded on a small screen), the panel scrolls
// within the dock instead of making the dock, and with it the main window, larger than
// the screen. It asks for the panel's own size, and at least for the panel's minimum
// width (plus the vertical scroll bar, so that nothing scrolls sideways) up to a share of
// the screen; its minimum height is a few rows, whatever the panel holds.
class DockScrollWidget : public QScrollArea
{
    Q_OBJECT

public:
    explicit DockScrollWidget(QWidget* panel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The room the vertical scroll bar takes beside the panel.
    int scrollBarWidth() const;
};

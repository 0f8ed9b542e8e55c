#pragma once

#include <QWidget>

class OvertoneWidget;

// The kHz scale above the overtone plot: the window's ticks per plot column with labels on
// the main ticks, thinned out on the pitch axis where the main ticks crowd together towards
// high frequencies. Draws nothing while its width differs from the window's tick vectors.
class OvertoneFrqScale : public QWidget
{
    Q_OBJECT

public:
    explicit OvertoneFrqScale(OvertoneWidget* owner);

    QSize sizeHint() const override { return QSize(0, m_scaleHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_scaleHeight = 20;
    OvertoneWidget* m_owner;
};

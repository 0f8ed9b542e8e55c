#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class OvertoneWidget;

// The kHz scale above the overtone plot: the window's ticks per plot column with labels on
// the main ticks, thinned out on the pitch axis where the main ticks crowd together towards
// high frequencies, and left out where they would stick out of the strip. Draws nothing
// while its width differs from the window's tick vectors.
class OvertoneFrqScale : public QWidget
{
    Q_OBJECT

public:
    // A tick line: its x and its length (5 for a main tick, 3 for a help tick).
    struct Tick
    {
        double x;
        int length;
    };
    // A label, centred on the middle of its column.
    struct Label
    {
        int column;
        QString text;
    };

    explicit OvertoneFrqScale(OvertoneWidget* owner);

    QSize sizeHint() const override { return QSize(0, m_scaleHeight); }

    // What a paint draws now; nothing while the width differs from the ticks.
    void calcMarks(std::vector<Tick>& ticks, std::vector<Label>& labels) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_scaleHeight = 20;
    OvertoneWidget* m_owner;
};

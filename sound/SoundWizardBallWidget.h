#pragma once

#include "analysis/interpolation.h"

#include <QWidget>

// The bouncing ball of the latency calibration pages of the sound set-up: a red ball that
// hops over the keyboard picture below it, from the left key (beat 0) to the middle key
// (beat 1), the right key (beat 2), the middle key again (beat 3) and back, landing
// exactly on each beat. The widget only draws; the dialog passes it the beat progress
// that the set-up engine reports. Meant to be 100 pixels wide.
class SoundWizardBallWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SoundWizardBallWidget(QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    // The beat progress: the integer part is the beat 0..3, the fraction the position
    // within the beat; a negative value (the start) rests the ball in the centre. Repaints
    // only when the value changes (a NaN always counts as a change).
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = -1.0;
    // The ball's horizontal centre in pixels over the progress 0..4.
    CInterLin m_pathX;
};

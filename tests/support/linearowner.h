#pragma once

// A stand-in for the widgets that own a pitch-curve painter (practice plane, magnifier),
// with their coordinate operations made linear: time runs to the right at pxPerSec from
// originX (the x of time 0); every semitone from lowPitch to topPitch has a row of zoom
// pixels, topPitch at the top, and the owner is as high as those rows.
//     CSongCurvePainter<LinearOwner> painter(&owner);
struct LinearOwner
{
    double originX = 0.0;
    double pxPerSec = 100.0;
    int zoom = 10;
    int topPitch = 72;
    int lowPitch = 48;

    double timeToX(double t) const { return originX + t * pxPerSec; }
    double xToTime(double x) const { return (x - originX) / pxPerSec; }
    // The middle of the semitone's row for a whole pitch.
    double pitchToY(double pitch) const { return (topPitch + 0.5 - pitch) * zoom; }
    // Both 0 outside lowPitch .. topPitch, as for an owner without that key.
    void keyRows(int pitch, int& top, int& bottom) const
    {
        top = bottom = 0;
        if (pitch < lowPitch || pitch > topPitch)
            return;
        top = (topPitch - pitch) * zoom;
        bottom = top + zoom;
    }
    int height() const { return (topPitch - lowPitch + 1) * zoom; }
};

#pragma once

// The rating of one target tone against the current score-mode take.
struct CSpToneRating
{
    bool rated = false; // at least one frame of the tone could be rated
    double error = 1.0; // mean frame error, 0 (perfect) to 1
    double dev = 0.0;   // mean deviation of the sung pitch from the target, semitones
};

#pragma once

// The rules that a course imposes on practising while one of its exercises is open. The
// defaults impose nothing (negative zooms and indices, false flags); "until passed" rules
// stop applying once the document's exercise-passed flag is set.
struct CCourseSett
{
    // > 0: the exercise import sets the score mode's time zoom (pixels per second).
    double timeZoom = -1.0;
    // > 0: the exercise import sets the score mode's pitch zoom (pixels per semitone).
    double pitchZoom = -1.0;
    // The pitch meter's tolerance controls are disabled in score mode.
    bool lockTolerance = false;
    // >= 0: the exercise import takes the display profile of this index for score mode.
    int displayProfile = -1;
    // Until passed, in score mode: the display panel's profile choice is disabled ...
    bool lockDisplayProfile = false;
    // ... and switching these display options is undone with a hint.
    bool lockBackgrClav = false;
    bool lockDiscrPitch = false;
    bool lockScore = false;
    // On passing, the discrete-pitch display blinks and ends switched on.
    bool blinkDiscrPitchOnPass = false;
    // The exercise import switches the real-time notation off; until passed it cannot be
    // switched on; on passing it is switched on.
    bool realtimeOffAtStart = false;
    bool lockRealtime = false;
    bool realtimeOnPass = false;
    // Staff-header column and keyboard: -1 as the menu toggle says, 0 hidden, 1 shown (for
    // 0 and 1 the toggle is disabled).
    int showScoreSign = -1;
    int showClav = -1;
    // Menu entries that are disabled: magnifier and overtone view (also unchecked), the
    // default view, free practice.
    bool noMagnifier = false;
    bool noOvertone = false;
    bool noRestoreView = false;
    // Until passed, only the first target tone (or the one pressed) sounds and playing
    // stops after it; clicks do not move the play cursor.
    bool firstToneOnly = false;
    bool noModeFree = false;
    // Shown ratings of an exercise take use its total error (unsung tones count as
    // error 1) instead of its mean error.
    bool rateUnsungTones = false;
    // In score mode: "select all" is disabled and the practice range cannot be marked
    // with the mouse.
    bool noSelectAll = false;
    bool noAreaMarking = false;
};

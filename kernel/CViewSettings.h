#pragma once

#include <QMetaType>

class CSerializer;

// The scroll and zoom state of the views and the layout state of some panels, kept with
// the project. Per-mode arrays: 0 free practice, 1 score mode.
struct CViewSettings
{
    enum {
        displaySections = 6, // keyboard background, curve, semitones, score, metronome, lyrics
        soundSections = 3    // target tones, accompaniment, metronome of the mixer panel
    };

    void resetTimeX1(int mode) { timeX1[mode] = 0.0; }

    bool operator==(const CViewSettings& o) const;
    bool operator!=(const CViewSettings& o) const { return !(*this == o); }

    // int32 version 6; timeX1, timeZoom, pitchCenter, pitchZoom of mode 0, then of mode 1;
    // magnTimeZoom, magnPitchZoom; the display-panel flags (from version 2); the sound-panel
    // flags (from version 5); from version 3 the overtone window: ovtMoreShown (from
    // version 4), ovtPitchAxis, ovtScales, ovtBackgrVisibility, ovtAntiFlicker, then the x
    // start and zoom of the frequency axis, those of the pitch axis, and ovtAmplZoom.
    // Up to version 5 the stored pitch centre was the top of a 500-pixel window; it is
    // converted on loading.
    void ser(CSerializer& ar);
    // Replaces damaged values by the defaults: window starts finite, the pitch centre
    // within 0..127, zooms finite and positive, the magnifier's within 40..1000 and 5..200 (its sliders),
    // the overtone window's scales -2..2 and visibility 0..100.
    void sanitize();

    double timeX1[2] = {0.0, 0.0};        // start of the visible time window, s
    double timeZoom[2] = {100.0, 180.0};  // pixels per second
    double pitchCenter[2] = {69.8, 69.8}; // centre of the visible pitch window
    double pitchZoom[2] = {20.0, 15.0};   // pixels per semitone
    double magnTimeZoom = 250.0;          // the magnifier's zooms
    int magnPitchZoom = 50;
    bool displayPanelExpanded[displaySections] = {false, false, false, false, false, false};
    bool soundPanelExpanded[soundSections] = {false, false, false};

    // The overtone window's state; x-axis arrays: 0 frequency axis, 1 pitch axis.
    bool ovtMoreShown = false; // second control row expanded
    bool ovtPitchAxis = false; // x axis linear in pitch (else in frequency)
    int ovtScales = 0;         // shown scales, -2..2
    int ovtBackgrVisibility = 60;
    bool ovtAntiFlicker = true;
    double ovtXStart[2] = {1.0, 48.0}; // Hz, pitch
    double ovtXZoom[2] = {0.1, 10.0};  // pixels per Hz, pixels per semitone
    double ovtAmplZoom = 5.0;
};

Q_DECLARE_METATYPE(CViewSettings)

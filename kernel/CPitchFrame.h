#pragma once

#include <QMetaType>

#include <vector>

class CSerializer;

// One 10 ms frame of a take's pitch curve; frame i is centred at (i + 0.5) / 100 s.
// Pitches are fractional MIDI numbers relative to the document's standard pitch.
struct CPitchFrame
{
    bool operator==(const CPitchFrame& o) const;
    bool operator!=(const CPitchFrame& o) const { return !(*this == o); }

    // uint16 version 2 (not evaluated when read); level, toneLevel, rawPitch as floats;
    // otAmps as a float vector; interpolated, toneAboveThr, voiced as one byte each;
    // corrPitch as float; discrPitchRaw, discrPitch as int16; smoothPitch as float.
    void ser(CSerializer& ar);

    float level = 0.0f;        // RMS level of the analysis window
    float toneLevel = 0.0f;    // level of the recognised tone
    float rawPitch = 60.0f;    // recognised pitch, folded by octaves into 20.5..108.5
    std::vector<float> otAmps; // overtone amplitudes of the tone, fundamental first
    bool interpolated = false; // interpolated between two analysed frames
    bool toneAboveThr = false; // toneLevel lies above the input level threshold
    bool voiced = false;       // carries a valid pitch after correction
    float corrPitch = 60.0f;   // after outlier and octave correction
    short discrPitchRaw = 60;  // the semitone the curve lies on most often around the frame
    short discrPitch = 60;     // the semitone the frame is drawn and rated on
    float smoothPitch = 60.0f; // corrPitch smoothed; what the rating compares
};

// The frame at fraction t between a (t = 0) and b (t = 1) into out. t is clamped into
// [0, 1], and values within 0.001 of an end snap to it. Levels and pitches are linear;
// with withOt the overtone amplitudes are blended too (a missing one counts as 0), else
// out's vector is emptied. At t = 0 or 1 the flags come from that frame; in between the
// frame is interpolated and toneAboveThr and voiced need both frames. An unvoiced result
// keeps out's previous discrete semitones and smoothed pitch; a voiced one takes the
// semitones from the nearer frame and blends smoothPitch only when both frames lie on the
// same semitone. out may be a or b.
void interpolatePitchFrame(const CPitchFrame& a, const CPitchFrame& b, double t, CPitchFrame& out,
                           bool withOt);

Q_DECLARE_METATYPE(CPitchFrame)

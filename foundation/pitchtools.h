#pragma once

#include <QString>

// Pitches are MIDI numbers, fractional where measured (A4 = 69, middle C = 60); the
// standard pitch is the frequency of pitch 69 (440 Hz by default).

// The FFT length (a power of two, at least 2) nearest to seconds * rate samples; the
// smaller power wins a tie.
int getFFTSize(double seconds, int rate);

double pitchToFrq(double stdPitch, double pitch);
double frqToPitch(double stdPitch, double frequency);
double semitonesToFrqFactor(double semitones);
double frqFactorToSemitones(double ratio);

// 0..11, 0 = C, also for negative pitches.
int getPitchClass(int pitch);
// 60 -> 4, 59 -> 3, 0 -> -1.
int getOctave(int pitch);
// The pitch moved by whole octaves into [low, high].
int wrapPitchIntoRange(int pitch, int low, int high);
bool isBlackKey(int pitch);

// "C", "C#/Db", ... "A#/Hb", "H" (German) or "A#/Bb", "B" (English) for the pitch's class.
QString getPitchClassName(bool english, int pitch);
// One of "CDEFGAB" (English) or "CDEFGAH" (German); the character 0 outside 0..6.
char getStepLetter(bool english, int step);
// "#" n times for n >= 0, "b" -n times for n < 0.
QString getAlterText(int alteration);
// Step letter and alteration, e.g. "F#", "Hb", "Bb".
QString getToneName(bool english, int step, int alteration);

// The standard pitch as an interval from 440 Hz ("440 Hz + 1.00 Halbtöne").
QString formatStdPitchFrq(double frequency);
// A fractional pitch as whole pitch and fraction ("60 + 0.25", "61 - 0.50").
QString getPitchFractionText(double pitch);

#pragma once

#include <QString>

// Periodic waveforms of a phase in radians (period 2 pi, values in -1..1), in the form
// that CWavePool::addSignal takes; one period starts at x = 0.
double waveSin(double x);
// 1.0 on [0, pi] (pi included), -1.0 on (pi, 2 pi).
double waveSquare(double x);
// Rising ramp: 0 at 0, towards 1 just before pi, -1 at pi, towards 0 before 2 pi.
double waveSawUp(double x);
// Falling ramp: 1 at 0, 0 at pi, towards -1 just before 2 pi.
double waveSawDown(double x);

double getHalf(double x);

// Pitch class 0..11 of a tone name in German or English spelling, flats written with b
// ("C#", "Eb", "H", "Bb", "Hb"), compared after upper-casing and without trimming; -1 for
// any other text.
int getPitchClassFromName(const QString& name);

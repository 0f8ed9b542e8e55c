#pragma once

// Recursive sine generator: after init(f, amplitude, phase, dt) the n-th value of
// getNextValue (n = 0, 1, ...) is amplitude·sin(2π·f·n·dt - phase), at one multiplication
// and one subtraction per sample.
class CSineOscillator
{
public:
    // False (and silent) for dt <= 0 or a frequency outside (0.0005, 0.4995)·(1/dt).
    bool init(double frequency, double amplitude, double phase, double dt);
    // The next sample; 0.0 while silent.
    double getNextValue();

private:
    // -1 silent, otherwise the number of values produced since init.
    int state = -1;
    double twoCos = 0.0;
    double yPrev2 = 0.0;
    double yPrev1 = 0.0;
};

#include "analysis/oscillator.h"

#include <cmath>

bool CSineOscillator::init(double frequency, double amplitude, double phase, double dt)
{
    state = -1;
    // Written as "not inside" so that NaN arguments leave the oscillator silent as well.
    if (!(dt > 0.0))
        return false;
    const double rate = 1.0 / dt;
    if (!(frequency > 0.0005 * rate && frequency < 0.4995 * rate))
        return false;
    const double w = 6.283185307179586 * frequency;
    twoCos = 2.0 * std::cos(w / rate);
    yPrev2 = amplitude * std::sin(-phase);
    yPrev1 = amplitude * std::sin(dt * w - phase);
    state = 0;
    return true;
}

double CSineOscillator::getNextValue()
{
    if (state < 0)
        return 0.0;
    if (state == 0) {
        state = 1;
        return yPrev2;
    }
    if (state == 1) {
        state = 2;
        return yPrev1;
    }
    const double y = twoCos * yPrev1 - yPrev2;
    yPrev2 = yPrev1;
    yPrev1 = y;
    if (state < 0x7fffffff)
        ++state;
    return y;
}

#include "analysis/wavefunctions.h"

#include "foundation/numtools.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
} // namespace

double waveSin(double x)
{
    return std::sin(x);
}

double waveSquare(double x)
{
    return fmodPos(x, kTwoPi) <= kPi ? 1.0 : -1.0;
}

double waveSawUp(double x)
{
    return fmodPos(x / kPi - 1.0, 2.0) - 1.0;
}

double waveSawDown(double x)
{
    return 1.0 - fmodPos(x / kPi, 2.0);
}

double getHalf(double x)
{
    return x * 0.5;
}

int getPitchClassFromName(const QString& name)
{
    struct CToneName
    {
        const char* text;
        int pitchClass;
    };
    static const CToneName names[] = {
        {"C", 0},  {"H#", 0}, {"B#", 0},  {"C#", 1},  {"DB", 1},  {"D", 2},  {"D#", 3},  {"EB", 3},
        {"E", 4},  {"FB", 4}, {"F", 5},   {"E#", 5},  {"F#", 6},  {"GB", 6}, {"G", 7},   {"G#", 8},
        {"AB", 8}, {"A", 9},  {"A#", 10}, {"HB", 10}, {"BB", 10}, {"H", 11}, {"CB", 11}, {"B", 11},
    };
    const QString upper = name.toUpper();
    for (const CToneName& n : names)
        if (upper == QLatin1String(n.text))
            return n.pitchClass;
    return -1;
}

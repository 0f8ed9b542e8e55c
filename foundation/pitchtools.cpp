#include "foundation/pitchtools.h"

#include "foundation/numtools.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>

int getFFTSize(double seconds, int rate)
{
    const int n = roundToInt(rate * seconds);
    if (n <= 2)
        return 2;
    const double x = logBase(2.0, n);
    const int below = roundToInt(std::pow(2.0, std::floor(x)));
    const int above = roundToInt(std::pow(2.0, std::ceil(x)));
    return above - n < n - below ? above : below;
}

double pitchToFrq(double stdPitch, double pitch)
{
    return stdPitch * std::pow(2.0, (pitch - 69.0) / 12.0);
}

double frqToPitch(double stdPitch, double frequency)
{
    return 12.0 * logBase(2.0, frequency / stdPitch) + 69.0;
}

double semitonesToFrqFactor(double semitones)
{
    return std::pow(2.0, semitones / 12.0);
}

double frqFactorToSemitones(double ratio)
{
    return 12.0 * logBase(2.0, ratio);
}

int getPitchClass(int pitch)
{
    return modPos(pitch, 12);
}

int getOctave(int pitch)
{
    return divFloor(pitch, 12) - 1;
}

int wrapPitchIntoRange(int pitch, int low, int high)
{
    return wrapIntoRange(pitch, low, high, 12);
}

bool isBlackKey(int pitch)
{
    switch (getPitchClass(pitch)) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

QString getPitchClassName(bool english, int pitch)
{
    static const char* const names[12] = {"C",     "C#/Db", "D",     "D#/Eb", "E",     "F",
                                          "F#/Gb", "G",     "G#/Ab", "A",     "A#/Hb", "H"};
    const int pc = getPitchClass(pitch);
    if (english && pc == 10)
        return QStringLiteral("A#/Bb");
    if (english && pc == 11)
        return QStringLiteral("B");
    return QString::fromLatin1(names[pc]);
}

char getStepLetter(bool english, int step)
{
    if (step < 0 || step > 6)
        return '\0';
    return (english ? "CDEFGAB" : "CDEFGAH")[step];
}

QString getAlterText(int alteration)
{
    if (alteration >= 0)
        return QString(alteration, QLatin1Char('#'));
    // -alteration would overflow for INT_MIN; such counts are meaningless anyway.
    return QString(alteration == INT_MIN ? INT_MAX : -alteration, QLatin1Char('b'));
}

QString getToneName(bool english, int step, int alteration)
{
    const char letter = getStepLetter(english, step);
    QString name;
    if (letter != '\0')
        name += QLatin1Char(letter);
    return name + getAlterText(alteration);
}

QString formatStdPitchFrq(double frequency)
{
    const double s = 12.0 * logBase(2.0, frequency / 440.0);
    if (frequency >= 440.0)
        return QCoreApplication::translate("Wave_formatStdPitchFrq", "440 Hz + %1 Halbtöne")
            .arg(s, 0, 'f', 2);
    return QCoreApplication::translate("Wave_formatStdPitchFrq", "440 Hz - %1 Halbtöne")
        .arg(std::fabs(s), 0, 'f', 2);
}

QString getPitchFractionText(double pitch)
{
    const int b = roundToInt(pitch);
    const double d = pitch - b;
    if (d >= 0)
        return QString::asprintf("%d + %.2f", b, d);
    return QString::asprintf("%d - %.2f", b, -d);
}

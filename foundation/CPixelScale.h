#pragma once

#include <QString>

#include <vector>

// Linear map between an integer pixel range [pix0, pix1] and a value range
// [val0, val1]; the values may run backwards (an axis growing upwards).
class CPixelScale
{
public:
    CPixelScale() = default;

    void init(int pix0, int pix1, double val0, double val1);

    int pix0() const { return m_pix0; }
    int pix1() const { return m_pix1; }
    double val0() const { return m_val0; }
    double val1() const { return m_val1; }

    // Value at a pixel; exact at both ends, extrapolates outside.
    double getValue(int pix) const;
    // Pixel of a value, rounded half away from zero; no clamping.
    int getPix(double value) const;
    double getPixF(double value) const;

    // Tick lines of a decimal axis (kinds: 0 main, 1 help, 2 small help line).
    // Tried in the order exponent, then the allowed families 1, 2, 5; the first
    // step whose help and main distances reach their minimum is taken.
    void calcScaleLines(bool allow1, bool allow2, bool allow5, int expLow, int expHigh,
                        int minHelpDist, int minMainDist, std::vector<int>& pixels,
                        std::vector<int>& kinds, std::vector<double>& values, int& decimals,
                        int& stepFactor, std::vector<double>* pixelsF = nullptr) const;

    // Tick lines of a time axis in seconds, labelled with minutes and seconds
    // (and hours past the first hour); labels only on main lines.
    void calcTimeScaleLines(int minHelpDist, int minMainDist, std::vector<int>& pixels,
                            std::vector<int>& kinds, std::vector<QString>& labels,
                            std::vector<double>* pixelsF = nullptr) const;

private:
    int m_pix0 = 0;
    int m_pix1 = 1;
    double m_val0 = 0.0;
    double m_val1 = 1.0;
};

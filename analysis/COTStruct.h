#pragma once

// Overtone structure (strengths of the first 16 partials of a tone) and the
// pitch scale format to which tone and overtone profiles are indexed.

#include <array>
#include <cstddef>
#include <vector>

class CSerializer;

class COTStruct
{
public:
    static constexpr int count = 16;

    std::array<double, count> m_v; // index k holds partial k + 1

    COTStruct() { setFundamental(); }

    double& operator[](int k) { return m_v[static_cast<std::size_t>(k)]; }
    double operator[](int k) const { return m_v[static_cast<std::size_t>(k)]; }

    void serialize(CSerializer& ar);

    void setFundamental(); // [1, 0, ..., 0]
    void setZero();
    void setAll(double x);
    void setHarmonicDecay();
    void scale(double x);

    COTStruct operator*(double x) const;
    COTStruct operator/(double x) const;
    COTStruct& operator/=(double x);
    COTStruct operator+(const COTStruct& o) const;
    COTStruct operator-(const COTStruct& o) const;
    COTStruct& operator+=(const COTStruct& o);
    COTStruct& operator-=(const COTStruct& o);

    double getWeightedSum(const COTStruct& weights) const;
    double getWeightedSum(const double* weights) const;
    double getSum() const;
    double getMax() const;
    double getMin() const;
    double getMean() const;
    double getNorm() const;
    COTStruct getNormalizedBySum() const;
    COTStruct getNormalizedByNorm() const;
    double getSpread() const;
    double getSmoothness() const;
    double getStrength(int type) const;

    void smooth(int halfWidth, int windowType, double windowParam, bool excludeCentre);
    void smoothMin(int halfWidth, int windowType, double windowParam, bool excludeCentre);

    void showMessage() const;
};

// Equally spaced pitch positions: a base range (the first part) inside an
// extended range, with precomputed position offsets of the 16 partials.
class COTProfileFormat
{
public:
    COTProfileFormat();

    void initDirect(double basePitch, double pitchStep, int baseCount, int extCount,
                    double stdPitch);
    void initExtToneScala(int lowPitch, int highPitch, int extHighPitch, int posPerSemitone,
                          double stdPitch);
    void initToneScala(int lowPitch, int highPitch, int posPerSemitone, double stdPitch);

    int getIndex(double pitch, bool clip) const;
    int getExtIndex(double pitch, bool clip) const;
    int getFineIndex(double pitch) const;
    double getPitch(int i) const { return m_basePitch + i * m_pitchStep + m_pitchStep * 0.5; }

    void getOTStruct(const std::vector<double>& profile, int i, COTStruct& ot) const;
    double getOTValue(const std::vector<double>& profile, int i, int k) const;

    double getBasePitch() const { return m_basePitch; }
    double getPitchStep() const { return m_pitchStep; }
    int getBaseCount() const { return m_baseCount; }
    int getExtCount() const { return m_extCount; }
    double getStdPitch() const { return m_stdPitch; }
    int getPartialOffset(int k) const { return m_partialOffsets[static_cast<std::size_t>(k)]; }
    int getIntervalOffset(int j, int m) const
    {
        return m_intervalOffsets[static_cast<std::size_t>(j)][static_cast<std::size_t>(m)];
    }
    int getFinePartialOffset(int k) const
    {
        return m_finePartialOffsets[static_cast<std::size_t>(k)];
    }

private:
    void buildOffsetTables();
    // Position (in units of a position) of a pitch, clamped to a range that
    // rounds safely to int; NaN maps to a far negative position.
    double getRawPos(double pitch) const;

    double m_basePitch = 60.0;
    double m_pitchStep = 1.0;
    int m_baseCount = 1;
    int m_extCount = 1;
    double m_stdPitch = 440.0;
    std::array<int, COTStruct::count> m_partialOffsets{};
    std::array<std::array<int, COTStruct::count>, COTStruct::count> m_intervalOffsets{};
    std::array<int, COTStruct::count> m_finePartialOffsets{};
};

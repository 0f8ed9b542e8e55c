#include "analysis/COTStruct.h"

#include "analysis/CFilterWindow.h"
#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// COTStruct

void COTStruct::serialize(CSerializer& ar)
{
    for (double& v : m_v)
        serDouble(ar, &v);
}

void COTStruct::setFundamental()
{
    m_v.fill(0.0);
    m_v[0] = 1.0;
}

void COTStruct::setZero()
{
    m_v.fill(0.0);
}

void COTStruct::setAll(double x)
{
    m_v.fill(x);
}

void COTStruct::setHarmonicDecay()
{
    for (int k = 0; k < count; ++k)
        m_v[k] = 1.0 / (k + 1);
}

void COTStruct::scale(double x)
{
    for (double& v : m_v)
        v *= x;
}

COTStruct COTStruct::operator*(double x) const
{
    COTStruct r(*this);
    r.scale(x);
    return r;
}

COTStruct COTStruct::operator/(double x) const
{
    COTStruct r(*this);
    r /= x;
    return r;
}

COTStruct& COTStruct::operator/=(double x)
{
    for (double& v : m_v)
        v /= x;
    return *this;
}

COTStruct COTStruct::operator+(const COTStruct& o) const
{
    COTStruct r(*this);
    r += o;
    return r;
}

COTStruct COTStruct::operator-(const COTStruct& o) const
{
    COTStruct r(*this);
    r -= o;
    return r;
}

COTStruct& COTStruct::operator+=(const COTStruct& o)
{
    for (int k = 0; k < count; ++k)
        m_v[k] += o.m_v[k];
    return *this;
}

COTStruct& COTStruct::operator-=(const COTStruct& o)
{
    for (int k = 0; k < count; ++k)
        m_v[k] -= o.m_v[k];
    return *this;
}

double COTStruct::getWeightedSum(const COTStruct& weights) const
{
    return getWeightedSum(weights.m_v.data());
}

double COTStruct::getWeightedSum(const double* weights) const
{
    double s = 0.0;
    for (int k = 0; k < count; ++k)
        s += m_v[k] * weights[k];
    return s;
}

double COTStruct::getSum() const
{
    double s = 0.0;
    for (double v : m_v)
        s += v;
    return s;
}

double COTStruct::getMax() const
{
    double m = 0.0;
    for (double v : m_v)
        if (v > m)
            m = v;
    return m;
}

double COTStruct::getMin() const
{
    double m = std::numeric_limits<double>::max();
    for (double v : m_v)
        if (v < m)
            m = v;
    return m;
}

double COTStruct::getMean() const
{
    return getSum() * 0.0625;
}

double COTStruct::getNorm() const
{
    double s = 0.0;
    for (double v : m_v)
        s += v * v;
    return std::sqrt(s);
}

COTStruct COTStruct::getNormalizedBySum() const
{
    const double s = getSum();
    if (s > 0.0001)
        return *this / s;
    return COTStruct();
}

COTStruct COTStruct::getNormalizedByNorm() const
{
    const double n = getNorm();
    if (n > 0.0001)
        return *this / n;
    return COTStruct();
}

double COTStruct::getSpread() const
{
    const COTStruct u = getNormalizedBySum();
    double sq = 0.0;
    for (double v : u.m_v)
        sq += v * v;
    return 1.0625 - sq;
}

double COTStruct::getSmoothness() const
{
    const COTStruct u = getNormalizedByNorm();
    double d = 0.0;
    for (int k = 1; k < count; ++k)
        d += std::fabs(u.m_v[k] - u.m_v[k - 1]);
    return 1.0 / (1.0 + d);
}

double COTStruct::getStrength(int type) const
{
    switch (type) {
    case 0:
        return getSum();
    case 1:
        return getNorm();
    case 2:
        return std::max({m_v[0], 0.1 * m_v[1], 0.1 * m_v[2]}) * getSum();
    case 3:
    case 4: {
        double s = 0.0;
        for (int k = 0; k < count; ++k)
            s += m_v[k] / (k + 1);
        return type == 3 ? s : s * getSpread();
    }
    default:
        return 0.0;
    }
}

void COTStruct::smooth(int halfWidth, int windowType, double windowParam, bool excludeCentre)
{
    CFilterWindow win;
    win.init(2 * halfWidth + 1, windowType, windowParam);
    std::array<double, count> res{};
    for (int k = 0; k < count; ++k) {
        double sum = 0.0;
        double wsum = 0.0;
        for (int j = -halfWidth; j <= halfWidth; ++j) {
            const int idx = k + j;
            if (idx < 0 || idx >= count || (excludeCentre && j == 0))
                continue;
            const double w = win.getValue(halfWidth + j);
            sum += m_v[idx] * w;
            wsum += w;
        }
        res[k] = wsum > 0.0 ? sum / wsum : sum;
    }
    m_v = res;
}

void COTStruct::smoothMin(int halfWidth, int windowType, double windowParam, bool excludeCentre)
{
    const std::array<double, count> old = m_v;
    smooth(halfWidth, windowType, windowParam, excludeCentre);
    for (int k = 0; k < count; ++k)
        m_v[k] = std::min(m_v[k], old[k]);
}

void COTStruct::showMessage() const
{
    QStringList parts;
    for (double v : m_v)
        parts << QString::asprintf("%.3f", v);
    showHookedMessageBox(MessageBoxKind::Information, QStringLiteral("COTStruct"),
                         QStringLiteral("(") + parts.join(QStringLiteral(", "))
                             + QStringLiteral(")"));
}

// ---------------------------------------------------------------------------
// COTProfileFormat

COTProfileFormat::COTProfileFormat()
{
    buildOffsetTables();
}

void COTProfileFormat::buildOffsetTables()
{
    const double step = m_pitchStep;
    for (int k = 0; k < COTStruct::count; ++k) {
        const double semis = frqFactorToSemitones(k + 1.0);
        m_partialOffsets[k] = roundToInt(semis / step);
        m_finePartialOffsets[k] = roundToInt(semis / step * 1001);
    }
    for (int j = 0; j < COTStruct::count; ++j) {
        auto& row = m_intervalOffsets[j];
        for (int m = 0; m <= j; ++m)
            row[m] = 0;
        for (int m = j + 1; m < COTStruct::count; ++m)
            row[m] = roundToInt(frqFactorToSemitones((m + 1.0) / (j + 1.0)) / step);
    }
}

void COTProfileFormat::initDirect(double basePitch, double pitchStep, int baseCount, int extCount,
                                  double stdPitch)
{
    if (!(pitchStep > 0.0))
        fatalError(QStringLiteral("COTProfileFormat::initDirect - Invalid pitch step"));
    if (baseCount < 1)
        fatalError(QStringLiteral("COTProfileFormat::initDirect - Invalid number base pitches"));
    if (extCount < baseCount)
        fatalError(QStringLiteral("COTProfileFormat::initDirect - Invalid number ext pitches"));
    if (!(stdPitch > 0.0))
        fatalError(QStringLiteral("COTProfileFormat::initDirect - Invalid std-pitch-frequency"));
    const bool stepChanged = pitchStep != m_pitchStep;
    m_basePitch = basePitch;
    m_pitchStep = pitchStep;
    m_baseCount = baseCount;
    m_extCount = extCount;
    m_stdPitch = stdPitch;
    if (stepChanged)
        buildOffsetTables();
}

void COTProfileFormat::initExtToneScala(int lowPitch, int highPitch, int extHighPitch,
                                        int posPerSemitone, double stdPitch)
{
    if (extHighPitch < highPitch || highPitch < lowPitch)
        fatalError(QStringLiteral("COTProfileFormat::initExtToneScala - Invalid pitch area"));
    if (posPerSemitone <= 0)
        fatalError(
            QStringLiteral("COTProfileFormat::initExtToneScala - Invalid pitches-per-tone-value"));
    if (!(stdPitch > 0.0))
        fatalError(
            QStringLiteral("COTProfileFormat::initExtToneScala - Invalid std-pitch-frequency"));
    // The position counts must fit an int (the base count is at most the extended count).
    const qint64 extCount = (qint64(extHighPitch) - lowPitch + 1) * posPerSemitone;
    if (extCount > std::numeric_limits<int>::max())
        fatalError(QStringLiteral("COTProfileFormat::initExtToneScala - Invalid pitch area"));
    m_basePitch = lowPitch - 0.5;
    m_pitchStep = 1.0 / posPerSemitone;
    m_baseCount = int((qint64(highPitch) - lowPitch + 1) * posPerSemitone);
    m_extCount = int(extCount);
    m_stdPitch = stdPitch;
    buildOffsetTables();
}

void COTProfileFormat::initToneScala(int lowPitch, int highPitch, int posPerSemitone,
                                     double stdPitch)
{
    if (highPitch < lowPitch)
        fatalError(QStringLiteral("COTProfileFormat::initToneScala - Invalid pitch area"));
    if (posPerSemitone <= 0)
        fatalError(
            QStringLiteral("COTProfileFormat::initToneScala - Invalid pitches-per-tone-value"));
    if (!(stdPitch > 0.0))
        fatalError(QStringLiteral("COTProfileFormat::initToneScala - Invalid std-pitch-frequency"));
    initExtToneScala(lowPitch, highPitch, highPitch, posPerSemitone, stdPitch);
}

double COTProfileFormat::getRawPos(double pitch) const
{
    // Far outside every range, but safe for rounding to int (also after * 1001).
    constexpr double lim = 1.0e6;
    const double x = (pitch - m_basePitch) / m_pitchStep - 0.5;
    if (!(x > -lim)) // also NaN
        return -lim;
    if (x > lim)
        return lim;
    return x;
}

int COTProfileFormat::getIndex(double pitch, bool clip) const
{
    const int i = roundToInt(getRawPos(pitch));
    if (clip && (i < 0 || i >= m_baseCount))
        return -1;
    return i;
}

int COTProfileFormat::getExtIndex(double pitch, bool clip) const
{
    const int i = roundToInt(getRawPos(pitch));
    if (clip && (i < 0 || i >= m_extCount))
        return -1;
    return i;
}

int COTProfileFormat::getFineIndex(double pitch) const
{
    return roundToInt(getRawPos(pitch) * 1001) + 500;
}

void COTProfileFormat::getOTStruct(const std::vector<double>& profile, int i, COTStruct& ot) const
{
    const int n = static_cast<int>(profile.size());
    for (int k = 0; k < COTStruct::count; ++k) {
        const int idx = i + m_partialOffsets[k];
        ot.m_v[k] = (idx >= 0 && idx < n) ? profile[static_cast<size_t>(idx)] : 0.0;
    }
}

double COTProfileFormat::getOTValue(const std::vector<double>& profile, int i, int k) const
{
    const int idx = i + m_partialOffsets[static_cast<size_t>(k)];
    if (idx < 0 || idx >= static_cast<int>(profile.size()))
        return 0.0;
    return profile[static_cast<size_t>(idx)];
}

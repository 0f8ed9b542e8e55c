#include "analysis/CWaveEqualizer.h"

#include "analysis/CWaveSpectrum.h"
#include "foundation/CSerializer.h"
#include "foundation/containers.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <algorithm>
#include <cmath>

CWaveEqualizer::CWaveEqualizer() = default;

CWaveEqualizer::CWaveEqualizer(const CWaveEqualizer& other)
{
    copyFrom(other);
}

CWaveEqualizer& CWaveEqualizer::operator=(const CWaveEqualizer& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void CWaveEqualizer::copyFrom(const CWaveEqualizer& other)
{
    m_pitchMin = other.m_pitchMin;
    m_pitchMax = other.m_pitchMax;
    m_minGain = other.m_minGain;
    m_interpolMode = other.m_interpolMode;
    m_knotPitches = other.m_knotPitches;
    m_knotGains = other.m_knotGains;
    m_isPrepared = false;
}

void CWaveEqualizer::setPitchArea(int pitchMin, int pitchMax)
{
    if (pitchMin >= pitchMax)
        fatalError(QStringLiteral("CWaveEqualizer::setPitchArea - Invalid pitch area"));
    m_pitchMax = pitchMax;
    m_pitchMin = pitchMin;
    m_knotPitches = {pitchMin, pitchMax};
    m_knotGains = {0.0, 0.0};
    m_isPrepared = false;
}

void CWaveEqualizer::getPitchArea(int& pitchMin, int& pitchMax) const
{
    pitchMin = m_pitchMin;
    pitchMax = m_pitchMax;
}

void CWaveEqualizer::getKnots(std::vector<int>& pitches, std::vector<double>& gains) const
{
    pitches = m_knotPitches;
    gains = m_knotGains;
}

bool CWaveEqualizer::hasKnot(int pitch) const
{
    return findSortedInt(m_knotPitches, pitch) >= 0;
}

void CWaveEqualizer::setInterpolMode(unsigned mode)
{
    if (mode > 1)
        fatalError(QStringLiteral("CWaveEqualizer::setInterpolMode - Invalid mode"));
    m_interpolMode = int(mode);
    m_isPrepared = false;
}

bool CWaveEqualizer::getKnotGain(int pitch, double& gain) const
{
    const int i = findSortedInt(m_knotPitches, pitch);
    if (i < 0)
        return false;
    gain = m_knotGains[size_t(i)];
    return true;
}

bool CWaveEqualizer::setKnotGain(int pitch, double gain)
{
    if (pitch < m_pitchMin || pitch > m_pitchMax)
        return false;
    const auto it = std::lower_bound(m_knotPitches.begin(), m_knotPitches.end(), pitch);
    const auto i = it - m_knotPitches.begin();
    if (it != m_knotPitches.end() && *it == pitch) {
        m_knotGains[size_t(i)] = gain;
    } else {
        m_knotPitches.insert(it, pitch);
        m_knotGains.insert(m_knotGains.begin() + i, gain);
    }
    m_isPrepared = false;
    return true;
}

bool CWaveEqualizer::removeKnot(int pitch)
{
    const int i = findSortedInt(m_knotPitches, pitch);
    if (i <= 0 || i == int(m_knotPitches.size()) - 1)
        return false;
    m_knotPitches.erase(m_knotPitches.begin() + i);
    m_knotGains.erase(m_knotGains.begin() + i);
    m_isPrepared = false;
    return true;
}

void CWaveEqualizer::prepare()
{
    if (m_isPrepared)
        return;
    const std::vector<double> xs(m_knotPitches.begin(), m_knotPitches.end());
    if (m_interpolMode == 0)
        m_linExt.init(xs, m_knotGains);
    else
        m_splineExt.init(xs, m_knotGains);
    m_isPrepared = true;
}

double CWaveEqualizer::getGain(double pitch)
{
    if (pitch <= m_pitchMin)
        return m_knotGains.front();
    if (pitch >= m_pitchMax)
        return m_knotGains.back();
    prepare();
    return m_interpolMode == 0 ? m_linExt.calcValue(pitch) : m_splineExt.calcValue(pitch);
}

void CWaveEqualizer::filterSpec(CWaveSpectrum* spectrum, int first, int last, double stdFrq)
{
    if (!spectrum)
        fatalError(QStringLiteral("CWaveEqualizer::filterSpec - No spectrum specified"));
    if (first < 0 || last >= spectrum->getSampleCount() || last < first)
        fatalError(QStringLiteral("CWaveEqualizer::filterSpec - Invalid sample area"));
    if (!(stdFrq > 0.0))
        fatalError(QStringLiteral("CWaveEqualizer::filterSpec - Invalid std-pitch-frq"));

    // No ratio of two finite positive doubles lies more than 2100 octaves from 1, so the
    // pitches of real frequencies stay within 69 +- 25200. The factor table covers only
    // that part of the pitch area, which keeps it small whatever the area.
    constexpr int kReach = 25200;
    auto factorOf = [this](int pitch) {
        const double g = getGain(pitch);
        return m_minGain <= g ? fromDB(g) : 0.0;
    };
    const int lo = std::max(m_pitchMin, 69 - kReach);
    const int hi = std::max(lo, std::min(m_pitchMax, 69 + kReach));
    std::vector<double> factors(size_t(hi - lo + 1));
    for (int p = lo; p <= hi; ++p)
        factors[size_t(p - lo)] = factorOf(p);
    const double lowFactor = factorOf(m_pitchMin);

    const int count = spectrum->getFrqCount();
    for (int n = first; n <= last; ++n) {
        CSpecSample& s = spectrum->getSample(n);
        for (int i = 0; i < count; ++i) {
            CSpecBin& bin = s.m_bins[size_t(i)];
            const double f = spectrum->getFrq(i);
            const double real = f + g_quantValue16[1][bin.m_frqDev];
            // A bin at 0 Hz, and one whose real frequency has no pitch (not positive, not
            // finite), takes the factor of the lowest pitch.
            double factor = lowFactor;
            if (f != 0.0 && real > 0.0 && std::isfinite(real)) {
                const double pitch = 12.0 * logBase(2.0, real / stdFrq) + 69.0;
                const int p = std::clamp(roundToInt(pitch), m_pitchMin, m_pitchMax);
                factor = factors[size_t(std::clamp(p, lo, hi) - lo)];
            }
            bin.m_ampl = getAmplCode(factor * g_amplValues[bin.m_ampl]);
        }
    }
}

bool CWaveEqualizer::knotsFormCurve() const
{
    if (m_knotPitches.empty() || m_knotPitches.size() != m_knotGains.size())
        return false;
    for (size_t i = 1; i < m_knotPitches.size(); ++i)
        if (m_knotPitches[i] <= m_knotPitches[i - 1])
            return false;
    return std::all_of(m_knotGains.begin(), m_knotGains.end(),
                       [](double g) { return std::isfinite(g); });
}

void CWaveEqualizer::serialize(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &m_pitchMin);
    serInt32(ar, &m_pitchMax);
    serDouble(ar, &m_minGain);
    serInt32(ar, &m_interpolMode);
    serVectorInt32(ar, m_knotPitches);
    serVectorDouble(ar, m_knotGains);
    if (ar.isStoring())
        return;
    m_isPrepared = false;
    const CWaveEqualizer defaults;
    if (m_interpolMode != 0 && m_interpolMode != 1)
        m_interpolMode = defaults.m_interpolMode;
    if (m_pitchMin >= m_pitchMax)
        setPitchArea(defaults.m_pitchMin, defaults.m_pitchMax);
    else if (!knotsFormCurve())
        setPitchArea(m_pitchMin, m_pitchMax);
}

void layoutPitchClasses(int lowest, std::vector<int>& pitches)
{
    if (pitches.empty())
        return;
    int octave = divFloor(lowest, 12);
    int prevClass = modPos(pitches[0], 12);
    pitches[0] = prevClass + 12 * octave;
    if (pitches[0] < lowest) {
        ++octave;
        pitches[0] += 12;
    }
    for (size_t i = 1; i < pitches.size(); ++i) {
        const int c = modPos(pitches[i], 12);
        if (c < prevClass)
            ++octave;
        pitches[i] = c + 12 * octave;
        prevClass = c;
    }
}

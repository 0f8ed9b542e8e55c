#include "kernel/CTempoMap.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"

#include <algorithm>
#include <cmath>

CTempoMap::CTempoMap()
{
    init();
}

CTempoMap::CTempoMap(double wholeSecs)
{
    if (!(wholeSecs > 0.0))
        fatalError("CTempoMap::CTempoMap - Invalid tempo value");
    m_rhythmT = {0.0};
    m_secs = {0.0};
    m_wholeSecs = {wholeSecs};
}

void CTempoMap::init()
{
    m_rhythmT = {0.0};
    m_secs = {0.0};
    m_wholeSecs = {2.0};
}

void CTempoMap::setFromRhythmT(const std::vector<double>& rhythmT,
                               const std::vector<double>& wholeSecs)
{
    if (rhythmT.size() != wholeSecs.size() || rhythmT.empty())
        fatalError("CTempoMap::setFromRhythmT - Invalid vector sizes");
    if (rhythmT[0] != 0.0)
        fatalError("CTempoMap::setFromRhythmT - dRhythmT[0] must be 0.0");
    for (double t : wholeSecs)
        if (!(t > 0.0))
            fatalError("CTempoMap::setFromRhythmT - Invalid tempo value");

    // Work on copies: the arguments may be this map's own vectors (scaleTempo).
    const std::vector<double> r = rhythmT;
    const std::vector<double> t = wholeSecs;
    m_rhythmT.clear();
    m_secs.clear();
    m_wholeSecs.clear();

    for (size_t k = 0; k < r.size(); ++k) {
        if (!m_rhythmT.empty()) {
            const double lastR = m_rhythmT.back();
            if (r[k] < lastR || !(r[k] == r[k]))
                continue; // unsorted start
            if (r[k] == lastR) {
                // A second tempo at the same moment replaces the first: a file often
                // sets a default tempo and then the real one at the same tick.
                m_wholeSecs.back() = t[k];
                const size_t n = m_wholeSecs.size();
                if (n >= 2 && m_wholeSecs[n - 2] == t[k]) {
                    m_rhythmT.pop_back();
                    m_secs.pop_back();
                    m_wholeSecs.pop_back();
                }
                continue;
            }
            if (t[k] == m_wholeSecs.back())
                continue; // no change of tempo
        }
        const size_t j = m_rhythmT.size();
        const double secs =
            j == 0 ? 0.0 : m_secs[j - 1] + (r[k] - m_rhythmT[j - 1]) * m_wholeSecs[j - 1];
        m_rhythmT.push_back(r[k]);
        m_secs.push_back(secs);
        m_wholeSecs.push_back(t[k]);
    }
}

int CTempoMap::findSegment(const std::vector<double>& starts, double x)
{
    const int i = int(std::upper_bound(starts.begin(), starts.end(), x) - starts.begin()) - 1;
    return std::max(i, 0);
}

double CTempoMap::getSecs(double rhythmT) const
{
    const double x = rhythmT > 0.0 ? rhythmT : 0.0;
    const int i = findSegment(m_rhythmT, x);
    return m_secs[i] + (x - m_rhythmT[i]) * m_wholeSecs[i];
}

double CTempoMap::getRhythmT(double secs) const
{
    const double x = secs > 0.0 ? secs : 0.0;
    const int i = findSegment(m_secs, x);
    return m_rhythmT[i] + (x - m_secs[i]) / m_wholeSecs[i];
}

double CTempoMap::getWholeSecsAt(double secs) const
{
    const double x = secs > 0.0 ? secs : 0.0;
    return m_wholeSecs[findSegment(m_secs, x)];
}

void CTempoMap::scaleTempo(double factor)
{
    std::vector<double> t = m_wholeSecs;
    for (double& v : t)
        v *= factor;
    setFromRhythmT(m_rhythmT, t);
}

bool CTempoMap::operator==(const CTempoMap& o) const
{
    return m_rhythmT == o.m_rhythmT && m_secs == o.m_secs && m_wholeSecs == o.m_wholeSecs;
}

bool CTempoMap::isValid() const
{
    const size_t n = m_rhythmT.size();
    if (n == 0 || m_secs.size() != n || m_wholeSecs.size() != n || m_rhythmT[0] != 0.0
        || m_secs[0] != 0.0)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!(m_wholeSecs[i] >= kMinWholeSecs && m_wholeSecs[i] <= kMaxWholeSecs)
            || !std::isfinite(m_rhythmT[i]) || !std::isfinite(m_secs[i]))
            return false;
        if (i > 0 && !(m_rhythmT[i] > m_rhythmT[i - 1] && m_secs[i] > m_secs[i - 1]))
            return false;
    }
    return true;
}

void CTempoMap::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        init();
    int version = 1;
    serInt32(ar, &version);
    serVectorDouble(ar, m_rhythmT);
    serVectorDouble(ar, m_secs);
    serVectorDouble(ar, m_wholeSecs);
    if (!ar.isStoring() && !isValid()) {
        // A map without segments, with lists of different lengths, unsorted starts or a
        // tempo that stands still only comes from a damaged file; the lookups and every
        // later change of the recording tempo need a well-formed one.
        init();
        ar.setCorrupt();
    }
}

double bpmToWholeSecs(double bpm)
{
    return 240.0 / bpm;
}

double midiTempoToWholeSecs(double microSecsPerQuarter)
{
    return microSecsPerQuarter / 250000.0;
}

double ticksToRhythmT(int ticksPerQuarter, int ticks)
{
    return double(ticks) / double(ticksPerQuarter) * 0.25;
}

#include "midi/CMidiSampleMap.h"

#include "foundation/CSerializer.h"

#include <algorithm>
#include <cmath>

CMidiSampleMap::CMidiSampleMap()
{
    reset();
}

void CMidiSampleMap::reset()
{
    m_times.assign(1, 0.0);
    m_samples.assign(1, CMidiSample());
}

void CMidiSampleMap::addSample(double t, const CMidiSample& sample)
{
    const size_t last = m_times.size() - 1;
    if (m_times[last] > t || !(t == t))
        return;
    if (sample == m_samples[last])
        return;
    if (m_times[last] < t) {
        m_times.push_back(t);
        m_samples.push_back(sample);
        return;
    }
    m_samples[last] = sample;
    if (last >= 1 && m_samples[last] == m_samples[last - 1]) {
        m_times.pop_back();
        m_samples.pop_back();
    }
}

CMidiSample CMidiSampleMap::getSampleAt(double t) const
{
    const double x = t > 0.0 ? t : 0.0;
    const long i = long(std::upper_bound(m_times.begin(), m_times.end(), x) - m_times.begin()) - 1;
    return m_samples[size_t(std::max(i, 0L))];
}

void CMidiSampleMap::transpose(int semitones)
{
    for (CMidiSample& s : m_samples)
        s.transpose(semitones);
}

bool CMidiSampleMap::canTranspose(int semitones) const
{
    for (const CMidiSample& s : m_samples)
        for (const CMidiSampleNote& n : s.notes)
            if (qint64(n.pitch) + semitones < 0 || qint64(n.pitch) + semitones > 127)
                return false;
    return true;
}

bool CMidiSampleMap::isValid() const
{
    if (m_times.empty() || m_times.size() != m_samples.size() || m_times[0] != 0.0)
        return false;
    for (size_t i = 0; i < m_times.size(); ++i)
        if (!std::isfinite(m_times[i]) || (i > 0 && !(m_times[i] > m_times[i - 1]))
            || !m_samples[i].isValid())
            return false;
    return true;
}

int CMidiSampleMap::getMainProgram() const
{
    double sums[256] = {};
    bool any = false;
    for (size_t i = 0; i + 1 < m_samples.size(); ++i) {
        if (m_samples[i].notes.empty())
            continue;
        sums[m_samples[i].program] += m_times[i + 1] - m_times[i];
        any = true;
    }
    if (!any)
        return 0;
    int best = 0;
    for (int p = 1; p < 256; ++p)
        if (sums[p] > sums[best])
            best = p;
    return best;
}

int CMidiSampleMap::getMaxNoteCount() const
{
    size_t n = 0;
    for (const CMidiSample& s : m_samples)
        n = std::max(n, s.notes.size());
    return int(n);
}

void CMidiSampleMap::ser(CSerializer& ar)
{
    if (!ar.isStoring())
        reset();
    int version = 1;
    serInt32(ar, &version);
    serVectorDouble(ar, m_times);
    serObjVector(ar, m_samples);
    if (!ar.isStoring() && !isValid()) {
        // Only a damaged file holds lists of different lengths, unsorted times or values
        // beyond the MIDI ranges; lookups and the player rely on them.
        reset();
        ar.setCorrupt();
    }
}

#include "analysis/CWavePool.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Samples converted per step when storing or loading the plain form.
constexpr int kChunk = 1 << 16;

} // namespace

CWavePool::CWavePool() : m_samples(20000, 0.0f) {}

CWavePool::CWavePool(int count) : m_samples(size_t(std::max(0, count)), 0.0f) {}

void CWavePool::resize(int count, bool reserve)
{
    const size_t n = size_t(std::max(0, count));
    if (reserve)
        m_samples.reserve(n);
    m_samples.resize(n, 0.0f);
}

short CWavePool::sampleToCode(float v)
{
    const int code = roundToInt(double(v) * 32768.0);
    if (code >= 32767)
        return 32767;
    if (code <= -32768)
        return -32768;
    return short(code);
}

// --- Levels ------------------------------------------------------------------------------

double CWavePool::getMean(int first, int last, bool measureOnly)
{
    const int n = last - first + 1;
    double sum = 0.0;
    for (int i = first; i <= last; ++i)
        sum += double(m_samples[size_t(i)]);
    const double mean = sum / n;
    if (!measureOnly) {
        for (int i = first; i <= last; ++i)
            m_samples[size_t(i)] = float(double(m_samples[size_t(i)]) - mean);
    }
    return mean;
}

double CWavePool::getMean(bool measureOnly)
{
    return getMean(0, getSize() - 1, measureOnly);
}

double CWavePool::getRMS(int first, int last) const
{
    const int n = last - first + 1;
    double sum = 0.0;
    for (int i = first; i <= last; ++i)
        sum += double(m_samples[size_t(i)]);
    const double mean = sum / n; // getMean(first, last, true)
    double s = 0.0;
    for (int i = first; i <= last; ++i) {
        const double d = double(m_samples[size_t(i)]) - mean;
        s += d * d;
    }
    return std::sqrt(s / n);
}

double CWavePool::getRMS() const
{
    return getRMS(0, getSize() - 1);
}

// --- Stored forms --------------------------------------------------------------------------

void CWavePool::serialize(CSerializer& ar)
{
    serInt32(ar, &m_rate);
    int count = getSize();
    serInt32(ar, &count);

    std::vector<short> buffer(size_t(std::min(kChunk, std::max(count, 1))));
    short* codes = buffer.data();
    if (ar.isStoring()) {
        for (int done = 0; done < count;) {
            const int n = std::min(kChunk, count - done);
            for (int i = 0; i < n; ++i)
                codes[i] = sampleToCode(m_samples[size_t(done + i)]);
            serShort16Array(ar, codes, n);
            done += n;
        }
        return;
    }

    m_samples.clear();
    if (!ar.checkLoadCount(count, 2)) {
        ar.setCorrupt();
        return;
    }
    // The pool grows with the data actually read, so a stream of unknown size that ends
    // early cannot make it allocate the whole announced count.
    const bool sizeKnown = ar.getBytesLeft() >= 0;
    if (sizeKnown)
        m_samples.reserve(size_t(count));
    for (int done = 0; done < count;) {
        const int n = std::min(kChunk, count - done);
        serShort16Array(ar, codes, n);
        if (!ar.isOk()) {
            ar.setCorrupt();
            m_samples.clear();
            return;
        }
        m_samples.resize(size_t(done + n));
        for (int i = 0; i < n; ++i)
            m_samples[size_t(done + i)] = codeToSample(codes[i]);
        done += n;
    }
}

void CWavePool::serializeRunLength(CSerializer& ar, int minRepeat)
{
    serInt32(ar, &m_rate);
    int count = getSize();
    serInt32(ar, &count);

    if (ar.isStoring()) {
        std::vector<short> codes(m_samples.size());
        for (size_t i = 0; i < codes.size(); ++i)
            codes[i] = sampleToCode(m_samples[i]);
        serVectorRunLength(ar, &codes, minRepeat, serSHORT);
        return;
    }

    // Decoded straight into the samples, without a vector of codes in between. The pool
    // grows with the blocks; its capacity from earlier contents is kept.
    class CPoolSink final : public CRunLengthSink
    {
    public:
        explicit CPoolSink(std::vector<float>& s) : m_s(s) {}
        void addRepeated(int n, short value) override
        {
            m_s.insert(m_s.end(), size_t(n), codeToSample(value));
        }
        void addLiteral(const short* values, int n) override
        {
            for (int i = 0; i < n; ++i)
                m_s.push_back(codeToSample(values[i]));
        }

    private:
        std::vector<float>& m_s;
    };

    m_samples.clear();
    // A count beyond the archive's limit (a caller's expected size) is refused before
    // anything is decoded.
    if (!ar.isOk() || count < 0 || count > ar.getMaxExpandedCount()) {
        ar.setCorrupt();
        return;
    }
    CPoolSink sink(m_samples);
    // The vector may not hold more values than the pool's count.
    const qint64 maxExpanded = ar.getMaxExpandedCount();
    ar.setMaxExpandedCount(std::min<qint64>(maxExpanded, count));
    const int decoded = loadRunLength(ar, serSHORT, sink);
    ar.setMaxExpandedCount(maxExpanded);
    // Both counts are equal in every stream we write; anything else is damage.
    if (decoded < 0 || decoded != count) {
        ar.setCorrupt();
        m_samples.clear();
    }
}

// --- Buffer operations ---------------------------------------------------------------------

void CWavePool::clear(int first, int last)
{
    for (int i = first; i <= last; ++i)
        m_samples[size_t(i)] = 0.0f;
}

void CWavePool::clear()
{
    clear(0, getSize() - 1);
}

void CWavePool::scale(int first, int last, double factor)
{
    for (int i = first; i <= last; ++i)
        m_samples[size_t(i)] = float(double(m_samples[size_t(i)]) * factor);
}

void CWavePool::scale(double factor)
{
    scale(0, getSize() - 1, factor);
}

void CWavePool::addSignal(int first, int last, WaveFunction wave, double frq, double ampl,
                          double phase, double amDepth, double amFrq, double amPhase,
                          double pmDepth, double pmFrq, double pmPhase)
{
    if (amDepth == 0.0 && ampl == 0.0)
        return;
    if (frq != 0.0 && frq > m_rate * 0.5)
        return;
    for (int k = first; k <= last; ++k) {
        const double t = double(k - first) / m_rate;
        double add;
        if (frq != 0.0) {
            const double a =
                amDepth != 0.0 ? ampl + amDepth * std::sin(kTwoPi * amFrq * t - amPhase) : ampl;
            const double p =
                pmDepth != 0.0
                    ? phase
                          + (pmDepth / pmFrq)
                                * (std::cos(kTwoPi * pmFrq * t - pmPhase) - std::cos(pmPhase))
                    : phase;
            add = a * wave(kTwoPi * frq * t - p);
        } else if (amDepth == 0.0) {
            add = ampl;
        } else {
            add = ampl + amDepth * std::sin(kTwoPi * amFrq * t - amPhase);
        }
        m_samples[size_t(k)] = float(double(m_samples[size_t(k)]) + add);
    }
}

void CWavePool::addSignal(WaveFunction wave, double frq, double ampl, double phase, double amDepth,
                          double amFrq, double amPhase, double pmDepth, double pmFrq,
                          double pmPhase)
{
    addSignal(0, getSize() - 1, wave, frq, ampl, phase, amDepth, amFrq, amPhase, pmDepth, pmFrq,
              pmPhase);
}

void CWavePool::addNoise(int first, int last, double ampl)
{
    if (ampl == 0.0)
        return;
    for (int i = first; i <= last; ++i)
        m_samples[size_t(i)] =
            float(double(m_samples[size_t(i)]) + ampl * (2.0 * getRandom01() - 1.0));
}

void CWavePool::addNoise(double ampl)
{
    addNoise(0, getSize() - 1, ampl);
}

bool CWavePool::clip(int first, int last, bool testOnly)
{
    bool outside = false;
    for (int i = first; i <= last; ++i) {
        float& s = m_samples[size_t(i)];
        if (s > 1.0f) {
            outside = true;
            if (!testOnly)
                s = 1.0f;
        } else if (s < -1.0f) {
            outside = true;
            if (!testOnly)
                s = -1.0f;
        }
    }
    return outside;
}

bool CWavePool::clip(bool testOnly)
{
    return clip(0, getSize() - 1, testOnly);
}

namespace {

double maxMagnitude(const CWavePool& pool, int first, int last)
{
    double m = 0.0;
    for (int i = first; i <= last; ++i)
        m = std::max(m, std::fabs(double(pool[i])));
    return m;
}

void divideRange(CWavePool& pool, int first, int last, double m)
{
    for (int i = first; i <= last; ++i)
        pool[i] = float(double(pool[i]) / m);
}

} // namespace

bool CWavePool::scaleToFit(int first, int last, bool testOnly)
{
    const double m = maxMagnitude(*this, first, last);
    if (!(m > 1.0))
        return false;
    if (!testOnly)
        divideRange(*this, first, last, m);
    return true;
}

bool CWavePool::scaleToFit(bool testOnly)
{
    return scaleToFit(0, getSize() - 1, testOnly);
}

bool scaleToFitStereo(CWavePoolStereo pair, int first, int last, bool testOnly)
{
    if (pair.left.getSize() != pair.right.getSize())
        fatalError(QStringLiteral("scaleToFitStereo - Invalid pool sizes"));
    const double m =
        std::max(maxMagnitude(pair.left, first, last), maxMagnitude(pair.right, first, last));
    if (!(m > 1.0))
        return false;
    if (!testOnly) {
        divideRange(pair.left, first, last, m);
        divideRange(pair.right, first, last, m);
    }
    return true;
}

bool scaleToFitStereo(CWavePoolStereo pair, bool testOnly)
{
    if (pair.left.getSize() != pair.right.getSize())
        fatalError(QStringLiteral("scaleToFitStereo - Invalid pool sizes"));
    return scaleToFitStereo(pair, 0, pair.left.getSize() - 1, testOnly);
}

// --- Editing ------------------------------------------------------------------------------

void CWavePool::removeSamples(int first, int last)
{
    m_samples.erase(m_samples.begin() + first, m_samples.begin() + last + 1);
}

void CWavePool::keepSamples(int first, int last)
{
    m_samples.erase(m_samples.begin() + last + 1, m_samples.end());
    m_samples.erase(m_samples.begin(), m_samples.begin() + first);
}

void CWavePool::insertZeros(int index, int count)
{
    m_samples.insert(m_samples.begin() + index, size_t(count), 0.0f);
}

// --- Stereo to mono -----------------------------------------------------------------------

double getWavePoolStToMoSample(const CWavePool& left, const CWavePool& right, int mode, int index)
{
    switch (mode) {
    case 0:
        return (double(left[index]) + double(right[index])) / 2;
    case 1:
        return left[index];
    case 2:
        return right[index];
    case 3:
        return (double(left[index]) - double(right[index])) / 2;
    default:
        fatalError(QStringLiteral("getWavePoolStToMoSample - Invalid stereo mode"));
    }
}

QString CWavePool::getWavePoolStToMoText(int mode)
{
    switch (mode) {
    case 0:
        return tr("linken und rechten Kanal mitteln");
    case 1:
        return tr("linken Kanal übernehmen");
    case 2:
        return tr("rechten Kanal übernehmen");
    case 3:
        return tr("linken und rechten Kanal subtrahieren");
    default:
        fatalError(QStringLiteral("CWavePool::getWavePoolStToMoText - Invalid stereo mode"));
    }
}

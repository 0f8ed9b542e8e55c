#include "analysis/CWaveSpectrum.h"

#include "foundation/CBackgrWorkProt.h"
#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Rounds a double to int after clamping it into [lo, hi] (NaN gives lo).
int roundClamped(double x, int lo, int hi)
{
    if (!(x >= lo))
        return lo;
    if (x >= hi)
        return hi;
    return std::clamp(roundToInt(x), lo, hi);
}

// The codes of one transform value (re, im) of fillFromFFT by their defining rules:
// amplitude 2 |X|, phase atan2(-re, -im).
std::uint8_t fftAmplCode(double re, double im)
{
    return getAmplCode(2.0 * std::hypot(re, im));
}

std::uint8_t fftPhaseCode(double re, double im)
{
    return getPhaseCode(std::atan2(-re, -im));
}

// One bucket of a code table: values below `bound` have code `below`, the others `above`;
// values within `guard` of the bound take the defining rule. A bucket without a code change
// has its bound beyond every value.
struct CCodeBucket
{
    double bound = std::numeric_limits<double>::max();
    float guard = 0.0f;
    std::uint8_t below = 0;
    std::uint8_t above = 0;
};

// Where the code of fn changes between lo (code `below`) and hi: the smallest value found with
// the other code, by bisection.
template<class Fn>
CCodeBucket findCodeChange(Fn&& fn, double lo, double hi, float guard)
{
    CCodeBucket b;
    b.below = fn(lo);
    b.above = fn(hi);
    for (;;) {
        const double mid = lo + (hi - lo) * 0.5;
        if (mid <= lo || mid >= hi)
            break;
        (fn(mid) == b.below ? lo : hi) = mid;
    }
    b.bound = hi;
    b.guard = guard;
    return b;
}

// The bucket of [lo, hi] from the code changes: the one change whose guard band reaches into
// the range, or a bucket of the constant code at lo. A range that more than one change reaches
// is left entirely to the defining rule.
template<class Fn>
CCodeBucket makeBucket(Fn&& fn, const std::vector<CCodeBucket>& changes, double lo, double hi)
{
    CCodeBucket b;
    int found = 0;
    for (const CCodeBucket& c : changes)
        if (c.bound + c.guard >= lo && c.bound - c.guard <= hi) {
            b = c;
            ++found;
        }
    if (found == 0)
        b.below = b.above = fn(lo);
    else if (found > 1)
        b.guard = std::numeric_limits<float>::infinity();
    return b;
}

// Table-driven codes for fillFromFFT that equal fftAmplCode and fftPhaseCode for every input,
// without hypot, atan2 and the threshold search. The tables hold, per bucket of values, the
// code and the one code change inside it, located on the defining rule itself. Inputs within a
// guard band around a code change (far wider than the rounding of hypot, atan2 and the
// coding, far narrower than the distance between code changes), zeros and non-finite inputs
// go to the defining rule.
//
// Amplitude: the squared magnitude re^2 + im^2, bucketed by its exponent and top mantissa
// bits (at most one code change per bucket, since neighbouring cube-law thresholds lie at
// least 4.8 % apart in the squared magnitude), guard 1e-12 relative.
// Phase: the ratio t = min(|x|, |y|) / max(|x|, |y|) of the angle's ordinate y = -re and
// abscissa x = -im in each of the eight octants (sign of y, sign of x, |y| > |x|), 128 buckets
// over [0, 1] (code changes lie at least 1/80.9 apart in t: half a code step beside the wrap
// at pi), guard 1e-9 absolute.
class CFFTCoder
{
public:
    static const CFFTCoder& instance()
    {
        static const CFFTCoder coder;
        return coder;
    }

    std::uint8_t amplCode(double re, double im) const
    {
        const double m = re * re + im * im;
        std::uint64_t bits;
        std::memcpy(&bits, &m, sizeof bits);
        const std::uint64_t key = bits >> kAmplShift;
        if (key < m_amplKeyLo)
            return g_specNeutralAmplCode;
        if (key >= m_amplKeyHi)
            return m <= std::numeric_limits<double>::max() ? m_amplTop : fftAmplCode(re, im);
        const CCodeBucket& b = m_amplBuckets[static_cast<std::size_t>(key - m_amplKeyLo)];
        if (std::fabs(m - b.bound) <= b.guard)
            return fftAmplCode(re, im);
        return m < b.bound ? b.below : b.above;
    }

    std::uint8_t phaseCode(double re, double im) const
    {
        const double y = -re;
        const double x = -im;
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        const bool steep = ay > ax;
        const double hi = steep ? ay : ax;
        const double lo = steep ? ax : ay;
        if (!(hi > 0.0 && hi <= std::numeric_limits<double>::max() && lo == lo))
            return fftPhaseCode(re, im);
        const double t = lo / hi;
        const int octant = (y < 0.0 ? 4 : 0) | (x < 0.0 ? 2 : 0) | (steep ? 1 : 0);
        const CCodeBucket& b = m_phaseBuckets[static_cast<std::size_t>(octant)]
                                             [static_cast<std::size_t>(t * kPhaseBuckets)];
        if (std::fabs(t - b.bound) <= b.guard)
            return fftPhaseCode(re, im);
        return t < b.bound ? b.below : b.above;
    }

private:
    static constexpr int kAmplShift = 52 - 5; // exponent and 5 mantissa bits
    static constexpr int kPhaseBuckets = 128;
    static constexpr int kPhaseScan = 16; // scan steps per phase bucket

    static std::uint64_t amplKey(double m)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &m, sizeof bits);
        return bits >> kAmplShift;
    }
    static double amplKeyStart(std::uint64_t key)
    {
        const std::uint64_t bits = key << kAmplShift;
        double m;
        std::memcpy(&m, &bits, sizeof m);
        return m;
    }

    CFFTCoder()
    {
        initQuantTables();
        buildAmpl();
        buildPhase();
    }

    void buildAmpl()
    {
        // The code of a squared magnitude m, taken at (sqrt(m), 0).
        auto code = [](double m) { return fftAmplCode(std::sqrt(m), 0.0); };
        // Positive thresholds 127..253 of the cube-law code, as squared half amplitudes.
        std::vector<CCodeBucket> changes;
        for (int k = 127; k < 254; ++k) {
            const double h = 0.5 * g_amplThresholds[k];
            const double m = h * h;
            changes.push_back(findCodeChange(code, m * 0.99, m * 1.01, float(m * 1e-12)));
        }
        // One binade of buckets below the first change and above the last.
        m_amplKeyLo = amplKey(changes.front().bound) - (1u << (52 - kAmplShift));
        m_amplKeyHi = amplKey(changes.back().bound) + (1u << (52 - kAmplShift)) + 1;
        m_amplTop = code(amplKeyStart(m_amplKeyHi));
        for (std::uint64_t key = m_amplKeyLo; key < m_amplKeyHi; ++key)
            m_amplBuckets.push_back(
                makeBucket(code, changes, amplKeyStart(key), amplKeyStart(key + 1)));
    }

    void buildPhase()
    {
        constexpr int steps = kPhaseBuckets * kPhaseScan;
        for (int octant = 0; octant < 8; ++octant) {
            // The code of ratio t in this octant, taken at a point of that direction.
            auto code = [octant](double t) {
                const bool steep = octant & 1;
                const double ax = steep ? t : 1.0;
                const double ay = steep ? 1.0 : t;
                const double x = (octant & 2) ? -ax : ax;
                const double y = (octant & 4) ? -ay : ay;
                return fftPhaseCode(-y, -x);
            };
            std::vector<CCodeBucket> changes;
            for (int j = 0; j < steps; ++j) {
                const double lo = double(j) / steps;
                const double hi = double(j + 1) / steps;
                if (code(lo) != code(hi))
                    changes.push_back(findCodeChange(code, lo, hi, 1e-9f));
            }
            auto& row = m_phaseBuckets[static_cast<std::size_t>(octant)];
            for (int b = 0; b <= kPhaseBuckets; ++b)
                row[static_cast<std::size_t>(b)] =
                    makeBucket(code, changes, double(b) / kPhaseBuckets,
                               std::min(1.0, double(b + 1) / kPhaseBuckets));
        }
    }

    std::uint64_t m_amplKeyLo = 0;
    std::uint64_t m_amplKeyHi = 0;
    std::uint8_t m_amplTop = 254;
    std::vector<CCodeBucket> m_amplBuckets;
    // per octant one bucket per 1/128 of t, and one for t = 1
    std::array<std::array<CCodeBucket, kPhaseBuckets + 1>, 8> m_phaseBuckets{};
};

} // namespace

std::uint16_t CWaveSpectrum::phaseAdvanceDevCode(double pa, double pb, double f, double dt)
{
    const double d = wrapAngle(pb - pa + kTwoPi * f * dt);
    double h = d / kTwoPi / dt;
    if (h >= f)
        h = (d - kTwoPi) / kTwoPi / dt;
    return getFrqDevCode(-h);
}

CWaveSpectrum::CWaveSpectrum()
    : m_frqs(static_cast<size_t>(m_frqCount)), m_frqTags(static_cast<size_t>(m_frqCount), 1),
      m_phaseOffsets(static_cast<size_t>(m_frqCount), g_specNeutralPhaseCode)
{
    for (int i = 0; i < m_frqCount; ++i)
        m_frqs[static_cast<size_t>(i)] = 10.0 * i;
    CSpecSample proto;
    proto.setSize(m_frqCount);
    m_samples.assign(static_cast<size_t>(m_sampleCount), proto);
    updatePhaseOffsets(); // time offset 0: every offset is the code of 0 rad
}

// ---------------------------------------------------------------------------
// sizes

void CWaveSpectrum::init(int sampleCount, int frqCount)
{
    sampleCount = std::max(0, sampleCount);
    m_samples.resize(static_cast<size_t>(sampleCount));
    m_sampleCount = sampleCount;
    setFrqCount(frqCount);
}

void CWaveSpectrum::setSampleCount(int n)
{
    n = std::max(0, n);
    CSpecSample proto;
    proto.setSize(m_frqCount);
    m_samples.resize(static_cast<size_t>(n), proto);
    m_sampleCount = n;
}

void CWaveSpectrum::setFrqCount(int n)
{
    n = std::max(0, n);
    m_frqCount = n;
    for (CSpecSample& s : m_samples)
        s.setSize(n);
    m_frqs.resize(static_cast<size_t>(n), 0.0);
    m_frqTags.resize(static_cast<size_t>(n), 1);
    updatePhaseOffsets();
}

double CWaveSpectrum::getSampleTime(int n) const
{
    const double t = m_samples[static_cast<size_t>(n)].m_time;
    if (t >= 0.0)
        return t;
    return n / m_sampleRate;
}

// ---------------------------------------------------------------------------
// frequencies

void CWaveSpectrum::setFrqs(const std::vector<double>& frqs)
{
    if (static_cast<int>(frqs.size()) != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::setFrqs - Invalid vector size"));
    m_frqs = frqs;
    updatePhaseOffsets();
}

void CWaveSpectrum::setFFTFrqs(int rate, int fftSize)
{
    const double spacing = double(rate) / double(fftSize);
    for (int i = 0; i < m_frqCount; ++i)
        m_frqs[static_cast<size_t>(i)] = i * spacing;
    updatePhaseOffsets();
}

void CWaveSpectrum::setSemitoneFrqs(int firstPitch, double stdPitchHz, bool zeroBin)
{
    for (int i = 0; i < m_frqCount; ++i) {
        double f;
        if (zeroBin && i == 0)
            f = 0.0;
        else {
            const int p = zeroBin ? firstPitch + i - 1 : firstPitch + i;
            f = stdPitchHz * std::pow(2.0, (p - 69) / 12.0);
        }
        m_frqs[static_cast<size_t>(i)] = f;
    }
    updatePhaseOffsets();
}

double CWaveSpectrum::getRealFrq(const CSpecSample& sample, int bin) const
{
    return m_frqs[static_cast<size_t>(bin)]
           + g_quantValue16[1][sample.m_bins[static_cast<size_t>(bin)].m_frqDev];
}

int CWaveSpectrum::getFrqIndex(double frq) const
{
    if (m_isFFT && m_frqCount >= 2) {
        const double spacing = m_frqs[1];
        return roundClamped(frq / spacing, 1, m_frqCount - 1);
    }
    for (int i = 0; i < m_frqCount; ++i) {
        const double f = m_frqs[static_cast<size_t>(i)];
        if (f == 0.0 || f < frq)
            continue;
        if (i == 0)
            return 0;
        const double prev = m_frqs[static_cast<size_t>(i - 1)];
        if (prev == 0.0)
            return i;
        return (f - frq <= frq - prev) ? i : i - 1;
    }
    return m_frqCount - 1;
}

int CWaveSpectrum::getFrqBinCount(double width) const
{
    if (m_frqCount < 2)
        fatalError(QStringLiteral("CWaveSpectrum::getFrqBinCount - Too few bins"));
    return std::max(1, roundClamped(width / m_frqs[1], 0, 1 << 30));
}

int CWaveSpectrum::getFrqBinCountSafe(double width) const
{
    if (m_frqCount < 2)
        return 0;
    return getFrqBinCount(width);
}

void CWaveSpectrum::setFrqTags(const std::vector<int>& tags)
{
    if (static_cast<int>(tags.size()) != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::setFrqTags - Invalid vector size"));
    m_frqTags = tags;
}

void CWaveSpectrum::setTimeOffset(double seconds)
{
    m_timeOffset = seconds;
    updatePhaseOffsets();
}

// ---------------------------------------------------------------------------
// phases

void CWaveSpectrum::updatePhaseOffsets()
{
    m_phaseOffsets.resize(static_cast<size_t>(m_frqCount));
    for (int i = 0; i < m_frqCount; ++i)
        m_phaseOffsets[static_cast<size_t>(i)] =
            getPhaseCode(kTwoPi * m_frqs[static_cast<size_t>(i)] * m_timeOffset);
}

void CWaveSpectrum::updatePhaseOffset(int i)
{
    if (i < 0) {
        updatePhaseOffsets();
        return;
    }
    m_phaseOffsets[static_cast<size_t>(i)] =
        getPhaseCode(kTwoPi * m_frqs[static_cast<size_t>(i)] * m_timeOffset);
}

void CWaveSpectrum::setPhase(CSpecSample& sample, int bin, std::uint8_t phaseCode) const
{
    sample.m_bins[static_cast<size_t>(bin)].m_phase =
        g_phaseDiff8[phaseCode][m_phaseOffsets[static_cast<size_t>(bin)]];
}

std::uint8_t CWaveSpectrum::getPhase(const CSpecSample& sample, int bin) const
{
    return g_phaseSum8[sample.m_bins[static_cast<size_t>(bin)].m_phase]
                      [m_phaseOffsets[static_cast<size_t>(bin)]];
}

// ---------------------------------------------------------------------------
// analysis and mixing

void CWaveSpectrum::fillFromFFT(CSpecSample& sample, const std::vector<std::complex<double>>& fft,
                                int count) const
{
    const int fftSize = static_cast<int>(fft.size());
    if (count < 0)
        count = fftSize;
    if (count > fftSize || fftSize == 0)
        fatalError(QStringLiteral("CWaveSpectrum::fillFromFFT - Invalid count"));
    const int half = count / 2;
    if (sample.getSize() != half + 1 || half + 1 > m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::fillFromFFT - Invalid sample size"));

    CSpecBin* bins = sample.m_bins.data();
    const std::uint8_t* offsets = m_phaseOffsets.data();

    bins[0].m_ampl = getAmplCode(fft[0].real());
    bins[0].m_phase = g_specNeutralPhaseCode;

    const CFFTCoder& coder = CFFTCoder::instance();
    for (int i = 1; i < half; ++i) {
        const double re = fft[static_cast<size_t>(i)].real();
        const double im = fft[static_cast<size_t>(i)].imag();
        bins[i].m_ampl = coder.amplCode(re, im);
        bins[i].m_phase = g_phaseDiff8[coder.phaseCode(re, im)][offsets[i]];
    }

    double theta;
    if (count == fftSize) {
        const double t = fft[static_cast<size_t>(half)].real();
        bins[half].m_ampl = getAmplCode(std::fabs(t));
        theta = t > 0.0 ? -kPi / 2 : kPi / 2;
    } else {
        bins[half].m_ampl = g_specNeutralAmplCode;
        theta = -kPi / 2;
    }
    bins[half].m_phase = g_phaseDiff8[getPhaseCode(theta)][offsets[half]];
}

void CWaveSpectrum::calcRealFrq(int n, int bin, int dist)
{
    CSpecBin& target = m_samples[static_cast<size_t>(n)].m_bins[static_cast<size_t>(bin)];
    int a = n;
    int b = n + dist;
    if (b >= m_sampleCount) {
        a = n - dist;
        b = n;
    }
    const double f = m_frqs[static_cast<size_t>(bin)];
    if (a < 0 || f == 0.0) {
        target.m_frqDev = g_specNeutralFrqDevCode;
        return;
    }
    const double dt = getSampleTime(b) - getSampleTime(a);
    if (dt == 0.0 || !std::isfinite(dt)) {
        // No time between the two samples: no phase advance to measure.
        target.m_frqDev = g_specNeutralFrqDevCode;
        return;
    }
    const double pa =
        g_quantValue8[1]
                     [m_samples[static_cast<size_t>(a)].m_bins[static_cast<size_t>(bin)].m_phase];
    const double pb =
        g_quantValue8[1]
                     [m_samples[static_cast<size_t>(b)].m_bins[static_cast<size_t>(bin)].m_phase];
    target.m_frqDev = phaseAdvanceDevCode(pa, pb, f, dt);
}

void CWaveSpectrum::calcRealFrqs(int n)
{
    if (m_frqCount <= 0)
        return;
    int a = n;
    int b = n + 1;
    if (b >= m_sampleCount) {
        a = n - 1;
        b = n;
    }
    CSpecBin* bins = m_samples[static_cast<size_t>(n)].m_bins.data();
    const double dt = a >= 0 ? getSampleTime(b) - getSampleTime(a) : 0.0;
    if (a < 0 || dt == 0.0 || !std::isfinite(dt)) {
        for (int i = 0; i < m_frqCount; ++i)
            bins[i].m_frqDev = g_specNeutralFrqDevCode;
        return;
    }
    // Same rule as calcRealFrq (n, i, 1), with the pair and the time step taken once.
    const CSpecBin* binsA = m_samples[static_cast<size_t>(a)].m_bins.data();
    const CSpecBin* binsB = m_samples[static_cast<size_t>(b)].m_bins.data();
    const double* phase = g_quantValue8[1];
    for (int i = 0; i < m_frqCount; ++i) {
        const double f = m_frqs[static_cast<size_t>(i)];
        if (f == 0.0) {
            bins[i].m_frqDev = g_specNeutralFrqDevCode;
            continue;
        }
        bins[i].m_frqDev =
            phaseAdvanceDevCode(phase[binsA[i].m_phase], phase[binsB[i].m_phase], f, dt);
    }
}

void CWaveSpectrum::scaleAmpl(int first, int last, double factor)
{
    for (int n = first; n <= last; ++n)
        m_samples[static_cast<size_t>(n)].scaleAmpl(factor);
}

void CWaveSpectrum::getMonoSample(const CSpecSample& left, const CSpecSample& right,
                                  CSpecSample& mono) const
{
    mixChannels(
        left, right, mono, [](double al, double ar) { return (al + ar) * 0.5; },
        "CWaveSpectrum::getMonoSample - Invalid src-sample-sizes");
}

void CWaveSpectrum::mixChannels(const CSpecSample& left, const CSpecSample& right,
                                CSpecSample& mono, double (*combine)(double, double),
                                const char* sizeError) const
{
    if (left.getSize() != m_frqCount || right.getSize() != m_frqCount)
        fatalError(QString::fromLatin1(sizeError));
    mono.setSize(m_frqCount);
    for (int i = 0; i < m_frqCount; ++i) {
        const CSpecBin& l = left.m_bins[static_cast<size_t>(i)];
        const CSpecBin& r = right.m_bins[static_cast<size_t>(i)];
        CSpecBin& m = mono.m_bins[static_cast<size_t>(i)];
        const double al = g_amplValues[l.m_ampl];
        const double ar = g_amplValues[r.m_ampl];
        m.m_ampl = getAmplCode(combine(al, ar));
        if (m_frqs[static_cast<size_t>(i)] != 0.0) {
            const CSpecBin& louder = al > ar ? l : r;
            m.m_phase = louder.m_phase;
            m.m_frqDev = louder.m_frqDev;
        } else {
            m.m_phase = g_specNeutralPhaseCode;
            m.m_frqDev = g_specNeutralFrqDevCode;
        }
    }
}

void CWaveSpectrum::getSmoothedAmpl(const CSpecSample& sample, int width, std::vector<double>& ampl,
                                    const CSpecSample* second) const
{
    if (sample.getSize() != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::getSmoothedAmpl - Invalid sample size"));
    if (second && second->getSize() != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::getSmoothedAmpl - Invalid chan1-sample size"));
    const int n = m_frqCount;
    ampl.resize(static_cast<size_t>(n));
    if (n == 0)
        return;

    auto a = [&](int i) {
        const double v = g_amplValues[sample.m_bins[static_cast<size_t>(i)].m_ampl];
        if (!second)
            return v;
        return (v + g_amplValues[second->m_bins[static_cast<size_t>(i)].m_ampl]) * 0.5;
    };

    const int first = m_frqs[0] == 0.0 ? 1 : 0;
    if (first == 1)
        ampl[0] = a(0);

    if (width <= 0) {
        for (int i = first; i < n; ++i)
            ampl[static_cast<size_t>(i)] = a(i);
    } else {
        const int w = width;
        if ((n - first - 1) / 2 < w) { // fewer than 2 w + 1 bins from first on
            for (int i = first; i < n; ++i)
                ampl[static_cast<size_t>(i)] = 0.0;
            return;
        }
        std::vector<double> kernel(static_cast<size_t>(2 * w + 1));
        double ksum = 0.0;
        for (int j = -w; j <= w; ++j) {
            const double k = 1.0 - std::abs(j) / double(w + 1);
            kernel[static_cast<size_t>(j + w)] = k;
            ksum += k;
        }
        for (double& k : kernel)
            k /= ksum;
        for (int i = first; i < first + w; ++i)
            ampl[static_cast<size_t>(i)] = 0.0;
        for (int i = n - w; i < n; ++i)
            ampl[static_cast<size_t>(i)] = 0.0;
        for (int c = first + w; c < n - w; ++c) {
            double s = 0.0;
            for (int j = -w; j <= w; ++j)
                s += kernel[static_cast<size_t>(j + w)] * a(c + j);
            ampl[static_cast<size_t>(c)] = s;
        }
    }

    // Plateau break: equal neighbours alternate by 1e-9 so that strict maxima exist.
    for (int i = first + 1; i < n; ++i) {
        const double left = ampl[static_cast<size_t>(i - 1)];
        double& v = ampl[static_cast<size_t>(i)];
        if (v != 0.0 && left != 0.0 && v == left)
            v += 1e-9;
    }
}

void CWaveSpectrum::copyFrqLayout(const CWaveSpectrum& other)
{
    setFrqCount(other.m_frqCount);
    m_frqs = other.m_frqs;
    m_frqTags = other.m_frqTags;
    m_waveRate = other.m_waveRate;
    m_isFFT = other.m_isFFT;
    m_sampleRate = other.m_sampleRate;
    m_windowType = other.m_windowType;
    m_windowParam = other.m_windowParam;
    m_timeOffset = other.m_timeOffset;
    updatePhaseOffsets();
}

// ---------------------------------------------------------------------------
// stored form

bool CWaveSpectrum::serialize(CSerializer& ar, bool withFrqDev, CBackgrWorkProt* progress)
{
    // The bins of one sample and its time, the same way in both directions.
    auto serBins = [&ar, withFrqDev](CSpecSample& s) {
        for (CSpecBin& bin : s.m_bins) {
            serBYTE(ar, &bin.m_ampl);
            serBYTE(ar, &bin.m_phase);
            if (withFrqDev)
                serWORD(ar, &bin.m_frqDev);
        }
        serDouble(ar, &s.m_time);
    };
    if (ar.isStoring()) {
        serInt32(ar, &m_sampleCount);
        serInt32(ar, &m_frqCount);
        serDouble(ar, &m_sampleRate);
        for (double& f : m_frqs)
            serDouble(ar, &f);
        for (int& tag : m_frqTags)
            serInt32(ar, &tag);
        for (int n = 0; n < m_sampleCount; ++n) {
            CSpecSample& s = m_samples[static_cast<std::size_t>(n)];
            int binCount = s.getSize();
            serInt32(ar, &binCount);
            serBins(s);
            if (progress && !progress->setProgress(double(n) / m_sampleCount))
                return false;
        }
        serInt32(ar, &m_waveRate);
        serBool32(ar, &m_isFFT);
        serInt32(ar, &m_windowType);
        serDouble(ar, &m_windowParam);
        serDouble(ar, &m_timeOffset);
        return true;
    }

    // Loading. A damaged archive (a count that the rest of the stream cannot hold, a
    // stream that ends early, or a sample whose bin count differs from the spectrum's)
    // marks the archive corrupt and leaves an empty spectrum, so that no operation can
    // index beyond a sample. Vectors grow only as far as the stream backs them, also on
    // devices of unknown size.
    auto fail = [this, &ar] {
        ar.setCorrupt();
        init(0, 0);
        return true;
    };
    const int binBytes = withFrqDev ? 4 : 2;
    constexpr int reserveStep = 1 << 14;
    int sampleCount = 0;
    int frqCount = 0;
    serInt32(ar, &sampleCount);
    serInt32(ar, &frqCount);
    serDouble(ar, &m_sampleRate);
    if (!ar.checkLoadCount(frqCount, 8 + 4))
        return fail();
    std::vector<double> frqs;
    frqs.reserve(static_cast<std::size_t>(std::min(frqCount, reserveStep)));
    for (int i = 0; i < frqCount && ar.isOk(); ++i) {
        double f = 0.0;
        serDouble(ar, &f);
        frqs.push_back(f);
    }
    std::vector<int> tags;
    tags.reserve(frqs.size());
    for (int i = 0; i < frqCount && ar.isOk(); ++i) {
        int tag = 1;
        serInt32(ar, &tag);
        tags.push_back(tag);
    }
    if (!ar.checkLoadCount(sampleCount, 4 + qint64(frqCount) * binBytes + 8))
        return fail();
    std::vector<CSpecSample> samples;
    samples.reserve(static_cast<std::size_t>(std::min(sampleCount, reserveStep)));
    for (int n = 0; n < sampleCount; ++n) {
        int binCount = 0;
        serInt32(ar, &binCount);
        if (!ar.isOk() || binCount != frqCount)
            return fail();
        samples.emplace_back();
        CSpecSample& s = samples.back();
        s.setSize(binCount);
        serBins(s);
        if (!ar.isOk())
            return fail();
        if (progress && !progress->setProgress(double(n) / sampleCount)) {
            init(0, 0); // a half-read spectrum is of no use
            return false;
        }
    }
    serInt32(ar, &m_waveRate);
    serBool32(ar, &m_isFFT);
    serInt32(ar, &m_windowType);
    serDouble(ar, &m_windowParam);
    serDouble(ar, &m_timeOffset);
    if (!ar.isOk())
        return fail();
    m_sampleCount = sampleCount;
    m_frqCount = frqCount;
    m_frqs = std::move(frqs);
    m_frqTags = std::move(tags);
    m_samples = std::move(samples);
    updatePhaseOffsets();
    return true;
}

// ---------------------------------------------------------------------------
// per-bin state records

CSpecBinState::CSpecBinState(int n) : count(n)
{
    const size_t sz = n > 0 ? static_cast<size_t>(n) : 0;
    values1.assign(sz, 0.0);
    values2.assign(sz, 0.0);
    phases.assign(sz, g_specNeutralPhaseCode);
    values3.assign(sz, 0.0);
}

CSpecBinStateStereo::CSpecBinStateStereo(int n) : count(n)
{
    const size_t sz = n > 0 ? static_cast<size_t>(n) : 0;
    values1.assign(sz, 0.0);
    values2.assign(sz, 0.0);
    values3.assign(sz, 0.0);
    values4.assign(sz, 0.0);
    phases1.assign(sz, g_specNeutralPhaseCode);
    phases2.assign(sz, g_specNeutralPhaseCode);
    values5.assign(sz, 0.0);
}

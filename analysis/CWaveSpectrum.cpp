#include "analysis/CWaveSpectrum.h"

#include "foundation/CBackgrWorkProt.h"
#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <QString>

#include <algorithm>
#include <cmath>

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
} // namespace

CWaveSpectrum::CWaveSpectrum()
    : m_frqs(static_cast<size_t>(m_frqCount))
    , m_frqTags(static_cast<size_t>(m_frqCount), 1)
    , m_phaseOffsets(static_cast<size_t>(m_frqCount), g_specNeutralPhaseCode)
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
    return m_frqs[static_cast<size_t>(bin)] +
           g_quantValue16[1][sample.m_bins[static_cast<size_t>(bin)].m_frqDev];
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
    if (count < 1 || count > fftSize)
        fatalError(QStringLiteral("CWaveSpectrum::fillFromFFT - Invalid count"));
    const int half = count / 2;
    if (sample.getSize() != half + 1 || half + 1 > m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::fillFromFFT - Invalid sample size"));

    CSpecBin* bins = sample.m_bins.data();
    const std::uint8_t* offsets = m_phaseOffsets.data();

    bins[0].m_ampl = getAmplCode(fft[0].real());
    bins[0].m_phase = g_specNeutralPhaseCode;

    for (int i = 1; i < half; ++i) {
        const double re = fft[static_cast<size_t>(i)].real();
        const double im = fft[static_cast<size_t>(i)].imag();
        bins[i].m_ampl = getAmplCode(2.0 * std::hypot(re, im));
        bins[i].m_phase = g_phaseDiff8[getPhaseCode(std::atan2(-re, -im))][offsets[i]];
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
        g_quantValue8[1][m_samples[static_cast<size_t>(a)].m_bins[static_cast<size_t>(bin)].m_phase];
    const double pb =
        g_quantValue8[1][m_samples[static_cast<size_t>(b)].m_bins[static_cast<size_t>(bin)].m_phase];
    const double d = wrapAngle(pb - pa + kTwoPi * f * dt);
    double h = d / kTwoPi / dt;
    if (h >= f)
        h = (d - kTwoPi) / kTwoPi / dt;
    target.m_frqDev = getFrqDevCode(-h);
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
        const double d = wrapAngle(phase[binsB[i].m_phase] - phase[binsA[i].m_phase] + kTwoPi * f * dt);
        double h = d / kTwoPi / dt;
        if (h >= f)
            h = (d - kTwoPi) / kTwoPi / dt;
        bins[i].m_frqDev = getFrqDevCode(-h);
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
    if (left.getSize() != m_frqCount || right.getSize() != m_frqCount)
        fatalError(QStringLiteral("CWaveSpectrum::getMonoSample - Invalid src-sample-sizes"));
    mono.setSize(m_frqCount);
    for (int i = 0; i < m_frqCount; ++i) {
        const CSpecBin& l = left.m_bins[static_cast<size_t>(i)];
        const CSpecBin& r = right.m_bins[static_cast<size_t>(i)];
        CSpecBin& m = mono.m_bins[static_cast<size_t>(i)];
        const double al = g_amplValues[l.m_ampl];
        const double ar = g_amplValues[r.m_ampl];
        m.m_ampl = getAmplCode((al + ar) * 0.5);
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

void CWaveSpectrum::getSmoothedAmpl(const CSpecSample& sample, int width,
                                    std::vector<double>& ampl, const CSpecSample* second) const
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
        if (n - first < 2 * w + 1) {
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
            for (CSpecBin& bin : s.m_bins) {
                serBYTE(ar, &bin.m_ampl);
                serBYTE(ar, &bin.m_phase);
                if (withFrqDev)
                    serWORD(ar, &bin.m_frqDev);
            }
            serDouble(ar, &s.m_time);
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
        for (CSpecBin& bin : s.m_bins) {
            serBYTE(ar, &bin.m_ampl);
            serBYTE(ar, &bin.m_phase);
            if (withFrqDev)
                serWORD(ar, &bin.m_frqDev);
        }
        serDouble(ar, &s.m_time);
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

CSpecBinState::CSpecBinState(int n)
    : m_count(n)
{
    const size_t sz = n > 0 ? static_cast<size_t>(n) : 0;
    m_values1.assign(sz, 0.0);
    m_values2.assign(sz, 0.0);
    m_phases.assign(sz, g_specNeutralPhaseCode);
    m_values3.assign(sz, 0.0);
}

CSpecBinStateStereo::CSpecBinStateStereo(int n)
    : m_count(n)
{
    const size_t sz = n > 0 ? static_cast<size_t>(n) : 0;
    m_values1.assign(sz, 0.0);
    m_values2.assign(sz, 0.0);
    m_values3.assign(sz, 0.0);
    m_values4.assign(sz, 0.0);
    m_phases1.assign(sz, g_specNeutralPhaseCode);
    m_phases2.assign(sz, g_specNeutralPhaseCode);
    m_values5.assign(sz, 0.0);
}

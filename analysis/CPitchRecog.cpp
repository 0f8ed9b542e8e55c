#include "analysis/CPitchRecog.h"

#include "analysis/CEffFilter.h"
#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CWavePool.h"
#include "analysis/CWaveRealValuesCalc.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/toneprofile.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/quanttables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Pitch interval of partial k + 1 above its fundamental, k = 0..15.
struct CPartialIntervals
{
    double semitones[COTStruct::count];
    CPartialIntervals()
    {
        for (int k = 0; k < COTStruct::count; ++k)
            semitones[k] = frqFactorToSemitones(k + 1.0);
    }
};

const CPartialIntervals& partialIntervals()
{
    static const CPartialIntervals intervals;
    return intervals;
}

} // namespace

bool CPitchAnalyseSett::operator==(const CPitchAnalyseSett& o) const
{
    return decimFrqLimit == o.decimFrqLimit && windowDur == o.windowDur
           && windowOffset == o.windowOffset && stdPitchFrq == o.stdPitchFrq
           && pitchMin == o.pitchMin && pitchMax == o.pitchMax
           && overtoneFrqLimit == o.overtoneFrqLimit && analyseRate == o.analyseRate;
}

double CPitchCaptureFrame::getOvertoneAmpl(int i) const
{
    return i >= 0 && i < int(overtoneAmpl.size()) ? double(overtoneAmpl[size_t(i)]) : 0.0;
}

int getExtPitchMax(int pitchMax)
{
    return roundToInt(frqFactorToSemitones(16.0)) + pitchMax + 2;
}

void encodePhase8(double phase, unsigned char& target)
{
    target = getPhaseCode(phase);
}

void getDirectOTProfileFromSpectrum(const CWaveSpectrum& spectrum, const CSpecSample& sample,
                                    const COTProfileFormat& format, double gain,
                                    std::vector<std::vector<double>>& rows)
{
    const int count = format.getBaseCount();
    rows.resize(COTStruct::count);
    for (std::vector<double>& row : rows)
        row.assign(size_t(count), 0.0);

    const CPartialIntervals& iv = partialIntervals();
    const double stdPitch = format.getStdPitch();
    const double base = format.getBasePitch();
    const double step = format.getPitchStep();
    // Only bins between the scale's fundamental range and its 16th partial can land in a
    // row; the bounds carry a margin of one position, the exact test is getIndex.
    const double frqLo = pitchToFrq(stdPitch, base - step);
    const double frqHi = pitchToFrq(stdPitch, base + (count + 1) * step + iv.semitones[15]);
    const int bins = std::min(sample.getSize(), spectrum.getFrqCount());
    for (int b = 0; b < bins; ++b) {
        const CSpecBin& bin = sample.m_bins[size_t(b)];
        const double ampl = g_amplValues[bin.m_ampl];
        const double frq = spectrum.getFrq(b);
        if (ampl == 0.0 || frq == 0.0)
            continue;
        const double realFrq = frq + g_quantValue16[1][bin.m_frqDev];
        // A deviation can push the lowest bins below 0 Hz; such a bin has no pitch.
        if (!(realFrq > 0.0) || realFrq < frqLo || realFrq > frqHi)
            continue;
        const double pitch = frqToPitch(stdPitch, realFrq);
        for (int k = 0; k < COTStruct::count; ++k) {
            const double pos = (pitch - iv.semitones[k] - base) / step;
            if (pos < -1.0 || pos > count + 1.0)
                continue;
            const int idx = format.getIndex(pitch - iv.semitones[k], true);
            if (idx >= 0)
                rows[size_t(k)][size_t(idx)] += gain * ampl;
        }
    }
}

int getUndertoneCheckedIndex(const COTStruct& cand, int d, const COTProfileFormat& format,
                             double share)
{
    double h[9] = {0};
    double total = 0.0;
    for (int m = 1; m <= 8; ++m) {
        h[m] = cand[2 * m - 1];
        total += h[m];
    }
    for (int j = 8; j >= 2; --j) {
        const int up = d + format.getPartialOffset(j - 1);
        if (up >= format.getBaseCount())
            continue;
        double sum = 0.0;
        for (int m = j; m <= 8; m += j)
            sum += h[m];
        if (sum >= share * total)
            return up;
    }
    return d;
}

CPitchRecog::CPitchRecog() = default;

CPitchRecog::~CPitchRecog() = default;

void CPitchRecog::init(int waveRate, const CPitchAnalyseSett& sett)
{
    init(waveRate, sett.decimFrqLimit, sett.windowDur, sett.windowOffset, sett.stdPitchFrq,
         sett.pitchMin, sett.pitchMax);
}

void CPitchRecog::init(int waveRate, double decimFrqLimit, double windowDur, double hopDur,
                       double stdPitchFrq, int pitchMin, int pitchMax)
{
    if (waveRate <= 0)
        fatalError(QStringLiteral("CPitchRecog::init - Invalid wave rate"));
    if (windowDur < 0)
        fatalError(QStringLiteral("CPitchRecog::init - Invalid FFT-window duration"));
    if (hopDur < 0)
        fatalError(QStringLiteral("CPitchRecog::init - Invalid FFT-window offset"));
    if (stdPitchFrq <= 0)
        fatalError(QStringLiteral("CPitchRecog::init - Invalid std-pitch-frq"));
    if (pitchMax < pitchMin)
        fatalError(QStringLiteral("CPitchRecog::init - Invalid pitch area"));

    m_initialised = false;
    m_waveRate = waveRate;
    m_fftSize = ::getFFTSize(windowDur, waveRate);
    m_decimSize = m_fftSize;
    int factor = 1;
    if (decimFrqLimit > 0 && m_fftSize != 2 && waveRate % 2 == 0
        && decimFrqLimit <= waveRate / 4.0) {
        factor = 2;
        for (;;) {
            m_decimSize /= 2;
            if (m_decimSize == 2 || waveRate % (2 * factor) != 0
                || decimFrqLimit > waveRate / (4.0 * factor))
                break;
            factor *= 2;
        }
    }
    m_hop = std::max(1, roundToInt(hopDur * waveRate));

    m_window = std::make_unique<CFilterWindow>();
    m_window->init(m_fftSize, CFilterWindow::Gauss, 2.0);
    m_fft = std::make_unique<CFourierTransform>(m_fftSize);

    // The calculator points at the spectrum: drop it before the spectrum it refers to.
    m_realValuesCalc.reset();
    m_spectrum = std::make_unique<CWaveSpectrum>();
    CWaveSpectrum& spec = *m_spectrum;
    spec.setSampleCount(2);
    spec.setFrqCount(m_decimSize / 2 + 1);
    spec.setFFTFrqs(waveRate / factor, m_decimSize);
    spec.setSampleRate(double(waveRate) / m_hop);
    spec.setWaveRate(waveRate / factor);
    spec.setFFT(true);
    spec.setFilterWindow(CFilterWindow::Gauss, 2.0);
    spec.setTimeOffset(m_fftSize * 0.5 / waveRate);

    m_realValuesCalc = std::make_unique<CWaveRealValuesCalc>();
    m_realValuesCalc->init(m_spectrum.get(), std::vector<double>{0.0});

    m_stdPitchFrq = stdPitchFrq;
    m_pitchMin = pitchMin;
    m_pitchMax = pitchMax;
    m_extPitchMax = getExtPitchMax(pitchMax);
    m_directGain = 7.5;
    m_toneScaleRes = 3;
    m_smoothHalfWidth = 2;
    m_undertoneShare = 0.8;
    m_directRes = 50;
    m_directFilterSize = 20;
    m_directFilterExp = 1.1;
    m_directCount = roundToInt(50.0) + m_directFilterSize;

    for (int k = 0; k < COTStruct::count; ++k)
        m_otTemplate[k] = k % 2 == 0 ? -9.0 : 1.0;

    m_toneFormat = std::make_unique<COTProfileFormat>();
    m_toneFormat->initExtToneScala(pitchMin - 12, pitchMax - 12, m_extPitchMax - 12, m_toneScaleRes,
                                   stdPitchFrq);
    m_candProfiles.resize(size_t(m_toneFormat->getBaseCount()));
    m_candScores.resize(size_t(m_toneFormat->getBaseCount()), 0.0);

    m_directFormat = std::make_unique<COTProfileFormat>();
    initDirectFormat((pitchMin + pitchMax) * 0.5 - 12);
    m_directProfiles.assign(COTStruct::count, std::vector<double>(size_t(m_directCount), 0.0));
    m_directScores.assign(size_t(m_directCount), 0.0);

    m_directFilter = std::make_unique<CEffFilter>();
    m_directFilter->init(m_directCount, m_directFilterSize, m_directFilterExp, false);

    m_initialised = true;
}

void CPitchRecog::initDirectFormat(double centrePitch)
{
    if (!m_directFormat)
        fatalError(QStringLiteral("CPitchRecog::initDirectFormat - Not init"));
    const double step = 1.0 / m_directRes;
    m_directFormat->initDirect(centrePitch - (m_directCount * 0.5) * step, step, m_directCount,
                               m_directCount, m_stdPitchFrq);
}

int CPitchRecog::getWaveSize() const
{
    if (!m_initialised)
        fatalError(QStringLiteral("CPitchRecog::getWaveSize - Not init"));
    return m_fftSize + m_hop;
}

double CPitchRecog::getAnalyzeOffset() const
{
    if (!m_initialised)
        fatalError(QStringLiteral("CPitchRecog::getAnalyzeOffset - Not init"));
    return (m_fftSize + m_hop) * 0.5 / m_waveRate;
}

const COTProfileFormat& CPitchRecog::getProfileFormat(bool direct) const
{
    static const COTProfileFormat none;
    const COTProfileFormat* f = direct ? m_directFormat.get() : m_toneFormat.get();
    return f ? *f : none;
}

void CPitchRecog::getOTProfiles(bool direct, bool scaled, std::vector<COTStruct>& profiles) const
{
    if (!m_initialised) { // no analysis yet: no profiles
        profiles.clear();
        return;
    }
    const std::vector<double>* scores;
    if (direct) {
        profiles.assign(size_t(m_directCount), COTStruct());
        for (int p = 0; p < m_directCount; ++p)
            for (int k = 0; k < COTStruct::count; ++k)
                profiles[size_t(p)][k] = m_directProfiles[size_t(k)][size_t(p)];
        scores = &m_directScores;
    } else {
        profiles = m_candProfiles;
        scores = &m_candScores;
    }
    if (!scaled || profiles.empty())
        return;
    for (size_t i = 0; i < profiles.size() && i < scores->size(); ++i) {
        const double norm = profiles[i].getNorm();
        if (norm > 0)
            profiles[i].scale((*scores)[i] / norm);
    }
}

int CPitchRecog::bestDirectPosition()
{
    const COTProfileFormat& df = *m_directFormat;
    m_directScores.resize(size_t(m_directCount));
    for (int p = 0; p < m_directCount; ++p) {
        double sum = 0.0;
        for (int k = 0; k < COTStruct::count; ++k)
            sum += m_otTemplate[k] * m_directProfiles[size_t(k)][size_t(p)];
        m_directScores[size_t(p)] = std::max(0.0, sum);
    }
    int c = -1;
    double best = -1.0;
    for (int p = 0; p < m_directCount; ++p) {
        const double proposed = df.getPitch(p) + 12;
        if (proposed > m_pitchMin - 0.5 && proposed < m_pitchMax + 0.5
            && m_directScores[size_t(p)] > best) {
            best = m_directScores[size_t(p)];
            c = p;
        }
    }
    return std::max(c, 0); // c < 0 cannot happen with a valid tone scale
}

void CPitchRecog::removeDirectNoise()
{
    // White noise puts into row k (partial k + 1) about k + 1 times as much as into a row of
    // partial 1; the in-between rows (odd partials) hold nothing else.
    double noise = 0.0;
    double partials = 0.0;
    for (int k = 0; k < COTStruct::count; k += 2) {
        for (double v : m_directProfiles[size_t(k)])
            noise += v;
        partials += (k + 1.0) * m_directCount;
    }
    const double perPartial = noise / partials;
    for (int k = 0; k < COTStruct::count; ++k)
        for (double& v : m_directProfiles[size_t(k)])
            v = std::max(0.0, v - (k + 1) * perPartial);
}

double CPitchRecog::exactFrq(int bin) const
{
    // the phase advance of the bin between the two windows, without the coding of the
    // spectrum's phases
    const double expected = kTwoPi * bin * m_hop / m_fftSize;
    const double advance =
        std::arg(m_fftBuffer[size_t(bin)]) - std::arg(m_firstWindow[size_t(bin)]);
    const double dev = std::remainder(advance - expected, kTwoPi);
    return (bin + dev * m_fftSize / (kTwoPi * m_hop)) * m_waveRate / m_fftSize;
}

double CPitchRecog::refinePitchFromHarmonics(double pitch) const
{
    const CWaveSpectrum& spec = *m_spectrum;
    const CSpecSample& sample = spec.getSample(0);
    const double f0 = pitchToFrq(m_stdPitchFrq, pitch);
    const int bins = std::min(sample.getSize(), spec.getFrqCount());
    const double spacing = spec.getFrq(1);
    double sum = 0.0;
    double weights = 0.0;
    for (int h = 1; h <= m_refineHarmonics; ++h) {
        // harmonic h: the strongest bin within a quarter semitone (at least a bin) of where
        // the fine search expects it, if its true frequency lies there too
        const double frq = h * f0;
        const double width = std::max(spacing, frq * (semitonesToFrqFactor(0.25) - 1.0));
        const int first = std::max(1, int(std::ceil((frq - width) / spacing)));
        const int last = std::min(bins - 2, int(std::floor((frq + width) / spacing)));
        if (first > last)
            break;
        int peak = first;
        for (int b = first + 1; b <= last; ++b)
            if (g_amplValues[sample.m_bins[size_t(b)].m_ampl]
                > g_amplValues[sample.m_bins[size_t(peak)].m_ampl])
                peak = b;
        const double ampl = g_amplValues[sample.m_bins[size_t(peak)].m_ampl];
        const double real = exactFrq(peak);
        if (ampl > 0.0 && std::abs(real - frq) <= width) {
            sum += ampl * real / h;
            weights += ampl;
        }
    }
    return weights > 0.0 ? frqToPitch(m_stdPitchFrq, sum / weights) : pitch;
}

double CPitchRecog::lagScore(const float* x, int tau, const std::vector<double>& window,
                             double* power) const
{
    // the pairs of samples tau apart, weighted around the analysis point
    const int n = int(window.size());
    const float* a = x + (getWaveSize() - n - tau) / 2;
    const float* b = a + tau;
    double cross = 0.0;
    double sum = 0.0;
    for (int j = 0; j < n; ++j) {
        const double w = window[size_t(j)];
        cross += w * a[j] * b[j];
        sum += w * (double(a[j]) * a[j] + double(b[j]) * b[j]);
    }
    if (power)
        *power = sum;
    return sum > 0.0 ? 2.0 * cross / sum : 0.0;
}

double CPitchRecog::periodicity(const float* block, int shift, bool wide, double& pitch,
                                double& rms)
{
    constexpr double kSpan = 0.5; // semitones either side of pitch
    rms = 0.0;
    const int size = getWaveSize();
    const float* x = block + shift;
    const double period = m_waveRate / pitchToFrq(m_stdPitchFrq, pitch);
    const int lo = std::max(2, int(std::floor(period / semitonesToFrqFactor(kSpan))) - 1);
    const int hi = int(std::ceil(period * semitonesToFrqFactor(kSpan))) + 1;
    // The short window is the same for every shift, with room for the largest on either
    // side; the wide one stands at the analysis point alone and takes what the block holds.
    const int n =
        wide ? std::min(size - hi - 1, std::max(roundToInt(0.04 * m_waveRate), int(2.0 * period)))
             : std::min(size - hi - 1 - 2 * periodShift(),
                        std::max(roundToInt(0.03 * m_waveRate), int(2.0 * period)));
    if (n < 1.5 * period || hi - lo < 2)
        return 0.0;
    HannWindow& window = wide ? m_wideWindow : m_periodWindow;
    window.fit(n);
    m_periodScores.resize(size_t(hi - lo + 1));
    double powers = 0.0;
    for (int tau = lo; tau <= hi; ++tau) {
        double power = 0.0;
        m_periodScores[size_t(tau - lo)] = lagScore(x, tau, window.values, &power);
        powers += power;
    }
    rms = std::sqrt(powers / (2.0 * (hi - lo + 1) * window.sum));
    int best = -1;
    for (int i = 1; i + 1 < int(m_periodScores.size()); ++i) {
        const double v = m_periodScores[size_t(i)];
        if (v >= m_periodScores[size_t(i - 1)] && v >= m_periodScores[size_t(i + 1)]
            && (best < 0 || v > m_periodScores[size_t(best)]))
            best = i;
    }
    if (best < 0)
        return 0.0;
    const double peak = m_periodScores[size_t(best)];
    if (peak < 0.5) // no clear period: neither pitch nor tone level change
        return std::max(0.0, peak);
    const double before = m_periodScores[size_t(best - 1)];
    const double after = m_periodScores[size_t(best + 1)];
    const double bend = before - 2.0 * peak + after;
    const double lag = lo + best + (bend < 0.0 ? 0.5 * (before - after) / bend : 0.0);
    // A lag that is a multiple of the true period (the candidate a subharmonic) repeats as
    // well at the fractions of it that the true period divides: then it is no period.
    for (const double part : {1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4}) {
        const int t = roundToInt(lag * part);
        for (int d = -1; d <= 1; ++d)
            if (t + d >= 2 && lagScore(x, t + d, window.values, nullptr) >= 0.9 * peak)
                return 0.0;
    }
    const double result = frqToPitch(m_stdPitchFrq, m_waveRate / lag);
    if (std::abs(result - pitch) <= kSpan)
        pitch = result;
    return peak;
}

void CPitchRecog::HannWindow::fit(int n)
{
    if (int(values.size()) == n)
        return;
    values.resize(size_t(n));
    sum = 0.0;
    for (int j = 0; j < n; ++j) {
        values[size_t(j)] = 0.5 - 0.5 * std::cos(kTwoPi * (j + 0.5) / n);
        sum += values[size_t(j)];
    }
}

void CPitchRecog::findPeriod(const float* block, double& pitch)
{
    const int size = getWaveSize();
    const int shortest =
        std::max(2, int(std::floor(m_waveRate / pitchToFrq(m_stdPitchFrq, m_pitchMax + 0.5))));
    const int longest = int(std::ceil(m_waveRate / pitchToFrq(m_stdPitchFrq, m_pitchMin - 0.5)));
    const int n = std::min(size - longest - 1, roundToInt(0.04 * m_waveRate));
    if (n < 1.5 * longest || longest - shortest < 2)
        return;
    m_searchWindow.fit(n);
    // every second lag first (a period's peak is several lags wide), then the neighbours of
    // the one chosen
    const int count = (longest - shortest) / 2 + 1;
    m_periodScores.resize(size_t(count));
    double best = 0.0;
    for (int i = 0; i < count; ++i) {
        const double v = lagScore(block, shortest + 2 * i, m_searchWindow.values, nullptr);
        m_periodScores[size_t(i)] = v;
        best = std::max(best, v);
    }
    if (best < 0.5)
        return;
    // the shortest lag that repeats nearly as well as the best one: its multiples repeat too
    for (int i = 1; i + 1 < count; ++i) {
        const double v = m_periodScores[size_t(i)];
        if (v >= 0.9 * best && v >= m_periodScores[size_t(i - 1)]
            && v >= m_periodScores[size_t(i + 1)]) {
            int tau = shortest + 2 * i;
            double top = v;
            for (const int t : {tau - 1, tau + 1}) {
                const double w = lagScore(block, t, m_searchWindow.values, nullptr);
                if (w > top) {
                    top = w;
                    tau = t;
                }
            }
            pitch = frqToPitch(m_stdPitchFrq, double(m_waveRate) / tau);
            return;
        }
    }
}

bool CPitchRecog::repeatsAnOctaveLower(const float* block, double pitch)
{
    constexpr double kSpan = 0.5; // semitones either side of each period
    constexpr double kMargin = 0.15;
    const double period = m_waveRate / pitchToFrq(m_stdPitchFrq, pitch);
    const int hi = int(std::ceil(2.0 * period * semitonesToFrqFactor(kSpan))) + 1;
    const int n = std::max(roundToInt(0.03 * m_waveRate), int(4.0 * period));
    if (n + hi + 1 > getWaveSize())
        return false; // two of the lower periods do not fit into the block
    m_octaveWindow.fit(n);
    auto peak = [&](double p) {
        const int lo = std::max(2, int(std::floor(p / semitonesToFrqFactor(kSpan))));
        const int top = int(std::ceil(p * semitonesToFrqFactor(kSpan)));
        double best = -1.0;
        for (int tau = lo; tau <= top; ++tau)
            best = std::max(best, lagScore(block, tau, m_octaveWindow.values, nullptr));
        return best;
    };
    const double lower = peak(2.0 * period);
    return lower >= 0.5 && lower > peak(period) + kMargin;
}

void CPitchRecog::analyze(const CWavePool& pool, int start, double& level, double& toneLevel,
                          double& pitch, int overtoneLimit, std::vector<float>* overtoneAmpl)
{
    if (!m_initialised)
        fatalError(QStringLiteral("CPitchRecog::analyze - Not init"));
    if (pool.getSampleRate() != m_waveRate)
        fatalError(QStringLiteral("CPitchRecog::analyze - Invalid pool sample rate"));
    if (start < 0 || pool.getSize() - start < getWaveSize())
        fatalError(QStringLiteral("CPitchRecog::analyze - Pool size too small"));

    const int n = m_fftSize;
    CWaveSpectrum& spec = *m_spectrum;
    m_fftBuffer.resize(size_t(n));
    const float* samples = pool.getSamples().data();

    // 1. Two windows one hop apart, each without its mean, weighted and transformed.
    for (int s = 0; s < 2; ++s) {
        const float* x = samples + start + s * m_hop;
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += x[j];
        const double mean = sum / n;
        for (int j = 0; j < n; ++j)
            m_fftBuffer[size_t(j)] = {(x[j] - mean) * m_window->getValue(j), 0.0};
        m_fft->fft(m_fftBuffer);
        if (s == 0) // the exact phases of the first window, for refinePitchFromHarmonics
            m_firstWindow.assign(m_fftBuffer.begin(), m_fftBuffer.begin() + m_decimSize / 2 + 1);
        CSpecSample& sample = spec.getSample(s);
        spec.fillFromFFT(sample, m_fftBuffer, m_decimSize);
        sample.m_bins[0].m_ampl = getAmplCode(mean);
    }
    // 2. Every bin's true frequency from the phase advance between the windows. The frequencies
    // stand for the middle between the two windows; so do the amplitudes, the mean of both
    // windows' amplitudes: a moving pitch is neither smeared nor stamped late by half a hop.
    spec.calcRealFrqs(0);
    CSpecSample& sample0 = spec.getSample(0);
    const CSpecSample& sample1 = spec.getSample(1);
    for (int b = 1; b < sample0.getSize(); ++b) {
        quint8& code = sample0.m_bins[size_t(b)].m_ampl;
        code = g_amplOps[2][code][sample1.m_bins[size_t(b)].m_ampl];
    }

    level = pool.getRMS(start, start + getWaveSize() - 1);
    // Near silence (below -80 dB) no period is looked for away from the spectrum's pitch.
    constexpr double kQuiet = 1e-4;

    // 3. Coarse search on the tone scale.
    const COTProfileFormat& tf = *m_toneFormat;
    getToneProfileFromSpectrum(&spec, sample0, tf, m_toneProfile);
    smoothToneProfile(m_toneProfile, m_smoothHalfWidth, CFilterWindow::Gauss, 2.0);
    getOTProfileFromToneProfile(tf, m_toneProfile, m_candProfiles);
    const int baseCount = tf.getBaseCount();
    m_candScores.resize(size_t(baseCount));
    int d = 0;
    double best = -1.0;
    for (int i = 0; i < baseCount; ++i) {
        const double score = std::max(0.0, m_candProfiles[size_t(i)].getWeightedSum(m_otTemplate));
        m_candScores[size_t(i)] = score;
        if (score > best) {
            best = score;
            d = i;
        }
    }

    // 4. Undertone check: a subharmonic candidate moves up to the sung tone.
    const int o = getUndertoneCheckedIndex(m_candProfiles[size_t(d)], d, tf, m_undertoneShare);

    // The template sums a tone's harmonics and punishes its in-between positions. A low
    // candidate whose harmonics hit only the strong second harmonic of the sung tone and its
    // weak fundamental, with its own in-between positions empty, can outscore the sung tone,
    // and the undertone check then moves it up to that second harmonic. The samples tell:
    // they repeat clearly better after two periods of such a pitch than after one.
    int chosen = o;
    const int below = o - tf.getPartialOffset(1);
    if (below >= 0 && tf.getPitch(below) + 12 > m_pitchMin - 0.5
        && repeatsAnOctaveLower(samples + start, tf.getPitch(o) + 12))
        chosen = below;

    // 5. Fine search on the direct scale around the chosen candidate.
    initDirectFormat(tf.getPitch(chosen));
    const COTProfileFormat& df = *m_directFormat;
    getDirectOTProfileFromSpectrum(spec, sample0, df, m_directGain, m_directProfiles);
    for (std::vector<double>& row : m_directProfiles)
        m_directFilter->filter(row);
    const double lo = m_pitchMin - 0.5;
    const double hi = m_pitchMax + 0.5;
    int c = bestDirectPosition();
    // Noise fills the in-between positions in proportion to their width in Hz, which grows
    // with the pitch: a high voice in moderate noise loses every score. Only then the noise
    // that the in-between rows show is taken off every row before the search is repeated.
    if (m_directScores[size_t(c)] <= 0.0) {
        removeDirectNoise();
        c = bestDirectPosition();
    }
    if (m_directScores[size_t(c)] > 0.0) {
        pitch = std::min(std::max(df.getPitch(c) + 12, lo), hi);
        double energy = 0.0;
        for (int k = 0; k < COTStruct::count; ++k) {
            const double v = m_directProfiles[size_t(k)][size_t(c)];
            energy += m_otTemplate[k] * v * v;
        }
        toneLevel = std::sqrt(std::max(0.0, energy));
    } else { // no tone in the spectrum: the candidate of the coarse search, or a clear period
        pitch = std::min(std::max(tf.getPitch(chosen) + 12, lo), hi);
        toneLevel = 0.0;
        if (level > kQuiet)
            findPeriod(samples + start, pitch);
    }
    // The fine scale's positions are 1/50 semitone wide: the true frequencies of the
    // harmonics place the pitch inside them.
    const double refined = refinePitchFromHarmonics(pitch);
    if (refined > lo && refined < hi)
        pitch = refined;
    // The long windows average a moving pitch over their whole length, and a tone that
    // starts or ends inside them with silence. The period centred on the analysis point gives
    // the pitch unless the periods 10 ms before and after it show a steady tone: there the
    // long windows rightly average out a voice's jitter, which rarely looks like a movement
    // over that distance. A moving tone also smears its harmonics over the long windows'
    // in-between positions and loses its tone level there, but it keeps its period: the share
    // of the centred window's power that repeats after one period, less the share that does
    // not, times the window's RMS, is a floor of the tone level.
    double centred = pitch;
    double rms = 0.0;
    double clarity = periodicity(samples + start, 0, false, centred, rms);
    // No clear period at the pitch the spectrum gives: where a clear period lies elsewhere in
    // the range (the spectrum took a subharmonic of a rough voice, or a partial), it stands
    // instead.
    if (clarity < 0.5 && level > kQuiet) {
        double other = pitch;
        findPeriod(samples + start, other);
        if (std::abs(other - pitch) > 1.0) {
            double otherRms = 0.0;
            const double c = periodicity(samples + start, 0, false, other, otherRms);
            if (c >= 0.5 && other > lo && other < hi) {
                pitch = centred = other;
                clarity = c;
                rms = otherRms;
            }
        }
    }
    constexpr double kMovingSlope = 0.1; // semitones per 10 ms from which the pitch moves
    bool steady = true;                  // or without a clear period here
    if (clarity >= 0.5 && centred > lo && centred < hi) {
        double before = centred;
        double after = centred;
        double unused = 0.0;
        steady = periodicity(samples + start, -periodShift(), false, before, unused) >= 0.5
                 && periodicity(samples + start, periodShift(), false, after, unused) >= 0.5
                 && std::abs(after - before) < 2.0 * kMovingSlope;
    }
    // A wide period window of 40 ms, centred alone, weighs the middle most and still spans
    // several periods: where it is very clear it shows a tone that a voice pulls slowly
    // away from what the long windows average (a steady tone's drift, the end of a scoop),
    // and it follows a moving tone at least as well as the short window where it is as
    // clear as that. Where the short window's clear period agrees with it, as closely as the
    // steady test asks of the periods before and after, both windows at the analysis point
    // show the same departure from the long windows' average: the voice turns inside the
    // long windows (the crest of a scoop's overshoot, a wavering), which the periods 10 ms
    // before and after, alike on both sides of a turn, take for a steady tone. The departure
    // must exceed the step of one lag as well: in noise the windows' parabolas misplace a
    // period by up to about a lag, which at a high voice's few samples per period is more
    // than the drift.
    double wide = pitch;
    double unused = 0.0;
    const double wideClarity = periodicity(samples + start, 0, true, wide, unused);
    constexpr double kClearWide = 0.93;
    constexpr double kDrift = 0.1; // semitones
    const bool wideClear = wideClarity >= 0.5 && wide > lo && wide < hi;
    const double departure = std::abs(wide - pitch);
    const double lagStep = frqFactorToSemitones(1.0 + pitchToFrq(m_stdPitchFrq, wide) / m_waveRate);
    if (!steady)
        pitch = wideClear && wideClarity >= clarity ? wide : centred;
    else if (wideClear && departure > kDrift
             && (wideClarity >= kClearWide
                 || (clarity >= 0.5 && std::abs(wide - centred) < 2.0 * kMovingSlope
                     && departure > lagStep)))
        pitch = wide;
    toneLevel = std::max(toneLevel, rms * std::max(0.0, 2.0 * clarity - 1.0));

    // 6. Overtone amplitudes of the recognised pitch.
    if (!overtoneAmpl)
        return;
    if (overtoneLimit == 0) {
        overtoneAmpl->clear();
        return;
    }
    const double f0 = pitchToFrq(m_stdPitchFrq, pitch);
    int harmonics;
    int lastBin;
    if (overtoneLimit > 0) {
        lastBin = spec.getFrqIndex(overtoneLimit);
        harmonics = int(std::min(double(overtoneLimit), spec.getMaxFrq()) / f0);
    } else {
        harmonics = -overtoneLimit;
        lastBin = spec.getFrqCount() - 1;
    }
    std::vector<int> firstOf(size_t(std::max(harmonics, 0)), -1);
    std::vector<int> lastOf(size_t(std::max(harmonics, 0)), 0);
    for (int b = 1; b <= lastBin; ++b) {
        const int k = roundToInt(spec.getFrq(b) / f0) - 1;
        if (k < 0)
            continue;
        if (k >= harmonics)
            break;
        if (firstOf[size_t(k)] < 0)
            firstOf[size_t(k)] = b;
        lastOf[size_t(k)] = b;
    }
    overtoneAmpl->assign(size_t(std::max(harmonics, 0)), 0.0f);
    for (int k = 0; k < harmonics; ++k) {
        if (firstOf[size_t(k)] < 0)
            continue;
        double ampl = 0.0;
        m_realValuesCalc->calcRealValues(sample0, firstOf[size_t(k)], lastOf[size_t(k)], 0, &ampl,
                                         nullptr, nullptr);
        (*overtoneAmpl)[size_t(k)] = float(ampl);
    }
}

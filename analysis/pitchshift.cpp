#include "analysis/pitchshift.h"

#include "analysis/CFrqEnvelope.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/resynthesis.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/quanttables.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Phase of a channel that follows the other channel at this bin.
constexpr double kFollows = std::numeric_limits<double>::lowest();

// The smallest positive amplitude (code 128).
double smallestAmpl()
{
    return g_amplValues[g_specNeutralAmplCode + 1];
}

// Calls fn(start, end, peak) for every run of bins from 1 upwards with the same peak bin.
template<class Fn>
void forEachGroup(const std::vector<int>& peakOf, Fn fn)
{
    const int count = int(peakOf.size());
    for (int start = 1; start < count;) {
        int end = start;
        while (end + 1 < count && peakOf[size_t(end + 1)] == peakOf[size_t(start)])
            ++end;
        fn(start, end, peakOf[size_t(start)]);
        start = end + 1;
    }
}

// Envelope correction of a bin at frq moved there by the factor r: the moved amplitude
// takes the envelope's value here instead of where it came from, at most twice that value.
// False when the envelope vanishes at the origin.
bool envelopeRatio(const CFrqEnvelope& envelope, double frq, double r, double& e1, double& e2)
{
    e1 = envelope.calcValue(frq / r);
    if (!(e1 > smallestAmpl()))
        return false;
    e2 = envelope.calcValue(frq);
    return true;
}

// Work vectors of one channel: bins 1.. start with no amplitude and their own phase and
// deviation values.
struct CShiftChannel
{
    std::vector<double> ampl;
    std::vector<double> phase;
    std::vector<double> dev;

    void start(const CSpecSample& s)
    {
        const size_t count = s.m_bins.size();
        ampl.assign(count, 0.0);
        phase.resize(count);
        dev.resize(count);
        for (size_t i = 1; i < count; ++i) {
            phase[i] = s.m_bins[i].getPhaseValue();
            dev[i] = s.m_bins[i].getFrqDevValue();
        }
    }
};

int smoothingWidth(int smoothMode, int smoothWidth)
{
    return smoothMode == 2 ? smoothWidth : 0;
}

} // namespace

void CWaveSpectrum::shiftPitch(int first, int last, double semitones, int smoothMode,
                               int smoothWidth, const CFrqEnvelope* envelope)
{
    if (!m_isFFT)
        fatalError(QStringLiteral("CWaveSpectrum::shiftPitch - Spectrum is no FFT spectrum"));
    if (m_frqCount < 2)
        return;
    const double r = std::pow(2.0, semitones / 12.0);
    CShiftChannel work;
    std::vector<double> smoothed;
    std::vector<int> peakOf;
    for (int n = first; n <= last; ++n) {
        CSpecSample& sample = m_samples[size_t(n)];
        work.start(sample);
        getSmoothedAmpl(sample, smoothingWidth(smoothMode, smoothWidth), smoothed);
        splitAmplInGroups(smoothed, peakOf);
        forEachGroup(peakOf, [&](int start, int end, int peak) {
            const double shifted =
                (m_frqs[size_t(peak)] + sample.m_bins[size_t(peak)].getFrqDevValue()) * r;
            const int b = getFrqBinCount(shifted);
            if (b >= m_frqCount)
                return;
            for (int k = start; k <= end; ++k) {
                const int t = k + b - peak;
                const double a = sample.m_bins[size_t(k)].getAmplValue();
                if (t <= 0 || t >= m_frqCount || !(a > work.ampl[size_t(t)]))
                    continue;
                work.ampl[size_t(t)] = a;
                work.phase[size_t(t)] = sample.m_bins[size_t(k)].getPhaseValue();
                work.dev[size_t(t)] = shifted - m_frqs[size_t(t)];
            }
        });
        double e1 = 0.0, e2 = 0.0;
        for (int j = 1; envelope && j < m_frqCount; ++j)
            if (work.ampl[size_t(j)] > 0.0
                && envelopeRatio(*envelope, m_frqs[size_t(j)], r, e1, e2))
                work.ampl[size_t(j)] = std::min(work.ampl[size_t(j)] * e2 / e1, 2.0 * e2);
        for (int i = 1; i < m_frqCount; ++i) {
            CSpecBin& bin = sample.m_bins[size_t(i)];
            bin.m_ampl = getAmplCode(work.ampl[size_t(i)]);
            bin.m_phase = getPhaseCode(work.phase[size_t(i)]);
            bin.m_frqDev = getFrqDevCode(work.dev[size_t(i)]);
        }
    }
}

void shiftPitchStereo(CWaveSpectrum* const spectra[2], int first, int last, double semitones,
                      int smoothMode, int smoothWidth, const CFrqEnvelope* envelope)
{
    if (!spectra[0] || !spectra[1] || !spectra[0]->isFFT() || !spectra[1]->isFFT())
        fatalError(QStringLiteral("shiftPitchStereo - Spectrums are no FFT spectrums"));
    CWaveSpectrum& chan0 = *spectra[0];
    // Channel 1 is read with channel 0's samples and bins.
    if (spectra[1]->getSampleCount() != chan0.getSampleCount()
        || spectra[1]->getFrqCount() != chan0.getFrqCount())
        fatalError(QStringLiteral("shiftPitchStereo - Invalid spectrum sizes"));
    const int count = chan0.getFrqCount();
    if (count < 2)
        return;
    const double r = std::pow(2.0, semitones / 12.0);
    CShiftChannel work[2];
    std::vector<double> diff(size_t(count), 0.0);
    std::vector<double> smoothed;
    std::vector<int> peakOf;
    for (int n = first; n <= last; ++n) {
        CSpecSample* samples[2] = {&chan0.getSample(n), &spectra[1]->getSample(n)};
        auto bin = [&](int c, int k) -> const CSpecBin& { return samples[c]->m_bins[size_t(k)]; };
        work[0].start(*samples[0]);
        work[1].start(*samples[1]);
        chan0.getSmoothedAmpl(*samples[0], smoothingWidth(smoothMode, smoothWidth), smoothed,
                              samples[1]);
        chan0.splitAmplInGroups(smoothed, peakOf);
        forEachGroup(peakOf, [&](int start, int end, int peak) {
            const int ref = bin(0, peak).getAmplValue() > bin(1, peak).getAmplValue() ? 0 : 1;
            const double shifted = (chan0.getFrq(peak) + bin(ref, peak).getFrqDevValue()) * r;
            const int b = chan0.getFrqBinCount(shifted);
            if (b >= count)
                return;
            for (int k = start; k <= end; ++k) {
                const int t = k + b - peak;
                if (t <= 0 || t >= count)
                    continue;
                for (int c = 0; c < 2; ++c) {
                    const double a = bin(c, k).getAmplValue();
                    if (!(a > work[c].ampl[size_t(t)]))
                        continue;
                    work[c].ampl[size_t(t)] = a;
                    if (c == ref) {
                        work[c].phase[size_t(t)] = bin(c, k).getPhaseValue();
                    } else {
                        work[c].phase[size_t(t)] = kFollows;
                        diff[size_t(t)] = bin(c, k).getPhaseValue() - bin(ref, k).getPhaseValue();
                    }
                    work[c].dev[size_t(t)] = shifted - chan0.getFrq(t);
                }
            }
        });
        double e1 = 0.0, e2 = 0.0;
        for (int j = 1; envelope && j < count; ++j) {
            if (!(work[0].ampl[size_t(j)] > 0.0 || work[1].ampl[size_t(j)] > 0.0)
                || !envelopeRatio(*envelope, chan0.getFrq(j), r, e1, e2))
                continue;
            for (CShiftChannel& w : work)
                w.ampl[size_t(j)] = std::min(w.ampl[size_t(j)] * e2 / e1, 2.0 * e2);
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 1; i < count; ++i) {
                CSpecBin& out = samples[c]->m_bins[size_t(i)];
                out.m_ampl = getAmplCode(work[c].ampl[size_t(i)]);
                out.m_frqDev = getFrqDevCode(work[c].dev[size_t(i)]);
            }
        for (int i = 1; i < count; ++i)
            for (int c = 0; c < 2; ++c) {
                const double own = work[c].phase[size_t(i)];
                const double other = work[1 - c].phase[size_t(i)];
                CSpecBin& out = samples[c]->m_bins[size_t(i)];
                if (own != kFollows)
                    out.m_phase = getPhaseCode(own);
                else if (other != kFollows)
                    out.m_phase = getPhaseCode(other + r * wrapAngle(diff[size_t(i)]));
                // When both channels follow each other (each took its last update from a
                // group led by the other), neither has a phase to follow: the bin keeps its
                // stored phases.
            }
    }
}

void correctPhasesStereo(CWaveSpectrum* const spectra[2], int mode, int width)
{
    if (spectra[0]->getSampleCount() != spectra[1]->getSampleCount())
        fatalError(QStringLiteral("correctPhasesStereo - Invalid spectrum sizes"));
    const int count = spectra[0]->getSampleCount();
    if (count != 1)
        correctPhasesStereoArea(*spectra[0], *spectra[1], 1, count - 1, mode, width, nullptr);
}

void CWaveSpectrum::getStereoFilterSample(const CSpecSample& sample0, const CSpecSample& sample1,
                                          int mode, double minValue, double maxValue,
                                          std::vector<std::uint8_t>& out) const
{
    if (sample0.getSize() != m_frqCount || sample1.getSize() != m_frqCount)
        fatalError(
            QStringLiteral("CWaveSpectrum::getStereoFilterSample - Invalid src-sample-sizes"));
    if (minValue > maxValue)
        fatalError(QStringLiteral(
            "CWaveSpectrum::getStereoFilterSample - Max filter-value must be >= min value"));
    out.resize(size_t(m_frqCount), 0);
    constexpr std::uint8_t kSelected = 254;
    for (int i = 0; i < m_frqCount; ++i) {
        const double f = m_frqs[size_t(i)];
        const CSpecBin& b0 = sample0.m_bins[size_t(i)];
        const CSpecBin& b1 = sample1.m_bins[size_t(i)];
        bool select = false;
        if (f == 0.0) {
            select = false;
        } else if (mode == 0 || mode == 1) {
            // Mode 0: a path difference in metres at the speed of sound, as a phase range.
            const double lo = mode == 0 ? kTwoPi * f * minValue / 343.0 : minValue;
            const double hi = mode == 0 ? kTwoPi * f * maxValue / 343.0 : maxValue;
            if (hi - lo < kTwoPi) {
                const double d = fmodPos(b0.getPhaseValue() - b1.getPhaseValue(), kTwoPi);
                const double l = fmodPos(lo, kTwoPi);
                const double h = fmodPos(hi, kTwoPi);
                select = h >= l ? (l <= d && d <= h) : (d >= l || d <= h);
            }
        } else {
            // The level ratio; any other mode selects nothing.
            const double lo = mode == 2 ? fromDB(minValue) : 0.0;
            const double hi = mode == 2 ? fromDB(maxValue) : 0.0;
            const double a0 = b0.getAmplValue();
            const double a1 = b1.getAmplValue();
            select = a0 > smallestAmpl() && a1 > smallestAmpl() && lo <= a1 / a0 && a1 / a0 <= hi;
        }
        out[size_t(i)] = select ? kSelected : 0;
    }
}

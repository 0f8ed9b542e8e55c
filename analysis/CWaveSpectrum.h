#pragma once

// Time-frequency representation of a wave: spectrum samples at a fixed rate,
// every sample with the same frequency bins, every bin with its own centre
// frequency. Phases are stored relative to a per-bin phase offset, the phase of
// the bin's centre frequency at the reference time m_timeOffset, so that
// for an FFT spectrum the stored phases refer to the window centre.

#include "analysis/CSpecSample.h"

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

class CSerializer;
class CBackgrWorkProt;
class CFilterMask;
class CFrqEnvelope;

// Optional per-bin mask of the phase re-timing: a bin takes part when its byte is not 0.
using CSpecBinMask = std::vector<std::uint8_t>;

class CWaveSpectrum
{
public:
    CWaveSpectrum();

    // --- sizes
    void init(int sampleCount, int frqCount);
    void setSampleCount(int n);
    int getSampleCount() const { return m_sampleCount; }
    void setFrqCount(int n);
    int getFrqCount() const { return m_frqCount; }

    CSpecSample& getSample(int n) { return m_samples[static_cast<std::size_t>(n)]; }
    const CSpecSample& getSample(int n) const { return m_samples[static_cast<std::size_t>(n)]; }
    const std::vector<CSpecSample>& samples() const { return m_samples; }
    // The sample's own time when it is not negative, else n / sample rate.
    double getSampleTime(int n) const;

    // --- frequencies
    void setFrqs(const std::vector<double>& frqs);
    void setFFTFrqs(int rate, int fftSize);
    void setSemitoneFrqs(int firstPitch, double stdPitchHz, bool zeroBin);
    void getFrqs(std::vector<double>& frqs) const { frqs = m_frqs; }
    const std::vector<double>& frqs() const { return m_frqs; }
    double getFrq(int i) const { return m_frqs[static_cast<std::size_t>(i)]; }
    double getMaxFrq() const { return m_frqs.empty() ? 0.0 : m_frqs.back(); }
    // Bin frequency plus the decoded frequency deviation of the bin in the sample.
    double getRealFrq(const CSpecSample& sample, int bin) const;
    int getFrqIndex(double frq) const;
    int getFrqBinCount(double width) const;
    int getFrqBinCountSafe(double width) const;
    // 1 when bin 0 lies at 0 Hz (the direct-current bin of an FFT spectrum), else 0.
    int getFirstUsedBin() const { return m_frqCount > 0 && m_frqs[0] == 0.0 ? 1 : 0; }

    void setFrqTags(const std::vector<int>& tags);
    void getFrqTags(std::vector<int>& tags) const { tags = m_frqTags; }
    int getFrqTag(int i) const { return m_frqTags[static_cast<std::size_t>(i)]; }
    const std::vector<int>& frqTags() const { return m_frqTags; }

    // --- rates and analysis settings
    void setSampleRate(double rate) { m_sampleRate = rate; }
    double getSampleRate() const { return m_sampleRate; }
    double getSampleDur() const { return 1.0 / m_sampleRate; }
    void setWaveRate(int rate) { m_waveRate = rate; }
    int getWaveRate() const { return m_waveRate; }
    void setFFT(bool fft) { m_isFFT = fft; }
    bool isFFT() const { return m_isFFT; }
    void setFilterWindow(int kind, double param)
    {
        m_windowType = kind;
        m_windowParam = param;
    }
    void getFilterWindow(int& kind, double& param) const
    {
        kind = m_windowType;
        param = m_windowParam;
    }
    void setTimeOffset(double seconds);
    double getTimeOffset() const { return m_timeOffset; }

    // --- phases
    void updatePhaseOffsets();
    void updatePhaseOffset(int i); // i < 0: all bins
    std::uint8_t getPhaseOffset(int i) const { return m_phaseOffsets[static_cast<std::size_t>(i)]; }
    const std::vector<std::uint8_t>& phaseOffsets() const { return m_phaseOffsets; }
    // Absolute phase code <-> stored (offset-relative) phase byte.
    void setPhase(CSpecSample& sample, int bin, std::uint8_t phaseCode) const;
    std::uint8_t getPhase(const CSpecSample& sample, int bin) const;

    // --- analysis and mixing
    // Codes the output of a forward transform of a windowed frame into the
    // sample (which must have count / 2 + 1 bins). A negative count means fft.size().
    void fillFromFFT(CSpecSample& sample, const std::vector<std::complex<double>>& fft,
                     int count = -1) const;
    // Frequency deviation of a bin in sample n from the phase advance to the
    // sample dist later (or from the sample dist earlier at the end).
    void calcRealFrq(int n, int bin, int dist);
    void calcRealFrqs(int n);
    void scaleAmpl(int first, int last, double factor);
    void getMonoSample(const CSpecSample& left, const CSpecSample& right, CSpecSample& mono) const;
    void getSmoothedAmpl(const CSpecSample& sample, int width, std::vector<double>& ampl,
                         const CSpecSample* second = nullptr) const;
    void copyFrqLayout(const CWaveSpectrum& other);

    // --- resynthesis (analysis/resynthesis.cpp). The spectra are used as rings: the
    // predecessor of sample 0 is the last sample, and the time step between a sample and its
    // predecessor wraps by one ring length when it is not positive.
    // One sample (n >= 2 bins) of an FFT spectrum to the complex input of an inverse FFT of
    // 2 (n - 1) values with conjugate symmetry: the exact inverse of fillFromFFT up to the
    // coding error, so the inverse transform gives the windowed frame back.
    void getIFFTSample(const CSpecSample& sample, std::vector<std::complex<double>>& buffer) const;
    // Divides the bins into groups around the strict amplitude maxima (ampl: one value per
    // bin). peakOf[k] is the peak of bin k's group, startOf/endOf the group's bounds. A bin at
    // 0 Hz in front forms its own group. Without any maximum all bins form one group around
    // the middle. Work vectors are kept per thread in g_spectrumScratch2.
    void splitAmplInGroups(const std::vector<double>& ampl, std::vector<int>& peakOf,
                           std::vector<int>* startOf = nullptr,
                           std::vector<int>* endOf = nullptr) const;
    // Re-times the phases of samples first..last (in index order), each from its predecessor.
    // mode 1: every bin from the predecessor's phase and refined frequency; mode 2: every
    // amplitude group turns by the angle that re-times its peak (width: smoothing half-width
    // of the amplitudes); any other mode does nothing. Afterwards the last bin of an FFT
    // spectrum is silenced.
    void correctPhasesArea(int first, int last, int mode, int width,
                           const CSpecBinMask* mask = nullptr);
    // correctPhasesArea over samples 1 .. count - 1, unless the spectrum has one sample only.
    void correctPhases(int mode, int width);

    // The toolkit's further operations. Unless stated otherwise: sample ranges first..last
    // include both ends; a live bin is one whose frequency is not 0.0; bins below the first
    // used bin are left alone; a cleared bin has amplitude 0.0 with its phase and deviation
    // kept; an out sample takes getFrqCount() bins first; index arguments are not checked.

    // --- overtone amplitudes and weight tables (analysis/overtonetables.cpp)
    // Per overtone k (0: the fundamental f0) the largest amplitude among the live bins whose
    // real frequency rounds to k + 1 times f0; with sample1 the louder channel's deviation
    // places a bin and the result is the two-channel mean.
    void calcOTAmpl(const CSpecSample& sample0, double f0, int otCount, std::vector<double>& out,
                    const CSpecSample* sample1 = nullptr) const;
    // One weight per bin, linear between knots: the first used bin (weights[0]), the bin
    // of every frequency (ascending, > 0; moved up past the knot before it) and the last
    // bin; weights has two entries more than frqs.
    void createFrqWeightTabLin(const std::vector<double>& frqs, const std::vector<double>& weights,
                               std::vector<double>& out) const;
    // One smooth trapezoid per tooth over the band [loFrqs[i], hiFrqs[i]], widened by
    // add1Area semitones to its plateau of value weights[i] and by fuzzyArea more to its
    // flanks, the widenings kept within the index limits (bins); teeth combine by maximum.
    void createFrqCombPiTab(const std::vector<double>& loFrqs, const std::vector<double>& hiFrqs,
                            const std::vector<double>& weights, double add1Area, double fuzzyArea,
                            int add1Min, int add1Max, int fuzzyMin, int fuzzyMax,
                            std::vector<double>& out) const;
    // A window shape (CFilterWindow kind and parameter, peak 1) around the nearest bin of
    // every frequency, half as wide as pitchWindow semitones; shapes combine by maximum.
    void createFrqCombTab(const std::vector<double>& frqs, double pitchWindow, int windowType,
                          double windowParam, std::vector<double>& out) const;

    // --- editing and measurement (analysis/spectrumedit.cpp)
    // The deviations of one bin, measured every frqTag samples over that step and copied
    // to the samples between.
    void calcRealFrqsOfBin(int bin);
    // Nominal time of sample n moved to the nearest sample of the wave.
    double getRoundedSampleTime(int n) const;
    // Stores those times in samples first..last (last < 0: the last sample).
    void setSampleTimes(int first, int last = -1);
    // Of the pitches startPitch + step i (i < count, A4 = 440 Hz) the one whose harmonics
    // lie nearest to the live bins of the sample, distances weighted by amplitude and
    // capped at 50 Hz; the lower pitch on a tie.
    double findHarmonicPitch(int sample, double startPitch, double step, int count) const;
    // Clears a bin where its deviation moves more than maxDev Hz within the before samples
    // before and after samples after; samples without such neighbours are cleared.
    void keepStableBins(int first, int last, int before, int after, double maxDev);
    // Every live amplitude becomes the mean of its count predecessors within the range (0.0
    // for the first), or with subtract is reduced by it (not below 0.0).
    void applyTrailingMean(int first, int last, int count, bool subtract);
    // The same for one sample into out; the spectrum stays.
    void getTrailingMeanSample(int first, int sample, int count, bool subtract,
                               CSpecSample& out) const;
    // Clears live amplitudes below the threshold.
    void clearWeakBins(int first, int last, double threshold);
    // Sample `sample` with every live amplitude replaced by (or with subtract reduced by)
    // its window-weighted mean over the samples within halfWidth, cut to min..maxSample.
    void getWindowMeanSample(int minSample, int maxSample, int sample, int halfWidth,
                             int windowType, double windowParam, bool subtract,
                             CSpecSample& out) const;
    // The standard pitch that the partials of at least half the top amplitude suggest (their
    // amplitude-weighted mean offset from equal temperament) and the spread of the offsets
    // in semitones, over this spectrum and `other` of the same bin layout. False, with both
    // outputs untouched, when there is nothing to measure.
    bool estimateStdFrq(int first, int last, double& stdFrq, double& spread,
                        const CWaveSpectrum* other = nullptr) const;
    // A neutral sample with each partial (0 < frequency <= top bin) in its nearest bin, the
    // rest of the frequency as deviation; a later partial on a bin wins.
    void buildFrqTabSample(const std::vector<double>& frqs, const std::vector<double>& ampls,
                           CSpecSample& out) const;
    // Per bin the amplitude difference |left - right| with the louder channel's phase and
    // deviation (right on a tie).
    void getMonoDifSample(const CSpecSample& left, const CSpecSample& right,
                          CSpecSample& out) const;

    // --- filter masks (analysis/spectrummasks.cpp)
    // Masked amplitude of one live bin over the live neighbours within min..maxSample (at
    // least 0.0); a bin that is not live gives its own amplitude.
    double getMaskedAmpl(int minSample, int maxSample, int sample, int bin,
                         const CFilterMask& mask) const;
    // Sample `sample` masked within min..maxSample; mode 1 keeps the larger, mode 2 the
    // smaller of masked and own amplitude; weights (one per bin) blend with the own one.
    void getFilterMaskSample(int minSample, int maxSample, int sample, const CFilterMask& mask,
                             int mode, const std::vector<double>* weights, CSpecSample& out) const;
    // The same over samples first..last, neighbours taken within the range.
    void filterMask(int first, int last, const CFilterMask& mask, unsigned mode,
                    const std::vector<double>* weights = nullptr);
    // Every live bin of the area takes the largest weighted neighbour amplitude within the
    // area, with that neighbour's deviation.
    void filterMaskMax(int first, int last, int binFirst, int binLast, const CFilterMask& mask);
    // A soft minimum: each neighbour (anywhere in the spectrum) pulls the largest neighbour
    // amplitude down towards its own by its weight.
    void filterMaskMin(int first, int last, int binFirst, int binLast, const CFilterMask& mask);
    // count minima then count maxima (opening), or the reverse (closing).
    void filterMaskOpen(int first, int last, int binFirst, int binLast, const CFilterMask& mask,
                        int count);
    void filterMaskClose(int first, int last, int binFirst, int binLast, const CFilterMask& mask,
                         int count);

    // --- peaks and noise across frequency (analysis/peaknoise.cpp)
    // How well the amplitudes around frq match a bell-shaped peak (correlation -1..1; 0.0
    // when not measurable), over at least 3 bins on either side.
    double getPeakCorrelation(int sample, double frq, double semitones) const;
    // Per bin the number of bins above it within `semitones`, made non-decreasing.
    void getBandWidths(double semitones, std::vector<int>& out) const;
    // The amplitudes smoothed per bin over its band by a window of the given kind.
    void getBandSmoothedAmpl(int sample, double semitones, int windowType, double windowParam,
                             std::vector<double>& out) const;
    void smoothAmplInBands(int first, int last, double semitones, int windowType,
                           double windowParam);
    // Keeps the prominent band-smoothed peaks (over peakRatio times the higher of their
    // group's bounds), or the valley envelope between them, optionally with random phases
    // and deviations.
    void splitPeaksAndNoise(int first, int last, double semitones, int windowType,
                            double windowParam, double peakRatio, bool keepPeaks, bool randomise);
    // Keeps the bins whose peak correlation exceeds the threshold, or the others (which
    // then also get random phases and deviations).
    void splitTonalAndNoise(int first, int last, double semitones, double threshold,
                            bool keepTonal);

    // --- processing over time (analysis/spectrumtime.cpp)
    // Distributes the live bins of a sample of src onto the bins of this FFT spectrum by
    // their real frequencies, spread by a Gauss kernel of smooth bins either side.
    void regroupRealFrqs(const CWaveSpectrum& src, const CSpecSample& srcSample, CSpecSample& out,
                         int smooth) const;
    // Every live amplitude becomes the minimum over halfWidth samples either side, or with
    // subtract is reduced by it.
    void filterAmplMinimum(int first, int last, int halfWidth, bool subtract);
    // Every live amplitude becomes its window-weighted mean over time, or with subtract is
    // reduced by it (not below 0.0).
    void smoothAmplInTime(int first, int last, int halfWidth, int windowType, double windowParam,
                          bool subtract);
    // Keeps a bin's amplitude only in runs of runLength samples (spaced by the bin's tag
    // with useFrqTags) whose real frequencies lie within maxDev semitones of the bin centre
    // and maxSpread of their mean (0.0: no such test); setMeanDev gives a run's members
    // their mean frequency.
    void keepStableFrqs(int first, int last, int runLength, double maxDev, double maxSpread,
                        bool setMeanDev, bool useFrqTags);
    // The deviations of one bin in every sample from the phase advance to the next sample,
    // through a per-thread table of the hop lengths (rebuilt on request).
    void calcBinRealFrqs(int bin, bool rebuild);
    void calcAllRealFrqs();

    // --- pitch shifting and stereo selection (analysis/pitchshift.cpp)
    // Moves the peak groups of the FFT bins 1.. of samples first..last by `semitones`, each
    // group to the bin of its peak's shifted real frequency; an envelope keeps its shape in
    // place (at most twice its value). smoothMode 2 smooths the amplitudes over smoothWidth
    // bins before grouping.
    void shiftPitch(int first, int last, double semitones, int smoothMode, int smoothWidth,
                    const CFrqEnvelope* envelope = nullptr);
    // 254 for every live bin whose channels differ within [minValue, maxValue]: mode 0 by a
    // path difference in metres, mode 1 by phase in radians, mode 2 by level ratio in dB;
    // 0 for the others.
    void getStereoFilterSample(const CSpecSample& sample0, const CSpecSample& sample1, int mode,
                               double minValue, double maxValue,
                               std::vector<std::uint8_t>& out) const;

    // Stored form without version number; withFrqDev must match on reading.
    // Returns false only when the progress object reports a cancel.
    bool serialize(CSerializer& ar, bool withFrqDev, CBackgrWorkProt* progress = nullptr);

private:
    // Deviation code of a bin at f whose stored phase went from pa to pb in dt seconds: the
    // phase advance beyond the bin's own, wrapped into (-pi, pi], as a frequency; one
    // period lower when that would reach f itself.
    static std::uint16_t phaseAdvanceDevCode(double pa, double pb, double f, double dt);
    // Per bin the amplitude combine(left, right) with the louder channel's phase and
    // deviation (right on a tie; neutral ones at 0 Hz). Both samples need getFrqCount()
    // bins, else fatal with sizeError.
    void mixChannels(const CSpecSample& left, const CSpecSample& right, CSpecSample& mono,
                     double (*combine)(double, double), const char* sizeError) const;

    // Data, kept consistent by the operations above: every sample has
    // m_frqCount bins, the per-bin vectors have m_frqCount entries and the
    // phase offsets match the frequencies and the time offset.
    int m_sampleCount = 200;
    int m_frqCount = 500;
    double m_sampleRate = 100.0;
    std::vector<double> m_frqs;
    std::vector<int> m_frqTags;
    std::vector<std::uint8_t> m_phaseOffsets;
    std::vector<CSpecSample> m_samples;
    int m_waveRate = 10000;
    bool m_isFFT = false;
    int m_windowType = 0;
    double m_windowParam = 0.0;
    double m_timeOffset = 0.0;
};

// Per-bin state records of the spectrum toolkit: plain records sized by their constructor.
struct CSpecBinState
{
    explicit CSpecBinState(int n = 0);

    std::vector<double> getValues1() const { return values1; }
    void getValues12(std::vector<double>& v1, std::vector<double>& v2) const
    {
        v1 = values1;
        v2 = values2;
    }

    int count = 0;
    int flag = 0;
    std::vector<double> values1;
    std::vector<double> values2;
    std::vector<std::uint8_t> phases;
    std::vector<double> values3;
};

struct CSpecBinStateStereo
{
    explicit CSpecBinStateStereo(int n = 0);

    std::vector<double> getValues1() const { return values1; }
    void getValues12(std::vector<double>& v1, std::vector<double>& v2) const
    {
        v1 = values1;
        v2 = values2;
    }

    int count = 0;
    int flag = 0;
    std::vector<double> values1;
    std::vector<double> values2;
    std::vector<double> values3;
    std::vector<double> values4;
    std::vector<std::uint8_t> phases1;
    std::vector<std::uint8_t> phases2;
    std::vector<double> values5;
};

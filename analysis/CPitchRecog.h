#pragma once

#include "analysis/COTStruct.h"

#include <complex>
#include <memory>
#include <vector>

class CEffFilter;
class CFilterWindow;
class CFourierTransform;
class CSpecSample;
class CWavePool;
class CWaveRealValuesCalc;
class CWaveSpectrum;

// Analysis settings that the sound manager hands to the pitch analysis thread.
class CPitchAnalyseSett
{
public:
    double decimFrqLimit = 0.0; // Hz; 0 = no decimation
    double windowDur = 0.05;    // seconds of one FFT window
    double windowOffset = 0.01; // seconds between the two windows of one analysis
    double stdPitchFrq = 440.0; // Hz of MIDI pitch 69
    int pitchMin = 21;          // lowest pitch the recogniser may report
    int pitchMax = 108;         // highest pitch the recogniser may report
    int overtoneFrqLimit = 0;   // overtone limit of analyze (Hz if > 0, count if < 0)
    double analyseRate = 100.0; // result frames per second after interpolation

    bool operator==(const CPitchAnalyseSett& o) const;
    bool operator!=(const CPitchAnalyseSett& o) const { return !(*this == o); }
};

// One result frame of the pitch analysis thread.
class CPitchCaptureFrame
{
public:
    double level = 0.0;
    double toneLevel = 0.0;
    double pitch = 0.0;
    std::vector<float> overtoneAmpl;
    int frameIndex = 0;
    double time = 0.0;
    bool flag = false;

    // Amplitude of overtone i (0 = the fundamental), 0.0 outside the vector.
    double getOvertoneAmpl(int i) const;
};

// Turns one block of mono samples into its RMS level, a tone level (how strongly a harmonic
// tone is present), a fractional MIDI pitch and optionally the amplitudes of its overtones.
//
// Two windows one hop apart give a spectrum whose bins carry frequencies refined from the
// phase advance and the mean amplitude of both windows, so that both stand for the middle
// between the windows, the analysis point. A coarse search over a 1/3-semitone tone scale
// scores every candidate with an overtone template; an undertone check moves subharmonic
// candidates up to the sung tone, and a tone that repeats clearly better after two of its
// periods than after one moves an octave down (a vowel's formant on the second harmonic of
// a tone with a weak fundamental leads the template an octave up); a fine search on a
// 1/50-semitone scale around the winner gives the pitch and the tone level. Both scales lie
// one octave below the sung pitch: a candidate's even partials are the harmonics of the
// pitch it proposes, its odd partials the in-between positions, which the template
// punishes. When noise at the in-between positions outweighs every fine score, that noise
// is taken off the fine rows and the search repeated. The exact frequencies of the first
// harmonics place the pitch inside its fine position. Last, the period near that pitch in
// windows centred on the analysis point gives the pitch where it is clear and the tone does
// not hold still around it, or where a very clear wide window, or a wide and a short window
// alike, show the voice drifting away from the long windows' average or turning inside them:
// the long windows average a moving pitch over their whole length and smear its harmonics.
// A clear period also gives the tone level a floor of its own, so that a moving or starting
// tone, whose smeared harmonics score low, stays voiced.
//
// One thread owns an object; it keeps its work buffers and the last analysis between calls.
class CPitchRecog
{
public:
    CPitchRecog();
    ~CPitchRecog();
    CPitchRecog(const CPitchRecog&) = delete;
    CPitchRecog& operator=(const CPitchRecog&) = delete;

    void init(int waveRate, double decimFrqLimit, double windowDur, double hopDur,
              double stdPitchFrq, int pitchMin, int pitchMax);
    // The same from the analysis settings of the sound manager.
    void init(int waveRate, const CPitchAnalyseSett& sett);

    // Analyses getWaveSize() samples of the pool from start on. overtoneLimit: 0 empties
    // overtoneAmpl; > 0 the harmonics up to that frequency (Hz); < 0 exactly -limit harmonics.
    void analyze(const CWavePool& pool, int start, double& level, double& toneLevel, double& pitch,
                 int overtoneLimit, std::vector<float>* overtoneAmpl = nullptr);

    // FFT size + hop: the number of samples one analyze reads.
    int getWaveSize() const;
    // Seconds from the block's first sample to the point the analysis stands for.
    double getAnalyzeOffset() const;
    bool isInit() const { return m_initialised; }

    int getFFTSize() const { return m_fftSize; }
    int getDecimatedSize() const { return m_decimSize; }
    int getHop() const { return m_hop; }
    const CWaveSpectrum* getSpectrum() const { return m_spectrum.get(); }

    const COTProfileFormat& getProfileFormat(bool direct) const;
    // Overtone profiles of the last analysis: the candidates of the tone scale, or the 70
    // filtered positions of the direct scale (without the noise, where it was taken off);
    // scaled gives each profile the length of its score.
    void getOTProfiles(bool direct, bool scaled, std::vector<COTStruct>& profiles) const;
    // Places the direct scale (70 positions of 1/50 semitone) around centrePitch.
    void initDirectFormat(double centrePitch);

private:
    // Scores the direct positions; the best position inside the pitch range.
    int bestDirectPosition();
    // Takes the noise that the in-between rows show off every direct row.
    void removeDirectNoise();
    // The pitch from the true frequencies of the first harmonics near where pitch expects
    // them, each divided by its harmonic number and weighted by its amplitude; pitch itself
    // when no harmonic has a bin.
    double refinePitchFromHarmonics(double pitch) const;
    // Frequency (Hz) of a bin from the exact phase advance between the two windows.
    double exactFrq(int bin) const;
    // The period shift samples after the analysis point: the normalised cross-correlation
    // of the block's samples with themselves one lag later, in a Hann window of about 30 ms
    // (at least two periods) whose products are centred there for every lag, searched for
    // its peak within half a semitone of pitch. Returns the peak's value, the share of the
    // window's power that repeats after one period (0 without a peak there); where it is at
    // least one half, pitch moves to the period refined by a parabola through the peak's
    // neighbours. rms gets the window's weighted RMS. |shift| <= periodShift().
    // wide: a window of about 40 ms at the analysis point alone (shift 0), as long as the
    // block allows.
    double periodicity(const float* block, int shift, bool wide, double& pitch, double& rms);
    // 10 ms: where periodicity looks before and after the analysis point.
    int periodShift() const { return m_waveRate / 100; }
    // The normalised cross-correlation of the samples with those tau later in the window,
    // the products centred on the analysis point; power gets the weighted power of both.
    double lagScore(const float* x, int tau, const std::vector<double>& window,
                    double* power) const;
    // Where the spectrum shows no tone (a rough or breathy voice smears its harmonics) or no
    // clear period at its pitch: the pitch of the shortest lag in the recognition range at
    // which the samples around the analysis point repeat nearly as well as at the best one,
    // if that repeats clearly (at least one half); pitch stays otherwise. The period stage
    // then measures it.
    void findPeriod(const float* block, double& pitch);
    // Whether the block repeats clearly better after two periods of pitch than after one:
    // then pitch is the second harmonic of a tone an octave lower, whose fundamental is weak.
    bool repeatsAnOctaveLower(const float* block, double pitch);

    bool m_initialised = false;
    int m_waveRate = 0;
    int m_fftSize = 0;
    int m_decimSize = 0;
    int m_hop = 1;
    double m_stdPitchFrq = 440.0;
    int m_pitchMin = 0;
    int m_pitchMax = 0;
    int m_extPitchMax = 0;
    double m_directGain = 7.5;
    int m_toneScaleRes = 3;
    int m_smoothHalfWidth = 2;
    double m_undertoneShare = 0.8;
    int m_directRes = 50;
    int m_directFilterSize = 20;
    double m_directFilterExp = 1.1;
    int m_directCount = 70;
    int m_refineHarmonics = 8;

    std::unique_ptr<CFilterWindow> m_window;
    std::unique_ptr<CFourierTransform> m_fft;
    std::unique_ptr<CWaveSpectrum> m_spectrum;
    COTStruct m_otTemplate;
    std::unique_ptr<COTProfileFormat> m_toneFormat;
    std::unique_ptr<COTProfileFormat> m_directFormat;
    std::unique_ptr<CEffFilter> m_directFilter;
    std::unique_ptr<CWaveRealValuesCalc> m_realValuesCalc;

    std::vector<std::complex<double>> m_fftBuffer;   // after analyze: the second window's bins
    std::vector<std::complex<double>> m_firstWindow; // the first window's bins
    std::vector<double> m_toneProfile;
    std::vector<COTStruct> m_candProfiles;
    std::vector<double> m_candScores;
    std::vector<std::vector<double>> m_directProfiles;
    std::vector<double> m_directScores;
    // A Hann window of the period searches, made anew only when its length changes.
    struct HannWindow
    {
        std::vector<double> values;
        double sum = 0.0;
        void fit(int n);
    };
    HannWindow m_periodWindow; // the short and the wide window of periodicity
    HannWindow m_wideWindow;
    std::vector<double> m_periodScores; // its normalised cross-correlations by lag
    HannWindow m_octaveWindow;          // the window of repeatsAnOctaveLower
    HannWindow m_searchWindow;          // the window of findPeriod
};

// Pitch max + 50: the highest pitch whose partials up to the 16th the tone scale must hold.
int getExtPitchMax(int pitchMax);

// 16 rows over the base positions of the format: row k gets gain * amplitude of every bin
// whose refined pitch, lowered by the interval of partial k + 1, falls into a position.
void getDirectOTProfileFromSpectrum(const CWaveSpectrum& spectrum, const CSpecSample& sample,
                                    const COTProfileFormat& format, double gain,
                                    std::vector<std::vector<double>>& rows);

// Undertone check of the coarse search. cand is the overtone profile of the best tone-scale
// position d; its partial 2m holds harmonic m of the proposed pitch (m = 1..8). For
// j = 8 down to 2, the first j whose multiples hold at least share of the harmonic energy
// and whose position d + offset of partial j lies in the base range gives that position:
// the candidate was a subharmonic of the sung tone. Otherwise d.
int getUndertoneCheckedIndex(const COTStruct& cand, int d, const COTProfileFormat& format,
                             double share);

// Stores the 8-bit code of a phase in radians in its one-byte target.
void encodePhase8(double phase, unsigned char& target);

#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

class CSerializer;

// A periodic wave of a phase in radians (period 2 pi, values in -1..1), such as sin.
using WaveFunction = double (*)(double);

// The buffer for one channel of audio: a sample rate in Hz and float samples whose
// nominal range is -1..1. A plain value type; copying copies the samples. Ranges are
// first..last, both included; the whole-pool forms use 0..size - 1.
class CWavePool
{
    Q_DECLARE_TR_FUNCTIONS(CWavePool)

public:
    // Rate 10000 Hz, 20000 samples of 0.0 (2 seconds).
    CWavePool();
    // Rate 10000 Hz, count samples of 0.0.
    explicit CWavePool(int count);

    // count samples, new ones 0.0; with reserve the capacity is at least count.
    void resize(int count, bool reserve = false);
    int getSize() const { return int(m_samples.size()); }
    void setSampleRate(int hz) { m_rate = hz; }
    int getSampleRate() const { return m_rate; }
    double getSampleDur() const { return 1.0 / m_rate; }

    // Direct access to the samples.
    std::vector<float>& getSamples() { return m_samples; }
    const std::vector<float>& getSamples() const { return m_samples; }
    float* getData() { return m_samples.data(); }
    const float* getData() const { return m_samples.data(); }
    float& operator[](int i) { return m_samples[size_t(i)]; }
    float operator[](int i) const { return m_samples[size_t(i)]; }

    // --- Levels ---
    // Mean of the range; unless measureOnly, the mean is then subtracted from the range.
    double getMean(int first, int last, bool measureOnly);
    double getMean(bool measureOnly);
    // Root mean square about the mean of the range (its standard deviation).
    double getRMS(int first, int last) const;
    double getRMS() const;

    // --- Stored forms ---
    // Plain form: int32 rate, int32 count, count int16 samples (scale 32768, rounded half
    // away from zero, clamped to -32768..32767). A damaged or short stream leaves an empty
    // pool and the stream status ReadCorruptData.
    void serialize(CSerializer& ar);
    // Run-length form: int32 rate, int32 count, then the int16 samples as a run-length
    // vector (serVectorRunLength, serSHORT). minRepeat (at least 2) is used when storing.
    void serializeRunLength(CSerializer& ar, int minRepeat);

    // --- Buffer operations (range and whole-pool forms) ---
    void clear(int first, int last);
    void clear();
    void scale(int first, int last, double factor);
    void scale(double factor);
    // Adds wave(2 pi frq t - P(t)) with amplitude and phase modulation; t counts seconds
    // from the range start. Nothing above half the rate; frq 0 adds an offset.
    void addSignal(int first, int last, WaveFunction wave, double frq, double ampl, double phase,
                   double amDepth, double amFrq, double amPhase, double pmDepth, double pmFrq,
                   double pmPhase);
    void addSignal(WaveFunction wave, double frq, double ampl, double phase, double amDepth,
                   double amFrq, double amPhase, double pmDepth, double pmFrq, double pmPhase);
    // Adds uniform noise of amplitude ampl, one draw per sample in index order.
    void addNoise(int first, int last, double ampl);
    void addNoise(double ampl);
    // True when a sample lies outside [-1, 1]; unless testOnly such samples are clipped.
    bool clip(int first, int last, bool testOnly);
    bool clip(bool testOnly);
    // True when the largest magnitude m exceeds 1; unless testOnly the range is divided by m.
    bool scaleToFit(int first, int last, bool testOnly);
    bool scaleToFit(bool testOnly);

    // --- Editing ---
    // Erases first..last; later samples move forward.
    void removeSamples(int first, int last);
    // Keeps only first..last (sample first becomes sample 0).
    void keepSamples(int first, int last);
    // Inserts count zeros before sample index (index == size appends).
    void insertZeros(int index, int count);

    // Translated text of a stereo-to-mono mode 0..3.
    static QString getWavePoolStToMoText(int mode);

    // Stored sample code of a sample value: roundToInt(v * 32768) clamped to int16.
    static short sampleToCode(float v);
    static float codeToSample(short code) { return float(code) * (1.0f / 32768.0f); }

private:
    int m_rate = 10000;
    std::vector<float> m_samples;
};

// Two pools of one stereo signal; both hold the same number of samples.
struct CWavePoolStereo
{
    CWavePool& left;
    CWavePool& right;
};

// Scales both pools by one common factor when their largest magnitude exceeds 1.
bool scaleToFitStereo(CWavePoolStereo pair, int first, int last, bool testOnly);
bool scaleToFitStereo(CWavePoolStereo pair, bool testOnly);

// One mono sample of a stereo pair: 0 mean, 1 left, 2 right, 3 half the difference.
double getWavePoolStToMoSample(const CWavePool& left, const CWavePool& right, int mode, int index);

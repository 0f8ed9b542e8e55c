// The pitch recogniser on moving sung-like voices with a known pitch curve: notes with
// vibrato (5 to 6 Hz, 50 to 100 cents either way, growing in after the onset), portamento
// glides between notes (smooth S-shaped contours of 80 to 300 ms over 2 to 7 semitones) and
// steady stretches, with slow drift, jitter, shimmer, three formants and breath noise, at
// low and high voices. The recogniser runs every 10 ms over the whole take as the live
// analysis does; each frame is judged at its analysis point.
//
// Figures: the share of frames within 10 cents (and the median error) by the true pitch's
// slope (cents per 10 ms: under 10 "steady", 10-20, 20-40, over 40) and overall, the octave
// errors, and the voicing recall (voiced frames whose tone level passes the default input
// threshold). The CPU time per frame goes beside them.
//
//   bench_movingpitch [seconds-per-voice [breath-noise-RMS]]
#include "analysis/CPitchRecog.h"
#include "analysis/CSpecSample.h"
#include "analysis/CWavePool.h"
#include "foundation/numtools.h"
#include "kernel/CSoundConfig.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

double resonance(double f, double fc, double bw)
{
    const double a = fc * fc - f * f;
    return fc * fc / std::sqrt(a * a + bw * bw * f * f);
}

struct Voice
{
    std::vector<float> wave;
    std::vector<double> pitch; // true pitch per sample, 0 where nothing is sung
};

// Phrases of notes around centre (MIDI); each note is one of: vibrato, glide into it,
// steady. Silence of 0.3 s between phrases.
Voice makeVoice(double centre, double seconds, unsigned seed, double breath)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    std::normal_distribution<double> noise(0.0, 1.0);
    const int n = int(seconds * kRate);
    Voice v;
    v.wave.assign(size_t(n), 0.0f);
    v.pitch.assign(size_t(n), 0.0);

    // The pitch curve, note by note.
    int i = 0;
    double prev = centre;
    while (i < n) {
        const int notes = 3 + int(uni(gen) * 3);
        const int phraseStart = i;
        for (int k = 0; k < notes && i < n; ++k) {
            const double dur = 0.45 + 0.5 * uni(gen);
            const int len = int(dur * kRate);
            double target = centre + std::round((uni(gen) - 0.5) * 10.0);
            if (std::fabs(target - prev) < 2.0)
                target = prev + (uni(gen) < 0.5 ? -2.0 : 2.0) - std::round(uni(gen) * 5.0) + 2.5;
            target = std::round(target);
            const double glide = k > 0 ? 0.08 + 0.22 * uni(gen) : 0.0;
            const double vibRate = 5.0 + uni(gen);
            const double vibDepth = uni(gen) < 0.6 ? (0.5 + 0.5 * uni(gen)) : 0.0;
            const double vibPhase = uni(gen) * kTwoPi;
            for (int j = 0; j < len && i < n; ++j, ++i) {
                const double t = double(j) / kRate;
                double p = target;
                if (t < glide) // S-shaped portamento from the previous note
                    p = prev + (target - prev) * (0.5 - 0.5 * std::cos(M_PI * t / glide));
                const double grow = std::clamp((t - glide - 0.1) / 0.25, 0.0, 1.0);
                p += grow * vibDepth * std::sin(kTwoPi * vibRate * t + vibPhase);
                v.pitch[size_t(i)] = p;
            }
            prev = target;
        }
        (void)phraseStart;
        i += int(0.3 * kRate); // silence
    }
    // Slow drift and jitter on top.
    double drift = 0.0, jitter = 0.0, shimmer = 0.0;
    for (int s = 0; s < n; ++s) {
        drift = 0.99995 * drift + 0.00005 * noise(gen) * 3.0;
        jitter = 0.995 * jitter + 0.005 * noise(gen) * 0.05;
        if (v.pitch[size_t(s)] > 0)
            v.pitch[size_t(s)] += 0.1 * drift + jitter;
    }
    // The sound: harmonics up to 5 kHz through three formants, breath noise, soft edges.
    std::vector<double> phase(60, 0.0);
    double env = 0.0;
    for (int s = 0; s < n; ++s) {
        shimmer = 0.999 * shimmer + 0.001 * noise(gen) * 0.5;
        const bool sung = v.pitch[size_t(s)] > 0;
        env += ((sung ? 1.0 : 0.0) - env) * (1.0 / (0.012 * kRate));
        double x = 0.0;
        if (env > 1e-4) {
            const double f0 =
                440.0 * std::pow(2.0, ((sung ? v.pitch[size_t(s)] : centre) - 69.0) / 12.0);
            for (int h = 1; h <= int(phase.size()); ++h) {
                const double f = h * f0;
                phase[size_t(h - 1)] += kTwoPi * f / kRate;
                if (f > 5000.0)
                    continue;
                x += std::pow(double(h), -1.0) * resonance(f, 650, 110) * resonance(f, 1100, 120)
                     * resonance(f, 2600, 160) / 12.0 * std::sin(phase[size_t(h - 1)]);
            }
        }
        v.wave[size_t(s)] = float(env * (1.0 + 0.1 * shimmer) * x + breath * noise(gen));
    }
    float peak = 0.0f;
    for (float s : v.wave)
        peak = std::max(peak, std::fabs(s));
    for (float& s : v.wave)
        s *= 0.5f / peak;
    return v;
}

struct Band
{
    Band(const char* n, double l, double h) : name(n), lo(l), hi(h) {}
    const char* name;
    double lo, hi; // cents per 10 ms
    int frames = 0;
    int within = 0;
    std::vector<double> errors;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    const double breath = argc > 2 ? std::atof(argv[2]) : 0.003;
    CPitchRecog recog;
    recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 21, 108);
    const double threshold = getRMSFromLevel(CSoundConfig().dWaveInThr);
    const int size = recog.getWaveSize();
    const double offset = recog.getAnalyzeOffset();

    Band bands[] = {{"steady (<10 c/10 ms)", 0, 10},
                    {"10-20 c/10 ms", 10, 20},
                    {"20-40 c/10 ms", 20, 40},
                    {">40 c/10 ms", 40, 1e9},
                    {"all", 0, 1e9}};
    int voicedTruth = 0, voicedFound = 0, octave = 0;
    double cpu = 0.0;
    int analysed = 0;
    unsigned seed = 1;
    for (double centre : {50.0, 57.0, 64.0, 71.0}) {
        const Voice v = makeVoice(centre, seconds, seed++, breath);
        CWavePool pool(int(v.wave.size()));
        pool.setSampleRate(kRate);
        std::copy(v.wave.begin(), v.wave.end(), pool.getSamples().begin());
        for (int s = 0; s + size <= pool.getSize(); s += kRate / 100) {
            const int c = s + int(std::lround(offset * kRate));
            const int half = kRate / 200;
            if (c - half < 0 || c + half >= int(v.pitch.size()))
                continue;
            double level = 0, tone = 0, pitch = 0;
            const auto t0 = std::chrono::steady_clock::now();
            recog.analyze(pool, s, level, tone, pitch, 0);
            cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++analysed;
            // Judged only well inside a sung stretch (30 ms from its edges).
            bool inside = true;
            for (int d = -660; d <= 660; d += 110)
                if (c + d < 0 || c + d >= int(v.pitch.size()) || v.pitch[size_t(c + d)] <= 0)
                    inside = false;
            if (!inside)
                continue;
            ++voicedTruth;
            if (tone <= threshold)
                continue;
            ++voicedFound;
            const double truth = v.pitch[size_t(c)];
            const double slope =
                100.0 * std::fabs(v.pitch[size_t(c + half)] - v.pitch[size_t(c - half)]);
            const double err = 100.0 * std::fabs(pitch - truth);
            if (err > 600)
                ++octave;
            for (Band& b : bands)
                if (slope >= b.lo && slope < b.hi) {
                    ++b.frames;
                    b.within += err <= 10.0 ? 1 : 0;
                    b.errors.push_back(err);
                }
        }
    }
    std::printf("Moving sung-like voices, 4 x %.0f s (voices around MIDI 50, 57, 64, 71), breath "
                "noise %.3f (RMS, the voice peaking at 0.5).\n",
                seconds, breath);
    std::printf("%-22s %7s %12s %10s\n", "slope band", "frames", "within 10 c", "median c");
    for (Band& b : bands) {
        std::sort(b.errors.begin(), b.errors.end());
        std::printf("%-22s %7d %11.1f%% %10.2f\n", b.name, b.frames,
                    100.0 * b.within / std::max(1, b.frames),
                    b.errors.empty() ? 0.0 : b.errors[b.errors.size() / 2]);
    }
    std::printf("voicing recall %.2f %% (%d of %d sung frames), octave errors %d, %.1f us per "
                "frame\n",
                100.0 * voicedFound / std::max(1, voicedTruth), voicedFound, voicedTruth, octave,
                1e6 * cpu / std::max(1, analysed));
    return 0;
}

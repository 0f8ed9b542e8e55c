// Per-frame cost of the spectrum path of the pitch recogniser: coding one
// 1024-point transform into a spectrum sample plus the phase-advance frequencies,
// and the tone profile plus overtone profile of one spectrum sample.
#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/COTStruct.h"
#include "analysis/CWaveRealValuesCalc.h"
#include "analysis/CWaveSpectrum.h"
#include "analysis/toneprofile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kN = 1024;
constexpr int kHop = 221;
constexpr double kPi = 3.141592653589793;

// A voice-like test frame: a 220 Hz tone with decaying partials and a little noise.
double signal(int i)
{
    double v = 0.0;
    for (int k = 1; k <= 12; ++k)
        v += 0.3 / k * std::sin(2 * kPi * 220.0 * k * i / kRate + 0.37 * k);
    return v + 0.001 * std::sin(12345.678 * i);
}

struct Fixture
{
    CWaveSpectrum spectrum;
    CFilterWindow window;
    CFourierTransform fft{kN};
    std::vector<std::complex<double>> frame0, frame1;
    COTProfileFormat toneScale;

    Fixture()
    {
        spectrum.init(2, kN / 2 + 1);
        spectrum.setFFT(true);
        spectrum.setWaveRate(kRate);
        spectrum.setSampleRate(double(kRate) / kHop);
        spectrum.setFilterWindow(CFilterWindow::Gauss, 2.0);
        spectrum.setFFTFrqs(kRate, kN);
        spectrum.setTimeOffset(kN / 2.0 / kRate);
        window.init(kN, CFilterWindow::Gauss, 2.0);
        frame0 = makeFrame(0);
        frame1 = makeFrame(kHop);
        // the recogniser's tone scale for a pitch range of 40..84 (one octave down)
        toneScale.initExtToneScala(40 - 12, 84 - 12, 84 + 36 - 12, 3, 440.0);
    }

    std::vector<std::complex<double>> makeFrame(int start)
    {
        std::vector<std::complex<double>> buf(kN);
        for (int j = 0; j < kN; ++j)
            buf[size_t(j)] = {signal(start + j) * window.getValue(j), 0.0};
        fft.fft(buf);
        return buf;
    }
};

// One 1024-point window coded into sample 0, then the phase-advance frequencies
// of every bin against sample 1.
void BM_FillFromFFTAndRealFrqs(benchmark::State& state)
{
    Fixture fx;
    fx.spectrum.fillFromFFT(fx.spectrum.getSample(1), fx.frame1);
    for (auto _ : state) {
        fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), fx.frame0);
        fx.spectrum.calcRealFrqs(0);
        benchmark::DoNotOptimize(fx.spectrum.getSample(0).m_bins.data());
    }
}
BENCHMARK(BM_FillFromFFTAndRealFrqs)->Unit(benchmark::kMicrosecond);

// The recogniser's whole spectrum step: both windows coded, then the frequencies.
void BM_RecogFrameSpectrum(benchmark::State& state)
{
    Fixture fx;
    for (auto _ : state) {
        fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), fx.frame0);
        fx.spectrum.fillFromFFT(fx.spectrum.getSample(1), fx.frame1);
        fx.spectrum.calcRealFrqs(0);
        benchmark::DoNotOptimize(fx.spectrum.getSample(0).m_bins.data());
    }
}
BENCHMARK(BM_RecogFrameSpectrum)->Unit(benchmark::kMicrosecond);

// fillFromFFT alone.
void BM_FillFromFFT(benchmark::State& state)
{
    Fixture fx;
    for (auto _ : state) {
        fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), fx.frame0);
        benchmark::DoNotOptimize(fx.spectrum.getSample(0).m_bins.data());
    }
}
BENCHMARK(BM_FillFromFFT)->Unit(benchmark::kMicrosecond);

// fillFromFFT of a white-noise window: amplitudes and phases spread over all code buckets.
void BM_FillFromFFTNoise(benchmark::State& state)
{
    Fixture fx;
    std::vector<std::complex<double>> frame(kN);
    unsigned seed = 12345;
    for (int j = 0; j < kN; ++j) {
        seed = seed * 1664525u + 1013904223u;
        frame[size_t(j)] = {(double(seed >> 8) / (1u << 24) - 0.5) * fx.window.getValue(j), 0.0};
    }
    fx.fft.fft(frame);
    for (auto _ : state) {
        fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), frame);
        benchmark::DoNotOptimize(fx.spectrum.getSample(0).m_bins.data());
    }
}
BENCHMARK(BM_FillFromFFTNoise)->Unit(benchmark::kMicrosecond);

void BM_ToneAndOvertoneProfile(benchmark::State& state)
{
    Fixture fx;
    fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), fx.frame0);
    fx.spectrum.fillFromFFT(fx.spectrum.getSample(1), fx.frame1);
    fx.spectrum.calcRealFrqs(0);
    std::vector<double> tone;
    std::vector<COTStruct> ot;
    for (auto _ : state) {
        getToneProfileFromSpectrum(&fx.spectrum, fx.spectrum.getSample(0), fx.toneScale, tone);
        smoothToneProfile(tone, 2, CFilterWindow::Gauss, 2.0);
        getOTProfileFromToneProfile(fx.toneScale, tone, ot);
        benchmark::DoNotOptimize(ot.data());
    }
}
BENCHMARK(BM_ToneAndOvertoneProfile)->Unit(benchmark::kMicrosecond);

// The overtone amplitudes the recogniser reads per frame: 16 bin ranges.
void BM_RealValuesOvertoneAmplitudes(benchmark::State& state)
{
    Fixture fx;
    fx.spectrum.fillFromFFT(fx.spectrum.getSample(0), fx.frame0);
    CWaveRealValuesCalc calc;
    calc.init(&fx.spectrum, {0.0});
    const double f0 = 220.0;
    const double spacing = fx.spectrum.getFrq(1);
    for (auto _ : state) {
        double sum = 0.0;
        for (int h = 1; h <= 16; ++h) {
            const int first = int(std::lround((h - 0.5) * f0 / spacing));
            const int last = int(std::lround((h + 0.5) * f0 / spacing)) - 1;
            double a = 0.0;
            calc.calcRealValues(fx.spectrum.getSample(0), first, last, 0, &a);
            sum += a;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RealValuesOvertoneAmplitudes)->Unit(benchmark::kMicrosecond);

void BM_RealValuesInit(benchmark::State& state)
{
    Fixture fx;
    CWaveRealValuesCalc calc;
    for (auto _ : state) {
        calc.init(&fx.spectrum, {0.0});
        benchmark::DoNotOptimize(&calc);
    }
}
BENCHMARK(BM_RealValuesInit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The kernel's pitch-curve post-processing and rating on a sung 10-minute score take
// (60,000 pitch frames) with 1000 target tones: the whole-take pass, the rating of all
// tones and the take, the live path a recording runs per new frame (on the GUI thread,
// 100 times a second), and calcAllRecRatings over 10 such takes.
//
// The kernel writes its settings when it ends: the run points HOME and the XDG folders
// into a temporary folder first.
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "tests/support/kernelfixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr double kTakeSecs = 600.0;
constexpr int kToneCount = 1000;
constexpr int kTakeCount = 10;
constexpr double kPi = 3.14159265358979323846;

CKernel* s_kernel = nullptr;

CSongDoc& doc()
{
    return *s_kernel->getSongDoc();
}

// Score mode with 1000 tones of 0.4 s and rests of 0.2 s, and a take sung onto them with
// vibrato, noise, octave slips, spikes and dropouts; its curve and ratings computed.
void prepareScore()
{
    std::vector<kernelfixture::Tone> tones;
    const double step = kTakeSecs / kToneCount;
    for (int k = 0; k < kToneCount; ++k)
        tones.push_back({k * step, k * step + 0.4, 55 + (k * 7) % 12});
    kernelfixture::setScore(*s_kernel, kTakeSecs, tones);

    CRecording& take = *doc().getCurrRec();
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    std::uniform_int_distribution<int> dice(0, 99);
    for (int i = 0; i < int(take.frames.size()); ++i) {
        const int tone = doc().getFrameSpTone(i);
        if (tone < 0) {
            kernelfixture::setRaw(take, i, 40.0 + dice(rng) * 0.5, dice(rng) < 10);
            continue;
        }
        const double t = CKernel::pitchIndToTime(i);
        double p = tones[size_t(tone)].pitch + 0.4 * std::sin(2 * kPi * 5.5 * t) + noise(rng);
        const int d = dice(rng);
        if (d < 3)
            p += 12.0;
        else if (d < 5)
            p += 3.5;
        kernelfixture::setRaw(take, i, p, d < 96);
    }
    s_kernel->calcRecPitchCurve();
    s_kernel->calcSpToneRating(-1);
    s_kernel->calcRecRating();
}

// All four stages over the whole take.
void BM_WholeTakeCurve(benchmark::State& state)
{
    prepareScore();
    for (auto _ : state)
        s_kernel->calcRecPitchCurve();
    state.SetItemsProcessed(state.iterations() * doc().getFrameCount(CSongDoc::modeSpec));
}
BENCHMARK(BM_WholeTakeCurve)->Unit(benchmark::kMillisecond);

// Rating all 1000 tones, then the take.
void BM_RateTake(benchmark::State& state)
{
    prepareScore();
    for (auto _ : state) {
        s_kernel->calcSpToneRating(-1);
        s_kernel->calcRecRating();
    }
    state.counters["completeness"] = doc().getCurrRec()->rating.completeness;
    state.counters["mean error"] = doc().getCurrRec()->rating.meanError;
}
BENCHMARK(BM_RateTake)->Unit(benchmark::kMillisecond);

// One new frame of a recording: the live stages on it, the final stages behind it and,
// when that finishes a tone, the tone's and the take's rating and the automatic octave.
void BM_LiveFrame(benchmark::State& state)
{
    prepareScore();
    const int count = doc().getFrameCount(CSongDoc::modeSpec);
    int n = 0;
    for (auto _ : state) {
        const int p = kernelfixture::recordFrame(*s_kernel, n);
        const int tone = p >= 0 ? doc().getFrameSpTone(p) : -1;
        if (tone >= 0 && (p == count - 1 || doc().getFrameSpTone(p + 1) != tone)) {
            s_kernel->calcSpToneRating(tone);
            s_kernel->calcRecRating();
            s_kernel->adaptRecOct();
        }
        n = n + 1 < count ? n + 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LiveFrame)->Unit(benchmark::kMicrosecond);

// Ten takes of the same singing rated in turn.
void BM_AllRecRatings(benchmark::State& state)
{
    prepareScore();
    while (doc().getRecCount(CSongDoc::modeSpec) < kTakeCount) {
        auto take = doc().createRec(QString(), CSongDoc::modeSpec);
        take->frames = doc().getRec(CSongDoc::modeSpec, 0)->frames;
        doc().addRec(CSongDoc::modeSpec, std::move(take));
    }
    for (auto _ : state)
        s_kernel->calcAllRecRatings();
    state.counters["takes"] = doc().getRecCount(CSongDoc::modeSpec);
}
BENCHMARK(BM_AllRecRatings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    kernel.init();
    s_kernel = &kernel;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

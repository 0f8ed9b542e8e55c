// The sound manager while recording. BM_RecordBatch: the GUI-thread time per batch of new
// frames (two frames, as the analysis delivers them at 100 per second) on a 10-minute
// score take with 1000 target tones: writing the frames and samples, the live and final
// stages, the ratings of tones that end; median and 99th percentile. BM_SoundToRatedFrame:
// the real input and analysis threads fed in real time with a sung tone; the time from the
// moment a sound is fed until its frame is in the take, and from the tone's end until the
// tone is rated.
//
// The kernel writes its settings when it ends: the run points HOME and the XDG folders
// into a temporary folder first.
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "tests/support/fakesoundworkers.h"
#include "tests/support/kernelfixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kTakeSecs = 600.0;
constexpr int kToneCount = 1000;
constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

bool s_threads = false; // which workers the next manager gets
std::unique_ptr<CSoundWorkers> makeWorkers()
{
    return s_threads ? CSoundThreads::create() : fakesound::makeWorkers();
}
std::unique_ptr<CMidiPlayWorker> fakeMidi()
{
    return std::make_unique<fakesound::Midi>();
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

struct KernelRun
{
    CPlainGuiServices gui;
    CKernel kernel;
    KernelRun()
    {
        kernel.setGuiServices(&gui);
        kernel.init();
    }
};

void BM_RecordBatch(benchmark::State& state)
{
    s_threads = false;
    KernelRun run;
    CKernel& k = run.kernel;
    std::vector<kernelfixture::Tone> tones;
    const double step = kTakeSecs / kToneCount;
    for (int i = 0; i < kToneCount; ++i)
        tones.push_back({i * step, i * step + 0.4, 55 + (i * 7) % 12});
    kernelfixture::setScore(k, kTakeSecs, tones);
    fakesound::state().inputRunning = true;
    k.setSoundState(CKernel::soundRec);

    std::vector<double> micros;
    int frame = 0;
    const double t0 = 0.03;
    for (auto _ : state) {
        for (int j = 0; j < 2; ++j, ++frame) {
            const double t = t0 + frame * 0.01;
            const double pitch = 55 + ((frame / 60) * 7) % 12 + 0.3 * std::sin(t * 30.0);
            fakesound::state().frames.push_back(fakesound::frame(frame, t, pitch));
            fakesound::state().samplePos = std::lround(t * kRate) + 50;
        }
        const auto start = std::chrono::steady_clock::now();
        k.getSoundManager()->on_newPitchCaptureData();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
    fakesound::state().frames.clear();
}
// 25,000 batches: 50,000 frames of the 60,000 of the take.
BENCHMARK(BM_RecordBatch)->Iterations(25000)->Unit(benchmark::kMicrosecond);

void BM_SoundToRatedFrame(benchmark::State& state)
{
    s_threads = true;
    KernelRun run;
    CKernel& k = run.kernel;
    kernelfixture::setScore(k, 20.0, {{1.0, 2.0, 60}});
    auto& threads = static_cast<CSoundThreads&>(k.getSoundManager()->getWorkers());
    CSoundCapture& capture = threads.captureInput()->capture();

    double frameLatency = 0.0;
    double ratingLatency = 0.0;
    for (auto _ : state) {
        capture.startFeed(false, kRate, 0.05);
        std::vector<qint16> silence(441, 0);
        capture.feedBlock(silence.data(), int(silence.size()));
        k.setPlayCursorPos(0.0);
        k.setSoundState(CKernel::soundRec);
        double toneFedAt = -1.0;
        double toneEndAt = -1.0;
        double frameAt = -1.0;
        double ratedAt = -1.0;
        int toneFrame = -1;
        QObject context;
        QObject::connect(k.getSoundManager(), &CSoundManager::si_docSongSampleUpdate, &context,
                         [&](int, int last) {
                             if (toneFrame >= 0 && frameAt < 0 && last >= toneFrame)
                                 frameAt = elapsedSeconds();
                         });
        QObject::connect(k.getSoundManager(), &CSoundManager::si_spToneRatingUpdate, &context,
                         [&](int tone) {
                             if (tone == 0 && ratedAt < 0)
                                 ratedAt = elapsedSeconds();
                         });
        std::vector<qint16> block(441);
        const double f0 = 440.0 * std::pow(2.0, (60 - 69) / 12.0);
        qint64 fed = 441;
        double phase = 0.0;
        const double start = elapsedSeconds();
        while (elapsedSeconds() - start < 3.5) {
            const qint64 due = qint64((elapsedSeconds() - start) * kRate) + 441;
            while (fed + 441 <= due) {
                // The tone sounds from input second 1.0 to 3.0.
                for (size_t i = 0; i < block.size(); ++i) {
                    const double t = double(fed + qint64(i)) / kRate;
                    double v = 0.0;
                    if (t >= 1.0 && t < 3.0) {
                        phase += kTwoPi * f0 / kRate;
                        for (int h = 1; h <= 4; ++h)
                            v += 0.4 / h * std::sin(h * phase);
                    }
                    block[i] = qint16(std::lround(v * 20000));
                }
                capture.feedBlock(block.data(), int(block.size()));
                const double t = double(fed) / kRate;
                // Input sample s sounded at start + (s - 441) / rate: a block is fed once
                // its last sample has sounded, as a device delivers it.
                if (toneFedAt < 0 && t >= 1.0) {
                    toneFedAt = start + t - 441.0 / kRate;
                    toneFrame = int(std::floor(
                        (t + double(k.getSoundManager()->getSampleOffset()) / kRate) * 100));
                }
                // The target tone ends at take time 2.0.
                const double offset = double(k.getSoundManager()->getSampleOffset()) / kRate;
                if (toneEndAt < 0 && toneFrame >= 0 && t + offset >= 2.0)
                    toneEndAt = start + (2.0 - offset) - 441.0 / kRate;
                fed += 441;
            }
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
        k.setSoundState(CKernel::soundOff);
        capture.stop();
        frameLatency = frameAt > 0 ? frameAt - toneFedAt : -1.0;
        ratingLatency = ratedAt > 0 ? ratedAt - toneEndAt : -1.0;
    }
    state.counters["sound_to_frame_ms"] = frameLatency * 1000.0;
    state.counters["tone_end_to_rating_ms"] = ratingLatency * 1000.0;
    // The final stages' look-ahead, which the rating waits for.
    state.counters["stage_lag_ms"] = 10.0
                                     * (CKernel::getPitchCorrFrames() + CKernel::getJumpFrames()
                                        + k.getDiscrPitchFrames() + k.getSmoothFrames());
}
BENCHMARK(BM_SoundToRatedFrame)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    CSoundThreads::setMidiWorkerFactory(&fakeMidi);
    CSoundManager::setWorkersFactory(&makeWorkers);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

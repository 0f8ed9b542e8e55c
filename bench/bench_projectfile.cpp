// Project files with 1, 10 and 30 score-mode takes of 60 s each (6000 sung pitch frames
// with overtone amplitudes and 1.32 M recorded samples per take): the time to save (through
// the save file, to disk) and to load (with the checks), and the file size. As a yardstick
// the same samples are written as a plain 16-bit WAV-sized block with one write call.
#include "kernel/CProjectFile.h"
#include "kernel/CSongDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr double kTakeSecs = 60.0;

// A score of 60 s with 100 tones, and `takes` takes: sung frames (a pitch with vibrato,
// eight overtone amplitudes) and samples of a voice with breath noise, with the pauses
// between phrases silent, as a microphone take has them.
std::unique_ptr<CSongDoc> makeDoc(int takes)
{
    auto doc = std::make_unique<CSongDoc>();
    doc->setDuration(CSongDoc::modeSpec, kTakeSecs);
    std::vector<double> starts, ends;
    std::vector<int> pitches;
    for (int i = 0; i < 100; ++i) {
        starts.push_back(i * 0.6);
        ends.push_back(i * 0.6 + 0.5);
        pitches.push_back(60 + i % 12);
    }
    doc->setSpTones(starts, ends, pitches);
    doc->resetRecs(CSongDoc::modeSpec);
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    for (int k = 0; k < takes; ++k) {
        if (k > 0)
            doc->addRec(CSongDoc::modeSpec, doc->createRec(QString(), CSongDoc::modeSpec));
        CRecording& rec = *doc->getRec(CSongDoc::modeSpec, k);
        for (size_t i = 0; i < rec.frames.size(); ++i) {
            CPitchFrame& f = rec.frames[i];
            const double t = double(i) / CSongDoc::framesPerSec;
            const bool sung = std::fmod(t, 10.0) < 8.0;
            f.voiced = f.toneAboveThr = sung;
            f.rawPitch = float(60.0 + int(t / 0.6) % 12 + 0.2 * std::sin(2 * M_PI * 5.5 * t));
            f.corrPitch = f.smoothPitch = f.rawPitch;
            f.discrPitch = f.discrPitchRaw = short(std::lround(f.rawPitch));
            f.level = sung ? 0.3f : 0.001f;
            f.toneLevel = f.level * 0.9f;
            f.otAmps.assign(8, 0.0f);
            for (size_t h = 0; h < f.otAmps.size(); ++h)
                f.otAmps[h] = float(1.0 / double(h + 1));
        }
        std::vector<float>& s = rec.samples.getSamples();
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / CSongDoc::samplesPerSec;
            if (std::fmod(t, 10.0) >= 8.0)
                continue; // the pause between phrases
            const double frq = 261.6 * std::pow(2.0, (int(t / 0.6) % 12) / 12.0);
            s[i] = float(0.3 * std::sin(2 * M_PI * frq * t)) + noise(rng);
        }
    }
    return doc;
}

void BM_SaveProject(benchmark::State& state)
{
    const std::unique_ptr<CSongDoc> doc = makeDoc(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pemzo");
    QString error;
    for (auto _ : state)
        if (!CProjectFile::save(path, *doc, error))
            state.SkipWithError(qPrintable(error));
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(double(QFileInfo(path).size()) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadProject(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pemzo");
    QString error;
    {
        const std::unique_ptr<CSongDoc> doc = makeDoc(int(state.range(0)));
        if (!CProjectFile::save(path, *doc, error))
            state.SkipWithError(qPrintable(error));
    }
    for (auto _ : state) {
        const std::unique_ptr<CSongDoc> loaded = CSongDoc::createForLoading();
        if (!CProjectFile::load(path, *loaded, error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(loaded->getRecCount(CSongDoc::modeSpec));
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// The yardstick: the takes' samples as 16-bit values in one write, as a WAV file holds them.
void BM_SaveRawSamples(benchmark::State& state)
{
    const int takes = int(state.range(0));
    const std::unique_ptr<CSongDoc> doc = makeDoc(takes);
    std::vector<qint16> codes;
    QTemporaryDir dir;
    const QString path = dir.filePath("raw.bin");
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int k = 0; k < takes; ++k) {
            const std::vector<float>& s = doc->getRec(CSongDoc::modeSpec, k)->samples.getSamples();
            codes.resize(s.size());
            for (size_t i = 0; i < s.size(); ++i)
                codes[i] = CWavePool::sampleToCode(s[i]);
            f.write(reinterpret_cast<const char*>(codes.data()), qint64(codes.size() * 2));
        }
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

} // namespace

BENCHMARK(BM_SaveProject)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRawSamples)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The MIDI side:
// - reading a Standard MIDI File of 64 tracks and 500,000 events (and the same events in
//   1 and 8 tracks: the merged order must not grow with events x tracks; the figure
//   "per_event_ns" stays about the same);
// - the analysis of that file into voices (16 channel-state maps and lyric tables);
// - the player thread: turn jitter (the interval between its 10 ms turns, as its sample
//   callback sees them: median, 99th percentile and largest deviation from 10 ms) and the
//   MIDI bytes per second it sends while auto-play holds two voices on an unchanged state
//   (goal: 0). It plays through the internal synth, rendering nothing (no sound server
//   needed).
#include "foundation/clock.h"
#include "kernel/CTempoMap.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"
#include "midi/CMidiSampleMap.h"

#include "tests/midi/smfbuilder.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kEvents = 500000;

// tracks tracks of notes (alternating note-on and note-off, running status) with
// kEvents events in all, each track on its own channel.
std::vector<char> makeFile(int tracks)
{
    std::vector<QByteArray> chunks;
    const int perTrack = kEvents / tracks;
    for (int t = 0; t < tracks; ++t) {
        smf::Track track;
        track.meta(0, 0x03, QByteArray("Spur ") + QByteArray::number(t));
        const int status = 0x90 | (t % 16);
        track.ev(0, {status, 60, 80});
        for (int i = 1; i < perTrack - 2; ++i)
            track.ev(quint32(i % 2 ? 24 : 0), {60 + (i / 2) % 24, i % 2 ? 0 : 80});
        chunks.push_back(track.chunk());
    }
    const QByteArray f = smf::file(1, 96, chunks);
    return std::vector<char>(f.begin(), f.end());
}

void BM_ReadFile(benchmark::State& state)
{
    const std::vector<char> file = makeFile(int(state.range(0)));
    int events = 0;
    for (auto _ : state) {
        CMidiParser parser;
        if (!parser.parseBytes(file))
            state.SkipWithError(parser.getErrorText().toUtf8().constData());
        events = parser.getNumTotalEvents();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = events;
    state.counters["per_event_ns"] =
        benchmark::Counter(double(events) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["file_MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_ReadFile)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_AnalyseVoices(benchmark::State& state)
{
    CMidiParser parser;
    parser.parseBytes(makeFile(64));
    const CMidiParserAnalysis analysis(&parser);
    for (auto _ : state) {
        std::vector<QString> names;
        std::vector<int> channels;
        std::vector<CMidiSampleMap> maps;
        std::vector<CMidiLyricTab> lyrics;
        analysis.createVoices(names, channels, maps, lyrics, nullptr, 0.0);
        benchmark::DoNotOptimize(maps.data());
    }
}
BENCHMARK(BM_AnalyseVoices)->Unit(benchmark::kMillisecond);

// The clock of every turn of the player thread, as its sample callback sees the state of
// the first voice that each turn applies.
struct TurnLog
{
    QMutex mutex;
    std::vector<double> turns;
};

void logTurn(void* owner, int channel, int, double, CMidiSample*)
{
    if (channel != 0)
        return;
    auto* log = static_cast<TurnLog*>(owner);
    QMutexLocker lock(&log->mutex);
    log->turns.push_back(elapsedSeconds());
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

void BM_PlayerIdle(benchmark::State& state)
{
    CMidiOut::setInternalSynthSound(false);
    CTempoMap tempo;
    CMidiSampleMap a, b;
    CMidiSample chord;
    chord.notes = {{60, 80, 1}, {64, 80, 2}};
    a.addSample(0.0, chord);
    b.addSample(0.0, chord);
    CAsyncMidiSamplePlayer player;
    TurnLog log;
    player.setSampleCallback(&log, logTurn);
    if (!player.start()) {
        state.SkipWithError(player.getOpenError().toUtf8().constData());
        return;
    }
    const double seconds = 5.0;
    double idleBytesPerSec = 0.0;
    std::vector<double> turns;
    for (auto _ : state) {
        player.startPlayAuto(0.0, 1.0, 0.0, 0.0, &tempo, {0, 1}, {&a, &b}, elapsedSeconds(), 0.0,
                             0.0, 0, 0.0);
        QThread::msleep(500); // the chord is struck
        const qint64 bytes0 = player.getSentBytes();
        const double t0 = elapsedSeconds();
        {
            QMutexLocker lock(&log.mutex);
            log.turns.clear();
        }
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
        idleBytesPerSec = double(player.getSentBytes() - bytes0) / (elapsedSeconds() - t0);
        {
            QMutexLocker lock(&log.mutex);
            turns = log.turns;
        }
        player.stopPlayAuto();
    }
    player.stop();
    std::vector<double> intervals;
    for (size_t i = 1; i < turns.size(); ++i)
        intervals.push_back((turns[i] - turns[i - 1]) * 1000.0);
    std::vector<double> deviation;
    for (double d : intervals)
        deviation.push_back(std::fabs(d - 10.0));
    state.counters["turns"] = double(intervals.size());
    state.counters["turn_ms_median"] = percentile(intervals, 0.5);
    state.counters["turn_ms_p99"] = percentile(intervals, 0.99);
    state.counters["jitter_ms_median"] = percentile(deviation, 0.5);
    state.counters["jitter_ms_max"] = percentile(deviation, 1.0);
    state.counters["idle_bytes_per_s"] = idleBytesPerSec;
}
BENCHMARK(BM_PlayerIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

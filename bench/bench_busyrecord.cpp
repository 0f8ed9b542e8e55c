// A take on a busy computer, through the real sound server (bench/run_busy_bench.sh starts a
// private PulseAudio server: the program plays into the null sink "speakers", its input is
// the monitor of the null sink "mic"). The template is the example "Are You Sleeping (Round)"
// with its count-in; a singer listens to the speakers and comes in on the first click it
// hears, singing the practice voice's target tones into the mic as that click tells. The
// program records the mic through its real threads, with its own General MIDI synth playing.
//
// Before the takes, one take on the quiet machine sets the MIDI output latency as the sound
// set-up's calibration would. Then, for each number of busy loops (processes that spin,
// nice 0, one per loop), a few takes, each row giving:
// - handled: from Record pressed to the return of its handling in the GUI thread;
// - player: from Record pressed to the start the MIDI player reports (it starts late when it
//   is held up);
// - count-in: from Record pressed to the first click heard on the speakers;
// - offset: where the take puts the sung tones against where the singer sang them on the
//   heard template (the first click heard to each tone's onset, measured on the clock,
//   against the same distance on the take's time line): median, the smallest and the
//   largest of the tones;
// - tones: sung tones found in the take / sung; breaks inside tones (the recorded voice
//   falls silent for 5 ms or more where it was sung without a break);
// - the take's rating in stars, and the machine's load average at the end of the take.
//
// The program's sound threads (the synth's render thread among them) ask for real-time
// scheduling; with --normal-priority they do not (as where the system refuses it).
//
//   bench_busyrecord [--takes K] [--normal-priority] [loops ...]
//   (default: 2 takes at 0 4 8 16 loops)
#include "foundation/clock.h"
#include "foundation/realtimeprio.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CRecordRating.h"
#include "kernel/CSoundConfig.h"
#include "kernel/CTempoMap.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "tests/support/practicedoc.h"

#include "benchsinger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace benchsinger;

struct TakeResult
{
    bool ok = false;
    double countIn = 0.0;        // press to the first click heard
    double returned = 0.0;       // press to the return of the press's handling
    double played = 0.0;         // press to when the player says it started
    std::vector<double> offsets; // per tone found
    int sung = 0, found = 0, breaks = 0;
    double stars = -1.0;
};

TakeResult recordTake(CKernel& kernel, Singer& singer)
{
    TakeResult r;
    CSongDoc& d = *kernel.getSongDoc();
    kernel.setPlayCursorPos(0.0);
    const double click = firstClickPos(d, 0.0);
    singer.arm(tonesAfter(d, click));
    const double press = elapsedSeconds();
    if (!kernel.setSoundState(CKernel::soundRec)) {
        std::printf("recording does not start: %s\n", qPrintable(kernel.getLastError()));
        singer.disarm();
        return r;
    }
    r.returned = elapsedSeconds() - press;
    const CSoundManager& mgr = *kernel.getSoundManager();
    const double until = press + d.getDuration(CSongDoc::modeSpec) + 5.0;
    while (kernel.getSoundState() == CKernel::soundRec && elapsedSeconds() < until) {
        r.played = mgr.getPlayParams().startClock - press;
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    kernel.setSoundState(CKernel::soundOff);
    singer.disarm();
    const double heard = singer.firstClick();
    const std::vector<double> sungAt = singer.sungAt();
    if (heard <= 0.0) {
        std::printf("no count-in heard\n");
        return r;
    }
    r.ok = true;
    r.countIn = heard - press;

    const CRecording& take = *d.getCurrRec();
    const Placement placed = placeTones(take, 0.0, sungAt, heard, click);
    r.offsets = placed.offsets;
    r.sung = placed.sung;
    r.breaks = placed.breaks;
    r.found = int(r.offsets.size());
    r.stars = CRecordRating::calcGradeValue(CRecordRating::gradeStars, take.rating.totalError);
    return r;
}

void printRow(const char* label, int loops, const TakeResult& r)
{
    double load[1] = {0.0};
    getloadavg(load, 1);
    if (!r.ok) {
        std::printf("%-12s %5d  (no take)\n", label, loops);
        return;
    }
    const auto [lo, hi] = std::minmax_element(r.offsets.begin(), r.offsets.end());
    std::printf("%-12s %5d %7.0f %7.0f %9.0f %+9.1f %+7.1f %+7.1f %5d/%-3d %6d %6.1f %6.1f\n",
                label, loops, 1000 * r.returned, 1000 * r.played, 1000 * r.countIn,
                1000 * median(r.offsets), r.offsets.empty() ? 0.0 : 1000 * *lo,
                r.offsets.empty() ? 0.0 : 1000 * *hi, r.found, r.sung, r.breaks, r.stars, load[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    int takes = 2;
    bool normalPriority = false;
    std::vector<int> loops;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--takes" && i + 1 < args.size())
            takes = std::max(1, args[++i].toInt());
        else if (args[i] == "--normal-priority")
            normalPriority = true;
        else
            loops.push_back(args[i].toInt());
    }
    if (loops.empty())
        loops = {0, 4, 8, 16};
    setRealtimeSchedulingAllowed(!normalPriority);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("no PulseAudio test server: run through bench/run_busy_bench.sh\n");
        return 1;
    }

    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    CSoundConfig& cfg = *kernel.getSoundConfig();
    cfg.sWaveInDevice = QStringLiteral("mic.monitor");
    if (!kernel.init()) {
        std::printf("kernel does not start: %s\n", qPrintable(kernel.getLastError()));
        return 1;
    }
    QFile example(QStringLiteral(QUORILO_MODULE_DIR "/example/en/Are You Sleeping (Round).mid"));
    QString err;
    if (!example.open(QIODevice::ReadOnly)
        || !practicedoc::importTemplate(kernel, example.readAll(), QStringLiteral("Voice 1"),
                                        &err)) {
        std::printf("the example does not load: %s %s\n", qPrintable(example.fileName()),
                    qPrintable(err));
        return 1;
    }
    Singer singer;
    if (!singer.open(err)) {
        std::printf("no PulseAudio test server: %s\n", qPrintable(err));
        return 1;
    }
    kernel.getSoundManager()->syncDocSett();
    QThread::msleep(100);
    if (!singer.isRealTime())
        std::printf("(the singer does not get real-time scheduling: its timing suffers too)\n");
    std::printf("A take of \"Are You Sleeping (Round)\" sung on the heard count-in, %d cores; "
                "the sound threads %s.\n",
                getIdealThreadCount(),
                normalPriority ? "at normal priority" : "ask for real-time scheduling");

    // The quiet machine's take sets the MIDI output latency, as the set-up's calibration.
    const TakeResult calib = recordTake(kernel, singer);
    if (!calib.ok || calib.offsets.empty()) {
        std::printf("the calibration take failed\n");
        singer.close();
        return 1;
    }
    cfg.nMidiOutLatency += int(std::lround(1000 * median(calib.offsets)));
    std::printf("calibration: offset %+.1f ms on the quiet machine, MIDI output latency now "
                "%d ms\n\n",
                1000 * median(calib.offsets), cfg.nMidiOutLatency);
    std::printf("%-12s %5s %7s %7s %9s %9s %7s %7s %9s %6s %6s %6s\n", "", "loops", "handled",
                "player", "count-in", "offset", "min", "max", "tones", "breaks", "stars", "load");
    std::printf("%-12s %5s %7s %7s %9s %9s %7s %7s %9s %6s %6s %6s\n", "", "", "ms", "ms", "ms",
                "ms", "ms", "ms", "", "", "", "");
    for (int n : loops) {
        BusyLoops busy(n);
        QThread::msleep(1000);
        for (int k = 0; k < takes; ++k)
            printRow(k == 0 ? "take" : "", n, recordTake(kernel, singer));
    }
    singer.close();
    return 0;
}

// From Record to the count-in, through the real sound server (bench/run_sound_bench.sh
// starts a private PulseAudio server whose null sink's monitor is the default input) with
// the program's real threads and its own General MIDI synth. Two cases, a few takes each:
// - after a while: the devices have run for a while when Record is pressed;
// - after Done: the sound set-up engine runs its own devices for a moment, the set-up ends
//   with Done and Record is pressed kClickAfterDone later (a click that comes while the
//   GUI thread is still busy with Done waits for it, as a real click would).
// Each row gives, from the click:
// - handled: when the GUI thread took the click (later than the click while Done still ran);
// - opened, first block: when the main input was open again and when its first block came
//   (after a while: both long before the click, shown as "-");
// - returned: when the handling of Record returned;
// - count-in: the clock at which the MIDI player started the template (its count-in);
// and the time Done took (the engine's end and the reopening of the devices).
//
//   bench_recordstart [--takes K] [--setup-secs S]
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "sound/CSoundWizard.h"
#include "tests/support/practicedoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr double kClickAfterDone = 0.35;
constexpr double kSettleSecs = 2.0; // the devices run this long before a Record "after a while"
constexpr double kPlayerSecs = 0.5; // the player's start report comes within this
constexpr double kNotSeen = 1e9;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void runEvents(double secs)
{
    const double until = elapsedSeconds() + secs;
    while (elapsedSeconds() < until) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

// Watches the main input from another thread: when it runs and when it has a time base.
class InputWatch
{
public:
    explicit InputWatch(CSoundCapture& capture) : m_capture(capture)
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const bool running = m_capture.isRunning();
                const bool hasBase = running && m_capture.hasTimeBase();
                const double now = elapsedSeconds();
                if (m_armed) {
                    if (running && m_openedAt.load() == kNotSeen)
                        m_openedAt = now;
                    if (hasBase && m_firstBlockAt.load() == kNotSeen)
                        m_firstBlockAt = now;
                }
                QThread::usleep(250);
            }
        });
    }
    ~InputWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    // From now on the next open and first block are noted.
    void arm()
    {
        m_openedAt = kNotSeen;
        m_firstBlockAt = kNotSeen;
        m_armed = true;
    }
    double openedAt() const { return m_openedAt; }
    double firstBlockAt() const { return m_firstBlockAt; }

private:
    CSoundCapture& m_capture;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<double> m_openedAt{kNotSeen};
    std::atomic<double> m_firstBlockAt{kNotSeen};
};

struct Take
{
    bool ok = false;
    double done = 0.0;    // how long Done took (0: no set-up)
    double handled = 0.0; // from the click, as the following
    double opened = kNotSeen;
    double firstBlock = kNotSeen;
    double returned = 0.0;
    double countIn = 0.0;
};

// Presses Record at the clock click (or as soon as the GUI thread is free after it).
Take record(CKernel& kernel, double click, const InputWatch& watch)
{
    Take t;
    while (elapsedSeconds() < click) {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    t.handled = elapsedSeconds() - click;
    t.ok = kernel.setSoundState(CKernel::soundRec);
    t.returned = elapsedSeconds() - click;
    if (!t.ok) {
        std::printf("Record failed: %s\n", qPrintable(kernel.getLastError()));
        return t;
    }
    runEvents(kPlayerSecs);
    t.countIn = kernel.getSoundManager()->getPlayParams().startClock - click;
    if (watch.openedAt() != kNotSeen)
        t.opened = watch.openedAt() - click;
    if (watch.firstBlockAt() != kNotSeen)
        t.firstBlock = watch.firstBlockAt() - click;
    kernel.setSoundState(CKernel::soundOff);
    return t;
}

Take afterAWhile(CKernel& kernel, const InputWatch& watch)
{
    runEvents(kSettleSecs);
    return record(kernel, elapsedSeconds(), watch);
}

Take afterDone(CKernel& kernel, InputWatch& watch, double setupSecs)
{
    CSoundWizard* engine = kernel.createSoundWizard();
    runEvents(setupSecs);
    watch.arm();
    const double done = elapsedSeconds();
    QString err;
    if (!kernel.applySoundWizard(engine, true, kernel.getSoundConfig()->bLatencyCalibrated, err))
        std::printf("the devices do not reopen: %s\n", qPrintable(err));
    const double doneTook = elapsedSeconds() - done;
    Take t = record(kernel, done + kClickAfterDone, watch);
    t.done = doneTook;
    runEvents(kSettleSecs);
    return t;
}

QString ms(double secs)
{
    return secs >= kNotSeen / 2 ? QStringLiteral("-") : QString::number(1000 * secs, 'f', 0);
}

void printRow(const char* name, const Take& t)
{
    std::printf("%-16s %8s %8s %8s %10s %8s %8s\n", name, qPrintable(ms(t.done)),
                qPrintable(ms(t.handled)), qPrintable(ms(t.opened)), qPrintable(ms(t.firstBlock)),
                qPrintable(ms(t.returned)), qPrintable(ms(t.countIn)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    int takes = 3;
    double setupSecs = 1.5;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--takes" && i + 1 < args.size())
            takes = std::max(1, args[++i].toInt());
        else if (args[i] == "--setup-secs" && i + 1 < args.size())
            setupSecs = std::max(0.0, args[++i].toDouble());
    }
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("no PulseAudio test server: run through bench/run_sound_bench.sh\n");
        return 1;
    }

    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    if (!kernel.init()) {
        std::printf("kernel does not start: %s\n", qPrintable(kernel.getLastError()));
        return 1;
    }
    QString err;
    if (!practicedoc::build(kernel, &err)) {
        std::printf("the practice document does not build: %s\n", qPrintable(err));
        return 1;
    }
    kernel.getSoundManager()->syncDocSett();
    auto& threads = static_cast<CSoundThreads&>(kernel.getSoundManager()->getWorkers());
    InputWatch watch(threads.captureInput()->capture());

    std::printf("From Record to the count-in (score mode, the program's own synth), %d takes "
                "each; the click %.0f ms after Done, the set-up open %.1f s. Times in ms from "
                "the click.\n",
                takes, 1000 * kClickAfterDone, setupSecs);
    std::printf("%-16s %8s %8s %8s %10s %8s %8s\n", "", "Done", "handled", "opened", "1st block",
                "returned", "count-in");
    std::vector<double> whileRunning, afterSetup;
    for (int k = 0; k < takes; ++k) {
        const Take a = afterAWhile(kernel, watch);
        printRow("after a while", a);
        if (a.ok)
            whileRunning.push_back(a.countIn);
        const Take b = afterDone(kernel, watch, setupSecs);
        printRow("after Done", b);
        if (b.ok)
            afterSetup.push_back(b.countIn);
    }
    std::printf("median Record -> count-in: after a while %.0f ms, right after Done %.0f ms\n",
                1000 * median(whileRunning), 1000 * median(afterSetup));
    return 0;
}

// Where a take starts and how it lies, pressed at the singer's pace, through the real sound
// server (bench/run_takestart_bench.sh starts a private PulseAudio server: the program
// plays into the null sink "speakers", its input is the monitor of the null sink "mic")
// with the program's main window (offscreen), its real sound threads and its own General
// MIDI synth. The template is the example "Are You Sleeping (Round)"; the singer of
// benchsinger.h listens to the speakers and sings the practice voice's tones from the take's
// intended start on the first click it hears. Record is the sound bar's action, pressed:
// - back D: D s after Back (the view scrolls back to the play start over half a second),
//   from the end of the piece with the view there, as a take to the end leaves them;
// - replay: kReplayRest after a replay was stopped (the take starts where it stopped);
// - tempo: after the tempo was set to 90 % (the recording-tempo question answered with
//   its default, back to the recording tempo);
// - set-up: kClickAfterDone after the sound set-up's Done (the real dialog, walked with
//   Next to Finish, Done kSetupSecs after it opened; a click while Done still runs waits for
//   it, as a real one would).
// Each take is stopped once kSungTones tones are sung. Each row gives:
// - start: where the take began against where it was meant to (ms; 0: at the play start);
// - count-in: from the click on Record to the first click heard on the speakers' monitor;
// - offset: where the take puts the sung tones against where they were sung on the heard
//   template: median, smallest, largest;
// - tones found / sung.
// Before the takes one take on the quiet machine sets the MIDI output latency, as the sound
// set-up's calibration would.
//
// With --first-setup the set-up runs first, as at the program's first start, and one take is
// pressed kClickAfterDone after its Done.
//
// With --setup-input NAME the program records NAME and only the set-up's takes run, each
// stopped after its tones or kSetupTakeSecs after Record; they print when the main input's
// first block came after Done. "room.monitor" (run_takestart_bench.sh) is a source that
// nobody else reads or plays into, as a server's source that falls idle when the set-up's
// engine lets it go: the singer is not heard there, the count-in is.
//
// With --rows NAMES (comma-separated of back, replay, tempo, set-up) only those rows run, in
// the order given.
//
//   bench_takestart [--takes K] [--first-setup] [--setup-input NAME] [--rows NAMES] [loops ...]
//   (default: 20 takes each at 0 and 8 loops, all rows)
#include "foundation/clock.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "tests/support/practicedoc.h"
#include "view/ScrollZoomWidget.h"

#include "benchsinger.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWizard>

#include <cstdio>

using namespace benchsinger;

namespace {

constexpr int kSungTones = 3;
constexpr double kClickAfterDone = 0.35;
constexpr double kSetupSecs = 6.0;  // from the set-up's start to Done, as a singer reads its pages
constexpr double kReplayRest = 0.3; // s from the replay's stop to Record
constexpr double kViewSecs = 8.0;   // the time bar's window
constexpr double kSetupTakeSecs = 3.0; // s from Record to the end of a set-up-only take
double s_takeLimit = 10.0;             // s from Record to the end of a take that hears nothing
constexpr double kMaxStartErr = 1e-6;  // a take this near its intended start began there

void runEvents(double secs)
{
    const double until = elapsedSeconds() + secs;
    while (elapsedSeconds() < until) {
        QCoreApplication::processEvents();
        QThread::usleep(500);
    }
}

// Answers the modal dialogs that come: the wizard walked with Next to Finish (the clock of
// the Finish click kept), any other box with Enter.
class ModalDriver : public QObject
{
public:
    ModalDriver()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }
    double doneAt = 0.0;
    bool wizardFinished = false;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // The next set-up is a new dialog, even at the same address.
            m_wizard = nullptr;
            return;
        }
        if (auto* wizard = qobject_cast<QWizard*>(modal)) {
            if (wizard != m_wizard) {
                m_wizard = wizard;
                m_shownAt = elapsedSeconds();
            }
            QAbstractButton* finish = wizard->button(QWizard::FinishButton);
            if (finish->isVisible() && finish->isEnabled()) {
                if (elapsedSeconds() < m_shownAt + kSetupSecs)
                    return;
                doneAt = elapsedSeconds();
                wizardFinished = true;
                finish->click();
                return;
            }
            QAbstractButton* next = wizard->button(QWizard::NextButton);
            if (next->isVisible() && next->isEnabled())
                next->click();
            else
                static_cast<QDialog*>(wizard)->done(QDialog::Rejected);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, &press);
    }
    QTimer m_timer;
    QWidget* m_wizard = nullptr;
    double m_shownAt = 0.0;
};

struct Take
{
    bool ok = false;
    double startErr = 0.0;   // s, where the take began against its intended start
    double countIn = 0.0;    // s from the press to the first click heard
    double firstBlock = 0.0; // after the set-up: s from Done to the main input's first block
    Placement placed;
};

class Bench
{
public:
    Bench(CKernel& kernel, CGui& gui, Singer& singer)
        : m_kernel(kernel), m_gui(gui), m_singer(singer), m_bar(*gui.getSoundBar()),
          m_time(*gui.getXScrZWidget()),
          m_capture(static_cast<CSoundThreads&>(kernel.getSoundManager()->getWorkers())
                        .captureInput()
                        ->capture())
    {}

    CSongDoc& doc() { return *m_kernel.getSongDoc(); }

    // Presses Record meaning the take to start at `intended` (the singer sings from there),
    // at the clock `press` or as soon as the GUI thread is free after it.
    Take record(double intended, double press)
    {
        Take t;
        CSongDoc& d = doc();
        const double click = firstClickPos(d, intended);
        // The count-in is timed from the click: one made while the GUI thread is still busy
        // waits for it, as a real one would, and that wait is part of what the singer hears.
        const double clickAt = press;
        while (elapsedSeconds() < press) {
            QCoreApplication::processEvents();
            noteFirstBlock();
            QThread::usleep(200);
        }
        m_singer.arm(tonesAfter(d, click));
        press = elapsedSeconds();
        m_bar.getRecordAction()->trigger();
        if (m_kernel.getSoundState() != CKernel::soundRec) {
            std::printf("recording does not start: %s\n", qPrintable(m_kernel.getLastError()));
            m_singer.disarm();
            return t;
        }
        const double began = d.getPlayStart(d.getPractMode());
        t.startErr = began - intended;
        const auto sung = [this] {
            int n = 0;
            for (double at : m_singer.sungAt())
                if (at > 0.0)
                    ++n;
            return n;
        };
        // Stopped once the tones are sung and the last one has had its time.
        double lastSung = 0.0;
        while (m_kernel.getSoundState() == CKernel::soundRec
               && elapsedSeconds() < press + s_takeLimit) {
            if (lastSung == 0.0 && sung() >= kSungTones)
                lastSung = elapsedSeconds();
            if (lastSung > 0.0 && elapsedSeconds() > lastSung + 0.5)
                break;
            QCoreApplication::processEvents();
            noteFirstBlock();
            QThread::usleep(1000);
        }
        if (m_kernel.getSoundState() == CKernel::soundRec)
            m_bar.getRecordAction()->trigger();
        runEvents(0.05);
        m_singer.disarm();
        const double heard = m_singer.firstClick();
        if (heard <= 0.0) {
            std::printf("no count-in heard\n");
            return t;
        }
        t.ok = true;
        t.countIn = heard - clickAt;
        std::vector<double> sungAt = m_singer.sungAt();
        t.placed = placeTones(*d.getCurrRec(), began, sungAt, heard, click);
        return t;
    }

    // The play start of the takes "after Back": a bar into the piece.
    double playStart() const { return m_playStart; }
    void setPlayStart(double t) { m_playStart = t; }

    Take afterBack(double delay)
    {
        CSongDoc& d = doc();
        const double end = d.getDuration(d.getPractMode());
        // As a take to the end leaves them: the cursor at the end, the view there, the last
        // take's start the play start.
        m_kernel.setPlayCursorPos(m_playStart);
        m_bar.getPlayAction()->trigger();
        runEvents(0.05);
        m_bar.getPlayAction()->trigger();
        m_time.setStartZoomF(end, m_time.viewPixels() / kViewSecs);
        m_kernel.setPlayCursorPos(end);
        runEvents(0.6);
        m_bar.getRewindAction()->trigger();
        const double back = elapsedSeconds();
        return record(m_kernel.getPlayCursorPos(), back + delay);
    }

    Take afterReplay()
    {
        m_kernel.setPlayCursorPos(m_playStart);
        m_time.setStartZoomF(m_playStart - 1.0, m_time.viewPixels() / kViewSecs);
        m_bar.getPlayAction()->trigger();
        runEvents(1.5);
        m_bar.getPlayAction()->trigger();
        // The singer waits until the replay's last sounds have died away, so as not to take
        // them for the count-in.
        return record(m_kernel.getPlayCursorPos(), elapsedSeconds() + kReplayRest);
    }

    Take afterTempoChange()
    {
        m_kernel.setPlayCursorPos(m_playStart);
        m_time.setStartZoomF(m_playStart - 1.0, m_time.viewPixels() / kViewSecs);
        CSongDoc& d = doc();
        m_gui.on_tempoChanged(0.9 * d.getRecTempo(d.getPractMode()));
        runEvents(0.3);
        return record(m_playStart, elapsedSeconds());
    }

    Take afterSetup(ModalDriver& driver, bool firstRun = false)
    {
        m_kernel.setPlayCursorPos(m_playStart);
        m_time.setStartZoomF(m_playStart - 1.0, m_time.viewPixels() / kViewSecs);
        driver.wizardFinished = false;
        m_gui.runSoundWizard(firstRun);
        if (!driver.wizardFinished) {
            std::printf("the set-up was not finished\n");
            return Take();
        }
        const double handled = elapsedSeconds() - driver.doneAt;
        m_firstBlockAt = 0.0;
        noteFirstBlock();
        Take t = record(m_kernel.getPlayCursorPos(), driver.doneAt + kClickAfterDone);
        t.firstBlock = m_firstBlockAt > 0.0 ? m_firstBlockAt - driver.doneAt : 0.0;
        std::printf("  (Done handled after %.0f ms; the input's first block %.0f ms after "
                    "Done)\n",
                    1000 * handled,
                    m_firstBlockAt > 0.0 ? 1000 * (m_firstBlockAt - driver.doneAt) : -1.0);
        return t;
    }

private:
    void noteFirstBlock()
    {
        if (m_firstBlockAt == 0.0 && m_capture.isRunning() && m_capture.hasTimeBase())
            m_firstBlockAt = elapsedSeconds();
    }

    CKernel& m_kernel;
    CGui& m_gui;
    Singer& m_singer;
    SoundBar& m_bar;
    ScrollZoomWidget& m_time;
    CSoundCapture& m_capture;
    double m_playStart = 0.0;
    double m_firstBlockAt = 1.0; // when the main input had its first block, once asked for
};

// The figures of one kind of press.
struct Tally
{
    int takes = 0, atStart = 0;
    std::vector<double> countIns, offsets;
};

void printRow(const char* label, int loops, const Take& t, Tally& tally)
{
    ++tally.takes;
    if (!t.ok) {
        std::printf("%-12s %5d  (no take)\n", label, loops);
        return;
    }
    if (std::abs(t.startErr) < kMaxStartErr)
        ++tally.atStart;
    tally.countIns.push_back(t.countIn);
    tally.offsets.insert(tally.offsets.end(), t.placed.offsets.begin(), t.placed.offsets.end());
    const std::vector<double>& o = t.placed.offsets;
    const auto [lo, hi] = std::minmax_element(o.begin(), o.end());
    std::printf("%-12s %5d %9.0f %9.0f %+8.1f %+7.1f %+7.1f %5d/%-3d\n", label, loops,
                1000 * t.startErr, 1000 * t.countIn, 1000 * median(o), o.empty() ? 0.0 : 1000 * *lo,
                o.empty() ? 0.0 : 1000 * *hi, int(o.size()), t.placed.sung);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    int takes = 20;
    bool firstSetup = false;
    QString setupInput;
    QStringList rows = {QStringLiteral("back"), QStringLiteral("replay"), QStringLiteral("tempo"),
                        QStringLiteral("set-up")};
    std::vector<int> loops;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--takes" && i + 1 < args.size())
            takes = std::max(1, args[++i].toInt());
        else if (args[i] == "--first-setup")
            firstSetup = true;
        else if (args[i] == "--setup-input" && i + 1 < args.size())
            setupInput = args[++i];
        else if (args[i] == "--rows" && i + 1 < args.size())
            rows = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            loops.push_back(args[i].toInt());
    }
    if (loops.empty())
        loops = {0, 8};
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("no PulseAudio test server: run through bench/run_takestart_bench.sh\n");
        return 1;
    }

    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    CKernel kernel;
    CSoundConfig& cfg = *kernel.getSoundConfig();
    cfg.sWaveInDevice = setupInput.isEmpty() ? QStringLiteral("mic.monitor") : setupInput;
    if (!setupInput.isEmpty())
        s_takeLimit = kSetupTakeSecs;
    cfg.bSetupDone = true;
    if (!kernel.init()) {
        std::printf("kernel does not start: %s\n", qPrintable(kernel.getLastError()));
        return 1;
    }
    CGui gui;
    kernel.setGuiServices(&gui);
    gui.connectAll();
    MainWindow* window = gui.getMainWindow();
    window->resize(1280, 720);
    window->show();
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
    runEvents(0.5);
    ModalDriver driver;
    Bench bench(kernel, gui, singer);
    CSongDoc& d = *kernel.getSongDoc();
    // The play start: the first tone after the first on a beat, so that the count-in's
    // first click lies there.
    for (int i = 1; i < d.getSpToneCount(); ++i) {
        const double t = d.getSpToneStarts()[size_t(i)];
        if (std::abs(firstClickPos(d, t) - t) < 1e-6) {
            bench.setPlayStart(t);
            break;
        }
    }
    if (firstSetup) {
        // As at the program's first start: the set-up before anything else.
        const Take t = bench.afterSetup(driver, true);
        std::printf("first set-up: take start %+.0f ms, Record -> count-in %.0f ms\n",
                    1000 * t.startErr, 1000 * t.countIn);
    }

    if (!setupInput.isEmpty()) {
        std::printf("Takes pressed %.2f s after the set-up's Done, recording %s, %d takes "
                    "each.\n\n%-12s %5s %9s %9s\n",
                    kClickAfterDone, qPrintable(setupInput), takes, "", "loops", "start",
                    "count-in");
        Tally tally;
        std::vector<double> firstBlocks;
        for (int n : loops) {
            BusyLoops busy(n);
            runEvents(1.0);
            for (int k = 0; k < takes; ++k) {
                const Take t = bench.afterSetup(driver);
                ++tally.takes;
                if (!t.ok)
                    continue;
                tally.countIns.push_back(t.countIn);
                firstBlocks.push_back(t.firstBlock);
                std::printf("%-12s %5d %9.0f %9.0f\n", "set-up", n, 1000 * t.startErr,
                            1000 * t.countIn);
                std::fflush(stdout);
            }
        }
        if (!tally.countIns.empty()) {
            const auto [lo, hi] = std::minmax_element(tally.countIns.begin(), tally.countIns.end());
            const auto [flo, fhi] = std::minmax_element(firstBlocks.begin(), firstBlocks.end());
            std::printf("\nset-up: %d/%d takes, Record -> count-in min/med/max %.0f %.0f %.0f "
                        "ms; Done -> the input's first block %.0f %.0f %.0f ms\n",
                        int(tally.countIns.size()), tally.takes, 1000 * *lo,
                        1000 * median(tally.countIns), 1000 * *hi, 1000 * *flo,
                        1000 * median(firstBlocks), 1000 * *fhi);
        }
        singer.close();
        return 0;
    }

    // The quiet machine's take sets the MIDI output latency, as the set-up's calibration.
    kernel.setPlayCursorPos(0.0);
    const Take calib = bench.record(0.0, elapsedSeconds());
    if (!calib.ok || calib.placed.offsets.empty()) {
        std::printf("the calibration take failed\n");
        singer.close();
        return 1;
    }
    cfg.nMidiOutLatency += int(std::lround(1000 * median(calib.placed.offsets)));
    // Measured: the set-up keeps it.
    cfg.bLatencyCalibrated = true;
    std::printf("Takes of \"Are You Sleeping (Round)\" pressed by the sound bar, sung on the "
                "heard count-in, %d takes each, stopped after %d tones; play start %.3f s.\n"
                "calibration: offset %+.1f ms, MIDI output latency now %d ms, wave output "
                "latency %d ms\n\n",
                takes, kSungTones, bench.playStart(), 1000 * median(calib.placed.offsets),
                cfg.nMidiOutLatency, cfg.nWaveOutLatency);
    std::printf("%-12s %5s %9s %9s %8s %7s %7s %9s\n", "", "loops", "start", "count-in", "offset",
                "min", "max", "tones");
    std::printf("%-12s %5s %9s %9s %8s %7s %7s %9s\n", "", "", "ms", "ms", "ms", "ms", "ms", "");

    const double delays[] = {0.0, 0.1, 0.2, 0.3, 0.5, 1.0, 2.0};
    std::vector<std::pair<QString, Tally>> tallies;
    const auto tallyOf = [&](const QString& name) -> Tally& {
        for (auto& [n, t] : tallies)
            if (n == name)
                return t;
        tallies.emplace_back(name, Tally());
        return tallies.back().second;
    };
    for (int n : loops) {
        BusyLoops busy(n);
        runEvents(1.0);
        for (const QString& row : rows) {
            if (row == QLatin1String("back")) {
                for (double delay : delays) {
                    const QString name = QStringLiteral("back %1").arg(delay);
                    for (int k = 0; k < takes; ++k)
                        printRow(qPrintable(name), n, bench.afterBack(delay), tallyOf(name));
                }
            }
            for (int k = 0; k < takes; ++k) {
                if (row == QLatin1String("replay"))
                    printRow("replay", n, bench.afterReplay(), tallyOf(row));
                else if (row == QLatin1String("tempo"))
                    printRow("tempo", n, bench.afterTempoChange(), tallyOf(row));
                else if (row == QLatin1String("set-up"))
                    printRow("set-up", n, bench.afterSetup(driver), tallyOf(row));
            }
        }
    }

    std::printf("\n%-12s %9s %22s %22s\n", "summary", "at start", "count-in min/med/max ms",
                "offset min/med/max ms");
    for (auto& [name, t] : tallies) {
        const auto [clo, chi] = std::minmax_element(t.countIns.begin(), t.countIns.end());
        const auto [olo, ohi] = std::minmax_element(t.offsets.begin(), t.offsets.end());
        std::printf("%-12s %5d/%-3d %6.0f %6.0f %6.0f   %+6.1f %+6.1f %+6.1f\n", qPrintable(name),
                    t.atStart, t.takes, t.countIns.empty() ? 0.0 : 1000 * *clo,
                    1000 * median(t.countIns), t.countIns.empty() ? 0.0 : 1000 * *chi,
                    t.offsets.empty() ? 0.0 : 1000 * *olo, 1000 * median(t.offsets),
                    t.offsets.empty() ? 0.0 : 1000 * *ohi);
    }
    singer.close();
    return 0;
}

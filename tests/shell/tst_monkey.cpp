// The whole program under seeded random input, as a restless user gives it: the test runs
// itself again on virtual X servers of their own with a window manager, the program in
// English with its real sound threads on the test run's PulseAudio server (the internal
// synth plays into the null sink whose monitor the takes record, so that every take hears
// a voice). For a bounded time per seed it sends clicks and drags of every button, double
// clicks, the wheel, key shortcuts, menu entries, clicks on the controls of the window and
// its panels, dialog answers (a modal dialog is played with a little, then answered or
// closed), window sizes from 500 x 400 up to the screen (also a pixel at a time), maximise
// and un-maximise, and takes (Record, Stop, Back, Play).
//
// The run fails on a crash, a sanitizer report, a main window that does not answer (its GUI
// thread busy or blocked in the program for 20 s, not counting the time a busy machine kept it
// waiting for a CPU; a watchdog thread watches its heartbeat and makes it print its stack under
// "MONKEY: hang") or a program that does not close at the end. Every failure says whether the
// session hung or crashed, names the seed, the screen and the last events, and how to replay
// the run.
//
// Out of the input's reach: quitting, the help viewer, the PDF manual and other external
// viewers (their menu entries are hidden, links open nothing), and file dialogs outside the
// run's own folders (a save goes into the test's home, an open takes a shipped example or a
// file saved before).
//
// Environment (all optional):
//   QUORILO_MONKEY_SEED     seeds, comma-separated (default "1,2")
//   QUORILO_MONKEY_SCREEN   screen sizes, comma-separated, used in turn by the seeds
//                           (default "1920x1080,800x600")
//   QUORILO_MONKEY_SECONDS  input time per seed (default 120)
//   QUORILO_MONKEY_PARALLEL how many seeds run at once (default 2)

#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "midi/CMidiOut.h"
#include "midi/CMidiSynthPort.h"
#include "programdriver.h"
#include "shell/CVideoPlayer.h"
#include "shell/helpmenu.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "support/CGuiWatchdog.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"
#include "windowsteps.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iterator>
#include <mutex>
#include <random>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_MONKEY_CHILD";
constexpr char kLogVariable[] = "QUORILO_MONKEY_LOG";
constexpr char kSeedVariable[] = "QUORILO_MONKEY_SEED";
constexpr char kScreenVariable[] = "QUORILO_MONKEY_SCREEN";
constexpr char kSecondsVariable[] = "QUORILO_MONKEY_SECONDS";
constexpr char kParallelVariable[] = "QUORILO_MONKEY_PARALLEL";
// A main window whose GUI thread has been busy or blocked in the program for this long
// without turning its event loop does not answer (support/CGuiWatchdog.h); the time it waited
// for a CPU on a busy machine does not count. Without a turn for kHangGuardSeconds it hangs
// whatever the machine did: a machine kept busy by twenty times as many threads as cores
// gives the GUI thread a few seconds in three minutes.
constexpr int kHangSeconds = 20;
constexpr int kHangGuardSeconds = 600;
// How many of the last events a failure lists.
constexpr int kEventsShown = 50;
// The time between two events, and how long the end (closing the program) may take, counted
// as a hang is: the time the GUI thread waited for a CPU does not count.
constexpr int kPaceMinMs = 20;
constexpr int kPaceMaxMs = 140;
constexpr int kCloseMs = 60000;
// How long a dialog may stay open after it was cancelled before the end tries again.
constexpr int kCloseRetryMs = 2000;
// The program's start under the sanitizers on a busy machine, beyond the input time.
constexpr int kStartMs = 120000;

App* s_app = nullptr;

// --- The event log -----------------------------------------------------------------------

// Every event, a line each: kept in memory (the last ones) and in the parent's log file,
// written at once, so that the events before a crash are there too.
class EventLog
{
public:
    explicit EventLog(const QString& file) : m_file(file)
    {
        if (!file.isEmpty())
            (void)m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        m_clock.start();
    }

    void add(const QString& what)
    {
        const QString line = QStringLiteral("%1 %2s %3")
                                 .arg(++m_count, 6)
                                 .arg(m_clock.elapsed() / 1000.0, 7, 'f', 2)
                                 .arg(what);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_last.push_back(line.toStdString());
            if (m_last.size() > size_t(kEventsShown))
                m_last.pop_front();
        }
        if (m_file.isOpen())
            m_file.write((line + '\n').toUtf8());
    }

    int count() const { return m_count; }

    // The last events, from any thread.
    std::string last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string all;
        for (const std::string& line : m_last)
            all += line + '\n';
        return all;
    }

private:
    QFile m_file;
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_last;
    int m_count = 0;
};

// Links the program opens go nowhere: no browser, PDF viewer or file manager starts.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    explicit UrlSink(EventLog& log) : m_log(log)
    {
        for (const char* scheme : {"file", "http", "https", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlSink() override
    {
        for (const char* scheme : {"file", "http", "https", "mailto", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

public slots:
    void open(const QUrl& url)
    {
        m_log.add(QStringLiteral("(link not opened: %1)").arg(url.toString()));
    }

private:
    EventLog& m_log;
};

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("-");
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += '#' + w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        if (!b->text().isEmpty())
            name += " \"" + QString(b->text()).remove('&') + '"';
    return name;
}

QString pointText(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// --- The monkey --------------------------------------------------------------------------

class Monkey : public QObject
{
public:
    Monkey(quint32 seed, int seconds, EventLog& log)
        : m_random(seed), m_seconds(seconds), m_log(log)
    {
        m_saveDir = QDir::homePath() + QStringLiteral("/monkey");
        QDir().mkpath(m_saveDir);
    }

    // Starts the input in the running program's window; onEnd runs once the input time is
    // over and the window closed (or could not be closed).
    void start(MainWindow* window, std::function<void(bool closed)> onEnd)
    {
        m_window = window;
        m_onEnd = std::move(onEnd);
        m_clock.start();
        keepOutOfReach();
        schedule();
    }

    QStringList faults() const { return m_faults; }

private:
    int rnd(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }
    template<class T>
    T pick(const QList<T>& list)
    {
        return list.at(rnd(0, list.size() - 1));
    }

    // Quitting and the external viewers are out of reach: their entries are hidden (which
    // also turns off their keys). The introduction video plays in the program's own dialog
    // and About Qt is a box of the program's own: they stay.
    void keepOutOfReach()
    {
        for (QAction* a : m_window->findChildren<QAction*>())
            if (a->menuRole() == QAction::QuitRole)
                a->setVisible(false);
        const QSet<QString> viewers = [] {
            QSet<QString> texts;
            for (const CHelpMenuEntry& e : helpMenuEntries())
                if (e.id != CHelpMenuEntry::separator && e.id != CHelpMenuEntry::video
                    && e.id != CHelpMenuEntry::aboutQt)
                    texts << QCoreApplication::translate(g_helpMenuContext, e.text)
                          << QCoreApplication::translate("MainWindow", e.text);
            return texts;
        }();
        for (QAction* a : m_window->findChildren<QAction*>())
            if (viewers.contains(a->text()))
                a->setVisible(false);
    }

    void schedule()
    {
        QTimer::singleShot(rnd(kPaceMinMs, kPaceMaxMs), this, [this] { tick(); });
    }

    void log(const QString& what) { m_log.add(what); }

    // The menu or modal dialog that takes the input now, if any.
    static QWidget* inputTop()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::activeModalWidget();
    }

    // One event. The next is scheduled first: an event that opens a modal dialog or a menu
    // of its own returns only when that is gone, and meanwhile the next events play with
    // it. While an event runs (a drag, a menu opening) no other starts beside it, unless a
    // dialog or menu it opened has come up over it.
    void tick()
    {
        if (m_ended)
            return;
        schedule();
        if (m_clock.elapsed() > m_seconds * 1000LL)
            return finish();
        QWidget* top = inputTop();
        if (m_busy && m_busyUnder == top)
            return;
        const bool wasBusy = m_busy;
        const QPointer<QWidget> wasUnder = m_busyUnder;
        m_busy = true;
        m_busyUnder = top;
        if (QWidget* popup = QApplication::activePopupWidget())
            playPopup(popup);
        else if (QWidget* modal = QApplication::activeModalWidget())
            playDialog(modal);
        else
            playWindow();
        m_busy = wasBusy;
        m_busyUnder = wasUnder;
    }

    // --- Input primitives (through the window system's entry, as the X server's are) ---

    void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = {}, bool twice = false)
    {
        QWindow* win = w->window()->windowHandle();
        if (!win)
            return;
        const QPoint p = w->mapTo(w->window(), at);
        QTest::mouseMove(win, p);
        if (twice)
            QTest::mouseDClick(win, button, mods, p);
        else
            QTest::mouseClick(win, button, mods, p);
    }

    void key(QWidget* top, int k, Qt::KeyboardModifiers mods = {})
    {
        if (QWindow* win = top->window()->windowHandle())
            QTest::keyClick(win, Qt::Key(k), mods);
    }

    QPoint randomPoint(const QWidget* w)
    {
        return QPoint(rnd(0, std::max(0, w->width() - 1)), rnd(0, std::max(0, w->height() - 1)));
    }

    void randomClick(QWidget* top)
    {
        const QPoint at = randomPoint(top);
        const int b = rnd(0, 9);
        const Qt::MouseButton button = b < 7   ? Qt::LeftButton
                                       : b < 9 ? Qt::RightButton
                                               : Qt::MiddleButton;
        const Qt::KeyboardModifiers mods = chance(0.1)   ? Qt::ShiftModifier
                                           : chance(0.1) ? Qt::ControlModifier
                                                         : Qt::NoModifier;
        const bool twice = chance(0.12);
        log(QStringLiteral("%1click button %2 mods %3 at %4 on %5 in %6")
                .arg(twice ? "double " : "")
                .arg(int(button))
                .arg(int(mods))
                .arg(pointText(at), describe(top->childAt(at)), describe(top)));
        click(top, at, button, mods, twice);
    }

    void randomDrag(QWidget* top)
    {
        QWindow* win = top->windowHandle();
        if (!win)
            return;
        const QPoint from = randomPoint(top);
        // Within the window: the test's events reach no other.
        const QPoint near = from + QPoint(rnd(-80, 80), rnd(-80, 80));
        const QPoint to = chance(0.5) ? randomPoint(top)
                                      : QPoint(std::clamp(near.x(), 0, top->width() - 1),
                                               std::clamp(near.y(), 0, top->height() - 1));
        const Qt::MouseButton button = chance(0.7)   ? Qt::LeftButton
                                       : chance(0.7) ? Qt::RightButton
                                                     : Qt::MiddleButton;
        log(QStringLiteral("drag button %1 %2 -> %3 from %4 in %5")
                .arg(int(button))
                .arg(pointText(from), pointText(to), describe(top->childAt(from)), describe(top)));
        QPointer<QWidget> guard(top);
        QTest::mouseMove(win, from);
        QTest::mousePress(win, button, {}, from);
        const int steps = rnd(2, 12);
        for (int i = 1; i <= steps && guard && guard->windowHandle(); ++i) {
            QTest::qWait(rnd(5, 30));
            if (guard && guard->windowHandle())
                QTest::mouseMove(guard->windowHandle(), from + (to - from) * i / steps);
        }
        if (guard && guard->windowHandle())
            QTest::mouseRelease(guard->windowHandle(), button, {}, to);
    }

    void randomWheel(QWidget* top)
    {
        const QPoint at = randomPoint(top);
        QWidget* target = top->childAt(at);
        if (!target)
            target = top;
        const int notches = chance(0.5) ? rnd(1, 3) : -rnd(1, 3);
        const Qt::KeyboardModifiers mods = chance(0.3)   ? Qt::ControlModifier
                                           : chance(0.2) ? Qt::ShiftModifier
                                                         : Qt::NoModifier;
        const bool sideways = chance(0.15);
        log(QStringLiteral("wheel %1 notches%2 mods %3 at %4 on %5")
                .arg(notches)
                .arg(sideways ? " sideways" : "")
                .arg(int(mods))
                .arg(pointText(at), describe(target)));
        const QPoint local = target->mapFrom(top, at);
        const QPoint angle = sideways ? QPoint(notches * 120, 0) : QPoint(0, notches * 120);
        QWheelEvent event(local, top->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // A control of the window (button, box, slider, tab) clicked where it is.
    void clickControl(QWidget* top)
    {
        QList<QWidget*> controls;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->width() < 2 || w->height() < 2
                || w->window() != top)
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                || qobject_cast<QTabBar*>(w) || qobject_cast<QLineEdit*>(w))
                controls << w;
        }
        if (controls.isEmpty())
            return randomClick(top);
        QWidget* w = pick(controls);
        const QPoint at = chance(0.6) ? w->rect().center() : randomPoint(w);
        const Qt::MouseButton button = chance(0.9) ? Qt::LeftButton : Qt::RightButton;
        log(QStringLiteral("click control %1 button %2 at %3 in %4")
                .arg(describe(w))
                .arg(int(button))
                .arg(pointText(at), describe(top)));
        click(w, at, button);
    }

    // A key of the window: a shortcut of one of its commands or a key a user types.
    void randomKey(QWidget* top)
    {
        static const int plain[] = {
            Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,   Qt::Key_Down,   Qt::Key_PageUp,
            Qt::Key_PageDown,  Qt::Key_Home,   Qt::Key_End,  Qt::Key_Escape, Qt::Key_Tab,
            Qt::Key_Space,     Qt::Key_Return, Qt::Key_Plus, Qt::Key_Minus,  Qt::Key_Delete,
            Qt::Key_Backspace, Qt::Key_A,      Qt::Key_X,    Qt::Key_1,      Qt::Key_5};
        if (top == m_window && chance(0.6)) {
            QList<QKeySequence> keys;
            for (QAction* a : m_window->findChildren<QAction*>())
                if (a->isVisible() && a->isEnabled())
                    for (const QKeySequence& k : a->shortcuts())
                        if (!k.isEmpty())
                            keys << k;
            if (!keys.isEmpty()) {
                const QKeySequence k = pick(keys);
                log(QStringLiteral("shortcut %1 in %2").arg(k.toString(), describe(top)));
                const int code = k[0];
                key(top, code & ~int(Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(code & int(Qt::KeyboardModifierMask)));
                return;
            }
        }
        const int k = plain[rnd(0, int(std::size(plain)) - 1)];
        const Qt::KeyboardModifiers mods = chance(0.15)  ? Qt::ControlModifier
                                           : chance(0.1) ? Qt::ShiftModifier
                                                         : Qt::NoModifier;
        log(QStringLiteral("key %1 mods %2 in %3 (focus %4)")
                .arg(QKeySequence(k).toString())
                .arg(int(mods))
                .arg(describe(top), describe(QApplication::focusWidget())));
        key(top, k, mods);
    }

    // An entry of a menu of the menu bar (into a submenu too), or the menu closed again.
    void menuEntry()
    {
        QMenuBar* bar = m_window->menuBar();
        QList<QAction*> titles;
        for (QAction* a : bar->actions())
            if (a->menu() && a->isVisible() && a->isEnabled())
                titles << a;
        if (titles.isEmpty() || !bar->isVisible())
            return;
        QAction* title = pick(titles);
        log(QStringLiteral("menu %1").arg(QString(title->text()).remove('&')));
        click(bar, bar->actionGeometry(title).center());
        QPointer<QMenu> menu = title->menu();
        for (int depth = 0; depth < 3; ++depth) {
            if (!QTest::qWaitFor([&] { return !menu || menu->isVisible(); }, 2000) || !menu)
                return;
            // The menu is this event's own: the events meanwhile leave it alone.
            m_busyUnder = inputTop();
            QList<QAction*> entries;
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    entries << a;
            if (entries.isEmpty() || chance(0.08)) {
                log(QStringLiteral("menu closed"));
                key(menu, Qt::Key_Escape);
                return;
            }
            QAction* entry = pick(entries);
            log(QStringLiteral("menu entry %1%2")
                    .arg(QString(entry->text()).remove('&'))
                    .arg(entry->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
            QPointer<QMenu> sub = entry->menu();
            click(menu, menu->actionGeometry(entry).center());
            if (!sub)
                return;
            menu = sub;
        }
    }

    QAction* soundAction(const char* name)
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }

    // A take: Record (which also stops), Back, Play, by their buttons where they show.
    void takeStep()
    {
        const char* names[] = {"actRecord", "actRecord", "actRecord", "actRewind", "actPlay"};
        QAction* action = soundAction(names[rnd(0, 4)]);
        if (!action)
            return;
        for (QWidget* w : action->associatedWidgets()) {
            auto* button = qobject_cast<QToolButton*>(w);
            if (button && button->isVisible() && button->isEnabled() && chance(0.7)) {
                log(QStringLiteral("take: button %1").arg(action->objectName()));
                click(button, button->rect().center());
                return;
            }
        }
        log(QStringLiteral("take: %1%2")
                .arg(action->objectName())
                .arg(action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
        action->trigger();
    }

    // A window size from 500 x 400 up to the screen, a few pixels more or less, a sweep of
    // one pixel at a time, or maximised or un-maximised.
    void resize()
    {
        const QSize screen = m_window->screen()->availableSize();
        const QSize frame = m_window->frameGeometry().size() - m_window->size();
        const int kind = rnd(0, 9);
        if (kind == 0) {
            log(QStringLiteral("maximise"));
            m_window->showMaximized();
        } else if (kind == 1) {
            log(QStringLiteral("un-maximise"));
            m_window->showNormal();
        } else if (kind <= 5) {
            const QSize size(rnd(500, std::max(500, screen.width())),
                             rnd(400, std::max(400, screen.height())));
            log(QStringLiteral("window size %1x%2 (frame)").arg(size.width()).arg(size.height()));
            if (m_window->isMaximized())
                m_window->showNormal();
            m_window->resize(size - frame);
        } else if (kind <= 8) {
            const QSize by(chance(0.7) ? rnd(-4, 4) : 0, chance(0.5) ? rnd(-4, 4) : 0);
            log(QStringLiteral("window size by %1,%2").arg(by.width()).arg(by.height()));
            m_window->resize(m_window->size() + by);
        } else {
            const int steps = rnd(5, 16);
            const int dir = chance(0.5) ? 1 : -1;
            log(QStringLiteral("window width sweep %1 px by %2 from %3x%4")
                    .arg(steps)
                    .arg(dir)
                    .arg(m_window->width())
                    .arg(m_window->height()));
            if (m_window->isMaximized())
                m_window->showNormal();
            QPointer<MainWindow> guard(m_window);
            for (int i = 0; i < steps && guard; ++i) {
                guard->resize(guard->size() + QSize(dir, 0));
                QTest::qWait(rnd(30, 250));
            }
        }
    }

    // The main window, or one of its floating panels and tool bars.
    QWidget* someWindow()
    {
        if (chance(0.8))
            return m_window;
        // Floating panels and tool bars are windows of their own.
        QList<QWidget*> tops;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible() && w->windowHandle()
                && (qobject_cast<QDockWidget*>(w) || qobject_cast<QToolBar*>(w)))
                tops << w;
        return tops.isEmpty() ? m_window : pick(tops);
    }

    void playWindow()
    {
        if (!m_window->isVisible()) {
            m_faults << QStringLiteral("the main window closed during the input");
            return finish();
        }
        const int r = rnd(0, 99);
        if (r < 22)
            randomClick(someWindow());
        else if (r < 34)
            randomDrag(someWindow());
        else if (r < 42)
            randomWheel(someWindow());
        else if (r < 56)
            randomKey(someWindow());
        else if (r < 68)
            menuEntry();
        else if (r < 84)
            clickControl(someWindow());
        else if (r < 90)
            resize();
        else
            takeStep();
    }

    void playPopup(QWidget* popup)
    {
        const int r = rnd(0, 9);
        if (r < 6) {
            randomClick(popup);
        } else if (r < 8) {
            static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Right,
                                       Qt::Key_Left};
            const int k = keys[rnd(0, 4)];
            log(QStringLiteral("key %1 in popup %2")
                    .arg(QKeySequence(k).toString(), describe(popup)));
            key(popup, k);
        } else {
            log(QStringLiteral("key Esc in popup %1").arg(describe(popup)));
            key(popup, Qt::Key_Escape);
        }
    }

    // --- Dialogs ---

    // A modal dialog is played with for a few events, then answered; one that stays is
    // rejected, and closed at last.
    void playDialog(QWidget* dialog)
    {
        if (dialog != m_dialog) {
            m_dialog = dialog;
            m_dialogEvents = 0;
            m_dialogPlay = chance(0.3) ? 0 : rnd(0, 8);
            log(QStringLiteral("dialog %1 \"%2\"").arg(describe(dialog), dialog->windowTitle()));
        }
        const int n = m_dialogEvents++;
        if (n > m_dialogPlay + 20) {
            log(QStringLiteral("dialog closed: %1").arg(describe(dialog)));
            QTimer::singleShot(0, dialog, &QWidget::close);
            return;
        }
        if (n > m_dialogPlay + 10) {
            log(QStringLiteral("dialog rejected: %1").arg(describe(dialog)));
            if (auto* d = qobject_cast<QDialog*>(dialog))
                QTimer::singleShot(0, d, &QDialog::reject);
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            return answerFileDialog(files);
        if (n < m_dialogPlay) {
            const int r = rnd(0, 9);
            if (r < 3)
                randomClick(dialog);
            else if (r < 7)
                clickControl(dialog);
            else if (r < 8)
                randomWheel(dialog);
            else
                randomKey(dialog);
            return;
        }
        if (n > m_dialogPlay)
            return; // answered: waits until it is gone
        answerDialog(dialog);
    }

    void answerDialog(QWidget* dialog)
    {
        QList<QAbstractButton*> buttons;
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            buttons = box->buttons();
        else
            for (QDialogButtonBox* row : dialog->findChildren<QDialogButtonBox*>())
                if (row->isVisible())
                    buttons << row->buttons();
        for (QAbstractButton* b : QList<QAbstractButton*>(buttons))
            if (!b->isVisible() || !b->isEnabled())
                buttons.removeAll(b);
        if (buttons.isEmpty() || chance(0.15)) {
            log(QStringLiteral("dialog answered by Esc: %1").arg(describe(dialog)));
            key(dialog, Qt::Key_Escape);
            return;
        }
        QAbstractButton* b = pick(buttons);
        log(QStringLiteral("dialog answered by %1").arg(describe(b)));
        QPointer<QAbstractButton> guard(b);
        QTimer::singleShot(0, b, [this, guard] {
            if (guard)
                click(guard, guard->rect().center());
        });
    }

    // A save goes into the run's home, an open takes a shipped example or a file saved
    // before; anything else is cancelled.
    void answerFileDialog(QFileDialog* files)
    {
        if (m_dialogEvents > 1)
            return;
        QString chosen;
        if (files->fileMode() != QFileDialog::Directory && chance(0.7)) {
            if (files->acceptMode() == QFileDialog::AcceptSave) {
                const QString ext = files->defaultSuffix();
                chosen = m_saveDir + QStringLiteral("/take%1").arg(rnd(1, 4))
                         + (ext.isEmpty() || chance(0.2) ? QString() : '.' + ext);
            } else {
                QStringList found;
                for (const QString& dir :
                     {QStringLiteral(QUORILO_BINARY_DIR "/bin/example/en"), m_saveDir})
                    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
                        found << f.absoluteFilePath();
                if (!found.isEmpty())
                    chosen = pick(found);
            }
        }
        QPointer<QFileDialog> guard(files);
        if (chosen.isEmpty()) {
            log(QStringLiteral("file dialog cancelled: \"%1\"").arg(files->windowTitle()));
            QTimer::singleShot(0, files, [guard] {
                if (guard)
                    guard->reject();
            });
            return;
        }
        log(QStringLiteral("file dialog \"%1\": %2").arg(files->windowTitle(), chosen));
        QTimer::singleShot(0, files, [guard, chosen] {
            if (!guard)
                return;
            // Typed into the name field, as a user does: the whole path.
            guard->setDirectory(QFileInfo(chosen).path());
            if (auto* name = guard->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(chosen);
            else
                guard->selectFile(chosen);
            static_cast<QDialog*>(guard.data())->accept();
        });
    }

    // --- The end ---

    // Closes dialogs and menus, then the window, without asking; the end is reported once
    // the window is closed or the time for it is over. A question on the way out is answered
    // with going on (Discard, Yes or OK). A dialog that stays open after it was cancelled (the
    // sound set-up keeps Cancel off while a test or calibration runs) gets what a user gives
    // it: the running action's button is clicked off, then it is cancelled again.
    void finish()
    {
        if (!m_finishing) {
            m_finishing = true;
            m_finishStart = CGuiWatchdog::sampleThisThread();
            log(QStringLiteral("end of the input: closing"));
        }
        if (CGuiWatchdog::heldNs(m_finishStart, CGuiWatchdog::sampleThisThread())
            > kCloseMs * 1000000LL) {
            m_ended = true;
            m_faults << QStringLiteral("the program did not close within %1 s of its GUI "
                                       "thread's time at the end")
                            .arg(kCloseMs / 1000);
            m_onEnd(false);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal == m_closing && m_closeClock.elapsed() > kCloseRetryMs) {
                for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                    if (b->isCheckable() && b->isChecked() && b->isVisible() && b->isEnabled()) {
                        log(QStringLiteral("closing: %1 clicked off").arg(describe(b)));
                        b->click();
                    }
                m_closing = nullptr;
            }
            if (modal != m_closing) {
                m_closing = modal;
                m_closeClock.start();
                // A question on the way out (discard the set-up's changes?) is answered
                // with going on, not with staying.
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    for (const auto which :
                         {QMessageBox::Discard, QMessageBox::Yes, QMessageBox::Ok})
                        if (QAbstractButton* b = box->button(which)) {
                            log(QStringLiteral("closing: %1 clicked").arg(describe(b)));
                            QTimer::singleShot(0, b, &QAbstractButton::click);
                            return;
                        }
                if (auto* d = qobject_cast<QDialog*>(modal))
                    QTimer::singleShot(0, d, &QDialog::reject);
                else
                    QTimer::singleShot(0, modal, &QWidget::close);
            }
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (m_busy)
            return;
        m_ended = true;
        g_pKernel->setSoundState(CKernel::soundOff);
        m_onEnd(true);
    }

    std::mt19937 m_random;
    const int m_seconds;
    EventLog& m_log;
    QElapsedTimer m_clock;
    CGuiWatchdog::Sample m_finishStart;
    MainWindow* m_window = nullptr;
    std::function<void(bool)> m_onEnd;
    QString m_saveDir;
    QStringList m_faults;
    bool m_busy = false;
    QPointer<QWidget> m_busyUnder; // the menu or modal dialog the running event was sent to
    bool m_finishing = false;
    bool m_ended = false;
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_closing;
    QElapsedTimer m_closeClock;
    int m_dialogEvents = 0;
    int m_dialogPlay = 0;
};

QString replayText(quint32 seed, const QString& screen, int seconds)
{
    return QStringLiteral("Replay: %1=%2 %3=%4 %5=%6 tst_monkey (in ./test.sh's environment)")
        .arg(kSeedVariable)
        .arg(seed)
        .arg(kScreenVariable, screen, kSecondsVariable)
        .arg(seconds);
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void survivesRandomInput();
};

void TestMonkey::survivesRandomInput()
{
    const quint32 seed = qEnvironmentVariable(kSeedVariable).toUInt();
    const int seconds = qEnvironmentVariableIntValue(kSecondsVariable);
    const QString screen = qEnvironmentVariable(kScreenVariable);
    QVERIFY(seconds > 0);
    QVERIFY(startInLanguage(QStringLiteral("en")));
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server: run through ./test.sh");
    useTestServerSound();

    // The first media player of a process starts GStreamer, which scans every plugin in a
    // process of its own when its registry is not yet in the cache, as in the test's fresh
    // home: the GUI thread waits for the scan, on a busy machine longer than the hang limit.
    // A user's cache keeps the registry after the first time; here it is made before the
    // input, so that the input's first video waits no longer than later ones.
    delete new CMediaVideoPlayer;

    EventLog log(qEnvironmentVariable(kLogVariable));
    const QString replay = replayText(seed, screen, seconds);
    UrlSink links(log);
    const CGuiWatchdog watchdog("MONKEY", kHangSeconds, kHangGuardSeconds, [&log, &replay] {
        return replay.toStdString() + "\nThe last events:\n" + log.last();
    });
    Monkey monkey(seed, seconds, log);

    bool started = false;
    bool closed = false;
    QTimer starter;
    starter.setInterval(20);
    QObject::connect(&starter, &QTimer::timeout, [&] {
        MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // A box or wizard of the start (none is expected): closed.
            log.add(QStringLiteral("at the start: %1 closed").arg(describe(modal)));
            QTimer::singleShot(0, modal, [modal] { widgettest::closeModal(modal); });
            return;
        }
        if (!window || !window->isVisible() || !g_pGui->isAfterStartDone()
            || QThread::currentThread()->loopLevel() != 1)
            return;
        starter.stop();
        started = true;
        log.add(
            QStringLiteral("start: seed %1, screen %2, %3 s").arg(seed).arg(screen).arg(seconds));
        // The example with the lyrics: the takes have notes to follow from the start.
        if (!windowsteps::openExample(window))
            log.add(QStringLiteral("the example did not open"));
        const QPointer<MainWindow> input = window;
        monkey.start(window, [&closed, input](bool ok) {
            closed = ok;
            if (ok && input)
                input->closeWithoutAsking();
            else
                QCoreApplication::exit(99);
        });
    });
    starter.start();
    QTimer::singleShot(kStartMs, [&] {
        if (!started)
            QCoreApplication::exit(98);
    });
    const int exitCode = programMain(*s_app);
    CSoundManager::setWorkersFactory(nullptr);

    std::printf("MONKEY: %d events in %d s, seed %u, screen %s\n", log.count(), seconds, seed,
                qPrintable(screen));
    QStringList faults = monkey.faults();
    if (!started)
        faults << QStringLiteral("the program did not come up");
    if (started && !closed && faults.isEmpty())
        faults << QStringLiteral("the program ended before the input did (exit code %1)")
                      .arg(exitCode);
    if (!faults.isEmpty())
        std::fprintf(stderr, "MONKEY: %s\n%s\nThe last events:\n%s", qPrintable(faults.join("; ")),
                     qPrintable(replay), log.last().c_str());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QCOMPARE(exitCode, 0);
}

// --- The runs ----------------------------------------------------------------------------

namespace {

struct Run
{
    quint32 seed;
    QString screen;
    QString logFile;
    QString outFile;
    QProcess* process = nullptr;
    QElapsedTimer clock;
};

QStringList listVariable(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariableIsEmpty(name) ? fallback : qEnvironmentVariable(name);
    return value.split(',', Qt::SkipEmptyParts);
}

QString tail(const QString& file, int lines)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QStringList all = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    return all.mid(std::max(0, all.size() - lines)).join('\n');
}

// What a session that failed shows: a hang (the watchdog's report and exit code, with the
// stack of the GUI thread), a crash or sanitizer report, or a fault the run found. The session's shell
// passes the program's exit code on, or 128 + the signal that ended it.
QString fault(int exitCode, const QString& output)
{
    if (exitCode == CGuiWatchdog::kHangExitCode || output.contains(QLatin1String("MONKEY: hang")))
        return QStringLiteral("HANG: the main window did not answer, the stack of its GUI thread "
                              "is in the output");
    if (output.contains(QRegularExpression(
            QStringLiteral("ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:"))))
        return QStringLiteral("CRASH or sanitizer report");
    if (exitCode > 128)
        return QStringLiteral("CRASH: ended by signal %1").arg(exitCode - 128);
    return QStringLiteral("ended with a fault");
}

// Runs the seeds, a few at once, each in an X session of its own; returns how many failed.
int runSeeds(const char* self)
{
    const QStringList seeds = listVariable(kSeedVariable, QStringLiteral("1,2"));
    const QStringList screens = listVariable(kScreenVariable, QStringLiteral("1920x1080,800x600"));
    const int seconds = qEnvironmentVariableIsEmpty(kSecondsVariable)
                            ? 120
                            : qEnvironmentVariableIntValue(kSecondsVariable);
    const int parallel = std::max(1, qEnvironmentVariableIsEmpty(kParallelVariable)
                                         ? 2
                                         : qEnvironmentVariableIntValue(kParallelVariable));
    if (seeds.isEmpty() || screens.isEmpty() || seconds <= 0) {
        std::fprintf(stderr, "tst_monkey: no seeds, screens or seconds\n");
        return 1;
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/monkey-XXXXXX"));
    // The X keyboard library hands strndup strings that end at the given length, not at a
    // NUL, which strict string checks take for an overflow. The stack of a hung GUI thread is taken in a signal handler, from code that may keep no
    // frame pointers: the sanitizer unwinds it by the unwind tables.
    qputenv("ASAN_OPTIONS",
            qgetenv("ASAN_OPTIONS") + ":strict_string_checks=0:fast_unwind_on_fatal=0");
    // A session that never ends: the input, the start and the close, and a stall as long as
    // the watchdog's guard (a hang is the watchdog's to find).
    const qint64 sessionLimitMs =
        seconds * 1000LL + kStartMs + kHangGuardSeconds * 1000LL + kCloseMs + 60000;
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(sessionLimitMs));

    QList<Run> runs;
    for (int i = 0; i < seeds.size(); ++i) {
        Run run;
        run.seed = seeds.at(i).toUInt();
        run.screen = screens.at(i % screens.size());
        run.logFile = dir.filePath(QStringLiteral("events-%1.log").arg(i));
        run.outFile = dir.filePath(QStringLiteral("output-%1.log").arg(i));
        runs << run;
    }
    int next = 0;
    int running = 0;
    int failed = 0;
    int events = 0;
    QEventLoop loop;
    const auto startNext = [&] {
        while (running < parallel && next < runs.size()) {
            Run& run = runs[next++];
            auto* p = new QProcess;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildVariable, QStringLiteral("1"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(kSeedVariable, QString::number(run.seed));
            env.insert(kScreenVariable, run.screen);
            env.insert(kSecondsVariable, QString::number(seconds));
            env.insert(kLogVariable, run.logFile);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->setStandardOutputFile(run.outFile);
            run.process = p;
            run.clock.start();
            std::printf("seed %u at %s: %d s of input\n", run.seed, qPrintable(run.screen),
                        seconds);
            std::fflush(stdout);
            p->start(QStringLiteral("sh"),
                     {QStringLiteral(QUORILO_SOURCE_DIR "/tests/support/xsession.sh"), run.screen,
                      QStringLiteral("wm"), QString::fromLocal8Bit(self)});
            ++running;
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (Run& run : runs) {
            if (!run.process)
                continue;
            const bool over = run.clock.elapsed() > sessionLimitMs;
            if (run.process->state() != QProcess::NotRunning && !over)
                continue;
            if (over) {
                run.process->kill();
                run.process->waitForFinished(10000);
            }
            const bool ok = !over && run.process->exitStatus() == QProcess::NormalExit
                            && run.process->exitCode() == 0;
            const QString output = tail(run.outFile, 100000);
            const QRegularExpressionMatch counted =
                QRegularExpression(QStringLiteral("MONKEY: (\\d+) events")).match(output);
            if (counted.hasMatch())
                events += counted.captured(1).toInt();
            if (ok) {
                std::printf(
                    "seed %u at %s: passed (%s)\n", run.seed, qPrintable(run.screen),
                    qPrintable(counted.hasMatch() ? counted.captured(0) : QStringLiteral("?")));
            } else {
                ++failed;
                std::printf("seed %u at %s: FAILED (%s, exit code %d)\n--- its output:\n%s\n"
                            "--- its last %d events:\n%s\n--- %s\n",
                            run.seed, qPrintable(run.screen),
                            qPrintable(over ? QStringLiteral("did not end in time")
                                            : fault(run.process->exitCode(), output)),
                            run.process->exitCode(), qPrintable(output), kEventsShown,
                            qPrintable(tail(run.logFile, kEventsShown)),
                            qPrintable(replayText(run.seed, run.screen, seconds)));
            }
            std::fflush(stdout);
            delete run.process;
            run.process = nullptr;
            --running;
        }
        startNext();
        if (running == 0 && next >= runs.size())
            loop.quit();
    });
    startNext();
    poll.start(200);
    loop.exec();
    std::printf("%d seeds, %d events, %d s of input each: %d failed\n", int(runs.size()), events,
                seconds, failed);
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        QCoreApplication app(argc, argv);
        return runSeeds(argv[0]) == 0 ? 0 : 1;
    }
    return runPhotographed<TestMonkey>(argc, argv, kChildVariable, QSize(), &s_app);
}

#include "tst_monkey.moc"

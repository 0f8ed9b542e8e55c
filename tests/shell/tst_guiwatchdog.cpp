// The GUI watchdog of the random-input test calls a hang what a user would: time the GUI thread
// was busy or blocked in the program, not time a busy machine kept it waiting for a CPU; and a
// hang ends the process as a hang, with the stack of the GUI thread, never as a crash.
#include "support/CGuiWatchdog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <thread>

Q_DECLARE_METATYPE(CGuiWatchdog::Sample)

namespace {

constexpr char kChildVariable[] = "QUORILO_GUIWATCHDOG_CHILD";
constexpr double kLimit = 20;
constexpr double kGuard = 180;

qint64 ns(double seconds)
{
    return qint64(seconds * 1e9);
}

CGuiWatchdog::Sample at(double wall, double cpu, double runQueue)
{
    return {ns(wall), ns(cpu), runQueue < 0 ? -1 : ns(runQueue)};
}

// What the children's GUI threads do in their event loop.
__attribute__((noinline)) void blockTheEventLoop()
{
    std::this_thread::sleep_for(std::chrono::hours(1));
}

__attribute__((noinline)) void spinInTheEventLoop()
{
    for (volatile unsigned long i = 0;; i = i + 1) {
    }
}

int runChild(const QByteArray& what, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const CGuiWatchdog watchdog("WATCHED", 1, 60, [] { return std::string("the report\n"); });
    QTimer::singleShot(200, [what] {
        if (what == "block")
            blockTheEventLoop();
        else if (what == "spin")
            spinInTheEventLoop();
        else if (what == "crash")
            std::raise(SIGSEGV);
    });
    return app.exec();
}

} // namespace

class TestGuiWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void decides_data();
    void decides();
    void readsSchedstat();
    void endsHangAsHang_data();
    void endsHangAsHang();
};

// The GUI thread since its last beat (seconds of wall clock, CPU time and run-queue
// wait; -1: the system does not tell the wait) with a limit of 20 s and a guard of 180 s.
void TestGuiWatchdog::decides_data()
{
    QTest::addColumn<CGuiWatchdog::Sample>("since");
    QTest::addColumn<bool>("hangs");
    QTest::newRow("answering") << at(0.3, 0.1, 0.1) << false;
    QTest::newRow("starved on a busy machine") << at(60, 5, 45) << false;
    QTest::newRow("blocked in the program") << at(21, 0.1, 0.5) << true;
    QTest::newRow("busy in the program on a busy machine") << at(80, 21, 58) << true;
    QTest::newRow("starved past the guard") << at(180, 2, 176) << true;
    QTest::newRow("no wait told: busy") << at(25, 20.5, -1) << true;
    QTest::newRow("no wait told: starved") << at(150, 5, -1) << false;
    QTest::newRow("no wait told: past the guard") << at(181, 0, -1) << true;
}

void TestGuiWatchdog::decides()
{
    QFETCH(CGuiWatchdog::Sample, since);
    QFETCH(bool, hangs);
    const bool told = since.runQueueNs >= 0;
    const CGuiWatchdog::Sample atBeat = at(1000, 30, told ? 40 : -1);
    const CGuiWatchdog::Sample now{atBeat.wallNs + since.wallNs, atBeat.cpuNs + since.cpuNs,
                                   told ? atBeat.runQueueNs + since.runQueueNs : -1};
    QCOMPARE(CGuiWatchdog::hangs(atBeat, now, kLimit, kGuard), hangs);
}

void TestGuiWatchdog::readsSchedstat()
{
    CGuiWatchdog::Sample s;
    QVERIFY(CGuiWatchdog::parseSchedstat("20090752 2745838 3\n", s));
    QCOMPARE(s.cpuNs, 20090752);
    QCOMPARE(s.runQueueNs, 2745838);
    CGuiWatchdog::Sample untouched;
    QVERIFY(!CGuiWatchdog::parseSchedstat("", untouched));
    QCOMPARE(untouched.runQueueNs, -1);
}

void TestGuiWatchdog::endsHangAsHang_data()
{
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<QString>("where");
    QTest::newRow("blocked") << QByteArray("block") << true << "blockTheEventLoop";
    QTest::newRow("busy") << QByteArray("spin") << true << "spinInTheEventLoop";
    QTest::newRow("crash") << QByteArray("crash") << false << QString();
}

// A child whose GUI thread blocks, spins or crashes in its event loop; its watchdog has a limit
// of 1 s. The child ends when its watchdog ends it.
void TestGuiWatchdog::endsHangAsHang()
{
    QFETCH(QByteArray, what);
    QFETCH(bool, hang);
    QFETCH(QString, where);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, QString::fromLatin1(what));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(child.readAll());
    const bool endedAsHang = child.exitStatus() == QProcess::NormalExit
                             && child.exitCode() == CGuiWatchdog::kHangExitCode;
    QVERIFY2(endedAsHang == hang, qPrintable(output));
    QVERIFY2(output.contains("WATCHED: hang") == hang, qPrintable(output));
    if (!hang)
        return;
    QVERIFY2(output.contains("WATCHED: hang: the GUI thread has not turned its event loop"),
             qPrintable(output));
    QVERIFY2(output.contains("the report\n"), qPrintable(output));
    const int stack = output.indexOf("WATCHED: hang: the stack of the GUI thread:\n");
    QVERIFY2(stack >= 0 && output.indexOf(where, stack) > stack, qPrintable(output));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runChild(qgetenv(kChildVariable), argc, argv);
    QCoreApplication app(argc, argv);
    TestGuiWatchdog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guiwatchdog.moc"

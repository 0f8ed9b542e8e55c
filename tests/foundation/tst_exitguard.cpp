// skipEarlierExitHandlers in this test program started again as a child: the exit handlers
// registered before the call are skipped, those registered after it run, the exit status is
// the one main returned and what the child wrote reaches the parent although nothing
// flushed it.
#include "foundation/exitguard.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

void reportEarly()
{
    std::fputs(" EARLY", stdout);
}

void reportLate()
{
    std::fputs(" LATE", stdout);
}

} // namespace

class TestExitGuard : public QObject
{
    Q_OBJECT

private slots:
    void skipsEarlierHandlers()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--exit-child")});
        QVERIFY2(child.waitForFinished(30000), "child did not end");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 3);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("written, never flushed LATE"));
        QCOMPARE(child.readAllStandardError(), QByteArray("stderr too"));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--exit-child") == 0) {
        std::atexit(reportEarly);
        skipEarlierExitHandlers();
        skipEarlierExitHandlers(); // a second call changes nothing
        std::atexit(reportLate);
        // A pipe makes stdout fully buffered, and stderr is made so: only the end's flush
        // sends these.
        std::setvbuf(stderr, nullptr, _IOFBF, 256);
        std::fputs("stderr too", stderr);
        std::fputs("written, never flushed", stdout);
        return 3;
    }
    QCoreApplication app(argc, argv);
    TestExitGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitguard.moc"

// The driver of the timed fuzz runs on a stand-in target: a unit that is slow only once (a
// stall of the machine) does not fail the run, a unit that hangs every time does, and so
// does a crash, without a rerun; every input that fails the run is kept as a regression
// case, and nothing else is.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestFuzzRun : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
};

void TestFuzzRun::outcome_data()
{
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("kept"); // the prefix of the kept regression case, or empty
    QTest::addColumn<int>("reruns");   // how often the unit ran again alone
    QTest::newRow("slow once") << QByteArray("stall") << true << QString() << 1;
    QTest::newRow("hangs") << QByteArray("hang") << false << QStringLiteral("timeout-") << 3;
    QTest::newRow("crashes") << QByteArray("crash") << false << QStringLiteral("crash-") << 0;
}

void TestFuzzRun::outcome()
{
    QFETCH(QByteArray, seed);
    QFETCH(bool, passes);
    QFETCH(QString, kept);
    QFETCH(int, reruns);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString seeds = dir.filePath("seeds");
    const QString regressions = dir.filePath("regressions");
    QVERIFY(QDir().mkpath(seeds));
    QFile seedFile(seeds + "/seed");
    QVERIFY(seedFile.open(QIODevice::WriteOnly));
    seedFile.write(seed);
    seedFile.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORILO_FAKE_STALL_MARKER", dir.filePath("stalled"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start("bash",
              {QStringLiteral(QUORILO_FUZZ_RUN), "--timeout=1", QStringLiteral(QUORILO_FAKE_TARGET),
               "3", dir.filePath("found"), regressions, seeds});
    QVERIFY2(run.waitForFinished(120000), "the run did not end");
    const QString log = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit, qPrintable(log));
    QVERIFY2((run.exitCode() == 0) == passes, qPrintable(log));
    QCOMPARE(log.count(QStringLiteral("Running: ")), reruns);

    const QStringList found = QDir(regressions).entryList(QDir::Files);
    if (kept.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join(' ')));
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(kept), qPrintable(found.first()));
        QFile input(QDir(regressions).filePath(found.first()));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), seed);
    }
}

QTEST_GUILESS_MAIN(TestFuzzRun)
#include "tst_fuzzrun.moc"

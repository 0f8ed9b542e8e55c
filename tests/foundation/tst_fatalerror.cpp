// fatalError ends the process, so every case runs in a child process: this test program
// started again with "--fatal-child <mode> <message>". A timer in the child closes the
// error box and reports what it showed on stdout.
#include "foundation/fatalerror.h"
#include "foundation/widgetboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

void report(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void reportExitHandler()
{
    report("ATEXIT");
}

// Closes every error box shown in the GUI thread and reports its contents.
void startBoxCloser(QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            report("TITLE " + box->windowTitle().toUtf8().toBase64());
            report("TEXT " + box->text().toUtf8().toBase64());
            report("ICON " + QByteArray::number(int(box->icon())));
            report("BUTTONS " + QByteArray::number(int(box->standardButtons())));
            report(QByteArray("GUITHREAD ") + (box->thread() == qApp->thread() ? "yes" : "no"));
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start();
}

int runChild(int argc, char** argv)
{
    const QByteArray mode = argv[2];
    const QString message = QString::fromUtf8(argv[3]);
    std::atexit(reportExitHandler);
    if (mode != "nobox")
        installWidgetMessageBoxes();

    if (mode == "noapp")
        fatalError(message);
    if (mode == "coreapp") {
        QCoreApplication app(argc, argv);
        fatalError(message);
    }

    QApplication app(argc, argv);
    QObject owner;
    startBoxCloser(&owner);
    if (mode == "gui" || mode == "nobox") {
        fatalError(message);
    } else if (mode == "worker") {
        QThread* worker = QThread::create([message] { fatalError(message); });
        worker->start();
        app.exec();
    } else if (mode == "blockedgui") {
        // The GUI thread waits for the failing worker and never takes the box.
        setFatalErrorHandOverTimeout(200);
        QThread* worker = QThread::create([message] { fatalError(message); });
        worker->start();
        worker->wait();
    }
    report("RETURNED");
    return 0;
}

QString bodyFor(const QString& message)
{
    return QString::fromUtf8("Bei der Ausführung des Programms ist ein Fehler aufgetreten.\n\n")
           + message + QStringLiteral("\n\nDas Programm wird beendet.");
}

} // namespace

class TestFatalError : public QObject
{
    Q_OBJECT

private slots:
    void endsProcess_data();
    void endsProcess();
};

void TestFatalError::endsProcess_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("expectBox");

    QTest::newRow("gui thread") << "gui"
                                << "CPixelScale::init - Invalid pixel range" << true;
    QTest::newRow("gui thread, placeholders kept") << "gui"
                                                   << "getAreaF - Invalid area %1 %2" << true;
    QTest::newRow("worker thread") << "worker"
                                   << "encodeRunLength - Invalid min-repeat-value" << true;
    QTest::newRow("no application") << "noapp"
                                    << "CSerializer::serInt32O - Storing mode not active" << false;
    QTest::newRow("core application only") << "coreapp"
                                           << "getBytesMod - Invalid modulus" << false;
    QTest::newRow("no box installed") << "nobox"
                                      << "CWavePool::resize - Invalid count" << false;
    QTest::newRow("gui thread blocked on worker") << "blockedgui"
                                                  << "CPitchRecog::analyze - Invalid pool" << false;
}

void TestFatalError::endsProcess()
{
    QFETCH(QString, mode);
    QFETCH(QString, message);
    QFETCH(bool, expectBox);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fatal-child"), mode, message});
    QVERIFY2(child.waitForFinished(60000), "child did not end");
    const QByteArray out = child.readAllStandardOutput();
    const QByteArray err = child.readAllStandardError();

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(!out.contains("RETURNED"), out.constData());
    // exit() runs the exit handlers.
    QVERIFY2(out.contains("ATEXIT"), out.constData());

    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray& line : out.split('\n')) {
        const int blank = line.indexOf(' ');
        if (blank > 0)
            fields.insert(line.left(blank), line.mid(blank + 1));
    }
    if (expectBox) {
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(fields.value("TITLE"))),
                 QStringLiteral("Schwerer Fehler"));
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(fields.value("TEXT"))), bodyFor(message));
        QCOMPARE(fields.value("ICON").toInt(), int(QMessageBox::Critical));
        QCOMPARE(fields.value("BUTTONS").toInt(), int(QMessageBox::Ok));
        QCOMPARE(fields.value("GUITHREAD"), QByteArray("yes"));
    } else {
        QVERIFY2(!fields.contains("TITLE"), out.constData());
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
        QVERIFY2(err.contains("Schwerer Fehler"), err.constData());
        QVERIFY2(err.contains(bodyFor(message).toUtf8()), err.constData());
    }
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--fatal-child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestFatalError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fatalerror.moc"

// The sound tool bar on the real PulseAudio test server (./test.sh starts it; its null
// sink "nullsink" is the default output and its monitor the input): the record action
// starts a recording through the GUI controller, a tone played into the null sink lands in
// the take, and the action again stops it. With the server gone (a child of this program
// under an address where no server runs) the record action shows one "Fehler bei Sound" box
// with the kernel's reason and the set-up hint, and the button stays up.
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundOutput.h"
#include "sound/CSoundThreads.h"
#include "view/ScrollZoomWidget.h"

#include "support/audiotest.h"
#include "support/devicecase.h"
#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace widgettest;

using devicecase::fakeMidi;
using devicecase::pumpFor;
using devicecase::writeLine;

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
// The pitch of the tone played into the null sink.
constexpr double kPitch = 62.0;

// The kernel on the sound threads and the controller with its tool bar, the bar following
// the kernel's sound state as the controller's fan-out makes it.
struct Program
{
    Program()
    {
        // The accompaniment is not under test here: MIDI goes to the fake player.
        CSoundThreads::setMidiWorkerFactory(&fakeMidi);
        CSoundManager::setWorkersFactory(&CSoundThreads::create);
        kernel = std::make_unique<CKernel>();
        CSoundConfig& config = *kernel->getSoundConfig();
        config.sWaveInDevice = QStringLiteral("nullsink.monitor");
        config.nWaveInBufferMs = 40;
        initOk = kernel->init();
        initError = kernel->getLastError();
        gui = std::make_unique<CGui>();
        kernel->setGuiServices(gui.get());
        gui->connectAll();
        bar = gui->getSoundBar();
        QObject::connect(kernel.get(), &CKernel::si_soundStateUpdate, bar,
                         &SoundBar::setSoundState);
    }
    ~Program()
    {
        kernel->setSoundState(CKernel::soundOff);
        kernel->setGuiServices(&plainGui);
        gui.reset();
        kernel.reset();
        CSoundManager::setWorkersFactory(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::unique_ptr<CKernel> kernel;
    std::unique_ptr<CGui> gui;
    SoundBar* bar = nullptr;
    bool initOk = false;
    QString initError;
    CPlainGuiServices plainGui;
};

// Child case: the record action without a server; reports the boxes and the button.
void caseNoServer()
{
    int argc = 1;
    char name[] = "child";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Program program;
    writeLine(QStringLiteral("INIT %1").arg(int(program.initOk)));

    QStringList boxes;
    auto answer = [&boxes](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        boxes << (box ? box->windowTitle() + '|' + box->text()
                      : QString::fromLatin1(w->metaObject()->className()));
        if (box)
            box->button(QMessageBox::Ok)->click();
        else
            closeModal(w);
    };
    const auto first = handleNextModal(answer, 20000);
    program.bar->getRecordAction()->trigger();
    // A second box would come at once; none is expected.
    const auto second = handleNextModal(answer, 500);
    pumpFor(1.0);
    for (const QString& box : boxes)
        writeLine("BOX " + QString(box).replace('\n', ' '));
    writeLine(QStringLiteral("STATE %1").arg(int(program.kernel->getSoundState())));
    writeLine(QStringLiteral("CHECKED %1").arg(int(program.bar->getRecordAction()->isChecked())));
    writeLine("REASON "
              + QString(program.kernel->getLastError()).replace('\n', QLatin1String("<br>")));
}

fatalcase::Cases deviceCases()
{
    return {{QStringLiteral("no-server"), &caseNoServer}};
}

} // namespace

class TestSoundBarDevice : public QObject
{
    Q_OBJECT

public:
    TestSoundBarDevice() { audiotest::endAsTheProgram(); }

private slots:
    void initTestCase();
    void recordsThroughTheBar();
    void noServerShowsOneBox();
};

void TestSoundBarDevice::initTestCase()
{
    // Device tests need the server: without it they fail, they are not skipped.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server: run through ./test.sh");
}

void TestSoundBarDevice::recordsThroughTheBar()
{
    Program program;
    QVERIFY2(program.initOk, qPrintable(program.initError));
    CKernel& kernel = *program.kernel;
    // The input needs its first block for a time base.
    auto& threads = static_cast<CSoundThreads&>(kernel.getSoundManager()->getWorkers());
    const double ready = elapsedSeconds() + 15.0;
    while (!threads.captureInput()->hasTimeBase() && elapsedSeconds() < ready)
        pumpFor(0.02);
    QVERIFY(threads.captureInput()->hasTimeBase());

    // In view: a recording starts where the play cursor stands.
    program.gui->getXScrZWidget()->setArea(0.0, 10.0, false);
    kernel.setPlayCursorPos(2.0);
    program.bar->getRecordAction()->trigger();
    QCOMPARE(kernel.getSoundState(), CKernel::soundRec);
    QVERIFY(program.bar->getRecordAction()->isChecked());
    QVERIFY(!program.bar->getPlayAction()->isEnabled());

    // A held tone into the null sink until the take holds enough of it (bounded).
    CSoundOutput out;
    out.init(QStringLiteral("nullsink"), false, kRate, 10.0, 0.4);
    QVERIFY2(out.start(), qPrintable(out.getLastError()));
    const int id = out.addProducer();
    out.setProducerActive(id, true);
    const double f0 = 440.0 * std::pow(2.0, (kPitch - 69.0) / 12.0);
    std::vector<float> block(441);
    double phase = 0.0;
    const CRecording& take = *kernel.getSongDoc()->getCurrRec();
    auto voicedFrames = [&take] {
        int n = 0;
        for (int i = 0; i < int(take.frames.size()); ++i)
            n += take.frames[size_t(i)].voiced && std::abs(take.getRawPitch(i) - kPitch) < 0.5;
        return n;
    };
    constexpr int kWanted = 50; // half a second of the tone
    const double until = elapsedSeconds() + 30.0;
    while (voicedFrames() < kWanted && elapsedSeconds() < until
           && kernel.getSoundState() == CKernel::soundRec) {
        while (out.needsProducerData(id)) {
            for (float& s : block) {
                phase += kTwoPi * f0 / kRate;
                s = float(0.3 * std::sin(phase) + 0.15 * std::sin(2.0 * phase));
            }
            out.writeBufferData(id, &block, nullptr);
        }
        pumpFor(0.02);
    }
    QCOMPARE(kernel.getSoundState(), CKernel::soundRec);

    program.bar->getRecordAction()->trigger();
    out.stop();
    QCOMPARE(kernel.getSoundState(), CKernel::soundOff);
    QVERIFY(!program.bar->getRecordAction()->isChecked());
    QVERIFY(program.bar->getPlayAction()->isEnabled());
    const int voiced = voicedFrames();
    QVERIFY2(voiced >= kWanted, qPrintable(QString::number(voiced)));
    // The take starts where the play cursor stood.
    int firstVoiced = -1;
    for (size_t i = 0; i < take.frames.size() && firstVoiced < 0; ++i)
        if (take.frames[i].voiced)
            firstVoiced = int(i);
    QVERIFY2(firstVoiced >= kernel.timeToPitchInd(2.0), qPrintable(QString::number(firstVoiced)));
}

void TestSoundBarDevice::noServerShowsOneBox()
{
    // Not the default template: the kernel's application name holds a slash.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/soundbar-XXXXXX"));
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"),
               "unix:" + dir.filePath(QStringLiteral("none/native")));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--fatal-case", "no-server"});
    QVERIFY(child.waitForStarted(10000));
    const bool finished = child.waitForFinished(120000);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(finished, qPrintable("the child hangs: " + output));
    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("INIT 0")), qPrintable(output));
    const QStringList boxes = lines.filter(QRegularExpression(QStringLiteral("^BOX ")));
    const QStringList reason = lines.filter(QRegularExpression(QStringLiteral("^REASON ")));
    QVERIFY2(boxes.size() == 1 && reason.size() == 1, qPrintable(output));
    const QString text = reason.first().mid(7);
    QVERIFY2(!text.isEmpty(), qPrintable(output));
    QCOMPARE(boxes.first(),
             "BOX Fehler bei Sound|" + text
                 + "<br><br>Wählen Sie <b>Extras -&#8288;> Sound-Einrichtung</b>, um "
                   "den Fehler zu beheben.");
    QVERIFY2(lines.contains(QStringLiteral("STATE 0")), qPrintable(output));
    QVERIFY2(lines.contains(QStringLiteral("CHECKED 0")), qPrintable(output));
}

int main(int argc, char** argv)
{
    int rc = 0;
    if (fatalcase::runIfRequested(argc, argv, deviceCases(), rc))
        return rc;
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestSoundBarDevice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundbardevice.moc"

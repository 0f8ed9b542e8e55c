// The keyboard panel on the real sound threads: a click on a key of the panel sounds it
// through the internal synth port into a null sink of this test's own on the PulseAudio
// test server, recorded back from its monitor at the key's pitch while the kernel holds the
// key; after the release it falls silent. Fails when no sound server is reachable. The
// kernel reads its settings from a folder of this test's own: a sound configuration that
// another test stored must not choose the devices.
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "midi/CMidiOut.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"
#include "view/Claviature.h"

#include "support/audiotest.h"
#include "support/centralhost.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include "tests/midi/monitorrecording.h"
#include "tests/midi/privatesink.h"

#include <QtTest>

#include <cmath>
#include <memory>

using monitorrecording::Frame;

class TestClavDevice : public QObject
{
    Q_OBJECT

public:
    TestClavDevice() { audiotest::endAsTheProgram(); }

private slots:
    void keySoundsThroughTheSynth();
};

void TestClavDevice::keySoundsThroughTheSynth()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    // A sink of our own: other tests play into the shared one at the same time.
    CPrivateNullSink sink;
    const QAudioDeviceInfo monitor = sink.monitor();
    QVERIFY2(!monitor.isNull(), qPrintable(sink.error()));

    // The program's sound threads; MIDI goes to the first port, the internal synth.
    CMidiOut::setInternalSynthSound(true);
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    auto kernel = std::make_unique<CKernel>();
    kernel->getSoundConfig()->sWaveInDevice = QStringLiteral("nullsink.monitor");
    const bool initOk = kernel->init();
    auto gui = std::make_unique<CGui>();
    kernel->setGuiServices(gui.get());
    gui->connectAll();
    auto host = std::make_unique<centralhost::CentralHost>(900, 600);
    host->show();
    CPlainGuiServices plainGui;
    const auto tearDown = [&] {
        host.reset();
        kernel->setGuiServices(&plainGui);
        gui.reset();
        kernel.reset();
        CSoundManager::setWorkersFactory(nullptr);
    };
    if (!initOk || !QTest::qWaitForWindowExposed(host.get())) {
        const QString error = kernel->getLastError();
        tearDown();
        QFAIL(qPrintable("no sound: " + error));
    }
    host->layoutBars();
    host->pitchBar->setCenterZoomF(69.0, 12.0);

    // An organ speaks at once and holds its tone.
    CClavSettings sett = kernel->getSongDoc()->getClavSett(0);
    sett.instr = 19;
    kernel->setClavSett(0, sett);

    Claviature* clav = host->clav->clav();
    const QRectF key = clav->getKeyRect(69, true);
    const QPoint pt(int(key.right()) - 5, int(key.center().y()));
    bool held = false;
    const std::vector<Frame> frames = monitorrecording::record(monitor, [&] {
        widgettest::sendMouseMove(clav, pt);
        widgettest::sendMousePress(clav, pt);
        held = kernel->getSoundManager()->isClavKeyDown(0, 69);
        waitProcessEvents(1.2);
        widgettest::sendMouseRelease(clav, pt);
    });
    const bool released = !kernel->getSoundManager()->isClavKeyDown(0, 69);
    tearDown();

    QVERIFY(held);
    QVERIFY(released);
    QVERIFY2(frames.size() > 150, "nothing recorded");
    // Recording starts 0.5 s before the click, the key is held for 1.2 s, then 0.8 s more.
    int atPitch = 0;
    double tail = 0.0;
    for (const Frame& f : frames) {
        if (f.level >= 0.02 && std::fabs(f.pitch - 69.0) < 0.3)
            ++atPitch;
        if (f.time > frames.back().time - 0.25)
            tail = std::max(tail, f.level);
    }
    QVERIFY2(atPitch >= 30, qPrintable(QStringLiteral("%1 frames at A4").arg(atPitch)));
    QVERIFY2(tail < 0.01, qPrintable(QStringLiteral("level %1 after the release").arg(tail)));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestClavDevice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clavdevice.moc"

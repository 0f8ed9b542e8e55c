// The private null sink of the device tests on the PulseAudio test server: a recording of
// its monitor that starts right after the sink is made, while a stream plays into it as
// the program's output does, delivers at once. (A new null sink renders two seconds ahead
// of the clock until it is brought in step; until then such a recording got nothing, and
// a test that recorded early lost its beginning.) Fails when no sound server is reachable.
#include "foundation/clock.h"
#include "sound/audiodevice.h"

#include "tests/midi/privatesink.h"
#include "tests/support/audiotest.h"

#include <QAudioInput>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestPrivateSinkDevice : public QObject
{
    Q_OBJECT

public:
    TestPrivateSinkDevice() { audiotest::endAsTheProgram(); }

private slots:
    void recordsAtOnce();
};

void TestPrivateSinkDevice::recordsAtOnce()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    // Twice on one server: the second sink is made where the first one was.
    for (int round = 1; round <= 2; ++round) {
        CPrivateNullSink sink;
        QVERIFY2(!sink.monitor().isNull(), qPrintable(sink.error()));
        QElapsedTimer sinceMade;
        sinceMade.start();

        // Silence into the sink (the process's default output), fed as the program's
        // output thread feeds its device.
        QAudioOutput output(defaultAudioDevice(QAudio::AudioOutput), pcm16Format(2, 48000));
        output.setBufferSize(4096 * 4);
        QIODevice* push = output.start();
        QVERIFY2(push, "the sink cannot be played into");
        QTimer feed;
        // The output may replace its device on an underrun: the device is the context.
        connect(&feed, &QTimer::timeout, push,
                [&output, push] { push->write(QByteArray(output.bytesFree(), 0)); });
        feed.start(10);

        QAudioInput input(sink.monitor(), pcm16Format(1, 22050));
        QByteArray recorded;
        QIODevice* in = input.start();
        QVERIFY2(in, "the monitor cannot be recorded");
        QObject guard;
        connect(in, &QIODevice::readyRead, &guard, [&] { recorded += in->readAll(); });
        while (recorded.isEmpty() && sinceMade.elapsed() < 5000)
            waitProcessEvents(0.01);
        const qint64 firstData = sinceMade.elapsed();
        input.stop();
        output.stop();
        QVERIFY2(firstData < 1000,
                 qPrintable(QStringLiteral("round %1: the recording delivered %2 ms after the "
                                           "sink was made")
                                .arg(round)
                                .arg(firstData)));
    }
}

QTEST_MAIN(TestPrivateSinkDevice)
#include "tst_privatesinkdevice.moc"

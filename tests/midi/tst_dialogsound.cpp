// The test sounds of the instrument and metronome dialogs, queued on a MIDI player thread
// that plays through the internal synth port into the PulseAudio null sink of the test run,
// recorded back from the sink's monitor: the metronome click sounds, and the instrument's
// phrase comes back at its pitches in its order. Fails when no sound server is reachable.
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "foundation/widgettools.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiMetrConfig.h"
#include "midi/CMidiOut.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"

#include "support/widgettest.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using widgettest::handleNextModal;

namespace {

QAudioDeviceInfo findDevice(QAudio::Mode mode, const QString& name)
{
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(mode))
        if (d.deviceName() == name)
            return d;
    return QAudioDeviceInfo();
}

struct Frame
{
    double time, level, pitch;
};

std::vector<Frame> analyse(const CWavePool& pool)
{
    CPitchRecog recog;
    recog.init(pool.getSampleRate(), 0.0, 0.05, 0.01, 440.0, 36, 96);
    std::vector<Frame> frames;
    const int step = pool.getSampleRate() / 100;
    for (int i = 0; i + recog.getWaveSize() <= pool.getSize(); i += step) {
        double level = 0, toneLevel = 0, pitch = 0;
        recog.analyze(pool, i, level, toneLevel, pitch, 0);
        frames.push_back({double(i) / pool.getSampleRate(), level, pitch});
    }
    return frames;
}

template<class T>
T* child(QWidget* dlg, const char* name)
{
    T* w = dlg->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

} // namespace

class TestDialogSound : public QObject
{
    Q_OBJECT

private slots:
    void testSoundsThroughTheSynth();
};

void TestDialogSound::testSoundsThroughTheSynth()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    const QAudioDeviceInfo monitor = findDevice(QAudio::AudioInput, "nullsink.monitor");
    QVERIFY2(!monitor.isNull(), "the null sink's monitor is not offered");

    // The player plays through the first port, the internal synth.
    CMidiOut::setInternalSynthSound(true);
    CAsyncMidiSamplePlayer player;
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));

    const int rate = 22050;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec("audio/pcm");
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    QAudioInput input(monitor, format);
    QByteArray recorded;
    QIODevice* in = input.start();
    QVERIFY2(in, "recording from the monitor does not start");
    connect(in, &QIODevice::readyRead, this, [&] { recorded += in->readAll(); });
    waitProcessEvents(0.5);
    const int silentEnd = recorded.size() / 2;

    // The metronome's first beat: a loud woodblock, on the percussion channel.
    MidiMetrDlg metr;
    CMidiMetrConfig config;
    config.percKey[0][0] = 76;
    config.percVel[0][0] = 127;
    config.percKey[0][1] = -1;
    metr.setConfig(config);
    metr.setTestPlayer(&player, 9, 3);
    {
        auto watch = handleNextModal([&](QWidget*) {
            child<QPushButton>(&metr, "buPerc0")->click();
            metr.reject();
        });
        metr.exec();
    }
    waitProcessEvents(0.6);
    const int clickEnd = recorded.size() / 2;

    // The instrument's phrase on an organ (it speaks at once) from C4: C4 E4 G4 C5, then two chords.
    MidiInstrDlg instr;
    instr.setInstr(19);
    instr.setTestPlayer(&player, 15, 2);
    {
        auto watch = handleNextModal([&](QWidget*) {
            setComboByData(child<QComboBox>(&instr, "cbTestOct"), 4);
            child<QPushButton>(&instr, "buTest")->click();
            instr.reject();
        });
        instr.exec();
    }
    waitProcessEvents(0.5);
    player.stop();
    recorded += in->readAll();
    input.stop();

    const int n = recorded.size() / 2;
    CWavePool back(n);
    back.setSampleRate(rate);
    const qint16* s = reinterpret_cast<const qint16*>(recorded.constData());
    for (int i = 0; i < n; ++i)
        back[i] = s[i] / 32768.0f * 4.0f;
    const std::vector<Frame> frames = analyse(back);

    // Silence before the click, sound after it.
    double before = 0.0, click = 0.0;
    for (const Frame& f : frames) {
        const int sample = int(f.time * rate);
        if (sample < silentEnd - rate / 10)
            before = std::max(before, f.level);
        else if (sample < clickEnd)
            click = std::max(click, f.level);
    }
    QVERIFY2(click > 0.05 && before < 0.01,
             qPrintable(QString("level %1 before, %2 at the click").arg(before).arg(click)));

    // The phrase: the long C5 clearly, and of the short notes before it (0.15 s each, which
    // a busy sound server may drop a block of) at least two, each first heard in order.
    auto heard = [&](int pitch, double* first) {
        int count = 0;
        *first = -1.0;
        for (const Frame& f : frames) {
            if (f.time * rate < clickEnd || f.level < 0.02 || std::fabs(f.pitch - pitch) > 0.3)
                continue;
            if (*first < 0.0)
                *first = f.time;
            ++count;
        }
        return count;
    };
    double c5 = 0.0;
    QVERIFY2(heard(72, &c5) >= 30, "the long C5 is missing");
    std::vector<double> firstHeard;
    for (int pitch : {60, 64, 67}) {
        double first = 0.0;
        if (heard(pitch, &first) >= 2)
            firstHeard.push_back(first);
    }
    QVERIFY2(firstHeard.size() >= 2, qPrintable(QString::number(firstHeard.size())));
    firstHeard.push_back(c5);
    QVERIFY(std::is_sorted(firstHeard.begin(), firstHeard.end()));
}

QTEST_MAIN(TestDialogSound)

#include "tst_dialogsound.moc"

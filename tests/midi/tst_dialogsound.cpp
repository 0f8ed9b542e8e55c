// The test sounds of the instrument and metronome dialogs, queued on a MIDI player thread
// that plays through the internal synth port into a null sink of its own on the PulseAudio
// server of the test run, recorded back from its monitor: the metronome click sounds, and
// the instrument's phrase comes back at its pitches. Fails when no sound server is
// reachable.
#include "foundation/clock.h"
#include "foundation/widgettools.h"
#include "midi/CAsyncMidiSamplePlayer.h"
#include "midi/CMidiMetrConfig.h"
#include "midi/CMidiOut.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"

#include "support/audiotest.h"
#include "support/widgettest.h"

#include "tests/midi/monitorrecording.h"
#include "tests/midi/privatesink.h"

#include <QAudioDeviceInfo>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using monitorrecording::Frame;
using widgettest::handleNextModal;

namespace {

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

public:
    TestDialogSound() { audiotest::endAsTheProgram(); }

private slots:
    void testSoundsThroughTheSynth();
};

void TestDialogSound::testSoundsThroughTheSynth()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    // A sink of our own: other tests play into the shared one at the same time.
    CPrivateNullSink sink;
    const QAudioDeviceInfo monitor = sink.monitor();
    QVERIFY2(!monitor.isNull(), qPrintable(sink.error()));

    // The player plays through the first port, the internal synth.
    CMidiOut::setInternalSynthSound(true);
    CAsyncMidiSamplePlayer player;
    QVERIFY2(player.start(), qPrintable(player.getOpenError()));

    // Records from the monitor while action runs, and 0.8 s after it.
    auto record = [&monitor](const std::function<void()>& action) {
        return monitorrecording::record(monitor, action);
    };

    // The metronome's first beat: a loud woodblock, on the percussion channel.
    MidiMetrDlg metr;
    CMidiMetrConfig config;
    config.percKey[0][0] = 76;
    config.percVel[0][0] = 127;
    config.percKey[0][1] = -1;
    metr.setConfig(config);
    metr.setTestPlayer(&player, 9, 3);
    const std::vector<Frame> clickFrames = record([&] {
        auto watch = handleNextModal([&](QWidget*) {
            child<QPushButton>(&metr, "buPerc0")->click();
            metr.reject();
        });
        metr.exec();
    });
    QVERIFY2(clickFrames.size() > 50, "nothing recorded");
    double click = 0.0;
    for (const Frame& f : clickFrames)
        click = std::max(click, f.level);
    QVERIFY2(click > 0.05, qPrintable(QString("level %1 at the click").arg(click)));

    // The instrument's phrase on an organ (it speaks at once) from C4: C4 E4 G4 C5, then two
    // chords.
    MidiInstrDlg instr;
    instr.setInstr(19);
    instr.setTestPlayer(&player, 15, 2);
    const auto playPhrase = [&] {
        return record([&] {
            auto watch = handleNextModal([&](QWidget*) {
                setComboByData(child<QComboBox>(&instr, "cbTestOct"), 4);
                child<QPushButton>(&instr, "buTest")->click();
                instr.reject();
            });
            instr.exec();
        });
    };
    // The phrase's notes come back at their pitches. Its single notes are short (0.15 s)
    // and a busy sound server drops blocks now and then, so three of the four will do. A
    // player thread that a loaded machine holds back for some tenths of a second plays
    // only the last of the notes that fell due meanwhile: the phrase gets a second go.
    int notesHeard = 0;
    QString counts;
    for (int round = 0; round < 2 && notesHeard < 3; ++round) {
        const std::vector<Frame> frames = playPhrase();
        notesHeard = 0;
        counts.clear();
        for (int pitch : {60, 64, 67, 72}) {
            int count = 0;
            for (const Frame& f : frames)
                if (f.level >= 0.02 && std::fabs(f.pitch - pitch) < 0.3)
                    ++count;
            counts += QString(" %1: %2").arg(pitch).arg(count);
            if (count >= 3)
                ++notesHeard;
        }
    }
    player.stop();
    QVERIFY2(notesHeard >= 3, qPrintable("frames per pitch" + counts));
}

QTEST_MAIN(TestDialogSound)

#include "tst_dialogsound.moc"

#pragma once

// Test programs that use Qt's audio end as the program does.
//
// Qt's PulseAudio back end stops its main loop in an exit handler while the loop's thread
// may still be handling a message from the server, and the process crashes after its last
// test now and then. The program brings the back end up through startAudioBackEnd
// (sound/audiodevice.h) before its first use of Qt's audio, which makes the process leave
// without that teardown. A test program that uses Qt's audio itself (QAudioInput,
// QAudioOutput, QAudioDeviceInfo, QMediaPlayer) or runs the program's sound threads calls
// endAsTheProgram in its test object's constructor, before any of that, so that its back
// end is made and ended the program's way whichever use comes first.

#include "sound/audiodevice.h"
#include "tests/support/hangguard.h"

#include <QAudioDeviceInfo>
#include <QElapsedTimer>
#include <QString>
#include <QTest>

namespace audiotest {

inline void endAsTheProgram()
{
    startAudioBackEnd();
}

// The device of that direction and name, as soon as Qt's device list offers it: the list
// follows the sound server's events, and a sink that a test (or the server's start) has just
// made comes after a while. Handles the test's events meanwhile; null when it has not come within the
// hang guard.
inline QAudioDeviceInfo waitForDevice(QAudio::Mode mode, const QString& name)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (const QAudioDeviceInfo& d : listAudioDevices(mode))
            if (d.deviceName() == name)
                return d;
        if (waited.elapsed() > kHangGuardMs)
            return QAudioDeviceInfo();
        QTest::qWait(20);
    }
}

} // namespace audiotest

#include "sound/audiodevice.h"

#include "foundation/exitguard.h"

#include <QCoreApplication>

#include <mutex>
#include <thread>

// Qt's PulseAudio back end (one per process, made by the first use of Qt's audio) belongs
// to the thread that made it. When its server connection fails (the server died) it frees
// its main loop from a queued call in that thread, while the streams of the sound threads
// still use the loop, and the process aborts inside libpulse. Made in a thread of its own
// that has ended, that call never runs: after a server died, devices fail to open with
// their texts until the program starts again, and the device list keeps following the
// server's events. Its teardown at exit stops that main loop while the loop's thread may
// still be handling a message from the server, and crashes now and then: the process
// leaves without it.
void startAudioBackEnd()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread maker([] { QAudioDeviceInfo::availableDevices(QAudio::AudioOutput); });
        maker.join();
        skipEarlierExitHandlers();
    });
}

QList<QAudioDeviceInfo> listAudioDevices(QAudio::Mode mode)
{
    startAudioBackEnd();
    return QAudioDeviceInfo::availableDevices(mode);
}

QAudioDeviceInfo defaultAudioDevice(QAudio::Mode mode)
{
    startAudioBackEnd();
    return mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                      : QAudioDeviceInfo::defaultOutputDevice();
}

QAudioFormat pcm16Format(int channelCount, int sampleRate)
{
    QAudioFormat format;
    format.setChannelCount(channelCount);
    format.setSampleRate(sampleRate);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

bool findAudioDevice(QAudio::Mode mode, const QString& name, int channelCount, int sampleRate,
                     QAudioDeviceInfo* device, QAudioFormat* format, QString* error)
{
    const bool input = mode == QAudio::AudioInput;
    // The texts keep the translation contexts of the two threads that report them.
    const char* context = input ? "CSoundCapture" : "CSoundOutput";
    if (name.isEmpty()) {
        *device = defaultAudioDevice(mode);
        // Without a sound server there is no default device: that is an open failure, not
        // a refused format.
        if (device->isNull()) {
            *error = input ? QCoreApplication::translate(
                         context, "Fehler beim Öffnen von Standard-Sound-Eingabe-Gerät.")
                           : QCoreApplication::translate(
                               context, "Fehler beim Öffnen von Standard-Sound-Ausgabe-Gerät.");
            return false;
        }
    } else {
        *device = QAudioDeviceInfo();
        const QList<QAudioDeviceInfo> devices = listAudioDevices(mode);
        for (const QAudioDeviceInfo& info : devices) {
            if (info.deviceName() == name) {
                *device = info;
                break;
            }
        }
        if (device->isNull()) {
            *error =
                (input ? QCoreApplication::translate(
                     context, "Fehler beim Öffnen von Sound-Eingabe: '%1' ist kein gültiges "
                              "Gerät.")
                       : QCoreApplication::translate(
                           context, "Fehler beim Öffnen von Sound-Ausgabe: '%1' ist kein gültiges "
                                    "Gerät."))
                    .arg(name);
            return false;
        }
    }

    *format = pcm16Format(channelCount, sampleRate);
    if (!device->isFormatSupported(*format)) {
        const QString channels = channelCount == 1 ? QCoreApplication::translate(context, "Mono")
                                                   : QCoreApplication::translate(context, "Stereo");
        *error =
            (input ? QCoreApplication::translate(
                 context, "Fehler beim Öffnen von Sound-Eingabe: Das gewünschte Format (%1, "
                          "Sample-Rate %2) wird nicht unterstützt.")
                   : QCoreApplication::translate(
                       context, "Fehler beim Öffnen von Sound-Ausgabe: Das gewünschte Format (%1, "
                                "Sample-Rate %2) wird nicht unterstützt."))
                .arg(channels)
                .arg(sampleRate);
        return false;
    }
    return true;
}

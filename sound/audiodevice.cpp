#include "sound/audiodevice.h"

#include "foundation/exitguard.h"

#include <QCoreApplication>

QList<QAudioDeviceInfo> listAudioDevices(QAudio::Mode mode)
{
    QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(mode);
    skipEarlierExitHandlers();
    return devices;
}

QAudioDeviceInfo defaultAudioDevice(QAudio::Mode mode)
{
    QAudioDeviceInfo device = mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                                         : QAudioDeviceInfo::defaultOutputDevice();
    skipEarlierExitHandlers();
    return device;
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

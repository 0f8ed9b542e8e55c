#include "sound/sounddevicelist.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace {

// The plug-in devices of the sound system's configuration (alsa-lib and alsa-plugins):
// they convert and pass on, but are no device of their own.
bool isPlugin(const QString& name)
{
    static const QSet<QString> kPlugins = {
        QStringLiteral("lavrate"),
        QStringLiteral("lavcrate"),
        QStringLiteral("samplerate"),
        QStringLiteral("samplerate_best"),
        QStringLiteral("samplerate_linear"),
        QStringLiteral("samplerate_medium"),
        QStringLiteral("samplerate_order"),
        QStringLiteral("speexrate"),
        QStringLiteral("speexrate_best"),
        QStringLiteral("speexrate_medium"),
        QStringLiteral("speex"),
        QStringLiteral("upmix"),
        QStringLiteral("vdownmix"),
        QStringLiteral("oss"),
        QStringLiteral("jack"),
        QStringLiteral("a52"),
        QStringLiteral("null"),
        QStringLiteral("dmix"),
        QStringLiteral("dsnoop"),
        QStringLiteral("usbstream"),
    };
    return kPlugins.contains(name.section(QLatin1Char(':'), 0, 0));
}

QString deviceText(const QString& name)
{
    const auto withName = [&name](const QString& words) { return words + " (" + name + ')'; };
    if (name == QLatin1String("default"))
        return withName(QCoreApplication::translate("Global", "Standardgerät des Systems"));
    if (name == QLatin1String("pulse"))
        return withName(QCoreApplication::translate("Global", "Sound-Server PulseAudio"));
    static const QRegularExpression kCard(QStringLiteral("CARD=([^,]+)"));
    const QRegularExpressionMatch card = kCard.match(name);
    if (card.hasMatch())
        return withName(
            QCoreApplication::translate("Global", "Soundkarte %1").arg(card.captured(1)));
    return name;
}

} // namespace

std::vector<CSoundDeviceItem> soundDeviceItems(const std::vector<QString>& names)
{
    std::vector<CSoundDeviceItem> devices;
    std::vector<CSoundDeviceItem> plugins;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        if (isPlugin(name))
            plugins.push_back(
                {name,
                 QCoreApplication::translate("Global", "%1 (Filter des Sound-Systems)").arg(name),
                 true});
        else
            devices.push_back({name, deviceText(name), false});
    }
    devices.insert(devices.end(), plugins.begin(), plugins.end());
    return devices;
}

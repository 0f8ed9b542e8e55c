#include "midi/CMidiPerc.h"

#include <QCoreApplication>

namespace {

const char* const g_percNames[CMidiPerc::lastKey - CMidiPerc::firstKey + 1] = {
    QT_TRANSLATE_NOOP("CMidiPerc", "Acoustic Bass Drum"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Bass Drum 1"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Side Stick"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Acoustic Snare"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Hand Clap"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Electric Snare"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Floor Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Closed High-Hat"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Floor Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Pedal High-Hat"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Open High-Hat"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low-Mid Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High-Mid Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Crash Cymbal 1"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Tom"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Ride Cymbal 1"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Chinese Cymbal"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Ride Bell"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Tambourine"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Splash Cymbal"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Cowbell"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Crash Cymbal 2"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Vibraslap"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Ride Cymbal 2"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Bongo"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Bongo"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Mute High Conga"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Open High Conga"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Conga"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Timbale"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Timbale"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Agogo"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Agogo"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Cabasa"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Maracas"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Short Whistle"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Long Whistle"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Short Guiro"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Long Guiro"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Claves"),
    QT_TRANSLATE_NOOP("CMidiPerc", "High Wood Block"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Low Wood Block"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Mute Cuica"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Open Cuica"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Mute Triangle"),
    QT_TRANSLATE_NOOP("CMidiPerc", "Open Triangle")};

} // namespace

QString CMidiPerc::getPercName(int key)
{
    if (key < firstKey || key > lastKey)
        return QString();
    return QCoreApplication::translate("CMidiPerc", g_percNames[key - firstKey]);
}

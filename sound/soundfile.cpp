#include "sound/soundfile.h"

#include "analysis/CWavePool.h"
#include "foundation/CSerializer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <utility>

// The texts belong to the sound set-up engine, which reports them.
bool readSoundFile(QFile& file, int rate, int minCount, CWavePool& pool, QString& error)
{
    const auto fail = [&](const char* text) {
        error = QCoreApplication::translate("CSoundWizard", text).arg(file.fileName());
        return false;
    };
    const char* const damaged =
        QT_TRANSLATE_NOOP("CSoundWizard", "Fehler: Die Sound-Datei '%1' ist beschädigt.");

    if (!file.seek(0))
        return fail(damaged);
    QDataStream ds(&file);
    CSerializer ar(&ds, false, true);
    int fileRate = 0;
    int count = 0;
    serInt32(ar, fileRate);
    serInt32(ar, count);
    if (!ar.isOk() || count < 0 || file.size() != 8 + 2 * qint64(count))
        return fail(damaged);
    if (fileRate != rate)
        return fail(QT_TRANSLATE_NOOP(
            "CSoundWizard", "Fehler: Die Sound-Datei '%1' besitzt eine falsche Sample-Rate."));
    if (count < std::max(minCount, 1))
        return fail(QT_TRANSLATE_NOOP("CSoundWizard", "Fehler: Die Sound-Datei '%1' ist zu kurz."));
    if (count > g_soundFileMaxCount)
        return fail(QT_TRANSLATE_NOOP("CSoundWizard", "Fehler: Die Sound-Datei '%1' ist zu lang."));

    CWavePool loaded(0);
    if (!file.seek(0))
        return fail(damaged);
    loaded.serialize(ar);
    if (!ar.isOk())
        return fail(damaged);
    pool = std::move(loaded);
    return true;
}

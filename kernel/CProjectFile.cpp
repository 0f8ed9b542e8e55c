#include "kernel/CProjectFile.h"

#include "foundation/CSaveFile.h"
#include "foundation/CSerializer.h"
#include "kernel/CSongDoc.h"

#include <QDataStream>
#include <QFile>

bool CProjectFile::write(QIODevice& device, CSongDoc& doc)
{
    QDataStream ds(&device);
    CSerializer ar(&ds, true, true);
    serInt32O(ar, kMagic);
    serInt32O(ar, kFileVersion);
    ds.setVersion(kStreamVersion);
    serInt32O(ar, kStreamVersion);
    doc.serialize(ar);
    return ds.status() == QDataStream::Ok;
}

CProjectFile::ReadResult CProjectFile::read(QIODevice& device, CSongDoc& doc)
{
    QDataStream ds(&device);
    CSerializer ar(&ds, false, true);
    int magic = 0;
    serInt32(ar, &magic);
    if (!ar.isOk() || magic != kMagic)
        return readUnknownFormat;
    int fileVersion = 0;
    int streamVersion = 0;
    serInt32(ar, &fileVersion);
    serInt32(ar, &streamVersion);
    if (!ar.isOk())
        return readDamaged;
    if (fileVersion > kFileVersion || streamVersion > ds.version())
        return readNewer;
    if (streamVersion < 1)
        return readDamaged;
    ds.setVersion(streamVersion);
    doc.serialize(ar);
    if (!ar.isOk() || !doc.checkInvariants())
        return readDamaged;
    return readOk;
}

bool CProjectFile::save(const QString& path, CSongDoc& doc, QString& error)
{
    // A document the loader would refuse is not written: the previous file stays.
    if (!doc.checkInvariants()) {
        error =
            CSaveFile::errorText(path, tr("Das Dokument ist fehlerhaft und ließe sich nicht wieder "
                                          "öffnen. Die bisherige Datei bleibt unverändert."));
        return false;
    }
    // Written aside: a failure leaves the previous file as it was.
    CSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file, doc) || !file.commit()) {
        error = file.errorText(path);
        return false;
    }
    return true;
}

bool CProjectFile::load(const QString& path, CSongDoc& doc, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Kann Datei '%1' nicht öffnen:\n%2").arg(path, file.errorString());
        return false;
    }
    switch (read(file, doc)) {
    case readOk:
        return true;
    case readUnknownFormat:
        error = tr("Kann Datei '%1' nicht öffnen:\nUnbekanntes Dateiformat.").arg(path);
        break;
    case readNewer:
        error = tr("Die Datei '%1' kann nicht geladen werden, da sie mit einer neueren "
                   "Programmversion erstellt wurde.\nBesorgen Sie sich die aktuelle "
                   "Programmversion, um diese Datei zu öffnen.")
                    .arg(path);
        break;
    case readDamaged:
        error = tr("Kann Datei '%1' nicht öffnen:\nDie Datei ist beschädigt.").arg(path);
        break;
    }
    return false;
}

#include "sound/CWaveFileIO.h"

#include "analysis/CWavePool.h"
#include "foundation/CSaveFile.h"
#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

#include <QByteArray>
#include <QDataStream>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr quint32 kFormatSize = 16; // bytes of the "fmt " part
constexpr quint16 kFormatPcm = 1;
constexpr quint32 kHeaderRest = 36; // header bytes after the RIFF size, "WAVE" to "data" size

short code16(float v)
{
    return short(std::clamp(roundToInt(double(v) * 32768.0), -32768, 32767));
}

quint8 code8(float v)
{
    // The sum in 64 bits: roundToInt clamps to the int range, to which 128 must still add.
    return quint8(std::clamp(qint64(roundToInt(double(v) * 128.0)) + 128, qint64(0), qint64(255)));
}

} // namespace

bool CWaveFileIO::writeWave(QIODevice& device, const CWavePool& pool0, const CWavePool* pool1,
                            bool bits16)
{
    quint16 channels = pool1 ? 2 : 1;
    const quint16 bytesPerSample = bits16 ? 2 : 1;
    quint16 blockSize = quint16(channels * bytesPerSample);
    quint32 rate = quint32(pool0.getSampleRate());
    const int count = pool0.getSize();
    // Sizes beyond 2 GB do not fit the header's fields for every reader.
    if (qint64(count) * blockSize > qint64(INT_MAX) - kHeaderRest)
        return false;
    quint32 dataSize = quint32(count) * blockSize;

    QDataStream ds(&device);
    CSerializer ar(&ds, true, true);
    quint32 riffSize = dataSize + kHeaderRest;
    quint32 formatSize = kFormatSize;
    quint16 format = kFormatPcm;
    quint32 byteRate = rate * blockSize;
    quint16 bits = quint16(8 * bytesPerSample);
    serChars(ar, "RIFF", 4);
    serDWORD(ar, riffSize);
    serChars(ar, "WAVE", 4);
    serChars(ar, "fmt ", 4);
    serDWORD(ar, formatSize);
    serWORD(ar, format);
    serWORD(ar, channels);
    serDWORD(ar, rate);
    serDWORD(ar, byteRate);
    serWORD(ar, blockSize);
    serWORD(ar, bits);
    serChars(ar, "data", 4);
    serDWORD(ar, dataSize);

    // The samples frame by frame, coded in one go and written in one piece.
    const CWavePool* pools[2] = {&pool0, pool1};
    if (bits16) {
        std::vector<short> codes(size_t(count) * channels);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                codes[size_t(i) * channels + size_t(c)] = code16((*pools[c])[i]);
        serShort16Array(ar, codes.data(), int(codes.size()));
    } else {
        QByteArray codes(count * channels, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                codes[i * channels + c] = char(code8((*pools[c])[i]));
        serChars(ar, codes.constData(), codes.size());
    }
    return ar.isOk();
}

bool CWaveFileIO::writeWaveFile(const CWavePool* pool0, const CWavePool* pool1, const QString& path,
                                bool bits16, QString& err)
{
    if (!pool0) {
        err = tr("Fehler: Kein Wave-Pool 0 angegeben.");
        return false;
    }
    if (pool1 && pool1->getSize() != pool0->getSize()) {
        err = tr("Fehler: Größe von Wave-Pool 0 und 1 sind unterschiedlich.");
        return false;
    }
    // A write that fails part-way must not pass for a file: the written bytes go away
    // and the previous file of that name stays.
    CSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        err = tr("Fehler: Die Datei '%1' konnte nicht geöffnet werden.").arg(path);
        return false;
    }
    if (!writeWave(file, *pool0, pool1, bits16) || !file.commit()) {
        err = file.errorText(path);
        return false;
    }
    return true;
}

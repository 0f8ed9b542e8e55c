#pragma once

#include <QCoreApplication>
#include <QString>

class CWavePool;
class QIODevice;

// Writes sample pools as uncompressed PCM WAV files: a 44-byte RIFF header ("RIFF",
// "WAVE", a 16-byte "fmt " part, "data") and the samples, little-endian, frame by frame.
// 16-bit samples are the value x 32768 rounded half away from zero and clamped to
// -32768..32767; 8-bit samples the value x 128 rounded, plus 128, clamped to 0..255.
class CWaveFileIO
{
    Q_DECLARE_TR_FUNCTIONS(CWaveFileIO)

public:
    // Writes pool0 (mono) or pool0 and pool1 (stereo, the channels interleaved) at pool0's
    // sample rate. The file appears complete or not at all: it is written beside its place
    // and replaces a file of that name only once every byte is written, so a failed write
    // (a full disk) leaves the previous file as it was. On failure false with a translated
    // text in err: no pool0, pools of different sizes, or a file that cannot be written
    // (the save file's text, which names the system's reason).
    static bool writeWaveFile(const CWavePool* pool0, const CWavePool* pool1, const QString& path,
                              bool bits16, QString& err);

    // The whole file into an open device; false when a write failed.
    static bool writeWave(QIODevice& device, const CWavePool& pool0, const CWavePool* pool1,
                          bool bits16);
};

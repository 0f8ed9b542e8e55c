#pragma once

// Reads the WAV files that tests and benchmarks take from outside the program (a recording
// kept beside the clone, the output of a peer program): RIFF/WAVE with 16-bit PCM or 32-bit
// float samples, plain or in the extensible form. More than one channel is mixed to mono; a
// 16-bit sample v reads as v / 32768.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

struct CWaveSamples
{
    int rate = 0;
    std::vector<float> samples;
};

// On failure false with the reason in error.
inline bool readWaveSamples(const QString& path, CWaveSamples& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const char* const base = bytes.constData();
    const auto u16 = [base](qint64 at) { return qFromLittleEndian<quint16>(base + at); };
    const auto u32 = [base](qint64 at) { return qFromLittleEndian<quint32>(base + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        error = QStringLiteral("%1 is no WAV file").arg(path);
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    for (qint64 at = 12; at + 8 <= bytes.size();) {
        const qint64 size = u32(at + 4);
        const qint64 body = at + 8;
        const qint64 avail = std::min<qint64>(size, bytes.size() - body);
        if (std::memcmp(base + at, "fmt ", 4) == 0 && avail >= 16) {
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
            if (format == 0xFFFE && avail >= 26) // extensible: the sub-format's first two bytes
                format = u16(body + 24);
        } else if (std::memcmp(base + at, "data", 4) == 0) {
            const bool pcm16 = format == 1 && bits == 16;
            const bool float32 = format == 3 && bits == 32;
            if (!(pcm16 || float32) || channels < 1 || rate == 0 || rate > 1000000) {
                error = QStringLiteral("%1: only 16-bit PCM and 32-bit float are read").arg(path);
                return false;
            }
            const int width = bits / 8;
            const qint64 frames = avail / (qint64(width) * channels);
            out.rate = int(rate);
            out.samples.assign(size_t(frames), 0.0f);
            for (qint64 i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const qint64 sample = body + (i * channels + c) * width;
                    if (float32) {
                        const quint32 word = u32(sample);
                        float value;
                        std::memcpy(&value, &word, sizeof value);
                        sum += value;
                    } else {
                        sum += qint16(u16(sample)) / 32768.0;
                    }
                }
                out.samples[size_t(i)] = float(sum / channels);
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    error = QStringLiteral("%1 has no data chunk").arg(path);
    return false;
}

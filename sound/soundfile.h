#pragma once

#include <QString>

class CWavePool;
class QFile;

// The sound files of the sound set-up, "sounds/forelle22050.bin" (the wave output test)
// and "sounds/SoundWizardWaveOutCalibr22050.bin" (the wave output calibration) in the
// module directory, hold one sample pool in its plain stored form: little-endian int32
// sample rate, int32 sample count, then exactly that many int16 samples.

// Sound files longer than this are refused (10 minutes at 22050 Hz).
inline constexpr int g_soundFileMaxCount = 600 * 22050;

// Reads such a file, opened for reading by the caller, into pool, and checks it first: a
// file whose size does not match its count (cut off, damaged or not a sound file at
// all), another sample rate than `rate`, fewer samples than minCount (at least 1) or more
// than g_soundFileMaxCount give false with a translated text in error and leave pool
// unchanged.
bool readSoundFile(QFile& file, int rate, int minCount, CWavePool& pool, QString& error);

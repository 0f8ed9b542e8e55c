#pragma once

#include "analysis/CWavePool.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CRecordRating.h"

#include <QString>

#include <vector>

class CSerializer;

// One take of one practice mode: its pitch curve (100 frames per second), its samples
// (22050 per second) and its rating summary. The document keeps the frame and sample
// counts equal to those of the take's mode.
struct CRecording
{
    enum {
        sampleRate = 22050,
        minSampleRun = 20 // shortest run of equal samples stored as one repeated block
    };

    CRecording();

    // At least one frame is voiced.
    bool hasPitch() const;

    // int32 version 1 (not evaluated when read); name; frames as an int32 count and the
    // records; samples in the run-length form (runs of at least 20); octShift as int32;
    // octAuto as one byte; rating.
    void ser(CSerializer& ar);

    QString name = QStringLiteral("XXX");
    std::vector<CPitchFrame> frames;
    CWavePool samples;
    int octShift = 0;     // octave shift of the shown and rated curve, -6..6
    bool octAuto = false; // the octave shift is chosen automatically
    CRecordRating rating;
};

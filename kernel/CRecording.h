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

    // The recognised pitch of a frame at the take's octave shift and the document's
    // standard pitch: its rawPitch moved by rawShift. It may lie outside 20.5..108.5 after
    // a shift; such a frame counts as toneless until a shift brings it back.
    double getRawPitch(int frame) const
    {
        return double(frames[size_t(frame)].rawPitch) + rawShift;
    }
    // Stores a recognised pitch, given at the take's octave shift and the document's
    // standard pitch, into a frame.
    void setRawPitch(int frame, double pitch)
    {
        frames[size_t(frame)].rawPitch = float(pitch - rawShift);
    }

    // int32 version 1 (not evaluated when read); name; frames as an int32 count and the
    // records, rawPitch written as getRawPitch; samples in the run-length form (runs of at
    // least 20); octShift as int32; octAuto as one byte; rating. Loading sets rawShift to 0.
    // Given the frame and sample counts of its mode, loading refuses (marks the archive as
    // damaged) a take whose stored counts differ as soon as it reads them, before it
    // reads or expands more.
    void ser(CSerializer& ar, int frameCount = -1, int sampleCount = -1);

    QString name = QStringLiteral("XXX");
    std::vector<CPitchFrame> frames;
    CWavePool samples;
    int octShift = 0; // octave shift of the shown and rated curve, -6..6
    // Semitones between the frames' rawPitch values and the pitch the curve is computed
    // from. Octave shifts and standard-pitch changes move this instead of the frames, so
    // shifting a take there and back never loses its recorded pitch. Not stored.
    double rawShift = 0.0;
    bool octAuto = false; // the octave shift is chosen automatically
    CRecordRating rating;
};

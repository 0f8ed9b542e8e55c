#pragma once

#include <QtGlobal>
#include <vector>

class CSerializer;
class CMidiMetrConfig;

// One sounding note of a MIDI channel state.
class CMidiSampleNote
{
public:
    CMidiSampleNote() = default;
    CMidiSampleNote(quint8 pitch_, quint8 velocity_, qint32 onsetId_ = 0)
        : pitch(pitch_), velocity(velocity_), onsetId(onsetId_)
    {}

    bool operator==(const CMidiSampleNote& o) const
    {
        return pitch == o.pitch && velocity == o.velocity && onsetId == o.onsetId;
    }
    bool operator!=(const CMidiSampleNote& o) const { return !(*this == o); }

    // One byte version 1, byte pitch, byte velocity, int32 onset id.
    void ser(CSerializer& ar);

    quint8 pitch = 60;
    quint8 velocity = 80; // 0 marks a silent note
    // Identifies the note-on that started the note: a change strikes the key again.
    qint32 onsetId = 0;
};

// The complete state of one MIDI channel: controllers, tuning, bend, program and the
// sounding notes. The defaults are the state after a channel reset.
class CMidiSample
{
public:
    CMidiSample() = default;

    bool operator==(const CMidiSample& o) const;
    bool operator!=(const CMidiSample& o) const { return !(*this == o); }

    // volume/127 * expression/127.
    double getGain() const;
    // Sets the channel gain to getGain() * max(factor, 0) through the volume (expression
    // 127); with scaleNotes a gain above 1 also scales the velocities.
    void scaleVolume(double factor, bool scaleNotes);
    void scaleVelocities(double factor, bool removeSilent);
    void removeSilentNotes();
    // Moves every note by semitones, folded by octaves into 0..127.
    void transpose(int semitones);

    void getNotePitches(std::vector<int>& pitches) const;
    // 128 entries each: velocity and onset id per pitch (0 where nothing sounds).
    void getNoteTables(std::vector<int>& velocities, std::vector<int>& onsetIds) const;
    void setNoteTables(const std::vector<int>& velocities, const std::vector<int>& onsetIds);
    // The notes become the metronome sound of one beat kind.
    void setMetrNotes(const CMidiMetrConfig& config, int beatKind, int onsetId);

    // Every value within its MIDI range (data bytes 0..127, pitch bend 0..16383, a finite
    // tuning within +-128 semitones), so that it can be sent as it is.
    bool isValid() const;

    // WORD version 1, volume, expression, pan, float tuning, bend range, WORD pitch bend,
    // program, int32 note count and the notes.
    void ser(CSerializer& ar);

    quint8 volume = 80;       // controller 7
    quint8 expression = 127;  // controller 11
    quint8 pan = 64;          // controller 10
    float tuning = 0.0f;      // semitones, registered parameters 1 and 2
    quint8 bendRange = 2;     // semitones, registered parameter 0
    quint16 pitchBend = 8192; // 0..16383
    quint8 program = 0;
    std::vector<CMidiSampleNote> notes;
};

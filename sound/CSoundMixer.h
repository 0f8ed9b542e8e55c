#pragma once

#include "kernel/CNoteSettings.h"
#include "kernel/CSoundConfig.h"
#include "kernel/CSoundSettings.h"

#include <QRecursiveMutex>

#include <vector>

class CKernel;
class CMidiSample;
struct CRecording;

// The part of the sound manager that runs on the player threads: a snapshot of every
// setting the MIDI player and the take's playback need, and the mixing they do with it.
// The GUI thread refreshes the snapshot (refresh); the MIDI player's sample callback
// (mixMidiSample) and the playback pool's sample callback (readWaveSample) read it on
// their threads. One recursive mutex guards the snapshot; the playback pool holds it over
// a batch of sample reads, during which the take's samples are read as well.
class CSoundMixer
{
public:
    // Kinds of MIDI commands, handed back to the sample callback.
    enum {
        kindTemplate = 0,
        kindClav = 1,
        kindInstrPreview = 2,
        kindMetrPreview = 3
    };
    enum {
        metrChannel = 9,
        previewChannel = 15
    };

    // GUI thread: copies what the players need from the kernel's document and
    // configuration. rec: a recording runs (the practice voice may fall silent); muted:
    // everything is silent; soloTone: the target tone that alone sounds while the course's
    // first-tone rule is in force.
    void refresh(CKernel& kernel, bool rec, bool muted, int soloTone);

    // MIDI player thread: scales a state of that kind for the volumes, mutes, instruments
    // and metronome (pos: its rhythm position in whole notes, -1 for none).
    void mixMidiSample(int channel, int kind, double pos, CMidiSample& sample) const;
    // Playback pool thread: operation 0 opens a batch of reads (locks), 1 returns the take's
    // sample at index with the volumes applied, 2 closes the batch (unlocks).
    float readWaveSample(int operation, int index);

    // The metronome clicks of a template state at rhythm position pos (whole notes) into
    // sample, with h the MIDI output volume factor and firstToneStart the rhythm time of
    // the first target tone (null without one). A beat of no length, or a count-in that
    // is over, adds nothing.
    static void addMetronome(CMidiSample& sample, double pos, const CSoundSettings& sound,
                             const CNoteSettings& notes, const double* firstToneStart, double h);

private:
    struct Snapshot
    {
        CSoundConfig cfg;
        double tuningOffset = 0.0;
        bool recFlag = false;
        bool muted = false;
        double soloStart = 0.0;
        double soloEnd = -1.0;
        std::vector<double> spToneStartsRhythm;
        std::vector<double> spToneEndsRhythm;
        std::vector<int> spTonePitches;
        std::vector<int> voiceChannels;
        std::vector<int> voicePartCounts;
        int practVoice = 0;
        CSoundSettings soundSett;
        CNoteSettings noteSett;
        const CRecording* take = nullptr; // what the playback reads
    };

    void mixTemplateSample(int channel, double pos, CMidiSample& sample) const;

    Snapshot m_snap;
    mutable QRecursiveMutex m_mutex;
};

#pragma once

#include "midi/CMidiMetrConfig.h"

#include <QMetaType>
#include <QVector>

#include <vector>

class CSerializer;

// The mix, metronome, tempo, loop and punch-in of playback and recording. Volumes are
// percent (0..200). The four per-voice lists have one entry per voice of the template.
struct CSoundSettings
{
    CSoundSettings() { setVoiceCount(1); }

    // Resizes the per-voice lists to n and sets every entry (existing ones too) to on, 100,
    // false and 0.
    void setVoiceCount(unsigned n);
    // The length of the per-voice lists, -1 when they differ.
    int getVoiceCount() const;

    bool operator==(const CSoundSettings& o) const;
    bool operator!=(const CSoundSettings& o) const { return !(*this == o); }

    // int32 version 4; recOn of both modes; recVol, specOn, specVol, specInstrOwn,
    // specInstr, specOffRec, accOn, accVol; voiceOn and voiceInstrOwn as bit vectors,
    // voiceVol and voiceInstr as int32 vectors (in the order on, vol, own, instr); metrOn,
    // metrVol, metrCountInOnly, metrNum, metrDenom; metrConfig; tempo of both modes; loop,
    // punch, punchPreS, punchPreBeats. Version 3 stores the metronome sound as the first
    // key of each beat kind (the second keys become none); version 2 ends after the tempo.
    void ser(CSerializer& ar);
    // Replaces damaged values by the defaults: volumes 0..200, programs 0..127, the
    // metronome interval a numerator 1..32 over a power-of-two denominator 1..32 (else one
    // beat of beatDenominator), the tempo factors within CSongDoc's limits, the lead-ins
    // 0..60 s and 0..64 beats.
    void sanitize(int beatDenominator);

    bool recOn[2] = {true, true}; // the take is heard on playback, per mode
    int recVol = 100;
    bool specOn = true; // the target tones are heard
    int specVol = 120;
    bool specInstrOwn = false; // target tones with specInstr, not the template's program
    int specInstr = 0;
    bool specOffRec = false; // target tones always silent while recording
    bool accOn = true;       // the accompaniment is heard
    int accVol = 70;         // master volume of the accompaniment
    QVector<bool> voiceOn;
    std::vector<int> voiceVol;
    QVector<bool> voiceInstrOwn;
    std::vector<int> voiceInstr; // MIDI program used when voiceInstrOwn is set
    bool metrOn = true;
    int metrVol = 100;
    bool metrCountInOnly = true; // the metronome sounds only during the count-in
    int metrNum = 1;             // metronome interval metrNum / metrDenom of a whole note
    int metrDenom = 4;
    CMidiMetrConfig metrConfig;
    double tempo[2] = {1.0, 1.0}; // playback tempo factor per mode
    bool loop = true;             // playback of the marked area loops
    bool punch = true;            // recording changes only the marked area
    double punchPreS = 2.0;       // free practice: lead-in before the area in s
    int punchPreBeats = 4;        // score mode: lead-in before the area in beats
};

Q_DECLARE_METATYPE(CSoundSettings)

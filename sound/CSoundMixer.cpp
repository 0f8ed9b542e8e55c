#include "sound/CSoundMixer.h"

#include "course/CCourseSett.h"
#include "foundation/CSoundLocker.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CKernel.h"
#include "kernel/CSongDoc.h"
#include "midi/CMidiSample.h"

#include <algorithm>
#include <cmath>

void CSoundMixer::refresh(CKernel& kernel, bool rec, bool muted, int soloTone)
{
    CSoundLocker lock(&m_mutex);
    const CSongDoc& d = *kernel.getSongDoc();
    Snapshot& s = m_snap;
    s.cfg = *kernel.getSoundConfig();
    s.tuningOffset = frqFactorToSemitones(d.getStdPitch() / 440.0);
    s.recFlag = rec;
    s.muted = muted;
    s.soloStart = 0.0;
    s.soloEnd = -1.0;
    const CTempoMap& tempo = d.getTempoMap();
    const int count = d.getSpToneCount();
    s.spToneStartsRhythm.resize(size_t(count));
    s.spToneEndsRhythm.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        s.spToneStartsRhythm[size_t(i)] = tempo.getRhythmT(d.getSpToneStarts()[size_t(i)]);
        s.spToneEndsRhythm[size_t(i)] = tempo.getRhythmT(d.getSpToneEnds()[size_t(i)]);
    }
    if (kernel.getCourseSett().firstToneOnly && !d.isExercisePassed() && soloTone >= 0
        && soloTone < count) {
        s.soloStart = s.spToneStartsRhythm[size_t(soloTone)];
        s.soloEnd = s.spToneEndsRhythm[size_t(soloTone)];
    }
    s.spTonePitches = d.getSpTonePitches();
    s.voiceChannels = d.getVoiceChannels();
    s.voicePartCounts = d.getVoicePartCounts();
    s.practVoice = d.getPractVoice();
    s.soundSett = d.getSoundSett();
    s.noteSett = d.getNoteSett();
    s.take = d.getCurrRec();
}

float CSoundMixer::readWaveSample(int operation, int index)
{
    if (operation == 0) {
        CSoundLocker::acquire(&m_mutex);
        return 0.0f;
    }
    if (operation == 2) {
        CSoundLocker::release(&m_mutex);
        return 0.0f;
    }
    CSoundLocker lock(&m_mutex);
    const Snapshot& snap = m_snap;
    const CRecording* take = snap.take;
    if (snap.muted || !take || index < 0 || index >= take->samples.getSize())
        return 0.0f;
    return float(take->samples[index] * volPercentToFactor(snap.cfg.nWaveOutVol)
                 * volPercentToFactor(snap.soundSett.recVol));
}

void CSoundMixer::mixMidiSample(int channel, int kind, double pos, CMidiSample& s) const
{
    CMidiSample* sample = &s;
    CSoundLocker lock(&m_mutex);
    const Snapshot& snap = m_snap;
    sample->tuning = float(snap.tuningOffset);
    const double h = volPercentToFactorSoft(snap.cfg.nMidiOutVol);
    const bool vb = snap.cfg.bMidiVelocityScale;
    if (kind == kindInstrPreview) {
        sample->scaleVolume(h, vb);
        return;
    }
    if (kind == kindMetrPreview) {
        sample->scaleVolume(2.5 * h, vb);
        return;
    }
    if (kind != kindTemplate)
        return;
    mixTemplateSample(channel, pos, s);
    if (snap.muted)
        sample->volume = 0;
}

void CSoundMixer::mixTemplateSample(int channel, double pos, CMidiSample& s) const
{
    const Snapshot& snap = m_snap;
    const CSoundSettings& sound = snap.soundSett;
    const double h = volPercentToFactorSoft(snap.cfg.nMidiOutVol);
    const bool vb = snap.cfg.bMidiVelocityScale;
    const double g = s.getGain();
    if (channel == metrChannel) {
        s.volume = 127;
        s.expression = 127;
    }
    const auto it = std::find(snap.voiceChannels.begin(), snap.voiceChannels.end(), channel);
    if (it != snap.voiceChannels.end()) {
        const size_t j = size_t(it - snap.voiceChannels.begin());
        const bool voiceOn = j < size_t(sound.voiceOn.size()) ? sound.voiceOn[int(j)] : true;
        const int voiceVol = j < sound.voiceVol.size() ? sound.voiceVol[j] : 100;
        const double accFactor =
            h * volPercentToFactorSoft(sound.accVol) * volPercentToFactorSoft(voiceVol);
        if (int(j) != snap.practVoice) {
            if (!sound.accOn || !voiceOn)
                s.notes.clear();
            if (channel == metrChannel)
                s.scaleVelocities(g * accFactor, true);
            else
                s.scaleVolume(accFactor, vb);
            if (j < size_t(sound.voiceInstrOwn.size()) && sound.voiceInstrOwn[int(j)]
                && j < sound.voiceInstr.size())
                s.program = quint8(sound.voiceInstr[j]);
        } else {
            const int parts = j < snap.voicePartCounts.size() ? snap.voicePartCounts[j] : 1;
            const bool silentRec = snap.recFlag && sound.specOffRec;
            if (parts <= 1) {
                if (!sound.specOn || silentRec)
                    s.notes.clear();
                s.scaleVolume(h * volPercentToFactorSoft(sound.specVol), vb);
            } else {
                // The melody note is the target tone's pitch, the rest of the chord is
                // mixed like accompaniment.
                double t = sound.specOn ? h * volPercentToFactorSoft(sound.specVol) : 0.0;
                if (silentRec)
                    t = 0.0;
                const double r = sound.accOn && voiceOn ? accFactor : 0.0;
                const double m = std::max(t, r);
                if (m == 0.0)
                    s.notes.clear();
                s.scaleVolume(m, vb);
                const double q = g > 0.0 ? s.getGain() / g : m;
                if (!s.notes.empty() && q > 0.0) {
                    int target = -1;
                    for (size_t i = 0; i < snap.spToneStartsRhythm.size(); ++i)
                        if (snap.spToneStartsRhythm[i] <= pos)
                            target = int(i);
                    int targetPitch = -1;
                    if (target >= 0 && pos < snap.spToneEndsRhythm[size_t(target)]
                        && size_t(target) < snap.spTonePitches.size())
                        targetPitch = snap.spTonePitches[size_t(target)];
                    bool hasTarget = false;
                    for (const CMidiSampleNote& n : s.notes)
                        hasTarget = hasTarget || n.pitch == targetPitch;
                    for (CMidiSampleNote& n : s.notes) {
                        const bool isTarget = hasTarget && n.pitch == targetPitch;
                        if (isTarget && m > t)
                            n.velocity = quint8(std::clamp(roundToInt(n.velocity * t / q), 0, 127));
                        else if (!isTarget && m <= t && m > r)
                            n.velocity = quint8(std::clamp(roundToInt(n.velocity * r / q), 0, 127));
                    }
                    s.removeSilentNotes();
                }
            }
            if (sound.specInstrOwn)
                s.program = quint8(sound.specInstr);
            if (snap.soloEnd > snap.soloStart && pos >= 0.0
                && (pos < snap.soloStart || pos >= snap.soloEnd))
                s.notes.clear();
        }
    }
    if (channel == metrChannel) {
        const double* firstTone =
            snap.spToneStartsRhythm.empty() ? nullptr : &snap.spToneStartsRhythm.front();
        addMetronome(s, pos, sound, snap.noteSett, firstTone, h);
    }
}

void CSoundMixer::addMetronome(CMidiSample& s, double pos, const CSoundSettings& sound,
                               const CNoteSettings& notes, const double* firstToneStart, double h)
{
    if (!sound.metrOn || pos < 0.0)
        return;
    if (sound.metrCountInOnly && !(firstToneStart && pos < *firstToneStart - 0.001))
        return;
    // An interval of no length (0/0 included) never reaches a division.
    if (sound.metrNum <= 0 || sound.metrDenom <= 0)
        return;
    const double beat = double(sound.metrNum) / sound.metrDenom;
    const double beatPos = std::floor((pos - notes.getBarShift().toDouble()) / beat);
    if (!(std::fabs(beatPos) < 1e9))
        return;
    const int k = int(beatPos);
    const int beatsPerBar = roundToInt(notes.time.getLength().toDouble() / beat);
    // An interval longer than the bar strikes every beat as a bar's first.
    const int kind = beatsPerBar >= 1 && modPos(k, beatsPerBar) != 0 ? 1 : 0;
    const CMidiMetrConfig& config = sound.metrConfig;
    for (int i = 0; i < 2; ++i) {
        const int key = config.percKey[kind][i];
        if (key < 0 || key > 127)
            continue;
        auto it = std::find_if(s.notes.begin(), s.notes.end(),
                               [key](const CMidiSampleNote& n) { return n.pitch == key; });
        if (it == s.notes.end()) {
            auto at = std::find_if(s.notes.begin(), s.notes.end(),
                                   [key](const CMidiSampleNote& n) { return n.pitch > key; });
            it = s.notes.insert(at, CMidiSampleNote(quint8(key), 0, 0));
        }
        const int velocity =
            std::min(127, roundToInt(config.percVel[kind][i] * 2.5 * h
                                     * volPercentToFactorSoft(sound.metrVol) * 80.0 / 127.0));
        it->velocity = quint8(std::max(int(it->velocity), std::max(velocity, 0)));
        it->onsetId = k;
    }
    s.removeSilentNotes();
}

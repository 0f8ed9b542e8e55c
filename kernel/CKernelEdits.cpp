// The kernel's document edits: every change a user makes to the document's settings, mode,
// voices, transposition, recording tempo, duration and takes.
#include "kernel/CKernel.h"

#include "sound/CSoundManager.h"

#include <algorithm>
#include <cmath>

double CKernel::getStaffLinePitch(int linePos) const
{
    const CNoteSettings& notes = m_songDoc.getNoteSett();
    const int step = notes.clef.getStepFromLinePos(linePos);
    // The transposition in diatonic steps as a fraction: whole octaves only would leave
    // the lines of a transposing instrument off by the rest of its interval.
    const double transpSteps = notes.transp / 12.0 * 7.0;
    return (step - transpSteps - 60 + 0.5) * (12.0 / 7.0) + 59.5;
}

void CKernel::setDisplaySett(const CDisplaySettings& sett)
{
    const int mode = m_songDoc.getPractMode();
    storeView(mode);
    const CDisplaySettings old = m_songDoc.getDisplaySett(mode);
    m_songDoc.setDisplaySett(mode, sett);
    if (mode == CSongDoc::modeSpec
        && (sett.lyricsVoice != old.lyricsVoice || sett.lyricsFillGaps != old.lyricsFillGaps)) {
        m_songDoc.updateLyrics();
        emit si_docModified();
        emit si_docUpdate();
        return;
    }
    emit si_docModified();
    emit si_docDisplaySettUpdate();
}

void CKernel::setClavSett(int nClavID, const CClavSettings& sett)
{
    m_songDoc.setClavSett(nClavID, sett);
    if (m_soundManager)
        m_soundManager->updateClavSound(nClavID);
    emit si_docModified();
    emit si_docClavSettUpdate(nClavID);
}

void CKernel::setSpToneSett(int spTone, const CSpToneSett& sett)
{
    setSoundState(soundOff);
    storeView(m_songDoc.getPractMode());
    m_songDoc.setSpToneSett(spTone, sett);
    m_songDoc.updatePractVoiceScore();
    emit si_docModified();
    emit si_docUpdate();
}

void CKernel::setPractMode(int mode)
{
    if (mode == m_songDoc.getPractMode())
        return;
    setSoundState(soundOff);
    storeView(m_songDoc.getPractMode());
    m_songDoc.setPractMode(mode);
    emit si_docModified();
    emit si_docUpdate();
}

void CKernel::setNoteSett(const CNoteSettings& sett)
{
    setSoundState(soundOff);
    storeView(m_songDoc.getPractMode());
    const bool newTime = sett.time != m_songDoc.getNoteSett().time;
    m_songDoc.setNoteSett(sett);
    m_songDoc.updatePractVoiceScore();
    if (newTime) {
        // The metronome beats once per beat of the new time signature.
        CSoundSettings sound = m_songDoc.getSoundSett();
        sound.metrNum = 1;
        sound.metrDenom = sett.time.denominator;
        m_songDoc.setSoundSett(sound);
    }
    emit si_docModified();
    emit si_docUpdate();
}

void CKernel::setSoundSett(const CSoundSettings& sett, bool modifies)
{
    CSoundSettings next = sett;
    // A tempo factor the players cannot run at (none, 0, negative) is never stored.
    next.sanitize(m_songDoc.getNoteSett().time.denominator);
    if (getSoundState() == soundRec) {
        // A recording runs at the template's tempo and keeps the range it records into.
        const CSoundSettings& old = m_songDoc.getSoundSett();
        next.tempo[m_songDoc.getPractMode()] = 1.0;
        next.loop = old.loop;
        next.punch = old.punch;
        next.punchPreS = old.punchPreS;
        next.punchPreBeats = old.punchPreBeats;
    }
    m_songDoc.setSoundSett(next);
    if (m_soundManager)
        m_soundManager->updateSoundSett();
    if (modifies)
        emit si_docModified();
    emit si_docSoundSettUpdate();
}

void CKernel::setRecogSett(const CRecogSettings& sett)
{
    const CRecogSettings old = m_songDoc.getRecogSett();
    if (sett == old)
        return;
    setSoundState(soundOff);
    clavKeysOff(-1);
    m_songDoc.setRecogSett(sett);

    // The stages from the first one the change touches, each over every take.
    enum {
        none,
        fromCorrection,
        fromDiscrete,
        fromSmoothing
    } from = none;
    if (sett.pitchCorr != old.pitchCorr)
        from = fromCorrection;
    else if (sett.discrPitchWin != old.discrPitchWin)
        from = fromDiscrete;
    else if (sett.smoothWin != old.smoothWin)
        from = fromSmoothing;
    const int modes[] = {CSongDoc::modeFree, CSongDoc::modeSpec};
    auto eachFrame = [this, &modes](void (CKernel::*stage)(int, bool, int, int)) {
        for (int mode : modes)
            for (int take = 0; take < m_songDoc.getRecCount(mode); ++take)
                for (int i = 0; i < m_songDoc.getFrameCount(mode); ++i)
                    (this->*stage)(i, false, mode, take);
    };
    if (from == fromCorrection) {
        eachFrame(&CKernel::correctRecPitch);
        eachFrame(&CKernel::removePitchJumps);
    }
    if (from != none && from <= fromDiscrete)
        eachFrame(&CKernel::calcDiscrPitch);
    if (from != none)
        eachFrame(&CKernel::smoothRecPitch);

    const bool recomputed = from != none;
    const bool rerated = recomputed || sett.softTol != old.softTol;
    if (rerated)
        calcAllRecRatings();

    emit si_docModified();
    emit si_docRecogSettUpdate();
    if (recomputed)
        emit si_docSongSampleUpdate(0, m_songDoc.getFrameCount(m_songDoc.getPractMode()) - 1);
    if (rerated && m_songDoc.getPractMode() == CSongDoc::modeSpec)
        emit si_spToneRatingUpdate(-1);
}

void CKernel::rebuildScore()
{
    m_songDoc.setSpTonesFromMidiVoice(m_songDoc.getPractVoice(), m_songDoc.getVoicePart());
    m_songDoc.updatePractVoiceScore();
    m_songDoc.updateLyrics();
}

void CKernel::recalcSpecTakes()
{
    // The discrete pitch of a score-mode frame depends on the target tones.
    for (int take = 0; take < m_songDoc.getRecCount(CSongDoc::modeSpec); ++take)
        calcRecPitchCurve(CSongDoc::modeSpec, take);
    calcAllRecRatings();
}

bool CKernel::transpose(int semitones, bool practVoiceOnly)
{
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec || semitones == 0)
        return true;
    constexpr int kPercussionChannel = 9;
    std::vector<int> voices;
    for (int v = 0; v < m_songDoc.getVoiceCount(); ++v)
        if (m_songDoc.getVoiceChannels()[size_t(v)] != kPercussionChannel
            && (!practVoiceOnly || v == m_songDoc.getPractVoice()))
            voices.push_back(v);
    // A note moved beyond the MIDI range would be folded back by octaves, which no later
    // reset could undo.
    for (int v : voices)
        if (!m_songDoc.getVoiceMaps()[size_t(v)].canTranspose(semitones)
            || std::abs(qint64(m_songDoc.getVoiceTransp()[size_t(v)]) + semitones) > 127) {
            m_lastError = tr("Die Transposition um %1 Halbtöne ist nicht möglich: Töne der "
                             "Vorlage lägen außerhalb des MIDI-Tonumfangs (0 bis 127).")
                              .arg(semitones);
            return false;
        }
    setSoundState(soundOff);
    storeView(CSongDoc::modeSpec);

    for (int v : voices)
        m_songDoc.transposeVoice(v, semitones);
    CNoteSettings notes = m_songDoc.getNoteSett();
    notes.key.transpose(semitones, 0);
    m_songDoc.setNoteSett(notes);

    rebuildScore();
    recalcSpecTakes();
    emit si_docModified();
    emit si_docUpdate();
    return true;
}

void CKernel::resetTranspose()
{
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec)
        return;
    setSoundState(soundOff);
    storeView(CSongDoc::modeSpec);

    for (int v = 0; v < m_songDoc.getVoiceCount(); ++v) {
        const int d = m_songDoc.getVoiceTransp()[size_t(v)];
        if (d != 0)
            m_songDoc.transposeVoice(v, -d);
    }
    CNoteSettings notes = m_songDoc.getNoteSett();
    notes.key = m_songDoc.getKey();
    m_songDoc.setNoteSett(notes);

    rebuildScore();
    recalcSpecTakes();
    emit si_docModified();
    emit si_docUpdate();
}

void CKernel::clearRec(double start, double end)
{
    setSoundState(soundOff);
    const int mode = m_songDoc.getPractMode();
    CRecording& rec = *m_songDoc.getCurrRec();

    const int frame1 = timeToPitchInd(end);
    for (int i = timeToPitchInd(start); i <= frame1; ++i)
        rec.frames[size_t(i)] = CPitchFrame();
    calcRecPitchCurve();
    if (mode == CSongDoc::modeSpec) {
        calcSpToneRating(-1);
        calcRecRating();
    }
    const int sample1 = timeToSampleInd(end);
    for (int i = timeToSampleInd(start); i <= sample1; ++i)
        rec.samples[i] = 0.0f;

    emit si_docModified();
    emit si_docSongSampleUpdate(0, m_songDoc.getFrameCount(mode) - 1);
    if (mode == CSongDoc::modeSpec)
        emit si_spToneRatingUpdate(-1);
}

void CKernel::setPractVoice(int voice, int part)
{
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec
        || (voice == m_songDoc.getPractVoice() && part == m_songDoc.getVoicePart()))
        return;
    setSoundState(soundOff);
    storeView(CSongDoc::modeSpec);

    m_songDoc.setPractVoice(voice, part);
    m_songDoc.resetRecs(CSongDoc::modeSpec);

    CNoteSettings notes = m_songDoc.getNoteSett();
    if (m_songDoc.isFromNotationFile())
        notes.transp = m_songDoc.getVoiceStaffTransp()[size_t(voice)];
    notes.resetQuant();
    m_songDoc.setNoteSett(notes);
    CSoundSettings sound = m_songDoc.getSoundSett();
    sound.specInstrOwn = false;
    sound.specInstr = 0;
    sound.setVoiceCount(unsigned(m_songDoc.getVoiceCount()));
    m_songDoc.setSoundSett(sound);
    CDisplaySettings display = m_songDoc.getDisplaySett(CSongDoc::modeSpec);
    display.lyricsVoice = -1;
    m_songDoc.setDisplaySett(CSongDoc::modeSpec, display);

    m_songDoc.setSpTonesFromMidiVoice(voice, part);
    m_songDoc.updatePractVoiceScore(&notes.clef);
    m_songDoc.setNoteSett(notes);
    m_songDoc.updateLyrics();

    calcSpToneRating(-1);
    calcRecRating();
    CViewSettings view = m_songDoc.getViewSett();
    view.resetTimeX1(CSongDoc::modeSpec);
    m_songDoc.setViewSett(view);
    emit si_docModified();
    emit si_docUpdate();
}

bool CKernel::setRecTempo(double tempo)
{
    const int mode = CSongDoc::modeSpec;
    const double old = m_songDoc.getRecTempo(mode);
    if (m_songDoc.getPractMode() != mode || tempo == old)
        return true;
    if (!(tempo >= CSongDoc::kMinRecTempo && tempo <= CSongDoc::kMaxRecTempo)) {
        m_lastError = tr("Das Aufnahmetempo muss zwischen 12,5 % und 800 % liegen.");
        return false;
    }
    const double r = tempo / old;
    // Every time of the template scales by 1 / r.
    if (m_songDoc.getSpecDuration() / r > CSongDoc::kMaxDuration) {
        m_lastError = tr("Bei diesem Aufnahmetempo wäre die Vorlage länger als %1 Minuten.")
                          .arg(CSongDoc::kMaxDuration / 60.0);
        return false;
    }
    setSoundState(soundOff);
    storeView(mode);

    m_songDoc.setRecTempo(tempo);
    CSoundSettings sound = m_songDoc.getSoundSett();
    sound.tempo[mode] /= r;
    m_songDoc.setSoundSett(sound);
    CTempoMap map = m_songDoc.getTempoMap();
    map.scaleTempo(1.0 / r);
    m_songDoc.setTempoMap(map);
    const double d = m_songDoc.getSpecDuration();
    m_songDoc.setDuration(mode, d);

    // Takes recorded at the old tempo no longer fit the template.
    const CRecording& current = *m_songDoc.getRec(mode, m_songDoc.getCurrRecIndex(mode));
    const QString name = current.name;
    const int octShift = current.octShift;
    const bool octAuto = current.octAuto;
    CRecording& take = *m_songDoc.resetRecs(mode, name);
    take.octShift = octShift;
    take.octAuto = octAuto;

    auto scaled = [r, d](double t) { return std::min(t / r, d); };
    m_songDoc.setPlayCursor(mode, scaled(m_songDoc.getPlayCursor(mode)));
    m_songDoc.setPlayStart(mode, scaled(m_songDoc.getPlayStart(mode)));
    m_mouseCursorPos[mode] = scaled(m_mouseCursorPos[mode]);
    const double a = m_songDoc.getAreaStart(mode);
    const double b = m_songDoc.getAreaEnd(mode);
    if (b > a)
        m_songDoc.setArea(mode, scaled(a), scaled(b));

    rebuildScore();
    calcSpToneRating(-1);
    calcRecRating();
    emit si_docModified();
    emit si_docUpdate();
    return true;
}

bool CKernel::setDocDuration(double secs)
{
    const int mode = CSongDoc::modeFree;
    const double old = m_songDoc.getDuration(mode);
    if (m_songDoc.getPractMode() != mode || secs == old)
        return true;
    if (!(secs > 0.0 && secs <= CSongDoc::kMaxDuration)) {
        m_lastError = tr("Die Dauer muss mehr als 0 und höchstens %1 Minuten betragen.")
                          .arg(CSongDoc::kMaxDuration / 60.0);
        return false;
    }
    setSoundState(soundOff);
    storeView(mode);

    // Every take of the mode follows, not only the first: all must keep the mode's frame
    // and sample counts, whichever is current.
    m_songDoc.setDuration(mode, secs);
    if (secs < old) {
        m_songDoc.setPlayCursor(mode, 0.0);
        m_songDoc.setPlayStart(mode, 0.0);
        m_mouseCursorPos[mode] = 0.0;
        m_songDoc.setArea(mode, 0.0, -1.0);
        CViewSettings view = m_songDoc.getViewSett();
        view.resetTimeX1(mode);
        m_songDoc.setViewSett(view);
    }
    emit si_docModified();
    emit si_docUpdate();
    return true;
}

#pragma once

// Documents for the project-file tests and the benchmark: a rich document that sets every
// stored field away from its default, deterministically.

#include "kernel/CSongDoc.h"

#include <cmath>

namespace projectfixture {

inline CMidiSampleMap chordMap(const std::vector<std::vector<int>>& chords, double step)
{
    CMidiSampleMap map;
    int onset = 1;
    double t = 0.0;
    for (const auto& pitches : chords) {
        CMidiSample s;
        s.program = 41;
        for (int p : pitches)
            s.notes.emplace_back(quint8(p), quint8(90), onset++);
        map.addSample(t, s);
        t += step;
    }
    map.addSample(t, CMidiSample());
    return map;
}

// Two voices in 3/4, the second with lyrics; target tones, notation and lyrics built; two
// score-mode takes with pitch and samples; every settings record changed.
inline void fillRichDoc(CSongDoc& doc, double specSecs = 3.0)
{
    CSongTemplate t;
    t.fromNotationFile = false;
    t.key.set(-2, true);
    t.pickup = true;
    t.countInOffset = CRational(3, 4);
    t.importOptions.importRepeat = false;
    t.tempoMap.setFromRhythmT({0.0, 1.0}, {2.0, 1.6});
    t.voiceNames = {QStringLiteral("Sopran"), QStringLiteral("Alt")};
    t.voiceChannels = {0, 3};
    t.voiceMaps = {chordMap({{67}, {69, 65}, {70}, {72}}, 0.25), chordMap({{60}, {62}}, 0.5)};
    CMidiLyricTab lyrics;
    lyrics.times = {0.0, 0.5};
    lyrics.texts = {QStringLiteral("Ky"), QStringLiteral("ri_")};
    t.voiceLyrics = {CMidiLyricTab(), lyrics};
    t.voicePartCounts = {2, 1};
    t.voiceStaffIdA = {1, 2};
    t.voiceStaffIdB = {3, 4};
    t.voiceStaffTransp = {0, -12};
    doc.setTemplate(t, 0, 2);
    doc.transposeVoice(1, 2);
    doc.setRecTempo(0.8);
    doc.setStdPitch(443.0);
    doc.setDuration(CSongDoc::modeSpec, specSecs);
    doc.setDuration(CSongDoc::modeFree, 1.5);

    CNoteSettings note = doc.getNoteSett();
    note.time.set(3, 4);
    note.key = t.key;
    note.alt.setDefaultMinor();
    note.clef.set(CMusicClef::treble, -1);
    note.transp = -1;
    note.realTime = false;
    doc.setNoteSett(note);
    doc.setSpTonesFromMidiVoice(0, 2);
    CSpToneSett sett;
    sett.spelling = -1;
    doc.setSpToneSett(1, sett);
    doc.updatePractVoiceScore();
    doc.updateLyrics();

    doc.resetRecs(CSongDoc::modeSpec, QStringLiteral("Erste"));
    doc.addRec(CSongDoc::modeSpec, doc.createRec(QStringLiteral("Zweite"), CSongDoc::modeSpec));
    for (int k = 0; k < 2; ++k) {
        CRecording& rec = *doc.getRec(CSongDoc::modeSpec, k);
        for (size_t i = 20; i < rec.frames.size() / 2; ++i) {
            CPitchFrame& f = rec.frames[i];
            f.rawPitch = float(67.0 + 0.01 * double(i % 7) + k);
            f.corrPitch = f.rawPitch;
            f.smoothPitch = f.rawPitch;
            f.discrPitch = f.discrPitchRaw = short(67 + k);
            f.voiced = f.toneAboveThr = true;
            f.level = 0.25f;
            f.toneLevel = 0.2f;
            f.otAmps = {1.0f, 0.5f, 0.25f};
        }
        for (int i = 1000; i < 9000; ++i)
            rec.samples[i] = float(0.5 * std::sin(0.05 * i * (k + 1)));
        rec.octShift = k;
        rec.octAuto = k == 0;
        rec.rating.completeness = 0.75;
        rec.rating.meanError = 0.125;
        rec.rating.calcTotalError();
    }
    doc.getRec(CSongDoc::modeFree, 0)->name = QStringLiteral("Frei");
    doc.setCurrRecIndex(CSongDoc::modeSpec, 1);
    doc.setPractMode(CSongDoc::modeSpec);
    doc.setPlayCursor(CSongDoc::modeFree, 0.25);
    doc.setPlayCursor(CSongDoc::modeSpec, 1.25);
    doc.setPlayStart(CSongDoc::modeFree, 0.5);
    doc.setPlayStart(CSongDoc::modeSpec, 0.75);
    doc.setArea(CSongDoc::modeFree, 0.1, 0.9);
    doc.setArea(CSongDoc::modeSpec, 0.5, 2.5);
    doc.setMarkedKeys({60, 64, 67});

    CViewSettings view = doc.getViewSett();
    view.timeZoom[1] = 222.0;
    view.pitchZoom[0] = 17.0;
    doc.setViewSett(view);
    CRecogSettings recog = doc.getRecogSett();
    recog.softTol = !recog.softTol;
    doc.setRecogSett(recog);
    CRatingSettings rating = doc.getRatingSett();
    rating.tolCent[1] = 35;
    doc.setRatingSett(rating);
    CDisplaySettings display = doc.getDisplaySett(CSongDoc::modeSpec);
    display.lyricsSize = 2;
    display.lyricsVoice = 1;
    doc.setDisplaySett(CSongDoc::modeSpec, display);
    display = doc.getDisplaySett(CSongDoc::modeFree);
    display.backgrClavIntens = 40;
    doc.setDisplaySett(CSongDoc::modeFree, display);
    CSoundSettings sound = doc.getSoundSett();
    sound.voiceVol[1] = 55;
    sound.tempo[1] = 0.9;
    sound.metrCountInOnly = false;
    doc.setSoundSett(sound);
    CClavSettings clav = doc.getClavSett(CSongDoc::clavOvertone);
    clav.vol = 70;
    clav.instr = 19; // a program besides the standard ones is also the alternative
    clav.instrAlt = 19;
    doc.setClavSett(CSongDoc::clavOvertone, clav);
    doc.setExercisePassed(true);
}

} // namespace projectfixture

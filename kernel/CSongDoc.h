#pragma once

#include "kernel/CClavSettings.h"
#include "kernel/CDisplaySettings.h"
#include "kernel/CMusicChord.h"
#include "kernel/CMusicKey.h"
#include "kernel/CNoteSettings.h"
#include "kernel/CQuantSettings.h"
#include "kernel/CRatingSettings.h"
#include "kernel/CRational.h"
#include "kernel/CRecogSettings.h"
#include "kernel/CRecording.h"
#include "kernel/CSoundSettings.h"
#include "kernel/CTempoMap.h"
#include "kernel/CViewSettings.h"
#include "midi/CMidiLyricTab.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CSpecImportOptions.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

class CDisplaySettManager;
class CRecogSettManager;
class CSerializer;

// What the document takes over from an imported template. The per-voice lists have one
// entry per voice, all of the same length, at least 1.
struct CSongTemplate
{
    bool fromNotationFile = false;               // a notation file rather than a Standard MIDI File
    QString notationSuffix = QStringLiteral(""); // its suffix without the dot
    std::vector<char> notationBytes;             // the whole notation file
    CMusicKey key;
    bool pickup = false;     // the first bar is a pickup bar
    CRational countInOffset; // rhythm time of the count-in bars before the first note
    CSpecImportOptions importOptions;
    CTempoMap tempoMap;

    std::vector<QString> voiceNames;
    std::vector<int> voiceChannels;
    std::vector<CMidiSampleMap> voiceMaps;
    std::vector<CMidiLyricTab> voiceLyrics;
    std::vector<int> voicePartCounts; // most notes sounding together, at least 1
    std::vector<int> voiceStaffIdA;   // identifier of the voice's staff in the notation file
    std::vector<int> voiceStaffIdB;
    std::vector<int> voiceStaffTransp; // transposition recorded for that staff
};

// The practice document: per practice mode (0 free practice, 1 score mode) its duration,
// takes, current take, cursors, marked area and display settings; shared by both the
// standard pitch, the template with its voices, the target tones, the practice voice's
// notation and lyrics, and the settings records.
//
// Times are seconds, rhythm times whole notes, pitches MIDI numbers; frames count 10 ms
// (100 per second), samples 1/22050 s. The document keeps these invariants through its
// own operations; checkInvariants() verifies them, also for a document read from a file:
// - every mode lasts more than 0 and at most kMaxDuration seconds and has at least one
//   take, each with exactly that mode's frame and sample counts, and the mode's current
//   take exists;
// - the per-voice lists (and the sound settings' per-voice lists) have the voice count
//   (1 to kMaxVoices) as length and the practice voice exists; the tempo map and the
//   voice maps are well formed (their isValid); the per-tone, per-chord and
//   per-lyric lists have equal lengths each;
// - target tones are in time order, each ending after its start and no later than the
//   next one starts; tone pitches, marked keys and voice channels are MIDI numbers
//   (0..127, channels 0..15);
// - links between tones, chords and syllables point at existing entries (or say none);
// - the notation file's suffix is a plain word of letters and digits;
// - the frame-to-target-tone map covers the score-mode frames and is current.
// Takes are handed out for writing their frames and samples in place; resizing them is
// the document's business (setDuration). Broken index preconditions end the program.
class CSongDoc
{
    Q_DECLARE_TR_FUNCTIONS(CSongDoc)

public:
    enum {
        modeFree = 0,
        modeSpec = 1,
        framesPerSec = 100,
        samplesPerSec = 22050,
        clavMain = 0,
        clavOvertone = 1
    };
    static constexpr short kNoAccidental = -32768;

    // --- Limits ------------------------------------------------------------------------------
    // A practice mode lasts at most 60 minutes: the import, the recording tempo, the
    // free-practice duration and the loader refuse anything longer before it is allocated.
    static constexpr double kMaxDuration = 3600.0;
    // A template has at most 16 voices, the rows of the mixer panel.
    static constexpr int kMaxVoices = 16;
    // The recording tempo lies within 1/8..8 (the tempo slider's 12.5 % to 800 %), so the
    // playback tempo factor of a mode, the shown tempo divided by it, within 1/64..64.
    static constexpr double kMinRecTempo = 0.125;
    static constexpr double kMaxRecTempo = 8.0;
    static constexpr double kMinTempoFactor = 1.0 / 64.0;
    static constexpr double kMaxTempoFactor = 64.0;
    // The standard pitch in Hz.
    static constexpr double kMinStdPitch = 220.0;
    static constexpr double kMaxStdPitch = 880.0;

    CSongDoc();
    ~CSongDoc();
    CSongDoc(const CSongDoc&) = delete;
    CSongDoc& operator=(const CSongDoc&) = delete;
    // Replaces the whole document, takes included (a loaded project replacing the open one).
    CSongDoc& operator=(CSongDoc&&) = default;
    // A new document to load a project into: the same as a new one, except that its takes,
    // which loading replaces, are only a frame long.
    static std::unique_ptr<CSongDoc> createForLoading();

    // Empties the document: 60 s of free practice and 5 s of score mode with one new take
    // each, one voice "Übestimme", no target tones, default settings; the recognition
    // settings for new projects and the display profiles 0 and 6 when the managers are
    // given.
    void reset(const CRecogSettManager* recog = nullptr,
               const CDisplaySettManager* display = nullptr);

    // True when every invariant above holds; otherwise false with the first broken one in
    // *problem (a developer's text). This is also everything the loader demands of a file,
    // the limits above included: a document that passes saves into a file that loads.
    bool checkInvariants(QString* problem = nullptr) const;

    // The values the views rely on. Loading ends with this step, which replaces every
    // damaged value of a structurally sound document by its default, so that a take is
    // never lost for a setting:
    // - standard pitch within 220..880 Hz (else 440); recording tempo within 1/8..8 and the
    //   playback tempo factors within 1/64..64 (else 1.0);
    // - the play cursors and play starts finite and within the mode's duration (else 0),
    //   a marked area finite and within it (else none);
    // - every pitch frame's values finite and its semitones MIDI numbers (else the frame
    //   becomes an unvoiced default frame); a take's octave shift within -6..6 (else 0);
    // - the records' own rules (their sanitize functions): the shown pitch range with
    //   white-key ends and low < high, the recognition range within 0..127 with low <= high
    //   (each else 21..108); zooms finite and positive, the magnifier's within 40..1000 and
    //   5..200; the time signature and metronome interval with a numerator 1..32 and a
    //   power-of-two denominator 1..32 (else 4/4 and one beat); MIDI programs 0..127 and
    //   volumes 0..200; tolerances within 1..the largest one offered;
    // - the count-in within ten bars of the longest time signature (else none); the voices'
    //   programs 0..127 and transpositions -127..127 (else 0).
    // Durations, counts, the voice count, the tempo map, the voice maps and the links are
    // structure: a file that breaks them is refused as damaged. Profiles (the profile
    // managers) go through the same record rules when they are loaded.
    void sanitize();

    // The body of a project file (version 5): durations, takes, template, target tones,
    // notation, lyrics, selection and settings records. Loading reads into this document,
    // which should be a fresh one: fields an older body lacks keep its defaults (an older
    // body's part counts come from the voice maps). A body that breaks the document's
    // invariants (lists of different lengths, indexes out of range) loads as damaged: the
    // stream is marked corrupt and the document must be thrown away. After a clean load
    // the frame map is rebuilt.
    void serialize(CSerializer& ar);
    static constexpr int kBodyVersion = 5;

    // --- Durations and takes -------------------------------------------------------------

    double getDuration(int mode) const { return m_duration[checkMode(mode)]; }
    int getFrameCount(int mode) const { return m_frameCount[checkMode(mode)]; }
    int getSampleCount(int mode) const { return m_sampleCount[checkMode(mode)]; }
    // Sets the mode's duration with its frame count max(1, round(secs x 100)) and sample
    // count max(1, round(secs x 22050)), and resizes every take of the mode: new frames are
    // default frames, new samples 0, surplus ones dropped.
    void setDuration(int mode, double secs);

    // A new take for the mode, in no list yet: the mode's counts of default frames and
    // silent samples, named name or, when empty, "Freies Üben" / "Meine Aufnahme"; a
    // score-mode take chooses its octave automatically.
    std::unique_ptr<CRecording> createRec(const QString& name, int mode) const;
    // Deletes every take of the mode and makes one new take (createRec) the current one.
    CRecording* resetRecs(int mode, const QString& name = QString());
    // Appends a take with the mode's frame and sample counts (one from createRec) to the
    // mode's takes; returns its index.
    int addRec(int mode, std::unique_ptr<CRecording> take);

    int getRecCount(int mode) const { return int(m_takes[checkMode(mode)].size()); }
    CRecording* getRec(int mode, int index);
    const CRecording* getRec(int mode, int index) const;
    int getCurrRecIndex(int mode) const { return m_currTakes[checkMode(mode)]; }
    void setCurrRecIndex(int mode, int index);
    // The current take of the current mode.
    CRecording* getCurrRec() { return getRec(m_practMode, m_currTakes[m_practMode]); }
    const CRecording* getCurrRec() const { return getRec(m_practMode, m_currTakes[m_practMode]); }
    // Some take of the mode has a voiced frame.
    bool hasRec(int mode) const;

    // --- Mode and selection --------------------------------------------------------------

    int getPractMode() const { return m_practMode; }
    void setPractMode(int mode);
    bool hasSpec() const { return m_hasSpec; }
    int getPractVoice() const { return m_practVoice; }
    // 1 the highest note of the practice voice's chords, 2 the second highest ...; 0 the
    // lowest, -1 the second lowest ... (users clamp it to the notes present).
    int getVoicePart() const { return m_voicePart; }
    void setPractVoice(int voice, int part);

    double getPlayCursor(int mode) const { return m_playCursor[checkMode(mode)]; }
    void setPlayCursor(int mode, double secs) { m_playCursor[checkMode(mode)] = secs; }
    double getPlayStart(int mode) const { return m_playStart[checkMode(mode)]; }
    void setPlayStart(int mode, double secs) { m_playStart[checkMode(mode)] = secs; }
    // The marked area; there is one while end > start.
    double getAreaStart(int mode) const { return m_areaStart[checkMode(mode)]; }
    double getAreaEnd(int mode) const { return m_areaEnd[checkMode(mode)]; }
    void setArea(int mode, double start, double end);
    // Keys marked on the keyboard in free practice.
    const std::vector<int>& getMarkedKeys() const { return m_markedKeys; }
    void setMarkedKeys(const std::vector<int>& keys) { m_markedKeys = keys; }

    // --- Standard pitch and tempo ----------------------------------------------------------

    double getStdPitch() const { return m_stdPitch; }
    void setStdPitch(double hz) { m_stdPitch = hz; }
    // The recording tempo factor of score mode; 1.0 for free practice.
    double getRecTempo(int mode) const { return checkMode(mode) == modeSpec ? m_recTempo : 1.0; }
    void setRecTempo(double factor) { m_recTempo = factor; }

    // --- Template ----------------------------------------------------------------------------

    // Takes over an imported template: its fields, the programs of the voices
    // (CMidiSampleMap::getMainProgram), no user transposition, the lyrics flag, recording
    // tempo 1.0, the sound settings' per-voice lists for the new voice count, the practice
    // voice and part; the document then has a template (hasSpec). Target tones, notation
    // and lyrics stay as they were until they are rebuilt.
    void setTemplate(const CSongTemplate& t, int practVoice, int voicePart);

    bool isFromNotationFile() const { return m_fromNotationFile; }
    const QString& getNotationSuffix() const { return m_notationSuffix; }
    const std::vector<char>& getNotationBytes() const { return m_notationBytes; }
    const CMusicKey& getKey() const { return m_key; }
    bool hasPickup() const { return m_pickup; }
    const CRational& getCountInOffset() const { return m_countInOffset; }
    const CSpecImportOptions& getImportOptions() const { return m_importOptions; }
    const CTempoMap& getTempoMap() const { return m_tempoMap; }
    void setTempoMap(const CTempoMap& map) { m_tempoMap = map; }

    int getVoiceCount() const { return int(m_voiceNames.size()); }
    const std::vector<QString>& getVoiceNames() const { return m_voiceNames; }
    const std::vector<int>& getVoiceChannels() const { return m_voiceChannels; }
    const std::vector<CMidiSampleMap>& getVoiceMaps() const { return m_voiceMaps; }
    const std::vector<CMidiLyricTab>& getVoiceLyrics() const { return m_voiceLyrics; }
    const std::vector<int>& getVoicePartCounts() const { return m_voicePartCounts; }
    const std::vector<int>& getVoicePrograms() const { return m_voicePrograms; }
    const std::vector<int>& getVoiceStaffIdA() const { return m_voiceStaffIdA; }
    const std::vector<int>& getVoiceStaffIdB() const { return m_voiceStaffIdB; }
    const std::vector<int>& getVoiceStaffTransp() const { return m_voiceStaffTransp; }
    // Semitones the user transposed each voice by since the import.
    const std::vector<int>& getVoiceTransp() const { return m_voiceTransp; }
    bool hasLyrics() const { return m_hasLyrics; }
    // Transposes the voice's MIDI data and adds the semitones to its user transposition.
    void transposeVoice(int voice, int semitones);

    // The template's length in seconds: the latest end of a voice map, at least one whole
    // note, through the tempo map.
    double getSpecDuration() const;
    static double calcSpecDuration(const std::vector<CMidiSampleMap>& voiceMaps,
                                   const CTempoMap& tempoMap);
    // The number printed for the first bar: (pickup ? 0 : 1) minus the count-in bars.
    int getFirstBarNum() const;

    // --- Target tones ----------------------------------------------------------------------

    int getSpToneCount() const { return int(m_spToneStarts.size()); }
    const std::vector<double>& getSpToneStarts() const { return m_spToneStarts; }
    const std::vector<double>& getSpToneEnds() const { return m_spToneEnds; }
    const std::vector<int>& getSpTonePitches() const { return m_spTonePitches; }
    // First and last notation entry of each tone (0 and -1 when none).
    const std::vector<int>& getSpToneFirstChords() const { return m_spToneFirstChords; }
    const std::vector<int>& getSpToneLastChords() const { return m_spToneLastChords; }
    // The lyric syllable sung on each tone, -1 for none.
    const std::vector<int>& getSpToneLyrics() const { return m_spToneLyrics; }
    const std::vector<CSpToneSett>& getSpToneSetts() const { return m_spToneSetts; }

    // Replaces the target tones (the three lists of equal length, in time order); their
    // chord and lyric links and settings start afresh, and the frame map is rebuilt.
    void setSpTones(const std::vector<double>& starts, const std::vector<double>& ends,
                    const std::vector<int>& pitches);
    void setSpToneSett(int spTone, const CSpToneSett& sett);

    // The target tone sounding at secs (its start included, its end not), -1 for none.
    int findSpTone(double secs) const;
    // The target tone of a score-mode frame and, through core, whether the frame lies in
    // the tone's core; -1 (and no core) for a frame without tone or outside score mode.
    int getFrameSpTone(int frame, bool* core = nullptr) const;
    // The factor by which the soft tolerance widens the tolerance of a short tone: 2.0 up
    // to 0.2 s, 1.0 from 0.3 s, linear between; always 1.0 with soft tolerance off.
    double getTolFactor(int spTone) const;
    // t lies in the middle half of the tone, or at least 0.3 s inside both of its ends.
    bool isSpToneCoreTime(double t, int spTone) const;
    // Rebuilds the frame map from the target tones for every score-mode frame centre.
    void updateFrameSpToneMap();

    // Builds the target tones from the voice's channel states over the score-mode
    // duration: every new onset of the chosen part (1 the highest of the new onsets, 2 the
    // second highest ...; 0 the lowest, -1 the second lowest ...; clamped to those present)
    // starts a tone and ends the one before; a tone also ends when its own note stops.
    // Links and tone settings start afresh, and the frame map is rebuilt.
    void setSpTonesFromMidiVoice(int voice, int part);

    // --- Notation and lyrics of the practice voice ----------------------------------------

    // Rebuilds the notation of the practice voice: read again from the kept notation file
    // or quantised from the target tones, one note per chord (the practice part), shown at
    // the notation settings' transposition, with the printed accidentals and the links
    // between chords and tones. clefOut, when given, receives the clef to show.
    void updatePractVoiceScore(CMusicClef* clefOut = nullptr);
    // The clef that shows the notation's mean step closest to the middle line: treble,
    // treble an octave lower or bass.
    void calcPractVoiceClef(CMusicClef* out) const;
    // Rebuilds the syllables of the lyric voice (score-mode display settings) up to the
    // score-mode duration, filling its gaps from other voices when the settings ask for it,
    // and links them to the target tones starting with them.
    void updateLyrics();

    const std::vector<CMusicChord>& getPractChords() const { return m_practChords; }
    // The accidental printed before each chord's note, kNoAccidental for none.
    const std::vector<short>& getChordAccidentals() const { return m_chordAccidentals; }
    // The target tone of each chord, -1 for rests and unmatched chords.
    const std::vector<int>& getChordSpTones() const { return m_chordSpTones; }
    // Rhythm time of each chord's start, and of the end of the last one.
    const std::vector<double>& getChordStarts() const { return m_chordStarts; }
    double getChordsLength() const { return m_chordsLength; }

    const std::vector<double>& getLyricStarts() const { return m_lyricStarts; }
    const std::vector<double>& getLyricEnds() const { return m_lyricEnds; }
    const std::vector<QString>& getLyricTexts() const { return m_lyricTexts; }
    // The target tone starting with each syllable: 0 and -1 when none.
    const std::vector<int>& getLyricSpTones() const { return m_lyricSpTones; }
    const std::vector<int>& getLyricSpTones2() const { return m_lyricSpTones2; }

    // --- Settings records --------------------------------------------------------------------

    const CViewSettings& getViewSett() const { return m_viewSett; }
    void setViewSett(const CViewSettings& s) { m_viewSett = s; }
    const CRecogSettings& getRecogSett() const { return m_recogSett; }
    void setRecogSett(const CRecogSettings& s) { m_recogSett = s; }
    const CRatingSettings& getRatingSett() const { return m_ratingSett; }
    void setRatingSett(const CRatingSettings& s) { m_ratingSett = s; }
    const CDisplaySettings& getDisplaySett(int mode) const
    {
        return m_displaySetts[checkMode(mode)];
    }
    void setDisplaySett(int mode, const CDisplaySettings& s)
    {
        m_displaySetts[checkMode(mode)] = s;
    }
    const CSoundSettings& getSoundSett() const { return m_soundSett; }
    // The per-voice lists must have the voice count as length.
    void setSoundSett(const CSoundSettings& s);
    const CNoteSettings& getNoteSett() const { return m_noteSett; }
    void setNoteSett(const CNoteSettings& s) { m_noteSett = s; }
    const CClavSettings& getClavSett(int clav) const { return m_clavSetts[checkClav(clav)]; }
    void setClavSett(int clav, const CClavSettings& s) { m_clavSetts[checkClav(clav)] = s; }

    // The score-mode take has passed the course exercise.
    bool isExercisePassed() const { return m_exercisePassed; }
    void setExercisePassed(bool passed) { m_exercisePassed = passed; }

private:
    explicit CSongDoc(double takeSecs);
    void resetTo(const CRecogSettManager* recog, const CDisplaySettManager* display,
                 double freeSecs, double specSecs);
    static int checkMode(int mode);
    static int checkClav(int clav);
    void checkSpTone(int spTone, const char* method) const;
    // Everything checkInvariants checks except the frame map.
    QString findStructureProblem() const;
    // The mode's duration within the limits and its frame and sample counts matching it;
    // empty when they do.
    QString findSizeProblem(int mode) const;
    // The practice voice's chords of the kept notation file from the score start o,
    // behind the count-in rests; the file's clef (when it gives one) and key.
    void readNotationChords(const CRational& o, CMusicClef& clef, bool& clefFound,
                            CMusicKey& fileKey);
    // Chord and tone links, from the tones' midpoints (notation file) or from the notes'
    // tone indexes (quantised tones).
    void linkNotationChords();
    void linkQuantisedChords();

    // Per practice mode.
    double m_duration[2] = {0.0, 0.0};
    int m_frameCount[2] = {1, 1};
    int m_sampleCount[2] = {1, 1};
    std::vector<std::unique_ptr<CRecording>> m_takes[2];

    // Standard pitch and the template.
    double m_stdPitch = 440.0;
    bool m_fromNotationFile = false;
    QString m_notationSuffix = QStringLiteral("");
    std::vector<char> m_notationBytes;
    CMusicKey m_key;
    bool m_pickup = false;
    CRational m_countInOffset;
    CSpecImportOptions m_importOptions;
    CTempoMap m_tempoMap;
    double m_recTempo = 1.0;

    // Per voice.
    std::vector<QString> m_voiceNames;
    std::vector<int> m_voiceChannels;
    std::vector<CMidiSampleMap> m_voiceMaps;
    std::vector<CMidiLyricTab> m_voiceLyrics;
    std::vector<int> m_voicePartCounts;
    std::vector<int> m_voicePrograms;
    std::vector<int> m_voiceStaffIdA;
    std::vector<int> m_voiceStaffIdB;
    std::vector<int> m_voiceStaffTransp;
    std::vector<int> m_voiceTransp;
    bool m_hasLyrics = false;

    // Per target tone.
    std::vector<double> m_spToneStarts;
    std::vector<double> m_spToneEnds;
    std::vector<int> m_spTonePitches;
    std::vector<int> m_spToneFirstChords;
    std::vector<int> m_spToneLastChords;
    std::vector<int> m_spToneLyrics;
    std::vector<CSpToneSett> m_spToneSetts;

    // Per chord of the practice voice.
    std::vector<CMusicChord> m_practChords;
    std::vector<short> m_chordAccidentals;
    std::vector<int> m_chordSpTones;
    std::vector<double> m_chordStarts;
    double m_chordsLength = 0.0;

    // Per lyric syllable of the practice voice.
    std::vector<double> m_lyricStarts;
    std::vector<double> m_lyricEnds;
    std::vector<QString> m_lyricTexts;
    std::vector<int> m_lyricSpTones;
    std::vector<int> m_lyricSpTones2;

    // Mode, template choice and selection.
    int m_practMode = modeFree;
    int m_currTakes[2] = {0, 0};
    bool m_hasSpec = false;
    int m_practVoice = 0;
    int m_voicePart = 1;
    double m_playCursor[2] = {0.0, 0.0};
    double m_playStart[2] = {0.0, 0.0};
    std::vector<int> m_markedKeys;
    double m_areaStart[2] = {0.0, 0.0};
    double m_areaEnd[2] = {-1.0, -1.0};

    // Settings records.
    CViewSettings m_viewSett;
    CRecogSettings m_recogSett;
    CRatingSettings m_ratingSett;
    CDisplaySettings m_displaySetts[2];
    CSoundSettings m_soundSett;
    CNoteSettings m_noteSett;
    CClavSettings m_clavSetts[2];

    // Results; the frame map is derived, never stored.
    bool m_exercisePassed = false;
    std::vector<int> m_frameSpTones;
    std::vector<bool> m_frameSpToneCore;
};

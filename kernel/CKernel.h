#pragma once

#include "analysis/CFilterWindow.h"
#include "course/CCourseSett.h"
#include "kernel/CSongDoc.h"
#include "kernel/CSoundConfig.h"
#include "kernel/CSpToneRating.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCourse;
class CCourseList;
struct CCourseExRef;
class CDisplaySettManager;
class CGuiServices;
class CMidiSampleQueue;
class CPitchCorrector;
class CRecogSettManager;
class CSoundManager;
class CSoundWizard;
class CSpecImport;
class CTrovex;

// The application kernel: one per program run, created by the program's start in the GUI
// thread and reached through g_pKernel. It fixes the program's identity towards QSettings
// (moving an earlier version's settings over on the first start), chooses the languages,
// owns the practice document, the sound configuration, the profile managers and the
// pitch corrector, turns a take's recognised pitch into the curve that is drawn and rated,
// rates the target tones and takes, and announces every change through its signals.
//
// Operations that can fail return false and leave a translated text for getLastError.
// The stages of the pitch curve take a practice mode (-1: the current one) and a take
// number (-1: the mode's current take); frame indexes are clamped into the mode's frames.
class CKernel : public QObject
{
    Q_OBJECT

public:
    enum SoundState {
        soundOff = 0,   // nothing sounds
        soundPlay = 1,  // playing from the play cursor
        soundMouse = 2, // what lies under the mouse sounds
        soundRec = 3    // recording with live pitch analysis
    };
    Q_ENUM(SoundState)

    static constexpr int kVersionMajor = 1;
    static constexpr int kVersionMinor = 1;
    static constexpr int kVersionBuild = 5;
    static constexpr int kVersionRevision = 0;
    // Project files: magic number and the newest version this program writes and reads.
    static constexpr int kDocMagic = 0x23057801;
    static constexpr int kDocVersion = 3;
    // Handed to the course list for its progress files.
    static constexpr int kCourseMagic = 0x23057802;
    static constexpr int kCourseVersion = 1;
    // Versions of the profile blobs in the settings.
    static constexpr int kRecogProfilesVersion = 1;
    static constexpr int kDisplayProfilesVersion = 1;
    // The pitches a shifted take may reach; a frame moved beyond them counts as toneless.
    static constexpr double kRawPitchMin = 20.5;
    static constexpr double kRawPitchMax = 108.5;

    // The languages an installation's "distrib.ini" and the stored choice lead to.
    struct LanguageChoice
    {
        QString distribCode; // "de", "gb", "us" or "un"
        QString newLanguage; // the stored choice when it is offered, else empty (automatic)
        QString language;    // user-interface language
        QString docLanguage; // language of help, manual and videos
        bool toneNamesEn = false;
    };

    // Fixes the settings identity, moves earlier settings over on the first start,
    // creates the data folder and chooses the languages. Ends the program when the data
    // folder cannot be created or when another kernel exists.
    CKernel();
    // After init: writes "kernel/language" and "kernel/config" (a newer program's
    // configuration only when this run changed the configuration).
    ~CKernel() override;
    CKernel(const CKernel&) = delete;
    CKernel& operator=(const CKernel&) = delete;

    // Creates the profile managers, the pitch corrector and the course list (for the
    // user-interface language), restores "kernel/config" and starts a new document.
    bool init();
    const QString& getLastError() const { return m_lastError; }

    // The view state and help go through these services; the caller keeps them alive
    // while they are installed.
    void setGuiServices(CGuiServices* gui) { m_gui = gui; }

    // --- Identity and languages ------------------------------------------------------------

    static QString getVersionText(int level);
    static int getVersionMajor() { return kVersionMajor; }
    static int getVersionBuild() { return kVersionBuild; }
    // The QSettings application name of this version and of the two earlier ones whose
    // settings the first start takes over. Levels are separated by "\" on Windows (registry
    // keys) and by "/" elsewhere (sub-folders of the organisation's config folder).
    static QString getSettingsAppName();
    static QStringList getEarlierSettingsAppNames();
    // The rule behind the language fields: distribValue is the key "language" of
    // "distrib.ini", storedLanguage "kernel/language", langFolders the codes whose folder
    // exists in the module directory's "language" folder.
    static LanguageChoice chooseLanguages(const QString& distribValue,
                                          const QString& storedLanguage,
                                          const QStringList& langFolders);

    const QString& getLanguage() const { return m_languages.language; }
    // The language chosen for the next start; empty follows the installation.
    const QString& getNewLanguage() const { return m_languages.newLanguage; }
    void setNewLanguage(const QString& language) { m_languages.newLanguage = language; }
    static void getLanguageLists(std::vector<QString>& codes, std::vector<QString>& names);
    // The folder of the documentation language; its code through docLanguage.
    QString getLanguageDir(QString* docLanguage = nullptr) const;
    bool getToneNamesEn() const { return m_languages.toneNamesEn; }
    const QString& getDataDir() const { return m_dataDir; }

    // --- Owned objects ---------------------------------------------------------------------

    CSoundConfig* getSoundConfig() { return &m_soundConfig; }
    CSongDoc* getSongDoc() { return &m_songDoc; }
    CRecogSettManager* getRecogSettManager() const { return m_recogSettManager.get(); }
    CDisplaySettManager* getDisplaySettManager() const { return m_displaySettManager.get(); }
    CCourseList* getCourseList() const { return m_courseList.get(); }
    // The conversion library binding; null before init.
    CTrovex* getTrovex() const { return m_trovex.get(); }
    // The course of that id, null when there is none.
    CCourse* findCourse(const QString& id) const;
    // The id of that course, empty when it is none of the list's.
    QString getCourseName(const CCourse* course) const;
    // The rules of the open exercise's course; the record imposing nothing without one.
    CCourseSett getCourseSett() const;

    // Each stores the value and emits si_configSoundUpdate when it differs.
    void setWaveInThr(double thr);
    void setWaveOutVol(int percent);
    void setMidiOutVol(int percent);

    // --- Sound (the sound manager does the work) ------------------------------------------

    // Null while init has not made one (no sound threads were installed).
    CSoundManager* getSoundManager() const { return m_soundManager.get(); }
    // The sound manager's state change; on failure its text goes to getLastError.
    bool setSoundState(SoundState state);
    SoundState getSoundState() const;
    double getPlayCursorPos() const;
    // The time limited into the duration; while playing a looped marked area, into it.
    double limitPlayCursorPos(double secs) const;
    // Stores the limited time, lets a playback continue from there and emits
    // si_playCursorUpdate; a repeated value does nothing.
    void setPlayCursorPos(double secs);
    // The current mode has a marked area.
    bool hasArea() const;
    // Releases every key of the keyboard (-1: both).
    void clavKeysOff(int clav);

    // The sound set-up: the sound manager stops all sound and closes its devices, and
    // hands out an engine the caller owns until it gives it back to applySoundWizard, which
    // takes over its configuration when accepted (calibrated: with its latencies), deletes
    // it and reopens the devices; false with the text in err (not in getLastError).
    CSoundWizard* createSoundWizard();
    bool applySoundWizard(CSoundWizard* wizard, bool accepted, bool calibrated, QString& err);
    // The calibration sound of the sound set-up, relative to the module directory.
    static QString getCalibrSoundFile();

    // Where the last playback of the current mode started.
    double getPlayStartPos() const;
    // The range playback runs through, and the play position that many seconds ahead
    // wrapped into it (the play cursor without sound).
    void getPlayArea(double& start, double& end) const;
    double getPlayPosAhead(double secs) const;
    // Stores the time limited into the duration, lets mouse mode sound there and emits
    // si_mouseCursorUpdate; a repeated value does nothing.
    void setMouseCursorPos(double secs);
    // The marked area of the current mode, limited into the duration (end <= start: none);
    // refused while recording. Emits si_docModified, si_areaUpdate.
    void setArea(double start, double end);
    void selectAll();
    // The marked area, or the whole duration without one.
    void getAreaForClear(double& start, double& end) const;
    // The mouse left (true) or entered the practice view.
    void setMouseOutOfView(bool out);
    bool isMouseOutOfView() const;
    // The target tone under the mouse (0 on release), for the course's first-tone rule.
    void setMouseSpToneInd(int spTone);
    // Where the instrument and metronome dialogs play their previews.
    void getInstrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind);
    void getMetrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind);

    // Keyboard keys (nClavID 0 the main keyboard, 1 the overtone keyboard). In free
    // practice a press marks the keys held on that keyboard, or clears the marking when a
    // marked key is pressed on its own; then si_docModified, si_clavMarkPitchUpdate.
    void clavKeyPressed(int nClavID, int nPitch);
    void clavKeyReleased(int nClavID, int nPitch);

    // Writes the current take as a mono 16-bit WAV file; on failure the text goes to
    // getLastError and a file of that name stays as it was.
    bool exportWav(const QString& path);

    // --- Document --------------------------------------------------------------------------

    // An empty document from the default profiles; emits si_docUpdate.
    void newDoc();
    // Opens a project file. It is read into a fresh document, which replaces the open one
    // only when the file is complete and consistent (damaged settings load as their
    // defaults, CSongDoc::sanitize); a given exercise becomes the open course exercise,
    // otherwise none is open. Emits si_docUpdate.
    bool loadDoc(const QString& path, const CCourseExRef* exercise = nullptr);
    // Saves the document with the views' state; the previous file stays until the new
    // one is complete, and a document that its loader would refuse is not written.
    // Records an open course exercise as worked with the score-mode take's rating; when
    // that record cannot be written the save fails with its text (the project file is
    // written all the same).
    bool saveDoc(const QString& path);
    // Makes a successful import the practice template: score mode with one empty take,
    // the notation, sound and display settings of a new template, target tones, notation
    // and lyrics of the practice voice and part, all unrated. With an exercise the document
    // starts afresh, the exercise becomes the open one and its course's settings apply;
    // without one, settings the template does not touch stay. Emits si_docModified, then
    // si_docUpdate.
    void setSpec(const CSpecImport& import, int practVoice, int voicePart,
                 const CCourseExRef* exercise = nullptr);
    double getMouseCursorPos() const { return m_mouseCursorPos[m_songDoc.getPractMode()]; }
    // Counts the times the document was replaced (newDoc, loadDoc, setSpec), so that a
    // view holding on to a record of the document can tell that it belongs to an old one.
    int getDocGeneration() const { return m_docGeneration; }

    // --- Document edits --------------------------------------------------------------------
    // Each edit stops the sound where the change would disturb it, stores the views' state,
    // changes the document, rebuilds what depends on it and emits si_docModified, then the
    // signal by which the views refresh.

    // The pitch at which the staff line (or space) of that staff position is drawn across
    // the pitch plane: diatonic steps spread evenly at 12/7 semitones, moved down by the
    // notation's transposition in semitones (the notation shows the sounding pitch that
    // many semitones higher).
    double getStaffLinePitch(int linePos) const;
    // The display settings of the current mode; in score mode a changed lyrics voice or
    // gap filling rebuilds the lyrics (si_docUpdate), otherwise si_docDisplaySettUpdate.
    void setDisplaySett(const CDisplaySettings& sett);
    // Re-sends the keyboard's held keys; si_docClavSettUpdate.
    void setClavSett(int nClavID, const CClavSettings& sett);
    // Re-notates the practice voice; si_docUpdate.
    void setSpToneSett(int spTone, const CSpToneSett& sett);
    // Switches the practice mode (0 free practice, 1 score); si_docUpdate.
    void setPractMode(int mode);
    // Re-notates the practice voice; a new time signature sets the metronome to its beat;
    // si_docUpdate.
    void setNoteSett(const CNoteSettings& sett);
    // Applied to the running sound; a recording keeps its tempo 1.0, loop and punch-in; a
    // damaged value (a tempo factor the players cannot run at) becomes its default.
    // si_docSoundSettUpdate. A passing change (a preview that is put back) leaves out
    // si_docModified.
    void setSoundSett(const CSoundSettings& sett, bool modifies = true);
    // Recomputes the curves of every take as far as the change requires and re-rates;
    // si_docRecogSettUpdate, then si_docSongSampleUpdate and si_spToneRatingUpdate when
    // curves or ratings changed. An equal record does nothing.
    void setRecogSett(const CRecogSettings& sett);
    // Score mode: transposes every voice (or only the practice voice) but percussion by
    // semitones, with the key; resetTranspose undoes every transposition since the import.
    // Target tones, notation, lyrics, curves and ratings follow; si_docUpdate. A
    // transposition that would move a note of a transposed voice beyond 0..127 is refused
    // (false with the text for getLastError), so that the reset restores every pitch.
    bool transpose(int semitones, bool practVoiceOnly);
    void resetTranspose();
    // Clears the current take from start to end (s, both ends included): its frames, its
    // samples, and in score mode the ratings follow; si_docSongSampleUpdate.
    void clearRec(double start, double end);
    // Score mode: another practice voice or part; the score-mode takes start afresh with
    // one empty take. si_docUpdate.
    void setPractVoice(int voice, int part);
    // Score mode: records at another tempo factor (1.0 the template's tempo): the tempo
    // map, duration, cursors and area scale, the takes start afresh with one empty take of
    // the current one's name and octave. An equal factor does nothing; a factor outside
    // CSongDoc's limits or one that would make the template longer than
    // CSongDoc::kMaxDuration is refused (false with the text for getLastError) before
    // anything changes. si_docUpdate.
    bool setRecTempo(double tempo);
    // Free practice: another duration (s); every free-practice take keeps its frames and
    // samples up to the new end and is filled with silence after its old one; a shorter
    // duration puts cursors and view back to the start and drops the area. An equal
    // duration does nothing; none, 0 or one beyond CSongDoc::kMaxDuration is refused
    // (false with the text for getLastError). si_docUpdate.
    bool setDocDuration(double secs);

    // --- Times, indexes and pitches (current practice mode) --------------------------------

    int timeToPitchInd(double secs) const;
    static double pitchIndToTime(int frame) { return (frame + 0.5) / CSongDoc::framesPerSec; }
    int timeToSampleInd(double secs) const;
    static double sampleIndToTime(int sample) { return (sample + 0.5) / CSongDoc::samplesPerSec; }
    double pitchToFrq(double pitch) const;
    double frqToPitch(double frq) const;
    // The take's frame at that time, interpolated between its two nearest frames; rawPitch
    // is given at the take's octave shift. Past the last frame of a take shorter than its
    // mode (or of an empty one) the frame is a default, unvoiced one.
    void getRecPitchFrame(double secs, CPitchFrame& out, bool withOvertones, int mode = -1,
                          int take = -1) const;

    // --- Pitch-curve post-processing -------------------------------------------------------

    // Frames each stage needs to the right of the frame it finishes.
    static int getPitchCorrFrames() { return kPitchCorrFrames; }
    static int getJumpFrames() { return 1; }
    int getDiscrPitchFrames() const;
    int getSmoothFrames() const;

    // The four stages. A live stage looks only at frames up to the given one (a preview
    // while recording); the final one looks to both sides. The first decides which frames
    // carry a tone (a tone starts above the input threshold and may continue below it down
    // to a floor) and corrects their pitch.
    void correctRecPitch(int frame, bool live, int mode = -1, int take = -1);
    void removePitchJumps(int frame, bool live, int mode = -1, int take = -1);
    void calcDiscrPitch(int frame, bool live, int mode = -1, int take = -1);
    void smoothRecPitch(int frame, bool live, int mode = -1, int take = -1);
    // The four final stages, each over the whole take.
    void calcRecPitchCurve(int mode = -1, int take = -1);
    // What a recorder runs for frame n, just written into the current take: the four live
    // stages on n (the last two only when n came out voiced; all skipped without
    // livePreview), then each final stage on the frame that lies behind n by its own
    // look-ahead and that of every earlier stage. In score mode the target tone whose last
    // frame has now passed every stage is rated, and the take with it.
    struct RecFrameResult
    {
        int finished = -1;  // the frame the last stage finished (negative: none yet)
        int ratedTone = -1; // the tone rated now (-1: none)
    };
    RecFrameResult recordPitchFrame(int n, bool livePreview = true);

    // Clamps into 220..880 Hz; moves the pitch of every take so that it keeps its
    // frequency, recomputes curves and ratings; emits si_docModified, si_docUpdate.
    void setStdPitch(double frq);

    // --- Rating (current score-mode take) --------------------------------------------------

    void getSpToneRating(int spTone, CSpToneRating& out) const;
    // Rates one target tone, or all with -1.
    void calcSpToneRating(int spTone);
    // The take's summary from the tones' ratings.
    void calcRecRating();
    // Rates every score-mode take, then the current one's tones again.
    void calcAllRecRatings();
    // What a tone's mean error adds to a take's mean error: 0.2 e up to 0.5, then
    // 1 - 0.2 (1 - e), so that a tone outside the tolerance weighs far more.
    static double calcToneErrorValue(double error);
    void setRatingSett(const CRatingSettings& sett);
    // Octave shift (-6..6) of the current take and its automatic-octave flag.
    void setRecOct(int oct, bool octAuto, bool fromAuto);
    // Shifts a score-mode take with automatic octave by the octaves its rated tones miss.
    void adaptRecOct();
    // Once every target tone is rated within the tolerance: marks the exercise passed,
    // applies the course's rules for passing and emits si_exPassed.
    void checkExPassed();

signals:
    void si_configSoundUpdate();
    void si_docModified();
    void si_docUpdate();
    void si_docSongSampleUpdate(int nSample0, int nSample1);
    void si_docRecogSettUpdate();
    void si_docRatingSettUpdate();
    void si_docDisplaySettUpdate();
    void si_docSoundSettUpdate();
    void si_docNoteSettUpdate();
    void si_docClavSettUpdate(int nClavID);
    void si_recOctUpdate(int nOct, bool bOctAuto, bool bFromAuto);
    void si_spToneRatingUpdate(int nInd);
    void si_playCursorUpdate(double dPos);
    void si_playStartUpdate(double dPos);
    void si_mouseCursorUpdate(double dPos);
    void si_clavMarkPitchUpdate();
    void si_areaUpdate(double dTime0, double dTime1);
    void si_soundStateUpdate(CKernel::SoundState state);
    void si_waveInLevelUpdate(double dLevel);
    void si_clavReset(int nClavID);
    void si_recInputWaitUpdate(bool bWaiting);
    void si_exPassed();

private:
    // Whether frame i of the take carries a tone: above the input threshold (at the take's
    // shift, within the pitches a take may reach), or continuing a tone below it down to the
    // threshold's floor (CToneVoicing); reads frame i and frames before it only.
    bool continuesTone(const CRecording& rec, int i) const;

    static constexpr int kPitchCorrFrames = 10;

    void migrateSettings();
    void connectSoundManager();
    CGuiServices& gui();
    // The view state of the mode into the document.
    void storeView(int mode);
    // Replaces -1 by the current mode and take.
    CRecording& resolveTake(int& mode, int& take);
    const CRecording& resolveTake(int& mode, int& take) const;
    // What a stage works on: the take, its frame (the index clamped into the take) and
    // the resolved mode.
    struct StageFrame
    {
        CRecording& rec;
        int mode;
        int count;
        int i;
        CPitchFrame& f;
    };
    StageFrame getStageFrame(int frame, int mode, int take);
    // Moves every frame's pitch of the take by semitones and recomputes its curve.
    void shiftTake(int mode, int take, double semitones);
    // Target tones, notation and lyrics of the practice voice from the template again.
    void rebuildScore();
    // The final curve and the ratings of every score-mode take.
    void recalcSpecTakes();
    void rateSpTone(int spTone);

    CSoundConfig m_soundConfig;
    CSongDoc m_songDoc;
    int m_docGeneration = 0;
    LanguageChoice m_languages;
    QString m_dataDir;
    QString m_lastError;
    CGuiServices* m_gui = nullptr;

    // Created by init.
    std::unique_ptr<CSoundManager> m_soundManager;
    std::unique_ptr<CRecogSettManager> m_recogSettManager;
    std::unique_ptr<CDisplaySettManager> m_displaySettManager;
    std::unique_ptr<CPitchCorrector> m_pitchCorrector;
    std::unique_ptr<CCourseList> m_courseList;
    std::unique_ptr<CTrovex> m_trovex;
    // The configuration as init restored it, and whether it came from a newer program.
    CSoundConfig m_restoredConfig;
    bool m_newerConfigStored = false;

    std::vector<CSpToneRating> m_spToneRatings; // one per target tone
    double m_mouseCursorPos[2] = {0.0, 0.0};

    // Work buffers of the stages.
    std::vector<double> m_corrPitches;
    CFilterWindow m_liveSmoothWindow;
    CFilterWindow m_finalSmoothWindow;
};

extern CKernel* g_pKernel;

#pragma once

#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CMusicNote.h"
#include "kernel/CRecogSettings.h"
#include "shell/CGuiConfig.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

class ActionWidget;
class CDefaultAppQuery;
enum class DefaultApp;
class ClavWidget;
class DisplayWidget;
class MagnifierWidget;
class MainWidget;
class MainWindow;
class NoteWidget;
class OvertoneWidget;
class PitchWidget;
class QPixmap;
class QDockWidget;
class QtAssistant;
class ScaleWidget;
class ScrollZoomWidget;
class SoundBar;
class SpacerWidget;
class SoundWidget;
class CVideoPlayer;
class VideoDlg;

// The GUI controller: one per program run, a local object of the program's start,
// reached through g_pGui. It owns the main window (and through it every view and
// panel), keeps the user-interface settings that are not window geometry (the rating
// display mode in "gui/config" and the hint dialogs the user switched off in
// "gui/dialogs/dontShow"), receives the kernel's signals and serves the kernel's
// requests for the view state and for help. It owns the help viewer client, configured
// once for the module directory, the interface language and the help collection, and the
// non-modal tutorial video dialog of the help menu. GUI thread only.
class CGui : public QObject, public CGuiServices
{
    Q_OBJECT

public:
    // Reads "gui/config" and "gui/dialogs/dontShow", adds the notation font of the
    // module directory and creates the program's folder in the user's documents.
    CGui();
    // Writes "gui/config", then deletes the main window, stops a running help viewer and
    // removes the font again.
    ~CGui() override;
    CGui(const CGui&) = delete;
    CGui& operator=(const CGui&) = delete;

    // Creates the main window and connects it to the kernel. Called once, right after
    // construction, while the kernel (g_pKernel) exists.
    void connectAll();

    // Null before connectAll and after the main window was deleted.
    MainWindow* getMainWindow() const { return m_mainWindow; }
    // Called by the main window's constructor and destructor only.
    void setMainWindow(MainWindow* window) { m_mainWindow = window; }

    // The central widget with the practice view; it registers its parts and the spacers
    // beside the staff-header column, beside the keyboard panel and under the time ruler,
    // which the main window shows and hides with them.
    MainWidget* getMainWidget() const { return m_mainWidget; }
    void setMainWidget(MainWidget* widget) { m_mainWidget = widget; }
    void setViewSpacers(SpacerWidget* scoreSign, SpacerWidget* clav, SpacerWidget* scale);
    SpacerWidget* getSpacerScoreSign() const { return m_spacerScoreSign; }
    SpacerWidget* getSpacerClav() const { return m_spacerClav; }
    SpacerWidget* getSpacerScale() const { return m_spacerScale; }

    // The staff-header column: it stores itself here when it is built and clears its
    // entry when it is destroyed.
    NoteWidget* getNoteWidget() const { return m_noteWidget; }
    void setNoteWidget(NoteWidget* widget) { m_noteWidget = widget; }

    // The docked panels and their docks, registered by whoever creates them; a panel's
    // destructor clears its own entry. Null while not registered.
    void setPitchWidget(PitchWidget* widget, QDockWidget* dock);
    PitchWidget* getPitchWidget() const { return m_pitchWidget; }
    QDockWidget* getPitchDock() const { return m_pitchDock; }
    void setMagnifierWidget(MagnifierWidget* widget, QDockWidget* dock);
    MagnifierWidget* getMagnifierWidget() const { return m_magnifierWidget; }
    QDockWidget* getMagnifierDock() const { return m_magnifierDock; }
    void setDisplayWidget(DisplayWidget* widget, QDockWidget* dock);
    DisplayWidget* getDisplayWidget() const { return m_displayWidget; }
    QDockWidget* getDisplayDock() const { return m_displayDock; }
    void setSoundWidget(SoundWidget* widget, QDockWidget* dock);
    SoundWidget* getSoundWidget() const { return m_soundWidget; }
    QDockWidget* getSoundDock() const { return m_soundDock; }
    void setOvertoneWidget(OvertoneWidget* widget, QDockWidget* dock);
    OvertoneWidget* getOvertoneWidget() const { return m_overtoneWidget; }
    QDockWidget* getOvertoneDock() const { return m_overtoneDock; }

    // The current discrete pitch as last handed to the views: the semitone at the relevant
    // cursor (INT_MIN = none), its rating (-1 none, 0 within the tolerance, 1 outside it)
    // and the score note there (scoreIndex 0 = no score note). The meter and the keyboards
    // read it when they paint.
    void getCurrDiscretePitch(int& pitch, int& rating, CMusicNote& note) const;
    // Recomputes the current discrete pitch at the play cursor (while playing or
    // recording) or the mouse cursor, lets a held keyboard key win over it, and tells the
    // views only when pitch, rating or note changed.
    void updateCurrDiscretePitch();
    // The on-screen keyboard key held down (21..108); any other value releases it.
    void setClavKeyPitch(int pitch);
    // Stores the triple without telling anyone (the views read it when they paint).
    void setCurrDiscretePitch(int pitch, int rating, const CMusicNote& note);
    int getClavKeyPitch() const { return m_clavKeyPitch; }

    // The practice view's parts. Each widget stores itself here when it is built and
    // clears its entry when it is destroyed; every caller checks for null.
    ActionWidget* getActionWidget() const { return m_actionWidget; }
    void setActionWidget(ActionWidget* widget) { m_actionWidget = widget; }
    // The keyboard panel beside the plane and the time ruler under it; a new one is
    // connected to its bar (the pitch bar and the time bar).
    ClavWidget* getClavWidget() const { return m_clavWidget; }
    void setClavWidget(ClavWidget* widget);
    ScaleWidget* getScaleWidget() const { return m_scaleWidget; }
    void setScaleWidget(ScaleWidget* widget);
    // The time bar (horizontal) and the pitch bar (vertical, high pitches at the top). A
    // bar's window changes reach the views registered so far when it is registered;
    // connectAll connects the others and the bars' pictures.
    ScrollZoomWidget* getXScrZWidget() const { return m_xScrZWidget; }
    void setXScrZWidget(ScrollZoomWidget* bar);
    ScrollZoomWidget* getYScrZWidget() const { return m_yScrZWidget; }
    void setYScrZWidget(ScrollZoomWidget* bar);
    // The ids of the play cursor, play-start marker, mouse cursor and marked area on the
    // time bar, created by whoever hosts the bar; -1 while there is none.
    void setXScrZIds(int playCursor, int playStart, int mouseCursor, int markArea);
    int getPlayCursorID() const { return m_playCursorID; }
    int getPlayStartID() const { return m_playStartID; }
    int getMouseCursorID() const { return m_mouseCursorID; }
    int getMarkAreaID() const { return m_markAreaID; }
    // The time bar's picture: 0 mini tones, 1 time scale. A change renews the picture.
    void setXScrZState(int state);
    int getXScrZState() const { return m_xScrZState; }
    // The sound tool bar; its requests arrive in the slots below.
    SoundBar* getSoundBar() const { return m_soundBar; }
    void setSoundBar(SoundBar* bar) { m_soundBar = bar; }
    // Tempo, recording tempo and recognition settings of the current mode into the bar.
    void updateSoundBar();

    // The views' mouse cursor is suppressed: during playback after a second without mouse
    // motion. A change is passed to the practice plane and the time bar's mouse cursor.
    void setMouseCursorSupr(bool supr);
    bool isMouseCursorSupr() const { return m_mouseCursorSupr; }

    const CGuiConfig& getGuiConfig() const { return m_guiConfig; }
    // Kept until the controller is destroyed, then written; the main window shows the new
    // rating mode at once.
    void setGuiConfig(const CGuiConfig& config);

    // Runs the sound set-up wizard modally and applies its result: the devices it chose,
    // the level threshold and the recognition settings for new projects (on the first
    // run also for the open document). A device failure afterwards is reported, except
    // for a cancelled first run. True when the user finished the wizard.
    bool runSoundWizard(bool firstRun);
    // The tutorial videos from index first to last (0 and 1 are the two videos), in the
    // documentation language. Modal: a dialog of its own; true when it was accepted.
    // Otherwise the one non-modal dialog is shown (created on first use, shown again at
    // its last place after it was closed) or raised; false.
    bool showIntroVideos(bool modal, int first, int last);
    // Deletes the non-modal video dialog; nothing when there is none.
    void closeVideoDlg();
    VideoDlg* getVideoDlg() const { return m_videoDlg; }
    // Makes the players of the video dialogs (null: Qt Multimedia's); tests hand in a
    // stand-in that needs no decoder.
    using VideoPlayerFactory = CVideoPlayer* (*)();
    static void setVideoPlayerFactory(VideoPlayerFactory factory);
    // True once the tasks after the start have run (whether or not they ended the program).
    bool isAfterStartDone() const { return m_afterStartDone; }

    // The hint dialogs (by object name) that the user asked not to show again.
    bool isDontShow(const QString& name) const { return m_dontShow.contains(name); }
    bool hasDontShow() const { return !m_dontShow.isEmpty(); }
    const QStringList& getDontShow() const { return m_dontShow; }
    // Adds the name and stores the list; a name already listed changes nothing.
    void addDontShow(const QString& name);
    // Empties the list and stores it (also when it was empty already). The main window
    // hears of every stored change.
    void resetDontShow();

    // The program's folder in the user's documents ("." without a documents location);
    // where the file dialogs start.
    const QString& getUserDocDir() const { return m_userDocDir; }

    // The light colours of the time bar's picture: no rating, good, bad, and 256 steps
    // from good (rating error 0) to bad (error 1).
    const QColor& getColNoRating() const { return m_colNoRating; }
    const QColor& getColGood() const { return m_colGood; }
    const QColor& getColBad() const { return m_colBad; }
    const std::vector<QRgb>& getRatingGradient() const { return m_ratingGradient; }

    // --- Help ------------------------------------------------------------------------------

    // The module directory's "help_win" folder when it exists, else its "help" folder
    // (whether or not that exists).
    static QString getHelpDir();
    // The address of a help target (an anchor of the help page of that version and
    // language); an empty target gives an address ending in "#".
    static QString getHelpPageAddress(int versionMajor, const QString& language,
                                      const QString& target);
    QtAssistant* getQtAssistant() const { return m_qtAssistant; }
    // The help target that showNextHelpTarget opens: dialogs put together without a class
    // of their own set it before they connect their Help button and F1 to that slot.
    void setNextHelpTarget(const QString& target) { m_nextHelpTarget = target; }
    // Opens the PDF manual of the interface language with the desktop's viewer, once the
    // desktop has told its program for PDF files (the cursor shows the wait). When the
    // desktop has none it says so and offers the help viewer instead.
    void showHelpPdf();

    // Centres the pitch bar on the mean pitch of the target tones (score mode with target
    // tones only); called after the practice tones changed by a command.
    void centerYViewOnSpTones();

    // --- Play and record requests -----------------------------------------------------------

    // Score mode only: makes the tempo the recording tempo and keeps the same bars in
    // view (the time bar's window shrinks by the tempo ratio). False, after a box with the
    // kernel's reason, when the kernel refuses the tempo; true otherwise.
    bool setRecTempo(double dTempo);
    // The text of the "Fehler bei Sound" box: the reason, the hint to open the sound
    // set-up, line breaks as "<br>".
    static QString soundErrorText(const QString& reason);

    // CGuiServices.
    void storeViewState(CViewSettings& sett, int mode) override;
    // Opens the help page at that help target in the help viewer (started when it does
    // not run); failures are reported by the viewer client.
    void showHelp(const QString& topic) override;

    // The pictures behind the bars, allocated for the caller; null for a bar shorter than
    // two pixels (and, on the time bar, for an empty time range or an unknown picture).
    QPixmap* makeXScrZBackgrPixmap(int b) const;
    QPixmap* makeYScrZBackgrPixmap(int b) const;

public slots:
    // The kernel's signals, passed on to the views and panels that show the changed data.
    void on_configSoundUpdate();
    void on_docModified();
    void on_docUpdate();
    void on_docSongSampleUpdate(int nSample0, int nSample1);
    void on_docRecogSettUpdate();
    void on_docRatingSettUpdate();
    void on_docDisplaySettUpdate();
    void on_docSoundSettUpdate();
    void on_docNoteSettUpdate();
    void on_docClavSettUpdate(int nClavID);
    void on_recOctUpdate(int nOct, bool bOctAuto, bool bFromAuto);
    void on_spToneRatingUpdate(int nInd);
    void on_playCursorUpdate(double dPos);
    void on_playStartUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_clavMarkPitchUpdate();
    void on_areaUpdate(double dTime0, double dTime1);
    void on_soundStateUpdate(CKernel::SoundState state);
    void on_waveInLevelUpdate(double dLevel);
    void on_clavReset(int nClavID);
    void on_recInputWaitUpdate(bool bWaiting);
    void on_exPassed();
    void showNextHelpTarget();
    // The bars ask for their pictures during the emission (direct connections).
    void on_getXScrZBackgrPixmap(int b, QPixmap*& pPixmap);
    void on_getYScrZBackgrPixmap(int b, QPixmap*& pPixmap);

    // The single entry for sound-state requests (the sound tool bar, the practice plane,
    // the main window's Esc). Play and record first bring the play cursor into view; a
    // recording at a tempo other than the recording tempo settles the tempo first and may
    // end there (a cancelled question). A refused state shows "Fehler bei Sound".
    void on_soundStateRequest(CKernel::SoundState state);
    // One press goes back to the last play start, a second one within 0.5 s (or one while
    // the cursor does not lie after the play start) to the beginning.
    void on_soundRewind();
    void on_waveInThrChanged(double dThr);
    // The tempo shown in the tool bar (1.0 = 100 %), stored as the current mode's factor.
    void on_tempoChanged(double dTempo);
    // Score mode only: after a warning when a take would be lost, setRecTempo.
    void on_recTempoRequest(double dRecTempo);
    void on_recogSettChanged(const CRecogSettings& sett);
    void on_waveOutVolChanged(int nVol);
    void on_midiOutVolChanged(int nVol);
    // A file-open event of the platform, after the start: the main window opens the file.
    void on_fileOpen(const QString& sFile);

protected slots:
    // Once, right after the event loop started: the introduction video question (once
    // per installation), the sound set-up on the first run (cancelled, it ends the
    // program), then the files named on the command line or by an earlier file-open
    // event; from then on file-open events go to on_fileOpen.
    void runAfterStart();
    void on_videoDlgSaveGeometry(const QRect& rect);

private:
    void saveDontShow();
    void connectKernel();
    void connectBars();
    // The time bar's picture is renewed.
    void renewXScrZBackgr();
    void setMouseCursorPen();
    QPixmap* makeMiniTonesPixmap(int b) const;
    QPixmap* makeTimeScalePixmap(int b) const;
    // Settles the tempo before a recording; false when the user cancelled.
    bool settleRecTempo();
    // The free-practice hint that the tempo goes back to 100 %; true on OK.
    bool askFreeRecTempo(int tempoPercent);
    // The practice plane's preferred place of the play cursor, as a fraction of the width.
    double getCursorViewF() const;
    // The interface language; empty while no kernel exists.
    static QString language();
    // The second half of showHelpPdf, with the desktop's answer.
    void openHelpPdf(DefaultApp viewer);

    MainWindow* m_mainWindow = nullptr;
    MainWidget* m_mainWidget = nullptr;
    SpacerWidget* m_spacerScoreSign = nullptr;
    SpacerWidget* m_spacerClav = nullptr;
    SpacerWidget* m_spacerScale = nullptr;
    NoteWidget* m_noteWidget = nullptr;
    PitchWidget* m_pitchWidget = nullptr;
    QDockWidget* m_pitchDock = nullptr;
    MagnifierWidget* m_magnifierWidget = nullptr;
    QDockWidget* m_magnifierDock = nullptr;
    DisplayWidget* m_displayWidget = nullptr;
    QDockWidget* m_displayDock = nullptr;
    SoundWidget* m_soundWidget = nullptr;
    QDockWidget* m_soundDock = nullptr;
    OvertoneWidget* m_overtoneWidget = nullptr;
    QDockWidget* m_overtoneDock = nullptr;
    int m_playCursorID = -1;
    int m_playStartID = -1;
    int m_mouseCursorID = -1;
    int m_markAreaID = -1;
    int m_currPitch = INT_MIN;
    int m_currRating = -1;
    CMusicNote m_currScoreNote{60, 0};
    ScrollZoomWidget* m_xScrZWidget = nullptr;
    SoundBar* m_soundBar = nullptr;
    ActionWidget* m_actionWidget = nullptr;
    ClavWidget* m_clavWidget = nullptr;
    ScaleWidget* m_scaleWidget = nullptr;
    ScrollZoomWidget* m_yScrZWidget = nullptr;
    bool m_mouseCursorSupr = false;
    int m_clavKeyPitch = INT_MIN;
    int m_xScrZState = 0;
    // The sound state before the last state update.
    CKernel::SoundState m_prevSoundState = CKernel::soundOff;
    // elapsedSeconds of the last picture renewal while recording; 0 before the first.
    double m_lastRecRedraw = 0.0;
    bool m_recRedrawStarted = false;
    CGuiConfig m_guiConfig;
    QColor m_colNoRating;
    QColor m_colGood;
    QColor m_colBad;
    std::vector<QRgb> m_ratingGradient;
    double m_lastRewindTime = 0.0; // elapsedSeconds of the last rewind request
    QStringList m_dontShow;
    QtAssistant* m_qtAssistant = nullptr;
    CDefaultAppQuery* m_pdfViewerQuery = nullptr; // a child
    QString m_nextHelpTarget;
    QString m_userDocDir;
    int m_appFontId = -1;
    VideoDlg* m_videoDlg = nullptr;
    QRect m_rectVideoDlg; // null until the dialog reported its place
    bool m_afterStartDone = false;
};

extern CGui* g_pGui;

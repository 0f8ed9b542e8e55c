#pragma once

#include "kernel/CKernel.h"
#include "kernel/CMusicNote.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class CompletenessWidget;
class QFrame;
class QLabel;
class CMusicTime;
class GradeWidget;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QShortcut;
class QToolBar;
struct CCourseExRef;

// The program's single top-level window, created and deleted by the GUI controller. It
// keeps the current project's file and title (which form the window title), the list
// of recent project files, and the window settings: geometry, dock layout, the view
// toggles ("gui/showState") and recent files, read when it is built and written when it
// closes. The dock layout is restored once, after the window was first shown; the first
// start stores its layout as the one the view can be reset to ("gui/dockState0").
//
// It owns every command: the actions with their texts, icons, shortcuts and tips, the
// menus, the five tool bars with the octave controls and the overall rating of the take,
// and the Esc key. updateActions enables, checks and hides them after every change of the
// document, the practice mode or the course state.
//
// The practice plane holds the window's keyboard: there Space, Return, Home and the other
// keys reach the practice commands, while a field (the staff header's time signature, a
// spin box of the range panel or of a panel) takes them as text. The plane has the focus
// when the window first shows, takes it at a click and gets it back with View > Restore.
// Where Qt hands the focus on by itself, because the widget holding it was hidden or
// disabled (a tool bar that Restore hides or a narrower window pushes out of its row, a
// panel that goes, a row of the header's strip that folds) or is gone when the window is
// activated again, it goes to the plane instead of the next widget in the tab order; a
// field takes the focus only by a click, Tab or its label's key.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The most recent files the window remembers.
    static constexpr int kMaxRecentFiles = 10;
    // The object names of the practice view's parts whose visibility the window keeps
    // in "gui/showState" (the central widget gives its parts these names).
    static const QString kNoteWidgetName;
    static const QString kClavWidgetName;
    static const QString kScaleWidgetName;
    static const QString kXScrZWidgetName;

    // Registers itself with the GUI controller, creates the commands and reads the window
    // settings: without a stored geometry the window opens maximised.
    MainWindow();
    ~MainWindow() override;

    // Restores the dock layout of the last run; the first run stores its own layout as
    // the one to return to. Called once, after the first show().
    void restoreDockState();
    // Closes without the save question.
    void closeWithoutAsking();

    // The two pictures of the time scroll bar (mini tones, time scale), for its context
    // menu.
    QList<QAction*> xScrZStateActions() const;

    // The title when not empty, else the file's name without folder, else "Unbenannt".
    static QString getDocName(const QString& file, const QString& title);
    // Makes the file (and a title naming the document instead of it) current, sets the
    // window title and, for a file without a title, moves the file to the front of the
    // recent list.
    void setCurrentFile(const QString& file, const QString& title, bool bClearModified);
    const QString& getCurFile() const { return m_curFile; }
    const QString& getCurTitle() const { return m_curTitle; }
    const QStringList& getRecentFiles() const { return m_recentFiles; }
    // Texts and visibility of the recent-file actions and their separator.
    void updateRecentFileActions();

    // The recent-list rules: the file goes to the front without a duplicate; the list
    // keeps at most kMaxRecentFiles entries, the newest.
    static void addRecentFile(QStringList& list, const QString& file);
    static void cutRecentFiles(QStringList& list);

    // --- Project files ----------------------------------------------------------------------
    // Each of these stops all sound first.

    // The project extension ("pemzo" through the catalogue); compared in any case.
    static QString projectExt();

    // True when the caller may give up the current project. An open course exercise is
    // saved without a question when the window is modified or its project file exists
    // (a failed save asks whether to discard the exercise's changes); otherwise a
    // modified project asks "save changes?": Yes saves (a failed or cancelled save keeps
    // the project), No discards, Cancel keeps.
    bool maybeSave();
    // Reads a project file. Success makes it the current file (front of the recent list,
    // modified mark cleared); failure shows the kernel's text, keeps document, file and
    // title, and drops the path from the recent list.
    bool loadFile(const QString& path);
    // Writes the project file. Success makes it the current file (an open course
    // exercise keeps its file and title) and clears the modified mark; failure shows the
    // kernel's text and changes nothing.
    bool saveFile(const QString& path);
    // Files handed over from outside (command line, file-open events): opens the first
    // entry ending in the project extension or ".mid", ".vnl", ".vnlx" (any case) and
    // passes over the rest; at most one file per call.
    void openFiles(const QStringList& files);
    // Turns a score file into the template: of a new project (bNewProject), else of the
    // current one. True when the template was taken over.
    bool importSpec(const QString& path, bool bNewProject);

    // Enables, checks and hides the commands by the practice mode, the template, the
    // open course exercise and its rules, and the switched-off hints; shows the current
    // take's octave and, with a score, its overall rating. Check states and the octave
    // choice are set with the objects' signals blocked, so that no command runs.
    void updateActions();

    // The status bar's fields at the current position: the play cursor while playing or
    // recording, else the mouse cursor. Bar, beat and tempo show in score practice only.
    void updateStatusBar();
    // The status bar's texts. Time in minutes (counting on past the hour), seconds and
    // hundredths (truncated); bar and beat of a rhythm time in whole notes (the beat
    // counted from 1 also before the first bar line; empty for a damaged time
    // signature); a pitch with its deviation from the discrete pitch (INT_MIN: none); the
    // beats per minute of a tempo-map segment (0 for a segment without length).
    static QString timeText(double secs);
    static QString barBeatText(double rhythmT, double barShift, const CMusicTime& time,
                               int firstBar);
    static QString pitchText(double pitch, int discrete);
    static int tempoBpm(double tempoFactor, int denominator, double wholeSecs);

    // Opens a course exercise: the user's own project when the user has worked it before,
    // else the exercise's score under the course's rules. The document's file is then the
    // exercise's project in the user's folder. True when it is open; a failure is shown
    // and leaves the previous document and exercise as they were.
    bool openCourseExercise(const CCourseExRef& ref);
    // Closes the open course exercise without saving it (an untitled empty project
    // follows); does nothing while none is open.
    void closeCourseExercise();

public slots:
    // The document changed: marks the window modified.
    void on_modified();
    // The document was rebuilt: commands and the course's view locks.
    void on_update();
    // The take's octave changed; a change by the automatic choice during a recording is
    // reported for 5 s in a note under the octave combo, which is tinted meanwhile.
    void on_recOctUpdate(int nOct, bool bOctAuto, bool bFromAuto);
    // The status bar follows the take, the settings, the cursors and the sound state.
    void on_songSampleUpdate(int nSample0, int nSample1);
    void on_soundSettUpdate();
    void on_noteSettUpdate();
    void on_playCursorUpdate(double dPos);
    void on_mouseCursorUpdate(double dPos);
    void on_soundStateUpdate(CKernel::SoundState state);
    // Record waits for the sound input's first block: the status bar says so until the
    // recording starts or ends.
    void on_recInputWaitUpdate(bool bWaiting);
    static QString recInputWaitText();
    void on_currDiscretePitchUpdate(int nPitch, int nRating, const CMusicNote& score);
    // The octave combo looks normal again.
    void resetCbOctColor();
    void on_spToneRatingUpdate(int nInd);
    // The list of switched-off hint dialogs changed.
    void on_dontShowUpdate();
    // The rating display mode (stars or school marks) changed.
    void on_guiConfigRatingUpdate();

    void on_modeFree();
    // Practice with the template; without one, the template import starts.
    void on_modeSpec();
    // Marks the whole time range; a running recording is stopped first.
    void on_editSelectAll();

    // Dock toggles: show (and bring to the front) or hide the dock.
    void on_showPitch(bool bShow);
    void on_showDisplay(bool bShow);
    void on_showSound(bool bShow);
    void on_showMagnifier(bool bShow);
    void on_showOvertone(bool bShow);
    // View toggles: the staff-header column and the keyboard obey an open course
    // exercise's rules before the toggle.
    void on_showScoreSign(bool bShow);
    void on_showClav(bool bShow);
    void on_showZoom(bool bShow);
    void on_showRatingBar(bool bShow);
    void on_showRecRating(bool bShow);
    void on_showScale(bool bShow);
    void on_showXScrZState(QAction* pAction);
    // The first-run dock layout and the default view toggles.
    void on_restoreView();
    // Every hint dialog switched off with "nicht mehr anzeigen" shows again.
    void on_resetDontShow();

    // The sound set-up wizard as a repeated set-up.
    void on_soundWizard();
    // The interface language for the next start.
    void on_language();

    void on_fileNew();
    // A project file, or a score that becomes a new project.
    void on_fileOpen();
    // Sent by one of the recent-file actions.
    void on_fileOpenRecent();
    // A score of the examples beside the program as a new project.
    void on_openExample();
    // Saves under the current file, or asks for a name; true when written.
    bool on_fileSave();
    bool on_fileSaveAs();
    // A score as the template of the current project.
    void on_importSpec();
    void on_windMinimize();
    void on_windMaximize();
    void on_windFullScreen();
    // The help menu: contents and index of the help viewer, the PDF manual, and the help
    // pages on getting started and on finding practice templates.
    void on_helpContents();
    void on_helpIndex();
    void on_helpPdf();
    void on_helpGoPractModeFree();
    void on_helpGoPractModeSpec();
    void on_helpGoCourseZelta();
    void on_helpVnlMidiFile();
    // Both tutorial videos in the reused non-modal video dialog.
    void on_helpVideo();
    // The course command: saves an open exercise, runs the course dialog and opens the
    // exercise chosen there.
    void on_courseZelta();

    // The octave combo or the "Auto" box changed: the take's octave shift; a new octave
    // chosen by hand also switches the automatic choice off.
    void on_oct();
    // The overall rating as stars or as school marks.
    void on_gradeMode(QAction* pAction);
    // Esc: stops what sounds, else clears the marked range; nothing while a mouse button
    // is held.
    void on_scEsc();

    // The dock toggles follow the docks' visibility (without calling back).
    void updateDockActions();
    // The icons on the tab bars of tabbed docks.
    void updateDockTabBars();

    // Document dialogs and commands on the current take; each stops all sound first.
    // Another practice voice or chord note of the template (drops the score-mode takes).
    void on_voiceChoice();
    // Writes the current take as a WAV file, proposed beside the project under its name.
    void on_exportWav();
    // Silences the current take in the marked area, or whole, after a question.
    void on_editClearRec();
    // The length of the free-practice tape in minutes.
    void on_editDocDur();
    // The project's standard pitch.
    void on_tuning();
    // Transposes the template (all voices or the practice voice) or puts it back.
    void on_transpose();

protected:
    void changeEvent(QEvent* event) override;
    // Stops all sound; unless the close is forced, asks whether to save; a refused close changes nothing
    // and writes nothing. Otherwise the window settings are written.
    void closeEvent(QCloseEvent* event) override;
    // Once the dock layout is restored, the pitch panel fits the new height.
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ActionDef;

    void createActions();
    // The five docks with their panels, registered with the GUI controller.
    void createDocks();
    QDockWidget* addPanelDock(const QString& title, const QString& objectName, QWidget* panel,
                              Qt::DockWidgetAreas areas);
    void createShortcuts();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    // A sunken field of the status bar with an icon and a text label that keeps the width
    // of its placeholder; returns the field.
    QFrame* createStatusField(const QString& icon, QLabel*& label, const QString& placeholder,
                              const QString& toolTip, const QString& statusTip);
    void readSettings();
    void writeSettings();
    void loadDockState();
    // The course rules on the staff-header column, the keyboard and the locked docks.
    void applyCourseViewLocks();
    void connectDockTabBar(QDockWidget* dock);
    // The dock of that object name; null while it does not exist.
    QDockWidget* findDock(const QString& objectName) const;
    // Shown and not behind another dock's tab.
    bool isDockInFront(const QDockWidget* dock) const;
    void showDock(const QString& objectName, bool bShow);
    // A floating dock that opens over the menu or the tool bars moves to the bottom of the
    // practice plane (made smaller when it does not fit).
    void placeFloatingDock(QDockWidget* dock);
    // The pitch panel fits the dock layout.
    void adaptPitchPanel();
    // Shows or hides a part of the practice view by its object name.
    void setViewPartVisible(const QString& objectName, QWidget* spacer, bool bShow);
    // The overall rating of the current take (score mode).
    void updateRatingDisplay();
    // The rating tool bar keeps room for the whole rating.
    void keepRatingWhole();
    // One row of tool bars, or two where one cannot hold them at their full widths.
    void arrangeToolBarRows();
    // Sets the action's check state with its signals blocked.
    static void setCheckedQuiet(QAction* action, bool checked);
    // The application's focus moved to now: where Qt handed it on by itself within this
    // window, the plane takes it.
    void on_focusChanged(QWidget* old, QWidget* now);

    // The question whether to discard an open course exercise whose save failed.
    bool askDiscardExercise();
    // The position of the action among the recent-file actions; -1 for any other.
    int recentFileActionIndex(const QAction* action) const;

    QString m_curFile;
    QString m_curTitle;
    QStringList m_recentFiles; // newest first
    bool m_dockStateRestored = false;
    // The tool-bar rows and the pitch panel follow a resize after it has been handled.
    bool m_arrangePending = false;
    bool m_forceClose = false;
    // The widget of this window that last had the focus.
    QPointer<QWidget> m_focusHolder;

    QAction* m_actNew = nullptr;
    QAction* m_actOpen = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actSaveAs = nullptr;
    QAction* m_actOpenExample = nullptr;
    QAction* m_actCourse = nullptr;
    QAction* m_actExportWav = nullptr;
    QAction* m_actImportSpec = nullptr;
    QAction* m_actRecent[kMaxRecentFiles] = {};
    QAction* m_actRecentSeparator = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actModeFree = nullptr;
    QAction* m_actModeSpec = nullptr;
    QAction* m_actClearRec = nullptr;
    QAction* m_actDocDur = nullptr;
    QAction* m_actSelectAll = nullptr;
    QAction* m_actShowPitch = nullptr;
    QAction* m_actShowDisplay = nullptr;
    QAction* m_actShowSound = nullptr;
    QAction* m_actShowMagnifier = nullptr;
    QAction* m_actShowOvertone = nullptr;
    QAction* m_actShowScoreSign = nullptr;
    QAction* m_actShowClav = nullptr;
    QAction* m_actShowZoom = nullptr;
    QAction* m_actShowRatingBar = nullptr;
    QAction* m_actShowRecRating = nullptr;
    QAction* m_actShowScale = nullptr;
    QActionGroup* m_xScrZStateGroup = nullptr;
    QAction* m_actXScrZTones = nullptr;
    QAction* m_actXScrZTime = nullptr;
    QAction* m_actRestoreView = nullptr;
    QAction* m_actResetDontShow = nullptr;
    QAction* m_actVoiceChoice = nullptr;
    QAction* m_actTranspose = nullptr;
    QAction* m_actTuning = nullptr;
    QAction* m_actSoundWizard = nullptr;
    QAction* m_actLanguage = nullptr;
    QAction* m_actHelpContents = nullptr;
    QAction* m_actHelpIndex = nullptr;
    QAction* m_actHelpPdf = nullptr;
    QAction* m_actHelpGoPractModeFree = nullptr;
    QAction* m_actHelpGoPractModeSpec = nullptr;
    QAction* m_actHelpGoCourseZelta = nullptr;
    QAction* m_actHelpVnlMidiFile = nullptr;
    QAction* m_actHelpVideo = nullptr;
    QAction* m_actAboutQt = nullptr;
    QActionGroup* m_gradeModeGroup = nullptr;
    QAction* m_actGradeStars = nullptr;
    QAction* m_actGradeMark = nullptr;
    QShortcut* m_scEsc = nullptr;
    QToolBar* m_toolBarOct = nullptr;
    QComboBox* m_cbOct = nullptr;
    QCheckBox* m_chkOctAuto = nullptr;
    QAction* m_actOctAuto = nullptr;
    QToolBar* m_toolBarRating = nullptr;
    CompletenessWidget* m_completenessWidget = nullptr;
    GradeWidget* m_gradeWidget = nullptr;
    QLabel* m_lbTime = nullptr;
    QFrame* m_frBarBeat = nullptr;
    QLabel* m_lbBarBeat = nullptr;
    QLabel* m_lbPitch = nullptr;
    QFrame* m_frTempo = nullptr;
    QLabel* m_lbTempo = nullptr;
};

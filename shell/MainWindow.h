#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

struct CCourseExRef;

// The program's single top-level window, created and deleted by the GUI controller. It
// keeps the current project's file and title (which form the window title), the list
// of recent project files, and the window settings: geometry, dock layout and recent
// files, read when it is built and written when it closes. The dock layout is restored
// once, after the window was first shown; the first start stores its layout as the one
// the view can be reset to ("gui/dockState0").
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The most recent files the window remembers.
    static constexpr int kMaxRecentFiles = 10;

    // Registers itself with the GUI controller and reads the window settings: without a
    // stored geometry the window opens maximised.
    MainWindow();
    ~MainWindow() override;

    // Restores the dock layout of the last run; the first run stores its own layout as
    // the one to return to. Called once, after the first show().
    void restoreDockState();
    // Closes without the save question.
    void closeWithoutAsking();

    // The title when not empty, else the file's name without folder, else "Unbenannt".
    static QString getDocName(const QString& file, const QString& title);
    // Makes the file (and a title naming the document instead of it) current, sets the
    // window title and, for a file without a title, moves the file to the front of the
    // recent list.
    void setCurrentFile(const QString& file, const QString& title, bool bClearModified);
    const QString& getCurFile() const { return m_curFile; }
    const QString& getCurTitle() const { return m_curTitle; }
    const QStringList& getRecentFiles() const { return m_recentFiles; }

    // The recent-list rules: the file goes to the front without a duplicate; the list
    // keeps at most kMaxRecentFiles entries, the newest.
    static void addRecentFile(QStringList& list, const QString& file);
    static void cutRecentFiles(QStringList& list);

    // True when the caller may give up the current project: it is not modified, or the
    // user chose not to save it. Asks when the window is marked modified.
    bool maybeSave();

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
    // The switches of the zoom overlay and of the tone rating bar on the practice plane.
    void on_showZoom(bool show);
    void on_showRatingBar(bool show);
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
    // The course command: saves an open exercise, runs the course dialog and opens the
    // exercise chosen there.
    void on_courseZelta();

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

private:
    void readSettings();
    void writeSettings();
    void loadDockState();

    QString m_curFile;
    QString m_curTitle;
    QStringList m_recentFiles; // newest first
    bool m_forceClose = false;
};

#include "shell/MainWindow.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "shell/CGui.h"
#include "shell/QtAssistant.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

MainWindow::MainWindow()
{
    g_pGui->setMainWindow(this);

    // The window offers no context menu of its own over the tool-bar and dock areas.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);

    QCoreApplication::processEvents();
    readSettings();
    setCurrentFile(QString(), QString(), true);
}

MainWindow::~MainWindow()
{
    if (g_pGui)
        g_pGui->setMainWindow(nullptr);
}

// --- Settings ----------------------------------------------------------------------------

void MainWindow::readSettings()
{
    QSettings settings;
    if (settings.contains(g_keyGuiGeometry))
        restoreGeometry(settings.value(g_keyGuiGeometry).toByteArray());
    else
        setWindowState(Qt::WindowMaximized);

    m_recentFiles = settings.value(g_keyGuiRecentFiles).toStringList();
    cutRecentFiles(m_recentFiles);
}

void MainWindow::writeSettings()
{
    QSettings settings;
    settings.setValue(g_keyGuiGeometry, saveGeometry());
    settings.setValue(g_keyGuiDockState, saveState(0));
    settings.setValue(g_keyGuiRecentFiles, m_recentFiles);
}

void MainWindow::restoreDockState()
{
    loadDockState();
}

void MainWindow::loadDockState()
{
    QSettings settings;
    const bool hasFirstLayout = settings.contains(g_keyGuiDockState0);
    if (hasFirstLayout)
        restoreState(settings.value(g_keyGuiDockState).toByteArray(), 0);
    else
        settings.setValue(g_keyGuiDockState0, saveState(0));
}

// --- Document name and recent files ------------------------------------------------------

QString MainWindow::getDocName(const QString& file, const QString& title)
{
    if (!title.isEmpty())
        return title;
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return tr("Unbenannt");
}

void MainWindow::setCurrentFile(const QString& file, const QString& title, bool bClearModified)
{
    m_curFile = file;
    m_curTitle = title;
    if (bClearModified)
        setWindowModified(false);
    const QString appName =
        QCoreApplication::translate("Global", "quorilo") + ' ' + CKernel::getVersionText(2);
    setWindowTitle(tr("%1[*] - %2").arg(getDocName(file, title), appName));
    // A title names an imported or course document, which is no file to reopen.
    if (!file.isEmpty() && title.isEmpty())
        addRecentFile(m_recentFiles, file);
}

void MainWindow::addRecentFile(QStringList& list, const QString& file)
{
    list.removeAll(file);
    list.prepend(file);
    cutRecentFiles(list);
}

void MainWindow::cutRecentFiles(QStringList& list)
{
    while (list.size() > kMaxRecentFiles)
        list.removeLast();
}

// --- Closing -----------------------------------------------------------------------------

bool MainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, QCoreApplication::translate("Global", "quorilo"),
        tr("Änderungen in '%1' speichern?").arg(getDocName(m_curFile, m_curTitle)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Until the project can be saved from here, Yes keeps the project as a failed save
    // would: nothing is given up unsaved.
    return answer == QMessageBox::No;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!m_forceClose && !maybeSave()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

void MainWindow::closeWithoutAsking()
{
    m_forceClose = true;
    close();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Repaint once the new state has settled.
    if (event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(
            this, [this] { update(); }, Qt::QueuedConnection);
}

// --- Slots -------------------------------------------------------------------------------

void MainWindow::on_modified()
{
    if (!isWindowModified())
        setWindowModified(true);
}

void MainWindow::on_windMinimize()
{
    showMinimized();
}

void MainWindow::on_windMaximize()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::on_windFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::on_helpContents()
{
    g_pGui->getQtAssistant()->showContents();
}

void MainWindow::on_helpIndex()
{
    g_pGui->getQtAssistant()->showIndex();
}

void MainWindow::on_helpPdf()
{
    g_pGui->showHelpPdf();
}

void MainWindow::on_helpGoPractModeFree()
{
    g_pGui->showHelp(g_helpGoPractModeFree);
}

void MainWindow::on_helpGoPractModeSpec()
{
    g_pGui->showHelp(g_helpGoPractModeSpec);
}

void MainWindow::on_helpGoCourseZelta()
{
    g_pGui->showHelp(g_helpGoCourseZelta);
}

void MainWindow::on_helpVnlMidiFile()
{
    g_pGui->showHelp(g_helpModeSpecVnlMidiFileSearch);
}

// --- Course exercises --------------------------------------------------------------------

void MainWindow::on_courseZelta()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (g_pKernel->getCourseList()->isExerciseOpen() && !maybeSave())
        return;
    CourseZeltaDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted && maybeSave()) {
        CCourseExRef ref;
        dlg.getResult(ref);
        openCourseExercise(ref);
    }
}

bool MainWindow::openCourseExercise(const CCourseExRef& ref)
{
    CCourse* course = g_pKernel->findCourse(ref.courseId);
    if (!course)
        return false;
    CCourseExercise exercise;
    course->getExercise(ref.exId, exercise);
    CCourseExState state;
    course->getExState(ref.user, ref.exId, state);
    const QString scorePath = course->getExerciseFilePath(exercise);
    const QString projectPath = course->getProjectPath(ref.user, exercise);
    const QString title = tr("Übung '%1'").arg(exercise.name);

    if (state.worked) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool loaded = g_pKernel->loadDoc(projectPath, &ref);
        QGuiApplication::restoreOverrideCursor();
        if (!loaded) {
            QMessageBox::critical(this, tr("Fehler beim Laden"), g_pKernel->getLastError(),
                                  QMessageBox::Ok);
            statusBar()->showMessage(QStringLiteral("Fehler beim Laden der Übung"), 2000);
            return false;
        }
        setCurrentFile(projectPath, title, true);
        statusBar()->showMessage(QStringLiteral("Übung erfolgreich geladen"), 2000);
        return true;
    }

    CSpecImport import;
    if (!import.import(scorePath, 1, CSpecImportOptions())) {
        QMessageBox::critical(this, QStringLiteral("Fehler beim Übungsimport"),
                              import.getErrorText(), QMessageBox::Ok);
        return false;
    }
    g_pKernel->setSpec(import, 0, 1, &ref);
    // Taking over the score counts as no change of the exercise: it is saved (and so
    // recorded as worked) only once the user has done something in it.
    setCurrentFile(projectPath, title, true);
    return true;
}

void MainWindow::closeCourseExercise()
{
    if (!g_pKernel->getCourseList()->isExerciseOpen())
        return;
    g_pKernel->newDoc();
    setCurrentFile(QString(), QString(), true);
}

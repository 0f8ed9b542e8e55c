#include "shell/MainWindow.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/numtools.h"
#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "shell/CGui.h"
#include "shell/DocDurationDlg.h"
#include "shell/QtAssistant.h"
#include "shell/TransposeDlg.h"
#include "shell/TuningDlg.h"
#include "shell/VoiceChoiceDlg.h"
#include "view/ActionWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>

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

void MainWindow::on_showZoom(bool show)
{
    if (ActionWidget* plane = g_pGui->getActionWidget())
        plane->on_showZoomWidget(show);
}

void MainWindow::on_showRatingBar(bool show)
{
    if (ActionWidget* plane = g_pGui->getActionWidget())
        plane->on_showSpToneRatings(show);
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

// --- Document dialogs and the current take ------------------------------------------------

namespace {

// The text of the kernel operation that just failed, in a box of that title.
void showKernelError(QWidget* parent, const QString& title)
{
    QMessageBox::critical(parent, title, g_pKernel->getLastError(), QMessageBox::Ok);
}

} // namespace

void MainWindow::on_voiceChoice()
{
    CSongDoc* doc = g_pKernel->getSongDoc();
    g_pKernel->setSoundState(CKernel::soundOff);
    // Without a template there is nothing to choose from.
    if (doc->getVoiceCount() == 0)
        return;
    int voice = doc->getPractVoice();
    int level = doc->getVoicePart();
    const CRecording* take = doc->getCurrRec();
    VoiceChoiceDlg dlg(this, doc->getVoiceNames(), doc->getVoicePartCounts(),
                       take && take->hasPitch(), &voice, &level);
    if (dlg.exec() != QDialog::Accepted
        || (voice == doc->getPractVoice() && level == doc->getVoicePart()))
        return;
    g_pKernel->setPractVoice(voice, level);
    g_pGui->centerYViewOnSpTones();
}

void MainWindow::on_exportWav()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    // Beside the project under its name; an unsaved one's name goes to the last folder.
    QString proposed;
    if (!m_curFile.isEmpty()) {
        const QFileInfo project(m_curFile);
        proposed = project.path() + '/' + project.completeBaseName() + QStringLiteral(".wav");
    } else
        proposed = getDocName(m_curFile, m_curTitle) + QStringLiteral(".wav");
    const QString path = getSaveFileNameLastDir(
        this, tr("WAV-Export"), proposed, tr("WAV-Dateien (*.wav)"), g_keyGuiLastFileDocDlgDir,
        g_pGui->getUserDocDir(), QStringLiteral("wav"));
    if (path.isEmpty())
        return;
    if (!g_pKernel->exportWav(path))
        showKernelError(this, tr("WAV-Export"));
}

void MainWindow::on_editClearRec()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    const QString text =
        g_pKernel->hasArea()
            ? tr("Sind Sie sicher, dass Sie die aktuelle Aufnahme im markierten Bereich auf "
                 "Stille zurücksetzen möchten?")
            : tr("Sind Sie sicher, dass Sie die aktuelle Aufnahme im kompletten Zeitbereich auf "
                 "Stille zurücksetzen möchten?");
    if (QMessageBox::warning(this, tr("Aufnahme löschen"), text,
                             QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    double start = 0.0;
    double end = 0.0;
    g_pKernel->getAreaForClear(start, end);
    g_pKernel->clearRec(start, end);
}

void MainWindow::on_editDocDur()
{
    const CSongDoc* doc = g_pKernel->getSongDoc();
    g_pKernel->setSoundState(CKernel::soundOff);
    const int oldMinutes = std::max(1, roundToInt(doc->getDuration(CSongDoc::modeFree) / 60.0));
    int minutes = oldMinutes;
    DocDurationDlg dlg(this, &minutes);
    if (dlg.exec() != QDialog::Accepted || minutes == oldMinutes)
        return;
    if (!g_pKernel->setDocDuration(minutes * 60.0))
        showKernelError(this, tr("Aufnahmedauer"));
}

void MainWindow::on_tuning()
{
    const CSongDoc* doc = g_pKernel->getSongDoc();
    g_pKernel->setSoundState(CKernel::soundOff);
    double frq = doc->getStdPitch();
    TuningDlg dlg(this, &frq);
    // An unchanged pitch is ignored by the kernel.
    if (dlg.exec() == QDialog::Accepted)
        g_pKernel->setStdPitch(frq);
}

void MainWindow::on_transpose()
{
    const CSongDoc* doc = g_pKernel->getSongDoc();
    g_pKernel->setSoundState(CKernel::soundOff);
    const std::vector<int>& voiceTransp = doc->getVoiceTransp();
    const bool transposed =
        std::any_of(voiceTransp.begin(), voiceTransp.end(), [](int t) { return t != 0; });
    TransposeDlg::Result result;
    const CMusicKey key = doc->getNoteSett().key;
    TransposeDlg dlg(this, &key, doc->getVoiceCount() > 1, transposed, &result);
    switch (dlg.exec()) {
    case TransposeDlg::kTranspose:
        if (result.semitones == 0)
            return;
        if (!g_pKernel->transpose(result.semitones, result.practVoiceOnly)) {
            showKernelError(this, tr("Transponieren"));
            return;
        }
        break;
    case TransposeDlg::kReset:
        g_pKernel->resetTranspose();
        break;
    default:
        return;
    }
    g_pGui->centerYViewOnSpTones();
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
    g_pGui->centerYViewOnSpTones();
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

// The main window's project commands: new, open, reopen, examples, save and save as, the
// save question, reading and writing project files, files handed over from outside, and
// the road of a score file into the template.

#include "shell/MainWindow.h"

#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/filetools.h"
#include "foundation/texttools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "shell/CGui.h"
#include "shell/CSpecImportParams.h"
#include "shell/SpecImportParamsDlg.h"
#include "ui_SpecImportInfoDlg.h"
#include "ui_SpecImportSuccessDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace {

// The status-bar messages stay this long (ms).
constexpr int kStatusMs = 2000;

QString musicFilter()
{
    return QCoreApplication::translate(
        "MainWindow",
        "Alle Musik (*.vnlx *.vnl *.mid);;varnel-Dateien (*.vnlx *.vnl);;Midi-Dateien (*.mid)");
}

QString projectsFilterName()
{
    return QCoreApplication::translate("Global", "quorilo-Projekte");
}

// The example folder: made on first use, then the folder of the last example chosen
// until the program ends.
QString& exampleDir()
{
    static QString dir;
    return dir;
}

// A hint dialog's Help button and F1 open the help page on practising with a template.
void connectHintHelp(QDialog& dlg, QDialogButtonBox* buBox)
{
    removeHelpButton(&dlg);
    g_pGui->setNextHelpTarget(g_helpGoPractModeSpec);
    QObject::connect(buBox, &QDialogButtonBox::helpRequested, g_pGui, &CGui::showNextHelpTarget);
    addF1Shortcut(&dlg, g_pGui, SLOT(showNextHelpTarget()));
}

// Waits with the wait cursor for a load or save.
template<class Fn>
bool withWaitCursor(Fn fn)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = fn();
    QGuiApplication::restoreOverrideCursor();
    return ok;
}

// Whether a new project may be proposed in the folder: not among the examples installed
// with the program, and writable.
bool isProjectFolder(const QString& dir)
{
    const QString examples = getModuleDir().filePath(QStringLiteral("example"));
    const QString path = QDir(dir).canonicalPath();
    const QString examplesPath = QDir(examples).canonicalPath();
    if (!examplesPath.isEmpty()
        && (path == examplesPath || path.startsWith(examplesPath + QLatin1Char('/'))))
        return false;
    return QFileInfo(dir).isWritable();
}

bool isExerciseOpen()
{
    const CCourseList* courses = g_pKernel->getCourseList();
    return courses && courses->isExerciseOpen();
}

} // namespace

QString MainWindow::projectExt()
{
    return QCoreApplication::translate("Global", "pemzo");
}

// --- The save question --------------------------------------------------------------------

bool MainWindow::maybeSave()
{
    const QString docName = getDocName(m_curFile, m_curTitle);
    if (isExerciseOpen()) {
        // An exercise opened and left untouched is not recorded as worked.
        if (!isWindowModified() && !QFileInfo::exists(m_curFile))
            return true;
        return saveFile(m_curFile) || askDiscardExercise();
    }
    if (!isWindowModified())
        return true;
    // The title apart: lupdate takes a tr() inside the arguments of a qualified call for
    // the qualifier's context.
    const QString title = QCoreApplication::translate("Global", "quorilo");
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, title, tr("Änderungen in '%1' speichern?").arg(docName),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return on_fileSave();
    return answer == QMessageBox::No;
}

bool MainWindow::askDiscardExercise()
{
    const QString title = QCoreApplication::translate("Global", "quorilo");
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, title,
        tr("%1 konnte nicht gespeichert werden.\n\nÄnderungen an der Übung verwerfen?")
            .arg(getDocName(m_curFile, m_curTitle)),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Yes;
}

// --- Reading and writing ------------------------------------------------------------------

bool MainWindow::loadFile(const QString& path)
{
    if (withWaitCursor([&] { return g_pKernel->loadDoc(path); })) {
        setCurrentFile(path, QString(), true);
        statusBar()->showMessage(tr("Datei erfolgreich geladen"), kStatusMs);
        return true;
    }
    QMessageBox::critical(this, tr("Fehler beim Laden"), g_pKernel->getLastError(),
                          QMessageBox::Ok);
    statusBar()->showMessage(tr("Fehler beim Laden der Datei"), kStatusMs);
    m_recentFiles.removeAll(path);
    updateRecentFileActions();
    return false;
}

bool MainWindow::saveFile(const QString& path)
{
    if (!withWaitCursor([&] { return g_pKernel->saveDoc(path); })) {
        QMessageBox::critical(this, tr("Fehler beim Speichern"), g_pKernel->getLastError(),
                              QMessageBox::Ok);
        statusBar()->showMessage(tr("Fehler beim Speichern der Datei"), kStatusMs);
        return false;
    }
    if (isExerciseOpen())
        setCurrentFile(m_curFile, m_curTitle, true);
    else
        setCurrentFile(path, QString(), true);
    statusBar()->showMessage(tr("Datei erfolgreich gespeichert"), kStatusMs);
    return true;
}

// --- Commands -----------------------------------------------------------------------------

void MainWindow::on_fileNew()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!maybeSave())
        return;
    g_pKernel->newDoc();
    setCurrentFile(QString(), QString(), true);
}

void MainWindow::on_fileOpen()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!maybeSave())
        return;
    const QString ext = projectExt();
    const QString filter = tr("Alle ladbaren Dateien (*.") + ext + " *.vnlx *.vnl *.mid);;"
                           + projectsFilterName() + " (*." + ext + ");;" + musicFilter();
    const QString file = getOpenFileNameLastDir(
        this, tr("Projekt öffnen / Neues erstellen aus Übevorlage"), QString(), filter,
        g_keyGuiLastFileDocDlgDir, g_pGui->getUserDocDir());
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().compare(ext, Qt::CaseInsensitive) == 0)
        loadFile(file);
    else
        importSpec(file, true);
}

int MainWindow::recentFileActionIndex(const QAction* action) const
{
    const int n = std::min(int(m_recentFiles.size()), int(kMaxRecentFiles));
    for (int i = 0; i < n; ++i)
        if (action && m_actRecent[i] == action)
            return i;
    return -1;
}

void MainWindow::on_fileOpenRecent()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    const int index = recentFileActionIndex(qobject_cast<QAction*>(sender()));
    if (index < 0 || index >= m_recentFiles.size())
        return;
    // Taken before the question: saving moves the saved file to the front of the list.
    const QString file = m_recentFiles.at(index);
    if (maybeSave())
        loadFile(file);
}

void MainWindow::on_openExample()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!maybeSave())
        return;
    QString& dir = exampleDir();
    if (dir.isEmpty())
        dir = getModuleDir().filePath(QStringLiteral("example/") + g_pKernel->getLanguage());
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Beispiel-Übevorlage öffnen"), dir, musicFilter(),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    dir = QFileInfo(file).path();
    importSpec(file, true);
}

bool MainWindow::on_fileSave()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!m_curFile.isEmpty())
        return saveFile(m_curFile);
    return on_fileSaveAs();
}

bool MainWindow::on_fileSaveAs()
{
    g_pKernel->setSoundState(CKernel::soundOff);
    const QString ext = projectExt();
    const QString filter = projectsFilterName() + " (*." + ext + ")";
    QString proposed = m_curFile;
    if (proposed.isEmpty()) {
        proposed = getDocName(m_curFile, m_curTitle) + '.' + ext;
        // The last folder may be the one a template came from: a project is not proposed
        // among the program's examples, nor where it cannot be written.
        const QString last = QSettings().value(g_keyGuiLastFileDocDlgDir).toString();
        if (!last.isEmpty() && QDir(last).exists() && !isProjectFolder(last))
            proposed = g_pGui->getUserDocDir() + '/' + proposed;
    }
    // The chosen name gets the project extension unless it ends with it.
    const QString file =
        getSaveFileNameLastDir(this, tr("Projekt speichern unter"), proposed, filter,
                               g_keyGuiLastFileDocDlgDir, g_pGui->getUserDocDir(), ext);
    if (file.isEmpty())
        return false;
    return saveFile(file);
}

void MainWindow::openFiles(const QStringList& files)
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!maybeSave())
        return;
    const QString projectSuffix = '.' + projectExt();
    for (const QString& file : files) {
        if (file.endsWith(projectSuffix, Qt::CaseInsensitive)) {
            loadFile(file);
            return;
        }
        for (const char* suffix : {".mid", ".vnl", ".vnlx"}) {
            if (file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
                importSpec(file, true);
                return;
            }
        }
    }
}

// --- Score import -------------------------------------------------------------------------

void MainWindow::on_importSpec()
{
    Q_INIT_RESOURCE(practiceview); // the zoom picture
    g_pKernel->setSoundState(CKernel::soundOff);
    if (g_pKernel->getSongDoc()->hasSpec()) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("Übevorlage importieren"),
            tr("<p>Warnung: Wenn Sie fortfahren, wird die momentane Übevorlage des aktuellen "
               "Projekts und die zugehörige Aufnahme gelöscht. Wenn dies nicht Ihre Absicht ist, "
               "wählen Sie <b>Abbrechen</b> und dann <b>Datei -&#8288;> Neues Projekt</b>, und "
               "wiederholen Sie den Vorgang.</p><p>Fortfahren?</p>"),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    QDialog info(this);
    Ui::SpecImportInfoDlg infoUi;
    infoUi.setupUi(&info);
    if (!g_pGui->isDontShow(info.objectName())) {
        connectHintHelp(info, infoUi.buBox);
        if (info.exec() != QDialog::Accepted)
            return;
        if (infoUi.chkDontShow->isChecked())
            g_pGui->addDontShow(info.objectName());
    }

    const QString file =
        getOpenFileNameLastDir(this, tr("varnel- oder Midi-Datei importieren"), QString(),
                               musicFilter(), g_keyGuiLastFileDocDlgDir, g_pGui->getUserDocDir());
    if (!file.isEmpty())
        importSpec(file, false);
}

bool MainWindow::importSpec(const QString& path, bool bNewProject)
{
    const QString title = QFileInfo(path).completeBaseName();
    int voice = 0;
    int level = 1;
    CSpecImportParams params;

    CSpecImport import;
    const auto failed = [&] {
        QMessageBox::critical(this, tr("Fehler beim Import"), import.getErrorText(),
                              QMessageBox::Ok);
        return false;
    };
    if (!import.import(path, params.countInBars, params.options))
        return failed();
    const CSpecImportParams imported = params;
    std::vector<QString> voiceNames;
    std::vector<int> levelCounts;
    import.getVoices(voiceNames, levelCounts);

    SpecImportParamsDlg dlg(this, voiceNames, levelCounts, import.isVnlFile(), &voice, &level,
                            &params);
    if (dlg.exec() != QDialog::Accepted)
        return false;

    if (params.countInBars != imported.countInBars || params.options != imported.options) {
        if (!import.import(path, params.countInBars, params.options))
            return failed();
        import.getVoices(voiceNames, levelCounts);
        CSpecImportParams::limitChoice(voice, level, levelCounts);
    }

    if (bNewProject) {
        g_pKernel->newDoc();
        setCurrentFile(QString(), title, true);
    } else if (m_curFile.isEmpty()) {
        setCurrentFile(QString(), title, false);
    }
    g_pKernel->setSpec(import, voice, level);
    g_pGui->centerYViewOnSpTones();

    Q_INIT_RESOURCE(practiceview); // the zoom picture
    QDialog success(this);
    Ui::SpecImportSuccessDlg successUi;
    successUi.setupUi(&success);
    if (!g_pGui->isDontShow(success.objectName())) {
        connectHintHelp(success, successUi.buBox);
        successUi.lbZoom->setText(successUi.lbZoom->text().replace(
            QLatin1String("_KEY_"), getModifierText(Qt::ControlModifier)));
        success.exec();
        if (successUi.chkDontShow->isChecked())
            g_pGui->addDontShow(success.objectName());
    }
    return true;
}

// The main window's project commands and the score import road: opening files from
// outside, the parameters dialog and its stored record, the hint dialogs, the save
// question (also with an open course exercise), loading and saving with their failures,
// the open dialogs' case-blind suffix filters, and the example templates.

#include "course/CCourse.h"
#include "course/CCourseExState.h"
#include "course/CCourseList.h"
#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/texttools.h"
#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "midi/smfbuilder.h"
#include "shell/CGui.h"
#include "shell/CSpecImportParams.h"
#include "shell/MainWindow.h"
#include "shell/SpecImportParamsDlg.h"
#include "support/kerneltest.h"
#include "support/projectfixture.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <deque>
#include <functional>
#include <memory>

#include <sys/resource.h>

using widgettest::child;

namespace {

constexpr int kListWaitMs = 20000;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Format 1, 3/4: a melody with two syllables on channel 0 and a bass on channel 1.
QByteArray twoVoiceSong()
{
    smf::Track conductor;
    conductor.meta(0, 0x58, smf::bytes({3, 2, 24, 8}));
    smf::Track melody;
    melody.meta(0, 0x03, "Melodie").meta(0, 0x05, "La");
    for (int p : {67, 69, 71})
        melody.ev(0, {0x90, p, 80}).ev(96, {0x80, p, 0});
    smf::Track bass;
    bass.meta(0, 0x03, "Bass").ev(0, {0x91, 43, 80}).ev(288, {0x81, 43, 0});
    return smf::file(1, 96, {conductor.chunk(), melody.chunk(), bass.chunk()});
}

// The modal dialogs and boxes that appear while it lives, answered in order: each
// handler gets the next one. A modal beyond the handlers is recorded and rejected, so
// that an unexpected box fails the test instead of hanging it.
class Modals : public QObject
{
public:
    using Handler = std::function<void(QWidget*)>;

    explicit Modals(std::initializer_list<Handler> handlers) : m_handlers(handlers)
    {
        connect(&m_timer, &QTimer::timeout, this, &Modals::poll);
        m_timer.start(10);
    }
    ~Modals() override { m_timer.stop(); }

    // Per modal handled: its object name, or for a message box "box:" + title.
    QStringList seen;
    QStringList unexpected;
    bool allUsed() const { return m_handlers.empty(); }
    void add(Handler handler) { m_handlers.push_back(std::move(handler)); }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (m_busy || !w || !w->isVisible() || w == m_last)
            return;
        m_last = w;
        m_busy = true;
        const auto* box = qobject_cast<QMessageBox*>(w);
        const QString name = box ? "box:" + box->windowTitle() : w->objectName();
        seen << name;
        if (m_handlers.empty()) {
            unexpected << name + (box ? '|' + box->text() : QString());
            widgettest::closeModal(w);
        } else {
            const Handler handler = m_handlers.front();
            m_handlers.pop_front();
            handler(w);
        }
        m_busy = false;
    }

    std::deque<Handler> m_handlers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    bool m_busy = false;
};

Modals::Handler clickBox(QMessageBox::StandardButton button)
{
    return [button](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->button(button)->click();
        else
            widgettest::closeModal(w);
    };
}

// The parameters dialog: the voice chosen, then OK.
Modals::Handler acceptParams(int voice = 0)
{
    return [voice](QWidget* w) {
        child<QComboBox>(w, "cbVoice")->setCurrentIndex(voice);
        child<QDialogButtonBox>(w, "buBox")->button(QDialogButtonBox::Ok)->click();
    };
}

// A hint dialog: "don't show again" ticked or not, then OK.
Modals::Handler closeHint(bool dontShow = false, QString* text = nullptr)
{
    return [dontShow, text](QWidget* w) {
        if (text)
            *text =
                child<QLabel>(w, w->objectName() == "SpecImportSuccessDlg" ? "lbZoom" : "label_2")
                    ->text();
        child<QCheckBox>(w, "chkDontShow")->setChecked(dontShow);
        child<QDialogButtonBox>(w, "buBox")->button(QDialogButtonBox::Ok)->click();
    };
}

// The names the file dialog lists in its current folder, once name wanted appears (or
// the wait ends).
QStringList listedNames(QFileDialog* dialog, const QString& wanted)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    QElapsedTimer clock;
    clock.start();
    while (view && clock.elapsed() < kListWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < view->model()->rowCount(root); ++i)
            names << view->model()->index(i, 0, root).data().toString();
        if (names.contains(wanted))
            break;
    }
    return names;
}

} // namespace

class TestProjectCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newProjectFromScoreSavedAndReopened();
    void fullDiskKeepsOldFile();
    void failedLoadChangesNothing();
    void recentFilesFromTheMenu();
    void scoreModeWithoutTemplateImports();
    void saveProposesAProjectFolder_data();
    void saveProposesAProjectFolder();
    void openFiles_data();
    void openFiles();
    void saveQuestion_data();
    void saveQuestion();
    void exerciseSavedWithoutQuestion();
    void importMarksAndTitles_data();
    void importMarksAndTitles();
    void secondImportOnlyWhenNeeded_data();
    void secondImportOnlyWhenNeeded();
    void limitChoice_data();
    void limitChoice();
    void hintDialogs();
    void openDialogsFindCapitalSuffixes();
    void paramsDialogShowsWhatTheFileOffers_data();
    void paramsDialogShowsWhatTheFileOffers();
    void storedParameters_data();
    void storedParameters();
    void exampleTemplates_data();
    void exampleTemplates();
    void dialogPictures();

private:
    MainWindow* window() const { return m_gui->getMainWindow(); }
    CSongDoc& doc() const { return *m_kernel->getSongDoc(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The save dialog answers with that path (relative: inside the temporary folder).
    void answerFileDialogs(const QString& name);
    // Imports the song as a new project through the whole road.
    void importSong(int voice = 0);

    // The command of that text in the menu bar's menu of that title; null when missing.
    QAction* menuAction(const QString& menu, const QString& text) const;
    // The texts of the File menu's recent-file entries, as the menu shows them.
    QStringList recentEntries() const;

    QTemporaryDir m_dir;
    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
    QString m_song;
};

void TestProjectCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings().clear();
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
    m_gui->connectAll();
    QVERIFY(window());
    m_song = path(QStringLiteral("SONG.MID"));
    writeFile(m_song, twoVoiceSong());
}

void TestProjectCommands::init()
{
    setFileDialogRunner({});
    QSettings().remove(SpecImportParamsDlg::settingsKey());
    m_gui->resetDontShow();
    // The hints are tested on their own; elsewhere they stay away.
    m_gui->addDontShow(QStringLiteral("SpecImportInfoDlg"));
    m_gui->addDontShow(QStringLiteral("SpecImportSuccessDlg"));
    m_kernel->newDoc();
    window()->setCurrentFile(QString(), QString(), true);
}

void TestProjectCommands::cleanup()
{
    setFileDialogRunner({});
}

void TestProjectCommands::cleanupTestCase()
{
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    m_kernel.reset();
}

void TestProjectCommands::answerFileDialogs(const QString& name)
{
    const QString answer = QDir::isAbsolutePath(name) ? name : path(name);
    setFileDialogRunner([answer](bool, QWidget*, const QString&, const QString&, const QString&) {
        return answer;
    });
}

QAction* TestProjectCommands::menuAction(const QString& menu, const QString& text) const
{
    for (QAction* top : window()->menuBar()->actions())
        if (top->menu() && top->text() == menu)
            for (QAction* a : top->menu()->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

QStringList TestProjectCommands::recentEntries() const
{
    QStringList texts;
    for (QAction* top : window()->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Datei"))
            for (QAction* a : top->menu()->actions())
                if (a->isVisible() && QRegularExpression("^&\\d+ ").match(a->text()).hasMatch())
                    texts << a->text();
    return texts;
}

void TestProjectCommands::importSong(int voice)
{
    Modals modals{acceptParams(voice)};
    window()->openFiles({m_song});
    QVERIFY(modals.allUsed());
    QCOMPARE(modals.unexpected, QStringList());
}

void TestProjectCommands::newProjectFromScoreSavedAndReopened()
{
    // A text file is passed over; the MIDI file with its suffix in capitals becomes a new
    // project with the second voice.
    writeFile(path("notes.txt"), "not a score");
    QStringList voiceBoxShown;
    {
        Modals modals{[&](QWidget* w) {
            if (child<QGroupBox>(w, "grpVoice")->isVisible())
                voiceBoxShown << w->objectName();
            acceptParams(1)(w);
        }};
        window()->openFiles({path("notes.txt"), m_song});
        QCOMPARE(modals.unexpected, QStringList());
        QCOMPARE(modals.seen, QStringList{"SpecImportParamsDlg"});
    }
    QCOMPARE(voiceBoxShown, QStringList{"SpecImportParamsDlg"});
    QVERIFY(doc().hasSpec());
    QCOMPARE(doc().getPractVoice(), 1);
    QCOMPARE(window()->getCurTitle(), QStringLiteral("SONG"));
    QVERIFY(window()->isWindowModified());

    // Saved under a name typed without extension: the project extension is added.
    answerFileDialogs("song");
    QVERIFY(window()->on_fileSave());
    const QString saved = path("song.pemzo");
    QCOMPARE(window()->getCurFile(), saved);
    QVERIFY(!window()->isWindowModified());
    QCOMPARE(window()->getRecentFiles().value(0), saved);
    QCOMPARE(QSettings().value(g_keyGuiLastFileDocDlgDir).toString(), m_dir.path());
    const QByteArray bytes = fileBytes(saved);
    QVERIFY(!bytes.isEmpty());

    // A new project, then the file again from the recent list: the same document.
    window()->on_fileNew();
    QVERIFY(!doc().hasSpec());
    QVERIFY(window()->getCurFile().isEmpty());
    QVERIFY(window()->loadFile(window()->getRecentFiles().value(0)));
    QCOMPARE(window()->getCurFile(), saved);
    QCOMPARE(doc().getPractVoice(), 1);
    QVERIFY(m_kernel->saveDoc(path("again.pemzo")));
    QVERIFY(fileBytes(path("again.pemzo")) == bytes);

    // Saved as a name with another extension: the project's is added to it, so that no
    // project goes out under a score's name.
    answerFileDialogs("copy.mid");
    menuAction("&Datei", "Projekt speichern &unter...")->trigger();
    QCOMPARE(window()->getCurFile(), path("copy.mid.pemzo"));
    QVERIFY(fileBytes(path("copy.mid.pemzo")) == bytes);
    QVERIFY(!QFile::exists(path("copy.mid")));
}

void TestProjectCommands::fullDiskKeepsOldFile()
{
    // A file-size limit makes the write fail part-way, as a full disk does.
    const QString file = path("kept.pemzo");
    QVERIFY(window()->saveFile(file));
    const QByteArray previous = fileBytes(file);
    projectfixture::fillRichDoc(doc(), 60.0);
    window()->on_modified();

    rlimit kept{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = kept;
    small.rlim_cur = rlim_t(previous.size() + 4096);
    bool saved = true;
    Modals modals{clickBox(QMessageBox::Ok)};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    saved = window()->on_fileSave();
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QCOMPARE(modals.seen, QStringList{"box:Fehler beim Speichern"});
    QCOMPARE(fileBytes(file), previous);
    QCOMPARE(window()->getCurFile(), file);
    QVERIFY(window()->isWindowModified());
    QCOMPARE(window()->statusBar()->currentMessage(),
             QStringLiteral("Fehler beim Speichern der Datei"));
}

void TestProjectCommands::failedLoadChangesNothing()
{
    importSong();
    const QString gone = path("gone.pemzo");
    QVERIFY(window()->saveFile(gone));
    QVERIFY(window()->saveFile(path("current.pemzo")));
    QVERIFY(QFile::remove(gone));
    QVERIFY(window()->getRecentFiles().contains(gone));

    Modals modals{clickBox(QMessageBox::Ok)};
    QVERIFY(!window()->loadFile(gone));
    QCOMPARE(modals.seen, QStringList{"box:Fehler beim Laden"});
    QCOMPARE(window()->getCurFile(), path("current.pemzo"));
    QVERIFY(doc().hasSpec());
    QVERIFY(!window()->getRecentFiles().contains(gone));
    QCOMPARE(window()->statusBar()->currentMessage(),
             QStringLiteral("Fehler beim Laden der Datei"));
}

void TestProjectCommands::recentFilesFromTheMenu()
{
    importSong(1);
    const QString first = path("first.pemzo");
    const QString second = path("second.pemzo");
    QVERIFY(window()->saveFile(first));
    QVERIFY(window()->saveFile(second));
    window()->on_fileNew();
    QCOMPARE(recentEntries().mid(0, 2), (QStringList{"&1 second.pemzo", "&2 first.pemzo"}));

    // The second entry of the menu opens its file.
    QAction* entry = menuAction("&Datei", "&2 first.pemzo");
    QVERIFY(entry);
    {
        Modals modals{};
        entry->trigger();
        QCOMPARE(modals.seen, QStringList());
    }
    QCOMPARE(window()->getCurFile(), first);
    QCOMPARE(doc().getPractVoice(), 1);
    QCOMPARE(recentEntries().mid(0, 2), (QStringList{"&1 first.pemzo", "&2 second.pemzo"}));

    // A file gone since: the load error, and the menu no longer offers it; the entries
    // after it move up and open their own files.
    QVERIFY(QFile::remove(first));
    const int before = recentEntries().size();
    {
        Modals modals{clickBox(QMessageBox::Ok)};
        menuAction("&Datei", "&1 first.pemzo")->trigger();
        QCOMPARE(modals.seen, QStringList{"box:Fehler beim Laden"});
    }
    QCOMPARE(recentEntries().size(), before - 1);
    QVERIFY(!recentEntries().join('|').contains("first.pemzo"));
    QCOMPARE(recentEntries().value(0), QStringLiteral("&1 second.pemzo"));
    window()->on_fileNew();
    menuAction("&Datei", "&1 second.pemzo")->trigger();
    QCOMPARE(window()->getCurFile(), second);
}

void TestProjectCommands::scoreModeWithoutTemplateImports()
{
    // "Üben mit Vorlage" (F3) in a project without a template runs the template import.
    QVERIFY(!doc().hasSpec());
    m_gui->resetDontShow();
    answerFileDialogs(m_song);
    QAction* mode = menuAction("&Modus", "Üben mit &Vorlage");
    QVERIFY(mode);
    Modals modals{closeHint(), acceptParams(1), closeHint()};
    mode->trigger();
    QCOMPARE(modals.unexpected, QStringList());
    QCOMPARE(modals.seen,
             (QStringList{"SpecImportInfoDlg", "SpecImportParamsDlg", "SpecImportSuccessDlg"}));
    QVERIFY(doc().hasSpec());
    QCOMPARE(doc().getPractVoice(), 1);
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));

    // With the template it only switches the mode: no dialog.
    m_kernel->setPractMode(CSongDoc::modeFree);
    Modals none{};
    mode->trigger();
    QCOMPARE(none.seen, QStringList());
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
}

void TestProjectCommands::saveProposesAProjectFolder_data()
{
    QTest::addColumn<QString>("last");     // the last folder of the file dialogs
    QTest::addColumn<QString>("proposed"); // the folder the save dialog opens in
    QTest::newRow("a folder of the user's") << "user"
                                            << "user";
    QTest::newRow("the program's examples") << "examples"
                                            << "documents";
}

// A project made from a template, saved for the first time by the menu command, is
// proposed in the last folder used, unless that is among the program's examples.
void TestProjectCommands::saveProposesAProjectFolder()
{
    QFETCH(QString, last);
    QFETCH(QString, proposed);
    const QString examples =
        kerneltest::moduleDir() + QStringLiteral("/example/") + m_kernel->getLanguage();
    QVERIFY(QDir().mkpath(examples));
    const auto folder = [&](const QString& name) {
        return name == "user"       ? m_dir.path()
               : name == "examples" ? examples
                                    : m_gui->getUserDocDir();
    };
    importSong();
    QSettings().setValue(g_keyGuiLastFileDocDlgDir, folder(last));

    QString start;
    setFileDialogRunner([&](bool, QWidget*, const QString&, const QString& path, const QString&) {
        start = path;
        return QString();
    });
    QAction* save = menuAction("&Datei", "Projekt &speichern");
    QVERIFY(save);
    save->trigger();
    QCOMPARE(start, folder(proposed) + QStringLiteral("/SONG.pemzo"));
}

void TestProjectCommands::openFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected"); // "load", "import" or "" (nothing opened)
    // Sound is stopped and the save question asked before the list is looked at.
    const QString prog = QCoreApplication::applicationFilePath();
    QTest::newRow("program, option, capital MID")
        << QStringList{prog, "-x", "SONG.MID"} << "import";
    QTest::newRow("project before score") << QStringList{"p.pemzo", "SONG.MID"} << "load";
    QTest::newRow("project suffix in capitals") << QStringList{"P.PEMZO"} << "load";
    QTest::newRow("nothing usable") << QStringList{prog, "notes.txt", "song.midi"} << "";
}

void TestProjectCommands::openFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QVERIFY(m_kernel->saveDoc(path("p.pemzo")));
    QVERIFY(m_kernel->saveDoc(path("P.PEMZO")));
    for (QString& f : files)
        if (QDir::isRelativePath(f))
            f = path(f);
    window()->on_modified();

    Modals modals{clickBox(QMessageBox::No)};
    if (expected == "import")
        modals.add(acceptParams());
    window()->openFiles(files);
    QCOMPARE(modals.unexpected, QStringList());
    QVERIFY(modals.allUsed());
    QCOMPARE(modals.seen.value(0), QStringLiteral("box:quorilo"));
    if (expected == "load") {
        QCOMPARE(window()->getCurFile(), files.value(0));
        QVERIFY(!window()->isWindowModified());
    } else if (expected == "import") {
        QVERIFY(doc().hasSpec());
        QCOMPARE(window()->getCurTitle(), QStringLiteral("SONG"));
    } else {
        QVERIFY(window()->getCurFile().isEmpty());
        QVERIFY(window()->isWindowModified());
        QVERIFY(!doc().hasSpec());
    }
}

void TestProjectCommands::saveQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << false << true << true;
    QTest::newRow("yes, save fails") << int(QMessageBox::Yes) << true << false << false;
    QTest::newRow("no discards") << int(QMessageBox::No) << false << true << false;
    QTest::newRow("cancel keeps") << int(QMessageBox::Cancel) << false << false << false;
}

void TestProjectCommands::saveQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, mayGoOn);
    QFETCH(bool, written);
    const QString file = saveFails ? path("no-such-folder/q.pemzo") : path("question.pemzo");
    QFile::remove(file);
    window()->setCurrentFile(file, QString(), true);
    window()->on_modified();

    Modals modals{clickBox(QMessageBox::StandardButton(answer)), clickBox(QMessageBox::Ok)};
    QCOMPARE(window()->maybeSave(), mayGoOn);
    QCOMPARE(modals.unexpected, QStringList());
    QCOMPARE(modals.seen.value(0), QStringLiteral("box:quorilo"));
    QCOMPARE(QFile::exists(file), written);
    QCOMPARE(modals.seen.size(), saveFails ? 2 : 1);
    QCOMPARE(window()->isWindowModified(), !written);
}

void TestProjectCommands::exerciseSavedWithoutQuestion()
{
    CCourse* course = m_kernel->findCourse(g_courseId);
    QVERIFY(course);
    QString error;
    const QString user = QStringLiteral("Anna");
    QVERIFY2(course->addUser(user, error), qPrintable(error));
    const CCourseExercise exercise = course->getExercises().at(0);
    const CCourseExRef ref{g_courseId, user, exercise.id};
    const QString project = course->getProjectPath(user, exercise);
    const auto openExercise = [&](const QString& file) {
        CSpecImport import;
        QVERIFY(import.import(m_song, 1, CSpecImportOptions()));
        m_kernel->setSpec(import, 0, 1, &ref);
        window()->setCurrentFile(file, QStringLiteral("Übung"), true);
        QVERIFY(m_kernel->getCourseList()->isExerciseOpen());
    };
    const auto worked = [&] {
        CCourseExState state;
        course->getExState(user, exercise.id, state);
        return state.worked;
    };

    // Opened and left untouched: nothing is written, nothing recorded, nothing asked.
    openExercise(project);
    {
        Modals modals{};
        QVERIFY(window()->maybeSave());
        QCOMPARE(modals.seen, QStringList());
    }
    QVERIFY(!QFile::exists(project));
    QVERIFY(!worked());

    // Changed: saved without a question and recorded.
    window()->on_modified();
    {
        Modals modals{};
        QVERIFY(window()->maybeSave());
        QCOMPARE(modals.seen, QStringList());
    }
    QVERIFY(QFile::exists(project));
    QVERIFY(worked());
    QCOMPARE(window()->getCurFile(), project);
    QCOMPARE(window()->getCurTitle(), QStringLiteral("Übung"));

    // A save that fails asks whether to discard: Cancel keeps, Yes gives up.
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Yes}) {
        openExercise(path("no-such-folder/ex.prj"));
        window()->on_modified();
        Modals modals{clickBox(QMessageBox::Ok), clickBox(button)};
        QCOMPARE(window()->maybeSave(), button == QMessageBox::Yes);
        QCOMPARE(modals.seen, (QStringList{"box:Fehler beim Speichern", "box:quorilo"}));
        QCOMPARE(modals.unexpected, QStringList());
    }
    m_kernel->newDoc();
}

void TestProjectCommands::importMarksAndTitles_data()
{
    QTest::addColumn<QString>("before"); // "untitled", "saved"
    QTest::addColumn<bool>("newProject");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("into an untitled project") << "untitled" << false << ""
                                              << "SONG";
    QTest::newRow("into a saved project") << "saved" << false << "saved.pemzo"
                                          << "";
    QTest::newRow("as a new project") << "saved" << true << ""
                                      << "SONG";
}

void TestProjectCommands::importMarksAndTitles()
{
    QFETCH(QString, before);
    QFETCH(bool, newProject);
    QFETCH(QString, file);
    QFETCH(QString, title);
    if (before == "saved")
        QVERIFY(window()->saveFile(path("saved.pemzo")));
    const QStringList recent = window()->getRecentFiles();
    {
        Modals modals{acceptParams()};
        QVERIFY(window()->importSpec(m_song, newProject));
        QCOMPARE(modals.unexpected, QStringList());
    }
    QCOMPARE(window()->getCurFile(), file.isEmpty() ? file : path(file));
    QCOMPARE(window()->getCurTitle(), title);
    QVERIFY(window()->isWindowModified());
    QCOMPARE(window()->getRecentFiles(), recent);
    QVERIFY(window()->windowTitle().startsWith(MainWindow::getDocName(window()->getCurFile(), title)
                                               + "[*]"));
}

void TestProjectCommands::secondImportOnlyWhenNeeded_data()
{
    QTest::addColumn<int>("storedBars"); // -1: nothing stored
    QTest::addColumn<int>("chosenBars"); // -1: left as shown
    QTest::addColumn<int>("bars");       // count-in bars of the template
    QTest::newRow("defaults: the first import stands") << -1 << -1 << 1;
    QTest::newRow("stored 2 bars, accepted unchanged") << 2 << -1 << 2;
    QTest::newRow("0 bars chosen") << -1 << 0 << 0;
}

void TestProjectCommands::secondImportOnlyWhenNeeded()
{
    QFETCH(int, storedBars);
    QFETCH(int, chosenBars);
    QFETCH(int, bars);
    if (storedBars >= 0) {
        CSpecImportParams stored;
        stored.countInBars = storedBars;
        saveToSettings(SpecImportParamsDlg::settingsKey(), stored);
    }
    // The melody's chord level of the dialog is taken over as it stands.
    Modals modals{[chosenBars](QWidget* w) {
        if (chosenBars >= 0)
            child<QSpinBox>(w, "spBars")->setValue(chosenBars);
        acceptParams(1)(w);
    }};
    QVERIFY(window()->importSpec(m_song, true));
    QCOMPARE(modals.unexpected, QStringList());
    QCOMPARE(doc().getCountInOffset(), CRational(3 * bars, 4)); // bars of 3/4
    QCOMPARE(doc().getPractVoice(), 1);
    QCOMPARE(doc().getVoicePart(), 1);
}

void TestProjectCommands::limitChoice_data()
{
    QTest::addColumn<std::vector<int>>("counts");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("voiceAfter");
    QTest::addColumn<int>("levelAfter");
    // Levels as the document's voice part: 1 the highest note, 0 the lowest.
    QTest::newRow("fits") << std::vector<int>{1, 3} << 1 << -2 << 1 << -2;
    QTest::newRow("fewer voices") << std::vector<int>{2} << 3 << 1 << 0 << 1;
    QTest::newRow("above the highest side") << std::vector<int>{1, 2} << 1 << 3 << 1 << 2;
    QTest::newRow("beyond the lowest side") << std::vector<int>{3} << 0 << -3 << 0 << -2;
    QTest::newRow("no chords left") << std::vector<int>{1} << 0 << -1 << 0 << 0;
    QTest::newRow("the lowest stays") << std::vector<int>{2} << 0 << 0 << 0 << 0;
}

void TestProjectCommands::limitChoice()
{
    QFETCH(std::vector<int>, counts);
    QFETCH(int, voice);
    QFETCH(int, level);
    QFETCH(int, voiceAfter);
    QFETCH(int, levelAfter);
    CSpecImportParams::limitChoice(voice, level, counts);
    QCOMPARE(voice, voiceAfter);
    QCOMPARE(level, levelAfter);
}

void TestProjectCommands::hintDialogs()
{
    importSong();
    m_gui->resetDontShow();
    answerFileDialogs(m_song);

    // With a template, the warning comes first; Cancel ends the command.
    {
        Modals modals{clickBox(QMessageBox::Cancel)};
        window()->on_importSpec();
        QCOMPARE(modals.seen, QStringList{"box:Übevorlage importieren"});
        QCOMPARE(modals.unexpected, QStringList());
    }

    // Both hints, switched off; the Ctrl key by its native name.
    QString zoomText;
    {
        Modals modals{clickBox(QMessageBox::Ok), closeHint(true), acceptParams(),
                      closeHint(true, &zoomText)};
        window()->on_importSpec();
        QCOMPARE(modals.unexpected, QStringList());
        QCOMPARE(modals.seen, (QStringList{"box:Übevorlage importieren", "SpecImportInfoDlg",
                                           "SpecImportParamsDlg", "SpecImportSuccessDlg"}));
    }
    QVERIFY(!zoomText.contains("_KEY_"));
    QVERIFY(zoomText.contains("<b>" + getModifierText(Qt::ControlModifier) + "-Taste</b>"));
    QCOMPARE(m_gui->getDontShow(), (QStringList{"SpecImportInfoDlg", "SpecImportSuccessDlg"}));

    // Switched off, they stay away; the project keeps being marked modified.
    {
        Modals modals{clickBox(QMessageBox::Ok), acceptParams()};
        window()->on_importSpec();
        QCOMPARE(modals.unexpected, QStringList());
        QCOMPARE(modals.seen, (QStringList{"box:Übevorlage importieren", "SpecImportParamsDlg"}));
    }
    QVERIFY(window()->isWindowModified());

    // A file that is no score: its text in the import box, the document untouched.
    writeFile(path("broken.mid"), "MThd");
    answerFileDialogs("broken.mid");
    {
        Modals modals{clickBox(QMessageBox::Ok), clickBox(QMessageBox::Ok)};
        window()->on_importSpec();
        QCOMPARE(modals.seen,
                 (QStringList{"box:Übevorlage importieren", "box:Fehler beim Import"}));
    }
    QCOMPARE(window()->getCurTitle(), QStringLiteral("SONG"));
    QVERIFY(doc().hasSpec());
}

void TestProjectCommands::openDialogsFindCapitalSuffixes()
{
    // The real dialogs: a file "SONG.MID" is listed under the filters' lower-case
    // suffixes, in the open dialog and in the example dialog.
    const QString examples =
        kerneltest::moduleDir() + QStringLiteral("/example/") + m_kernel->getLanguage();
    QVERIFY(QDir().mkpath(examples));
    QVERIFY(QFile::copy(m_song, examples + "/CHORALE.MID"));
    writeFile(path("notes.txt"), "not a score");
    QSettings().setValue(g_keyGuiLastFileDocDlgDir, m_dir.path());

    for (const bool example : {false, true}) {
        const QString wanted = example ? QStringLiteral("CHORALE.MID") : QStringLiteral("SONG.MID");
        QStringList listed;
        window()->setCurrentFile(QString(), QString(), true); // no save question
        Modals modals{[&](QWidget* w) {
                          auto* dialog = qobject_cast<QFileDialog*>(w);
                          if (!dialog)
                              return widgettest::closeModal(w);
                          listed = listedNames(dialog, wanted);
                          // As the user types it.
                          child<QLineEdit>(dialog, "fileNameEdit")->setText(wanted);
                          QMetaObject::invokeMethod(dialog, "accept");
                      },
                      acceptParams()};
        if (example)
            window()->on_openExample();
        else
            window()->on_fileOpen();
        QCOMPARE(modals.unexpected, QStringList());
        QVERIFY2(listed.contains(wanted), qPrintable(listed.join(',')));
        QVERIFY(!listed.contains("notes.txt"));
        QCOMPARE(window()->getCurTitle(), QFileInfo(wanted).completeBaseName());
    }
}

void TestProjectCommands::paramsDialogShowsWhatTheFileOffers_data()
{
    QTest::addColumn<std::vector<QString>>("names");
    QTest::addColumn<std::vector<int>>("counts");
    QTest::addColumn<bool>("vnl");
    QTest::addColumn<bool>("voiceGroup");
    QTest::addColumn<bool>("levelRow");
    QTest::addColumn<bool>("options");
    QTest::newRow("one voice without chords (MIDI)")
        << std::vector<QString>{"A"} << std::vector<int>{1} << false << false << false << false;
    QTest::newRow("one voice of chords (MIDI)")
        << std::vector<QString>{"A"} << std::vector<int>{3} << false << true << true << false;
    QTest::newRow("two voices, the first without chords (notation)")
        << std::vector<QString>{"A", "B"} << std::vector<int>{1, 2} << true << true << false
        << true;
}

void TestProjectCommands::paramsDialogShowsWhatTheFileOffers()
{
    QFETCH(std::vector<QString>, names);
    QFETCH(std::vector<int>, counts);
    QFETCH(bool, vnl);
    QFETCH(bool, voiceGroup);
    QFETCH(bool, levelRow);
    QFETCH(bool, options);
    int voice = 5, level = 7;
    CSpecImportParams params;
    params.countInBars = 9;
    SpecImportParamsDlg dlg(nullptr, names, counts, vnl, &voice, &level, &params);
    QCOMPARE(voice, 0);
    QCOMPARE(params, CSpecImportParams()); // nothing stored: the defaults
    QCOMPARE(child<QGroupBox>(&dlg, "grpVoice")->isVisibleTo(&dlg), voiceGroup);
    QCOMPARE(child<QComboBox>(&dlg, "cbLevel")->isVisibleTo(&dlg), levelRow);
    QCOMPARE(child<QLabel>(&dlg, "lbLevel0")->isVisibleTo(&dlg), levelRow);
    QCOMPARE(child<QPushButton>(&dlg, "buImportExpand")->isVisibleTo(&dlg), options);
    // The options start collapsed, whatever the file.
    QVERIFY(!child<QGroupBox>(&dlg, "grpImport")->isVisibleTo(&dlg));
    QCOMPARE(child<QSpinBox>(&dlg, "spBars")->value(), 1);

    // Another voice resets the level to the highest note; OK hands the choice over.
    auto* cbVoice = child<QComboBox>(&dlg, "cbVoice");
    auto* cbLevel = child<QComboBox>(&dlg, "cbLevel");
    if (names.size() > 1) {
        cbVoice->setCurrentIndex(1);
        cbLevel->setCurrentIndex(cbLevel->count() - 1);
        cbVoice->setCurrentIndex(0);
        QCOMPARE(cbLevel->currentData().toInt(), 1);
    }
    cbVoice->setCurrentIndex(int(names.size()) - 1);
    cbLevel->setCurrentIndex(cbLevel->count() - 1);
    child<QDialogButtonBox>(&dlg, "buBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(voice, int(names.size()) - 1);
    QCOMPARE(level, 0); // the lowest note
}

void TestProjectCommands::storedParameters_data()
{
    // Version 1, 2 bars, expanded, options version 1, then tempo, repeats, jumps, dynamics,
    // rhythm, trills.
    const QByteArray golden = QByteArray::fromHex("01000000"
                                                  "02000000"
                                                  "01"
                                                  "01000000"
                                                  "010001010100");
    QTest::addColumn<QByteArray>("stored"); // empty: nothing stored
    QTest::addColumn<int>("bars");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("nothing stored") << QByteArray() << 1 << false << true << golden;
    QTest::newRow("golden record") << golden << 2 << true << false << golden;
    QTest::newRow("cut short") << golden.left(6) << 1 << false << true << golden;
}

void TestProjectCommands::storedParameters()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, bars);
    QFETCH(bool, expanded);
    QFETCH(bool, repeats);
    QFETCH(QByteArray, written);
    if (!stored.isEmpty())
        QSettings().setValue(SpecImportParamsDlg::settingsKey(), stored);
    int voice = 0, level = 0;
    CSpecImportParams params;
    SpecImportParamsDlg dlg(nullptr, {"A"}, {1}, true, &voice, &level, &params);
    QCOMPARE(params.countInBars, bars);
    QCOMPARE(child<QSpinBox>(&dlg, "spBars")->value(), bars);
    QCOMPARE(child<QGroupBox>(&dlg, "grpImport")->isVisibleTo(&dlg), expanded);
    QCOMPARE(child<QCheckBox>(&dlg, "chkImportRepeat")->isChecked(), repeats);

    // The button drives the group; OK stores the record as 19 bytes.
    auto* expand = child<QPushButton>(&dlg, "buImportExpand");
    expand->setChecked(!expanded);
    QCOMPARE(child<QGroupBox>(&dlg, "grpImport")->isVisibleTo(&dlg), !expanded);
    expand->setChecked(true);
    child<QSpinBox>(&dlg, "spBars")->setValue(2);
    child<QCheckBox>(&dlg, "chkImportRepeat")->setChecked(false);
    child<QCheckBox>(&dlg, "chkImportTrill")->setChecked(false);
    child<QDialogButtonBox>(&dlg, "buBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(QSettings().value(SpecImportParamsDlg::settingsKey()).toByteArray().toHex(),
             written.toHex());
    QCOMPARE(params.countInBars, 2);
    QVERIFY(params.optionsExpanded);
}

void TestProjectCommands::exampleTemplates_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
}

void TestProjectCommands::exampleTemplates()
{
    // Per language: a melody with lyrics, a two-voice piece and a voice of chords, each
    // a template that imports without a fault.
    QFETCH(QString, language);
    const QDir dir(QStringLiteral(QUORILO_SOURCE_DIR "/resources/example/") + language);
    const QStringList files = dir.entryList({"*.mid"}, QDir::Files);
    QCOMPARE(files.size(), 3);
    QStringList kinds;
    for (const QString& name : files) {
        CSpecImport import;
        QVERIFY2(import.import(dir.filePath(name), 1, CSpecImportOptions()),
                 qPrintable(import.getErrorText()));
        const auto& counts = import.getChordLevels();
        if (import.getVoiceCount() == 2)
            kinds << "two voices";
        else if (counts.at(0) == 3)
            kinds << "chords";
        else if (import.getLyricTabs().at(0).getSize() > 10)
            kinds << "lyrics";
    }
    kinds.sort();
    QCOMPARE(kinds, (QStringList{"chords", "lyrics", "two voices"}));
}

void TestProjectCommands::dialogPictures()
{
    const QString outDir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(outDir));
    const auto save = [&](QWidget* w, const QString& name) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(widgettest::savePicture(widgettest::grabImage(w), outDir + '/' + name + ".png"));
    };
    {
        int voice = 0, level = 0;
        CSpecImportParams params;
        params.optionsExpanded = true;
        saveToSettings(SpecImportParamsDlg::settingsKey(), params);
        SpecImportParamsDlg dlg(nullptr, {"Sopran", "Alt", "Klavier"}, {3, 1, 4}, true, &voice,
                                &level, &params);
        save(&dlg, "SpecImportParamsDlg");
        SpecImportParamsDlg midi(nullptr, {"Melodie"}, {1}, false, &voice, &level, &params);
        save(&midi, "SpecImportParamsDlg-midi");
    }
    // The hints as the import road shows them.
    m_gui->resetDontShow();
    window()->show();
    answerFileDialogs(m_song);
    {
        Modals modals{[&](QWidget* w) {
            save(w, "SpecImportInfoDlg");
            widgettest::closeModal(w);
        }};
        window()->on_importSpec();
        QCOMPARE(modals.seen, QStringList{"SpecImportInfoDlg"});
    }
    {
        Modals modals{acceptParams(), [&](QWidget* w) {
                          save(w, "SpecImportSuccessDlg");
                          closeHint()(w);
                      }};
        QVERIFY(window()->importSpec(m_song, true));
        QCOMPARE(modals.unexpected, QStringList());
    }
    window()->hide();
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestProjectCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectcommands.moc"

// The course dialog's user commands and their name dialogs: when OK is enabled, the
// import warning naming the user without rendering the name, adding, removing and
// renaming users with their failures, the announced export size, a user's progress
// exported and imported under a clashing name, a cancelled progress, the failures of
// export and import, and resetting an exercise after the question. Boxes and name dialogs
// are answered from a timer.
#include "course/CourseZeltaDlg.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseUserNameDlg.h"
#include "course/CourseZeltaCellWidget.h"
#include "course/GradeWidget.h"
#include "foundation/CBackgrWorkProt.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "kernel/CKernel.h"
#include "panels/CompletenessWidget.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/namedchild.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace widgettest;

namespace {

const QString kUser = QStringLiteral("Standard");

// What an answered box showed.
struct Seen
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Presses a standard button of the next message box; a picture of it is saved first when a
// path is given.
std::shared_ptr<ModalWatch> answerBox(Seen& seen, QMessageBox::StandardButton button,
                                      const QString& picture = QString())
{
    return handleNextModal([&seen, button, picture](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            closeModal(w);
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        if (!picture.isEmpty())
            grabImage(box).save(picture);
        box->button(button)->click();
    });
}

// Types the name into the next name dialog and presses OK (or Cancel for an empty name);
// then, when given, starts watching for what comes next.
std::shared_ptr<ModalWatch> answerName(const QString& name, QString* shownClass = nullptr,
                                       std::function<void()> then = {})
{
    return handleNextModal([name, shownClass, then](QWidget* w) {
        if (shownClass)
            *shownClass = QString::fromLatin1(w->metaObject()->className());
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edName"));
        auto* box = w->findChild<QDialogButtonBox*>(QStringLiteral("buBox"));
        if (!edit || !box || name.isEmpty()) {
            closeModal(w);
            return;
        }
        edit->setText(name);
        if (then)
            then();
        box->button(QDialogButtonBox::Ok)->click();
    });
}

// A progress whose user cancels at once.
class CancellingProgress : public CBackgrWorkProt
{
public:
    bool setTotalProgress(double) override { return false; }
};

// A progress that shows nothing, so the next modal is the one a test waits for.
class QuietProgress : public CBackgrWorkProt
{
public:
    bool setTotalProgress(double) override { return true; }
};

} // namespace

class TestCourseUserCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void nameDialogs_data();
    void nameDialogs();
    void importWarningShowsTheNameAsText();
    void nameDialogPictures();
    void addAndRename();
    void remove();
    void exportSizeText_data();
    void exportSizeText();
    void exportThenImportUnderAClashingName();
    void repairedImportSaysSo();
    void cancelledProgressShowsNoBox_data();
    void cancelledProgressShowsNoBox();
    void failuresAreShown_data();
    void failuresAreShown();
    void resetAsksFirst();

private:
    CCourse* course() const { return m_kernel->findCourse(g_courseId); }
    QString exId(int index) const { return course()->getExercises()[size_t(index)].id; }
    void seed(const QString& user, int index, double error);
    // The cells' state texts of a user, in table order.
    QStringList cellTips(CourseZeltaDlg& dlg);

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
    QTemporaryDir m_files{QDir::tempPath() + QStringLiteral("/usercommands-XXXXXX")};
    QString m_chosenFile; // what the file dialogs answer
};

void TestCourseUserCommands::initTestCase()
{
    QVERIFY(m_files.isValid());
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
    setFileDialogRunner([this](bool, QWidget*, const QString&, const QString&, const QString&) {
        return m_chosenFile;
    });
}

void TestCourseUserCommands::init()
{
    m_kernel->getCourseList()->clearCurrExercise();
    QSettings().remove(QStringLiteral("gui"));
    for (const QString& user : course()->getUsers()) {
        QString error;
        QVERIFY2(course()->removeUser(user, error), qPrintable(error));
    }
    course()->getUsers();
    m_chosenFile.clear();
}

void TestCourseUserCommands::cleanup()
{
    CourseZeltaDlg::setProgressFactory({});
}

void TestCourseUserCommands::cleanupTestCase()
{
    setFileDialogRunner({});
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    m_kernel.reset();
}

void TestCourseUserCommands::seed(const QString& user, int index, double error)
{
    CCourseExState s;
    s.worked = true;
    s.date = QDateTime(QDate(2024, 2, 1 + index), QTime(8, 0), Qt::UTC);
    s.rating.completeness = 1.0;
    s.rating.meanError = s.rating.totalError = error;
    QString text;
    if (!course()->setExState(user, exId(index), s, text))
        qFatal("cannot seed: %s", qPrintable(text));
}

QStringList TestCourseUserCommands::cellTips(CourseZeltaDlg& dlg)
{
    QStringList tips;
    for (CourseZeltaCellWidget* cell : dlg.getCells())
        tips << cell->toolTip();
    return tips;
}

void TestCourseUserCommands::nameDialogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");

    QTest::newRow("add, opens empty") << "add"
                                      << ""
                                      << "" << false;
    QTest::newRow("add, one character") << "add"
                                        << ""
                                        << "x" << true;
    QTest::newRow("rename, unchanged") << "rename"
                                       << "Anna"
                                       << "Anna" << false;
    QTest::newRow("rename, case changed") << "rename"
                                          << "Anna"
                                          << "anna" << true;
    QTest::newRow("rename, emptied") << "rename"
                                     << "Anna"
                                     << "" << false;
    QTest::newRow("import, unchanged") << "import"
                                       << "Anna"
                                       << "Anna" << false;
    QTest::newRow("import, blanks kept") << "import"
                                         << "Anna"
                                         << " Anna " << true;
}

void TestCourseUserCommands::nameDialogs()
{
    QFETCH(QString, kind);
    QFETCH(QString, given);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QString name = given;
    std::unique_ptr<QDialog> dlg;
    if (kind == QLatin1String("add"))
        dlg = std::make_unique<CourseUserAddDlg>(nullptr, &name, g_helpGoCourseZelta);
    else if (kind == QLatin1String("rename"))
        dlg = std::make_unique<CourseUserRenameDlg>(nullptr, &name, g_helpGoCourseZelta);
    else
        dlg = std::make_unique<CourseUserImportDlg>(nullptr, &name, g_helpGoCourseZelta);
    auto* edit = namedChild<QLineEdit>(*dlg, "edName");
    QPushButton* okButton =
        namedChild<QDialogButtonBox>(*dlg, "buBox")->button(QDialogButtonBox::Ok);
    QCOMPARE(edit->text(), given);
    if (typed != given)
        edit->setText(typed);
    QCOMPARE(okButton->isEnabled(), ok);
    if (!ok)
        return;
    okButton->click();
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(name, typed);
}

void TestCourseUserCommands::importWarningShowsTheNameAsText()
{
    QString name = QStringLiteral("<i>Bo</i>");
    CourseUserImportDlg dlg(nullptr, &name, g_helpGoCourseZelta);
    const QString text = namedChild<QLabel>(dlg, "lbWarning")->text();
    QVERIFY2(text.contains(QStringLiteral("<b>'&lt;i&gt;Bo&lt;/i&gt;'</b>")), qPrintable(text));
    // Cancel leaves the caller's string alone.
    namedChild<QLineEdit>(dlg, "edName")->setText(QStringLiteral("Carl"));
    dlg.reject();
    QCOMPARE(name, QStringLiteral("<i>Bo</i>"));
}

void TestCourseUserCommands::nameDialogPictures()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    QString empty, anna = QStringLiteral("Anna");
    CourseUserAddDlg add(nullptr, &empty, g_helpGoCourseZelta);
    CourseUserRenameDlg rename(nullptr, &anna, g_helpGoCourseZelta);
    CourseUserImportDlg import(nullptr, &anna, g_helpGoCourseZelta);
    const std::pair<QDialog*, const char*> dialogs[] = {{&add, "courseuseradddlg.png"},
                                                        {&rename, "courseuserrenamedlg.png"},
                                                        {&import, "courseuserimportdlg.png"}};
    for (const auto& d : dialogs) {
        d.first->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.first));
        QVERIFY(widgettest::savePicture(grabImage(d.first),
                                        QDir(dir).filePath(QLatin1String(d.second))));
    }
}

void TestCourseUserCommands::addAndRename()
{
    auto dlgOwner = std::make_unique<CourseZeltaDlg>(nullptr);
    CourseZeltaDlg& dlg = *dlgOwner;
    auto* combo = namedChild<QComboBox>(dlg, "cbUser");
    {
        const auto watch = answerName(QStringLiteral("Anna"));
        namedChild<QPushButton>(dlg, "buUserAdd")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna"));
    QCOMPARE(combo->currentText(), QStringLiteral("Anna"));
    QCOMPARE(combo->count(), 2);

    // A name the course refuses: the box, and nothing changes.
    Seen seen;
    std::shared_ptr<ModalWatch> box;
    const auto thenBox = [&] { box = answerBox(seen, QMessageBox::Ok); };
    {
        const auto watch = answerName(QStringLiteral("a/b"), nullptr, thenBox);
        namedChild<QPushButton>(dlg, "buUserAdd")->click();
        QVERIFY(box && box->handled);
    }
    QCOMPARE(seen.title, QStringLiteral("Benutzer hinzufügen"));
    QVERIFY(seen.text.startsWith(QStringLiteral("Fehler")));
    QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna"));

    // Renamed onto an existing user: refused. Renamed anew: current, and stored on close.
    box.reset();
    {
        const auto watch = answerName(kUser, nullptr, thenBox);
        namedChild<QPushButton>(dlg, "buUserRename")->click();
        QVERIFY(box && box->handled);
    }
    QCOMPARE(seen.title, QStringLiteral("Benutzer umbenennen"));
    QCOMPARE(seen.text,
             QStringLiteral("Fehler: Es existiert bereits ein Benutzer mit diesem Namen."));
    QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna"));
    QCOMPARE(course()->getUsers(), (std::vector<QString>{QStringLiteral("Anna"), kUser}));
    seed(QStringLiteral("Anna"), 0, 0.0);
    {
        const auto watch = answerName(QStringLiteral("Berta"));
        namedChild<QPushButton>(dlg, "buUserRename")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(dlg.getCurrUser(), QStringLiteral("Berta"));
    QCOMPARE(combo->currentText(), QStringLiteral("Berta"));
    // Its progress came along, in the cells and in the summary.
    QVERIFY(dlg.getCells().front()->getResetAction()->isEnabled());
    auto* completeness = namedChild<CompletenessWidget>(dlg, "wiCompleteness");
    QCOMPARE(completeness->getCompleteness(), 1.0 / completeness->getCount());
    dlgOwner.reset();
    QCOMPARE(QSettings().value(g_keyGuiCourseZeltaUser).toString(), QStringLiteral("Berta"));
}

void TestCourseUserCommands::remove()
{
    QString error;
    QVERIFY(course()->addUser(QStringLiteral("Bo &amp; Co"), error));
    QSettings().setValue(g_keyGuiCourseZeltaUser, QStringLiteral("Bo &amp; Co"));
    {
        CourseZeltaDlg dlg(nullptr);
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Bo &amp; Co"));
        Seen seen;
        {
            const auto box = answerBox(seen, QMessageBox::Cancel);
            namedChild<QPushButton>(dlg, "buUserRemove")->click();
            QVERIFY(box->handled);
        }
        // The question names the user as typed, shown as text, not markup.
        QCOMPARE(
            seen.text,
            QStringLiteral("Benutzer 'Bo &amp; Co' inklusive zugehörigem Übungsstand löschen?"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(course()->getUsers().size(), size_t(2));
        {
            const auto box = answerBox(seen, QMessageBox::Ok);
            namedChild<QPushButton>(dlg, "buUserRemove")->click();
            QVERIFY(box->handled);
        }
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Standard"));
        // The only user left goes too: "Standard" comes back as the new current user.
        {
            const auto box = answerBox(seen, QMessageBox::Ok);
            namedChild<QPushButton>(dlg, "buUserRemove")->click();
            QVERIFY(box->handled);
        }
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Standard"));
        QCOMPARE(namedChild<QComboBox>(dlg, "cbUser")->count(), 1);
    }
    QCOMPARE(QSettings().value(g_keyGuiCourseZeltaUser).toString(), QStringLiteral("Standard"));
}

void TestCourseUserCommands::exportSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("40 000") << qint64(40000) << "0.1";
    QTest::newRow("2 345 678") << qint64(2345678) << "2.3";
    QTest::newRow("20 MB") << qint64(20000000) << "20.0";
}

void TestCourseUserCommands::exportSizeText()
{
    QFETCH(qint64, bytes);
    QTEST(CourseZeltaDlg::getExportSizeText(bytes), "text");
}

void TestCourseUserCommands::exportThenImportUnderAClashingName()
{
    // The name holds what rich text would swallow.
    const QString anna = QStringLiteral("Anna & Co");
    CourseZeltaDlg dlg(nullptr);
    {
        const auto watch = answerName(anna);
        namedChild<QPushButton>(dlg, "buUserAdd")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(dlg.getCurrUser(), anna);
    seed(anna, 0, 0.0);
    seed(anna, 6, 0.4);
    dlg.refresh();
    const QStringList original = cellTips(dlg);
    auto* completeness = namedChild<CompletenessWidget>(dlg, "wiCompleteness");
    auto* grade = namedChild<GradeWidget>(dlg, "wiGrade");
    const double originalShare = completeness->getCompleteness();
    const double originalGrade = grade->getValue();
    QVERIFY(originalShare > 0.0 && originalGrade >= 0.0);

    // Exported to a name without an extension: it gets the bundle's.
    m_chosenFile = m_files.filePath(QStringLiteral("anna"));
    Seen seen;
    {
        const auto box = answerBox(seen, QMessageBox::Ok);
        namedChild<QPushButton>(dlg, "buUserExport")->click();
        QVERIFY(box->handled);
    }
    QCOMPARE(seen.title, QStringLiteral("Übungsstand exportieren"));
    QVERIFY2(seen.text.contains(QStringLiteral("<b>0.1 MB</b>")), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(QStringLiteral("'Anna &amp; Co'")), qPrintable(seen.text));
    const QString bundle = m_chosenFile + QStringLiteral(".pemzoc");
    QVERIFY(QFile::exists(bundle));
    // To a name with another extension: the bundle's is added to it.
    m_chosenFile = m_files.filePath(QStringLiteral("anna.txt"));
    {
        const auto box = answerBox(seen, QMessageBox::Ok);
        namedChild<QPushButton>(dlg, "buUserExport")->click();
        QVERIFY(box->handled);
    }
    QVERIFY(QFile::exists(m_chosenFile + QStringLiteral(".pemzoc")));
    QVERIFY(!QFile::exists(m_chosenFile));

    // Imported while "anna" exists in other letters: asked for another name; cancelling
    // imports nothing.
    m_chosenFile = bundle;
    QString asked;
    {
        const auto watch = answerName(QString(), &asked);
        namedChild<QPushButton>(dlg, "buUserImport")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(asked, QStringLiteral("CourseUserImportDlg"));
    QCOMPARE(course()->getUsers().size(), size_t(2));
    QString error;
    QVERIFY(course()->renameUser(anna, QStringLiteral("ANNA & CO"), error));
    dlg.refresh();
    QVERIFY(cellTips(dlg) != original);
    {
        const auto watch = answerName(QStringLiteral("Anna 2"), &asked);
        namedChild<QPushButton>(dlg, "buUserImport")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna 2"));
    QCOMPARE(namedChild<QComboBox>(dlg, "cbUser")->currentText(), QStringLiteral("Anna 2"));
    QCOMPARE(cellTips(dlg), original);
    QCOMPARE(completeness->getCompleteness(), originalShare);
    QCOMPARE(grade->getValue(), originalGrade);
}

void TestCourseUserCommands::repairedImportSaysSo()
{
    // A bundle whose list of worked exercises is damaged, from a folder with two takes.
    seed(kUser, 2, 0.1);
    CCourseExercise worked[2];
    for (int i : {0, 1}) {
        QVERIFY(course()->getExercise(exId(2 + 3 * i), worked[i]));
        QFile project(course()->getProjectPath(kUser, worked[i]));
        QVERIFY(project.open(QIODevice::WriteOnly) && project.write("take") == 4);
    }
    {
        QFile list(QFileInfo(course()->getProjectPath(kUser, worked[0])).absolutePath()
                   + QStringLiteral("/content.inf"));
        QVERIFY(list.open(QIODevice::WriteOnly) && list.write("damaged") == 7);
    }
    m_chosenFile = m_files.filePath(QStringLiteral("damaged.pemzoc"));
    QString error;
    QVERIFY2(course()->exportUser(kUser, m_chosenFile, error), qPrintable(error));
    QVERIFY(course()->renameUser(kUser, QStringLiteral("Anna"), error));

    // Imported with the list rebuilt from the takes, and a box says so.
    CourseZeltaDlg::setProgressFactory([](QWidget*) { return std::make_unique<QuietProgress>(); });
    CourseZeltaDlg dlg(nullptr);
    Seen seen;
    const QString picture =
        QStringLiteral(QUORILO_BINARY_DIR "/test-output/courseimportrepaired.png");
    QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
    {
        const auto watch = answerBox(seen, QMessageBox::Ok, picture);
        namedChild<QPushButton>(dlg, "buUserImport")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen.title, QStringLiteral("Übungsstand importieren"));
    QVERIFY2(seen.text.contains(QStringLiteral("'content-damaged-0.inf'")), qPrintable(seen.text));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(dlg.getCurrUser(), kUser);
    const QStringList tips = cellTips(dlg);
    for (int i = 0; i < tips.size(); ++i)
        QCOMPARE(tips[i].contains(QStringLiteral("unbearbeitet")), i != 2 && i != 5);
}

void TestCourseUserCommands::cancelledProgressShowsNoBox_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("export") << false;
    QTest::newRow("import") << true;
}

void TestCourseUserCommands::cancelledProgressShowsNoBox()
{
    QFETCH(bool, import);
    seed(kUser, 0, 0.1);
    m_chosenFile = m_files.filePath(QStringLiteral("cancelled.pemzoc"));
    QFile::remove(m_chosenFile);
    QString error;
    if (import) {
        QVERIFY2(course()->exportUser(kUser, m_chosenFile, error, nullptr), qPrintable(error));
        QVERIFY(course()->renameUser(kUser, QStringLiteral("Anna"), error));
    }
    CourseZeltaDlg::setProgressFactory(
        [](QWidget*) { return std::make_unique<CancellingProgress>(); });
    CourseZeltaDlg dlg(nullptr);
    const QString before = dlg.getCurrUser();
    std::shared_ptr<ModalWatch> box;
    Seen seen;
    if (!import)
        box = answerBox(seen, QMessageBox::Ok); // the size question only
    namedChild<QPushButton>(dlg, import ? "buUserImport" : "buUserExport")->click();
    if (box) {
        QVERIFY(box->handled);
        QCOMPARE(seen.title, QStringLiteral("Übungsstand exportieren"));
    }
    // Nothing else came up, and nothing was left behind.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QFile::exists(m_chosenFile), import);
    QCOMPARE(course()->getUsers().size(), size_t(1));
    QCOMPARE(dlg.getCurrUser(), before);
}

void TestCourseUserCommands::failuresAreShown_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("export, nothing worked")
        << false << "Übungsstand exportieren"
        << "Fehler: Für diesen Benutzer gibt es keinen Übungsinhalt, der sich exportieren ließe.";
    QTest::newRow("import, not a bundle")
        << true << "Übungsstand importieren"
        << "Fehler beim Öffnen der Datei '%1': Unbekanntes Dateiformat.";
}

void TestCourseUserCommands::failuresAreShown()
{
    QFETCH(bool, import);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_chosenFile = m_files.filePath(QStringLiteral("notes.pemzoc"));
    QFile file(m_chosenFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some notes, no course progress");
    file.close();
    CourseZeltaDlg dlg(nullptr);
    Seen seen;
    {
        const auto box = answerBox(seen, QMessageBox::Ok);
        namedChild<QPushButton>(dlg, import ? "buUserImport" : "buUserExport")->click();
        QVERIFY(box->handled);
    }
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, import ? text.arg(m_chosenFile) : text);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(course()->getUsers(), std::vector<QString>{kUser});
    QCOMPARE(dlg.getCurrUser(), kUser);
}

void TestCourseUserCommands::resetAsksFirst()
{
    seed(kUser, 2, 0.1);
    CourseZeltaDlg dlg(nullptr);
    CourseZeltaCellWidget* cell = dlg.getCells()[2];
    Seen seen;
    for (auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        const auto box = answerBox(seen, answer);
        cell->getResetAction()->trigger();
        QVERIFY(box->handled);
        QCOMPARE(seen.title, QStringLiteral("Übung zurücksetzen"));
        CCourseExState state;
        course()->getExState(kUser, exId(2), state);
        QCOMPARE(state.worked, answer == QMessageBox::Cancel);
    }
    QVERIFY(cell->toolTip().contains(QStringLiteral("unbearbeitet")));
    QVERIFY(!cell->getResetAction()->isEnabled());
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestCourseUserCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_courseusercommands.moc"

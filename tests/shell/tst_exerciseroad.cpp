// Course exercises in the main window: the course command runs the dialog and opens the
// exercise chosen there (the course's score under its rules, or the user's own project),
// closing an exercise, failed openings that change nothing, the whole road of a singer
// through the shipped MIDI exercises with a take sung through the fake sound threads, and a
// box that is up inside a kernel signal while the course is opened and the window closed.
#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaCellWidget.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "sound/CSoundManager.h"

#include "support/coursefixture.h"
#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>

#include <functional>
#include <memory>

using coursefixture::CUndeletable;
using namespace widgettest;

namespace {

double s_now = 1000.0;
double s_step = 0.0;
double fakeClock()
{
    return s_now += s_step;
}

const QString kUser = QStringLiteral("Standard");

// What a handled modal dialog showed.
struct Seen
{
    QString className;
    QString title;
    QString text;
};

// Answers the next modal: a course dialog gets a press on the cell of exId (none: it is
// closed), any other dialog is recorded and closed.
std::shared_ptr<ModalWatch> answerNext(Seen& seen, const QString& exId = QString(),
                                       std::function<void(CourseZeltaDlg*)> look = {})
{
    return handleNextModal([&seen, exId, look](QWidget* w) {
        seen.className = QString::fromLatin1(w->metaObject()->className());
        seen.title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            seen.text = box->text();
        auto* dlg = qobject_cast<CourseZeltaDlg*>(w);
        if (dlg && look)
            look(dlg);
        if (dlg && !exId.isEmpty()) {
            for (CourseZeltaCellWidget* cell : dlg->getCells())
                if (cell->getExId() == exId) {
                    sendMousePress(cell, QPoint(10, 10));
                    return;
                }
        }
        closeModal(w);
    });
}

} // namespace

class TestExerciseRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingAnUnworkedExercise();
    void closingAnExercise();
    void failedOpeningsChangeNothing_data();
    void failedOpeningsChangeNothing();
    void singersRoad();
    void userCommandsCloseTheUsersOpenExercise_data();
    void userCommandsCloseTheUsersOpenExercise();
    void boxInsideAKernelSignal();

private:
    MainWindow* window() const { return g_pGui->getMainWindow(); }
    CCourse* course() const { return m_kernel->findCourse(g_courseId); }
    CCourseList* list() const { return m_kernel->getCourseList(); }
    QString exId(int index) const { return course()->getExercises()[size_t(index)].id; }
    CCourseExRef ref(int index) const { return CCourseExRef{g_courseId, kUser, exId(index)}; }
    // The course command, with the next modal answered by a press on that exercise.
    void runCourseCommand(const QString& exId, std::function<void(CourseZeltaDlg*)> look = {});
    // Sings every target tone of the open score a little sharp and stops.
    void singTake();
    void stopSound();
    // Saves the open exercise as the main window does.
    void saveExercise();

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
};

void TestExerciseRoad::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
    m_gui->connectAll();
    window()->resize(1000, 700);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void TestExerciseRoad::init()
{
    stopSound();
    fakesound::state().inputRunning = true;
    list()->clearCurrExercise();
    m_kernel->newDoc();
    window()->setCurrentFile(QString(), QString(), true);
    for (const QString& user : course()->getUsers()) {
        QString error;
        QVERIFY2(course()->removeUser(user, error), qPrintable(error));
    }
    course()->getUsers(); // "Standard" again
}

void TestExerciseRoad::cleanupTestCase()
{
    stopSound();
    if (window())
        window()->closeWithoutAsking();
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    s_step = 0.05;
    m_kernel.reset();
    setElapsedSecondsSource(nullptr);
}

void TestExerciseRoad::stopSound()
{
    // A recording that stops waits for its input by the clock.
    s_step = 0.05;
    m_kernel->setSoundState(CKernel::soundOff);
    s_step = 0.0;
}

void TestExerciseRoad::saveExercise()
{
    QVERIFY2(m_kernel->saveDoc(window()->getCurFile()), qPrintable(m_kernel->getLastError()));
    window()->setCurrentFile(window()->getCurFile(), window()->getCurTitle(), true);
}

void TestExerciseRoad::runCourseCommand(const QString& id,
                                        std::function<void(CourseZeltaDlg*)> look)
{
    Seen seen;
    const auto watch = answerNext(seen, id, look);
    window()->on_courseZelta();
    QVERIFY(watch->handled);
    QCOMPARE(seen.className, QStringLiteral("CourseZeltaDlg"));
}

void TestExerciseRoad::singTake()
{
    const CSongDoc& doc = *m_kernel->getSongDoc();
    const std::vector<double>& starts = doc.getSpToneStarts();
    const std::vector<double>& ends = doc.getSpToneEnds();
    const std::vector<int>& pitches = doc.getSpTonePitches();
    QVERIFY(!pitches.empty());
    const auto pitchAt = [&](double t) {
        for (size_t i = 0; i < pitches.size(); ++i)
            if (t >= starts[i] && t < ends[i])
                return pitches[i] + 0.1;
        return 0.0;
    };
    m_kernel->setPlayCursorPos(0.0);
    QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
    // Take time 0 is heard when the accompaniment's start has come out of the MIDI device;
    // on the input's axis that clock less the input's time base and latency.
    const CSoundConfig& cfg = *m_kernel->getSoundConfig();
    const double heard = s_now + cfg.nMidiOutLatency / 1000.0
                         - (fakesound::state().timeBase - cfg.nWaveInLatency / 1000.0);
    const int frames = int(doc.getDuration(CSongDoc::modeSpec) * 100.0) + 50;
    CSoundManager& sound = *m_kernel->getSoundManager();
    for (int k0 = 0; k0 < frames && m_kernel->getSoundState() == CKernel::soundRec; k0 += 20) {
        for (int k = k0; k < k0 + 20; ++k) {
            const double t = heard + k * 0.01;
            const double pitch = pitchAt(k * 0.01);
            fakesound::state().frames.push_back(
                fakesound::frame(k, t, pitch > 0.0 ? pitch : 0.0, pitch > 0.0 ? 0.5 : 0.0));
            fakesound::state().samplePos = qint64(t * 22050) + 10;
        }
        sound.on_newPitchCaptureData();
    }
    stopSound();
}

void TestExerciseRoad::openingAnUnworkedExercise()
{
    // Another user's work does not count: the exercise's own user has not worked it.
    QString error;
    QVERIFY(course()->addUser(QStringLiteral("Anna"), error));
    CCourseExState other;
    other.worked = true;
    other.date = QDateTime::currentDateTimeUtc();
    QVERIFY(course()->setExState(QStringLiteral("Anna"), exId(3), other, error));

    QVERIFY(window()->openCourseExercise(ref(3)));
    QCOMPARE(list()->getCurrExercise(), ref(3));
    CCourseExercise ex;
    QVERIFY(course()->getExercise(exId(3), ex));
    QCOMPARE(window()->getCurFile(), course()->getProjectPath(kUser, ex));
    QVERIFY(!QFile::exists(window()->getCurFile()));
    QVERIFY(window()->windowTitle().startsWith(QStringLiteral("Übung '%1'").arg(ex.name)));
    QVERIFY(!window()->isWindowModified());

    // The course's rules for a new exercise.
    const CSongDoc& doc = *m_kernel->getSongDoc();
    QVERIFY(!doc.getSpTonePitches().empty());
    QCOMPARE(doc.getViewSett().timeZoom[CSongDoc::modeSpec], 120.0);
    QCOMPARE(doc.getViewSett().pitchZoom[CSongDoc::modeSpec], 10.0);
    CDisplaySettings profile;
    m_kernel->getDisplaySettManager()->getProfile(9, profile);
    QVERIFY(doc.getDisplaySett(CSongDoc::modeSpec) == profile);
    QCOMPARE(m_kernel->getCourseSett().showClav, 0);
    QCOMPARE(course()->getUsers().size(), size_t(2));
}

void TestExerciseRoad::closingAnExercise()
{
    // Nothing open: no new document either.
    m_kernel->getSongDoc()->setDuration(CSongDoc::modeFree, 33.0);
    window()->setCurrentFile(QStringLiteral("/tmp/kept.pemzo"), QString(), true);
    window()->closeCourseExercise();
    QCOMPARE(m_kernel->getSongDoc()->getDuration(CSongDoc::modeFree), 33.0);
    QCOMPARE(window()->getCurFile(), QStringLiteral("/tmp/kept.pemzo"));

    // An open exercise closes unsaved: untitled, and no trace in the progress.
    QVERIFY(window()->openCourseExercise(ref(0)));
    window()->on_modified();
    window()->closeCourseExercise();
    QVERIFY(!list()->isExerciseOpen());
    QVERIFY(window()->getCurFile().isEmpty());
    QVERIFY(window()->getCurTitle().isEmpty());
    QVERIFY(!window()->isWindowModified());
    QVERIFY(m_kernel->getSongDoc()->getSpTonePitches().empty());
    CCourseProgress progress;
    course()->getProgress(kUser, progress);
    QVERIFY(progress.exIds.empty());
}

void TestExerciseRoad::failedOpeningsChangeNothing_data()
{
    QTest::addColumn<bool>("worked"); // else: an exercise id the course lacks
    QTest::addColumn<QString>("title");
    QTest::newRow("project file gone") << true << QStringLiteral("Fehler beim Laden");
    QTest::newRow("score missing") << false << QStringLiteral("Fehler beim Übungsimport");
}

void TestExerciseRoad::failedOpeningsChangeNothing()
{
    QFETCH(bool, worked);
    QFETCH(QString, title);
    QVERIFY(window()->openCourseExercise(ref(1)));
    const QString file = window()->getCurFile();
    const QString windowTitle = window()->windowTitle();
    const std::vector<int> tones = m_kernel->getSongDoc()->getSpTonePitches();

    CCourseExRef target = ref(2);
    if (worked) {
        // Recorded as worked, but its project was deleted outside the program.
        CCourseExState state;
        state.worked = true;
        state.date = QDateTime::currentDateTimeUtc();
        QString error;
        QVERIFY(course()->setExState(kUser, target.exId, state, error));
    } else {
        target.exId = QStringLiteral("ex_99_99");
    }

    Seen seen;
    const auto watch = answerNext(seen);
    QVERIFY(!window()->openCourseExercise(target));
    QVERIFY(watch->handled);
    QCOMPARE(seen.title, title);
    QVERIFY(!seen.text.isEmpty());
    QCOMPARE(list()->getCurrExercise(), ref(1));
    QCOMPARE(window()->getCurFile(), file);
    QCOMPARE(window()->windowTitle(), windowTitle);
    QCOMPARE(m_kernel->getSongDoc()->getSpTonePitches(), tones);
    if (worked) {
        QCOMPARE(window()->statusBar()->currentMessage(),
                 QStringLiteral("Fehler beim Laden der Übung"));
        CCourseExState state;
        course()->getExState(kUser, target.exId, state);
        QVERIFY(state.worked); // the progress still lists it
    }
}

void TestExerciseRoad::singersRoad()
{
    // An unworked exercise from the dialog, left untouched for another one: no entry.
    runCourseCommand(exId(0));
    QCOMPARE(list()->getCurrExercise(), ref(0));
    runCourseCommand(exId(1));
    QCOMPARE(list()->getCurrExercise(), ref(1));
    CCourseProgress progress;
    course()->getProgress(kUser, progress);
    QVERIFY(progress.exIds.empty());

    // A click on the open exercise closes the dialog and opens nothing again.
    m_kernel->getSongDoc()->setDuration(CSongDoc::modeFree, 44.0);
    runCourseCommand(exId(1));
    QCOMPARE(m_kernel->getSongDoc()->getDuration(CSongDoc::modeFree), 44.0);

    // Back to the first one, sung and saved: its entry holds the date and the take's rating.
    runCourseCommand(exId(0));
    QCOMPARE(list()->getCurrExercise(), ref(0));
    // The take passes: the congratulation comes up as the recording stops.
    Seen congratulation;
    const auto congratulated = answerNext(congratulation);
    singTake();
    QVERIFY(congratulated->handled);
    QCOMPARE(congratulation.title, QStringLiteral("Blatt-Sing-Kurs"));
    const CRecordRating rating = m_kernel->getSongDoc()->getCurrRec()->rating;
    QVERIFY(rating.completeness > 0.5);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    saveExercise();
    CCourseExState state;
    course()->getExState(kUser, exId(0), state);
    QVERIFY(state.worked);
    QCOMPARE(state.date.timeSpec(), Qt::UTC);
    QVERIFY(state.date >= before && state.date <= QDateTime::currentDateTimeUtc().addSecs(1));
    QVERIFY(state.rating == rating);

    // The dialog shows the cell with the date and the stars; the exercise opens again from
    // the user's own project.
    const double stars = CourseZeltaDlg::getGradeValue(*course(), rating, gradeModeStars);
    QVERIFY(stars > 0.0);
    QString tip;
    bool reset = false;
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    runCourseCommand(exId(2), [&](CourseZeltaDlg* dlg) {
        for (CourseZeltaCellWidget* cell : dlg->getCells())
            if (cell->getExId() == exId(0)) {
                tip = cell->toolTip();
                reset = cell->getResetAction()->isEnabled();
            }
        QVERIFY(widgettest::savePicture(
            grabImage(dlg), QDir(dir).filePath(QStringLiteral("courseexercise_dialog.png"))));
    });
    QVERIFY2(tip.contains(CRecordRating::getText(gradeModeStars, stars, true)), qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("geöffnet")));
    QVERIFY(reset);
    QCOMPARE(list()->getCurrExercise(), ref(2));

    runCourseCommand(exId(0));
    QCOMPARE(list()->getCurrExercise(), ref(0));
    QCOMPARE(window()->statusBar()->currentMessage(), QStringLiteral("Übung erfolgreich geladen"));
    QVERIFY(m_kernel->getSongDoc()->getCurrRec()->rating == rating);
    QVERIFY(!window()->isWindowModified());
}

void TestExerciseRoad::userCommandsCloseTheUsersOpenExercise_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("sameUser"); // the open exercise is the dialog user's
    QTest::addColumn<bool>("fails");    // the course refuses the command
    for (const char* command : {"remove", "rename", "reset"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, its user").arg(command)))
            << QString::fromLatin1(command) << true << false;
        if (QLatin1String(command) == QLatin1String("reset"))
            continue;
        QTest::newRow(qPrintable(QStringLiteral("%1, another user").arg(command)))
            << QString::fromLatin1(command) << false << false;
        // The exercise is closed before the course is asked, so it stays closed.
        QTest::newRow(qPrintable(QStringLiteral("%1 fails, its user").arg(command)))
            << QString::fromLatin1(command) << true << true;
    }
}

void TestExerciseRoad::userCommandsCloseTheUsersOpenExercise()
{
    QFETCH(QString, command);
    QFETCH(bool, sameUser);
    QFETCH(bool, fails);
    const QString anna = QStringLiteral("Anna");
    QString error;
    QVERIFY(course()->addUser(anna, error));
    const CCourseExRef open{g_courseId, sameUser ? anna : kUser, exId(2)};
    CCourseExState state;
    state.worked = true;
    state.date = QDateTime::currentDateTimeUtc();
    QVERIFY(course()->setExState(open.user, open.exId, state, error));
    const QString project = course()->getProjectPath(open.user, course()->getExercises()[2]);
    QVERIFY(m_kernel->saveDoc(project));
    QVERIFY(window()->openCourseExercise(open));
    QCOMPARE(list()->getCurrExercise(), open);

    // A removal fails on a file that stays; a rename on a name that is taken.
    std::unique_ptr<CUndeletable> stuck;
    if (fails && command == QLatin1String("remove")) {
        stuck = std::make_unique<CUndeletable>(project);
        if (!stuck->isOk())
            QSKIP("this file system cannot keep a file from being deleted");
    }
    const QString newName = fails ? kUser : QStringLiteral("Berta");

    QSettings().setValue(g_keyGuiCourseZeltaUser, anna);
    CourseZeltaDlg dlg(window());
    // Whatever follows the first question is recorded and closed, so that a box that should
    // not come cannot hold the test up.
    Seen refusal;
    std::shared_ptr<ModalWatch> refusalWatch;
    const auto answer = handleNextModal([&](QWidget* w) {
        refusalWatch = answerNext(refusal);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        w->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(newName);
        w->findChild<QDialogButtonBox*>(QStringLiteral("buBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    if (command == QLatin1String("remove"))
        dlg.findChild<QPushButton*>(QStringLiteral("buUserRemove"))->click();
    else if (command == QLatin1String("rename"))
        dlg.findChild<QPushButton*>(QStringLiteral("buUserRename"))->click();
    else
        dlg.getCells()[2]->getResetAction()->trigger();
    QVERIFY(answer->handled);
    QCOMPARE(refusalWatch->handled, fails);

    QCOMPARE(list()->isExerciseOpen(), !sameUser);
    if (sameUser) {
        QVERIFY(window()->getCurFile().isEmpty());
        QVERIFY(m_kernel->getSongDoc()->getSpTonePitches().empty());
    }
    if (fails) {
        // The failure is said, and the user stays current and in the combo.
        QCOMPARE(refusal.title, command == QLatin1String("remove")
                                    ? QStringLiteral("Benutzer löschen")
                                    : QStringLiteral("Benutzer umbenennen"));
        QVERIFY2(refusal.text.startsWith(QStringLiteral("Fehler")), qPrintable(refusal.text));
        QCOMPARE(dlg.getCurrUser(), anna);
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cbUser"))->currentText(), anna);
    } else if (command == QLatin1String("reset")) {
        course()->getExState(anna, exId(2), state);
        QVERIFY(!state.worked);
        QVERIFY(dlg.getCells()[2]->toolTip().contains(QStringLiteral("unbearbeitet")));
    } else {
        QCOMPARE(dlg.getCurrUser(),
                 command == QLatin1String("remove") ? kUser : QStringLiteral("Berta"));
    }
}

void TestExerciseRoad::boxInsideAKernelSignal()
{
    // While the exercise is being taken over, a box is up inside the kernel's document
    // signal (as the congratulation does); meanwhile the course is opened and the window
    // closed.
    bool boxed = false;
    QObject context;
    Seen inner;
    std::shared_ptr<ModalWatch> innerWatch;
    connect(m_kernel.get(), &CKernel::si_docUpdate, &context, [&] {
        if (boxed)
            return;
        boxed = true;
        const auto watch = handleNextModal([&](QWidget* box) {
            innerWatch = answerNext(inner, exId(4));
            window()->on_courseZelta();
            window()->close();
            closeModal(box);
        });
        QMessageBox::information(window(), QStringLiteral("Glückwunsch"),
                                 QStringLiteral("Bestanden"));
        QVERIFY(watch->handled);
    });
    QVERIFY(window()->openCourseExercise(ref(3)));
    QVERIFY(boxed);
    QVERIFY(innerWatch && innerWatch->handled);
    // The outer opening finishes last: its exercise is the open one, with its file.
    QCOMPARE(list()->getCurrExercise(), ref(3));
    CCourseExercise ex;
    course()->getExercise(exId(3), ex);
    QCOMPARE(window()->getCurFile(), course()->getProjectPath(kUser, ex));
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestExerciseRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exerciseroad.moc"

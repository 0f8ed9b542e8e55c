// The main window's document commands on the practice document of the view tests: the
// voice choice, the WAV export (proposed name, added extension also through the real file
// dialog, the question before replacing, the file sox reads, the write errors), clearing the take, the tape length, the tuning and the transposition with
// its reset. Each command runs its dialog modally; a watcher answers it as a singer would.
#include "shell/MainWindow.h"

#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "panels/CTranspGuiGroup.h"
#include "shell/TransposeDlg.h"

#include "support/fulldisk.h"
#include "support/helplog.h"
#include "support/kerneltest.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace widgettest;

namespace {

void clickButton(QWidget* dlg, QDialogButtonBox::StandardButton which)
{
    child<QDialogButtonBox>(dlg, "buBox")->button(which)->click();
}

// What the watchers saw: the dialog's class and the message boxes' titles and texts.
struct Seen
{
    QString dialog;
    QStringList boxes;
};

// Answers message boxes with that button and notes their title and text (and leaves a
// picture of the box in test-output when given a name); anything else is rejected.
std::function<void(QWidget*)> answerBox(Seen& seen, QMessageBox::StandardButton answer,
                                        const QString& picture = QString())
{
    return [&seen, answer, picture](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            closeModal(w);
            return;
        }
        seen.boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (!picture.isEmpty() && !savePicture(grabImage(box), testOutputDir() + '/' + picture))
            seen.boxes << QStringLiteral("no picture ") + picture;
        box->button(answer)->click();
    };
}

// Runs the command; its dialog goes to onDialog, which ends it. A dialog that never came
// fails the test.
void runWithDialog(const std::function<void()>& command, Seen& seen,
                   const std::function<void(QWidget*)>& onDialog)
{
    auto watch = handleNextModal([&](QWidget* w) {
        seen.dialog = QString::fromLatin1(w->metaObject()->className());
        onDialog(w);
    });
    command();
    QVERIFY2(watch->handled, "no dialog");
}

// The voiced frames of the current take's curve within [t0, t1], and those farther than
// 0.1 s outside it (the curve's filters may change frames at the edges of a cleared span).
struct Voiced
{
    int inside = 0;
    int outside = 0;
};

Voiced voicedFrames(const CRecording& take, double t0, double t1)
{
    constexpr double kEdge = 0.1;
    Voiced v;
    for (size_t i = 0; i < take.frames.size(); ++i) {
        if (!take.frames[i].voiced)
            continue;
        const double t = CKernel::pitchIndToTime(int(i));
        if (t >= t0 && t <= t1)
            v.inside++;
        else if (t < t0 - kEdge || t > t1 + kEdge)
            v.outside++;
    }
    return v;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types name into the file name field of the file dialog w and presses Enter, as a user
// does (a dialog that is none is closed).
void typeIntoFileDialog(QWidget* w, const QString& name)
{
    auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!qobject_cast<QFileDialog*>(w) || !edit) {
        closeModal(w);
        return;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString soxInfo(const QString& option, const QString& file)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), option, file});
    if (!sox.waitForFinished(60000) || sox.exitStatus() != QProcess::NormalExit
        || sox.exitCode() != 0)
        return QStringLiteral("sox failed: ") + QString::fromUtf8(sox.readAllStandardError());
    return QString::fromUtf8(sox.readAllStandardOutput()).trimmed();
}

} // namespace

class TestDocCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void voiceChoice_data();
    void voiceChoice();
    void exportProposedName_data();
    void exportProposedName();
    void exportedTakeOpensInSox();
    void exportWriteError_data();
    void exportWriteError();
    void exportTypedName_data();
    void exportTypedName();
    void exportAsksBeforeReplacingTheNamedFile();
    void clearRec_data();
    void clearRec();
    void docDuration_data();
    void docDuration();
    void tuning_data();
    void tuning();
    void transposeAndReset();
    void transposeNothing_data();
    void transposeNothing();
    void transposePracticeVoiceOnly();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    MainWindow* window() { return m_gui->getMainWindow(); }
    // An empty folder of that name in the test's folder.
    QString freshFolder(const QString& name)
    {
        QDir dir(m_files.filePath(name));
        dir.removeRecursively();
        if (!QDir().mkpath(dir.path()))
            qFatal("cannot make %s", qPrintable(dir.path()));
        return dir.path();
    }
    // File -> WAV Export..., as the menu holds it.
    QAction* exportAction()
    {
        for (QAction* action : window()->findChildren<QAction*>())
            if (action->text() == QLatin1String("&WAV-Export..."))
                return action;
        qFatal("no WAV export action");
        return nullptr;
    }

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<HelpLog> m_gui;
    QTemporaryDir m_files;
};

void TestDocCommands::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    m_gui = std::make_unique<HelpLog>();
    m_kernel->setGuiServices(m_gui.get());
    QVERIFY2(m_kernel->init(), qPrintable(m_kernel->getLastError()));
    m_gui->connectAll();
    QVERIFY(window());
    QVERIFY(m_files.isValid());
}

void TestDocCommands::init()
{
    QString error;
    QVERIFY2(practicedoc::build(*m_kernel, &error), qPrintable(error));
    window()->setCurrentFile(QString(), QString(), true);
}

void TestDocCommands::cleanup()
{
    setFileDialogRunner({});
}

void TestDocCommands::cleanupTestCase()
{
    m_gui.reset();
    m_kernel.reset();
}

// --- Voice choice ---------------------------------------------------------------------------

void TestDocCommands::voiceChoice_data()
{
    QTest::addColumn<bool>("sung"); // the score-mode take holds a recording
    QTest::addColumn<int>("voice"); // chosen in the dialog
    QTest::addColumn<int>("level"); // chosen, where the voice has chords
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("expVoice"); // the document's afterwards
    QTest::addColumn<int>("expLevel");
    QTest::addColumn<int>("firstPitch"); // of the target tones

    QTest::newRow("accepted unchanged: the take stays") << true << 0 << 1 << true << 0 << 1 << 67;
    QTest::newRow("changed, cancelled") << true << 1 << 1 << false << 0 << 1 << 67;
    QTest::newRow("alto") << true << 1 << 1 << true << 1 << 1 << 62;
    // The document counts the chord notes from below from 0 (lowest).
    QTest::newRow("chords, lowest note") << false << 2 << 0 << true << 2 << 0 << 55;
    QTest::newRow("chords, second lowest") << false << 2 << -1 << true << 2 << -1 << 59;
    QTest::newRow("chords, highest note") << false << 2 << 1 << true << 2 << 1 << 62;
}

void TestDocCommands::voiceChoice()
{
    QFETCH(bool, sung);
    QFETCH(int, voice);
    QFETCH(int, level);
    QFETCH(bool, accept);

    if (!sung)
        m_kernel->clearRec(0.0, doc().getDuration(CSongDoc::modeSpec));
    QCOMPARE(doc().getCurrRec()->hasPitch(), sung);
    bool warningShown = !sung;
    Seen seen;
    runWithDialog([this] { window()->on_voiceChoice(); }, seen,
                  [&](QWidget* dlg) {
                      warningShown = child<QLabel>(dlg, "lbWarning")->isVisible();
                      child<QComboBox>(dlg, "cbVoice")->setCurrentIndex(voice);
                      auto* cbLevel = child<QComboBox>(dlg, "cbLevel");
                      if (cbLevel->isVisible())
                          setComboByData(cbLevel, level);
                      clickButton(dlg, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                  });
    QCOMPARE(seen.dialog, QStringLiteral("VoiceChoiceDlg"));
    QCOMPARE(warningShown, sung);

    QFETCH(int, expVoice);
    QCOMPARE(doc().getPractVoice(), expVoice);
    QTEST(doc().getVoicePart(), "expLevel");
    QTEST(doc().getSpTonePitches().front(), "firstPitch");
    // Only a change drops the score-mode takes.
    const bool changed = expVoice != 0;
    QCOMPARE(doc().hasRec(CSongDoc::modeSpec), sung && !changed);
}

// --- WAV export -------------------------------------------------------------------------------

// The start path the save dialog gets: a saved project's folder and complete base name;
// otherwise the document's name in the last folder of the project dialogs.
void TestDocCommands::exportProposedName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lastDir"); // "gui/lastFileDocDlgDir", "" for none
    QTest::addColumn<QString>("expected");

    QTest::newRow("saved project") << "$/songs/Lied.pemzo"
                                   << ""
                                   << "$/elsewhere"
                                   << "$/songs/Lied.wav";
    QTest::newRow("several dots") << "$/songs/Lied.v2.final.pemzo"
                                  << ""
                                  << ""
                                  << "$/songs/Lied.v2.final.wav";
    QTest::newRow("untitled") << ""
                              << ""
                              << "$/elsewhere"
                              << "$/elsewhere/Unbenannt.wav";
    QTest::newRow("imported template") << ""
                                       << "Sing mit mir"
                                       << "$/elsewhere"
                                       << "$/elsewhere/Sing mit mir.wav";
    QTest::newRow("untitled, no folder yet") << ""
                                             << ""
                                             << ""
                                             << "<docs>/Unbenannt.wav";
}

void TestDocCommands::exportProposedName()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, lastDir);
    const QString root = m_files.path();
    auto expand = [&root](QString s) {
        return s.replace(QLatin1Char('$'), root)
            .replace(QStringLiteral("<docs>"), g_pGui->getUserDocDir());
    };
    QVERIFY(QDir(root).mkpath(QStringLiteral("elsewhere")));
    if (lastDir.isEmpty())
        QSettings().remove(g_keyGuiLastFileDocDlgDir);
    else
        QSettings().setValue(g_keyGuiLastFileDocDlgDir, expand(lastDir));
    window()->setCurrentFile(expand(file), title, true);

    bool save = false;
    QWidget* parent = nullptr;
    QString startPath;
    QString caption;
    QString filter;
    setFileDialogRunner(
        [&](bool s, QWidget* p, const QString& cap, const QString& start, const QString& filt) {
            save = s;
            parent = p;
            startPath = start;
            caption = cap;
            filter = filt;
            return QString();
        });
    window()->on_exportWav();
    QVERIFY(save);
    QCOMPARE(parent, window());
    QFETCH(QString, expected);
    QCOMPARE(startPath, expand(expected));
    QCOMPARE(caption, QStringLiteral("WAV-Export"));
    QCOMPARE(filter, QStringLiteral("WAV-Dateien (*.wav)"));
}

// The take of the practice document, saved under a name typed without extension, is a WAV
// file of the take's length at 22,050 Hz beside it; the project stays unmodified.
void TestDocCommands::exportedTakeOpensInSox()
{
    const QString typed = m_files.filePath(QStringLiteral("Mein Take"));
    CRecording& take = *doc().getCurrRec();
    // A tone in the take, so that the file holds more than silence.
    for (int i = 0; i < take.samples.getSize(); ++i)
        take.samples[i] = float(0.3 * std::sin(2.0 * practicedoc::kPi * 392.0 * i / 22050.0));
    window()->setWindowModified(false);
    setFileDialogRunner(
        [&](bool, QWidget*, const QString&, const QString&, const QString&) { return typed; });
    Seen seen;
    auto watch = handleNextModal(answerBox(seen, QMessageBox::Ok));
    window()->on_exportWav();
    QVERIFY2(!watch->handled, qPrintable(seen.boxes.join('\n')));

    const QString file = typed + QStringLiteral(".wav");
    QVERIFY(QFile::exists(file));
    QVERIFY(!QFile::exists(typed));
    QCOMPARE(soxInfo(QStringLiteral("-r"), file), QStringLiteral("22050"));
    QCOMPARE(soxInfo(QStringLiteral("-c"), file), QStringLiteral("1"));
    QCOMPARE(soxInfo(QStringLiteral("-s"), file), QString::number(take.samples.getSize()));
    const double secs = soxInfo(QStringLiteral("-D"), file).toDouble();
    QVERIFY2(std::abs(secs - doc().getDuration(CSongDoc::modeSpec)) < 0.001,
             qPrintable(QString::number(secs, 'f', 6)));
    QVERIFY(!window()->isWindowModified());
    // The dialog's folder is remembered for the project dialogs too.
    QCOMPARE(QSettings().value(g_keyGuiLastFileDocDlgDir).toString(), m_files.path());
}

void TestDocCommands::exportWriteError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("text"); // %1: the path
    QTest::newRow("no such folder") << "missing/take.wav" << false
                                    << "Fehler: Die Datei '%1' konnte nicht geöffnet werden.";
    QTest::newRow("full disk") << "take.wav" << true
                               << "Kann Datei '%1' nicht speichern:\nAuf dem Gerät ist kein "
                                  "Speicherplatz mehr verfügbar";
}

// The box names the file (and where the disk filled, the system's reason); a file of that
// name stays as it was.
void TestDocCommands::exportWriteError()
{
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    QFETCH(QString, text);
    const QString path = m_files.filePath(name);
    const QByteArray previous("an older take");
    if (fullDisk) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(previous) == previous.size());
    }
    setFileDialogRunner(
        [&](bool, QWidget*, const QString&, const QString&, const QString&) { return path; });
    Seen seen;
    {
        std::unique_ptr<fulldisk::CFullDiskSaves> full;
        if (fullDisk)
            full = std::make_unique<fulldisk::CFullDiskSaves>();
        auto watch = handleNextModal(answerBox(
            seen, QMessageBox::Ok, fullDisk ? QStringLiteral("exportOnFullDisk.png") : QString()));
        exportAction()->trigger();
        QVERIFY(watch->handled);
        QCOMPARE(watch->className, QStringLiteral("QMessageBox"));
    }
    QCOMPARE(seen.boxes, QStringList(QStringLiteral("WAV-Export: ") + text.arg(path)));
    if (fullDisk)
        QCOMPARE(fileBytes(path), previous);
    else
        QVERIFY(!QFile::exists(path));
}

void TestDocCommands::exportTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("another extension") << "take.txt"
                                       << "take.txt.wav";
    QTest::newRow("no extension") << "take"
                                  << "take.wav";
    QTest::newRow("the extension in capitals") << "Take.WAV"
                                               << "Take.WAV";
    QTest::newRow("a project's extension") << "song.pemzo"
                                           << "song.pemzo.wav";
}

// A name typed into the real file dialog ends in ".wav" on the disk, as the desktop's
// dialogs name it: the WAV data never go out under a foreign extension.
void TestDocCommands::exportTypedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QDir folder(freshFolder(QString::fromLatin1(QTest::currentDataTag())));
    QSettings().setValue(g_keyGuiLastFileDocDlgDir, folder.path());
    QString dialogClass;
    auto watch = handleNextModal([&](QWidget* w) {
        dialogClass = QString::fromLatin1(w->metaObject()->className());
        typeIntoFileDialog(w, typed);
    });
    exportAction()->trigger();
    QVERIFY(watch->handled);
    QCOMPARE(dialogClass, QStringLiteral("QFileDialog"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(fileBytes(folder.filePath(written)).startsWith("RIFF"));
}

// A typed name whose ".wav" file exists: the question names that file; No brings the
// dialog back on it (and cancelling it keeps the file), Yes replaces it.
void TestDocCommands::exportAsksBeforeReplacingTheNamedFile()
{
    const QDir folder(freshFolder(QStringLiteral("replace")));
    QSettings().setValue(g_keyGuiLastFileDocDlgDir, folder.path());
    const QString target = folder.filePath(QStringLiteral("take.txt.wav"));
    const QByteArray previous("an older take");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(previous) == previous.size());
    }
    for (bool replace : {false, true}) {
        QStringList seen;
        QString offeredAgain;
        std::vector<std::shared_ptr<ModalWatch>> watches;
        // The dialog, the question, and for No the dialog once more.
        watches.push_back(handleNextModal([&](QWidget* dialog) {
            watches.push_back(handleNextModal([&](QWidget* box) {
                auto* question = qobject_cast<QMessageBox*>(box);
                if (!question) {
                    closeModal(box);
                    return;
                }
                seen << question->windowTitle() + QStringLiteral(": ") + question->text();
                if (!replace)
                    savePicture(grabImage(question),
                                testOutputDir() + QStringLiteral("/exportReplaceQuestion.png"));
                if (!replace)
                    watches.push_back(handleNextModal([&](QWidget* again) {
                        if (auto* edit = again->findChild<QLineEdit*>("fileNameEdit"))
                            offeredAgain = edit->text();
                        closeModal(again);
                    }));
                question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            }));
            typeIntoFileDialog(dialog, QStringLiteral("take.txt"));
        }));
        exportAction()->trigger();
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(watches.begin(), watches.end(),
                               [](const auto& w) { return w->handled; });
        }));
        QCOMPARE(watches.size(), replace ? size_t(2) : size_t(3));
        QCOMPARE(seen, QStringList(QStringLiteral("WAV-Export: take.txt.wav already exists.\nDo "
                                                  "you want to replace it?")));
        if (!replace) {
            QCOMPARE(offeredAgain, QStringLiteral("take.txt.wav"));
            QCOMPARE(fileBytes(target), previous);
        } else {
            QVERIFY(fileBytes(target).startsWith("RIFF"));
        }
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("take.txt"))));
    }
}

// --- Clearing the take --------------------------------------------------------------------------

void TestDocCommands::clearRec_data()
{
    QTest::addColumn<bool>("area"); // 2 s to 4.5 s marked
    QTest::addColumn<bool>("sung");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");

    const QString marked = QStringLiteral(
        "Aufnahme löschen: Sind Sie sicher, dass Sie die aktuelle Aufnahme im markierten "
        "Bereich auf Stille zurücksetzen möchten?");
    const QString whole = QStringLiteral(
        "Aufnahme löschen: Sind Sie sicher, dass Sie die aktuelle Aufnahme im kompletten "
        "Zeitbereich auf Stille zurücksetzen möchten?");
    QTest::newRow("marked area") << true << true << int(QMessageBox::Ok) << marked;
    QTest::newRow("whole take") << false << true << int(QMessageBox::Ok) << whole;
    QTest::newRow("cancelled") << true << true << int(QMessageBox::Cancel) << marked;
    QTest::newRow("empty take: asked all the same")
        << false << false << int(QMessageBox::Ok) << whole;
}

void TestDocCommands::clearRec()
{
    QFETCH(bool, area);
    QFETCH(bool, sung);
    QFETCH(int, answer);
    constexpr double t0 = 2.0;
    constexpr double t1 = 4.5;

    if (area)
        m_kernel->setArea(t0, t1);
    if (!sung)
        m_kernel->clearRec(0.0, doc().getDuration(CSongDoc::modeSpec));
    CRecording& take = *doc().getCurrRec();
    for (int i = 0; i < take.samples.getSize(); ++i)
        take.samples[i] = 0.25f;
    const Voiced before = voicedFrames(take, t0, t1);
    QCOMPARE(before.inside > 0, sung);

    Seen seen;
    auto watch = handleNextModal(answerBox(seen, QMessageBox::StandardButton(answer)));
    window()->on_editClearRec();
    QTEST(seen.boxes.value(0), "question");

    const Voiced after = voicedFrames(take, t0, t1);
    auto sample = [&take](double t) { return take.samples[int(t * 22050)]; };
    if (answer == QMessageBox::Cancel) {
        QCOMPARE(after.inside, before.inside);
        QCOMPARE(after.outside, before.outside);
        QCOMPARE(sample(3.0), 0.25f);
        return;
    }
    QCOMPARE(after.inside, 0);
    QCOMPARE(sample(3.0), 0.0f);
    if (area) {
        // Only the marked span became silent.
        QCOMPARE(after.outside, before.outside);
        QVERIFY(before.outside > 0);
        QCOMPARE(sample(1.0), 0.25f);
        QCOMPARE(sample(6.0), 0.25f);
    } else {
        QCOMPARE(after.outside, 0);
        QCOMPARE(sample(0.0), 0.0f);
        QCOMPARE(take.samples[take.samples.getSize() - 1], 0.0f);
    }
}

// --- Tape length --------------------------------------------------------------------------------

void TestDocCommands::docDuration_data()
{
    QTest::addColumn<double>("secs0");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("typed"); // 0: left as shown
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<double>("secs");

    QTest::newRow("90 s shows 2 min; OK changes nothing")
        << 90.0 << 2 << 0 << true << false << 90.0;
    QTest::newRow("longer") << 90.0 << 2 << 5 << true << false << 300.0;
    QTest::newRow("cancelled") << 90.0 << 2 << 5 << false << false << 90.0;
    QTest::newRow("25 min shows 20, shortened") << 1500.0 << 20 << 0 << true << true << 1200.0;
    QTest::newRow("20 s shows 1 min") << 20.0 << 1 << 0 << true << false << 20.0;
}

void TestDocCommands::docDuration()
{
    QFETCH(double, secs0);
    QFETCH(int, typed);
    QFETCH(bool, accept);

    m_kernel->setPractMode(CSongDoc::modeFree);
    QVERIFY(m_kernel->setDocDuration(secs0));
    int shown = 0;
    Seen seen;
    std::shared_ptr<ModalWatch> question;
    runWithDialog([this] { window()->on_editDocDur(); }, seen,
                  [&](QWidget* dlg) {
                      auto* sb = child<QSpinBox>(dlg, "sbDur");
                      shown = sb->value();
                      if (typed)
                          sb->setValue(typed);
                      question = handleNextModal(answerBox(seen, QMessageBox::Ok));
                      clickButton(dlg, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                  });
    QCOMPARE(seen.dialog, QStringLiteral("DocDurationDlg"));
    QTEST(shown, "shown");
    QTEST(!seen.boxes.isEmpty(), "asked");
    QTEST(doc().getDuration(CSongDoc::modeFree), "secs");
}

// --- Tuning ---------------------------------------------------------------------------------------

void TestDocCommands::tuning_data()
{
    QTest::addColumn<int>("cent"); // typed into the cent field
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("frq");

    QTest::newRow("10 cent") << 10 << true << 442.5489;
    QTest::newRow("cancelled after an edit") << 10 << false << 440.0;
    QTest::newRow("an octave down") << -1200 << true << 220.0;
}

void TestDocCommands::tuning()
{
    QFETCH(int, cent);
    QFETCH(bool, accept);
    QFETCH(double, frq);

    QCOMPARE(doc().getStdPitch(), 440.0);
    Seen seen;
    runWithDialog([this] { window()->on_tuning(); }, seen,
                  [&](QWidget* dlg) {
                      child<QSpinBox>(dlg, "sbCent")->setValue(cent);
                      clickButton(dlg, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                  });
    QCOMPARE(seen.dialog, QStringLiteral("TuningDlg"));
    QVERIFY2(std::abs(doc().getStdPitch() - frq) < 5e-5,
             qPrintable(QString::number(doc().getStdPitch(), 'f', 6)));
}

// --- Transposition --------------------------------------------------------------------------------

// +2 for all voices, then the reset: the key and the target tones come back.
void TestDocCommands::transposeAndReset()
{
    const CMusicKey key0 = doc().getNoteSett().key;
    QCOMPARE(key0.fifths, 1); // G major
    const std::vector<int> tones0 = doc().getSpTonePitches();

    Seen seen;
    bool resetEnabled = true;
    int semitones = 0;
    runWithDialog([this] { window()->on_transpose(); }, seen,
                  [&](QWidget* w) {
                      auto* dlg = qobject_cast<TransposeDlg*>(w);
                      resetEnabled = child<QPushButton>(dlg, "buReset")->isEnabled();
                      // Two semitones up through the notated key: G major becomes A major.
                      setComboByData(child<QComboBox>(dlg, "cbKey1"), 3);
                      semitones = dlg->transpGroup()->transp();
                      clickButton(dlg, QDialogButtonBox::Ok);
                  });
    QVERIFY(!resetEnabled);
    QCOMPARE(semitones, 2);
    QCOMPARE(doc().getNoteSett().key.fifths, 3);
    std::vector<int> up = tones0;
    for (int& p : up)
        p += 2;
    QCOMPARE(doc().getSpTonePitches(), up);
    for (int t : doc().getVoiceTransp())
        QCOMPARE(t, 2);

    // Now the reset is offered; the combo boxes' value does not matter.
    runWithDialog([this] { window()->on_transpose(); }, seen,
                  [&](QWidget* w) {
                      auto* dlg = qobject_cast<TransposeDlg*>(w);
                      dlg->transpGroup()->setTransp(5);
                      auto* reset = child<QPushButton>(dlg, "buReset");
                      resetEnabled = reset->isEnabled();
                      auto box = handleNextModal(answerBox(seen, QMessageBox::Ok));
                      reset->click();
                  });
    QVERIFY(resetEnabled);
    QCOMPARE(seen.boxes.size(), 1);
    QCOMPARE(doc().getNoteSett().key.fifths, key0.fifths);
    QCOMPARE(doc().getSpTonePitches(), tones0);
    for (int t : doc().getVoiceTransp())
        QCOMPARE(t, 0);
}

void TestDocCommands::transposeNothing_data()
{
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK with 0") << 0 << true;
    QTest::newRow("cancelled") << 7 << false;
}

// Neither changes the document nor marks it modified.
void TestDocCommands::transposeNothing()
{
    QFETCH(int, semitones);
    QFETCH(bool, accept);

    const std::vector<int> tones0 = doc().getSpTonePitches();
    QSignalSpy modified(m_kernel.get(), &CKernel::si_docModified);
    Seen seen;
    runWithDialog([this] { window()->on_transpose(); }, seen,
                  [&](QWidget* w) {
                      qobject_cast<TransposeDlg*>(w)->transpGroup()->setTransp(semitones);
                      clickButton(w, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                  });
    QCOMPARE(seen.dialog, QStringLiteral("TransposeDlg"));
    QCOMPARE(modified.count(), 0);
    QCOMPARE(doc().getSpTonePitches(), tones0);
    QCOMPARE(doc().getNoteSett().key.fifths, 1);
}

// An octave on the practice voice alone: no question, the other voices stay.
void TestDocCommands::transposePracticeVoiceOnly()
{
    const std::vector<int> tones0 = doc().getSpTonePitches();
    Seen seen;
    runWithDialog([this] { window()->on_transpose(); }, seen,
                  [&](QWidget* w) {
                      qobject_cast<TransposeDlg*>(w)->transpGroup()->setTransp(-12);
                      child<QRadioButton>(w, "rbOnlyPractVoice")->click();
                      auto box = handleNextModal(answerBox(seen, QMessageBox::Cancel));
                      clickButton(w, QDialogButtonBox::Ok);
                  });
    QCOMPARE(seen.boxes, QStringList());
    std::vector<int> down = tones0;
    for (int& p : down)
        p -= 12;
    QCOMPARE(doc().getSpTonePitches(), down);
    const std::vector<int>& transp = doc().getVoiceTransp();
    for (size_t v = 0; v < transp.size(); ++v)
        QCOMPARE(transp[v], int(v) == doc().getPractVoice() ? -12 : 0);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestDocCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_doccommands.moc"

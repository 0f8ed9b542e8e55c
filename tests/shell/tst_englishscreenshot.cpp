// The program in English on a real X server, for reading the English texts in place: the test runs
// itself again on a virtual X server of its own with a window manager, starts the program with
// "kernel/language" = "en" and the build's catalogues, shows every dock and photographs the main
// window (english-main.png), then opens the dialogs one by one and photographs each
// (english-dialog-<name>.png) into the build's "test-output" folder. Each dialog's title is
// English, and no label or button of it is cut short.

#include "course/CourseUserNameDlg.h"
#include "course/CourseZeltaDlg.h"
#include "kernel/CKernel.h"
#include "kernel/CMusicKey.h"
#include "kernel/CNoteSettings.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"
#include "panels/NoteSettingsDlg.h"
#include "panels/ProfileAddDlg.h"
#include "panels/RecogPitchAreaDlg.h"
#include "programdriver.h"
#include "shell/CSpecImportParams.h"
#include "shell/DocDurationDlg.h"
#include "shell/RecTempoSpecDlg.h"
#include "shell/SpecImportParamsDlg.h"
#include "shell/TransposeDlg.h"
#include "shell/TuningDlg.h"
#include "shell/VoiceChoiceDlg.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <memory>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_ENGLISHSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 900;

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

// What the dialogs edit; it outlives every dialog of the run.
struct DialogState
{
    double frq = 440.0;
    int minutes = 5;
    CMusicKey key{-3, false};
    TransposeDlg::Result transpose;
    std::vector<QString> voices{QStringLiteral("Soprano"), QStringLiteral("Alto"),
                                QStringLiteral("Piano")};
    std::vector<int> levels{3, 1, 3}; // the first voice of chords: its level list shows
    int voice = 0;
    int level = 0;
    CSpecImportParams importParams;
    int pitch0 = 40;
    int pitch1 = 80;
    QString name = QStringLiteral("Anna");
    CNoteSettings noteSett;
};

struct DialogCase
{
    const char* name;
    const char* title;
    std::function<QDialog*(QWidget*, DialogState&)> make;
};

const DialogCase kDialogs[] = {
    {"tuning", "Tuning", [](QWidget* p, DialogState& s) { return new TuningDlg(p, &s.frq); }},
    {"duration", "Recording Duration",
     [](QWidget* p, DialogState& s) { return new DocDurationDlg(p, &s.minutes); }},
    {"rectempo", "Tempo", [](QWidget* p, DialogState&) { return new RecTempoSpecDlg(p, 80, 100); }},
    {"transpose", "Transpose",
     [](QWidget* p, DialogState& s) { return new TransposeDlg(p, &s.key, true, true, &s.transpose); }},
    {"importparams", "Import Practice Template",
     [](QWidget* p, DialogState& s) {
         return new SpecImportParamsDlg(p, s.voices, s.levels, true, &s.voice, &s.level,
                                        &s.importParams);
     }},
    {"voicechoice", "Choose Voice",
     [](QWidget* p, DialogState& s) {
         return new VoiceChoiceDlg(p, s.voices, s.levels, true, &s.voice, &s.level);
     }},
    {"pitcharea", "Pitch Range of the Recognition",
     [](QWidget* p, DialogState& s) { return new RecogPitchAreaDlg(p, &s.pitch0, &s.pitch1); }},
    {"profileadd", "New Scheme",
     [](QWidget* p, DialogState& s) {
         return new ProfileAddDlg(p, &s.name, QStringLiteral("modeFree_recogOpt"));
     }},
    {"notesettings", "Notation",
     [](QWidget* p, DialogState& s) { return new NoteSettingsDlg(p, &s.noteSett); }},
    {"midiinstr", "Instrument", [](QWidget* p, DialogState&) { return new MidiInstrDlg(p); }},
    {"midimetr", "Metronome Sound", [](QWidget* p, DialogState&) { return new MidiMetrDlg(p); }},
    {"course", "Sight-Singing Course", [](QWidget* p, DialogState&) { return new CourseZeltaDlg(p); }},
    {"useradd", "Add User",
     [](QWidget* p, DialogState& s) {
         return new CourseUserAddDlg(p, &s.name, QStringLiteral("go_courseZelta"));
     }},
};

// Labels and buttons whose text needs more room than they got.
QStringList cutTexts(QWidget* dialog)
{
    QStringList cut;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        if (label->width() + 1 < label->fontMetrics().horizontalAdvance(label->text().remove('&')))
            cut << label->text();
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty()
            && button->width() + 1 < button->sizeHint().width()
            && button->sizeHint().width() - button->width() > 4)
            cut << button->text();
    return cut;
}

} // namespace

class TestEnglishScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowAndDialogsInEnglish();
};

void TestEnglishScreenshot::mainWindowAndDialogsInEnglish()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QVERIFY(startInLanguage(QStringLiteral("en")));

    QString why;
    QStringList faults;
    QStringList dockTitles;
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            // Each hidden dock is shown by its command of the view menu, as a singer does, so
            // that the floating one is placed where the program puts it.
            const QList<QAction*> actions = window->findChildren<QAction*>();
            for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
                dockTitles << dock->windowTitle();
                const auto command =
                    std::find_if(actions.begin(), actions.end(), [dock](QAction* a) {
                        return a->isCheckable()
                               && QString(a->text()).remove('&') == dock->windowTitle();
                    });
                if (command == actions.end())
                    faults << "no command shows the dock " + dock->windowTitle();
                else if (!dock->isVisible())
                    (*command)->trigger();
            }
            QTest::qWait(800); // the window manager places the floating dock; all paint
            if (!virtualx::photograph(outputDir() + QStringLiteral("/english-main.png"), &why))
                faults << "main window: " + why;

            DialogState state;
            for (const DialogCase& c : kDialogs) {
                std::unique_ptr<QDialog> dialog(c.make(window, state));
                dialog->setWindowModality(Qt::NonModal); // the driver answers modal ones
                dialog->show();
                QTest::qWait(400);
                if (dialog->windowTitle() != QLatin1String(c.title))
                    faults << QStringLiteral("%1: title \"%2\"").arg(c.name, dialog->windowTitle());
                const QStringList cut = cutTexts(dialog.get());
                if (!cut.isEmpty())
                    faults << QStringLiteral("%1: cut short: %2").arg(c.name, cut.join(" | "));
                const QString file =
                    outputDir() + QStringLiteral("/english-dialog-%1.png").arg(c.name);
                if (!virtualx::photograph(file, &why, dialog->frameGeometry()))
                    faults << QStringLiteral("%1: %2").arg(c.name, why);
                dialog->close();
            }
            closeSoon(window);
        },
        {}, {}, 120000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    for (const char* title : {"Pitch and Rating", "Display", "Sound", "Magnifier", "Overtones"})
        QVERIFY2(dockTitles.contains(QLatin1String(title)), qPrintable(dockTitles.join(" | ")));
}

int main(int argc, char** argv)
{
    return runPhotographed<TestEnglishScreenshot>(argc, argv, kChildVariable,
                                                  QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_englishscreenshot.moc"

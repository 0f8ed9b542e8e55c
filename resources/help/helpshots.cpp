// Takes the pictures of the help pages: the program runs in this process on a real X
// server (make_screenshots.sh starts one with a window manager) and its windows are
// grabbed into PNG files of the width the help pages show them at.
//   helpshots <language> <output folder> -moduleDir=<the built program's folder>
// The main window shows the practice view with the language's first example opened (as
// "Open Example" opens it), and the sound set-up wizard runs on an engine without devices,
// so the pictures do not depend on the sound hardware of the machine that takes them.

#include "foundation/filetools.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"
#include "kernel/CSoundConfig.h"
#include "shell/App.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "sound/SoundWizardDlg.h"

#include "shell/programdriver.h"
#include "support/fakesoundwizard.h"
#include "support/widgettest.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// The widest picture that fits the help viewer's page pane at its first start (two thirds
// of a 1280 px screen, less its contents pane) and the PDF manual's text width.
constexpr int kMainWindowWidth = 480;
// The main window is photographed at this size, so that its picture stays readable at
// that width.
constexpr QSize kMainWindowSize(960, 640);
constexpr int kDialogWidth = kMainWindowWidth;

bool save(QWidget* widget, int width, const QString& file)
{
    QImage image = widget->grab().toImage();
    if (image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    const bool ok = image.save(file);
    std::fprintf(stderr, "helpshots: %s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

// The wizard pages the help shows, by object name, their picture names and the
// microphone signal (RMS) the level meters show, as while someone sings.
const struct
{
    const char* page;
    const char* picture;
    double inputRms;
} kWizardShots[] = {
    {"pageWaveOut", "soundwizard-devices.png", 0.0},
    {"pageWaveIn0", "soundwizard-input.png", 0.1},
    {"pageWaveIn1", "soundwizard-threshold.png", 0.1},
};

bool shootWizard(const QString& outDir)
{
    CRecogSettManager manager;
    FakeWizardCallers callers;
    callers.calibrate = true;
    const std::unique_ptr<SoundWizardDlg> owned = callers.make(manager, false);
    SoundWizardDlg& dlg = *owned;
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return false;
    bool ok = true;
    for (const auto& shot : kWizardShots) {
        bool found = false;
        for (int id : dlg.pageIds()) {
            if (dlg.page(id)->objectName() != QLatin1String(shot.page))
                continue;
            dlg.setStartId(id);
            dlg.restart();
            dlg._on_waveInLevel(shot.inputRms, shot.inputRms);
            QTest::qWait(200);
            ok = save(&dlg, kDialogWidth, outDir + '/' + shot.picture) && ok;
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "helpshots: no wizard page %s\n", shot.page);
            ok = false;
        }
    }
    return ok;
}

// Opens the first example of the language as a new project, without the import's hints.
bool openExample(MainWindow* window, const QString& language)
{
    const QDir examples(getModuleDir().filePath(QStringLiteral("example/") + language));
    const QStringList files = examples.entryList({QStringLiteral("*.mid")}, QDir::Files);
    if (files.isEmpty()) {
        std::fprintf(stderr, "helpshots: no example in %s\n", qPrintable(examples.path()));
        return false;
    }
    g_pGui->addDontShow(QStringLiteral("SpecImportSuccessDlg"));
    const auto watch = widgettest::handleNextModal(
        [](QWidget* w) { QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); }); });
    return window->importSpec(examples.filePath(files.first()), true);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: helpshots <language> <output folder> -moduleDir=<folder>\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    App app(argc, argv);
    if (!QDir().mkpath(outDir))
        return 1;

    // A user who has set up sound and seen the introduction, in the chosen language.
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    {
        QSettings settings;
        settings.setValue(QStringLiteral("kernel/language"), language);
        settings.setValue(QStringLiteral("gui/askVideo"), false);
        CSoundConfig config;
        config.bSetupDone = true;
        settings.setValue(QStringLiteral("kernel/config"), config.getConfigBlob());
    }

    bool ok = false;
    const programdriver::RunLog log = programdriver::runProgram(
        app,
        [&](MainWindow* window) {
            // Wait (at most 3 s) for the window manager to maximise the window; the picture is
            // taken anyway.
            (void)QTest::qWaitFor(
                [window] {
                    return window->frameGeometry().width()
                           >= window->screen()->availableSize().width();
                },
                3000);
            window->showNormal();
            window->resize(kMainWindowSize);
            (void)QTest::qWaitFor([window] { return window->size() == kMainWindowSize; }, 3000);
            ok = openExample(window, language);
            QTest::qWait(500);
            ok = save(window, kMainWindowWidth, outDir + QStringLiteral("/mainwindow.png")) && ok;
            ok = shootWizard(outDir) && ok;
            programdriver::closeSoon(window);
        },
        // The example is a new project that nobody means to keep.
        [](QMessageBox* box) { programdriver::clickButton(box, QMessageBox::No); });
    for (const QString& text : log.modalTexts)
        std::fprintf(stderr, "helpshots: answered %s\n", qPrintable(text));
    return ok && log.exitCode == 0 ? 0 : 1;
}

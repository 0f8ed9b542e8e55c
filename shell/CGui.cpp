#include "shell/CGui.h"

#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"
#include "foundation/filetools.h"
#include "foundation/painttools.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"
#include "kernel/CSoundConfig.h"
#include "shell/MainWindow.h"
#include "shell/QtAssistant.h"
#include "sound/SoundWizardDlg.h"
#include "view/MagnifierWidget.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

CGui* g_pGui = nullptr;

namespace {

// The leading version of the "gui/config" blob; a newer one is not read.
constexpr int kGuiConfigBlobVersion = 1;
constexpr int kRatingGradientSteps = 256;
// How far the light picture colours lie towards white.
constexpr double kLightBlend = 0.7;

} // namespace

CGui::CGui()
{
    g_pGui = this;

    QSettings settings;
    const QVariant config = settings.value(g_keyGuiConfig);
    if (config.isValid()) {
        QByteArray blob = config.toByteArray();
        QDataStream stream(&blob, QIODevice::ReadOnly);
        CSerializer ar(&stream, false, true);
        int version = 0;
        serInt32(ar, &version);
        CGuiConfig read;
        if (ar.isOk() && version <= kGuiConfigBlobVersion) {
            read.ser(ar);
            // A blob cut short leaves the default.
            if (ar.isOk())
                m_guiConfig = read;
        }
    }

    const QColor white(255, 255, 255, 255);
    m_colNoRating = blendCol(kLightBlend, g_colPurple, white, 255);
    m_colGood = blendCol(kLightBlend, g_colRatingGood, white, 255);
    m_colBad = blendCol(kLightBlend, g_colRatingBad, white, 255);
    m_ratingGradient.resize(kRatingGradientSteps);
    for (int i = 0; i < kRatingGradientSteps; ++i)
        m_ratingGradient[size_t(i)] =
            blendCol(i / double(kRatingGradientSteps - 1), m_colGood, m_colBad, 255).rgb();

    m_dontShow = settings.value(g_keyGuiDialogsDontShow).toStringList();

    m_qtAssistant = new QtAssistant;
    m_qtAssistant->setDirectory(getModuleDirPath());
    m_qtAssistant->setLanguage(language());
    m_qtAssistant->setCollectionFile(
        getHelpDir() + '/'
        + g_helpCollectionPattern.arg(CKernel::getVersionMajor()).arg(language()));
    m_qtAssistant->setCacheFolderName(g_helpCacheDir);
    m_qtAssistant->setSettingsKey(g_keyGuiLastQtAssistantDir);

    m_userDocDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_userDocDir.isEmpty())
        m_userDocDir = QStringLiteral(".");
    else
        m_userDocDir += '/' + g_appFolderName;

    // Without the font, notation texts appear in a substitute font.
    m_appFontId = QFontDatabase::addApplicationFont(getModuleDir().filePath(g_notationFontFile));

    if (m_userDocDir != QLatin1String("."))
        QDir().mkpath(m_userDocDir);
}

CGui::~CGui()
{
    QByteArray blob;
    {
        QBuffer buffer(&blob);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        CSerializer ar(&stream, true, true);
        int version = kGuiConfigBlobVersion;
        serInt32(ar, &version);
        m_guiConfig.ser(ar);
    }
    QSettings().setValue(g_keyGuiConfig, blob);

    // Its destructor clears m_mainWindow.
    delete m_mainWindow;
    delete m_qtAssistant;
    if (m_appFontId >= 0)
        QFontDatabase::removeApplicationFont(m_appFontId);
    g_pGui = nullptr;
}

void CGui::connectAll()
{
    m_mainWindow = new MainWindow;
    connect(g_pKernel, &CKernel::si_docModified, this, &CGui::on_docModified);
}

void CGui::setGuiConfig(const CGuiConfig& config)
{
    m_guiConfig = config;
    if (m_mainWindow)
        m_mainWindow->on_guiConfigRatingUpdate();
}

void CGui::setXScrZState(int state)
{
    // The time bar fetches its new picture once it is built.
    m_xScrZState = state;
}

bool CGui::runSoundWizard(bool firstRun)
{
    CKernel& kernel = *g_pKernel;
    CSoundWizard* engine = kernel.createSoundWizard();
    CRecogSettManager* manager = kernel.getRecogSettManager();
    const CSoundConfig& config = *kernel.getSoundConfig();
    double threshold = config.dWaveInThr;
    CRecogSettings recogSett = manager->getDefSett();
    bool calibrate = config.bLatencyCalibrated;

    bool accepted = false;
    {
        SoundWizardDlg dlg(m_mainWindow, engine, manager, firstRun, &threshold, &recogSett,
                           &calibrate);
        accepted = dlg.exec() != 0;
    }
    QString error;
    const bool ok = kernel.applySoundWizard(engine, accepted, calibrate, error);
    if (accepted) {
        kernel.setWaveInThr(threshold);
        manager->setDefSett(recogSett);
        manager->save();
        if (firstRun)
            kernel.setRecogSett(recogSett);
    }
    if (!ok && (accepted || !firstRun)) {
        QString text = error
                       + tr("\n\nRufen Sie die Sound-Einrichtung unter <b>Extras -> "
                            "Sound-Einrichtung</b> erneut auf, um den Fehler zu beheben.");
        text.replace('\n', QLatin1String("<br>"));
        QMessageBox::critical(m_mainWindow, tr("Fehler bei Sound"), text, QMessageBox::Ok);
    }
    return accepted;
}

void CGui::addDontShow(const QString& name)
{
    if (m_dontShow.contains(name))
        return;
    m_dontShow.append(name);
    saveDontShow();
}

void CGui::resetDontShow()
{
    m_dontShow.clear();
    saveDontShow();
}

void CGui::saveDontShow()
{
    QSettings().setValue(g_keyGuiDialogsDontShow, m_dontShow);
    if (m_mainWindow)
        m_mainWindow->on_dontShowUpdate();
}

void CGui::setPitchWidget(PitchWidget* widget, QDockWidget* dock)
{
    m_pitchWidget = widget;
    m_pitchDock = dock;
}

void CGui::setMagnifierWidget(MagnifierWidget* widget, QDockWidget* dock)
{
    m_magnifierWidget = widget;
    m_magnifierDock = dock;
}

void CGui::setDisplayWidget(DisplayWidget* widget, QDockWidget* dock)
{
    m_displayWidget = widget;
    m_displayDock = dock;
}

void CGui::setSoundWidget(SoundWidget* widget, QDockWidget* dock)
{
    m_soundWidget = widget;
    m_soundDock = dock;
}

void CGui::setOvertoneWidget(OvertoneWidget* widget, QDockWidget* dock)
{
    m_overtoneWidget = widget;
    m_overtoneDock = dock;
}

void CGui::getCurrDiscretePitch(int& pitch, int& rating, CMusicNote& note) const
{
    pitch = m_currPitch;
    rating = m_currRating;
    note = m_currScoreNote;
}

void CGui::setCurrDiscretePitch(int pitch, int rating, const CMusicNote& note)
{
    m_currPitch = pitch;
    m_currRating = rating;
    m_currScoreNote = note;
}

void CGui::storeViewState(CViewSettings& sett, int mode)
{
    // The scroll-and-zoom bars and the other panels that keep a view state add theirs
    // here once they exist.
    if (m_magnifierWidget)
        m_magnifierWidget->storeViewState(sett, mode);
}

QString CGui::language()
{
    return g_pKernel ? g_pKernel->getLanguage() : QString();
}

QString CGui::getHelpDir()
{
    const QDir moduleDir = getModuleDir();
    const QString winDir = moduleDir.filePath(g_helpDirName + QStringLiteral("_win"));
    if (QFileInfo(winDir).isDir())
        return winDir;
    return moduleDir.filePath(g_helpDirName);
}

QString CGui::getHelpPageAddress(int versionMajor, const QString& language, const QString& target)
{
    return g_helpPagePattern.arg(versionMajor).arg(language).arg(versionMajor).arg(language) + '#'
           + target;
}

void CGui::showHelp(const QString& topic)
{
    m_qtAssistant->setSource(getHelpPageAddress(CKernel::getVersionMajor(), language(), topic));
}

void CGui::showNextHelpTarget()
{
    showHelp(m_nextHelpTarget);
}

void CGui::showHelpPdf()
{
    const QString pdf =
        getHelpDir() + '/' + g_manualPattern.arg(CKernel::getVersionMajor()).arg(language());
    QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
}

void CGui::on_docModified()
{
    if (m_mainWindow)
        m_mainWindow->on_modified();
}

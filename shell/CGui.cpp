#include "shell/CGui.h"

#include "foundation/CDefaultAppQuery.h"
#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"
#include "kernel/CSoundConfig.h"
#include "panels/SoundBar.h"
#include "shell/App.h"
#include "shell/MainWindow.h"
#include "shell/QtAssistant.h"
#include "shell/RecTempoSpecDlg.h"
#include "shell/VideoDlg.h"
#include "sound/SoundWizardDlg.h"
#include "view/ActionWidget.h"
#include "view/MagnifierWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>

#include <limits>

CGui* g_pGui = nullptr;

namespace {

// The leading version of the "gui/config" blob; a newer one is not read.
constexpr int kGuiConfigBlobVersion = 1;
constexpr int kRatingGradientSteps = 256;
// How far the light picture colours lie towards white.
constexpr double kLightBlend = 0.7;
// A tempo factor this close to 1 is 100 %.
constexpr double kTempoEps = 1e-6;
// A second rewind within this time goes to the beginning.
constexpr double kRewindRepeatSecs = 0.5;
constexpr double kRewindScrollSecs = 0.5;
// Where the play cursor lands in the view after a rewind scroll while the practice plane
// does not tell (its page-turn lead).
constexpr double kDefaultCursorViewF = 0.1;

// The titles of the two tutorial videos and the web page that shows them (the project's
// home page), translated in the context "Global".
const char* const kVideoTitles[2] = {QT_TRANSLATE_NOOP("Global", "1/2: Üben mit Vorlage"),
                                     QT_TRANSLATE_NOOP("Global", "2/2: Freies Üben")};
const char* const kVideoWebPage = QT_TRANSLATE_NOOP("Global", "https://ostrevo.org/quorilo/");

CGui::VideoPlayerFactory s_videoPlayerFactory = nullptr;

CVideoPlayer* makeVideoPlayer()
{
    return s_videoPlayerFactory ? s_videoPlayerFactory() : nullptr;
}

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
    m_pdfViewerQuery = new CDefaultAppQuery(this);
    connect(m_pdfViewerQuery, &CDefaultAppQuery::si_answered, this, &CGui::openHelpPdf);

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

    // Its destructor clears m_mainWindow; its close has deleted the video dialog, unless
    // it never closed.
    closeVideoDlg();
    delete m_mainWindow;
    delete m_qtAssistant;
    if (m_pdfViewerQuery->isAsking())
        QGuiApplication::restoreOverrideCursor();
    if (m_appFontId >= 0)
        QFontDatabase::removeApplicationFont(m_appFontId);
    g_pGui = nullptr;
}

void CGui::connectAll()
{
    // The window's central widget registers the practice view's parts, which are
    // connected here.
    m_mainWindow = new MainWindow;
    connectBars();
    connectKernel();

    if (SoundBar* bar = m_soundBar) {
        connect(bar, &SoundBar::si_stateRequest, this, &CGui::on_soundStateRequest);
        connect(bar, &SoundBar::si_rewind, this, &CGui::on_soundRewind);
        connect(bar, &SoundBar::si_waveInThrChanged, this, &CGui::on_waveInThrChanged);
        connect(bar, &SoundBar::si_tempoChanged, this, &CGui::on_tempoChanged);
        connect(bar, &SoundBar::si_recTempoRequest, this, &CGui::on_recTempoRequest);
        connect(bar, &SoundBar::si_recogSettChanged, this, &CGui::on_recogSettChanged);
        connect(bar, &SoundBar::si_waveOutVolChanged, this, &CGui::on_waveOutVolChanged);
        connect(bar, &SoundBar::si_midiOutVolChanged, this, &CGui::on_midiOutVolChanged);
    }
}

void CGui::setViewSpacers(SpacerWidget* scoreSign, SpacerWidget* clav, SpacerWidget* scale)
{
    m_spacerScoreSign = scoreSign;
    m_spacerClav = clav;
    m_spacerScale = scale;
}

void CGui::setGuiConfig(const CGuiConfig& config)
{
    m_guiConfig = config;
    if (m_mainWindow)
        m_mainWindow->on_guiConfigRatingUpdate();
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
                       + tr("\n\nRufen Sie die Sound-Einrichtung unter <b>Extras -&#8288;> "
                            "Sound-Einrichtung</b> erneut auf, um den Fehler zu beheben.");
        text.replace('\n', QLatin1String("<br>"));
        QMessageBox::critical(m_mainWindow, tr("Fehler bei Sound"), text, QMessageBox::Ok);
    }
    return accepted;
}

// --- After the start -------------------------------------------------------------------------

void CGui::runAfterStart()
{
    QSettings settings;
    if (settings.value(g_keyGuiAskVideo, true).toBool()) {
        // The title apart: lupdate takes a tr() inside the arguments of a qualified call
        // for the qualifier's context.
        const QString title = QCoreApplication::translate("Global", "quorilo");
        const QMessageBox::StandardButton answer = QMessageBox::question(
            m_mainWindow, title,
            tr("<p>Möchten Sie jetzt das <b>Video</b> zur Einführung ansehen?</p><p>Sie können "
               "dieses auch später im Menü <b>Hilfe</b> aufrufen.</p>"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            showIntroVideos(true, 0, 1);
        settings.setValue(g_keyGuiAskVideo, false);
    }

    if (!g_pKernel->getSoundConfig()->bSetupDone && !runSoundWizard(true)) {
        m_afterStartDone = true;
        m_mainWindow->closeWithoutAsking();
        return;
    }

    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    QStringList files = QCoreApplication::arguments();
    if (app)
        files << app->getFileOpenPath();
    m_mainWindow->openFiles(files);
    if (app)
        connect(app, &App::si_fileOpen, this, &CGui::on_fileOpen);
    m_afterStartDone = true;
}

void CGui::on_fileOpen(const QString& sFile)
{
    if (m_mainWindow)
        m_mainWindow->openFiles(QStringList{sFile});
}

bool CGui::showIntroVideos(bool modal, int first, int last)
{
    QString code;
    const QString folder = g_pKernel->getLanguageDir(&code);
    std::vector<QString> titles;
    std::vector<QString> files;
    for (int i = 0; i < 2; ++i) {
        titles.push_back(QCoreApplication::translate("Global", kVideoTitles[i]));
        QString file = folder + '/' + g_videoPatterns[i].arg(code);
        if (!QFile::exists(file))
            file = folder + '/' + g_videoFallbackPatterns[i].arg(code);
        files.push_back(file);
    }
    const bool otherLanguage = code != g_pKernel->getLanguage();
    const QString webPage = QCoreApplication::translate("Global", kVideoWebPage);

    if (modal) {
        VideoDlg dlg(m_mainWindow, true, titles, files, first, last, g_videoSize,
                     g_keyGuiVideoVolume, otherLanguage, webPage, makeVideoPlayer());
        return dlg.exec() != 0;
    }

    bool visible = false;
    if (m_videoDlg) {
        visible = m_videoDlg->isVisible();
    } else {
        m_videoDlg = new VideoDlg(m_mainWindow, false, titles, files, first, last, g_videoSize,
                                  g_keyGuiVideoVolume, otherLanguage, webPage, makeVideoPlayer());
        connect(m_videoDlg, &VideoDlg::si_saveGeometry, this, &CGui::on_videoDlgSaveGeometry);
    }
    m_videoDlg->showNormal();
    if (!visible && !m_rectVideoDlg.isNull())
        m_videoDlg->setGeometry(m_rectVideoDlg);
    m_videoDlg->activateWindow();
    m_videoDlg->raise();
    return false;
}

void CGui::setVideoPlayerFactory(VideoPlayerFactory factory)
{
    s_videoPlayerFactory = factory;
}

void CGui::closeVideoDlg()
{
    delete m_videoDlg;
    m_videoDlg = nullptr;
}

void CGui::on_videoDlgSaveGeometry(const QRect& rect)
{
    m_rectVideoDlg = rect;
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
    // The desktop's opener reports success as soon as it has started, whether a viewer
    // comes up or not: without a program for PDF files nothing would be shown at all. The
    // desktop is asked first; on a busy computer its answer may take seconds, in which the
    // program goes on and shows that it is busy. A second click meanwhile adds nothing.
    if (m_pdfViewerQuery->ask(QStringLiteral("application/pdf")))
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void CGui::openHelpPdf(DefaultApp viewer)
{
    QGuiApplication::restoreOverrideCursor();
    const QString pdf =
        getHelpDir() + '/' + g_manualPattern.arg(CKernel::getVersionMajor()).arg(language());
    // The texts apart: lupdate takes a tr() inside the arguments of a qualified call for
    // the qualifier's context.
    const QString title = tr("PDF-Handbuch");
    if (viewer == DefaultApp::none) {
        const QString text =
            tr("Auf diesem Rechner ist kein Programm zum Anzeigen von PDF-Dateien "
               "eingerichtet. Das Handbuch liegt hier:\n%1\n\nMöchten Sie stattdessen die "
               "Hilfe öffnen?")
                .arg(QDir::toNativeSeparators(pdf));
        if (QMessageBox::question(m_mainWindow, title, text, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes)
            == QMessageBox::Yes)
            m_qtAssistant->showContents();
        return;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pdf)))
        return;
    // The desktop could not be asked and cannot open the file either (or there is no
    // desktop at all).
    const QString text = tr("Das PDF-Handbuch konnte nicht geöffnet werden:\n%1\n\nZum "
                            "Anzeigen wird ein Programm für PDF-Dateien benötigt.")
                             .arg(QDir::toNativeSeparators(pdf));
    QMessageBox::warning(m_mainWindow, title, text, QMessageBox::Ok);
}

// --- Play and record requests ----------------------------------------------------------------

QString CGui::soundErrorText(const QString& reason)
{
    QString text = reason
                   + QCoreApplication::translate(
                       "CGui", "\n\nWählen Sie <b>Extras -&#8288;> Sound-Einrichtung</b>, um den "
                               "Fehler zu beheben.");
    text.replace('\n', QLatin1String("<br>"));
    return text;
}

void CGui::on_soundStateRequest(CKernel::SoundState state)
{
    CKernel& kernel = *g_pKernel;
    if ((state == CKernel::soundPlay || state == CKernel::soundRec) && m_xScrZWidget) {
        // A cursor out of view goes to the view's start. The view is the one a scroll under
        // way (Back, a page, the following) is going to: a frame it passes holds neither the
        // cursor the scroll was made for nor a place the singer chose. Stays even when the
        // tempo question is cancelled.
        const double pos = kernel.getPlayCursorPos();
        const double x1 = m_xScrZWidget->targetX1();
        if (pos < x1 || pos > m_xScrZWidget->targetX2())
            kernel.setPlayCursorPos(x1);
    }
    if (state == CKernel::soundRec && !settleRecTempo())
        return;
    if (!kernel.setSoundState(state))
        QMessageBox::critical(m_mainWindow, tr("Fehler bei Sound"),
                              soundErrorText(kernel.getLastError()), QMessageBox::Ok);
}

bool CGui::settleRecTempo()
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const int mode = doc.getPractMode();
    const double factor = doc.getSoundSett().tempo[mode];
    if (isNear(factor, 1.0, kTempoEps))
        return true;
    const double recTempo = doc.getRecTempo(mode);
    const double tempo = factor * recTempo;
    const int tempoPercent = roundToInt(100.0 * tempo);
    // Recording at another tempo: the sound manager sets the factor back to 1.0.
    if (mode == CSongDoc::modeFree)
        return askFreeRecTempo(tempoPercent);
    if (!doc.hasRec(mode))
        return setRecTempo(tempo);
    RecTempoSpecDlg dlg(m_mainWindow, tempoPercent, roundToInt(100.0 * recTempo));
    const int answer = dlg.exec();
    if (answer == 0)
        return false;
    if (answer == RecTempoSpecDlg::recTempoSet)
        return setRecTempo(tempo);
    return true;
}

bool CGui::askFreeRecTempo(int tempoPercent)
{
    QDialog dlg(m_mainWindow);
    dlg.setObjectName(QStringLiteral("RecTempoFreeDlg"));
    dlg.resize(468, 137);
    dlg.setWindowTitle(QCoreApplication::translate("RecTempoFreeDlg", "Tempo"));

    auto* verticalLayout_3 = new QVBoxLayout(&dlg);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(15);
    verticalLayout_3->setContentsMargins(15, 15, 15, 15);
    verticalLayout_3->setSizeConstraint(QLayout::SetFixedSize);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout_3->addLayout(horizontalLayout);
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout->addLayout(verticalLayout);
    auto* label = new QLabel(&dlg);
    label->setObjectName(QStringLiteral("label"));
    label->setPixmap(QPixmap(QStringLiteral(":/gui/icons/soundTempo.png")));
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout->addLayout(verticalLayout_2);
    auto* lbHint = new QLabel(
        QCoreApplication::translate(
            "RecTempoFreeDlg",
            "<p>Das Tempo ist auf <b>%1 %</b> eingestellt, Aufnahme im freien Übemodus<br>ist "
            "aber nur mit Tempo <b>100 %</b> möglich.</p><p>Das Tempo wird auf 100 % "
            "zurückgesetzt.</p>"),
        &dlg);
    lbHint->setObjectName(QStringLiteral("lbHint"));
    verticalLayout_2->addWidget(lbHint);
    auto* buBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dlg);
    buBox->setObjectName(QStringLiteral("buBox"));
    buBox->setOrientation(Qt::Horizontal);
    buBox->setCenterButtons(true);
    verticalLayout_3->addWidget(buBox);

    connect(buBox, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buBox, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QMetaObject::connectSlotsByName(&dlg);
    removeHelpButton(&dlg);
    setNextHelpTarget(g_helpModeFreeTempo);
    connect(buBox, &QDialogButtonBox::helpRequested, this, &CGui::showNextHelpTarget);
    addF1Shortcut(&dlg, this, SLOT(showNextHelpTarget()));
    lbHint->setText(lbHint->text().arg(tempoPercent));
    return dlg.exec() == QDialog::Accepted;
}

bool CGui::setRecTempo(double dTempo)
{
    CKernel& kernel = *g_pKernel;
    if (kernel.getSongDoc()->getPractMode() != CSongDoc::modeSpec)
        return true;
    const double oldRecTempo = kernel.getSongDoc()->getRecTempo(CSongDoc::modeSpec);
    const double x1 = m_xScrZWidget ? m_xScrZWidget->targetX1() : 0.0;
    const double x2 = m_xScrZWidget ? m_xScrZWidget->targetX2() : 0.0;
    if (!kernel.setRecTempo(dTempo)) {
        QMessageBox::warning(m_mainWindow, tr("Aufnahmetempo umsetzen"), kernel.getLastError(),
                             QMessageBox::Ok);
        return false;
    }
    // A faster recording tempo shortens the time axis: the same bars stay in view.
    const double q = dTempo / oldRecTempo;
    if (m_xScrZWidget) {
        // A scroll under way still aims at the old time axis: the view goes where it was
        // going, on the new one.
        m_xScrZWidget->stopAnimation();
        m_xScrZWidget->setArea(x1 / q, x2 / q, false);
    }
    return true;
}

void CGui::on_recTempoRequest(double dRecTempo)
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    if (doc.getPractMode() != CSongDoc::modeSpec)
        return;
    if (doc.hasRec(CSongDoc::modeSpec)
        && QMessageBox::warning(m_mainWindow, tr("Aufnahmetempo umsetzen"),
                                tr("Änderung des Aufnahmetempos löscht die aktuelle Aufnahme."),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
               != QMessageBox::Ok)
        return;
    setRecTempo(dRecTempo);
}

void CGui::on_tempoChanged(double dTempo)
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    CSoundSettings sett = doc.getSoundSett();
    sett.tempo[mode] = dTempo / doc.getRecTempo(mode);
    kernel.setSoundSett(sett);
}

double CGui::getCursorViewF() const
{
    if (m_actionWidget)
        return m_actionWidget->getCursorViewF();
    return kDefaultCursorViewF;
}

void CGui::on_soundRewind()
{
    CKernel& kernel = *g_pKernel;
    const double now = elapsedSeconds();
    const double previous = m_lastRewindTime;
    m_lastRewindTime = now;

    const double playStart = kernel.getPlayStartPos();
    // The view is judged where a scroll under way is going.
    const double viewEnd =
        m_xScrZWidget ? m_xScrZWidget->targetX2() : std::numeric_limits<double>::infinity();
    double target = 0.0;
    if (kernel.getPlayCursorPos() > playStart && playStart < viewEnd
        && previous + kRewindRepeatSecs <= now)
        target = playStart;
    const double pos = kernel.limitPlayCursorPos(target);
    if (m_xScrZWidget) {
        const double x1 = m_xScrZWidget->targetX1();
        const double x2 = m_xScrZWidget->targetX2();
        if (pos < x1 || pos > x2)
            m_xScrZWidget->scrollToAnimated(pos - (x2 - x1) * getCursorViewF(), kRewindScrollSecs);
    }
    kernel.setPlayCursorPos(pos);
    if (m_actionWidget)
        m_actionWidget->keepNotesInSight();
}

void CGui::on_waveInThrChanged(double dThr)
{
    g_pKernel->setWaveInThr(dThr);
}

void CGui::on_recogSettChanged(const CRecogSettings& sett)
{
    g_pKernel->setRecogSett(sett);
}

void CGui::on_waveOutVolChanged(int nVol)
{
    g_pKernel->setWaveOutVol(nVol);
}

void CGui::on_midiOutVolChanged(int nVol)
{
    g_pKernel->setMidiOutVol(nVol);
}

#include "shell/MainWindow.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "course/GradeWidget.h"
#include "foundation/SpacerWidget.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/numtools.h"
#include "foundation/texttools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CMusicKey.h"
#include "kernel/CRecordRating.h"
#include "midi/CSpecImport.h"
#include "panels/CompletenessWidget.h"
#include "panels/DisplayWidget.h"
#include "panels/OvertoneWidget.h"
#include "panels/PitchWidget.h"
#include "panels/SoundWidget.h"
#include "shell/CGui.h"
#include "shell/DocDurationDlg.h"
#include "shell/DockScrollWidget.h"
#include "shell/LanguageDlg.h"
#include "shell/QtAssistant.h"
#include "shell/TransposeDlg.h"
#include "shell/TuningDlg.h"
#include "shell/VoiceChoiceDlg.h"
#include "shell/helpmenu.h"
#include "view/ActionWidget.h"
#include "view/MagnifierWidget.h"
#include "view/MainWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <map>

const QString MainWindow::kNoteWidgetName = QStringLiteral("noteWidget");
const QString MainWindow::kClavWidgetName = QStringLiteral("clavWidget");
const QString MainWindow::kScaleWidgetName = QStringLiteral("scaleWidget");
const QString MainWindow::kXScrZWidgetName = QStringLiteral("xScrZWidget");

namespace {

// The docks by object name, and the icons of their tabs.
const QString kDockMagnifier = QStringLiteral("dockWidgetMagnifier");
const QString kDockPitch = QStringLiteral("dockWidgetPitch");
const QString kDockDisplay = QStringLiteral("dockWidgetDisplay");
const QString kDockSound = QStringLiteral("dockWidgetSound");
const QString kDockOvertone = QStringLiteral("dockWidgetOvertones");

struct DockIcon
{
    const QString& dock;
    const char* icon;
};
const DockIcon kDockIcons[] = {
    {kDockMagnifier, ":/gui/icons/magnifierWidget.png"},
    {kDockPitch, ":/gui/icons/pitchWidget.png"},
    {kDockDisplay, ":/gui/icons/displayWidget.png"},
    {kDockSound, ":/gui/icons/soundWidget.png"},
    {kDockOvertone, ":/gui/icons/overtoneWidget.png"},
};

constexpr QSize kToolBarIconSize(32, 32);
constexpr int kOctaves = 6;

// The defaults of the view toggles in "gui/showState" (keys of their own objects).
constexpr bool kShowScoreSignDefault = true;
constexpr bool kShowClavDefault = true;
constexpr bool kShowZoomDefault = true;
constexpr bool kShowRatingBarDefault = false;
constexpr bool kShowRecRatingDefault = true;
constexpr bool kShowScaleDefault = false;
constexpr int kXScrZStateDefault = 0;

} // namespace

#define TR(text) QT_TRANSLATE_NOOP("MainWindow", text)

// One row of the action table. Texts are translated in the context "MainWindow"; a
// shortcut is a standard key or a translatable key text in native format.
struct MainWindow::ActionDef
{
    QAction* MainWindow::*member = nullptr;
    const char* text = nullptr;
    const char* icon = nullptr; // below ":/gui/icons/", without ".png"
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    const char* keyText = nullptr;
    const char* toolTip = nullptr; // none: the text
    const char* statusTip = nullptr;
    void (MainWindow::*trigger)() = nullptr;
    void (MainWindow::*toggle)(bool) = nullptr;
    bool checkable = false;
    bool checked = false;
    const char* objectName = nullptr;
    QActionGroup* MainWindow::*group = nullptr;
    int data = 0;

    ActionDef(QAction* MainWindow::*m, const char* t) : member(m), text(t) {}
    ActionDef& ico(const char* name)
    {
        icon = name;
        return *this;
    }
    ActionDef& key(QKeySequence::StandardKey k)
    {
        standardKey = k;
        return *this;
    }
    ActionDef& key(const char* k)
    {
        keyText = k;
        return *this;
    }
    ActionDef& tip(const char* t)
    {
        toolTip = t;
        return *this;
    }
    ActionDef& status(const char* t)
    {
        statusTip = t;
        return *this;
    }
    ActionDef& on(void (MainWindow::*slot)())
    {
        trigger = slot;
        return *this;
    }
    ActionDef& onToggled(void (MainWindow::*slot)(bool), bool initiallyChecked)
    {
        toggle = slot;
        checkable = true;
        checked = initiallyChecked;
        return *this;
    }
    ActionDef& check()
    {
        checkable = true;
        return *this;
    }
    ActionDef& name(const char* n)
    {
        objectName = n;
        return *this;
    }
    ActionDef& inGroup(QActionGroup* MainWindow::*g, int d)
    {
        group = g;
        data = d;
        checkable = true;
        return *this;
    }
};

MainWindow::MainWindow()
{
    Q_INIT_RESOURCE(mainwindowicons);
    g_pGui->setMainWindow(this);

    // The window offers no context menu of its own over the tool-bar and dock areas.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    createActions();
    createShortcuts();
    createMenus();
    createToolBars();
    createStatusBar();
    // The practice view and the panels show the kernel's document; a window without one
    // (tests of the frame alone) has neither.
    if (g_pKernel) {
        setCentralWidget(new MainWidget);
        createDocks();
    }
    // The keyboard starts on the practice plane (the window gives it the focus when it is
    // first activated) and comes back to it at a click.
    if (ActionWidget* plane = g_pGui->getActionWidget()) {
        plane->setFocusPolicy(Qt::ClickFocus);
        plane->setFocus(Qt::OtherFocusReason);
    }
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::on_focusChanged);

    QCoreApplication::processEvents();
    readSettings();
    for (const DockIcon& d : kDockIcons)
        if (QDockWidget* dock = findDock(d.dock))
            connectDockTabBar(dock);
    updateDockTabBars();
    updateActions();
    if (g_pKernel)
        updateStatusBar();
    applyCourseViewLocks();
    setCurrentFile(QString(), QString(), true);
}

MainWindow::~MainWindow()
{
    // The docks report no more visibility changes, and the application no focus moves, to
    // the window being destroyed.
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        dock->disconnect(this);
    disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::on_focusChanged);
    if (!g_pGui)
        return;
    // The docked panels go with the window.
    g_pGui->setDisplayWidget(nullptr, nullptr);
    g_pGui->setSoundWidget(nullptr, nullptr);
    g_pGui->setOvertoneWidget(nullptr, nullptr);
    g_pGui->setMainWindow(nullptr);
}

QDockWidget* MainWindow::addPanelDock(const QString& title, const QString& objectName,
                                      QWidget* panel, Qt::DockWidgetAreas areas)
{
    auto* dock = new QDockWidget(title);
    dock->setObjectName(objectName);
    dock->setAllowedAreas(areas);
    dock->setWidget(panel);
    return dock;
}

void MainWindow::createDocks()
{
    const Qt::DockWidgetAreas sides = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    auto* magnifier = new MagnifierWidget;
    QDockWidget* dockMagnifier = addPanelDock(tr("Lupe"), kDockMagnifier, magnifier, sides);
    g_pGui->setMagnifierWidget(magnifier, dockMagnifier);
    auto* pitch = new PitchWidget;
    QDockWidget* dockPitch = addPanelDock(tr("Tonhöhe und Bewertung"), kDockPitch, pitch, sides);
    g_pGui->setPitchWidget(pitch, dockPitch);
    // The display and sound panels unfold sections: they scroll within their docks.
    auto* display = new DisplayWidget;
    QDockWidget* dockDisplay =
        addPanelDock(tr("Anzeige"), kDockDisplay, new DockScrollWidget(display), sides);
    g_pGui->setDisplayWidget(display, dockDisplay);
    auto* sound = new SoundWidget;
    QDockWidget* dockSound =
        addPanelDock(tr("Sound"), kDockSound, new DockScrollWidget(sound), sides);
    g_pGui->setSoundWidget(sound, dockSound);
    auto* overtone = new OvertoneWidget;
    QDockWidget* dockOvertone = addPanelDock(tr("Obertöne"), kDockOvertone, overtone,
                                             Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    g_pGui->setOvertoneWidget(overtone, dockOvertone);

    addDockWidget(Qt::RightDockWidgetArea, dockPitch);
    addDockWidget(Qt::RightDockWidgetArea, dockDisplay);
    tabifyDockWidget(dockDisplay, dockSound);
    tabifyDockWidget(dockSound, dockMagnifier);
    dockDisplay->raise();
    addDockWidget(Qt::BottomDockWidgetArea, dockOvertone);

    // Hidden before the overtone dock floats: a dock not hidden shows as a window of its
    // own the moment it floats, which would flash up before the main window.
    QDockWidget* const docks[] = {dockMagnifier, dockPitch, dockDisplay, dockSound, dockOvertone};
    for (QDockWidget* dock : docks)
        dock->setVisible(false);
    dockOvertone->setFloating(true);
    for (QDockWidget* dock : docks)
        connect(dock, &QDockWidget::visibilityChanged, this, &MainWindow::updateDockActions);
}

// --- Commands ------------------------------------------------------------------------------

void MainWindow::createActions()
{
    using M = MainWindow;
    m_xScrZStateGroup = new QActionGroup(this);
    m_gradeModeGroup = new QActionGroup(this);

    const ActionDef defs[] = {
        // Datei
        ActionDef(&M::m_actNew, TR("&Neues Projekt"))
            .ico("new")
            .key(QKeySequence::New)
            .status(TR("Erstellt ein neues leeres Projekt")),
        ActionDef(&M::m_actOpen, TR("Projekt &öffnen..."))
            .ico("open")
            .key(QKeySequence::Open)
            .tip(TR("Projekt öffnen / Neues erstellen aus Übevorlage"))
            .status(
                TR("Öffnet ein bestehendes Projekt, oder erstellt ein neues aus einer Übevorlage")),
        ActionDef(&M::m_actSave, TR("Projekt &speichern"))
            .ico("save")
            .key(QKeySequence::Save)
            .status(TR("Speichert das aktuelle Projekt")),
        ActionDef(&M::m_actSaveAs, TR("Projekt speichern &unter..."))
            .key(QKeySequence::SaveAs)
            .status(TR("Speichert das aktuelle Projekt unter neuem Namen")),
        ActionDef(&M::m_actOpenExample, TR("B&eispiel öffnen..."))
            .ico("openExample")
            .key(TR("Ctrl+B"))
            .tip(TR("Mitgeliefertes Übebeispiel öffnen"))
            .status(TR("Öffnet eine mitgelieferte Beispiel-Übevorlage (als neues Projekt)")),
        ActionDef(&M::m_actCourse, TR("B&latt-Sing-Kurs..."))
            .ico("courseZelta")
            .key(TR("Ctrl+K"))
            .status(TR("Öffnet Kurs mit Übungen zum Blatt-Singen")),
        ActionDef(&M::m_actImportSpec, TR("Übevorlage &importieren..."))
            .ico("importSpec")
            .key(TR("Ctrl+I"))
            .status(TR("Importiert eine varnel- oder Midi-Datei als Übevorlage (in das bestehende "
                       "Projekt)")),
        ActionDef(&M::m_actExportWav, TR("&WAV-Export..."))
            .key(TR("Ctrl+P"))
            .status(TR("Exportiert Ihre Mikrofonaufnahme als WAV-Datei"))
            .on(&M::on_exportWav),
        ActionDef(&M::m_actExit, TR("&Beenden"))
            .key(QKeySequence::Quit)
            .status(TR("Beendet das Programm")),
        // Modus and Bearbeiten
        ActionDef(&M::m_actModeFree, TR("&Freies Üben"))
            .ico("practModeFree")
            .key(TR("F2"))
            .check()
            .status(TR("Freies Üben ohne Vorlage (keine Soll-Töne) -> Sauberkeit, Vibrato u.ä."))
            .on(&M::on_modeFree),
        ActionDef(&M::m_actModeSpec, TR("Üben mit &Vorlage"))
            .ico("practModeSpec")
            .key(TR("F3"))
            .check()
            .status(TR("Üben nach einer Vorlage, die Soll-Töne enthält."))
            .on(&M::on_modeSpec),
        ActionDef(&M::m_actClearRec, TR("Aufnahme &löschen..."))
            .ico("clearRec")
            .key(QKeySequence::Delete)
            .status(TR("Aufnahme auf Stille zurücksetzen"))
            .on(&M::on_editClearRec),
        ActionDef(&M::m_actDocDur, TR("Aufnahme&dauer..."))
            .ico("docDuration")
            .status(TR("Dauer der Aufnahme festlegen"))
            .on(&M::on_editDocDur),
        ActionDef(&M::m_actSelectAll, TR("&Alles markieren"))
            .key(QKeySequence::SelectAll)
            .status(TR("Gesamten Zeitbereich markieren"))
            .on(&M::on_editSelectAll),
        // Ansicht: the dock toggles follow the docks, the view toggles start checked
        ActionDef(&M::m_actShowPitch, TR("&Tonhöhe und Bewertung"))
            .ico("pitchWidget")
            .key(TR("Ctrl+Q"))
            .status(TR("Tonhöhe (Messgerät) und Einstellungen zur Bewertung anzeigen"))
            .onToggled(&M::on_showPitch, false),
        ActionDef(&M::m_actShowDisplay, TR("&Anzeige"))
            .ico("displayWidget")
            .key(TR("Ctrl+W"))
            .status(TR("Einstellungen zur Anzeige einblenden"))
            .onToggled(&M::on_showDisplay, false),
        ActionDef(&M::m_actShowSound, TR("&Sound"))
            .ico("soundWidget")
            .key(TR("Ctrl+E"))
            .status(TR("Einstellungen zum Sound anzeigen"))
            .onToggled(&M::on_showSound, false),
        ActionDef(&M::m_actShowMagnifier, TR("&Lupe"))
            .ico("magnifierWidget")
            .key(TR("Ctrl+R"))
            .status(TR("Lupe anzeigen"))
            .onToggled(&M::on_showMagnifier, false),
        ActionDef(&M::m_actShowOvertone, TR("&Obertöne"))
            .ico("overtoneWidget")
            .key(TR("Ctrl+T"))
            .status(TR("Obertöne anzeigen"))
            .onToggled(&M::on_showOvertone, false),
        ActionDef(&M::m_actShowScoreSign, TR("&Notenzeilenkopf"))
            .ico("showScoreSign")
            .key(TR("Ctrl+G"))
            .status(TR("Schlüssel, Tonart und ggf. Takt anzeigen. Weitere Einstellungen zur "
                       "Notendarstellung."))
            .onToggled(&M::on_showScoreSign, true),
        ActionDef(&M::m_actShowClav, TR("&Klaviatur"))
            .ico("showClav")
            .key(TR("Ctrl+L"))
            .status(TR("Klaviatur anzeigen"))
            .onToggled(&M::on_showClav, true),
        ActionDef(&M::m_actShowZoom, TR("&Zoom"))
            .name("zoomWidget")
            .ico("zoom")
            .key(TR("Ctrl+U"))
            .status(TR("Möglichkeit zum Zoomen anzeigen"))
            .onToggled(&M::on_showZoom, true),
        ActionDef(&M::m_actShowRatingBar, TR("&Bewertungsleiste Töne"))
            .name("spToneRatingBar")
            .ico("showRatingBar")
            .key(TR("Ctrl+J"))
            .status(TR("Bewertungen der einzelnen Töne anzeigen"))
            .onToggled(&M::on_showRatingBar, true),
        ActionDef(&M::m_actShowRecRating, TR("&Gesamtbewertung"))
            .name("recRating")
            .ico("showRecRating")
            .status(TR("Gesamtbewertung der Aufnahme anzeigen"))
            .onToggled(&M::on_showRecRating, true),
        ActionDef(&M::m_actShowScale, TR("Z&eitskala"))
            .ico("showScale")
            .status(TR("Zeitskala anzeigen (-> Minuten, Sekunden)"))
            .onToggled(&M::on_showScale, true),
        ActionDef(&M::m_actXScrZTones, TR("&Mini-Töne"))
            .ico("showXScrZTones")
            .inGroup(&M::m_xScrZStateGroup, 0)
            .status(TR("Im Scrollbalken Mini-Ansicht der Töne darstellen")),
        ActionDef(&M::m_actXScrZTime, TR("&Zeitskala"))
            .ico("showXScrZTime")
            .inGroup(&M::m_xScrZStateGroup, 1)
            .status(TR("Im Scrollbalken Zeitskala darstellen (-> Minuten, Sekunden)")),
        ActionDef(&M::m_actRestoreView, TR("&Ansicht"))
            .status(TR("Ansicht auf Standardwerte zurücksetzen (auch Position aller Teilfenster)"))
            .on(&M::on_restoreView),
        ActionDef(&M::m_actResetDontShow, TR("&Hinweisdialoge"))
            .status(TR("Macht alle ausgeschalteten Hinweisdialoge (\"nicht mehr anzeigen\") wieder "
                       "sichtbar"))
            .on(&M::on_resetDontShow),
        // Extras
        ActionDef(&M::m_actVoiceChoice, TR("&Stimme wählen..."))
            .key(TR("Ctrl+D"))
            .status(TR("Zu übende Stimme auswählen"))
            .on(&M::on_voiceChoice),
        ActionDef(&M::m_actTranspose, TR("&Transponieren..."))
            .ico("transpose")
            .status(TR("Transponieren (Klang und Notation)"))
            .on(&M::on_transpose),
        ActionDef(&M::m_actTuning, TR("St&immung..."))
            .ico("tuning")
            .status(TR("Stimmung (absolute Tonhöhe) einstellen"))
            .on(&M::on_tuning),
        ActionDef(&M::m_actSoundWizard, TR("S&ound-Einrichtung..."))
            .status(TR("Interaktive Sound-Einrichtung starten"))
            .on(&M::on_soundWizard),
        ActionDef(&M::m_actLanguage, TR("S&prache..."))
            .status(TR("Sprache des Programms umstellen"))
            .on(&M::on_language),
        // Hilfe
        ActionDef(&M::m_actHelpContents, helpMenuText(CHelpMenuEntry::contents))
            .key(TR("F1"))
            .status(TR("Zeigt das Inhaltsverzeichnis der Hilfe an"))
            .on(&M::on_helpContents),
        ActionDef(&M::m_actHelpIndex, helpMenuText(CHelpMenuEntry::index))
            .status(TR("Zeigt die Stichwortsuche (Index) der Hilfe an"))
            .on(&M::on_helpIndex),
        ActionDef(&M::m_actHelpPdf, helpMenuText(CHelpMenuEntry::pdf))
            .status(TR("Zeigt die Hilfe als PDF-Handbuch an (zum Drucken geeignet)"))
            .on(&M::on_helpPdf),
        ActionDef(&M::m_actHelpGoPractModeFree, helpMenuText(CHelpMenuEntry::goPractModeFree))
            .ico("help")
            .status(TR("Zeigt Einführung zum freien Üben an"))
            .on(&M::on_helpGoPractModeFree),
        ActionDef(&M::m_actHelpGoPractModeSpec, helpMenuText(CHelpMenuEntry::goPractModeSpec))
            .ico("help")
            .status(TR("Zeigt Einführung zum Üben mit Vorlage an"))
            .on(&M::on_helpGoPractModeSpec),
        ActionDef(&M::m_actHelpGoCourseZelta, helpMenuText(CHelpMenuEntry::goCourseZelta))
            .ico("help")
            .status(TR("Zeigt Einführung zum Blatt-Sing-Kurs an"))
            .on(&M::on_helpGoCourseZelta),
        ActionDef(&M::m_actHelpVnlMidiFile, helpMenuText(CHelpMenuEntry::vnlMidiFile))
            .ico("help")
            .status(
                TR("Zeigt Hilfe, wo Sie nach Übevorlagen (varnel- und Midi-Dateien) suchen können"))
            .on(&M::on_helpVnlMidiFile),
        ActionDef(&M::m_actHelpVideo, helpMenuText(CHelpMenuEntry::video))
            .ico("video")
            .status(TR("Einführungsvideo anzeigen"))
            .on(&M::on_helpVideo),
        ActionDef(&M::m_actAboutQt, helpMenuText(CHelpMenuEntry::aboutQt))
            .ico("qt")
            .status(TR("Zeigt Info zur verwendeten Oberflächen-Bibliothek Qt an")),
        // The rating display (context menu of the grade display)
        ActionDef(&M::m_actGradeStars, TR("&Sterne"))
            .ico("ratingModeStars")
            .inGroup(&M::m_gradeModeGroup, gradeModeStars)
            .status(TR("Gesamtbewertung als Sterne")),
        ActionDef(&M::m_actGradeMark, TR("&Note"))
            .ico("ratingModeMark")
            .inGroup(&M::m_gradeModeGroup, gradeModeMark)
            .status(TR("Gesamtbewertung als Note")),
    };

    // Shortcuts of our own win over a standard key that means the same keys here (on
    // Linux the quit key is Ctrl+Q, the pitch panel's key).
    QSet<QString> ownKeys;
    for (const ActionDef& d : defs)
        if (d.keyText)
            ownKeys.insert(QKeySequence(tr(d.keyText), QKeySequence::NativeText).toString());

    for (const ActionDef& d : defs) {
        QObject* parent = d.group ? static_cast<QObject*>(this->*d.group) : this;
        auto* action = new QAction(tr(d.text), parent);
        this->*d.member = action;
        if (d.objectName)
            action->setObjectName(QLatin1String(d.objectName));
        if (d.icon)
            action->setIcon(QIcon(QStringLiteral(":/gui/icons/%1.png").arg(QLatin1String(d.icon))));
        if (d.standardKey != QKeySequence::UnknownKey) {
            QList<QKeySequence> keys = QKeySequence::keyBindings(d.standardKey);
            keys.erase(std::remove_if(keys.begin(), keys.end(),
                                      [&ownKeys](const QKeySequence& k) {
                                          return ownKeys.contains(k.toString());
                                      }),
                       keys.end());
            action->setShortcuts(keys);
        } else if (d.keyText) {
            action->setShortcut(QKeySequence(tr(d.keyText), QKeySequence::NativeText));
        }
        if (d.toolTip)
            action->setToolTip(tr(d.toolTip));
        action->setStatusTip(tr(d.statusTip));
        addShortcutsToToolTip(action);
        action->setCheckable(d.checkable);
        action->setChecked(d.checked);
        if (d.group) {
            action->setData(d.data);
            (this->*d.group)->addAction(action);
        }
        if (d.trigger)
            connect(action, &QAction::triggered, this, d.trigger);
        if (d.toggle)
            connect(action, &QAction::toggled, this, d.toggle);
    }

    for (int i = 0; i < kMaxRecentFiles; ++i) {
        m_actRecent[i] = new QAction(this);
        m_actRecent[i]->setStatusTip(tr("Öffnet diese Projektdatei"));
        m_actRecent[i]->setVisible(false);
        connect(m_actRecent[i], &QAction::triggered, this, &MainWindow::on_fileOpenRecent);
    }
    // The project commands (the saving ones report whether they wrote).
    connect(m_actNew, &QAction::triggered, this, &MainWindow::on_fileNew);
    connect(m_actOpen, &QAction::triggered, this, &MainWindow::on_fileOpen);
    connect(m_actSave, &QAction::triggered, this, &MainWindow::on_fileSave);
    connect(m_actSaveAs, &QAction::triggered, this, &MainWindow::on_fileSaveAs);
    connect(m_actOpenExample, &QAction::triggered, this, &MainWindow::on_openExample);
    connect(m_actImportSpec, &QAction::triggered, this, &MainWindow::on_importSpec);
    connect(m_actCourse, &QAction::triggered, this, &MainWindow::on_courseZelta);

    m_actExit->setMenuRole(QAction::QuitRole);
    connect(m_actExit, &QAction::triggered, this, &QWidget::close);
    m_actSoundWizard->setMenuRole(QAction::NoRole);
    m_actAboutQt->setMenuRole(QAction::AboutQtRole);
    connect(m_actAboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);

    m_xScrZStateGroup->setExclusive(true);
    if (QAction* a = findActionByData(m_xScrZStateGroup, g_pGui->getXScrZState()))
        a->setChecked(true);
    connect(m_xScrZStateGroup, &QActionGroup::triggered, this, &MainWindow::on_showXScrZState);
    m_gradeModeGroup->setExclusive(true);
    if (QAction* a = findActionByData(m_gradeModeGroup, g_pGui->getGuiConfig().ratingMode))
        a->setChecked(true);
    connect(m_gradeModeGroup, &QActionGroup::triggered, this, &MainWindow::on_gradeMode);
}

#undef TR

void MainWindow::createShortcuts()
{
    m_scEsc = new QShortcut(QKeySequence(QStringLiteral("Esc"), QKeySequence::NativeText), this,
                            nullptr, nullptr, Qt::WindowShortcut);
    connect(m_scEsc, &QShortcut::activated, this, &MainWindow::on_scEsc);
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&Datei"));
    file->addActions({m_actNew, m_actOpen, m_actSave, m_actSaveAs});
    file->addSeparator();
    file->addActions({m_actOpenExample, m_actCourse});
    file->addSeparator();
    file->addActions({m_actImportSpec, m_actExportWav});
    file->addSeparator();
    for (QAction* recent : m_actRecent)
        file->addAction(recent);
    m_actRecentSeparator = file->addSeparator();
    file->addAction(m_actExit);

    QMenu* mode = menuBar()->addMenu(tr("&Modus"));
    mode->addActions({m_actModeFree, m_actModeSpec});

    QMenu* edit = menuBar()->addMenu(tr("&Bearbeiten"));
    edit->addActions({m_actClearRec, m_actDocDur});
    edit->addSeparator();
    edit->addAction(m_actSelectAll);

    QMenu* view = menuBar()->addMenu(tr("&Ansicht"));
    view->addActions(
        {m_actShowPitch, m_actShowDisplay, m_actShowSound, m_actShowMagnifier, m_actShowOvertone});
    view->addSeparator();
    view->addActions({m_actShowScoreSign, m_actShowClav});
    view->addSeparator();
    view->addActions({m_actShowZoom, m_actShowRatingBar, m_actShowRecRating});
    view->addSeparator();
    view->addAction(m_actShowScale);
    view->addMenu(tr("S&crollbalken"))->addActions(m_xScrZStateGroup->actions());
    view->addSeparator();
    view->addMenu(tr("&Wiederherstellen"))->addActions({m_actRestoreView, m_actResetDontShow});

    QMenu* extras = menuBar()->addMenu(tr(g_extrasMenuTitle));
    extras->addActions({m_actVoiceChoice, m_actTranspose, m_actTuning});
    extras->addSeparator();
    // The language dialog is reached beside the sound set-up (the help names this place).
    extras->addActions({m_actSoundWizard, m_actLanguage});
    menuBar()->addSeparator();

    // The help menu as its shared list has it (the set-up wizard shows a picture of it).
    const std::map<CHelpMenuEntry::Id, QAction*> helpActions = {
        {CHelpMenuEntry::contents, m_actHelpContents},
        {CHelpMenuEntry::index, m_actHelpIndex},
        {CHelpMenuEntry::pdf, m_actHelpPdf},
        {CHelpMenuEntry::goPractModeFree, m_actHelpGoPractModeFree},
        {CHelpMenuEntry::goPractModeSpec, m_actHelpGoPractModeSpec},
        {CHelpMenuEntry::goCourseZelta, m_actHelpGoCourseZelta},
        {CHelpMenuEntry::vnlMidiFile, m_actHelpVnlMidiFile},
        {CHelpMenuEntry::video, m_actHelpVideo},
        {CHelpMenuEntry::aboutQt, m_actAboutQt}};
    QMenu* help = menuBar()->addMenu(tr(g_helpMenuTitle));
    for (const CHelpMenuEntry& entry : helpMenuEntries()) {
        if (entry.id == CHelpMenuEntry::separator)
            help->addSeparator();
        else
            help->addAction(helpActions.at(entry.id));
    }
}

void MainWindow::createToolBars()
{
    // The title names the floating bar (and its window for the desktop) without the
    // mnemonic mark; the toggle action, a menu entry, keeps it.
    const auto addBar = [this](const QString& title, const char* objectName) {
        QToolBar* bar = addToolBar(withoutMnemonic(title));
        bar->toggleViewAction()->setText(title);
        bar->setObjectName(QLatin1String(objectName));
        bar->setIconSize(kToolBarIconSize);
        return bar;
    };

    QToolBar* file = addBar(tr("&Datei"), "toolBarFile");
    file->addActions({m_actOpen, m_actOpenExample, m_actCourse, m_actSave});
    file->addWidget(new SpacerWidget(15, 0));

    QToolBar* mode = addBar(tr("&Modus"), "toolBarMode");
    mode->addActions({m_actModeFree, m_actModeSpec});
    mode->addWidget(new SpacerWidget(15, 0));

    QToolBar* view = addBar(tr("&Ansicht"), "toolBarView");
    view->addActions(
        {m_actShowPitch, m_actShowDisplay, m_actShowSound, m_actShowMagnifier, m_actShowOvertone});
    view->addWidget(new SpacerWidget(15, 0));

    m_toolBarOct = addBar(tr("&Oktavierung"), "toolBarOct");
    auto* label = new QLabel(tr("&Oktavierung:"));
    setToolStatusTip(label, tr("Oktavierung Ihrer Aufnahme"));
    m_toolBarOct->addWidget(label);
    m_toolBarOct->addWidget(new SpacerWidget(5, 0));
    m_cbOct = new QComboBox;
    m_cbOct->setMaxVisibleItems(2 * kOctaves + 3);
    for (int n = kOctaves; n >= -kOctaves; --n) {
        if (n == 0)
            addComboSeparator(m_cbOct);
        m_cbOct->addItem(CMusicKey::getTranspIcon(n, true), tr("%1").arg(std::abs(n)), n);
        if (n == 0)
            addComboSeparator(m_cbOct);
    }
    setToolStatusTip(m_cbOct, tr("Oktavierung Ihrer Aufnahme"));
    connect(m_cbOct, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::on_oct);
    label->setBuddy(m_cbOct);
    m_toolBarOct->addWidget(m_cbOct);
    m_toolBarOct->addWidget(new SpacerWidget(5, 0));
    m_chkOctAuto = new QCheckBox(QStringLiteral("&Auto"));
    m_chkOctAuto->setToolTip(
        tr("Automatische Anpassung der Oktavierung während der Aufnahme\n(an die Solltöne)"));
    m_chkOctAuto->setStatusTip(tr("Automatische Anpassung der Oktavierung während der Aufnahme"));
    connect(m_chkOctAuto, &QCheckBox::toggled, this, &MainWindow::on_oct);
    m_actOctAuto = m_toolBarOct->addWidget(m_chkOctAuto);
    m_toolBarOct->addWidget(new SpacerWidget(15, 0));

    m_toolBarRating = addBar(tr("&Bewertung"), "toolBarRating");
    auto* push = new QWidget;
    push->setSizePolicy(
        QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred, QSizePolicy::DefaultType));
    m_toolBarRating->addWidget(push);
    m_completenessWidget = new CompletenessWidget;
    m_completenessWidget->setStatusTip(tr("Vollständigkeit der Aufnahme"));
    m_toolBarRating->addWidget(m_completenessWidget);
    m_toolBarRating->addWidget(new SpacerWidget(5, 0));
    m_gradeWidget = new GradeWidget;
    m_gradeWidget->setStatusTip(tr("Bewertung der Aufnahme"));
    m_gradeWidget->addActions(m_gradeModeGroup->actions());
    m_gradeWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_toolBarRating->addWidget(m_gradeWidget);
    m_toolBarRating->addWidget(new SpacerWidget(3, 0));
    connect(m_toolBarRating, &QToolBar::orientationChanged, this, &MainWindow::keepRatingWhole);
    keepRatingWhole();
}

QList<QAction*> MainWindow::xScrZStateActions() const
{
    return m_xScrZStateGroup->actions();
}

void MainWindow::setCheckedQuiet(QAction* action, bool checked)
{
    const bool blocked = action->blockSignals(true);
    action->setChecked(checked);
    action->blockSignals(blocked);
}

void MainWindow::updateActions()
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const bool scoreMode = doc.getPractMode() == CSongDoc::modeSpec;
    const CCourseList* courses = kernel.getCourseList();
    const bool exerciseOpen = courses && courses->isExerciseOpen();
    const CCourseSett course = kernel.getCourseSett();

    if (exerciseOpen) {
        m_actSave->setToolTip(tr("Übung wird automatisch gespeichert"));
        m_actSave->setStatusTip(tr("Übung wird automatisch gespeichert"));
    } else {
        m_actSave->setToolTip(QString());
        addShortcutsToToolTip(m_actSave);
        m_actSave->setStatusTip(tr("Speichert das aktuelle Projekt"));
    }
    m_actSave->setEnabled(!exerciseOpen);
    m_actSaveAs->setEnabled(!exerciseOpen);
    m_actImportSpec->setEnabled(!exerciseOpen);
    m_actModeFree->setEnabled(!course.noModeFree);
    m_actSelectAll->setEnabled(!scoreMode || !course.noSelectAll);
    m_actShowMagnifier->setEnabled(!course.noMagnifier);
    m_actShowOvertone->setEnabled(!course.noOvertone);
    m_actShowScoreSign->setEnabled(course.showScoreSign == -1);
    m_actShowClav->setEnabled(course.showClav == -1);
    m_actRestoreView->setEnabled(!course.noRestoreView);
    setCheckedQuiet(m_actModeFree, !scoreMode);
    setCheckedQuiet(m_actModeSpec, scoreMode);
    m_actDocDur->setVisible(!scoreMode);
    m_actShowRatingBar->setVisible(scoreMode);
    m_actShowRecRating->setVisible(scoreMode);

    // A choice needs two voices, or chords in the only one.
    const std::vector<int>& partCounts = doc.getVoicePartCounts();
    const bool voiceChoice =
        doc.getVoiceCount() >= 2 || (!partCounts.empty() && partCounts.front() > 1);
    m_actVoiceChoice->setEnabled(scoreMode && voiceChoice);
    m_actTranspose->setEnabled(scoreMode);
    m_actResetDontShow->setEnabled(g_pGui->hasDontShow());

    const CRecording* take = doc.getCurrRec();
    setComboByDataQuiet(m_cbOct, take ? take->octShift : 0);
    const bool blocked = m_chkOctAuto->blockSignals(true);
    m_chkOctAuto->setChecked(take && take->octAuto);
    m_chkOctAuto->blockSignals(blocked);
    m_actOctAuto->setVisible(scoreMode);

    m_toolBarRating->setVisible(m_actShowRecRating->isChecked() && scoreMode);
    if (scoreMode)
        updateRatingDisplay();
    arrangeToolBarRows();
}

void MainWindow::keepRatingWhole()
{
    // The tool bars of a row share out its width in their order, the last one getting what
    // is left; the rating, last in its row, asks for its whole width, so that in a narrow
    // window the bars before it give way (into their overflow menus) instead.
    m_toolBarRating->setMinimumSize(0, 0);
    const QSize whole = m_toolBarRating->sizeHint();
    if (m_toolBarRating->orientation() == Qt::Horizontal)
        m_toolBarRating->setMinimumWidth(whole.width());
    else
        m_toolBarRating->setMinimumHeight(whole.height());
}

void MainWindow::updateRatingDisplay()
{
    const CRecording* take = g_pKernel->getSongDoc()->getCurrRec();
    const CRecordRating rating = take ? take->rating : CRecordRating();
    const bool wholeExercise = g_pKernel->getCourseSett().rateUnsungTones;
    const int mode = g_pGui->getGuiConfig().ratingMode;
    // A negative error (no rating) gives no value.
    const double value =
        CRecordRating::calcGradeValue(mode, wholeExercise ? rating.totalError : rating.meanError);

    m_completenessWidget->setCompleteness(rating.completeness);
    m_gradeWidget->setMode(mode);
    m_gradeWidget->setValue(value);
    keepRatingWhole();

    m_completenessWidget->setToolTip(
        wholeExercise
            ? tr("Vollständigkeit.\nGibt an, zu welchem Anteil die Übung komplett ist.")
            : tr("Vollständigkeit.\nGibt an, zu welchem Anteil Ihre Aufnahme komplett ist.\nSie "
                 "können zunächst Stellen auslassen und später nachpflegen;\ndie Bewertung "
                 "(rechts) bezieht sich nur auf den vorhandenen Teil."));
    QString tip;
    if (wholeExercise && mode == gradeModeMark)
        tip = tr("Bewertung.\nGesamtbewertung über alle Töne (Note %1 bis %2).\nTöne der Übung, "
                 "die noch nicht gesungen wurden,\ngehen dabei als Note %3 ein (-> "
                 "Vollständigkeit, links).")
                  .arg(1)
                  .arg(5)
                  .arg(5);
    else if (wholeExercise)
        tip = tr("Bewertung.\nGesamtbewertung über alle Töne (0 bis %1 Sterne).\nTöne der Übung, "
                 "die noch nicht gesungen wurden,\ngehen dabei als 0 Sterne ein (-> "
                 "Vollständigkeit, links).")
                  .arg(5);
    else if (mode == gradeModeMark)
        tip = tr("Bewertung.\nGesamtbewertung über alle Töne (Note %1 bis %2).\nDabei werden nur "
                 "die Töne erfasst, die durch die Aufnahme\nbereits abgedeckt werden (-> "
                 "Vollständigkeit, links).")
                  .arg(1)
                  .arg(5);
    else
        tip = tr("Bewertung.\nGesamtbewertung über alle Töne (0 bis %1 Sterne).\nDabei werden nur "
                 "die Töne erfasst, die durch die Aufnahme\nbereits abgedeckt werden (-> "
                 "Vollständigkeit, links).")
                  .arg(5);
    m_gradeWidget->setToolTip(tip);
}

void MainWindow::on_update()
{
    updateActions();
    updateStatusBar();
    applyCourseViewLocks();
}

void MainWindow::on_spToneRatingUpdate(int)
{
    updateActions();
}

void MainWindow::on_dontShowUpdate()
{
    updateActions();
}

void MainWindow::on_guiConfigRatingUpdate()
{
    updateActions();
}

void MainWindow::on_modeFree()
{
    // Puts the mode checks back first: a click on the checked mode leaves it checked.
    updateActions();
    g_pKernel->setPractMode(CSongDoc::modeFree);
}

void MainWindow::on_modeSpec()
{
    updateActions();
    if (g_pKernel->getSongDoc()->hasSpec())
        g_pKernel->setPractMode(CSongDoc::modeSpec);
    else
        on_importSpec();
}

void MainWindow::on_editSelectAll()
{
    if (g_pKernel->getSoundState() == CKernel::soundRec)
        g_pKernel->setSoundState(CKernel::soundOff);
    g_pKernel->selectAll();
}

void MainWindow::on_scEsc()
{
    // A drag in progress is not disturbed.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (g_pKernel->getSoundState() != CKernel::soundOff)
        g_pGui->on_soundStateRequest(CKernel::soundOff);
    else if (g_pKernel->hasArea())
        g_pKernel->setArea(0.0, -1.0);
}

void MainWindow::on_oct()
{
    const int oct = getComboData(m_cbOct, 0).toInt();
    const CRecording* take = g_pKernel->getSongDoc()->getCurrRec();
    // Another octave chosen by hand switches the automatic choice off.
    const bool octAuto = take && oct == take->octShift && m_chkOctAuto->isChecked();
    g_pKernel->setRecOct(oct, octAuto, false);
}

void MainWindow::on_gradeMode(QAction* pAction)
{
    CGuiConfig config = g_pGui->getGuiConfig();
    config.ratingMode = pAction->data().toInt();
    g_pGui->setGuiConfig(config);
}

void MainWindow::on_soundWizard()
{
    g_pGui->runSoundWizard(false);
}

void MainWindow::on_language()
{
    CKernel& kernel = *g_pKernel;
    std::vector<QString> codes;
    std::vector<QString> names;
    CKernel::getLanguageLists(codes, names);
    QString language = kernel.getNewLanguage();
    LanguageDlg dlg(this, codes, names, &language);
    if (dlg.exec())
        kernel.setNewLanguage(language);
}

// --- Docks and view toggles -------------------------------------------------------------------

void MainWindow::adaptPitchPanel()
{
    if (PitchWidget* pitch = g_pGui->getPitchWidget())
        pitch->adaptHeight();
}

QDockWidget* MainWindow::findDock(const QString& objectName) const
{
    return findChild<QDockWidget*>(objectName, Qt::FindDirectChildrenOnly);
}

void MainWindow::showDock(const QString& objectName, bool bShow)
{
    QDockWidget* dock = findDock(objectName);
    if (!dock)
        return;
    dock->setVisible(bShow);
    if (bShow)
        dock->raise();
}

void MainWindow::on_showPitch(bool bShow)
{
    showDock(kDockPitch, bShow);
    adaptPitchPanel();
}

void MainWindow::on_showDisplay(bool bShow)
{
    showDock(kDockDisplay, bShow);
    adaptPitchPanel();
}

void MainWindow::on_showSound(bool bShow)
{
    showDock(kDockSound, bShow);
    adaptPitchPanel();
}

void MainWindow::on_showMagnifier(bool bShow)
{
    showDock(kDockMagnifier, bShow);
    adaptPitchPanel();
}

void MainWindow::on_showOvertone(bool bShow)
{
    showDock(kDockOvertone, bShow);
    if (bShow)
        placeFloatingDock(findDock(kDockOvertone));
    adaptPitchPanel();
}

void MainWindow::placeFloatingDock(QDockWidget* dock)
{
    // The practice plane, else the central widget: not over the transport controls below.
    QWidget* view = g_pGui->getActionWidget();
    if (!view || !view->isVisible())
        view = centralWidget();
    if (!dock || !dock->isFloating() || !view || !isVisible())
        return;
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect frame = dock->frameGeometry();
    // Where the user put it, it stays; it only leaves the menu and the tool bars.
    if (frame.top() >= area.top())
        return;
    const QSize margins = frame.size() - dock->size();
    dock->resize(dock->size().boundedTo(area.size() - margins));
    const QSize size = dock->frameGeometry().size();
    dock->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
               area.top() + std::max(0, area.height() - size.height()));
}

void MainWindow::updateDockActions()
{
    const std::pair<QAction*, const QString&> toggles[] = {
        {m_actShowPitch, kDockPitch},       {m_actShowDisplay, kDockDisplay},
        {m_actShowSound, kDockSound},       {m_actShowMagnifier, kDockMagnifier},
        {m_actShowOvertone, kDockOvertone},
    };
    for (const auto& [action, name] : toggles)
        setCheckedQuiet(action, isDockInFront(findDock(name)));
}

bool MainWindow::isDockInFront(const QDockWidget* dock) const
{
    if (!dock || !dock->isVisible())
        return false;
    if (dock->isFloating())
        return true;
    // A tab behind another stays "visible" off the screen: its tab is not the current one.
    for (const QTabBar* bar : findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == dock->windowTitle())
                return i == bar->currentIndex();
    }
    return true;
}

void MainWindow::connectDockTabBar(QDockWidget* dock)
{
    connect(dock, &QDockWidget::dockLocationChanged, this, &MainWindow::updateDockTabBars);
    connect(dock, &QDockWidget::topLevelChanged, this, &MainWindow::updateDockTabBars);
    connect(dock, &QDockWidget::visibilityChanged, this, &MainWindow::updateDockTabBars);
}

void MainWindow::updateDockTabBars()
{
    for (QTabBar* bar : findChildren<QTabBar*>()) {
        if (bar->parent() != this)
            continue;
        // The tabs keep their whole titles: the dock area is as wide as they need.
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(false);
        for (int i = 0; i < bar->count(); ++i)
            for (const DockIcon& d : kDockIcons) {
                const QDockWidget* dock = findDock(d.dock);
                if (dock && bar->tabText(i) == dock->windowTitle())
                    bar->setTabIcon(i, QIcon(QLatin1String(d.icon)));
            }
    }
}

void MainWindow::setViewPartVisible(const QString& objectName, QWidget* spacer, bool bShow)
{
    // The spacer beside a part goes with it, so that no gap remains.
    if (QWidget* part = findChild<QWidget*>(objectName))
        part->setVisible(bShow);
    if (spacer)
        spacer->setVisible(bShow);
}

void MainWindow::on_showScoreSign(bool bShow)
{
    const int rule = g_pKernel->getCourseSett().showScoreSign;
    setViewPartVisible(kNoteWidgetName, g_pGui->getSpacerScoreSign(),
                       rule == -1 ? bShow : rule != 0);
}

void MainWindow::on_showClav(bool bShow)
{
    const int rule = g_pKernel->getCourseSett().showClav;
    setViewPartVisible(kClavWidgetName, g_pGui->getSpacerClav(), rule == -1 ? bShow : rule != 0);
}

void MainWindow::on_showScale(bool bShow)
{
    setViewPartVisible(kScaleWidgetName, g_pGui->getSpacerScale(), bShow);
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

void MainWindow::on_showRecRating(bool)
{
    updateActions();
}

void MainWindow::on_showXScrZState(QAction* pAction)
{
    g_pGui->setXScrZState(pAction->data().toInt());
}

void MainWindow::applyCourseViewLocks()
{
    on_showScoreSign(m_actShowScoreSign->isChecked());
    on_showClav(m_actShowClav->isChecked());
    const CCourseSett course = g_pKernel->getCourseSett();
    if (course.noMagnifier)
        m_actShowMagnifier->setChecked(false);
    if (course.noOvertone)
        m_actShowOvertone->setChecked(false);
}

void MainWindow::on_restoreView()
{
    restoreState(QSettings().value(g_keyGuiDockState0).toByteArray(), 0);
    m_actShowScoreSign->setChecked(kShowScoreSignDefault);
    m_actShowClav->setChecked(kShowClavDefault);
    m_actShowZoom->setChecked(kShowZoomDefault);
    m_actShowRatingBar->setChecked(kShowRatingBarDefault);
    m_actShowRecRating->setChecked(kShowRecRatingDefault);
    m_actShowScale->setChecked(kShowScaleDefault);
    if (QAction* tones = findActionByData(m_xScrZStateGroup, kXScrZStateDefault))
        tones->activate(QAction::Trigger);
    updateActions();
    // The plane takes its new height later, and keeps the lyrics in sight then too; the
    // keyboard goes back to it with the rest of the view.
    if (ActionWidget* plane = g_pGui->getActionWidget()) {
        plane->keepNotesInSight();
        plane->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::on_focusChanged(QWidget* /*old*/, QWidget* now)
{
    if (!now || now->window() != this)
        return;
    // Qt passes the focus on by itself only when the widget that had it here is hidden,
    // disabled or gone; a click, Tab or a label's key leave the holder as it was.
    const QPointer<QWidget> holder = m_focusHolder;
    m_focusHolder = now;
    const bool handedOn =
        now != holder && (!holder || !holder->isVisible() || !holder->isEnabled());
    ActionWidget* plane = g_pGui->getActionWidget();
    if (handedOn && plane && now != plane && plane->isVisible() && plane->isEnabled())
        plane->setFocus(Qt::OtherFocusReason);
}

void MainWindow::on_resetDontShow()
{
    g_pGui->resetDontShow();
}

// --- Settings ----------------------------------------------------------------------------

void MainWindow::readSettings()
{
    QSettings settings;
    if (settings.contains(g_keyGuiGeometry))
        restoreGeometry(settings.value(g_keyGuiGeometry).toByteArray());
    else
        setWindowState(Qt::WindowMaximized);

    settings.beginGroup(g_keyGuiShowState);
    const auto readToggle = [&settings](QAction* action, const QString& key, bool defaultValue) {
        action->setChecked(settings.value(key, defaultValue).toBool());
    };
    readToggle(m_actShowScoreSign, kNoteWidgetName, kShowScoreSignDefault);
    readToggle(m_actShowClav, kClavWidgetName, kShowClavDefault);
    readToggle(m_actShowZoom, m_actShowZoom->objectName(), kShowZoomDefault);
    readToggle(m_actShowRatingBar, m_actShowRatingBar->objectName(), kShowRatingBarDefault);
    readToggle(m_actShowRecRating, m_actShowRecRating->objectName(), kShowRecRatingDefault);
    readToggle(m_actShowScale, kScaleWidgetName, kShowScaleDefault);
    const int xScrZState = settings.value(kXScrZWidgetName, kXScrZStateDefault).toInt();
    if (QAction* picture = findActionByData(m_xScrZStateGroup, xScrZState))
        picture->activate(QAction::Trigger);
    settings.endGroup();

    m_recentFiles = settings.value(g_keyGuiRecentFiles).toStringList();
    cutRecentFiles(m_recentFiles);
    updateRecentFileActions();
}

void MainWindow::writeSettings()
{
    QSettings settings;
    settings.setValue(g_keyGuiGeometry, saveGeometry());
    settings.setValue(g_keyGuiDockState, saveState(0));
    settings.beginGroup(g_keyGuiShowState);
    settings.setValue(kNoteWidgetName, m_actShowScoreSign->isChecked());
    settings.setValue(kClavWidgetName, m_actShowClav->isChecked());
    settings.setValue(m_actShowZoom->objectName(), m_actShowZoom->isChecked());
    settings.setValue(m_actShowRatingBar->objectName(), m_actShowRatingBar->isChecked());
    settings.setValue(m_actShowRecRating->objectName(), m_actShowRecRating->isChecked());
    settings.setValue(kScaleWidgetName, m_actShowScale->isChecked());
    settings.setValue(kXScrZWidgetName, g_pGui->getXScrZState());
    settings.endGroup();
    settings.setValue(g_keyGuiRecentFiles, m_recentFiles);
}

void MainWindow::restoreDockState()
{
    loadDockState();
    m_dockStateRestored = true;
}

void MainWindow::loadDockState()
{
    QSettings settings;
    const bool hasFirstLayout = settings.contains(g_keyGuiDockState0);
    if (hasFirstLayout)
        restoreState(settings.value(g_keyGuiDockState).toByteArray(), 0);
    updateActions();
    if (!hasFirstLayout)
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
    if (!file.isEmpty() && title.isEmpty()) {
        addRecentFile(m_recentFiles, file);
        updateRecentFileActions();
    }
}

void MainWindow::updateRecentFileActions()
{
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        QAction* action = m_actRecent[i];
        if (i < m_recentFiles.size()) {
            action->setText(
                QStringLiteral("&%1 %2").arg(i + 1).arg(getDocName(m_recentFiles[i], QString())));
            action->setData(m_recentFiles[i]);
            action->setVisible(true);
        } else
            action->setVisible(false);
    }
    m_actRecentSeparator->setVisible(!m_recentFiles.isEmpty());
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    g_pKernel->setSoundState(CKernel::soundOff);
    if (!m_forceClose && !maybeSave()) {
        event->ignore();
        return;
    }
    g_pGui->closeVideoDlg();
    writeSettings();
    event->accept();
}

void MainWindow::closeWithoutAsking()
{
    m_forceClose = true;
    close();
}

void MainWindow::arrangeToolBarRows()
{
    // The octave and rating bars start a second row where one row cannot hold all the bars
    // at their full widths, so that neither the octave choice nor the rating goes into an
    // overflow menu. Bars the user has moved elsewhere are left where they are.
    if (!m_toolBarOct || toolBarArea(m_toolBarOct) != Qt::TopToolBarArea)
        return;
    int row = 0;
    int bars = 0;
    for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(this) && toolBarArea(bar) == Qt::TopToolBarArea
            && bar->orientation() == Qt::Horizontal) {
            row += bar->sizeHint().width();
            ++bars;
        }
    // The tool-bar area's margins and the spacing between the bars.
    const int room = width() - 2 * style()->pixelMetric(QStyle::PM_ToolBarFrameWidth) - 2 * bars;
    const bool twoRows = row > room;
    if (twoRows == toolBarBreak(m_toolBarOct))
        return;
    if (twoRows)
        insertToolBarBreak(m_toolBarOct);
    else
        removeToolBarBreak(m_toolBarOct);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A new row of tool bars or a new height of the pitch panel lays the window out again:
    // they follow once the resize has been handled, not from within it.
    if (m_arrangePending)
        return;
    m_arrangePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_arrangePending = false;
            arrangeToolBarRows();
            if (m_dockStateRestored)
                adaptPitchPanel();
        },
        Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Repaint once the new state has settled.
    if (event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(
            this, [this] { update(); }, Qt::QueuedConnection);
}

// --- Window commands and help -----------------------------------------------------------

void MainWindow::on_modified()
{
    if (!isWindowModified())
        setWindowModified(true);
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

void MainWindow::on_helpVideo()
{
    g_pGui->showIntroVideos(false, 0, 1);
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
            statusBar()->showMessage(tr("Fehler beim Laden der Übung"), 2000);
            return false;
        }
        setCurrentFile(projectPath, title, true);
        statusBar()->showMessage(tr("Übung erfolgreich geladen"), 2000);
        return true;
    }

    CSpecImport import;
    if (!import.import(scorePath, 1, CSpecImportOptions())) {
        QMessageBox::critical(this, tr("Fehler beim Übungsimport"), import.getErrorText(),
                              QMessageBox::Ok);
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

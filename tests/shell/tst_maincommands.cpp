// The main window's commands: every action with its text, icon, shortcut and tips in its
// menu; the menus' order; the rules that enable, check and hide the commands by practice
// mode, template, course exercise and hint list, set without running a command; Esc and
// "select all" against the sound state; the octave controls; the rating display and its
// mode; the view toggles kept in "gui/showState"; and the "menu → entry" paths of the help
// pages, which name the menus of their language.
#include "course/CCourseList.h"
#include "course/GradeWidget.h"
#include "foundation/CCatalogues.h"
#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "kernel/CNoteSettings.h"
#include "panels/CompletenessWidget.h"
#include "panels/NoteControlWidget.h"
#include "panels/NoteSettingsDlg.h"
#include "panels/NoteWidget.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "shell/helpmenu.h"
#include "sound/CSoundManager.h"
#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The action of that text in the menu bar's menu, searched in its sub-menus too.
QAction* findInMenu(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* sub = findInMenu(a->menu(), text))
                return sub;
    }
    return nullptr;
}

QMenu* topMenu(MainWindow* window, const QString& title)
{
    for (QAction* a : window->menuBar()->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

// A menu's entries: texts, "-" for a separator, sub-menus as "title>[...]".
QString menuText(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator() && !a->isVisible())
            continue;
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->menu())
            items << a->text() + QStringLiteral(">[") + menuText(a->menu()) + ']';
        else if (!a->text().isEmpty())
            items << a->text();
    }
    return items.join('|');
}

// A text as a path of the help names it: without accelerator marks and a closing "...".
QString pathName(QString text)
{
    text = text.remove('&').simplified();
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text;
}

// The entries reachable from a menu, as "parent|entry" pairs of path names.
void addMenuEntries(const QString& parent, const QList<QAction*>& actions, QSet<QString>& out)
{
    for (const QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        out.insert(parent + '|' + pathName(a->text()));
        if (a->menu())
            addMenuEntries(pathName(a->text()), a->menu()->actions(), out);
    }
}

// A template of one voice with that many notes sounding together, or of two voices.
CSongTemplate voicesTemplate(int voices, int partsOfFirst)
{
    CSongTemplate t;
    for (int i = 0; i < voices; ++i) {
        t.voiceNames.push_back(QStringLiteral("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(i);
        t.voiceMaps.emplace_back();
        t.voiceLyrics.emplace_back();
        t.voicePartCounts.push_back(i == 0 ? partsOfFirst : 1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    return t;
}

} // namespace

class TestMainCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void actionsInTheirMenus_data();
    void actionsInTheirMenus();
    void noKeyServesTwoActions();
    void menuOrder_data();
    void menuOrder();
    void toolBars();
    void floatingToolBarIsTitledWithoutMnemonic();
    void stateRules_data();
    void stateRules();
    void statesAreSetWithoutRunningCommands();
    void escape_data();
    void escape();
    void selectAllStopsARecording();
    void recordWaitingForTheInput_data();
    void recordWaitingForTheInput();
    void modeActionStaysChecked();
    void octaveChoice();
    void octaveListShowsAllRows();
    void ratingDisplay();
    void gradeModeFromTheContextMenu();
    void viewTogglesKeptInSettings();
    void storedPictureMatchingNoActionIsIgnored();
    void restoreViewReturnsToDefaults();
    void resetDontShowReachesTheWindow();
    void courseLocksTheMagnifier();
    void soundSetUpOpensTheWizard();
    void fileCommandsOpenTheirDialogs_data();
    void fileCommandsOpenTheirDialogs();
    void dockTogglesFollowTheDocks();
    void helpPathsNameTheMenus_data();
    void helpPathsNameTheMenus();
    void helpMenuIsItsSharedList_data();
    void helpMenuIsItsSharedList();

    void overtoneWindowOpensBelowTheBars();
    void notationDialogLeavesTheFocusOutOfTheStrip();

private:
    QAction* action(const QString& menu, const QString& text) const
    {
        QMenu* m = topMenu(m_window, menu);
        return m ? findInMenu(m, text) : nullptr;
    }
    // The tool-bar action that holds the "Auto" box.
    QAction* octAutoAction() const
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("toolBarOct"));
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == m_window->findChild<QCheckBox*>())
                return a;
        return nullptr;
    }
    void makeWindow();
    // Installs the catalogues of that language and, unless German, makes the window anew
    // under them.
    void makeWindowIn(const QString& language, std::unique_ptr<CCatalogues>& catalogues);
    void openExercise(bool open);

    CPlainGuiServices m_plainGui;

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
    MainWindow* m_window = nullptr;
};

void TestMainCommands::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    QSettings().clear();
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_kernel->setGuiServices(&m_plainGui);
}

void TestMainCommands::init()
{
    m_kernel->setSoundState(CKernel::soundOff);
    QSettings().clear();
    m_kernel->newDoc();
    fakesound::State& s = fakesound::state();
    s.inputRunning = true;
    makeWindow();
}

void TestMainCommands::makeWindow()
{
    m_gui.reset();
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
    m_gui->connectAll();
    m_window = m_gui->getMainWindow();
    QVERIFY(m_window);
    // The kernel's changes reach the window as through the controller.
    connect(m_kernel.get(), &CKernel::si_docUpdate, m_window, &MainWindow::on_update);
    connect(m_kernel.get(), &CKernel::si_recOctUpdate, m_window, &MainWindow::on_recOctUpdate);
}

void TestMainCommands::makeWindowIn(const QString& language,
                                    std::unique_ptr<CCatalogues>& catalogues)
{
    catalogues = std::make_unique<CCatalogues>(
        language, QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    if (language == QLatin1String("de"))
        return;
    QVERIFY(catalogues->getLoaded().contains("Quorilo_" + language));
    makeWindow();
}

void TestMainCommands::cleanup()
{
    openExercise(false);
    m_kernel->setSoundState(CKernel::soundOff);
    m_kernel->setGuiServices(&m_plainGui);
    m_gui.reset();
    m_window = nullptr;
}

void TestMainCommands::cleanupTestCase()
{
    m_kernel.reset();
}

void TestMainCommands::openExercise(bool open)
{
    CCourseList* courses = m_kernel->getCourseList();
    if (open)
        courses->setCurrExercise({g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    else
        courses->clearCurrExercise();
}

// --- Actions and menus -----------------------------------------------------------------------

void TestMainCommands::actionsInTheirMenus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("standardKey"); // QKeySequence::StandardKey, 0 for none
    QTest::addColumn<QString>("key");     // a key of our own, native text

    const int none = QKeySequence::UnknownKey;
    auto row = [](const char* menu, const char* text, bool icon, int standardKey, const char* key) {
        QTest::newRow(text) << QString::fromUtf8(menu) << QString::fromUtf8(text) << icon
                            << standardKey << QString::fromUtf8(key);
    };
    row("&Datei", "&Neues Projekt", true, QKeySequence::New, "");
    row("&Datei", "Projekt &öffnen...", true, QKeySequence::Open, "");
    row("&Datei", "Projekt &speichern", true, QKeySequence::Save, "");
    row("&Datei", "Projekt speichern &unter...", false, QKeySequence::SaveAs, "");
    row("&Datei", "B&eispiel öffnen...", true, none, "Ctrl+B");
    row("&Datei", "B&latt-Sing-Kurs...", true, none, "Ctrl+K");
    row("&Datei", "Übevorlage &importieren...", true, none, "Ctrl+I");
    row("&Datei", "&WAV-Export...", false, none, "Ctrl+P");
    row("&Datei", "&Beenden", false, QKeySequence::Quit, "");
    row("&Modus", "&Freies Üben", true, none, "F2");
    row("&Modus", "Üben mit &Vorlage", true, none, "F3");
    row("&Bearbeiten", "Aufnahme &löschen...", true, QKeySequence::Delete, "");
    row("&Bearbeiten", "Aufnahme&dauer...", true, none, "");
    row("&Bearbeiten", "&Alles markieren", false, QKeySequence::SelectAll, "");
    row("&Ansicht", "&Tonhöhe und Bewertung", true, none, "Ctrl+Q");
    row("&Ansicht", "&Anzeige", true, none, "Ctrl+W");
    row("&Ansicht", "&Sound", true, none, "Ctrl+E");
    row("&Ansicht", "&Lupe", true, none, "Ctrl+R");
    row("&Ansicht", "&Obertöne", true, none, "Ctrl+T");
    row("&Ansicht", "&Notenzeilenkopf", true, none, "Ctrl+G");
    row("&Ansicht", "&Klaviatur", true, none, "Ctrl+L");
    row("&Ansicht", "&Zoom", true, none, "Ctrl+U");
    row("&Ansicht", "&Bewertungsleiste Töne", true, none, "Ctrl+J");
    row("&Ansicht", "&Gesamtbewertung", true, none, "");
    row("&Ansicht", "Z&eitskala", true, none, "");
    row("&Ansicht", "&Mini-Töne", true, none, "");
    row("&Ansicht", "&Zeitskala", true, none, "");
    row("&Ansicht", "&Ansicht", false, none, "");
    row("&Ansicht", "&Hinweisdialoge", false, none, "");
    row("&Extras", "&Stimme wählen...", false, none, "Ctrl+D");
    row("&Extras", "&Transponieren...", true, none, "");
    row("&Extras", "St&immung...", true, none, "");
    row("&Extras", "S&ound-Einrichtung...", false, none, "");
    row("&Extras", "S&prache...", false, none, "");
    row("&Hilfe", "In&halt", false, none, "F1");
    row("&Hilfe", "&Stichwortsuche", false, none, "");
    row("&Hilfe", "&PDF-Handbuch", false, none, "");
    row("&Hilfe", "Los geht's: &Freies Üben", true, none, "");
    row("&Hilfe", "Los geht's: Üben mit &Vorlage", true, none, "");
    row("&Hilfe", "Los geht's: &Blatt-Sing-Kurs", true, none, "");
    row("&Hilfe", "Übevorlage (&varnel/Midi-Datei) suchen", true, none, "");
    row("&Hilfe", "Vi&deo ansehen", true, none, "");
    row("&Hilfe", "Info über &Qt...", true, none, "");
}

void TestMainCommands::actionsInTheirMenus()
{
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(int, standardKey);
    QFETCH(QString, key);
    QAction* a = action(menu, text);
    QVERIFY2(a, "not in its menu");
    QVERIFY(!a->statusTip().isEmpty());
    QCOMPARE(!a->icon().pixmap(16, 16).isNull(), icon);

    QList<QKeySequence> expected;
    if (standardKey != QKeySequence::UnknownKey)
        expected = QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey));
    else if (!key.isEmpty())
        expected << QKeySequence(key, QKeySequence::NativeText);
    // A standard key may give way to a key of our own (checked below: no key serves two).
    for (const QKeySequence& k : a->shortcuts())
        QVERIFY2(expected.contains(k), qPrintable(k.toString(QKeySequence::NativeText)));
    if (standardKey == QKeySequence::UnknownKey)
        QCOMPARE(a->shortcuts(), expected);

    QStringList keys;
    for (const QKeySequence& k : a->shortcuts())
        keys << k.toString(QKeySequence::NativeText);
    const QString tip = a->toolTip();
    QCOMPARE(tip.endsWith(']'), !keys.isEmpty());
    if (!keys.isEmpty())
        QVERIFY2(tip.endsWith(QStringLiteral(" [") + keys.join(QStringLiteral("; ")) + ']'),
                 qPrintable(tip));
    QVERIFY(!tip.contains('&'));
}

void TestMainCommands::noKeyServesTwoActions()
{
    QMap<QString, QString> holder;
    for (QAction* a : m_window->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            const QString name = k.toString();
            QVERIFY2(!holder.contains(name),
                     qPrintable(name + ": " + holder.value(name) + ", " + a->text()));
            holder[name] = a->text();
        }
    // The practice view's pitch panel keeps its key; the exit command gives way.
    QCOMPARE(holder.value(QStringLiteral("Ctrl+Q")), QStringLiteral("&Tonhöhe und Bewertung"));
}

void TestMainCommands::menuOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entries");
    QTest::newRow("Datei") << "&Datei"
                           << "&Neues Projekt|Projekt &öffnen...|Projekt &speichern|Projekt "
                              "speichern &unter...|-|B&eispiel öffnen...|B&latt-Sing-Kurs...|-|"
                              "Übevorlage &importieren...|&WAV-Export...|-|&Beenden";
    QTest::newRow("Modus") << "&Modus"
                           << "&Freies Üben|Üben mit &Vorlage";
    QTest::newRow("Bearbeiten") << "&Bearbeiten"
                                << "Aufnahme &löschen...|Aufnahme&dauer...|-|&Alles markieren";
    QTest::newRow("Ansicht")
        << "&Ansicht"
        << "&Tonhöhe und Bewertung|&Anzeige|&Sound|&Lupe|&Obertöne|-|&Notenzeilenkopf|&Klaviatur|"
           "-|&Zoom|&Bewertungsleiste Töne|&Gesamtbewertung|-|Z&eitskala|S&crollbalken>[&Mini-"
           "Töne|&Zeitskala]|-|&Wiederherstellen>[&Ansicht|&Hinweisdialoge]";
    QTest::newRow("Extras") << "&Extras"
                            << "&Stimme wählen...|&Transponieren...|St&immung...|-|S&ound-"
                               "Einrichtung...|S&prache...";
    QTest::newRow("Hilfe") << "&Hilfe"
                           << "In&halt|&Stichwortsuche|&PDF-Handbuch|-|Los geht's: &Freies "
                              "Üben|Los geht's: Üben mit &Vorlage|Los geht's: &Blatt-Sing-Kurs|-|"
                              "Übevorlage (&varnel/Midi-Datei) suchen|-|Vi&deo ansehen|-|Info "
                              "über &Qt...";
}

void TestMainCommands::menuOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, entries);
    QMenu* m = topMenu(m_window, menu);
    QVERIFY(m);
    QCOMPARE(menuText(m), entries);
    QStringList titles;
    for (QAction* a : m_window->menuBar()->actions())
        titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(titles.join('|'),
             QStringLiteral("&Datei|&Modus|&Bearbeiten|&Ansicht|&Extras|-|&Hilfe"));
}

void TestMainCommands::toolBars()
{
    QStringList bars;
    for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
        if (m_window->toolBarArea(bar) != Qt::TopToolBarArea)
            continue;
        QCOMPARE(bar->iconSize(), QSize(32, 32));
        QStringList items;
        for (QAction* a : bar->actions())
            items << (a->text().isEmpty() ? QStringLiteral("*") : a->text());
        bars << bar->objectName() + ':' + items.join(',');
    }
    QCOMPARE(bars,
             QStringList({"toolBarFile:Projekt &öffnen...,B&eispiel öffnen...,B&latt-Sing-"
                          "Kurs...,Projekt &speichern,*",
                          "toolBarMode:&Freies Üben,Üben mit &Vorlage,*",
                          "toolBarView:&Tonhöhe und Bewertung,&Anzeige,&Sound,&Lupe,&Obertöne,*",
                          "toolBarOct:*,*,*,*,*,*", "toolBarRating:*,*,*,*,*"}));
    for (QToolBar* bar : m_window->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->text().isEmpty())
                QVERIFY2(!a->icon().pixmap(32, 32).isNull(), qPrintable(a->text()));
}

// The octave bar dragged off by its handle in the English program floats as a window
// titled "Octave Shift", without the mnemonic mark of its menu entry. Leaves a picture of
// the floating bar in test-output.
void TestMainCommands::floatingToolBarIsTitledWithoutMnemonic()
{
    std::unique_ptr<CCatalogues> catalogues;
    makeWindowIn(QStringLiteral("en"), catalogues);
    m_window->setGeometry(60, 40, 1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("toolBarOct"));
    QVERIFY(bar && !bar->isFloating());
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    const QRect handle = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar);
    QVERIFY(!handle.isEmpty());
    // Pressed on the handle and moved down over the practice plane, in steps whose
    // screen positions stay put while the bar follows the mouse.
    const QPoint start = bar->mapToGlobal(handle.center());
    const auto send = [bar](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - bar->mapToGlobal(QPoint(0, 0))), QPointF(global),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        send(QEvent::MouseMove, start + QPoint(4 * i, 30 * i), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(40, 300), Qt::NoButton);
    QVERIFY(QTest::qWaitFor([bar] { return bar->isFloating() && bar->isVisible(); }, 5000));
    QCOMPARE(bar->windowTitle(), QStringLiteral("Octave Shift"));
    QCOMPARE(bar->windowHandle()->title(), QStringLiteral("Octave Shift"));
    QCOMPARE(bar->toggleViewAction()->text(), QStringLiteral("&Octave Shift"));
    QVERIFY(widgettest::savePicture(widgettest::grabImage(bar),
                                    widgettest::testOutputDir() + "/floatingOctaveBar.png"));
}

// --- State rules ------------------------------------------------------------------------------

void TestMainCommands::stateRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("voices");       // 0: no template
    QTest::addColumn<int>("partsOfFirst"); // notes sounding together in the first voice
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<bool>("dontShow");
    QTest::addColumn<bool>("recRating");
    QTest::addColumn<QStringList>("off"); // the entries of checks() that are false

    const QStringList freeOff = {"modeSpec checked", "ratingBar visible", "recRating visible",
                                 "voiceChoice",      "transpose",         "resetDontShow",
                                 "octAuto visible",  "rating tool bar"};
    const QStringList scoreOff = {"modeFree checked", "docDur visible", "resetDontShow"};
    const QStringList exerciseOff = {"save",      "saveAs",    "importSpec",
                                     "modeFree",  "magnifier", "overtone",
                                     "scoreSign", "clav",      "restoreView"};
    const int free = CSongDoc::modeFree;
    const int score = CSongDoc::modeSpec;
    QTest::newRow("free practice") << free << 0 << 1 << false << false << true << freeOff;
    QTest::newRow("score, one voice")
        << score << 1 << 1 << false << false << true << scoreOff + QStringList{"voiceChoice"};
    QTest::newRow("score, two voices") << score << 2 << 1 << false << false << true << scoreOff;
    QTest::newRow("score, chords in the only voice")
        << score << 1 << 2 << false << false << true << scoreOff;
    QTest::newRow("score, a hint switched off")
        << score << 2 << 1 << false << true << true
        << QStringList{"modeFree checked", "docDur visible"};
    QTest::newRow("score, overall rating off")
        << score << 2 << 1 << false << false << false << scoreOff + QStringList{"rating tool bar"};
    QTest::newRow("score, exercise open")
        << score << 1 << 1 << true << false << true
        << scoreOff + exerciseOff + QStringList{"voiceChoice", "selectAll"};
    // Free practice keeps "select all" even where the course forbids it in score mode.
    QTest::newRow("free, exercise open")
        << free << 0 << 1 << true << false << true << freeOff + exerciseOff;
}

void TestMainCommands::stateRules()
{
    QFETCH(int, mode);
    QFETCH(int, voices);
    QFETCH(int, partsOfFirst);
    QFETCH(bool, exercise);
    QFETCH(bool, dontShow);
    QFETCH(bool, recRating);
    QFETCH(QStringList, off);

    CSongDoc& doc = *m_kernel->getSongDoc();
    if (voices > 0)
        doc.setTemplate(voicesTemplate(voices, partsOfFirst), 0, 0);
    doc.setPractMode(mode);
    openExercise(exercise);
    if (dontShow)
        m_gui->addDontShow(QStringLiteral("SomeHintDlg"));
    action("&Ansicht", "&Gesamtbewertung")->setChecked(recRating);
    m_window->updateActions();

    const auto on = [this](const QString& menu, const char* text) {
        return action(menu, QString::fromUtf8(text))->isEnabled();
    };
    const auto shown = [this](const QString& menu, const char* text) {
        return action(menu, QString::fromUtf8(text))->isVisible();
    };
    const QString file = QStringLiteral("&Datei");
    const QString view = QStringLiteral("&Ansicht");
    const QMap<QString, bool> checks = {
        {"save", on(file, "Projekt &speichern")},
        {"saveAs", on(file, "Projekt speichern &unter...")},
        {"importSpec", on(file, "Übevorlage &importieren...")},
        {"modeFree", on("&Modus", "&Freies Üben")},
        {"modeFree checked", action("&Modus", "&Freies Üben")->isChecked()},
        {"modeSpec checked", action("&Modus", "Üben mit &Vorlage")->isChecked()},
        {"selectAll", on("&Bearbeiten", "&Alles markieren")},
        {"docDur visible", shown("&Bearbeiten", "Aufnahme&dauer...")},
        {"magnifier", on(view, "&Lupe")},
        {"overtone", on(view, "&Obertöne")},
        {"scoreSign", on(view, "&Notenzeilenkopf")},
        {"clav", on(view, "&Klaviatur")},
        {"ratingBar visible", shown(view, "&Bewertungsleiste Töne")},
        {"recRating visible", shown(view, "&Gesamtbewertung")},
        {"restoreView", on(view, "&Ansicht")},
        {"resetDontShow", on(view, "&Hinweisdialoge")},
        {"voiceChoice", on("&Extras", "&Stimme wählen...")},
        {"transpose", on("&Extras", "&Transponieren...")},
        {"octAuto visible", octAutoAction()->isVisible()},
        {"rating tool bar",
         !m_window->findChild<QToolBar*>(QStringLiteral("toolBarRating"))->isHidden()},
    };
    for (const QString& name : off)
        QVERIFY2(checks.contains(name), qPrintable(name));
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        QVERIFY2(it.value() == !off.contains(it.key()),
                 qPrintable(it.key() + (it.value() ? " is on" : " is off")));

    // The save button names the automatic save of an exercise.
    const QString saveTip = action(file, "Projekt &speichern")->toolTip();
    QCOMPARE(saveTip == QStringLiteral("Übung wird automatisch gespeichert"), exercise);
    QCOMPARE(saveTip.endsWith(']'), !exercise);
}

void TestMainCommands::statesAreSetWithoutRunningCommands()
{
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setTemplate(voicesTemplate(1, 1), 0, 0);
    doc.setPractMode(CSongDoc::modeSpec);
    CRecording& take = *doc.getCurrRec();
    take.octShift = -2;
    take.octAuto = true;

    auto* cbOct = m_window->findChild<QComboBox*>();
    auto* chkAuto = m_window->findChild<QCheckBox*>();
    QSignalSpy modeFree(action("&Modus", "&Freies Üben"), &QAction::toggled);
    QSignalSpy modeSpec(action("&Modus", "Üben mit &Vorlage"), &QAction::toggled);
    QSignalSpy oct(cbOct, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy octAuto(chkAuto, &QCheckBox::toggled);
    QSignalSpy modified(m_kernel.get(), &CKernel::si_docModified);
    m_window->updateActions();

    QCOMPARE(cbOct->currentData().toInt(), -2);
    QVERIFY(chkAuto->isChecked());
    QVERIFY(action("&Modus", "Üben mit &Vorlage")->isChecked());
    QCOMPARE(modeFree.count() + modeSpec.count() + oct.count() + octAuto.count(), 0);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(take.octShift, -2);
    QVERIFY(take.octAuto);
    QCOMPARE(doc.getPractMode(), int(CSongDoc::modeSpec));
}

// --- Esc and select all -------------------------------------------------------------------

void TestMainCommands::escape_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("area");
    QTest::addColumn<bool>("buttonHeld");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<bool>("areaAfter");
    const int off = CKernel::soundOff;
    const int rec = CKernel::soundRec;
    const int play = CKernel::soundPlay;
    QTest::newRow("recording: stops") << rec << false << false << off << false;
    QTest::newRow("playing with a range: stops, keeps the range")
        << play << true << false << off << true;
    QTest::newRow("stopped with a range: clears it") << off << true << false << off << false;
    QTest::newRow("stopped, nothing marked: nothing") << off << false << false << off << false;
    QTest::newRow("button held while recording: nothing") << rec << false << true << rec << false;
    QTest::newRow("button held with a range: nothing") << off << true << true << off << true;
}

void TestMainCommands::escape()
{
    QFETCH(int, state);
    QFETCH(bool, area);
    QFETCH(bool, buttonHeld);
    QFETCH(int, stateAfter);
    QFETCH(bool, areaAfter);

    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    if (area)
        m_kernel->setArea(1.0, 2.0);
    QVERIFY2(m_kernel->setSoundState(CKernel::SoundState(state)),
             qPrintable(m_kernel->getLastError()));
    QWindow* handle = m_window->windowHandle();
    const QPoint inside(20, 200);
    if (buttonHeld)
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(QGuiApplication::mouseButtons() != Qt::NoButton, buttonHeld);

    m_window->on_scEsc();
    if (buttonHeld)
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(int(m_kernel->getSoundState()), stateAfter);
    QCOMPARE(m_kernel->hasArea(), areaAfter);
}

void TestMainCommands::selectAllStopsARecording()
{
    QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
    action("&Bearbeiten", "&Alles markieren")->trigger();
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    const CSongDoc& doc = *m_kernel->getSongDoc();
    QCOMPARE(doc.getAreaStart(CSongDoc::modeFree), 0.0);
    QCOMPARE(doc.getAreaEnd(CSongDoc::modeFree), doc.getDuration(CSongDoc::modeFree));
}

// Record pressed before the sound input's first block (the input has just been opened
// again): the status bar says that the recording waits, until the block comes and the
// recording starts, or until Esc ends the wait.
void TestMainCommands::recordWaitingForTheInput_data()
{
    QTest::addColumn<bool>("blockComes");
    QTest::newRow("the first block comes") << true;
    QTest::newRow("Esc while waiting") << false;
}

void TestMainCommands::recordWaitingForTheInput()
{
    QFETCH(bool, blockComes);
    fakesound::State& s = fakesound::state();
    s.firstBlockAt = std::numeric_limits<double>::infinity();
    const auto delivering = qScopeGuard([&s] { s.firstBlockAt = 0.0; });
    s.calls.clear();
    QStatusBar* status = m_window->statusBar();
    const QString waiting = MainWindow::recInputWaitText();
    g_pGui->getSoundBar()->getRecordAction()->trigger();
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
    QCOMPARE(status->currentMessage(), waiting);
    QVERIFY(s.callsOf("pitch.start").isEmpty());

    if (blockComes) {
        s.firstBlockAt = 0.0;
        m_kernel->getSoundManager()->on_newWaveInData(0.1, 0.0); // its level report
        QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);
        QCOMPARE(s.callsOf("pitch.start").size(), 1); // the recording runs
    } else {
        m_window->on_scEsc();
        QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
    }
    QCOMPARE(status->currentMessage(), QString());
}

void TestMainCommands::modeActionStaysChecked()
{
    QAction* free = action("&Modus", "&Freies Üben");
    QVERIFY(free->isChecked());
    free->trigger(); // a click on the checked mode unchecks it for a moment
    QVERIFY(free->isChecked());
    QVERIFY(!action("&Modus", "Üben mit &Vorlage")->isChecked());
    QCOMPARE(m_kernel->getSongDoc()->getPractMode(), int(CSongDoc::modeFree));
}

// --- Octave and rating ---------------------------------------------------------------------

void TestMainCommands::octaveChoice()
{
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setTemplate(voicesTemplate(1, 1), 0, 0);
    doc.setPractMode(CSongDoc::modeSpec);
    m_window->updateActions();
    auto* cbOct = m_window->findChild<QComboBox*>();
    auto* chkAuto = m_window->findChild<QCheckBox*>();

    chkAuto->setChecked(true); // the octave unchanged: switches the adaptation on
    QCOMPARE(doc.getCurrRec()->octShift, 0);
    QVERIFY(doc.getCurrRec()->octAuto);

    cbOct->setCurrentIndex(cbOct->findData(-1)); // another octave by hand: adaptation off
    QCOMPARE(doc.getCurrRec()->octShift, -1);
    QVERIFY(!doc.getCurrRec()->octAuto);
    QVERIFY(!chkAuto->isChecked());
    QCOMPARE(cbOct->currentData().toInt(), -1);

    cbOct->setCurrentIndex(cbOct->findData(3));
    QCOMPARE(doc.getCurrRec()->octShift, 3);
}

void TestMainCommands::octaveListShowsAllRows()
{
    auto* cbOct = m_window->findChild<QComboBox*>();
    QCOMPARE(cbOct->count(), 15);
    QStringList rows;
    for (int i = 0; i < cbOct->count(); ++i) {
        const QVariant data = cbOct->itemData(i);
        rows << (data.isValid() ? QString::number(data.toInt()) + '/' + cbOct->itemText(i)
                                : QStringLiteral("-"));
        if (data.isValid())
            QVERIFY(!cbOct->itemIcon(i).isNull());
    }
    QCOMPARE(rows.join(' '), QStringLiteral("6/6 5/5 4/4 3/3 2/2 1/1 - 0/0 - -1/1 -2/2 -3/3 -4/4 "
                                            "-5/5 -6/6"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    cbOct->showPopup();
    QAbstractItemView* list = cbOct->view();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
    QVERIFY(!list->verticalScrollBar()->isVisible());
    // Every row lies inside the visible list, from top to bottom.
    const QRect last = list->visualRect(cbOct->model()->index(cbOct->count() - 1, 0));
    QVERIFY2(last.top() >= 0 && last.bottom() < list->viewport()->height(),
             qPrintable(QStringLiteral("row %1,%2 %3x%4 in %5x%6, scrolled %7")
                            .arg(last.x())
                            .arg(last.y())
                            .arg(last.width())
                            .arg(last.height())
                            .arg(list->viewport()->width())
                            .arg(list->viewport()->height())
                            .arg(list->verticalScrollBar()->value())));
    cbOct->hidePopup();
}

void TestMainCommands::ratingDisplay()
{
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setTemplate(voicesTemplate(1, 1), 0, 0);
    doc.setPractMode(CSongDoc::modeSpec);
    CRecordRating& rating = doc.getCurrRec()->rating;
    rating.completeness = 0.5;
    rating.meanError = 0.2;
    rating.calcTotalError(); // 0.6
    auto* completeness = m_window->findChild<CompletenessWidget*>();
    auto* grade = m_window->findChild<GradeWidget*>();

    m_window->updateActions();
    QCOMPARE(completeness->getCompleteness(), 0.5);
    QCOMPARE(grade->getMode(), int(gradeModeStars));
    QCOMPARE(grade->getValue(), CRecordRating::calcGradeValue(gradeModeStars, 0.2));
    QVERIFY(grade->toolTip().contains(QStringLiteral("bereits abgedeckt")));
    QVERIFY(completeness->toolTip().contains(QStringLiteral("Ihre Aufnahme")));

    // An exercise rates the whole exercise: unsung tones count as wrong.
    openExercise(true);
    m_window->updateActions();
    QCOMPARE(grade->getValue(), CRecordRating::calcGradeValue(gradeModeStars, 0.6));
    QVERIFY(grade->toolTip().contains(QStringLiteral("0 Sterne ein")));
    QVERIFY(completeness->toolTip().contains(QStringLiteral("die Übung komplett")));

    // A damaged rating shows as none.
    rating.meanError = std::numeric_limits<double>::quiet_NaN();
    rating.totalError = std::numeric_limits<double>::quiet_NaN();
    rating.completeness = std::numeric_limits<double>::quiet_NaN();
    m_window->updateActions();
    QCOMPARE(grade->getValue(), -1.0);
    QCOMPARE(completeness->getCompleteness(), 0.0);
}

void TestMainCommands::gradeModeFromTheContextMenu()
{
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setTemplate(voicesTemplate(1, 1), 0, 0);
    doc.setPractMode(CSongDoc::modeSpec);
    doc.getCurrRec()->rating.meanError = 0.1;
    m_window->updateActions();
    auto* grade = m_window->findChild<GradeWidget*>();
    QCOMPARE(grade->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> modes = grade->actions();
    QCOMPARE(modes.size(), 2);
    QCOMPARE(modes[0]->text(), QStringLiteral("&Sterne"));
    QCOMPARE(modes[1]->text(), QStringLiteral("&Note"));
    QVERIFY(modes[0]->isChecked() && !modes[1]->isChecked());

    modes[1]->trigger();
    QCOMPARE(m_gui->getGuiConfig().ratingMode, int(gradeModeMark));
    QCOMPARE(grade->getMode(), int(gradeModeMark));
    QCOMPARE(grade->getValue(), CRecordRating::calcGradeValue(gradeModeMark, 0.1));
    QVERIFY(grade->toolTip().contains(QStringLiteral("Note 1 bis 5")));
    QVERIFY(modes[1]->isChecked() && !modes[0]->isChecked());

    // The choice is kept by the controller and checked in the next window.
    cleanup();
    makeWindow();
    const QList<QAction*> again = m_window->findChild<GradeWidget*>()->actions();
    QVERIFY(again[1]->isChecked());
    m_gui->setGuiConfig(CGuiConfig());
}

// --- Settings of the view -----------------------------------------------------------------------

void TestMainCommands::viewTogglesKeptInSettings()
{
    const char* toggles[] = {"&Notenzeilenkopf",       "&Klaviatur",       "&Zoom",
                             "&Bewertungsleiste Töne", "&Gesamtbewertung", "Z&eitskala"};
    const bool defaults[] = {true, true, true, false, true, false};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(action("&Ansicht", toggles[i])->isChecked(), defaults[i]);
    QVERIFY(action("&Ansicht", "&Mini-Töne")->isChecked());

    for (int i = 0; i < 6; ++i)
        action("&Ansicht", toggles[i])->setChecked(!defaults[i]);
    action("&Ansicht", "&Zeitskala")->trigger();
    QCOMPARE(m_gui->getXScrZState(), 1);
    QVERIFY(m_window->close());

    QSettings settings;
    settings.beginGroup(g_keyGuiShowState);
    QCOMPARE(settings.childKeys().size(), 7);
    const char* keys[] = {"noteWidget",      "clavWidget", "zoomWidget",
                          "spToneRatingBar", "recRating",  "scaleWidget"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(settings.value(keys[i]).toBool(), !defaults[i]);
    QCOMPARE(settings.value("xScrZWidget").toInt(), 1);
    settings.endGroup();

    cleanup();
    makeWindow();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(action("&Ansicht", toggles[i])->isChecked(), !defaults[i]);
    QVERIFY(action("&Ansicht", "&Zeitskala")->isChecked());
    QCOMPARE(m_gui->getXScrZState(), 1);
}

void TestMainCommands::storedPictureMatchingNoActionIsIgnored()
{
    QSettings().setValue(g_keyGuiShowState + QStringLiteral("/xScrZWidget"), 7);
    cleanup();
    makeWindow();
    QCOMPARE(m_gui->getXScrZState(), 0);
    QVERIFY(action("&Ansicht", "&Mini-Töne")->isChecked());
}

void TestMainCommands::restoreViewReturnsToDefaults()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->restoreDockState();
    QVERIFY(QSettings().contains(g_keyGuiDockState0));

    auto* octBar = m_window->findChild<QToolBar*>(QStringLiteral("toolBarOct"));
    m_window->removeToolBar(octBar);
    m_window->addToolBar(Qt::BottomToolBarArea, octBar);
    octBar->show();
    action("&Ansicht", "&Notenzeilenkopf")->setChecked(false);
    action("&Ansicht", "Z&eitskala")->setChecked(true);
    action("&Ansicht", "&Zeitskala")->trigger();

    action("&Ansicht", "&Ansicht")->trigger();
    QCOMPARE(m_window->toolBarArea(octBar), Qt::TopToolBarArea);
    QVERIFY(action("&Ansicht", "&Notenzeilenkopf")->isChecked());
    QVERIFY(!action("&Ansicht", "Z&eitskala")->isChecked());
    QVERIFY(action("&Ansicht", "&Mini-Töne")->isChecked());
    QCOMPARE(m_gui->getXScrZState(), 0);
}

void TestMainCommands::resetDontShowReachesTheWindow()
{
    QAction* reset = action("&Ansicht", "&Hinweisdialoge");
    QVERIFY(!reset->isEnabled());
    m_gui->addDontShow(QStringLiteral("SpecImportHintDlg"));
    QVERIFY(reset->isEnabled());
    reset->trigger();
    QVERIFY(!m_gui->hasDontShow());
    QVERIFY(QSettings().value(g_keyGuiDialogsDontShow).toStringList().isEmpty());
    QVERIFY(!reset->isEnabled());
}

void TestMainCommands::courseLocksTheMagnifier()
{
    QAction* magnifier = action("&Ansicht", "&Lupe");
    QAction* clav = action("&Ansicht", "&Klaviatur");
    magnifier->setChecked(true);
    openExercise(true);
    m_window->on_update();
    QVERIFY(!magnifier->isChecked());
    QVERIFY(!magnifier->isEnabled());
    // The keyboard rule leaves the toggle as it was.
    QVERIFY(clav->isChecked());
    QVERIFY(!clav->isEnabled());
    openExercise(false);
    m_window->on_update();
    QVERIFY(magnifier->isEnabled());
    QVERIFY(clav->isEnabled());
}

// "Extras -> Sound-Einrichtung", which the sound error at the start names, runs the
// wizard as a repeated set-up; cancelling it reports nothing.
void TestMainCommands::soundSetUpOpensTheWizard()
{
    QString seen;
    QStringList boxes;
    {
        const auto watch = widgettest::handleNextModal([&seen](QWidget* w) {
            seen = QString::fromLatin1(w->metaObject()->className());
            // Cancelled without the wizard's own question.
            if (auto* dlg = qobject_cast<QDialog*>(w))
                dlg->done(QDialog::Rejected);
        });
        action("&Extras", "S&ound-Einrichtung...")->trigger();
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("SoundWizardDlg"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainCommands::fileCommandsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("open") << "Projekt &öffnen..."
                          << "QFileDialog";
    // An untitled project asks for a name.
    QTest::newRow("save") << "Projekt &speichern"
                          << "QFileDialog";
    QTest::newRow("save as") << "Projekt speichern &unter..."
                             << "QFileDialog";
    QTest::newRow("example") << "B&eispiel öffnen..."
                             << "QFileDialog";
    // The import first shows its hint, unless switched off.
    QTest::newRow("import") << "Übevorlage &importieren..."
                            << "SpecImportInfoDlg";
    QTest::newRow("course") << "B&latt-Sing-Kurs..."
                            << "CourseZeltaDlg";
}

void TestMainCommands::fileCommandsOpenTheirDialogs()
{
    QFETCH(QString, text);
    QFETCH(QString, dialog);
    QAction* command = action("&Datei", text);
    QVERIFY(command);
    QString seen;
    {
        const auto watch = widgettest::handleNextModal([&seen](QWidget* w) {
            // A form is known by its object name, other dialogs by their class.
            seen = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
            if (auto* dlg = qobject_cast<QDialog*>(w))
                dlg->done(QDialog::Rejected);
        });
        command->trigger();
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, dialog);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainCommands::dockTogglesFollowTheDocks()
{
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QAction* display = action("&Ansicht", "&Anzeige");
    QAction* sound = action("&Ansicht", "&Sound");
    QAction* pitch = action("&Ansicht", "&Tonhöhe und Bewertung");
    auto* displayDock = m_window->findChild<QDockWidget*>(QStringLiteral("dockWidgetDisplay"));
    auto* soundDock = m_window->findChild<QDockWidget*>(QStringLiteral("dockWidgetSound"));
    QVERIFY(displayDock && soundDock);
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>())
        QVERIFY2(!dock->isVisible(), qPrintable(dock->objectName()));

    display->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(displayDock->isVisible(), 5000);
    QVERIFY(display->isChecked());
    // The sound tab goes in front: the display tab behind it counts as hidden.
    sound->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(soundDock->isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!display->isChecked(), 5000);
    QVERIFY(sound->isChecked());
    QVERIFY(!pitch->isChecked());

    // Tabbed docks show their icons on the tabs.
    QStringList tabs;
    for (QTabBar* bar : m_window->findChildren<QTabBar*>())
        if (bar->parent() == m_window)
            for (int i = 0; i < bar->count(); ++i)
                if (!bar->tabIcon(i).isNull())
                    tabs << bar->tabText(i);
    QVERIFY2(tabs.contains(QStringLiteral("Anzeige")) && tabs.contains(QStringLiteral("Sound")),
             qPrintable(tabs.join(',')));

    // Closing the dock unchecks its toggle without a call back.
    soundDock->close();
    QTRY_VERIFY_WITH_TIMEOUT(!sound->isChecked(), 5000);
}

void TestMainCommands::helpPathsNameTheMenus_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
}

// Every "menu → entry" path of a help page leads through the menus of a window in the
// page's language: from a menu of the menu bar (or the staff header's button to the
// notation dialog) through its sub-menus to an entry (or a page of that dialog).
void TestMainCommands::helpPathsNameTheMenus()
{
    QFETCH(QString, language);
    std::unique_ptr<CCatalogues> catalogues;
    makeWindowIn(language, catalogues);
    if (QTest::currentTestFailed())
        return;

    QSet<QString> entries;
    addMenuEntries(QString(), m_window->menuBar()->actions(), entries);
    QPushButton* more = g_pGui->getNoteWidget()->controlWidget()->moreButton();
    QVERIFY(more);
    CNoteSettings sett;
    NoteSettingsDlg notation(m_window, &sett);
    auto* pages = widgettest::child<QTabWidget>(&notation, "tabMain");
    entries.insert('|' + pathName(more->text()));
    for (int i = 0; i < pages->count(); ++i)
        entries.insert(pathName(more->text()) + '|' + pathName(pages->tabText(i)));
    catalogues.reset();

    QFile file(QStringLiteral(QUORILO_SOURCE_DIR "/resources/help/Quorilo-%1.html").arg(language));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // A path stands in bold or as a link, its steps between arrows.
    auto paths =
        QRegularExpression(QStringLiteral("<(b|a)\\b[^>]*>([^<]*→[^<]*)</\\1>")).globalMatch(html);
    QStringList wrong;
    int arrows = 0;
    while (paths.hasNext()) {
        const QStringList steps = paths.next().captured(2).split(QStringLiteral("→"));
        arrows += steps.size() - 1;
        QString parent;
        for (const QString& step : steps) {
            if (!entries.contains(parent + '|' + pathName(step))) {
                wrong << steps.join(QStringLiteral("→")).simplified();
                break;
            }
            parent = pathName(step);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // No arrow of the page stands outside a path that was checked.
    QCOMPARE(arrows, int(html.count(QStringLiteral("→"))));
    QVERIFY(arrows >= 20);
}

void TestMainCommands::helpMenuIsItsSharedList_data()
{
    helpPathsNameTheMenus_data();
}

// The help menu and the menu before it show the entries and titles of the list that the
// set-up wizard's picture of the menu is drawn from, translated as the picture's tool
// translates them; in English every one of them comes from the catalogue.
void TestMainCommands::helpMenuIsItsSharedList()
{
    QFETCH(QString, language);
    std::unique_ptr<CCatalogues> catalogues;
    makeWindowIn(language, catalogues);
    if (QTest::currentTestFailed())
        return;
    QStringList sources{QString::fromUtf8(g_extrasMenuTitle), QString::fromUtf8(g_helpMenuTitle)};
    QStringList listed{QCoreApplication::translate(g_helpMenuContext, g_extrasMenuTitle),
                       QCoreApplication::translate(g_helpMenuContext, g_helpMenuTitle)};
    for (const CHelpMenuEntry& e : helpMenuEntries()) {
        if (!e.text) {
            listed << QStringLiteral("-");
            continue;
        }
        sources << QString::fromUtf8(e.text);
        listed << QCoreApplication::translate(g_helpMenuContext, e.text);
    }
    catalogues.reset();

    // The menu bar's last two menus.
    QList<QAction*> menus;
    for (QAction* a : m_window->menuBar()->actions())
        if (a->menu())
            menus << a;
    QVERIFY(menus.size() >= 2);
    QStringList shown{menus.at(menus.size() - 2)->text(), menus.last()->text()};
    shown << menuText(menus.last()->menu()).split('|');
    QCOMPARE(shown, listed);
    if (language != QLatin1String("de"))
        for (const QString& source : sources)
            QVERIFY2(!listed.contains(source), qPrintable(source + " untranslated"));
}

// The floating overtone window opens over the practice plane, at its bottom, and leaves
// the menu, the tool bars and the transport controls free. Leaves a picture of the window
// in test-output.
void TestMainCommands::overtoneWindowOpensBelowTheBars()
{
    m_window->setGeometry(60, 40, 1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* dock = m_window->findChild<QDockWidget*>(QStringLiteral("dockWidgetOvertones"));
    QVERIFY(dock && dock->isFloating());
    action("&Ansicht", "&Obertöne")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    // Over the practice plane: the transport controls below it stay free too.
    QWidget* plane = m_gui->getActionWidget();
    QVERIFY(plane && plane->isVisible());
    const QRect area(plane->mapToGlobal(QPoint(0, 0)), plane->size());
    const QRect frame = dock->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.x())
                                                  .arg(area.y())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    QCOMPARE(frame.bottom(), area.bottom());
    QVERIFY(dock->height() > 100);
    QVERIFY(dock->width() > 300);
    // The offscreen screen grabs no desktop: the floating window drawn over the main one.
    QImage shot = widgettest::grabImage(m_window);
    {
        QPainter painter(&shot);
        painter.drawImage(frame.topLeft() - m_window->geometry().topLeft(),
                          widgettest::grabImage(dock));
    }
    QVERIFY(shot.save(widgettest::testOutputDir() + "/overtoneWindowPlacement.png"));

    // Moved by the user (up, within the plane: its height depends on the bars' rows), it
    // stays where it was put, also the next time.
    const int room = frame.top() - area.top();
    QVERIFY2(room >= 20, qPrintable(QString::number(room)));
    dock->move(frame.topLeft() - QPoint(0, room / 2));
    const QPoint moved = dock->pos();
    action("&Ansicht", "&Obertöne")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!dock->isVisible(), 5000);
    action("&Ansicht", "&Obertöne")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(dock->isVisible(), 5000);
    QCOMPARE(dock->pos(), moved);
}

// "Mehr..." of the staff column's notation strip: the strip folds up while the dialog is
// open (the mouse left the column for it); afterwards the focus is not in the strip, so
// typed digits do not change the time signature and the window's shortcuts work.
void TestMainCommands::notationDialogLeavesTheFocusOutOfTheStrip()
{
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setTemplate(voicesTemplate(1, 1), 0, 0);
    m_kernel->setPractMode(CSongDoc::modeSpec);
    m_window->setGeometry(60, 40, 1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    NoteWidget* column = m_gui->getNoteWidget();
    QVERIFY(column && column->isVisible());
    NoteControlWidget* strip = column->controlWidget();
    QCursor::setPos(column->mapToGlobal(column->rect().center()));
    QTRY_VERIFY(strip->moreButton()->isVisible());
    const int numerator = doc.getNoteSett().time.numerator;

    QString seen;
    {
        // The mouse leaves the strip it clicked in and the column for the dialog.
        const auto watch = widgettest::handleNextModal([&](QWidget* w) {
            seen = w->objectName();
            QCursor::setPos(w->mapToGlobal(w->rect().center()));
            QCoreApplication::processEvents();
            widgettest::closeModal(w);
        });
        QTest::mouseClick(strip->moreButton(), Qt::LeftButton);
        QVERIFY(watch->handled);
    }
    QCOMPARE(seen, QStringLiteral("NoteSettingsDlg"));
    // A strip beside the column folds on a queued look.
    QTRY_VERIFY_WITH_TIMEOUT(!strip->isExpanded(), 5000);
    // The window manager hands the activation back (the offscreen platform does not).
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(!focus || !strip->isAncestorOf(focus),
             focus ? focus->metaObject()->className() : "none");

    QWidget* target = focus ? focus : m_window;
    QTest::keyClick(target, Qt::Key_3);
    QCOMPARE(doc.getNoteSett().time.numerator, numerator);
    QAction* sound = action("&Ansicht", "&Sound");
    QVERIFY(!sound->isChecked());
    QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(sound->isChecked(), 5000);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestMainCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maincommands.moc"

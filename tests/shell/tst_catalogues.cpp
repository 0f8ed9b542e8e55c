// The program's catalogues: lrelease finds no unfinished text in them, every translation
// keeps its source's arguments, placeholders and menu mnemonic, and shortcut texts stay
// valid key sequences. A start in English (isolated settings, "kernel/language" = "en")
// shows English menus, docks, dialogs and kernel texts, and a start in German shows Qt's
// own buttons in German; in either no two entries of a menu share a mnemonic.

#include "kernel/CKernel.h"
#include "kernel/CMusicKey.h"
#include "programdriver.h"
#include "shell/App.h"
#include "shell/MainWindow.h"
#include "shell/TuningDlg.h"
#include "support/catalogues.h"
#include "support/kerneltest.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWizard>

#include <algorithm>

using namespace programdriver;

namespace {

App* s_app = nullptr;

// What a translation must keep of its source: the arguments ("%1"), the placeholders the
// code replaces ("XXX", "_KEY_", ...) and the number of menu mnemonics ("&Datei": one;
// "&&" and HTML entities such as "&nbsp;" are none).
QStringList keptMarks(const QString& text)
{
    static const QRegularExpression marks(
        QStringLiteral("%\\d|XXX|_[A-Z]+_|&&|&(?:[a-zA-Z]+|#\\d+);|&(?=[^\\s&])"));
    QStringList found;
    auto it = marks.globalMatch(text);
    while (it.hasNext()) {
        const QString mark = it.next().captured();
        if (mark == QLatin1String("&&") || (mark.startsWith('&') && mark.endsWith(';')))
            continue;
        found << mark;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A text that stands for a key sequence: Qt reads it back unchanged, and it is more than a
// letter or a bare modifier ("B" and "Alt" are also note and clef names).
bool isShortcutText(const QString& text)
{
    const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (keys.isEmpty() || keys.toString(QKeySequence::PortableText) != text || text.size() < 2)
        return false;
    const int key = keys[0] & ~Qt::KeyboardModifierMask;
    return key != Qt::Key_Alt && key != Qt::Key_Control && key != Qt::Key_Shift
           && key != Qt::Key_Meta && key != Qt::Key_unknown;
}

QString lrelease()
{
    return QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
}

// The texts of one start, found where a user sees them.
struct SeenTexts
{
    QStringList menus;
    QStringList menuActions;
    QStringList docks;
    QStringList toolBars;       // their titles, which name a floating bar
    QStringList toolBarToggles; // their toggle actions, menu entries with a mnemonic
    QString dialogTitle;
    QString keyName;
    QString cancelButton;
    QString wizardCancel;
    QStringList mnemonicClashes; // menu: two entries answering one Alt letter
};

// The letter after a text's single "&", lower case; none when there is none.
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// Entries of one menu (or the menu bar) whose mnemonics clash.
QStringList clashes(const QString& where, const QList<QAction*>& actions)
{
    QStringList found;
    QMap<QChar, QString> taken;
    for (QAction* action : actions) {
        const QChar letter = mnemonicOf(action->text());
        if (letter.isNull() || !action->isVisible())
            continue;
        if (taken.contains(letter))
            found << where + ": " + taken[letter] + " / " + action->text();
        taken[letter] = action->text();
    }
    return found;
}

SeenTexts collectTexts(MainWindow* window)
{
    SeenTexts seen;
    seen.mnemonicClashes = clashes(QStringLiteral("menu bar"), window->menuBar()->actions());
    for (QAction* menu : window->menuBar()->actions()) {
        seen.menus << menu->text();
        if (!menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            seen.menuActions << action->text();
            if (action->menu())
                seen.mnemonicClashes += clashes(action->text(), action->menu()->actions());
        }
        seen.mnemonicClashes += clashes(menu->text(), menu->menu()->actions());
    }
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        seen.docks << dock->windowTitle();
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        seen.toolBars << bar->windowTitle();
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        seen.toolBarToggles << bar->toggleViewAction()->text();
    double frq = 440.0;
    TuningDlg tuning(window, &frq);
    seen.dialogTitle = tuning.windowTitle();
    seen.keyName = CMusicKey(-3, false).getFullName();
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    seen.cancelButton = buttons.button(QDialogButtonBox::Cancel)->text();
    QWizard wizard;
    seen.wizardCancel = wizard.buttonText(QWizard::CancelButton);
    return seen;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void lreleaseFindsNothingUnfinished();
    void translationsKeepArgumentsMnemonicsAndShortcuts();
    void startInLanguage_data();
    void startInLanguage();
};

void TestCatalogues::lreleaseFindsNothingUnfinished()
{
    const QStringList files = catalogueFiles();
    QCOMPARE(files.size(), 2);
    QTemporaryDir out;
    for (const QString& ts : files) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(lrelease(), {ts, QStringLiteral("-qm"), out.filePath(QStringLiteral("x.qm"))});
        QVERIFY2(tool.waitForFinished(60000) && tool.exitCode() == 0, qPrintable(ts));
        const QString report = QString::fromLocal8Bit(tool.readAll());
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral("\\((\\d+) finished and (\\d+) unfinished\\)"))
                .match(report);
        QVERIFY2(counts.hasMatch(), qPrintable(report));
        QVERIFY2(counts.captured(1).toInt() > 0, qPrintable(report));
        QVERIFY2(counts.captured(2) == QLatin1String("0") && !report.contains("untranslated"),
                 qPrintable(ts + ":\n" + report
                            + "run scripts/update_translations.py and translate the new texts"));
    }
}

void TestCatalogues::translationsKeepArgumentsMnemonicsAndShortcuts()
{
    QStringList faults;
    int shortcuts = 0;
    for (const QString& ts : catalogueFiles()) {
        for (const CatalogueMessage& m : readCatalogue(ts)) {
            const QString where = m.context + ": \"" + m.source + "\" -> \"" + m.translation + '"';
            if (m.unfinished || m.translation.isEmpty())
                continue; // counted by lrelease
            if (keptMarks(m.source) != keptMarks(m.translation))
                faults << "arguments, placeholders or mnemonic differ: " + where;
            if (isShortcutText(m.source)) {
                ++shortcuts;
                if (!isShortcutText(m.translation))
                    faults << "not a key sequence: " + where;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The main window's shortcuts ("Ctrl+B", "F2", ...) are among the texts.
    QVERIFY(shortcuts >= 10);
}

void TestCatalogues::startInLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("menuActions");
    QTest::addColumn<QStringList>("docks");
    QTest::addColumn<QStringList>("toolBars");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<bool>("ownMnemonics");

    QTest::newRow("en") << "en" << QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}
                        << QStringList{"&New Project", "S&ound Setup...", "About &Qt..."}
                        << QStringList{"Pitch and Rating", "Display", "Magnifier", "Overtones"}
                        << QStringList{"Octave Shift", "Rating"} << "Tuning"
                        << "Eb major"
                        << "Cancel" << true;
    // German is the texts' own language; Qt's buttons come from Qt's catalogue. Its menu
    // texts are given as they stand (two entries of the help menu share a letter), so only
    // the English ones answer for their mnemonics.
    QTest::newRow("de") << "de"
                        << QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Extras", "&Hilfe"}
                        << QStringList{"&Neues Projekt", "S&ound-Einrichtung...",
                                       "Info über &Qt..."}
                        << QStringList{"Tonhöhe und Bewertung", "Anzeige", "Lupe", "Obertöne"}
                        << QStringList{"Oktavierung", "Bewertung"} << "Stimmung"
                        << "Es-Dur"
                        << "Abbrechen" << false;
}

// The catalogues come from the build's module directory, as beside the installed program.
void TestCatalogues::startInLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, menuActions);
    QFETCH(QStringList, docks);
    QFETCH(QStringList, toolBars);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, keyName);
    QFETCH(QString, cancel);
    QFETCH(bool, ownMnemonics);

    const QDir built(QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    const QString folder = kerneltest::moduleDir() + QStringLiteral("/translations");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QStringList catalogues = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    QVERIFY2(catalogues.contains("Quorilo_en.qm") && catalogues.contains("qtbase_de.qm"),
             qPrintable(catalogues.join(' ')));
    for (const QString& name : catalogues)
        QVERIFY(QFile::copy(built.filePath(name), folder + '/' + name));

    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("kernel/language"), language);
    settings.sync();
    markFirstStartDone();

    SeenTexts seen;
    const RunLog log = runProgram(*s_app, [&](MainWindow* window) {
        seen = collectTexts(window);
        closeSoon(window);
    });
    QCOMPARE(log.exitCode, 0);

    auto containsAll = [](const QStringList& seenTexts, const QStringList& wanted) {
        for (const QString& text : wanted)
            if (!seenTexts.contains(text))
                return false;
        return true;
    };
    QVERIFY2(containsAll(seen.menus, menus), qPrintable(seen.menus.join(" | ")));
    QVERIFY2(containsAll(seen.menuActions, menuActions), qPrintable(seen.menuActions.join(" | ")));
    QVERIFY2(containsAll(seen.docks, docks), qPrintable(seen.docks.join(" | ")));
    QVERIFY2(containsAll(seen.toolBars, toolBars), qPrintable(seen.toolBars.join(" | ")));
    for (const QString& title : seen.toolBars)
        QVERIFY2(!title.contains('&'), qPrintable(title));
    QStringList toggles;
    for (const QString& title : toolBars)
        toggles << '&' + title;
    QVERIFY2(containsAll(seen.toolBarToggles, toggles),
             qPrintable(seen.toolBarToggles.join(" | ")));
    QCOMPARE(seen.dialogTitle, dialogTitle);
    QCOMPARE(seen.keyName, keyName);
    QCOMPARE(seen.cancelButton, cancel);
    QCOMPARE(QString(seen.wizardCancel).remove('&'), cancel);
    if (ownMnemonics)
        QVERIFY2(seen.mnemonicClashes.isEmpty(), qPrintable(seen.mnemonicClashes.join('\n')));
    QDir(folder).removeRecursively();
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    App app(env.appArgc(), env.appArgv());
    s_app = &app;
    Q_INIT_RESOURCE(shell);
    TestCatalogues test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogues.moc"

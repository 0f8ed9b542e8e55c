// Widget, dialog and settings helpers: combos, tips, shortcuts, menus, screen
// clamping, look-ups, file dialogs with a remembered folder, remembered tab pages and
// the inspection boxes. Modal dialogs and menus are closed from timers; settings live
// in a temporary folder.
#include "foundation/clock.h"
#include "foundation/debugboxes.h"
#include "foundation/filedialogs.h"
#include "foundation/widgettools.h"

#include "support/widgettest.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

#include <memory>

using namespace widgettest;

namespace {

struct DialogCall
{
    int calls = 0;
    bool save = false;
    QString startPath;
    QString caption;
    QString filter;
};

} // namespace

class TestWidgetTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fillAndRead();
    void setByData_data();
    void setByData();
    void setByDataQuiet();
    void tipsAndColours();
    void pixmapLabel_data();
    void pixmapLabel();
    void shortcutsInToolTip_data();
    void shortcutsInToolTip();
    void helpButtonAndF1();
    void popupMenuPosition_data();
    void popupMenuPosition();
    void popupMenuDebounce_data();
    void popupMenuDebounce();
    void clampToScreen_data();
    void clampToScreen();
    void lookups();
    void tabPages_data();
    void tabPages();
    void fileDialogFolder_data();
    void fileDialogFolder();
    void realFileDialog();
    void saveSuffixRule_data();
    void saveSuffixRule();
    void defaultSuffix_data();
    void defaultSuffix();
    void debugBoxes_data();
    void debugBoxes();

private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_files;
};

void TestWidgetTools::initTestCase()
{
    QVERIFY(m_settingsDir.isValid() && m_files.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QuoriloTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_widgettools"));
    QVERIFY(QSettings().fileName().startsWith(m_settingsDir.path()));
}

void TestWidgetTools::cleanup()
{
    setFileDialogRunner({});
    QSettings().clear();
}

void TestWidgetTools::fillAndRead()
{
    QComboBox combo;
    QCOMPARE(getComboData(&combo, QVariant(42)).toInt(), 42); // empty: the default

    combo.addItem("stale");
    fillComboBox(&combo, {});
    QCOMPARE(combo.count(), 0);

    fillComboBox(&combo, {"a", "b", "c"});
    QCOMPARE(combo.count(), 3);
    for (int i = 0; i < 3; i++) {
        QCOMPARE(combo.itemData(i).toInt(), i);
        QVERIFY(combo.itemIcon(i).isNull());
    }
    QCOMPARE(combo.itemText(2), QStringLiteral("c"));
    QCOMPARE(getComboData(&combo, QVariant(42)).toInt(), 0);
    combo.setCurrentIndex(2);
    QCOMPARE(getComboData(&combo).toInt(), 2);
    QCOMPARE(getComboData(&combo, QVariant(), Qt::DisplayRole).toString(), QStringLiteral("c"));

    addComboSeparator(&combo);
    QCOMPARE(combo.count(), 4);
    QVERIFY(combo.itemData(3, Qt::AccessibleDescriptionRole).toString() == "separator");
    combo.setCurrentIndex(-1);
    QVERIFY(!getComboData(&combo).isValid());
}

void TestWidgetTools::setByData_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("emits");

    // Items "x", "y", "z" with data 10, 20, 10; the combo starts at index 1.
    QTest::newRow("found") << QVariant(10) << false << int(Qt::UserRole) << 0 << 1;
    QTest::newRow("already selected") << QVariant(20) << false << int(Qt::UserRole) << 1 << 0;
    QTest::newRow("missing, kept") << QVariant(99) << false << int(Qt::UserRole) << 1 << 0;
    QTest::newRow("missing, cleared") << QVariant(99) << true << int(Qt::UserRole) << -1 << 1;
    QTest::newRow("by text role") << QVariant("z") << false << int(Qt::DisplayRole) << 2 << 1;
    QTest::newRow("text is case-sensitive")
        << QVariant("Z") << true << int(Qt::DisplayRole) << -1 << 1;
}

void TestWidgetTools::setByData()
{
    QFETCH(QVariant, value);
    QFETCH(bool, clear);
    QFETCH(int, role);
    QFETCH(int, index);
    QFETCH(int, emits);

    QComboBox combo;
    combo.addItem("x", 10);
    combo.addItem("y", 20);
    combo.addItem("z", 10);
    combo.setCurrentIndex(1);
    QSignalSpy spy(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    setComboByData(&combo, value, clear, role);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(spy.count(), emits);

    // The quiet form selects the same way without a signal.
    combo.setCurrentIndex(1);
    spy.clear();
    setComboByDataQuiet(&combo, value, clear, role);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!combo.signalsBlocked());
}

void TestWidgetTools::setByDataQuiet()
{
    QComboBox combo;
    fillComboBox(&combo, {"a", "b"});
    combo.blockSignals(true);
    setComboByDataQuiet(&combo, 1);
    QCOMPARE(combo.currentIndex(), 1);
    QVERIFY(combo.signalsBlocked()); // blocked before, blocked after
}

void TestWidgetTools::tipsAndColours()
{
    QLabel label;
    setToolStatusTip(&label, "Tipp");
    QCOMPARE(label.toolTip(), QStringLiteral("Tipp"));
    QCOMPARE(label.statusTip(), QStringLiteral("Tipp"));

    label.setStyleSheet("font-weight: bold;");
    setTextCol(&label, QColor(255, 0, 16, 40));
    QCOMPARE(label.styleSheet(), QStringLiteral("color: #ff0010;"));
    setBackgroundCol(&label, QColor(1, 2, 3));
    QCOMPARE(label.styleSheet(), QStringLiteral("background: #010203;"));

    // The colour really reaches the label's text.
    QLabel shown;
    shown.setText("MMMMMMMMMM");
    shown.setFont(QFont(shown.font().family(), 30, QFont::Black));
    setTextCol(&shown, QColor(0, 200, 0));
    shown.resize(shown.sizeHint());
    shown.show();
    const QImage img = grabImage(&shown);
    bool green = false;
    for (int y = 0; y < img.height() && !green; y++)
        for (int x = 0; x < img.width() && !green; x++)
            green = pixel(img, x, y) == QColor(0, 200, 0);
    QVERIFY(green);
}

void TestWidgetTools::pixmapLabel_data()
{
    QTest::addColumn<int>("maxW");
    QTest::addColumn<int>("maxH");
    QTest::addColumn<QSize>("maximum");

    QTest::newRow("limited") << 40 << 20 << QSize(40, 20);
    QTest::newRow("no limit") << -1 << -1 << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("one limit only: none") << 40 << -1 << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TestWidgetTools::pixmapLabel()
{
    QFETCH(int, maxW);
    QFETCH(int, maxH);
    QFETCH(QSize, maximum);

    QPixmap pix(16, 8);
    pix.fill(Qt::red);
    std::unique_ptr<QLabel> label(createPixmapLabel(pix, maxW, maxH));
    QVERIFY(!label->parent());
    QVERIFY(label->hasScaledContents());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(16, 8));
    QCOMPARE(label->maximumSize(), maximum);
}

void TestWidgetTools::shortcutsInToolTip_data()
{
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("tip");

    QTest::newRow("none") << QList<QKeySequence>{} << "Maus"
                          << "Aufnahme";
    QTest::newRow("one") << QList<QKeySequence>{QKeySequence("Ctrl+R")} << ""
                         << "Aufnahme [Ctrl+R]";
    QTest::newRow("two and extra")
        << QList<QKeySequence>{QKeySequence("Ctrl+R"), QKeySequence("F5")} << "Esc"
        << "Aufnahme [Ctrl+R; F5; Esc]";
}

void TestWidgetTools::shortcutsInToolTip()
{
    QFETCH(QList<QKeySequence>, shortcuts);
    QFETCH(QString, extra);
    QFETCH(QString, tip);

    QAction action("&Aufnahme");
    action.setToolTip("Aufnahme");
    action.setShortcuts(shortcuts);
    addShortcutsToToolTip(&action, extra);
    QCOMPARE(action.toolTip(), tip);
}

void TestWidgetTools::helpButtonAndF1()
{
    QDialog dlg;
    dlg.setWindowFlags(dlg.windowFlags() | Qt::WindowContextHelpButtonHint);
    removeHelpButton(&dlg);
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dlg.windowFlags() & Qt::Dialog);

    QShortcut* plain = addF1Shortcut(&dlg);
    QCOMPARE(plain->parent(), &dlg);
    QCOMPARE(plain->key(), QKeySequence(Qt::Key_F1));
    QCOMPARE(plain->context(), Qt::WindowShortcut);

    QDialog receiver; // any object with a slot: accept() ends with result Accepted
    receiver.setResult(QDialog::Rejected);
    QShortcut* sc = addF1Shortcut(&dlg, &receiver, SLOT(accept()));
    QVERIFY(QMetaObject::invokeMethod(sc, "activated"));
    QCOMPARE(receiver.result(), int(QDialog::Accepted));
}

void TestWidgetTools::popupMenuPosition_data()
{
    QTest::addColumn<bool>("below");
    QTest::addColumn<int>("offset");

    QTest::newRow("below") << true << 0;
    QTest::newRow("below, offset 3") << true << 3;
    QTest::newRow("above, offset 2") << false << 2;
}

void TestWidgetTools::popupMenuPosition()
{
    QFETCH(bool, below);
    QFETCH(int, offset);

    QWidget host;
    host.setGeometry(200, 300, 80, 30);
    host.show();
    QMenu menu;
    for (int i = 0; i < 4; i++)
        menu.addAction(QStringLiteral("Eintrag %1").arg(i));
    const int menuHeight = menu.sizeHint().height();
    QPoint shownAt;
    auto watch = handleNextModal([&](QWidget* w) {
        shownAt = w->pos();
        closeModal(w);
    });
    popupMenuAt(&host, &menu, below, offset);
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("QMenu"));
    const QPoint origin = host.mapToGlobal(QPoint(0, 0));
    const int expectedY = below ? host.height() + offset : -offset - menuHeight;
    QCOMPARE(shownAt, origin + QPoint(0, expectedY));
}

void TestWidgetTools::popupMenuDebounce_data()
{
    QTest::addColumn<double>("sinceClose");
    QTest::addColumn<bool>("shown");

    QTest::newRow("0.1 s after the last close") << 0.1 << false;
    QTest::newRow("0.25 s after") << 0.25 << true;
}

void TestWidgetTools::popupMenuDebounce()
{
    QFETCH(double, sinceClose);
    QFETCH(bool, shown);

    QWidget host;
    host.setGeometry(100, 100, 50, 20);
    host.show();
    QMenu menu;
    menu.addAction("a");
    setLastPopupMenuCloseTime(elapsedSeconds() - sinceClose);
    const double before = getLastPopupMenuCloseTime();
    auto watch = handleNextModal({}, shown ? 5000 : 50);
    showPopupMenu(&host, &menu, true);
    if (!shown)
        QTest::qWait(100); // give the watcher its chance to see a menu (there is none)
    QCOMPARE(watch->handled, shown);
    // A shown menu stamps its close time; a skipped one leaves the time alone.
    if (shown)
        QVERIFY(getLastPopupMenuCloseTime() > before);
    else
        QCOMPARE(getLastPopupMenuCloseTime(), before);
}

void TestWidgetTools::clampToScreen_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected"); // relative to the available area's top left,
                                          // with R/B meaning "aligned right/bottom"
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<bool>("alignBottom");

    QTest::newRow("left of the screen")
        << QPoint(-50, 10) << QSize(300, 200) << QPoint(0, 10) << false << false;
    QTest::newRow("inside") << QPoint(20, 30) << QSize(300, 200) << QPoint(20, 30) << false
                            << false;
    QTest::newRow("beyond the right edge")
        << QPoint(100000, 10) << QSize(300, 200) << QPoint(0, 10) << true << false;
    QTest::newRow("beyond the bottom")
        << QPoint(5, 100000) << QSize(300, 200) << QPoint(5, 0) << false << true;
    QTest::newRow("larger than the screen")
        << QPoint(10, 10) << QSize(100000, 100000) << QPoint(0, 0) << true << true;
}

void TestWidgetTools::clampToScreen()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QFETCH(bool, alignRight);
    QFETCH(bool, alignBottom);

    QWidget w;
    w.show();
    const QRect a = w.screen()->availableGeometry();
    QPoint want = a.topLeft() + expected;
    if (alignRight)
        want.setX(a.right() + 1 - size.width());
    if (alignBottom)
        want.setY(a.bottom() + 1 - size.height());
    QCOMPARE(
        ::clampToScreen(a.left() + pos.x(), a.top() + pos.y(), size.width(), size.height(), &w),
        want);
    QCOMPARE(::clampToScreen(a.left() + pos.x(), a.top() + pos.y(), size.width(), size.height(),
                             nullptr),
             want);
}

void TestWidgetTools::lookups()
{
    QWizard wizard;
    auto* p1 = new QWizardPage;
    auto* p2 = new QWizardPage;
    QWizardPage stranger;
    wizard.setPage(7, p1);
    wizard.setPage(3, p2);
    QCOMPARE(getWizardPageId(&wizard, p1), 7);
    QCOMPARE(getWizardPageId(&wizard, p2), 3);
    QCOMPARE(getWizardPageId(&wizard, &stranger), -1);

    QActionGroup group(nullptr);
    QAction* a = group.addAction("a");
    QAction* b = group.addAction("b");
    QAction* b2 = group.addAction("b2");
    a->setData(1);
    b->setData(QStringLiteral("x"));
    b2->setData(QStringLiteral("x"));
    QCOMPARE(findActionByData(&group, 1), a);
    QCOMPARE(findActionByData(&group, QStringLiteral("x")), b); // the first one
    QCOMPARE(findActionByData(&group, 2), nullptr);

    std::vector<QString> v{"old", "older", "oldest"};
    stringListToVector(v, {"p", "q"});
    QCOMPARE(v, (std::vector<QString>{"p", "q"}));
    stringListToVector(v, {});
    QVERIFY(v.empty());
}

void TestWidgetTools::tabPages_data()
{
    QTest::addColumn<QString>("tabsName");  // object name of the tab widget
    QTest::addColumn<QString>("name");      // name argument
    QTest::addColumn<int>("savedIndex");    // page current when saving
    QTest::addColumn<QString>("storedKey"); // expected key ("" = nothing stored)
    QTest::addColumn<int>("restored");      // index after restore (default index 1)

    const QString prefix = QStringLiteral("gui/dialogs/NoteSettingsDlg/");
    QTest::newRow("object name as key") << "tabMain"
                                        << "" << 2 << prefix + "tabMain" << 2;
    QTest::newRow("explicit name") << "tabMain"
                                   << "pages" << 0 << prefix + "pages" << 0;
    QTest::newRow("no name at all: default") << ""
                                             << "" << 2 << "" << 1;
    QTest::newRow("page without object name") << "tabMain"
                                              << "" << 3 << "" << 1;
}

void TestWidgetTools::tabPages()
{
    QFETCH(QString, tabsName);
    QFETCH(QString, name);
    QFETCH(int, savedIndex);
    QFETCH(QString, storedKey);
    QFETCH(int, restored);

    const QString prefix = QStringLiteral("gui/dialogs/NoteSettingsDlg/");
    auto makeTabs = [&](QTabWidget& tabs) {
        tabs.setObjectName(tabsName);
        const char* names[] = {"pgClef", "pgKey", "pgQuant", ""};
        for (const char* n : names) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(n));
            tabs.addTab(page, QString::fromLatin1(n));
        }
    };
    {
        QTabWidget tabs;
        makeTabs(tabs);
        tabs.setCurrentIndex(savedIndex);
        saveTabPage(&tabs, name, prefix);
    }
    const QStringList keys = QSettings().allKeys();
    if (storedKey.isEmpty()) {
        QVERIFY(keys.isEmpty());
    } else {
        QCOMPARE(keys, QStringList{storedKey});
    }
    QTabWidget tabs;
    makeTabs(tabs);
    tabs.setCurrentIndex(3);
    restoreTabPage(&tabs, name, prefix, 1);
    QCOMPARE(tabs.currentIndex(), restored);

    // A stored page that no longer exists falls back to the default index.
    if (!storedKey.isEmpty()) {
        QSettings().setValue(storedKey, "pgGone");
        restoreTabPage(&tabs, name, prefix, 1);
        QCOMPARE(tabs.currentIndex(), 1);
    }
}

void TestWidgetTools::fileDialogFolder_data()
{
    QTest::addColumn<QString>("stored");   // "" nothing stored; names below m_files
    QTest::addColumn<QString>("fileName"); // start name; "<abs>" = absolute path in "other"
    QTest::addColumn<QString>("defaultDir");
    QTest::addColumn<QString>("startPath"); // expected, "$" = m_files path
    QTest::addColumn<QString>("result");    // what the user picks ("" = cancel)
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("relative name in the stored folder") << "$/takes"
                                                        << "take.wav"
                                                        << "$/default"
                                                        << "$/takes/take.wav"
                                                        << "$/other/a.wav"
                                                        << "$/other";
    QTest::newRow("empty name: the stored folder") << "$/takes"
                                                   << ""
                                                   << "$/default"
                                                   << "$/takes"
                                                   << "$/takes/b.pemzo"
                                                   << "$/takes";
    QTest::newRow("nothing stored: the default folder") << ""
                                                        << "x.mid"
                                                        << "$/default"
                                                        << "$/default/x.mid"
                                                        << "$/default/x.mid"
                                                        << "$/default";
    QTest::newRow("absolute path ignores the stored folder") << "$/takes"
                                                             << "<abs>"
                                                             << "$/default"
                                                             << "$/other/song.pemzo"
                                                             << "$/other/song.pemzo"
                                                             << "$/other";
    QTest::newRow("cancel stores nothing") << "$/takes"
                                           << "take.wav"
                                           << "$/default"
                                           << "$/takes/take.wav"
                                           << ""
                                           << "$/takes";
    QTest::newRow("deleted folder: the default") << "$/gone"
                                                 << ""
                                                 << "$/default"
                                                 << "$/default"
                                                 << ""
                                                 << "$/gone";
    QTest::newRow("deleted folder kept when the default is '.'") << "$/gone"
                                                                 << "n.wav"
                                                                 << "."
                                                                 << "$/gone/n.wav"
                                                                 << ""
                                                                 << "$/gone";
}

void TestWidgetTools::fileDialogFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, fileName);
    QFETCH(QString, defaultDir);
    QFETCH(QString, startPath);
    QFETCH(QString, result);
    QFETCH(QString, storedAfter);

    const QString root = m_files.path();
    auto expand = [&](QString s) { return s.replace(QLatin1Char('$'), root); };
    QVERIFY(QDir(root).mkpath("takes") && QDir(root).mkpath("other")
            && QDir(root).mkpath("default"));
    const QString key = QStringLiteral("gui/lastFileDocDlgDir");
    if (!stored.isEmpty())
        QSettings().setValue(key, expand(stored));
    if (fileName == QLatin1String("<abs>"))
        fileName = root + QStringLiteral("/other/song.pemzo");

    for (bool save : {false, true}) {
        auto call = std::make_shared<DialogCall>();
        setFileDialogRunner([&, call](bool s, QWidget*, const QString& caption,
                                      const QString& start, const QString& filter) {
            call->calls++;
            call->save = s;
            call->startPath = start;
            call->caption = caption;
            call->filter = filter;
            return expand(result);
        });
        if (!stored.isEmpty())
            QSettings().setValue(key, expand(stored));
        else
            QSettings().remove(key);
        const QString got = save ? getSaveFileNameLastDir(nullptr, "Speichern", fileName, "*.wav",
                                                          key, expand(defaultDir))
                                 : getOpenFileNameLastDir(nullptr, "Öffnen", fileName, "*.wav", key,
                                                          expand(defaultDir));
        QCOMPARE(call->calls, 1);
        QCOMPARE(call->save, save);
        QCOMPARE(call->caption, save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
        QCOMPARE(call->filter, QStringLiteral("*.wav"));
        QCOMPARE(call->startPath, expand(startPath));
        QCOMPARE(got, expand(result));
        QCOMPARE(QSettings().value(key, QString()).toString(),
                 stored.isEmpty() && result.isEmpty() ? QString() : expand(storedAfter));
    }
}

void TestWidgetTools::realFileDialog()
{
    // The real Qt file dialog, opened in the remembered folder and answered by a timer.
    const QString root = m_files.path();
    QVERIFY(QDir(root).mkpath("real/in") && QDir(root).mkpath("real/out"));
    const QString key = QStringLiteral("gui/lastFileCourseDlgDir");
    QSettings().setValue(key, root + "/real/in");

    QString seenDir, seenName;
    auto watch = handleNextModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) {
            closeModal(w);
            return;
        }
        seenDir = dlg->directory().absolutePath();
        if (auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit"))
            seenName = edit->text();
        dlg->selectFile(root + "/real/out/progress.pemzoc");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    const QString got =
        getSaveFileNameLastDir(nullptr, "Export", "progress.pemzoc", "*.pemzoc", key, root);
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("QFileDialog"));
    QCOMPARE(seenDir, root + "/real/in");
    QCOMPARE(seenName, QStringLiteral("progress.pemzoc"));
    QCOMPARE(got, root + "/real/out/progress.pemzoc");
    QCOMPARE(QSettings().value(key).toString(), root + "/real/out");

    // Cancelled: empty result, the folder stays.
    watch = handleNextModal();
    QCOMPARE(getOpenFileNameLastDir(nullptr, "Import", "", "*.pemzoc", key, root), QString());
    QVERIFY(watch->handled);
    QCOMPARE(QSettings().value(key).toString(), root + "/real/out");
}

void TestWidgetTools::saveSuffixRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("named");
    QTest::newRow("no extension") << "/m/take"
                                  << "wav"
                                  << "/m/take.wav";
    QTest::newRow("another extension") << "/m/take.txt"
                                       << "wav"
                                       << "/m/take.txt.wav";
    QTest::newRow("the extension") << "/m/take.wav"
                                   << "wav"
                                   << "/m/take.wav";
    QTest::newRow("the extension in capitals") << "/m/take.WAV"
                                               << "wav"
                                               << "/m/take.WAV";
    QTest::newRow("the extension after another") << "/m/take.v2.wav"
                                                 << "wav"
                                                 << "/m/take.v2.wav";
    QTest::newRow("the extension's letters without the dot") << "/m/takewav"
                                                             << "wav"
                                                             << "/m/takewav.wav";
    QTest::newRow("a dot at the end") << "/m/take."
                                      << "wav"
                                      << "/m/take.wav";
    QTest::newRow("a dot in the folder only") << "/m/v1.wav/take"
                                              << "wav"
                                              << "/m/v1.wav/take.wav";
    QTest::newRow("a longer extension") << "/m/anna.pemzo"
                                        << "pemzoc"
                                        << "/m/anna.pemzo.pemzoc";
    QTest::newRow("a shorter extension") << "/m/anna.pemzoc"
                                         << "pemzo"
                                         << "/m/anna.pemzoc.pemzo";
    QTest::newRow("no suffix asked") << "/m/take.txt"
                                     << ""
                                     << "/m/take.txt";
    QTest::newRow("nothing chosen") << ""
                                    << "wav"
                                    << "";
}

// The name a save gets from what was chosen, as desktop file dialogs name it.
void TestWidgetTools::saveSuffixRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, suffix);
    QFETCH(QString, named);
    QCOMPARE(withSaveSuffix(chosen, suffix), named);
}

// The save dialog gives the default suffix to a chosen name that does not end with it, the
// real dialog and a replaced one alike; the open dialog never does.
void TestWidgetTools::defaultSuffix_data()
{
    QTest::addColumn<QString>("chosen"); // below m_files
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "take"
                               << "take.wav";
    QTest::newRow("with the suffix") << "take.wav"
                                     << "take.wav";
    QTest::newRow("another suffix") << "take.flac"
                                    << "take.flac.wav";
    QTest::newRow("dot in the folder only") << "v1.2/take"
                                            << "v1.2/take.wav";
}

void TestWidgetTools::defaultSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    const QString root = m_files.path();
    QVERIFY(QDir(root).mkpath("v1.2"));
    const QString key = QStringLiteral("gui/lastFileDocDlgDir");
    const QString path = root + '/' + chosen;

    setFileDialogRunner(
        [&](bool, QWidget*, const QString&, const QString&, const QString&) { return path; });
    QCOMPARE(getSaveFileNameLastDir(nullptr, "Export", "", "*.wav", key, root, "wav"),
             root + '/' + expected);
    QCOMPARE(getOpenFileNameLastDir(nullptr, "Import", "", "*.wav", key, root), path);
    setFileDialogRunner({});

    auto watch = handleNextModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) {
            closeModal(w);
            return;
        }
        dlg->selectFile(path);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    QCOMPARE(getSaveFileNameLastDir(nullptr, "Export", "", "*.wav", key, root, "wav"),
             root + '/' + expected);
    QVERIFY(watch->handled);
}

void TestWidgetTools::debugBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("QString") << 0 << "QString"
                             << "Hallo";
    QTest::newRow("int") << 1 << "int"
                         << "-42";
    QTest::newRow("double") << 2 << "double"
                            << "3.141593";
    QTest::newRow("vector<int>") << 3 << "vector<int>"
                                 << "Größe = 3\n\n(1, -2, 3)";
    QTest::newRow("empty vector<int>") << 4 << "vector<int>"
                                       << "Größe = 0";
    QTest::newRow("vector<double>") << 5 << "vector<double>"
                                    << "Größe = 2\n\n(0.500, -1.250)";
    QTest::newRow("vector<float>") << 6 << "vector<float>"
                                   << "Größe = 1\n\n(2.000)";
    QTest::newRow("vector<QString>") << 7 << "vector<QString>"
                                     << "Größe = 2\n\n(a, b c)";
    QTest::newRow("QRect") << 8 << "QRect"
                           << "(1, 2, 10/11, 21/22)\n\nBreite = 10, Höhe = 20";
    QTest::newRow("QRectF") << 9 << "QRectF"
                            << "(0.500 1.000, 3.000, 5.000)\n\nBreite = 2.500, Höhe = 4.000";
}

void TestWidgetTools::debugBoxes()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);

    QString seenTitle, seenText;
    auto watch = handleNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            seenTitle = box->windowTitle();
            seenText = box->text();
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            QVERIFY(!box->parent());
        }
        closeModal(w);
    });
    switch (kind) {
    case 0:
        showDebugValue(QStringLiteral("Hallo"));
        break;
    case 1:
        showDebugValue(-42);
        break;
    case 2:
        showDebugValue(M_PI);
        break;
    case 3:
        showDebugValue(std::vector<int>{1, -2, 3});
        break;
    case 4:
        showDebugValue(std::vector<int>{});
        break;
    case 5:
        showDebugValue(std::vector<double>{0.5, -1.25});
        break;
    case 6:
        showDebugValue(std::vector<float>{2.0f});
        break;
    case 7:
        showDebugValue(std::vector<QString>{"a", "b c"});
        break;
    case 8:
        showDebugValue(QRect(1, 2, 10, 20));
        break;
    case 9:
        showDebugValue(QRectF(0.5, 1.0, 2.5, 4.0));
        break;
    }
    QVERIFY(watch->handled);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    debugNoOp();
}

QTEST_MAIN(TestWidgetTools)
#include "tst_widgettools.moc"

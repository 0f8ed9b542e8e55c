// The form of the notation settings dialog: its objects, where they sit, the labels'
// buddies, the tab order, the buttons and the fixed size; and the three pages filled by
// the dialog, grabbed for a look.
#include "panels/NoteSettingsDlg.h"

#include "ui_NoteSettingsDlg.h"

#include "foundation/appconsts.h"
#include "kernel/CNoteSettings.h"
#include "panels/AlterScoreWidget.h"

#include "support/kerneltest.h"
#include "support/notationfont.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The name of the page (or "" outside the pages) that holds a widget.
QString pageOf(const QWidget* widget, const QTabWidget* tabs)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (int i = 0; i < tabs->count(); ++i)
            if (w == tabs->widget(i))
                return w->objectName();
    return QString();
}

// The dialog on a copy of the settings.
struct Form
{
    explicit Form(const CNoteSettings& s = CNoteSettings()) : sett(s), dialog(nullptr, &sett) {}
    CNoteSettings sett;
    NoteSettingsDlg dialog;
    Ui::NoteSettingsDlg& ui = *dialog.form();
};

} // namespace

class TestNoteSettingsForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void objects_data();
    void objects();
    void labels();
    void tabOrder();
    void buttons();
    void fixedSize();
    void pages();
};

void TestNoteSettingsForm::initTestCase()
{
    QVERIFY(notationfont::load());
}

void TestNoteSettingsForm::init()
{
    // Every dialog starts on its first page.
    QSettings().remove(QStringLiteral("gui/dialogs/NoteSettingsDlg/tabMain"));
}

void TestNoteSettingsForm::objects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("page");
    const char* const rows[][3] = {
        {"NoteSettingsDlg", "NoteSettingsDlg", ""},
        {"verticalLayout_2", "QVBoxLayout", ""},
        {"tabMain", "QTabWidget", ""},
        {"buBox", "QDialogButtonBox", ""},
        {"alter", "QWidget", "alter"},
        {"verticalLayout", "QVBoxLayout", "alter"},
        {"lbAltKey", "QLabel", "alter"},
        {"altScoreWidget", "AlterScoreWidget", "alter"},
        {"label_2", "QLabel", "alter"},
        {"lbAltHint0", "QLabel", "alter"},
        {"lbAltHint1", "QLabel", "alter"},
        {"transp", "QWidget", "transp"},
        {"verticalLayout_3", "QVBoxLayout", "transp"},
        {"label", "QLabel", "transp"},
        {"horizontalLayout_2", "QHBoxLayout", "transp"},
        {"gridLayout", "QGridLayout", "transp"},
        {"label_7", "QLabel", "transp"},
        {"cbTranspSemitones", "QComboBox", "transp"},
        {"label_8", "QLabel", "transp"},
        {"cbTranspOct", "QComboBox", "transp"},
        {"horizontalLayout", "QHBoxLayout", "transp"},
        {"label_4", "QLabel", "transp"},
        {"cbTranspKey0", "QComboBox", "transp"},
        {"label_5", "QLabel", "transp"},
        {"cbTranspKey1", "QComboBox", "transp"},
        {"lbTranspHint0", "QLabel", "transp"},
        {"quant", "QWidget", "quant"},
        {"verticalLayout_4", "QVBoxLayout", "quant"},
        {"horizontalLayout_3", "QHBoxLayout", "quant"},
        {"gridLayout_2", "QGridLayout", "quant"},
        {"label_6", "QLabel", "quant"},
        {"cbQuantRaster", "QComboBox", "quant"},
        {"label_9", "QLabel", "quant"},
        {"cbQuantRest0", "QComboBox", "quant"},
        {"chkQuantTriplet", "QCheckBox", "quant"},
        {"lbQuantHint0", "QLabel", "quant"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                              << QString::fromLatin1(row[2]);
}

void TestNoteSettingsForm::objects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, page);

    Form form;
    QObject* object =
        form.dialog.objectName() == name ? &form.dialog : form.dialog.findChild<QObject*>(name);
    QVERIFY(object);
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    // A layout sits on the widget it lays out.
    QWidget* widget = object->isWidgetType() ? static_cast<QWidget*>(object)
                                             : qobject_cast<QLayout*>(object)->parentWidget();
    QCOMPARE(pageOf(widget, form.ui.tabMain), page);
}

void TestNoteSettingsForm::labels()
{
    Form form;
    const Ui::NoteSettingsDlg& ui = form.ui;
    QCOMPARE(ui.label_7->buddy(), ui.cbTranspSemitones);
    QCOMPARE(ui.label_8->buddy(), ui.cbTranspOct);
    QCOMPARE(ui.label_6->buddy(), ui.cbQuantRaster);
    QCOMPARE(ui.label_9->buddy(), ui.cbQuantRest0);
    for (QLabel* hint : {ui.lbAltHint0, ui.lbAltHint1, ui.lbTranspHint0, ui.lbQuantHint0})
        QVERIFY2(hint->wordWrap(), qPrintable(hint->objectName()));
    QCOMPARE(ui.tabMain->count(), 3);
    QCOMPARE(ui.tabMain->currentIndex(), 0);
    QCOMPARE(ui.tabMain->tabText(0), QStringLiteral("&Alteration"));
    QCOMPARE(ui.tabMain->tabText(1), QStringLiteral("&Transpon. Instrument"));
    QCOMPARE(ui.tabMain->tabText(2), QStringLiteral("&Quantisierung"));
    QCOMPARE(form.dialog.windowTitle(), QStringLiteral("Notendarstellung"));
}

void TestNoteSettingsForm::tabOrder()
{
    Form form;
    const QStringList order{"tabMain",      "cbTranspSemitones", "cbTranspOct",
                            "cbTranspKey0", "cbTranspKey1",      "cbQuantRaster",
                            "cbQuantRest0", "chkQuantTriplet",   "buBox"};
    QStringList seen;
    QWidget* w = form.ui.tabMain;
    do {
        if (order.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.ui.tabMain);
    QCOMPARE(seen, order);
}

void TestNoteSettingsForm::buttons()
{
    Form form;
    QDialogButtonBox* box = form.ui.buBox;
    QCOMPARE(box->standardButtons(),
             QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    QVERIFY(box->centerButtons());
    QCOMPARE(box->orientation(), Qt::Horizontal);
    QSignalSpy finished(&form.dialog, &QDialog::finished);
    box->button(QDialogButtonBox::Ok)->click();
    box->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(finished.at(1).at(0).toInt(), int(QDialog::Rejected));
}

void TestNoteSettingsForm::fixedSize()
{
    // The user cannot resize the dialog: it keeps the size its contents ask for.
    Form form;
    QCOMPARE(form.dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
    const QSize size = form.dialog.size();
    QCOMPARE(form.dialog.minimumSize(), size);
    QCOMPARE(form.dialog.maximumSize(), size);
    form.dialog.resize(size + QSize(200, 100));
    QCoreApplication::processEvents();
    QCOMPARE(form.dialog.size(), size);
}

void TestNoteSettingsForm::pages()
{
    // Filled by the dialog: the control groups, the key in the heading and the hint
    // colour; then each page is grabbed for a look.
    CNoteSettings sett;
    sett.key.set(-3, false);
    sett.transp = 2;
    Form form(sett);
    Ui::NoteSettingsDlg& ui = form.ui;
    QCOMPARE(ui.lbAltKey->text(),
             QStringLiteral("Notation der Halbtöne in aktueller Tonart <b>Es-Dur</b> "
                            "(transponiert <b>F-Dur</b>):"));
    QCOMPARE(ui.cbTranspSemitones->currentData().toInt(), 2);
    QCOMPARE(ui.chkQuantTriplet->isChecked(), sett.quant.triplets);
    for (QLabel* hint : {ui.lbAltHint0, ui.lbAltHint1, ui.lbTranspHint0, ui.lbQuantHint0})
        QVERIFY2(hint->styleSheet().contains(g_colHintText.name()), qPrintable(hint->objectName()));
    QVERIFY(ui.cbQuantRaster->whatsThis().contains(QStringLiteral("Rasters ein; alle")));
    QVERIFY(!ui.cbQuantRaster->whatsThis().contains(QLatin1Char('\n')));
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));

    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    const QSize size = form.dialog.size();
    for (int i = 0; i < ui.tabMain->count(); ++i) {
        ui.tabMain->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // The size holds for every page.
        QCOMPARE(form.dialog.size(), size);
        const QString file =
            QStringLiteral("%1/notesettings-%2.png").arg(dir, ui.tabMain->widget(i)->objectName());
        QVERIFY(widgettest::savePicture(widgettest::grabImage(&form.dialog), file));
    }
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestNoteSettingsForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notesettingsform.moc"

// The notation control strip and the notation settings dialog: the rows by practice mode
// and expanded state, the controls showing the document without writing back, every edit
// handing the whole copy to the kernel, the spelling reset on a mode switch, a stored odd
// denominator, the course lock on real time, and the dialog editing a copy (Cancel
// discards), its key text, its remembered page and its help targets.
#include "panels/NoteControlWidget.h"
#include "panels/NoteSettingsDlg.h"
#include "panels/NoteWidget.h"

#include "course/CCourseList.h"
#include "foundation/QComboBoxX.h"
#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "panels/AlterScoreWidget.h"

#include "support/kerneltest.h"
#include "support/notefixture.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace widgettest;
using notefixture::ColumnHost;

using StripEdit = std::function<void(NoteControlWidget&)>;
using SettEdit = std::function<void(CNoteSettings&)>;
Q_DECLARE_METATYPE(StripEdit)
Q_DECLARE_METATYPE(SettEdit)

namespace {

QString describe(const CNoteSettings& s)
{
    QString alt;
    for (bool raised : s.alt.raised)
        alt += raised ? QLatin1Char('#') : QLatin1Char('b');
    return QStringLiteral("time %1/%2 shift %3/%4 key %5%6 alt %7 clef %8/%9 transp %10 "
                          "quant %11/%12/%13 realTime %14")
        .arg(s.time.numerator)
        .arg(s.time.denominator)
        .arg(s.barShiftNum)
        .arg(s.barShiftDen)
        .arg(s.key.fifths)
        .arg(s.key.minor ? QStringLiteral("m") : QString())
        .arg(alt)
        .arg(s.clef.type)
        .arg(s.clef.octave)
        .arg(s.transp)
        .arg(s.quant.raster)
        .arg(s.quant.minRest)
        .arg(s.quant.triplets)
        .arg(s.realTime);
}

// A spelling unlike both defaults.
CAlteration oddSpelling()
{
    CAlteration alt;
    alt.setAllFlat();
    alt.raised[2] = true;
    return alt;
}

// Selects the combo item with that data through the user's road (currentIndexChanged).
void pick(QComboBox* combo, const QVariant& data)
{
    const int i = combo->findData(data);
    if (i < 0)
        qFatal("no item %s", qPrintable(data.toString()));
    combo->setCurrentIndex(i);
}

bool sameImage(const QIcon& icon, const QString& file)
{
    const QIcon expected(file);
    const QSize size(16, 16);
    return !expected.pixmap(size).isNull()
           && icon.pixmap(size).toImage() == expected.pixmap(size).toImage();
}

} // namespace

class TestNoteControlWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void controlsShowDocument();
    void barShiftIcon_data();
    void barShiftIcon();
    void edits_data();
    void edits();
    void oddDenominatorKept();
    void popupOpen();
    void realtimeLock_data();
    void realtimeLock();
    void dialogCancelDiscards();
    void dialogOkApplies();
    void dialogKeyText_data();
    void dialogKeyText();
    void dialogRemembersPage();
    void dialogHelp_data();
    void dialogHelp();

private:
    CSongDoc& doc() { return m_s.doc(); }
    NoteControlWidget& strip() { return *m_host->column->controlWidget(); }
    // Runs the strip's "Mehr..." and hands the dialog to the action, which closes it.
    void runDialog(const std::function<void(NoteSettingsDlg&)>& action);

    notefixture::Session m_s;
    std::unique_ptr<ColumnHost> m_host;
};

void TestNoteControlWidget::initTestCase()
{
    QVERIFY(m_s.start());
}

void TestNoteControlWidget::init()
{
    m_s.reset();
    m_s.kernel->getCourseList()->clearCurrExercise();
    m_host = std::make_unique<ColumnHost>(1000, 560);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestNoteControlWidget::cleanup()
{
    m_host.reset();
}

void TestNoteControlWidget::runDialog(const std::function<void(NoteSettingsDlg&)>& action)
{
    const auto watch = handleNextModal([&action](QWidget* w) {
        auto* dialog = qobject_cast<NoteSettingsDlg*>(w);
        if (!dialog)
            qFatal("no notation settings dialog but %s", w->metaObject()->className());
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    strip().moreButton()->click();
    QVERIFY(watch->handled);
}

// Collapsed, the strip shows the key row and, in score practice, the time row; expanded
// every row, the bar-shift button only then. The label names the time only in score
// practice and leads to the control of its first row.
void TestNoteControlWidget::rows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("visible"); // one character per row, K shown
    QTest::newRow("free, collapsed") << int(CSongDoc::modeFree) << false << ".......K";
    QTest::newRow("free, expanded") << int(CSongDoc::modeFree) << true << "KKKKKK.K";
    QTest::newRow("score, collapsed") << int(CSongDoc::modeSpec) << false << "......KK";
    QTest::newRow("score, expanded") << int(CSongDoc::modeSpec) << true << "KKKKKKKK";
}

void TestNoteControlWidget::rows()
{
    QFETCH(int, mode);
    QFETCH(bool, expanded);
    QFETCH(QString, visible);
    m_s.kernel->setPractMode(mode);
    NoteControlWidget& s = strip();
    s.setExpanded(expanded);
    QCOMPARE(s.isExpanded(), expanded);
    QString shown;
    for (int i = 0; i < NoteControlWidget::kRowCount; ++i)
        shown += s.row(i)->isVisibleTo(&s) ? QLatin1Char('K') : QLatin1Char('.');
    QCOMPARE(shown, visible);
    QCOMPARE(!s.barShiftButton()->isHidden(), expanded);

    const bool score = mode == CSongDoc::modeSpec;
    QCOMPARE(s.timeKeyLabel()->text(),
             score ? QStringLiteral("&Takt und Tonart:") : QStringLiteral("&Tonart:"));
    QCOMPARE(s.timeKeyLabel()->buddy(),
             score ? static_cast<QWidget*>(s.timeNumBox()) : s.keyCombo());
    // The column keeps room for the whole strip in every state.
    QVERIFY(m_host->column->minimumSizeHint().height() >= s.sizeHint().height());
    QVERIFY(m_host->column->sizeHint().width() >= s.sizeHint().width());
}

// Every control shows the document; refilling writes nothing back.
void TestNoteControlWidget::controlsShowDocument()
{
    m_s.editNoteSett([](CNoteSettings& s) {
        s.clef.set(CMusicClef::bass, -1);
        s.time.set(3, 8);
        s.barShiftNum = -1;
        s.barShiftDen = 8;
        s.key.set(-3, true);
        s.realTime = false;
    });
    NoteControlWidget& s = strip();
    QCOMPARE(getComboData(s.clefTypeCombo()).toInt(), int(CMusicClef::bass));
    QCOMPARE(getComboData(s.clefOctCombo()).toInt(), -1);
    QCOMPARE(s.timeNumBox()->value(), 3);
    QCOMPARE(getComboData(s.timeDenCombo()).toInt(), 8);
    QCOMPARE(s.barShiftNumBox()->value(), -1);
    QCOMPARE(getComboData(s.barShiftDenCombo()).toInt(), 8);
    QCOMPARE(getComboData(s.keyCombo()).toInt(), -3);
    QCOMPARE(s.keyCombo()->currentText(), CMusicKey::getKeyToneName(-3, true));
    QCOMPARE(getComboData(s.modeCombo()).toBool(), true);
    QVERIFY(!s.realtimeBox()->isChecked());

    // Thirteen keys from six sharps to six flats, C apart between two separators.
    QComboBox* key = s.keyCombo();
    QCOMPARE(key->count(), 15);
    QList<int> fifths;
    for (int i = 0; i < key->count(); ++i) {
        if (key->itemData(i).isValid())
            fifths << key->itemData(i).toInt();
        else
            QCOMPARE(key->itemData(i, Qt::AccessibleDescriptionRole).toString(),
                     QStringLiteral("separator"));
    }
    QCOMPARE(fifths, (QList<int>{6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6}));
    QCOMPARE(key->itemData(key->findData(0) - 1).isValid(), false);
    QCOMPARE(key->itemData(key->findData(0) + 1).isValid(), false);

    QSignalSpy modified(m_s.kernel.get(), &CKernel::si_docModified);
    m_host->column->on_update();
    s.updateControls(true);
    QCOMPARE(modified.count(), 0);
}

// The bar-shift button shows the direction of the shift as soon as the document has it.
void TestNoteControlWidget::barShiftIcon_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("icon");
    QTest::newRow("left") << -3 << ":/gui/icons/moveBarL.png";
    QTest::newRow("none") << 0 << ":/gui/icons/moveBar.png";
    QTest::newRow("right") << 1 << ":/gui/icons/moveBarR.png";
}

void TestNoteControlWidget::barShiftIcon()
{
    QFETCH(int, shift);
    QFETCH(QString, icon);
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    m_s.editNoteSett([](CNoteSettings& s) { s.barShiftNum = 2; });
    strip().setExpanded(true);
    strip().barShiftNumBox()->setValue(shift);
    QCOMPARE(doc().getNoteSett().barShiftNum, shift);
    QVERIFY(sameImage(strip().barShiftButton()->icon(), icon));
}

// Each control changes its own fields of a copy of the document's settings and nothing
// else; a new mode resets the black-key spelling to its default, a new key keeps it.
void TestNoteControlWidget::edits_data()
{
    QTest::addColumn<StripEdit>("edit");
    QTest::addColumn<SettEdit>("expect");
    QTest::newRow("clef type") << StripEdit([](NoteControlWidget& s) {
        pick(s.clefTypeCombo(), int(CMusicClef::alto));
    }) << SettEdit([](CNoteSettings& n) { n.clef.type = CMusicClef::alto; });
    QTest::newRow("clef octave") << StripEdit([](NoteControlWidget& s) {
        pick(s.clefOctCombo(), 1);
    }) << SettEdit([](CNoteSettings& n) { n.clef.octave = 1; });
    QTest::newRow("time numerator")
        << StripEdit([](NoteControlWidget& s) { s.timeNumBox()->setValue(6); })
        << SettEdit([](CNoteSettings& n) { n.time.set(6, 4); });
    QTest::newRow("time denominator")
        << StripEdit([](NoteControlWidget& s) { pick(s.timeDenCombo(), 8); })
        << SettEdit([](CNoteSettings& n) { n.time.set(4, 8); });
    QTest::newRow("bar shift numerator")
        << StripEdit([](NoteControlWidget& s) { s.barShiftNumBox()->setValue(-3); })
        << SettEdit([](CNoteSettings& n) { n.barShiftNum = -3; });
    QTest::newRow("bar shift denominator")
        << StripEdit([](NoteControlWidget& s) { pick(s.barShiftDenCombo(), 16); })
        << SettEdit([](CNoteSettings& n) { n.barShiftDen = 16; });
    QTest::newRow("key: spelling kept")
        << StripEdit([](NoteControlWidget& s) { pick(s.keyCombo(), -2); })
        << SettEdit([](CNoteSettings& n) { n.key.fifths = -2; });
    QTest::newRow("minor: spelling reset")
        << StripEdit([](NoteControlWidget& s) { pick(s.modeCombo(), true); })
        << SettEdit([](CNoteSettings& n) {
               n.key.minor = true;
               n.alt.setDefaultMinor();
           });
    QTest::newRow("real time") << StripEdit([](NoteControlWidget& s) {
        s.realtimeBox()->setChecked(false);
    }) << SettEdit([](CNoteSettings& n) { n.realTime = false; });
}

void TestNoteControlWidget::edits()
{
    QFETCH(StripEdit, edit);
    QFETCH(SettEdit, expect);
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    m_s.editNoteSett([](CNoteSettings& s) {
        s.key.set(3, false);
        s.alt = oddSpelling();
        s.barShiftNum = 1;
        s.transp = 2;
        s.realTime = true;
    });
    CNoteSettings expected = doc().getNoteSett();
    expect(expected);
    QSignalSpy updates(m_s.kernel.get(), &CKernel::si_docUpdate);
    edit(strip());
    QCOMPARE(describe(doc().getNoteSett()), describe(expected));
    QCOMPARE(updates.count(), 1);
    // Back from the kernel, the controls show what the document holds.
    QCOMPARE(getComboData(strip().keyCombo()).toInt(), expected.key.fifths);
    QCOMPARE(strip().keyCombo()->currentText(),
             CMusicKey::getKeyToneName(expected.key.fifths, expected.key.minor));
}

// A bar shift over a denominator the combo does not offer (from an older file) is shown
// as it is, and editing the numerator keeps it; a usual one afterwards drops the odd item.
void TestNoteControlWidget::oddDenominatorKept()
{
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    CNoteSettings odd = doc().getNoteSett();
    odd.barShiftNum = 1;
    odd.barShiftDen = 3;
    doc().setNoteSett(odd);
    m_host->column->on_update();
    QComboBox* den = strip().barShiftDenCombo();
    QCOMPARE(getComboData(den).toInt(), 3);
    QCOMPARE(den->itemData(den->currentIndex() - 1).toInt(), 2);
    QCOMPARE(den->itemData(den->currentIndex() + 1).toInt(), 4);

    strip().barShiftNumBox()->setValue(2);
    QCOMPARE(doc().getNoteSett().barShiftNum, 2);
    QCOMPARE(doc().getNoteSett().barShiftDen, 3);

    m_s.editNoteSett([](CNoteSettings& s) { s.barShiftDen = 8; });
    QCOMPARE(den->findData(3), -1);
    QCOMPARE(den->count(), 6);
}

// The five combos count as open popups while their lists show; the bar-shift fraction's
// combo lives in the menu, which counts on its own.
void TestNoteControlWidget::popupOpen()
{
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    NoteControlWidget& s = strip();
    s.setExpanded(true);
    for (QComboBoxX* combo :
         {s.clefTypeCombo(), s.clefOctCombo(), s.timeDenCombo(), s.keyCombo(), s.modeCombo()}) {
        QVERIFY(!s.isPopupOpen());
        combo->showPopup();
        QVERIFY(s.isPopupOpen());
        combo->hidePopup();
    }
    QVERIFY(!s.isPopupOpen());
}

// In an unpassed course exercise the real-time switch is refused: the box explains it,
// the check box goes back and the document is neither rebuilt nor marked modified.
void TestNoteControlWidget::realtimeLock_data()
{
    QTest::addColumn<bool>("course");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no course") << false << false << false;
    QTest::newRow("course, not passed") << true << false << true;
    QTest::newRow("course, passed") << true << true << false;
}

void TestNoteControlWidget::realtimeLock()
{
    QFETCH(bool, course);
    QFETCH(bool, passed);
    QFETCH(bool, refused);
    m_s.kernel->setPractMode(CSongDoc::modeSpec);
    if (course)
        m_s.kernel->getCourseList()->setCurrExercise(
            {g_courseId, QStringLiteral("Tester"), QStringLiteral("ex_01_01")});
    QCOMPARE(m_s.kernel->getCourseSett().lockRealtime, course);
    doc().setExercisePassed(passed);
    const bool before = doc().getNoteSett().realTime;

    QSignalSpy modified(m_s.kernel.get(), &CKernel::si_docModified);
    QSignalSpy updates(m_s.kernel.get(), &CKernel::si_docUpdate);
    QString title, text;
    const auto watch = handleNextModal(
        [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                title = box->windowTitle();
                text = box->text();
            }
            closeModal(w);
        },
        refused ? 5000 : 300);
    strip().realtimeBox()->click();

    QCOMPARE(watch->handled, refused);
    QCOMPARE(doc().getNoteSett().realTime, refused ? before : !before);
    QCOMPARE(strip().realtimeBox()->isChecked(), doc().getNoteSett().realTime);
    QCOMPARE(modified.count(), refused ? 0 : 1);
    QCOMPARE(updates.count(), refused ? 0 : 1);
    if (refused) {
        QCOMPARE(title, QStringLiteral("Kursübung"));
        QCOMPARE(text, QStringLiteral("Diese Option kann erst umgeschaltet werden, wenn Sie "
                                      "alle Töne richtig gesungen haben."));
    }
    m_s.kernel->getCourseList()->clearCurrExercise();
}

// The dialog edits a copy: a new transposition shows at once in the key text, and Cancel
// leaves the document untouched.
void TestNoteControlWidget::dialogCancelDiscards()
{
    const CNoteSettings before = doc().getNoteSett();
    QSignalSpy modified(m_s.kernel.get(), &CKernel::si_docModified);
    QString keyText;
    runDialog([&keyText](NoteSettingsDlg& dlg) {
        pick(dlg.findChild<QComboBox*>(QStringLiteral("cbTranspSemitones")), 2);
        keyText = dlg.findChild<QLabel*>(QStringLiteral("lbAltKey"))->text();
        dlg.reject();
    });
    QVERIFY2(keyText.contains(QStringLiteral("transponiert")), qPrintable(keyText));
    QCOMPARE(describe(doc().getNoteSett()), describe(before));
    QCOMPARE(modified.count(), 0);
}

// Ok hands the edited copy to the kernel: spelling, transposition and quantisation
// change, everything the dialog does not edit stays.
void TestNoteControlWidget::dialogOkApplies()
{
    m_s.editNoteSett([](CNoteSettings& s) {
        s.key.set(-2, false);
        s.clef.set(CMusicClef::bass, 0);
        s.time.set(3, 4);
        s.barShiftNum = 1;
        s.realTime = false;
    });
    CNoteSettings expected = doc().getNoteSett();
    expected.alt = oddSpelling();
    expected.transp = -5;
    expected.quant.triplets = false;
    runDialog([](NoteSettingsDlg& dlg) {
        dlg.findChild<AlterScoreWidget*>()->setAlteration(oddSpelling());
        dlg.findChild<QCheckBox*>(QStringLiteral("chkQuantTriplet"))->click();
        pick(dlg.findChild<QComboBox*>(QStringLiteral("cbTranspSemitones")), -5);
        dlg.accept();
    });
    QCOMPARE(describe(doc().getNoteSett()), describe(expected));
}

// The key text names the sounding key and, when the transposition moves it, the notated
// one; the scale shows the notated key.
void TestNoteControlWidget::dialogKeyText_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("transp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shownFifths");
    QTest::newRow("C major") << 0 << false << 0 << "<b>C-Dur</b>" << 0;
    QTest::newRow("C major for a B flat instrument")
        << 0 << false << 2 << "<b>C-Dur</b> (transponiert <b>D-Dur</b>)" << 2;
    QTest::newRow("an octave: the same key") << -3 << true << 12 << "<b>c-Moll</b>" << -3;
}

void TestNoteControlWidget::dialogKeyText()
{
    QFETCH(int, fifths);
    QFETCH(bool, minor);
    QFETCH(int, transp);
    QFETCH(QString, text);
    QFETCH(int, shownFifths);
    CNoteSettings sett = doc().getNoteSett();
    sett.key.set(fifths, minor);
    sett.transp = transp;
    NoteSettingsDlg dlg(nullptr, &sett);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lbAltKey"))->text(),
             QStringLiteral("Notation der Halbtöne in aktueller Tonart %1:").arg(text));
    QCOMPARE(dlg.findChild<AlterScoreWidget*>()->getKey(), CMusicKey(shownFifths, minor));
}

// Reopened, the dialog shows the page last used; a stored name no page has gives page 0.
void TestNoteControlWidget::dialogRemembersPage()
{
    const QString key = QStringLiteral("gui/dialogs/NoteSettingsDlg/tabMain");
    QSettings().remove(key);
    CNoteSettings sett = doc().getNoteSett();
    {
        NoteSettingsDlg dlg(nullptr, &sett);
        auto* tabs = dlg.findChild<QTabWidget*>(QStringLiteral("tabMain"));
        QCOMPARE(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(2);
    }
    QCOMPARE(QSettings().value(key).toString(), QStringLiteral("quant"));
    {
        NoteSettingsDlg dlg(nullptr, &sett);
        QCOMPARE(
            dlg.findChild<QTabWidget*>(QStringLiteral("tabMain"))->currentWidget()->objectName(),
            QStringLiteral("quant"));
    }
    QSettings().setValue(key, QStringLiteral("gone"));
    NoteSettingsDlg dlg(nullptr, &sett);
    QCOMPARE(dlg.findChild<QTabWidget*>(QStringLiteral("tabMain"))->currentIndex(), 0);
}

// Help (button and F1) opens the topic of the page; the spelling page's depends on the
// practice mode.
void TestNoteControlWidget::dialogHelp_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("topic");
    QTest::newRow("spelling, score") << 0 << int(CSongDoc::modeSpec) << "midiFiles_alteration";
    QTest::newRow("spelling, free") << 0 << int(CSongDoc::modeFree) << "modeFree_noteWidget";
    QTest::newRow("transposition") << 1 << int(CSongDoc::modeFree) << "transp_instr";
    QTest::newRow("quantisation") << 2 << int(CSongDoc::modeSpec) << "midiFiles_quant";
}

void TestNoteControlWidget::dialogHelp()
{
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(QString, topic);
    m_s.kernel->setPractMode(mode);
    CNoteSettings sett = doc().getNoteSett();
    NoteSettingsDlg dlg(nullptr, &sett);
    dlg.findChild<QTabWidget*>(QStringLiteral("tabMain"))->setCurrentIndex(page);
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    QShortcut* f1 = dlg.findChild<QShortcut*>();
    QVERIFY(f1);
    QCOMPARE(f1->key(), QKeySequence(Qt::Key_F1));
    emit f1->activated();
    QCOMPARE(m_s.gui->topics, (QStringList{topic, topic}));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestNoteControlWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notecontrolwidget.moc"

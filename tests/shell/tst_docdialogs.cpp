// The document dialogs on their own: the voice choice with its chord levels and warning
// line, the tape length with its shortening question, the tuning's coupled Hz and cent
// fields, the transposition with its non-octave question and reset, the help of each and
// pictures of all four.
#include "shell/DocDurationDlg.h"
#include "shell/TransposeDlg.h"
#include "shell/TuningDlg.h"
#include "shell/VoiceChoiceDlg.h"

#include "foundation/CCatalogues.h"
#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "kernel/CMusicKey.h"
#include "panels/CTranspGuiGroup.h"

#include "support/helplog.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

using namespace widgettest;

namespace {

QComboBox* combo(QWidget* dlg, const char* name)
{
    return child<QComboBox>(dlg, name);
}

// The items of a combo box top to bottom, "---" for a separator.
QStringList itemTexts(const QComboBox* c)
{
    QStringList texts;
    for (int i = 0; i < c->count(); ++i)
        texts << (c->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator"
                      ? QStringLiteral("---")
                      : c->itemText(i));
    return texts;
}

QList<int> itemData(const QComboBox* c)
{
    QList<int> data;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).isValid())
            data << c->itemData(i).toInt();
    return data;
}

// What a watcher saw of a message box, and the button it pressed.
struct Question
{
    bool asked = false;
    QString title;
    QString text;
};

// Answers the next message box with the button (Ok or Cancel) and notes what it said.
std::shared_ptr<ModalWatch> answerNextBox(Question& q, QMessageBox::StandardButton answer)
{
    return handleNextModal([&q, answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            closeModal(w);
            return;
        }
        q.asked = true;
        q.title = box->windowTitle();
        q.text = box->text();
        box->button(answer)->click();
    });
}

QPushButton* okButton(QWidget* dlg)
{
    return child<QDialogButtonBox>(dlg, "buBox")->button(QDialogButtonBox::Ok);
}

// The small template of the voice tests: two voices without chords, a chord voice of four.
const std::vector<QString> kVoices = {QStringLiteral("Sopran"), QStringLiteral("Alt"),
                                      QStringLiteral("Begleitung")};
const std::vector<int> kLevelCounts = {1, 1, 4};

QString outputDir()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestDocDialogs : public QObject
{
    Q_OBJECT

private slots:
    void levelList_data();
    void levelList();
    void voiceChoice_data();
    void voiceChoice();
    void warningLine();
    void docDuration_data();
    void docDuration();
    void tuningFromHz_data();
    void tuningFromHz();
    void tuningFromCent_data();
    void tuningFromCent();
    void transposeAccept_data();
    void transposeAccept();
    void transposeReset_data();
    void transposeReset();
    void help_data();
    void help();
    void pictures();
};

// --- Voice choice ---------------------------------------------------------------------------

void TestDocDialogs::levelList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("data");
    // The data are the document's voice parts, which count from below from 0.
    QTest::newRow("no chords") << 1 << QStringList{"höchsten", "---", "tiefsten"}
                               << QList<int>{1, 0};
    QTest::newRow("triads") << 3 << QStringList{"höchsten",   "2-höchsten", "3-höchsten", "---",
                                                "3-tiefsten", "2-tiefsten", "tiefsten"}
                            << QList<int>{1, 2, 3, -2, -1, 0};
}

void TestDocDialogs::levelList()
{
    QFETCH(int, count);
    QComboBox c;
    c.addItem(QStringLiteral("alt"), 99);
    VoiceChoiceDlg::fillLevelList(&c, count);
    QTEST(itemTexts(&c), "texts");
    QTEST(itemData(&c), "data");
}

// Steps: "v<index>" picks a voice, "l<data>" a chord level. After the steps: the caller's
// voice and level, whether the level row shows, and the level the combo shows.
void TestDocDialogs::voiceChoice_data()
{
    QTest::addColumn<int>("voice0");
    QTest::addColumn<int>("level0");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("levelRow");

    // Opening writes nothing back, also for a level the combo box does not offer.
    QTest::newRow("opened on a chord level") << 2 << -2 << QStringList() << 2 << -2 << true;
    QTest::newRow("opened without chords") << 0 << 1 << QStringList() << 0 << 1 << false;
    QTest::newRow("opened on a missing level") << 2 << 7 << QStringList() << 2 << 7 << true;
    QTest::newRow("another voice: highest") << 2 << -2 << QStringList{"v0"} << 0 << 1 << false;
    QTest::newRow("back: level restored") << 2 << -2 << QStringList{"v0", "v2"} << 2 << -2 << true;
    QTest::newRow("level changed, away and back")
        << 2 << -2 << QStringList{"l3", "v1", "v2"} << 2 << -2 << true;
    QTest::newRow("chord voice picked: highest") << 0 << 1 << QStringList{"v2"} << 2 << 1 << true;
    QTest::newRow("level picked") << 0 << 1 << QStringList{"v2", "l0"} << 2 << 0 << true;
    QTest::newRow("voice without chords after a level")
        << 0 << 1 << QStringList{"v2", "l-3", "v1"} << 1 << 1 << false;
}

void TestDocDialogs::voiceChoice()
{
    QFETCH(int, voice0);
    QFETCH(int, level0);
    QFETCH(QStringList, steps);

    int voice = voice0;
    int level = level0;
    VoiceChoiceDlg dlg(nullptr, kVoices, kLevelCounts, true, &voice, &level);
    QComboBox* cbVoice = combo(&dlg, "cbVoice");
    QComboBox* cbLevel = combo(&dlg, "cbLevel");
    QCOMPARE(itemTexts(cbVoice), QStringList({"Sopran", "Alt", "Begleitung"}));
    QCOMPARE(cbVoice->currentIndex(), voice0);
    for (const QString& step : steps) {
        const int value = step.mid(1).toInt();
        if (step.startsWith('v'))
            cbVoice->setCurrentIndex(value);
        else
            cbLevel->setCurrentIndex(cbLevel->findData(value));
    }
    QTEST(voice, "voice");
    QTEST(level, "level");
    QFETCH(bool, levelRow);
    for (const char* name : {"lbLevel0", "cbLevel", "lbLevel1"})
        QCOMPARE(child<QWidget>(&dlg, name)->isVisibleTo(&dlg), levelRow);
    // The combo box shows the caller's level where it offers it.
    if (cbLevel->findData(level) >= 0)
        QCOMPARE(getComboData(cbLevel).toInt(), level);
    else
        QCOMPARE(getComboData(cbLevel).toInt(), 1);
}

void TestDocDialogs::warningLine()
{
    int voice = 2;
    int level = 1;
    VoiceChoiceDlg withRec(nullptr, kVoices, kLevelCounts, true, &voice, &level);
    VoiceChoiceDlg withoutRec(nullptr, kVoices, kLevelCounts, false, &voice, &level);
    withRec.show();
    withoutRec.show();
    QVERIFY(QTest::qWaitForWindowExposed(&withRec));
    QVERIFY(QTest::qWaitForWindowExposed(&withoutRec));

    QLabel* warning = child<QLabel>(&withRec, "lbWarning");
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QStringLiteral("Änderung löscht die aktuelle Aufnahme."));
    QCOMPARE(warning->palette().color(QPalette::WindowText), g_colWarningText);
    QVERIFY(!child<QLabel>(&withoutRec, "lbWarning")->isVisible());
    // The line and the gap above it are gone: shorter by more than the line itself.
    QVERIFY2(withRec.height() - withoutRec.height() > warning->height(),
             qPrintable(QStringLiteral("%1 vs %2").arg(withRec.height()).arg(withoutRec.height())));
    QCOMPARE(withRec.width(), withoutRec.width());
}

// --- Tape length ------------------------------------------------------------------------------

void TestDocDialogs::docDuration_data()
{
    QTest::addColumn<int>("minutes0");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("typed");  // 0: left as shown
    QTest::addColumn<int>("answer"); // to the shortening question
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("minutes");

    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("unchanged") << 2 << 2 << 0 << ok << false << true << 2;
    QTest::newRow("longer") << 5 << 5 << 12 << ok << false << true << 12;
    QTest::newRow("shorter, confirmed") << 10 << 10 << 3 << ok << true << true << 3;
    QTest::newRow("shorter, cancelled: stays open")
        << 10 << 10 << 3 << cancel << true << false << 10;
    QTest::newRow("over 20: shown as 20, asked") << 25 << 20 << 0 << ok << true << true << 20;
    QTest::newRow("over 20, cancelled") << 25 << 20 << 0 << cancel << true << false << 25;
    QTest::newRow("below 1 shown as 1") << 0 << 1 << 0 << ok << false << true << 1;
}

void TestDocDialogs::docDuration()
{
    QFETCH(int, minutes0);
    QFETCH(int, typed);
    QFETCH(int, answer);

    int minutes = minutes0;
    DocDurationDlg dlg(nullptr, &minutes);
    dlg.show();
    QSpinBox* sb = child<QSpinBox>(&dlg, "sbDur");
    QCOMPARE(sb->minimum(), 1);
    QCOMPARE(sb->maximum(), 20);
    QTEST(sb->value(), "shown");
    if (typed)
        sb->setValue(typed);

    Question q;
    auto watch = answerNextBox(q, QMessageBox::StandardButton(answer));
    okButton(&dlg)->click();
    QTEST(q.asked, "asked");
    if (q.asked) {
        QCOMPARE(q.title, QStringLiteral("Aufnahmedauer"));
        QCOMPARE(q.text, QStringLiteral("Verkleinerung der Dauer löscht den rechten Teil der "
                                        "bestehenden Aufnahme.\n\nFortfahren?"));
    }
    QFETCH(bool, accepted);
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    QCOMPARE(dlg.isVisible(), !accepted);
    QTEST(minutes, "minutes");
}

// --- Tuning -----------------------------------------------------------------------------------

void TestDocDialogs::tuningFromHz_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("cent");
    QTest::newRow("442.0 Hz") << 442.0 << 8; // 7.85 rounded
    QTest::newRow("440.0 Hz") << 440.0 << 0;
    QTest::newRow("437.5 Hz") << 437.5 << -10; // -9.86
    QTest::newRow("880 Hz") << 880.0 << 1200;
    QTest::newRow("220 Hz") << 220.0 << -1200;
}

// Opening shows the caller's frequency in both fields; an edit of the frequency writes it
// through and moves the cents.
void TestDocDialogs::tuningFromHz()
{
    QFETCH(double, hz);
    QFETCH(int, cent);

    double frq = hz;
    TuningDlg opened(nullptr, &frq);
    QCOMPARE(child<QSpinBox>(&opened, "sbCent")->value(), cent);
    QCOMPARE(frq, hz);

    double edited = 450.0;
    TuningDlg dlg(nullptr, &edited);
    child<QDoubleSpinBox>(&dlg, "dsbFrq")->setValue(hz);
    QCOMPARE(edited, hz);
    QCOMPARE(child<QSpinBox>(&dlg, "sbCent")->value(), cent);
}

void TestDocDialogs::tuningFromCent_data()
{
    QTest::addColumn<int>("cent");
    QTest::addColumn<double>("hz");    // what the caller keeps
    QTest::addColumn<double>("shown"); // what the field shows
    QTest::newRow("10 cent") << 10 << 442.5489 << 442.5;
    QTest::newRow("-1200 cent") << -1200 << 220.0 << 220.0;
    QTest::newRow("1200 cent") << 1200 << 880.0 << 880.0;
    QTest::newRow("-17 cent") << -17 << 435.7005 << 435.7;
}

void TestDocDialogs::tuningFromCent()
{
    QFETCH(int, cent);
    QFETCH(double, hz);

    double frq = 440.0;
    TuningDlg dlg(nullptr, &frq);
    QSpinBox* sbCent = child<QSpinBox>(&dlg, "sbCent");
    QCOMPARE(sbCent->minimum(), -1200);
    QCOMPARE(sbCent->maximum(), 1200);
    sbCent->setValue(cent);
    QVERIFY2(std::abs(frq - hz) < 5e-5, qPrintable(QString::number(frq, 'f', 6)));
    QTEST(child<QDoubleSpinBox>(&dlg, "dsbFrq")->value(), "shown");
    // The field's rounded value did not come back into the cents.
    QCOMPARE(sbCent->value(), cent);
}

// --- Transposition ----------------------------------------------------------------------------

void TestDocDialogs::transposeAccept_data()
{
    QTest::addColumn<bool>("voiceChoice");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("onlyPract");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("flag"); // the record's only-practice-voice flag afterwards

    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("nothing") << true << 0 << false << ok << false << true << false;
    QTest::newRow("fifth, all voices") << true << 7 << false << ok << false << true << false;
    QTest::newRow("octave, practice voice") << true << 12 << true << ok << false << true << true;
    QTest::newRow("two octaves down, practice voice")
        << true << -24 << true << ok << false << true << true;
    QTest::newRow("fifth, practice voice, confirmed")
        << true << 7 << true << ok << true << true << true;
    QTest::newRow("fourth down, practice voice, cancelled: stays open")
        << true << -5 << true << cancel << true << false << true;
    QTest::newRow("octave and a fifth down, practice voice")
        << true << -17 << true << cancel << true << false << true;
    // With one voice the choice is disabled: all voices move, nothing to ask.
    QTest::newRow("one voice, fifth") << false << 7 << true << cancel << false << true << false;
}

void TestDocDialogs::transposeAccept()
{
    QFETCH(bool, voiceChoice);
    QFETCH(int, semitones);
    QFETCH(bool, onlyPract);
    QFETCH(int, answer);

    const CMusicKey key(1, false);
    TransposeDlg::Result result;
    TransposeDlg dlg(nullptr, &key, voiceChoice, false, &result);
    dlg.show();
    auto* only = child<QRadioButton>(&dlg, "rbOnlyPractVoice");
    QVERIFY(child<QRadioButton>(&dlg, "rbAllVoices")->isChecked());
    QCOMPARE(only->isEnabled(), voiceChoice);
    QCOMPARE(child<QRadioButton>(&dlg, "rbAllVoices")->isEnabled(), voiceChoice);
    dlg.transpGroup()->setTransp(semitones);
    // A disabled button cannot be chosen by the user.
    if (onlyPract && only->isEnabled())
        only->click();

    Question q;
    auto watch = answerNextBox(q, QMessageBox::StandardButton(answer));
    okButton(&dlg)->click();
    QTEST(q.asked, "asked");
    if (q.asked) {
        QCOMPARE(q.title, QStringLiteral("Transponieren"));
        QVERIFY(q.text.startsWith(QStringLiteral("Warnung: Sie haben ein Nicht-Oktav-Intervall")));
    }
    QFETCH(bool, accepted);
    QCOMPARE(dlg.result(), accepted ? int(TransposeDlg::kTranspose) : 0);
    QCOMPARE(dlg.isVisible(), !accepted);
    QCOMPARE(result.semitones, semitones);
    QTEST(result.practVoiceOnly, "flag");
}

void TestDocDialogs::transposeReset_data()
{
    QTest::addColumn<bool>("canReset");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result"); // -2: still open

    QTest::newRow("disabled") << false << int(QMessageBox::Ok) << -2;
    QTest::newRow("confirmed") << true << int(QMessageBox::Ok) << int(TransposeDlg::kReset);
    QTest::newRow("cancelled") << true << int(QMessageBox::Cancel) << -2;
}

void TestDocDialogs::transposeReset()
{
    QFETCH(bool, canReset);
    QFETCH(int, answer);

    const CMusicKey key(0, false);
    TransposeDlg::Result record;
    TransposeDlg dlg(nullptr, &key, true, canReset, &record);
    dlg.show();
    // Whatever the combo boxes show, a reset is a reset.
    dlg.transpGroup()->setTransp(3);
    auto* reset = child<QPushButton>(&dlg, "buReset");
    QCOMPARE(reset->isEnabled(), canReset);
    QCOMPARE(reset->toolTip(),
             QStringLiteral("Setzt alle Stimmen auf ihre originale Tonlage zurück."));
    QCOMPARE(reset->whatsThis(), reset->toolTip());
    QVERIFY(!reset->icon().isNull());

    Question q;
    auto watch = answerNextBox(q, QMessageBox::StandardButton(answer));
    reset->click();
    QCOMPARE(q.asked, canReset);
    if (q.asked)
        QCOMPARE(q.text, QStringLiteral("Möchten Sie alle Stimmen auf ihre originale "
                                        "Ausgangstonhöhe zurücksetzen?"));
    QFETCH(int, result);
    QCOMPARE(dlg.isVisible(), result == -2);
    if (result != -2)
        QCOMPARE(dlg.result(), result);
    // The record is written only by OK.
    QCOMPARE(record.semitones, 0);
}

// --- Help ---------------------------------------------------------------------------------------

void TestDocDialogs::help_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("contextHelp"); // the title bar's "?" stays
    QTest::newRow("voice choice") << 0 << g_helpGoPractModeSpec << false;
    QTest::newRow("tape length") << 1 << g_helpModeFreeSoundRewindDocDur << false;
    QTest::newRow("tuning") << 2 << g_helpTuning << false;
    QTest::newRow("transposition") << 3 << g_helpTranspSoundScore << true;
}

// The Help button and F1 both open the dialog's topic and leave the dialog open.
void TestDocDialogs::help()
{
    QFETCH(int, dialog);
    QFETCH(QString, topic);

    HelpLog gui;
    int voice = 0;
    int level = 1;
    int minutes = 1;
    double frq = 440.0;
    const CMusicKey key;
    TransposeDlg::Result result;
    std::unique_ptr<QDialog> dlg;
    switch (dialog) {
    case 0:
        dlg =
            std::make_unique<VoiceChoiceDlg>(nullptr, kVoices, kLevelCounts, false, &voice, &level);
        break;
    case 1:
        dlg = std::make_unique<DocDurationDlg>(nullptr, &minutes);
        break;
    case 2:
        dlg = std::make_unique<TuningDlg>(nullptr, &frq);
        break;
    default:
        dlg = std::make_unique<TransposeDlg>(nullptr, &key, true, false, &result);
        break;
    }
    QTEST(bool(dlg->windowFlags() & Qt::WindowContextHelpButtonHint), "contextHelp");
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));

    child<QDialogButtonBox>(dlg.get(), "buBox")->button(QDialogButtonBox::Help)->click();
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    QCOMPARE(gui.topics, QStringList({topic, topic}));
    QVERIFY(dlg->isVisible());
}

// --- Pictures -----------------------------------------------------------------------------------

void TestDocDialogs::pictures()
{
    // Runs last. The buttons in German, as the program installs Qt's catalogue.
    const CCatalogues catalogues(QStringLiteral("de"),
                                 QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    QVERIFY(catalogues.getLoaded().contains("qtbase_de"));
    const QString dir = outputDir();
    auto save = [&dir](QDialog& dlg, const QString& name) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(widgettest::savePicture(grabImage(&dlg), QDir(dir).filePath(name)));
    };

    int voice = 2;
    int level = -2;
    VoiceChoiceDlg voiceDlg(nullptr, kVoices, kLevelCounts, true, &voice, &level);
    save(voiceDlg, QStringLiteral("docdialog-voicechoice.png"));
    int voice1 = 0;
    int level1 = 1;
    VoiceChoiceDlg plainVoiceDlg(nullptr, kVoices, kLevelCounts, false, &voice1, &level1);
    save(plainVoiceDlg, QStringLiteral("docdialog-voicechoice-plain.png"));

    int minutes = 3;
    DocDurationDlg durDlg(nullptr, &minutes);
    save(durDlg, QStringLiteral("docdialog-duration.png"));

    double frq = 442.0;
    TuningDlg tuningDlg(nullptr, &frq);
    save(tuningDlg, QStringLiteral("docdialog-tuning.png"));

    const CMusicKey key(1, false);
    TransposeDlg::Result result;
    TransposeDlg transpDlg(nullptr, &key, true, true, &result);
    transpDlg.transpGroup()->setTransp(-10);
    save(transpDlg, QStringLiteral("docdialog-transpose.png"));
}

QTEST_MAIN(TestDocDialogs)
#include "tst_docdialogs.moc"

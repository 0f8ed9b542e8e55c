// The sound mixer panel against a real kernel (with fake sound threads): what the sections
// show for the kinds of template, every edit sent as a whole record and redrawn from the
// document, the metronome interval fitted to the bar and never lost, the instrument menus
// and dialogs, and the fold states.
#include "panels/SoundWidget.h"

#include "foundation/VolumeSlider.h"
#include "foundation/widgettools.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "midi/CMidiInstr.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace widgettest;

using Edit = std::function<void(SoundWidget&)>;
using Expect = std::function<void(CSoundSettings&)>;
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Expect)

namespace {

constexpr int kModalTimeoutMs = 60000;

// A template of that many voices named "Stimme 1" .. on channels 0 ..; voice i plays
// programs[i] (0 when not given) and has parts[i] notes at once (1 when not given).
CSongTemplate makeTemplate(int voices, const std::vector<int>& programs = {},
                           const std::vector<int>& parts = {})
{
    CSongTemplate t;
    for (int i = 0; i < voices; ++i) {
        const size_t r = size_t(i);
        t.voiceNames.push_back(QStringLiteral("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(i);
        CMidiSample note;
        note.program = quint8(r < programs.size() ? programs[r] : 0);
        note.notes.emplace_back(quint8(60), quint8(90), 1);
        CMidiSampleMap map;
        map.addSample(0.0, note);
        map.addSample(1.0, CMidiSample());
        t.voiceMaps.push_back(map);
        t.voiceLyrics.emplace_back();
        t.voicePartCounts.push_back(r < parts.size() ? parts[r] : 1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    return t;
}

template<class T = QWidget>
T* control(const QWidget& panel, const QString& name)
{
    T* w = panel.findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The actions of an instrument menu in their order: original, list 0, list 1, user, choose.
QList<QAction*> menuActions(const QWidget& panel, const QString& menuName)
{
    QList<QAction*> out;
    for (QAction* a : control<QMenu>(panel, menuName)->actions())
        if (!a->isSeparator())
            out << a;
    return out;
}

// Check states of original, list 0, list 1, user as "1010", and whether the user action is
// shown ("+") or not ("-").
QString menuState(const QWidget& panel, const QString& menuName)
{
    const QList<QAction*> a = menuActions(panel, menuName);
    QString out;
    for (int i = 0; i < 4; ++i)
        out += a[i]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return out + (a[3]->isVisible() ? QLatin1Char('+') : QLatin1Char('-'));
}

} // namespace

class TestSoundWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sections_data();
    void sections();
    void voiceRowsNeverOverrun();
    void edits_data();
    void edits();
    void freePracticeKeepsTheTakeAudible();
    void intervalLists_data();
    void intervalLists();
    void intervalFitsTheBar_data();
    void intervalFitsTheBar();
    void storedIntervalSurvivesOtherEdits_data();
    void storedIntervalSurvivesOtherEdits();
    void instrumentMenus_data();
    void instrumentMenus();
    void voiceInstrumentMenu();
    void instrumentDialog_data();
    void instrumentDialog();
    void metronomeDialog_data();
    void metronomeDialog();
    void foldStates();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Score mode over the template, practice voice pv, the sound settings changed by edit;
    // the panel then refreshed as after a new document.
    void scoreDoc(const CSongTemplate& t, int pv,
                  const std::function<void(CSoundSettings&)>& edit = {});
    // The time signature, the panel refreshed as after the kernel's change of it.
    void setTime(int num, int denom);
    QString dir() const { return QStringLiteral(QUORILO_BINARY_DIR "/test-output"); }

    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<SoundWidget> m_panel;
    int m_sends = 0; // si_docSoundSettUpdate since init
};

void TestSoundWidget::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
    QVERIFY(m_kernel->getSoundManager());
    QVERIFY(QDir().mkpath(dir()));
}

void TestSoundWidget::init()
{
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
    m_kernel->newDoc();
    m_panel = std::make_unique<SoundWidget>();
    // What the GUI controller does with the kernel's announcements.
    connect(m_kernel.get(), &CKernel::si_docSoundSettUpdate, m_panel.get(), [this] {
        ++m_sends;
        m_panel->on_soundSettUpdate();
    });
    connect(m_kernel.get(), &CKernel::si_docUpdate, m_panel.get(), &SoundWidget::on_update);
    m_sends = 0;
}

void TestSoundWidget::cleanup()
{
    m_panel.reset();
}

void TestSoundWidget::cleanupTestCase()
{
    m_kernel.reset();
    CSoundManager::setWorkersFactory(nullptr);
}

void TestSoundWidget::scoreDoc(const CSongTemplate& t, int pv,
                               const std::function<void(CSoundSettings&)>& edit)
{
    doc().setTemplate(t, pv, 1);
    kernelfixture::setScore(*m_kernel, 4.0, {{0.5, 1.5, 60}});
    CSoundSettings s = doc().getSoundSett();
    if (edit)
        edit(s);
    doc().setSoundSett(s);
    m_kernel->getSoundManager()->syncDocSett();
    m_panel->on_update();
    m_sends = 0;
}

void TestSoundWidget::setTime(int num, int denom)
{
    CNoteSettings note = doc().getNoteSett();
    note.time.set(num, denom);
    doc().setNoteSett(note);
    m_panel->on_update();
}

// --- Sections ------------------------------------------------------------------------------

void TestSoundWidget::sections_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("voices");
    QTest::addColumn<int>("pv");
    QTest::addColumn<int>("pvParts");
    QTest::addColumn<QString>("shown"); // sections: recording, target tones, acc., metronome
    QTest::addColumn<QString>("rows");  // shown accompaniment rows, "." for a hidden one
    QTest::addColumn<QString>("picture");
    QTest::newRow("free practice") << 0 << 1 << 0 << 1 << "R..."
                                   << ""
                                   << "free";
    QTest::newRow("one voice without chords") << 1 << 1 << 0 << 1 << "RS.M"
                                              << ""
                                              << "onevoice";
    QTest::newRow("one voice with chords") << 1 << 1 << 0 << 3 << "RSAM"
                                           << "[Restakkorde]"
                                           << "chords";
    QTest::newRow("16 voices, practice voice 5")
        << 1 << 16 << 4 << 1 << "RSAM"
        << "Stimme 1|Stimme 2|Stimme 3|Stimme 4|.|Stimme 6|Stimme 7|Stimme 8|Stimme 9|"
           "Stimme 10|Stimme 11|Stimme 12|Stimme 13|Stimme 14|Stimme 15|Stimme 16"
        << "16voices";
}

void TestSoundWidget::sections()
{
    QFETCH(int, mode);
    QFETCH(int, voices);
    QFETCH(int, pv);
    QFETCH(int, pvParts);
    QFETCH(QString, shown);
    QFETCH(QString, rows);
    QFETCH(QString, picture);

    std::vector<int> parts(size_t(voices), 1);
    parts[size_t(pv)] = pvParts;
    scoreDoc(makeTemplate(voices, {}, parts), pv);
    doc().setPractMode(mode);
    // Every body folded open: the sections' visibility must not depend on it.
    CViewSettings view = doc().getViewSett();
    for (bool& open : view.soundPanelExpanded)
        open = true;
    doc().setViewSett(view);
    m_panel->on_update();
    // In its dock, as the main window shows it.
    QDockWidget dock(QStringLiteral("Sound"));
    dock.setWidget(m_panel.get());
    dock.resize(dock.sizeHint());
    dock.show();

    const SoundWidget& p = *m_panel;
    auto visible = [&p](const QString& name) { return control(p, name)->isVisibleTo(&p); };
    QString got = visible("wiRecHeader") ? "R" : ".";
    got += visible("wiSpecHeader") && visible("wiSpecBody") ? "S" : ".";
    got += visible("wiAccHeader") && visible("wiAccBody") ? "A" : ".";
    got += visible("wiMetrHeader") && visible("wiMetrBody") ? "M" : ".";
    QCOMPARE(got, shown);

    QStringList gotRows;
    for (int i = 0; i < SoundWidget::voiceRows; ++i) {
        QCheckBox* check = control<QCheckBox>(p, QStringLiteral("chkVoice%1").arg(i));
        const bool rowShown = check->isVisibleTo(&p);
        QCOMPARE(control(p, QStringLiteral("slVoice%1").arg(i))->isVisibleTo(&p), rowShown);
        QCOMPARE(control(p, QStringLiteral("buVoiceInstr%1").arg(i))->isVisibleTo(&p), rowShown);
        if (i < voices)
            gotRows << (rowShown ? check->text() : QStringLiteral("."));
        else
            QVERIFY2(!rowShown, qPrintable(QStringLiteral("row %1 without a voice").arg(i)));
    }
    if (!gotRows.isEmpty() && gotRows.last() == ".")
        gotRows.removeLast();
    QCOMPARE(gotRows.join('|'), rows);

    // The practice voice's own row stands for its remaining chord notes: their instrument is
    // always the target tones'.
    auto* pvInstr = control<QPushButton>(p, QStringLiteral("buVoiceInstr%1").arg(pv));
    QVERIFY(!pvInstr->isEnabled());
    QCOMPARE(pvInstr->toolTip(),
             QStringLiteral("Instrument dieser Stimme entspricht immer dem der Solltöne"));

    // Every picture is there.
    for (const char* name :
         {"chkRec", "chkSpec", "chkAcc", "chkMetr", "buSpecExpand", "buSpecInstr", "buVoiceInstr1"})
        QVERIFY2(!control<QAbstractButton>(p, name)->icon().pixmap(16).isNull(), name);
    QVERIFY(!control<QAbstractButton>(p, "buAccExpand")
                 ->icon()
                 .pixmap(16, QIcon::Normal, QIcon::On)
                 .isNull());

    QVERIFY(widgettest::savePicture(grabImage(&dock), dir() + "/soundwidget_" + picture + ".png"));
    m_panel->setParent(nullptr); // the test owns the panel
}

void TestSoundWidget::voiceRowsNeverOverrun()
{
    // A document with more voices than rows (a hostile file is refused elsewhere): the panel
    // fills and sends only its 16 rows, and the voices beyond them keep their values.
    scoreDoc(makeTemplate(20), 0, [](CSoundSettings& s) {
        for (size_t i = 0; i < 20; ++i)
            s.voiceVol[i] = 50 + int(i);
    });
    QCOMPARE(control<QCheckBox>(*m_panel, "chkVoice15")->text(), QStringLiteral("Stimme 16"));
    QCOMPARE(control<VolumeSlider>(*m_panel, "slVoice15")->value(), 65);

    control<VolumeSlider>(*m_panel, "slVoice15")->setValue(120);
    QCOMPARE(m_sends, 1);
    const CSoundSettings& s = doc().getSoundSett();
    QCOMPARE(s.voiceVol[15], 120);
    for (size_t i = 16; i < 20; ++i)
        QCOMPARE(s.voiceVol[i], 50 + int(i));
}

// --- Edits ---------------------------------------------------------------------------------

void TestSoundWidget::edits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Expect>("expect");        // applied to the settings before the edit
    QTest::addColumn<QStringList>("disabled"); // controls disabled afterwards

    auto check = [](const char* name) {
        return Edit([name](SoundWidget& p) { control<QCheckBox>(p, name)->click(); });
    };
    auto slide = [](const char* name, int v) {
        return Edit([name, v](SoundWidget& p) { control<VolumeSlider>(p, name)->setValue(v); });
    };
    QTest::newRow("recording off")
        << check("chkRec") << Expect([](CSoundSettings& s) { s.recOn[1] = false; })
        << QStringList{"slRec"};
    QTest::newRow("recording volume")
        << slide("slRec", 150) << Expect([](CSoundSettings& s) { s.recVol = 150; })
        << QStringList{};
    QTest::newRow("target tones off")
        << check("chkSpec") << Expect([](CSoundSettings& s) { s.specOn = false; })
        << QStringList{"slSpec", "wiSpecBody"};
    QTest::newRow("target-tone volume")
        << slide("slSpec", 10) << Expect([](CSoundSettings& s) { s.specVol = 10; })
        << QStringList{};
    QTest::newRow("target tones off while recording")
        << check("chkSpecOffRec") << Expect([](CSoundSettings& s) { s.specOffRec = true; })
        << QStringList{};
    QTest::newRow("accompaniment off")
        << check("chkAcc") << Expect([](CSoundSettings& s) { s.accOn = false; })
        << QStringList{"slAcc",    "wiAccBody",     "chkVoice2",    "slVoice1",
                       "slVoice2", "buVoiceInstr1", "buVoiceInstr2"};
    QTest::newRow("accompaniment volume")
        << slide("slAcc", 200) << Expect([](CSoundSettings& s) { s.accVol = 200; })
        << QStringList{};
    QTest::newRow("voice off") << check("chkVoice2")
                               << Expect([](CSoundSettings& s) { s.voiceOn[2] = false; })
                               << QStringList{"slVoice2", "buVoiceInstr2"};
    QTest::newRow("voice volume") << slide("slVoice1", 0)
                                  << Expect([](CSoundSettings& s) { s.voiceVol[1] = 0; })
                                  << QStringList{};
    QTest::newRow("metronome off")
        << check("chkMetr") << Expect([](CSoundSettings& s) { s.metrOn = false; })
        << QStringList{"slMetr", "wiMetrBody"};
    QTest::newRow("metronome volume")
        << slide("slMetr", 77) << Expect([](CSoundSettings& s) { s.metrVol = 77; })
        << QStringList{};
    QTest::newRow("metronome always")
        << Edit([](SoundWidget& p) { control<QComboBox>(p, "cbMetrActive")->setCurrentIndex(0); })
        << Expect([](CSoundSettings& s) { s.metrCountInOnly = false; }) << QStringList{};
}

void TestSoundWidget::edits()
{
    QFETCH(Edit, edit);
    QFETCH(Expect, expect);
    QFETCH(QStringList, disabled);

    // Fields unlike their defaults, which every edit must carry along.
    scoreDoc(makeTemplate(3, {0, 40, 41}), 0, [](CSoundSettings& s) {
        s.voiceInstrOwn[1] = true;
        s.voiceInstr[1] = 12;
        s.specInstr = 73;
        s.specInstrOwn = true;
        s.metrConfig.percVel[0][0] = 33;
        s.tempo[1] = 0.75;
        s.loop = false;
        s.punchPreBeats = 2;
    });
    CSoundSettings want = doc().getSoundSett();
    expect(want);

    edit(*m_panel);
    QCOMPARE(m_sends, 1); // one record, and the refresh it causes sends nothing
    QVERIFY(doc().getSoundSett() == want);

    QStringList gotDisabled;
    const QStringList all = {
        "chkRec",        "slRec",     "chkSpec",   "slSpec",     "wiSpecBody",   "chkAcc",
        "slAcc",         "wiAccBody", "chkVoice2", "slVoice1",   "slVoice2",     "buVoiceInstr1",
        "buVoiceInstr2", "chkMetr",   "slMetr",    "wiMetrBody", "buSpecExpand", "wiSpecHeader"};
    for (const QString& name : all)
        if (!control(*m_panel, name)->isEnabled())
            gotDisabled << name;
    QCOMPARE(gotDisabled, disabled);
}

void TestSoundWidget::freePracticeKeepsTheTakeAudible()
{
    CSoundSettings s = doc().getSoundSett();
    s.recOn[1] = false;
    doc().setSoundSett(s);
    m_panel->on_update();
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeFree));
    auto* rec = control<QCheckBox>(*m_panel, "chkRec");
    QVERIFY(rec->isChecked());

    rec->click();
    QCOMPARE(m_sends, 1);
    QVERIFY(doc().getSoundSett().recOn[0]);
    QVERIFY(!doc().getSoundSett().recOn[1]); // the score mode's switch is not this one
    QVERIFY(rec->isChecked());
    QVERIFY(control(*m_panel, "slRec")->isEnabled());
}

// --- Metronome interval --------------------------------------------------------------------

void TestSoundWidget::intervalLists_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("denom");
    QTest::addColumn<QStringList>("nums");
    QTest::addColumn<QStringList>("denoms");
    const QStringList all = {"1", "2", "4", "8", "16", "32"};
    const QStringList threes = {"1", "2", "3", "4", "6", "8", "12", "24"};
    QTest::newRow("4/4") << 4 << 4 << all << all;
    QTest::newRow("3/4") << 3 << 4 << threes << QStringList{"4", "8", "16", "32"};
    QTest::newRow("6/8") << 6 << 8 << threes << QStringList{"4", "8", "16", "32"};
    QTest::newRow("7/8") << 7 << 8 << QStringList{"1", "2", "4", "7", "14", "28"}
                         << QStringList{"8", "16", "32"};
    QTest::newRow("3/64: nothing fits") << 3 << 64 << QStringList{} << QStringList{};
}

void TestSoundWidget::intervalLists()
{
    QFETCH(int, num);
    QFETCH(int, denom);
    QFETCH(QStringList, nums);
    QFETCH(QStringList, denoms);
    setTime(num, denom);
    QCOMPARE(comboTexts(control<QComboBox>(*m_panel, "cbMetrNum")), nums);
    QCOMPARE(comboTexts(control<QComboBox>(*m_panel, "cbMetrDenom")), denoms);
}

void TestSoundWidget::intervalFitsTheBar_data()
{
    QTest::addColumn<int>("timeNum");
    QTest::addColumn<int>("timeDenom");
    QTest::addColumn<int>("metrNum");
    QTest::addColumn<int>("metrDenom");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("stored");
    QTest::newRow("3/4: numerator 6 on 1/4 gives 6/8")
        << 3 << 4 << 1 << 4 << "cbMetrNum" << 6 << "6/8";
    QTest::newRow("6/8: denominator 4 on 6/8 gives 1/4")
        << 6 << 8 << 6 << 8 << "cbMetrDenom" << 4 << "1/4";
    QTest::newRow("4/4: numerator 2 on 1/4 fits as it is")
        << 4 << 4 << 1 << 4 << "cbMetrNum" << 2 << "2/4";
    QTest::newRow("7/8: numerator 7 on 1/8 fits as it is")
        << 7 << 8 << 1 << 8 << "cbMetrNum" << 7 << "7/8";
    QTest::newRow("7/8: denominator 16 on 7/8 fits as it is")
        << 7 << 8 << 7 << 8 << "cbMetrDenom" << 16 << "7/16";
    QTest::newRow("7/8: numerator 28 on 1/16 gives 28/32")
        << 7 << 8 << 1 << 16 << "cbMetrNum" << 28 << "28/32";
    // A stored 5/4 that the 3/4 bar does not offer shows as 1/4; choosing the denominator
    // 8 stores what the user sees with it, not the hidden 5.
    QTest::newRow("3/4: denominator 8 on a stored 5/4 gives 1/8")
        << 3 << 4 << 5 << 4 << "cbMetrDenom" << 8 << "1/8";
}

void TestSoundWidget::intervalFitsTheBar()
{
    QFETCH(int, timeNum);
    QFETCH(int, timeDenom);
    QFETCH(int, metrNum);
    QFETCH(int, metrDenom);
    QFETCH(QString, combo);
    QFETCH(int, choice);
    QFETCH(QString, stored);
    scoreDoc(makeTemplate(1), 0, [&](CSoundSettings& s) {
        s.metrNum = metrNum;
        s.metrDenom = metrDenom;
    });
    setTime(timeNum, timeDenom);

    auto* box = control<QComboBox>(*m_panel, combo);
    const int index = box->findData(choice);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    QCOMPARE(m_sends, 1);
    const CSoundSettings& s = doc().getSoundSett();
    QCOMPARE(QStringLiteral("%1/%2").arg(s.metrNum).arg(s.metrDenom), stored);
    // The combos show what was stored.
    QCOMPARE(control<QComboBox>(*m_panel, "cbMetrNum")->currentText() + "/"
                 + control<QComboBox>(*m_panel, "cbMetrDenom")->currentText(),
             stored);
}

void TestSoundWidget::storedIntervalSurvivesOtherEdits_data()
{
    QTest::addColumn<int>("timeNum");
    QTest::addColumn<int>("timeDenom");
    QTest::addColumn<int>("metrNum");
    QTest::addColumn<int>("metrDenom");
    QTest::newRow("3/64: empty combos") << 3 << 64 << 1 << 4;
    QTest::newRow("3/4: 5/4 not offered") << 3 << 4 << 5 << 4;
    QTest::newRow("7/8: 1/2 not offered") << 7 << 8 << 1 << 2;
}

void TestSoundWidget::storedIntervalSurvivesOtherEdits()
{
    QFETCH(int, timeNum);
    QFETCH(int, timeDenom);
    QFETCH(int, metrNum);
    QFETCH(int, metrDenom);
    scoreDoc(makeTemplate(2), 0, [&](CSoundSettings& s) {
        s.metrNum = metrNum;
        s.metrDenom = metrDenom;
    });
    setTime(timeNum, timeDenom);

    control<QCheckBox>(*m_panel, "chkMetr")->click();
    control<VolumeSlider>(*m_panel, "slAcc")->setValue(3);
    control<QCheckBox>(*m_panel, "chkVoice1")->click();
    QCOMPARE(m_sends, 3);
    const CSoundSettings& s = doc().getSoundSett();
    QVERIFY(!s.metrOn);
    QCOMPARE(s.accVol, 3);
    QCOMPARE(s.metrNum, metrNum);
    QCOMPARE(s.metrDenom, metrDenom);
}

// --- Instruments ---------------------------------------------------------------------------

void TestSoundWidget::instrumentMenus_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("state"); // original, piano, flute, user checked; user shown
    QTest::addColumn<QString>("display");
    QTest::newRow("template instrument") << false << 0 << "1000-"
                                         << "Original (Geige)";
    QTest::newRow("piano chosen") << true << 0 << "0100-"
                                  << "Konzertflügel";
    QTest::newRow("flute chosen") << true << 73 << "0010-"
                                  << "Querflöte";
    QTest::newRow("own program") << true << 19 << "0001+"
                                 << "Kirchenorgel";
    QTest::newRow("back to the template, own program kept") << false << 19 << "1000+"
                                                            << "Original (Geige)";
}

void TestSoundWidget::instrumentMenus()
{
    QFETCH(bool, own);
    QFETCH(int, program);
    QFETCH(QString, state);
    QFETCH(QString, display);
    scoreDoc(makeTemplate(2, {40, 0}), 0, [&](CSoundSettings& s) {
        s.specInstrOwn = own;
        s.specInstr = program;
    });
    QCOMPARE(menuState(*m_panel, "menuSpecInstr"), state);
    QCOMPARE(control<QLineEdit>(*m_panel, "leSpecInstr")->text(), display);
    const QList<QAction*> actions = menuActions(*m_panel, "menuSpecInstr");
    QCOMPARE(actions[0]->text(), QStringLiteral("&Original (Geige)"));
    QCOMPARE(actions[3]->text(), CMidiInstr::getInstrName(program));

    // Each choice stores flag and program and comes back checked.
    actions[2]->trigger();
    QVERIFY(doc().getSoundSett().specInstrOwn);
    QCOMPARE(doc().getSoundSett().specInstr, 73);
    QCOMPARE(menuState(*m_panel, "menuSpecInstr"), QStringLiteral("0010-"));
    actions[0]->trigger();
    QVERIFY(!doc().getSoundSett().specInstrOwn);
    QCOMPARE(doc().getSoundSett().specInstr, 73);
    QCOMPARE(m_sends, 2);
}

void TestSoundWidget::voiceInstrumentMenu()
{
    // A voice's menu edits only that voice's entries; its user program stays on offer after
    // a return to the template's, and the button marks the user's own choice.
    scoreDoc(makeTemplate(3, {0, 40, 41}), 0, [](CSoundSettings& s) {
        s.voiceInstrOwn[2] = true;
        s.voiceInstr[2] = 19;
    });
    const CSoundSettings before = doc().getSoundSett();
    auto* button = control<QPushButton>(*m_panel, "buVoiceInstr2");
    const QImage ownIcon = button->icon().pixmap(16).toImage();
    QCOMPARE(menuState(*m_panel, "menuVoiceInstr2"), QStringLiteral("0001+"));
    QCOMPARE(menuActions(*m_panel, "menuVoiceInstr2")[0]->text(),
             QStringLiteral("&Original (Bratsche)"));

    menuActions(*m_panel, "menuVoiceInstr2")[0]->trigger();
    QCOMPARE(menuState(*m_panel, "menuVoiceInstr2"), QStringLiteral("1000+"));
    QVERIFY(button->icon().pixmap(16).toImage() != ownIcon);
    menuActions(*m_panel, "menuVoiceInstr2")[3]->trigger();
    QCOMPARE(menuState(*m_panel, "menuVoiceInstr2"), QStringLiteral("0001+"));
    QVERIFY(button->icon().pixmap(16).toImage() == ownIcon);
    QVERIFY(!ownIcon.isNull());
    menuActions(*m_panel, "menuVoiceInstr2")[1]->trigger();
    QCOMPARE(menuState(*m_panel, "menuVoiceInstr2"), QStringLiteral("0100-"));

    CSoundSettings want = before;
    want.voiceInstr[2] = 0;
    QVERIFY(doc().getSoundSett() == want);
    QCOMPARE(menuState(*m_panel, "menuVoiceInstr1"), QStringLiteral("1000-"));

    // The button opens its own row's menu below itself.
    setLastPopupMenuCloseTime(-10.0);
    auto watch = handleNextModal({}, kModalTimeoutMs);
    button->click();
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("QMenu"));
}

void TestSoundWidget::instrumentDialog_data()
{
    QTest::addColumn<bool>("voice"); // a voice's dialog, else the target tones'
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("accept");
    QTest::newRow("target tones, cancelled") << false << false << false;
    QTest::newRow("target tones, accepted, while playing") << false << true << true;
    QTest::newRow("voice, accepted") << true << false << true;
    QTest::newRow("voice, cancelled, while playing") << true << true << false;
}

void TestSoundWidget::instrumentDialog()
{
    QFETCH(bool, voice);
    QFETCH(bool, playing);
    QFETCH(bool, accept);
    // The template's instrument sounds (the user's 19 is only kept): the dialog starts on
    // the template's 40 and marks it as the user's own at once.
    scoreDoc(makeTemplate(2, {40, 40}), 0, [](CSoundSettings& s) {
        s.specInstr = 19;
        s.voiceInstr[1] = 19;
    });
    if (playing)
        QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    const CSoundSettings before = doc().getSoundSett();
    auto own = [this, voice] {
        const CSoundSettings& s = doc().getSoundSett();
        return voice ? QStringLiteral("%1 %2").arg(s.voiceInstrOwn[1]).arg(s.voiceInstr[1])
                     : QStringLiteral("%1 %2").arg(s.specInstrOwn).arg(s.specInstr);
    };

    QStringList seen;
    bool testShown = true;
    auto watch = handleNextModal(
        [&](QWidget* w) {
            auto* dlg = qobject_cast<MidiInstrDlg*>(w);
            if (!dlg)
                return closeModal(w);
            seen << own();
            testShown = dlg->findChild<QGroupBox*>("grTest")->isVisible();
            dlg->findChild<QSpinBox*>("spInstr")->setValue(52);
            seen << own();
            dlg->findChild<QSpinBox*>("spInstr")->setValue(53);
            if (accept)
                dlg->accept();
            else
                dlg->reject();
        },
        kModalTimeoutMs);
    menuActions(*m_panel, voice ? "menuVoiceInstr1" : "menuSpecInstr")[4]->trigger();
    QVERIFY(watch->handled);
    QCOMPARE(watch->className, QStringLiteral("MidiInstrDlg"));
    QCOMPARE(seen, (QStringList{"1 40", "1 52"}));
    QCOMPARE(testShown, !playing);
    if (accept) {
        QCOMPARE(own(), QStringLiteral("1 53"));
    } else {
        QVERIFY(doc().getSoundSett() == before);
        QCOMPARE(own(), QStringLiteral("0 19"));
    }
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
}

void TestSoundWidget::metronomeDialog_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << false << true;
    QTest::newRow("cancelled while playing") << true << false;
}

void TestSoundWidget::metronomeDialog()
{
    QFETCH(bool, playing);
    QFETCH(bool, accept);
    scoreDoc(makeTemplate(1), 0);
    if (playing)
        QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    const CMidiMetrConfig before = doc().getSoundSett().metrConfig;
    const int vel = before.percVel[0][0] == 64 ? 65 : 64;

    int velSeen = -1;
    bool testShown = true;
    auto watch = handleNextModal(
        [&](QWidget* w) {
            auto* dlg = qobject_cast<MidiMetrDlg*>(w);
            if (!dlg)
                return closeModal(w);
            testShown = dlg->findChild<QWidget*>("buPerc0")->isVisible();
            dlg->getSbPerc(0, 0)->setValue(vel);
            velSeen = doc().getSoundSett().metrConfig.percVel[0][0];
            if (accept)
                dlg->accept();
            else
                dlg->reject();
        },
        kModalTimeoutMs);
    control<QPushButton>(*m_panel, "buMetrSound")->click();
    QVERIFY(watch->handled);
    QCOMPARE(velSeen, vel);
    QCOMPARE(testShown, !playing);
    QCOMPARE(doc().getSoundSett().metrConfig.percVel[0][0], accept ? vel : before.percVel[0][0]);
    QVERIFY(m_kernel->setSoundState(CKernel::soundOff));
}

// --- Fold states ---------------------------------------------------------------------------

void TestSoundWidget::foldStates()
{
    scoreDoc(makeTemplate(2), 0);
    const CViewSettings before = doc().getViewSett();
    auto* spec = control<QToolButton>(*m_panel, "buSpecExpand");
    auto* metr = control<QToolButton>(*m_panel, "buMetrExpand");
    QVERIFY(!control(*m_panel, "wiSpecBody")->isVisibleTo(m_panel.get()));

    // Folding shows the body and touches nothing in the document.
    spec->click();
    metr->click();
    QVERIFY(control(*m_panel, "wiSpecBody")->isVisibleTo(m_panel.get()));
    QVERIFY(control(*m_panel, "wiMetrBody")->isVisibleTo(m_panel.get()));
    QCOMPARE(m_sends, 0);
    QVERIFY(doc().getViewSett() == before);

    // A change of the sound settings keeps the folds; a rebuilt document brings back its own.
    control<QCheckBox>(*m_panel, "chkSpec")->click();
    QVERIFY(spec->isChecked());
    m_panel->on_update();
    QVERIFY(!spec->isChecked());
    QVERIFY(!control(*m_panel, "wiSpecBody")->isVisibleTo(m_panel.get()));

    spec->click();
    CViewSettings view = doc().getViewSett();
    m_panel->storeViewState(view, 1);
    QCOMPARE(
        std::vector<bool>(std::begin(view.soundPanelExpanded), std::end(view.soundPanelExpanded)),
        (std::vector<bool>{true, false, false}));
    view.soundPanelExpanded[1] = true;
    doc().setViewSett(view);
    m_panel->on_update();
    QVERIFY(spec->isChecked());
    QVERIFY(control<QToolButton>(*m_panel, "buAccExpand")->isChecked());
    QVERIFY(control(*m_panel, "wiAccBody")->isVisibleTo(m_panel.get()));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestSoundWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundwidget.moc"

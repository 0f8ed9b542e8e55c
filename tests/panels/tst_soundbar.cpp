// The sound tool bar on its own: the transport buttons per sound state, requests that the
// kernel refuses leaving the buttons as they were, Space stopping a recording, the tempo
// mapping and the tempo panel's controls with and without a recording tempo, the
// recognition profiles with their questions, the volumes and threshold, the volumes' row
// settling at every width around where it changes, the tool tips and where they appear, and
// both drop-downs (with a picture of the open tempo drop-down).
#include "panels/SoundBar.h"

#include "foundation/LevelWidget.h"
#include "foundation/VolumeSlider.h"
#include "foundation/clock.h"
#include "foundation/widgettools.h"
#include "kernel/CRecogSettManager.h"
#include "panels/RecogSettWidget.h"

#include "support/kerneltest.h"
#include "support/layoutwatch.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

using namespace widgettest;

namespace {

// Long enough for a loaded machine: an expected dialog that is never answered would hang.
constexpr int kModalWaitMs = 30000;

const QString kProfilesKey = QStringLiteral("test/recogProfiles");

template<class T = QWidget>
T* child(const QObject* bar, const char* name)
{
    T* w = bar->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

QString native(const QString& key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

// Settings that no built-in profile holds.
CRecogSettings custom(double smoothWin)
{
    CRecogSettings s;
    s.smoothWin = smoothWin;
    s.discrPitchWin = 0.05;
    return s;
}

QString profileNames(const QComboBox* combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << (combo->itemText(i).isEmpty() ? QStringLiteral("-") : combo->itemText(i));
    return names.join(',');
}

// The icon's picture at the tool bar's size, to compare icons by what they show.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Answers a message box (or the profile name dialog) when it appears.
std::shared_ptr<ModalWatch> answerBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return handleNextModal(
        [button, text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                closeModal(w);
                return;
            }
            if (text)
                *text = box->windowTitle() + '|' + box->text();
            box->button(button)->click();
        },
        kModalWaitMs);
}

} // namespace

class TestSoundBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transportTable_data();
    void transportTable();
    void transportRequests_data();
    void transportRequests();
    void spaceStopsRecording();
    void tempoMapping_data();
    void tempoMapping();
    void tempoControls_data();
    void tempoControls();
    void tempoButtons();
    void profileChoice();
    void profileAdd_data();
    void profileAdd();
    void profileRemoveAndDefault();
    void volumesAndThreshold();
    void volumesSettle_data();
    void volumesSettle();
    void toolTipTexts();
    void toolTipsLifted();
    void dropDowns();

private:
    void setState(CKernel::SoundState state) { m_bar->setSoundState(state); }
    QWidget* tempoPanel() const { return m_bar->getTempoPanel(); }
    // The bar shown in a window of its own, away from the screen's edges.
    void showBar();
    CRecogSettings builtin(int index) const
    {
        CRecogSettings sett;
        m_profiles->getProfile(index, sett);
        return sett;
    }

    std::unique_ptr<CRecogSettManager> m_profiles;
    std::unique_ptr<SoundBar> m_bar;
};

void TestSoundBar::init()
{
    QSettings().remove(kProfilesKey);
    m_profiles = std::make_unique<CRecogSettManager>();
    m_profiles->setKey(kProfilesKey, 1);
    m_profiles->load();
    m_bar = std::make_unique<SoundBar>(m_profiles.get());
    // A drop-down may open at once.
    setLastPopupMenuCloseTime(-10.0);
}

void TestSoundBar::cleanup()
{
    m_bar.reset();
    m_profiles.reset();
}

void TestSoundBar::showBar()
{
    m_bar->move(100, 300);
    m_bar->show();
    m_bar->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

// --- Transport -------------------------------------------------------------------------------

void TestSoundBar::transportTable_data()
{
    QTest::addColumn<CKernel::SoundState>("state");
    // Per action rewind, play, mouse, record: 'e' enabled, 'c' enabled and checked, '-'
    // disabled (and unchecked).
    QTest::addColumn<QString>("transport");
    QTest::addColumn<bool>("spaceRecords");
    // Tempo action, recording-tempo set button, recognition action, panel and combo box.
    QTest::addColumn<bool>("tempoOn");
    QTest::addColumn<bool>("recTempoSetOn");
    QTest::addColumn<bool>("recogOn");

    QTest::newRow("off") << CKernel::soundOff << "eeee" << false << true << true << true;
    QTest::newRow("play") << CKernel::soundPlay << "ece-" << false << true << false << false;
    QTest::newRow("mouse") << CKernel::soundMouse << "eec-" << false << true << false << false;
    QTest::newRow("rec") << CKernel::soundRec << "---c" << true << false << false << false;
}

void TestSoundBar::transportTable()
{
    QFETCH(CKernel::SoundState, state);
    QFETCH(QString, transport);
    QFETCH(bool, spaceRecords);
    QFETCH(bool, tempoOn);
    QFETCH(bool, recTempoSetOn);
    QFETCH(bool, recogOn);

    m_bar->setRecTempo(0.9);
    m_bar->setTempo(1.2);
    // From every other state, so that nothing is left over from the previous one.
    for (CKernel::SoundState from :
         {CKernel::soundRec, CKernel::soundPlay, CKernel::soundOff, CKernel::soundMouse}) {
        setState(from);
        setState(state);
        const QAction* actions[] = {m_bar->getRewindAction(), m_bar->getPlayAction(),
                                    m_bar->getMouseAction(), m_bar->getRecordAction()};
        QString shown;
        for (const QAction* a : actions)
            shown += !a->isEnabled() ? (a->isChecked() ? '!' : '-') : (a->isChecked() ? 'c' : 'e');
        QCOMPARE(shown, transport);

        QList<QKeySequence> recordKeys{QKeySequence(Qt::Key_Return)};
        if (spaceRecords)
            recordKeys << QKeySequence(Qt::Key_Space);
        QCOMPARE(m_bar->getRecordAction()->shortcuts(), recordKeys);
        QCOMPARE(m_bar->getPlayAction()->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::Key_Space)});

        QCOMPARE(m_bar->getTempoAction()->isEnabled(), tempoOn);
        QCOMPARE(child<QSlider>(tempoPanel(), "slTempo")->isEnabled(), tempoOn);
        QCOMPARE(child(tempoPanel(), "buRecTempoSet")->isEnabled(), recTempoSetOn);
        QCOMPARE(child(tempoPanel(), "lbRecTempo")->isEnabled(), recTempoSetOn);
        QCOMPARE(m_bar->getRecogAction()->isEnabled(), recogOn);
        QCOMPARE(m_bar->getRecogPanel()->isEnabled(), recogOn);
        QCOMPARE(child(m_bar.get(), "cbRecogProfile")->isEnabled(), recogOn);
    }
}

void TestSoundBar::transportRequests_data()
{
    QTest::addColumn<CKernel::SoundState>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<CKernel::SoundState>("requested");
    QTest::addColumn<CKernel::SoundState>("after");

    using K = CKernel;
    QTest::newRow("record accepted")
        << K::soundOff << "actRecord" << true << K::soundRec << K::soundRec;
    QTest::newRow("record refused")
        << K::soundOff << "actRecord" << false << K::soundRec << K::soundOff;
    QTest::newRow("stop recording")
        << K::soundRec << "actRecord" << true << K::soundOff << K::soundOff;
    QTest::newRow("play accepted")
        << K::soundOff << "actPlay" << true << K::soundPlay << K::soundPlay;
    QTest::newRow("play refused") << K::soundOff << "actPlay" << false << K::soundPlay
                                  << K::soundOff;
    QTest::newRow("stop playing") << K::soundPlay << "actPlay" << true << K::soundOff
                                  << K::soundOff;
    QTest::newRow("mouse while playing")
        << K::soundPlay << "actMouse" << true << K::soundMouse << K::soundMouse;
    QTest::newRow("mouse refused while playing")
        << K::soundPlay << "actMouse" << false << K::soundMouse << K::soundPlay;
}

// The bar emits the request and then shows what the kernel reported meanwhile: the new
// state when accepted, the old one at once when refused.
void TestSoundBar::transportRequests()
{
    QFETCH(CKernel::SoundState, before);
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    QFETCH(CKernel::SoundState, requested);
    QFETCH(CKernel::SoundState, after);

    setState(before);
    QList<CKernel::SoundState> requests;
    connect(m_bar.get(), &SoundBar::si_stateRequest, this, [&](CKernel::SoundState s) {
        requests << s;
        if (accepted)
            m_bar->setSoundState(s);
    });
    QSignalSpy rewinds(m_bar.get(), &SoundBar::si_rewind);
    m_bar->findChild<QAction*>(action)->trigger();
    QCOMPARE(requests, QList<CKernel::SoundState>{requested});
    QCOMPARE(rewinds.count(), 0);

    QCOMPARE(m_bar->getSoundState(), after);
    QCOMPARE(m_bar->getPlayAction()->isChecked(), after == CKernel::soundPlay);
    QCOMPARE(m_bar->getMouseAction()->isChecked(), after == CKernel::soundMouse);
    QCOMPARE(m_bar->getRecordAction()->isChecked(), after == CKernel::soundRec);

    // Rewind only asks.
    m_bar->getRewindAction()->trigger();
    QCOMPARE(rewinds.count(), 1);
    QCOMPARE(requests.size(), 1);
}

// Space plays; while recording (play disabled) it stops the recording instead.
void TestSoundBar::spaceStopsRecording()
{
    showBar();
    QVERIFY(QTest::qWaitForWindowActive(m_bar.get()));
    QList<CKernel::SoundState> requests;
    connect(m_bar.get(), &SoundBar::si_stateRequest, this,
            [&](CKernel::SoundState s) { requests << s; });
    QTest::keyClick(m_bar.get(), Qt::Key_Space);
    setState(CKernel::soundRec);
    QTest::keyClick(m_bar.get(), Qt::Key_Space);
    QTest::keyClick(m_bar.get(), Qt::Key_Return);
    setState(CKernel::soundOff);
    QTest::keyClick(m_bar.get(), Qt::Key_Return);
    QCOMPARE(requests, (QList<CKernel::SoundState>{CKernel::soundPlay, CKernel::soundOff,
                                                   CKernel::soundOff, CKernel::soundRec}));
}

// --- Tempo -----------------------------------------------------------------------------------

void TestSoundBar::tempoMapping_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<QString>("percent");

    QTest::newRow("left end") << -300 << 0.125 << "13 %";
    QTest::newRow("one doubling slower") << -100 << 0.5 << "50 %";
    QTest::newRow("a step slower") << -1 << 0.9930925 << "99 %";
    QTest::newRow("original") << 0 << 1.0 << "100 %";
    QTest::newRow("right end") << 300 << 8.0 << "800 %";
}

void TestSoundBar::tempoMapping()
{
    QFETCH(int, value);
    QFETCH(double, tempo);
    QFETCH(QString, percent);

    auto* slider = child<QSlider>(tempoPanel(), "slTempo");
    QSignalSpy changed(m_bar.get(), &SoundBar::si_tempoChanged);
    slider->setValue(value == 0 ? 1 : 0);
    changed.clear();
    slider->setValue(value);
    QCOMPARE(changed.count(), 1);
    QVERIFY(std::abs(changed.first().first().toDouble() - tempo) < 1e-6);
    QCOMPARE(child<QLabel>(tempoPanel(), "lbTempoPercent")->text(), percent);

    // The way back: the shown tempo puts the slider there quietly.
    m_bar->setTempo(2.0);
    changed.clear();
    m_bar->setTempo(tempo);
    QCOMPARE(slider->value(), value);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(SoundBar::tempoToSliderValue(tempo), value);

    // Tempos that are not positive, or beyond the slider, end at its ends.
    QCOMPARE(SoundBar::tempoToSliderValue(0.0), -300);
    QCOMPARE(SoundBar::tempoToSliderValue(-1.0), -300);
    QCOMPARE(SoundBar::tempoToSliderValue(std::nan("")), -300);
    QCOMPARE(SoundBar::tempoToSliderValue(100.0), 300);
}

void TestSoundBar::tempoControls_data()
{
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("recTempo");
    QTest::addColumn<CKernel::SoundState>("state");
    QTest::addColumn<QString>("icon"); // the tempo action's picture
    // Shown and enabled: reset to recording tempo, reset to 100 %, set recording tempo:
    // 'e' shown and enabled, 'd' shown and disabled, 'h' hidden.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("recLabel"); // empty when hidden

    using K = CKernel;
    const QString equal = QStringLiteral("soundTempo");
    const QString down = QStringLiteral("soundTempoDown");
    const QString up = QStringLiteral("soundTempoUp");
    QTest::newRow("free practice, 100 %") << 1.0 << -1.0 << K::soundOff << equal << "hdh"
                                          << "";
    QTest::newRow("free practice, 80 %") << 0.8 << -1.0 << K::soundOff << down << "heh"
                                         << "";
    QTest::newRow("free practice, 0 % is none") << 1.25 << 0.0 << K::soundOff << up << "heh"
                                                << "";
    QTest::newRow("at the recording tempo") << 0.9000005 << 0.9 << K::soundOff << equal << "ded"
                                            << "Aufnahmetempo: 90 %";
    QTest::newRow("faster than recorded") << 1.08 << 0.9 << K::soundOff << up << "eee"
                                          << "Aufnahmetempo: 90 %";
    QTest::newRow("slower than recorded") << 0.85 << 0.9 << K::soundOff << down << "eee"
                                          << "Aufnahmetempo: 90 %";
    QTest::newRow("playing") << 1.08 << 0.9 << K::soundPlay << up << "eed"
                             << "Aufnahmetempo: 90 %";
    QTest::newRow("recording") << 1.08 << 0.9 << K::soundRec << up << "ddd"
                               << "Aufnahmetempo: 90 %";
}

void TestSoundBar::tempoControls()
{
    QFETCH(double, tempo);
    QFETCH(double, recTempo);
    QFETCH(CKernel::SoundState, state);
    QFETCH(QString, icon);
    QFETCH(QString, buttons);
    QFETCH(QString, recLabel);

    QSignalSpy changed(m_bar.get(), &SoundBar::si_tempoChanged);
    setState(state);
    m_bar->setRecTempo(recTempo);
    m_bar->setTempo(tempo);
    QCOMPARE(changed.count(), 0);

    QCOMPARE(iconImage(m_bar->getTempoAction()->icon()),
             iconImage(QIcon(":/gui/icons/" + icon + ".png")));
    QString shown;
    for (const char* name : {"buTempoResetRec", "buTempoResetOr", "buRecTempoSet"}) {
        const QWidget* w = child(tempoPanel(), name);
        shown += w->isHidden() ? 'h' : (w->isEnabled() ? 'e' : 'd');
    }
    QCOMPARE(shown, buttons);
    const auto* label = child<QLabel>(tempoPanel(), "lbRecTempo");
    QCOMPARE(child(tempoPanel(), "lineRecTempo")->isHidden(), recLabel.isEmpty());
    QCOMPARE(label->isHidden() ? QString() : label->text(), recLabel);
    QCOMPARE(child<QLabel>(tempoPanel(), "lbTempoPercent")->text(),
             QStringLiteral("%1 %").arg(qRound(tempo * 100)));
    if (recTempo > 0) {
        QCOMPARE(child(tempoPanel(), "buTempoResetRec")->toolTip(),
                 QStringLiteral("Tempo zurück auf Aufnahmetempo (90 %)"));
        QCOMPARE(child(tempoPanel(), "buRecTempoSet")->statusTip(),
                 QStringLiteral("Aktuelles Tempo (%1 %) zum Aufnahmetempo machen")
                     .arg(qRound(tempo * 100)));
    }
}

// The reset buttons and the set button ask with the tempo they stand for.
void TestSoundBar::tempoButtons()
{
    QSignalSpy changed(m_bar.get(), &SoundBar::si_tempoChanged);
    QSignalSpy recTempo(m_bar.get(), &SoundBar::si_recTempoRequest);
    m_bar->setRecTempo(0.9);
    m_bar->setTempo(1.08);
    child<QPushButton>(tempoPanel(), "buRecTempoSet")->click();
    child<QPushButton>(tempoPanel(), "buTempoResetRec")->click();
    QCOMPARE(m_bar->getTempo(), 0.9);
    child<QPushButton>(tempoPanel(), "buTempoResetOr")->click();
    QCOMPARE(m_bar->getTempo(), 1.0);
    QCOMPARE(recTempo.count(), 1);
    QCOMPARE(recTempo.first().first().toDouble(), 1.08);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).first().toDouble(), 0.9);
    QCOMPARE(changed.at(1).first().toDouble(), 1.0);
    // The icon follows the local tempo at once.
    QCOMPARE(iconImage(m_bar->getTempoAction()->icon()),
             iconImage(QIcon(QStringLiteral(":/gui/icons/soundTempoUp.png"))));
}

// --- Recognition profiles --------------------------------------------------------------------

// Of two equal profiles the one chosen stays shown when the controller echoes the settings;
// settings that no profile holds show no item.
void TestSoundBar::profileChoice()
{
    auto* combo = child<QComboBox>(m_bar.get(), "cbRecogProfile");
    QCOMPARE(profileNames(combo), QStringLiteral("Gesang,Instrument"));
    m_bar->setRecogSett(builtin(CRecogSettManager::profileSinging), false);
    QCOMPARE(combo->currentText(), QStringLiteral("Gesang"));

    const CRecogSettings twin = custom(0.1);
    m_profiles->addProfile(QStringLiteral("Chor"), twin);
    m_profiles->addProfile(QStringLiteral("Chor 2"), twin);
    QList<CRecogSettings> emitted;
    connect(m_bar.get(), &SoundBar::si_recogSettChanged, this, [&](const CRecogSettings& s) {
        emitted << s;
        m_bar->setRecogSett(s, true); // the controller's echo
    });
    m_bar->setRecogSett(twin, true);
    QCOMPARE(profileNames(combo), QStringLiteral("Gesang,Instrument,-,Chor,Chor 2"));
    QCOMPARE(combo->currentText(), QStringLiteral("Chor"));

    combo->setCurrentIndex(combo->findText(QStringLiteral("Chor 2")));
    QCOMPARE(emitted.size(), 1);
    QVERIFY(emitted.first() == twin);
    QCOMPARE(combo->currentText(), QStringLiteral("Chor 2"));
    m_bar->setRecogSett(twin, false);
    QCOMPARE(combo->currentText(), QStringLiteral("Chor 2"));

    // A built-in profile chosen hands its settings over.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Instrument")));
    QVERIFY(emitted.last() == builtin(CRecogSettManager::profileInstrument));

    m_bar->setRecogSett(custom(0.3), true);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(emitted.size(), 2);
    // The panel shows what the bar holds, the soft tolerance only in score mode.
    auto* panel = m_bar->getRecogPanel();
    QCOMPARE(child<QDoubleSpinBox>(panel, "dsbSmooth")->value(), 0.3);
    QVERIFY(!child(panel, "chkSoftTol")->isHidden());
    m_bar->setRecogSett(custom(0.3), false);
    QVERIFY(child(panel, "chkSoftTol")->isHidden());
}

void TestSoundBar::profileAdd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");       // NoButton: no question
    QTest::addColumn<QString>("profiles"); // afterwards
    QTest::addColumn<QString>("shown");

    QTest::newRow("new name") << "Tenor" << int(QMessageBox::NoButton)
                              << "Gesang,Instrument,-,Chor,Tenor"
                              << "Tenor";
    QTest::newRow("overwrite confirmed")
        << "Chor" << int(QMessageBox::Ok) << "Gesang,Instrument,-,Chor"
        << "Chor";
    QTest::newRow("overwrite refused")
        << "Chor" << int(QMessageBox::Cancel) << "Gesang,Instrument,-,Chor"
        << "";
    QTest::newRow("a built-in's name")
        << "Gesang" << int(QMessageBox::NoButton) << "Gesang,Instrument,-,Chor,Gesang"
        << "Gesang";
    QTest::newRow("dialog cancelled")
        << "" << int(QMessageBox::NoButton) << "Gesang,Instrument,-,Chor"
        << "";
}

// The name dialog proposes the last user profile's name; a user profile of the entered name
// is overwritten only after the question.
void TestSoundBar::profileAdd()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(QString, profiles);
    QFETCH(QString, shown);

    m_profiles->addProfile(QStringLiteral("Chor"), custom(0.1));
    m_bar->setRecogSett(custom(0.1), true);
    // Settings of no profile keep the last user profile's name for the proposal.
    const CRecogSettings edited = custom(0.2);
    m_bar->setRecogSett(edited, true);
    QSignalSpy emitted(m_bar.get(), &SoundBar::si_recogSettChanged);

    QString proposed;
    QString question;
    std::shared_ptr<ModalWatch> questionWatch;
    const auto nameWatch = handleNextModal(
        [&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edName"));
            if (!edit) {
                closeModal(w);
                return;
            }
            proposed = edit->text();
            if (name.isEmpty()) {
                closeModal(w);
                return;
            }
            edit->setText(name);
            if (answer != QMessageBox::NoButton)
                questionWatch = answerBox(QMessageBox::StandardButton(answer), &question);
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        },
        kModalWaitMs);
    child<QPushButton>(m_bar->getRecogPanel(), "buProfileAdd")->click();

    QVERIFY(nameWatch->handled);
    QCOMPARE(proposed, QStringLiteral("Chor"));
    if (answer != QMessageBox::NoButton) {
        QVERIFY(questionWatch && questionWatch->handled);
        QCOMPARE(question, "Schema überschreiben|Schema '" + name + "' überschreiben?");
    }
    auto* combo = child<QComboBox>(m_bar.get(), "cbRecogProfile");
    QCOMPARE(profileNames(combo), profiles);
    QCOMPARE(combo->currentText(), shown);
    if (!shown.isEmpty()) {
        CRecogSettings stored;
        m_profiles->getProfile(getComboData(combo).toInt(), stored);
        QVERIFY(stored == edited);
        // Kept beyond the project.
        CRecogSettManager reloaded;
        reloaded.setKey(kProfilesKey, 1);
        reloaded.load();
        QCOMPARE(reloaded.getNumProfiles(), m_profiles->getNumProfiles());
    }
    QCOMPARE(emitted.count(), 0);
}

void TestSoundBar::profileRemoveAndDefault()
{
    m_profiles->addProfile(QStringLiteral("Chor"), custom(0.1));
    m_profiles->addProfile(QStringLiteral("Chor 2"), custom(0.1));
    m_bar->setRecogSett(custom(0.1), true);
    auto* combo = child<QComboBox>(m_bar.get(), "cbRecogProfile");
    auto* panel = m_bar->getRecogPanel();
    auto* remove = child<QPushButton>(panel, "buProfileRemove");
    QVERIFY(remove->isEnabled());

    QString question;
    {
        const auto watch = answerBox(QMessageBox::Cancel, &question);
        remove->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(question, QStringLiteral("Schema löschen|Schema 'Chor' löschen?"));
    QCOMPARE(profileNames(combo), QStringLiteral("Gesang,Instrument,-,Chor,Chor 2"));
    {
        const auto watch = answerBox(QMessageBox::Ok);
        remove->click();
        QVERIFY(watch->handled);
    }
    // The other equal profile is shown now.
    QCOMPARE(profileNames(combo), QStringLiteral("Gesang,Instrument,-,Chor 2"));
    QCOMPARE(combo->currentText(), QStringLiteral("Chor 2"));
    {
        const auto watch = answerBox(QMessageBox::Ok);
        remove->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(profileNames(combo), QStringLiteral("Gesang,Instrument"));
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(!remove->isEnabled());

    // The bar's settings become those of new projects.
    QString info;
    {
        const auto watch = answerBox(QMessageBox::Ok, &info);
        child<QPushButton>(panel, "buProfileDef")->click();
        QVERIFY(watch->handled);
    }
    QCOMPARE(info, QStringLiteral("Optimierung Erkennung|Die aktuelle Einstellung wurde zum "
                                  "Standard für neue Projekte gemacht."));
    QVERIFY(m_profiles->getDefSett() == custom(0.1));
    CRecogSettManager reloaded;
    reloaded.setKey(kProfilesKey, 1);
    reloaded.load();
    QVERIFY(reloaded.getDefSett() == custom(0.1));
    QCOMPARE(reloaded.getNumProfiles(), 2);
}

// --- Volumes, threshold and tips -------------------------------------------------------------

void TestSoundBar::volumesAndThreshold()
{
    auto* wave = child<VolumeSlider>(m_bar.get(), "volWave");
    auto* midi = child<VolumeSlider>(m_bar.get(), "volMidi");
    auto* level = child<LevelWidget>(m_bar.get(), "levWaveIn");
    QCOMPARE(wave->maximum(), 200);
    QCOMPARE(wave->value(), 100);
    QCOMPARE(midi->value(), 100);
    QSignalSpy waveOut(m_bar.get(), &SoundBar::si_waveOutVolChanged);
    QSignalSpy midiOut(m_bar.get(), &SoundBar::si_midiOutVolChanged);
    QSignalSpy thr(m_bar.get(), &SoundBar::si_waveInThrChanged);

    // The controller's echoes change the controls quietly.
    m_bar->setWaveOutVol(150);
    m_bar->setMidiOutVol(40);
    m_bar->setWaveInThr(0.25);
    m_bar->setWaveInLevel(0.6);
    QCOMPARE(wave->value(), 150);
    QCOMPARE(midi->value(), 40);
    QCOMPARE(level->threshold(), 0.25);
    QCOMPARE(level->level(), 0.6);
    QCOMPARE(waveOut.count() + midiOut.count() + thr.count(), 0);

    // The user's changes leave the bar.
    wave->setValue(120);
    midi->setValue(80);
    level->setThreshold(0.4);
    QCOMPARE(waveOut.count(), 1);
    QCOMPARE(waveOut.first().first().toInt(), 120);
    QCOMPARE(midiOut.count(), 1);
    QCOMPARE(midiOut.first().first().toInt(), 80);
    QCOMPARE(thr.count(), 1);
    QCOMPARE(thr.first().first().toDouble(), 0.4);
}

// The volumes take their row or the second row as the window is widened and narrowed one pixel
// at a time through the width where the choice changes, at several heights and text sizes
// (also 125 % and 150 %): every size settles after a few layout events, without nesting its
// layout handling, and the volumes are where the bar says they are.
void TestSoundBar::volumesSettle_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("textScale");
    for (const double scale : {1.0, 1.25, 1.5})
        for (const int height : {454, 300, 600})
            QTest::addRow("%d px high, text %d %%", height, int(scale * 100)) << height << scale;
}

void TestSoundBar::volumesSettle()
{
    QFETCH(int, height);
    QFETCH(double, textScale);
    const QFont appFont = QApplication::font();
    QFont font = appFont;
    font.setPointSizeF(font.pointSizeF() * textScale);
    QApplication::setFont(font);
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(appFont); });

    // As in the program: the bar in the bottom tool-bar area of a main window.
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    m_bar = std::make_unique<SoundBar>(m_profiles.get());
    window.addToolBar(Qt::BottomToolBarArea, m_bar.get());
    const auto releaseBar = qScopeGuard([&] {
        window.removeToolBar(m_bar.get());
        m_bar->setParent(nullptr);
    });
    window.resize(1200, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QWidget* panel = child(m_bar.get(), "wiVolumes");
    const QWidget* line = child(m_bar.get(), "lineVolumes");
    // The width where the row just holds the volumes, from the bar's own measures.
    const int fits = window.width() - m_bar->width() + m_bar->layout()->sizeHint().width()
                     + panel->sizeHint().width();
    LayoutWatch watch(m_bar.get());
    QStringList faults;
    const auto check = [&](int width) {
        window.resize(width, height);
        const bool settled = watch.settle();
        if (watch.maxDepth > 2 || !settled)
            faults << QStringLiteral("%1 px: %2 layout events, nested %3 deep%4")
                          .arg(width)
                          .arg(watch.events)
                          .arg(watch.maxDepth)
                          .arg(settled ? "" : ", not settled");
        // The volumes lie whole in the bar: on the row's right, or in the second row.
        const QRect inBar = QRect(panel->pos(), panel->size());
        if (!m_bar->rect().contains(inBar) || line->isVisible() == m_bar->volumesBelow())
            faults << QStringLiteral("%1 px: volumes at %2,%3 %4x%5 in a bar %6x%7, below %8")
                          .arg(width)
                          .arg(inBar.x())
                          .arg(inBar.y())
                          .arg(inBar.width())
                          .arg(inBar.height())
                          .arg(m_bar->width())
                          .arg(m_bar->height())
                          .arg(m_bar->volumesBelow());
        watch.reset();
    };
    // The widths of the crash in the program's window, then a band around the bar's own.
    for (int width = 775; width <= 790; ++width)
        check(width);
    for (int width = fits - 20; width <= fits + 20; ++width)
        check(width);
    for (int width = fits + 20; width >= fits - 20; --width)
        check(width);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    // Both placements, just beside the width where the choice changes (pictured once per
    // text size).
    const QString picture =
        testOutputDir()
        + QStringLiteral("/soundbar_volumes_%1pct_%2.png").arg(int(textScale * 100));
    for (const bool below : {false, true}) {
        window.resize(below ? fits - 1 : fits, height);
        QVERIFY(watch.settle());
        QCOMPARE(m_bar->volumesBelow(), below);
        if (height == 454)
            QVERIFY(widgettest::savePicture(grabImage(m_bar.get()),
                                            picture.arg(below ? "below" : "row")));
    }
}

void TestSoundBar::toolTipTexts()
{
    // Key names as the platform writes them.
    const QString space = native(QStringLiteral("Space"));
    QCOMPARE(m_bar->getRewindAction()->toolTip(),
             QStringLiteral("Zurück [%1; %2]\n1. Klick -> letzter Vorspielanfang\n2. Klick -> "
                            "Stückanfang")
                 .arg(native(QStringLiteral("Home")), native(QStringLiteral("Ctrl+Left"))));
    QCOMPARE(m_bar->getPlayAction()->toolTip(),
             QStringLiteral("Vorspielen [%1; Doppelklick]").arg(space));
    QCOMPARE(
        m_bar->getMouseAction()->toolTip(),
        QStringLiteral("Mausmodus [%1; mittlere Maustaste]").arg(native(QStringLiteral("Tab"))));
    QCOMPARE(m_bar->getRecordAction()->toolTip(),
             QStringLiteral("Aufnahme [%1]").arg(native(QStringLiteral("Return"))));
    QCOMPARE(m_bar->getTempoAction()->toolTip(), QStringLiteral("Tempo"));
    QCOMPARE(m_bar->getRecogAction()->toolTip(), QStringLiteral("Optimierung Erkennung"));
    // Recording adds Space to the keys, not to the tip.
    setState(CKernel::soundRec);
    QCOMPARE(m_bar->getRecordAction()->toolTip(),
             QStringLiteral("Aufnahme [%1]").arg(native(QStringLiteral("Return"))));
    QCOMPARE(m_bar->statusTip(), QStringLiteral("Sound-Leiste"));
}

// A tip of a transport button or the level meter appears 60 pixels higher than that of
// another widget asked at the same place.
void TestSoundBar::toolTipsLifted()
{
    showBar();
    auto tipTop = [](QWidget* w) -> int {
        const QPoint local(4, 4);
        QHelpEvent event(QEvent::ToolTip, local, w->mapToGlobal(local));
        QApplication::sendEvent(w, &event);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                return top->y() - w->mapToGlobal(local).y();
        return INT_MIN;
    };
    const int usual = tipTop(m_bar->widgetForAction(m_bar->getTempoAction()));
    QVERIFY(usual != INT_MIN);
    QToolTip::hideText();
    for (QWidget* w :
         {m_bar->widgetForAction(m_bar->getRewindAction()),
          m_bar->widgetForAction(m_bar->getRecordAction()), child(m_bar.get(), "levWaveIn")}) {
        QCOMPARE(tipTop(w), usual - 60);
        QToolTip::hideText();
    }
}

// --- Drop-downs ------------------------------------------------------------------------------

// The tempo drop-down opens above its button and is known while it is open; the set button
// closes it before it asks. The recognition drop-down announces itself around its opening.
// Leaves a picture of the bar with the tempo drop-down open.
void TestSoundBar::dropDowns()
{
    m_bar->setRecTempo(0.9);
    m_bar->setTempo(1.08);
    m_bar->setRecogSett(builtin(CRecogSettManager::profileSinging), true);
    m_bar->resize(m_bar->sizeHint().width() + 40, m_bar->sizeHint().height());
    showBar();
    QWidget* tempoButton = m_bar->widgetForAction(m_bar->getTempoAction());

    QRect menuRect;
    bool known = false;
    QImage picture;
    {
        const auto watch = handleNextModal(
            [&](QWidget* w) {
                menuRect = w->geometry();
                known = w == m_bar->getTempoMenu();
                // The bar with the drop-down over it, as the screen shows them.
                // The screen of the headless tests is only 800 pixels wide: the drop-down is
                // drawn at its own size and place, as a wider screen shows it.
                const QRect barRect = m_bar->frameGeometry();
                const QRect dropRect(
                    QPoint(tempoButton->mapToGlobal(QPoint(0, 0)).x(), menuRect.top()),
                    w->sizeHint());
                const QRect all = barRect.united(dropRect).adjusted(-8, -8, 8, 8);
                picture = QImage(all.size(), QImage::Format_ARGB32);
                picture.fill(QColor(180, 180, 180));
                QPainter p(&picture);
                p.drawImage(barRect.topLeft() - all.topLeft(), grabImage(m_bar.get()));
                w->resize(dropRect.size());
                p.drawImage(dropRect.topLeft() - all.topLeft(), grabImage(w));
                p.end();
                closeModal(w);
            },
            kModalWaitMs);
        QTest::mouseClick(tempoButton, Qt::LeftButton);
        QVERIFY(watch->handled);
    }
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(widgettest::savePicture(picture, dir + QStringLiteral("/soundbar_tempo.png")));
    QVERIFY(widgettest::savePicture(grabImage(m_bar.get()), dir + QStringLiteral("/soundbar.png")));
    QVERIFY(known);
    QVERIFY(!m_bar->getTempoMenu());
    const QPoint buttonTop = tempoButton->mapToGlobal(QPoint(0, 0));
    // Left edges aligned, unless the screen's right edge pushes the drop-down back.
    const int screenRight = m_bar->screen()->geometry().right();
    QCOMPARE(menuRect.left(), std::min(buttonTop.x(), screenRight + 1 - menuRect.width()));
    QCOMPARE(menuRect.bottom() + 1, buttonTop.y() - 1);
    // The panel lies whole inside the drop-down, as far as the screen allows.
    QVERIFY(menuRect.width()
            >= std::min(tempoPanel()->sizeHint().width(), m_bar->screen()->geometry().width()));

    // The set button closes the open drop-down before the request leaves.
    bool openAtRequest = true;
    connect(m_bar.get(), &SoundBar::si_recTempoRequest, this,
            [&] { openAtRequest = m_bar->getTempoMenu() && m_bar->getTempoMenu()->isVisible(); });
    {
        setLastPopupMenuCloseTime(-10.0);
        const auto watch = handleNextModal(
            [&](QWidget*) { child<QPushButton>(tempoPanel(), "buRecTempoSet")->click(); },
            kModalWaitMs);
        QTest::mouseClick(tempoButton, Qt::LeftButton);
        QVERIFY(watch->handled);
    }
    QVERIFY(!openAtRequest);

    // The recognition drop-down: true before, false after; taller in score mode, where the
    // soft tolerance is offered.
    QList<bool> opened;
    connect(m_bar.get(), &SoundBar::si_recogSettOpen, this, [&](bool b) { opened << b; });
    QWidget* recogButton = m_bar->widgetForAction(m_bar->getRecogAction());
    int heights[2] = {0, 0};
    for (bool scoreMode : {false, true}) {
        m_bar->setRecogSett(CRecogSettings(), scoreMode);
        setLastPopupMenuCloseTime(-10.0);
        bool openWhileShown = false;
        const auto watch = handleNextModal(
            [&](QWidget* w) {
                openWhileShown = !opened.isEmpty() && opened.last();
                heights[scoreMode] = w->height();
                const auto* panel = m_bar->getRecogPanel();
                QVERIFY(w->rect().contains(QRect(panel->mapTo(w, QPoint(0, 0)), panel->size())));
                closeModal(w);
            },
            kModalWaitMs);
        QTest::mouseClick(recogButton, Qt::LeftButton);
        QVERIFY(watch->handled);
        QVERIFY(openWhileShown);
    }
    QCOMPARE(opened, (QList<bool>{true, false, true, false}));
    QVERIFY2(heights[1] > heights[0],
             qPrintable(QStringLiteral("%1 %2").arg(heights[0]).arg(heights[1])));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    // The profiles are stored in the temporary settings.
    QCoreApplication::setOrganizationName(QStringLiteral("quorilo-test"));
    TestSoundBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundbar.moc"

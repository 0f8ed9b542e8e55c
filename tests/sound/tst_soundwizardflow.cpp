// The sound set-up wizard in use, with a stand-in engine behind the real engine's signals:
// the page flow and the wizard buttons of a first run (finishable without any sound
// device) and of a later run through the calibration pages, the controls that follow the
// engine (volumes on several pages, latencies, gain, devices), failing actions, the test
// sound that is checked before it plays, the beat display of the calibration pages, and
// the keys: Esc then Enter keeps a first run open, Enter after a test goes on.
#include "sound/SoundWizardDlg.h"

#include "analysis/CWavePool.h"
#include "foundation/CSerializer.h"
#include "foundation/LevelWidget.h"
#include "foundation/VolumeSlider.h"
#include "kernel/CRecogSettManager.h"
#include "sound/SoundWizardBallWidget.h"
#include "sound/sounddevicelist.h"

#include "support/fakesoundwizard.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

using namespace widgettest;

namespace {

template<class T>
T* child(const QWidget& parent, const char* name)
{
    T* w = parent.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// The dialog with its engine and the caller's variables.
struct Fixture : FakeWizardCallers
{
    explicit Fixture(bool firstRun)
    {
        dlg = make(manager, firstRun);
        dlg->show();
    }
    QAbstractButton* button(QWizard::WizardButton which) const { return dlg->button(which); }
    QString pageName() const { return dlg->currentPage()->objectName(); }
    // Back, Next visible, Next enabled, Finish visible, Finish enabled, Cancel enabled.
    QString buttons() const
    {
        const auto bit = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
        QString s;
        s += bit(button(QWizard::BackButton)->isEnabled());
        s += bit(button(QWizard::NextButton)->isVisible());
        s += bit(button(QWizard::NextButton)->isEnabled());
        s += bit(button(QWizard::FinishButton)->isVisible());
        s += bit(button(QWizard::FinishButton)->isEnabled());
        s += bit(button(QWizard::CancelButton)->isEnabled());
        return s;
    }
    void next()
    {
        button(QWizard::NextButton)->click();
        QCoreApplication::processEvents();
    }
    template<class T>
    T* get(const char* name) const
    {
        return child<T>(*dlg, name);
    }

    CRecogSettManager manager;
    std::unique_ptr<SoundWizardDlg> dlg;
};

void writeSound(const QString& path, int rate, int count)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream ds(&file);
    CSerializer ar(&ds, true, true);
    serInt32(ar, rate);
    serInt32(ar, count);
    for (int i = 0; i < count; ++i) {
        short s = short(i % 100);
        serShort16(ar, s);
    }
}

} // namespace

class TestSoundWizardFlow : public QObject
{
    Q_OBJECT

private slots:
    void firstRunWithoutDevices();
    void laterRunThroughCalibration();
    void laterRunWithoutCalibration();
    void enterOnTheLastPageFinishes_data();
    void enterOnTheLastPageFinishes();
    void controlsFollowTheEngine();
    void deviceBoxes();
    void soundDevicesInWords_data();
    void soundDevicesInWords();
    void failingActionUnchecksItsButton();
    void testSoundIsChecked();
    void beatDisplay();
    void escapeIgnoredWhileAnActionRuns();
    void escapeThenEnter_data();
    void escapeThenEnter();
    void enterAfterATestGoesOn_data();
    void enterAfterATestGoesOn();
};

void TestSoundWizardFlow::firstRunWithoutDevices()
{
    // The stand-in has no input: the first run still goes to its end and finishes.
    Fixture f(true);
    const char* const pages[][2] = {
        {"pageWelcomeStart", "011001"}, {"pageGen", "111001"},        {"pageWaveOut", "111001"},
        {"pageMidiOut", "111001"},      {"pageWaveIn0", "111001"},    {"pageWaveIn1", "111001"},
        {"pageRecogSett", "111001"},    {"pageWelcomeEnd", "100111"},
    };
    for (const auto& page : pages) {
        QCOMPARE(f.pageName(), QLatin1String(page[0]));
        QVERIFY2(f.buttons() == QLatin1String(page[1]),
                 qPrintable(f.pageName() + QStringLiteral(" ") + f.buttons()));
        if (QLatin1String(page[0]) != QLatin1String("pageWelcomeEnd"))
            f.next();
    }
    QSignalSpy accepted(f.dlg.get(), &QDialog::accepted);
    f.button(QWizard::FinishButton)->click();
    QCOMPARE(accepted.count(), 1);
}

void TestSoundWizardFlow::laterRunThroughCalibration()
{
    Fixture f(false);
    QCOMPARE(f.pageName(), QStringLiteral("pageGen"));
    QCOMPARE(f.buttons(), QStringLiteral("011001"));
    for (int i = 0; i < 6; ++i)
        f.next();
    QCOMPARE(f.pageName(), QStringLiteral("pageCalibr"));
    // "Nein" is the caller's choice: Finish at once; "Ja" brings Next back.
    QVERIFY(f.get<QRadioButton>("rbCalibrNo")->isChecked());
    QCOMPARE(f.buttons(), QStringLiteral("100111"));
    f.get<QRadioButton>("rbCalibrYes")->click();
    QVERIFY(f.calibrate);
    QCOMPARE(f.buttons(), QStringLiteral("111001"));
    f.next();

    // Each calibration page is unlocked by the engine's report; while the action runs
    // nothing leads away from the page.
    struct Step
    {
        const char* page;
        const char* button;
        const char* runningText;
    };
    for (const Step& step : {Step{"pageMidiOutCalibr", "buMidiOutCalibr", "&Stopp"},
                             Step{"pageWaveOutCalibr", "buWaveOutCalibr", "&Stopp"}}) {
        QCOMPARE(f.pageName(), QLatin1String(step.page));
        QCOMPARE(f.buttons(), QStringLiteral("110001"));
        auto* bu = f.get<QPushButton>(step.button);
        QCOMPARE(bu->text(), QStringLiteral("&Start"));
        bu->click();
        QVERIFY(bu->isChecked());
        QCOMPARE(bu->text(), QLatin1String(step.runningText));
        QCOMPARE(f.buttons(), QStringLiteral("010000"));
        QVERIFY(!f.get<QComboBox>("cbWaveOutDev")->isEnabled());
        QVERIFY(!f.get<QComboBox>("cbMidiOutDev")->isEnabled());
        bu->click();
        QVERIFY(!bu->isChecked());
        QCOMPARE(f.engine.getCurrAction(), -1);
        QCOMPARE(f.buttons(), QStringLiteral("111001"));
        f.next();
    }

    // The recording: a finished recording alone unlocks Next.
    QCOMPARE(f.pageName(), QStringLiteral("pageWaveInCalibr0"));
    auto* rec = f.get<QPushButton>("buWaveInCalibrRec");
    QCOMPARE(rec->text(), QStringLiteral("&Aufnahme starten"));
    QCOMPARE(f.buttons(), QStringLiteral("110001"));
    rec->click();
    QCOMPARE(rec->text(), QStringLiteral("&Abbrechen"));
    emit f.engine.si_waveInCalibrRecProgr(40);
    QCOMPARE(f.get<QProgressBar>("prWaveInCalibrRec")->value(), 40);
    // Cancelling the recording leaves none.
    rec->click();
    QCOMPARE(f.buttons(), QStringLiteral("110001"));
    QCOMPARE(f.get<QProgressBar>("prWaveInCalibrRec")->value(), 0);
    rec->click();
    f.engine.finishRecording();
    QVERIFY(!rec->isChecked());
    QCOMPARE(rec->text(), QStringLiteral("&Aufnahme wiederholen"));
    QCOMPARE(f.get<QProgressBar>("prWaveInCalibrRec")->value(), 100);
    QCOMPARE(f.buttons(), QStringLiteral("111001"));
    f.next();

    // The last page: Finish needs the input calibrated.
    QCOMPARE(f.pageName(), QStringLiteral("pageWaveInCalibr1"));
    QCOMPARE(f.buttons(), QStringLiteral("100101"));
    auto* sync = f.get<QPushButton>("buWaveInCalibrSync");
    QVERIFY(sync->isEnabled());
    sync->click();
    QCOMPARE(f.buttons(), QStringLiteral("000100"));
    sync->click();
    QCOMPARE(f.buttons(), QStringLiteral("100111"));

    // Back on the recording page, a new device drops the recording and the sync button.
    f.button(QWizard::BackButton)->click();
    CSoundWizardConfig c = f.engine.getConfig();
    c.waveInDevice = QStringLiteral("other");
    f.engine.setConfig(c);
    QCOMPARE(f.buttons(), QStringLiteral("110001"));
    QVERIFY(!sync->isEnabled());
}

void TestSoundWizardFlow::enterOnTheLastPageFinishes_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first run") << true;
    QTest::newRow("later run, default latencies") << false;
}

// Clicked through to the last page with the mouse, Enter finishes: the focus left on the
// Next button that gave way to Finish does not fall to Cancel.
void TestSoundWizardFlow::enterOnTheLastPageFinishes()
{
    QFETCH(bool, firstRun);
    Fixture f(firstRun);
    f.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dlg.get()));
    for (int i = 0; i < 12 && f.button(QWizard::NextButton)->isVisible(); ++i) {
        QTest::mouseClick(f.button(QWizard::NextButton), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QCOMPARE(f.pageName(), QLatin1String(firstRun ? "pageWelcomeEnd" : "pageCalibr"));
    QVERIFY(f.button(QWizard::FinishButton)->isVisible());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus != f.button(QWizard::CancelButton), "the focus is on Cancel");
    QVERIFY(savePicture(
        grabImage(f.dlg.get()),
        testOutputDir()
            + QStringLiteral("/soundWizardLastPage_%1.png").arg(firstRun ? "first" : "later")));

    QSignalSpy accepted(f.dlg.get(), &QDialog::accepted);
    const auto box = handleNextModal([](QWidget* w) {
        if (auto* mb = qobject_cast<QMessageBox*>(w))
            mb->button(QMessageBox::No)->click();
        else
            closeModal(w);
    });
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!box->handled);
}

void TestSoundWizardFlow::laterRunWithoutCalibration()
{
    Fixture f(false);
    for (int i = 0; i < 6; ++i)
        f.next();
    QCOMPARE(f.pageName(), QStringLiteral("pageCalibr"));
    f.get<QRadioButton>("rbCalibrYes")->click();
    f.get<QRadioButton>("rbCalibrNo")->click();
    QVERIFY(!f.calibrate);
    QSignalSpy accepted(f.dlg.get(), &QDialog::accepted);
    f.button(QWizard::FinishButton)->click();
    QCOMPARE(accepted.count(), 1);
}

void TestSoundWizardFlow::controlsFollowTheEngine()
{
    Fixture f(false);
    // One MIDI volume on five pages, one wave volume on three.
    f.get<VolumeSlider>("volWaveOutCalibrMidi")->setValue(130);
    QCOMPARE(f.engine.getConfig().midiOutVolume, 130);
    for (const char* name : {"volMidiOutVol", "volMidiOutCalibrVol", "volWaveOutCalibrMidi",
                             "volWaveInCalibr0Midi", "volWaveInCalibr1Midi"})
        QCOMPARE(f.get<VolumeSlider>(name)->value(), 130);
    f.get<VolumeSlider>("volWaveInCalibr1Wave")->setValue(70);
    QCOMPARE(f.engine.getConfig().waveOutVolume, 70);
    for (const char* name : {"volWaveOutVol", "volWaveOutCalibrWave", "volWaveInCalibr1Wave"})
        QCOMPARE(f.get<VolumeSlider>(name)->value(), 70);

    // Latencies in steps of 10 ms; a value between steps keeps its label.
    f.get<QSlider>("slMidiOutCalibrLat")->setValue(23);
    QCOMPARE(f.engine.getConfig().midiOutLatency, 230);
    f.get<QSlider>("slWaveOutCalibrLat")->setValue(31);
    QCOMPARE(f.engine.getConfig().waveOutLatency, 310);
    f.get<QSlider>("slWaveInCalibrLat")->setValue(9);
    QCOMPARE(f.engine.getConfig().waveInLatency, 90);
    CSoundWizardConfig c = f.engine.getConfig();
    c.waveInLatency = 155;
    f.engine.setConfig(c);
    QCOMPARE(f.get<QSlider>("slWaveInCalibrLat")->value(), 15);
    QVERIFY(f.get<QLabel>("lbWaveInCalibrLat")->text().contains(QStringLiteral(">155 ms<")));

    // The software gain.
    auto* check1 = f.get<QCheckBox>("chkWaveIn1Amplif");
    auto* slider0 = f.get<QSlider>("slWaveIn0Amplif");
    QVERIFY(!check1->isChecked());
    QVERIFY(slider0->isHidden());
    f.get<QCheckBox>("chkWaveIn0Amplif")->click();
    QCOMPARE(f.engine.getConfig().waveInGain, 5.0);
    QVERIFY(check1->isChecked());
    QVERIFY(!slider0->isHidden());
    QCOMPARE(slider0->value(), 5);
    f.get<QSlider>("slWaveIn1Amplif")->setValue(12);
    QCOMPARE(f.engine.getConfig().waveInGain, 12.0);
    QCOMPARE(slider0->value(), 12);
    check1->click();
    QCOMPARE(f.engine.getConfig().waveInGain, 1.0);
    QVERIFY(slider0->isHidden());

    // The threshold belongs to the caller.
    auto* level = f.get<LevelWidget>("levWaveIn1Level");
    level->setThreshold(0.6);
    QCOMPARE(f.threshold, 0.6);
    // The recognition profile is copied into the caller's settings.
    auto* profiles = f.get<QComboBox>("cbRecogSett");
    profiles->setCurrentIndex(1);
    CRecogSettings expected;
    f.manager.getProfile(profiles->itemData(1).toInt(), expected);
    QVERIFY(f.recogSett == expected);
}

void TestSoundWizardFlow::deviceBoxes()
{
    Fixture f(false);
    auto* box = f.get<QComboBox>("cbMidiOutDev");
    // The MIDI ports are the engine's, listed by its own client: the dialog asks no port
    // of the system (nor the program's synth) itself.
    const auto items = [box] {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    QCOMPARE(items(), (QStringList{"[Standardgerät]", "Fake Port 1"}));
    QCOMPARE(box->currentIndex(), 0);
    // A port that appears is listed at the next refresh; the choice stays.
    f.engine.midiPorts << QStringLiteral("Fake Port 2");
    f.dlg->_on_timer();
    QCOMPARE(items(), (QStringList{"[Standardgerät]", "Fake Port 1", "Fake Port 2"}));
    QCOMPARE(box->currentIndex(), 0);
    // A configured device that is not present is offered at the end and stays chosen.
    CSoundWizardConfig c = f.engine.getConfig();
    c.midiOutDevice = QStringLiteral("Gone Port");
    f.engine.setConfig(c);
    QCOMPARE(box->itemText(box->count() - 1), QStringLiteral("Gone Port"));
    QCOMPARE(box->currentIndex(), box->count() - 1);
    // Choosing the default stores an empty name.
    box->setCurrentIndex(0);
    QCOMPARE(f.engine.getConfig().midiOutDevice, QString());
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->findText(QStringLiteral("Gone Port")), -1);
}

void TestSoundWizardFlow::soundDevicesInWords_data()
{
    QTest::addColumn<QStringList>("names"); // as Qt lists them
    QTest::addColumn<QStringList>("items"); // name|text, "+" before a plug-in
    QTest::newRow("the sound system's plug-ins after the devices")
        << QStringList{"default", "lavrate", "samplerate", "speexrate", "jack", "oss",
                       "pulse",   "speex",   "upmix",      "vdownmix",  "",     "nullsink"}
        << QStringList{"default|Standardgerät des Systems (default)",
                       "pulse|Sound-Server PulseAudio (pulse)",
                       "nullsink|nullsink",
                       "+lavrate|lavrate (Filter des Sound-Systems)",
                       "+samplerate|samplerate (Filter des Sound-Systems)",
                       "+speexrate|speexrate (Filter des Sound-Systems)",
                       "+jack|jack (Filter des Sound-Systems)",
                       "+oss|oss (Filter des Sound-Systems)",
                       "+speex|speex (Filter des Sound-Systems)",
                       "+upmix|upmix (Filter des Sound-Systems)",
                       "+vdownmix|vdownmix (Filter des Sound-Systems)"};
    QTest::newRow("sound cards by their names, repeats once")
        << QStringList{"sysdefault:CARD=PCH", "dmix:CARD=PCH,DEV=0", "front:CARD=PCH,DEV=0",
                       "sysdefault:CARD=PCH"}
        << QStringList{"sysdefault:CARD=PCH|Soundkarte PCH (sysdefault:CARD=PCH)",
                       "front:CARD=PCH,DEV=0|Soundkarte PCH (front:CARD=PCH,DEV=0)",
                       "+dmix:CARD=PCH,DEV=0|dmix:CARD=PCH,DEV=0 (Filter des Sound-Systems)"};
}

void TestSoundWizardFlow::soundDevicesInWords()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, items);
    QStringList got;
    for (const CSoundDeviceItem& item :
         soundDeviceItems(std::vector<QString>(names.begin(), names.end())))
        got << (item.plugin ? QStringLiteral("+") : QString()) + item.name + '|' + item.text;
    QCOMPARE(got, items);
}

void TestSoundWizardFlow::failingActionUnchecksItsButton()
{
    Fixture f(false);
    f.engine.failText = QStringLiteral("Fehler: Der Port ist belegt.");
    QString title;
    QString text;
    auto watch = handleNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    auto* bu = f.get<QPushButton>("buMidiOutCalibr");
    bu->click();
    QVERIFY(watch->handled);
    QCOMPARE(title, QStringLiteral("Kalibrierung Midi-Ausgabe"));
    QCOMPARE(text, f.engine.failText);
    QVERIFY(!bu->isChecked());
    QCOMPARE(f.engine.getCurrAction(), -1);
    QVERIFY(!f.engine.getCalibrState().midiOutCalibrated);
}

void TestSoundWizardFlow::testSoundIsChecked()
{
    // The dialog reads the test sound from the module directory, here the test's folder.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    const QString path = dir + QStringLiteral("/forelle22050.bin");
    QVERIFY(QDir().mkpath(dir));
    QFile::remove(path);

    Fixture f(false);
    auto* bu = f.get<QPushButton>("buWaveOutTest");
    const auto pressExpectingError = [&](const QString& expected) {
        QString title;
        QString text;
        auto watch = handleNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        bu->click();
        QVERIFY(watch->handled);
        QCOMPARE(title, QStringLiteral("Test Wave-Ausgabe"));
        QCOMPARE(text, expected);
        QVERIFY(!bu->isChecked());
        QCOMPARE(f.engine.getCurrAction(), -1);
    };
    pressExpectingError(QStringLiteral("Fehler: Kann Datei '%1' nicht laden.").arg(path));
    writeSound(path, 44100, 1000);
    pressExpectingError(
        QStringLiteral("Fehler: Die Sound-Datei '%1' besitzt eine falsche Sample-Rate.").arg(path));
    writeSound(path, 22050, 1000);
    QFile::resize(path, 900);
    pressExpectingError(QStringLiteral("Fehler: Die Sound-Datei '%1' ist beschädigt.").arg(path));

    writeSound(path, 22050, 1000);
    bu->click();
    QVERIFY(bu->isChecked());
    QVERIFY(f.engine.testPool);
    QCOMPARE(f.engine.testPool->getSize(), 1000);
    QCOMPARE(f.engine.testPool->getSampleRate(), 22050);
    // The engine ends the test when the sound has played.
    f.engine.stopAction();
    QVERIFY(!bu->isChecked());
    QFile::remove(path);
    // Once loaded, the sound serves every later test.
    bu->click();
    QVERIFY(bu->isChecked());
    bu->click();
}

void TestSoundWizardFlow::beatDisplay()
{
    Fixture f(false);
    auto* note = f.get<QLabel>("lbMidiOutCalibrNote");
    auto* ball = f.get<SoundWizardBallWidget>("wiMidiOutCalibrBall");
    const QImage none = note->pixmap(Qt::ReturnByValue).toImage();
    emit f.engine.si_midiOutCalibrNote(2.7);
    const QImage lit =
        QImage(QStringLiteral(":/gui/images/soundWizardNote2.png")).convertToFormat(none.format());
    QCOMPARE(note->pixmap(Qt::ReturnByValue).toImage().convertToFormat(none.format()), lit);
    QCOMPARE(ball->progress(), 2.7);
    emit f.engine.si_midiOutCalibrNote(-1.0);
    QCOMPARE(note->pixmap(Qt::ReturnByValue).toImage(), none);
    QCOMPARE(ball->progress(), -1.0);

    auto* recNote = f.get<QLabel>("lbWaveInCalibrNote");
    emit f.engine.si_waveInCalibrRecNote(3.2);
    const QImage three =
        QImage(QStringLiteral(":/gui/images/soundWizardNote3.png")).convertToFormat(none.format());
    QCOMPARE(recNote->pixmap(Qt::ReturnByValue).toImage().convertToFormat(none.format()), three);
}

void TestSoundWizardFlow::escapeIgnoredWhileAnActionRuns()
{
    Fixture f(true);
    f.next();
    f.next();
    QCOMPARE(f.pageName(), QStringLiteral("pageWaveOut"));
    f.engine.startMidiOutTest();
    QVERIFY(!f.button(QWizard::CancelButton)->isEnabled());
    QSignalSpy rejected(f.dlg.get(), &QDialog::rejected);
    auto watch = handleNextModal();
    QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    // A box would have held keyClick until the watch answered it.
    QVERIFY(!watch->handled);
    watch.reset();
    QCOMPARE(rejected.count(), 0);
    // The test ends by itself; then cancelling the first run asks to quit, and the user
    // can answer either way.
    f.engine.stopAction();
    QVERIFY(f.button(QWizard::CancelButton)->isEnabled());
    auto ask = handleNextModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Sound-Einrichtung abbrechen und Programm beenden?"));
        box->button(QMessageBox::Yes)->click();
    });
    QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    QVERIFY(ask->handled);
    QCOMPARE(rejected.count(), 1);
}

void TestSoundWizardFlow::escapeThenEnter_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("closes");
    // Cancelling the first run ends the program: a hasty Enter keeps the set-up open.
    QTest::newRow("first run") << true << false;
    QTest::newRow("later run") << false << true;
}

// Esc asks whether to cancel; Enter then takes the question's default answer.
void TestSoundWizardFlow::escapeThenEnter()
{
    QFETCH(bool, firstRun);
    QFETCH(bool, closes);
    Fixture f(firstRun);
    f.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dlg.get()));
    QSignalSpy rejected(f.dlg.get(), &QDialog::rejected);
    QString question;
    QImage picture;
    auto ask = handleNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        question = box->text();
        picture = grabImage(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    QVERIFY(ask->handled);
    QCOMPARE(question, firstRun
                           ? QStringLiteral("Sound-Einrichtung abbrechen und Programm beenden?")
                           : QStringLiteral("Sound-Einrichtung abbrechen und alle "
                                            "Änderungen verwerfen?"));
    QCOMPARE(rejected.count(), closes ? 1 : 0);
    QCOMPARE(f.dlg->isVisible(), !closes);
    QVERIFY(savePicture(picture, testOutputDir()
                                     + QStringLiteral("/soundWizardCancelQuestion_%1.png")
                                           .arg(firstRun ? "first" : "later")));
}

void TestSoundWizardFlow::enterAfterATestGoesOn_data()
{
    QTest::addColumn<bool>("calibrate"); // the way through the calibration pages
    QTest::addColumn<int>("steps");      // Next clicks from the first page
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("nextPage");
    QTest::newRow("wave output test") << false << 1 << "buWaveOutTest"
                                      << "pageMidiOut";
    QTest::newRow("MIDI output test") << false << 2 << "buMidiOutTest"
                                      << "pageWaveIn0";
    QTest::newRow("MIDI output calibration") << true << 7 << "buMidiOutCalibr"
                                             << "pageWaveOutCalibr";
}

// A test or calibration started with a click and ended: Enter goes on to the next page,
// it does not start the test again.
void TestSoundWizardFlow::enterAfterATestGoesOn()
{
    QFETCH(bool, calibrate);
    QFETCH(int, steps);
    QFETCH(QString, button);
    QFETCH(QString, nextPage);
    // The wave output test plays the test sound of the module directory.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    QVERIFY(QDir().mkpath(dir));
    writeSound(dir + QStringLiteral("/forelle22050.bin"), 22050, 1000);

    Fixture f(false);
    f.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dlg.get()));
    for (int i = 0; i < steps; ++i) {
        if (f.pageName() == QLatin1String("pageCalibr") && calibrate) {
            // On the round mark: the button is wider than its text.
            auto* yes = f.get<QRadioButton>("rbCalibrYes");
            QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
        }
        QTest::mouseClick(f.button(QWizard::NextButton), Qt::LeftButton);
    }
    auto* bu = f.dlg->findChild<QPushButton*>(button);
    QVERIFY(bu);
    QVERIFY(bu->isVisible());
    QTest::mouseClick(bu, Qt::LeftButton);
    QVERIFY(bu->isChecked());
    QCOMPARE(QApplication::focusWidget(), bu);
    // The engine ends the test when it has played.
    f.engine.stopAction();
    QVERIFY(!bu->isChecked());
    const QString page = f.pageName();
    QSignalSpy started(&f.engine, &CSoundWizard::si_actionStarted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(started.count(), 0);
    QCOMPARE(f.engine.getCurrAction(), -1);
    QVERIFY2(f.pageName() == nextPage, qPrintable(page + QStringLiteral(" -> ") + f.pageName()));
    QFile::remove(dir + QStringLiteral("/forelle22050.bin"));
}

QTEST_MAIN(TestSoundWizardFlow)
#include "tst_soundwizardflow.moc"

// The sound set-up wizard's form and dialog set-up: the pages of a first-start run and of
// a later run, the controls' ranges and the desktop hints, the recognition profiles, the
// pictures (the lit keys under the ball's landing points), cancelling, and every page
// laid out without clipped texts (each page is written as a PNG into the build's test
// output).
#include "sound/SoundWizardDlg.h"

#include "foundation/CCatalogues.h"
#include "foundation/VolumeSlider.h"
#include "kernel/CRecogSettManager.h"

#include "support/fakesoundwizard.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

const char* const kPages[13][2] = {
    {"pageWelcomeStart", "Willkommen"},
    {"pageGen", "1) Allgemeines"},
    {"pageWaveOut", "2) Wave-Ausgabe"},
    {"pageMidiOut", "3) Midi-Ausgabe"},
    {"pageWaveIn0", "4) Aufnahme: Gerät"},
    {"pageWaveIn1", "5) Aufnahme: Schwellwert"},
    {"pageRecogSett", "6) Optimierung Erkennung"},
    {"pageWelcomeEnd", "Fertig"},
    {"pageCalibr", "Zeitliche Kalibrierung"},
    {"pageMidiOutCalibr", "7) Latenzzeit Midi-Ausgabe"},
    {"pageWaveOutCalibr", "8) Latenzzeit Wave-Ausgabe"},
    {"pageWaveInCalibr0", "9) Latenzzeit Aufnahme (1. Schritt)"},
    {"pageWaveInCalibr1", "10) Latenzzeit Aufnahme (2. Schritt)"},
};

template<class T>
T* child(const QWidget& parent, const char* name)
{
    T* w = parent.findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// Shows every page of the dialog in turn: each one's texts fit, and its picture is saved.
void checkPages(SoundWizardDlg& dlg, const QString& run)
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output/soundwizard");
    QVERIFY(QDir().mkpath(dir));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int id : dlg.pageIds()) {
        dlg.setStartId(id);
        dlg.restart();
        QCOMPARE(dlg.currentId(), id);
        QCoreApplication::processEvents();
        QWizardPage* page = dlg.currentPage();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                continue;
            const QString problem = widgettest::clipProblem(w);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(page->objectName() + QStringLiteral(" ") + problem));
        }
        const QImage shot = grabImage(&dlg);
        QVERIFY(widgettest::savePicture(shot, QStringLiteral("%1/%2_%3_%4.png")
                                                  .arg(dir, run)
                                                  .arg(id, 2, 10, QLatin1Char('0'))
                                                  .arg(page->objectName())));
    }
}

} // namespace

class TestSoundWizardDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRunPages();
    void laterRunPages();
    void controlSetUp();
    void desktopHints();
    void recognitionProfiles();
    void pictures();
    void keyboardPicturesUnderTheBall();
    void cancelling_data();
    void cancelling();
    void cancelIgnoredWhileDisabled();
    void pagesShowAllTexts();

private:
    // The dialogs of both runs, shared by the tests that only look at them.
    CRecogSettManager m_manager;
    FakeWizardCallers m_callers;
    std::unique_ptr<SoundWizardDlg> m_first;
    std::unique_ptr<SoundWizardDlg> m_later;
};

void TestSoundWizardDlg::initTestCase()
{
    m_first = m_callers.make(m_manager, true);
    m_later = m_callers.make(m_manager, false);
}

void TestSoundWizardDlg::firstRunPages()
{
    SoundWizardDlg& dlg = *m_first;
    QCOMPARE(dlg.objectName(), QStringLiteral("SoundWizardDlg"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Sound-Einrichtung"));
    QCOMPARE(dlg.wizardStyle(), QWizard::MacStyle);
    QCOMPARE(dlg.options(), QWizard::WizardOptions(QWizard::HelpButtonOnRight));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dlg.pageIds().size(), 13);
    for (int id = 0; id < 13; ++id) {
        QWizardPage* page = dlg.page(id);
        QVERIFY(page);
        QCOMPARE(page->objectName(), QLatin1String(kPages[id][0]));
        QCOMPARE(page->title(), QString::fromUtf8(kPages[id][1]));
        QVERIFY(page->subTitle().isEmpty());
    }
    // The welcome page is at least as large as the general page.
    const QSize gen = dlg.page(1)->sizeHint();
    QVERIFY(dlg.page(0)->minimumWidth() >= gen.width());
    QVERIFY(dlg.page(0)->minimumHeight() >= gen.height());
    QCOMPARE(dlg.startId(), 0);
}

void TestSoundWizardDlg::laterRunPages()
{
    SoundWizardDlg& dlg = *m_later;
    const QList<int> ids{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
    QCOMPARE(dlg.pageIds(), ids);
    QVERIFY(!dlg.findChild<QWizardPage*>(QStringLiteral("pageWelcomeStart")));
    QVERIFY(!dlg.findChild<QWizardPage*>(QStringLiteral("pageWelcomeEnd")));
    QCOMPARE(dlg.startId(), 1);
    QVERIFY(dlg.page(1)->minimumWidth() >= dlg.page(1)->sizeHint().width());
    QVERIFY(dlg.page(1)->minimumHeight() >= dlg.page(1)->sizeHint().height());
    // No bigger than its pages need.
    QVERIFY(dlg.width() < 604);
}

void TestSoundWizardDlg::controlSetUp()
{
    SoundWizardDlg& dlg = *m_later;

    for (const char* name : {"slMidiOutCalibrLat", "slWaveOutCalibrLat", "slWaveInCalibrLat"}) {
        auto* slider = child<QSlider>(dlg, name);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 70);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
    }
    for (const char* name : {"slWaveIn0Amplif", "slWaveIn1Amplif"}) {
        auto* slider = child<QSlider>(dlg, name);
        QCOMPARE(slider->minimum(), 5);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY(!slider->toolTip().isEmpty());
    }
    for (const char* name : {"volWaveOutVol", "volMidiOutVol", "volMidiOutCalibrVol",
                             "volWaveOutCalibrWave", "volWaveOutCalibrMidi", "volWaveInCalibr0Midi",
                             "volWaveInCalibr1Wave", "volWaveInCalibr1Midi"}) {
        auto* slider = child<VolumeSlider>(dlg, name);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 200);
        QCOMPARE(slider->scaleLineCount(), 4);
    }
    // The device pages' volume sliders may grow to 1.5 times their hint, the others not.
    QCOMPARE(child<VolumeSlider>(dlg, "volWaveOutVol")->maximumWidth(), 105);
    QCOMPARE(child<VolumeSlider>(dlg, "volWaveOutCalibrWave")->maximumWidth(), 70);

    // A latency label is wide enough for every value from the start.
    for (const char* name : {"lbMidiOutCalibrLat", "lbWaveOutCalibrLat", "lbWaveInCalibrLat"}) {
        auto* label = child<QLabel>(dlg, name);
        QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
        for (int ms : {0, 155, 700}) {
            label->setText(QStringLiteral("<font size=4>%1 ms</font>").arg(ms));
            QVERIFY(label->sizeHint().width() <= label->minimumWidth());
        }
        label->setText(QStringLiteral("<font size=4>000 ms</font>"));
    }
    // The gain row keeps its height when the slider is hidden.
    auto* check = child<QCheckBox>(dlg, "chkWaveIn0Amplif");
    auto* slider = child<QSlider>(dlg, "slWaveIn0Amplif");
    QCOMPARE(check->minimumHeight(), slider->minimumHeight());
    QVERIFY(check->minimumHeight() >= slider->sizeHint().height());
    QVERIFY(check->minimumHeight() >= check->sizeHint().height());

    QVERIFY(child<QLabel>(dlg, "lbWaveIn0HintMicro")->isHidden());
    QVERIFY(child<QLabel>(dlg, "lbWaveIn1HintMicro")->isHidden());
    QCOMPARE(child<QComboBox>(dlg, "cbWaveOutDev")->sizeAdjustPolicy(),
             QComboBox::AdjustToContents);
    QCOMPARE(
        child<QComboBox>(dlg, "cbWaveInDev")->palette().color(QPalette::Active, QPalette::Base),
        QColor(Qt::white));
    QVERIFY(child<QRadioButton>(dlg, "rbCalibrYes")->font().pointSizeF()
            > child<QRadioButton>(dlg, "rbCalibrYes")->parentWidget()->font().pointSizeF());
    // Buddies carry the mnemonics of the rich-text labels.
    QCOMPARE(child<QLabel>(dlg, "label_18")->buddy(), child<QWidget>(dlg, "cbWaveOutDev"));
    QCOMPARE(child<QLabel>(dlg, "label_42")->buddy(), child<QWidget>(dlg, "slWaveInCalibrLat"));
}

void TestSoundWizardDlg::desktopHints()
{
    SoundWizardDlg& dlg = *m_first;
    for (QLabel* label : dlg.findChildren<QLabel*>()) {
        QVERIFY2(!label->text().contains(QStringLiteral("XXX")), qPrintable(label->objectName()));
        QVERIFY(!label->text().contains(QStringLiteral("Taskleiste")));
    }
    const QString volume = child<QLabel>(dlg, "lbWaveOutHintVol")->text();
    QVERIFY(volume.contains(QStringLiteral("(Sound-Symbol in der Desktop-Leiste).")));
    QCOMPARE(child<QLabel>(dlg, "lbMidiOutHintVol")->text(), volume);
    QVERIFY(child<QLabel>(dlg, "lbMidiOutHintDev")
                ->text()
                .contains(QStringLiteral("(Sound-Symbol in der Desktop-Leiste -&#8288;> "
                                         "Sound-Einstellungen -&#8288;> Ausgabe).")));
    const QString level = child<QLabel>(dlg, "lbWaveIn0HintLevel")->text();
    QVERIFY(level.contains(
        QStringLiteral("Eingabe -&#8288;> Gerät auswählen -&#8288;> Eingangslautstärke)")));
    QCOMPARE(child<QLabel>(dlg, "lbWaveIn1HintLevel")->text(), level);
}

void TestSoundWizardDlg::recognitionProfiles()
{
    CRecogSettManager manager;
    {
        FakeWizardCallers callers;
        const auto owned = callers.make(manager, false);
        SoundWizardDlg& dlg = *owned;
        auto* combo = child<QComboBox>(dlg, "cbRecogSett");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), manager.getProfileName(1));
        QCOMPARE(combo->itemData(1).toInt(), 1);
        QVERIFY(combo->font().italic());
    }
    manager.addProfile(QStringLiteral("Mein Chor"), CRecogSettings());
    FakeWizardCallers callers;
    const auto owned = callers.make(manager, false);
    SoundWizardDlg& dlg = *owned;
    auto* combo = child<QComboBox>(dlg, "cbRecogSett");
    QCOMPARE(combo->count(), 4);
    QVERIFY(!combo->itemData(2).isValid()); // the separator
    QCOMPARE(combo->itemText(3), QStringLiteral("Mein Chor"));
    QCOMPARE(combo->itemData(3).toInt(), 2);
}

void TestSoundWizardDlg::pictures()
{
    SoundWizardDlg& dlg = *m_first;
    QVERIFY(!dlg.pixmap(QWizard::BackgroundPixmap).isNull());
    for (const char* name : {"label_56", "label_4", "label_8", "label_59", "lbHelpMenu",
                             "lbMidiOutCalibrNote", "lbWaveInCalibrNote"}) {
        auto* label = child<QLabel>(dlg, name);
        QVERIFY2(!label->pixmap(Qt::ReturnByValue).isNull(), name);
        QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    }
    for (const char* name : {"buWaveOutTest", "buMidiOutTest", "buMidiOutCalibr", "buWaveOutCalibr",
                             "buWaveInCalibrRec", "buWaveInCalibrSync"}) {
        auto* button = child<QPushButton>(dlg, name);
        QVERIFY(button->isCheckable());
        QCOMPARE(button->iconSize(), QSize(20, 20));
        const QIcon icon = button->icon();
        QVERIFY2(!icon.pixmap(20, QIcon::Normal, QIcon::Off).isNull(), name);
        QVERIFY(icon.pixmap(20, QIcon::Normal, QIcon::Off).toImage()
                != icon.pixmap(20, QIcon::Normal, QIcon::On).toImage());
    }
    QVERIFY(!QPixmap(QStringLiteral(":/gui/images/helpMenuGo_en.png")).isNull());
}

void TestSoundWizardDlg::keyboardPicturesUnderTheBall()
{
    // The ball lands at x = 11, 50, 89 on beats 0, 1, 2 and at 50 on beat 3: that key is the
    // lit one of the beat's picture, below the black keys. (The dialogs of initTestCase have
    // registered the pictures.)
    const int keyX[3] = {11, 50, 89};
    const int litOnBeat[4] = {0, 1, 2, 1};
    for (int picture = -1; picture < 4; ++picture) {
        const QString path =
            picture < 0 ? QStringLiteral(":/gui/images/soundWizardNoteNone.png")
                        : QStringLiteral(":/gui/images/soundWizardNote%1.png").arg(picture);
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.width(), 100);
        for (int key = 0; key < 3; ++key) {
            const QColor c = pixel(image, keyX[key], image.height() - 6);
            const bool lit = picture >= 0 && litOnBeat[picture] == key;
            QCOMPARE(c.alpha(), 255);
            // Lit keys are yellow to orange, the others white to light grey.
            QVERIFY2(lit == (c.blue() < c.red() - 60),
                     qPrintable(QStringLiteral("%1 key %2").arg(path).arg(key)));
        }
    }
}

void TestSoundWizardDlg::cancelling_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("question");

    const QString quit = QStringLiteral("Sound-Einrichtung abbrechen und Programm beenden?");
    const QString discard =
        QStringLiteral("Sound-Einrichtung abbrechen und alle Änderungen verwerfen?");
    QTest::newRow("first run, yes") << true << true << quit;
    QTest::newRow("first run, no") << true << false << quit;
    QTest::newRow("later run, yes") << false << true << discard;
    QTest::newRow("later run, no") << false << false << discard;
}

void TestSoundWizardDlg::cancelling()
{
    QFETCH(bool, firstRun);
    QFETCH(bool, confirm);
    QFETCH(QString, question);

    CRecogSettManager manager;
    FakeWizardCallers callers;
    const auto owned = callers.make(manager, firstRun);
    SoundWizardDlg& dlg = *owned;
    dlg.show();
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    QString title;
    QString text;
    auto watch = handleNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        box->button(confirm ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    dlg.button(QWizard::CancelButton)->click();
    QVERIFY(watch->handled);
    QCOMPARE(title, QStringLiteral("Sound-Einrichtung"));
    QCOMPARE(text, question);
    QCOMPARE(rejected.count(), confirm ? 1 : 0);
    QCOMPARE(dlg.isVisible(), !confirm);
}

void TestSoundWizardDlg::cancelIgnoredWhileDisabled()
{
    // While an action runs the Cancel button is disabled: Esc and closing do nothing.
    CRecogSettManager manager;
    FakeWizardCallers callers;
    const auto owned = callers.make(manager, true);
    SoundWizardDlg& dlg = *owned;
    dlg.show();
    dlg.button(QWizard::CancelButton)->setEnabled(false);
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    auto watch = handleNextModal({}, 200);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    QVERIFY(!watch->handled);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(dlg.isVisible());
}

void TestSoundWizardDlg::pagesShowAllTexts()
{
    // Runs last: it moves the dialogs' start pages. The wizard's buttons in German, as the
    // program installs Qt's catalogue.
    const CCatalogues catalogues(QStringLiteral("de"),
                                 QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    QVERIFY(catalogues.getLoaded().contains("qtbase_de"));
    checkPages(*m_first, QStringLiteral("first"));
    checkPages(*m_later, QStringLiteral("later"));
}

QTEST_MAIN(TestSoundWizardDlg)
#include "tst_soundwizarddlg.moc"

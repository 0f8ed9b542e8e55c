// The recognition settings panel and its pitch-range dialog: showing settings quietly,
// every edit emitting the whole copy, the soft tolerance travelling while hidden, the
// range taken over only from an accepted dialog, and the range text in both tone names.
#include "panels/RecogPitchAreaDlg.h"
#include "panels/RecogSettWidget.h"

#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "panels/PitchAreaWidget.h"
#include "view/Claviature.h"

#include "support/helplog.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QtTest>

#include <functional>
#include <memory>

using namespace widgettest;

Q_DECLARE_METATYPE(std::function<void(RecogSettWidget&)>)

namespace {

using Edit = std::function<void(RecogSettWidget&)>;

// Every field, the windows at 4 decimals.
QString describe(const CRecogSettings& s)
{
    return QStringLiteral("shown %1..%2 recog %3..%4 corr %5 discr %6 smooth %7 softTol %8")
        .arg(s.pitchMin)
        .arg(s.pitchMax)
        .arg(s.recPitchMin)
        .arg(s.recPitchMax)
        .arg(s.pitchCorr)
        .arg(s.discrPitchWin, 0, 'f', 4)
        .arg(s.smoothWin, 0, 'f', 4)
        .arg(s.softTol);
}

// Settings unlike the defaults in every field.
CRecogSettings sample()
{
    CRecogSettings s;
    s.pitchMin = 30;
    s.pitchMax = 100;
    s.recPitchMin = 48;
    s.recPitchMax = 72;
    s.pitchCorr = false;
    s.discrPitchWin = 0.1;
    s.smoothWin = 0.2;
    s.softTol = false;
    return s;
}

// The panel's controls by name.
template<class T = QWidget>
T* control(const QWidget& panel, const char* name)
{
    T* w = panel.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
// 0 semitones, 1 smoothing.
QDoubleSpinBox* box(const QWidget& panel, int i)
{
    return control<QDoubleSpinBox>(panel, i == 0 ? "dsbDiscrPitch" : "dsbSmooth");
}
QSlider* slider(const QWidget& panel, int i)
{
    return control<QSlider>(panel, i == 0 ? "slDiscrPitch" : "slSmooth");
}
QCheckBox* outliers(const QWidget& panel)
{
    return control<QCheckBox>(panel, "chkPitchCorr");
}
QCheckBox* softTolBox(const QWidget& panel)
{
    return control<QCheckBox>(panel, "chkSoftTol");
}
QPushButton* pushButton(const QWidget& panel, const char* name)
{
    return control<QPushButton>(panel, name);
}
QLabel* rangeLabel(const QWidget& panel)
{
    return control<QLabel>(panel, "lbPitchArea");
}

// Runs the action with a kernel whose tone names are English or German.
void withToneNames(bool english, const std::function<void()>& action)
{
    {
        CKernel identity; // fixes the settings' organisation and application
    }
    QSettings().setValue(QStringLiteral("kernel/language"),
                         english ? QStringLiteral("en") : QStringLiteral("de"));
    CKernel kernel;
    QCOMPARE(kernel.getToneNamesEn(), english);
    action();
}

// Drags the upper end of the selector's marked range onto the key.
void dragUpperEnd(PitchAreaWidget* selector, int pitch)
{
    const Claviature* clav = selector->findChild<Claviature*>();
    auto point = [clav](int p) { return clav->getKeyRect(p, true).center().toPoint(); };
    dragMouse(selector, point(selector->getMarkPitch1()), point(pitch));
}

} // namespace

class TestRecogSettWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showingEmitsNothing_data();
    void showingEmitsNothing();
    void editsEmitWholeCopy_data();
    void editsEmitWholeCopy();
    void boxAndSliderMeetAgain();
    void softTolHiddenInFreePractice();
    void profileButtons();
    void pitchRangeDialog_data();
    void pitchRangeDialog();
    void pitchAreaText_data();
    void pitchAreaText();
    void dialogSetUp();
    void dialogHelp();
    void pictures();
};

void TestRecogSettWidget::initTestCase()
{
    // The spin boxes read and write numbers with a decimal point.
    QLocale::setDefault(QLocale::c());
}

void TestRecogSettWidget::showingEmitsNothing_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("sliderValue");
    QTest::addColumn<double>("boxValue");

    QTest::newRow("0.125 rounds half away from zero") << 0.125 << 13 << 0.13;
    QTest::newRow("0.15 (not exact in binary)") << 0.15 << 15 << 0.15;
    QTest::newRow("0.3") << 0.3 << 30 << 0.3;
    QTest::newRow("0.004") << 0.004 << 0 << 0.0;
    QTest::newRow("0") << 0.0 << 0 << 0.0;
}

void TestRecogSettWidget::showingEmitsNothing()
{
    QFETCH(double, window);
    QFETCH(int, sliderValue);
    QFETCH(double, boxValue);

    RecogSettWidget panel;
    QSignalSpy spy(&panel, &RecogSettWidget::si_settChanged);
    CRecogSettings s = sample();
    s.pitchCorr = true;
    s.softTol = true;
    for (int i = 0; i < 2; i++) {
        s.discrPitchWin = i == 0 ? window : 0.05;
        s.smoothWin = i == 0 ? 0.05 : window;
        panel.setSettings(s, true, true);
        QCOMPARE(slider(panel, i)->value(), sliderValue);
        QCOMPARE(box(panel, i)->value(), boxValue);
        QCOMPARE(slider(panel, 1 - i)->value(), 5);
    }
    QVERIFY(outliers(panel)->isChecked());
    QVERIFY(softTolBox(panel)->isChecked());
    QCOMPARE(rangeLabel(panel)->text(), QStringLiteral("C3 - C5"));
    QCOMPARE(spy.count(), 0);
}

void TestRecogSettWidget::editsEmitWholeCopy_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    auto with = [](const std::function<void(CRecogSettings&)>& change) {
        CRecogSettings s = sample();
        change(s);
        return describe(s);
    };
    QTest::newRow("semitone box") << Edit([](RecogSettWidget& p) { box(p, 0)->setValue(0.3); })
                                  << with([](CRecogSettings& s) { s.discrPitchWin = 0.3; });
    QTest::newRow("smoothing box") << Edit([](RecogSettWidget& p) { box(p, 1)->setValue(0.04); })
                                   << with([](CRecogSettings& s) { s.smoothWin = 0.04; });
    QTest::newRow("semitone slider") << Edit([](RecogSettWidget& p) { slider(p, 0)->setValue(7); })
                                     << with([](CRecogSettings& s) { s.discrPitchWin = 0.07; });
    QTest::newRow("smoothing slider")
        << Edit([](RecogSettWidget& p) { slider(p, 1)->setValue(25); })
        << with([](CRecogSettings& s) { s.smoothWin = 0.25; });
    QTest::newRow("outliers") << Edit([](RecogSettWidget& p) { outliers(p)->click(); })
                              << with([](CRecogSettings& s) { s.pitchCorr = true; });
    QTest::newRow("soft tolerance") << Edit([](RecogSettWidget& p) { softTolBox(p)->click(); })
                                    << with([](CRecogSettings& s) { s.softTol = true; });
}

void TestRecogSettWidget::editsEmitWholeCopy()
{
    QFETCH(Edit, edit);
    QFETCH(QString, expected);

    RecogSettWidget panel;
    panel.setSettings(sample(), true, true);
    QSignalSpy spy(&panel, &RecogSettWidget::si_settChanged);
    edit(panel);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(describe(spy.at(0).at(0).value<CRecogSettings>()), expected);
}

void TestRecogSettWidget::boxAndSliderMeetAgain()
{
    // Typing into the box leaves the slider where it was until the stored settings return.
    RecogSettWidget panel;
    panel.setSettings(sample(), true, true);
    QSignalSpy spy(&panel, &RecogSettWidget::si_settChanged);
    QDoubleSpinBox* semitones = box(panel, 0);
    semitones->selectAll();
    QTest::keyClicks(semitones, QStringLiteral("0.3"));
    QVERIFY(!spy.isEmpty());
    const CRecogSettings emitted = spy.last().at(0).value<CRecogSettings>();
    QCOMPARE(emitted.discrPitchWin, 0.3);
    QCOMPARE(slider(panel, 0)->value(), 10);
    panel.setSettings(emitted, true, true);
    QCOMPARE(slider(panel, 0)->value(), 30);
}

void TestRecogSettWidget::softTolHiddenInFreePractice()
{
    RecogSettWidget panel;
    QSignalSpy spy(&panel, &RecogSettWidget::si_settChanged);
    for (bool softTol : {false, true}) {
        CRecogSettings s = sample();
        s.softTol = softTol;
        panel.setSettings(s, false, true);
        QVERIFY(!softTolBox(panel)->isVisibleTo(&panel));
        outliers(panel)->click();
        QCOMPARE(spy.last().at(0).value<CRecogSettings>().softTol, softTol);
    }
    panel.setSettings(sample(), true, true);
    QVERIFY(softTolBox(panel)->isVisibleTo(&panel));
}

void TestRecogSettWidget::profileButtons()
{
    RecogSettWidget panel;
    QStringList log;
    connect(&panel, &RecogSettWidget::si_profileAdd, &panel, [&log] { log << "add"; });
    connect(&panel, &RecogSettWidget::si_profileRemove, &panel, [&log] { log << "remove"; });
    connect(&panel, &RecogSettWidget::si_profileDef, &panel, [&log] { log << "default"; });
    QPushButton* add = pushButton(panel, "buProfileAdd");
    QPushButton* remove = pushButton(panel, "buProfileRemove");
    QPushButton* def = pushButton(panel, "buProfileDef");
    for (bool removable : {false, true}) {
        panel.setSettings(sample(), true, removable);
        QCOMPARE(remove->isEnabled(), removable);
        QVERIFY(add->isEnabled());
        QVERIFY(def->isEnabled());
    }
    for (QPushButton* b : {add, remove, def})
        b->click();
    QCOMPARE(log, (QStringList{"add", "remove", "default"}));
    for (QPushButton* b : {add, remove}) {
        QCOMPARE(b->iconSize(), QSize(12, 12));
        QVERIFY(!b->icon().pixmap(12, 12).isNull());
        QVERIFY(b->text().isEmpty());
    }
}

void TestRecogSettWidget::pitchRangeDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestRecogSettWidget::pitchRangeDialog()
{
    QFETCH(bool, accept);

    RecogSettWidget panel;
    panel.setSettings(sample(), true, true);
    QSignalSpy spy(&panel, &RecogSettWidget::si_settChanged);
    QString dialogLabel;
    auto watch = handleNextModal([&](QWidget* modal) {
        auto* selector = modal->findChild<PitchAreaWidget*>(QStringLiteral("wiPitchArea"));
        dragUpperEnd(selector, 84);
        dialogLabel = modal->findChild<QLabel*>(QStringLiteral("lbPitchArea"))->text();
        auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buBox"));
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    pushButton(panel, "buPitchArea")->click();
    QVERIFY(watch->handled);
    QCOMPARE(dialogLabel, QStringLiteral("C3 - C6"));

    if (accept) {
        QCOMPARE(spy.count(), 1);
        CRecogSettings expected = sample();
        expected.recPitchMax = 84;
        QCOMPARE(describe(spy.at(0).at(0).value<CRecogSettings>()), describe(expected));
    } else {
        QCOMPARE(spy.count(), 0);
    }
    // The label follows only the settings that come back.
    QCOMPARE(rangeLabel(panel)->text(), QStringLiteral("C3 - C5"));
}

void TestRecogSettWidget::pitchAreaText_data()
{
    QTest::addColumn<int>("pitch0");
    QTest::addColumn<int>("pitch1");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    QTest::newRow("whole piano") << 21 << 108 << "A0 - C8"
                                 << "A0 - C8";
    QTest::newRow("C4..C5") << 60 << 72 << "C4 - C5"
                            << "C4 - C5";
    QTest::newRow("black keys") << 61 << 70 << "C#/Db4 - A#/Hb4"
                                << "C#/Db4 - A#/Bb4";
    QTest::newRow("B below middle C") << 59 << 71 << "H3 - H4"
                                      << "B3 - B4";
}

void TestRecogSettWidget::pitchAreaText()
{
    QFETCH(int, pitch0);
    QFETCH(int, pitch1);
    QFETCH(QString, german);
    QFETCH(QString, english);

    withToneNames(false,
                  [&] { QCOMPARE(RecogPitchAreaDlg::pitchAreaText(pitch0, pitch1), german); });
    withToneNames(true,
                  [&] { QCOMPARE(RecogPitchAreaDlg::pitchAreaText(pitch0, pitch1), english); });
}

void TestRecogSettWidget::dialogSetUp()
{
    int pitch0 = 48;
    int pitch1 = 79;
    RecogPitchAreaDlg dlg(nullptr, &pitch0, &pitch1);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tonhöhenbereich Erkennung"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* selector = dlg.findChild<PitchAreaWidget*>(QStringLiteral("wiPitchArea"));
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("lbPitchArea"));
    QCOMPARE(selector->getClavPitch0(), 21);
    QCOMPARE(selector->getClavPitch1(), 108);
    QCOMPARE(selector->getMarkPitch0(), 48);
    QCOMPARE(selector->getMarkPitch1(), 79);
    QCOMPARE(label->text(), QStringLiteral("C3 - G5"));
    const QFont plain = dlg.findChild<QLabel*>(QStringLiteral("label"))->font();
    QVERIFY(label->font().pointSizeF() > 1.3 * plain.pointSizeF());

    // Every change of the range goes at once into the caller's ints.
    dragUpperEnd(selector, 60);
    QCOMPARE(pitch0, 48);
    QCOMPARE(pitch1, 60);
    QCOMPARE(label->text(), QStringLiteral("C3 - C4"));
}

void TestRecogSettWidget::dialogHelp()
{
    HelpLog gui;
    int pitch0 = 21;
    int pitch1 = 108;
    RecogPitchAreaDlg dlg(nullptr, &pitch0, &pitch1);
    dlg.show();
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(&dlg, Qt::Key_F1);
    QCOMPARE(gui.topics, (QStringList{g_helpModeFreeOvertoneWidget, g_helpModeFreeOvertoneWidget}));
    QVERIFY(dlg.isVisible());
}

void TestRecogSettWidget::pictures()
{
    // For a look: the panel as the drop-down shows it in both practice modes, and the
    // pitch-range dialog.
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    for (bool scoreMode : {true, false}) {
        RecogSettWidget panel;
        panel.setSettings(CRecogSettings(), scoreMode, scoreMode);
        panel.show();
        QVERIFY(widgettest::savePicture(
            grabImage(&panel), dir
                                   + (scoreMode ? QStringLiteral("/recogsettwidget_score.png")
                                                : QStringLiteral("/recogsettwidget_free.png"))));
    }

    int pitch0 = 48;
    int pitch1 = 79;
    RecogPitchAreaDlg dlg(nullptr, &pitch0, &pitch1);
    dlg.show();
    QVERIFY(
        widgettest::savePicture(grabImage(&dlg), dir + QStringLiteral("/recogpitchareadlg.png")));
}

QTEST_MAIN(TestRecogSettWidget)

#include "tst_recogsettwidget.moc"

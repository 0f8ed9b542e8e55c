// Play and record requests from the sound tool bar through the GUI controller, on the fake
// sound threads and a clock the test sets: the play cursor brought into view, the tempo
// settled before a recording (the hint in free practice, the choice in score mode with a
// take, silently without one, nothing at 100 %), the recording tempo set from the bar with
// the time bar's window kept on the same bars, the tempo stored per mode, the rewind rules
// and the values the bar passes straight to the kernel.
#include "shell/CGui.h"

#include "foundation/LevelWidget.h"
#include "foundation/VolumeSlider.h"
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "panels/SoundBar.h"
#include "shell/MainWindow.h"
#include "sound/CSoundManager.h"
#include "view/ScrollZoomWidget.h"

#include "support/fakesoundworkers.h"
#include "support/helplog.h"
#include "support/kerneltest.h"
#include "support/practicedoc.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace widgettest;

namespace {

// Long enough for a loaded machine: an expected dialog that is never answered would hang.
constexpr int kModalWaitMs = 30000;

// The test's clock: it stands still unless a step per reading is set.
double s_now = 1000.0;
double s_step = 0.0;
double testClock()
{
    return s_now += s_step;
}

enum class Doc {
    free,
    score,
    scoreWithTake
};

// Every text a dialog shows: its title, labels and buttons.
QString dialogTexts(const QWidget* w)
{
    QStringList texts{w->windowTitle()};
    for (const QLabel* l : w->findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        texts << b->text();
    return texts.join('|');
}

} // namespace

Q_DECLARE_METATYPE(Doc)

class TestSoundRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void recTempoCases_data();
    void recTempoCases();
    void playCursorIntoView_data();
    void playCursorIntoView();
    void recTempoRequest_data();
    void recTempoRequest();
    void tempoPerMode_data();
    void tempoPerMode();
    void rewind_data();
    void rewind();
    void passedToKernel();

private:
    CKernel& kernel() { return *m_kernel; }
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    SoundBar& bar() { return *g_pGui->getSoundBar(); }
    // The document of that kind, the current mode's tempo factor and (score mode) recording
    // tempo, the time bar over the mode's duration showing [x1, x2].
    void makeDoc(Doc kind, double factor, double recTempo, double x1, double x2);
    void stopSound();
    // What the kernel-signal fan-out does for the bar: the sound state and the tempos.
    void echoToBar();

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<HelpLog> m_gui;
    ScrollZoomWidget* m_timeBar = nullptr;
    CPlainGuiServices m_plainGui;
};

void TestSoundRequests::initTestCase()
{
    setElapsedSecondsSource(&testClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY2(m_kernel->init(), qPrintable(m_kernel->getLastError()));
    m_gui = std::make_unique<HelpLog>();
    m_kernel->setGuiServices(m_gui.get());
    m_gui->connectAll();
    QVERIFY(m_gui->getSoundBar());

    CKernel* k = m_kernel.get();
    connect(k, &CKernel::si_soundStateUpdate, this,
            [](CKernel::SoundState state) { g_pGui->getSoundBar()->setSoundState(state); });
    connect(k, &CKernel::si_docSoundSettUpdate, this, &TestSoundRequests::echoToBar);
    connect(k, &CKernel::si_docUpdate, this, &TestSoundRequests::echoToBar);

    // The time bar of the main window's practice view.
    m_timeBar = m_gui->getXScrZWidget();
    QVERIFY(m_timeBar);
    m_timeBar->setViewPixels(800, false);
}

void TestSoundRequests::init()
{
    stopSound();
    // The clock only moves on: the controller keeps the time of the last rewind.
    s_now += 10.0;
    fakesound::state() = fakesound::State();
    fakesound::state().inputRunning = true;
    kernel().newDoc();
    m_gui->topics.clear();
}

void TestSoundRequests::cleanup()
{
    stopSound();
}

void TestSoundRequests::cleanupTestCase()
{
    m_timeBar = nullptr;
    m_kernel->setGuiServices(&m_plainGui);
    m_gui.reset();
    m_kernel.reset();
    CSoundManager::setWorkersFactory(nullptr);
    setElapsedSecondsSource(nullptr);
}

void TestSoundRequests::stopSound()
{
    // A recording drains by the clock.
    s_step = 0.05;
    kernel().setSoundState(CKernel::soundOff);
    s_step = 0.0;
}

void TestSoundRequests::echoToBar()
{
    const CSongDoc& d = doc();
    const int mode = d.getPractMode();
    bar().setTempo(d.getSoundSett().tempo[mode] * d.getRecTempo(mode));
    bar().setRecTempo(mode == CSongDoc::modeSpec ? d.getRecTempo(mode) : -1.0);
}

void TestSoundRequests::makeDoc(Doc kind, double factor, double recTempo, double x1, double x2)
{
    if (kind != Doc::free) {
        QString error;
        QVERIFY2(practicedoc::start(kernel(), practicedoc::smallTemplate(),
                                    QStringLiteral("Sopran"), &error),
                 qPrintable(error));
        QVERIFY(kernel().setRecTempo(recTempo));
        if (kind == Doc::scoreWithTake)
            practicedoc::sing(kernel(), CSongDoc::modeSpec,
                              practicedoc::targetTones(doc(), practicedoc::kSmallManners,
                                                       practicedoc::kSmallToneCount));
        QCOMPARE(doc().hasRec(CSongDoc::modeSpec), kind == Doc::scoreWithTake);
    }
    const int mode = doc().getPractMode();
    CSoundSettings sound = doc().getSoundSett();
    sound.tempo[mode] = factor;
    kernel().setSoundSett(sound);
    m_timeBar->setTotalX(0.0, doc().getDuration(mode), false);
    m_timeBar->setArea(x1, x2, false);
    QCOMPARE(m_timeBar->x1(), x1);
    QCOMPARE(m_timeBar->x2(), x2);
}

// --- Recording tempo -----------------------------------------------------------------------

void TestSoundRequests::recTempoCases_data()
{
    QTest::addColumn<Doc>("kind");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("recTempo");
    QTest::addColumn<QString>("answer"); // ok, cancel, enter, set
    QTest::addColumn<QString>("dialog"); // the dialog's object name, empty for none
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("help"); // the help topic of the dialog's Help button
    QTest::addColumn<bool>("records");
    QTest::addColumn<double>("newRecTempo");
    QTest::addColumn<double>("newFactor");
    QTest::addColumn<double>("rangeDivisor"); // of the time bar's window

    const QStringList none;
    QTest::newRow("free practice at 80 %, OK") << Doc::free << 0.8 << 1.0 << "ok"
                                               << "RecTempoFreeDlg" << QStringList{"<b>80 %</b>"}
                                               << "modeFree_tempo" << true << 1.0 << 1.0 << 1.0;
    QTest::newRow("free practice at 80 %, cancelled")
        << Doc::free << 0.8 << 1.0 << "cancel"
        << "RecTempoFreeDlg" << QStringList{"<b>80 %</b>"} << "modeFree_tempo" << false << 1.0
        << 0.8 << 1.0;
    QTest::newRow("free practice 5e-7 from 100 %") << Doc::free << 1.0000005 << 1.0 << ""
                                                   << "" << none << "" << true << 1.0 << 1.0 << 1.0;
    QTest::newRow("score without a take") << Doc::score << 1.2 << 0.9 << ""
                                          << "" << none << "" << true << 1.08 << 1.0 << 1.2;
    QTest::newRow("score with a take, Enter")
        << Doc::scoreWithTake << 1.2 << 0.9 << "enter"
        << "RecTempoSpecDlg"
        << QStringList{"<b>108 %</b>", "<b>90 %</b>", "Tempo zurück auf &Aufnahmetempo (90 %)",
                       "&Tempo (108 %) zum Aufnahmetempo machen", "löscht die Aufnahme"}
        << "modeSpec_tempo" << true << 0.9 << 1.0 << 1.0;
    QTest::newRow("score with a take, new recording tempo")
        << Doc::scoreWithTake << 1.2 << 0.9 << "set"
        << "RecTempoSpecDlg" << none << "modeSpec_tempo" << true << 1.08 << 1.0 << 1.2;
    QTest::newRow("score with a take, cancelled")
        << Doc::scoreWithTake << 1.2 << 0.9 << "cancel"
        << "RecTempoSpecDlg" << none << "modeSpec_tempo" << false << 0.9 << 1.2 << 1.0;
    QTest::newRow("score at the recording tempo") << Doc::scoreWithTake << 1.0 << 0.9 << ""
                                                  << "" << none << "" << true << 0.9 << 1.0 << 1.0;
    // 0.5 x 0.2 lies below the slowest recording tempo: the kernel refuses, nothing records.
    QTest::newRow("a recording tempo the kernel refuses")
        << Doc::score << 0.5 << 0.2 << "ok"
        << "" << QStringList{"Aufnahmetempo umsetzen", "12,5 %"} << "" << false << 0.2 << 0.5
        << 1.0;
}

// The record button of the bar: what is asked, how the answer settles the tempo, and what
// the bar shows afterwards.
void TestSoundRequests::recTempoCases()
{
    QFETCH(Doc, kind);
    QFETCH(double, factor);
    QFETCH(double, recTempo);
    QFETCH(QString, answer);
    QFETCH(QString, dialog);
    QFETCH(QStringList, texts);
    QFETCH(QString, help);
    QFETCH(bool, records);
    QFETCH(double, newRecTempo);
    QFETCH(double, newFactor);
    QFETCH(double, rangeDivisor);

    makeDoc(kind, factor, recTempo, 2.0, 6.0);
    const int mode = doc().getPractMode();
    QString shown;
    QString asked;
    const auto watch = handleNextModal(
        [&](QWidget* w) {
            asked = w->objectName();
            shown = dialogTexts(w);
            // A picture of each tempo dialog as the user meets it.
            if (!dialog.isEmpty() && !qobject_cast<QMessageBox*>(w)) {
                const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
                QDir().mkpath(dir);
                QVERIFY(widgettest::savePicture(grabImage(w),
                                                dir + '/' + asked + QStringLiteral(".png")));
            }
            auto* box = w->findChild<QDialogButtonBox*>(QStringLiteral("buBox"));
            if (box && box->button(QDialogButtonBox::Help))
                box->button(QDialogButtonBox::Help)->click();
            if (answer == "ok") {
                auto* message = qobject_cast<QMessageBox*>(w);
                if (message)
                    message->button(QMessageBox::Ok)->click();
                else
                    box->button(QDialogButtonBox::Ok)->click();
            } else if (answer == "enter") {
                QTest::keyClick(w, Qt::Key_Return);
            } else if (answer == "set") {
                w->findChild<QPushButton*>(QStringLiteral("buRecTempoSet"))->click();
            } else {
                closeModal(w);
            }
        },
        kModalWaitMs);
    bar().getRecordAction()->trigger();

    QCOMPARE(watch->handled, !answer.isEmpty());
    if (!dialog.isEmpty())
        QCOMPARE(asked, dialog);
    for (const QString& text : texts)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    QCOMPARE(m_gui->topics, help.isEmpty() ? QStringList() : QStringList{help});
    QCOMPARE(kernel().getSoundState(), records ? CKernel::soundRec : CKernel::soundOff);
    QCOMPARE(bar().getRecordAction()->isChecked(), records);
    QVERIFY(std::abs(doc().getRecTempo(mode) - newRecTempo) < 1e-9);
    QVERIFY(std::abs(doc().getSoundSett().tempo[mode] - newFactor) < 1e-9);
    // The bar shows the tempo recorded at (or still set when nothing records).
    QVERIFY(std::abs(bar().getTempo() - newFactor * newRecTempo) < 1e-9);
    QVERIFY(std::abs(m_timeBar->x1() - 2.0 / rangeDivisor) < 1e-9);
    QVERIFY(std::abs(m_timeBar->x2() - 6.0 / rangeDivisor) < 1e-9);
    // The play cursor was brought into view before anything was asked.
    QVERIFY(std::abs(kernel().getPlayCursorPos() - m_timeBar->x1()) < 1e-6);
}

void TestSoundRequests::playCursorIntoView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("cursor");
    QTest::addColumn<double>("expected");
    QTest::addColumn<CKernel::SoundState>("state");

    QTest::newRow("play, cursor right of the view")
        << "actPlay" << 8.0 << 2.0 << CKernel::soundPlay;
    QTest::newRow("play, cursor left of the view") << "actPlay" << 1.0 << 2.0 << CKernel::soundPlay;
    QTest::newRow("play, cursor in view") << "actPlay" << 3.5 << 3.5 << CKernel::soundPlay;
    QTest::newRow("mouse mode leaves it") << "actMouse" << 8.0 << 8.0 << CKernel::soundMouse;
    QTest::newRow("record, at the view's end") << "actRecord" << 6.0 << 6.0 << CKernel::soundRec;
}

void TestSoundRequests::playCursorIntoView()
{
    QFETCH(QString, action);
    QFETCH(double, cursor);
    QFETCH(double, expected);
    QFETCH(CKernel::SoundState, state);

    makeDoc(Doc::free, 1.0, 1.0, 2.0, 6.0);
    kernel().setPlayCursorPos(cursor);
    bar().findChild<QAction*>(action)->trigger();
    QCOMPARE(kernel().getSoundState(), state);
    QCOMPARE(doc().getPlayStart(CSongDoc::modeFree), state == CKernel::soundMouse ? 0.0 : expected);
    if (state == CKernel::soundMouse)
        QCOMPARE(kernel().getPlayCursorPos(), expected);
}

// --- Recording tempo from the bar, tempo per mode --------------------------------------------

void TestSoundRequests::recTempoRequest_data()
{
    QTest::addColumn<Doc>("kind");
    QTest::addColumn<QString>("answer"); // to the warning; empty: none expected
    QTest::addColumn<double>("newRecTempo");
    QTest::addColumn<double>("rangeDivisor");

    QTest::newRow("free practice: nothing") << Doc::free << "" << 1.0 << 1.0;
    QTest::newRow("score without a take: at once") << Doc::score << "" << 1.08 << 1.2;
    QTest::newRow("score with a take, OK") << Doc::scoreWithTake << "ok" << 1.08 << 1.2;
    QTest::newRow("score with a take, cancelled") << Doc::scoreWithTake << "cancel" << 0.9 << 1.0;
}

void TestSoundRequests::recTempoRequest()
{
    QFETCH(Doc, kind);
    QFETCH(QString, answer);
    QFETCH(double, newRecTempo);
    QFETCH(double, rangeDivisor);

    makeDoc(kind, 1.2, 0.9, 2.0, 6.0);
    const int mode = doc().getPractMode();
    QString warning;
    const auto watch = handleNextModal(
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            warning = w->windowTitle() + '|' + (box ? box->text() : QString());
            if (box && answer == "ok")
                box->button(QMessageBox::Ok)->click();
            else
                closeModal(w);
        },
        kModalWaitMs);
    // In free practice the set button is hidden; the request reaches the controller anyway.
    if (kind == Doc::free)
        emit bar().si_recTempoRequest(1.08);
    else
        bar().getTempoPanel()->findChild<QPushButton*>(QStringLiteral("buRecTempoSet"))->click();

    QCOMPARE(watch->handled, !answer.isEmpty());
    if (!answer.isEmpty())
        QCOMPARE(warning, QStringLiteral("Aufnahmetempo umsetzen|Änderung des Aufnahmetempos "
                                         "löscht die aktuelle Aufnahme."));
    QVERIFY(std::abs(doc().getRecTempo(mode) - newRecTempo) < 1e-9);
    QVERIFY(std::abs(m_timeBar->x1() - 2.0 / rangeDivisor) < 1e-9);
    QVERIFY(std::abs(m_timeBar->x2() - 6.0 / rangeDivisor) < 1e-9);
    if (kind != Doc::free) {
        // The tempo stays where it was: 108 %, now the recording tempo or still beside it.
        QVERIFY(std::abs(bar().getTempo() - 1.08) < 1e-9);
        QCOMPARE(doc().hasRec(CSongDoc::modeSpec), answer == "cancel");
    }
    QCOMPARE(kernel().getSoundState(), CKernel::soundOff);
}

void TestSoundRequests::tempoPerMode_data()
{
    QTest::addColumn<Doc>("kind");
    QTest::addColumn<int>("slider");

    QTest::newRow("free practice") << Doc::free << -32;
    QTest::newRow("score mode, recording tempo 90 %") << Doc::score << 26;
}

// The slider's tempo is stored as the mode's factor over its recording tempo; the other
// mode keeps its own.
void TestSoundRequests::tempoPerMode()
{
    QFETCH(Doc, kind);
    QFETCH(int, slider);

    makeDoc(kind, 1.0, 0.9, 2.0, 6.0);
    const int mode = doc().getPractMode();
    const double other = doc().getSoundSett().tempo[1 - mode];
    bar().getTempoPanel()->findChild<QSlider*>(QStringLiteral("slTempo"))->setValue(slider);
    const double tempo = std::pow(2.0, slider / 100.0);
    QVERIFY(std::abs(doc().getSoundSett().tempo[mode] * doc().getRecTempo(mode) - tempo) < 1e-9);
    QCOMPARE(doc().getSoundSett().tempo[1 - mode], other);
    QVERIFY(std::abs(bar().getTempo() - tempo) < 1e-9);
}

// --- Rewind ----------------------------------------------------------------------------------

void TestSoundRequests::rewind_data()
{
    QTest::addColumn<double>("viewX1"); // the time bar shows [viewX1, viewX1 + 4]
    QTest::addColumn<double>("playStart");
    QTest::addColumn<QVector<double>>("times");   // of the presses, s after the first
    QTest::addColumn<QVector<double>>("cursors"); // set before each press; NaN keeps it
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<double>("viewStart"); // the time bar's window start afterwards

    const double keep = std::nan("");
    // The beginning lies left of the view: the bar scrolls there.
    QTest::newRow("play start, then the beginning")
        << 2.0 << 3.0 << QVector<double>{0.0, 0.3} << QVector<double>{5.0, keep}
        << QVector<double>{3.0, 0.0} << 0.0;
    QTest::newRow("playback moved on between presses 0.6 s apart")
        << 2.0 << 3.0 << QVector<double>{0.0, 0.6} << QVector<double>{5.0, 4.0}
        << QVector<double>{3.0, 3.0} << 2.0;
    QTest::newRow("at the play start every press goes to 0")
        << 2.0 << 3.0 << QVector<double>{0.0, 1.0} << QVector<double>{3.0, 3.0}
        << QVector<double>{0.0, 0.0} << 0.0;
    QTest::newRow("play start at the view's end")
        << 2.0 << 6.0 << QVector<double>{0.0} << QVector<double>{8.0} << QVector<double>{0.0}
        << 0.0;
    // The play start left of the view: the cursor lands a tenth of the width into it.
    QTest::newRow("play start left of the view")
        << 10.0 << 3.0 << QVector<double>{0.0} << QVector<double>{20.0} << QVector<double>{3.0}
        << 2.6;
}

void TestSoundRequests::rewind()
{
    QFETCH(double, viewX1);
    QFETCH(double, playStart);
    QFETCH(QVector<double>, times);
    QFETCH(QVector<double>, cursors);
    QFETCH(QVector<double>, expected);
    QFETCH(double, viewStart);

    makeDoc(Doc::free, 1.0, 1.0, viewX1, viewX1 + 4.0);
    doc().setPlayStart(CSongDoc::modeFree, playStart);
    const double t0 = s_now;
    for (int i = 0; i < times.size(); ++i) {
        s_now = t0 + times[i];
        if (!std::isnan(cursors[i]))
            kernel().setPlayCursorPos(cursors[i]);
        bar().getRewindAction()->trigger();
        QCOMPARE(kernel().getPlayCursorPos(), expected[i]);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_timeBar->isAnimating(), 10000);
    QVERIFY2(std::abs(m_timeBar->x1() - viewStart) < 1e-9,
             qPrintable(QString::number(m_timeBar->x1())));
    QVERIFY(std::abs(m_timeBar->x2() - m_timeBar->x1() - 4.0) < 1e-9);
}

// --- Values passed on ------------------------------------------------------------------------

// The bar starts from the sound configuration; its threshold, volumes and recognition
// settings reach the kernel unchanged.
void TestSoundRequests::passedToKernel()
{
    const CSoundConfig& config = *kernel().getSoundConfig();
    auto* level = bar().findChild<LevelWidget*>(QStringLiteral("levWaveIn"));
    auto* wave = bar().findChild<VolumeSlider*>(QStringLiteral("volWave"));
    auto* midi = bar().findChild<VolumeSlider*>(QStringLiteral("volMidi"));
    QCOMPARE(level->threshold(), config.dWaveInThr);
    QCOMPARE(wave->value(), config.nWaveOutVol);
    QCOMPARE(midi->value(), config.nMidiOutVol);

    level->setThreshold(0.35);
    wave->setValue(140);
    midi->setValue(60);
    QCOMPARE(config.dWaveInThr, 0.35);
    QCOMPARE(config.nWaveOutVol, 140);
    QCOMPARE(config.nMidiOutVol, 60);

    CRecogSettings sett = doc().getRecogSett();
    sett.smoothWin = 0.12;
    emit bar().si_recogSettChanged(sett);
    QVERIFY(doc().getRecogSett() == sett);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestSoundRequests test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundrequests.moc"

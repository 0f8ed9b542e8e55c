#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "midi/CMidiInstr.h"
#include "midi/CMidiMetrConfig.h"
#include "midi/CMidiPerc.h"
#include "midi/CMidiSample.h"
#include "midi/CMidiSampleQueue.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"

#include "support/widgettest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <vector>

using widgettest::handleNextModal;

namespace {

// A clock that moves 50 ms on at every reading, so that the dialogs' waits between test
// notes pass in a few steps and can be measured.
double s_now = 0.0;
double steppingClock()
{
    s_now += 0.05;
    return s_now;
}

// Records what the dialogs queue, with the clock at each call.
class RecordingQueue : public CMidiSampleQueue
{
public:
    struct Call
    {
        bool reset;
        int channel;
        CMidiSample sample;
        double time;
        int kind;
        double pos;
        double clock;
    };

    void queueSample(int channel, const CMidiSample& sample, double time, int kind,
                     double pos) override
    {
        calls.push_back({false, channel, sample, time, kind, pos, s_now});
    }
    void queueReset(int channel, double time, int kind, double pos) override
    {
        calls.push_back({true, channel, CMidiSample(), time, kind, pos, s_now});
    }

    std::vector<Call> calls;
};

std::vector<int> pitches(const CMidiSample& s)
{
    std::vector<int> p;
    for (const CMidiSampleNote& n : s.notes)
        p.push_back(n.pitch);
    return p;
}

template<class T>
T* child(QWidget* dlg, const char* name)
{
    T* w = dlg->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

CMidiMetrConfig sampleConfig()
{
    CMidiMetrConfig c;
    c.percKey[0][0] = 56;
    c.percKey[0][1] = -1;
    c.percKey[1][0] = 42;
    c.percKey[1][1] = 81;
    c.percVel[0][0] = 100;
    c.percVel[0][1] = 1;
    c.percVel[1][0] = 64;
    c.percVel[1][1] = 127;
    return c;
}

} // namespace

class TestMidiDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void instrForm();
    void instrChoiceEmitsOnce();
    void instrOpenShowsProgramAndOctave();
    void instrCancelRestores();
    void instrDoubleClick();
    void instrTestPhrase_data();
    void instrTestPhrase();
    void instrLastAcceptedOctave();

    void metrForm();
    void metrOpenEmitsNothing();
    void metrEditsAndCancel();
    void metrTestSounds();
};

void TestMidiDialogs::initTestCase()
{
    qRegisterMetaType<CMidiMetrConfig>();
    setElapsedSecondsSource(&steppingClock);
}

void TestMidiDialogs::cleanupTestCase()
{
    setElapsedSecondsSource(nullptr);
}

void TestMidiDialogs::instrForm()
{
    MidiInstrDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Instrument"));
    auto* tree = child<QTreeWidget>(&dlg, "treeInstr");
    QCOMPARE(tree->topLevelItemCount(), 16);
    for (int g = 0; g < 16; ++g) {
        const QTreeWidgetItem* group = tree->topLevelItem(g);
        QCOMPARE(group->text(0), CMidiInstr::getGroupName(g));
        QCOMPARE(group->data(0, Qt::UserRole).toInt(), -1);
        QVERIFY(!group->icon(0).isNull());
        QVERIFY(!group->isExpanded());
        QCOMPARE(group->childCount(), 8);
        for (int k = 0; k < 8; ++k) {
            const QTreeWidgetItem* item = group->child(k);
            QCOMPARE(item->text(0), CMidiInstr::getInstrName(8 * g + k));
            QCOMPARE(item->data(0, Qt::UserRole).toInt(), 8 * g + k);
            QVERIFY(!item->icon(0).isNull());
        }
    }
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->indentation(), 10);
    // Wider than the longest name, and 1.7 times as tall as wide.
    const QSize hint = tree->sizeHint();
    QVERIFY(hint.width() > tree->fontMetrics().horizontalAdvance(CMidiInstr::getInstrName(52)));
    QCOMPARE(hint.height(), roundToInt(1.7 * hint.width()));

    auto* oct = child<QComboBox>(&dlg, "cbTestOct");
    QCOMPARE(oct->count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(oct->itemData(i).toInt(), 7 - i);
        QCOMPARE(oct->itemText(i), QStringLiteral("C%1 - C%2").arg(7 - i).arg(8 - i));
    }
    auto* test = child<QPushButton>(&dlg, "buTest");
    QVERIFY(test->text().isEmpty());
    QVERIFY(!test->icon().isNull());
    QCOMPARE(test->iconSize(), QSize(20, 20));
    QCOMPARE(test->toolTip(), QStringLiteral("Test-Sound"));
    QCOMPARE(child<QSpinBox>(&dlg, "spInstr")->maximum(), 127);
}

void TestMidiDialogs::instrChoiceEmitsOnce()
{
    MidiInstrDlg dlg;
    QSignalSpy spy(&dlg, &MidiInstrDlg::si_instrChanged);
    auto* tree = child<QTreeWidget>(&dlg, "treeInstr");
    auto* number = child<QSpinBox>(&dlg, "spInstr");

    tree->setCurrentItem(tree->topLevelItem(3)); // a group
    QCOMPARE(spy.count(), 0);
    QCOMPARE(dlg.getInstr(), 0);

    tree->setCurrentItem(tree->topLevelItem(9)->child(2)); // 74
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 74);
    QCOMPARE(number->value(), 74);
    QCOMPARE(dlg.getInstr(), 74);

    number->setValue(40);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 40);
    QCOMPARE(tree->currentItem()->text(0), CMidiInstr::getInstrName(40));
    QVERIFY(tree->currentItem()->parent()->isExpanded());

    number->setValue(40);
    tree->setCurrentItem(tree->topLevelItem(5)->child(0));
    QCOMPARE(spy.count(), 0);

    // A program outside the General MIDI range starts on the nearest one.
    dlg.setInstr(300);
    QCOMPARE(dlg.getInstr(), 127);
    dlg.setInstr(-1);
    QCOMPARE(dlg.getInstr(), 0);
}

void TestMidiDialogs::instrOpenShowsProgramAndOctave()
{
    RecordingQueue queue;
    for (bool withPlayer : {false, true}) {
        MidiInstrDlg dlg;
        dlg.setInstr(33);
        if (withPlayer)
            dlg.setTestPlayer(&queue, 15, 2);
        QSignalSpy spy(&dlg, &MidiInstrDlg::si_instrChanged);
        QString current;
        int number = -1;
        int octave = -1;
        bool testShown = !withPlayer;
        auto watch = handleNextModal([&](QWidget*) {
            current = child<QTreeWidget>(&dlg, "treeInstr")->currentItem()->text(0);
            number = child<QSpinBox>(&dlg, "spInstr")->value();
            octave = getComboData(child<QComboBox>(&dlg, "cbTestOct")).toInt();
            testShown = child<QGroupBox>(&dlg, "grTest")->isVisible();
            dlg.accept();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QVERIFY(watch->handled);
        QCOMPARE(current, CMidiInstr::getInstrName(33));
        QCOMPARE(number, 33);
        QCOMPARE(octave, 4); // no dialog accepted a test octave before
        QCOMPARE(testShown, withPlayer);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(dlg.getInstr(), 33);
    }
}

void TestMidiDialogs::instrCancelRestores()
{
    MidiInstrDlg dlg;
    dlg.setInstr(5);
    QSignalSpy spy(&dlg, &MidiInstrDlg::si_instrChanged);
    auto watch = handleNextModal([&](QWidget*) {
        child<QSpinBox>(&dlg, "spInstr")->setValue(40);
        auto* tree = child<QTreeWidget>(&dlg, "treeInstr");
        tree->setCurrentItem(tree->topLevelItem(1)->child(4)); // 12
        dlg.reject();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toInt(), 40);
    QCOMPARE(spy.at(1).at(0).toInt(), 12);
    QCOMPARE(spy.at(2).at(0).toInt(), 5);
    QCOMPARE(dlg.getInstr(), 5);

    // Cancelling without a change emits nothing; accepting keeps the change.
    spy.clear();
    auto cancel = handleNextModal();
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(spy.count(), 0);
    auto accept = handleNextModal([&](QWidget*) {
        child<QSpinBox>(&dlg, "spInstr")->setValue(127);
        dlg.accept();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(dlg.getInstr(), 127);
}

void TestMidiDialogs::instrDoubleClick()
{
    MidiInstrDlg dlg;
    bool openAfterGroup = false;
    auto watch = handleNextModal([&](QWidget*) {
        auto* tree = child<QTreeWidget>(&dlg, "treeInstr");
        emit tree->itemDoubleClicked(tree->topLevelItem(2), 0);
        openAfterGroup = dlg.isVisible();
        emit tree->itemDoubleClicked(tree->topLevelItem(2)->child(3), 0);
        if (dlg.isVisible())
            dlg.reject();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(openAfterGroup);
}

void TestMidiDialogs::instrTestPhrase_data()
{
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("first");
    QTest::newRow("C1 - C2") << 1 << 24;
    QTest::newRow("C4 - C5") << 4 << 60;
    QTest::newRow("C7 - C8") << 7 << 96;
}

void TestMidiDialogs::instrTestPhrase()
{
    QFETCH(int, octave);
    QFETCH(int, first);
    RecordingQueue queue;
    MidiInstrDlg dlg;
    dlg.setInstr(19);
    dlg.setTestPlayer(&queue, 15, 2);
    Qt::CursorShape cursorWhilePlaying = Qt::ArrowCursor;
    QTimer probe;
    connect(&probe, &QTimer::timeout, [&] {
        if (QApplication::overrideCursor())
            cursorWhilePlaying = QApplication::overrideCursor()->shape();
    });
    probe.start(5);
    auto watch = handleNextModal([&](QWidget*) {
        setComboByData(child<QComboBox>(&dlg, "cbTestOct"), octave);
        child<QPushButton>(&dlg, "buTest")->click();
        dlg.reject();
    });
    dlg.exec();
    probe.stop();
    QCOMPARE(cursorWhilePlaying, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());

    const int c = first;
    const std::vector<std::vector<int>> chords{
        {c}, {c + 4}, {c + 7}, {c + 12}, {c + 2, c + 5, c + 7, c + 11}, {c, c + 4, c + 7, c + 12}};
    const double waits[6] = {0.15, 0.15, 0.15, 0.9, 0.45, 0.45};
    QCOMPARE(queue.calls.size(), size_t(7));
    for (size_t i = 0; i < queue.calls.size(); ++i) {
        const RecordingQueue::Call& call = queue.calls[i];
        QCOMPARE(call.channel, 15);
        QCOMPARE(call.kind, 2);
        QCOMPARE(call.time, 0.0);
        QCOMPARE(call.pos, -1.0);
        if (i == 6) {
            QVERIFY(call.reset);
            break;
        }
        QVERIFY(!call.reset);
        QCOMPARE(pitches(call.sample), chords[i]);
        QCOMPARE(int(call.sample.program), 19);
        for (const CMidiSampleNote& n : call.sample.notes) {
            QCOMPARE(int(n.velocity), 80);
            QCOMPARE(n.onsetId, 0);
        }
        // The state after the note is the default one but for program and notes.
        CMidiSample plain;
        plain.program = call.sample.program;
        plain.notes = call.sample.notes;
        QCOMPARE(call.sample, plain);
        const double waited = queue.calls[i + 1].clock - call.clock;
        QVERIFY2(waited >= waits[i] && waited <= waits[i] + 0.11,
                 qPrintable(QString::number(waited)));
    }
    QCOMPARE(pitches(queue.calls[5].sample).back(), first + 12);
}

void TestMidiDialogs::instrLastAcceptedOctave()
{
    auto openAndChoose = [](int choose, bool accept) {
        MidiInstrDlg dlg;
        int shown = -1;
        auto watch = handleNextModal([&](QWidget*) {
            auto* oct = child<QComboBox>(&dlg, "cbTestOct");
            shown = getComboData(oct).toInt();
            setComboByData(oct, choose);
            accept ? dlg.accept() : dlg.reject();
        });
        dlg.exec();
        return shown;
    };
    openAndChoose(2, true); // accepted with "C2 - C3"
    QCOMPARE(openAndChoose(6, false), 2);
    QCOMPARE(openAndChoose(4, true), 2); // the cancelled dialog changed nothing
    QCOMPARE(openAndChoose(4, false), 4);
}

void TestMidiDialogs::metrForm()
{
    MidiMetrDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Klang Metronom"));
    QCOMPARE(dlg.layout()->sizeConstraint(), QLayout::SetFixedSize);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const QString suffix = QStringLiteral("%1%2").arg(i).arg(j);
            QComboBox* combo = dlg.getCbPerc(i, j);
            QSpinBox* spin = dlg.getSbPerc(i, j);
            QVERIFY(combo && spin);
            QCOMPARE(combo->objectName(), QStringLiteral("cbPerc") + suffix);
            QCOMPARE(spin->objectName(), QStringLiteral("sbPerc") + suffix);
            QCOMPARE(combo->count(), 48);
            QCOMPARE(combo->itemText(0), QStringLiteral("[Kein]"));
            QCOMPARE(combo->itemData(0).toInt(), -1);
            QCOMPARE(combo->itemText(1), QStringLiteral("35   ") + CMidiPerc::getPercName(35));
            QCOMPARE(combo->itemData(47).toInt(), 81);
            QVERIFY(!combo->whatsThis().isEmpty());
            QCOMPARE(spin->minimum(), 1);
            QCOMPARE(spin->maximum(), 127);
            QCOMPARE(spin->toolTip(), QStringLiteral("Anschlagsstärke (1 - 127)"));
        }
    }
    for (auto [i, j] : {std::pair{0, 2}, {2, 0}, {-1, 0}, {0, -1}}) {
        QVERIFY(!dlg.getCbPerc(i, j));
        QVERIFY(!dlg.getSbPerc(i, j));
    }
    for (const char* name : {"buPerc0", "buPerc1"}) {
        auto* button = child<QPushButton>(&dlg, name);
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolTip(), QStringLiteral("Test"));
    }
}

void TestMidiDialogs::metrOpenEmitsNothing()
{
    MidiMetrDlg dlg;
    const CMidiMetrConfig config = sampleConfig();
    dlg.setConfig(config);
    QSignalSpy spy(&dlg, &MidiMetrDlg::si_configChanged);
    CMidiMetrConfig shown;
    bool buttonsShown = true;
    auto watch = handleNextModal([&](QWidget*) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                shown.percKey[i][j] = getComboData(dlg.getCbPerc(i, j)).toInt();
                shown.percVel[i][j] = dlg.getSbPerc(i, j)->value();
            }
        }
        buttonsShown = child<QPushButton>(&dlg, "buPerc0")->isVisible()
                       || child<QPushButton>(&dlg, "buPerc1")->isVisible();
        dlg.accept();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(shown == config);
    QVERIFY(!buttonsShown);
    QCOMPARE(spy.count(), 0);
    // The widgets' own signals are live again after the quiet refresh.
    dlg.getSbPerc(0, 1)->setValue(2);
    QCOMPARE(spy.count(), 1);
}

void TestMidiDialogs::metrEditsAndCancel()
{
    MidiMetrDlg dlg;
    const CMidiMetrConfig start = sampleConfig();
    dlg.setConfig(start);
    QSignalSpy spy(&dlg, &MidiMetrDlg::si_configChanged);
    auto watch = handleNextModal([&](QWidget*) {
        dlg.getCbPerc(1, 1)->setCurrentIndex(0); // "[Kein]"
        dlg.getSbPerc(0, 0)->setValue(30);
        dlg.reject();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(spy.count(), 3);
    CMidiMetrConfig edited = start;
    edited.percKey[1][1] = -1;
    QVERIFY(spy.at(0).at(0).value<CMidiMetrConfig>() == edited);
    edited.percVel[0][0] = 30;
    QVERIFY(spy.at(1).at(0).value<CMidiMetrConfig>() == edited);
    QVERIFY(spy.at(2).at(0).value<CMidiMetrConfig>() == start);
    QVERIFY(dlg.getConfig() == start);

    spy.clear();
    auto cancel = handleNextModal();
    dlg.exec();
    QCOMPARE(spy.count(), 0);

    auto accept = handleNextModal([&](QWidget*) {
        setComboByData(dlg.getCbPerc(0, 1), 49);
        dlg.accept();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(dlg.getConfig().percKey[0][1], 49);
}

void TestMidiDialogs::metrTestSounds()
{
    RecordingQueue queue;
    MidiMetrDlg dlg;
    CMidiMetrConfig config;
    config.percKey[0][0] = config.percKey[0][1] = -1;
    config.percKey[1][0] = config.percKey[1][1] = 42;
    config.percVel[1][0] = 50;
    config.percVel[1][1] = 90;
    dlg.setConfig(config);
    dlg.setTestPlayer(&queue, 9, 3);
    bool buttonsShown = false;
    auto watch = handleNextModal([&](QWidget*) {
        buttonsShown = child<QPushButton>(&dlg, "buPerc0")->isVisible()
                       && child<QPushButton>(&dlg, "buPerc1")->isVisible();
        child<QPushButton>(&dlg, "buPerc0")->click();
        child<QPushButton>(&dlg, "buPerc1")->click();
        dlg.reject();
    });
    dlg.exec();
    QVERIFY(buttonsShown);
    QCOMPARE(queue.calls.size(), size_t(4));
    for (const RecordingQueue::Call& call : queue.calls) {
        QCOMPARE(call.channel, 9);
        QCOMPARE(call.kind, 3);
        QCOMPARE(call.time, 0.0);
        QCOMPARE(call.pos, -1.0);
    }
    // Both keys "[Kein]": a state without notes; the same key twice: one note, louder one.
    QVERIFY(!queue.calls[0].reset && queue.calls[0].sample.notes.empty());
    QVERIFY(queue.calls[1].reset);
    QVERIFY(!queue.calls[2].reset);
    QCOMPARE(queue.calls[2].sample.notes.size(), size_t(1));
    QCOMPARE(int(queue.calls[2].sample.notes[0].pitch), 42);
    QCOMPARE(int(queue.calls[2].sample.notes[0].velocity), 90);
    QVERIFY(queue.calls[3].reset);
    for (int k : {0, 2}) {
        const double waited = queue.calls[k + 1].clock - queue.calls[k].clock;
        QVERIFY2(waited >= 0.1 && waited <= 0.21, qPrintable(QString::number(waited)));
    }
}

QTEST_MAIN(TestMidiDialogs)

#include "tst_mididialogs.moc"
